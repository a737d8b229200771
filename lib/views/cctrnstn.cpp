/*
 * Animates a window from its old picture to a new one by copying rectangles between memory
 * pictures and the screen. The caller draws into the DC that Begin returns, then calls Run or one
 * of the random pickers. Run captures the old picture, lets Prepare set the starting values of the
 * kind, and dispatches messages while TimerProc calls Tick. Tick performs one Step, compares its
 * progress with the clock and sets nStep for the next one. The fields nX, nY, nCell and nCell2
 * carry the position between steps, and their meaning depends on the kind.
 */
#include "lib/views/cctrnstn.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccmemdc.h"

namespace {

// The one transition that runs; the timer procedure works on it.
CCTransition* s_pRunning = nullptr;

// Windows may deliver the ticks further apart than this, so Tick measures time by the clock and
// does not count ticks.
const int kTimerMs = 5;
// The soft wipe blends this many columns at its edge.
const int kSoftEdge = 10;

// Kinds of the random choices.
const int kRandomKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24};
// Kinds 25 and 41 are in neither list; they come up through Run or RunRandomAllowed.
const int kRandom2Kinds[] = {8,  9,  10, 11, 20, 21, 22, 26, 27, 28, 29, 30,
                             31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42};

// Effects that start at position 0 ask for an empty rectangle in their first step, and so does a
// strip nStep wide when Tick has set nStep to 0. Such calls draw nothing.
void Copy(HDC to, int x, int y, int w, int h, HDC from, int sx, int sy) {
  if (w > 0 && h > 0) ::BitBlt(to, x, y, w, h, from, sx, sy, SRCCOPY);
}

}  // namespace

class CCTransition::Picture {
 public:
  Picture(CDC* pReference, int width, int height) : m_dc(pReference) {
    // The bitmap is made compatible with the reference DC, because a fresh memory DC holds a
    // monochrome bitmap and would yield another. A side of 0 is raised to 1, so that an empty
    // client area still gets a bitmap of the right format.
    if (m_bitmap.CreateCompatibleBitmap(pReference, std::max(1, width), std::max(1, height)))
      m_old = ::SelectObject(m_dc.GetSafeHdc(), static_cast<HBITMAP>(m_bitmap));
  }
  ~Picture() {
    if (m_old != nullptr) ::SelectObject(m_dc.GetSafeHdc(), m_old);
  }
  // m_old is set only when a bitmap was created and selected, so it also tells whether the picture
  // can be used.
  bool IsValid() const { return m_old != nullptr; }
  CDC* Dc() { return &m_dc; }
  HDC Hdc() const { return m_dc.GetSafeHdc(); }
  HBITMAP Bitmap() const { return static_cast<HBITMAP>(m_bitmap); }

 private:
  CCMemDc m_dc;
  CBitmap m_bitmap;  // declared after the DC: it goes first, once deselected
  HGDIOBJ m_old = nullptr;
};

CCTransition::CCTransition(int width, int height)
    : pAllowed(new CCBitSet(KIND_COUNT)), nHeight(std::max(0, height)), nWidth(std::max(0, width)) {
  pAllowed->SetAll();
}

CCTransition::~CCTransition() {
  if (s_pRunning == this) s_pRunning = nullptr;
}

// The raw pointers are cleared before the objects they point into. They are set again only at the
// end, so after a failure both are null and Run has nothing to draw. The picture gets the client's
// size, while the effects work on the width and height given to the constructor.
CDC* CCTransition::Begin(CWnd* pWnd) {
  pScreen = pNew = nullptr;
  pNewDc.reset();
  pClientDc.reset();
  hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
  if (hWnd == nullptr) {
    REPORT_ERROR("Transition Error : No window to show the transition in");
    return nullptr;
  }
  pClientDc.reset(new CClientDC(pWnd));
  CRect client(0, 0, 0, 0);
  pWnd->GetClientRect(&client);
  pNewDc.reset(new Picture(pClientDc.get(), client.Width(), client.Height()));
  if (pClientDc->GetSafeHdc() == nullptr || !pNewDc->IsValid()) {
    REPORT_ERROR("Transition Error : No picture for the window\nWidth : %d", client.Width());
    pNewDc.reset();
    pClientDc.reset();
    return nullptr;
  }
  pNew = pNewDc->Dc();
  pScreen = pClientDc.get();
  return pNew;
}

