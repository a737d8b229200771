// The editor frame window and the two editor items under Wine with the
// product's fonts: the frame's bars, margins and tagged text; a document
// typed into a right-to-left item, kept over a page switch and a restart and
// saved in the editor's formats; and the mended faults of the items - large
// texts, paths too long, a block lent while the item or the buffer goes, and
// a pool without windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccscrbar.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/cceditor.h"
#include "lib/editor/ccedwin.h"
#include "lib/editor/cctabedr.h"
#include "lib/editor/cctabedw.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/tabs/cctabscr.h"
#include "platform/portable/ccfileid.h"
#include "platform/portable/cfile.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/clipboard.h"
#include "tests/support/diagcapture.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/persiancorpus.h"
#include "tests/support/productfonts.h"
#include "tests/support/screencap.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/tabitemtest.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

class EditorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_fonts.reset(new CProductFonts(FONT_DATA_DIR));
  }
  void TearDown() override {
    m_fonts.reset();
  }

 private:
  std::unique_ptr<CProductFonts> m_fonts;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

std::string TextOfFrame(const CCEditWin& frame) {
  std::string text((size_t)frame.GetText(nullptr, 0), '\0');
  frame.GetText(&text[0], (int)text.size());
  text.pop_back();
  return text;
}

// A page of the host: the bar items and the editor items on it, shown and
// hidden as a tab switches pages; a temporary-file manager of the test's.
class EditorItemTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    ASSERT_TRUE(m_folder.Created());
    ASSERT_TRUE(m_folder.MakeFolder("scratch"));
    m_temp.reset(new CCTempFiles(m_folder.Join("scratch").c_str(), "edi"));
    g_pTempFiles = m_temp.get();
    m_hBar.reset(new CCTabScrollBar(m_bank.get(), nullptr, 10, 290, 389, 305, TRUE, 0, 100, 10, 11, nullptr));
    m_vBar.reset(new CCTabScrollBar(m_bank.get(), nullptr, 390, 10, 405, 289, FALSE, 0, 100, 10, 12, nullptr));
    m_hBar->Activate(&m_host);
    m_vBar->Activate(&m_host);
  }
  void TearDown() override {
    m_frameItem.reset();
    m_editorItem.reset();
    m_buffer.reset();
    m_hBar.reset();
    m_vBar.reset();
    TabItemTest::TearDown();
    g_pTempFiles = nullptr;
    m_temp.reset();
  }

  // A frame item as the program builds it, under the section "Notes".
  CCTabEditWin& MakeFrameItem(int leftToRight = 0, const char* name = "Notes") {
    m_frameItem.reset(new CCTabEditWin(m_bank.get(), CRect(10, 10, 389, 289), name, m_vBar.get(), m_hBar.get(), 2, 0,
                                       leftToRight, 20, kWhite, kBlack));
    m_frameItem->AddListener(&m_listener, 0x7FFF);
    return *m_frameItem;
  }
  CCTabEditor& MakeEditorItem(int leftToRight = 0) {
    m_buffer.reset(new CCEditBuffer(nullptr, leftToRight));
    m_editorItem.reset(new CCTabEditor(m_bank.get(), CRect(10, 10, 389, 289), "Letter", m_buffer.get(), m_vBar.get(),
                                       m_hBar.get(), 21, 1, 0, kWhite, kBlack));
    m_editorItem->AddListener(&m_listener, 0x7FFF);
    return *m_editorItem;
  }
  static CCEditWin* FrameOf(CCTabItem& item) { return dynamic_cast<CCEditWin*>(item.GetWnd()); }
  // The frame item's surface as the user types into it.
  void Type(CCTabItem& item, const std::string& keys) {
    CCEditWin* frame = FrameOf(item);
    ASSERT_NE(nullptr, frame);
    for (char c : keys) frame->GetEditor()->SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
  }
  std::vector<WPARAM> Events() {
    std::vector<WPARAM> events = m_listener.Codes(CCWM_EDITOR_NOTIFY);
    m_listener.heard.clear();
    return events;
  }
  static bool Heard(const std::vector<WPARAM>& events, WPARAM code) {
    for (WPARAM event : events)
      if (event == code) return true;
    return false;
  }
  std::string Path(const char* name) const { return m_folder.Join(name); }

  TempFolder m_folder;
  std::unique_ptr<CCTempFiles> m_temp;
  CListenerWindow m_listener;
  std::unique_ptr<CCTabScrollBar> m_hBar, m_vBar;
  std::unique_ptr<CCTabEditWin> m_frameItem;
  std::unique_ptr<CCEditBuffer> m_buffer;
  std::unique_ptr<CCTabEditor> m_editorItem;
};

// The frame ----------------------------------------------------------------------

TEST_F(EditorItemTest, FrameMakesTheBarsItIsNotGiven) {
  CCScrollBar given(0, 100, 10);
  static_cast<CCSuperScrollBar&>(given).Create(SBS_VERT, RECT{300, 0, 316, 100}, &m_host, 30);
  struct Case {
    int madeByPool;
    CCSuperScrollBar* vertical;
    int singleLine;
    int ownsHorz, ownsVert, horzVisible;
  };
  const Case kCases[] = {
      {1, nullptr, 0, 0, 0, 0},
      {0, &given, 0, 1, 0, 0},
      {0, nullptr, 0, 1, 1, 0},
      {0, nullptr, 1, 1, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.madeByPool << " " << (c.vertical != nullptr) << " " << c.singleLine);
    CCEditWin frame(c.madeByPool, c.vertical, nullptr, 1, c.singleLine, 0, nullptr);
    ASSERT_TRUE(frame.Create(0, RECT{0, 0, 200, 100}, &m_host, 40));
    EXPECT_EQ(c.ownsHorz, frame.OwnsHorzBar());
    EXPECT_EQ(c.ownsVert, frame.OwnsVertBar());
    const bool horzShown = frame.OwnsHorzBar() && ::IsWindowVisible(frame.GetHorzBar()->GetSafeHwnd());
    EXPECT_EQ(c.horzVisible != 0, horzShown);
    // The editing area leaves the border and the vertical strip free.
    EXPECT_EQ(CCRect(1, 1, 200 - 1 - (c.ownsVert ? 16 : 0), 99), frame.GetEditArea());
  }
  // With word wrap off a frame of its own bars shows the horizontal one
  // below the editing area.
  CCEditWin frame(0, &given, nullptr, 0, 0, 0, nullptr);
  ASSERT_TRUE(frame.Create(0, RECT{0, 0, 200, 100}, &m_host, 41));
  frame.SetWordWrap(0);
  CRect bar;
  ::GetWindowRect(frame.GetHorzBar()->GetSafeHwnd(), &bar);
  frame.ScreenToClient(&bar);
  EXPECT_EQ(CRect(0, 84, 200, 100), bar);
  EXPECT_EQ(84, frame.GetEditArea().bottom);
}

