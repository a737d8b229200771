// The editor's text model: the cases of typing, deleting, selecting and
// replacing as one table, the block's growth through scratch files, and the
// line table against a plain walk over random texts.
#include "lib/editor/ccedtext.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/editor/ccedordr.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/cctwoshp.h"
#include "tests/editor/edtestutl.h"
#ifndef _WIN32
#include "tests/support/fullfs.h"
#endif

namespace {

// With this width the default 400 pixel window holds 40 letters on a row, so the short texts of
// the table wrap only where they hold a line end.
const int kLetterWidth = 10;

// Every byte 10 pixels wide: a window of N * 10 holds N letters.
std::vector<int> EvenWidths() { return std::vector<int>(256, kLetterWidth); }

// The key that types code, or 0 when no key does.
char KeyFor(BYTE code) {
  // The map has one entry for each printable key from 32 to 126, so entry i belongs to key 32 + i.
  // Where two keys give the same code the lower one is returned. Callers check for 0 before they
  // type the key.
  for (int i = 0; i < 95; ++i)
    if (g_abTwoShapeKeys[i] == code) return (char)(32 + i);
  return 0;
}

// The defaults describe a wrapped, right-to-left, multi-line text. leftToRight and singleLine take
// effect only through the constructor of CCEditText, so a test that changes them must pass them
// there as well; LayOut applies just the width and the wrap.
struct Layout {
  int leftToRight = 0;
  int wordWrap = 1;
  int singleLine = 0;
  int width = 400;
};

// Gives the text 16 pixel lines in a window 160 high, which is ten rows. The width table is a
// temporary that lives until the end of its statement, so its pointer is good for that one call.
void LayOut(CCEditText& text, const Layout& layout) {
  text.SetFontMetrics(EvenWidths().data(), 16);
  text.SetClientSize(layout.width, 160);
  text.SetWordWrap(layout.wordWrap);
}

// One row of the table: a text and a caret offset to start from, one action, and the state
// expected after it. selStart and selEnd are -1 when nothing is selected. events is compared as
// the exact set of flags, so 0 demands that the action raised none.
struct Case {
  const char* name;
  Layout layout;
  const char* text;  // the text before
  int caret;
  std::function<void(CCEditText&)> act;
  std::string expected;
  int expectedCaret;
  int selStart, selEnd;
  int events;  // -1: not checked
};

const BYTE kLam = CCEditJoiner::LAM, kAlef = CCEditJoiner::ALEF, kLamAlef = CCEditJoiner::LAM_ALEF;

// Takes ints so that codes above 127 can be written plainly; each is narrowed to a char on its
// own.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back((char)b);
  return s;
}

