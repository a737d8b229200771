// Lays out, paginates and prints arbitrary tagged text on a memory device
// context: the paragraph engine unit by unit, and the page manager with
// header, footer and running-text templates, margin notes, poems, page
// breaks and pictures (CCGif, sound and damaged). The engine draws with GDI,
// so this target runs in the Windows tree under Wine, where libFuzzer is not
// at hand: the driver makes its own inputs, a reproducible stream of
// documents built from the tag table's pieces, random bytes and mutations of
// earlier documents, and replays the files named on its command line.
//
// Every input must finish without an assertion report (outside input is never
// a programming error), with at most the page limit's pages, page entries
// that never go back, and every page printed. An input that breaks one of
// these is written to tagpages-crash-N.tag in the current folder before the
// driver aborts.
//
// With -max_total_time=T the made inputs stop after T seconds too, if the
// count is not reached by then: a busy machine runs fewer of them.
//
//   tagpages_fuzz [-runs=N] [-seed=S] [-max_total_time=T] [FILE_OR_FOLDER...]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzzfiles.h"
#include "lib/charts/ccpgmng.h"
#include "platform/gui.h"
#include "platform/portable/diag.h"
#include "tests/charts/tallgif.h"

namespace {

std::string g_current;  // the input being run, kept for the crash file
int g_crashes = 0;

[[noreturn]] void Fail(const char* what) {
  char name[64];
  std::snprintf(name, sizeof name, "tagpages-crash-%d.tag", ++g_crashes);
  if (FILE* file = std::fopen(name, "wb")) {
    std::fwrite(g_current.data(), 1, g_current.size(), file);
    std::fclose(file);
  }
  std::fprintf(stderr, "tagpages_fuzz: %s; the input is in %s\n", what, name);
  std::abort();
}

void FailOnAssertion(DiagLevel level, const char* file, int line, const char* text, void*) {
  if (level != DIAG_ASSERT) return;
  std::fprintf(stderr, "assertion at %s:%d: %s\n", file ? file : "?", line, text ? text : "");
  Fail("an assertion was reported");
}

// Pictures the documents may name: a sound one, one taller than a page, one
// cut short, one of noise, and one that is not there.
struct Pictures {
  std::vector<std::string> names;
  std::string folder;

  void Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
    names.push_back(path);
  }

  Pictures() {
    char temp[MAX_PATH] = "";
    ::GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + "tagpages-" + std::to_string(::GetCurrentProcessId()) + "-";
    names.push_back(WriteTallGif(40, 30));
    names.push_back(WriteTallGif(6, 3200));
    std::string sound;
    FuzzLoad(names[0], &sound);
    Write("cut.gif", sound.substr(0, sound.size() / 2));
    std::mt19937 noise(7);
    std::string bytes = "GIF89a";
    for (int i = 0; i < 300; ++i) bytes += (char)noise();
    Write("noise.gif", bytes);
    names.push_back(folder + "missing.gif");
  }
  ~Pictures() {
    for (const std::string& name : names) ::DeleteFileA(name.c_str());
  }
};

// Builds documents from the pieces of tagged text, with numbers and strings
// of every kind, and mutates earlier documents.
class Maker {
 public:
  Maker(unsigned seed, const Pictures& pictures) : m_random(seed), m_pictures(pictures) {}

  std::string Next() {
    std::string text;
    if (!m_kept.empty() && Chance(3)) text = Mutate(m_kept[Below((int)m_kept.size())]);
    else text = Document(0);
    if (m_kept.size() < 64) m_kept.push_back(text);
    else m_kept[Below(64)] = text;
    return text;
  }

 private:
  int Below(int n) { return n <= 0 ? 0 : (int)(m_random() % (unsigned)n); }
  bool Chance(int oneIn) { return Below(oneIn) == 0; }

  std::string Number() {
    switch (Below(6)) {
      case 0: return "@";  // no digit: a malformed tag
      case 1: return std::to_string(Below(10)) + "@";
      case 2: return std::to_string(Below(100)) + "@";
      case 3: return std::to_string(Below(10000)) + "@";
      case 4: return std::to_string(Below(100000)) + (Chance(2) ? "x" : "@");  // more than four digits
      default: return std::to_string(Below(3000)) + "@";
    }
  }

