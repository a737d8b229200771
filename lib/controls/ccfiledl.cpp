/*
 * Runs a modal file dialog that makes its controls in code, links them and turns what the user
 * types or clicks into a result path or a folder change. OnCreate builds the controls, ties the
 * file pane to the name box and folder combo and then opens the first folder, an order the pane's
 * first fill needs. Buttons, edit boxes and the pane report back by messages whose lParam is the
 * sending object. Typed names go through ResolveTypedName, chosen files through OnFileChosen; both
 * leave the path in m_resultPath before EndDialog. OnDestroy stores the pane's folder, however the
 * dialog ended.
 */
#include "lib/controls/ccfiledl.h"

#include <cstring>

#include "lib/controls/ccbmp.h"
#include "lib/controls/ccbutton.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/ccfdcomb.h"
#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccimgpart.h"
#include "lib/controls/ccinform.h"
#include "lib/controls/ccstatic.h"
#include "lib/foundation/ccshlext.h"
#include "lib/foundation/ccstcclc.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {

const char kAllFiles[] = "All Files( *.* )";
const char kDefaultFolder[] = "C:\\";
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// The Persian-script texts in the library's code. Languages 0 and 1 have a
// message each (Persian, Arabic); the captions are shared.
// "This file already exists. Replace it?"
const char kOverwrite0[] =
    "\202\376\364 \350\203\376\357 \371\227\371\236 \236\202\240\236. \200\376\203 \227\203\376\356\241\376\364 "
    "\246\371\236\035";
const char kOverwrite1[] =
    "\370\237\202 \202\361\363\361\347 \363\371\227\371\236. \370\357 \222\240\376\236 "
    "\202\244\222\216\236\202\361\366\035";
// "Bad file or path"
const char kBadPath0[] = "\350\203\376\357 \376\203 \363\244\376\240 \365\203\236\240\244\221 \202\244\221";
const char kBadPath1[] = "\363\361\347 \205\371 \363\244\203\240 \345\376\240 \250\233\376\232";
// "Cancel", "Open", "Save", "File name:", "File type:", "Look in:"
const char kCancelFa[] = "\202\365\250\240\202\347";
const char kOpenFa[] = "\216\203\241 \354\240\236\364";
const char kSaveFa[] = "\237\235\376\240\366";
const char kNameFa[] = "\365\203\362 \350\203\376\357:";
const char kTypeFa[] = "\365\371\255 \350\203\376\357:";
const char kLookInFa[] = "\227\244\222\227\371 \236\240:";

}  // namespace

BEGIN_MESSAGE_MAP(CCFileDlg, CDialog)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_MESSAGE(CCWM_BUTTON_NOTIFY, OnButtonNotify)
  ON_MESSAGE(CCWM_EDIT_NOTIFY, OnEditNotify)
  ON_MESSAGE(CCWM_FDLIST_NOTIFY, OnListNotify)
END_MESSAGE_MAP()

CCFileDlg::CCFileDlg(CWnd* parent, UINT templateId, const char* initialFolder, CCSuperCollect* filters,
                     int openMode, int language, const char* skinFile, int cellWidth, int cellHeight,
                     const char* title, const char* profileSection)
    : CDialog(templateId, parent),
      m_bOpenMode(openMode),
      m_nLanguage(language),
      m_pFilters(filters),
      m_nCellWidth(cellWidth),
      m_nCellHeight(cellHeight),
      m_pszSkinFile(skinFile),
      m_pszInitialFolder(initialFolder),
      m_pszTitle(title),
      m_pszProfileSection(profileSection) {
  // A collection passed in stays the caller's; one made here is flagged in m_bOwnsFilters, so that
  // the destructor deletes only that one.
  if (!m_pFilters) {
    CCStaticCollect* own = new CCStaticCollect(1, 0, nullptr);
    own->AddString(kAllFiles);
    m_pFilters = own;
    m_bOwnsFilters = 1;
  }
}

