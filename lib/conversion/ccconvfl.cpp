// Whole-file conversion members of the converter object: ConvertFile,
// ConvertFileToString and ConvertTextToFile. The files are read and written
// through the run-time's byte streams, so the code is the same in both trees.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/ccprgsnk.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccmaps.h"
#include "platform/portable/ccrplfil.h"
#include "lib/converters/cczarcnv.h"
#include "platform/portable/diag.h"
#include "platform/portable/filepath.h"

namespace {

const int kChunkSize = 1000;
const int kHeldBack = 80;
const int kLookBehind = 10;
const int kReversedLineSize = 1000;
const int kStepSize = 1010;
const int kTagKeepBeforeInsertion = 22;
const int kMlsHeaderSize = 400;
const char kZarSignature[] = "ZARNEGAR";
const char kFarsiPrefix[] = "/Far/";
const char kAnnotationLine[] = "\r\n...................( Anotates ).................\r\n";

// The length of what one step wrote: mostly a byte or two, where a strlen
// call for each byte of a text costs about as much as its conversion.
size_t StepLength(const char* step) {
  if (!step[0]) return 0;
  if (!step[1]) return 1;
  return step[2] ? 2 + std::strlen(step + 2) : 2;
}

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

FilePtr OpenFile(const char* name, const char* mode) {
  return FilePtr(name && *name ? std::fopen(name, mode) : nullptr);
}

long StreamLength(FILE* f) {
  long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long length = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return length;
}

std::string MlsHeader() {
  std::string header = "MLS 2.00  Languages:  1 0";
  header += std::string(13, ' ');
  header += "\r\n ";
  header += std::string(11, '\x01');
  header += ' ';
  header += std::string(11, '\x01');
  header += ' ';
  header.resize(kMlsHeaderSize, ' ');
  return header;
}

// Members that look back past prev3 stop at the start of the bytes that the
// walk holds; the previous start comes back when the walk ends.
class TextStartScope {
 public:
  explicit TextStartScope(const BYTE* start) : saved_(g_pConvTextStart) { g_pConvTextStart = start; }
  ~TextStartScope() { g_pConvTextStart = saved_; }
  TextStartScope(const TextStartScope&) = delete;
  TextStartScope& operator=(const TextStartScope&) = delete;

 private:
  const BYTE* saved_;
};

}  // namespace

// One ConvertFile call: the streams, buffers and annotation bookkeeping of a
// conversion, released together whatever way the conversion ends. The
// output goes to a stream, or into memory (ConvertFileToString,
// ConvertFileToBuffer), the same bytes every way.
class CCConvert::FileJob {
 public:
  FileJob(CCConvert& owner, FILE* in, FILE* out, CCProgressSink* progress)
      : owner_(owner), in_(in), out_(out), progress_(progress) {}
  FileJob(CCConvert& owner, FILE* in, const MemoryOutput& memory, CCProgressSink* progress)
      : owner_(owner), in_(in), out_(nullptr), memory_(memory), progress_(progress) {}

  bool Write(const char* data, size_t length) {
    if (length == 0) return true;
    if (memory_.text) {
      memory_.text->append(data, length);
      return true;
    }
    if (memory_.buffer) {
      if (length > memory_.size - memory_.used) return Overflow();
      std::memcpy(memory_.buffer + memory_.used, data, length);
      memory_.used += length;
      return true;
    }
    if (std::fwrite(data, 1, length, out_) != length) {
      if (!writeFailed_) REPORT_ERROR("document conversion: cannot write the destination");
      writeFailed_ = true;
      return false;
    }
    return true;
  }
  bool Write(const std::string& text) { return Write(text.data(), text.size()); }
  bool WriteFailed() const { return writeFailed_; }
  // The output no longer fits the buffer: the rest is not converted.
  bool Overflowed() const { return overflowed_; }
  size_t MemoryUsed() const { return memory_.used; }

  // The destination's length so far.
  long Tell() {
    if (memory_.text) return (long)memory_.text->size();
    if (memory_.buffer) return (long)memory_.used;
    std::fflush(out_);
    return std::ftell(out_);
  }

