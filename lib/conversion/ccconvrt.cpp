#include "lib/conversion/ccconvrt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#ifndef _WIN32
#include <unistd.h>

#include <filesystem>
#include <system_error>
#endif

#include "lib/conversion/ccdirtab.h"
#include "lib/conversion/ccmkctl.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccdigrun.h"
#include "platform/portable/diag.h"

CCConvert g_Convert;

namespace {

const char kLatinFontSwitch[] = "\\uf\\lr\\fa15@\\fs10@";
const int kTempNameSize = 200;

#ifndef _WIN32
std::string NativeTempFileName() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  return (folder / ("Conv0123-" + std::to_string((long)getpid()) + ".Tmp")).string();
}
#endif

// Members usually write one to four bytes; measuring those inline keeps a
// library call off every position.
size_t OutputLength(const char* out) {
  if (!out[0]) return 0;
  if (!out[1]) return 1;
  if (!out[2]) return 2;
  if (!out[3]) return 3;
  return 4 + std::strlen(out + 4);
}

bool StartsWith(const BYTE* text, const char* prefix) {
  for (; *prefix; ++prefix, ++text)
    if (*text != (BYTE)*prefix) return false;
  return true;
}

}  // namespace

// The caller's destination: appends whole steps while they fit and
// remembers when one did not.
class CCConvert::Output {
 public:
  Output(char* buffer, int capacity) : buffer_(buffer), capacity_((size_t)capacity) {
    buffer_[0] = '\0';
  }
  bool Append(const char* text, size_t count) {
    if (failed_) return false;
    if (length_ + count + 1 > capacity_) {
      failed_ = true;
      return false;
    }
    for (size_t i = 0; i < count; ++i) buffer_[length_ + i] = text[i];
    length_ += count;
    buffer_[length_] = '\0';
    return true;
  }
  bool Append(const std::string& text) { return Append(text.data(), text.size()); }
  bool AppendByte(char c) {
    if (failed_ || length_ + 2 > capacity_) {
      failed_ = true;
      return false;
    }
    buffer_[length_++] = c;
    buffer_[length_] = '\0';
    return true;
  }
  bool AppendRepeated(char c, size_t count) { return Append(std::string(count, c)); }
  // Copies the bytes from p on through table while their entry is not 0 and
  // they fit, and returns where it stopped; a byte that no longer fits fails
  // the output, as an append would.
  const BYTE* CopyThrough(const BYTE* table, const BYTE* p, const BYTE* end) {
    if (failed_) return p;
    const BYTE* const stop = p + std::min<size_t>((size_t)(end - p), capacity_ - 1 - length_);
    char* w = buffer_ + length_;
    for (; p < stop; ++p) {
      const BYTE b = table[*p];
      if (!b) break;
      *w++ = (char)b;
    }
    length_ = (size_t)(w - buffer_);
    buffer_[length_] = '\0';
    if (p == stop && p < end && table[*p]) failed_ = true;
    return p;
  }
  // Where a step of at most count bytes and its NUL may be written in place,
  // or null when they might not fit; Commit then takes its length.
  char* Room(size_t count) {
    return !failed_ && length_ + count <= capacity_ ? buffer_ + length_ : nullptr;
  }
  void Commit(size_t count) {
    length_ += count;
    buffer_[length_] = '\0';
  }
  // The end of the output, and the bytes that may still be written there
  // before the NUL; Commit takes what was written.
  char* Tail() { return buffer_ + length_; }
  size_t Free() const { return failed_ ? 0 : capacity_ - 1 - length_; }
  bool InsertAtStart(const std::string& text) {
    if (failed_) return false;
    if (length_ + text.size() + 1 > capacity_) {
      failed_ = true;
      return false;
    }
    std::memmove(buffer_ + text.size(), buffer_, length_ + 1);
    std::memcpy(buffer_, text.data(), text.size());
    length_ += text.size();
    return true;
  }
  bool EndsWith(const char* tail) const {
    size_t n = std::strlen(tail);
    return length_ >= n && std::memcmp(buffer_ + length_ - n, tail, n) == 0;
  }
  void Truncate(size_t length) {
    if (length < length_) {
      length_ = length;
      buffer_[length_] = '\0';
    }
  }
  std::string Since(size_t mark) const {
    return mark < length_ ? std::string(buffer_ + mark, length_ - mark) : std::string();
  }
  size_t Length() const { return length_; }
  bool Failed() const { return failed_; }