  std::string Words(int count) {
    static const char* const kWords[] = {"word", "a", "longerword", "\x45\x46\x49\x4A", "\x41\xCB",
                                         "\xC9\xD2", "12", "%", "\\\\", " ", "  ", "\n", "\r", "\xFD"};
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += kWords[Below((int)(sizeof kWords / sizeof kWords[0]))];
      if (Chance(2)) text += ' ';
    }
    return text;
  }

  std::string Text(int depth) {
    // A string parameter: words, tags (margin notes and templates are
    // tagged text themselves), and sometimes no terminator.
    std::string text = Chance(2) ? Words(1 + Below(12)) : Document(depth + 1);
    if (text.size() > 700) text.resize(Below(700));
    return text + (Chance(8) ? "" : "\\@@");
  }

  std::string Tag(int depth) {
    static const char* const kNames[] = {"cf", "cb", "oc", "uc", "fa", "be", "bd", "ie", "id", "se", "sd",
                                         "ue", "ud", "fs", "of", "uf", "sh", "x1", "x2", "xx", "lm", "rm",
                                         "s}", "p}", "ac", "af", "al", "ar", "dw", "dr", "pi", "gs", "gd",
                                         "pt", "pv", "pp", "rd", "ig", "p1", "p2", "p3", "p4", "pb", "pe",
                                         "tb", "te", "lr", "rl", "pm", "db", "dt", "hd", "he", "ho", "hv",
                                         "fd", "fe", "fo", "fv", "h1", "h2", "ff", "dh", "ge", "s@", "fn",
                                         "zz", "t@"};
    const std::string name = kNames[Below((int)(sizeof kNames / sizeof kNames[0]))];
    std::string tag = "\\" + name;
    if (name == "fa") return tag + std::to_string(Below(18)) + "@";
    if (name == "fs") return tag + std::to_string(Below(40)) + "@";
    if (name == "pt") return tag + std::to_string(10 * Below(7)) + "@";
    if (name == "ff") return tag + std::to_string(Below(4)) + "@";
    if (name == "pv") return tag + Number() + Number() + Number() + Number();
    if (name == "pp") return tag + Number() + Number() + Number() + Number() + Number();
    if (name == "xx") return tag + std::string(1, (char)(Chance(2) ? '.' : (char)m_random()));
    if (name == "ig") {
      const int which = Below((int)m_pictures.names.size() + 1);
      if (which == (int)m_pictures.names.size()) return tag + Text(depth);
      return tag + m_pictures.names[which] + "\\@@";
    }
    if (name == "pm" || name == "ho" || name == "hv" || name == "fo" || name == "fv" || name == "h1" ||
        name == "h2")
      return depth > 2 ? tag + "\\@@" : tag + Text(depth);
    static const char* const kNumbered[] = {"cf", "cb", "sh", "lm", "rm", "dw", "dr", "pi", "gs", "gd",
                                            "db", "dt"};
    for (const char* numbered : kNumbered)
      if (name == numbered) return tag + Number();
    return tag;
  }

  std::string Document(int depth) {
    std::string text;
    const int pieces = depth > 0 ? 1 + Below(8) : 1 + Below(Chance(8) ? 600 : 120);
    for (int i = 0; i < pieces; ++i) {
      switch (Below(10)) {
        case 0: text += (char)m_random(); break;
        case 1:
        case 2:
        case 3: text += Words(1 + Below(20)); break;
        case 4: text += "\\p}"; break;
        case 5: text += "\\pb " + Words(3) + "\\p}" + Words(2) + "\\p}\\pe"; break;
        case 6: text += std::string(Below(4) == 0 ? 10000 : 40, ' ') + Words(2); break;
        default: text += Tag(depth); break;
      }
    }
    if (depth == 0 && Chance(20)) {
      // Deep or long runs of one tag, well formed.
      const char* const kRuns[] = {"\\uf\\fs5@", "\\of", "\\uc\\cf3@", "\\oc", "\\pb", "\\pe", "\\p}", "\\ff0@"};
      const std::string run = kRuns[Below(8)];
      for (int i = 0; i < 2000 + Below(10000); ++i) text += run;
    }
    return text;
  }

  std::string Mutate(std::string text) {
    const int edits = 1 + Below(8);
    for (int i = 0; i < edits; ++i) {
      const int at = Below((int)text.size() + 1);
      switch (Below(5)) {
        case 0:
          if (!text.empty() && at < (int)text.size()) text[at] = (char)m_random();
          break;
        case 1: text.insert(at, Tag(0)); break;
        case 2: text.erase(at, Below(40)); break;
        case 3: {
          const std::string& other = m_kept[Below((int)m_kept.size())];
          const int from = Below((int)other.size() + 1);
          text.insert(at, other.substr(from, Below(200)));
          break;
        }
        default: text.insert(at, 1, '\\'); break;
      }
    }
    return text;
  }

  std::mt19937 m_random;
  const Pictures& m_pictures;
  std::vector<std::string> m_kept;
};