TEST_F(EditorItemTest, MarginsThatLeaveNoRoomAreRefused) {
  CCEditWin frame(0, nullptr, nullptr, 0, 0, 0, nullptr);
  ASSERT_TRUE(frame.Create(0, RECT{0, 0, 36, 60}, &m_host, 40));
  ASSERT_EQ(20, frame.GetEditArea().Width());
  EXPECT_EQ(0, frame.SetMargins(10, 10, 0, 0));
  EXPECT_EQ(1, frame.SetMargins(9, 10, 5, 5));
  int left, right, top, bottom;
  frame.GetMargins(&left, &right, &top, &bottom);
  EXPECT_EQ(9, left);
  CRect surface;
  frame.GetEditor()->GetWindowRect(&surface);
  EXPECT_EQ(1, surface.Width());
  // Detached, the item checks its own width.
  CCTabEditWin& item = MakeFrameItem();
  EXPECT_EQ(0, item.SetMargins(190, 190, 0, 0));
  EXPECT_EQ(1, item.SetMargins(10, 10, 0, 0));
  EXPECT_EQ(10, item.GetAttr().nLeftMargin);
}

TEST_F(EditorItemTest, TaggedTextMarksLatinRunsWithTheFontsPresets) {
  struct Case {
    const char* text;
    int font;
    const char* tagged;
  };
  const Case kCases[] = {
      {"ab", 72, "\\fa14@\\fs12@\\gs70@ab"},
      {"a1", 72, "\\fa14@\\fs12@\\gs70@a\\fa0@\\fs12@\\gs70@1"},
      {"ab", 77, "\\fa14@\\fs11@\\gs60@ab"},
      {"ab", 71, "\\fa14@\\fs11@\\gs60@ab"},
      {"\xA4\n\xA4", 74, "\\fa0@\\fs20@\\gs100@\xA4\n\\fa0@\\fs20@\\gs100@\xA4"},
      {"x\n", 72, "\\fa14@\\fs12@\\gs70@x\\fa0@\\fs12@\\gs70@\n"},
      {"a\xC4" "b", 72, "\\fa14@\\fs12@\\gs70@a\\fa0@\\fs12@\\gs70@\\fa14@\\fs12@\\gs70@b"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.tagged, CCEditWin::ToTaggedText(c.text, c.font));
  }
  CCEditWin frame(0, nullptr, nullptr, 0, 0, 1, nullptr);
  ASSERT_TRUE(frame.Create(0, RECT{0, 0, 200, 100}, &m_host, 40));
  frame.InsertText("abc", 0);
  const int length = frame.GetTaggedText(nullptr, 0, 0);
  ASSERT_GT(length, 0);
  std::string tagged((size_t)length, 'z');
  EXPECT_EQ(length, frame.GetTaggedText(&tagged[0], length, 0));
  EXPECT_EQ(std::string((size_t)length, 'z'), tagged) << "a buffer of the result's length takes nothing";
}

// Documents through the surface ----------------------------------------------------

TEST_F(EditorItemTest, FailedLoadsAndSavesChangeNothing) {
  CCEditWin frame(0, nullptr, nullptr, 0, 0, 0, nullptr);
  ASSERT_TRUE(frame.Create(0, RECT{0, 0, 300, 200}, &m_host, 40));
  frame.InsertText("\xA4\xF0\xF2 cba", 0);
  ASSERT_TRUE(m_folder.Store("doc", "earlier bytes"));
  ASSERT_TRUE(m_folder.MakeReadOnly("doc"));
  DiagCapture diag;
  EXPECT_EQ(0, frame.OpenFile(Path("missing").c_str(), 1, 0));
  EXPECT_EQ(0, frame.OpenFile(m_folder.Path().c_str(), 1, 0)) << "a folder is no document";
  ASSERT_TRUE(m_folder.Store("withnul", std::string("ab\0cd", 5)));
  EXPECT_EQ(0, frame.OpenFile(Path("withnul").c_str(), 56, 0)) << "an editor's text ends at its first NUL";
  EXPECT_TRUE(diag.Contains("holds a NUL byte"));
  ASSERT_EQ(0, std::remove(Path("withnul").c_str()));
  EXPECT_EQ(0, frame.SaveFile(Path("doc").c_str(), 56, 0));
  EXPECT_EQ(0, frame.SaveFile(Path("gone\\doc").c_str(), 38, 1));
  g_pTempFiles = nullptr;
  EXPECT_EQ(0, frame.SaveFile(Path("new").c_str(), 56, 0)) << "right-to-left text needs its scratch file";
  EXPECT_EQ(0, frame.OpenFile(Path("doc").c_str(), 56, 0));
  g_pTempFiles = m_temp.get();
  EXPECT_GE(diag.Errors(), 6);
  EXPECT_EQ("\xA4\xF0\xF2 cba", TextOfFrame(frame));
  EXPECT_EQ(1, frame.IsModified());
  EXPECT_EQ("earlier bytes", m_folder.Load("doc"));
  EXPECT_FALSE(FileExists(Path("new")));
  EXPECT_EQ(std::vector<std::string>({"doc"}), FileNamesIn(m_folder.Path()));
  EXPECT_EQ(std::vector<std::string>(), FileNamesIn(m_folder.Join("scratch")));
}

