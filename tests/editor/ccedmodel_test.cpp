// The editor against a user's model of what they type: the document's
// characters in reading order, the caret's place among them and the
// selection, a stretch of them between the place it began and the caret's.
// Random keys of both inputs, Enter, Backspace, Delete, the arrows, Home,
// End, Up, Down and clicks at random shown places, the same moves with
// Shift, Shift and a click, drags, double clicks, Ctrl+A, Copy, Cut, Paste
// and drags of the selected text, in wide and wrapped windows of both
// layouts and both keyboards; after every act the saved document is the
// model's text, the caret is drawn where the model's next key goes, each
// line drawn as a reader's display draws it (edbidi.h), the letters drawn
// selected are those of the model's stretch, what is copied reads as the
// stretch does, and a Cut and a Paste at once give the text back. After a
// move or a click the model takes the place, as read, of where the caret
// is drawn: the next key must go there. Native only (FriBidi).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/ccedjoin.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedtext.h"
#include "lib/foundation/ccutils.h"
#include "tests/editor/edbidi.h"
#include "tests/editor/edtestutl.h"

namespace {

const int kLetterWidth = 10;

// Two paragraphs as keys ('`' switches to the Latin input, '~' back):
// right to left "برای نصب برنامه روی رایانه خود این کار را بکنید و صبر
// کنید تا the setup wizard copies all files to C:\Program Files in 1402 و
// پس از آن پیام پایان را خواهید دید و برنامه آماده است", left to right
// "Please read these notes before you start: برنامه نصب همه پرونده ها را
// کپی می کند and then press the Finish button to close the window when it
// is done".
const char* const kMetParagraphs[] = {
    "~fvhd kwf fvkhli v,d vhdhki o,n hdk ;hv vh f;kdn , wfv ;kdn jh `the setup wizard copies all files to "
    "C:\\Program Files in 1402~ , ms hc Hk mdhl mhdhk vh o,hidn ndn , fvkhli Hlhni hsj",
    "`Please read these notes before you start: ~fvkhli kwf ili mv,kni ih vh ;md ld ;kn` and then press the "
    "Finish button to close the window when it is done"};
// And two whose words the wrap cuts, or whose blank it sends on to a line
// of its own, at 13 letters: a line that ends in a letter.
const char* const kCutParagraphs[] = {
    "~fvhd kwf fvkhlihvhdhki,n,fhvhdk o,n hdk `C:/Program/Files/Setup/Folder~ ;hv vh f;kdn jh `1402~ hsj",
    "`the setup wizard copies supercalifragilistic files to C:/Program/Files/Setup/Folder in 1402 now"};

// The document with the alef maksura read as the yeh: the library's code
// has one byte for the two joined to the letter before them, which a save
// writes as the alef maksura (README), so that a yeh typed after a letter
// that joins it saves as the alef maksura. The non-joiners left out: the
// code's alef maksura joins no letter after it, where a reader's would, and
// the save writes one behind it to show the two apart.
std::string Folded(std::string document) {
  for (char& c : document)
    if ((BYTE)c == 0xEC) c = (char)0xED;
  document.erase(std::remove(document.begin(), document.end(), (char)0x9D), document.end());
  return document;
}


// A place the caret is drawn at: a line and an x of it.
struct Drawn {
  int line = 0, x = 0;
  bool operator==(const Drawn& other) const { return line == other.line && x == other.x; }
};

// What the editor shows after an act, and what a reader reads of it.
struct Shown {
  std::string kept, document;
  int leftToRight = 0;
  std::vector<size_t> rank;  // the document's place of each byte kept
  std::vector<size_t> docPlace;  // the document's place of each place read
  // For each line: the reading places it draws from its start, the x of
  // the edges between them, its reading start, and the places of its hard
  // line's start and end where it holds them (-1 where not).
  // A byte shown may stand for more than one character of the document
  // (the lam-alef for its lam and its alef): its places are [q, q + w).
  struct Line {
    std::vector<size_t> places;
    std::vector<size_t> widths;
    std::vector<int> edges;
    long hardStart = -1, hardEnd = -1;
    // Where the line's text starts as read.
    long readStart = 0;
  };
  std::vector<Line> lines;
  std::unique_ptr<ResolvedDocument> resolved;
  // A line draws otherwise than the algorithm.
  bool layoutDiffers = false;
  // The document has other characters than the text's bytes give.
  bool countsDiffer = false;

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
        const size_t q = line.places[k], w = line.widths[k];
        const bool same = InLineDirection(q);
        if (q == place) drawn.push_back({l, same ? line.edges[k] : line.edges[k + 1]});
        if (q + w == place) drawn.push_back({l, same ? line.edges[k + 1] : line.edges[k]});
        // Between the two letters of a lam-alef: the middle of its glyph.
        if (q < place && place < q + w) drawn.push_back({l, (line.edges[k] + line.edges[k + 1]) / 2});
      }
      if (line.hardEnd == (long)place) drawn.push_back({l, line.edges.back()});
      if (line.hardStart == (long)place) drawn.push_back({l, line.edges.front()});
    }
    return drawn;
  }

  // Where Home puts the caret on line l, as read: the line's first place.
  size_t FirstPlace(int l) const {
    const Line& line = lines[(size_t)l];
    size_t first = (size_t)line.readStart;
    for (size_t k = 0; k < line.places.size(); ++k) first = k == 0 ? line.places[k] : std::min(first, line.places[k]);
    return first;
  }
  // Where End puts it: the line's last place as read. In front of the
  // line end where the hard line ends, in front of the blank a line the
  // wrap broke after a blank ends with, else behind its last letter.
  size_t LastPlace(int l) const {
    const Line& line = lines[(size_t)l];
    if (line.hardEnd >= 0) return (size_t)line.hardEnd;
    size_t last = FirstPlace(l);
    for (size_t k = 0; k < line.places.size(); ++k) last = std::max(last, line.places[k] + line.widths[k]);
    return last > 0 && document[last - 1] == ' ' ? last - 1 : last;
  }
  // Where End draws the caret: at the line's far end, or in front of the
  // blank it stands in front of as read, which a reader's display draws at
  // the far end in the line's direction.
  int EndX(int l) const {
    const Line& line = lines[(size_t)l];
    const size_t last = LastPlace(l);
    if (line.hardEnd < 0)
      for (size_t k = 0; k < line.places.size(); ++k)
        if (line.places[k] == last) return line.edges[k];
    return line.edges.back();
  }
  // Where a caret standing at place may be drawn without a move: where the
  // place is drawn (DrawnFor), or where Home or End draw the caret on a
  // line whose first or last place it is.
  std::vector<Drawn> DrawnOrAtLineEdgeFor(size_t place) const {
    std::vector<Drawn> drawn = DrawnFor(place);
    for (int l = 0; l < (int)lines.size(); ++l) {
      if (FirstPlace(l) == place) drawn.push_back({l, lines[(size_t)l].edges.front()});
      if (LastPlace(l) == place) drawn.push_back({l, EndX(l)});
    }
    return drawn;
  }
  // Whether x lies at or past the far end of line l, beside no letter.
  bool PastFarEnd(int l, int x) const {
    const int farEdge = lines[(size_t)l].edges.back();
    return leftToRight ? x >= farEdge : x <= farEdge;
  }

  // The places as read that a caret drawn at line and x stands for; empty
  // when x is no edge of the line's letters. An end of a selection stands
  // also, where the wrap broke the line, for the place between the two
  // lines' text, at the far end of the one and the start of the other.
  std::vector<size_t> PlacesAt(int l, int x, bool selecting = false) const {
    std::vector<size_t> places;
    if (l < 0 || l >= (int)lines.size()) return places;
    const Line& line = lines[(size_t)l];
    const size_t count = line.places.size();
    size_t k = 0;
    while (k < line.edges.size() && line.edges[k] != x) ++k;
    if (k == line.edges.size()) {
      // The middle of a lam-alef: a selection begun there takes the glyph
      // whole, from either of its edges.
      for (size_t m = 0; m < count; ++m)
        if (line.widths[m] > 1 && (line.edges[m] + line.edges[m + 1]) / 2 == x)
          return {line.places[m], line.places[m] + line.widths[m]};
      return places;
    }
    if (k > 0) {
      const size_t q = line.places[k - 1], w = line.widths[k - 1];
      places.push_back(InLineDirection(q) ? q + w : q);
    }
    if (k < count) {
      const size_t q = line.places[k], w = line.widths[k];
      places.push_back(InLineDirection(q) ? q : q + w);
    }
    if (k == count && line.hardEnd >= 0) places.push_back((size_t)line.hardEnd);
    if (k == 0 && line.hardStart >= 0) places.push_back((size_t)line.hardStart);
    if (selecting && k == count && line.hardEnd < 0 && l + 1 < (int)lines.size())
      places.push_back((size_t)lines[(size_t)l + 1].readStart);
    if (selecting && k == 0 && line.hardStart < 0) places.push_back((size_t)line.readStart);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
  }
};

// The model: the texts, caret places and selections the acts so far may
// have left (more than one only while a drawn caret stands for two places
// as read, or a selection drawn the same may end on either side of a line
// end), with what the last Copy or Cut took.
struct State {
  std::string text;
  size_t caret = 0;
  // Where the selection began and where it ends now (where the caret put
  // it; a drop on the selection moves the caret alone); -1 none.
  long anchor = -1, end = -1;
  // The places the edge where the selection began stands for: a Shift move
  // or a drag may take any of them for its anchor.
  std::vector<size_t> anchors;
  std::string clip;
  bool Selects() const { return anchor >= 0 && end >= 0 && anchor != end; }
  size_t From() const { return (size_t)std::min(anchor, end); }
  size_t To() const { return (size_t)std::max(anchor, end); }
  // The selection from the anchor a to place.
  void SelectTo(size_t a, size_t place) {
    anchor = (long)a;
    end = (long)place;
    caret = place;
  }
  // The stretch [from, to) selected from its end nearer to the anchor's
  // place a, which the stretch holds.
  void SelectOver(size_t a, size_t from, size_t to) {
    if (a - from <= to - a)
      SelectTo(from, to);
    else
      SelectTo(to, from);
  }
  // The selection's stretch; empty without one.
  std::string Stretch() const { return Selects() ? text.substr(From(), To() - From()) : std::string(); }
  // The stretch taken out, the caret where it began.
  void TakeStretch() {
    if (Selects()) {
      text.erase(From(), To() - From());
      caret = From();
    }
    anchor = end = -1;
    anchors.clear();
  }
  bool operator<(const State& other) const {
    return std::tie(text, caret, anchor, end, anchors, clip) <
           std::tie(other.text, other.caret, other.anchor, other.end, other.anchors, other.clip);
  }
  bool operator==(const State& other) const {
    return text == other.text && caret == other.caret && anchor == other.anchor && end == other.end &&
           anchors == other.anchors && clip == other.clip;
  }
};

enum Act {
  KEY, BACKSPACE, DELETE_KEY, ENTER, LEFT, RIGHT, HOME, END, UP, DOWN, CLICK, SWITCH,
  SHIFT_MOVE, SHIFT_CLICK, DRAG, DOUBLE_CLICK, SELECT_ALL, COPY, CUT, PASTE, DRAG_MOVE, RETYPE, JOIN, WORD_WALK, RESIZE, ACTS
};
const char* const kActNames[] = {"key",        "Backspace",   "Delete", "Enter",        "Left",       "Right",
                                 "Home",       "End",         "Up",     "Down",         "click",      "switch",
                                 "Shift+move", "Shift+click", "drag",   "double click", "Ctrl+A",     "Copy",
                                 "Cut",        "Paste",       "drag of the selection",
                                 "Delete and the same keys again", "a lam and an alef brought together",
                                 "Ctrl+arrows to the text's end and back", "a new size"};

