// The wizard's skin against the artwork's own table (data/skin/pictures.tsv)
// and the bitmaps the build drew; and the registry writers that hand values
// to the setup engine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/ccimgpart.h"
#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"
#include "setup/setupskin.h"
#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/skinsheet.h"
#include "tests/support/diagcapture.h"
#include "tests/support/surface.h"
#include "tests/support/tempfolder.h"

// The skin finds its data files through the argument record; the wizard's
// sources name the language object.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;

namespace {

std::string DataFolder() { return SetupFolder(); }

// The bitmap a row is cut from, as an index of the picture table.
int BitmapIndex(const std::string& bitmap) {
  if (bitmap == "main") return spMainSkin;
  if (bitmap == "msg") return spMsgSkin;
  if (bitmap == "side") return spFrameSideSkin;
  return spFrameBandSkin;
}

// Pictures drawn away from a page's corner.
POINT DrawOffset(const std::string& name) {
  if (name == "spPageFoot") return {0, 295};
  if (name == "spBrowseDlgPanel") return {153, 161};
  return {0, 0};
}

bool KeptOutsideTheTable(const std::string& name) {
  return name == "scrollThumb" || name.rfind("spMsgBlank", 0) == 0;
}

// The pictures the skin keeps outside its table, by their names in the
// artwork's table.
CCImage* OutsideTheTable(const CSetupSkin& skin, const std::string& name) {
  if (name == "scrollThumb") return skin.ScrollThumb();
  if (name == "spMsgBlankNormal") return skin.MessageBlankFace(0);
  if (name == "spMsgBlankFocus") return skin.MessageBlankFace(1);
  if (name == "spMsgBlankDown") return skin.MessageBlankFace(2);
  return nullptr;
}

class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBaseFolder(DataFolder().c_str()); }
};

TEST_F(SkinTest, EveryPictureLiesWhereTheArtworkPutsIt) {
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    const CSkinSheet sheet(PICTURE_TABLE, DataFolder(), language);
    ASSERT_TRUE(sheet.IsValid());
    CSetupSkin skin;
    skin.Build(language);
    bool named[SKIN_PICTURE_COUNT] = {};
    for (const SkinPictureRow& row : sheet.Rows()) {
      SCOPED_TRACE(row.name);
      // Pictures outside the table are the artwork's offer, except the
      // thumb and the message box's wordless faces, which the skin keeps
      // by themselves.
      if (row.index < 0 && !KeptOutsideTheTable(row.name)) continue;
      CCImage* picture = row.index >= 0 ? skin.Picture(SkinPicture(row.index)) : OutsideTheTable(skin, row.name);
      ASSERT_NE(nullptr, picture);
      if (row.index >= 0) named[row.index] = true;
      EXPECT_EQ(row.width, picture->GetWidth());
      EXPECT_EQ(row.height, picture->GetHeight());
      EXPECT_EQ(DrawOffset(row.name).x, picture->GetOffsetX());
      EXPECT_EQ(DrawOffset(row.name).y, picture->GetOffsetY());
      CCImagePart* part = dynamic_cast<CCImagePart*>(picture);
      if (row.kind == "part") {
        ASSERT_NE(nullptr, part);
        EXPECT_EQ(skin.Picture(SkinPicture(BitmapIndex(row.bitmap))), part->GetParentImage());
        const CRect& rect = part->GetPart();
        EXPECT_EQ(row.x, rect.left);
        EXPECT_EQ(row.y, rect.top);
        EXPECT_EQ(row.x + row.width - 1, rect.right);
        EXPECT_EQ(row.y + row.height - 1, rect.bottom);
      } else {
        // A bitmap or a copy holds pixels of its own.
        EXPECT_EQ(nullptr, part);
        EXPECT_TRUE(picture->IsValid());
      }
      if (row.kind == "copy") {
        EXPECT_EQ(0, picture->GetTransIndex());
        for (int y = 0; y < row.height; y += 5)
          for (int x = 0; x < row.width; x += 3) {
            const RGBQUAD c = picture->GetPixelColor(x, y, false);
            EXPECT_EQ(sheet.Pixel(row.name, x, y), RGB(c.rgbRed, c.rgbGreen, c.rgbBlue)) << x << "," << y;
          }
      }
    }
    for (int index = 0; index < SKIN_PICTURE_COUNT; ++index) {
      if (!named[index]) {
        EXPECT_EQ(nullptr, skin.Picture(SkinPicture(index))) << "entry " << index;
      }
    }
  }
}

