// A hidden window that a control under test reports to: it records every
// private message (WM_USER and above, below the registered ones) that
// reaches it, in order.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui.h"

struct HeardMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class CListenerWindow : public CWnd {
 public:
  CListenerWindow();
  ~CListenerWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The wParam of each message heard with this number, in order.
  std::vector<WPARAM> Codes(UINT message) const;

  std::vector<HeardMessage> heard;
  // Called for each message heard, after it was recorded.
  std::function<void(const HeardMessage&)> onHeard;
};
