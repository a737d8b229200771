#include "lib/charts/cclblrun.h"

#include <cstring>

#include "lib/charts/ccgroup.h"

namespace {
bool HasLatinLetter(const char* text) {
  for (const char* p = text ? text : ""; *p; ++p)
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) return true;
  return false;
}
}  // namespace

CCLabelRuns::CCLabelRuns(const char* source, const char* converted, bool english) {
  if (english || !HasLatinLetter(source)) {
    m_runs.push_back(Run{converted ? converted : "", false});
    return;
  }
  Split(source, english);
}

CCLabelRuns::CCLabelRuns(const char* source, bool english) {
  if (english) {
    m_runs.push_back(Run{source ? source : "", false});
    return;
  }
  Split(source ? source : "", english);
}

void CCLabelRuns::Split(const std::string& source, bool english) {
  std::string other;
  auto flushOther = [&]() {
    if (other.empty()) return;
    m_runs.push_back(Run{english ? other : CCGroup::ToScreenFromLeft(other.c_str()), false});
    other.clear();
  };
  const size_t n = source.size();
  for (size_t i = 0; i < n;) {
    if (!IsLatinLetter(static_cast<unsigned char>(source[i]))) {
      other += source[i++];
      continue;
    }
    // The run goes on over printable ASCII and ends at its last letter.
    size_t last = i;
    for (size_t j = i; j < n && source[j] >= 0x20 && source[j] < 0x7F; ++j)
      if (IsLatinLetter(static_cast<unsigned char>(source[j]))) last = j;
    flushOther();
    m_runs.push_back(Run{source.substr(i, last - i + 1), true});
    i = last + 1;
  }
  flushOther();
}

bool CCLabelRuns::HasLatin() const {
  for (const Run& run : m_runs)
    if (run.latin) return true;
  return false;
}

std::string CCLabelRuns::Joined() const {
  std::string joined;
  for (const Run& run : m_runs) joined += run.text;
  return joined;
}

void CCLabelRuns::ConvertOthers(const std::function<std::string(const std::string&)>& convert) {
  for (Run& run : m_runs)
    if (!run.latin) run.text = convert(run.text);
}

int CCLabelRuns::Width(Faces& faces) const { return Width(m_runs, faces); }

int CCLabelRuns::Width(const std::vector<Run>& runs, Faces& faces) {
  int width = 0;
  for (const Run& run : runs)
    if (!run.text.empty()) width += faces.Width(run);
  return width;
}

int CCLabelRuns::CutToWidth(int width, const Run& ellipsis, Faces& faces) {
  int textWidth = Width(faces);
  if (textWidth > width) {
    // The ellipsis stands where the cut was made, at the visual start.
    const int ellipsisWidth = faces.Width(ellipsis);
    // The runs less their first cut characters (a run cut whole is gone).
    auto cut = [this](size_t count) {
      std::vector<Run> kept;
      for (const Run& run : m_runs) {
        if (count >= run.text.size()) {
          count -= run.text.size();
          continue;
        }
        kept.push_back(Run{run.text.substr(count), run.latin});
        count = 0;
      }
      return kept;
    };
    size_t total = 0;
    for (const Run& run : m_runs) total += run.text.size();
    // The fewest characters to cut: fewer leave the runs wider, so halving
    // finds it with a few measures where cutting one at a time measured a
    // long label hundreds of times.
    size_t low = 1, high = total;
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (Width(cut(middle), faces) + ellipsisWidth > width)
        low = middle + 1;
      else
        high = middle;
    }
    m_runs = cut(low);
    if (!m_runs.empty()) m_runs.insert(m_runs.begin(), ellipsis);
    textWidth = Width(faces);
  }
  return (width - textWidth) / 2;
}

void CCLabelRuns::Draw(int x, int y, Faces& faces) const {
  for (const Run& run : m_runs) {
    if (run.text.empty()) continue;
    faces.Draw(x, y, run);
    x += faces.Width(run);
  }
}
