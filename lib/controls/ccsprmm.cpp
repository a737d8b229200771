/*
 * Puts a state check in front of the device operations of a media clip: a call made in the wrong
 * state records one of the class's own codes and returns FALSE without reaching the device. An
 * accepted call clears the error, runs the device operation and lets CheckResult judge the answer.
 * SetPosition alone goes to the device whatever the state is.
 */
#include "lib/controls/ccsprmm.h"

CCSuperMM::CCSuperMM(const char* fileName, int value) {
  if (fileName) Attach(fileName, value);
  // A failed attach while constructing leaves no error behind.
  m_error = 0;
}

CCSuperMM::~CCSuperMM() = default;

BOOL CCSuperMM::Attach(const char* fileName, int value) {
  if (m_state != stNoInput) {
    m_error = kErrMustDetach;
    return FALSE;
  }
  m_error = 0;
  m_hasInput = fileName != nullptr;
  m_inputName = fileName ? fileName : "";
  m_inputValue = value;
  m_state = stStopped;
  BOOL result = CheckResult(DeviceOpen());
  // The state is already stopped while the device opens, so a failed open has to return to no
  // input; otherwise the next Attach would be refused with kErrMustDetach.
  if (!result) DropInput();
  return result;
}

BOOL CCSuperMM::Reattach() {
  if (m_state != stNoInput) {
    m_error = kErrMustDetach;
    return FALSE;
  }
  // DropInput clears the name but SetState keeps it, so after DropInput this attaches null.
  std::string name = m_inputName;
  bool hadName = m_hasInput;
  return Attach(hadName ? name.c_str() : nullptr, 0);
}

BOOL CCSuperMM::Play(int from) {
  if (m_state != stStopped && m_state != stPaused) {
    m_error = kErrPlayState;
    return FALSE;
  }
  m_error = 0;
  // Only a stopped clip uses from: Play(500) on a paused one resumes it and ignores the 500.
  BOOL result = m_state == stStopped ? CheckResult(DevicePlay(from)) : CheckResult(DeviceResume());
  if (result) m_state = stPlaying;
  return result;
}

BOOL CCSuperMM::Pause() {
  if (m_state != stPlaying) {
    m_error = kErrNotPlaying;
    return FALSE;
  }
  m_error = 0;
  m_state = stPaused;
  return CheckResult(DevicePause());
}

BOOL CCSuperMM::Stop() {
  if (m_state != stPlaying && m_state != stPaused) {
    m_error = kErrStopState;
    return FALSE;
  }
  m_error = 0;
  return CheckResult(DeviceStop());
}

BOOL CCSuperMM::Seek(int position) {
  if (m_state != stStopped && m_state != stPlaying) {
    m_error = kErrSeekState;
    return FALSE;
  }
  m_error = 0;
  if (!CheckResult(DeviceSeek(position))) return FALSE;
  // A playing clip is started again at the new position; a stopped one is only moved.
  if (m_state == stPlaying) return CheckResult(DevicePlay(position));
  return TRUE;
}

BOOL CCSuperMM::SetPosition(int position) {
  m_error = 0;
  return CheckResult(DeviceSeek(position));
}

BOOL CCSuperMM::Control1(int value) {
  if (m_state == stNoInput) {
    m_error = kErrNoInput;
    return FALSE;
  }
  m_error = 0;
  return CheckResult(DeviceControl1(value));
}

BOOL CCSuperMM::Control2(int value) {
  if (m_state == stNoInput) {
    m_error = kErrNoInput;
    return FALSE;
  }
  m_error = 0;
  return CheckResult(DeviceControl2(value));
}

// kErrNoInput is the lowest of the class's own codes, so a smaller m_error, 0 included, passes the
// question to the device.
DWORD CCSuperMM::GetLastError() { return m_error >= kErrNoInput ? m_error : DeviceLastError(); }

const char* CCSuperMM::GetErrorText(DWORD code) {
  if (code < kErrNoInput) return DeviceErrorText(code);
  switch (code) {
    case kErrNoInput:
    case kErrNotPlaying:
      return "No playing input is availbale";
    case kErrMustDetach:
      return "The Current Input shuld first detach";
    case kErrSeekState:
    case kErrPlayState:
      return "The Input should attach but not in playing mode";
    case kErrStopState:
      return "No input availbale in playing or pause mode";
    default:
      return "Invalid Error ID";
  }
}