TEST_F(EditorItemTest, EveryFormatSavesWhatTheBuffersWriterMakesAndLoadsBackAsTheBufferDoes) {
  CCEditWin frame(0, nullptr, nullptr, 0, 0, 0, nullptr);
  ASSERT_TRUE(frame.Create(0, RECT{0, 0, 300, 200}, &m_host, 40));
  const std::string text = "\xA4\xF0\xF2 cba 321\r\nba\t21 \xF3\xE2\xF1\xF2\r\n\xEC\x92\x83\x8D";
  for (int format = 4097; format <= 4110; ++format) {
    for (int reverseLines : {0, 1}) {
      SCOPED_TRACE(testing::Message() << format << " reversed " << reverseLines);
      frame.Clear();
      frame.InsertText(text.c_str(), 0);
      DiagCapture diag;
      const int saved = frame.SaveFile(Path("doc").c_str(), CCEditBuffer::FormatToConvType(format, 0), reverseLines);
      CCEditBuffer buffer(nullptr, 0);
      ASSERT_EQ(1, buffer.InsertText(text.c_str(), 0));
      ASSERT_EQ(saved, buffer.SaveAs(Path("bydoc").c_str(), format, reverseLines));
      if (!saved) {
        // A format that cannot hold a letter of the text: both refuse, and
        // the text stays unsaved.
        EXPECT_GE(buffer.GetUnheldOffset(), 0);
        EXPECT_EQ(1, frame.IsModified());
        continue;
      }
      EXPECT_EQ(0, frame.IsModified());
      EXPECT_EQ(m_folder.Load("bydoc"), m_folder.Load("doc"));
      frame.InsertText("x", 0);
      ASSERT_EQ(1, frame.OpenFile(Path("doc").c_str(), CCEditBuffer::FormatToConvType(format, 1), reverseLines));
      ASSERT_EQ(1, buffer.LoadFile());
      EXPECT_EQ(TextOf(buffer), TextOfFrame(frame));
      EXPECT_EQ(0, frame.IsModified());
      int letter = 0, line = 0;
      frame.GetCaretPos(&letter, &line);
      EXPECT_EQ(1, line);
      EXPECT_EQ(1, letter);
    }
  }
}

// The frame item ------------------------------------------------------------------

// Typed right to left: Persian prose through the keyboard map, Enter, and an
// English line with a number; kept over a page switch, and over a restart
// that builds the item again from the profile.
TEST_F(EditorItemTest, TypedDocumentComesBackAfterAPageSwitchAndARestart) {
  CCTabEditWin& item = MakeFrameItem();
  ASSERT_TRUE(item.Activate(&m_host));
  Type(item, "sdk nkd");
  Type(item, "\r");
  ASSERT_EQ(1, item.SetLatinInput());
  Type(item, "Version 2 of 10");
  CCEditWin* frame = FrameOf(item);
  const std::string typed = TextOfFrame(*frame);
  ASSERT_NE(std::string::npos, typed.find("\r\n"));
  ASSERT_EQ(1, frame->SetSel(2, 5));
  int letter = 0, line = 0;
  item.GetCaretPos(&letter, &line);
  EXPECT_EQ(1, line) << "the selection puts the caret at its start";
  EXPECT_EQ(3, letter);

  item.Deactivate();
  EXPECT_EQ(nullptr, item.GetWnd());
  EXPECT_FALSE(item.HoldsText());
  ASSERT_TRUE(item.Activate(&m_host));
  EXPECT_EQ(typed, TextOfFrame(*FrameOf(item)));
  EXPECT_EQ(2, FrameOf(item)->GetEditor()->GetSelStart());
  EXPECT_EQ(5, FrameOf(item)->GetEditor()->GetSelEnd());
  int letterAgain = 0, lineAgain = 0;
  item.GetCaretPos(&letterAgain, &lineAgain);
  EXPECT_EQ(line, lineAgain);
  EXPECT_EQ(letter, letterAgain);

  // A restart: the item goes with the program and is built again.
  item.Deactivate();
  m_frameItem.reset();
  CCTabEditWin& again = MakeFrameItem();
  ASSERT_TRUE(again.Activate(&m_host));
  EXPECT_EQ(typed, TextOfFrame(*FrameOf(again))) << "a text with line breaks comes back byte for byte";
  again.GetCaretPos(&letterAgain, &lineAgain);
  EXPECT_EQ(line, lineAgain);
  EXPECT_EQ(letter, letterAgain);
  EXPECT_EQ(2, FrameOf(again)->GetEditor()->GetSelStart());
  EXPECT_EQ(2, again.GetLanguage());

  // Saved in two formats and opened again.
  for (int format : {4100, 4108}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(1, again.SaveFile(Path("typed").c_str(), format, 0));
    EXPECT_EQ(0, again.IsModified());
    EXPECT_EQ(format, again.GetFormat());
    again.NewText(0);
    EXPECT_EQ("", TextOfFrame(*FrameOf(again)));
    ASSERT_EQ(1, again.OpenFile(Path("typed").c_str(), format, 0));
    EXPECT_EQ(typed, TextOfFrame(*FrameOf(again)));
  }
}

TEST_F(EditorItemTest, WindowsArabicFileIsThePlatformsConversionOfThePastedText) {
  CCTabEditWin& item = MakeFrameItem();
  ASSERT_TRUE(item.Activate(&m_host));
  // A line of Persian letters only: Latin runs come from the clipboard in
  // reading order, which the right-to-left text does not keep.
  std::wstring unicode;
  for (size_t i = 0; i < g_nPersianCorpus && unicode.empty(); ++i) {
    std::wstring candidate;
    bool persianOnly = true;
    for (const char16_t* u = g_aPersianCorpus[i].unicode; *u; ++u) {
      if (*u < 0x600 && *u != ' ') persianOnly = false;
      candidate += (wchar_t)*u;
    }
    if (persianOnly && candidate.size() > 20) unicode = candidate;
  }
  ASSERT_FALSE(unicode.empty());
  ASSERT_TRUE(PutOnClipboard(unicode));
  ASSERT_EQ(1, item.Paste());
  ASSERT_EQ(1, item.SaveFile(Path("arabic.txt").c_str(), 4100, 0));
  const int size = ::WideCharToMultiByte(1256, 0, unicode.c_str(), (int)unicode.size(), nullptr, 0, nullptr, nullptr);
  std::string expected((size_t)size, '\0');
  ::WideCharToMultiByte(1256, 0, unicode.c_str(), (int)unicode.size(), &expected[0], size, nullptr, nullptr);
  EXPECT_EQ(expected, m_folder.Load("arabic.txt"));
}

