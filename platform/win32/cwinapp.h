// The application object. A program defines exactly one CWinApp (a derived
// class) as a global; the program entry (WinMain, in this library) runs after
// all globals are constructed: it fills in the members below, calls
// InitApplication and InitInstance, and when InitInstance returns TRUE runs
// the message loop (Run), which ends with ExitInstance. When InitInstance
// returns FALSE the main window, if any, is destroyed and ExitInstance runs
// at once, as in the class library. The program's exit code is what
// ExitInstance returns (by default the code of the WM_QUIT that ended Run).
//
// The message loop offers each message to PreTranslateMessage of the window
// objects from its target up through its parents, then to the application's
// PreTranslateMessage (by default FALSE: a hook for program-wide keys), then
// to IsDialogMessage of the modeless dialog it belongs to, before it is
// translated and dispatched (see AfxPreTranslateMessage).
//
// The profile functions keep their values in a private profile file,
// m_pszProfileName: "<exe name>.INI" (in the Windows folder) unless the
// program sets another before using them. See CProfileFile for the value
// forms. The string members are malloc'ed, so the class library's idiom
// free((void*)m_pszProfileName); m_pszProfileName = _strdup(...) works; a
// program may also point them at strings that outlive the application.
#pragma once

#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"
#include "platform/win32/ccmdtarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance;
  LPTSTR m_lpCmdLine;
  int m_nCmdShow;
  LPCTSTR m_pszAppName;
  LPCTSTR m_pszExeName;
  LPCTSTR m_pszProfileName;
  CWnd* m_pMainWnd;

  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();
  // Called while the message queue is empty, with a count that grows until a
  // message arrives; return TRUE for more calls. The default deletes the
  // temporary handle wrappers (see CHandleMap) and returns FALSE.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual CWnd* GetMainWnd();
  // One message of the loop (see AfxPumpMessage); FALSE for WM_QUIT, whose
  // exit code becomes the program's.
  virtual BOOL PumpMessage();

  // The default printer's settings, looked up afresh at every call (the
  // default printer may change while the program runs): fills hDevMode and
  // hDevNames of pPrintDlg with handles the application owns and frees.
  // FALSE when there is no printer.
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);

  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  // A null value removes the entry, a null entry the whole section.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  // On success *ppData is a new[] buffer of *pBytes bytes that the caller
  // frees with delete[]; otherwise it is null and *pBytes 0.
  BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // From the resources of the program, and the system's own.
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
  HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

  DECLARE_MESSAGE_MAP()

 private:
  friend int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

  // Sets the members the program entry fills in.
  void SetUpFromEntry(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);
  static LPTSTR DuplicateString(const char* text);
  void FreeOwnedString(LPCTSTR current, LPTSTR owned);

  // The strings this object allocated; freed only if still in place.
  LPTSTR m_ownedAppName = nullptr;
  LPTSTR m_ownedExeName = nullptr;
  LPTSTR m_ownedProfileName = nullptr;
  int m_nExitCode = 0;
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
};

// The program's one application object, or null before it is constructed.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The body of the program entry; WinMain calls it.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
