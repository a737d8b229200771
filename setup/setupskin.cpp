/*
 * Cuts the setup's pictures out of four bitmaps and keeps them until the skin is rebuilt or
 * destroyed. Build loads the bitmaps of one language into the picture table, then walks a table of
 * cuts that turns rectangles of them into parts, which read the bitmap in place, or into copies
 * with pixels of their own. The page backgrounds are stacked from those pictures last, so the
 * order bitmaps, cuts, backgrounds is fixed. The accessors lend pointers that stay the skin's and
 * die with the next Build or Free. CheckLanguageBitmaps reads the same cuts to work out how large
 * the language's bitmaps must be.
 */
#include "setup/setupskin.h"

#include "lib/controls/ccbmp.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/ccimgpart.h"
#include "setup/setupargs.h"
#include "setup/setupfilecheck.h"

namespace {

// The data files of the bitmaps, by language where they differ.
const int kMainSkinFiles[3] = {316, 323, 324};
// Indexed by language 0 to 2, like the main skin's files, so Build and CheckLanguageBitmaps bring
// the language into that range before they look here.
const int kMessageSkinFiles[3] = {314, 327, 328};
// The bands have one bitmap for every language, which is why CheckLanguageBitmaps leaves them out.
const int kSideBandsFile = 320;
const int kTopBottomBandsFile = 321;

// Each value is the bitmap's own index in the picture table, so a cut's bitmap is found as
// skinPictures[cut.bitmap] without a second table. A new bitmap needs its own picture index and a
// load in Build ahead of CutParts.
enum SkinBitmap { kMainSkin = spMainSkin, kMessageSkin = spMsgSkin, kSideBands = spFrameSideSkin,
                  kTopBottomBands = spFrameBandSkin };

// Which languages' bitmaps hold a picture at the row's place.
enum : unsigned {
  // One bit for each language, in step with LanguageBit: language 2 gives 1 << 2 = 4, which is
  // kLanguage2. A row can so serve several languages at once, as kLanguage0 | kLanguage1 = 3 does
  // for languages 0 and 1.
  kLanguage0 = 1,
  kLanguage1 = 2,
  kLanguage2 = 4,
  kAllLanguages = kLanguage0 | kLanguage1 | kLanguage2
};

// A part draws its rectangle of the bitmap; a copy holds its own pixels,
// transparent where they are black, to be drawn over a scroll track.
enum PictureKind { kPart, kCopy };

// One rectangle of one bitmap and the picture it becomes. The rows are written by position, so a
// change in the order of the fields changes the meaning of every row.
struct SkinCut {
  SkinPicture picture;
  SkinBitmap bitmap;
  unsigned languages;
  short x, y, width, height;  // the top-left pixel and the size
  short offsetX, offsetY;     // where the picture is drawn from a page's corner
  // The offsets reach only a part; CropCopy does not read them, so a copy's offsets have no
  // effect.
  PictureKind kind;
};

// A picture may have several rows, but at most one for any language: CutParts stores each result
// without deleting what is there, so a second match would leak the first picture. Likewise no row
// may name one of the bitmaps as its picture. A picture whose rows leave out a language is null in
// that language. The order of the rows does not matter, as each is cut from a bitmap and none from
// another picture.
const SkinCut kCuts[] = {
    // The wizard's window, the page pictures and the folder dialog's.
    {spWindowBack, kMainSkin, kAllLanguages, 0, 0, 800, 599, 0, 0, kPart},
    {spBrowseDlgBack, kMainSkin, kAllLanguages, 0, 0, 801, 601, 0, 0, kPart},
    // The foot is the lower layer of every page, below the page picture.
    {spPageFoot, kMainSkin, kAllLanguages, 365, 2377, 364, 125, 0, 295, kPart},
    {spSetupTypePage, kMainSkin, kAllLanguages, 1, 601, 363, 296, 0, 0, kPart},
    {spEndPage, kMainSkin, kAllLanguages, 1, 897, 363, 296, 0, 0, kPart},
    // The panel stands where the pages stand in the wizard's window.
    {spBrowseDlgPanel, kMainSkin, kAllLanguages, 1, 1193, 363, 295, 153, 161, kPart},
    {spLanguagePage, kMainSkin, kAllLanguages, 1, 1489, 363, 296, 0, 0, kPart},
    {spLicencePage, kMainSkin, kAllLanguages, 1, 1785, 363, 296, 0, 0, kPart},
    {spWelcomePage, kMainSkin, kAllLanguages, 1, 2081, 363, 296, 0, 0, kPart},
    {spReadyPage, kMainSkin, kAllLanguages, 1, 2377, 363, 296, 0, 0, kPart},
    {spInfoPage7, kMainSkin, kAllLanguages, 1, 2673, 363, 296, 0, 0, kPart},
    {spInfoPage8, kMainSkin, kAllLanguages, 1, 2969, 363, 296, 0, 0, kPart},
    {spGroupPage, kMainSkin, kAllLanguages, 365, 601, 363, 295, 0, 0, kPart},
    {spInfoPage9, kMainSkin, kAllLanguages, 365, 897, 363, 296, 0, 0, kPart},
    {spOptionsPage, kMainSkin, kAllLanguages, 365, 1193, 363, 296, 0, 0, kPart},
    {spInfoPage10, kMainSkin, kAllLanguages, 365, 1785, 363, 296, 0, 0, kPart},
    {spMaintPage, kMainSkin, kAllLanguages, 365, 2673, 363, 295, 0, 0, kPart},
    {spMaintChoice, kMainSkin, kAllLanguages, 365, 2673, 363, 295, 0, 0, kPart},
    {spMaintChoiceOn, kMainSkin, kAllLanguages, 365, 2081, 363, 295, 0, 0, kPart},

    // The wizard's buttons: one column, each state a row further down.
    {spBackNormal, kMainSkin, kAllLanguages, 729, 601, 92, 33, 0, 0, kPart},
    {spBackFocus, kMainSkin, kAllLanguages, 729, 839, 92, 33, 0, 0, kPart},
    {spBackDown, kMainSkin, kAllLanguages, 729, 1077, 92, 33, 0, 0, kPart},
    {spNextNormal, kMainSkin, kAllLanguages, 729, 635, 92, 33, 0, 0, kPart},
    {spNextFocus, kMainSkin, kAllLanguages, 729, 873, 92, 33, 0, 0, kPart},
    {spNextDown, kMainSkin, kAllLanguages, 729, 1111, 92, 33, 0, 0, kPart},
    {spNextOff, kMainSkin, kAllLanguages, 729, 805, 92, 33, 0, 0, kPart},
    {spCancelNormal, kMainSkin, kAllLanguages, 729, 669, 92, 33, 0, 0, kPart},
    {spCancelFocus, kMainSkin, kAllLanguages, 729, 907, 92, 33, 0, 0, kPart},
    {spCancelDown, kMainSkin, kAllLanguages, 729, 1145, 92, 33, 0, 0, kPart},
    {spOkNormal, kMainSkin, kAllLanguages, 729, 703, 92, 33, 0, 0, kPart},
    {spOkFocus, kMainSkin, kAllLanguages, 729, 941, 92, 33, 0, 0, kPart},
    {spOkDown, kMainSkin, kAllLanguages, 729, 1179, 92, 33, 0, 0, kPart},
    {spDlgCancelNormal, kMainSkin, kAllLanguages, 729, 737, 92, 33, 0, 0, kPart},
    {spDlgCancelFocus, kMainSkin, kAllLanguages, 729, 975, 92, 33, 0, 0, kPart},
    {spDlgCancelDown, kMainSkin, kAllLanguages, 729, 1213, 92, 33, 0, 0, kPart},
    {spTypeNextNormal, kMainSkin, kAllLanguages, 729, 771, 93, 34, 0, 0, kPart},
    {spTypeNextFocus, kMainSkin, kAllLanguages, 729, 1009, 93, 34, 0, 0, kPart},
    {spTypeNextDown, kMainSkin, kAllLanguages, 729, 1246, 93, 34, 0, 0, kPart},
    {spTypeNextOff, kMainSkin, kAllLanguages, 729, 1317, 93, 35, 0, 0, kPart},

    // Small buttons.
    {spBrowseNormal, kMainSkin, kAllLanguages, 729, 1356, 64, 17, 0, 0, kPart},
    {spBrowseFocus, kMainSkin, kAllLanguages, 729, 1377, 64, 17, 0, 0, kPart},
    {spBrowseDown, kMainSkin, kAllLanguages, 729, 1398, 64, 17, 0, 0, kPart},
    {spGroupBrowseNormal, kMainSkin, kAllLanguages, 729, 1419, 65, 18, 0, 0, kPart},
    {spGroupBrowseFocus, kMainSkin, kAllLanguages, 729, 1441, 65, 18, 0, 0, kPart},
    {spGroupBrowseDown, kMainSkin, kAllLanguages, 729, 1463, 65, 18, 0, 0, kPart},
    {spBrowseOff, kMainSkin, kAllLanguages, 729, 1485, 65, 18, 0, 0, kPart},
    {spDropNormal, kMainSkin, kAllLanguages, 729, 1507, 16, 21, 0, 0, kPart},
    {spDropDown, kMainSkin, kAllLanguages, 749, 1507, 16, 21, 0, 0, kPart},
    {spWebLinkNormal, kMainSkin, kAllLanguages, 101, 1143, 164, 29, 0, 0, kPart},
    {spWebLinkDown, kMainSkin, kAllLanguages, 365, 3107, 164, 29, 0, 0, kPart},
    {spLang0Normal, kMainSkin, kAllLanguages, 124, 1595, 118, 25, 0, 0, kPart},
    {spLang0Focus, kMainSkin, kAllLanguages, 365, 3140, 118, 24, 0, 0, kPart},
    {spLang0Down, kMainSkin, kAllLanguages, 487, 3140, 118, 24, 0, 0, kPart},
    {spLang1Normal, kMainSkin, kAllLanguages, 124, 1625, 118, 25, 0, 0, kPart},
    {spLang1Focus, kMainSkin, kAllLanguages, 365, 3168, 118, 24, 0, 0, kPart},
    {spLang1Down, kMainSkin, kAllLanguages, 487, 3168, 118, 24, 0, 0, kPart},
    {spLang2Normal, kMainSkin, kAllLanguages, 124, 1655, 118, 25, 0, 0, kPart},
    {spLang2Focus, kMainSkin, kAllLanguages, 365, 3196, 118, 24, 0, 0, kPart},
    {spLang2Down, kMainSkin, kAllLanguages, 487, 3196, 118, 24, 0, 0, kPart},

    // Option pads and captions, whose words differ in length by language.
    {spLicenceChoice, kMainSkin, kLanguage2, 38, 2021, 299, 59, 0, 0, kPart},
    {spLicenceChoice, kMainSkin, kLanguage0 | kLanguage1, 145, 2024, 195, 50, 0, 0, kPart},
    {spLicenceChoiceOn, kMainSkin, kLanguage2, 365, 2969, 299, 58, 0, 0, kPart},
    {spLicenceChoiceOn, kMainSkin, kLanguage0 | kLanguage1, 365, 2969, 195, 50, 0, 0, kPart},
    {spSetupTypeChoice, kMainSkin, kLanguage2, 40, 709, 296, 28, 0, 0, kPart},
    {spSetupTypeChoice, kMainSkin, kLanguage0 | kLanguage1, 77, 710, 255, 28, 0, 0, kPart},
    {spSetupTypeChoiceOn, kMainSkin, kLanguage2, 365, 3031, 296, 28, 0, 0, kPart},
    {spSetupTypeChoiceOn, kMainSkin, kLanguage0 | kLanguage1, 365, 3031, 255, 28, 0, 0, kPart},
    {spToolsOption, kMainSkin, kLanguage0, 621, 1395, 81, 20, 0, 0, kPart},
    {spToolsOption, kMainSkin, kLanguage1, 581, 1395, 121, 20, 0, 0, kPart},
    {spToolsOption, kMainSkin, kLanguage2, 394, 1396, 118, 17, 0, 0, kPart},
    {spToolsOptionOn, kMainSkin, kLanguage0, 365, 3063, 81, 20, 0, 0, kPart},
    {spToolsOptionOn, kMainSkin, kLanguage1, 365, 3063, 121, 20, 0, 0, kPart},
    {spToolsOptionOn, kMainSkin, kLanguage2, 365, 3063, 118, 17, 0, 0, kPart},
    {spToolsCaptionOn, kMainSkin, kLanguage2, 365, 3087, 107, 12, 0, 0, kPart},
    {spToolsCaptionOn, kMainSkin, kLanguage0 | kLanguage1, 365, 3087, 143, 16, 0, 0, kPart},
    {spToolsCaptionOff, kMainSkin, kLanguage2, 520, 3087, 107, 12, 0, 0, kPart},
    {spToolsCaptionOff, kMainSkin, kLanguage0 | kLanguage1, 520, 3087, 143, 16, 0, 0, kPart},

    // Scroll tracks, their thumbs and the backgrounds of text views.
    {spLicenceScrollTrack, kMainSkin, kAllLanguages, 323, 1846, 12, 174, 0, 0, kPart},
    {spLicenceTextBack, kMainSkin, kAllLanguages, 35, 1850, 288, 168, 0, 0, kPart},
    {spSetupTypeScrollTrack, kMainSkin, kAllLanguages, 325, 755, 11, 84, 0, 0, kPart},
    {spSetupTypeTextBack, kMainSkin, kAllLanguages, 30, 755, 295, 83, 0, 0, kPart},
    {spGroupScrollTrack, kMainSkin, kAllLanguages, 686, 665, 13, 218, 0, 0, kPart},
    {spHScrollTrack, kMainSkin, kAllLanguages, 30, 1462, 305, 12, 0, 0, kPart},
    {spGroupScrollThumb, kMainSkin, kAllLanguages, 365, 1501, 11, 35, 0, 0, kCopy},
    {spHScrollThumb, kMainSkin, kAllLanguages, 365, 1489, 35, 11, 0, 0, kCopy},

    // The message box: its background, track and a grid of buttons.
    {spMsgBack, kMessageSkin, kAllLanguages, 0, 0, 392, 199, 0, 0, kPart},
    {spMsgScrollTrack, kMessageSkin, kAllLanguages, 372, 200, 13, 112, 0, 0, kPart},
    {spMsgOkNormal, kMessageSkin, kAllLanguages, 0, 200, 69, 21, 0, 0, kPart},
    {spMsgOkFocus, kMessageSkin, kAllLanguages, 0, 222, 69, 21, 0, 0, kPart},
    {spMsgOkDown, kMessageSkin, kAllLanguages, 0, 244, 69, 21, 0, 0, kPart},
    {spMsgNoNormal, kMessageSkin, kAllLanguages, 70, 200, 69, 21, 0, 0, kPart},
    {spMsgNoFocus, kMessageSkin, kAllLanguages, 70, 222, 69, 21, 0, 0, kPart},
    {spMsgNoDown, kMessageSkin, kAllLanguages, 70, 244, 69, 21, 0, 0, kPart},
    {spMsgYesNormal, kMessageSkin, kAllLanguages, 140, 200, 69, 21, 0, 0, kPart},
    {spMsgYesFocus, kMessageSkin, kAllLanguages, 140, 222, 69, 21, 0, 0, kPart},
    {spMsgYesDown, kMessageSkin, kAllLanguages, 140, 244, 69, 21, 0, 0, kPart},
    {spMsgCancelNormal, kMessageSkin, kAllLanguages, 210, 200, 69, 21, 0, 0, kPart},
    {spMsgCancelFocus, kMessageSkin, kAllLanguages, 210, 222, 69, 21, 0, 0, kPart},
    {spMsgCancelDown, kMessageSkin, kAllLanguages, 210, 244, 69, 21, 0, 0, kPart},
    {spMsgIgnoreNormal, kMessageSkin, kAllLanguages, 280, 200, 69, 21, 0, 0, kPart},
    {spMsgIgnoreFocus, kMessageSkin, kAllLanguages, 280, 222, 69, 21, 0, 0, kPart},
    {spMsgIgnoreDown, kMessageSkin, kAllLanguages, 280, 244, 69, 21, 0, 0, kPart},
    {spMsgAbortNormal, kMessageSkin, kAllLanguages, 0, 266, 69, 21, 0, 0, kPart},
    {spMsgAbortFocus, kMessageSkin, kAllLanguages, 0, 288, 69, 21, 0, 0, kPart},
    {spMsgAbortDown, kMessageSkin, kAllLanguages, 0, 310, 69, 21, 0, 0, kPart},
    {spMsgContinueNormal, kMessageSkin, kAllLanguages, 70, 266, 69, 21, 0, 0, kPart},
    {spMsgContinueFocus, kMessageSkin, kAllLanguages, 70, 288, 69, 21, 0, 0, kPart},
    {spMsgContinueDown, kMessageSkin, kAllLanguages, 70, 310, 69, 21, 0, 0, kPart},
    {spMsgTryAgainNormal, kMessageSkin, kAllLanguages, 140, 266, 69, 21, 0, 0, kPart},
    {spMsgTryAgainFocus, kMessageSkin, kAllLanguages, 140, 288, 69, 21, 0, 0, kPart},
    {spMsgTryAgainDown, kMessageSkin, kAllLanguages, 140, 310, 69, 21, 0, 0, kPart},
    {spMsgRetryNormal, kMessageSkin, kAllLanguages, 210, 266, 69, 21, 0, 0, kPart},
    {spMsgRetryFocus, kMessageSkin, kAllLanguages, 210, 288, 69, 21, 0, 0, kPart},
    {spMsgRetryDown, kMessageSkin, kAllLanguages, 210, 310, 69, 21, 0, 0, kPart},

    // The bands round the wizard on a screen larger than it.
    {spFrameLeft, kSideBands, kAllLanguages, 0, 0, 112, 768, 0, 0, kPart},
    {spFrameRight, kSideBands, kAllLanguages, 112, 0, 112, 768, 0, 0, kPart},
    {spFrameTop, kTopBottomBands, kAllLanguages, 0, 0, 801, 84, 0, 0, kPart},
    {spFrameBottom, kTopBottomBands, kAllLanguages, 0, 84, 801, 84, 0, 0, kPart},
};

// The three scroll thumbs share one place in the main skin.
const SkinCut kScrollThumb = {spGroupScrollThumb, kMainSkin, kAllLanguages, 365, 1501, 11, 35, 0, 0, kCopy};

// The message box's wordless button face, normal, focused and pressed,
// beside Retry in the button grid. Like the thumb it stays outside the
// table, so its cuts' picture field is not read.
const SkinCut kMsgBlankFaces[3] = {
    {spMsgSkin, kMessageSkin, kAllLanguages, 280, 266, 69, 21, 0, 0, kPart},
    {spMsgSkin, kMessageSkin, kAllLanguages, 280, 288, 69, 21, 0, 0, kPart},
    {spMsgSkin, kMessageSkin, kAllLanguages, 280, 310, 69, 21, 0, 0, kPart},
};

// The page's own picture for a background; the foot is not named here because BuildBackgrounds
// adds it to each of them.
struct PageLayers {
  PageBackground background;
  SkinPicture page;
};

// A background may stand here only once, since a second row would overwrite the first array
// without deleting it. One without a row stays null, and Background then answers null for it.
const PageLayers kPageLayers[] = {
    {pbWelcome, spWelcomePage},      {pbLicence, spLicencePage}, {pbReady, spReadyPage},
    {pbOptions, spOptionsPage},      {pbGroup, spGroupPage},     {pbEnd, spEndPage},
    {pbMaintWelcome, spMaintPage},   {pbInfo7, spInfoPage7},     {pbInfo8, spInfoPage8},
    {pbInfo9, spInfoPage9},          {pbInfo10, spInfoPage10},   {pbLanguage, spLanguagePage},
    {pbSetupType, spSetupTypePage},
};

// Needs a language from 0 to 2: a negative one would be an undefined shift, and a larger one would
// match no row of the cuts.
unsigned LanguageBit(int language) { return 1u << language; }

// The bitmaps live as long as the skin and are never changed: their pixels
// are read in place from the mapped data files, so a skin costs neither the
// memory of its bitmaps nor the time to copy them, only the rows drawn.
CCImage* LoadBitmap(int dataFile) { return new CCBmp(g_SetupArgs.GetDataFilePath(dataFile), 0, 0, true, true); }

// A part of the skin's bitmap, read in place.
CCImage* CutPart(CCImage* bitmap, const SkinCut& cut) {
  // A part is given its last column and row, not the ones after them, hence the - 1: the cut at
  // 729, 601 of 92 by 33 pixels runs from column 729 to 820 and from row 601 to 633. The part
  // reads from the bitmap, so the bitmap has to stay loaded for as long as the part is drawn.
  return new CCImagePart(bitmap, cut.x, cut.y, cut.x + cut.width - 1, cut.y + cut.height - 1, cut.offsetX,
                         cut.offsetY);
}

// A copy of the cut's pixels that draws transparent where it is black; an
// empty bitmap gives an empty copy.
CCImage* CropCopy(CCImage* bitmap, const SkinCut& cut) {
  // The caller owns the copy. It no longer depends on the bitmap once it is cropped.
  CCImage* copy = new CCImage();
  // Unlike a part, Crop is given the column and row just past the rectangle: the thumb at 365,
  // 1501 of 11 by 35 pixels is cropped with 376 and 1536 as its far edges.
  if (bitmap->IsValid()) bitmap->Crop(cut.x, cut.y, cut.x + cut.width, cut.y + cut.height, copy);
  // Set after the crop, on the copy alone; the bitmap it came from is shared with the parts and
  // stays as it was loaded.
  copy->SetTransIndex(0);
  copy->SetTransColor(RGBQUAD{0, 0, 0, 0});
  return copy;
}

}  // namespace