// Deleting null is harmless, so a derived CreateControls may leave members unset. An owned filter
// collection goes last because the type box was built over it.
CCFileDlg::~CCFileDlg() {
  for (CCImagePart*& part : m_pSkinParts) {
    delete part;
    part = nullptr;
  }
  delete m_pSkin;
  delete m_pBackButton;
  delete m_pCancelButton;
  delete m_pNewFolderButton;
  delete m_pOkButton;
  delete m_pUpButton;
  delete m_pNameEdit;
  delete m_pTypeEdit;
  delete m_pFilePane;
  delete m_pFolderPane;
  delete m_pNameLabel;
  delete m_pTypeLabel;
  delete m_pLookInLabel;
  if (m_bOwnsFilters) delete m_pFilters;
}

// Languages 0 and 1 share captions and differ only in the two messages; 2 is English. The OK
// caption also depends on m_bOpenMode. Any other value asserts and leaves the pointers as they
// were.
void CCFileDlg::SetLanguageTexts(int language) {
  switch (language) {
    case 2:
      m_pszOverwrite = "This file already exists. Replace existing file?";
      m_pszBadPath = "Bad File or Path";
      m_pszCancelCaption = "Cancel";
      m_pszOkCaption = m_bOpenMode ? "Open" : "Save";
      m_pszNameLabel = "File name:";
      m_pszTypeLabel = "File of type:";
      m_pszFolderLabel = "Look in:";
      break;
    case 0:
    case 1:
      m_pszOverwrite = language == 0 ? kOverwrite0 : kOverwrite1;
      m_pszBadPath = language == 0 ? kBadPath0 : kBadPath1;
      m_pszCancelCaption = kCancelFa;
      m_pszOkCaption = m_bOpenMode ? kOpenFa : kSaveFa;
      m_pszNameLabel = kNameFa;
      m_pszTypeLabel = kTypeFa;
      m_pszFolderLabel = kLookInFa;
      break;
    default:
      ASSERT(language >= 0 && language <= 2);
      break;
  }
}