TEST_F(EditorItemTest, LargeTextNoListenerSavedStaysWithTheItem) {
  CCTabEditWin& item = MakeFrameItem(1);
  ASSERT_TRUE(item.Activate(&m_host));
  std::string large;
  while (large.size() < 6000) large += "untitled notes line\r\n";
  ASSERT_EQ(1, item.InsertText(large.c_str(), 0));
  Events();
  item.Deactivate();
  EXPECT_TRUE(Heard(Events(), CCTabEditWin::EVENT_TOO_LARGE));
  EXPECT_EQ("", m_profile.Read("Notes", "EditorBuffer"));
  ASSERT_TRUE(item.Activate(&m_host));
  EXPECT_TRUE(large == TextOfFrame(*FrameOf(item)));
  EXPECT_FALSE(Heard(Events(), CCTabEditWin::EVENT_RESET));
}

TEST_F(EditorItemTest, LargeRightToLeftDocumentIsReadBackRightInANewRun) {
  std::string disk;
  while (disk.size() < 7000) disk += "\xA4\xF0\xF2 Version 2 of 10 \xF3\xE2\xB1";
  ASSERT_TRUE(m_folder.Store("large", disk));
  CCTabEditWin& item = MakeFrameItem();
  item.SetEndLineChar(1);
  ASSERT_TRUE(item.Activate(&m_host));
  ASSERT_EQ(1, item.OpenFile(Path("large").c_str(), 4097, 0));
  const std::string shown = TextOfFrame(*FrameOf(item));
  ASSERT_NE(std::string::npos, shown.find("\xB1\r\n"));
  ASSERT_NE(std::string::npos, shown.find("01 fo 2 noisreV")) << "English shows in display form";
  item.Deactivate();
  m_frameItem.reset();

  CCTabEditWin& again = MakeFrameItem();
  ASSERT_TRUE(again.Activate(&m_host));
  EXPECT_TRUE(shown == TextOfFrame(*FrameOf(again)));
  EXPECT_EQ(1, again.Save());
  EXPECT_TRUE(disk == m_folder.Load("large")) << "saved back in reading order, without the marks' line ends";
}

TEST_F(EditorItemTest, PathThatDoesNotFitChangesNothing) {
  const std::string longPath = Path("") + std::string(1200, 'p');
  ASSERT_TRUE(m_folder.Store("doc", "abc"));
  CCTabEditWin& item = MakeFrameItem(1);
  ASSERT_TRUE(item.Activate(&m_host));
  ASSERT_EQ(1, item.OpenFile(Path("doc").c_str(), 4097, 0));
  DiagCapture diag;
  EXPECT_EQ(0, item.OpenFile(longPath.c_str(), 4100, 1));
  EXPECT_EQ(0, item.SaveFile(longPath.c_str(), 4100, 1));
  char name[2000];
  item.GetFileName(name, sizeof name, 1);
  EXPECT_EQ(Path("doc"), name);
  EXPECT_EQ(4097, item.GetFormat());
  EXPECT_EQ("abc", TextOfFrame(*FrameOf(item)));
  char small[4];
  item.GetFileName(small, sizeof small, 0);
  EXPECT_EQ("doc", std::string(small));

  CCTabEditor& editor = MakeEditorItem(1);
  ASSERT_TRUE(editor.Activate(&m_host));
  EXPECT_EQ(0, editor.OpenFile(longPath.c_str(), 4100, 1));
  EXPECT_EQ(0, editor.SaveFile(longPath.c_str(), 4100, 1));
  editor.GetFileName(name, sizeof name, 1);
  EXPECT_EQ("Untitled", std::string(name));
  EXPECT_GE(diag.Errors(), 4);
}

TEST_F(EditorItemTest, UntitledDocumentsAreNotSaved) {
  CCTabEditWin& item = MakeFrameItem(1);
  ASSERT_TRUE(item.Activate(&m_host));
  item.InsertText("abc", 0);
  CCTabEditor& editor = MakeEditorItem(1);
  ASSERT_TRUE(editor.Activate(&m_host));
  editor.InsertText("abc", 0);
  DiagCapture diag;
  EXPECT_EQ(0, item.Save());
  EXPECT_EQ(0, editor.Save());
  EXPECT_FALSE(FileExists("Untitled"));
  EXPECT_EQ(1, item.IsModified());
  EXPECT_EQ(1, editor.IsModified());
}

// A text grown while lent moves to a new block: the item that goes while
// attached, and one that copies another while attached, free only what
// they own.
TEST_F(EditorItemTest, ItemsGoingOrCopiedWhileAttachedTakeTheirBlockBackFirst) {
  CCTabEditWin& item = MakeFrameItem(1);
  ASSERT_TRUE(item.Activate(&m_host));
  const std::string grown(40000, 'g');
  ASSERT_EQ(1, item.InsertText(grown.c_str(), 0));
  m_frameItem.reset();

  CCTabEditWin& source = MakeFrameItem(1, "Source");
  ASSERT_TRUE(source.Activate(&m_host));
  ASSERT_EQ(1, source.InsertText("from the source", 0));
  std::unique_ptr<CCTabEditWin> target(new CCTabEditWin(m_bank.get(), CRect(10, 10, 389, 289), "Target",
                                                        m_vBar.get(), m_hBar.get(), 2, 0, 1, 22, kWhite, kBlack));
  ASSERT_TRUE(target->Activate(&m_host));
  ASSERT_EQ(1, target->InsertText(grown.c_str(), 0));
  ASSERT_EQ(1, target->CopyFrom(&source, 1));
  EXPECT_EQ("from the source", TextOfFrame(*FrameOf(*target)));
  EXPECT_EQ("from the source", TextOfFrame(*FrameOf(source)));
  ASSERT_EQ(1, target->InsertText(grown.c_str(), 0));
  target->Deactivate();
  ASSERT_TRUE(target->Activate(&m_host));
  const std::string copied = TextOfFrame(*FrameOf(*target));
  EXPECT_EQ(15 + grown.size(), copied.size());
  EXPECT_EQ("from the source", copied.substr(0, 15)) << "the caret came along, after the copied text";
  target.reset();
}