void CCTransition::Allow(int kind) {
  if (kind >= 0 && kind < KIND_COUNT) pAllowed->Set(kind, TRUE);
}

void CCTransition::ClearAllowed() { pAllowed->ClearAll(); }

// Draws kinds until one is in the set, which gives each kind in it the same chance. An empty set
// has to return first, or the loop would never end.
void CCTransition::RunFrom(const CCBitSet& kinds, int duration, int count) {
  ASSERT(pNew != nullptr && pScreen != nullptr);
  if (kinds.IsEmpty()) return;
  // Seeding here also replaces the fixed seed that StepRandomBlocks leaves behind.
  srand((unsigned)time(nullptr));
  int kind = rand() % KIND_COUNT;
  while (!kinds.IsSet(kind)) kind = rand() % KIND_COUNT;
  Run(kind, duration, count);
}

void CCTransition::RunRandom(int duration, int count) {
  CCBitSet kinds(KIND_COUNT);
  for (int kind : kRandomKinds) kinds.Set(kind, TRUE);
  RunFrom(kinds, duration, count);
}

void CCTransition::RunRandom2(int duration, int count) {
  CCBitSet kinds(KIND_COUNT);
  for (int kind : kRandom2Kinds) kinds.Set(kind, TRUE);
  RunFrom(kinds, duration, count);
}

void CCTransition::RunRandomAllowed(int duration, int count) {
  // Only the 43 kinds: the set's spare bits are never picked.
  CCBitSet kinds(KIND_COUNT);
  for (int kind = 0; kind < KIND_COUNT; ++kind) kinds.Set(kind, pAllowed->IsSet(kind));
  RunFrom(kinds, duration, count);
}

// Messages dispatched during a run can destroy the window, so this is asked before each step and
// before the final copy. GetObjectType returns 0 for a handle that is no longer a GDI object.
bool CCTransition::PicturesAlive() const {
  return pScreen != nullptr && pNew != nullptr && ::IsWindow(hWnd) && ::GetObjectType(pScreen->GetSafeHdc()) != 0 &&
         ::GetObjectType(pNew->GetSafeHdc()) != 0;
}

void CCTransition::ShowAll() { Copy(pScreen->GetSafeHdc(), 0, 0, nWidth, nHeight, pNew->GetSafeHdc(), 0, 0); }

// Returns when the effect has ended, but dispatches window messages meanwhile, so handlers of the
// program run in the middle of it. A nested call on this object returns at once through bRunning;
// one on another object meets s_pRunning.
void CCTransition::Run(int kind, int duration, int count) {
  if (bRunning) return;
  ASSERT(pNew != nullptr && pScreen != nullptr);
  if (pNew == nullptr || pScreen == nullptr) return;
  if (kind < 0 || kind >= KIND_COUNT) {
    REPORT_ERROR("Transition Error : No such effect\nKind : %d", kind);
    kind = 11;  // the plain copy
  }
  nKind = kind;
  // Both are divisors later, the duration in Tick and the count in Prepare, so neither may be 0.
  nDuration = std::max(1, duration);
  nCount = std::max(1, count);
  bAborted = bStop = 0;
  if (s_pRunning != nullptr || !PicturesAlive()) {
    // Another transition animates (this paint came from its message loop):
    // the new picture is shown at once.
    if (PicturesAlive()) ShowAll();
    bDone = 1;
    return;
  }
  bRunning = 1;
  s_pRunning = this;

  pOld.reset(new Picture(pScreen, nWidth, nHeight));
  pFrame.reset(new Picture(pScreen, nWidth, nHeight));
  // The old picture must be taken before the first step, because the steps draw straight onto the
  // screen it is read from.
  Copy(pOld->Hdc(), 0, 0, nWidth, nHeight, pScreen->GetSafeHdc(), 0, 0);
  Prepare();
  rcAll = CRect(0, 0, nWidth, nHeight);
  dwStart = ::GetTickCount();
  // Without a window the timer gets a new id from the system, which TimerProc compares. Its
  // messages come through this thread's queue, so the steps run inside the loop below.
  nTimerId = ::SetTimer(nullptr, 0, kTimerMs, &CCTransition::TimerProc);
  nTicks = 1;
  bDone = 0;
  nStep = 1;
  nSleep = 0;

  while (!bDone && !bStop && !bAborted) {
    if (!PicturesAlive()) {
      bAborted = 1;
      break;
    }
    MSG msg;
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The program's own loop must still see it.
      ::PostQuitMessage((int)msg.wParam);
      break;
    }
    if (got == -1) break;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  ::KillTimer(nullptr, nTimerId);
  nTimerId = 0;
  pBlockSet.reset();
  // An aborted run draws nothing more and leaves bDone at 0, so IsDone stays false for it.
  if (!bAborted) {
    // Whatever ended the run, the window is left showing the new picture.
    if (PicturesAlive()) ShowAll();
    bDone = 1;
  }
  pFrame.reset();
  pOld.reset();
  bRunning = 0;
  s_pRunning = nullptr;
}