TEST(EditTextTest, CasesOfTheOperations) {
  const char alefKey = KeyFor(kAlef);
  ASSERT_NE(0, alefKey);
  Layout rtl, ltr, single, noWrap, ltrNoWrap;
  ltr.leftToRight = 1;
  ltrNoWrap.leftToRight = 1;
  ltrNoWrap.wordWrap = 0;
  single.singleLine = 1;
  single.wordWrap = 0;
  noWrap.wordWrap = 0;
  // Kept in a variable because the table stores only the pointer from c_str(); a temporary string
  // would be gone before the loop reads it.
  const std::string lam = Bytes({kLam});
  const Case cases[] = {
      {"backspace at the start changes nothing", rtl, "ab", 0, [](CCEditText& t) { t.TypeChar(8); }, "ab", 0,
       -1, -1, CCEditText::EVENT_CHAR},
      {"delete at the end changes nothing", rtl, "ab", 2, [](CCEditText& t) { t.TypeChar(16); }, "ab", 2, -1, -1,
       CCEditText::EVENT_CHAR},
      {"backspace at a line start joins the lines", ltr, "ab\r\ncd", 4, [](CCEditText& t) { t.TypeChar(8); },
       "abcd", 2, -1, -1, -1},
      {"backspace without wrap too", ltrNoWrap, "ab\r\ncd", 4, [](CCEditText& t) { t.TypeChar(8); }, "abcd", 2, -1,
       -1, -1},
      {"delete at a CR removes the pair", ltr, "ab\r\ncd", 2, [](CCEditText& t) { t.TypeChar(16); }, "abcd", 2,
       -1, -1, -1},
      {"backspace after a lone LF removes only the LF", ltr, "a\nb", 2, [](CCEditText& t) { t.TypeChar(8); },
       "ab", 1, -1, -1, -1},
      {"backspace after a lone CR removes only the CR", ltr, "a\rb", 2, [](CCEditText& t) { t.TypeChar(8); },
       "ab", 1, -1, -1, -1},
      {"delete at a lone CR removes only the CR", ltr, "a\rb", 1, [](CCEditText& t) { t.TypeChar(16); }, "ab", 1,
       -1, -1, -1},
      {"delete at a lone LF removes only the LF", ltr, "a\n", 1, [](CCEditText& t) { t.TypeChar(16); }, "a", 1,
       -1, -1, -1},
      {"enter in a single line inserts nothing and notifies", single, "ab", 1,
       [](CCEditText& t) { t.TypeChar(13); }, "ab", 1, -1, -1, CCEditText::EVENT_ENTER | CCEditText::EVENT_CHAR},
      {"escape notifies", rtl, "", 0, [](CCEditText& t) { t.TypeChar(27); }, "", 0, -1, -1,
       CCEditText::EVENT_ESCAPE | CCEditText::EVENT_CHAR},
      {"enter inserts CR LF and moves to the new line", ltr, "ab", 1, [](CCEditText& t) { t.TypeChar(13); },
       "a\r\nb", 3, -1, -1, CCEditText::EVENT_CHAR | CCEditText::EVENT_CARET | CCEditText::EVENT_MODIFIED},
      {"enter in paragraph-mark mode", ltr, "ab", 1,
       [](CCEditText& t) {
         // In this mode Enter puts the byte 0xB1 in front of the CR LF, three bytes in all, so the
         // caret goes from 1 to 4.
         t.SetEndLineChar(1);
         t.TypeChar(13);
       },
       "a\xB1\r\nb", 4, -1, -1, -1},
      {"an alef after a lam becomes the lam-alef in place", rtl, lam.c_str(), 1,
       [=](CCEditText& t) { t.TypeChar((BYTE)alefKey); }, Bytes({kLamAlef}), 1, -1, -1, -1},
      {"latin typed right to left lies reversed", rtl, "", 0,
       [](CCEditText& t) {
         // Right to left the caret stays at offset 0 while Latin letters go in, so each one lands
         // in front of those before it: "a", then "ba", then "cba".
         t.SetLatinInput();
         for (char c : std::string("abc")) t.TypeChar((BYTE)c);
       },
       "cba", 0, -1, -1, -1},
      {"latin typed left to right lies in order", ltr, "", 0,
       [](CCEditText& t) {
         for (char c : std::string("abc")) t.TypeChar((BYTE)c);
       },
       "abc", 3, -1, -1, -1},
      {"a byte beyond the keyboard map types nothing", rtl, "", 0, [](CCEditText& t) { t.TypeChar(200); }, "", 0,
       -1, -1, CCEditText::EVENT_CHAR},
      {"a typed letter replaces the selection", ltr, "abcd", 0,
       [](CCEditText& t) {
         // The end of a selection is exclusive: 1 to 3 covers "bc", and the typed letter takes its
         // place with the caret behind it at 2.
         t.SetSel(1, 3);
         t.TypeChar('x');
       },
       "axd", 2, -1, -1, -1},
      {"backspace with a selection removes only the selection", ltr, "abcd", 0,
       [](CCEditText& t) {
         // Backspace is used up by the selection "bc"; the "a" in front of it must stay.
         t.SetSel(1, 3);
         t.TypeChar(8);
       },
       "ad", 1, -1, -1, -1},
      {"set selection 5..3 is ignored", rtl, "abcdefg", 0, [](CCEditText& t) { t.SetSel(5, 3); }, "abcdefg", 0,
       -1, -1, 0},
      {"set selection up to the NUL is ignored", rtl, "abc", 0, [](CCEditText& t) { t.SetSel(0, 4); }, "abc", 0,
       -1, -1, 0},
      {"deleting a selection up to the text's end keeps the NUL", ltr, "abc", 0,
       [](CCEditText& t) {
         // Offset 3 is the NUL. As an exclusive end it is allowed and the NUL stays, whereas the
         // end 4 in the case above would take it in and is ignored.
         t.SetSel(1, 3);
         t.DeleteSelection();
       },
       "a", 1, -1, -1, -1},
      {"select all", rtl, "ab\r\ncd", 3, [](CCEditText& t) { t.SelectAll(); }, "ab\r\ncd", 0, 0, 6, -1},
      {"replace all with an empty find replaces nothing", rtl, "abab", 0,
       [](CCEditText& t) { EXPECT_EQ(0, t.ReplaceAll("", "x")); }, "abab", 0, -1, -1, 0},
      {"replace all keeps the caret before the same text", rtl, "ab-ab-ab", 6,
       [](CCEditText& t) { EXPECT_EQ(3, t.ReplaceAll("ab", "X")); }, "X-X-X", 4, -1, -1, -1},
      {"find selects and puts the caret behind", rtl, "one two one", 1,
       [](CCEditText& t) { EXPECT_EQ(1, t.FindText("one", 1)); }, "one two one", 11, 8, 11, -1},
      {"find wraps to the start", rtl, "one two", 5, [](CCEditText& t) { EXPECT_EQ(1, t.FindText("one", 1)); },
       "one two", 3, 0, 3, -1},
      {"replace of a selection that holds find", rtl, "one two", 0,
       [](CCEditText& t) {
         // The search selects 4 to 7. "three" is five bytes long, so the caret ends at 4 + 5 = 9.
         t.FindText("two", 0);
         EXPECT_EQ(1, t.Replace("two", "three"));
       },
       "one three", 9, -1, -1, -1},
      {"replace of a selection that differs from find", rtl, "one two", 0,
       [](CCEditText& t) {
         // The selection is "one", not the text to find, so Replace answers 0 and leaves both the
         // text and the selection as they were.
         t.SetSel(0, 3);
         EXPECT_EQ(0, t.Replace("two", "x"));
       },
       "one two", 0, 0, 3, -1},
      {"insert text cut at the scope keeps a CR LF whole", rtl, "", 0,
       [](CCEditText& t) {
         // Not all six bytes go in under this scope. The text ends before the CR, so no half of a
         // line end is left, and the insertion still answers 1.
         t.SetBufferScope(5);
         EXPECT_EQ(1, t.InsertText("ab\r\ncd", 0));
       },
       "ab", 2, -1, -1, -1},
      {"insert text with reversed lines", rtl, "", 0, [](CCEditText& t) { t.InsertText("ab\r\ncd", 1); },
       "ba\r\ndc", 6, -1, -1, -1},
      {"a range moved behind itself lands whole, the caret after it", rtl, "ab-cd-ef", 0,
       [](CCEditText& t) { EXPECT_EQ(1, t.MoveText(0, 2, 5)); }, "-cdab-ef", 3, -1, -1, -1},
      {"a range moved in front of itself", rtl, "ab-cd-ef", 0,
       [](CCEditText& t) { EXPECT_EQ(1, t.MoveText(6, 8, 2)); }, "abef-cd-", 2, -1, -1, -1},
      {"a drop inside the range moves nothing", rtl, "ab-cd-ef", 0,
       [](CCEditText& t) { EXPECT_EQ(0, t.MoveText(2, 5, 3)); }, "ab-cd-ef", 0, -1, -1, 0},
      {"a selection made backwards keeps the caret and never splits a CR LF", ltr, "ab\r\ncd", 1,
       [](CCEditText& t) { t.SetSelection(3, 1); }, "ab\r\ncd", 1, 1, 4, 0},
  };
  // Every row gets a fresh text, so no selection, event or input mode passes from one case to the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCEditText text(c.layout.singleLine, c.layout.leftToRight);
    LayOut(text, c.layout);
    if (*c.text) {
      text.InsertText(c.text, 0);
      // The insertion above is only preparation, so the changed state it leaves is cleared before
      // the action.
      text.SetModified(0);
    }
    text.MoveCaretTo(c.caret);
    // Drops the events of the preparation. This has to come directly before the action, or the
    // flags compared below would include those of InsertText and MoveCaretTo.
    text.TakeEvents();
    c.act(text);
    const int events = text.TakeEvents();
    EXPECT_EQ(c.expected, TextOf(text));
    EXPECT_EQ(c.expectedCaret, text.GetCaret().nBufPtr);
    EXPECT_EQ(c.selStart, text.GetSelStart());
    EXPECT_EQ(c.selEnd, text.GetSelEnd());
    if (c.events >= 0) {
      EXPECT_EQ(c.events, events);
    }
    // The text length counts the closing NUL, so the last byte inside it must be that NUL after
    // every action.
    EXPECT_EQ('\0', text.GetText()[text.GetTextLength() - 1]);
  }
}

