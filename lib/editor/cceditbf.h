// The editor text buffer: one editor document held without a window - its
// text, file name and format, the caret and selection offsets, the first
// visible line and the few settings the editor needs to show it again. It
// loads and saves the document through the global converter and keeps its
// state in the application profile under a section of its own.
//
// The text is the editor's kind: bytes of the library's 8-bit code, CR LF
// line ends, a terminating NUL (counted in the text length), and in
// right-to-left text runs of Latin letters stored reversed. The block grows
// and shrinks in steps of BLOCK_SIZE bytes, moving through a scratch file of
// the process-wide temporary-file manager (g_pTempFiles); without a manager
// loading, growth and right-to-left saving are refused with a report.
//
// A document in another code is read through the converter's whole-file
// conversion and written by its file writer, as the format's conversion
// types say. A reversed-lines document stores each line turned round (behind
// the MLS header or "/Far/" marker that its format begins with); the buffer
// turns the lines itself, so the converter always sees them in reading order.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/ccedunkp.h"
#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"

class CCEditBuffer {
 public:
  static constexpr int BLOCK_SIZE = 16384;
  static constexpr int INITIAL_CAPACITY = 100;
  // The file-name field: at most FILE_NAME_SIZE - 1 characters and a NUL.
  static constexpr int FILE_NAME_SIZE = 503;

  // The editor's format ids (the format of a document on disk) and the
  // conversion type that means "no conversion".
  enum Format {
    FORMAT_LIBRARY = 4097,  // the library's own code: the default of a new document
    FORMAT_4098 = 4098,
    FORMAT_4099 = 4099,
    FORMAT_WINDOWS_ARABIC = 4100,  // the Windows Arabic code page
    FORMAT_4101 = 4101,
    FORMAT_4102 = 4102,
    FORMAT_4103 = 4103,
    FORMAT_4104 = 4104,
    FORMAT_4105 = 4105,
    FORMAT_4108 = 4108,
    FORMAT_4109 = 4109
  };
  static constexpr int CONV_NONE = 56;

  // section: the profile section of the buffer (null: no profile);
  // leftToRight: 0 for right-to-left text. Reads the profile and, when it
  // names a document, loads it.
  CCEditBuffer(const char* section, int leftToRight);
  // Writes the profile (the file name as "Untitled", so that the next
  // buffer of the section starts without a document).
  ~CCEditBuffer();
  CCEditBuffer(const CCEditBuffer&) = delete;
  CCEditBuffer& operator=(const CCEditBuffer&) = delete;

  // Loads the document named by the file name with the stored format and
  // reversed-lines flag. 1 on success; 0 with a report, the text untouched,
  // when there is no temporary-file manager or the document cannot be
  // converted or read. An empty file is an empty document in every format.
  // A file with characters the format's reader cannot keep is loaded
  // without them, with a report (GetUnkept says which), and counts as
  // changed; a save over that file, under any of its names, is refused
  // until the document is saved to another file.
  int LoadFile();
  // Inserts text at the caret offset (its lines reversed first when
  // reverseLines is set); the caret moves behind it, the selection is
  // cleared and the document counts as changed. 0 for a null or empty text
  // or when the block cannot grow (nothing inserted).
  int InsertText(const char* text, int reverseLines);

  // Writes the text to path in the given format. The new version is written
  // beside path and replaces it only once whole: on any failure (a read-only
  // target, a scratch file that cannot be made or written, a replacement the
  // system refuses) the result is 0 with a report and an existing file at
  // path is left exactly as it was.
  int WriteFile(const char* path, int format, int reverseLines);
  // WriteFile, then the document takes path, format and reverseLines and
  // counts as saved. 0 and nothing changed on failure, or when the path does
  // not fit the file-name field.
  int SaveAs(const char* path, int format, int reverseLines);
  // WriteFile with the stored name, format and flag; saved on success.
  // Refused with a report, the file untouched, after a load that could not
  // keep every character of the file.
  int Save();

  // An empty untitled document in the default format; the block and its
  // capacity stay.
  void Reset();