  // Puts text into the destination at offset, moving what follows it.
  bool InsertAt(long offset, const std::string& text) {
    if (memory_.text) {
      memory_.text->insert(std::min((size_t)std::max(0L, offset), memory_.text->size()), text);
      return true;
    }
    if (memory_.buffer) {
      if (text.size() > memory_.size - memory_.used) return Overflow();
      const size_t at = std::min((size_t)std::max(0L, offset), memory_.used);
      std::memmove(memory_.buffer + at + text.size(), memory_.buffer + at, memory_.used - at);
      std::memcpy(memory_.buffer + at, text.data(), text.size());
      memory_.used += text.size();
      return true;
    }
    std::fflush(out_);
    long end = StreamLength(out_);
    if (end < 0) return false;
    if (std::fseek(out_, 0, SEEK_END) != 0) return false;
    end = std::ftell(out_);
    offset = std::max(0L, std::min(offset, end));
    std::string tail((size_t)(end - offset), '\0');
    std::fseek(out_, offset, SEEK_SET);
    if (!tail.empty() && std::fread(&tail[0], 1, tail.size(), out_) != tail.size()) {
      REPORT_ERROR("document conversion: cannot read back the destination");
      std::fseek(out_, 0, SEEK_END);
      return false;
    }
    std::fseek(out_, offset, SEEK_SET);
    bool ok = Write(text) && Write(tail);
    std::fflush(out_);
    std::fseek(out_, 0, SEEK_END);
    return ok;
  }

  // Inserts text at the first queued anchor and drops that anchor.
  void InsertAtFirstAnchor(const std::string& text) {
    std::vector<long>& anchors = owner_.m_anAnchors;
    if (anchors.empty()) {
      REPORT_ERROR("Zarnegar document: an annotation without an anchor is left out");
      return;
    }
    const long at = anchors.front();
    anchors.erase(anchors.begin());
    InsertAt(at, text);
    for (long& later : anchors)
      if (later >= at) later += (long)text.size();
  }

  void Convert(long remaining, int type, int altMode, int* latinMode, int exportTags,
               int numberAnnotations);
  bool OpenTempFile();
  void AppendAnnotations();

 private:
  void Step(int type, int altMode, int* latinMode, int exportTags, int numberAnnotations,
            std::string& stepOutput, int consumed);
  void EndAnnotation(int numberAnnotations);

  CCConvert& owner_;
  bool Overflow() {
    overflowed_ = true;
    return false;
  }

  FILE* in_;
  FILE* out_;
  MemoryOutput memory_;
  bool overflowed_ = false;
  CCProgressSink* progress_;
  FilePtr temp_;
  bool writeFailed_ = false;
  std::string accumulated_;
  size_t insertion_ = std::string::npos;
  // The text of the annotation being read. It is kept in memory rather than
  // in the temporary file, which receives each annotation once it is whole:
  // the run-time's streams cannot cut a file short.
  std::string annotation_;
};

bool CCConvert::FileJob::OpenTempFile() {
  temp_ = OpenFile(owner_.m_strTempFile, "w+b");
  if (!temp_) {
    REPORT_ERROR("Zarnegar document: cannot create the temporary file %s; annotations are not listed",
                 (const char*)owner_.m_strTempFile);
    return false;
  }
  return true;
}

void CCConvert::FileJob::AppendAnnotations() {
  if (!temp_) return;
  std::fflush(temp_.get());
  long length = StreamLength(temp_.get());
  if (length <= 0) return;
  std::string all((size_t)length, '\0');
  std::fseek(temp_.get(), 0, SEEK_SET);
  if (std::fread(&all[0], 1, all.size(), temp_.get()) != all.size()) {
    REPORT_ERROR("Zarnegar document: cannot read the annotations back");
    return;
  }
  Write(kAnnotationLine, std::strlen(kAnnotationLine));
  Write(all);
}

void CCConvert::FileJob::EndAnnotation(int numberAnnotations) {
  owner_.m_bAnchorCancel = 0;
  owner_.m_bAnnotationEnd = 0;
  owner_.m_bAnnotationText = 0;
  std::string text = annotation_ + accumulated_;
  annotation_.clear();
  accumulated_.clear();
  size_t first = 0;
  while (first < text.size() && (BYTE)text[first] <= 47) ++first;
  if (numberAnnotations) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    text.erase(0, std::min(first, text.size() - 2));
    char number[32];
    std::snprintf(number, sizeof number, "(%d", owner_.m_nAnnotationCount);
    std::string entry = number;
    std::reverse(entry.begin(), entry.end());
    entry += ' ';
    entry += text;
    if (temp_ && std::fwrite(entry.data(), 1, entry.size(), temp_.get()) != entry.size())
      REPORT_ERROR("Zarnegar document: cannot write the temporary file");
  } else {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    text.erase(0, std::min(first, text.size()));
    InsertAtFirstAnchor("*** " + owner_.m_strAnnotationTitle + " " + text + " ***");
    owner_.m_strAnnotationTitle.clear();
  }
}