// A find-and-replace loop over line ends ends: each search goes on behind
// what the last one found, so a CR or LF found alone inside a CR LF (which
// selects the whole line end, and which Replace of the lone byte refuses)
// is passed, every line end is found once and the last search finds none.
TEST(EditTextTest, FindAndReplaceLoopsOverLineEndsVisitEachOnceAndEnd) {
  // Hides the table row type of the same name above. found counts the searches that selected
  // something and replaced those that Replace then accepted. In "a\r\n\rb\n\r\n" a search for CR
  // finds three places, but only the lone CR at offset 3 is replaced. after is given in reading
  // order.
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    int found, replaced;
    const char* after;
  };
  const Case cases[] = {
      {"one\r\ntwo\r\n\r\nthree", "\r", "\r", 3, 0, "one\r\ntwo\r\n\r\nthree"},
      {"one\r\ntwo\r\n\r\nthree", "\r", "X", 3, 0, "one\r\ntwo\r\n\r\nthree"},
      {"one\r\ntwo\r\n\r\nthree", "\n", "X", 3, 0, "one\r\ntwo\r\n\r\nthree"},
      {"one\r\ntwo\r\n\r\nthree", "\r\n", "\r\n", 3, 3, "one\r\ntwo\r\n\r\nthree"},
      {"one\r\ntwo\r\n\r\nthree", "\r\n", " ", 3, 3, "one two  three"},
      {"\r\n\r\n\r\n", "\r", "\r", 3, 0, "\r\n\r\n\r\n"},
      {"\r\n\r\n\r\n", "\n", "", 3, 0, "\r\n\r\n\r\n"},
      {"\r\n\r\n\r\n", "\r\n", "", 3, 3, ""},
      {"a\rb\rc\r", "\r", "\r\n", 3, 3, "a\r\nb\r\nc\r\n"},
      {"a\rb\rc", "\r", "\r", 2, 2, "a\rb\rc"},
      {"a\nb\n\nc", "\n", "", 3, 3, "abc"},
      {"a\nb\n\nc", "\n", "\n\n", 3, 3, "a\n\nb\n\n\n\nc"},
      {"a\r\n\rb\n\r\n", "\r", "|", 3, 1, "a\r\n|b\n\r\n"},
      {"a\r\n\rb\n\r\n", "\n", "|", 3, 1, "a\r\n\rb|\r\n"},
      {"\n\r", "\n", "\n", 1, 1, "\n\r"},
      {"\n\r", "\r", "\r", 1, 1, "\n\r"},
  };
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(leftToRight ? "left to right, " : "right to left, ") + Hex(c.text) + ", find " +
                   Hex(c.find) + ", replace by " + Hex(c.replacement));
      // The texts as read: right to left the Latin words lie turned.
      CCEditRunOrder::Piece read;
      // The text goes in as one piece in reading order and is turned into the stored order of the
      // layout, so one row serves both directions.
      read.inserted = c.text;
      read.insertedRead = true;
      std::unique_ptr<CCEditText> text =
          EditorTextHolding(leftToRight, CCEditRunOrder::EditedInReadingOrder("", {read}, leftToRight));
      int found = 0, replaced = 0;
      // Starts below every offset so that a first match at 0 passes the check.
      int last = -1;
      // Stops the loop if the searches go round in circles. The bound lies above any count in the
      // table, so such a run fails on the count instead of hanging.
      const int limit = 2 * (int)std::strlen(c.text) + 2;
      while (found <= limit && text->FindText(c.find, 0)) {
        ++found;
        // Each search finds what lies behind the last one.
        EXPECT_GT(text->GetSelStart(), last);
        last = text->GetSelStart();
        const int length = (int)std::strlen(c.find);
        // A lone CR or LF found inside a pair selects two bytes while the text searched for has
        // one, so the selection is not whole and Replace has to answer 0.
        const bool whole = text->GetSelEnd() - text->GetSelStart() == length;
        const int answer = text->Replace(c.find, c.replacement);
        // Only a selection that is the bytes found is replaced; the answer
        // says which.
        EXPECT_EQ(whole ? 1 : 0, answer);
        if (answer) {
          ++replaced;
          // Moves the mark to the last byte put in, so the next match must lie behind the
          // replacement. Replacing the LF at 1 by two LFs gives 1 + 2 - 1 = 2, and a match at 2
          // would be the text's own replacement. An empty replacement gives start - 1, which lets
          // the next match begin at the same offset.
          last += (int)std::strlen(c.replacement) - 1;
        }
      }
      EXPECT_EQ(c.found, found);
      EXPECT_EQ(c.replaced, replaced);
      const std::string kept = TextOf(*text);
      std::string after;
      // Reads the stored bytes back in reading order, undoing the turn made when the text was
      // built, so that both layouts compare with the same expected string.
      for (size_t at : CCEditRunOrder::ReadingOrder(kept, leftToRight)) after += kept[at];
      EXPECT_EQ(Hex(c.after), Hex(after));
      EXPECT_EQ(0, text->FindText(c.find, 0)) << "the loop's last search";
    }
}