  // The file name (full != 0) or its part after the last backslash, cut to
  // size bytes with its NUL.
  void GetFileName(char* buffer, int size, int full) const;
  template <size_t N>
  void GetFileName(char (&buffer)[N], int full) const {
    GetFileName(buffer, (int)N, full);
  }
  void GetFullName(char* buffer, int size) const { GetFileName(buffer, size, 1); }
  template <size_t N>
  void GetFullName(char (&buffer)[N]) const {
    GetFileName(buffer, (int)N, 1);
  }
  int IsSaved() const { return m_bSaved; }
  // After a save the format refused because it cannot hold a letter of the
  // text: that letter's offset, for the caller to show; else -1.
  int GetUnheldOffset() const { return m_nUnheldOffset; }
  // What the last load could not keep of its file, for the caller to show.
  const CCEditUnkept& GetUnkept() const { return m_unkept; }
  // What an editor's open of the buffer's file could not keep, handed back
  // with the block.
  void SetUnkept(const CCEditUnkept& unkept) { m_unkept = unkept; }

  // The one reader and writer of the editor's documents, shared by the
  // buffer, the editing surface and the frame's item.
  //
  // ReadEditorText: the document at path as editor text - converted with
  // loadType, its stored lines turned into reading order (reverseLines),
  // with CR LF restored behind each paragraph mark (paragraphMarks), and in
  // right-to-left text (leftToRight 0) its Latin runs in display form. False
  // with a report, and text untouched, when the file cannot be read or
  // converted, holds a NUL byte (an editor's text ends at its first NUL) or
  // the runs cannot be turned. With unkept, the file is also judged by what
  // an unedited save would write, and unkept receives what of it the text
  // cannot keep (reported when anything).
  static bool ReadEditorText(const char* path, int loadType, int reverseLines, int paragraphMarks,
                             int leftToRight, std::string* text, CCEditUnkept* unkept = nullptr);
  // ReadEditorBlock: the same text in a block of its own (new[]), as an
  // editor keeps it: NUL-terminated, *length bytes with the NUL, *capacity
  // the length rounded up to whole BLOCK_SIZE blocks (the block may be
  // larger). Null, with the same reports, where ReadEditorText fails, and
  // when the text is too large for a block. The converter writes straight
  // into the block where nothing between them needs the text elsewhere: a
  // copy of a whole document costs its memory once more.
  static char* ReadEditorBlock(const char* path, int loadType, int reverseLines, int paragraphMarks,
                               int leftToRight, int* length, int* capacity, CCEditUnkept* unkept = nullptr);
  // WriteEditorText: the inverse - length bytes of text written to path as
  // the document saveType makes, through a replacement that takes the
  // place of the old file only once whole. The caller's text is not
  // changed. False with a report, and the old file as it was, on failure;
  // also when the format cannot hold a letter of the text (read back, the
  // document would give another letter or none): unheldOffset then
  // receives that letter's offset in text (else -1), for the caller to
  // show.
  static bool WriteEditorText(const char* text, size_t length, const char* path, int saveType, int reverseLines,
                              int paragraphMarks, int leftToRight, int* unheldOffset = nullptr);
  // EncodeEditorText: the bytes WriteEditorText would write (path names the
  // document in reports only), with the same refusals; nothing is written.
  static bool EncodeEditorText(const char* text, size_t length, const char* path, int saveType, int reverseLines,
                               int paragraphMarks, int leftToRight, std::string* stored,
                               int* unheldOffset = nullptr);
  // Paragraph marks: each mark byte of a stored document stands for a
  // paragraph's end; the editor shows CR LF behind it.
  static constexpr BYTE PARAGRAPH_MARK = 177;
  static void ExpandParagraphMarks(std::string* text);
  static void StripParagraphLineEnds(std::string* text);

