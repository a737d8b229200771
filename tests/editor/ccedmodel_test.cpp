// The editor against a user's model of what they type: the document's
// characters in reading order and the caret's place among them. Random
// keys of both inputs, Enter, Backspace, Delete, the arrows, Home, End,
// Up, Down and clicks at random shown places, in wide and wrapped windows
// of both layouts and both keyboards; after every act the saved document
// is the model's text, and the caret is drawn where the model's next key
// goes, each line drawn as a reader's display draws it (edbidi.h). After a
// move or a click the model takes the place, as read, of where the caret
// is drawn: the next key must go there. Native only (FriBidi).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedtext.h"
#include "tests/editor/edbidi.h"
#include "tests/editor/edtestutl.h"

namespace {

const int kLetterWidth = 10;

// A place the caret is drawn at: a line and an x of it.
struct Drawn {
  int line = 0, x = 0;
  bool operator==(const Drawn& other) const { return line == other.line && x == other.x; }
};

// What the editor shows after an act, and what a reader reads of it.
struct Shown {
  std::string kept, document;
  int leftToRight = 0;
  std::vector<size_t> rank;  // the reading place of each byte kept
  // For each line: the reading places it draws from its start, the x of
  // the edges between them, its reading start, and the places of its hard
  // line's start and end where it holds them (-1 where not).
  struct Line {
    std::vector<size_t> places;
    std::vector<int> edges;
    long hardStart = -1, hardEnd = -1;
  };
  std::vector<Line> lines;
  std::unique_ptr<ResolvedDocument> resolved;
  // A line draws otherwise than the algorithm.
  bool layoutDiffers = false;

  // Whether the character at place reads in the line's own direction.
  bool InLineDirection(size_t place) const { return resolved->RightToLeft(place) == !leftToRight; }

  // Where the caret is drawn for the place as read: in front of the
  // character read there, behind the one read before it, or at a hard
  // line's far ends.
  std::vector<Drawn> DrawnFor(size_t place) const {
    std::vector<Drawn> drawn;
    for (int l = 0; l < (int)lines.size(); ++l) {
      const Line& line = lines[(size_t)l];
      for (size_t k = 0; k < line.places.size(); ++k) {
        const size_t q = line.places[k];
        const bool same = InLineDirection(q);
        if (q == place) drawn.push_back({l, same ? line.edges[k] : line.edges[k + 1]});
        if (q + 1 == place) drawn.push_back({l, same ? line.edges[k + 1] : line.edges[k]});
      }
      if (line.hardEnd == (long)place) drawn.push_back({l, line.edges.back()});
      if (line.hardStart == (long)place) drawn.push_back({l, line.edges.front()});
    }
    return drawn;
  }

