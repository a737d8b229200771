// The item of the editor frame: it keeps a whole document by itself - the
// text, its file name and format, the caret and selection and every editor
// setting. While its page is shown it borrows a frame window (kind 3) and
// lends it the text and settings; when the page is left it takes them back.
// Between uses the settings live in the profile under the item's name, and
// the text too when it is small ("EditorBuffer"); a larger text is left to
// its file (listeners hear event 1 and are expected to save it) and read
// back through the converter at the next borrow.
//
// Events of its own: 1 the text is too large for the profile, 64 the stored
// text could not be restored and the document was reset. While attached the
// surface's events reach the listeners through Inform as well.
#pragma once

#include <windows.h>

#include <string>

#include "lib/editor/cctabedb.h"

class CCTabScrollBar;

class CCTabEditWin : public CCTabEditorBase {
 public:
  enum Event { EVENT_TOO_LARGE = 1, EVENT_RESET = 64 };
  // The file-name block: at most FILE_NAME_SIZE - 1 characters and a NUL.
  static constexpr int FILE_NAME_SIZE = 1000;
  // Texts whose length with the NUL is above this stay out of the profile.
  static constexpr int PROFILE_TEXT_LIMIT = 5000;
  static constexpr int PENDING_LIMIT = 800000;
  static constexpr int BLOCK_SIZE = 16384;

  // The rectangle is inclusive. Both bar items must be given.
  CCTabEditWin(CCSuperItemBank* bank, const CRect& rect, const char* name, CCTabScrollBar* vertBarItem,
               CCTabScrollBar* horzBarItem, int frameStyle, int singleLine, int leftToRight, int id,
               COLORREF background, COLORREF text);
  ~CCTabEditWin() override;

  // TRUE only when a window was obtained; a text restored without one is
  // kept for the next try.
  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 3; }  // ikEditWin

  // Need a window: 0 (or nothing) while detached.
  // Documents: the format's load or save type; the item takes the path,
  // format and flag only on success. A path that does not fit the name
  // block is refused before anything changes.
  int OpenFile(const char* path, int format, int reverseLines);
  int SaveFile(const char* path, int format, int reverseLines);
  // Saves to the item's file; 0 for an untitled document.
  int Save();
  int IsLarge();

  // Attached or not.
  int InsertText(const char* text, int reverseLines);
  int SetLatinInput();
  int SetPersianInput();
  int IsModified();
  void GetCaretPos(int* letter, int* line);
  int GetReverseLines() const { return m_bReverseLines; }
  // The file name (withPath) or its part after the last backslash, cut to
  // size bytes with its NUL.
  void GetFileName(char* buffer, int size, int withPath) const;

  void NewText(int now);
  // The item's file read as its format says into buffer (size bytes): the
  // file's size + 1, read only when it fits; -1 when it cannot be read.
  int LoadText(char* buffer, int size);
  // Any file converted with the format's load type, the same way.
  int ReadConverted(const char* path, int format, char* buffer, int size);
  // Reverses each line, its end (CR LF, or mark CR LF with the paragraph
  // mark setting) kept after it; 0 for an empty text.
  int ReverseLines(char* text);
  int CopyFrom(CCTabEditWin* other, int withColours);
  static int FormatToConvType(int format, int forLoading);

  // For the tests: what the item holds while detached.
  const CCEditWinAttr& GetAttr() const { return m_attr; }
  int GetPendingLength() const { return m_nPendingLength; }
  bool HoldsText() const { return m_attr.pText != nullptr; }

 private:
  void ReadProfile();
  void WriteProfile() const;
  // Brings the text into the item's block while it holds none.
  bool RestoreText(const CCTabEditWin& source);
  // The stored text of source's section ("EditorBuffer", plain or binary).
  std::string ReadStoredText(const CCTabEditWin& source) const;
  void WriteStoredText(const char* text, size_t length) const;
  // A block of text (length bytes with its NUL) as the item's text; false
  // with a report when there is no memory.
  bool TakeText(const char* text, int length);
  void ResetDocument();
  int GrowPending(int extra);
  bool SetFileName(const char* path);
  // The document at path as the editor shows it; false with a report when
  // it cannot be read.
  bool ReadDocument(const char* path, int loadType, int reverseLines, int paragraphMarks, int leftToRight,
                    std::string* text) const;
  int ReadInto(const char* path, int loadType, int reverseLines, int paragraphMarks, int leftToRight, char* buffer,
               int size);

  int m_bNewTextPending = 0;
  char* m_pPending = nullptr;
  int m_nPendingLength = 0;
  int m_nPendingCapacity = 0;
  char m_szFileName[FILE_NAME_SIZE];
};
