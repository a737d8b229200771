// The setup program started as the setup engine starts it (its quoted path
// and an exact command line behind it), for tests that drive it as a user
// would and look at what it shows and writes. The program still running when
// the object goes is ended, with every process it started: one left behind
// would keep the test runner's output pipe open until the runner's timeout.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CWizardProcess {
 public:
  // Starts programPath with tail behind its quoted path; with desktop, on a
  // virtual desktop of that name and size ("name,WxH") through the system's
  // explorer, which then is the process this object waits for.
  CWizardProcess(const std::string& programPath, const std::string& tail, const std::string& desktop = "");
  ~CWizardProcess();
  CWizardProcess(const CWizardProcess&) = delete;
  CWizardProcess& operator=(const CWizardProcess&) = delete;

  bool Started() const { return m_process.hProcess != nullptr; }
  // The wizard's window once it is shown, or null when none shows within
  // the time.
  HWND WaitForWizard(DWORD timeoutMs = 30000);
  // A shown top-level window of the program of the class (a message box is
  // "#32770") other than except; null when none shows within the time.
  HWND WaitForWindow(const char* className, HWND except, DWORD timeoutMs = 30000);
  // True when the program ended within the time; its exit code then.
  bool WaitForExit(DWORD timeoutMs = 30000, DWORD* exitCode = nullptr);
  bool IsRunning() const;
  // Makes the program's window the foreground window and waits until the
  // system has it so: keys sent before then go to whichever window had the
  // keyboard. Whether it came to the front within the time.
  bool BringToFront(HWND window, DWORD timeoutMs = 30000) const;
  // The window that has the keyboard focus in the program's thread.
  HWND FocusWindow() const;
  // The program's shown top-level windows of the class.
  std::vector<HWND> Windows(const char* className) const;

 private:
  // Runs the work on the program's desktop.
  void OnProgramDesktop(const std::function<void()>& work) const;

  HDESK m_desktop = nullptr;
  // Holds the started process and whatever it starts (explorer's program on
  // a virtual desktop); closing it ends them all, even when the test dies.
  HANDLE m_job = nullptr;
  PROCESS_INFORMATION m_process = {};
};

// Asks done until it holds or the time is over; whether it held.
bool WaitUntil(DWORD timeoutMs, const std::function<bool()>& done);

// The shown child windows with the window text and their rectangles on the
// screen, in the order the system keeps them. The library's controls take
// their class name as window text ("CCButton").
struct ChildWindow {
  HWND window;
  RECT rect;
};
std::vector<ChildWindow> ChildWindows(HWND parent, const char* windowText);
