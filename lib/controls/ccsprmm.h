// The interface of a media clip that a picture button restarts on press or
// click. It holds the state machine, the attached input and the error code;
// a derived class does the playing through the pure device operations.
#pragma once

#include <windows.h>

#include <string>

class CCSuperMM {
 public:
  enum State { stNoInput = 0, stStopped = 1, stPlaying = 2, stPaused = 3 };
  static const DWORD kErrNoInput = 0x70000000;
  static const DWORD kErrMustDetach = 0x70000001;
  static const DWORD kErrNotPlaying = 0x70000002;
  static const DWORD kErrSeekState = 0x70000003;
  static const DWORD kErrPlayState = 0x70000004;
  static const DWORD kErrStopState = 0x70000005;

  CCSuperMM(const char* fileName, int value);
  virtual ~CCSuperMM();
  CCSuperMM(const CCSuperMM&) = delete;
  CCSuperMM& operator=(const CCSuperMM&) = delete;

  BOOL Attach(const char* fileName, int value);
  BOOL Reattach();
  BOOL Play(int from);
  BOOL Pause();
  BOOL Stop();
  BOOL Seek(int position);
  BOOL SetPosition(int position);
  BOOL Control1(int value);
  BOOL Control2(int value);
  DWORD GetLastError();
  const char* GetErrorText(DWORD code);
  const char* GetLastErrorText() { return GetErrorText(GetLastError()); }
  void ClearError() { m_error = 0; }
  int GetState() const { return m_state; }
  const char* GetInputName() const { return m_hasInput ? m_inputName.c_str() : nullptr; }
  int GetInputValue() const { return m_inputValue; }

 protected:
  virtual const char* DeviceErrorText(DWORD code) = 0;
  virtual DWORD DeviceLastError() = 0;
  virtual DWORD DeviceControl1(int value) = 0;
  virtual DWORD DeviceControl2(int value) = 0;
  virtual BOOL CheckResult(DWORD result) = 0;
  virtual DWORD DeviceOpen() = 0;
  virtual DWORD DevicePause() = 0;
  virtual DWORD DeviceResume() = 0;
  virtual DWORD DeviceSeek(int position) = 0;
  virtual DWORD DevicePlay(int from) = 0;
  virtual DWORD DeviceStop() = 0;

  // A derived class that detaches its input, or whose stop returns to the
  // stopped state, sets the state itself.
  void SetState(int state) { m_state = state; }
  void DropInput() {
    m_hasInput = false;
    m_inputName.clear();
    m_state = stNoInput;
  }

 private:
  int m_inputValue = 0;
  DWORD m_error = 0;
  int m_state = stNoInput;
  bool m_hasInput = false;
  std::string m_inputName;
};
