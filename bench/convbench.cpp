// Throughput of the conversions that every view, copy and paste goes
// through, each beside glibc's iconv from CP1256 to UTF-8 over the same
// bytes, measured in the same run: the display conversion (type 52, the
// library code to screen glyphs), the copy back from a view (type 76), the
// clipboard's copy (type 38, the library code to Windows-1256) and paste
// (type 1, back), over 10 MB of mixed Persian and Latin text; and the whole
// file conversion of type 52 (ConvertFile) of the same text in a file, beside
// iconv in memory and beside the iconv program converting the same file.
//
// Each figure is the best of several rounds, a conversion and its reference
// timed one after the other in each round, so that a busy machine slows
// both alike. A ratio of 1.0 or more means as fast as iconv.
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"

extern char** environ;

namespace {

const size_t kTextSize = 10 * 1024 * 1024;
const int kRounds = 9;

// Persian words in the library code and Latin passages in G controls.
std::string MakeText() {
  const std::string pieces[] = {
      "\xa4\xf0\xf2 ",                       // salam
      "\x9e\xf5\xfe\x83\x19 ",               // donya,
      "\x82\xfe\xf4 ",                       // in
      "\xec\x92\x83\x8d ",                   // ketab
      "\xaf\xf3\xef ",                       // amal
      "\x1e\x8e\x01\x8d\x1f ",               // «ba»
      "1384 ",
      "\\G\\002Latin text, 42 words\\G\\000 ",
      "\"\xab\x8e\xf6\" ",
      "\r\n",
  };
  std::string text;
  text.reserve(kTextSize + 64);
  for (size_t i = 0; text.size() < kTextSize; ++i) text += pieces[i % (sizeof pieces / sizeof pieces[0])];
  text.resize(kTextSize);
  // Do not end inside a control.
  size_t cut = text.rfind(' ');
  text.resize(cut + 1);
  return text;
}

double Seconds(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

double MegabytesPerSecond(size_t bytes, double seconds) { return bytes / (1024.0 * 1024.0) / seconds; }

// glibc's iconv from CP1256 to UTF-8 over a text, as a reference.
class IconvReference {
 public:
  IconvReference() : cd_(iconv_open("UTF-8", "CP1256")) {}
  ~IconvReference() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != (iconv_t)-1; }
  void Convert(const std::string& text) {
    utf8_.resize(text.size() * 4);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = utf8_.data();
    size_t outLeft = utf8_.size();
    while (inLeft > 0) {
      if (iconv(cd_, &in, &inLeft, &out, &outLeft) == (size_t)-1) {
        // A byte the code page lacks: skip it, as a display would.
        ++in;
        --inLeft;
      }
    }
  }

 private:
  iconv_t cd_;
  std::vector<char> utf8_;
};

// The iconv program converting a file into another; false when it cannot run.
bool RunIconvProgram(const std::string& source, const std::string& destination) {
  const char* argv[] = {"iconv", "-f", "CP1256", "-t", "UTF-8", "-o", destination.c_str(),
                        source.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "iconv", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Figure {
  double seconds = 1e9;
  double referenceSeconds = 1e9;
};

// Best of the rounds of run and of its reference, timed one after the other.
Figure Measure(const std::function<void()>& run, const std::function<void()>& reference) {
  Figure figure;
  for (int i = 0; i < kRounds; ++i) {
    figure.seconds = std::min(figure.seconds, Seconds(run));
    figure.referenceSeconds = std::min(figure.referenceSeconds, Seconds(reference));
  }
  return figure;
}

void Print(const char* what, size_t bytes, const Figure& figure, const char* reference) {
  const double speed = MegabytesPerSecond(bytes, figure.seconds);
  const double referenceSpeed = MegabytesPerSecond(bytes, figure.referenceSeconds);
  std::printf("%-30s %8.1f MB/s   %-24s %8.1f MB/s   ratio %.2f\n", what, speed, reference,
              referenceSpeed, speed / referenceSpeed);
}

bool Failed(int length, const char* what) {
  if (length >= 0) return false;
  std::fprintf(stderr, "%s failed\n", what);
  return true;
}

}  // namespace

int main() {
#ifdef BENCH_INSTRUMENTED
  std::printf("note: built with the sanitizers; take figures from scripts/bench.sh (build/bench)\n");
#endif
  IconvReference iconvReference;
  if (!iconvReference.ok()) {
    std::perror("iconv_open");
    return 1;
  }
  const std::string text = MakeText();
  std::vector<char> buffer(text.size() * 4 + 1);
  auto convert = [&](const std::string& source, int type, int* length) {
    return [&source, type, length, &buffer] {
      *length = g_Convert.Convert(source.c_str(), buffer.data(), (int)buffer.size(), type, 0, 0, 0);
    };
  };
  int length = 0;
  std::printf("input: %.1f MB of mixed Persian and Latin text; best of %d rounds\n",
              text.size() / (1024.0 * 1024.0), kRounds);

  const Figure f52 = Measure(convert(text, 52, &length), [&] { iconvReference.Convert(text); });
  if (Failed(length, "type 52")) return 1;
  const std::string screen(buffer.data(), (size_t)length);
  Print("type 52 (L -> S, display)", text.size(), f52, "iconv, same bytes");

  const Figure f76 = Measure(convert(screen, 76, &length), [&] { iconvReference.Convert(screen); });
  if (Failed(length, "type 76")) return 1;
  Print("type 76 (S -> L, view copy)", screen.size(), f76, "iconv, same bytes");

  const Figure f38 = Measure(convert(text, 38, &length), [&] { iconvReference.Convert(text); });
  if (Failed(length, "type 38")) return 1;
  const std::string windows(buffer.data(), (size_t)length);
  Print("type 38 (L -> W, copy)", text.size(), f38, "iconv, same bytes");

  const Figure f01 = Measure(convert(windows, 1, &length), [&] { iconvReference.Convert(windows); });
  if (Failed(length, "type 1")) return 1;
  Print("type 1 (W -> L, paste)", windows.size(), f01, "iconv, same bytes");

  // The whole-file conversion of the same text, from a file into a file.
  char folder[] = "/tmp/convbench-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string source = std::string(folder) + "/text.l";
  const std::string converted = std::string(folder) + "/text.s";
  const std::string utf8 = std::string(folder) + "/text.utf8";
  FILE* file = std::fopen(source.c_str(), "wb");
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file) std::fclose(file);
  int fileResult = 0;
  bool programRan = true;
  if (written) {
    auto convertFile = [&] {
      fileResult = g_Convert.ConvertFile(source.c_str(), converted.c_str(), 52, 0, 0, 0, 0, 0, 0, nullptr);
    };
    const Figure inMemory = Measure(convertFile, [&] { iconvReference.Convert(text); });
    const Figure program = Measure(convertFile, [&] { programRan = RunIconvProgram(source, utf8) && programRan; });
    if (fileResult == 1) {
      Print("ConvertFile, type 52", text.size(), inMemory, "iconv in memory");
      if (programRan) Print("ConvertFile, type 52", text.size(), program, "iconv program, same file");
      else std::printf("the iconv program did not run\n");
    } else {
      std::fprintf(stderr, "ConvertFile of type 52 failed\n");
    }
  } else {
    std::fprintf(stderr, "cannot write %s\n", source.c_str());
  }
  std::remove(source.c_str());
  std::remove(converted.c_str());
  std::remove(utf8.c_str());
  rmdir(folder);
  return written && fileResult == 1 && programRan ? 0 : 1;
}