TEST_F(SkinTest, EachPageBackgroundIsItsPictureOverThePageFoot) {
  struct {
    PageBackground background;
    SkinPicture page;
  } const layers[] = {
      {pbWelcome, spWelcomePage}, {pbLicence, spLicencePage},        {pbReady, spReadyPage},
      {pbOptions, spOptionsPage}, {pbGroup, spGroupPage},            {pbEnd, spEndPage},
      {pbInfo7, spInfoPage7},     {pbMaintWelcome, spMaintPage},     {pbInfo8, spInfoPage8},
      {pbInfo9, spInfoPage9},     {pbInfo10, spInfoPage10},          {pbLanguage, spLanguagePage},
      {pbSetupType, spSetupTypePage},
  };
  CSetupSkin skin;
  skin.Build(2);
  bool filled[PAGE_BACKGROUND_COUNT] = {};
  for (const auto& layer : layers) {
    CCImageArray* background = skin.Background(layer.background);
    ASSERT_NE(nullptr, background) << layer.background;
    filled[layer.background] = true;
    ASSERT_EQ(2, background->GetImageCount());
    EXPECT_EQ(skin.Picture(layer.page), background->GetAt(0));
    EXPECT_EQ(skin.Picture(spPageFoot), background->GetAt(1));
  }
  for (int index = 0; index < PAGE_BACKGROUND_COUNT; ++index) {
    if (!filled[index]) {
      EXPECT_EQ(nullptr, skin.Background(PageBackground(index))) << index;
    }
  }

  // Drawn at a page's corner, the two fill the 364 by 420 page.
  CSurface surface(364, 420, RGB(255, 0, 255));
  skin.Background(pbEnd)->Draw(surface.Dc(), 0, 0);
  const CSkinSheet sheet(PICTURE_TABLE, DataFolder(), 2);
  EXPECT_EQ(sheet.Pixel("spEndPage", 10, 10), surface.Pixel(10, 10));
  EXPECT_EQ(sheet.Pixel("spPageFoot", 10, 100), surface.Pixel(10, 395));
  EXPECT_EQ(sheet.Pixel("spPageFoot", 363, 124), surface.Pixel(363, 419));
}

TEST_F(SkinTest, ARebuildTakesTheNewLanguagesRectangles) {
  CSetupSkin skin;
  const int toolsWidths[3] = {81, 121, 118};
  for (int language : {2, 0, 1, 2}) {
    skin.Build(language);
    EXPECT_EQ(toolsWidths[language], skin.Picture(spToolsOption)->GetWidth()) << language;
    // The maintenance pad's picture and the page are separate pictures of
    // one rectangle.
    EXPECT_NE(skin.Picture(spMaintChoice), skin.Picture(spMaintPage));
  }
  skin.Free();
  EXPECT_EQ(nullptr, skin.Picture(spMainSkin));
  EXPECT_EQ(nullptr, skin.Background(pbWelcome));
  EXPECT_EQ(nullptr, skin.ScrollThumb());
}