// The texts must be chosen first, since the labels and caption buttons below read the pointers
// SetLanguageTexts fills. Tab order follows the order in which the tabbed controls are created.
void CCFileDlg::CreateControls() {
  SetLanguageTexts(m_nLanguage);
  const short font = m_nLanguage == 2 ? 0 : 90;
  if (m_pszSkinFile) {
    m_pSkin = new CCBmp(m_pszSkinFile, 0, 0, true);
    // Each skin column holds the three pictures of one button. With 20 by 20 cells, c = 1 and r =
    // 2 give part 5, covering x 20 to 39 and y 40 to 59; right and bottom edges are inclusive.
    // Without a skin file the parts stay null.
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r)
        m_pSkinParts[c * 3 + r] = new CCImagePart(m_pSkin, c * m_nCellWidth, r * m_nCellHeight,
                                                  (c + 1) * m_nCellWidth - 1, (r + 1) * m_nCellHeight - 1);
  }
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD tabbed = child | WS_TABSTOP;
  auto label = [&](const char* text, const RECT& rect) {
    CCStatic* made = new CCStatic(text, font, m_nLanguage, face, kBlack, CCStatic::kLeft, nullptr, 0, 0, 0);
    made->Create(child, rect, this, 0);
    return made;
  };
  // first is the index of a skin column's top cell: 0, 3 or 6. The button takes that part and the
  // two after it, so 3 means parts 3, 4 and 5.
  auto pictureButton = [&](int first, const RECT& rect, UINT id) {
    CCButton* made = new CCButton(m_pSkinParts[first], m_pSkinParts[first + 1], m_pSkinParts[first + 2], nullptr,
                                  font, CCColor(0, 0, 0), CCColor(0, 0, 0), 2, 2, 0, FALSE, m_nLanguage);
    made->Create(tabbed, rect, this, id);
    made->AddInform(this, 3);
    return made;
  };
  auto captionButton = [&](const char* caption, const RECT& rect, UINT id) {
    CCButton* made = new CCButton(nullptr, nullptr, nullptr, caption, font, CCColor(0, 0, 0), CCColor(0, 0, 0), 2, 2,
                                  0, FALSE, m_nLanguage);
    made->Create(tabbed, rect, this, id);
    made->AddInform(this, 3);
    return made;
  };
  m_pLookInLabel = label(m_pszFolderLabel, RECT{10, 8, 54, 25});
  m_pTypeLabel = label(m_pszTypeLabel, RECT{11, 211, 72, 228});
  m_pNameLabel = label(m_pszNameLabel, RECT{10, 181, 71, 198});
  m_pFolderPane = new CCFDCombo(nullptr, 85, 210, 322, 230, kWhite, kBlack);
  m_pFolderPane->Create(tabbed, RECT{58, 5, 279, 26}, this, kFolderComboId);
  m_pBackButton = pictureButton(0, RECT{284, 6, 303, 25}, kBackId);
  // There is no folder to go back to yet. The pane gets this dialog as a listener only after its
  // own creation, so the button's first state is set here; later changes come through
  // OnListNotify.
  m_pBackButton->EnableWindow(FALSE);
  m_pUpButton = pictureButton(3, RECT{307, 6, 326, 25}, kUpId);
  m_pNewFolderButton = pictureButton(6, RECT{329, 6, 348, 25}, kNewFolderId);
  // Null bars leave the list with its own scroll bars: LayoutBars then returns at once. The
  // leading 1 makes the pane show files, which OnOK checks.
  m_pFilePane = new CCFDList(1, CCFDList::vmList, nullptr, nullptr, kWhite, kBlack);
  m_pFilePane->Create(tabbed, RECT{10, 33, 417, 170}, this, kFileListId);
  m_pFilePane->AddInform(this);
  m_pNameEdit = new CCEdit(0, 260, 0, 0, 2, 0, 2);
  m_pNameEdit->Create(tabbed, RECT{85, 180, 322, 199}, this, kNameEditId);
  m_pNameEdit->AddInform(this, 1);
  // A read-only selector over the filters, showing the first at first.
  m_pTypeEdit = new CCEdit(CCEdit::hkSupplied, 0, 255, 0, 0, 2, m_pFilters, FALSE, 2, 1, nullptr, -1, -1, 0, 2);
  m_pTypeEdit->Create(tabbed, RECT{85, 210, 322, 230}, this, kTypeEditId);
  m_pTypeEdit->AddInform(this, 1);
  // The template brings no useful size, so the window is sized and centred here to fit the fixed
  // control rectangles.
  CCRect centred = CenterRectOnScreen(427, 270);
  MoveWindow(&centred, TRUE);
  m_pOkButton = captionButton(m_pszOkCaption, RECT{337, 179, 411, 201}, kOkId);
  m_pCancelButton = captionButton(m_pszCancelCaption, RECT{337, 208, 411, 230}, kCancelId);
}

// Each link is guarded because a derived CreateControls may make only some of the controls. A
// missing file pane is reported, yet the dialog still opens.
int CCFileDlg::OnCreate(LPCREATESTRUCT createStruct) {
  if (CDialog::OnCreate(createStruct) == -1) return -1;
  CreateControls();
  SetWindowText(m_pszTitle ? m_pszTitle : "");
  if (m_pFilePane && m_pNameEdit) m_pFilePane->SetNameEdit(m_pNameEdit);
  // Both directions are linked before any GoToPath, because the pane's first fill hands the combo
  // its icons.
  if (m_pFilePane && m_pFolderPane) {
    m_pFilePane->SetFolderCombo(m_pFolderPane);
    m_pFolderPane->SetFileList(m_pFilePane);
  }
  if (!m_pFilePane) {
    REPORT_ERROR("File dialog: no file pane");
    return 0;
  }
  // A folder given by the caller wins over the stored one. GoToPath returns 0 without changing
  // anything when it fails, so the default folder can simply be tried next.
  if (m_pszInitialFolder && *m_pszInitialFolder) {
    if (!m_pFilePane->GoToPath(m_pszInitialFolder, TRUE)) m_pFilePane->GoToPath(kDefaultFolder, TRUE);
  } else {
    LoadLastFolder();
  }
  if (m_pNameEdit) m_pNameEdit->SetFocus();
  return 0;
}

void CCFileDlg::OnDestroy() {
  WriteLastFolder();
  CDialog::OnDestroy();
}