// Left to right the Persian input lays each line out as it shows, so every
// line is the mirror of the same keys typed right to left: Enter ends the
// line after the words typed before it, with or without wrap, and the next
// words begin the next line.
TEST(EditTextTest, EnterAfterPersianTypedLeftToRightEndsItsLine) {
  for (int wordWrap : {1, 0}) {
    SCOPED_TRACE(wordWrap);
    // Types the keys into a fresh text and returns the stored bytes without the NUL. A newline in
    // the keys stands for Enter, which is typed as 13.
    auto typed = [&](int leftToRight, const std::string& keys) {
      Layout layout;
      layout.leftToRight = leftToRight;
      layout.wordWrap = wordWrap;
      CCEditText text(0, leftToRight);
      LayOut(text, layout);
      text.SetPersianInput();
      for (char key : keys) text.TypeChar(key == '\n' ? 13 : (BYTE)key);
      return std::string(text.GetText(), (size_t)text.GetTextLength() - 1);
    };
    for (const char* keys : {"fq\nfq", "fq d\n\nk\nl, j", "a\nb\n"}) {
      SCOPED_TRACE(keys);
      std::string mirrored = typed(0, keys);
      // Turns each line round on its own and leaves the CR LF pairs where they are. The last line
      // has no pair, so its end is the size of the string and the step of two ends the loop. With
      // <= an empty line after a final CR LF is visited too, and reversing it does nothing.
      for (size_t start = 0; start <= mirrored.size();) {
        size_t end = mirrored.find("\r\n", start);
        if (end == std::string::npos) end = mirrored.size();
        std::reverse(mirrored.begin() + (long)start, mirrored.begin() + (long)end);
        start = end + 2;
      }
      EXPECT_EQ(mirrored, typed(1, keys));
    }
  }
}

TEST(EditTextTest, EmptyTextHasOneLineAndTheCaretAtTheStart) {
  CCEditText text(0, 0);
  LayOut(text, Layout());
  // The one byte is the closing NUL, which the length includes.
  EXPECT_EQ(1, text.GetTextLength());
  EXPECT_EQ(1, text.GetLineCount());
  EXPECT_EQ(0, text.GetCaret().nBufPtr);
  EXPECT_EQ(0, text.GetCaret().nLineNo);
  EXPECT_EQ(0, text.GetCaret().nLetterNo);
  EXPECT_EQ(400, text.GetCaret().nPosX);  // right to left: at the right edge
  // The line numbers run from 0 to the count less one; the number just past them answers -1.
  EXPECT_EQ(-1, text.LineStart(text.GetLineCount()));
}

TEST(EditTextTest, SelectedTextNeedsRoomForItsNul) {
  CCEditText text(0, 1);
  LayOut(text, Layout());
  text.InsertText("abcdef", 0);
  text.SetSel(1, 4);
  // "zzz" and its NUL fill the buffer exactly, so any byte written by the refused call would show.
  char buffer[4] = "zzz";
  // The answer is the room needed, three letters and a NUL, whether or not the text was copied.
  // With room for 3 the buffer stays untouched; not even a shortened text is written.
  EXPECT_EQ(4, text.GetSelText(buffer, 3));
  EXPECT_STREQ("zzz", buffer);
  EXPECT_EQ(4, text.GetSelText(buffer, 4));
  EXPECT_STREQ("bcd", buffer);
}

TEST(EditTextTest, WrapCutsAWordWiderThanTheWindowAndMovesASpaceThatDoesNotFit) {
  Layout layout;
  layout.width = 40;  // four letters
  CCEditText text(0, 1);
  LayOut(text, layout);
  // The first word has seven letters and cannot fit on any row, so it is cut after four. The
  // remaining "efg" and the blank fill the second row exactly, which leaves "hi" for the third.
  text.InsertText("abcdefg hi", 0);
  ASSERT_EQ(3, text.GetLineCount());
  EXPECT_EQ(4, text.LineStart(1));  // "abcd" | "efg " | "hi"
  EXPECT_EQ(8, text.LineStart(2));
  CCEditText spaced(0, 1);
  LayOut(spaced, layout);
  // Here the word fills the row and the blank would be the fifth letter. It is not hung over the
  // edge but opens the next row at offset 4.
  spaced.InsertText("abcd ef", 0);
  ASSERT_EQ(2, spaced.GetLineCount());
  EXPECT_EQ(4, spaced.LineStart(1));  // the space begins the second line
}

// Lines typed in a narrow window scroll it; made wider, the window shows
// as much of the text as it holds with the caret's line in view, and made
// narrow again keeps the caret's line in view. In both layouts, with
// the caret at the text's end and in its middle.
TEST(EditTextTest, AResizedWindowStaysFullAndKeepsTheCaretInView) {
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    for (bool caretAtEnd : {true, false}) {
      SCOPED_TRACE(std::string(leftToRight ? "left to right" : "right to left") +
                   (caretAtEnd ? ", caret at the end" : ", caret in the middle"));
      std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
      text->SetClientSize(70, 160);  // 7 letters, 10 lines
      // Each typed line has more letters than a row of seven, so it wraps, and the text becomes
      // much longer than the window. The widening below then reduces the number of rows sharply.
      for (int line = 0; line < 30; ++line) TypeKeys(text.get(), "ksoi gf hc jh\n");
      if (!caretAtEnd) {
        text->MoveCaretTo(text->LineStart(text->GetLineCount() / 2));
        // Puts the caret's line on the fourth row of the window, away from both edges, before the
        // sizes change.
        text->SetFirstVisibleLine(text->GetCaret().nLineNo - 3);
      }
      auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        const int first = text->GetFirstVisibleLine(), visible = text->GetVisibleLines();
        const int count = text->GetLineCount(), caret = text->GetCaret().nLineNo;
        EXPECT_EQ(std::min(visible, count), std::min(visible, count - first))
            << "rows left blank under the text: " << count << " lines, first visible " << first;
        EXPECT_GE(caret, first) << "the caret's line above the view";
        EXPECT_LT(caret, first + visible) << "the caret's line below the view";
      };
      check("typed");
      text->SetClientSize(2000, 160);
      check("widened");
      text->SetClientSize(70, 160);
      check("narrowed again");
      text->SetClientSize(70, 400);
      check("made taller");
      text->SetClientSize(70, 48);
      check("made lower");
    }
  }
}