class EditorModelBase : public TempFilesTestBase {
 protected:
  // What the editor shows of text: made anew only when the text or its
  // lines changed since the last act (a move or a selection changes
  // neither), as a save and a reader's display of a whole document cost.
  std::shared_ptr<const Shown> Show(const CCEditText& text) {
    const std::string kept = TextOf(text);
    std::vector<int> starts;
    for (int l = 0; l < text.GetLineCount(); ++l) starts.push_back(text.ReadingStart(l));
    starts.push_back(text.LineOrigin());
    starts.push_back(text.GetLines().GetLineWidth());
    if (m_shown && m_shownKept == kept && m_shownStarts == starts) return m_shown;
    m_shown = MakeShown(text);
    m_shownKept = kept;
    m_shownStarts = starts;
    return m_shown;
  }
  // Without judge, the lines only: not compared with a reader's display.
  std::shared_ptr<const Shown> MakeShown(const CCEditText& text, bool judge = true) {
    std::shared_ptr<Shown> made = std::make_shared<Shown>();
    Shown& shown = *made;
    shown.leftToRight = text.IsLeftToRight();
    shown.kept = TextOf(text);
    shown.document = Folded(Saved(shown.leftToRight, shown.kept));
    const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(shown.kept, shown.leftToRight);
    // The document's place of each byte kept: the characters of the bytes
    // read before it.
    shown.rank.assign(order.size(), 0);
    std::vector<size_t> width(order.size(), 1);
    size_t characters = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      shown.rank[order[k]] = characters;
      shown.docPlace.push_back(characters);
      width[order[k]] = CharactersOf((BYTE)shown.kept[order[k]]);
      characters += width[order[k]];
    }
    shown.docPlace.push_back(characters);
    if (characters != shown.document.size()) shown.layoutDiffers = shown.countsDiffer = true;
    if (judge) shown.resolved.reset(new ResolvedDocument(shown.document, shown.leftToRight));
    const int sign = shown.leftToRight ? 1 : -1;
    for (int l = 0; l < text.GetLineCount(); ++l) {
      Shown::Line line;
      int x = text.LineOrigin();
      line.edges.push_back(x);
      std::vector<char> turned;
      const std::vector<int> bytes =
          text.GetLines().ShownBytes((const BYTE*)text.GetText(), text.GetTextLength(), l, &turned);
      // Each character the line draws, in the order drawn from its start.
      std::vector<size_t> characterPlaces;
      for (size_t k = 0; k < bytes.size(); ++k) {
        const int at = bytes[k];
        const size_t q = shown.rank[(size_t)at], w = width[(size_t)at];
        line.places.push_back(q);
        line.widths.push_back(w);
        if (shown.countsDiffer) continue;
        if (judge) {
          // The editor draws the byte against the line's direction where the
          // algorithm reads it so, and only there.
          const bool same = shown.InLineDirection(q);
          if ((turned[k] != 0) == same) shown.layoutDiffers = true;
          for (size_t c = 0; c < w; ++c) characterPlaces.push_back(same ? q + c : q + w - 1 - c);
        }
        x += sign * kLetterWidth;
        line.edges.push_back(x);
      }
      if (shown.countsDiffer) {
        for (size_t k = 0; k < bytes.size(); ++k) line.edges.push_back(x += sign * kLetterWidth);
      } else if (!characterPlaces.empty()) {
        const size_t first = *std::min_element(characterPlaces.begin(), characterPlaces.end());
        const std::vector<FriBidiStrIndex> drawn =
            shown.resolved->Drawn((FriBidiStrIndex)first, (FriBidiStrIndex)characterPlaces.size(), shown.leftToRight);
        for (size_t k = 0; k < drawn.size(); ++k)
          if ((size_t)drawn[k] != characterPlaces[k]) shown.layoutDiffers = true;
      }
      // The line's start read in the text, as a place of the document.
      const int readingStart = text.ReadingStart(l);
      const long start = shown.countsDiffer ? readingStart : (long)shown.docPlace[(size_t)readingStart];
      line.readStart = start;
      if (text.StartsHardLine(l)) line.hardStart = start;
      if (l + 1 == text.GetLineCount() || text.StartsHardLine(l + 1)) {
        size_t end = (size_t)start;
        while (end < shown.document.size() && shown.document[end] != '\r') ++end;
        line.hardEnd = (long)end;
      }
      shown.lines.push_back(line);
    }
    return made;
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
    std::string character = Folded(Saved(leftToRight, TextOf(*text)));
    if (character == "(refused)") character.clear();
    m_keys[std::make_tuple(leftToRight, keyboard, latin, key)] = character;
    return character;
  }

  // The characters of the document one byte of the text gives: two for the
  // lam-alef, its lam and its alef.
  size_t CharactersOf(BYTE c) {
    if (!m_characters[c]) {
      const std::optional<std::string> converted = ConvertText(std::string(1, (char)c), 38);
      m_characters[c] = converted && !converted->empty() ? converted->size() : 1;
    }
    return m_characters[c];
  }

  std::map<std::tuple<int, int, bool, char>, std::string> m_keys;
  size_t m_characters[256] = {};
  // What the editor's last Copy or Cut put on the clipboard.
  std::string m_clip;
  // The last Show, the text and the lines it was made of.
  std::shared_ptr<const Shown> m_shown;
  std::string m_shownKept;
  std::vector<int> m_shownStarts;
};

// Whether two texts hold the same bytes, but for the forms of the yeh and
// the alef maksura, which the code's one byte for both joined keeps apart
// no longer (README).
bool SameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto yeh = [](BYTE c) { return c >= 0xFA && c <= 0xFE; };
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k] != b[k] && !(yeh((BYTE)a[k]) && yeh((BYTE)b[k]))) return false;
  return true;
}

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

// A copy of text as it stands: the same bytes, layout, size, keyboard and
// input, and the selection.
std::unique_ptr<CCEditText> CopyOf(const CCEditText& text) {
  std::unique_ptr<CCEditText> copy = NewEditorText(text.IsLeftToRight());
  copy->SetKeyboardType(text.GetKeyboardType());
  copy->SetClientSize(text.GetLines().GetLineWidth(), 4000);
  char* block = new char[(size_t)text.GetCapacity()];
  std::memcpy(block, text.GetText(), (size_t)text.GetTextLength());
  copy->ReplaceText(block, text.GetCapacity(), text.GetTextLength());
  if (text.HasSelection()) {
    const int anchor = text.GetSelAnchor();
    copy->SelectAsRead(anchor, anchor == text.GetSelFrom() ? text.GetSelTo() : text.GetSelFrom());
  }
  return copy;
}