// The tables start out all null, so that the Free at the head of the first Build, or in the
// destructor of a skin never built, has nothing to delete.
CSetupSkin::CSetupSkin() : skinPictures(), pageBackgrounds(), scrollThumb(nullptr), msgBlankFaces() {}

// Whatever still holds a picture of this skin, such as a message box that borrowed its button
// faces, must not draw with it after this.
CSetupSkin::~CSetupSkin() { Free(); }

// Can be called at any time and more than once: every pointer is nulled after its delete, and
// deleting null does nothing. The accessors answer null from here until the next Build.
void CSetupSkin::Free() {
  // Bitmaps come first in the table; parts never touch their parent when
  // they go, so the order does not matter for them.
  for (CCImage*& picture : skinPictures) {
    delete picture;
    picture = nullptr;
  }
  // The arrays list pictures that the table above owns and has just deleted, the foot being in
  // every one of them. The table is the one place that deletes a page picture.
  for (CCImageArray*& background : pageBackgrounds) {
    delete background;
    background = nullptr;
  }
  // This is an object of its own, not the thumb in the picture table, although both are cut from
  // the same pixels; so each has its own delete.
  delete scrollThumb;
  scrollThumb = nullptr;
  // The blank faces are kept outside the picture table, so the first loop does not reach them.
  for (CCImage*& face : msgBlankFaces) {
    delete face;
    face = nullptr;
  }
}