TEST(EditTextTest, AWindowNarrowerThanALetterHoldsALetterWithItsMarksALine) {
  Layout layout;
  layout.width = 5;
  CCEditText text(0, 0);
  LayOut(text, layout);
  // The bytes 1 and 2 are marks that take no room, although the width table gives them 10 pixels
  // too. They stay with the letter 0x81 before them, so the lines start at 0, 1 and 4.
  text.InsertText("\x80\x81\x01\x02" "\x82", 0);
  ASSERT_EQ(3, text.GetLineCount());
  EXPECT_EQ(1, text.LineStart(1));
  EXPECT_EQ(4, text.LineStart(2));
  layout.width = 0;
  // A width of 0 must break the lines just as 5 did: one letter goes on each line even if it does
  // not fit.
  text.SetClientSize(0, 100);
  EXPECT_EQ(3, text.GetLineCount());
}

TEST(EditTextTest, LineHeightIsAtLeastOnePixel) {
  CCEditText text(0, 0);
  // A font height of 0 is raised to 1, so the 100 pixel window counts 100 rows and the height can
  // be divided by the line height.
  text.SetFontMetrics(EvenWidths().data(), 0);
  text.SetClientSize(100, 100);
  EXPECT_EQ(1, text.GetLineHeight());
  EXPECT_EQ(100, text.GetVisibleLines());
}

TEST(EditTextTest, ValidateCaretKeepsItInsideTheTextAndOffALineEnd) {
  CCEditText text(0, 1);
  LayOut(text, Layout());
  text.InsertText("ab\r\ncd", 0);
  struct {
    int offset, expected;
  } rows[] = {{7, 6}, {-5, 0}, {3, 2}, {1000, 6}};
  // The text is six bytes and a NUL at offset 6. Offsets past it come back to 6 and negative ones
  // to 0; offset 3 lies between CR and LF and goes back to 2, in front of the pair.
  for (const auto& row : rows) {
    CCEditCaret caret;
    caret.nBufPtr = row.offset;
    // A wrong line number on purpose: the line has to be worked out from the corrected offset, not
    // taken from the caret passed in.
    caret.nLineNo = 40;
    text.ValidateCaret(caret);
    EXPECT_EQ(row.expected, text.GetCaret().nBufPtr) << row.offset;
    EXPECT_EQ(text.GetLines().LineOf(row.expected), text.GetCaret().nLineNo);
  }
}

// A block lent from inside a larger array: the guard bytes around it must
// survive typing at both ends of the text.
TEST(EditTextTest, TypingAtTheTextsEndsWritesNothingOutsideTheBlock) {
  const char letterKey = KeyFor(g_abTwoShapeA[0]);
  ASSERT_NE(0, letterKey);
  for (int leftToRight = 0; leftToRight <= 1; ++leftToRight) {
    for (int atEnd = 0; atEnd <= 1; ++atEnd) {
      for (BYTE key : {(BYTE)letterKey, (BYTE)13}) {
        SCOPED_TRACE(std::to_string(leftToRight) + " " + std::to_string(atEnd) + " " + std::to_string(key));
        const int capacity = 32;
        // Four guard bytes lie on each side: the block covers indexes 4 to 35 of 40.
        std::vector<char> memory(capacity + 8, (char)0x5A);
        char* block = memory.data() + 4;
        // The length includes the NUL. Enter adds two bytes and a letter one, so starting from 30
        // or 31 the key brings the text to exactly 32, the largest size that needs no growth.
        const int length = capacity - (key == 13 ? 2 : 1);  // full once the key is in
        std::memset(block, (char)g_abTwoShapeA[1], (size_t)length - 1);
        block[length - 1] = '\0';
        CCEditText text(0, leftToRight);
        LayOut(text, Layout());
        text.SetPersianInput();
        text.LendBlock(block, capacity, length);
        text.MoveCaretTo(atEnd ? length - 1 : 0);
        text.TypeChar(key);
        EXPECT_EQ(length + (key == 13 ? 2 : 1), text.GetTextLength());
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ((char)0x5A, memory[(size_t)i]);
          EXPECT_EQ((char)0x5A, memory[(size_t)capacity + 4 + (size_t)i]);
        }
        int takenCapacity = 0, takenLength = 0;
        // The same address shows that the text was not moved to another block. Taking it back also
        // matters for ownership, since these bytes belong to the vector and must not be released
        // by the text.
        EXPECT_EQ(block, text.TakeBlock(&takenCapacity, &takenLength));
      }
    }
  }
}

class EditTextGrowthTest : public TempFilesTestBase {
 protected:
  // Names the files left in the scratch directory of this test; an empty list means that growing
  // and shrinking cleaned up after themselves.
  std::vector<std::string> Scratch() const { return FileNamesIn(Path("scratch")); }
};

TEST_F(EditTextGrowthTest, GrowsAtTheBlockAndShrinksWhenABlockShorter) {
  CCEditText text(0, 1);
  LayOut(text, Layout());
  const std::string full(16382, 'a');
  ASSERT_EQ(1, text.InsertText(full.c_str(), 0));
  EXPECT_EQ(16384, text.GetCapacity());  // 16382 bytes and one more with the NUL
  // This letter brings the length with its NUL to 16384, which still fits. Only the next one needs
  // a byte more and doubles the block.
  text.TypeChar('b');
  EXPECT_EQ(16384, text.GetCapacity());
  text.TypeChar('c');
  EXPECT_EQ(32768, text.GetCapacity());
  EXPECT_EQ(full + "bc", TextOf(text));
  EXPECT_TRUE(Scratch().empty()) << "the scratch copy is removed once read back";

  CCEditText big(0, 1);
  LayOut(big, Layout());
  // 40001 bytes with the NUL are more than two blocks of 16384, so the capacity is three of them,
  // 49152. The deletion below leaves 10001 bytes, for which one is enough.
  ASSERT_EQ(1, big.InsertText(std::string(40000, 'x').c_str(), 0));
  EXPECT_EQ(49152, big.GetCapacity());
  big.SetSel(10000, 40000);
  big.DeleteSelection();
  EXPECT_EQ(16384, big.GetCapacity());
  EXPECT_EQ(std::string(10000, 'x'), TextOf(big));
  EXPECT_TRUE(Scratch().empty());
}

