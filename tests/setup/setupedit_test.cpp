// The setup's edit fields with the product's own fonts: a page with a folder
// field, a Persian field and a Persian field whose history is dropped down,
// saved as a picture (edit_page.bmp beside the program) for a person to look
// at, and the entry chosen from the history.
#include <gtest/gtest.h>

#include <string>

#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/cchstdlg.h"
#include "lib/controls/ccsupedt.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctabpag.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/dropdowndriver.h"
#include "tests/support/messagepump.h"
#include "tests/support/screencap.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/userinput.h"
#include "tests/support/windowshot.h"
#include "tests/support/winepath.h"

// Sentences that must go through Sample() before the library can use them. The test takes entries
// 1 and 2.
extern const char* const g_apszFontSamples[3];

CSetupArgs g_SetupArgs;

namespace {

// The history drop-down is a dialog built from this template. SetUp stores the number in
// g_nDialogTemplateId, and TearDown puts back -1.
const int kEmptyPopupTemplate = 102;
const short kFolderFont = 1;  // the setup's edits: font 1 of language 2
const short kPersianFont = 5;
const int kEnglish = 2;
const int kPersian = 0;
const int kToLibraryCode = 52;

// A sample sentence in the library's code, in reading order.
std::string Sample(int index) {
  // The converted sentence and its terminator must fit in these 512 bytes.
  char text[512] = {};
  g_Convert.Convert(g_apszFontSamples[index], text, kToLibraryCode);
  return text;
}

// Turns the bytes round. The edit's own line, and the text given to SetText, run opposite to
// reading order, while the history's keys and the item's GetText keep reading order.
std::string Reversed(std::string text) { return std::string(text.rbegin(), text.rend()); }

// Runs while the history is open. It captures the screen and not one window, because the drop-down
// is a window of its own. A failed assertion leaves only this function, so the test goes on
// without a picture.
void SavePage(CCEdit* edit) {
  ASSERT_NE(nullptr, edit->GetDropDown());
  CScreenCapture screen;
  screen.SaveBmp(ProgramFolder() + "\\edit_page.bmp", RECT{0, 0, 420, 320});
}

class SetupEditTest : public TabItemTest {
 protected:
  void SetUp() override {
    // Comes before the font manager opens its files, which are looked for under this folder.
    SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
    m_fonts.reset(new CSetupFontManager("", ""));
    ASSERT_TRUE(m_fonts->OpenErabFiles());
    m_previousFonts = g_pFontManager;
    g_pFontManager = m_fonts.get();
    g_nDialogTemplateId = kEmptyPopupTemplate;
    TabItemTest::SetUp();
    m_page.reset(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
    ::SetForegroundWindow(m_host.GetSafeHwnd());
  }
  // Undoes SetUp backwards: the page goes while its fonts still exist, and the global pointer is
  // put back before the manager it pointed to is freed.
  void TearDown() override {
    m_page.reset();
    TabItemTest::TearDown();
    g_nDialogTemplateId = -1;
    g_pFontManager = m_previousFonts;
    m_fonts->FreeAllFonts();
    m_fonts.reset();
  }

  std::unique_ptr<CSetupFontManager> m_fonts;
  CCFontManager* m_previousFonts = nullptr;
  std::unique_ptr<CCTabPage> m_page;
};

TEST_F(SetupEditTest, APageOfEditsWithAnOpenPersianHistory) {
  CCTabEdit* folder = new CCTabEdit(m_bank.get(), "StpPathEdt", 20, 20, 300, 37, kFolderFont, 128, 0, 0, 1, 0,
                                    kEnglish);
  folder->SetColors(CCColor(255, 255, 255), CCColor(43, 28, 1), CCColor(255, 0, 0), CCColor(128, 128, 128),
                    CCColor(255, 255, 255));
  folder->SetText("C:\\Program Files\\Tavo\\CorvanelNotes");
  CCTabEdit* persian = new CCTabEdit(m_bank.get(), "PersianEdt", 20, 60, 300, 86, kPersianFont, 0, 1, 1, 1, 0,
                                     kPersian);
  persian->SetText(Reversed(Sample(2)).c_str());
  CCTabEdit* withHistory = new CCTabEdit(m_bank.get(), "HistoryEdt", 20, 100, 300, 126, 0, kPersianFont, 0, 1, 1,
                                         1, nullptr, FALSE, 2, 2, -1, -1, 0, kPersian);
  m_page->AddItem(folder);
  m_page->AddItem(persian);
  m_page->AddItem(withHistory);
  ASSERT_TRUE(m_page->Activate(&m_host));

  CCSuperCollect* history = withHistory->GetHistory();
  ASSERT_NE(nullptr, history);
  const std::string older = Sample(1);
  const std::string newer = Sample(2);
  // Each entry goes to the front, so the newer sentence ends up at index 0 and the older at index
  // 1.
  history->AddToFront(older.c_str(), TRUE);
  history->AddToFront(newer.c_str(), TRUE);
  CCEdit* box = dynamic_cast<CCEdit*>(withHistory->GetWnd());
  ASSERT_NE(nullptr, box);
  box->SetFocus();

  // The PressKey below opens the list. The driver's own Down then moves from the newer entry to
  // the older, and Return takes it.
  CDropDownDriver driver(box, {VK_DOWN, VK_RETURN});
  driver.onOpen = &SavePage;
  PressKey(VK_DOWN);
  // Waiting only for no drop-down would succeed at once, before it had opened.
  ASSERT_TRUE(PumpUntil([&] { return driver.SawDropDown() && !box->GetDropDown(); }));

  EXPECT_EQ(Reversed(older), std::string(box->GetLine()->GetText(FALSE)));
  EXPECT_EQ(older, std::string(history->GetItemKey(1, 1000)));
  m_page->Deactivate();
  // Read after Deactivate, so this checks that the choice was carried from the edit window back
  // into the item.
  EXPECT_EQ(older, std::string(withHistory->GetText()));
}

}  // namespace
