#include "lib/charts/cclblrun.h"

#include <cstring>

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

CCLabelRuns CCLabelRuns::Hint(const char* source, bool english) {
  return english ? CCLabelRuns(source, true) : CCLabelRuns(RightToLeft(source).c_str(), false);
}

std::string CCLabelRuns::RightToLeft(const char* source) {
  const std::vector<CCFSM::Piece> pieces = CCFSM::Pieces(source);
  const size_t n = pieces.size();
  auto isDigit = [&](size_t i) { return i < n && pieces[i].ch >= '0' && pieces[i].ch <= '9'; };
  auto isPersian = [&](size_t i) { return i < n && pieces[i].ch >= 0x80; };
  // A digit, or a decimal point or comma between digits.
  auto isNumberPart = [&](size_t i) {
    return isDigit(i) || (i < n && (pieces[i].ch == '.' || pieces[i].ch == ',') && isDigit(i + 1));
  };
  auto isAscii = [&](size_t i) { return i < n && (pieces[i].ch < 0 || (pieces[i].ch >= 0x20 && pieces[i].ch < 0x7F)); };
  // The units a right-to-left reader reads one after another, each kept as
  // it stands: a code goes with what follows it.
  std::vector<std::string> units;
  std::string codes;
  for (size_t i = 0; i < n;) {
    if (pieces[i].ch < 0) {
      codes += pieces[i++].markup;
      continue;
    }
    size_t end = i + 1;
    if (IsLatin(pieces[i].ch)) {
      // To the last Latin letter of the ASCII stretch, as the runs are cut,
      // and the number that follows it ("Q2").
      for (size_t j = i; isAscii(j); ++j)
        if (pieces[j].ch >= 0 && IsLatin(pieces[j].ch)) end = j + 1;
      while (isNumberPart(end)) ++end;
    } else if (isDigit(i)) {
      while (isNumberPart(end)) ++end;
    } else if (isPersian(i)) {
      // A Persian text of several words is held as it is seen: it stays
      // whole, to its last Persian letter.
      for (size_t j = i; j < n && !IsLatin(pieces[j].ch) && !isDigit(j); ++j)
        if (isPersian(j)) end = j + 1;
    }
    std::string unit = codes;
    codes.clear();
    if (end == i + 1 && !isPersian(i) && !IsLatin(pieces[i].ch) && !isDigit(i)) {
      // A sign on its own: a bracket read from the right faces the other
      // way.
      static const char kPairs[] = "()[]{}<>";
      const char* pair = pieces[i].ch > 0 ? std::strchr(kPairs, pieces[i].ch) : nullptr;
      if (pair) {
        const size_t at = size_t(pair - kPairs);
        unit += CCFSM::Literal(std::string(1, kPairs[at ^ 1]).c_str());
      } else {
        unit += pieces[i].markup;
      }
    } else {
      for (size_t j = i; j < end; ++j) unit += pieces[j].markup;
    }
    units.push_back(unit);
    i = end;
  }
  std::string laidOut = codes;
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) laidOut += *unit;
  return laidOut;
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