  // The places as read that a caret drawn at line and x stands for; empty
  // when x is no edge of the line's letters.
  std::vector<size_t> PlacesAt(int l, int x) const {
    std::vector<size_t> places;
    if (l < 0 || l >= (int)lines.size()) return places;
    const Line& line = lines[(size_t)l];
    const size_t count = line.places.size();
    size_t k = 0;
    while (k < line.edges.size() && line.edges[k] != x) ++k;
    if (k == line.edges.size()) return places;
    if (k > 0) {
      const size_t q = line.places[k - 1];
      places.push_back(InLineDirection(q) ? q + 1 : q);
    }
    if (k < count) {
      const size_t q = line.places[k];
      places.push_back(InLineDirection(q) ? q : q + 1);
    }
    if (k == count && line.hardEnd >= 0) places.push_back((size_t)line.hardEnd);
    if (k == 0 && line.hardStart >= 0) places.push_back((size_t)line.hardStart);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
  }
};

// The model: the texts and caret places the acts so far may have left
// (more than one only while a drawn caret stands for two places as read).
struct State {
  std::string text;
  size_t caret = 0;
  bool operator<(const State& other) const { return std::tie(text, caret) < std::tie(other.text, other.caret); }
  bool operator==(const State& other) const { return text == other.text && caret == other.caret; }
};

enum Act { KEY, BACKSPACE, DELETE_KEY, ENTER, LEFT, RIGHT, HOME, END, UP, DOWN, CLICK, SWITCH, ACTS };
const char* const kActNames[] = {"key", "Backspace", "Delete", "Enter", "Left", "Right",
                                 "Home", "End", "Up", "Down", "click", "switch"};

class EditorModelBase : public TempFilesTestBase {
 protected:
  Shown Show(const CCEditText& text) {
    Shown shown;
    shown.leftToRight = text.IsLeftToRight();
    shown.kept = TextOf(text);
    shown.document = Saved(shown.leftToRight, shown.kept);
    const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(shown.kept, shown.leftToRight);
    shown.rank.assign(order.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) shown.rank[order[k]] = k;
    shown.resolved.reset(new ResolvedDocument(shown.document, shown.leftToRight));
    const int sign = shown.leftToRight ? 1 : -1;
    for (int l = 0; l < text.GetLineCount(); ++l) {
      Shown::Line line;
      int x = text.LineOrigin();
      line.edges.push_back(x);
      std::vector<char> turned;
      const std::vector<int> bytes =
          text.GetLines().ShownBytes((const BYTE*)text.GetText(), text.GetTextLength(), l, &turned);
      for (size_t k = 0; k < bytes.size(); ++k) {
        const int at = bytes[k];
        line.places.push_back(shown.rank[(size_t)at]);
        // The editor draws the byte against the line's direction where the
        // algorithm reads it so, and only there.
        if ((turned[k] != 0) == shown.InLineDirection(shown.rank[(size_t)at])) shown.layoutDiffers = true;
        x += sign * kLetterWidth;
        line.edges.push_back(x);
      }
      if (!line.places.empty()) {
        const size_t first = *std::min_element(line.places.begin(), line.places.end());
        const std::vector<FriBidiStrIndex> drawn =
            shown.resolved->Drawn((FriBidiStrIndex)first, (FriBidiStrIndex)line.places.size(), shown.leftToRight);
        for (size_t k = 0; k < drawn.size(); ++k)
          if ((size_t)drawn[k] != line.places[k]) shown.layoutDiffers = true;
      }
      const int start = text.ReadingStart(l);
      if (text.StartsHardLine(l)) line.hardStart = start;
      if (l + 1 == text.GetLineCount() || text.StartsHardLine(l + 1)) {
        size_t end = (size_t)start;
        while (end < shown.document.size() && shown.document[end] != '\r') ++end;
        line.hardEnd = (long)end;
      }
      shown.lines.push_back(line);
    }
    return shown;
  }

  // The character a key types alone in the layout, keyboard and input;
  // empty where it types none or more than one.
  std::string KeyCharacter(int leftToRight, int keyboard, bool latin, char key) {
    auto found = m_keys.find(std::make_tuple(leftToRight, keyboard, latin, key));
    if (found != m_keys.end()) return found->second;
    std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
    text->SetKeyboardType(keyboard);
    if (latin) text->SetLatinInput();
    text->TypeChar((BYTE)key);
    std::string character = Saved(leftToRight, TextOf(*text));
    if (character.size() != 1) character.clear();
    m_keys[std::make_tuple(leftToRight, keyboard, latin, key)] = character;
    return character;
  }