void CALLBACK CCTransition::TimerProc(HWND, UINT, UINT_PTR nIdEvent, DWORD) {
  // A timer message already queued can still arrive after KillTimer. The id keeps such a leftover
  // of an earlier run from stepping the present one.
  if (s_pRunning != nullptr && s_pRunning->nTimerId == nIdEvent) s_pRunning->Tick();
}

void CCTransition::Tick() {
  if (bDone || bStop || bAborted) return;
  if (!PicturesAlive()) {
    bAborted = 1;
    return;
  }
  double cur = 0, total = 1;
  Step(cur, total);
  // The total can be a side of the picture, which is 0 for an empty one.
  if (total <= 0) total = 1;
  const double done = cur / total;
  if (done >= 1) bDone = 1;
  // Paced by the clock: behind it the next step is larger, ahead of it the
  // procedure waits.
  const double elapsed = double(::GetTickCount() - dwStart) / nDuration;
  // With a duration of 1000 ms and a total of 800, a position of 200 after 500 ms is 0.25 done
  // against 0.5 elapsed, so the next step is 0.25 * 800 = 200. At position 600 it is 0.25 ahead:
  // the next step is 0 and the wait is 250 ms.
  if (done < elapsed) {
    nStep = int((elapsed - done) * total);
    nSleep = 0;
  } else if (done > elapsed) {
    nStep = 0;
    nSleep = int((done - elapsed) * nDuration);
  }
  ++nTicks;
  // The wait holds up the message loop too, since both run on this thread.
  if (nSleep > 0 && !bDone) ::Sleep(std::min(nSleep, nDuration));
}

// Kinds without a case start from position 0 and need no cell size.
void CCTransition::Prepare() {
  const int W = nWidth, H = nHeight;
  const int c = nCount;
  nX = nY = 0;
  nCell = nCell2 = 0;
  fRatio = W > 0 ? double(H) / W : 1;
  switch (nKind) {
    case 8:
      // The added 1 makes the strips cover the remainder of the division: a height of 100 in 8
      // strips gives 13, and 8 * 13 = 104 reaches past the edge.
      nCell = H / c + 1;
      break;
    case 9:
      nCell = W / c + 1;
      break;
    case 10:
      // nCount itself is lowered, because StepRandomBlocks derives the block numbers from it. The
      // set holds one bit per block, at most 150 * 150 = 22500.
      nCount = std::min(c, (int)MAX_BLOCKS_PER_SIDE);
      pBlockSet.reset(new CCBitSet(nCount * nCount));
      nCell = W / nCount + 1;
      nCell2 = H / nCount + 1;
      nY = nCount * nCount;
      break;
    case 20:
      nCell = H / c + 1;
      break;
    case 21:
      nCell = W / c + 1;
      nCell2 = H / c + 1;
      break;
    case 22:
      nCell = W / c + 1;
      break;
    case 23:
    case 36:
      // For these kinds nCell is the width still left to the old picture; it shrinks as nX grows.
      // Kinds 24 and 42 do the same with the height.
      nCell = W;
      nCell2 = H;
      break;
    case 24:
    case 42:
      nCell = H;
      nCell2 = W;
      break;
    case 26:
    case 37:
      nCell = W / 2;
      nCell2 = H / 2;
      // The shorter side starts outside the picture so that the first box is square. For 800 by
      // 600, nY is 300 - 400 = -100 and the box runs from (0, -100) to (800, 700). Kind 26 moves x
      // and y by equal steps, so its iris stays a circle.
      if (H / 2 < W / 2)
        nY = H / 2 - W / 2;
      else
        nX = W / 2 - H / 2;
      break;
    case 27:
    case 28:
    case 39:
    case 40:
      // nX counts down from the half width in these kinds, so Step reports W / 2 - x as the
      // progress.
      nCell = nX = W / 2;
      nCell2 = nY = H / 2;
      break;
    default:
      break;
  }
}