  // Lending the text block to an editor that shows the document: while it
  // is lent the editor may move or grow it, so the buffer refuses every
  // text operation (a report and 0) until TakeBackBlock gives it the block
  // that holds the text then. LendBlock answers null when the block is
  // already lent.
  char* LendBlock(int* capacity, int* length);
  void TakeBackBlock(char* block, int capacity, int length);
  bool IsLent() const { return m_bLent; }
  // What the editor hands back with the block.
  void SetSaved(int saved) { m_bSaved = saved; }
  void SetReverseLines(int on) { m_bReverseLines = on; }
  void SetLastPrevLetter(BYTE c) { m_chLastPrevLetter = c; }
  void SetSelection(int start, int end) {
    m_nSelStart = start;
    m_nSelEnd = end;
  }
  void SetFormat(int format) { m_nFormat = (short)format; }
  void SetStartLine(int line) { m_nStartLine = line; }
  void SetLeftToRight(int on) { m_bLeftToRight = on; }
  // A document opened or saved by the editor: the buffer takes its name,
  // format and flag and counts as saved. False (nothing changed) for a
  // name that does not fit the file-name field.
  bool SetDocument(const char* path, int format, int reverseLines);
  static bool FitsFileName(const char* path) {
    return path && std::strlen(path) < (size_t)FILE_NAME_SIZE;
  }
  // A document's path (withPath) or its part after the last backslash,
  // cut to size bytes with its NUL.
  static void CopyFileName(const char* path, char* buffer, int size, int withPath);

  // The bytes of a stored document as the reader of loadType gives them,
  // converted through scratch files of a manager of their own. False with a
  // report when they cannot be converted or read.
  static bool ReadStoredBytes(const std::string& stored, int loadType, std::string* text);

  // The conversion type of an editor format id: the load type when
  // forLoading is set, the save type otherwise; CONV_NONE for any id
  // outside the table. The id is read as a 16-bit value.
  static int FormatToConvType(int format, int forLoading);

  // The document's state, for the editor that shows it.
  const char* GetText() const { return m_pText; }
  int GetTextLength() const { return m_nTextLength; }
  int GetCapacity() const { return m_nCapacity; }
  int GetCaretOffset() const { return m_nCaret; }
  // Puts the insertion point at offset, kept inside the text.
  void SetCaretOffset(int offset);
  int GetSelStart() const { return m_nSelStart; }
  int GetSelEnd() const { return m_nSelEnd; }
  int GetFormat() const { return m_nFormat; }
  int GetStartLine() const { return m_nStartLine; }
  int GetReverseLines() const { return m_bReverseLines; }
  int IsLeftToRight() const { return m_bLeftToRight; }
  BYTE GetLastPrevLetter() const { return m_chLastPrevLetter; }

  // The editor's byte classes, as the buffer's callers know them; they
  // live in CCEditBytes, which the editor's own code asks directly.
  static bool IsZeroWidth(BYTE c) { return CCEditBytes::IsZeroWidth(c); }
  static bool IsPunct(BYTE c) { return CCEditBytes::IsPunct(c); }
  static bool IsLatin(BYTE c) { return CCEditBytes::IsLatin(c); }
  static bool IsDigit(BYTE c) { return CCEditBytes::IsDigit(c); }
  static bool IsFarsiChar(BYTE c) { return CCEditBytes::IsFarsiChar(c); }

  // Reverses the bytes of each CR LF-separated line of text in place; the
  // line ends stay where they are. 0 for an empty text, else 1.
  static int ReverseLines(char* text);
  // Reverses every run of Latin letters (with the punctuation, digits and
  // spaces around it) in text in place, through a scratch file of the
  // temporary-file manager; the operation is its own inverse. 0 with a
  // report when there is no manager or the scratch file fails (text
  // unchanged), else 1.
  static int ReverseLatinRuns(char* text);
  // The same reordering in memory: every Latin run of text[0, length)
  // reversed in place.
  static void ReverseLatinRunsInPlace(char* text, size_t length);
  // Left to right the Persian input puts each letter, mark, blank and sign
  // in at the caret and leaves the caret in front of it, so a Persian run
  // lies in the order it shows, while digits and Latin letters lie as typed.
  // This turns every Persian run of text[0, length) in place, from that
  // order into reading order or back: a run is the widest span of Persian
  // bytes, blanks and punctuation that holds a Persian byte, so the
  // operation is its own inverse.
  static void ReversePersianRunsInPlace(char* text, size_t length);
  // The bytes [start, end) of a right-to-left text in reading order: each
  // part of a Latin run that lies in the range is turned, the runs being
  // those of the whole text around it (a run never crosses a line end), so
  // that a range that cuts a run still reads as the run reads. A part of
  // signs and blanks alone, without a letter or digit of the run, keeps the
  // order it shows, as a paste of it lies.
  static std::string LatinRunsInReadingOrder(const char* text, size_t length, size_t start, size_t end);

