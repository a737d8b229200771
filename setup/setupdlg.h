// The wizard: the program's one window, a skinned dialog spread over the
// whole screen with the 800 by 600 wizard area in its middle and bands
// round it. It owns everything the setup builds (the font manager, the
// item pool, the shared tooltip, the skin, the tabs with all thirteen pages)
// and listens to every button and tab of its pages.
//
// The class is implemented in several sources, one for each of its roles:
// setupdlg.cpp (construction, window, painting, language rebuild),
// setuptabs.cpp (the tabs and the pages), setupcmds.cpp (commands, keys
// and questions), setupchk.cpp (the checks of the destinations),
// setupreg.cpp (the values handed to the setup engine) and setuprelay.cpp
// (the engine's messages relayed in mode 6); setupdrive.cpp finds the
// product CD.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "setup/relaycat.h"
#include "setup/setupfilecheck.h"
#include "setup/setupskin.h"

class CCItemBank;
class CCParagraph;
class CCStrParag;
class CCTab;
class CCTabButton;
class CCTabEdit;
class CCTabStatic;
class CCTabKeyPad;
class CCTabListBox;
class CCTabPage;
class CCTabScrollBar;
class CCTabView;
class CCToolTip;
class CCViewParag;
class CSetupFontManager;
class CSetupGroupList;
class CSetupMsgBox;

class CSetupDlg : public CDialog {
 public:
  // Page indices of the inner tab, in the order the pages are built.
  enum Page {
    kWelcomePage = 0,
    kLicencePage = 1,
    kReadyPage = 2,
    kOptionsPage = 3,
    kGroupPage = 4,
    kEndPage = 5,
    kMaintWelcomePage = 6,
    kInfoPage7 = 7,
    kInfoPage8 = 8,
    kInfoPage9 = 9,
    kInfoPage10 = 10,
    kLanguagePage = 11,
    kSetupTypePage = 12,
    PAGE_COUNT = 13
  };
  // Command ids that the buttons report with CCWM_BUTTON_NOTIFY.
  enum Command {
    kCmdWebLink = 12,
    kCmdNextOrOk = 99,
    kCmdCancel = 100,
    kCmdBackToLanguage = 109,
    kCmdWelcomeNext = 110,
    kCmdReadyBack = 111,
    kCmdReadyNext = 112,
    kCmdOptionsBack = 115,
    kCmdBrowseInstall = 102,
    kCmdGroup = 103,
    kCmdBrowseResearch = 104,
    kCmdBrowseTools = 105,
    kCmdSetupTypeBack = 113,
    kCmdSetupTypeNext = 114,
    kCmdMaintNext = 117,
    kCmdLicenceBack = 119,
    kCmdLicenceNext = 120,
    kCmdMaintBack = 118,
    kCmdLanguage0 = 121,
    kCmdLanguage1 = 122,
    kCmdLanguage2 = 123,
    kCmdToLanguagePage = 134
  };
  // The space the product needs, in megabytes, by the options.
  enum { kProductSpaceMb = 160, kToolsSpaceMb = 15, kSetupTypeChangeMb = 30 };
  // The free bytes the tools need on their own drive.
  static const ULONGLONG kToolsDriveBytes = 15728640;
  // Which drive GetDriveFreeSpace asks.
  enum Drive { kInstallDrive = 20, kToolsDrive = 21 };
  // The timer that rebuilds the interface after a change of language.
  enum { kRebuildTimer = 10, kRebuildDelayMs = 100 };

