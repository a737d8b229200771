// The setup's one message box: a skinned popup with a scrolling text view
// and up to three picture buttons, chosen from eight button sets that mirror
// the platform's message-box types and answer with the platform's dialog
// result codes (IDOK ... IDCONTINUE). Every question and message of the
// setup goes through it; the setup engine reads the answers it relays, so a
// set's answers never change.
//
// The skin's pictures stay the wizard's: the box only borrows them, and the
// wizard makes a new box whenever it builds a new skin.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "lib/foundation/cccolor.h"
#include "platform/gui.h"

class CCButton;
class CCImage;
class CCRgn;
class CCImgScrollBar;
class CCStrParag;
class CCView;

class CSetupMsgBox : public CDialog {
 public:
  // The button sets; their buttons and answers are listed first to third.
  enum ButtonSet {
    kYesNoCancel = 0,        // Yes 6, No 7, Cancel 2
    kYesNo = 1,              // Yes 6, No 7
    kOkCancel = 2,           // OK 1, Cancel 2
    kOk = 3,                 // OK 1
    kCancel = 4,             // Cancel 2
    kAbortRetryIgnore = 5,   // Abort 3, Retry 4, Ignore 5
    kRetryCancel = 6,        // Retry 4, Cancel 2
    kCancelTryContinue = 7,  // Cancel 2, Try Again 10, Continue 11
    SET_COUNT = 8
  };
  // Control ids of the windows that the box makes besides its buttons, whose
  // ids are their answers.
  enum { kViewId = 100, kScrollBarId = 101 };

  // The picture scroll bar (may be null: the view then makes a plain one)
  // becomes the box's.
  explicit CSetupMsgBox(CCImgScrollBar* pictureScrollBar);
  ~CSetupMsgBox() override;

  // Adds the text as a paragraph (see AddText), opens the box with the
  // buttons of the set and answers with the result of the button pressed.
  // -1, with nothing added and nothing shown, when the box has no text area,
  // no background or no pictures for the set, the text is null or the set
  // is not one of the eight.
  int Show(const char* text, int set, BOOL append);
  // One paragraph of the library's markup, copied; without append the
  // paragraphs shown before go first. A message is built as one call
  // without append and further ones with it.
  void AddText(const char* text, BOOL append);

  // The skin. The setters that take pictures refuse (0, storing nothing) a
  // group with a null picture; every one of them replaces the back picture,
  // drawn under each button's state picture, with its last argument.
  // With a region bitmap, the box's window is cut on creation to the
  // bitmap's pixels that are not of the transparent colour (within a
  // tolerance of 16 a channel); without one it is the background's
  // rectangle.
  void SetBackground(CCImage* oneButton, CCImage* twoButtons, CCImage* threeButtons, const char* regionFile = nullptr,
                     CCColor transparent = CCColor(255, 255, 255));
  // The button windows' rectangles in the box's client area: the
  // one-button set's; the two-button sets' second (left) and first (right)
  // button; the three-button sets' first, second and third.
  void SetButtonRects(const RECT& one, const RECT& twoSecond, const RECT& twoFirst, const RECT& threeFirst,
                      const RECT& threeSecond, const RECT& threeThird);
  // The text view's place, its fonts (Persian-script languages, English),
  // its background and text colours and the language it lays out in.
  void SetTextArea(const CRect& rect, short persianFont, short englishFont, CCColor background, CCColor text,
                   int language);
  // Each button as three pictures: normal, focused, pressed.
  int SetCancelImages(CCImage* cancel0, CCImage* cancel1, CCImage* cancel2, CCImage* back);
  int SetOkCancelImages(CCImage* ok0, CCImage* ok1, CCImage* ok2, CCImage* cancel0, CCImage* cancel1,
                        CCImage* cancel2, CCImage* back);
  int SetOkImages(CCImage* ok0, CCImage* ok1, CCImage* ok2, CCImage* back);
  int SetYesNoCancelImages(CCImage* yes0, CCImage* yes1, CCImage* yes2, CCImage* no0, CCImage* no1, CCImage* no2,
                           CCImage* cancel0, CCImage* cancel1, CCImage* cancel2, CCImage* back);
  int SetYesNoImages(CCImage* yes0, CCImage* yes1, CCImage* yes2, CCImage* no0, CCImage* no1, CCImage* no2,
                     CCImage* back);
  int SetAbortRetryIgnoreImages(CCImage* abort0, CCImage* abort1, CCImage* abort2, CCImage* retry0,
                                CCImage* retry1, CCImage* retry2, CCImage* ignore0, CCImage* ignore1,
                                CCImage* ignore2, CCImage* back);
  // Only the Try Again and Continue pictures are required here.
  int SetCancelTryContinueImages(CCImage* cancel0, CCImage* cancel1, CCImage* cancel2, CCImage* try0,
                                 CCImage* try1, CCImage* try2, CCImage* continue0, CCImage* continue1,
                                 CCImage* continue2, CCImage* back);