TEST_F(EditTextGrowthTest, ATextWhoseBlockWasTakenBackStartsANewOne) {
  CCEditText text(0, 1);
  LayOut(text, Layout());
  int capacity = 0, length = 0;
  // The caller owns a block it has taken, hence the delete[]. Even an empty text had a full block
  // of 16384, with only the NUL in it.
  delete[] text.TakeBlock(&capacity, &length);
  EXPECT_EQ(16384, capacity);
  EXPECT_EQ(1, length);
  const std::string big(20000, 'z');
  ASSERT_EQ(1, text.InsertText(big.c_str(), 0));
  EXPECT_EQ(big, TextOf(text));
  EXPECT_EQ(32768, text.GetCapacity());
}

TEST_F(EditTextGrowthTest, ReplacingBytesByNoneShrinksOnlyAfterTheChange) {
  CCEditText text(0, 1);
  LayOut(text, Layout());
  std::string content;
  // The repeating alphabet makes a shifted or lost byte visible, which a run of one letter would
  // hide.
  for (int i = 0; i < 16389; ++i) content.push_back((char)('a' + i % 26));
  ASSERT_EQ(1, text.InsertText(content.c_str(), 0));
  ASSERT_EQ(32768, text.GetCapacity());
  text.SetSel(100, 110);
  const std::string find = content.substr(100, 10);
  // The length falls from 16390 to 16380, NUL included, so the block can shrink from two units to
  // one. The tail has to move forward first: cutting the block at 16384 before that would lose the
  // last six bytes.
  ASSERT_EQ(1, text.Replace(find.c_str(), ""));
  EXPECT_EQ(content.substr(0, 100) + content.substr(110), TextOf(text));
  EXPECT_EQ(16384, text.GetCapacity());
}

TEST(EditTextTest, GrowthWithoutATemporaryFileManagerIsRefused) {
  // The test means something only while no temporary file manager is set, so it stops here if
  // another test has left one behind.
  ASSERT_EQ(nullptr, g_pTempFiles);
  CCEditText text(1, 1);  // single line: a block of 4096
  LayOut(text, Layout());
  // 4095 letters and the NUL fill the block, so the very next byte needs growth. The typed key is
  // dropped without changing the text, and InsertText reports the refusal with 0.
  const std::string full(4095, 'a');
  ASSERT_EQ(1, text.InsertText(full.c_str(), 0));
  text.TypeChar('b');
  EXPECT_EQ(full, TextOf(text));
  EXPECT_EQ(4096, text.GetCapacity());
  EXPECT_EQ(0, text.InsertText("x", 0));
}

#ifndef _WIN32
// Growth whose scratch file cannot be written (a file-size limit, as a full
// disk gives) keeps text and block and leaves no scratch copy behind.
TEST_F(EditTextGrowthTest, GrowthThatCannotWriteItsScratchFileKeepsTheText) {
  const std::string full(16383 - 1, 'q');
  // The steps report by number instead of through test macros; the result names the step that
  // failed, and 0 means all passed.
  const int result = RunWithFileSizeLimit(4096, [&]() {
    CCEditText text(0, 1);
    LayOut(text, Layout());
    if (text.InsertText(full.c_str(), 0) != 1) return 1;
    text.TypeChar('r');  // fills the block: no growth yet
    const std::string before = TextOf(text);
    if (text.GetCapacity() != 16384) return 2;
    // One byte more than the 16384 in the full block. Growing would write a scratch copy far above
    // the limit of 4096 bytes, so the insertion must answer 0.
    if (text.InsertText("s", 0) != 0) return 3;
    if (TextOf(text) != before || text.GetCapacity() != 16384) return 4;
    if (!FileNamesIn(Path("scratch")).empty()) return 5;
    return 0;
  });
  EXPECT_EQ(0, result);
}
#endif

// The lines as the editor's line-start walk gives them, written plainly:
// every hard line read in order whole, and each line walked from its
// start; a run against the line's direction that the width cuts goes to
// the next line whole where it fits there. The starts are reading offsets.
std::vector<int> PlainLineStarts(const std::string& text, const std::vector<int>& widths, int width, bool wrap,
                                 int leftToRight) {
  auto zeroWidth = [](BYTE c) {
    return (c >= 1 && c <= 7) || c == 11 || c == 12 || c == 14 || c == 15 || (c >= 18 && c <= 23) || c == 126;
  };
  // The bytes that a wrap keeps together as a word. Digits, blanks and most punctuation are not
  // among them. The range below 24 takes in CR and LF, but the search for a word's start stays
  // within one line and meets neither.
  auto wordChar = [](BYTE c) { return (c >= 1 && c <= 23) || (c >= 65 && c <= 122) || c >= 128; };
  // The text read in order, and the turned runs as read.
  std::string read = text;
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t lineStart = 0; lineStart < text.size();) {
    size_t lineEnd = lineStart;
    while (lineEnd < text.size() && text[lineEnd] != 13 && text[lineEnd] != 10) ++lineEnd;
    const std::string line = text.substr(lineStart, lineEnd - lineStart);
    const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(line, leftToRight);
    for (size_t k = 0; k < order.size(); ++k) read[lineStart + k] = line[order[k]];
    for (const auto& run : CCEditRunOrder::TurnedRuns(line, leftToRight))
      runs.push_back({lineStart + run.first, lineStart + run.second});
    // Steps over one line-end byte. Inside a CR LF this visits an empty line between the two,
    // which changes nothing.
    lineStart = lineEnd + 1;
  }
  auto widthOf = [&](BYTE c) { return zeroWidth(c) ? 0 : widths[c]; };
  // Even an empty text has a line, the one at 0. In the same way a final line end adds an empty
  // line after it: "a\r\n" gives the starts 0 and 3.
  std::vector<int> starts{0};
  const int end = (int)read.size();
  int start = 0;
  for (;;) {
    int x = 0, next = -1;
    for (int i = start; i < end && next < 0; ++i) {
      const BYTE c = (BYTE)read[(size_t)i];
      if (c == 13) {
        next = i + 1 < end && read[(size_t)i + 1] == 10 ? i + 2 : i + 1;
      } else if (c == 10) {
        next = i + 1;
      } else if (wrap) {
        const int w = widthOf(c);
        // Only a byte with a width can begin a new line here, so marks stay with the letter before
        // them. A row that is filled exactly does not break, and i > start puts at least one byte
        // on every line.
        if (w > 0 && i > start && x + w > width) {
          // As long as this equals i, no turned run is moved. A run that holds i and began after
          // the line's start replaces it, provided that the whole run fits in the width and its
          // first byte is not a mark.
          int runStart = i;
          for (const auto& run : runs) {
            if ((int)run.first > start && (int)run.first <= i && i < (int)run.second) {
              int runWidth = 0;
              for (size_t k = run.first; k < run.second; ++k) runWidth += widthOf((BYTE)read[k]);
              if (runWidth <= width && widthOf((BYTE)read[run.first]) > 0) runStart = (int)run.first;
            }
          }
          // Not inside a word, nor inside a stretch without blanks that
          // holds a digit and fits on a line: it goes to the next line.
          auto place = [&](int at) {
            if (wordChar((BYTE)read[(size_t)at])) {
              int word = at;
              while (word > start && wordChar((BYTE)read[(size_t)word - 1])) --word;
              // A word that reaches back to the line's start leaves nowhere to break, so the cut
              // stays inside it.
              if (word > start) at = word;
            }
            auto apart = [&](int k) { return k >= end || read[(size_t)k] == ' ' || read[(size_t)k] == 13 || read[(size_t)k] == 10; };
            if (at <= start || apart(at - 1) || apart(at)) return at;
            int begin = at, stretchWidth = 0;
            bool digit = false;
            while (begin > start && !apart(begin - 1)) --begin;
            // Measures the whole stretch, past the cut as well. In "x a.1b" with four letters to a
            // row the cut falls on the "1" at 4; the stretch "a.1b" holds a digit and fits, so it
            // moves whole and the line starts at 2. Without a digit the cut would stay after the
            // full stop.
            for (int k = begin; !apart(k); ++k) {
              stretchWidth += widthOf((BYTE)read[(size_t)k]);
              digit = digit || (read[(size_t)k] >= '0' && read[(size_t)k] <= '9');
            }
            return digit && stretchWidth <= width ? begin : at;
          };
          // The start of the run is preferred, but only if the place found for it lies behind the
          // line's start; otherwise the cut is sought from the overflowing byte itself.
          next = runStart != i && place(runStart) > start ? place(runStart) : place(i);
          // i is greater than start here, so each line moves on by at least one byte and the outer
          // loop ends.
          if (next <= start) next = i;
        }
        x += w;
      }
    }
    if (next < 0) break;
    starts.push_back(next);
    start = next;
  }
  return starts;
}