// Replaces the whole skin, also when the language is the one already built, so every pointer lent
// before is dead afterwards and has to be fetched again.
void CSetupSkin::Build(int language) {
  Free();
  // An unknown language gets the bitmaps and cuts of language 0. The limit is set before the first
  // use, as the value indexes the file tables and is shifted into a bit.
  if (language < 0 || language > 2) language = 0;
  skinPictures[spMainSkin] = LoadBitmap(kMainSkinFiles[language]);
  skinPictures[spMsgSkin] = LoadBitmap(kMessageSkinFiles[language]);
  skinPictures[spFrameSideSkin] = LoadBitmap(kSideBandsFile);
  skinPictures[spFrameBandSkin] = LoadBitmap(kTopBottomBandsFile);
  // Needs the four bitmaps above, which the cuts take from the picture table; BuildBackgrounds in
  // turn needs the page pictures that are made here.
  CutParts(language);
  BuildBackgrounds();
  scrollThumb = CropCopy(skinPictures[spMainSkin], kScrollThumb);
  // The states 0, 1 and 2 are normal, focused and pressed, the order in which MessageBlankFace
  // hands them out.
  for (int state = 0; state < 3; ++state) msgBlankFaces[state] = CutPart(skinPictures[spMsgSkin], kMsgBlankFaces[state]);
}

