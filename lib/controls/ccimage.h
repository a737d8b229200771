// A skinned picture: the pixels of the image layer with a file name, lazy
// loading and a draw offset. Every picture a control draws is one of these
// (or a part cut out of one), and the two drawing routines here are the only
// way pixels reach a device: a source rectangle composed over what is on the
// device (transparency, alpha) and a stretched copy through a DIB section.
//
// No control owns the pictures it draws; whoever creates one deletes it.
#pragma once

#include <windows.h>

#include <string>

#include "platform/gui.h"
#include "platform/image/cimagedata.h"

class CCImage : public CImageData {
 public:
  // An empty picture that counts as loaded; filled by the caller or by Crop.
  CCImage();
  // A file-backed picture. With loadNow the file is read at once and the
  // picture counts as loaded whether or not the read succeeded; without it
  // the file is read at the first draw. With readInPlace the pixels are read
  // in place from the mapped file, which stays mapped while the picture
  // lives (see CImageData).
  CCImage(const char* fileName, DWORD imageType, bool loadNow, bool readInPlace = false);
  // A copy of pixels, palette, transparency and alpha.
  explicit CCImage(const CImageData& source);
  ~CCImage() override;

  virtual void Load();
  virtual void Unload();
  virtual WORD GetFrameCount() { return 1; }
  virtual bool IsAnimationDone() { return true; }
  virtual int GetHeight() { return CImageData::GetHeight(); }
  virtual int GetWidth() { return CImageData::GetWidth(); }
  virtual bool IsAnimated() { return false; }
  virtual void Rewind() {}
  // Draws the cx by cy rectangle at (sx, sy) of the picture at (x, y) plus
  // the draw offset; 0 for cx or cy means the picture's own size. SRCCOPY
  // composes (transparency, alpha); any other operation goes through a
  // device bitmap. Answers 1 when something could be drawn, 0 otherwise.
  virtual int Draw(HDC dc, short x, short y, short cx, short cy, short sx, short sy, DWORD rop);
  // Scales the sw by sh rectangle at (sx, sy) into cx by cy at (x, y) plus
  // the offset. Pictures with transparency or alpha are not stretched.
  virtual int DrawStretch(HDC dc, short x, short y, short cx, short cy, short sx, short sy, short sw, short sh);
  virtual int Animate(DWORD /*tickCount*/) { return 0; }

  void SetOffset(short x, short y) {
    m_offsetX = x;
    m_offsetY = y;
  }
  short GetOffsetX() const { return m_offsetX; }
  short GetOffsetY() const { return m_offsetY; }
  CCImage* SetFrame(long frame) {
    CImageData::SetFrame(frame);
    return this;
  }
  bool IsLoaded() const { return m_loaded; }
  // dest is inclusive on all four sides, as a part's rectangle.
  int DrawInRect(HDC dc, CRect dest, short sx, short sy, DWORD rop);
  // −1 for either leaves the picture as it is.
  bool Colorize(short hue, short saturation);

 protected:
  // The compose and stretch routines work on this picture's own pixels;
  // callers have applied the offset already.
  int Compose(HDC dc, int x, int y, int w, int h, int sx, int sy);
  // Drawing only reads the pixels: through this view a picture whose pixels
  // are read in place from its file keeps them there.
  const CImageData& Pixels() const { return *this; }
  int Stretch(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int sw, int sh, int bottomRow);

  short m_offsetX = 0;
  short m_offsetY = 0;
  bool m_loaded = true;
  bool m_hasFileName = false;
  bool m_readInPlace = false;
  std::string m_fileName;
};