  // The clipboard's text comes and goes through the Windows Arabic code page
  // by conversions made for text drawn from the right: the way in (type 1)
  // writes each number last digit first and mirrors every bracket, the way
  // out (type 38) does the same back. Right to left the buffer turns a
  // Latin run as a whole, numbers and brackets in it included, so within a
  // run those turns of the conversions are undone.
  //
  // Within each Latin run of a text in reading order, the numbers and
  // brackets turned as those conversions turn them: before the way out, so
  // that they come out as they read, and after the way in, to undo its
  // turns. Its own inverse.
  static void TurnNumbersAndBracketsInLatinRuns(char* text, size_t length);
  // The same outside the Persian runs of a left-to-right text, where
  // numbers and brackets lie as they read. Its own inverse.
  static void TurnNumbersAndBracketsOutsidePersianRuns(char* text, size_t length);
  // A stretch of text in the order it reads into the form that the way out
  // is to convert (the form a save hands the converter: right to left the
  // numbers outside the Latin runs last digit first, and the numbers and
  // brackets within them turned; left to right those outside the Persian
  // runs turned), the runs and numbers being those of the stretch itself;
  // and such a form, as the way in gives it, back into reading order. Its
  // own inverse.
  static void TurnForClipboard(char* text, size_t length, int leftToRight);

 private:
  // Makes room for extra more bytes, growing or shrinking the block to a
  // multiple of BLOCK_SIZE; 1 when the text fits, 0 (text, block and
  // capacity unchanged) when it cannot be moved.
  int EnsureCapacity(int extra);
  // Moves the text into a new block of newCapacity bytes through a scratch
  // file; false (nothing changed) on any failure.
  bool MoveToNewBlock(int newCapacity);
  // Reads the file at path (converted with loadType, stored lines in
  // reading order) into memory; file, when given, receives its bytes as
  // stored, and identity the file they were read from.
  static bool ReadDocument(const char* path, int loadType, int reverseLines, std::string* content,
                           std::string* file = nullptr, CCFileIdentity* identity = nullptr);
  // A load's judgement of the file at path by what an unedited save of the
  // converted text[0, length) (a NUL behind it) would write, into *unkept,
  // reported when it cannot keep every character: a piece of the file at a
  // time where judgeByPieces is set, else against *file, the stored bytes
  // read from *identity; where something differs the whole file is read
  // into *file (and *identity) and judged. False, reported, when that
  // cannot be done.
  static bool JudgeLoadedText(const char* path, int loadType, int reverseLines, const char* text, size_t length,
                              bool judgeByPieces, std::string* file, CCFileIdentity* identity, CCEditUnkept* unkept);
  // EncodeEditorText, with the read-back check only when readBack is set.
  static bool EncodeText(const char* text, size_t length, const char* path, int saveType, int reverseLines,
                         int paragraphMarks, int leftToRight, bool readBack, std::string* stored,
                         int* unheldOffset);
  // The bytes of text as a document of saveType: converted, each line
  // reversed when reverseLines is set (target names it in reports). With
  // readBack, refused, with the offset of the first letter that does not
  // come back in unheldOffset, when the format's reader would not give the
  // text again.
  static bool EncodeDocument(const std::string& text, const char* target, int saveType, int reverseLines,
                             bool readBack, std::string* stored, int* unheldOffset);
  // True, with a report, when a save to path would write over the file of
  // the last load, under any name of it, without the characters the load
  // could not keep.
  bool RefuseOverUnkept(const char* path) const;
  // False with a report while the block is lent.
  bool RefuseWhileLent(const char* operation) const;
  void ReadProfile();
  void WriteProfile();
  bool SetFileName(const char* name);

  int m_bLeftToRight;
  int m_bSaved = 1;
  int m_bReverseLines = 0;
  BYTE m_chLastPrevLetter = 0;
  char m_szFileName[FILE_NAME_SIZE];
  int m_nCapacity = INITIAL_CAPACITY;
  int m_nTextLength = 1;
  int m_nCaret = 0;
  int m_nSelEnd = -1;
  int m_nFormat = FORMAT_LIBRARY;
  int m_nStartLine = 0;
  int m_nSelStart = -1;
  char* m_pText = nullptr;
  bool m_bLent = false;
  int m_nUnheldOffset = -1;
  CCEditUnkept m_unkept;
  CString m_strSection;  // empty: no profile
};