 private:
  char* buffer_;
  size_t capacity_;
  size_t length_ = 0;
  bool failed_ = false;
};

CCConvert::CCConvert() {
  m_szWork[0] = '\0';
#ifdef _WIN32
  m_strTempFile = "C:\\Conv0123.Tmp";
#else
  // No drive C here: the temp folder, with the process id so that two
  // programs converting at once (or one removing its own at exit) never
  // share the file.
  m_strTempFile = NativeTempFileName().c_str();
#endif
  ASSERT(m_strTempFile.GetLength() < kTempNameSize);
}

CCConvert::~CCConvert() {
  if (m_strTempFile.IsEmpty()) return;
  if (FILE* probe = std::fopen(m_strTempFile, "rb")) {
    std::fclose(probe);
    std::remove(m_strTempFile);
  }
}

void CCConvert::ReverseString(char* text) {
  if (text) std::reverse(text, text + std::strlen(text));
}

int CCConvert::ConvertString(const char* source, char* destination, int destinationSize,
                             CCConvType type, int altMode, int latinMode, int option) {
  if (!destination || destinationSize <= 0) {
    REPORT_ERROR("conversion: no destination buffer for type %d", type);
    return -1;
  }
  destination[0] = '\0';
  if (!source) {
    REPORT_ERROR("conversion: no source text for type %d", type);
    return -1;
  }
  if (!*source) return 0;
  if (type < 0 || type >= TYPE_COUNT) REPORT_ERROR("conversion: unknown type %d, text copied", type);
  ResetConvRun();

  Output out(destination, destinationSize);
  const CCConvTypeInfo& info = GetConvTypeInfo(type);
  if (info.path == CONV_PATH_DOCUMENT && info.stringConverter)
    return info.stringConverter(source, destination, (size_t)destinationSize, altMode, latinMode);
  int result = -1;
  if (info.path == CONV_PATH_DOCUMENT || info.path == CONV_PATH_NONE) {
    // No converter for this type in this build: the text stays as it is.
    out.Append(source, std::strlen(source));
    result = (int)out.Length();
  } else {
    result = ConvertPerCharacter((const BYTE*)source, out, type, altMode, latinMode, option);
  }
  if (out.Failed()) {
    REPORT_ERROR("conversion: destination of %d bytes too small for type %d", destinationSize, type);
    return -1;
  }
  return result;
}

