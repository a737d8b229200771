// One laid-out paragraph: its margins, height and base language.
#pragma once

class CCParagInfo {
 public:
  CCParagInfo() = default;
  CCParagInfo(const CCParagInfo& other) = default;
  CCParagInfo& operator=(const CCParagInfo& other) = default;
  virtual ~CCParagInfo() = default;

  // The height is the layout's running sum and is left as it is.
  void Clear() {
    nLeftMargin = 0;
    nRightMargin = 0;
    nParagNo = -1;
    nLanguage = 0;
  }

  int nLeftMargin = 0;
  int nRightMargin = 0;
  int nHeight = 0;
  int nParagNo = -1;
  int nLanguage = 0;  // 2 lays the paragraph out left-to-right
};