TEST_F(EditorItemTest, NoWindowFromThePoolKeepsTheTextForTheNextTry) {
  CCTabEditWin& item = MakeFrameItem(1);
  ASSERT_EQ(1, item.InsertText("gathered while hidden", 0));
  ASSERT_TRUE(CCItemBank::RegisterKind(ikEditWin, nullptr));
  {
    DiagCapture diag;
    EXPECT_FALSE(item.Activate(&m_host));
  }
  EXPECT_EQ(nullptr, item.GetWnd());
  ASSERT_TRUE(CCEditWin::RegisterWindowKinds());
  ASSERT_TRUE(item.Activate(&m_host));
  EXPECT_EQ("gathered while hidden\r\n", TextOfFrame(*FrameOf(item)));
}

TEST_F(EditorItemTest, OnlyTextsThatFitStayInTheProfile) {
  struct Case {
    size_t bytes;
    bool stored;
  };
  const Case kCases[] = {{4999, true}, {5000, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    CCTabEditWin& item = MakeFrameItem(1);
    ASSERT_TRUE(item.Activate(&m_host));
    item.NewText(0);
    const std::string text(c.bytes, 'k');
    ASSERT_EQ(1, item.InsertText(text.c_str(), 0));
    Events();
    item.Deactivate();
    EXPECT_EQ(!c.stored, Heard(Events(), CCTabEditWin::EVENT_TOO_LARGE));
    const std::string stored = (const char*)AfxGetApp()->GetProfileString("Notes", "EditorBuffer", "<missing>");
    EXPECT_TRUE((c.stored ? text : std::string()) == stored) << stored.size() << " bytes stored";
  }
}

TEST_F(EditorItemTest, DetachedFrameItemGathersTextAndPutsOffANewText) {
  CCTabEditWin& item = MakeFrameItem(1);
  EXPECT_EQ(0, item.InsertText("", 0));
  EXPECT_EQ(1, item.InsertText("one", 0));
  EXPECT_EQ(1, item.InsertText("two\r\n", 0));
  EXPECT_EQ(1, item.InsertText("ab\r\ncd", 1));
  EXPECT_EQ(1, item.IsModified());
  // Four listeners, one more than the list was made for.
  CListenerWindow second, third, fourth;
  item.AddListener(&second, CCTabEditWin::EVENT_RESET);
  item.AddListener(&third, CCTabEditWin::EVENT_RESET);
  item.AddListener(&fourth, CCTabEditWin::EVENT_RESET);
  ASSERT_TRUE(item.Activate(&m_host));
  EXPECT_EQ("one\r\ntwo\r\nba\r\ndc\r\n", TextOfFrame(*FrameOf(item)));
  EXPECT_EQ(std::vector<WPARAM>({CCTabEditWin::EVENT_RESET}), fourth.Codes(CCWM_EDITOR_NOTIFY));
  item.Deactivate();
  // A new text asked while detached is made at the next borrow.
  item.NewText(0);
  ASSERT_TRUE(item.Activate(&m_host));
  EXPECT_EQ("", TextOfFrame(*FrameOf(item)));
  EXPECT_EQ(0, item.IsModified());
}

TEST_F(EditorItemTest, LinesAreReversedWithTheirEndsKept) {
  CCTabEditWin& item = MakeFrameItem(1);
  struct Case {
    int markSetting;
    const char* text;
    const char* reversed;
  };
  const Case kCases[] = {
      {0, "ab\r\ncd", "ba\r\ndc"},
      {1, "ab\xB1\r\ncd", "ba\xB1\r\ndc"},
      {0, "ab\xB1\r\ncd", "\xB1" "ba\r\ndc"},
      {0, "abc", "cba"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    item.SetEndLineChar(c.markSetting);
    std::string text = c.text;
    EXPECT_EQ(1, item.ReverseLines(&text[0]));
    EXPECT_EQ(c.reversed, text);
  }
  char empty[] = "";
  EXPECT_EQ(0, item.ReverseLines(empty));
  for (int format : {4106, 4107, 4110, 4097})
    for (int load : {0, 1}) EXPECT_EQ(56, CCTabEditWin::FormatToConvType(format, load));
  EXPECT_EQ(1, CCTabEditWin::FormatToConvType(4100, 1));
  EXPECT_EQ(38, CCTabEditWin::FormatToConvType(4100, 0));
}

TEST_F(EditorItemTest, DetachedEditorItemChangesOnlyItsOwnSettings) {
  CCTabEditor& editor = MakeEditorItem(1);
  EXPECT_EQ(2, editor.GetLanguage()) << "a left-to-right buffer types English";
  ASSERT_EQ(1, m_buffer->InsertText("abc", 0));
  EXPECT_EQ(0, editor.New());
  editor.NewText(0);
  EXPECT_EQ(0, editor.GetLanguage());
  EXPECT_EQ("abc", TextOf(*m_buffer));
  ASSERT_TRUE(editor.Activate(&m_host));
  int letter = -1, line = -1;
  editor.GetCaretPos(&letter, &line);
  EXPECT_EQ(1, line);
  EXPECT_EQ(4, letter) << "the caret at the buffer's offset, its line and letter counted by the surface";
  editor.Deactivate();
  EXPECT_EQ(1, editor.IsModified());
  m_buffer->SetSaved(1);
  ASSERT_TRUE(editor.Activate(&m_host));
  editor.Deactivate();
  EXPECT_EQ(0, editor.IsModified());
}

// The editor item -------------------------------------------------------------------

TEST_F(EditorItemTest, EditorItemLendsTheBuffersBlockAndTheBufferWaits) {
  ASSERT_TRUE(m_folder.Store("win.txt", "\xD3\xE1\xC7\xE3 abc\r\n123"));
  CCTabEditor& editor = MakeEditorItem(0);
  ASSERT_TRUE(editor.Activate(&m_host));
  ASSERT_EQ(1, editor.OpenFile(Path("win.txt").c_str(), 4100, 1));
  const std::string shown = TextOfFrame(*FrameOf(editor));
  {
    DiagCapture diag;
    EXPECT_EQ(0, m_buffer->Save()) << "the buffer's block is lent to the window";
    EXPECT_EQ(0, m_buffer->InsertText("x", 0));
  }
  editor.Deactivate();
  EXPECT_FALSE(m_buffer->IsLent());
  EXPECT_EQ(shown, TextOf(*m_buffer));
  EXPECT_EQ(4100, m_buffer->GetFormat());
  EXPECT_EQ(1, m_buffer->GetReverseLines());
  EXPECT_EQ(1, m_buffer->IsSaved());
  ASSERT_TRUE(editor.Activate(&m_host));
  EXPECT_EQ(shown, TextOfFrame(*FrameOf(editor)));
  ASSERT_EQ(1, editor.Save());
  EXPECT_EQ("\xD3\xE1\xC7\xE3 abc\r\n123", m_folder.Load("win.txt")) << "still Windows Arabic, lines reversed";
  editor.Deactivate();
  EXPECT_EQ(1, m_buffer->Save());
  EXPECT_EQ("\xD3\xE1\xC7\xE3 abc\r\n123", m_folder.Load("win.txt"));
  // An item that goes while attached gives the block back first.
  ASSERT_TRUE(editor.Activate(&m_host));
  editor.InsertText(std::string(40000, 'g').c_str(), 0);
  m_editorItem.reset();
  EXPECT_FALSE(m_buffer->IsLent());
  EXPECT_EQ(shown.size() + 40000, TextOf(*m_buffer).size());
}

// A Windows-Arabic file with an oe ligature and a euro sign, which the
// library's code has no letter for: both items open it changed, and neither
// they nor the buffer save over it, also after a page switch, until the
// document is saved under another name.
TEST_F(EditorItemTest, AFileOpenedWithoutCharactersItHeldIsNotSavedOverInEitherItem) {
  const std::string file = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3";
  ASSERT_TRUE(m_folder.Store("coeur.txt", file));
  // Either item: the open tells at once and leaves the text changed; the
  // page goes and comes back (pageSwitch runs in between); the save
  // over the file is still refused, and one under another name goes.
  const auto refusedUntilSavedElsewhere = [&](auto& item, const char* copy, const std::function<void()>& pageSwitch) {
    {
      DiagCapture diag;
      ASSERT_TRUE(item.Activate(&m_host));
      ASSERT_EQ(1, item.OpenFile(Path("coeur.txt").c_str(), 4100, 0));
      EXPECT_TRUE(diag.Contains("cannot keep every character")) << "the open tells at once";
      EXPECT_TRUE(diag.Contains("Offset : 1\nByte : 156\nCharacters not kept : 2"));
    }
    EXPECT_EQ(1, item.IsModified());
    EXPECT_EQ(0, item.Save());
    item.Deactivate();
    pageSwitch();
    ASSERT_TRUE(item.Activate(&m_host));
    EXPECT_EQ(1, item.IsModified());
    EXPECT_EQ(0, item.Save()) << "refused after the page came back";
    EXPECT_EQ(file, m_folder.Load("coeur.txt"));
    ASSERT_EQ(1, item.SaveFile(Path(copy).c_str(), 4100, 0));
    EXPECT_EQ(0, item.IsModified());
    EXPECT_EQ(1, item.Save()) << "the document is the new file's";
    EXPECT_EQ(file, m_folder.Load("coeur.txt"));
    item.Deactivate();
  };
  refusedUntilSavedElsewhere(MakeEditorItem(0), "copy1.txt", [&] {
    EXPECT_EQ(0, m_buffer->IsSaved());
    EXPECT_EQ(0, m_buffer->Save()) << "nor the buffer, which holds the text now";
  });
  // While the page is away, another item borrows the pooled window and
  // starts a new text in it.
  refusedUntilSavedElsewhere(MakeFrameItem(), "copy2.txt", [&] {
    CCTabEditWin other(m_bank.get(), CRect(10, 10, 389, 289), "Other", m_vBar.get(), m_hBar.get(), 2, 0, 0, 21,
                       kWhite, kBlack);
    ASSERT_TRUE(other.Activate(&m_host));
    other.NewText(0);
    other.Deactivate();
  });
}

// The frame item keeps its document in the profile over a restart, its
// name and changed state with it: the refusal comes back with them, for a
// text the profile holds and for one too large for it, read from its file
// again. Once the document is saved under another name, a later restart
// saves it there.
TEST_F(EditorItemTest, AFrameItemStillRefusesTheSaveOverALossyFileAfterARestart) {
  const std::string line = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3 ";
  for (const size_t lines : {(size_t)1, (size_t)CCTabEditWin::PROFILE_TEXT_LIMIT / line.size() + 1}) {
    SCOPED_TRACE(lines);
    std::string file;
    for (size_t i = 0; i < lines; ++i) file += line;
    ASSERT_TRUE(m_folder.Store("coeur.txt", file));
    const auto restart = [&]() -> CCTabEditWin& {
      m_frameItem->Deactivate();
      m_frameItem.reset();
      CCTabEditWin& again = MakeFrameItem();
      EXPECT_TRUE(again.Activate(&m_host));
      return again;
    };
    CCTabEditWin& item = MakeFrameItem();
    ASSERT_TRUE(item.Activate(&m_host));
    ASSERT_EQ(1, item.OpenFile(Path("coeur.txt").c_str(), 4100, 0));
    ASSERT_EQ(1, item.IsModified());
    const std::string shown = TextOfFrame(*FrameOf(item));

    CCTabEditWin& again = restart();
    EXPECT_EQ(shown, TextOfFrame(*FrameOf(again)));
    EXPECT_EQ(1, again.IsModified());
    {
      DiagCapture diag;
      EXPECT_EQ(0, again.Save()) << "refused after the restart";
      EXPECT_TRUE(diag.Contains("Offset : 1\nByte : 156\nCharacters not kept : "));
    }
    EXPECT_EQ(0, again.SaveFile(Path("coeur.txt").c_str(), 4100, 0));
    EXPECT_TRUE(file == m_folder.Load("coeur.txt"));
    ASSERT_EQ(1, again.SaveFile(Path("copy.txt").c_str(), 4100, 0));

    CCTabEditWin& third = restart();
    EXPECT_EQ(0, third.IsModified());
    Type(third, "s");
    EXPECT_EQ(1, third.Save()) << "the document is the copy's";
    EXPECT_TRUE(file == m_folder.Load("coeur.txt"));
    m_frameItem->Deactivate();
  }
}

// The frame item's profile as a damaged or edited file may hold it: an
// UnkeptFileId that is no identity written there (an overflow, a sign, a
// blank more, more digits than an identity has) counts as none, and the
// name decides; one of another file than the one at the name leaves both
// refused. Either way the save over the opened file is refused after the
// restart and the file keeps every byte; a save under a new name goes.
TEST_F(EditorItemTest, AFrameItemWithADamagedFileIdentityInItsProfileStillRefusesTheSave) {
  const std::string file = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3 \xE0 la fa\xE7on";
  // What the profile keeps of other.txt: a save over it puts a new file in
  // its place, so it is read anew for each case.
  const auto identityOfOther = [&] {
    CFile other;
    EXPECT_TRUE(other.Open(Path("other.txt").c_str(), CFile::modeRead));
    return CCFileIdentity::OfOpenFile(other, Path("other.txt").c_str()).IdentityToStored();
  };
  struct Case {
    const char* what;
    // null: other.txt's identity, whose save is refused too.
    const char* stored;
  };
  const Case cases[] = {
      {"overflowing", "FFFFFFFFFFFFFFFFFFFFFFFF 1"},
      {"signs", "-1 -1"},
      {"a plus sign", "+1 +1"},
      {"too many digits", "11111111111111111 1"},
      {"two blanks", "1  1"},
      {"a tab", "1\t1"},
      {"blanks inside", "5 A 1 2"},
      {"none", ""},
      {"zero", "0 0"},
      {"of another file", nullptr},
  };
  for (const Case& c : cases) {
    const bool otherRefused = c.stored == nullptr;
    ASSERT_TRUE(m_folder.Store("other.txt", "other"));
    const std::string stored = otherRefused ? identityOfOther() : c.stored;
    ASSERT_FALSE(otherRefused && stored.empty());
    SCOPED_TRACE(std::string(c.what) + ": " + stored);
    ASSERT_TRUE(m_folder.Store("coeur.txt", file));
    {
      CCTabEditWin& item = MakeFrameItem();
      ASSERT_TRUE(item.Activate(&m_host));
      DiagCapture diag;
      ASSERT_EQ(1, item.OpenFile(Path("coeur.txt").c_str(), 4100, 0));
      ASSERT_TRUE(diag.Contains("cannot keep every character"));
      item.Deactivate();
      m_frameItem.reset();
    }
    ASSERT_NE("", std::string((const char*)AfxGetApp()->GetProfileString("Notes", "UnkeptFileId", "")));
    ASSERT_TRUE(AfxGetApp()->WriteProfileString("Notes", "UnkeptFileId", stored.c_str()));

    CCTabEditWin& again = MakeFrameItem();
    ASSERT_TRUE(again.Activate(&m_host));
    EXPECT_EQ(1, again.IsModified());
    {
      DiagCapture diag;
      EXPECT_EQ(0, again.SaveFile(Path("coeur.txt").c_str(), 4100, 0));
      EXPECT_TRUE(diag.Contains("Offset : 1\nByte : 156\nCharacters not kept : "));
      EXPECT_EQ(0, again.Save());
    }
    EXPECT_EQ(Hex(file), Hex(m_folder.Load("coeur.txt")));
    {
      DiagCapture diag;
      EXPECT_EQ(otherRefused ? 0 : 1, again.SaveFile(Path("other.txt").c_str(), 4100, 0));
    }
    if (otherRefused) {
      EXPECT_EQ("other", m_folder.Load("other.txt"));
      EXPECT_EQ(1, again.SaveFile(Path("copy.txt").c_str(), 4100, 0));
    }
    again.Deactivate();
    m_frameItem.reset();
  }
}

// The save over a file the open reported is refused under every name of
// that file, in either item and again after a page switch, the file left
// whole; another file takes the text.
TEST_F(EditorItemTest, TheSaveOverAReportedFileIsRefusedUnderEveryNameOfItInEitherItem) {
  const std::string file = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3 \xE0 la fa\xE7on";
  const DocumentNames names = MakeDocumentWithLongNames(m_folder, file);
  const auto refusedUnderEveryName = [&](auto& item, const char* copy) {
    ASSERT_TRUE(item.Activate(&m_host));
    {
      DiagCapture diag;
      ASSERT_EQ(1, item.OpenFile(names.path.c_str(), 4100, 0));
      ASSERT_TRUE(diag.Contains("cannot keep every character"));
    }
    const CurrentFolderScope current(names.folder);
    ASSERT_TRUE(current.Changed());
    const auto saveFile = [&](const char* name) { return item.SaveFile(name, 4100, 0); };
    ExpectRefusedUnderEachName(m_folder, names, file, names.others, saveFile);
    item.Deactivate();
    ASSERT_TRUE(item.Activate(&m_host));
    {
      SCOPED_TRACE("after a page switch");
      ExpectRefusedUnderEachName(m_folder, names, file, names.others, saveFile);
    }
    EXPECT_EQ(1, item.IsModified());
    ASSERT_EQ(1, item.SaveFile(copy, 4100, 0));
    EXPECT_EQ(0, item.IsModified());
    EXPECT_EQ(Hex(file), Hex(m_folder.Load(names.inBase)));
    EXPECT_EQ("c?ur 100? \xC7\xE1\xD3\xE1\xC7\xE3 a la facon",
              m_folder.Load(std::string("Folder With Long Name\\") + copy));
    item.Deactivate();
  };
  refusedUnderEveryName(MakeEditorItem(0), "copy1.txt");
  refusedUnderEveryName(MakeFrameItem(), "copy2.txt");
}

// The refusal follows the file, not its name, in either item over a page
// switch and in the frame item over a restart (the profile keeps which file
// it is): renamed, moved, its folder renamed, reached by another hard link
// or a host's symbolic link once the name it was opened by is gone, the
// file is not saved over and stays whole; a new file at its old name, no
// file there, or another file takes the text.
TEST_F(EditorItemTest, TheSaveOverAReportedFileIsRefusedWhateverItsNameNowInEitherItem) {
  const std::string file = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3";
  const std::string saved = "c?ur 100? \xC7\xE1\xD3\xE1\xC7\xE3";
  const auto openIn = [&](CCTabItem& item, const TempFolder& folder) {
    EXPECT_TRUE(item.Activate(&m_host));
    DiagCapture diag;
    auto* editorItem = dynamic_cast<CCTabEditor*>(&item);
    auto* frameItem = dynamic_cast<CCTabEditWin*>(&item);
    const std::string path = NameIn(folder, "docs/opened.txt");
    EXPECT_EQ(1, editorItem ? editorItem->OpenFile(path.c_str(), 4100, 0) : frameItem->OpenFile(path.c_str(), 4100, 0));
    EXPECT_TRUE(diag.Contains("cannot keep every character"));
    item.Deactivate();
    EXPECT_TRUE(item.Activate(&m_host));
  };
  const auto closeItems = [&] {
    for (CCTabItem* item : {(CCTabItem*)m_editorItem.get(), (CCTabItem*)m_frameItem.get()})
      if (item) item->Deactivate();
    m_editorItem.reset();
    m_frameItem.reset();
  };
  {
    SCOPED_TRACE("editor item");
    ExpectRefusalFollowsTheFile(file, saved, [&](const TempFolder& folder) -> std::function<int(const char*)> {
      closeItems();
      CCTabEditor& item = MakeEditorItem(0);
      openIn(item, folder);
      return [&item](const char* path) { return item.SaveFile(path, 4100, 0); };
    });
  }
  {
    SCOPED_TRACE("frame item");
    ExpectRefusalFollowsTheFile(file, saved, [&](const TempFolder& folder) -> std::function<int(const char*)> {
      closeItems();
      CCTabEditWin& item = MakeFrameItem();
      openIn(item, folder);
      return [&item](const char* path) { return item.SaveFile(path, 4100, 0); };
    });
  }
  {
    SCOPED_TRACE("frame item after a restart");
    ExpectRefusalFollowsTheFile(file, saved, [&](const TempFolder& folder) -> std::function<int(const char*)> {
      closeItems();
      openIn(MakeFrameItem(), folder);
      closeItems();
      CCTabEditWin& again = MakeFrameItem();
      EXPECT_TRUE(again.Activate(&m_host));
      EXPECT_EQ(1, again.IsModified());
      return [&again](const char* path) { return again.SaveFile(path, 4100, 0); };
    });
  }
  closeItems();
}

// A document opened by its 8.3 name: after a restart, which reads the
// reported file's name from the profile, the save over that file is still
// refused under every name of it.
TEST_F(EditorItemTest, AFrameItemStillRefusesTheSaveOverALossyFileUnderEveryNameOfItAfterARestart) {
  const std::string file = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3";
  const DocumentNames names = MakeDocumentWithLongNames(m_folder, file);
  std::string shortName;
  for (const auto& other : names.others)
    if (other.first == "8.3") shortName = other.second;
  ASSERT_FALSE(shortName.empty());
  {
    CCTabEditWin& item = MakeFrameItem();
    ASSERT_TRUE(item.Activate(&m_host));
    DiagCapture diag;
    ASSERT_EQ(1, item.OpenFile(shortName.c_str(), 4100, 0));
    item.Deactivate();
    m_frameItem.reset();
  }
  CCTabEditWin& again = MakeFrameItem();
  ASSERT_TRUE(again.Activate(&m_host));
  EXPECT_EQ(1, again.IsModified());
  const CurrentFolderScope current(names.folder);
  ASSERT_TRUE(current.Changed());
  {
    DiagCapture diag;
    EXPECT_EQ(0, again.SaveFile(names.path.c_str(), 4100, 0));
    EXPECT_TRUE(diag.Contains("Offset : 1\nByte : 156\nCharacters not kept : 2"));
  }
  ExpectRefusedUnderEachName(m_folder, names, file, names.others,
                             [&](const char* name) { return again.SaveFile(name, 4100, 0); });
  ASSERT_EQ(1, again.SaveFile(Path("copy.txt").c_str(), 4100, 0));
  EXPECT_EQ(Hex(file), Hex(m_folder.Load(names.inBase)));
  again.Deactivate();
}

// What the user sees: a reopened document in the three frame styles.
TEST_F(EditorItemTest, ReopenedDocumentInTheThreeFrameStyles) {
  const std::string disk = "\xA4\xF0\xF2 \x9E\xF5\xFE\x83\x19 Version 2 of 10\r\n\xEC\x92\x83\x8D \xF3\xE2\xF1\xF2";
  ASSERT_TRUE(m_folder.Store("shown", disk));
  std::vector<std::unique_ptr<CCEditWin>> frames;
  for (int style = 0; style < 3; ++style) {
    frames.emplace_back(new CCEditWin(0, nullptr, nullptr, style, 0, 0, nullptr));
    ASSERT_TRUE(frames.back()->Create(0, RECT{10 + style * 135, 10, 140 + style * 135, 150}, &m_host, 50 + style));
    frames.back()->SetColors(kBlack, RGB(250, 244, 220));
    ASSERT_EQ(1, frames.back()->OpenFile(Path("shown").c_str(), 56, 0));
  }
  ::SetForegroundWindow(m_host.GetSafeHwnd());
  m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::unique_ptr<CScreenCapture> screen;
  ASSERT_TRUE(PumpUntil([&] {
    screen.reset(new CScreenCapture());
    return screen->Pixel(145, 10) == kBlack && screen->Pixel(280, 10) == RGB(128, 128, 128);
  }));
  EXPECT_EQ(RGB(250, 244, 220), screen->Pixel(10, 10)) << "style 0 has no border";
  EXPECT_EQ(RGB(0, 0, 0), screen->Pixel(281, 11)) << "the sunken border's inner edge";
  EXPECT_TRUE(screen->SaveBmp(ShotsFolder() + "\\editor-frames.bmp", RECT{0, 0, 420, 160}));
}

}  // namespace