int CCConvert::ConvertPerCharacter(const BYTE* source, Output& out, CCConvType type, int altMode,
                                   int& latinMode, int option) {
  const CCConvTypeInfo& info = GetConvTypeInfo(type);
  // Read once: the walk writes through char pointers, after which the row
  // would be read again at every byte.
  const bool markup = info.path == CONV_PATH_MARKUP_PLAIN || info.path == CONV_PATH_MARKUP_TAGGED;
  const bool tagged = info.path == CONV_PATH_MARKUP_TAGGED;
  const bool copyMarkup = info.path == CONV_PATH_MARKUP_COPY;
  m_nCurrentFont = 0;
  if (markup) {
    m_aGroups.clear();
    m_bLineBreakPending = false;
    m_bSkipNextEnd = false;
    m_bInParagraph = false;
    m_nHalfLines = 0;
  }
  const BYTE* const start = source;
  const BYTE* const end = source + std::strlen((const char*)source);
  // Members that look back past prev3 (type 54's brackets) stop at the start.
  struct TextStart {
    explicit TextStart(const BYTE* p) : saved(g_pConvTextStart) { g_pConvTextStart = p; }
    ~TextStart() { g_pConvTextStart = saved; }
    const BYTE* saved;
  } textStart(start);
  const BYTE* p = start;
  int retries = 0;
  CCConvStepArgs step = MakeStep(m_szWork, &latinMode, altMode, option);
  // The fast walk copies the bytes that need no context through the type's
  // direct table and lets the steps write into the destination; the plain
  // one calls the member at every position through the work buffer.
  const bool fast = !m_bPlainWalk && !(m_bZarDocument && info.Has(CONV_ZARNEGAR));
  const CCConvSpan span = fast ? info.span : nullptr;
  const bool tables = fast && !span;
  const BYTE* direct = tables ? GetConvDirectTable(info, latinMode) : nullptr;
  int directLatin = latinMode;
  while (p < end && !out.Failed()) {
    if (tables && directLatin != latinMode) {
      direct = GetConvDirectTable(info, latinMode);  // a step or a \G control switched the mode
      directLatin = latinMode;
    }
    if (span) {
      size_t written = 0;
      const size_t taken = span(start, p, end, out.Tail(), out.Free(), &latinMode, &written);
      out.Commit(written);
      if (taken) {
        p += taken;
        retries = 0;
        continue;
      }
    } else if (direct && direct[*p]) {
      p = out.CopyThrough(direct, p, end);
      retries = 0;
      continue;
    }
    const size_t available = (size_t)(end - p);
    if (copyMarkup && *p == '\\' && IsMarkupControlLetter(p[1])) {
      int length = MarkupControlLength(p, available);
      if (p[1] == 'E') m_nCurrentFont = 0;
      else if (p[1] == 'i' && length < 4 && length >= 3) m_nCurrentFont = p[2];
      step.counter = m_nCurrentFont;
      out.Append((const char*)p, (size_t)length);
      p += length;
      continue;
    }
    if (markup) {
      if (p[0] == '\r' && p[1] == '\n') {
        p += 2;
        continue;
      }
      if (p[0] == '\\' && IsMarkupControlLetter(p[1])) {
        int length = MarkupControlLength(p, available);
        p += HandleMarkup(start, p, length, out, tagged, latinMode);
        continue;
      }
    }
    char* stepOut = fast ? out.Room(WORK_SIZE) : nullptr;
    if (!stepOut) stepOut = m_szWork;
    step.out = stepOut;
    // Members write their own NUL; the first byte is cleared for one that writes nothing.
    stepOut[0] = '\0';
    const int latinBefore = latinMode;
    step.MoveTo(start, p);
    int consumed = RunMember(info, step);
    if (consumed <= 0) {
      // A member may ask to see the position again after it changed the
      // state; anything else that consumes nothing would never end, so the
      // byte is kept as it is.
      if (latinMode != latinBefore && retries < 2) {
        ++retries;
        continue;
      }
      stepOut[0] = (char)*p;
      stepOut[1] = '\0';
      consumed = 1;
    }
    retries = 0;
    stepOut[WORK_SIZE - 1] = '\0';
    if (stepOut == m_szWork) out.Append(m_szWork, OutputLength(m_szWork));
    else out.Commit(OutputLength(stepOut));
    p += std::min<ptrdiff_t>(consumed, end - p);
  }
  return (int)out.Length();
}

int CCConvert::ConvertChar(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* current, BYTE next1,
                           BYTE next2, BYTE next3, char* output, CCConvType type, int* latinMode,
                           int altMode) {
  if (!current || !output) return 0;
  // A lone step has no last argument of a string conversion to pass on.
  CCConvStepArgs step = MakeStep(output, latinMode, altMode, 0);
  step.prev3 = prev3;
  step.prev2 = prev2;
  step.prev1 = prev1;
  step.pc = current;
  step.next1 = next1;
  step.next2 = next2;
  step.next3 = next3;
  return RunMember(GetConvTypeInfo(type), step);
}

CCConvStepArgs CCConvert::MakeStep(char* out, int* latinMode, int altMode, int extra) const {
  CCConvStepArgs step = {};
  step.out = out;
  step.state = latinMode;
  step.option = altMode;
  step.extra = extra;
  step.attribute = m_bAttribute;
  step.smbFont = m_bSmbFont;
  step.counter = m_nCurrentFont;
  return step;
}