  // Builds the skin and every page in the language of the command line;
  // the window is made by DoModal.
  CSetupDlg();
  ~CSetupDlg() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreTranslateKeyFirst(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  // The data files the wizard was built from: when one it cannot work
  // without did not serve, the wizard must not be shown.
  const CSetupFileCheck& FileCheck() const { return m_fileCheck; }

  // The subkey of the choices of an install, and the application profile's
  // section that keeps them.
  static const char kInstallKey[];
  // Values for the setup engine under HKLM\Software\Tavo\CorvanelNotes
  // Setup\<subkey>, made when missing; FALSE when the value could not be
  // written. The engine would then find what an earlier run left, so the
  // first failure of a run is kept (HandBackFailed) and the program tells
  // the user and ends with a failure code rather than with success.
  static BOOL SetRegString(const char* subkey, const char* valueName, const char* text);
  static BOOL SetRegDword(const char* subkey, const char* valueName, DWORD value);
  // Whether a value of this run could not be written; the value's name and
  // the system's error, for the user, or empty.
  static bool HandBackFailed();
  static std::string HandBackFailure();
  // ProgramStatus 1: the choices are complete. Not written once a value of
  // the run has failed, so that the engine never reads a decision over
  // values that did not land.
  static BOOL SetDecidedStatus();

  // Destination checks (setupchk.cpp). Whether the path is a usable folder
  // path in which a file can be created: the folders it lacks are made for
  // the test and removed again, and a file of the user's is never touched.
  // Refuses, before anything is made, a path that is not absolute.
  static BOOL IsFolderWritable(const char* path);
  // A drive letter with its backslash (C:\...) or a share (\\server\share).
  static bool IsAbsoluteFolderPath(const char* path);
  // The full path of a typed absolute folder (GetFullPathName: no ".", "..",
  // doubled or trailing backslash, trailing dot), or empty when the typed
  // text is not absolute or names no folder path.
  static std::string FullFolderPath(const char* typed);
  // The bytes free to this user on the drive of the folder (its first two
  // characters); 0 when the drive cannot be asked.
  static ULONGLONG GetFreeBytesOfDrive(const char* folder);
  // The number with one decimal digit; "0.000" for a value next to zero.
  static CString FormatDecimal(double value);

  // An int the engine left under "Setup\Install" in the application
  // profile, the earlier install's choices the maintenance mode starts from;
  // 0 when none is stored.
  static int GetStoredInstallInt(const char* valueName);

  // The options page's checks, on the texts of its edits and its tools key.
  // The free bytes of the install or the tools drive (kInstallDrive,
  // kToolsDrive).
  ULONGLONG GetDriveFreeSpace(int which);
  // Whether the options page's tools key is chosen.
  bool ToolsChosen() const;
  // The megabytes the chosen options need, kept for the checks and shown on
  // the options page.
  void ComputeRequiredSpace();
  LONGLONG GetRequiredSpace() const { return m_nRequiredSpace; }
  // 1 when a drive is short of space, after saying so; else 0.
  int CheckDiskSpace();
  // 1 when the folder is refused, after saying so with the install-folder
  // (which 1) or research-folder (which 2) error; else 0.
  int CheckFolderAndReport(const char* path, int which);
  // 0 when the options are accepted and their values written; 1 when a
  // check failed, its message shown and the options page shown again.
  int ValidateInstallOptions();

  // A message box skinned with the skin's pictures, laying its text out in
  // the language.
  static std::unique_ptr<CSetupMsgBox> MakeMessageBox(const CSetupSkin& skin, int language);

  // The button set that offers the buttons of a Windows message-box type
  // (MB_OK ...) the engine names; unknown types get OK and Cancel.
  static int MapMessageBoxType(int type);
  // Hands a relayed message's answer to the engine as MsgBoxFeadBack, the
  // dialog result in decimal; an answer that is no button's (-1 when the box
  // could not show) writes nothing.
  static void WriteMessageAnswer(int answer);

  // The drive ("D:") of the first of C: to Z: that is a CD drive (or a drive
  // of unknown type) holding a disc whose label is exactly the label; empty
  // when there is none.
  static CString FindDriveByVolumeLabel(const char* label);

 protected:
  // Page switches, open to a derived dialog: no command of the wizard leads
  // to the setup-type page.
  void ShowPage(int page);
  void ShowPageAndFocus(int page, int item);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg LRESULT OnItemClicked(WPARAM event, LPARAM commandId);
  afx_msg LRESULT OnTabPageChanged(WPARAM event, LPARAM tab);
  afx_msg LRESULT OnOptionChanged(WPARAM event, LPARAM keyPad);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  // Window and painting.
  void PaintScreenFrame(CDC* pDC);
  void RebuildForLanguage();
  // Drops the pointers to the items of pages that are going away, the items
  // that no page owns and the texts the pages' views read; called once the
  // pages themselves have gone.
  void ForgetPageItems();

  // Skin and pages.
  void BuildSkin(BOOL rebuild);
  void BuildTabs();
  CCTabPage* BuildWelcomePage();
  CCTabPage* BuildLicencePage();
  CCTabPage* BuildReadyPage();
  CCTabPage* BuildOptionsPage();
  CCTabPage* BuildGroupPage();
  CCTabPage* BuildEndPage();
  CCTabPage* BuildMaintWelcomePage();
  CCTabPage* BuildInfoPage(PageBackground background);
  CCTabPage* BuildLanguagePage();
  CCTabPage* BuildSetupTypePage();
  CCTabPage* NewPage(PageBackground background);
  // A button of the wizard, placed by its wizard-area rectangle.
  CCTabButton* AddButton(CCTabPage* page, const RECT& wizardRect, SkinPicture normal, SkinPicture focus,
                         SkinPicture down, short commandId);
  CCTabButton* AddButtonAt(CCTabPage* page, const RECT& pageRect, SkinPicture normal, SkinPicture focus,
                           SkinPicture down, short commandId);
  // Gives the button the shape of its picture when the picture does not
  // fill its rectangle (page coordinates, inclusive).
  void ShapeToPicture(CCTabButton* button, const RECT& pageRect, CCImage* picture);
  // Enables the button with its three pictures, or disables it wearing its
  // off picture in all three places.
  void OfferButton(CCTabButton* button, bool offered, SkinPicture normal, SkinPicture focus, SkinPicture down,
                   SkinPicture off);

  // A two-key pad of the licence and setup-type pages, one key always
  // chosen: the given one, whatever the profile kept.
  CCTabKeyPad* NewChoicePad(const char* name, const RECT& rect, const RECT (&keys)[2], SkinPicture look,
                            SkinPicture chosenLook, int chosenKey);
  // The scrolled text beside a choice: its picture scroll bar and its view
  // over the source, with the settings both pages' views share.
  CCTabView* AddTextView(CCTabPage* page, const char* barName, const RECT& barRect, SkinPicture track,
                         const char* viewName, const RECT& viewRect, CCParagraph* source, SkinPicture background,
                         COLORREF selectionColour, CCTabScrollBar** bar);
  // The note of the chosen setup type in the setup-type view, from its
  // start.
  void ShowSetupTypeNote();

  // An edit of a folder or group name, in an English font: the options
  // page's rows and the group page's name.
  CCTabEdit* NewFolderEdit(const char* name, const RECT& rect);
  // The required space, in the language's digits, on the options page.
  void ShowSpaceValue();
  // Opens the folder-browse dialog on the edit's folder; OK puts the chosen
  // folder followed by the name into the edit, Cancel leaves it.
  void BrowseForFolder(CCTabEdit* edit, const char* name);
  // Shows the paragraphs in the message box with its OK button.
  void ShowMessage(std::initializer_list<const char*> paragraphs);

  // The relay of the engine's messages.
  void FillMessageNames();
  // Shows the message the command line names, hands the answer to the
  // engine, sets ProgramStatus to 1 and ends the wizard.
  void ShowRelayedMessage();
  // Puts the paragraphs of a relayed message into the message box, the
  // first in place of its text; false, with the box's text left unfinished,
  // when a line cannot be brought into the view's code.
  bool AddRelayedParagraphs(const std::vector<std::string>& paragraphs, int language);

  // Commands and questions.
  void OnNext();
  void OnMaintenanceFinish();
  // The group page, opened on the options page's group name; its OK takes
  // the name back (OnNext), its Cancel does not.
  void OnChooseGroup();
  // Next of the setup-type page in the maintenance mode: the chosen type
  // and tools for the engine, ProgramStatus "Continue", and the end.
  void OnSetupTypeFinish();
  // The wizard in another language: kept for the engine at once, shown after
  // the rebuild that the timer starts.
  void OnLanguageChosen(int language);
  void OnCancelSetup();
  void OnExitKey();
  // The wizard's key table (Tab, Enter, Esc, Alt+X, Shift+Tab); TRUE when
  // the key was one of them.
  BOOL TranslateWizardKey(MSG* pMsg);
  // Makes the message box with the pictures of the current skin and the
  // current language, in place of the one made before.
  void CreateMessageBox();
  // Asks the user in the message box with a text of the language object
  // and one of its button sets (CSetupMsgBox::ButtonSet); the answer is the
  // dialog result of the button pressed, or -1 when the box cannot show.
  int Ask(const char* text, int buttonSet);
  // The text in the code the message box's view draws in the language:
  // Persian-script texts of the library's code, in reading order, through
  // the display conversion; English ones as they are. False, after a
  // report, when the text cannot be converted.
  static bool ToDisplayCode(const char* text, int language, std::string& shown);
  // The folder-browse dialog asks through the wizard's message box.
  friend class CSetupFileDlg;

  HICON m_hIcon;
  CSetupFileCheck m_fileCheck;
  std::unique_ptr<CSetupFontManager> m_pFontManager;
  std::unique_ptr<CCItemBank> m_pItemBank;
  std::unique_ptr<CCToolTip> m_pToolTip;
  // The existing program groups, read once a run when the window is made;
  // the group page's list box shows them, also after a language change.
  std::unique_ptr<CSetupGroupList> m_pGroupList;
  // The shapes of the buttons whose pictures are smaller than their
  // rectangles; the buttons' items borrow them, and they go with the pages.
  std::vector<std::unique_ptr<CRgn>> m_buttonShapes;
  CSetupSkin m_skin;
  // Published as g_pMsgBox; it borrows the skin's pictures.
  std::unique_ptr<CSetupMsgBox> m_pMsgBox;
  // The outer tab owns its host page and through it the inner tab, every
  // page and every item.
  std::unique_ptr<CCTab> m_pMainTab;
  CCTab* m_pBaseTab;
  CCTabKeyPad* m_pMaintChoicePad;
  // The options page's items, owned by the page; the tools-folder row is on
  // no page and is owned here.
  CCTabEdit* m_pInstallPathEdit;
  CCTabEdit* m_pGroupNameEdit;
  CCTabEdit* m_pResearchPathEdit;
  CCTabKeyPad* m_pToolsPad;
  CCTabStatic* m_pSpaceText;
  std::unique_ptr<CCTabStatic> m_pToolsCaption;
  std::unique_ptr<CCTabEdit> m_pToolsPathEdit;
  std::unique_ptr<CCTabButton> m_pToolsBrowseButton;
  // The group page's name edit and list box, owned by the page.
  CCTabEdit* m_pGroupPageEdit;
  CCTabListBox* m_pGroupPageList;
  // The licence page's choice and its Next button, owned by the page.
  CCTabKeyPad* m_pLicencePad;
  CCTabButton* m_pLicenceNextButton;
  // The licence text and the setup-type note are the dialog's: the pages'
  // views only read them, so they go after the pages (ForgetPageItems).
  std::unique_ptr<CCViewParag> m_pLicenceText;
  CCTabScrollBar* m_pLicenceScrollBar;
  CCTabView* m_pLicenceView;
  // The setup-type page's items, owned by the page.
  CCTabButton* m_pSetupTypeNextButton;
  CCTabKeyPad* m_pSetupTypePad;
  std::unique_ptr<CCStrParag> m_pSetupTypeText;
  CCTabScrollBar* m_pSetupTypeScrollBar;
  CCTabView* m_pSetupTypeView;
  // The setup type of the earlier install, read in the maintenance mode.
  int m_nStoredSetupType;
  // The tools folder the tools row takes when the tools are chosen.
  std::string m_strToolsFolder;
  LONGLONG m_nRequiredSpace;
  // The command line's language character was '3', '4' or '5': the wizard
  // starts on the language page and the welcome page leads back to it.
  BOOL m_bLanguagePageFirst;
  short m_nCurPage;
  int m_nLastAnswer;
  // The names by which the engine asks for its messages, in the order of the
  // search.
  const char* m_apszMessageNames[CRelayCatalogue::kMessageCount];
};