void CCTransition::Reveal(int x, int y, int w, int h) {
  Copy(pScreen->GetSafeHdc(), x, y, w, h, pNew->GetSafeHdc(), x, y);
}

void CCTransition::FromNew(int x, int y, int w, int h, int sx, int sy) {
  Copy(pScreen->GetSafeHdc(), x, y, w, h, pNew->GetSafeHdc(), sx, sy);
}

void CCTransition::FromOld(int x, int y, int w, int h, int sx, int sy) {
  Copy(pScreen->GetSafeHdc(), x, y, w, h, pOld->Hdc(), sx, sy);
}

void CCTransition::ShowFrame() { Copy(pScreen->GetSafeHdc(), 0, 0, nWidth, nHeight, pFrame->Hdc(), 0, 0); }

// Builds the step in pFrame and copies it to the screen once, so the picture underneath never
// flashes through. One picture fills the frame and the other is drawn over it through an elliptic
// clip. The clip is taken off again, or the next step's background would be cut by it.
void CCTransition::DrawIris(bool bOldInside, int left, int top, int right, int bottom) {
  const HDC frame = pFrame->Hdc();
  Copy(frame, 0, 0, nWidth, nHeight, bOldInside ? pNew->GetSafeHdc() : pOld->Hdc(), 0, 0);
  HRGN iris = ::CreateEllipticRgn(left, top, right, bottom);
  if (iris != nullptr) {
    ::SelectClipRgn(frame, iris);
    Copy(frame, 0, 0, nWidth, nHeight, bOldInside ? pOld->Hdc() : pNew->GetSafeHdc(), 0, 0);
    ::SelectClipRgn(frame, nullptr);
    ::DeleteObject(iris);
  }
  ShowFrame();
}

void CCTransition::StepRandomBlocks(double& fCur, double& fTotal) {
  const int c = nCount;
  const int blocks = c * c;
  // Random draws hit shown blocks more and more often, so past 95 percent the rest appears at
  // once. With 10 blocks a side, that is when nX exceeds 95 of 100.
  const int limit = blocks * 95 / 100;
  // Blocks are numbered down the columns: with 10 a side, block 37 is in column 3, row 7.
  auto revealBlock = [&](int b) { Reveal((b / c) * nCell, (b % c) * nCell2, nCell, nCell2); };
  // The same sequence every step: the blocks shown already are passed over.
  srand(1);
  int added = 0;
  // Bounds the work of one step when the draws keep finding shown blocks, at 464 draws for 100
  // blocks.
  const int maxDraws = 4 * blocks + 64;
  for (int draws = 0; added < nStep && nX + added <= limit && draws < maxDraws; ++draws) {
    // Scales the draw to 0..blocks - 1. The product is widened first, as it need not fit an int
    // where RAND_MAX is large.
    const int b = int((long long)(blocks - 1) * rand() / RAND_MAX);
    if (b < 0 || b >= blocks || pBlockSet->IsSet(b)) continue;
    pBlockSet->Set(b, TRUE);
    revealBlock(b);
    ++added;
  }
  // Counts the blocks asked for, even if the draws ran out before, so the progress moves on; the
  // loop below fills what was missed.
  nX += nStep;
  if (nX > limit) {
    for (int b = 0; b < blocks; ++b)
      if (!pBlockSet->IsSet(b)) revealBlock(b);
    ShowAll();
    bDone = 1;
  }
  fCur = nX;
  fTotal = blocks;
}