int CCConvert::RunMember(const CCConvTypeInfo& info, const CCConvStepArgs& step) const {
  CCConvMember member = m_bZarDocument && info.Has(CONV_ZARNEGAR) ? info.zarnegarMember : info.member;
  return member ? member(step) : 0;  // no converter for this type in this build
}

std::string CCConvert::CurrentOpeningTags() const {
  return m_aGroups.empty() ? std::string() : m_aGroups.back().opening;
}

void CCConvert::PushGroup(const Group& group, bool unlessBelow) {
  if (unlessBelow && m_aGroups.size() > 1) {
    for (size_t i = 0; i + 1 < m_aGroups.size(); ++i)
      if (m_aGroups[i].opening == group.opening) return;
  }
  m_aGroups.push_back(group);
}

const CCFontColorData* CCConvert::LookUpFontColor(const BYTE* control, int which) const {
  for (const CCFontColorData& entry : m_aFontColor) {
    char code = which == 0 ? entry.chFontCode : which == 1 ? entry.chColorCode : entry.chCombinedCode;
    if (code == -1) continue;
    if ((BYTE)code == control[2]) return &entry;
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\%03d", (BYTE)code);
    // strncmp stops at the end of a control cut off by the end of the text.
    if (std::strncmp((const char*)control + 2, escaped, 4) == 0) return &entry;
  }
  return nullptr;
}

void CCConvert::WriteAttributeTags(const CCFontColorData& entry, std::string& opening,
                                   std::string& closing) {
  if (entry.bBold) { opening += "\\be"; closing += "\\bd"; }
  if (entry.bItalic) { opening += "\\Ie"; closing += "\\id"; }
  if (entry.bUnderline) { opening += "\\Ue"; closing += "\\ud"; }
}