// The message box's artwork: a frame and a button strip across the whole
// box, and buttons whose three states look different and whose words
// differ between the languages.
TEST_F(SkinTest, TheMessageBoxHasItsFrameItsStripAndButtonsInThreeLooks) {
  const COLORREF frame = RGB(0x0B, 0x1F, 0x6E);
  const COLORREF strip = RGB(0xEE, 0xF2, 0xF9);
  const char* const buttons[] = {"Ok", "Cancel", "Yes", "No", "Abort", "Retry", "Ignore", "TryAgain", "Continue"};
  const auto differing = [](const CSkinSheet& a, const std::string& pa, const CSkinSheet& b, const std::string& pb) {
    int count = 0;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 69; ++x)
        if (a.Pixel(pa, x, y) != b.Pixel(pb, x, y)) ++count;
    return count;
  };
  const CSkinSheet english(PICTURE_TABLE, DataFolder(), 2);
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    const CSkinSheet sheet(PICTURE_TABLE, DataFolder(), language);
    ASSERT_TRUE(sheet.IsValid());
    for (const POINT& p : {POINT{0, 100}, POINT{391, 100}, POINT{200, 198}, POINT{391, 198}})
      EXPECT_EQ(frame, sheet.Pixel("spMsgBack", p.x, p.y)) << p.x << "," << p.y;
    for (const POINT& p : {POINT{5, 170}, POINT{386, 190}, POINT{200, 155}})
      EXPECT_EQ(strip, sheet.Pixel("spMsgBack", p.x, p.y)) << p.x << "," << p.y;
    for (const char* button : buttons) {
      SCOPED_TRACE(button);
      const std::string stem = std::string("spMsg") + button;
      EXPECT_GT(differing(sheet, stem + "Normal", sheet, stem + "Focus"), 60);
      EXPECT_GT(differing(sheet, stem + "Normal", sheet, stem + "Down"), 60);
      EXPECT_GT(differing(sheet, stem + "Focus", sheet, stem + "Down"), 60);
      if (language != 2) {
        EXPECT_GT(differing(sheet, stem + "Normal", english, stem + "Normal"), 30);
      }
    }
  }
}

TEST_F(SkinTest, MissingBitmapsLeaveEmptyPicturesThatDrawNothing) {
  TempFolder empty;
  SetBaseFolder(empty.Path().c_str());
  CSetupSkin skin;
  skin.Build(0);
  for (SkinPicture picture : {spMainSkin, spWelcomePage, spGroupScrollThumb, spMsgOkNormal, spFrameTop}) {
    ASSERT_NE(nullptr, skin.Picture(picture)) << picture;
    CSurface surface(40, 40, RGB(255, 0, 255));
    skin.Picture(picture)->Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(255, 0, 255), surface.Pixel(5, 5)) << picture;
  }
  EXPECT_FALSE(skin.ScrollThumb()->IsValid());
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { DeleteSetupKey(); }
  void TearDown() override { DeleteSetupKey(); }
};

TEST_F(RegistryTest, ValuesLandUnderTheSetupKeyWhichIsMadeWhenMissing) {
  CSetupDlg::SetRegDword("Setup\\install", "ProgramStatus", 2);
  const SetupValue status = ReadSetupValue("Setup\\Install", "ProgramStatus");
  EXPECT_TRUE(status.present);
  EXPECT_EQ(DWORD(REG_DWORD), status.type);
  EXPECT_EQ(2u, status.number);

  // A text keeps its terminating zero, and a % in it is a plain character.
  CSetupDlg::SetRegString("Setup\\Install", "InstallPath", "D:\\Apps\\100%s");
  const SetupValue path = ReadSetupValue("Setup\\Install", "InstallPath");
  EXPECT_EQ(DWORD(REG_SZ), path.type);
  EXPECT_EQ("D:\\Apps\\100%s", path.text);
  EXPECT_EQ(path.text.size() + 1, path.size);

  CSetupDlg::SetRegDword("Setup\\UnInstall", "UnInstallOpt", 3);
  EXPECT_EQ(3u, ReadSetupValue("Setup\\UnInstall", "UnInstallOpt").number);
  // The last write of a value is what the engine sees, whatever its type.
  CSetupDlg::SetRegString("Setup\\Install", "ProgramStatus", "Continue");
  EXPECT_EQ("Continue", ReadSetupValue("Setup\\Install", "ProgramStatus").text);
}

TEST_F(RegistryTest, AKeyPathTooLongForItsBufferWritesNothingAndIsReported) {
  const std::string subkey(200, 'k');
  DiagCapture diagnostics;
  CSetupDlg::SetRegDword(subkey.c_str(), "ProgramStatus", 2);
  EXPECT_EQ(1, diagnostics.Errors());
  HKEY key = nullptr;
  EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, SetupKeyPath(), 0, KEY_READ, &key));
  if (key) ::RegCloseKey(key);
}

}  // namespace
