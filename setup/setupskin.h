// The wizard's skin: every picture that a skinned part of the setup draws,
// cut out of four bitmaps next to the program: the main skin and the
// message-box skin of the current language, and the side and the top and
// bottom bands that all languages share.
//
// The tables own their pictures. Readers borrow them by index and never free
// them; after a new build the pictures of the old one are gone, so whatever
// drew with them (pages, the message box) is rebuilt right after.
//
// Where each picture lies in its bitmap is fixed together with the artwork
// (data/skin/pictures.tsv); the tests hold the two against each other.
#pragma once

class CCImage;
class CCImageArray;
class CSetupFileCheck;

// Indices of the picture table. The folder-browse dialog reads the table by
// index, so the numbers are part of the interface.
enum SkinPicture {
  spMainSkin = 0,
  spPageFoot = 1,
  spWelcomePage = 2,
  spReadyPage = 3,
  spGroupPage = 4,
  spEndPage = 5,
  spOptionsPage = 6,
  spWindowBack = 7,
  spNextNormal = 8,
  spNextFocus = 9,
  spNextDown = 10,
  spBackNormal = 11,
  spBackFocus = 12,
  spBackDown = 13,
  spBrowseNormal = 14,
  spBrowseDown = 15,
  spGroupBrowseNormal = 16,
  spGroupBrowseDown = 17,
  spBrowseOff = 18,
  spToolsCaptionOn = 21,
  spGroupScrollTrack = 22,
  spGroupScrollThumb = 23,
  spTypeNextNormal = 27,
  spTypeNextFocus = 28,
  spTypeNextDown = 29,
  spCancelNormal = 31,
  spCancelFocus = 32,
  spCancelDown = 33,
  spTypeNextOff = 34,
  spDlgCancelNormal = 35,
  spDlgCancelFocus = 36,
  spBrowseFocus = 37,
  spGroupBrowseFocus = 38,
  spDlgCancelDown = 39,
  spDropNormal = 40,
  spDropDown = 41,
  spHScrollTrack = 43,
  spHScrollThumb = 44,
  spBrowseDlgBack = 45,
  spBrowseDlgPanel = 46,
  spWebLinkNormal = 51,
  spWebLinkDown = 52,
  spToolsOption = 53,
  spToolsOptionOn = 54,
  spLicenceChoice = 55,
  spLicenceChoiceOn = 56,
  spToolsCaptionOff = 58,
  spSetupTypePage = 60,
  spSetupTypeChoice = 63,
  spSetupTypeChoiceOn = 64,
  spSetupTypeScrollTrack = 67,
  spSetupTypeTextBack = 68,
  spOkNormal = 69,
  spOkFocus = 70,
  spOkDown = 71,
  spMaintPage = 72,
  spMaintChoice = 73,
  spMaintChoiceOn = 74,
  spInfoPage7 = 75,
  spInfoPage8 = 76,
  spMsgBack = 77,
  spMsgSkin = 78,
  spMsgOkNormal = 79,
  spMsgOkFocus = 80,
  spMsgOkDown = 81,
  spMsgCancelNormal = 82,
  spMsgCancelFocus = 83,
  spMsgCancelDown = 84,
  spMsgNoNormal = 85,
  spMsgNoFocus = 86,
  spMsgNoDown = 87,
  spMsgAbortNormal = 88,
  spMsgAbortFocus = 89,
  spMsgAbortDown = 90,
  spMsgRetryNormal = 91,
  spMsgRetryFocus = 92,
  spMsgRetryDown = 93,
  spMsgIgnoreNormal = 94,
  spMsgIgnoreFocus = 95,
  spMsgIgnoreDown = 96,
  spMsgTryAgainNormal = 97,
  spMsgTryAgainFocus = 98,
  spMsgTryAgainDown = 99,
  spMsgContinueNormal = 100,
  spMsgContinueFocus = 101,
  spMsgContinueDown = 102,
  spMsgScrollTrack = 103,
  spMsgYesNormal = 105,
  spMsgYesFocus = 106,
  spMsgYesDown = 107,
  spFrameSideSkin = 108,
  spFrameBandSkin = 109,
  spFrameLeft = 110,
  spFrameRight = 111,
  spFrameTop = 112,
  spFrameBottom = 113,
  spLicencePage = 114,
  spLanguagePage = 115,
  spLang0Normal = 116,
  spLang0Focus = 117,
  spLang0Down = 118,
  spLang1Normal = 119,
  spLang1Focus = 120,
  spLang1Down = 121,
  spLang2Normal = 122,
  spLang2Focus = 123,
  spLang2Down = 124,
  spInfoPage9 = 128,
  spInfoPage10 = 129,
  spLicenceScrollTrack = 130,
  spLicenceTextBack = 132,
  spNextOff = 140,
  SKIN_PICTURE_COUNT = 160
};

// Indices of the page-background table; entries 11 and 14 to 19 stay empty.
enum PageBackground {
  pbWelcome = 0,
  pbReady = 1,
  pbSetupType = 2,
  pbOptions = 3,
  pbGroup = 4,
  pbLanguage = 5,
  pbEnd = 6,
  pbMaintWelcome = 7,
  pbInfo7 = 8,
  pbInfo8 = 9,
  pbLicence = 10,
  pbInfo9 = 12,
  pbInfo10 = 13,
  PAGE_BACKGROUND_COUNT = 20
};

class CSetupSkin {
 public:
  CSetupSkin();
  ~CSetupSkin();
  CSetupSkin(const CSetupSkin&) = delete;
  CSetupSkin& operator=(const CSetupSkin&) = delete;

  // Frees the pictures of an earlier build, then reads the bitmaps of the
  // language (0, 1 or 2; anything else counts as 0) from the data files of
  // the program's folder and cuts every picture. A missing or unreadable
  // bitmap leaves its pictures empty: they draw nothing.
  void Build(int language);
  // Deletes every picture and background; the tables are empty afterwards.
  void Free();
  // The main and the message-box bitmap of the language, without which the
  // wizard and its questions draw blank: whether they loaded and reach as
  // far as the pictures cut out of them. The first that does not goes into
  // the check. The bands round the wizard are left out: without them only
  // the plain bands show.
  void CheckLanguageBitmaps(int language, CSetupFileCheck& check) const;

  CCImage* Picture(SkinPicture index) const;
  CCImageArray* Background(PageBackground index) const;
  // The thumb of the licence, setup-type and message-box scroll bars.
  CCImage* ScrollThumb() const { return scrollThumb; }
  // The message box's button face without a word, normal, focused and
  // pressed (state 0 to 2; null outside): a button that is given a caption
  // of its own wears it, so that the caption is not written over the
  // skin's word.
  CCImage* MessageBlankFace(int state) const;
  // The whole picture table, for readers that take it by index.
  CCImage* const* PictureTable() const { return skinPictures; }

 private:
  void CutParts(int language);
  void BuildBackgrounds();

  CCImage* skinPictures[SKIN_PICTURE_COUNT];
  CCImageArray* pageBackgrounds[PAGE_BACKGROUND_COUNT];
  CCImage* scrollThumb;
  CCImage* msgBlankFaces[3];
};
