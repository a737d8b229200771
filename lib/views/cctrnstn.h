// A screen transition: a window goes from the picture it shows now (the old
// one, taken from the screen) to a new picture that the caller has drawn into
// the DC that Begin returns, by one of 43 effects (slides, pushes, wipes,
// blinds, strips, a checkerboard, random blocks, squeezes, irises, boxes, a
// soft edge).
//
// An effect runs on a 5 ms thread timer inside a local message loop and is
// paced by the clock, so that it lasts the given number of milliseconds. One
// transition runs at a time; a second Run while one runs shows its new
// picture at once. The run ends early when it is stopped, when the loop meets
// WM_QUIT (which it posts again for the program's own loop) or when the
// window goes away; unless the window went away it ends showing the whole new
// picture.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/gui.h"

class CCBitSet;

class CCTransition {
 public:
  enum { KIND_COUNT = 43, MAX_BLOCKS_PER_SIDE = 150 };

  CCTransition(int nWidth, int nHeight);
  ~CCTransition();
  CCTransition(const CCTransition&) = delete;
  CCTransition& operator=(const CCTransition&) = delete;

  // The DC to draw the new picture into: a memory picture of the window's
  // client size. Null when the window has none.
  CDC* Begin(CWnd* pWnd);
  void Run(int nKind, int nDuration, int nCount);
  // Picks from the slides, pushes and squeezes: 0..7, 12..19, 23, 24.
  void RunRandom(int nDuration, int nCount);
  // Picks from the strips, blocks, blinds, irises and boxes: 8..11, 20..22,
  // 26..40, 42.
  void RunRandom2(int nDuration, int nCount);
  // Picks from the kinds allowed (all, until ClearAllowed); nothing when none is.
  void RunRandomAllowed(int nDuration, int nCount);
  void Allow(int nKind);
  void ClearAllowed();
  void Stop() { bStop = 1; }
  bool IsDone() const { return bDone != 0; }
  // The window went away during the run; nothing more was drawn.
  bool IsAborted() const { return bAborted != 0; }
  int GetKind() const { return nKind; }

  static void CALLBACK TimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);

 private:
  // A memory DC with a bitmap of its own selected; both go with it.
  class Picture;

  void RunFrom(const CCBitSet& kinds, int nDuration, int nCount);
  void Prepare();
  bool PicturesAlive() const;
  void Tick();
  // One step of the effect; its progress as fCur of fTotal.
  void Step(double& fCur, double& fTotal);
  void Reveal(int x, int y, int w, int h);
  void FromNew(int x, int y, int w, int h, int sx, int sy);
  void FromOld(int x, int y, int w, int h, int sx, int sy);
  void ShowFrame();
  void StepRandomBlocks(double& fCur, double& fTotal);
  void StepSoftWipe();
  void DrawIris(bool bOldInside, int left, int top, int right, int bottom);
  void ShowAll();

  BYTE bAborted = 0;
  BYTE bDone = 1;
  BYTE bRunning = 0;
  BYTE bStop = 0;
  std::unique_ptr<CCBitSet> pBlockSet;
  std::unique_ptr<CCBitSet> pAllowed;
  std::unique_ptr<Picture> pNewDc;
  int nKind = 0;
  std::unique_ptr<CClientDC> pClientDc;
  HWND hWnd = nullptr;  // the window of pClientDc
  CDC* pScreen = nullptr;
  CDC* pNew = nullptr;
  std::unique_ptr<Picture> pOld;
  std::unique_ptr<Picture> pFrame;  // where composite steps build their frame
  CRect rcAll{0, 0, 0, 0};
  DWORD dwStart = 0;
  int nCell = 0;
  int nCell2 = 0;
  int nX = 0;
  int nY = 0;
  int nCount = 0;
  int nHeight;
  int nSleep = 0;
  int nStep = 1;
  int nTicks = 0;
  UINT_PTR nTimerId = 0;
  int nDuration = 1000;
  int nWidth;
  double fRatio = 1;
};
