#include "lib/charts/cclblrun.h"

#include "lib/charts/ccgroup.h"
#include "lib/foundation/ccfsm.h"

CCLabelRuns::CCLabelRuns(const char* source, const char* converted, bool english) {
  if (english || !HoldsLatin(source)) {
    m_runs.push_back(Run{CCFSM::Characters(converted), false});
    return;
  }
  Split(source);
}

CCLabelRuns::CCLabelRuns(const char* source, bool english) {
  if (english) {
    m_runs.push_back(Run{CCFSM::Characters(source), false});
    return;
  }
  Split(source);
}

bool CCLabelRuns::HoldsLatin(const char* source) {
  for (const CCFSM::Piece& piece : CCFSM::Pieces(source))
    if (IsLatin(piece.ch)) return true;
  return false;
}

void CCLabelRuns::Split(const char* source) {
  const std::vector<CCFSM::Piece> pieces = CCFSM::Pieces(source);
  // The markup of the stretch before the next Latin run: converted whole,
  // so that its codes and its letters' joining read as in the whole label.
  std::string other;
  auto flushOther = [&]() {
    if (other.empty()) return;
    const std::string shown = CCFSM::Characters(CCGroup::ToScreenFromLeft(other.c_str()).c_str());
    if (!shown.empty()) m_runs.push_back(Run{shown, false});
    other.clear();
  };
  const size_t n = pieces.size();
  for (size_t i = 0; i < n;) {
    if (!IsLatin(pieces[i].ch)) {
      other += pieces[i++].markup;
      continue;
    }
    // The run goes on over printable ASCII (and codes) and ends at its last
    // letter or backslash.
    size_t last = i;
    for (size_t j = i; j < n && (pieces[j].ch < 0 || (pieces[j].ch >= 0x20 && pieces[j].ch < 0x7F)); ++j)
      if (IsLatin(pieces[j].ch)) last = j;
    flushOther();
    std::string latin;
    for (size_t j = i; j <= last; ++j)
      if (pieces[j].ch >= 0) latin += char(pieces[j].ch);
    m_runs.push_back(Run{latin, true});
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