// Runs on OK and Cancel alike. The pane's current folder replaces whatever RememberFolder put in
// m_lastFolder, and it reaches the profile only when a section is set.
void CCFileDlg::WriteLastFolder() {
  if (!m_pFilePane) return;
  char current[CCFDList::kPathSize] = "";
  m_pFilePane->GetCurrentPath(current);
  lstrcpynA(m_lastFolder, current, kResultSize);
  if (m_pszProfileSection) AfxGetApp()->WriteProfileString(m_pszProfileSection, "CurPath", m_lastFolder);
}

// The inner scope ends the paint cycle, which validates the window, before the base handler runs.
void CCFileDlg::OnPaint() {
  { CPaintDC validate(this); }
  CDialog::OnPaint();
}

// Without a section or a stored entry the default folder is used.
void CCFileDlg::LoadLastFolder() {
  const CString folder = m_pszProfileSection
                             ? AfxGetApp()->GetProfileString(m_pszProfileSection, "CurPath", kDefaultFolder)
                             : CString(kDefaultFolder);
  lstrcpynA(m_lastFolder, folder, kResultSize);
  if (m_pFilePane) m_pFilePane->GoToPath(m_lastFolder, TRUE);
}

// Unlike LoadLastFolder, this falls back on the folder already in m_lastFolder, not on the default
// one.
void CCFileDlg::ReturnToLastFolder() {
  if (m_pszProfileSection) {
    const CString folder = AfxGetApp()->GetProfileString(m_pszProfileSection, "CurPath", m_lastFolder);
    lstrcpynA(m_lastFolder, folder, kResultSize);
  }
  if (m_pFilePane) m_pFilePane->GoToPath(m_lastFolder, TRUE);
}

void CCFileDlg::GetPathName(char* out) const {
  if (!out) return;
  if (m_pFilePane)
    m_pFilePane->GetCurrentPath(out);
  else
    out[0] = '\0';
}

void CCFileDlg::GetResultPath(char* out) const {
  if (out) lstrcpynA(out, m_resultPath, kResultSize);
}

// A type outside 0 to 4 gets a plain OK box. A null title is passed as an empty string, since
// Windows would caption the box "Error" for null.
int CCFileDlg::MessageBox(const char* text, int type) {
  static const UINT kButtons[] = {MB_YESNOCANCEL, MB_YESNO, MB_OKCANCEL, MB_OK, MB_OK};
  const UINT buttons = type >= 0 && type <= 4 ? kButtons[type] : MB_OK;
  return ::MessageBoxA(GetSafeHwnd(), text ? text : "", m_pszTitle ? m_pszTitle : "", buttons);
}

// The backslash is kept: "C:\dir\a.txt" has its last one at index 6, so 7 characters are copied
// and "C:\dir\" remains. Both buffers have the same size, so the terminator fits. A result without
// a backslash leaves m_lastFolder alone.
void CCFileDlg::RememberFolder() {
  const char* slash = std::strrchr(m_resultPath, '\\');
  if (!slash) return;
  const size_t length = size_t(slash - m_resultPath) + 1;
  std::memcpy(m_lastFolder, m_resultPath, length);
  m_lastFolder[length] = '\0';
}

void CCFileDlg::EndWith(const char* resultPath) {
  lstrcpynA(m_resultPath, resultPath ? resultPath : "", kResultSize);
  RememberFolder();
  EndDialog(IDOK);
}

// A path of kResultSize characters or more is refused, not cut, because a shortened path would
// name another file. The caller then keeps the dialog open.
bool CCFileDlg::StoreResult(const std::string& path) {
  if (path.size() >= size_t(kResultSize)) {
    REPORT_ERROR("File dialog: path too long\nPath : %.80s...", path.c_str());
    return false;
  }
  lstrcpynA(m_resultPath, path.c_str(), kResultSize);
  return true;
}

void CCFileDlg::ShowInNameBox(const std::string& text) {
  if (!m_pNameEdit || !m_pNameEdit->GetSafeHwnd()) return;
  m_pNameEdit->SetText(text.c_str());
  m_pNameEdit->SetFocus();
}