void CCConvert::FileJob::Step(int /*type*/, int /*altMode*/, int* latinMode, int /*exportTags*/,
                              int numberAnnotations, std::string& stepOutput, int /*consumed*/) {
  CCConvert& c = owner_;
  if (!c.m_bZarDocument) {
    accumulated_ += stepOutput;
    return;
  }
  if (c.m_bAnchor) {
    Write(accumulated_);
    c.QueueAnchor(Tell());
    accumulated_.clear();
    c.m_bAnchor = 0;
  } else if (c.m_bAnnotationText && c.m_bTitle) {
    c.m_bTitle = 0;
    Write(accumulated_);
    if (numberAnnotations) {
      ++c.m_nAnnotationCount;
      char number[32];
      std::snprintf(number, sizeof number, "(%d)", c.m_nAnnotationCount);
      std::string text = number;
      std::reverse(text.begin(), text.end());
      InsertAtFirstAnchor(text);
    } else {
      c.m_strAnnotationTitle = stepOutput;
    }
    accumulated_.clear();
    stepOutput.clear();
  } else if (c.m_bAnnotationEnd) {
    EndAnnotation(numberAnnotations);
    stepOutput.clear();
  } else {
    accumulated_ += stepOutput;
    if (*latinMode && stepOutput.find("<F =") != std::string::npos) insertion_ = accumulated_.size();
  }
}

