#include "lib/editor/cceditbf.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/editor/ccedbyte.h"
#include "lib/editor/ccedfmtc.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedprof.h"
#include "lib/editor/ccedunkp.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/cctwoshp.h"
#include "lib/foundation/ccutils.h"
#include "platform/portable/ccrplfil.h"
#include "platform/portable/cfile.h"
#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

namespace {

const char kUntitled[] = "Untitled";
// The prefix of the scratch files that hold a converted document whose
// lines are still to be reversed.
const char kConvertedPrefix[] = "edc";

// The largest text the buffer takes: its capacity, rounded up to a whole
// block, must still be an int.
const long long kMaxTextLength = INT_MAX - 2LL * CCEditBuffer::BLOCK_SIZE;

long long RoundUpToBlock(long long size) {
  return (size + CCEditBuffer::BLOCK_SIZE - 1) / CCEditBuffer::BLOCK_SIZE * CCEditBuffer::BLOCK_SIZE;
}

// Opens the file at path to be read and gives its length; false with a
// report (quiet: without) when it cannot be opened or is larger than a text.
bool OpenToRead(const char* path, CFile* file, ULONGLONG* length, bool quiet = false) {
  if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    if (!quiet) REPORT_ERROR("Editor Buffer Error : The file cannot be opened\nFile name : %s", path);
    return false;
  }
  try {
    *length = file->GetLength();
  } catch (const CFileException&) {
    file->Abort();
    if (!quiet) REPORT_ERROR("Editor Buffer Error : The file cannot be read\nFile name : %s", path);
    return false;
  }
  if (*length > (ULONGLONG)kMaxTextLength) {
    if (!quiet) REPORT_ERROR("Editor Buffer Error : The file is too large\nFile name : %s", path);
    return false;
  }
  return true;
}

// The whole file into content; false with a report when it cannot be read.
// identity, when given, receives the file that was read.
bool ReadWholeFile(const char* path, std::string* content, CCFileIdentity* identity = nullptr) {
  CFile file;
  ULONGLONG length = 0;
  if (!OpenToRead(path, &file, &length)) return false;
  try {
    content->assign((size_t)length, '\0');
    UINT got = length ? file.Read(&(*content)[0], (UINT)length) : 0;
    if (got != (UINT)length) {
      REPORT_ERROR("Editor Buffer Error : The file cannot be read\nFile name : %s", path);
      return false;
    }
    if (identity) *identity = CCFileIdentity::OfOpenFile(file, path);
    file.Close();
  } catch (const CFileException&) {
    file.Abort();
    REPORT_ERROR("Editor Buffer Error : The file cannot be read\nFile name : %s", path);
    return false;
  }
  return true;
}

// Fills one of the manager's scratch files with the bytes; false with a
// report on failure. Documents are saved through a CCReplacementFile instead.
bool WriteScratchFile(const char* path, const char* bytes, size_t count) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
    REPORT_ERROR("Editor Buffer Error : The file cannot be created\nFile name : %s", path);
    return false;
  }
  try {
    if (count) file.Write(bytes, (UINT)count);
    file.Close();
  } catch (const CFileException&) {
    file.Abort();
    REPORT_ERROR("Editor Buffer Error : The file cannot be written\nFile name : %s", path);
    return false;
  }
  return true;
}

// A new scratch file name from the process-wide manager, or empty with a
// report while none is installed.
CString NewScratchName() {
  if (!g_pTempFiles) {
    REPORT_ERROR("Editor Buffer Error : No temporary-file manager is installed");
    return CString();
  }
  const char* name = g_pTempFiles->NewName();
  return name ? CString(name) : CString();
}