TEST_P(EditorModelTest, KeysGoWhereTheCaretShowsAndSelectionsAreStretchesAsRead) {
  const int leftToRight = std::get<0>(GetParam()), keyboard = std::get<1>(GetParam());
  // Every key that types a Persian letter (lam, alef and the lam-alef among
  // them, the alef maksura not), digits, signs inside numbers and blanks; every Latin letter,
  // digits and the same signs. (Brackets take the character a reader shows
  // their shape with, which the neighbours decide, and marks sit on the
  // letter before them: neither is one character of its own where typed.)
  const std::string signs = "0123456789 .:-/, ";
  std::string persianKeys = signs, latinKeys = signs, lamAndAlef;
  char lamKey = 0, alefKey = 0;
  CCEditJoiner joiner;
  joiner.LoadKeyboardMap(keyboard);
  for (int key = 33; key < 127; ++key) {
    std::unique_ptr<CCEditText> alone = NewEditorText(leftToRight);
    alone->SetKeyboardType(keyboard);
    alone->TypeChar((BYTE)key);
    const std::string bytes = TextOf(*alone);
    const bool letters = !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](char c) {
      return CCEditBytes::IsFarsiChar((BYTE)c) && !CCEditBytes::IsZeroWidth((BYTE)c);
    });
    // Not the alef maksura: the code's one byte for it and the yeh joined to
    // the letter before makes it a yeh there (README).
    if (letters && bytes != std::string(1, (char)CCEditJoiner::ALEF_MAKSURA)) persianKeys.push_back((char)key);
    // The keys the map gives the lam and the alef.
    const BYTE mapped = joiner.MapKey((BYTE)key);
    if (mapped == CCEditJoiner::LAM && !lamKey) lamKey = (char)key;
    if (mapped == CCEditJoiner::ALEF && !alefKey) alefKey = (char)key;
    if (mapped == CCEditJoiner::LAM || mapped == CCEditJoiner::ALEF) lamAndAlef.push_back((char)key);
    if (CCEditBytes::IsLatin((BYTE)key)) latinKeys.push_back((char)key);
  }
  // The key that types each character alone, and in which input.
  std::map<char, std::pair<bool, char>> keyOf;
  for (bool latin : {false, true})
    for (char key : latin ? latinKeys : persianKeys) {
      const std::string character = KeyCharacter(leftToRight, keyboard, latin, key);
      if (character.size() == 1 && !keyOf.count(character[0])) keyOf[character[0]] = {latin, key};
    }
  const int sequences = 400, acts = 50;
  int failures[ACTS] = {}, emptied = 0, total = 0, layoutDiffers = 0, selections = 0, pieces = 0, inside = 0, joins = 0,
      wordWalks = 0, dropsCompared = 0, dropScans = 0, beyondCaret = 0, resizes = 0, rebroken = 0;
  std::mt19937 random(7500u + (unsigned)(leftToRight * 2 + keyboard));
  for (int n = 0; n < sequences; ++n) {
    std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
    text->SetKeyboardType(keyboard);
    // One sequence in five begins with a paragraph users met faults in, in
    // a width they met them at: a line of 90 letters, or 13, 8 and 6.
    const bool metText = random() % 5 == 0;
    const bool cutText = metText && random() % 3 == 0;
    const int metWidths[] = {90, 13, 8, 6};
    const bool wide = random() % 4 == 0;
    const int letters = cutText ? 13 : metText ? metWidths[random() % 4] : wide ? 60 : 7 + (int)(random() % 14);
    text->SetClientSize(letters * kLetterWidth, 4000);
    bool latin = random() % 2 == 0;
    if (latin) text->SetLatinInput();
    std::vector<State> states{State()};
    // Where the caret was drawn when Shift or a press began the selection;
    // line -1 where it began otherwise.
    Drawn anchorDrawn{-1, 0};
    // The places as read of that edge.
    std::vector<size_t> beginPlaces;
    auto caretDrawn = [&] { return Drawn{text->GetCaret().nLineNo, text->GetCaret().nPosX}; };
    auto describe = [](const Drawn& edge) { return std::to_string(edge.line) + ":" + std::to_string(edge.x); };
    std::string log;
    bool failed = false;
    auto fail = [&](Act act, const std::string& what, const Shown& shown) {
      failed = true;
      if (++failures[act] <= 3)
        ADD_FAILURE() << (leftToRight ? "left to right" : "right to left") << ", keyboard " << keyboard << ", "
                      << letters << " letters wide, sequence " << n << ": " << what << "\n  acts: " << log
                      << "\n  document: " << Visible(shown.document) << "\n  model: " << Visible(states.front().text)
                      << " caret " << states.front().caret << " anchor " << states.front().anchor;
    };
    auto keep = [](std::vector<State> next) {
      std::sort(next.begin(), next.end());
      next.erase(std::unique(next.begin(), next.end()), next.end());
      return next;
    };
    // After every act: the letters drawn selected are those of the model's
    // stretch; a Cut and a Paste at once give the text back, and what is
    // copied reads as the stretch does.
    auto checkSelection = [&](Act act, const Shown& shown) {
      if (failed) return;
      std::vector<size_t> drawn;
      for (int l = 0; l < text->GetLineCount(); ++l) {
        const std::vector<char> selected = text->SelectedAmong(text->ShownLine(l));
        const Shown::Line& line = shown.lines[(size_t)l];
        for (size_t k = 0; k < selected.size(); ++k)
          for (size_t c = 0; selected[k] && c < line.widths[k]; ++c) drawn.push_back(line.places[k] + c);
      }
      std::sort(drawn.begin(), drawn.end());
      std::vector<State> kept;
      for (const State& state : states) {
        std::vector<size_t> stretch;
        if (state.Selects())
          for (size_t place = state.From(); place < state.To(); ++place)
            if (state.text[place] != '\r' && state.text[place] != '\n') stretch.push_back(place);
        if (stretch == drawn) kept.push_back(state);
      }
      if (kept.empty()) {
        std::string places;
        for (size_t place : drawn) places += " " + std::to_string(place);
        fail(act, "the letters drawn selected (places" + places + ") are not the model's stretch", shown);
        return;
      }
      states = kept;
      if (!text->HasSelection()) {
        anchorDrawn.line = -1;
        return;
      }
      ++selections;
      if (text->GetSelEnd() - text->GetSelStart() != text->GetSelTo() - text->GetSelFrom()) ++pieces;
      std::optional<std::string> copied = ConvertText(text->CopiedText(), 38);
      if (copied) copied = Folded(*copied);
      if (!copied || std::none_of(states.begin(), states.end(),
                                  [&](const State& state) { return state.Stretch() == *copied; })) {
        fail(act, "Copy gives \"" + Visible(copied ? *copied : "(nothing)") + "\", not the stretch \"" +
                      Visible(states.front().Stretch()) + "\"", shown);
        return;
      }
      std::unique_ptr<CCEditText> trial = CopyOf(*text);
      const std::string clip = trial->CopiedText();
      trial->DeleteSelection();
      trial->PasteCopied(clip);
      if (!SameLetters(TextOf(*trial), TextOf(*text)))
        fail(act, "a Cut and a Paste at once leave " + Visible(Saved(leftToRight, TextOf(*trial))), shown);
    };
    // After an edit: the document is one of the model's texts, and the
    // caret is drawn where that text's caret goes next.
    auto checkEdit = [&](Act act, std::vector<State> next) {
      const std::shared_ptr<const Shown> made = Show(*text);
      const Shown& shown = *made;
      if (shown.layoutDiffers) ++layoutDiffers;
      if (text->CaretInsideLamAlef()) ++inside;
      std::vector<State> kept;
      for (const State& state : next)
        if (state.text == shown.document) kept.push_back(state);
      if (kept.empty()) {
        fail(act, "the document is not the text typed (" + Visible(next.front().text) + ")", shown);
        return;
      }
      states = kept;
      const Drawn caret{text->GetCaret().nLineNo, text->GetCaret().nPosX};
      // Between the two letters of a lam-alef, wherever the lines are
      // drawn otherwise: the next key goes between them.
      auto between = [&](const State& state) {
        for (const Shown::Line& line : shown.lines)
          for (size_t k = 0; k < line.places.size(); ++k)
            if (line.widths[k] > 1 && line.places[k] < state.caret && state.caret < line.places[k] + line.widths[k])
              return true;
        return false;
      };
      const bool modelBetween = between(states.front());
      if (std::all_of(states.begin(), states.end(), [&](const State& state) { return between(state) == modelBetween; }) &&
          text->CaretInsideLamAlef() != modelBetween) {
        fail(act, modelBetween ? "the caret is not between the lam and the alef it stands between"
                               : "the caret stands inside a lam-alef",
             shown);
        return;
      }
      if (!shown.layoutDiffers) {
        bool found = false;
        for (const State& state : states) {
          const std::vector<Drawn> drawn = shown.DrawnFor(state.caret);
          found = found || std::find(drawn.begin(), drawn.end(), caret) != drawn.end();
        }
        if (!found) {
          fail(act,
               "the caret is drawn on line " + std::to_string(caret.line) + " at x " + std::to_string(caret.x) +
                   ", not where the next key goes (place " + std::to_string(states.front().caret) + ")",
               shown);
          return;
        }
      }
      checkSelection(act, shown);
    };
    // The places as read that the caret drawn now stands for, the click at
    // clicked having drawn it there; with endLine 0 or more, the click (or
    // Up or Down) was at or past that line's far end, where it stands as
    // End leaves it: at the line's last place as read (for a selection its
    // edge stands for the others too).
    auto caretPlaces = [&](Act act, const Drawn* clicked, const Shown& shown, bool beginning = false,
                           int endLine = -1) {
      const Drawn caret{text->GetCaret().nLineNo, text->GetCaret().nPosX};
      std::vector<size_t> places;
      if (endLine >= 0) {
        const Drawn end{endLine, shown.EndX(endLine)};
        if (!(caret == end)) {
          fail(act,
               "past the far end of line " + std::to_string(endLine) + " the caret is drawn at " + describe(caret) +
                   ", not where End draws it at " + describe(end),
               shown);
          return places;
        }
        places = {shown.LastPlace(endLine)};
        if (beginning) {
          std::vector<size_t> more = shown.PlacesAt(caret.line, caret.x, true);
          if (shown.layoutDiffers) {
            more.clear();
            for (int place : text->CaretAsSelectionEnd().places) more.push_back(shown.docPlace[(size_t)place]);
          }
          places.insert(places.end(), more.begin(), more.end());
          std::sort(places.begin(), places.end());
          places.erase(std::unique(places.begin(), places.end()), places.end());
        }
        return places;
      }
      if (clicked && !(caret == *clicked)) {
        fail(act,
             "a click at line " + std::to_string(clicked->line) + " x " + std::to_string(clicked->x) +
                 " drew the caret on line " + std::to_string(caret.line) + " at x " + std::to_string(caret.x),
             shown);
        return places;
      }
      places = shown.PlacesAt(caret.line, caret.x, beginning);
      // Still inside a lam-alef (a move that could not go on left the
      // caret where an edit put it): the next key goes between its letters.
      if (text->CaretInsideLamAlef() && !shown.countsDiffer && !beginning)
        places = {shown.docPlace[(size_t)text->CaretReadingPlace()] + 1};
      if (shown.layoutDiffers) {
        // Where the editor draws a line otherwise than the algorithm, the
        // drawn caret says nothing of its place as read: the places the
        // editor takes it for are held, and the next edit tells.
        places.clear();
        if (!shown.countsDiffer) {
          for (int place : text->CaretAsSelectionEnd().places) places.push_back(shown.docPlace[(size_t)place]);
          if (text->CaretInsideLamAlef()) places.push_back(shown.docPlace[(size_t)text->CaretReadingPlace()] + 1);
        }
      }
      if (places.empty()) fail(act, "the caret is drawn off the letters' edges", shown);
      return places;
    };
    // A selection begins where the caret is drawn now; where Home, End or
    // a click past a line's far end left it, its place is among the
    // anchor's. lineEdge: that place, where the act judged last left the
    // caret so (-1 where not); edgeHeld: where the act before left it.
    long lineEdge = -1, edgeHeld = -1;
    auto beginHere = [&](Act act) {
      anchorDrawn = caretDrawn();
      beginPlaces = caretPlaces(act, nullptr, *Show(*text), true);
      if (edgeHeld >= 0 && std::find(beginPlaces.begin(), beginPlaces.end(), (size_t)edgeHeld) == beginPlaces.end())
        beginPlaces.push_back((size_t)edgeHeld);
    };
    // A state after a move to place, into next: with Shift the selection
    // runs from each place where it began (or from the caret) to there, else
    // there is none.
    auto moveTo = [&](const State& state, size_t place, bool shift, const Shown& shown, std::vector<State>* next) {
      State moved = state;
      moved.text = shown.document;
      if (shift) {
        if (!state.Selects()) moved.anchors = beginPlaces;
        for (size_t a : moved.anchors) {
          moved.SelectTo(a, place);
          next->push_back(moved);
        }
        return;
      }
      moved.caret = place;
      moved.anchor = moved.end = -1;
      moved.anchors.clear();
      next->push_back(moved);
    };
    // After a move: the model's caret is where the caret is drawn; with
    // Shift the selection runs from where it began (or from the caret) to
    // there, else there is none.
    auto checkMove = [&](Act act, const Drawn* clicked, bool shift, int endLine = -1) {
      const std::shared_ptr<const Shown> made = Show(*text);
      const Shown& shown = *made;
      const std::vector<size_t> places = caretPlaces(act, clicked, shown, shift, endLine);
      if (places.empty()) return;
      // Past a line's far end the caret stands at End's place, with Shift
      // too (the selection then ends at one of the places its edge stands
      // for).
      lineEdge = endLine >= 0 ? (long)shown.LastPlace(endLine) : -1;
      std::vector<State> next;
      for (const State& state : states)
        for (size_t place : places) moveTo(state, place, shift, shown, &next);
      next = keep(next);
      // A Shift move that leaves nothing selected leaves the caret at any
      // place its edge stands for.
      if (shift && !text->HasSelection()) {
        if (std::none_of(next.begin(), next.end(), [](const State& state) { return !state.Selects(); })) {
          fail(act, "nothing is selected where the model selects a stretch", shown);
          return;
        }
        for (State& state : next) {
          state.anchor = state.end = -1;
          state.anchors.clear();
        }
        next = keep(next);
      }
      // Where a line draws otherwise than the algorithm, what the caret
      // passed over is not judged: a selection from a place the anchor
      // stands for (or over it, where the letters passed lay on both sides
      // of it) is held as the editor made it.
      if (shift && text->HasSelection() && shown.layoutDiffers && !shown.countsDiffer) {
        const size_t selFrom = shown.docPlace[(size_t)text->GetSelFrom()], selTo = shown.docPlace[(size_t)text->GetSelTo()];
        std::vector<State> more;
        for (const State& state : next)
          for (size_t a : state.anchors)
            if (a >= selFrom && a <= selTo) {
              State held = state;
              held.SelectOver(a, selFrom, selTo);
              more.push_back(held);
            }
        next.insert(next.end(), more.begin(), more.end());
        next = keep(next);
      }
      // Where the selection was made from an edge the user saw: the letters
      // the caret passed over since it began are those drawn between the
      // two edges, line by line from each line's start. The selection is
      // the shortest stretch between places the two edges stand for that
      // holds them all; one that passed none selects none.
      const Drawn caret = caretDrawn();
      if (shift && anchorDrawn.line >= 0 && !(anchorDrawn == caret) && !shown.layoutDiffers) {
        const int sign = leftToRight ? 1 : -1;
        auto edgeOf = [&](const Drawn& drawn) { return (drawn.x - text->LineOrigin()) * sign / kLetterWidth; };
        // From or to the middle of a lam-alef the glyph itself is passed
        // over, whichever way the caret went.
        auto middle = [&](const Drawn& drawn) { return (drawn.x - text->LineOrigin()) % kLetterWidth != 0; };
        const int anchorEdge = edgeOf(anchorDrawn), caretEdge = edgeOf(caret);
        const bool forward = anchorDrawn.line < caret.line || (anchorDrawn.line == caret.line && anchorEdge < caretEdge);
        const Drawn& first = forward ? anchorDrawn : caret;
        const Drawn& last = forward ? caret : anchorDrawn;
        const int firstEdge = forward ? anchorEdge : caretEdge, lastEdge = forward ? caretEdge : anchorEdge;
        std::vector<size_t> passed;
        auto pass = [&](int l, int k) {
          const Shown::Line& line = shown.lines[(size_t)l];
          if (k < 0 || k >= (int)line.places.size()) return;
          for (size_t c = 0; c < line.widths[(size_t)k]; ++c) passed.push_back(line.places[(size_t)k] + c);
        };
        for (int l = first.line; l <= last.line; ++l) {
          const int from = l == first.line ? firstEdge : 0;
          const int to = l == last.line ? lastEdge : (int)shown.lines[(size_t)l].places.size();
          for (int k = from; k < to; ++k) pass(l, k);
        }
        if (middle(anchorDrawn)) pass(anchorDrawn.line, anchorEdge);
        if (middle(caret)) pass(caret.line, caretEdge);
        auto holds = [&](size_t from, size_t to) {
          return std::all_of(passed.begin(), passed.end(), [&](size_t place) { return place >= from && place < to; });
        };
        long shortest = -1;
        for (const State& state : next) {
          const long size = state.Selects() ? (long)(state.To() - state.From()) : 0;
          if ((!state.Selects() ? passed.empty() : holds(state.From(), state.To())) && (shortest < 0 || size < shortest))
            shortest = size;
        }
        // Where no place the caret's edge stands for ends such a stretch,
        // the shortest from a place the anchor stands for that holds them
        // all (from its nearer end where they lie on both sides of it);
        // Home and End end at the hard line's edge.
        if (shortest < 0 && !passed.empty() && act != HOME && act != END) {
          const size_t lowest = *std::min_element(passed.begin(), passed.end());
          const size_t highest = *std::max_element(passed.begin(), passed.end()) + 1;
          std::vector<State> hulls;
          for (const State& state : next)
            for (size_t a : state.anchors) {
              const size_t from = std::min(a, lowest), to = std::max(a, highest);
              if (shortest >= 0 && (long)(to - from) > shortest) continue;
              if (shortest < 0 || (long)(to - from) < shortest) hulls.clear();
              shortest = (long)(to - from);
              State hull = state;
              hull.SelectOver(a, from, to);
              hulls.push_back(hull);
            }
          next.insert(next.end(), hulls.begin(), hulls.end());
          next = keep(next);
          ++beyondCaret;
        }
        const long selected = text->HasSelection() ? (long)(shown.docPlace[(size_t)text->GetSelTo()] -
                                                            shown.docPlace[(size_t)text->GetSelFrom()])
                                                   : 0;
        const bool holdsAll = text->HasSelection() ? holds(shown.docPlace[(size_t)text->GetSelFrom()],
                                                           shown.docPlace[(size_t)text->GetSelTo()])
                                                   : passed.empty();
        if (shortest >= 0 && (!holdsAll || selected != shortest)) {
          std::string letters;
          for (size_t place : passed) letters += " " + std::to_string(place);
          fail(act,
               std::string(holdsAll ? "more is selected than the letters the caret passed over"
                                    : "a letter the caret passed over is not selected") +
                   " (from " + describe(anchorDrawn) + " to " + describe(caret) + ", passed" + letters +
                   ", selected " + std::to_string(text->GetSelFrom()) + ".." + std::to_string(text->GetSelTo()) +
                   " of the text, " + std::to_string(selected) + " letters where " + std::to_string(shortest) +
                   " hold them)",
               shown);
          return;
        }
      }
      states = next;
      checkSelection(act, shown);
    };
    // After Home or End: the caret is drawn at the line's start edge, or
    // where End draws it, and stands at the line's first or last place as
    // read; with Shift the selection runs from where it began to there.
    auto checkLineEdge = [&](Act act, bool end, bool shift) {
      if (failed) return;
      const std::shared_ptr<const Shown> made = Show(*text);
      const Shown& shown = *made;
      const int line = text->GetCaret().nLineNo;
      const Drawn expected{line, end ? shown.EndX(line) : shown.lines[(size_t)line].edges.front()};
      if (!(caretDrawn() == expected)) {
        fail(act, std::string(end ? "End" : "Home") + " drew the caret at " + describe(caretDrawn()) + ", not at " +
                      describe(expected), shown);
        return;
      }
      const size_t place = end ? shown.LastPlace(line) : shown.FirstPlace(line);
      std::vector<State> next;
      for (const State& state : states) moveTo(state, place, shift, shown, &next);
      lineEdge = (long)place;
      states = keep(next);
      checkSelection(act, shown);
    };
    // Where End leaves the caret on a line the wrap broke: behind its last
    // letter, or in front of it where that is a blank (the next line's word
    // begins there); -1 where the line ends its hard line, ends in a letter
    // against its direction, or draws otherwise than the algorithm.
    auto softEnd = [&](const Shown& shown, int l) -> long {
      const Shown::Line& line = shown.lines[(size_t)l];
      if (line.hardEnd >= 0 || line.places.empty() || shown.layoutDiffers) return -1;
      const size_t q = line.places.back(), w = line.widths.back();
      if (!shown.InLineDirection(q)) return -1;
      return shown.document[q] == ' ' ? (long)q : (long)(q + w);
    };
    // An arrow across the end of a line the wrap broke after a letter stops
    // behind that letter, at the line's far end, either way: toward the
    // line's end from in front of the letter, toward its start from the
    // next line's start.
    auto stepAcrossWrap = [&](Act act, const Drawn& from, bool towardEnd) {
      if (failed) return;
      const std::shared_ptr<const Shown> made = Show(*text);
      const Shown& shown = *made;
      const int l = towardEnd ? from.line : from.line - 1;
      if (l < 0 || l + 1 >= (int)shown.lines.size()) return;
      const Shown::Line& line = shown.lines[(size_t)l];
      const long end = softEnd(shown, l);
      if (end < 0 || end == (long)line.places.back()) return;
      if (towardEnd ? from.x != line.edges[line.places.size() - 1] : from.x != text->LineOrigin()) return;
      const Drawn farEnd{l, line.edges.back()};
      if (!(caretDrawn() == farEnd))
        fail(act,
             "the arrow across the end of a line the wrap broke after a letter went from " + describe(from) + " to " +
                 describe(caretDrawn()) + ", not behind the letter at " + describe(farEnd),
             shown);
    };
    // An edit at the caret: a selection goes first; Backspace (removed < 0)
    // and Delete (removed > 0) take only the selection where there is one.
    auto edit = [&](Act act, const std::string& inserted, int removed) {
      std::vector<State> next;
      for (State state : states) {
        const bool selected = state.Selects();
        state.TakeStretch();
        if (!selected && removed < 0 && state.caret > 0) {
          const size_t count = state.caret >= 2 && state.text.compare(state.caret - 2, 2, "\r\n") == 0 ? 2 : 1;
          state.text.erase(state.caret - count, count);
          state.caret -= count;
        } else if (!selected && removed > 0 && state.caret < state.text.size()) {
          const size_t count = state.text.compare(state.caret, 2, "\r\n") == 0 ? 2 : 1;
          state.text.erase(state.caret, count);
        }
        state.text.insert(state.caret, inserted);
        state.caret += inserted.size();
        next.push_back(state);
      }
      checkEdit(act, keep(next));
    };
    // A random edge between the letters of a random line, or its far end,
    // where a click draws the caret.
    auto randomEdge = [&](Drawn* edge, int* nudge) {
      const int line = (int)(random() % (unsigned)text->GetLineCount());
      const std::vector<int> shown = text->ShownLine(line);
      // The far end too, where a click stands as End leaves the caret;
      // where a line the wrap broke ends in a blank, End stands in front of
      // it, and a click on its far half (in front of the far end) there too.
      const size_t k = random() % (shown.size() + 1);
      *edge = Drawn{line, text->LineOrigin() + (leftToRight ? 1 : -1) * kLetterWidth * (int)k};
      *nudge = (int)(random() % 9) - 4;
      if (k == shown.size() && !text->FarEndStands(line)) *nudge = (leftToRight ? 1 : -1) * std::abs(*nudge);
      return true;
    };
    auto clickAt = [&](const Drawn& edge, int nudge) {
      text->MoveCaretTo(text->LineStart(edge.line));
      text->CaretFromX(edge.x + nudge);
    };
    // The line whose far end a click (or Up or Down) at x on line is at or
    // past, where it stands as End leaves the caret; -1 where it is not.
    auto pastEnd = [&](int line, int x) { return Show(*text)->PastFarEnd(line, x) ? line : -1; };
    // Where Up or Down went past a line's far end (pastEnd).
    int verticalPastEnd = -1;
    // The caret moves of the keys, as the editor makes them.
    auto moveKey = [&](Act key, bool control) {
      switch (key) {
        case LEFT:
        case RIGHT:
          // Right steps on in the text left to right, back right to left;
          // with Ctrl a word.
          if ((key == RIGHT) == (leftToRight != 0))
            control ? text->WordForward() : text->StepForward();
          else
            control ? text->WordBack() : text->StepBack();
          break;
        case HOME:
          text->MoveCaretHome(control ? 0 : text->GetCaret().nLineNo);
          break;
        case END:
          text->MoveCaretEnd(control ? text->GetLineCount() - 1 : text->GetCaret().nLineNo);
          break;
        case UP:
        case DOWN: {
          const int line = text->GetCaret().nLineNo + (key == UP ? -1 : 1);
          if (line < 0 || line >= text->GetLineCount()) break;
          const int x = text->GetCaret().nPosX;
          verticalPastEnd = pastEnd(line, x);
          text->MoveCaretTo(text->LineStart(line));
          text->CaretFromX(x);
          break;
        }
        default:
          break;
      }
    };
    // Whether pointer lies over a letter of the state's stretch, as drawn.
    auto overSelected = [&](const Shown& shown, const State& state, const Drawn& pointer) {
      if (!state.Selects() || pointer.line < 0 || pointer.line >= (int)shown.lines.size()) return false;
      const Shown::Line& line = shown.lines[(size_t)pointer.line];
      for (size_t k = 0; k < line.places.size(); ++k) {
        const int a = line.edges[k], b = line.edges[k + 1];
        const bool under = leftToRight ? pointer.x >= a && pointer.x < b : pointer.x <= a && pointer.x > b;
        if (under) return line.places[k] + line.widths[k] > state.From() && line.places[k] < state.To();
      }
      return false;
    };
    // A drop let go at pointer, on a copy of the text, against a click at
    // the same point and a key typed there on another: over a selected
    // letter nothing moves; elsewhere the text is what a Cut and a Paste
    // where the key went leave, or as it was where the key went within the
    // selection or at its ends.
    auto dropAgainstKey = [&](const Shown& shown, const Drawn& pointer) {
      const State& state = states.front();
      std::unique_ptr<CCEditText> dropCopy = CopyOf(*text), clickCopy = CopyOf(*text);
      for (CCEditText* copy : {dropCopy.get(), clickCopy.get()}) {
        copy->MoveCaretTo(copy->LineStart(pointer.line));
        copy->CaretFromX(pointer.x);
      }
      const bool moved = dropCopy->DropSelectionAt(pointer.line, pointer.x) != 0;
      const std::string dropDocument = moved ? Folded(Saved(leftToRight, TextOf(*dropCopy))) : state.text;
      ++dropsCompared;
      if (overSelected(shown, state, pointer)) {
        if (moved) fail(DRAG_MOVE, "a drop at " + describe(pointer) + " over a selected letter moved the text", shown);
        return !moved;
      }
      const char key = latin ? 'x' : persianKeys[signs.size()];
      const std::string character = KeyCharacter(leftToRight, keyboard, latin, key);
      if (character.size() != 1 || !state.Selects()) return true;
      clickCopy->SetSelection(-1, -1);
      if (latin)
        clickCopy->SetLatinInput();
      else
        clickCopy->SetPersianInput();
      clickCopy->TypeChar((BYTE)key);
      const std::string typed = Folded(Saved(leftToRight, TextOf(*clickCopy)));
      bool any = false, same = false;
      for (size_t at = 0; at <= state.text.size() && !same; ++at) {
        std::string withKey = state.text;
        withKey.insert(at, character);
        if (withKey != typed) continue;
        any = true;
        std::string expected = state.text;
        if (at < state.From() || at > state.To()) {
          const std::string stretch = state.Stretch();
          expected.erase(state.From(), stretch.size());
          expected.insert(at > state.To() ? at - stretch.size() : at, stretch);
        }
        same = expected == dropDocument;
      }
      if (any && !same) {
        fail(DRAG_MOVE,
             "a drop at " + describe(pointer) + " left " + Visible(dropDocument) + " where a click there and a key gave " +
                 Visible(typed),
             shown);
        return false;
      }
      return true;
    };
    // Drops at every point of every line (each letter's edges and middle,
    // and beyond the line's far end), and a press on every selected letter,
    // which begins a drag unless the whole text is selected.
    auto scanDrops = [&](const Shown& shown) {
      const int sign = leftToRight ? 1 : -1;
      const State& state = states.front();
      const bool whole = state.Selects() && state.From() == 0 && state.To() == state.text.size();
      std::unique_ptr<CCEditText> pressed = CopyOf(*text);
      for (int l = 0; l < text->GetLineCount() && !failed; ++l) {
        const Shown::Line& line = shown.lines[(size_t)l];
        const int points = 2 * (int)line.places.size() + 2;
        for (int k = 0; k <= points && !failed; ++k)
          dropAgainstKey(shown, Drawn{l, text->LineOrigin() + sign * (k * kLetterWidth / 2)});
        for (size_t k = 0; k < line.places.size() && !failed; ++k) {
          if (!overSelected(shown, state, Drawn{l, line.edges[k] + sign * kLetterWidth / 2})) continue;
          const int x = line.edges[k] + sign * (1 + (int)(random() % (kLetterWidth - 2)));
          pressed->MoveCaretTo(pressed->LineStart(l));
          pressed->CaretFromX(x);
          if (pressed->PressBeginsDrag(l, x) == whole)
            fail(DRAG_MOVE,
                 std::string(whole ? "a press on the whole text selected begins a drag"
                                   : "a press on a selected letter begins no drag") +
                     " (at " + describe(Drawn{l, x}) + ")",
                 shown);
        }
      }
      ++dropScans;
    };
    // A third of the sequences begin with a paragraph whose run against the
    // line's direction wraps over many lines: right to left a Latin phrase
    // of 30 to 60 letters between Persian words, left to right a Persian
    // one between Latin words.
    if (metText || random() % 3 == 0) {
      auto words = [&](bool latinWords, int length) {
        const std::string& keys = latinWords ? latinKeys : persianKeys;
        const size_t letters = keys.size() - signs.size();
        std::string phrase;
        while ((int)phrase.size() < length) {
          if (!phrase.empty()) phrase += ' ';
          for (int count = 2 + (int)(random() % 6); count > 0; --count)
            phrase += keys[signs.size() + random() % letters];
        }
        return phrase;
      };
      const bool ownLatin = leftToRight != 0;
      auto input = [](bool latinKeys) { return latinKeys ? std::string("`") : std::string("~"); };
      const std::string keys =
          cutText ? kCutParagraphs[leftToRight] : metText ? kMetParagraphs[leftToRight]
                  : input(ownLatin) + words(ownLatin, 4 + (int)(random() % 8)) + " " + input(!ownLatin) +
                        words(!ownLatin, 30 + (int)(random() % 31)) + input(ownLatin) + " " +
                        words(ownLatin, 4 + (int)(random() % 8));
      State seeded;
      for (char key : keys) {
        if (key == '`' || key == '~') {
          latin = key == '`';
          if (latin)
            text->SetLatinInput();
          else
            text->SetPersianInput();
          continue;
        }
        text->TypeChar((BYTE)key);
        seeded.text += KeyCharacter(leftToRight, keyboard, latin, key);
      }
      seeded.caret = seeded.text.size();
      log += " <paragraph " + keys + ">";
      checkEdit(KEY, {seeded});
    }
    for (int step = 0; step < acts && !failed; ++step) {
      edgeHeld = lineEdge;
      lineEdge = -1;
      const int roll = (int)(random() % 103);
      const Act act = roll < 29 ? KEY : roll < 31 ? JOIN : roll < 34 ? RETYPE : roll < 42 ? BACKSPACE : roll < 45 ? DELETE_KEY : roll < 48 ? ENTER
                      : roll < 51 ? LEFT : roll < 54 ? RIGHT : roll < 55 ? HOME : roll < 56 ? END
                      : roll < 58 ? UP : roll < 60 ? DOWN : roll < 66 ? CLICK : roll < 69 ? SWITCH
                      : roll < 78 ? SHIFT_MOVE : roll < 81 ? SHIFT_CLICK : roll < 84 ? DRAG
                      : roll < 87 ? DOUBLE_CLICK : roll < 88 ? SELECT_ALL : roll < 90 ? COPY
                      : roll < 93 ? CUT : roll < 97 ? PASTE : roll < 100 ? DRAG_MOVE : roll < 101 ? WORD_WALK : RESIZE;
      ++total;
      const size_t logged = log.size();
      switch (act) {
        case KEY: {
          // A lam or an alef one Persian key in four, so that edits bring
          // the two together often.
          const std::string& keys = latin ? latinKeys : random() % 4 == 0 ? lamAndAlef : persianKeys;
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
        case HOME:
        case END:
        case UP:
        case DOWN:
        case SHIFT_MOVE: {
          // With Shift any of the moves, Ctrl+Home and Ctrl+End among them.
          const bool shift = act == SHIFT_MOVE;
          const Act key = shift ? (Act)(LEFT + (int)(random() % 6)) : act;
          // Ctrl with Home and End (with Shift), and with the arrows.
          const bool control = (key == HOME || key == END) ? shift && random() % 3 == 0
                                                           : (key == LEFT || key == RIGHT) && random() % 4 == 0;
          log += std::string(" <") + (shift ? "Shift+" : "") + (control ? "Ctrl+" : "") + kActNames[key] + ">";
          if (shift && !text->HasSelection()) beginHere(act);
          const CCEditText::SelectionEnd anchor = text->SelectionAnchorEnd();
          const Drawn from = caretDrawn();
          verticalPastEnd = -1;
          moveKey(key, control);
          if ((key == LEFT || key == RIGHT) && !control) stepAcrossWrap(act, from, (key == RIGHT) == (leftToRight != 0));
          if (shift)
            text->SelectFrom(anchor, key == HOME || key == END);
          else
            text->SetSelection(-1, -1);
          if (key == HOME || key == END) {
            checkLineEdge(act, key == END, shift);
          } else if (!shift && (key == UP || key == DOWN) && caretDrawn() == from && edgeHeld >= 0) {
            // Up on the first line, Down on the last: the caret stands
            // where Home or End left it, and the selection is gone.
            lineEdge = edgeHeld;
            for (State& state : states) {
              state.caret = (size_t)edgeHeld;
              state.anchor = state.end = -1;
              state.anchors.clear();
            }
            states = keep(states);
            checkSelection(act, *Show(*text));
          } else {
            checkMove(act, nullptr, shift, verticalPastEnd);
          }
          break;
        }
        case CLICK:
        case SHIFT_CLICK: {
          Drawn clicked;
          int nudge = 0;
          if (!randomEdge(&clicked, &nudge)) break;
          const bool shift = act == SHIFT_CLICK;
          log += std::string(shift ? " <Shift+click " : " <click ") + describe(clicked) + ">";
          if (shift && !text->HasSelection()) beginHere(act);
          const CCEditText::SelectionEnd anchor = text->SelectionAnchorEnd();
          const int endLine = pastEnd(clicked.line, clicked.x + nudge);
          clickAt(clicked, nudge);
          if (shift)
            text->SelectFrom(anchor);
          else
            text->SetSelection(-1, -1);
          checkMove(act, &clicked, shift, endLine);
          break;
        }
        case DRAG: {
          Drawn pressed, released;
          int nudge = 0, nudge2 = 0;
          if (!randomEdge(&pressed, &nudge) || !randomEdge(&released, &nudge2)) break;
          log += " <drag " + describe(pressed) + " to " + describe(released) + ">";
          text->SetSelection(-1, -1);
          const int pressEnd = pastEnd(pressed.line, pressed.x + nudge);
          clickAt(pressed, nudge);
          checkMove(act, &pressed, false, pressEnd);
          if (failed) break;
          const CCEditText::SelectionEnd anchor = text->CaretAsSelectionEnd();
          edgeHeld = lineEdge;
          beginHere(act);
          const int releaseEnd = pastEnd(released.line, released.x + nudge2);
          clickAt(released, nudge2);
          text->SelectFrom(anchor);
          checkMove(act, &released, true, releaseEnd);
          break;
        }
        case DOUBLE_CLICK: {
          const int line = (int)(random() % (unsigned)text->GetLineCount());
          const std::vector<int> shownLine = text->ShownLine(line);
          if (shownLine.empty()) break;
          const size_t k = random() % shownLine.size();
          const int sign = leftToRight ? 1 : -1;
          const int x = text->LineOrigin() + sign * (kLetterWidth * (int)k + 1 + (int)(random() % (kLetterWidth - 2)));
          log += " <double click " + std::to_string(line) + ":" + std::to_string(k) + ">";
          const std::shared_ptr<const Shown> madeBefore = Show(*text);
          const Shown& before = *madeBefore;
          anchorDrawn.line = -1;
          text->SelectWordAt(line, x);
          const size_t place = before.lines[(size_t)line].places[k];
          const std::string& document = before.document;
          auto isBreak = [&](size_t at) { return document[at] == ' ' || document[at] == '\r' || document[at] == '\n'; };
          if (isBreak(place)) {
            checkMove(act, nullptr, false);
            break;
          }
          size_t from = place, to = place + 1;
          while (from > 0 && !isBreak(from - 1)) --from;
          while (to < document.size() && !isBreak(to)) ++to;
          std::vector<State> next;
          for (State state : states) {
            state.caret = to;
            state.anchor = (long)from;
            state.end = (long)to;
            state.anchors = {from};
            next.push_back(state);
          }
          states = keep(next);
          const std::shared_ptr<const Shown> made = Show(*text);
          checkSelection(act, *made);
          // A word of a paragraph users met, dropped at every point.
          if (metText && !failed && !made->layoutDiffers && states.size() == 1 && random() % 2 == 0) scanDrops(*made);
          break;
        }
        case SELECT_ALL: {
          log += " <Ctrl+A>";
          anchorDrawn.line = -1;
          text->SelectAll();
          std::vector<State> next;
          for (State state : states) {
            state.caret = 0;
            state.anchor = (long)state.text.size();
            state.end = 0;
            state.anchors = {state.text.size()};
            next.push_back(state);
          }
          states = keep(next);
          checkSelection(act, *Show(*text));
          break;
        }
        case COPY:
        case CUT: {
          if (!text->HasSelection()) break;
          log += act == COPY ? " <Copy>" : " <Cut>";
          const std::string clip = text->CopiedText();
          std::vector<State> next;
          for (State state : states) {
            state.clip = state.Stretch();
            if (act == CUT) state.TakeStretch();
            next.push_back(state);
          }
          // The clipboard holds the editor's copy; the model's must read
          // as it does.
          m_clip = clip;
          if (act == CUT) {
            text->DeleteSelection();
            checkEdit(act, keep(next));
          } else {
            states = keep(next);
            checkSelection(act, *Show(*text));
            lineEdge = edgeHeld;
          }
          break;
        }
        case PASTE: {
          if (states.front().clip.empty()) break;
          log += " <Paste>";
          text->PasteCopied(m_clip);
          std::vector<State> next;
          for (State state : states) {
            state.TakeStretch();
            state.text.insert(state.caret, state.clip);
            state.caret += state.clip.size();
            next.push_back(state);
          }
          checkEdit(act, keep(next));
          break;
        }
        case DRAG_MOVE: {
          if (!text->HasSelection()) break;
          const int sign = leftToRight ? 1 : -1;
          // Half the drags are let go over a selected letter, as where they
          // began; the others at a random point by an edge.
          const bool back = random() % 2 == 0;
          Drawn pointer;
          if (back) {
            std::vector<Drawn> inside;
            for (int l = 0; l < text->GetLineCount(); ++l) {
              const std::vector<char> selected = text->SelectedAmong(text->ShownLine(l));
              for (size_t k = 0; k < selected.size(); ++k)
                if (selected[k])
                  inside.push_back(Drawn{l, text->LineOrigin() + sign * (kLetterWidth * (int)k + 1 +
                                                                           (int)(random() % (kLetterWidth - 2)))});
            }
            if (inside.empty()) break;
            pointer = inside[random() % inside.size()];
          } else {
            Drawn edge;
            int nudge = 0;
            if (!randomEdge(&edge, &nudge)) break;
            pointer = Drawn{edge.line, edge.x + nudge};
          }
          log += std::string(back ? " <drag the selection back to " : " <drag the selection to ") + describe(pointer) +
                 ">";
          const std::shared_ptr<const Shown> made = Show(*text);
          const Shown& shown = *made;
          // Now and then, on copies of the text, a drop at every point of
          // every line against a click and a key there, and a press on every
          // selected letter.
          if (!shown.layoutDiffers && states.size() == 1 && random() % 2 == 0) {
            scanDrops(shown);
            if (failed) break;
          } else if (!back && !shown.layoutDiffers && states.size() == 1 && !dropAgainstKey(shown, pointer)) {
            break;
          }
          // A drop that moves nothing leaves the selection begun where it
          // was, for a Shift move after it.
          const Drawn anchorBefore = anchorDrawn;
          anchorDrawn.line = -1;
          // The caret shows the drop where a click there puts it.
          const int endLine = pastEnd(pointer.line, pointer.x);
          clickAt(pointer, 0);
          const Drawn clicked = caretDrawn();
          const std::vector<size_t> drops = caretPlaces(act, &clicked, shown, false, endLine);
          if (drops.empty()) break;
          const bool moved = text->DropSelectionAt(pointer.line, pointer.x) != 0;
          if (back && moved) {
            fail(act, "a drag let go over a selected letter moved the text", shown);
            break;
          }
          // Over a selected letter nothing moves; elsewhere the text goes in
          // at the caret's place, unless that lies within the selection or
          // at its ends.
          std::vector<State> next;
          for (const State& state : states)
            for (size_t place : drops) {
              State after = state;
              const bool stays = !state.Selects() || overSelected(shown, state, pointer) ||
                                 (place >= state.From() && place <= state.To());
              if (stays == moved) continue;
              if (moved) {
                const std::string stretch = state.Stretch();
                after.TakeStretch();
                const size_t at = place > state.To() ? place - stretch.size() : place;
                after.text.insert(at, stretch);
                after.caret = at + stretch.size();
              } else {
                after.caret = place;
              }
              next.push_back(after);
            }
          if (next.empty()) {
            std::string places;
            for (size_t place : drops) places += " " + std::to_string(place);
            fail(act,
                 std::string(moved ? "the text moved" : "nothing moved") + " where the caret is drawn at places" +
                     places + " and the selection is " + std::to_string(states.front().From()) + ".." +
                     std::to_string(states.front().To()),
                 shown);
            break;
          }
          if (moved) {
            checkEdit(act, keep(next));
          } else {
            // Nothing moves, and the selection stays; the caret stands at
            // the drop point.
            states = keep(next);
            anchorDrawn = anchorBefore;
            checkSelection(act, shown);
          }
          break;
        }
        case RETYPE: {
          // The selection deleted and its characters typed again, each
          // with the key and input that types it alone: the bytes come
          // back as they were.
          if (!text->HasSelection()) break;
          const std::string stretch = states.front().Stretch();
          if (std::any_of(states.begin(), states.end(), [&](const State& state) { return state.Stretch() != stretch; }))
            break;
          std::vector<std::pair<bool, char>> keys;
          for (size_t at = 0; at < stretch.size(); ++at) {
            if (stretch.compare(at, 2, "\r\n") == 0) {
              keys.push_back({latin, '\n'});
              ++at;
              continue;
            }
            const auto key = keyOf.find(stretch[at]);
            if (key == keyOf.end()) {
              keys.clear();
              break;
            }
            keys.push_back(key->second);
          }
          if (keys.empty()) break;
          const std::string before = TextOf(*text);
          log += " <Del>";
          text->TypeChar(16);
          edit(DELETE_KEY, "", 1);
          for (size_t k = 0; k < keys.size() && !failed; ++k) {
            if (keys[k].second == '\n') {
              log += " <Enter>";
              text->TypeChar(13);
              edit(act, "\r\n", 0);
              continue;
            }
            if (keys[k].first != latin) {
              latin = keys[k].first;
              if (latin)
                text->SetLatinInput();
              else
                text->SetPersianInput();
            }
            log += (latin ? "`" : "~") + std::string(1, keys[k].second);
            text->TypeChar((BYTE)keys[k].second);
            edit(act, KeyCharacter(leftToRight, keyboard, latin, keys[k].second), 0);
          }
          if (!failed && !SameLetters(before, TextOf(*text)))
            fail(act, "typed again, the letters have other bytes: " + Visible(TextOf(*text)) + " for " + Visible(before),
                 *Show(*text));
          break;
        }
        case JOIN: {
          // A lam, a letter and an alef typed, and the letter taken by
          // Backspace from a click behind it, or by Delete from a click in
          // front of it: the caret stays between the lam and the alef.
          if (latin || !lamKey || !alefKey) break;
          // A letter of its own between them: no lam or alef.
          const std::string letters = persianKeys.substr(signs.size());
          const char middle = letters[random() % letters.size()];
          if (lamAndAlef.find(middle) != std::string::npos ||
              KeyCharacter(leftToRight, keyboard, false, middle).size() != 1)
            break;
          for (char key : {lamKey, middle, alefKey}) {
            log += std::string("~") + key;
            text->TypeChar((BYTE)key);
            edit(KEY, KeyCharacter(leftToRight, keyboard, false, key), 0);
            if (failed) break;
          }
          if (failed) break;
          const std::shared_ptr<const Shown> made = Show(*text);
          const Shown& shown = *made;
          if (shown.layoutDiffers || states.size() != 1) break;
          const bool back = random() % 2 == 0;
          const size_t place = states.front().caret - (back ? 1 : 2);
          // Only where the caret drawn there stands for that place alone:
          // beside a run against the line's direction (or at a line's end)
          // an edge may stand for another as well, where the click's key
          // may go. A click at a line's far end stands where End does.
          std::vector<Drawn> drawn;
          for (const Drawn& edge : shown.DrawnFor(place)) {
            if (shown.PastFarEnd(edge.line, edge.x)) continue;
            if (shown.PlacesAt(edge.line, edge.x) == std::vector<size_t>{place}) drawn.push_back(edge);
          }
          if (drawn.empty()) break;
          const Drawn edge = drawn[random() % drawn.size()];
          log += " <click " + describe(edge) + ">";
          clickAt(edge, 0);
          text->SetSelection(-1, -1);
          checkMove(CLICK, &edge, false);
          if (failed) break;
          std::vector<State> held;
          for (const State& state : states)
            if (state.caret == place) held.push_back(state);
          if (held.empty()) break;
          states = held;
          log += back ? " <BS>" : " <Del>";
          text->TypeChar(back ? 8 : 16);
          ++joins;
          edit(act, "", back ? -1 : 1);
          break;
        }
        case WORD_WALK: {
          // Ctrl and the arrow toward the lines' ends, pressed until the
          // caret stands at the text's end, then the other arrow back to its
          // start. Each press passes, along the line as drawn, the rest of a
          // word and the blank after it, or stops in front of a line end;
          // from a line's end it goes on to the next line, as the arrow
          // does. Back: the byte before and the rest of the word before it,
          // to the line's start; from a line's start to the previous line's
          // end.
          log += " <Ctrl+arrows to the end and back>";
          text->SetSelection(-1, -1);
          anchorDrawn.line = -1;
          const std::shared_ptr<const Shown> made = Show(*text);
          const Shown& shown = *made;
          const int sign = leftToRight ? 1 : -1;
          auto edgeOf = [&](const Drawn& drawn) { return (drawn.x - text->LineOrigin()) * sign / kLetterWidth; };
          auto count = [&](int line) { return (int)shown.lines[(size_t)line].places.size(); };
          auto blank = [&](int line, int k) {
            const Shown::Line& shownLine = shown.lines[(size_t)line];
            return shownLine.widths[(size_t)k] == 1 && shown.document[shownLine.places[(size_t)k]] == ' ';
          };
          const int lastLine = text->GetLineCount() - 1;
          // A press judged: what it passed and where it stopped.
          auto press = [&](bool towardEnd) -> int {
            const Drawn before = caretDrawn();
            if (towardEnd)
              text->WordForward();
            else
              text->WordBack();
            const Drawn after = caretDrawn();
            const int from = edgeOf(before), to = edgeOf(after);
            const std::string where = " (" + describe(before) + " to " + describe(after) + ")";
            if (after == before) {
              const bool atEnd = towardEnd ? before.line == lastLine && from == count(lastLine)
                                           : before.line == 0 && from == 0;
              if (!atEnd) fail(act, std::string("Ctrl and the arrow toward the line's ") + (towardEnd ? "end" : "start") +
                                        " does nothing" + where, shown);
              return 0;
            }
            std::vector<int> passed;  // letters of the line the press began on (or of the one before), in order passed
            bool crossed = false;
            if (towardEnd) {
              if (after.line == before.line && to > from) {
                for (int k = from; k < to; ++k) passed.push_back(k);
              } else if (after.line == before.line + 1 && to == 0) {
                for (int k = from; k < count(before.line); ++k) passed.push_back(k);
                crossed = true;
              } else {
                fail(act, "Ctrl and the arrow jumped" + where, shown);
                return 0;
              }
              const int line = before.line;
              for (size_t k = 0; k + 1 < passed.size(); ++k)
                if (blank(line, passed[k])) {
                  fail(act, "Ctrl and the arrow passed more than one word" + where, shown);
                  return 0;
                }
              const bool endsAtBlank = !passed.empty() && blank(line, passed.back());
              const bool hardEnd = shown.lines[(size_t)line].hardEnd >= 0;
              if (!crossed && !endsAtBlank && !(to == count(line) && hardEnd)) {
                fail(act, "Ctrl and the arrow stopped inside a word" + where, shown);
                return 0;
              }
              if (crossed && hardEnd && !passed.empty()) {
                fail(act, "Ctrl and the arrow passed a word and a line end at once" + where, shown);
                return 0;
              }
            } else {
              if (after.line == before.line && to < from) {
                for (int k = from - 1; k >= to; --k) passed.push_back(k);
              } else if (after.line + 1 == before.line && from == 0) {
                crossed = true;
                if (count(after.line) - to > 1) {
                  fail(act, "Ctrl and the arrow passed more than the line's start" + where, shown);
                  return 0;
                }
              } else {
                fail(act, "Ctrl and the arrow jumped" + where, shown);
                return 0;
              }
              for (size_t k = 1; k < passed.size(); ++k)
                if (blank(before.line, passed[k])) {
                  fail(act, "Ctrl and the arrow passed more than one word" + where, shown);
                  return 0;
                }
              if (!crossed && to > 0 && !blank(before.line, to - 1)) {
                fail(act, "Ctrl and the arrow stopped inside a word" + where, shown);
                return 0;
              }
            }
            return 1;
          };
          int letters = 0;
          for (int l = 0; l <= lastLine; ++l) letters += count(l);
          for (bool towardEnd : {true, false}) {
            int presses = 0;
            while (!failed && presses <= letters + lastLine + 2 && press(towardEnd)) ++presses;
            if (failed) break;
            const Drawn stop = caretDrawn();
            const bool atEnd = towardEnd ? stop.line == lastLine && edgeOf(stop) == count(lastLine)
                                         : stop.line == 0 && edgeOf(stop) == 0;
            if (!atEnd) {
              fail(act, std::string("Ctrl and the arrow never reached the text's ") + (towardEnd ? "end" : "start"), shown);
              break;
            }
            ++wordWalks;
          }
          if (!failed) checkMove(act, nullptr, false);
          break;
        }
        case RESIZE: {
          // The window narrower or wider, one letter wide, of no width, or
          // the height alone changed; half the time made as it was again.
          // The text, the caret's place and the selection stay; the caret
          // is drawn where its place is, beside the same letters where no
          // line changed, and where it was once the window is as it was.
          const int width = text->GetLines().GetLineWidth(), height = 4000;
          const int widths[] = {width, width - 2 * kLetterWidth, width + 2 * kLetterWidth, kLetterWidth, 0,
                                (6 + (int)(random() % 15)) * kLetterWidth, 90 * kLetterWidth};
          const int newWidth = std::max(0, widths[random() % std::size(widths)]);
          const int newHeight = random() % 2 == 0 ? 3 * text->GetLineHeight() : height;
          const bool back = random() % 2 == 0;
          log += " <size " + std::to_string(newWidth) + "x" + std::to_string(newHeight) + (back ? " and back>" : ">");
          const std::shared_ptr<const Shown> before = Show(*text);
          const Drawn was = caretDrawn();
          const int origin = text->LineOrigin();
          text->SetClientSize(newWidth, newHeight);
          const std::shared_ptr<const Shown> made = Show(*text);
          const Shown& shown = *made;
          bool linesKept = shown.lines.size() == before->lines.size();
          for (size_t l = 0; linesKept && l < shown.lines.size(); ++l)
            linesKept = shown.lines[l].readStart == before->lines[l].readStart;
          const Drawn caret = caretDrawn();
          ++resizes;
          if (!linesKept) ++rebroken;
          if (linesKept) {
            if (caret.line != was.line || caret.x - text->LineOrigin() != was.x - origin) {
              fail(act, "the caret moved from " + describe(was) + " to " + describe(caret) + ", the lines as they were",
                   shown);
              break;
            }
          } else if (!shown.layoutDiffers && !before->layoutDiffers &&
                     std::none_of(states.begin(), states.end(), [&](const State& state) {
                       std::vector<Drawn> drawn = shown.DrawnOrAtLineEdgeFor(state.caret);
                       // A caret drawn inside a lam-alef the selection
                       // holds whole stays inside it.
                       const std::vector<size_t> middle = before->PlacesAt(was.line, was.x);
                       if (middle.size() == 2 && middle[1] == middle[0] + 2) {
                         const std::vector<Drawn> inside = shown.DrawnFor(middle[0] + 1);
                         drawn.insert(drawn.end(), inside.begin(), inside.end());
                       }
                       return std::find(drawn.begin(), drawn.end(), caret) != drawn.end();
                     })) {
            fail(act,
                 "the caret is drawn at " + describe(caret) + ", not where its place " +
                     std::to_string(states.front().caret) + " is",
                 shown);
            break;
          }
          checkSelection(act, shown);
          if (failed) break;
          if (back) {
            text->SetClientSize(width, height);
            if (!(caretDrawn() == was)) {
              fail(act, "made as it was, the window draws the caret at " + describe(caretDrawn()) + ", not at " +
                            describe(was), *Show(*text));
              break;
            }
            checkSelection(act, *Show(*text));
          } else {
            // The edge where a selection began is drawn elsewhere now.
            anchorDrawn.line = -1;
          }
          // A caret Home or End left stays at that place.
          lineEdge = edgeHeld;
          break;
        }
        case SWITCH:
          latin = !latin;
          if (latin)
            text->SetLatinInput();
          else
            text->SetPersianInput();
          lineEdge = edgeHeld;
          break;
        case ACTS:
          break;
      }
      // An act that did nothing (a key that types nothing, Copy or Paste
      // with nothing to take) leaves the caret where Home or End put it.
      if (log.size() == logged) lineEdge = edgeHeld;
    }
    if (failed) continue;
    // Backspace from the text's end takes it all back.
    text->SetSelection(-1, -1);
    text->MoveCaretTo(text->GetTextLength() - 1);
    checkMove(END, nullptr, false);
    for (int guard = 0; !failed && !states.front().text.empty() && guard < 1000; ++guard) {
      log += " <BS>";
      text->TypeChar(8);
      edit(BACKSPACE, "", -1);
    }
    if (!failed) ++emptied;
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
  std::printf("%d acts left a selection, %d of them one whose bytes lie apart\n", selections, pieces);
  std::printf("%d Shift acts passed letters no stretch to a place of the caret's edge holds\n", beyondCaret);
  std::printf("%d acts left the caret between the lam and the alef of a lam-alef, %d of them Backspace or Delete\n",
              inside, joins);
  std::printf("%d walks by words to a text's end or start, %d drops compared with a click and a key (%d scans of every "
              "point)\n",
              wordWalks, dropsCompared, dropScans);
  std::printf("%d new sizes, %d of them breaking the lines anew\n", resizes, rebroken);
  std::printf("%s, keyboard %d: %d acts; %d of %d sequences taken back to the empty text\n",
              leftToRight ? "left to right" : "right to left", keyboard, total, emptied, sequences);
  EXPECT_EQ(0, all);
}

// A key typed in the input of the layout's own direction: the Latin one
// left to right, the Persian one right to left.
void TypeKeyOfLayout(CCEditText& text, int leftToRight, char key) {
  if (leftToRight)
    text.SetLatinInput();
  else
    text.SetPersianInput();
  text.TypeChar((BYTE)key);
}

// A copy of a text as it stands, unwrapped where it is.
using CopyOfText = std::function<std::unique_ptr<CCEditText>(const CCEditText&)>;

// The keys typed, and the text laid out at every width the tests of a
// line's edges walk: unwrapped (letters 0), 90 letters wide (letters 1),
// and 6 to 20 letters; visit(letters, text, copyOf) for each.
template <class Visit>
void ForEachWidth(int leftToRight, int keyboard, const char* keys, Visit visit) {
  std::unique_ptr<CCEditText> typed = NewEditorText(leftToRight);
  typed->SetKeyboardType(keyboard);
  TypeKeys(typed.get(), keys);
  for (int letters = 0; letters <= 20; ++letters) {
    if (letters >= 2 && letters < 6) continue;
    const CopyOfText copyOf = [letters](const CCEditText& original) {
      std::unique_ptr<CCEditText> copy = CopyOf(original);
      if (letters == 0) copy->SetWordWrap(0);
      return copy;
    };
    std::unique_ptr<CCEditText> text = copyOf(*typed);
    if (letters != 0) text->SetClientSize((letters == 1 ? 90 : letters) * kLetterWidth, 4000);
    visit(letters, text.get(), copyOf);
  }
}

// Paragraphs whose lines start or end with runs against the line's
// direction at some widths.
const char* const kLineEdgeParagraphs[] = {
    kMetParagraphs[0], kMetParagraphs[1],
    // Latin words round a Persian phrase with a word longer than a line.
    "`Files are copied to the folder ~fvkhli kwf fvkhlihvhdhki,n,fhvhdk ili mv,kni ih vh ;md ld ;kn` when you "
    "press Next",
    // Persian words round a path and a date, which end lines at some
    // widths.
    "~fvhd kwf `C:\\Program Files\\Setup~ vh f;kdn , jhvdo `1402/05/12~ vh ffdkdn , wfv ;kdn jh `1402/05/12",
    // Two hard lines with a blank line between.
    "~fvkhli kwf ili `setup files\n\nthe end ~fvkhli"};

// Home and End on every line of paragraphs whose runs against the line's
// direction the wrap cuts, at every width from 6 to 20 letters, wide and
// unwrapped, against the model: Home puts the caret at the line's start
// edge and its first place as read, End at its far end and its last place;
// a key of the layout's direction typed there goes to that place and is
// drawn beside the caret; End then Shift+Home, and Home then Shift+End,
// select every letter of the line, and a Cut and a Paste give them back; a
// click past the line's far end stands where End does.
TEST_P(EditorModelTest, HomeAndEndGoToTheLinesFirstAndLastPlacesAsRead) {
  const int leftToRight = std::get<0>(GetParam()), keyboard = std::get<1>(GetParam());
  const auto& paragraphs = kLineEdgeParagraphs;
  // A letter of the layout's direction: a Latin one left to right, the
  // beh's key of the Persian input right to left.
  const char key = leftToRight ? 'Q' : 'f';
  const std::string keyCharacter = KeyCharacter(leftToRight, keyboard, leftToRight != 0, key);
  ASSERT_EQ(1u, keyCharacter.size());
  const int sign = leftToRight ? 1 : -1;
  int failures = 0, lines = 0, wrapped = 0;
  for (const char* keys : paragraphs) {
    ForEachWidth(leftToRight, keyboard, keys, [&](int letters, CCEditText* text, const CopyOfText& copyOf) {
      const std::shared_ptr<const Shown> made = MakeShown(*text);
      const Shown& shown = *made;
      ASSERT_FALSE(shown.countsDiffer) << keys;
      const std::string where = std::string(leftToRight ? "left to right" : "right to left") + ", " +
                                (letters == 0 ? std::string("unwrapped") : std::to_string(letters == 1 ? 90 : letters) +
                                                                               " letters") + ", \"" + keys + "\"";
      auto fail = [&](int line, const std::string& what) {
        if (++failures <= 12)
          ADD_FAILURE() << where << ", line " << line << ": " << what << "\n  document: " << Visible(shown.document);
      };
      auto drawn = [](const CCEditText& t) { return Drawn{t.GetCaret().nLineNo, t.GetCaret().nPosX}; };
      // The key typed at the caret drawn at caret goes to place.
      auto typeAt = [&](int line, const char* act, CCEditText& copy, size_t place, const Drawn& caret) {
        TypeKeyOfLayout(copy, leftToRight, key);
        std::string expected = shown.document;
        expected.insert(place, keyCharacter);
        const std::shared_ptr<const Shown> after = MakeShown(copy, false);
        if (after->document != expected) {
          fail(line, std::string(act) + " and a key give " + Visible(after->document) + ", not " + Visible(expected));
          return;
        }
        // Where the wrap broke the lines up to the one after the caret's as
        // before (the key on the caret's line), the key is drawn there with
        // an edge at the caret. Elsewhere the wrap moved words round it (a
        // word the key ends that no longer fits, a blank that began the line
        // as read and now ends the word the key ends, a run that now fits
        // on a line of its own), and the key is judged only by its place.
        bool rewrapped = false;
        for (int m = 0; m <= caret.line + 1 && m < (int)std::max(shown.lines.size(), after->lines.size()); ++m) {
          if (m >= (int)shown.lines.size()) {
            rewrapped = true;
            break;
          }
          const long was = shown.lines[(size_t)m].readStart;
          const long moved = was > (long)place || (was == (long)place && m != caret.line) ? was + 1 : was;
          rewrapped = rewrapped || m >= (int)after->lines.size() || after->lines[(size_t)m].readStart != moved;
        }
        if (rewrapped) {
          ++wrapped;
          return;
        }
        const Shown::Line& shownLine = after->lines[(size_t)caret.line];
        for (size_t k = 0; k < shownLine.places.size(); ++k) {
          if (shownLine.places[k] != place) continue;
          if (shownLine.edges[k] != caret.x && shownLine.edges[k + 1] != caret.x)
            fail(line, std::string(act) + " and a key: the key is drawn between x " + std::to_string(shownLine.edges[k]) +
                           " and " + std::to_string(shownLine.edges[k + 1]) + ", not beside the caret at x " +
                           std::to_string(caret.x));
          return;
        }
        fail(line, std::string(act) + " and a key: the key is not drawn on the caret's line");
      };
      // After a Shift move from one end of line to the other: every letter
      // of the line is selected and nothing else; a Cut and a Paste give
      // them back.
      auto lineSelected = [&](int line, const char* act, CCEditText& copy) {
        const size_t from = shown.FirstPlace(line), to = shown.LastPlace(line);
        std::vector<size_t> selected, expected;
        for (int m = 0; m < copy.GetLineCount(); ++m) {
          const std::vector<char> among = copy.SelectedAmong(copy.ShownLine(m));
          const Shown::Line& shownLine = shown.lines[(size_t)m];
          for (size_t k = 0; k < among.size(); ++k)
            for (size_t c = 0; among[k] && c < shownLine.widths[k]; ++c) selected.push_back(shownLine.places[k] + c);
        }
        std::sort(selected.begin(), selected.end());
        for (size_t place = from; place < to; ++place) expected.push_back(place);
        if (selected != expected) {
          std::string places;
          for (size_t place : selected) places += " " + std::to_string(place);
          fail(line, std::string(act) + " selects places" + places + ", not the line's " + std::to_string(from) + ".." +
                         std::to_string(to));
          return;
        }
        if (from == to) return;
        std::optional<std::string> copied = ConvertText(copy.CopiedText(), 38);
        if (!copied || Folded(*copied) != shown.document.substr(from, to - from))
          fail(line, std::string(act) + ": Copy gives " + Visible(copied ? Folded(*copied) : "(nothing)"));
        const std::string clip = copy.CopiedText();
        copy.DeleteSelection();
        std::string cut = shown.document;
        cut.erase(from, to - from);
        const std::string left = Folded(Saved(leftToRight, TextOf(copy)));
        if (left != cut) fail(line, std::string(act) + " and Delete leave " + Visible(left) + ", not " + Visible(cut));
        copy.PasteCopied(clip);
        if (!SameLetters(TextOf(copy), TextOf(*text)))
          fail(line, std::string(act) + ", a Cut and a Paste leave " + Visible(Saved(leftToRight, TextOf(copy))));
      };
      for (int line = 0; line < text->GetLineCount(); ++line) {
        ++lines;
        const Drawn start{line, shown.lines[(size_t)line].edges.front()}, end{line, shown.EndX(line)};
        {
          std::unique_ptr<CCEditText> copy = copyOf(*text);
          copy->MoveCaretHome(line);
          if (!(drawn(*copy) == start))
            fail(line, "Home draws the caret at x " + std::to_string(copy->GetCaret().nPosX));
          typeAt(line, "Home", *copy, shown.FirstPlace(line), start);
        }
        {
          std::unique_ptr<CCEditText> copy = copyOf(*text);
          copy->MoveCaretEnd(line);
          if (!(drawn(*copy) == end)) fail(line, "End draws the caret at x " + std::to_string(copy->GetCaret().nPosX));
          typeAt(line, "End", *copy, shown.LastPlace(line), end);
        }
        {
          // Where the window's click puts it, past the far end.
          std::unique_ptr<CCEditText> copy = copyOf(*text);
          copy->MoveCaretTo(copy->LineStart(line));
          copy->CaretFromX(shown.lines[(size_t)line].edges.back() + sign * 3);
          if (!(drawn(*copy) == end))
            fail(line, "a click past the far end draws the caret at x " + std::to_string(copy->GetCaret().nPosX));
          typeAt(line, "a click past the far end", *copy, shown.LastPlace(line), end);
        }
        for (bool fromEnd : {true, false}) {
          const char* const act = fromEnd ? "End and Shift+Home" : "Home and Shift+End";
          auto selectLine = [&] {
            std::unique_ptr<CCEditText> copy = copyOf(*text);
            if (fromEnd)
              copy->MoveCaretEnd(line);
            else
              copy->MoveCaretHome(line);
            const CCEditText::SelectionEnd anchor = copy->SelectionAnchorEnd();
            if (fromEnd)
              copy->MoveCaretHome(line);
            else
              copy->MoveCaretEnd(line);
            copy->SelectFrom(anchor, true);
            return copy;
          };
          lineSelected(line, act, *selectLine());
          // A key typed over the line's letters takes their place.
          std::unique_ptr<CCEditText> copy = selectLine();
          TypeKeyOfLayout(*copy, leftToRight, key);
          std::string expected = shown.document;
          const size_t from = shown.FirstPlace(line), to = shown.LastPlace(line);
          expected.replace(from, to - from, keyCharacter);
          const std::string typed = Folded(Saved(leftToRight, TextOf(*copy)));
          if (typed != expected)
            fail(line, std::string(act) + " and a key give " + Visible(typed) + ", not " + Visible(expected));
        }
      }
    });
  }
  std::printf("%s, keyboard %d: %d lines, %d keys the wrap put elsewhere than beside the caret\n",
              leftToRight ? "left to right" : "right to left", keyboard, lines, wrapped);
  EXPECT_EQ(0, failures);
}

// A new size of the window moves no caret, nor does a new font. On every
// line of the paragraphs above, the cut ones and two hard lines round a
// blank line, at every width from 6 to 20 letters, wide and unwrapped:
// Home, End or a click past the line's far end, then the height alone
// changed, the window two letters narrower, one letter wide or of no
// width, or a wider font. While so, the caret is drawn where its place as
// read is drawn, on its line beside the same letters where no line
// changed, and a key typed goes to that place; made as it was, the caret
// is drawn where it was, and a key typed goes to the place Home, End or
// the click gave.
TEST_P(EditorModelTest, ANewSizeKeepsTheCaretWhereTheNextKeyGoes) {
  const int leftToRight = std::get<0>(GetParam()), keyboard = std::get<1>(GetParam());
  // The keyboards type the same letters here: the sizes are the test.
  if (keyboard != 0) GTEST_SKIP() << "the sizes are the same on either keyboard";
  std::vector<const char*> paragraphs(std::begin(kLineEdgeParagraphs), std::end(kLineEdgeParagraphs));
  paragraphs.insert(paragraphs.end(), std::begin(kCutParagraphs), std::end(kCutParagraphs));
  paragraphs.push_back("`Press Finish to close ~fvkhli` now\n\nThe files are in the folder named ~m,ai` today");
  const char key = leftToRight ? 'Q' : 'f';
  const std::string keyCharacter = KeyCharacter(leftToRight, keyboard, leftToRight != 0, key);
  ASSERT_EQ(1u, keyCharacter.size());
  const int sign = leftToRight ? 1 : -1;
  const int kHeight = 4000;
  enum LineAct { HOME_KEY, END_KEY, CLICK_PAST_END };
  const char* const actNames[] = {"Home", "End", "a click past the far end"};
  int failures = 0, cases = 0, rewrapped = 0;
  for (const char* keys : paragraphs) {
    ForEachWidth(leftToRight, keyboard, keys, [&](int letters, CCEditText* text, const CopyOfText& copyOf) {
      const int width = text->GetLines().GetLineWidth();
      const std::shared_ptr<const Shown> made = MakeShown(*text);
      const Shown& shown = *made;
      ASSERT_FALSE(shown.countsDiffer) << keys;
      // A new size, or the same size and a font whose letters are
      // letterWidth wide.
      struct Size {
        const char* name;
        int width, height, letterWidth;
      };
      const Size sizes[] = {{"the height alone changed", width, 3 * text->GetLineHeight(), kLetterWidth},
                            {"two letters narrower", width - 2 * kLetterWidth, kHeight, kLetterWidth},
                            {"one letter wide", kLetterWidth, kHeight, kLetterWidth},
                            {"no width", 0, kHeight, kLetterWidth},
                            {"a wider font", width, kHeight, 14}};
      auto apply = [&](CCEditText& copy, const Size& size) {
        const std::vector<int> widths(256, size.letterWidth);
        if (copy.GetLines().CharWidth('a') != size.letterWidth) copy.SetFontMetrics(widths.data(), copy.GetLineHeight());
        copy.SetClientSize(size.width, size.height);
      };
      // The lines at each size, as a reader's display draws them (in letters
      // kLetterWidth wide).
      std::vector<std::shared_ptr<const Shown>> resized;
      for (const Size& size : sizes) {
        std::unique_ptr<CCEditText> copy = copyOf(*text);
        apply(*copy, size);
        resized.push_back(MakeShown(*copy));
      }
      const std::string where = std::string(leftToRight ? "left to right" : "right to left") + ", " +
                                (letters == 0 ? std::string("unwrapped")
                                              : std::to_string(letters == 1 ? 90 : letters) + " letters") +
                                ", \"" + keys + "\"";
      auto fail = [&](int line, const std::string& what) {
        if (++failures <= 12)
          ADD_FAILURE() << where << ", line " << line << ": " << what << "\n  document: " << Visible(shown.document);
      };
      auto describe = [](const CCEditText& t) {
        return std::to_string(t.GetCaret().nLineNo) + ":" + std::to_string(t.GetCaret().nPosX);
      };
      // The key typed at the caret goes to place.
      auto typeAt = [&](int line, const std::string& acts, CCEditText& copy, size_t place) {
        TypeKeyOfLayout(copy, leftToRight, key);
        std::string expected = shown.document;
        expected.insert(place, keyCharacter);
        const std::string document = Folded(Saved(leftToRight, TextOf(copy)));
        if (document != expected)
          fail(line, acts + " and a key give " + Visible(document) + ", not " + Visible(expected));
      };
      for (int line = 0; line < text->GetLineCount(); ++line) {
        for (LineAct act : {HOME_KEY, END_KEY, CLICK_PAST_END}) {
          const size_t place = act == HOME_KEY ? shown.FirstPlace(line) : shown.LastPlace(line);
          auto actOn = [&](CCEditText& copy) {
            if (act == HOME_KEY) {
              copy.MoveCaretHome(line);
            } else if (act == END_KEY) {
              copy.MoveCaretEnd(line);
            } else {
              copy.MoveCaretTo(copy.LineStart(line));
              copy.CaretFromX(shown.lines[(size_t)line].edges.back() + sign * 3);
            }
          };
          for (size_t s = 0; s < std::size(sizes); ++s) {
            const Size& size = sizes[s];
            const Shown& after = *resized[s];
            ++cases;
            // While resized: drawn where the place is, and a key goes there.
            std::unique_ptr<CCEditText> copy = copyOf(*text);
            actOn(*copy);
            const CCEditCaret before = copy->GetCaret();
            const int origin = copy->LineOrigin();
            apply(*copy, size);
            const std::string acts = std::string(actNames[act]) + ", " + size.name;
            bool linesKept = after.lines.size() == shown.lines.size();
            for (size_t l = 0; linesKept && l < shown.lines.size(); ++l)
              linesKept = after.lines[l].readStart == shown.lines[l].readStart;
            const CCEditCaret& caret = copy->GetCaret();
            // The caret's x in letters kLetterWidth wide.
            const int x = copy->LineOrigin() + (caret.nPosX - copy->LineOrigin()) * kLetterWidth / size.letterWidth;
            if (linesKept) {
              // No line changed: beside the same letters, as far from the
              // line's origin.
              if (caret.nLineNo != before.nLineNo || x - copy->LineOrigin() != before.nPosX - origin)
                fail(line, acts + ": the caret moved from " + std::to_string(before.nLineNo) + ":" +
                               std::to_string(before.nPosX) + " to " + describe(*copy));
            } else {
              ++rewrapped;
              if (!after.layoutDiffers) {
                const std::vector<Drawn> drawn = after.DrawnOrAtLineEdgeFor(place);
                if (std::find(drawn.begin(), drawn.end(), Drawn{caret.nLineNo, x}) == drawn.end())
                  fail(line, acts + ": the caret is drawn at " + describe(*copy) + ", not where place " +
                                 std::to_string(place) + " is");
              }
            }
            typeAt(line, acts, *copy, place);
            // Made as it was: drawn where it was, and a key goes there.
            copy = copyOf(*text);
            actOn(*copy);
            const Drawn was{copy->GetCaret().nLineNo, copy->GetCaret().nPosX};
            apply(*copy, size);
            apply(*copy, Size{"", width, kHeight, kLetterWidth});
            if (!(Drawn{copy->GetCaret().nLineNo, copy->GetCaret().nPosX} == was))
              fail(line, acts + " and back: the caret is drawn at " + describe(*copy) + ", not at " +
                             std::to_string(was.line) + ":" + std::to_string(was.x));
            typeAt(line, acts + " and back", *copy, place);
          }
        }
      }
    });
  }
  std::printf("%s: %d cases, %d of them with the lines broken anew\n", leftToRight ? "left to right" : "right to left",
              cases, rewrapped);
  EXPECT_EQ(0, failures);
}

// A new size moves no caret that SetSel or a find put: on paragraphs of
// both directions at 8, 13 and 90 letters, SetSel to every offset, then
// the window two letters narrower, one letter wide or only lower (and
// back, or not), then a key: the key goes where it goes without the new
// size. A find of every word, the new size, and a find again: the next
// occurrence is found, as without it; made as it was, Shift and the arrow
// select as far, and a key then replaces what it replaces without it.
TEST_P(EditorModelTest, ANewSizeKeepsTheCaretThatSetSelOrAFindPut) {
  const int leftToRight = std::get<0>(GetParam()), keyboard = std::get<1>(GetParam());
  if (keyboard != 0) GTEST_SKIP() << "the sizes are the same on either keyboard";
  const char* const paragraphs[] = {kMetParagraphs[0], kMetParagraphs[1], kCutParagraphs[0], kCutParagraphs[1]};
  const char key = leftToRight ? 'Q' : 'f';
  const int kHeight = 4000;
  int failures = 0, cases = 0;
  for (const char* keys : paragraphs) {
    std::unique_ptr<CCEditText> typed = NewEditorText(leftToRight);
    typed->SetKeyboardType(keyboard);
    TypeKeys(typed.get(), keys);
    for (int letters : {8, 13, 90}) {
      std::unique_ptr<CCEditText> text = CopyOf(*typed);
      const int width = letters * kLetterWidth;
      text->SetClientSize(width, kHeight);
      struct Size {
        const char* name;
        int width, height;
      };
      const Size sizes[] = {{"two letters narrower", width - 2 * kLetterWidth, kHeight},
                            {"one letter wide", kLetterWidth, kHeight},
                            {"lower", width, 3 * text->GetLineHeight()}};
      const std::string where = std::string(leftToRight ? "left to right, " : "right to left, ") +
                                std::to_string(letters) + " letters, \"" + keys + "\"";
      auto fail = [&](const std::string& what) {
        if (++failures <= 12) ADD_FAILURE() << where << ": " << what;
      };
      auto typeKey = [&](CCEditText& copy) {
        TypeKeyOfLayout(copy, leftToRight, key);
        return Folded(Saved(leftToRight, TextOf(copy)));
      };
      auto resize = [&](CCEditText& copy, const Size& size, bool back) {
        copy.SetClientSize(size.width, size.height);
        if (back) copy.SetClientSize(width, kHeight);
      };
      // SetSel to every offset.
      for (int offset = 0; offset < text->GetTextLength(); ++offset) {
        std::unique_ptr<CCEditText> copy = CopyOf(*text);
        copy->SetSel(offset, offset);
        const std::string expected = typeKey(*copy);
        for (const Size& size : sizes)
          for (bool back : {false, true}) {
            ++cases;
            copy = CopyOf(*text);
            copy->SetSel(offset, offset);
            resize(*copy, size, back);
            const std::string document = typeKey(*copy);
            if (document != expected)
              fail("SetSel(" + std::to_string(offset) + "), " + size.name + (back ? " and back" : "") +
                   ", and a key give " + Visible(document) + ", not " + Visible(expected));
          }
      }
      // A find of every word, and the next one.
      const std::string kept = TextOf(*text);
      for (size_t from = 0; from < kept.size();) {
        const size_t to = std::min(kept.find(' ', from), kept.size());
        const std::string word = kept.substr(from, to - from);
        from = to + 1;
        if (word.empty()) continue;
        std::unique_ptr<CCEditText> copy = CopyOf(*text);
        copy->FindText(word.c_str(), 1);
        copy->FindText(word.c_str(), 1);
        const int selFrom = copy->GetSelFrom(), selTo = copy->GetSelTo();
        const CCEditText::SelectionEnd anchor = copy->SelectionAnchorEnd();
        copy->StepForward();
        copy->SelectFrom(anchor);
        const std::string expected = typeKey(*copy);
        for (const Size& size : sizes)
          for (bool back : {false, true}) {
            ++cases;
            copy = CopyOf(*text);
            copy->FindText(word.c_str(), 1);
            resize(*copy, size, back);
            copy->FindText(word.c_str(), 1);
            const std::string acts = "a find of \"" + Visible(word) + "\", " + size.name + (back ? " and back" : "");
            if (copy->GetSelFrom() != selFrom || copy->GetSelTo() != selTo) {
              fail(acts + ", and a find again select " + std::to_string(copy->GetSelFrom()) + ".." +
                   std::to_string(copy->GetSelTo()) + ", not " + std::to_string(selFrom) + ".." +
                   std::to_string(selTo));
              continue;
            }
            if (!back) continue;
            const CCEditText::SelectionEnd resizedAnchor = copy->SelectionAnchorEnd();
            copy->StepForward();
            copy->SelectFrom(resizedAnchor);
            const std::string document = typeKey(*copy);
            if (document != expected)
              fail(acts + ", a find again, Shift and the arrow and a key give " + Visible(document) + ", not " +
                   Visible(expected));
          }
      }
    }
  }
  std::printf("%s: %d cases\n", leftToRight ? "left to right" : "right to left", cases);
  EXPECT_EQ(0, failures);
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndKeyboards, EditorModelTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1)));

}  // namespace