void CCConvert::FileJob::Convert(long remaining, int type, int altMode, int* latinMode,
                                 int exportTags, int numberAnnotations) {
  CCConvert& c = owner_;
  c.m_anAnchors.clear();
  // Zeros behind the data let a step look ahead (a record reads up to
  // ZAR_LOOKAHEAD bytes) without leaving the buffer.
  std::vector<BYTE> buffer((size_t)kChunkSize + kLookBehind + ZAR_LOOKAHEAD + 8, 0);
  char step[kStepSize];
  const CCConvTypeInfo& info = GetConvTypeInfo(type);
  CCConvStepArgs args = c.MakeStep(step, latinMode, altMode, 0);
  TextStartScope textStart(buffer.data());
  int carried = 0;
  long overshoot = 0;
  bool textOn = true;
  while (remaining > 0 && !overflowed_) {
    const size_t want = (size_t)std::min<long>(remaining, kChunkSize - carried);
    const size_t got = std::fread(buffer.data() + carried, 1, want, in_);
    if (got != want) {
      REPORT_ERROR("document conversion: short read of the source (%lu of %lu bytes); the rest is left out",
                   (unsigned long)got, (unsigned long)want);
      break;
    }
    remaining -= (long)got;
    const bool last = remaining == 0;
    const long dataLength = carried + (long)got;
    std::fill(buffer.begin() + dataLength, buffer.end(), 0);
    const long convertEnd = last ? dataLength : dataLength - kHeldBack;
    long pos = carried ? kLookBehind : 0;
    if (progress_) progress_->OffsetPos(1);
    if (last) g_bConvFinal = 1;

    pos += overshoot;
    overshoot = 0;
    int retries = 0;
    while (pos < convertEnd) {
      BYTE* const p = buffer.data() + pos;
      step[0] = '\0';
      int consumed = 0;
      if (textOn) {
        if (c.m_bZarDocument) consumed = c.ParseZarControl(p, step, latinMode, exportTags);
        if (consumed == 0 && !step[0]) {
          // The control records change the flags that the Zarnegar variants read.
          args.attribute = c.m_bAttribute;
          args.smbFont = c.m_bSmbFont;
          args.MoveTo(buffer.data(), p);
          consumed = c.RunMember(info, args);
          step[kStepSize - 1] = '\0';
          if (consumed <= 0) {
            consumed = 0;
            // A member may write a pending run and ask to see the position
            // again; a type with no member writes nothing and the byte is
            // kept as it is, so that the walk always moves on.
            if (!step[0] || retries >= 2) {
              const size_t n = std::strlen(step);
              step[std::min(n, (size_t)kStepSize - 2)] = (char)*p;
              step[std::min(n, (size_t)kStepSize - 2) + 1] = '\0';
              consumed = 1;
            }
          }
        }
      }
      if (!c.m_bZarDocument || (textOn && consumed != 302)) {
        pos += consumed;
      } else {
        // A hidden section runs up to the next byte 14.
        const BYTE* found = (const BYTE*)std::memchr(p, 14, (size_t)(dataLength - pos));
        if (found) {
          textOn = true;
          pos = (long)(found - buffer.data()) + 1;
          if (pos < dataLength && buffer[(size_t)pos] == 26) ++pos;
        } else {
          textOn = false;
          pos = dataLength;
        }
        consumed = 1;  // moved on; not a step to repeat
        step[0] = '\0';
      }
      std::string stepOutput(step);
      if (consumed == 0) {
        ++retries;
        if (!stepOutput.empty() && insertion_ != std::string::npos) {
          accumulated_.insert(std::min(insertion_, accumulated_.size()), stepOutput);
          insertion_ = std::string::npos;
          continue;
        }
      } else {
        retries = 0;
      }
      Step(type, altMode, latinMode, exportTags, numberAnnotations, stepOutput, consumed);
    }

    if (!c.m_bZarDocument || !c.m_bAnnotationText) {
      if (insertion_ != std::string::npos && insertion_ > (size_t)kTagKeepBeforeInsertion) {
        const size_t keepFrom = std::min(insertion_, accumulated_.size()) - kTagKeepBeforeInsertion;
        Write(accumulated_.data(), keepFrom);
        accumulated_.erase(0, keepFrom);
        insertion_ = kTagKeepBeforeInsertion;
      } else {
        Write(accumulated_);
        accumulated_.clear();
        insertion_ = std::string::npos;
      }
    } else {
      annotation_ += accumulated_;
      accumulated_.clear();
    }

    // A record longer than the rest of the chunk goes on into the next one.
    overshoot = pos > dataLength ? pos - dataLength : 0;
    const long left = pos < dataLength ? dataLength - pos : 0;
    if (remaining > 0) {
      if (left > 0) {
        // Look-behind bytes exist: pos is at least kLookBehind into a full chunk.
        const long from = std::max(0L, pos - kLookBehind);
        std::memmove(buffer.data(), buffer.data() + from, (size_t)(dataLength - from));
        carried = (int)(dataLength - from);
      } else {
        carried = 0;
      }
    }
  }
  if (c.m_bZarDocument) {
    // A Latin run that the document's last bytes left gathered is written,
    // not lost.
    char run[CONV_RUN_SIZE];
    if (FlushZarRun(type, run) > 0) accumulated_ += run;
  }
  if (!annotation_.empty()) {
    // The document ended inside an annotation: its text is kept in place
    // rather than lost.
    REPORT_ERROR("Zarnegar document: the last annotation has no end; its text is kept in place");
    Write(annotation_);
    annotation_.clear();
  }
  Write(accumulated_);
  accumulated_.clear();
}

void CCConvert::ResetDocumentState() {
  m_bAnchor = 0;
  m_bAnnotationText = 0;
  m_bAlignOpen = 0;
  m_bAnchorCancel = 0;
  m_bAnnotationEnd = 0;
  m_bAlignTagWritten = 0;
  m_bAttribute = 0;
  m_nReserved = 0;
  m_bTitle = 0;
  m_bSmbFont = 0;
  m_nAnnotationCount = 0;
  m_anAnchors.clear();
  m_strAnnotationTitle.clear();
  ResetConvRun();
  g_bConvFinal = 0;
}

