#include "tests/setup/wizardprocess.h"

#include <cstring>
#include <functional>

#include "tools/launch/childprocess.h"

namespace {

const char kWizardTitle[] = "CorvanelNotes Setup";

struct WindowSearch {
  DWORD processId;
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM lParam) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (!::IsWindowVisible(window)) return TRUE;
  // On a virtual desktop the program is a child of explorer, whose process
  // this object knows: every window of that desktop counts there.
  if (search->processId && owner != search->processId) return TRUE;
  char className[64] = "";
  ::GetClassNameA(window, className, sizeof className);
  if (std::strcmp(className, search->className) == 0) search->found.push_back(window);
  return TRUE;
}

}  // namespace

CWizardProcess::CWizardProcess(const std::string& programPath, const std::string& tail, const std::string& desktop) {
  std::string line = "\"" + programPath + "\"" + tail;
  if (!desktop.empty()) line = "explorer.exe /desktop=" + desktop + " " + line;
  m_job = ::CreateJobObjectA(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (m_job && !::SetInformationJobObject(m_job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    ::CloseHandle(m_job);
    m_job = nullptr;
  }
  // Started suspended so that it is in the job before it can start anything.
  DWORD error = 0;
  if (!StartWithCommandLine(line, &m_process, &error, CREATE_SUSPENDED)) {
    m_process = PROCESS_INFORMATION{};
  } else {
    if (m_job) ::AssignProcessToJobObject(m_job, m_process.hProcess);
    ::ResumeThread(m_process.hThread);
  }
  if (!desktop.empty()) {
    const std::string name = desktop.substr(0, desktop.find(','));
    // The desktop is made by explorer; it is there once it answers.
    WaitUntil(10000, [&] {
      m_desktop = ::OpenDesktopA(name.c_str(), 0, FALSE, GENERIC_ALL);
      return m_desktop != nullptr;
    });
  }
}

CWizardProcess::~CWizardProcess() {
  if (m_job) ::TerminateJobObject(m_job, 1);
  if (m_process.hProcess) {
    if (IsRunning()) ::TerminateProcess(m_process.hProcess, 1);
    ::WaitForSingleObject(m_process.hProcess, 10000);
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
  }
  if (m_job) ::CloseHandle(m_job);
  if (m_desktop) ::CloseDesktop(m_desktop);
}

void CWizardProcess::OnProgramDesktop(const std::function<void()>& work) const {
  // Windows of another desktop show their state only to a thread on that
  // desktop; a thread without windows of its own may move there and back.
  HDESK home = m_desktop ? ::GetThreadDesktop(::GetCurrentThreadId()) : nullptr;
  if (m_desktop && !::SetThreadDesktop(m_desktop)) return;
  work();
  if (home) ::SetThreadDesktop(home);
}

bool CWizardProcess::IsRunning() const {
  return m_process.hProcess && ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<HWND> CWizardProcess::Windows(const char* className) const {
  WindowSearch search = {m_desktop ? 0 : m_process.dwProcessId, className, {}};
  OnProgramDesktop([&] { ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search)); });
  return search.found;
}

HWND CWizardProcess::WaitForWizard(DWORD timeoutMs) {
  HWND wizard = nullptr;
  WaitUntil(timeoutMs, [&] {
    // The platform's message boxes carry the program's name as their
    // title too; the wizard is the one that holds the tab windows.
    for (HWND window : Windows("#32770")) {
      char title[64] = "";
      ::GetWindowTextA(window, title, sizeof title);
      if (std::strcmp(title, kWizardTitle) != 0) continue;
      OnProgramDesktop([&] {
        if (!ChildWindows(window, "CCTabWin").empty()) wizard = window;
      });
    }
    return wizard != nullptr || !IsRunning();
  });
  return wizard;
}

HWND CWizardProcess::WaitForWindow(const char* className, HWND except, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil(timeoutMs, [&] {
    for (HWND window : Windows(className))
      if (window != except) found = window;
    return found != nullptr || !IsRunning();
  });
  return found;
}

bool CWizardProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  if (!m_process.hProcess || ::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  if (exitCode) ::GetExitCodeProcess(m_process.hProcess, exitCode);
  return true;
}

bool CWizardProcess::BringToFront(HWND window, DWORD timeoutMs) const {
  if (m_desktop) return ::SetForegroundWindow(window) != FALSE;
  return WaitUntil(timeoutMs, [&] {
    if (::GetForegroundWindow() == window) return true;
    ::SetForegroundWindow(window);
    return false;
  });
}

HWND CWizardProcess::FocusWindow() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(m_process.dwThreadId, &info)) return nullptr;
  return info.hwndFocus;
}

bool WaitUntil(DWORD timeoutMs, const std::function<bool()>& done) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (done()) return true;
    if (::GetTickCount() - start > timeoutMs) return false;
    ::Sleep(20);
  }
}

namespace {

struct ChildSearch {
  const char* text;
  std::vector<ChildWindow> found;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM lParam) {
  ChildSearch* search = reinterpret_cast<ChildSearch*>(lParam);
  // Windows the item pool keeps hidden between loans are not on the screen.
  if (!::IsWindowVisible(window)) return TRUE;
  char text[128] = "";
  ::GetWindowTextA(window, text, sizeof text);
  if (std::strcmp(text, search->text) != 0) return TRUE;
  ChildWindow child = {window, {}};
  ::GetWindowRect(window, &child.rect);
  search->found.push_back(child);
  return TRUE;
}

}  // namespace

std::vector<ChildWindow> ChildWindows(HWND parent, const char* windowText) {
  ChildSearch search = {windowText, {}};
  ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