// Draws the full wipe in one call, so nDuration and nStep have no influence on its pace. At each x
// the columns to the left are new and the next ten fade from new to old.
void CCTransition::StepSoftWipe() {
  const int W = nWidth, H = nHeight;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = W;
  // A negative height means rows from the top down, so pixel (x, y) lies at index y * W + x.
  info.bmiHeader.biHeight = -H;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> fresh((size_t)W * H), old((size_t)W * H), band((size_t)kSoftEdge * H);
  // The bitmaps are read while they are not selected anywhere else.
  if (::GetDIBits(pNew->GetSafeHdc(), pNewDc->Bitmap(), 0, H, fresh.data(), &info, DIB_RGB_COLORS) == 0 ||
      ::GetDIBits(pOld->Hdc(), pOld->Bitmap(), 0, H, old.data(), &info, DIB_RGB_COLORS) == 0) {
    ShowAll();
    return;
  }
  BITMAPINFO bandInfo = info;
  bandInfo.bmiHeader.biWidth = kSoftEdge;
  for (int x = 0; x <= W && !bStop; ++x) {
    // The band narrows at the right edge and is empty at x = W, where just the new picture is
    // copied. Its rows stay kSoftEdge pixels apart in the buffer even then.
    const int width = std::min(kSoftEdge, W - x);
    for (int y = 0; y < H; ++y) {
      for (int k = 0; k < width; ++k) {
        const DWORD a = fresh[(size_t)y * W + x + k], b = old[(size_t)y * W + x + k];
        DWORD mixed = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          // In column 3 of the band, a new channel of 200 over an old one of 100 gives (200 * 7 +
          // 100 * 3) / 10 = 170.
          const DWORD channel = (((a >> shift) & 0xFF) * (kSoftEdge - k) + ((b >> shift) & 0xFF) * k) / kSoftEdge;
          mixed |= channel << shift;
        }
        band[(size_t)y * kSoftEdge + k] = mixed;
      }
    }
    Reveal(0, 0, x, H);
    if (width > 0)
      ::SetDIBitsToDevice(pScreen->GetSafeHdc(), x, 0, width, H, 0, 0, 0, H, band.data(), &bandInfo, DIB_RGB_COLORS);
  }
}

