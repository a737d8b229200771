// The library's help viewer: a dialog that shows the topics of a hypertext
// help file in a hypertext view under a strip of up to eight buttons (Next,
// Previous, Back, Forward, Home, Print, Search, Exit) with captions in the
// three languages. A link of the popup kind opens the topic it names in a
// CCHelpPopup beside the link.
//
// The viewer owns the open help file and two sources over it: the main one,
// shown in the viewer, and a second one lent to popups, so that browsing in
// a popup leaves the viewer's history alone. Its window exists only while it
// runs modally (ShowTopic opens it when it is closed).
//
// A help file that does not open is reported and leaves a viewer without
// sources: it shows nothing, and every call on it answers its failure value.
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccinform.h"
#include "platform/gui.h"

class CCButton;
class CCFileStream;
class CCHprTxtParag;
class CCHyperText;

class CCHelp : public CDialog {
 public:
  // Bits of the button mask: one a button, and NO_BUTTONS for none at all.
  enum {
    BTN_NEXT = 1,
    BTN_PREVIOUS = 2,
    BTN_BACK = 4,
    BTN_FORWARD = 8,
    BTN_HOME = 16,
    BTN_PRINT = 32,
    BTN_SEARCH = 64,
    BTN_EXIT = 128,
    NO_BUTTONS = 256,
    BUTTON_COUNT = 8,
    FIRST_BUTTON_ID = 310,  // Next; the others follow in mask order
    VIEW_ID = 100,
    LANGUAGE_ENGLISH = 2,
  };

  CCHelp(UINT nTemplateId, const char* pszHelpFile, const CRect& rect, CWnd* pParent, WORD nButtonMask, int nLanguage,
         const char* pszTitle, DWORD dwStyle);
  ~CCHelp() override;

  // False when the help file did not open: the viewer then shows nothing.
  BOOL IsOpen() const { return m_pMainSource != nullptr; }

  // Shows a topic without recording history: refreshes the open viewer, or
  // runs it modally. FALSE for a topic the file lacks.
  BOOL ShowTopic(int nTopic);
  // Opens a popup of the topic at the point (screen coordinates; (-1, -1)
  // for the mouse cursor), below a line of that height. TRUE when it was
  // dismissed, FALSE when the topic chosen in it is now in the viewer.
  BOOL PopupTopic(int nTopic, CPoint point, int nLineHeight);
  // Reads another help file in place of the current one.
  BOOL OpenHelpFile(const char* pszHelpFile);
  // The language of the captions and the view at the next initialisation.
  void SetLanguage(int nLanguage) { m_nLanguage = nLanguage; }

  BOOL IsBackAvailable() const;
  BOOL IsForwardAvailable() const;
  BOOL IsNextAvailable() const;
  BOOL IsPreviousAvailable() const;

  CCHyperText* GetView() const { return m_pView; }
  CCButton* GetButton(int nIndex) const;
  CCHprTxtParag* GetMainSource() const { return m_pMainSource.get(); }
  const CRect& GetViewRect() const { return m_rcView; }
  int GetPopupOffset() const { return m_nPopupOffset; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  virtual void CreateButtons();
  virtual void UpdateButtons();
  virtual void SetupView(CCHyperText* pView);
  virtual void SetCaptions(int nLanguage);
  virtual void SetupPopupView(CCHyperText* pView);

 protected:
  afx_msg LRESULT OnButtonNotify(WPARAM nEvent, LPARAM pButton);
  afx_msg LRESULT OnLinkNotify(WPARAM nEvent, LPARAM pView);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  enum Move { MOVE_BACK, MOVE_FORWARD, MOVE_NEXT, MOVE_PREVIOUS, MOVE_HOME };
  // One history move of the main source; the view shows the result.
  void MoveInHistory(Move move);
  void ConfigureView(CCHyperText* pView, COLORREF background, COLORREF selection);
  BOOL OpenFile(const char* pszHelpFile);

  std::unique_ptr<CCFileStream> m_pFile;
  std::unique_ptr<CCHprTxtParag> m_pMainSource;
  std::unique_ptr<CCHprTxtParag> m_pPopupSource;
  CCHyperText* m_pView = nullptr;  // owned while the window exists
  int m_nLanguage;
  CRect m_rcWindow;
  DWORD m_dwStyle;
  int m_nPopupOffset = 0;
  UINT m_nTemplateId;
  WORD m_nButtonMask;
  CRect m_rcView;
  std::unique_ptr<CCButton> m_apButtons[BUTTON_COUNT];
  const char* m_apszCaptions[BUTTON_COUNT] = {};  // in button order
  CString m_strTitle;
};

// The application's help viewer for context help; null unless the
// application sets it.
extern CCHelp* g_pHelp;