// Reverses the bytes of every CR LF-separated line in [begin, end); the line
// ends stay where they are.
void ReverseLinesOf(char* begin, char* end) {
  char* line = begin;
  for (;;) {
    char* lineEnd = line;
    while (lineEnd < end && !(lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n')) ++lineEnd;
    std::reverse(line, lineEnd);
    if (lineEnd >= end) break;
    line = lineEnd + 2;
  }
}

// Reverses the bytes of every line in [begin, end), where any CR or LF ends
// a line and stays where it is. No line then holds a CR or an LF, so turning
// it cannot make a new line end (an LF CR inside a line would turn into CR
// LF), and the reversal is its own inverse.
void ReverseLinesAtEveryEnd(char* begin, char* end) {
  char* line = begin;
  while (line < end) {
    char* lineEnd = line;
    while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
    std::reverse(line, lineEnd);
    line = lineEnd + 1;
  }
}

// Turns a stored reversed-lines document into reading order, or back: the
// reversal is its own inverse.
void ReverseStoredLines(int convType, std::string* stored) {
  if (stored->empty()) return;
  char* begin = &(*stored)[0];
  ReverseLinesAtEveryEnd(begin + CCEditFormatCorrections::PreambleLength(convType, *stored),
                         begin + stored->size());
}

// The editor's formats: the conversion type that reads each one into the
// library's code and the one that writes it.
struct FormatRow {
  int format, load, save;
};
const FormatRow kFormats[] = {
    {CCEditBuffer::FORMAT_LIBRARY, 56, 56},
    {CCEditBuffer::FORMAT_4098, 32, 45},
    {CCEditBuffer::FORMAT_4099, 82, 53},
    {CCEditBuffer::FORMAT_WINDOWS_ARABIC, 1, 38},
    {CCEditBuffer::FORMAT_4101, 70, 51},
    {CCEditBuffer::FORMAT_4102, 25, 43},
    {CCEditBuffer::FORMAT_4103, 19, 42},
    {CCEditBuffer::FORMAT_4104, 8, 40},
    {CCEditBuffer::FORMAT_4105, 90, 55},
    {CCEditBuffer::FORMAT_4108, 28, 44},
    {CCEditBuffer::FORMAT_4109, 83, 54},
};

// The conversion type that reads back what saveType writes; the editor's
// save types are each one format's.
int LoadTypeOfSaveType(int saveType) {
  for (const FormatRow& row : kFormats)
    if (row.save == saveType) return row.load;
  return CCEditBuffer::CONV_NONE;
}

// The conversion type that writes what loadType reads.
int SaveTypeOfLoadType(int loadType) {
  for (const FormatRow& row : kFormats)
    if (row.load == loadType) return row.save;
  return CCEditBuffer::CONV_NONE;
}

// An editor's text ends at its first NUL: whatever followed one would be
// out of sight, and a later save would write the document without it. Such
// a file is no document of the editor's, and the caller keeps its text:
// false, reported, when text[0, length) holds a NUL.
bool HoldsNoNul(const char* path, const char* text, size_t length) {
  const void* nul = std::memchr(text, '\0', length);
  if (!nul) return true;
  REPORT_ERROR(
      "Editor Buffer Error : The document holds a NUL byte, which no text can hold; nothing was loaded\n"
      "File name : %s\nOffset : %lld",
      path, (long long)((const char*)nul - text));
  return false;
}

// The pieces an open's judge converts at a time.
const size_t kJudgedPiece = 1 << 16;

// Converts text with saveType a piece at a time and hands each piece, less
// the format's preamble, to matches, which compares it with the stored
// bytes that follow; false at the first piece that differs or when the
// converter fails. No whole copy of the output is made.
bool ConversionMatches(const char* text, int saveType, const std::function<bool(const char*, size_t)>& matches) {
  bool first = true, same = true;
  const bool converted = g_Convert.ConvertTextInPieces(
      text, saveType, 0, 0, kJudgedPiece, [&](std::string* piece) {
        size_t from = 0;
        if (first) {
          // The first piece holds kJudgedPiece bytes or the whole output:
          // the preamble, where the format has one, lies whole in it.
          first = false;
          from = std::min(CCEditFormatCorrections::PreambleLength(saveType, *piece), piece->size());
        }
        if (piece->size() > from) same = matches(piece->data() + from, piece->size() - from);
        piece->clear();
        return same;
      });
  return converted && same;
}

// Whether an unedited save of text[0, length) (in reading order, its lines
// as they read; a NUL behind it) writes file, a document of loadType, again
// byte for byte, as CCEditUnkept::Compare finds it when nothing differs, so
// that the common case of an open makes no second whole copy of the
// document; false for a saveType whose writer the editor mends
// (CCEditFormatCorrections). False too when a byte differs or the
// converter fails: the caller then judges the file whole.
bool SaveWritesFileAgain(const char* text, size_t length, const std::string& file, int loadType, int saveType) {
  if (!CCEditFormatCorrections::WritesAsConverted(saveType)) return false;
  size_t at = std::min(CCEditFormatCorrections::PreambleLength(loadType, file), file.size());
  // Without a conversion the save writes the text itself.
  if (saveType == CCEditBuffer::CONV_NONE) return file.compare(at, std::string::npos, text, length) == 0;
  const bool same = ConversionMatches(text, saveType, [&](const char* piece, size_t count) {
    if (count > file.size() - at || file.compare(at, count, piece, count) != 0) return false;
    at += count;
    return true;
  });
  return same && at == file.size();
}

// The same judgement of the file at path, read a piece at a time as the
// conversion comes; false too when the file cannot be read (the caller's
// whole judgement then reports why).
bool SaveWritesFileAgain(const char* text, const char* path, int loadType, int saveType) {
  if (!CCEditFormatCorrections::WritesAsConverted(saveType) || saveType == CCEditBuffer::CONV_NONE) return false;
  CFile file;
  ULONGLONG length = 0;
  if (!OpenToRead(path, &file, &length, true)) return false;
  try {
    // A preamble lies within the file's first bytes.
    std::string stored((size_t)std::min<ULONGLONG>(length, kJudgedPiece), '\0');
    if (!stored.empty() && file.Read(&stored[0], (UINT)stored.size()) != stored.size()) return false;
    const size_t fileHeader = std::min(CCEditFormatCorrections::PreambleLength(loadType, stored), stored.size());
    file.Seek((LONGLONG)fileHeader, CFile::begin);
    ULONGLONG left = length - fileHeader;
    const bool same = ConversionMatches(text, saveType, [&](const char* piece, size_t count) {
      if (count > left) return false;
      stored.resize(count);
      left -= count;
      return file.Read(&stored[0], (UINT)count) == count && std::memcmp(stored.data(), piece, count) == 0;
    });
    file.Close();
    return same && left == 0;
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
}

// The offset in text of the first byte that back, the text as the format's
// reader gives it again, does not hold; -1 when it holds them all. The
// editor gives every letter the form its neighbours ask for, as the readers
// do, so any other byte is a change the save must not make silently.
int FirstUnheldLetter(const std::string& text, const std::string& back) {
  const size_t common = std::min(text.size(), back.size());
  for (size_t i = 0; i < common; ++i)
    if (text[i] != back[i]) return (int)i;
  if (text.size() == back.size()) return -1;
  // Something dropped or added at the end: the first byte that differs.
  return (int)std::min(common, text.size() ? text.size() - 1 : 0);
}

// Where the byte at offset of a left-to-right text lies once its Persian
// runs are turned; defined beside the run walkers below.
size_t OffsetWithPersianRunsTurned(const char* text, size_t length, size_t offset);

// A text in reading order into the order the layout keeps (right to left
// the Latin runs turned, left to right the Persian runs), the turns of a
// conversion that turns numbers and brackets undone first where they read
// left to right (turnNumbers). Defined beside the run walkers below.
void ReadingToDisplay(char* text, size_t length, int leftToRight, bool turnNumbers);

}  // namespace

CCEditBuffer::CCEditBuffer(const char* section, int leftToRight)
    : m_bLeftToRight(leftToRight), m_strSection(section ? section : "") {
  std::memcpy(m_szFileName, kUntitled, sizeof kUntitled);
  m_pText = new char[INITIAL_CAPACITY];
  m_pText[0] = '\0';
  ReadProfile();
}

CCEditBuffer::~CCEditBuffer() {
  WriteProfile();
  // A block still lent is the borrower's now: it is not freed twice.
  if (m_bLent) REPORT_ERROR("Editor Buffer Error : The buffer goes while its text is lent");
  delete[] m_pText;
}

int CCEditBuffer::FormatToConvType(int format, int forLoading) {
  const int id = (short)format;
  for (const FormatRow& row : kFormats)
    if (row.format == id) return forLoading ? row.load : row.save;
  return CONV_NONE;
}

void CCEditBuffer::SetCaretOffset(int offset) {
  m_nCaret = std::max(0, std::min(offset, m_nTextLength - 1));
}

bool CCEditBuffer::SetFileName(const char* name) {
  size_t length = std::strlen(name);
  if (length >= (size_t)FILE_NAME_SIZE) {
    REPORT_ERROR("Editor Buffer Error : The file name is too long\nFile name : %.200s...", name);
    return false;
  }
  std::memcpy(m_szFileName, name, length + 1);
  return true;
}

void CCEditBuffer::ReadProfile() {
  const char* section = m_strSection;
  m_bReverseLines = EditorProfileGetInt(section, "Revers", 0);
  m_chLastPrevLetter = (BYTE)EditorProfileGetInt(section, "LastPrevLeter", 0);
  m_nSelEnd = EditorProfileGetInt(section, "EndSelPtr", -1);
  m_nSelStart = EditorProfileGetInt(section, "nStartSelPtr", -1);
  m_nStartLine = EditorProfileGetInt(section, "StartLine", 0);
  m_nFormat = EditorProfileGetInt(section, "Format", FORMAT_LIBRARY);
  m_nCaret = 0;
  CString name = EditorProfileGetString(section, "EditorFileName", kUntitled);
  if (!SetFileName(name)) SetFileName(kUntitled);
  if (std::strcmp(m_szFileName, kUntitled) != 0) LoadFile();
}

void CCEditBuffer::WriteProfile() {
  const char* section = m_strSection;
  EditorProfileWriteInt(section, "FileSave", m_bSaved);
  // The document is not reopened by the next buffer of this section: its
  // owner reopens it deliberately.
  EditorProfileWriteString(section, "EditorFileName", kUntitled);
  EditorProfileWriteInt(section, "EndSelPtr", m_nSelEnd);
  EditorProfileWriteInt(section, "Format", m_nFormat);
  EditorProfileWriteInt(section, "Revers", m_bReverseLines);
  EditorProfileWriteInt(section, "LastPrevLeter", m_chLastPrevLetter);
  EditorProfileWriteInt(section, "nStartSelPtr", m_nSelStart);
  EditorProfileWriteInt(section, "StartLine", m_nStartLine);
}

bool CCEditBuffer::ReadDocument(const char* path, int loadType, int reverseLines, std::string* content,
                                std::string* file, CCFileIdentity* identity) {
  // The bytes as stored are read into file when it is asked for, unless
  // the lines are to be turned in them: a whole document's copy costs.
  // Nor are they read whole where the converter reads the file itself and
  // nothing else needs them.
  std::string own;
  std::string& stored = file && !reverseLines ? *file : own;
  const bool inMemory = CCConvert::ConvertsFileToString(loadType);
  const bool storedNeeded = file || reverseLines || loadType == CONV_NONE || !inMemory ||
                            CCEditFormatCorrections::ReadsWithStoredBytes(loadType);
  if (storedNeeded) {
    if (!ReadWholeFile(path, &stored, identity)) return false;
  } else {
    CFile opened;
    ULONGLONG length = 0;
    if (!OpenToRead(path, &opened, &length)) return false;
    opened.Abort();
    // An empty file is an empty document in every format, as below.
    if (length == 0) {
      content->clear();
      return true;
    }
  }
  if (file && reverseLines) *file = stored;
  // Reversed lines are turned into reading order before the converter sees
  // them, so that every letter meets its real neighbours.
  if (reverseLines) ReverseStoredLines(loadType, &stored);
  // An empty file is an empty document in every format: the MLS reader would
  // find no header in it and give its "not an MLS document" message instead.
  if (storedNeeded && (loadType == CONV_NONE || stored.empty())) {
    if (&stored == &own)
      content->swap(own);
    else
      *content = stored;
    return true;
  }

  CString source = path;
  if (reverseLines) {
    source = NewScratchName();
    if (source.IsEmpty() || !WriteScratchFile(source, stored.data(), stored.size())) return false;
  }
  // The converter opens the files by the system's own names. Its output
  // stays in memory where the type allows: a scratch copy of the whole
  // text would be written and read back for nothing.
  const CString converted = inMemory ? CString() : NewScratchName();
  if (!inMemory && converted.IsEmpty()) return false;
  bool ok, read;
  if (inMemory) {
    ok = read = g_Convert.ConvertFileToString(filepath::ToNative(source).c_str(), content, loadType, 0, 0, 0, 1,
                                              nullptr) != 0;
  } else {
    ok = g_Convert.ConvertFile(filepath::ToNative(source).c_str(), filepath::ToNative(converted).c_str(), loadType,
                               0, 0, 0, 0, 0, 1, nullptr) != 0;
    read = ok && ReadWholeFile(converted, content);
  }
  if (read && storedNeeded && !CCEditFormatCorrections::AsTheEditorReads(stored, loadType, content)) return false;
  // The scratch copies go as soon as they are read, so that a long session
  // of loads does not fill the temporary folder.
  if (reverseLines) g_pTempFiles->Remove(source);
  if (!inMemory) g_pTempFiles->Remove(converted);
  if (!ok)
    REPORT_ERROR("Editor Buffer Error : The document cannot be converted\nFile name : %s\nConversion type : %d",
                 path, loadType);
  return read;
}

void CCEditBuffer::ExpandParagraphMarks(std::string* text) {
  if (text->find((char)PARAGRAPH_MARK) == std::string::npos) return;
  std::string expanded;
  expanded.reserve(text->size() + text->size() / 8);
  for (char c : *text) {
    expanded.push_back(c);
    if ((BYTE)c == PARAGRAPH_MARK) expanded.append("\r\n");
  }
  text->swap(expanded);
}

void CCEditBuffer::StripParagraphLineEnds(std::string* text) {
  std::string stripped;
  stripped.reserve(text->size());
  for (size_t i = 0; i < text->size(); ++i) {
    stripped.push_back((*text)[i]);
    if ((BYTE)(*text)[i] == PARAGRAPH_MARK && text->compare(i + 1, 2, "\r\n") == 0) i += 2;
  }
  text->swap(stripped);
}

bool CCEditBuffer::ReadEditorText(const char* path, int loadType, int reverseLines, int paragraphMarks,
                                  int leftToRight, std::string* text, CCEditUnkept* unkept) {
  if (!path || !*path) {
    REPORT_ERROR("Editor Buffer Error : No file name to load");
    return false;
  }
  std::string content, file;
  // The judge below reads the file a piece at a time where it can, so the
  // stored bytes are not kept whole for it alone.
  const int saveType = SaveTypeOfLoadType(loadType);
  const bool judgeByPieces = unkept && !reverseLines && loadType != CONV_NONE &&
                             CCEditFormatCorrections::WritesAsConverted(saveType);
  CCFileIdentity identity;
  if (!ReadDocument(path, loadType, reverseLines, &content, unkept && !judgeByPieces ? &file : nullptr,
                    unkept && !judgeByPieces ? &identity : nullptr))
    return false;
  if (!HoldsNoNul(path, content.data(), content.size())) return false;
  if (unkept && !JudgeLoadedText(path, loadType, reverseLines, content.c_str(), content.size(), judgeByPieces, &file,
                                 &identity, unkept))
    return false;
  if (paragraphMarks) ExpandParagraphMarks(&content);
  // Right to left the Latin runs are turned, each whole, its numbers and
  // brackets with it, so a conversion's own turns of those are undone
  // first: a file's "Version 2.5 (beta)" is to lie as the same words typed.
  // Left to right the reading order of the file becomes the order the
  // Persian input leaves its runs in, the order they show; numbers and
  // brackets outside those runs lie as they read, so a conversion's turns
  // of them are undone first. In memory: a load writes nothing, and a
  // scratch file's way gives the same bytes.
  if (!content.empty())
    ReadingToDisplay(&content[0], content.size(), leftToRight,
                     CCEditFormatCorrections::TurnsNumbersAndBrackets(loadType));
  text->swap(content);
  return true;
}

bool CCEditBuffer::JudgeLoadedText(const char* path, int loadType, int reverseLines, const char* text,
                                   size_t length, bool judgeByPieces, std::string* file, CCFileIdentity* identity,
                                   CCEditUnkept* unkept) {
  // The file is judged by what an unedited save writes: a character it
  // does not write again is one the text cannot keep. Such a save turns
  // the text back into the reading order it has here, before the turns
  // that follow a load (each of them, the paragraph marks' line ends too,
  // its own inverse), and converts that: the conversion is judged on the
  // text as it is now, once, without turning it there and back.
  const int saveType = SaveTypeOfLoadType(loadType);
  if (judgeByPieces ? SaveWritesFileAgain(text, path, loadType, saveType)
                    : !reverseLines && SaveWritesFileAgain(text, length, *file, loadType, saveType)) {
    *unkept = CCEditUnkept();
    return true;
  }
  // Something differs: the whole file is judged, to find what.
  if (judgeByPieces && !ReadWholeFile(path, file, identity)) return false;
  std::string rewritten;
  if (!EncodeDocument(std::string(text, length), path, saveType, reverseLines, false, &rewritten, nullptr))
    return false;
  CCEditUnkept::Markup markup;
  markup.fileHeader = CCEditFormatCorrections::PreambleLength(loadType, *file);
  markup.rewrittenHeader = CCEditFormatCorrections::PreambleLength(saveType, rewritten);
  markup.markers = CCEditFormatCorrections::Markers(saveType);
  markup.lineEndBytes = !CCEditFormatCorrections::StoresLineEndsInCells(saveType);
  *unkept = CCEditUnkept::Compare(*file, rewritten, markup);
  if (!unkept->KeepsAll()) unkept->SetFile(*identity);
  unkept->Report(path, "it is open without them, and a save over the file is refused");
  return true;
}

char* CCEditBuffer::ReadEditorBlock(const char* path, int loadType, int reverseLines, int paragraphMarks,
                                    int leftToRight, int* length, int* capacity, CCEditUnkept* unkept) {
  if (!path || !*path) {
    REPORT_ERROR("Editor Buffer Error : No file name to load");
    return nullptr;
  }
  // Straight into the block where the converter can write into memory and
  // the text needs no other form on its way: no stored lines to turn, no
  // paragraph marks to give their line ends, no correction by the stored
  // bytes, a judgement by pieces.
  const bool straight = !reverseLines && !paragraphMarks && loadType != CONV_NONE &&
                        CCConvert::ConvertsFileToString(loadType) &&
                        !CCEditFormatCorrections::ReadsWithStoredBytes(loadType) &&
                        (!unkept || CCEditFormatCorrections::WritesAsConverted(SaveTypeOfLoadType(loadType)));
  std::unique_ptr<char[]> block;
  size_t size = 0;
  long long room = 0;
  if (straight) {
    CFile opened;
    ULONGLONG fileLength = 0;
    if (!OpenToRead(path, &opened, &fileLength)) return nullptr;
    opened.Abort();
    // Room for a conversion somewhat longer than its file; one that does
    // not fit, or an empty file (an empty document in every format), takes
    // the string's way.
    room = RoundUpToBlock((long long)fileLength + (long long)fileLength / 16 + 1);
    if (fileLength > 0 && room <= kMaxTextLength) block.reset(new (std::nothrow) char[(size_t)room]);
    const int converted = !block ? -1
                                 : g_Convert.ConvertFileToBuffer(filepath::ToNative(path).c_str(), block.get(),
                                                                 (size_t)room - 1, &size, loadType, 0, 0, 0, 1,
                                                                 nullptr);
    if (converted == 0) {
      REPORT_ERROR("Editor Buffer Error : The document cannot be converted\nFile name : %s\nConversion type : %d",
                   path, loadType);
      return nullptr;
    }
    if (converted < 0) block.reset();
  }
  if (block) {
    block[size] = '\0';
    if (!HoldsNoNul(path, block.get(), size)) return nullptr;
    std::string file;
    CCFileIdentity identity;
    if (unkept && !JudgeLoadedText(path, loadType, 0, block.get(), size, true, &file, &identity, unkept))
      return nullptr;
    if (size)
      ReadingToDisplay(block.get(), size, leftToRight, CCEditFormatCorrections::TurnsNumbersAndBrackets(loadType));
  } else {
    std::string text;
    if (!ReadEditorText(path, loadType, reverseLines, paragraphMarks, leftToRight, &text, unkept)) return nullptr;
    size = text.size();
    room = RoundUpToBlock((long long)size + 1);
    if (room <= INT_MAX) block.reset(new (std::nothrow) char[(size_t)room]);
    if (!block) {
      REPORT_ERROR("Editor Buffer Error : No memory for the text\nBytes : %lld", room);
      return nullptr;
    }
    if (size) std::memcpy(block.get(), text.data(), size);
    block[size] = '\0';
  }
  const long long needed = RoundUpToBlock((long long)size + 1);
  if (needed > INT_MAX) {
    REPORT_ERROR("Editor Buffer Error : The document is too large\nFile name : %s", path);
    return nullptr;
  }
  // A conversion much shorter than its file is not left in the file's room.
  if (needed < room / 2) {
    std::unique_ptr<char[]> fitting(new (std::nothrow) char[(size_t)needed]);
    if (fitting) {
      std::memcpy(fitting.get(), block.get(), size + 1);
      block.swap(fitting);
    }
  }
  *length = (int)size + 1;
  *capacity = (int)needed;
  return block.release();
}

bool CCEditBuffer::WriteEditorText(const char* text, size_t length, const char* path, int saveType,
                                   int reverseLines, int paragraphMarks, int leftToRight, int* unheldOffset) {
  std::string stored;
  if (!EncodeEditorText(text, length, path, saveType, reverseLines, paragraphMarks, leftToRight, &stored,
                        unheldOffset))
    return false;
  CCReplacementFile file(path);
  if (!file.Open("wb") || !file.Write(stored.data(), stored.size())) return false;
  return file.Commit();
}

bool CCEditBuffer::EncodeEditorText(const char* text, size_t length, const char* path, int saveType,
                                    int reverseLines, int paragraphMarks, int leftToRight, std::string* stored,
                                    int* unheldOffset) {
  return EncodeText(text, length, path, saveType, reverseLines, paragraphMarks, leftToRight, true, stored,
                    unheldOffset);
}

bool CCEditBuffer::EncodeText(const char* text, size_t length, const char* path, int saveType, int reverseLines,
                              int paragraphMarks, int leftToRight, bool readBack, std::string* stored,
                              int* unheldOffset) {
  if (unheldOffset) *unheldOffset = -1;
  if (!path || !*path) {
    REPORT_ERROR("Editor Buffer Error : No file name to save to");
    return false;
  }
  std::string copy(text ? text : "", text ? length : 0);
  if (paragraphMarks) {
    // The reader gives every mark its line end: a mark without one (pasted,
    // not typed) would come back with one it never had.
    for (size_t i = 0; i < copy.size(); ++i) {
      if ((BYTE)copy[i] != PARAGRAPH_MARK || copy.compare(i + 1, 2, "\r\n") == 0) continue;
      REPORT_ERROR("Editor Buffer Error : The format cannot hold a letter of the text; nothing was saved\n"
                   "File name : %s\nOffset : %d\nLetter : %d (a paragraph mark without its line end)",
                   path, (int)i, (int)PARAGRAPH_MARK);
      if (unheldOffset) *unheldOffset = (int)i;
      return false;
    }
  }
  if (!leftToRight && !copy.empty()) {
    if (!ReverseLatinRuns(&copy[0])) return false;
    // In reading order now; the conversion is to turn a run's numbers and
    // brackets back into it, so that the file holds them as they read.
    if (CCEditFormatCorrections::TurnsNumbersAndBrackets(saveType))
      TurnNumbersAndBracketsInLatinRuns(&copy[0], copy.size());
  }
  // Left to right the Persian runs lie as they show; the converter joins
  // and reads letters in reading order, so the runs are turned into it.
  // What lies outside them reads left to right already: its numbers and
  // brackets are turned before a conversion that turns them, so that the
  // file holds "500" where the text does, not "005".
  if (leftToRight && !copy.empty()) {
    ReversePersianRunsInPlace(&copy[0], copy.size());
    if (CCEditFormatCorrections::TurnsNumbersAndBrackets(saveType))
      TurnNumbersAndBracketsOutsidePersianRuns(&copy[0], copy.size());
  }
  // The marks' line ends go once the runs are turned, as a load gives them
  // before it turns the runs: a run at a line's end meets no word there.
  if (paragraphMarks) StripParagraphLineEnds(&copy);
  int unheld = -1;
  if (EncodeDocument(copy, path, saveType, reverseLines, readBack, stored, &unheld)) return true;
  if (unheld >= 0 && unheldOffset) {
    // Left to right, back to where the letter shows in its run.
    if (leftToRight) unheld = (int)OffsetWithPersianRunsTurned(copy.data(), copy.size(), (size_t)unheld);
    // Back to the editor's offset: each paragraph mark before it had its
    // line end there. (Within a right-to-left Latin run the offset is the
    // run's other end; every format holds Latin letters.)
    int offset = 0;
    for (int stored = 0; offset < (int)length && stored < unheld; ++offset, ++stored) {
      if ((BYTE)text[offset] == PARAGRAPH_MARK && paragraphMarks && offset + 2 < (int)length &&
          text[offset + 1] == '\r' && text[offset + 2] == '\n')
        offset += 2;
    }
    *unheldOffset = offset;
  }
  return false;
}

bool CCEditBuffer::RefuseWhileLent(const char* operation) const {
  if (!m_bLent) return false;
  REPORT_ERROR("Editor Buffer Error : The text is lent to an editor\nOperation : %s", operation);
  return true;
}

char* CCEditBuffer::LendBlock(int* capacity, int* length) {
  if (RefuseWhileLent("LendBlock")) return nullptr;
  char* block = m_pText;
  if (capacity) *capacity = m_nCapacity;
  if (length) *length = m_nTextLength;
  m_pText = nullptr;
  m_bLent = true;
  return block;
}

void CCEditBuffer::TakeBackBlock(char* block, int capacity, int length) {
  if (!m_bLent) {
    REPORT_ERROR("Editor Buffer Error : A block came back that was not lent");
    return;
  }
  m_bLent = false;
  // An editor that lost its block hands back none: the buffer starts again
  // from an empty text rather than keep a pointer it no longer owns.
  if (!block || length < 1 || capacity < length) {
    block = new char[INITIAL_CAPACITY];
    capacity = INITIAL_CAPACITY;
    length = 1;
  }
  block[length - 1] = '\0';
  m_pText = block;
  m_nCapacity = capacity;
  m_nTextLength = length;
  SetCaretOffset(m_nCaret);
}

bool CCEditBuffer::SetDocument(const char* path, int format, int reverseLines) {
  if (!FitsFileName(path) || !SetFileName(path)) return false;
  m_nFormat = (short)format;
  m_bReverseLines = reverseLines;
  m_bSaved = 1;
  m_unkept = CCEditUnkept();
  return true;
}

int CCEditBuffer::LoadFile() {
  if (RefuseWhileLent("LoadFile")) return 0;
  if (!g_pTempFiles) {
    REPORT_ERROR("Editor Buffer Error : No temporary-file manager is installed\nFile name : %s",
                 m_szFileName);
    return 0;
  }
  // The new block is whole before the old one goes, so that a failure
  // leaves the current text as it was.
  CCEditUnkept unkept;
  int length = 0, capacity = 0;
  char* block = ReadEditorBlock(m_szFileName, FormatToConvType(m_nFormat, 1), m_bReverseLines, 0, m_bLeftToRight,
                                &length, &capacity, &unkept);
  if (!block) return 0;
  delete[] m_pText;
  m_pText = block;
  m_nCapacity = capacity;
  m_nTextLength = length;
  m_nStartLine = 0;
  m_nCaret = 0;
  // Without the characters it could not keep the text differs from its
  // file.
  m_unkept = unkept;
  m_bSaved = unkept.KeepsAll() ? 1 : 0;
  return 1;
}

int CCEditBuffer::EnsureCapacity(int extra) {
  const long long needed = (long long)m_nTextLength + extra;
  if (extra < 0 || needed > kMaxTextLength) {
    REPORT_ERROR("Editor Buffer Error : The text cannot grow so large\nBytes : %lld", needed);
    return 0;
  }
  if (m_nCapacity >= needed && m_nCapacity - BLOCK_SIZE < needed) return 1;
  return MoveToNewBlock((int)RoundUpToBlock(needed)) ? 1 : 0;
}

bool CCEditBuffer::MoveToNewBlock(int newCapacity) {
  char* block = MoveBlockThroughScratch(m_pText, m_nTextLength, newCapacity);
  if (!block) return false;
  // The text length counts the NUL, so the terminator lies inside the block
  // even when the text fills it exactly.
  block[m_nTextLength - 1] = '\0';
  delete[] m_pText;
  m_pText = block;
  m_nCapacity = newCapacity;
  return true;
}

int CCEditBuffer::InsertText(const char* text, int reverseLines) {
  if (!text || !*text || RefuseWhileLent("InsertText")) return 0;
  std::string reversed;
  const char* insert = text;
  if (reverseLines) {
    reversed = text;
    ReverseLines(&reversed[0]);
    insert = reversed.c_str();
  }
  const size_t length = std::strlen(insert);
  if (length > (size_t)kMaxTextLength) {
    REPORT_ERROR("Editor Buffer Error : The text to insert is too large\nLength : %lld", (long long)length);
    return 0;
  }
  if (!EnsureCapacity((int)length)) return 0;
  const int caret = std::max(0, std::min(m_nCaret, m_nTextLength - 1));
  std::memmove(m_pText + caret + length, m_pText + caret, (size_t)(m_nTextLength - caret));
  std::memcpy(m_pText + caret, insert, length);
  m_nTextLength += (int)length;
  m_nCaret = caret + (int)length;
  m_nSelStart = -1;
  m_nSelEnd = -1;
  m_bSaved = 0;
  return 1;
}

int CCEditBuffer::WriteFile(const char* path, int format, int reverseLines) {
  m_nUnheldOffset = -1;
  if (RefuseWhileLent("WriteFile")) return 0;
  return WriteEditorText(m_pText, (size_t)(m_nTextLength - 1), path, FormatToConvType(format, 0), reverseLines, 0,
                         m_bLeftToRight, &m_nUnheldOffset)
             ? 1
             : 0;
}

bool CCEditBuffer::EncodeDocument(const std::string& text, const char* target, int saveType, int reverseLines,
                                  bool readBack, std::string* storedOut, int* unheldOffset) {
  const int type = saveType;
  std::string& stored = *storedOut;
  stored.clear();
  if (type == CONV_NONE) {
    stored = text;
  } else if (!readBack) {
    // Only the bytes are asked for (an open judging its file): they are
    // converted in memory, with no scratch file to write and read.
    const std::string toConvert = CCEditFormatCorrections::BeforeWriting(text, type);
    if (!g_Convert.ConvertTextToString(toConvert.c_str(), &stored, type, 0, 0)) {
      REPORT_ERROR("Editor Buffer Error : The document cannot be converted\nFile name : %s\nConversion type : %d",
                   target, type);
      return false;
    }
    if (!CCEditFormatCorrections::AfterWriting(text, type, LoadTypeOfSaveType(type), &stored)) return false;
  } else {
    // The document is converted into a scratch file and read back there as
    // the format's reader reads it: a letter that the format cannot hold
    // stops the save before the old file is touched, instead of changing
    // the text on disk without a word. The scratch files go with their
    // manager, which needs no global one.
    CCTempFiles scratchFiles(kConvertedPrefix);
    const char* convertedName = scratchFiles.NewName();
    const CString converted = convertedName ? convertedName : "";
    const char* backName = convertedName ? scratchFiles.NewName() : nullptr;
    if (!convertedName || !backName) return false;
    // The converter opens the files by the system's own names.
    const std::string toConvert = CCEditFormatCorrections::BeforeWriting(text, type);
    if (!g_Convert.ConvertTextToFile(toConvert.c_str(), filepath::ToNative(converted).c_str(), type, 0, 0)) {
      REPORT_ERROR("Editor Buffer Error : The document cannot be written\nFile name : %s\nConversion type : %d",
                   target, type);
      return false;
    }
    if (!ReadWholeFile(converted, &stored)) return false;
    const int loadType = LoadTypeOfSaveType(type);
    // The read-back reads the document as the corrections leave it.
    std::string written;
    if (readBack) written = stored;
    if (!CCEditFormatCorrections::AfterWriting(text, type, loadType, &stored) ||
        (readBack && stored != written && !WriteScratchFile(converted, stored.data(), stored.size())))
      return false;
    std::string back;
    if (readBack && !text.empty() && loadType != CONV_NONE) {
      if (!g_Convert.ConvertFile(filepath::ToNative(converted).c_str(), filepath::ToNative(backName).c_str(),
                                 loadType, 0, 0, 0, 0, 0, 1, nullptr) ||
          !ReadWholeFile(backName, &back)) {
        REPORT_ERROR("Editor Buffer Error : The saved document cannot be read back\nFile name : %s\nConversion type : %d",
                     target, loadType);
        return false;
      }
      if (!CCEditFormatCorrections::AsTheEditorReads(stored, loadType, &back)) return false;
      const int unheld = FirstUnheldLetter(text, back);
      if (unheld >= 0) {
        REPORT_ERROR("Editor Buffer Error : The format cannot hold a letter of the text; nothing was saved\n"
                     "File name : %s\nOffset : %d\nLetter : %d\nConversion type : %d",
                     target, unheld, (int)(BYTE)text[(size_t)unheld], type);
        if (unheldOffset) *unheldOffset = unheld;
        return false;
      }
    }
  }
  if (reverseLines) ReverseStoredLines(type, &stored);
  return true;
}

bool CCEditBuffer::RefuseOverUnkept(const char* path) const {
  // The file, not its name: under another name of it, or after it was
  // renamed, a save would write it without the characters all the same.
  if (!m_unkept.RefusesSaveTo(path)) return false;
  m_unkept.Report(path, "nothing was saved over the file; save the document under another name");
  return true;
}

int CCEditBuffer::SaveAs(const char* path, int format, int reverseLines) {
  if (!path || std::strlen(path) >= (size_t)FILE_NAME_SIZE) {
    REPORT_ERROR("Editor Buffer Error : The file name is too long or missing");
    return 0;
  }
  if (RefuseOverUnkept(path) || !WriteFile(path, format, reverseLines)) return 0;
  SetFileName(path);
  m_bReverseLines = reverseLines;
  m_nFormat = (short)format;
  m_bSaved = 1;
  // The document's file is the new one, which holds the whole text.
  m_unkept = CCEditUnkept();
  return 1;
}

int CCEditBuffer::Save() {
  if (RefuseOverUnkept(m_szFileName)) return 0;
  int result = WriteFile(m_szFileName, m_nFormat, m_bReverseLines);
  if (result) m_bSaved = 1;
  return result;
}

void CCEditBuffer::Reset() {
  if (RefuseWhileLent("Reset")) return;
  m_bSaved = 0;
  m_bReverseLines = 0;
  m_chLastPrevLetter = 0;
  m_nSelStart = -1;
  m_nSelEnd = -1;
  m_nStartLine = 0;
  m_nCaret = 0;
  m_nFormat = FORMAT_LIBRARY;
  SetFileName(kUntitled);
  m_unkept = CCEditUnkept();
  m_pText[0] = '\0';
  m_nTextLength = 1;
}

void CCEditBuffer::CopyFileName(const char* path, char* buffer, int size, int withPath) {
  if (!buffer || size <= 0) return;
  const char* name = path ? path : "";
  if (!withPath) {
    const char* slash = std::strrchr(name, '\\');
    if (slash) name = slash + 1;
  }
  const size_t length = std::min(std::strlen(name), (size_t)size - 1);
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
}

void CCEditBuffer::GetFileName(char* buffer, int size, int full) const {
  CopyFileName(m_szFileName, buffer, size, full);
}

int CCEditBuffer::ReverseLines(char* text) {
  if (!text || !*text) return 0;
  ReverseLinesOf(text, text + std::strlen(text));
  return 1;
}

bool CCEditBuffer::ReadStoredBytes(const std::string& stored, int loadType, std::string* text) {
  CCTempFiles scratchFiles(kConvertedPrefix);
  const char* name = scratchFiles.NewName();
  const CString source = name ? name : "";
  const char* target = name ? scratchFiles.NewName() : nullptr;
  if (!name || !target || !WriteScratchFile(source, stored.data(), stored.size())) return false;
  if (!g_Convert.ConvertFile(filepath::ToNative(source).c_str(), filepath::ToNative(target).c_str(), loadType, 0, 0,
                             0, 0, 0, 1, nullptr) ||
      !ReadWholeFile(target, text)) {
    REPORT_ERROR("Editor Buffer Error : The document cannot be converted\nConversion type : %d", loadType);
    return false;
  }
  return true;
}

namespace {

// The runs are the same spans before and after the turn, so this also maps
// an offset of the turned text back.
size_t OffsetWithPersianRunsTurned(const char* text, size_t length, size_t offset) {
  CCEditBytes::ForEachPersianRun(text, 0, length, [&](size_t begin, size_t end) {
    if (offset >= begin && offset < end) offset = begin + (end - 1 - offset);
  });
  return offset;
}

}  // namespace

void CCEditBuffer::ReverseLatinRunsInPlace(char* text, size_t length) {
  if (!text) return;
  CCEditBytes::ForEachLatinRun(text, 0, length,
                               [&](size_t begin, size_t end) { std::reverse(text + begin, text + end); });
}

void CCEditBuffer::ReversePersianRunsInPlace(char* text, size_t length) {
  if (!text) return;
  CCEditBytes::ForEachPersianRun(text, 0, length,
                                 [&](size_t begin, size_t end) { std::reverse(text + begin, text + end); });
}

namespace {

// The bytes [start, end) of text in reading order, and where in them the
// parts of turned runs lie: the Latin runs of a right-to-left text, the
// Persian runs of a left-to-right one. A part that holds only signs and
// blanks has no direction of its own without the rest of its run: it keeps
// the order it shows, which is the order a paste of it lays it out in.
std::string ReadingOrderOf(const char* text, size_t length, size_t start, size_t end, bool leftToRight,
                           std::vector<std::pair<size_t, size_t>>* runParts) {
  end = std::min(end, length);
  start = std::min(start, end);
  std::string range(text + start, text + end);
  auto directed = [&](char c) {
    const BYTE b = (BYTE)c;
    return leftToRight ? CCEditBytes::IsFarsiChar(b) : CCEditBytes::IsLatin(b) || CCEditBytes::IsDigit(b);
  };
  auto turnPart = [&](size_t begin, size_t stop) {
    begin = std::max(begin, start);
    stop = std::min(stop, end);
    if (begin >= stop || std::none_of(text + begin, text + stop, directed)) return;
    std::reverse(range.begin() + (long)(begin - start), range.begin() + (long)(stop - start));
    if (runParts) runParts->push_back({begin - start, stop - start});
  };
  // The runs that the range touches, found on the whole lines that hold
  // it, which show what each run meets.
  auto lineEnd = [&](size_t at) { return text[at] == '\r' || text[at] == '\n'; };
  size_t from = start, to = end;
  while (from > 0 && !lineEnd(from - 1)) --from;
  while (to < length && !lineEnd(to)) ++to;
  if (leftToRight)
    CCEditBytes::ForEachPersianRun(text, from, to, turnPart);
  else
    CCEditBytes::ForEachLatinRun(text, from, to, turnPart);
  return range;
}

// The spans of [0, length) that lie outside the given ascending parts.
std::vector<std::pair<size_t, size_t>> Gaps(const std::vector<std::pair<size_t, size_t>>& parts, size_t length) {
  std::vector<std::pair<size_t, size_t>> gaps;
  size_t from = 0;
  for (const auto& part : parts) {
    if (part.first > from) gaps.push_back({from, part.first});
    from = part.second;
  }
  if (length > from) gaps.push_back({from, length});
  return gaps;
}

// Each byte with its bracket mirrored: a table, as the turns look up every
// byte of the runs of a whole document.
struct BracketMirror {
  char of[256];
  BracketMirror() {
    for (int c = 0; c < 256; ++c) of[c] = (char)c;
    static const char kPairs[] = "()<>[]{}";
    for (int i = 0; kPairs[i]; ++i) of[(BYTE)kPairs[i]] = kPairs[i ^ 1];
  }
};

// Within each of the parts [begin, end) of text (in ascending order), turns
// what the clipboard's conversions turn: each number that they find in the
// whole text, when it lies inside the part, last digit first, and every
// bracket mirrored. Its own inverse: a turned number is found again.
void TurnNumbersAndBracketsWithin(char* text, size_t length, const std::vector<std::pair<size_t, size_t>>& parts) {
  static const BracketMirror mirror;
  // The numbers the way in wrote last digit first.
  const std::vector<std::pair<size_t, size_t>> numbers = CCEditRunOrder::TurnedNumbers((const BYTE*)text, length);
  size_t next = 0;
  for (const auto& part : parts) {
    while (next < numbers.size() && numbers[next].first < part.first) ++next;
    for (; next < numbers.size() && numbers[next].first < part.second; ++next)
      if (numbers[next].second <= part.second) std::reverse(text + numbers[next].first, text + numbers[next].second);
    for (char* c = text + part.first; c < text + part.second; ++c) *c = mirror.of[(BYTE)*c];
  }
}

}  // namespace

std::string CCEditBuffer::LatinRunsInReadingOrder(const char* text, size_t length, size_t start, size_t end) {
  if (!text) return std::string();
  return ReadingOrderOf(text, length, start, end, false, nullptr);
}

void CCEditBuffer::TurnNumbersAndBracketsInLatinRuns(char* text, size_t length) {
  if (!text) return;
  std::vector<std::pair<size_t, size_t>> runs;
  CCEditBytes::ForEachLatinRun(text, 0, length, [&](size_t begin, size_t end) { runs.push_back({begin, end}); });
  TurnNumbersAndBracketsWithin(text, length, runs);
}

void CCEditBuffer::TurnNumbersAndBracketsOutsidePersianRuns(char* text, size_t length) {
  if (!text) return;
  std::vector<std::pair<size_t, size_t>> runs;
  CCEditBytes::ForEachPersianRun(text, 0, length, [&](size_t begin, size_t end) { runs.push_back({begin, end}); });
  TurnNumbersAndBracketsWithin(text, length, Gaps(runs, length));
}

void CCEditBuffer::TurnForClipboard(char* text, size_t length, int leftToRight) {
  if (!text || !length) return;
  if (leftToRight) {
    TurnNumbersAndBracketsOutsidePersianRuns(text, length);
    return;
  }
  // Right to left the numbers between the Latin runs stay as the layout
  // keeps them, last digit first, and the conversion turns them back.
  std::vector<std::pair<size_t, size_t>> runs;
  CCEditBytes::ForEachLatinRun(text, 0, length, [&](size_t begin, size_t end) { runs.push_back({begin, end}); });
  size_t gap = 0;
  auto turnNumbersUpTo = [&](size_t end) {
    CCEditRunOrder::NumberWalk numbers((const BYTE*)text + gap, end - gap);
    for (CCEditRunOrder::Span number; numbers.Next(&number);)
      std::reverse(text + gap + number.first, text + gap + number.second);
  };
  for (const auto& run : runs) {
    turnNumbersUpTo(run.first);
    gap = run.second;
  }
  turnNumbersUpTo(length);
  TurnNumbersAndBracketsWithin(text, length, runs);
}

namespace {

void ReadingToDisplay(char* text, size_t length, int leftToRight, bool turnNumbers) {
  // One walk over the text turns each part as the walk meets it, as
  // TurnNumbersAndBracketsWithin turns the parts of a whole text: no list
  // of a whole document's runs or numbers is made, whose memory would cost
  // more than the walk. Turning a number's digits or mirroring a bracket
  // leaves every byte of the class it had, and the walks read no byte they
  // have passed, so the turns behind them change nothing they find.
  static const BracketMirror mirror;
  CCEditRunOrder::NumberWalk numbers((const BYTE*)text, length);
  std::pair<size_t, size_t> number;
  bool more = turnNumbers && numbers.Next(&number);
  const auto turnPart = [&](size_t begin, size_t end) {
    if (!turnNumbers) return;
    while (more && number.first < begin) more = numbers.Next(&number);
    for (; more && number.first < end; more = numbers.Next(&number))
      if (number.second <= end) std::reverse(text + number.first, text + number.second);
    for (char* c = text + begin; c < text + end; ++c) *c = mirror.of[(BYTE)*c];
  };
  if (leftToRight) {
    // Outside the Persian runs the text reads left to right as it lies:
    // the conversion's turns are undone there; the runs turn to show.
    size_t gap = 0;
    CCEditBytes::ForEachPersianRun(text, 0, length, [&](size_t begin, size_t end) {
      turnPart(gap, begin);
      std::reverse(text + begin, text + end);
      gap = end;
    });
    turnPart(gap, length);
  } else {
    // Within a run the conversion's turns are undone first: the run then
    // turns whole, its numbers and brackets with it.
    CCEditBytes::ForEachLatinRun(text, 0, length, [&](size_t begin, size_t end) {
      turnPart(begin, end);
      std::reverse(text + begin, text + end);
    });
  }
}

}  // namespace

int CCEditBuffer::ReverseLatinRuns(char* text) {
  if (!text) return 0;
  CString scratch = NewScratchName();
  if (scratch.IsEmpty()) return 0;

  const size_t length = std::strlen(text);
  std::string out(text, length + 1);
  ReverseLatinRunsInPlace(&out[0], length);

  // The reordered text takes the way through the scratch file back into the
  // caller's string; a failure leaves the string as it was.
  if (!WriteScratchFile(scratch, out.data(), out.size())) {
    g_pTempFiles->Remove(scratch);
    return 0;
  }
  std::string back;
  const bool readBack = ReadWholeFile(scratch, &back);
  g_pTempFiles->Remove(scratch);
  if (!readBack || back.size() != length + 1) return 0;
  std::memcpy(text, back.data(), length + 1);
  return 1;
}