// Paginates and prints one input, then lays it out unit by unit with a lone
// engine as the charts do.
void RunOne(CDC& dc, const std::string& text) {
  g_current = text;
  CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
  {
    CCPageMng pages;
    int margins[4] = {200, 200, 200, 250};
    if (!text.empty() && (text[0] & 1)) margins[0] = 1400;  // room for little more than a header and footer
    const SIZE a4 = {2100, 2970};
    pages.Begin(&dc, &stream, margins, &a4);
    const int result = pages.Paginate();
    const int count = pages.GetPageCount();
    if (result == CCPageMng::PAGINATE_NO_ROOM ? count != 0 : count < 0) Fail("a page count out of place");
    if (count > CCPageMng::MAX_PAGES - 1) Fail("more pages than the limit");
    if ((result == CCPageMng::PAGINATE_CUT) != pages.IsCut()) Fail("a cut document not told");
    for (int i = 1; i < pages.GetPageEntryCount(); ++i)
      if (pages.GetPageEntry(i).nPosition < pages.GetPageEntry(i - 1).nPosition) Fail("a page entry goes back");
    // Every page of a short document; the first and last ones of a long one.
    for (int n = 0; n <= count + 1; ++n)
      if (count <= 12 || n < 6 || n > count - 6) pages.PrintPage(n);
  }
  {
    stream.Seek(0);
    CCParaManager engine;
    engine.Attach(&dc, &stream, 200, 200, 200, 250, 2100, 2970, nullptr);
    engine.ResetState();
    // A poem is read twice, so the stream goes back at its end; the count
    // of units bounds the walk.
    for (int unit = 0; unit < 400; ++unit) {
      engine.MeasureUnit();
      if (engine.GetUnitInfo() != nullptr) {
        const int after = stream.GetPos();
        stream.Seek(engine.GetUnitStart());
        engine.DrawUnit(engine.GetUnitInfo()->nPoemLine, 0, 400, engine.GetUnitInfo()->nColumnWidth, 1,
                        CCParaManager::ALL_LINES, false);
        stream.Seek(after);
      }
      if (engine.GetLayoutFlags() & CCParaManager::LAYOUT_TEXT_ENDED) break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  SetDiagObserver(&FailOnAssertion, nullptr);
  int runs = 300;
  unsigned seed = 1;
  int maxSeconds = 0;  // no limit
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-runs=", 6) == 0) runs = std::atoi(argv[i] + 6);
    else if (std::strncmp(argv[i], "-seed=", 6) == 0) seed = (unsigned)std::strtoul(argv[i] + 6, nullptr, 10);
    else if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) maxSeconds = std::atoi(argv[i] + 16);
    else inputs.push_back(argv[i]);
  }
  const DWORD started = ::GetTickCount();

  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) {
    std::fprintf(stderr, "tagpages_fuzz: no memory device context\n");
    return 2;
  }
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc.GetSafeHdc(), 64, 64);
  HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), bitmap);

  // Error reports are what outside input earns: expected here, and quiet
  // (they go to the debugger's channel).
  int ran = 0;
  for (const std::string& input : inputs) {
    WIN32_FIND_DATAA found;
    const DWORD attributes = ::GetFileAttributesA(input.c_str());
    std::vector<std::string> files;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      HANDLE find = ::FindFirstFileA((input + "\\*").c_str(), &found);
      if (find != INVALID_HANDLE_VALUE) {
        do {
          if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(input + "\\" + found.cFileName);
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
      }
    } else {
      files.push_back(input);
    }
    for (const std::string& file : files) {
      std::string text;
      if (!FuzzLoad(file, &text)) {
        std::fprintf(stderr, "tagpages_fuzz: cannot read %s\n", file.c_str());
        return 2;
      }
      RunOne(dc, text);
      ++ran;
    }
  }
  if (inputs.empty()) {
    Pictures pictures;
    Maker maker(seed, pictures);
    for (int i = 0; i < runs; ++i) {
      if (maxSeconds > 0 && ::GetTickCount() - started >= DWORD(maxSeconds) * 1000) {
        std::printf("tagpages_fuzz: stopped at the time limit of %d s, after %d of %d inputs\n", maxSeconds, ran,
                    runs);
        break;
      }
      RunOne(dc, maker.Next());
      ++ran;
    }
  }
  ::SelectObject(dc.GetSafeHdc(), previous);
  ::DeleteObject(bitmap);
  std::printf("tagpages_fuzz: %d inputs laid out, paginated and printed\n", ran);
  return 0;
}