// Uses the reading starts, not LineStart, because the plain walk counts its offsets in the text as
// read.
std::vector<int> StartsOf(const CCEditText& text) {
  std::vector<int> starts;
  for (int line = 0; line < text.GetLineCount(); ++line) starts.push_back(text.ReadingStart(line));
  return starts;
}

TEST_F(EditTextGrowthTest, LinesAfterEachChangeAgreeWithAPlainWalk) {
  // A fixed seed repeats the same rounds on every run. The numbers are reduced with % and not
  // drawn through the library's distributions, whose results may differ between implementations.
  std::mt19937 random(20261213);
  // CR and LF are separate entries, so lone ones, pairs and reversed pairs all turn up. The blank
  // stands twice to give more places to wrap, and 1 and 5 are marks without width.
  const char alphabet[] = {'a', 'b', 'W', ' ', ' ', '.', '1', 13, 10, 1, 5, (char)200, (char)241, (char)130};
  for (int round = 0; round < 60; ++round) {
    std::vector<int> widths(256);
    // Widths run from 0 to 30 and the window from 0 to 199 pixels, so letters without width and
    // letters wider than the window are both met.
    for (int& w : widths) w = (int)(random() % 31);
    Layout layout;
    layout.leftToRight = (int)(random() % 2);
    layout.wordWrap = random() % 5 != 0;
    layout.width = (int)(random() % 200);
    CCEditText text(0, layout.leftToRight);
    text.SetFontMetrics(widths.data(), 12);
    text.SetClientSize(layout.width, 120);
    text.SetWordWrap(layout.wordWrap);
    auto randomText = [&](int length) {
      std::string s;
      for (int i = 0; i < length; ++i) s.push_back(alphabet[random() % sizeof alphabet]);
      return s;
    };
    text.InsertText(randomText((int)(random() % 3000)).c_str(), 0);
    for (int step = 0; step < 150; ++step) {
      const int length = text.GetTextLength();
      // The length counts the NUL, so the offsets drawn run up to the end of the text and no
      // further. They may also fall inside a CR LF.
      text.MoveCaretTo((int)(random() % (unsigned)length));
      switch (random() % 6) {
        case 0:
          text.InsertText(randomText(1 + (int)(random() % 40)).c_str(), 0);
          break;
        case 1: {
          // Both ends lie at or before the NUL. They may be equal, which tries an empty selection
          // too.
          const int a = (int)(random() % (unsigned)length), b = (int)(random() % (unsigned)length);
          text.SetSel(std::min(a, b), std::max(a, b));
          text.DeleteSelection();
          break;
        }
        case 2:
          text.TypeChar(8);
          break;
        case 3:
          text.TypeChar(16);
          break;
        case 4:
          text.TypeChar(13);
          break;
        default:
          if (random() % 2) text.SetLatinInput(); else text.SetPersianInput();
          text.TypeChar((BYTE)(32 + random() % 95));
          break;
      }
      const std::string content = TextOf(text);
      // Stops at the first difference, since every later step would build on lines that are
      // already wrong; round and step lead back to the edit that caused it.
      ASSERT_EQ(PlainLineStarts(content, widths, layout.width, layout.wordWrap, layout.leftToRight), StartsOf(text))
          << "round " << round << " step " << step;
      const CCEditCaret& caret = text.GetCaret();
      ASSERT_GE(caret.nBufPtr, 0);
      ASSERT_LT(caret.nBufPtr, text.GetTextLength());
      // The caret carries its line's start along with the line number, and an edit has to refresh
      // both together.
      ASSERT_EQ(text.LineStart(caret.nLineNo), caret.nLinePtr);
      ASSERT_LT(text.GetFirstVisibleLine(), text.GetLineCount());
    }
  }
  EXPECT_TRUE(Scratch().empty());
}

}  // namespace

