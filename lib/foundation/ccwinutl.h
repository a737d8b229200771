// The library's general utilities that need Windows: clipboard copy and paste
// through the converter, three-dimensional frames and other small drawing,
// placing rectangles and windows on the screen, drives, web requests over
// WinINet, mail links and web addresses. The portable half is ccutils.h.
#pragma once

#include "lib/foundation/ccrect.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinver.h"
#include "platform/gui.h"

// Clipboard -------------------------------------------------------------------

// Puts text (Windows Arabic code page 1256) on the clipboard as
// CF_UNICODETEXT. FALSE for a null text, a clipboard that cannot be opened, or
// a block that cannot be allocated or handed over (reported). pWnd may be null.
BOOL CopyTextToClipboard(CWnd* pWnd, const char* text);
// Takes CF_UNICODETEXT off the clipboard, converts it to code page 1256 and
// then with conversion type 1 into the library's code (in mode 1 then type
// 52). Unless keepAll is set, removes in mode 0 the bytes below 24 except CR
// and LF, in mode 1 the bytes 190..222, in any other mode every byte. On TRUE
// *ppText receives a new heap string of maxLength + 1 bytes (delete[]) with at
// most maxLength characters. FALSE, with *ppText untouched, when there is no
// such text or it cannot be read or converted.
BOOL PasteTextFromClipboard(CWnd* pWnd, char** ppText, int maxLength, int mode, BOOL keepAll);

// Drawing ---------------------------------------------------------------------
// Pens are one pixel wide and solid; the previous pen is selected again.

// From (right, top) down to (right, bottom) and on to (left, bottom) in the
// second colour, then up to (left, top) and on to (right, top) in the first.
void Draw3dFrame(CDC* pDC, const RECT& rect, COLORREF first, COLORREF second);
void Draw3dFrame(CDC* pDC, LPCRECT pRect, COLORREF first, COLORREF second);
// Both move the caller's right and bottom edges in by one before painting.
void DrawSunkenFrame(CDC* pDC, CRect& rect);
void DrawRaisedFrame(CDC* pDC, CRect& rect);
// A triangle pointing down: height + 1 rows from top, each side moving in by
// at most one pixel a row.
void DrawDownTriangle(CDC* pDC, int left, int top, int width, int height, COLORREF color);
void DrawDownTriangle(CDC* pDC, const RECT& rect, COLORREF color);
// Sets the colour as the background colour (it stays set) and fills the
// rectangle with an opaque empty text output; without a colour the current
// background colour fills it.
void FillRectOpaque(CDC* pDC, const RECT& rect, COLORREF color);
void FillRectOpaque(CDC* pDC, int left, int top, int right, int bottom, COLORREF color);
void FillRectOpaque(CDC* pDC, const RECT& rect);
void FillRectOpaque(CDC* pDC, int left, int top, int right, int bottom);

// Screen and windows ----------------------------------------------------------

// A rectangle of the size centred on the primary screen; with a window, made
// relative to the window's top-left corner.
CCRect CenterRectOnScreen(WORD width, WORD height, CWnd* pWnd = nullptr);
// The inner rectangle centred in the region's bounding box.
CCRect CenterRect(const CRgn* pRegion, const CRect& inner);
// The left and right edges (x, y) of a band of the width centred across the
// screen, moved by a and b.
CPoint CenterSpanOnScreen(int a, int b, int width);
CPoint CenterSpanOnScreen(short a, short b, short width);
// Moves rect in place so that it lies on the screen and returns a copy.
CCRect ClampRectToScreen(CRect& rect);
// Covers the screen with the window; with captionOutside its caption and frame
// lie outside the screen.
void FitWindowToScreen(CWnd* pWnd, BOOL captionOutside);
// 2 to the power of the screen's bits per pixel times planes; 0xFFFFFFFF for
// 32 bits or more, where the count does not fit.
DWORD GetScreenColorCount();

// System ----------------------------------------------------------------------

// ParseSwitchesIn over the process's command line.
int ParseSwitches(char** table, const char* letters, BOOL caseSensitive);
// The root, without its backslash ("E:"), of the CD-ROM drive (or a drive of
// unknown type) whose volume label equals label; "" when there is none. Always
// a heap string that the caller releases with delete[].
char* FindDriveByLabel(const char* label);

// Web and mail ----------------------------------------------------------------

// Opens the address with the system's hyperlink navigation; E_INVALIDARG
// (reported) for a null address or one longer than 199 characters.
HRESULT NavigateToUrl(const char* address);
// Opens "mailto:address?subject=subject" with the shell; a value of 32 or less
// is a failure (an address that makes the link longer than 199 characters
// gives ERROR_BAD_FORMAT, reported).
HINSTANCE OpenMailLink(const char* address, const char* subject);
// Fetches the address by HTTP GET over WinINet and reads at most size bytes of
// the body into buffer (not terminated). Returns the bytes read, or -1 when
// the request fails or the server answers with a status from 400 to 600
// (reported). Never throws.
int HttpGetToBuffer(const char* address, char* buffer, int size);
// Sends the same request and reads nothing; FALSE on a failure or an error
// status (reported).
BOOL HttpGet(const char* address);
// Asks service for "%s?GetRelation$%s$%ld" and returns the decimal number that
// the reply's first nine bytes begin with; 0 without one or on a failure.
long QueryRelation(const char* service, const char* key, long number);