int CCConvert::HandleMarkup(const BYTE* start, const BYTE* p, int length, Output& out, bool tagged,
                            int& latinMode) {
  const BYTE letter = p[1];
  const BYTE* after = p + length;
  int consumed = length;
  auto followedBy = [&](const char* text) { return StartsWith(after, text); };
  auto precededBy = [&](char controlLetter) {
    return p - start >= 2 && p[-2] == '\\' && p[-1] == (BYTE)controlLetter;
  };
  // Bytes after the control, past one optional CR LF.
  const BYTE* afterLine = (after[0] == '\r' && after[1] == '\n') ? after + 2 : after;

  switch (letter) {
    case 'E': {
      const size_t mark = out.Length();
      if (m_bSkipNextEnd) {
        m_bSkipNextEnd = false;
      } else if (tagged) {
        if (!m_aGroups.empty()) {
          out.Append(m_aGroups.back().closing);
          if (m_aGroups.size() > 1 && m_aGroups.back().reopen == 1)
            out.Append(m_aGroups[m_aGroups.size() - 2].opening);
          m_aGroups.pop_back();
        }
      } else if (m_bLineBreakPending || followedBy("\\E")) {
        m_bLineBreakPending = false;
        out.Append("\r\n", 2);
      }
      if (followedBy("\r\n")) {
        consumed += 2;
      } else if (m_bInParagraph && (precededBy('Z') || precededBy('z'))) {
        if (!followedBy("\\s")) m_bInParagraph = false;
        if (*after != 0 && !m_bInParagraph) {
          out.Truncate(mark);
          if (tagged) out.Append("\\pe" + CurrentOpeningTags());
          else out.Append("\r\n", 2);
        }
      }
      break;
    }
    case 'G': {
      const bool latinOn = (length >= 3 && p[2] == 2) || (length >= 6 && StartsWith(p + 2, "\\002"));
      if (latinOn) {
        if (tagged) out.Append(kLatinFontSwitch, std::strlen(kLatinFontSwitch));
        latinMode = 1;
      } else if (latinMode != 0) {
        if (tagged) out.Append("\\of", 3);
        latinMode = 0;
      }
      break;
    }
    case 'P':
    case 'Q':
    case 'i': {
      if (!tagged) {
        m_bSkipNextEnd = true;
        break;
      }
      if (length < 3) break;
      const int which = letter == 'Q' ? 0 : letter == 'P' ? 1 : 2;
      const CCFontColorData* entry = LookUpFontColor(p, which);
      if (!entry) break;
      Group group;
      char tag[32];
      if (which != 1 && entry->nPersianFont != 255) {
        std::snprintf(tag, sizeof tag, "\\uf\\fa%d@", latinMode ? entry->nLatinFont : entry->nPersianFont);
        group.opening += tag;
        group.closing += "\\of";
      }
      if (which != 0 && entry->nColor != 255) {
        std::snprintf(tag, sizeof tag, "\\uc\\cf%d@", entry->nColor);
        group.opening += tag;
        group.closing += "\\oc";
      }
      WriteAttributeTags(*entry, group.opening, group.closing);
      out.Append(group.opening);
      PushGroup(group, true);
      break;
    }
    case 'Y': {
      if (!tagged) {
        m_bLineBreakPending = true;
        out.AppendRepeated(' ', 24);
        break;
      }
      const size_t mark = out.Length();
      if (latinMode == 0 && out.Length() >= 1 && !out.EndsWith("\\p}") && !out.EndsWith("\\pe"))
        out.Append("\\p}", 3);
      out.Append("\\ac", 3);
      Group group;
      group.opening = out.Since(mark);
      group.closing = std::string("\\p}") + (latinMode ? kLatinFontSwitch : "");
      group.reopen = 1;
      PushGroup(group, false);
      break;
    }
    case 'Z':
      if (tagged) {
        if (followedBy("\\E") && precededBy('z')) m_bSkipNextEnd = true;
        else out.Append("\\p}" + CurrentOpeningTags());
      } else {
        out.Append("\r\n", 2);
        if (!followedBy("\\E")) out.AppendRepeated(' ', 9);
      }
      break;
    case 'j':
      out.AppendRepeated(' ', 6);
      break;
    case 'k':
      if (tagged) PushGroup({"\\uc\\cf2@", "\\oc", 0}, false);
      break;
    case 'n':
      if (tagged) {
        if (*after != 0 && *afterLine != 0 && !StartsWith(afterLine, "\\s") && !StartsWith(afterLine, "\\Y"))
          out.Append("\r\n", 2);
      } else if (*afterLine != 0) {
        out.Append("\r\n", 2);
      }
      break;
    case 'p':
      if (tagged) {
        out.AppendRepeated('_', 50);
        PushGroup({"", "\\p}", 0}, false);
      } else {
        m_bLineBreakPending = true;
        out.AppendRepeated('-', 60);
      }
      break;
    case 's':
      if (tagged) {
        if (out.Length() >= 3 && !out.EndsWith("\\p}")) out.Append("\\p}", 3);
        if (!m_bInParagraph) out.Append("\\pb", 3);
        out.Append(CurrentOpeningTags());
      } else {
        m_nHalfLines = 0;
        if (out.Length() >= 2 && !out.EndsWith("\r\n")) out.Append("\r\n", 2);
        out.AppendRepeated(' ', 9);
      }
      m_bInParagraph = true;
      break;
    case 'z': {
      const bool closesAtOnce = followedBy("\\Z") || followedBy("\\E");
      if (!m_bInParagraph) {
        m_bInParagraph = true;
        if (tagged) {
          m_aGroups.clear();
          out.InsertAtStart(closesAtOnce ? "\\pb \\p}" : "\\pb");
        } else {
          m_nHalfLines = 0;
          out.InsertAtStart(std::string(9, ' '));
        }
      }
      if (!closesAtOnce) {
        if (tagged) {
          out.Append("\\p}" + CurrentOpeningTags());
        } else {
          ++m_nHalfLines;
          if (m_nHalfLines % 2 == 0) out.Append("\r\n", 2);
          out.AppendRepeated(' ', 12);
        }
      }
      break;
    }
    default:
      break;  // other controls and character codes are dropped
  }
  return consumed;
}