namespace {

// What the frame item reads back from the profile may be anything: a
// stored text with a NUL in it ends there, and a caret, a first line or a
// window size out of all range are brought into the text.
TEST(EditTextTest, StateFromOutsideIsKeptInsideTheText) {
  CCEditText text(0, 0);
  LayOut(text, Layout());
  // Allocated with new[] because the text holds it until TakeBlock returns the block for the
  // delete[] at the end.
  char* block = new char[16];
  // Ten bytes: the nine written here, among them the NUL at offset 2, and the closing NUL. The
  // text keeps what lies before the first one, so its length becomes 3.
  std::memcpy(block, "ab\0cd\r\nef", 10);
  text.LendBlock(block, 16, 10);
  EXPECT_EQ("ab", TextOf(text));
  EXPECT_EQ(3, text.GetTextLength());

  CCEditCaret wild;
  wild.nBufPtr = 2;
  wild.nLineNo = 0x7E000000;
  wild.nLinePtr = -5;
  wild.nPosY = INT_MIN;
  text.SetFirstVisibleLine(INT_MAX);
  text.ValidateCaret(wild);
  EXPECT_EQ(2, text.GetCaret().nBufPtr);
  EXPECT_EQ(0, text.GetCaret().nLineNo);
  EXPECT_EQ(0, text.GetCaret().nLinePtr);
  EXPECT_EQ(0, text.GetFirstVisibleLine());

  text.SetWordWrap(0);
  // Right-to-left lines are placed from the right edge, so the largest possible width puts the sum
  // behind the origin at the limit of an int.
  text.SetClientSize(INT_MAX, INT_MAX);
  EXPECT_GT(text.LineOrigin(), 0) << "the origin of right-to-left lines overflowed";
  int capacity = 0, length = 0;
  delete[] text.TakeBlock(&capacity, &length);
}

}  // namespace

namespace {

// A lam and an alef that an edit brings side by side, as read, become the
// one lam-alef that typing the two gives, and the text saves and comes back
// as it is: the key between them taken by Backspace or Delete, or selected
// and deleted, in both layouts ('g' types the lam, 'h' the alef).
class LamAlefTest : public TempFilesTestBase {};

TEST_F(LamAlefTest, AnEditThatBringsALamAndAnAlefTogetherMakesTheLamAlef) {
  const char* const between[] = {" ", "s", "sk", "\n", " s"};
  for (int leftToRight : {0, 1}) {
    const std::string typedTogether = TypedKeys(leftToRight, "gh");
    ASSERT_EQ(1u, typedTogether.size());
    for (const char* keys : between) {
      const std::string key = keys;
      // Counts stored bytes, not keys: Enter is one key but leaves CR LF, which makes two.
      const int length = (int)TypedKeys(leftToRight, key).size();
      for (const char* how : {"Backspace", "Delete", "selection"}) {
        SCOPED_TRACE(std::string(leftToRight ? "left to right, " : "right to left, ") + "\"" + key + "\" taken by " +
                     how);
        std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
        TypeKeys(text.get(), "g" + key + "h");
        // As read: the lam, the keys between, the alef.
        if (std::string(how) == "Backspace") {
          text->PlaceCaretAsRead(1 + length);
          // Goes by the caret's place and not by the number of keys, because one Backspace takes a
          // whole CR LF. The guard ends the loop if the caret does not move.
          for (int guard = 0; text->CaretReadingPlace() > 1 && guard < 10; ++guard) text->TypeChar(8);
        } else if (std::string(how) == "Delete") {
          text->PlaceCaretAsRead(1);
          // Stops once two letters or fewer are left. For "gskh" the bytes go from 4 to 3 and
          // then, when the lam and alef meet, to 1. A pair that failed to join would also end the
          // loop, so the alef is not deleted by mistake.
          for (int guard = 0; text->GetTextLength() - 1 > 2 && guard < 10; ++guard) text->TypeChar(16);
        } else {
          text->SelectAsRead(1, 1 + length);
          text->DeleteSelection();
        }
        EXPECT_EQ(Hex(typedTogether), Hex(TextOf(*text)));
        EXPECT_NE("(refused)", Saved(leftToRight, TextOf(*text)));
        // The caret stands between the two letters: a key typed goes there.
        EXPECT_TRUE(text->CaretInsideLamAlef());
        // The joined letter has to come apart again around the new key, giving the same bytes as
        // typing the three keys in order.
        text->TypeChar('s');
        EXPECT_EQ(Hex(TypedKeys(leftToRight, "gsh")), Hex(TextOf(*text)));
      }
    }
  }
}

// Backspace behind each letter of a right-to-left line of joined letters
// leaves the forms typing the other keys afresh gives, with either keyboard.
TEST(EditTextShapesTest, BackspaceBehindEachLetterLeavesTheFormsOfTheRestTypedAfresh) {
  const std::string keys = "DMk\\DMk\\F'\\F'k\\v;F']dHb";
  for (int keyboard : {0, 1}) {
    for (size_t place = 1; place <= keys.size(); ++place) {
      SCOPED_TRACE("keyboard " + std::to_string(keyboard) + ", Backspace at " + std::to_string(place));
      std::unique_ptr<CCEditText> text = NewEditorText(0), afresh = NewEditorText(0);
      // Both texts get the same keyboard before any key is typed, so a difference at the end can
      // come only from the Backspace.
      text->SetKeyboardType(keyboard);
      afresh->SetKeyboardType(keyboard);
      TypeKeys(text.get(), keys);
      // One byte for each key is what lets place count both keys and letters as read; a joined
      // pair would shift all the places behind it.
      ASSERT_EQ(keys.size(), TextOf(*text).size());
      text->PlaceCaretAsRead((int)place);
      text->TypeChar(8);
      // Erases from a copy, so keys stays whole for the next place. Backspace behind letter 1
      // removes index 0, hence place - 1.
      TypeKeys(afresh.get(), std::string(keys).erase(place - 1, 1));
      EXPECT_EQ(Hex(TextOf(*afresh)), Hex(TextOf(*text)));
    }
  }
}

}  // namespace
