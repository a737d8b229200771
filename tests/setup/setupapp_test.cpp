#include <gtest/gtest.h>

#include <string>

#include "setup/resource.h"
#include "setup/setupapp.h"
#include "setup/setupargs.h"

// The application object reads the program's argument record.
CSetupArgs g_SetupArgs;

TEST(SetupApp, RefusesOnlyAScreenShortOnBothSides) {
  struct {
    int width, height;
    bool tooSmall;
  } const cases[] = {
      {799, 599, true},   {800, 599, false}, {799, 600, false}, {800, 600, false},
      {1024, 480, false}, {640, 768, false}, {640, 480, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSetupApp::IsScreenTooSmall(c.width, c.height), c.tooSmall)
        << c.width << " by " << c.height;
}

namespace {

// Reads a NUL-terminated UTF-16 string of a dialog template and steps past it.
std::wstring ReadTemplateString(const WORD*& p) {
  std::wstring text;
  while (*p) text += static_cast<wchar_t>(*p++);
  ++p;
  return text;
}

}  // namespace

// Every code-built dialog of the program is created from this one empty
// popup template; its styles and size are what the wizard and the message
// box expect.
TEST(SetupApp, EmptyPopupTemplate) {
  HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_EMPTY_POPUP), (LPCSTR)RT_DIALOG);
  ASSERT_NE(resource, nullptr);
  HGLOBAL loaded = LoadResource(nullptr, resource);
  ASSERT_NE(loaded, nullptr);
  const WORD* words = static_cast<const WORD*>(LockResource(loaded));
  ASSERT_NE(words, nullptr);

  ASSERT_EQ(words[0], 1);       // extended template
  ASSERT_EQ(words[1], 0xFFFF);
  const DWORD* dwords = reinterpret_cast<const DWORD*>(words + 2);
  const DWORD exStyle = dwords[1];
  const DWORD style = dwords[2];
  EXPECT_EQ(style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | DS_SETFONT));
  EXPECT_EQ(exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));

  const WORD* p = words + 8;  // after dlgVer, signature, helpID, exStyle, style
  EXPECT_EQ(*p++, 0);         // no controls
  const short* geometry = reinterpret_cast<const short*>(p);
  EXPECT_EQ(geometry[2], 320);
  EXPECT_EQ(geometry[3], 201);
  p += 4;
  EXPECT_EQ(ReadTemplateString(p), L"");  // no menu
  EXPECT_EQ(ReadTemplateString(p), L"");  // the standard dialog class
  EXPECT_EQ(ReadTemplateString(p), L"");  // no title
  EXPECT_EQ(*p, 8);                       // point size
  p += 3;                                 // point size, weight, italic and charset
  EXPECT_EQ(ReadTemplateString(p), L"MS Sans Serif");
}
