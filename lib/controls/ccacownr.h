// What the auto-complete drop-down needs of the search box that made it:
// every close goes through the box, which keeps the open flag and the mouse
// capture; and the box's window, over which the pointer shows the I-beam
// even while the drop-down holds the capture. The box lives in a library
// above the controls, so the drop-down knows it only through this.
#pragma once

class CWnd;

class CCAutoCompleteOwner {
 public:
  virtual void CloseDropDown() = 0;
  virtual CWnd* GetOwnerWnd() = 0;

 protected:
  ~CCAutoCompleteOwner() = default;
};