int CCConvert::ConvertFile(const char* source, const char* destination, CCConvType type,
                           int reversedLines, int paragraphIndex, int altMode, int latinMode,
                           int exportTags, int numberAnnotations, CCProgressSink* progress) {
  ResetDocumentState();
  if (!source || !*source || !destination || !*destination) {
    REPORT_ERROR("document conversion: missing file name");
    return 0;
  }
  if (type < 0 || type >= TYPE_COUNT) {
    REPORT_ERROR("document conversion: unknown type %d", type);
    return 0;
  }

  // A document converted onto itself, under any of its names, is a
  // caller's slip: refused before anything is opened for writing.
  if (filepath::IsSameFile(source, destination)) {
    REPORT_ERROR("document conversion: the source is also the destination\nFile name : %s", destination);
    return 0;
  }

  const CCConvTypeInfo& info = GetConvTypeInfo(type);
  if (info.filePath == CONV_FILE_WHOLE_FILE && !info.fileConverter) {
    REPORT_ERROR("document conversion: no whole-file converter for type %d in this build", type);
    return 0;
  }
  FilePtr in = OpenFile(source, "rb");
  if (!in) {
    REPORT_ERROR("document conversion: cannot open %s", source);
    return 0;
  }
  // The destination is written beside itself and takes the place of the old
  // one only when the whole conversion reached the disk.
  CCReplacementFile output(destination);

  if (info.filePath == CONV_FILE_COPY) {
    FILE* out = output.Open("wb");
    if (!out) return 0;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, in.get())) > 0)
      if (!output.Write(block, n)) return 0;
    if (std::ferror(in.get())) {
      REPORT_ERROR("document conversion: cannot read %s", source);
      return 0;
    }
    return output.Commit() ? 1 : 0;
  }

  if (info.filePath == CONV_FILE_WHOLE_FILE) {
    // A paragraph index is written by seeking back: the stream must read and write.
    FILE* out = output.Open(paragraphIndex ? "w+b" : "wb");
    if (!out) return 0;
    const CCDocFileArgs args = {paragraphIndex, altMode, latinMode, progress, exportTags};
    if (!info.fileConverter(in.get(), out, args)) return 0;
    return output.Commit() ? 1 : 0;
  }

  FILE* out = output.Open("w+b");
  if (!out) return 0;
  const long sourceLength = StreamLength(in.get());
  if (sourceLength < 0) {
    REPORT_ERROR("document conversion: cannot measure %s", source);
    return 0;
  }
  FileJob job(*this, in.get(), out, progress);
  bool zarnegar = false;
  const long headerLength = BeginStepWalk(in.get(), sourceLength, info, job, &zarnegar);

  if (reversedLines) {
    // Line by line, each line turned round for the converter and back.
    if (job.WriteFailed()) return 0;
    in = OpenFile(source, "r");
    if (!in) {
      REPORT_ERROR("document conversion: cannot reopen %s for its lines", source);
      m_bZarDocument = 0;
      return 0;
    }
    out = output.Open("a+");
    if (!out) {
      m_bZarDocument = 0;
      return 0;
    }
    std::fseek(in.get(), headerLength, SEEK_SET);
    std::vector<char> line(kReversedLineSize);
    std::vector<char> converted((size_t)kReversedLineSize * 8);
    bool ok = true;
    while (std::fgets(line.data(), kReversedLineSize, in.get())) {
      if (progress) progress->OffsetPos(1);
      ReverseString(line.data());
      ConvertString(line.data(), converted.data(), (int)converted.size(), type, altMode, latinMode, 0);
      ReverseString(converted.data());
      if (!output.Write(converted.data(), std::strlen(converted.data()))) {
        ok = false;
        break;
      }
    }
    m_bZarDocument = 0;
    return ok && output.Commit() ? 1 : 0;
  }

  job.Convert(sourceLength - headerLength, type, altMode, &latinMode, exportTags, numberAnnotations);
  if (zarnegar && numberAnnotations) job.AppendAnnotations();
  m_bZarDocument = 0;
  return !job.WriteFailed() && output.Commit() ? 1 : 0;
}

long CCConvert::BeginStepWalk(FILE* in, long sourceLength, const CCConvTypeInfo& info, FileJob& job,
                              bool* zarnegar) {
  SetZarCounters(1);
  long headerLength = 0;
  *zarnegar = false;
  if (info.Has(CONV_MLS_HEADER_OUT)) job.Write(MlsHeader());
  if (info.Has(CONV_ZARNEGAR) && sourceLength > 8) {
    char signature[8];
    if (std::fread(signature, 1, 8, in) == 8 && std::memcmp(signature, kZarSignature, 8) == 0) {
      headerLength = ReadZarFontTable(in);
      std::fseek(in, headerLength, SEEK_SET);
      *zarnegar = true;
      job.OpenTempFile();
    } else {
      std::fseek(in, 0, SEEK_SET);
    }
  }
  if (info.Has(CONV_PERSIAN_PREFIX)) job.Write(kFarsiPrefix, std::strlen(kFarsiPrefix));
  return headerLength;
}