// Expects the language of the last Build: the file number comes from the argument, but the bitmap
// from the skin as it stands, so another language would pair one language's file with the other's
// bitmap.
void CSetupSkin::CheckLanguageBitmaps(int language, CSetupFileCheck& check) const {
  // The same fallback as in Build, so that a language out of range is checked against the files
  // that were loaded for it.
  if (language < 0 || language > 2) language = 0;
  const struct {
    SkinBitmap bitmap;
    int dataFile;
  } needed[] = {{kMainSkin, kMainSkinFiles[language]}, {kMessageSkin, kMessageSkinFiles[language]}};
  for (const auto& file : needed) {
    // The far edges of the cuts met so far, starting anew for each bitmap.
    int width = 0, height = 0;
    // Widens the needed size to take in one cut. Cuts of the other bitmap or of other languages
    // are passed over, so a language is not asked for room that only another one's words need.
    auto reach = [&](const SkinCut& cut) {
      if (cut.bitmap != file.bitmap || !(cut.languages & LanguageBit(language))) return;
      if (cut.x + cut.width > width) width = cut.x + cut.width;
      if (cut.y + cut.height > height) height = cut.y + cut.height;
    };
    // The size comes from the cuts themselves, so a row added to the table is checked without a
    // change here.
    for (const SkinCut& cut : kCuts) reach(cut);
    // The thumb and the blank faces stand outside the table and have to be measured on their own.
    reach(kScrollThumb);
    for (const SkinCut& cut : kMsgBlankFaces) reach(cut);
    // The main skin needs 822 by 3265 pixels: 729 + 93 from the widest button in the right-hand
    // column, 2969 + 296 from the lowest page picture. The message skin needs 392 by 331: its
    // background's width, and 310 + 21 from the lowest row of buttons.
    check.CheckBitmap(file.dataFile, skinPictures[file.bitmap], width, height);
  }
}