// In the moving effects the picture is drawn from the position at entry or just advanced, and x or
// y is moved for the next step. What lies beyond the last drawn position is left to the ShowAll at
// the end of Run.
void CCTransition::Step(double& fCur, double& fTotal) {
  const int W = nWidth, H = nHeight, c = nCount, s = nStep;
  int& x = nX;
  int& y = nY;
  // Effects that grow along x, with y following in the picture's ratio.
  auto diagonal = [&]() {
    x += s;
    // Derived from x and not added up, so rounding does not accumulate: in an 800 by 600 picture x
    // = 200 gives y = 150.
    y = int(x * fRatio);
    if (x > W) bDone = 1;
    fCur = x;
    fTotal = W;
  };
  auto alongX = [&]() {
    x += s;
    if (x > W) bDone = 1;
    fCur = x;
    fTotal = W;
  };
  auto alongY = [&]() {
    y += s;
    if (y > H) bDone = 1;
    fCur = y;
    fTotal = H;
  };
  switch (nKind) {
    case 0:
      // The source is the far corner of the new picture, so it slides in whole from the upper
      // left. At x = 200, y = 150 of 800 by 600 the copy starts at (600, 450).
      FromNew(0, 0, x, y, W - x, H - y);
      diagonal();
      break;
    case 1:
      FromNew(W - x, 0, x, y, 0, H - y);
      diagonal();
      break;
    case 2:
      FromNew(W - x, H - y, x, y, 0, 0);
      diagonal();
      break;
    case 3:
      FromNew(0, H - y, x, y, W - x, 0);
      diagonal();
      break;
    case 4:
      FromNew(0, 0, W, y, 0, H - y);
      alongY();
      break;
    case 5:
      FromNew(0, 0, x, H, W - x, 0);
      alongX();
      break;
    case 6:
      FromNew(W - x, 0, x, H, 0, 0);
      alongX();
      break;
    case 7:
      FromNew(0, H - y, W, y, 0, 0);
      alongY();
      break;
    case 8:
      // Even strips wipe from the left, odd ones from the right.
      for (int i = 0; i <= c; i += 2) {
        // Left strips add just the s columns after x; right strips redraw all x columns up to the
        // edge.
        Reveal(x, i * nCell, s, nCell);
        Reveal(W - x, (i + 1) * nCell, x, nCell);
      }
      alongX();
      break;
    case 9:
      // Even columns wipe down, odd ones up.
      for (int i = 0; i <= c; i += 2) {
        Reveal(i * nCell, y, nCell, s);
        Reveal((i + 1) * nCell, H - y, nCell, y);
      }
      alongY();
      break;
    case 10:
      StepRandomBlocks(fCur, fTotal);
      break;
    case 11:
      ShowAll();
      bDone = 1;
      fCur = fTotal = 1;
      break;
    case 12:
      // Kinds 12 to 15 move both pictures. With a height of 600 and y = 200, the new top 200 rows
      // land at row 400 and the old rows from 200 on move to the top.
      FromNew(0, H - y, W, y, 0, 0);
      FromOld(0, 0, W, H - y, 0, y);
      alongY();
      break;
    case 13:
      FromNew(0, 0, x, H, W - x, 0);
      FromOld(x, 0, W - x, H, 0, 0);
      alongX();
      break;
    case 14:
      FromNew(W - x, 0, x, H, 0, 0);
      FromOld(0, 0, W - x, H, x, 0);
      alongX();
      break;
    case 15:
      FromNew(0, 0, W, y, 0, H - y);
      FromOld(0, y, W, H - y, 0, 0);
      alongY();
      break;
    case 16:
      // Kinds 16 to 19 move just the old picture; the new one is uncovered in place.
      Reveal(0, H - y, W, y);
      FromOld(0, 0, W, H - y, 0, y);
      alongY();
      break;
    case 17:
      Reveal(0, 0, x, H);
      FromOld(x, 0, W - x, H, 0, 0);
      alongX();
      break;
    case 18:
      Reveal(W - x, 0, x, H);
      FromOld(0, 0, W - x, H, x, 0);
      alongX();
      break;
    case 19:
      Reveal(0, 0, W, y);
      FromOld(0, y, W, H - y, 0, 0);
      alongY();
      break;
    case 20:
      for (int i = 0; i <= c; ++i) Reveal(0, i * nCell + y, W, s);
      y += s;
      if (y > nCell) bDone = 1;
      fCur = y;
      // The total is the strip height without the added 1, so the progress can reach 1 a row
      // before y passes nCell; the final ShowAll draws that row.
      fTotal = std::max(1, H / c);
      break;
    case 21:
      // A checkerboard: in each column the blocks of its parity wipe from
      // their left edge, the others from their right edge.
      for (int i = 0; i <= c; ++i)
        for (int j = 0; j <= c; ++j) {
          if ((i % 2) == (j % 2))
            Reveal(i * nCell + x, j * nCell2, s, nCell2);
          else
            Reveal((i + 1) * nCell - x - s, j * nCell2, s, nCell2);
        }
      x += s;
      if (x >= nCell) bDone = 1;
      fCur = x;
      fTotal = std::max(1, W / c);
      break;
    case 22:
      for (int i = 0; i <= c + 3; ++i) Reveal(i * nCell + x, 0, s, H);
      x += s;
      if (x > nCell) bDone = 1;
      fCur = x;
      fTotal = std::max(1, W / c);
      break;
    case 23: {
      // The old halves squeezed aside by the new picture from the centre.
      nCell -= s;
      // At nCell = 600 of 800, each old half is squeezed from 400 to 300 columns and the new
      // picture shows between 300 and 500. A large step can take nCell below 0, hence the lower
      // bound.
      const int half = std::max(0, nCell / 2);
      const HDC frame = pFrame->Hdc();
      Copy(frame, 0, 0, W, H, pNew->GetSafeHdc(), 0, 0);
      ::SetStretchBltMode(frame, COLORONCOLOR);
      if (half > 0) {
        ::StretchBlt(frame, 0, 0, half, H, pOld->Hdc(), 0, 0, W / 2, H, SRCCOPY);
        ::StretchBlt(frame, W - half, 0, half, H, pOld->Hdc(), W / 2, 0, W - W / 2, H, SRCCOPY);
      }
      ShowFrame();
      alongX();
      break;
    }
    case 24: {
      nCell -= s;
      const int half = std::max(0, nCell / 2);
      const HDC frame = pFrame->Hdc();
      Copy(frame, 0, 0, W, H, pNew->GetSafeHdc(), 0, 0);
      ::SetStretchBltMode(frame, COLORONCOLOR);
      if (half > 0) {
        ::StretchBlt(frame, 0, 0, W, half, pOld->Hdc(), 0, 0, W, H / 2, SRCCOPY);
        ::StretchBlt(frame, 0, H - half, W, half, pOld->Hdc(), 0, H / 2, W, H - H / 2, SRCCOPY);
      }
      ShowFrame();
      alongY();
      break;
    }
    case 25:
      // The whole soft wipe runs in this one step.
      StepSoftWipe();
      x = W;
      bDone = 1;
      fCur = fTotal = 1;
      break;
    case 26:
      DrawIris(true, x, y, W - x, H - y);
      x += s;
      y += s;
      if (x >= W / 2) bDone = 1;
      fCur = x;
      fTotal = std::max(1, W / 2);
      break;
    case 27:
      DrawIris(false, x, y, W - x, H - y);
      x -= s;
      y -= s;
      if (x <= 0) bDone = 1;
      fCur = W / 2 - x;
      fTotal = std::max(1, W / 2);
      break;
    case 28: {
      // The ellipse is centred on the upper left corner, and a and b are its radii. For 800 by 600
      // they grow from 0 to 1000 as x falls from 400 to -100, and 1000 is the distance to the
      // opposite corner.
      const int a = W - 2 * x, b = H - 2 * y;
      DrawIris(false, -a, -b, a, b);
      x -= s;
      y -= s;
      if (x <= -100) bDone = 1;
      fCur = W / 2 - x;
      fTotal = W / 2 + 100;
      break;
    }
    case 29:
      Reveal(0, 0, x, y);
      diagonal();
      break;
    case 30:
      Reveal(W - x, 0, x, y);
      diagonal();
      break;
    case 31:
      Reveal(W - x, H - y, x, y);
      diagonal();
      break;
    case 32:
      Reveal(0, H - y, x, y);
      diagonal();
      break;
    case 33:
      Reveal(0, H - y - s, W, s);
      alongY();
      break;
    case 34:
      Reveal(x, 0, s, H);
      alongX();
      break;
    case 35:
      Reveal(W - x - s, 0, s, H);
      alongX();
      break;
    case 36:
      nCell -= s;
      // The opening grows from the middle: nCell = 600 of 800 reveals columns 300 to 499.
      Reveal(nCell / 2, 0, W - nCell, H);
      alongX();
      break;
    case 37: {
      const HDC frame = pFrame->Hdc();
      Copy(frame, 0, 0, W, H, pNew->GetSafeHdc(), 0, 0);
      // The old picture keeps a centred box that shrinks by x on the left and right and by y at
      // the top and bottom.
      Copy(frame, x, y, 2 * (W / 2 - x), 2 * (H / 2 - y), pOld->Hdc(), x, y);
      ShowFrame();
      x += s;
      y = int(x * fRatio);
      if (x >= W / 2) bDone = 1;
      fCur = x;
      fTotal = std::max(1, W / 2);
      break;
    }
    case 38:
      Reveal(0, 0, x, y);
      Reveal(W - x, 0, x, y);
      Reveal(W - x, H - y, x, y);
      Reveal(0, H - y, x, y);
      x += s;
      y = int(x * fRatio);
      if (x > W / 2) bDone = 1;
      fCur = x;
      fTotal = std::max(1, W / 2);
      break;
    case 39:
      Reveal(x, y, 2 * (W / 2 - x), 2 * (H / 2 - y));
      x -= s;
      y = int(x * fRatio);
      if (x <= 0 || 2 * (W / 2 - x) >= W) bDone = 1;
      fCur = W / 2 - x;
      fTotal = std::max(1, W / 2);
      break;
    case 40: {
      const HDC frame = pFrame->Hdc();
      Copy(frame, 0, 0, W, H, pNew->GetSafeHdc(), 0, 0);
      // The old picture stays in four corner boxes of x by y. As they shrink, the new one appears
      // as a widening cross.
      Copy(frame, 0, 0, x, y, pOld->Hdc(), 0, 0);
      Copy(frame, W - x, 0, x, y, pOld->Hdc(), W - x, 0);
      Copy(frame, W - x, H - y, x, y, pOld->Hdc(), W - x, H - y);
      Copy(frame, 0, H - y, x, y, pOld->Hdc(), 0, H - y);
      ShowFrame();
      x -= s;
      y = int(x * fRatio);
      if (x < 0) bDone = 1;
      fCur = W / 2 - x;
      fTotal = std::max(1, W / 2);
      break;
    }
    case 41:
      Reveal(0, y, W, s);
      alongY();
      break;
    case 42:
      nCell -= s;
      Reveal(0, nCell / 2, W, H - nCell);
      alongY();
      break;
    default:
      ShowAll();
      bDone = 1;
      fCur = fTotal = 1;
      break;
  }
}