bool CCConvert::ConvertsFileToString(CCConvType type) {
  return type >= 0 && type < TYPE_COUNT && GetConvTypeInfo(type).filePath != CONV_FILE_WHOLE_FILE;
}

int CCConvert::ConvertFileToString(const char* source, std::string* converted, CCConvType type, int altMode,
                                   int latinMode, int exportTags, int numberAnnotations, CCProgressSink* progress) {
  ResetDocumentState();
  if (!converted) {
    REPORT_ERROR("document conversion: no destination string");
    return 0;
  }
  converted->clear();
  MemoryOutput memory;
  memory.text = converted;
  return ConvertFileToMemory(source, memory, type, altMode, latinMode, exportTags, numberAnnotations, progress);
}

int CCConvert::ConvertFileToBuffer(const char* source, char* buffer, size_t size, size_t* length, CCConvType type,
                                   int altMode, int latinMode, int exportTags, int numberAnnotations,
                                   CCProgressSink* progress) {
  ResetDocumentState();
  if (!buffer || !length) {
    REPORT_ERROR("document conversion: no destination buffer");
    return 0;
  }
  *length = 0;
  MemoryOutput memory;
  memory.buffer = buffer;
  memory.size = size;
  return ConvertFileToMemory(source, memory, type, altMode, latinMode, exportTags, numberAnnotations, progress, length);
}

int CCConvert::ConvertFileToMemory(const char* source, const MemoryOutput& memory, CCConvType type, int altMode,
                                   int latinMode, int exportTags, int numberAnnotations, CCProgressSink* progress,
                                   size_t* used) {
  std::string* const converted = memory.text;
  if (!ConvertsFileToString(type)) {
    REPORT_ERROR("document conversion: type %d is not converted into memory", type);
    return 0;
  }
  FilePtr in = OpenFile(source, "rb");
  if (!in) {
    REPORT_ERROR("document conversion: cannot open %s", source ? source : "(none)");
    return 0;
  }
  const long sourceLength = StreamLength(in.get());
  if (sourceLength < 0) {
    REPORT_ERROR("document conversion: cannot measure %s", source);
    return 0;
  }
  const CCConvTypeInfo& info = GetConvTypeInfo(type);
  try {
    // About a byte for a byte: the string grows in one piece as a rule.
    if (converted) converted->reserve((size_t)sourceLength + kMlsHeaderSize + kChunkSize);
    if (info.filePath == CONV_FILE_COPY) {
      char* to = memory.buffer;
      if (converted) {
        converted->resize((size_t)sourceLength);
        to = sourceLength > 0 ? &(*converted)[0] : nullptr;
      } else if ((size_t)sourceLength > memory.size) {
        return -1;
      }
      if (sourceLength > 0 && std::fread(to, 1, (size_t)sourceLength, in.get()) != (size_t)sourceLength) {
        REPORT_ERROR("document conversion: cannot read %s", source);
        if (converted) converted->clear();
        return 0;
      }
      if (used) *used = (size_t)sourceLength;
      return 1;
    }
    FileJob job(*this, in.get(), memory, progress);
    bool zarnegar = false;
    const long headerLength = BeginStepWalk(in.get(), sourceLength, info, job, &zarnegar);
    job.Convert(sourceLength - headerLength, type, altMode, &latinMode, exportTags, numberAnnotations);
    if (zarnegar && numberAnnotations) job.AppendAnnotations();
    m_bZarDocument = 0;
    if (job.Overflowed()) return -1;
    if (used) *used = job.MemoryUsed();
  } catch (const std::bad_alloc&) {
    m_bZarDocument = 0;
    if (converted) {
      converted->clear();
      converted->shrink_to_fit();
    }
    REPORT_ERROR("document conversion: no memory for the converted %s", source);
    return 0;
  }
  return 1;
}