// Fills the picture table for one language. It overwrites without deleting, so it relies on Build
// having called Free first.
void CSetupSkin::CutParts(int language) {
  for (const SkinCut& cut : kCuts) {
    if (!(cut.languages & LanguageBit(language))) continue;
    CCImage* bitmap = skinPictures[cut.bitmap];
    if (cut.kind == kCopy) {
      skinPictures[cut.picture] = CropCopy(bitmap, cut);
    } else {
      skinPictures[cut.picture] = CutPart(bitmap, cut);
    }
  }
}

void CSetupSkin::BuildBackgrounds() {
  for (const PageLayers& layers : kPageLayers) {
    CCImageArray* background = new CCImageArray();
    // The page picture goes in first and the foot second. The foot is drawn from row 295, so it
    // begins right under a page picture 295 rows high and shares one row with a picture of 296.
    background->Add(skinPictures[layers.page]);
    background->Add(skinPictures[spPageFoot]);
    pageBackgrounds[layers.background] = background;
  }
}

// The picture stays the skin's. Null stands for an index out of range, a picture that has no cut
// in the language, and a skin that is not built, so a caller has one case to test.
CCImage* CSetupSkin::Picture(SkinPicture index) const {
  return index >= 0 && index < SKIN_PICTURE_COUNT ? skinPictures[index] : nullptr;
}

// The state is 0 for normal, 1 for focused and 2 for pressed; any other gives null, as does a skin
// that is not built. The face stays the skin's.
CCImage* CSetupSkin::MessageBlankFace(int state) const {
  return state >= 0 && state < 3 ? msgBlankFaces[state] : nullptr;
}

// Null for an index out of range, before Build, and for a background without a row in the layer
// table. The array stays the skin's and goes with the next Build.
CCImageArray* CSetupSkin::Background(PageBackground index) const {
  return index >= 0 && index < PAGE_BACKGROUND_COUNT ? pageBackgrounds[index] : nullptr;
}