// Reduces d, a working copy, step by step: a leading ".." is resolved, a wildcard part split off
// and a drive completed. The rest is probed as typed and then below the current folder. given
// keeps the original text for the Save case at the end.
int CCFileDlg::ResolveTypedName(const char* typed) {
  if (!typed || !*typed || !m_pFilePane) return 0;
  const std::string given = typed;
  char current[CCFDList::kPathSize] = "";
  m_pFilePane->GetCurrentPath(current);
  std::string d = given;
  std::string pattern;
  std::string base = current;
  // In "C:\a\b\", "..\x.txt" becomes "C:\a\x.txt": the trailing backslash is dropped, the text cut
  // after the one before it, and the rest appended. base is emptied because d is now complete and
  // must not be prefixed again.
  if (d.compare(0, 2, "..") == 0) {
    // Only one leading ".." is resolved: the parent folder, with its
    // backslash.
    if (!base.empty()) base.pop_back();
    const size_t slash = base.rfind('\\');
    base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    d = base + d.substr(d.compare(0, 3, "..\\") == 0 ? 3 : 2);
    base.clear();
  }
  // "sub\*.txt" splits into folder "sub" and pattern "*.txt"; a bare "*.txt" leaves d empty.
  if (d.find('*') != std::string::npos) {
    const size_t slash = d.rfind('\\');
    if (slash != std::string::npos) {
      pattern = d.substr(slash + 1);
      d = d.substr(0, slash);
    } else {
      pattern = d;
      d.clear();
    }
  }
  // A drive without a backslash is taken from its root: "C:" becomes "C:\" and "C:x.txt" becomes
  // "C:\x.txt".
  const size_t colon = d.find(':');
  if (colon != std::string::npos && d.find(":\\") == std::string::npos) d.insert(colon + 1, "\\");
  // Only a pattern was typed, so the current folder is filtered and the history stays as it is.
  if (d.empty()) {
    m_pFilePane->SetFilter(pattern.c_str(), FALSE);
    ShowInNameBox(pattern);
    return 0;
  }
  CCShellExt shell;
  // Only a failed probe loops. In "C:\dir\", "x.txt" is probed as it stands, then as
  // "C:\dir\x.txt". The length is checked each time because the prefix makes d longer.
  for (int tries = 0; tries < 2;) {
    char probe[CCFDList::kPathSize];
    if (d.size() >= sizeof probe) {
      REPORT_ERROR("File dialog: typed path too long\nPath : %.80s...", d.c_str());
      return 0;
    }
    lstrcpynA(probe, d.c_str(), sizeof probe);
    const int found = shell.IsCorrectPath(probe);
    if (found < 0) {
      if (d.find('*') == std::string::npos) {
        // The current folder already ends with a backslash, so one at the start of d is dropped:
        // "\sub" gives "C:\dir\sub".
        if (!d.empty() && d[0] == '\\') d.erase(0, 1);
        d = base + d;
      }
      ++tries;
    } else if (found == 0) {
      // Something that is not a folder to list: the file itself.
      if (!m_bOpenMode && MessageBox(m_pszOverwrite, 1) != IDYES) return 0;
      return StoreResult(d) ? 1 : 0;
    } else {
      // The history must be pushed while the folder being left is still current.
      m_pFilePane->PushHistory();
      // With a pattern the refill is held back, so the folder is not listed under the old filter
      // before the new one is set.
      if (!pattern.empty()) {
        m_pFilePane->GoToPath(d.c_str(), FALSE);
        m_pFilePane->SetFilter(pattern.c_str(), FALSE);
        ShowInNameBox(pattern);
      } else {
        m_pFilePane->GoToPath(d.c_str(), TRUE);
        ShowInNameBox(d);
      }
      return 0;
    }
  }
  // Both probes failed. The Save path is built from given, since by now d has been prefixed after
  // each failure and no longer holds a usable path.
  if (m_bOpenMode) {
    MessageBox(m_pszBadPath, 3);
    return 0;
  }
  // Save mode: a new file, in the current folder unless a path was typed.
  const std::string target = given.find('\\') != std::string::npos ? given : std::string(current) + given;
  return StoreResult(target) ? 1 : 0;
}