  // What the setup itself leaves as the skin has it: the buttons' captions,
  // their shapes, a picture for each button set, and the focus flag.
  //
  // The captions of Yes, OK, No, Cancel, Abort, Retry, Ignore, Try Again and
  // Continue; a null one leaves that caption as it is. The skin writes each
  // button's word into its pictures, so a button given a caption wears the
  // blank faces instead (or, without them, the plain face of a button
  // without pictures) and the caption is drawn on it, centred, in the font
  // given and the box's language: the first colour at rest, the second
  // while it has the focus or is pressed. A caption of language 0 or 1 is
  // given as it is drawn: in the screen's glyph code, left to right.
  void SetButtonTexts(const char* yes, const char* ok, const char* no, const char* cancel, const char* abort,
                      const char* retry, const char* ignore, const char* tryAgain, const char* continueText,
                      CCColor textColour, CCColor textColour2, short fontNumber);
  // The faces, normal, focused and pressed, that the skin draws for a
  // button without its word; they stay the caller's.
  void SetBlankFaces(CCImage* normal, CCImage* focus, CCImage* down);
  // The shapes of the buttons, in the captions' order (null: the button's
  // rectangle); each stays the caller's, a button window gets a copy.
  void SetButtonRegions(CCRgn* yes, CCRgn* ok, CCRgn* no, CCRgn* cancel, CCRgn* abort, CCRgn* retry,
                        CCRgn* ignore, CCRgn* tryAgain, CCRgn* continueRegion);
  // A picture with one frame for each button set, drawn in rect (its
  // top-left corner) with the frame of the set shown. A picture of fewer
  // than 5 frames is refused (FALSE, reported) and the one before stays.
  BOOL SetIconStrip(CCImage* strip, const RECT& rect);
  // Whether the buttons take the keyboard focus when the pointer comes over
  // them (the skin's default: 1).
  void SetButtonFlag(BYTE takeFocus) { m_bButtonFocus = takeFocus; }
  // SetTextArea with one font for every language, and a progress bar that
  // the view moves while it loads a long list.
  void SetTextAreaWithProgress(const CRect& rect, short font, CCColor background, CCColor text, int language,
                               CWnd* progress);

  // The text view, made on first use; it outlives the box's window.
  CCView* GetView();
  // The button set of the box that is open or was open last.
  int GetButtonSet() const { return m_nSet; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg LRESULT OnButton(WPARAM event, LPARAM button);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  // Enter or Esc that no button took: the box ends only with an answer
  // that its set offers.
  void OnOK() override;
  void OnCancel() override;

 private:
  // The picture groups, one for each setter.
  enum PictureGroup {
    kCancelGroup,
    kOkCancelGroup,
    kOkGroup,
    kYesNoCancelGroup,
    kYesNoGroup,
    kAbortRetryIgnoreGroup,
    kCancelTryContinueGroup,
    GROUP_COUNT
  };
  // The captions and the regions, in the setters' order.
  enum ButtonKind { kYes, kOkButton, kNo, kCancelButton, kAbort, kRetry, kIgnore, kTryAgain, kContinue, KIND_COUNT };
  static int KindOfAnswer(int answer);

  struct ButtonPictures {
    CCImage* normal = nullptr;
    CCImage* focus = nullptr;
    CCImage* down = nullptr;
  };
  // Where a button's pictures are kept: a group and its button.
  struct PictureSource {
    PictureGroup group;
    int index;
  };
  struct SetLayout {
    PictureSource pictures[3];  // by button, first to third
    int buttons;     // 1 to 3
    int answers[3];  // by button, first to third
    int escape;      // Esc's answer; 0: Esc does nothing
  };
  static const SetLayout kSets[SET_COUNT];

  // Keeps the box's background and the group's buttons' pictures, first
  // to last; 0, keeping no button's, when a button from firstNeeded on
  // lacks one of its three pictures.
  int SetGroup(PictureGroup group, CCImage* back, std::initializer_list<ButtonPictures> buttons,
               size_t firstNeeded = 0);
  bool CanShow(const char* text, int set) const;
  CCImage* BackgroundOf(int set) const;
  const RECT& ButtonRect(int buttons, int index) const;
  const ButtonPictures& PicturesOf(int set, int button) const;
  const ButtonPictures& CaptionFaces() const;
  bool SetHasAnswer(int answer) const;
  void ShapeButton(CCButton& button, int kind);
  void ShapeBox();
  // The index of the button that has the keyboard focus, or -1.
  int FocusedButton() const;
  void FocusButton(int index);
  void MoveFocus(bool forward);

  CCImage* m_pBackgrounds[3] = {};  // for one, two and three buttons
  // The region bitmap's file (empty: none) and its transparent colour.
  std::string m_regionFile;
  CCColor m_transparent{255, 255, 255};
  ButtonPictures m_pictures[GROUP_COUNT][3];
  CCImage* m_pBackPicture = nullptr;
  ButtonPictures m_blankFaces;
  // One-button; two-button second and first; three-button first to third.
  RECT m_buttonRects[6] = {};
  CRect m_textRect{0, 0, 0, 0};
  int m_nSet = kOk;
  int m_nLanguage = 0;
  std::unique_ptr<CCButton> m_buttons[3];
  BYTE m_bButtonFocus = 1;
  bool m_hasCaption[KIND_COUNT] = {};
  std::string m_captions[KIND_COUNT];
  CCColor m_captionColour{0, 0, 0};
  CCColor m_captionColour2{255, 255, 255};
  short m_nCaptionFont = 1;
  CCRgn* m_pButtonRegions[KIND_COUNT] = {};
  // The copies the button windows test their clicks with.
  std::unique_ptr<CCRgn> m_regionCopies[KIND_COUNT];
  CCImage* m_pIconStrip = nullptr;
  RECT m_iconStripRect = {};
  std::unique_ptr<CCStrParag> m_pSource;
  std::unique_ptr<CCImgScrollBar> m_pScrollBar;
  // After the source and the bar, which it uses, so that it goes first.
  std::unique_ptr<CCView> m_pView;
};

// The program's one message box, made and owned by the wizard; null while
// there is none.
extern CSetupMsgBox* g_pMsgBox;