bool CCConvert::ConvertTextToFile(const char* text, const char* destination, CCConvType type,
                                  int altMode, int latinMode) {
  CCReplacementFile output(destination);
  if (!output.Open("wb")) return false;
  // The characters' few bytes each gather in memory and go to the stream a
  // large piece at a time: a stream call per character cost more than the
  // conversion.
  const bool ok = ConvertTextInPieces(text, type, altMode, latinMode, 1 << 16, [&](std::string* piece) {
    const bool written = output.Write(piece->data(), piece->size());
    piece->clear();
    return written;
  });
  return ok && output.Commit();
}

bool CCConvert::ConvertTextToString(const char* text, std::string* converted, CCConvType type, int altMode,
                                    int latinMode) {
  converted->clear();
  return ConvertTextInPieces(text, type, altMode, latinMode, std::string::npos, [&](std::string* piece) {
    converted->swap(*piece);
    return true;
  });
}

bool CCConvert::ConvertTextInPieces(const char* text, CCConvType type, int altMode, int latinMode,
                                    size_t pieceSize, const std::function<bool(std::string*)>& take) {
  ResetConvRun();
  g_bConvFinal = 1;
  std::string pending;
  if (!text || !*text) return take(&pending);
  const size_t length = std::strlen(text);
  pending.reserve(std::min(pieceSize, length * 2) + WORK_SIZE);
  auto flush = [&] { return take(&pending); };
  auto write = [&](const char* data, size_t n) {
    if (n == 1)
      pending.push_back(*data);
    else
      pending.append(data, n);
    return pending.size() < pieceSize || flush();
  };
  bool ok = true;
  const CCConvTypeInfo& info = GetConvTypeInfo(type);
  if (info.path == CONV_PATH_DOCUMENT) {
    // Document converters write up to a few bytes per source byte: the
    // buffer grows until the whole text fits.
    std::vector<char> converted;
    int n = -1;
    for (size_t factor = 2; factor <= 64 && n < 0; factor *= 2) {
      converted.assign(length * factor + 16, '\0');
      n = ConvertString(text, converted.data(), (int)converted.size(), type, altMode, latinMode, 0);
    }
    if (n < 0) return false;
    ok = write(converted.data(), (size_t)n);
  } else {
    if (info.Has(CONV_PERSIAN_PREFIX)) ok = write(kFarsiPrefix, std::strlen(kFarsiPrefix));
    if (info.Has(CONV_MLS_HEADER_OUT)) {
      std::string header = MlsHeader();
      ok = ok && write(header.data(), header.size());
    }
    const BYTE* const start = (const BYTE*)text;
    const BYTE* const end = start + length;
    TextStartScope textStart(start);
    const BYTE* p = start;
    int retries = 0;
    CCConvStepArgs args = MakeStep(m_szWork, &latinMode, altMode, 0);
    // The type's own fast walk takes what needs no step of the member (a
    // whole document's save or judge is mostly such bytes); the steps take
    // the rest, the same bytes either way.
    const CCConvSpan span = m_bPlainWalk || (m_bZarDocument && info.Has(CONV_ZARNEGAR)) ? nullptr : info.span;
    char spanOut[4 * CONV_OUT_SIZE];
    while (ok && p < end) {
      if (span) {
        size_t written = 0;
        const size_t taken = span(start, p, end, spanOut, sizeof spanOut, &latinMode, &written);
        if (written) ok = write(spanOut, written);
        if (taken) {
          p += taken;
          retries = 0;
          continue;
        }
        if (!ok) break;
      }
      m_szWork[0] = '\0';
      args.MoveTo(start, p);
      int consumed = RunMember(info, args);
      m_szWork[WORK_SIZE - 1] = '\0';
      if (consumed <= 0) {
        // Only a pending run written before the position is seen again; a
        // member that writes nothing would never move on.
        if (!m_szWork[0] || retries >= 2) {
          const size_t n = std::min(std::strlen(m_szWork), (size_t)WORK_SIZE - 2);
          m_szWork[n] = (char)*p;
          m_szWork[n + 1] = '\0';
          consumed = 1;
        } else {
          consumed = 0;
          ++retries;
        }
      }
      if (consumed > 0) retries = 0;
      ok = write(m_szWork, StepLength(m_szWork));
      p += std::min<ptrdiff_t>(consumed, end - p);
    }
  }
  return ok && flush();
}