BOOL CCFileDlg::AcceptTypedName(const char* typed) {
  if (!ResolveTypedName(typed)) return FALSE;
  RememberFolder();
  EndDialog(IDOK);
  return TRUE;
}

// A file picked from the list already exists, so Save mode asks first; any answer but Yes keeps
// the dialog open.
void CCFileDlg::OnFileChosen() {
  if (!m_bOpenMode && MessageBox(m_pszOverwrite, 1) != IDYES) return;
  char chosen[CCFDList::kPathSize] = "";
  m_pFilePane->GetChosenPath(chosen);
  EndWith(chosen);
}

// The base OnOK is not called, so the dialog ends only once a result is stored. A pane showing
// folders only ends with its chosen path; otherwise typed text comes before the list's selection,
// which is opened only when the name box is empty.
void CCFileDlg::OnOK() {
  if (!m_pFilePane) return;
  char chosen[CCFDList::kPathSize] = "";
  if (!m_pFilePane->GetShowFiles()) {
    m_pFilePane->GetChosenPath(chosen);
    EndWith(chosen);
    return;
  }
  if (m_pNameEdit) {
    const std::string typed = m_pNameEdit->GetText();
    if (!typed.empty()) {
      AcceptTypedName(typed.c_str());
      return;
    }
  }
  m_pFilePane->OpenSelectedFolder();
}

// Messages from the name box have no effect here. TRUE tells SetFilter that the text is a
// description such as "All Files( *.* )", not a bare pattern.
LRESULT CCFileDlg::OnEditNotify(WPARAM, LPARAM edit) {
  // Whatever happened in the type box, its entry is the filter.
  if (m_pTypeEdit && edit == reinterpret_cast<LPARAM>(m_pTypeEdit) && m_pFilePane)
    m_pFilePane->SetFilter(m_pTypeEdit->GetText(), TRUE);
  return 0;
}

CCButton* CCFileDlg::ButtonOf(LPARAM sender) const { return reinterpret_cast<CCButton*>(sender); }

// Senders are told apart by object pointer, not by control id, so a button the dialog does not
// hold is ignored.
LRESULT CCFileDlg::OnButtonNotify(WPARAM event, LPARAM button) {
  if (event != beClick) return 0;
  CCButton* sender = ButtonOf(button);
  if (!sender) return 0;
  if (sender == m_pBackButton) {
    if (m_pFilePane) m_pFilePane->GoBack();
  } else if (sender == m_pNewFolderButton) {
    if (m_pFilePane) m_pFilePane->NewFolder();
  } else if (sender == m_pUpButton) {
    if (m_pFilePane) m_pFilePane->GoUp();
  } else if (sender == m_pOkButton) {
    OnOK();
  } else if (sender == m_pCancelButton) {
    EndDialog(IDCANCEL);
  }
  return 0;
}

LRESULT CCFileDlg::OnListNotify(WPARAM event, LPARAM) {
  switch (event) {
    case fdFileChosen:
      OnFileChosen();
      break;
    // Each pair of events shares one branch, the comparison giving the new state. The virtual hook
    // runs after the button has changed, and only when that button exists.
    case fdBackOn:
    case fdBackOff:
      if (m_pBackButton) {
        m_pBackButton->EnableWindow(event == fdBackOn);
        OnBackStateChanged(event == fdBackOn);
      }
      break;
    case fdUpOn:
    case fdUpOff:
      if (m_pUpButton) {
        m_pUpButton->EnableWindow(event == fdUpOn);
        OnUpStateChanged(event == fdUpOn);
      }
      break;
    default:
      break;
  }
  return 0;
}

// Enter and Escape are taken before the dialog's own key handling, so Enter does not press
// whichever button has the focus. With the focus in the name box an empty text does nothing;
// elsewhere OnOK decides.
BOOL CCFileDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN) {
      if (m_pNameEdit && m_pNameEdit->HasFocus())
        AcceptTypedName(m_pNameEdit->GetText());
      else
        OnOK();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}