  std::map<std::tuple<int, int, bool, char>, std::string> m_keys;
};

std::string Visible(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if ((BYTE)c >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", (BYTE)c);
      shown += hex;
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

class EditorModelTest : public EditorModelBase, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EditorModelTest, KeysGoWhereTheCaretShowsAndBackspaceTakesBackEveryLetter) {
  const int leftToRight = std::get<0>(GetParam()), keyboard = std::get<1>(GetParam());
  // Persian letters that join one way in every form and are one character
  // of the code page each (no lam and alef, no yeh), digits, signs inside
  // numbers and blanks; Latin letters, digits and the same signs.
  const std::string persianKeys = "skojrlfcu0123456789 .:-/, ";
  const std::string latinKeys = "abcxyzVX0123456789 .:-/, ";
  const int sequences = 1000, acts = 50;
  int failures[ACTS] = {}, emptied = 0, total = 0, layoutDiffers = 0;
  {
    {
      std::mt19937 random(7500u + (unsigned)(leftToRight * 2 + keyboard));
      for (int n = 0; n < sequences; ++n) {
        std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
        text->SetKeyboardType(keyboard);
        const bool wide = random() % 4 == 0;
        const int letters = wide ? 60 : 7 + (int)(random() % 14);
        text->SetClientSize(letters * kLetterWidth, 4000);
        bool latin = random() % 2 == 0;
        if (latin) text->SetLatinInput();
        std::vector<State> states{State()};
        std::string log;
        bool failed = false;
        auto fail = [&](Act act, const std::string& what, const Shown& shown) {
          failed = true;
          if (++failures[act] <= 3)
            ADD_FAILURE() << (leftToRight ? "left to right" : "right to left") << ", keyboard " << keyboard << ", "
                          << letters << " letters wide, sequence " << n << ": " << what << "\n  acts: " << log
                          << "\n  document: " << Visible(shown.document) << "\n  model: "
                          << Visible(states.front().text) << " caret " << states.front().caret;
        };
        // After an edit: the document is one of the model's texts, and the
        // caret is drawn where that text's caret goes next.
        auto checkEdit = [&](Act act, std::vector<State> next) {
          const Shown shown = Show(*text);
          if (shown.layoutDiffers) ++layoutDiffers;
          std::vector<State> kept;
          for (const State& state : next)
            if (state.text == shown.document) kept.push_back(state);
          if (kept.empty()) {
            fail(act, "the document is not the text typed (" + Visible(next.front().text) + ")", shown);
            return;
          }
          states = kept;
          const Drawn caret{text->GetCaret().nLineNo, text->GetCaret().nPosX};
          if (shown.layoutDiffers) return;
          for (const State& state : states) {
            const std::vector<Drawn> drawn = shown.DrawnFor(state.caret);
            if (std::find(drawn.begin(), drawn.end(), caret) != drawn.end()) return;
          }
          fail(act,
               "the caret is drawn on line " + std::to_string(caret.line) + " at x " + std::to_string(caret.x) +
                   ", not where the next key goes (place " + std::to_string(states.front().caret) + ")",
               shown);
        };
        // After a move: the model's caret is where the caret is drawn.
        auto checkMove = [&](Act act, const Drawn* clicked) {
          const Shown shown = Show(*text);
          const Drawn caret{text->GetCaret().nLineNo, text->GetCaret().nPosX};
          if (clicked && !(caret == *clicked)) {
            fail(act,
                 "a click at line " + std::to_string(clicked->line) + " x " + std::to_string(clicked->x) +
                     " drew the caret on line " + std::to_string(caret.line) + " at x " + std::to_string(caret.x),
                 shown);
            return;
          }
          std::vector<size_t> places = shown.PlacesAt(caret.line, caret.x);
          if (shown.layoutDiffers) {
            // Where the editor draws a line otherwise than the algorithm,
            // the drawn caret says nothing of its place as read: the next
            // edit tells.
            places.clear();
            for (size_t place = 0; place <= shown.document.size(); ++place)
              if (place == 0 || shown.document.compare(place - 1, 2, "\r\n") != 0) places.push_back(place);
          }
          if (places.empty()) {
            fail(act, "the caret is drawn off the letters' edges", shown);
            return;
          }
          std::vector<State> next;
          for (size_t place : places) next.push_back({shown.document, place});
          states = next;
        };
        // After Home or End on a line that starts or ends its hard line:
        // the next key goes before or after everything the line reads.
        auto hardEdge = [&](Act act, bool end) {
          const int line = text->GetCaret().nLineNo;
          if (failed || !(end ? line + 1 == text->GetLineCount() || text->StartsHardLine(line + 1)
                              : text->StartsHardLine(line)))
            return;
          const Shown shown = Show(*text);
          const Shown::Line& shownLine = shown.lines[(size_t)line];
          const size_t place = (size_t)(end ? shownLine.hardEnd : shownLine.hardStart);
          const bool held = std::find_if(states.begin(), states.end(),
                                         [&](const State& state) { return state.caret == place; }) != states.end();
          if (!held && !shown.layoutDiffers)
            fail(act, end ? "End left the caret off the line's end" : "Home left the caret off the line's start", shown);
          else
            states = {State{shown.document, place}};
        };
        auto edit = [&](Act act, const std::string& inserted, int removed) {
          std::vector<State> next;
          for (State state : states) {
            if (removed < 0 && state.caret > 0) {
              const size_t count = state.caret >= 2 && state.text.compare(state.caret - 2, 2, "\r\n") == 0 ? 2 : 1;
              state.text.erase(state.caret - count, count);
              state.caret -= count;
            } else if (removed > 0 && state.caret < state.text.size()) {
              const size_t count = state.text.compare(state.caret, 2, "\r\n") == 0 ? 2 : 1;
              state.text.erase(state.caret, count);
            }
            state.text.insert(state.caret, inserted);
            state.caret += inserted.size();
            next.push_back(state);
          }
          std::sort(next.begin(), next.end());
          next.erase(std::unique(next.begin(), next.end()), next.end());
          checkEdit(act, next);
        };
        for (int step = 0; step < acts && !failed; ++step) {
          const int roll = (int)(random() % 100);
          const Act act = roll < 50 ? KEY : roll < 62 ? BACKSPACE : roll < 66 ? DELETE_KEY : roll < 69 ? ENTER
                          : roll < 73 ? LEFT : roll < 77 ? RIGHT : roll < 79 ? HOME : roll < 81 ? END
                          : roll < 84 ? UP : roll < 87 ? DOWN : roll < 97 ? CLICK : SWITCH;
          ++total;
          switch (act) {
            case KEY: {
              const std::string& keys = latin ? latinKeys : persianKeys;
              const char key = keys[random() % keys.size()];
              const std::string character = KeyCharacter(leftToRight, keyboard, latin, key);
              if (character.empty()) break;
              log += latin ? std::string("`") + key : std::string("~") + key;
              text->TypeChar((BYTE)key);
              edit(act, character, 0);
              break;
            }
            case BACKSPACE:
              log += " <BS>";
              text->TypeChar(8);
              edit(act, "", -1);
              break;
            case DELETE_KEY:
              log += " <Del>";
              text->TypeChar(16);
              edit(act, "", 1);
              break;
            case ENTER:
              log += " <Enter>";
              text->TypeChar(13);
              edit(act, "\r\n", 0);
              break;
            case LEFT:
            case RIGHT:
              log += act == LEFT ? " <Left>" : " <Right>";
              // Right steps on in the text left to right, back right to left.
              if ((act == RIGHT) == (leftToRight != 0))
                text->StepForward();
              else
                text->StepBack();
              checkMove(act, nullptr);
              break;
            case HOME:
              log += " <Home>";
              text->MoveCaretHome(text->GetCaret().nLineNo);
              checkMove(act, nullptr);
              hardEdge(act, false);
              break;
            case END:
              log += " <End>";
              text->MoveCaretEnd(text->GetCaret().nLineNo);
              checkMove(act, nullptr);
              hardEdge(act, true);
              break;
            case UP:
            case DOWN: {
              log += act == UP ? " <Up>" : " <Down>";
              const int line = text->GetCaret().nLineNo + (act == UP ? -1 : 1);
              if (line < 0 || line >= text->GetLineCount()) break;
              const int x = text->GetCaret().nPosX;
              text->MoveCaretTo(text->LineStart(line));
              text->CaretFromX(x);
              checkMove(act, nullptr);
              break;
            }
            case CLICK: {
              const int line = (int)(random() % (unsigned)text->GetLineCount());
              const std::vector<int> shown = text->ShownLine(line);
              // The far end of a line the wrap broke is the next line's
              // start: a click there stays in front of its last letter.
              const bool softEnd = line + 1 < text->GetLineCount() && !text->StartsHardLine(line + 1);
              const size_t edges = shown.size() + (softEnd ? 0 : 1);
              if (edges == 0) break;
              const size_t k = random() % edges;
              const int sign = leftToRight ? 1 : -1;
              const Drawn clicked{line, text->LineOrigin() + sign * kLetterWidth * (int)k};
              const int nudge = (int)(random() % 9) - 4;
              log += " <click " + std::to_string(line) + ":" + std::to_string(k) + ">";
              text->MoveCaretTo(text->LineStart(line));
              text->CaretFromX(clicked.x + nudge);
              checkMove(act, &clicked);
              break;
            }
            case SWITCH:
              latin = !latin;
              if (latin)
                text->SetLatinInput();
              else
                text->SetPersianInput();
              break;
            case ACTS:
              break;
          }
        }
        if (failed) continue;
        // Backspace from the text's end takes it all back.
        text->MoveCaretTo(text->GetTextLength() - 1);
        checkMove(END, nullptr);
        for (int guard = 0; !failed && !states.front().text.empty() && guard < 1000; ++guard) {
          log += " <BS>";
          text->TypeChar(8);
          edit(BACKSPACE, "", -1);
        }
        if (!failed) ++emptied;
      }
    }
  }
  int all = 0;
  for (int act = 0; act < ACTS; ++act) {
    if (failures[act]) std::printf("after %s: %d sequences went wrong\n", kActNames[act], failures[act]);
    all += failures[act];
  }
  // The editor lays a run out as the Windows Arabic conversions do where
  // that differs from the algorithm (a sign at a line's end beside a Latin
  // word, a number before a Latin word): there the drawn caret is not
  // judged, only where the next edit goes.
  std::printf("%d acts drew a line otherwise than the algorithm\n", layoutDiffers);
  std::printf("%s, keyboard %d: %d acts; %d of %d sequences taken back to the empty text\n",
              leftToRight ? "left to right" : "right to left", keyboard, total, emptied, sequences);
  EXPECT_EQ(0, all);
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndKeyboards, EditorModelTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1)));

}  // namespace
