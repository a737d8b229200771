// The licence texts drawn by a text view set up as the licence page sets up
// its view, read back from an enhanced metafile: which face each run of the
// heading and of the text was drawn in. The pages draw their headings in
// the bold of their sans faces and their text in the regular; the licence
// must not fall back to the Naskh face of the view's heading group. The
// drawn views are saved beside the test program for a person to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/textview/ccstrpar.h"
#include "lib/textview/ccviwpar.h"
#include "lib/views/ccview.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/productfonts.h"
#include "tests/support/windowshot.h"
#include "tests/support/winepath.h"

namespace {

// The licence page's view: (34,65)-(321,232), inclusive.
const int kViewWidth = 288, kViewHeight = 168;
const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// The view's own drawing, into any device context.
class CLicenceView : public CCView {
 public:
  using CCView::CCView;
  using CCView::DrawText;
};

// The face of each text the view drew, in drawing order, with the top of
// its text, as a metafile recorded them.
struct DrawnText {
  int y;
  std::string face;
};
struct Recording {
  std::vector<DrawnText> texts;
  std::map<DWORD, std::string> fonts;  // by the metafile's object index
  std::string current;
};

int CALLBACK RecordFaces(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  Recording& recording = *reinterpret_cast<Recording*>(data);
  switch (record->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      const EMREXTCREATEFONTINDIRECTW* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
      char face[LF_FACESIZE * 2] = "";
      ::WideCharToMultiByte(CP_ACP, 0, font->elfw.elfLogFont.lfFaceName, -1, face, sizeof face, nullptr, nullptr);
      recording.fonts[font->ihFont] = face;
      break;
    }
    case EMR_SELECTOBJECT: {
      const auto found = recording.fonts.find(reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject);
      if (found != recording.fonts.end()) recording.current = found->second;
      break;
    }
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
      const EMREXTTEXTOUTW* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
      if (text->emrtext.nChars > 0) recording.texts.push_back({int(text->emrtext.ptlReference.y), recording.current});
      break;
    }
    default:
      break;
  }
  return 1;
}

// The faces of every text that a view set up as the licence page's draws
// for the source; the drawing is saved as shot when one is named.
std::set<std::string> FacesDrawn(CCParagraph& source, CCFontManager& fonts, const std::string& shot = "") {
  CHostWindow host(kViewWidth, kViewHeight);
  CLicenceView view(&source, nullptr, &fonts, 0);
  // The page's colours; its background picture is white where the text
  // stands.
  view.SetPalette(view.AddPalette(kBlack, kWhite, kBlack, kBlack, kWhite, kBlack, kBlack, RGB(185, 209, 250), kBlack,
                                  kBlack, kBlack, kBlack));
  // The font groups of the page's view: the text's and the heading's.
  view.AddFontGroup(10, 1, 0);
  view.AddFontGroup(1, 1, 2);
  view.AddFontGroup(3, 32, 0);
  view.AddFontGroup(21, 3, 2);
  view.SetFontGroup(1, 0);
  view.SetFontGroup(1, 2);
  view.SetMargins(5, 5);
  view.SetBorders(5, 5);
  if (!view.Create(CRect(0, 0, kViewWidth, kViewHeight), &host, 100)) {
    ADD_FAILURE() << "the view was not made";
    return {};
  }
  // Laid out and drawn now, by its own paint.
  view.Invalidate(TRUE);
  view.UpdateWindow();
  PumpPending();
  if (!shot.empty()) {
    EXPECT_TRUE(SaveWindowBitmap(host.GetSafeHwnd(), ProgramFolder() + "\\" + shot));
  }

  HDC reference = ::GetDC(host.GetSafeHwnd());
  HDC recorder = ::CreateEnhMetaFileA(reference, nullptr, nullptr, nullptr);
  ::ReleaseDC(host.GetSafeHwnd(), reference);
  if (!recorder) {
    ADD_FAILURE() << "no metafile to record into";
    return {};
  }
  {
    CDC target;
    target.Attach(recorder);
    view.DrawText(&target);
    target.Detach();
  }
  HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder);
  Recording recording;
  RECT bounds = {0, 0, kViewWidth, kViewHeight};
  ::EnumEnhMetaFile(nullptr, metafile, RecordFaces, &recording, &bounds);
  ::DeleteEnhMetaFile(metafile);
  std::set<std::string> faces;
  for (const DrawnText& drawn : recording.texts) faces.insert(drawn.face);
  return faces;
}

struct Licence {
  int file;
  int language;
  std::set<std::string> headingFaces, textFaces;
};

TEST(LicenceViewTest, TheHeadingAndTheTextAreInThePagesOwnFaces) {
  CProductFonts fonts(FONT_DATA_DIR);
  // The Persian-script headings name the product in Latin letters, and so
  // does the text under them.
  const Licence licences[] = {
      {312, 0, {"Tavo Naskh Text Bold", "Tavo Sans Bold"}, {"Tavo Naskh Text", "Tavo Sans Narrow"}},
      {317, 1, {"Tavo Naskh Text Bold", "Tavo Sans Bold"}, {"Tavo Naskh Text", "Tavo Sans Narrow"}},
      {325, 2, {"Tavo Sans Bold"}, {"Tavo Sans Narrow"}},
  };
  for (const Licence& licence : licences) {
    SCOPED_TRACE(licence.file);
    char name[16];
    std::snprintf(name, sizeof name, "\\Er%05d.cdf", licence.file);
    CCViewParag file((WinePath(FONT_DATA_DIR) + name).c_str());
    ASSERT_GT(file.GetCount(), 2);
    FacesDrawn(file, fonts, "licence-view-" + std::to_string(licence.language) + ".bmp");
    // Paragraph 0 is the heading, 1 the empty one under it, 2 the first of
    // the text.
    CCStrParag heading, text;
    heading.Add(file.GetParagraph(0));
    text.Add(file.GetParagraph(2));
    EXPECT_EQ(licence.headingFaces, FacesDrawn(heading, fonts));
    EXPECT_EQ(licence.textFaces, FacesDrawn(text, fonts));
  }
}

}  // namespace
