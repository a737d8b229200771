// Edits that must give the text back: a key or a paste over a selection, a
// deletion followed by typing the same keys again, a Cut and a Paste at
// once, wherever a lam and an alef stand beside what is edited; a
// replacement of a string by itself; and a long run of edits whose letters
// must end in the forms typing the result afresh gives. Key strings start
// in the Persian input ('`' Latin, '~' Persian again, '\n' Enter); the
// places are reading places of the text as the editor keeps it read.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/editor/ccedjoin.h"
#include "lib/editor/ccedtext.h"
#include "tests/editor/edtestutl.h"

namespace {

const char* const kLayoutNames[] = {"right to left", "left to right"};

// The caret to a reading place as a click brings it there: at the first
// edge of the lines whose place as read it is.
void CaretToPlace(CCEditText* text, int place) {
  text->SetSelection(-1, -1);
  const int sign = text->IsLeftToRight() ? 1 : -1;
  for (int line = 0; line < text->GetLineCount(); ++line) {
    const int edges = (int)text->ShownLine(line).size();
    for (int k = 0; k <= edges; ++k) {
      text->MoveCaretTo(text->LineStart(line));
      text->CaretFromX(text->LineOrigin() + sign * 10 * k);
      if (text->CaretReadingPlace() == place) return;
    }
    // A hard line's start as read, where a key left the caret drawn there
    // for another place.
    text->MoveCaretHome(line);
    if (text->CaretReadingPlace() == place) return;
  }
  FAIL() << "no edge of the lines stands for the place " << place;
}

enum class Edit { TypeOver, DeleteThenType, CutThenPaste, BackspaceThenType, DeleteKeyThenType, PasteOver };

struct EditCase {
  const char* keys;
  int from, to;  // the stretch selected, or the caret's place where equal
  Edit edit;
  const char* typed;   // the keys typed after the edit, or pasted over
  const char* afresh;  // the keys that type the result
};

class KeptEditsTest : public TempFilesTestBase {};

TEST_F(KeptEditsTest, EditsWhereALamAndAnAlefMeetGiveTheTextItsKeysType) {
  // "ldg hlhk" is "mil aman": a lam, a blank, an alef. "gkh": a lam, a
  // letter and an alef, which the letter's removal brings together.
  const EditCase cases[] = {
      {"ldg hlhk", 3, 4, Edit::TypeOver, "`XY~", "ldg`XY~hlhk"},
      {"ldg hlhk", 3, 4, Edit::DeleteThenType, "`XY~", "ldg`XY~hlhk"},
      {"ldg hlhk", 3, 4, Edit::DeleteThenType, " ", "ldg hlhk"},
      {"ldg hlhk", 3, 4, Edit::CutThenPaste, "", "ldg hlhk"},
      {"ldg hlhk", 2, 5, Edit::DeleteThenType, "g h", "ldg hlhk"},
      {"ldg hlhk", 2, 5, Edit::CutThenPaste, "", "ldg hlhk"},
      {"gkh", 1, 2, Edit::TypeOver, "`XY~", "g`XY~h"},
      {"gkh", 1, 2, Edit::TypeOver, "j", "gjh"},
      {"gkh", 1, 2, Edit::DeleteThenType, "k", "gkh"},
      {"gkh", 1, 2, Edit::DeleteThenType, "\n", "g\nh"},
      {"gkh", 1, 2, Edit::DeleteThenType, "12", "g12h"},
      {"gkh", 1, 2, Edit::CutThenPaste, "", "gkh"},
      {"gkh", 1, 2, Edit::PasteOver, "", "gkh"},
      {"gkh", 2, 2, Edit::BackspaceThenType, "k", "gkh"},
      {"gkh", 1, 1, Edit::DeleteKeyThenType, "k", "gkh"},
      // Inside the lam-alef Backspace takes the lam, Delete the alef.
      {"gkh", 1, 2, Edit::DeleteThenType, "\b", "h"},
      {"gkh", 1, 2, Edit::DeleteThenType, "\x10", "g"},
      {"gkh", 1, 2, Edit::DeleteThenType, "\b\x10", ""},
      // A line end between them.
      {"g\nh", 3, 3, Edit::BackspaceThenType, "\n", "g\nh"},
      {"g\nh", 1, 1, Edit::DeleteKeyThenType, " ", "g h"},
      // A lam typed in front of an alef: the next key goes between them.
      {"h", 0, 0, Edit::DeleteThenType, "gk", "gkh"},
      // Behind a lam-alef Backspace takes the alef, in front of it Delete
      // the lam: each is two letters.
      {"gh", 1, 1, Edit::BackspaceThenType, "", "g"},
      {"gh", 1, 1, Edit::BackspaceThenType, "h", "gh"},
      {"kgh", 1, 1, Edit::DeleteKeyThenType, "", "kh"},
      {"kgh", 1, 1, Edit::DeleteKeyThenType, "g", "kgh"},
  };
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    for (const EditCase& c : cases) {
      SCOPED_TRACE(std::string(kLayoutNames[leftToRight]) + ", keys \"" + c.keys + "\", " + std::to_string(c.from) +
                   ".." + std::to_string(c.to) + ", then \"" + c.typed + "\"");
      std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
      TypeKeys(text.get(), c.keys);
      text->SetPersianInput();
      if (c.from == c.to) {
        CaretToPlace(text.get(), c.from);
      } else {
        CaretToPlace(text.get(), c.to);
        text->SelectAsRead(c.from, c.to);
      }
      switch (c.edit) {
        case Edit::TypeOver:
          break;
        case Edit::DeleteThenType:
          text->DeleteSelection();
          break;
        case Edit::CutThenPaste: {
          const std::string clip = text->CopiedText();
          text->DeleteSelection();
          text->PasteCopied(clip);
          break;
        }
        case Edit::PasteOver:
          text->PasteCopied(text->CopiedText());
          break;
        case Edit::BackspaceThenType:
          text->TypeChar(8);
          break;
        case Edit::DeleteKeyThenType:
          text->TypeChar(16);
          break;
      }
      TypeKeys(text.get(), c.typed);
      EXPECT_EQ(Hex(TypedKeys(leftToRight, c.afresh)), Hex(TextOf(*text)));
      EXPECT_EQ(Saved(leftToRight, TypedKeys(leftToRight, c.afresh)), Saved(leftToRight, TextOf(*text)));
    }
  }
}

// Where an edit brings the two letters together the caret stays between
// them, drawn in the middle of the lam-alef, and a move takes it out.
TEST_F(KeptEditsTest, TheCaretBetweenALamAndAnAlefIsDrawnInTheMiddleOfTheirGlyph) {
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    SCOPED_TRACE(kLayoutNames[leftToRight]);
    std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
    TypeKeys(text.get(), "gkh");
    CaretToPlace(text.get(), 2);
    text->TypeChar(8);
    ASSERT_EQ(std::string(1, (char)CCEditJoiner::LAM_ALEF), TextOf(*text));
    EXPECT_TRUE(text->CaretInsideLamAlef());
    const int sign = leftToRight ? 1 : -1;
    EXPECT_EQ(text->LineOrigin() + sign * 5, text->GetCaret().nPosX);
    // A step either way passes one of the two letters: to an edge of the
    // glyph.
    text->StepForward();
    EXPECT_FALSE(text->CaretInsideLamAlef());
    EXPECT_EQ(text->LineOrigin() + sign * 10, text->GetCaret().nPosX);
    // Shift from inside takes the glyph whole, either way.
    for (bool towardEnd : {false, true}) {
      text = NewEditorText(leftToRight);
      TypeKeys(text.get(), "kgkh");
      CaretToPlace(text.get(), 3);
      text->SelectAsRead(2, 3);
      text->DeleteSelection();
      ASSERT_TRUE(text->CaretInsideLamAlef()) << Hex(TextOf(*text));
      const CCEditText::SelectionEnd anchor = text->SelectionAnchorEnd();
      if (towardEnd)
        text->StepForward();
      else
        text->StepBack();
      text->SelectFrom(anchor);
      EXPECT_EQ(1, text->GetSelFrom());
      EXPECT_EQ(2, text->GetSelTo());
    }
  }
}

// Replace All replaces only what reads as the string: where the bytes cross
// the edge of a run against the line's direction they read as other text.
TEST_F(KeptEditsTest, ReplaceAllTakesOnlyWhatReadsAsTheString) {
  struct Case {
    int leftToRight;
    const char* keys;
    int start, length;  // the string: bytes of the text as kept
    const char* replacement;  // keys typed alone give its bytes
    int count;
    const char* afresh;
  };
  const Case cases[] = {
      // Three Persian letters and the blank and letter that begin the
      // Latin run after them as kept: they read apart.
      {0, "ksd `ab 12 cd~ kd `xy", 0, 5, nullptr, 0, "ksd `ab 12 cd~ kd `xy"},
      {0, "ksd `ab 12 cd~ kd `xy", 0, 3, nullptr, 1, "ksd `ab 12 cd~ kd `xy"},
      {0, "ksd `ab 12 cd~ kd `xy", 0, 3, "gh", 1, "gh `ab 12 cd~ kd `xy"},
      {0, "ksd `ab 12 cd~ kd `xy", 4, 2, nullptr, 1, "ksd `ab 12 cd~ kd `xy"},
      {1, "`ab ~ksd kd~ `12 cd", 2, 3, nullptr, 0, "`ab ~ksd kd~ `12 cd"},
      {1, "`ab ~ksd kd~ `12 cd", 0, 3, nullptr, 1, "`ab ~ksd kd~ `12 cd"},
      {1, "`ab ~ksd kd~ `12 cd", 0, 2, "`xy", 1, "`xy ~ksd kd~ `12 cd"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CCEditText> text = NewEditorText(c.leftToRight);
    TypeKeys(text.get(), c.keys);
    const std::string kept = TextOf(*text);
    ASSERT_LE((size_t)(c.start + c.length), kept.size());
    const std::string find = kept.substr((size_t)c.start, (size_t)c.length);
    const std::string replacement = c.replacement ? TypedKeys(c.leftToRight, c.replacement) : find;
    SCOPED_TRACE(std::string(kLayoutNames[c.leftToRight]) + ", keys \"" + c.keys + "\", " + Hex(find) + "by " +
                 Hex(replacement));
    EXPECT_EQ(c.count, text->ReplaceAll(find.c_str(), replacement.c_str()));
    EXPECT_EQ(Hex(TypedKeys(c.leftToRight, c.afresh)), Hex(TextOf(*text)));
  }
}

// Right to left, Latin runs with numbers, signs and addresses between
// Persian words: each string of a run's bytes as kept replaced by itself
// changes nothing; replaced by another, it is replaced at each place
// Replace takes, and where that is one place, as Replace replaces it.
TEST_F(KeptEditsTest, ReplaceAllIsReplaceAtEachPlace) {
  const char* const texts[] = {
      "ksd `ab 12 cd~ kd",
      "ksd `C:\\Program Files\\x 2.5~ kd",
      "ksd `www.example.com/a-b?q=1~ kd",
      "ksd `v2.5 (beta), 10:30~ kd",
      "ksd `user@example.com 1,250.75~ kd fv 3/4",
  };
  // (Of letters no text here holds, so that the search from a replacement
  // on finds nothing in it.)
  const char* const others[] = {"X", "K_W8"};
  int compared = 0;
  for (const char* keys : texts) {
    const std::string kept = TypedKeys(0, keys);
    // The run: the bytes between the first and the last Latin ones.
    const size_t first = kept.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const size_t last = kept.find_last_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ASSERT_NE(std::string::npos, first) << keys;
    for (size_t start = first == 0 ? 0 : first - 1; start <= last; ++start)
      for (size_t end = start + 1; end <= last + 2 && end <= kept.size(); ++end) {
        const std::string find = kept.substr(start, end - start);
        if (find.find('\0') != std::string::npos) continue;
        SCOPED_TRACE(std::string("keys \"") + keys + "\", " + Hex(find));
        std::unique_ptr<CCEditText> same = EditorTextHolding(0, kept);
        same->ReplaceAll(find.c_str(), find.c_str());
        EXPECT_EQ(Hex(kept), Hex(TextOf(*same))) << "replaced by itself";
        for (const char* other : others) {
          std::unique_ptr<CCEditText> all = EditorTextHolding(0, kept), each = EditorTextHolding(0, kept);
          const int count = all->ReplaceAll(find.c_str(), other);
          // The places Replace takes, from the text's start on as found
          // (one it refuses, whose bytes read apart, is passed by a byte),
          // replaced from the last back so that the offsets before hold.
          std::vector<size_t> places;
          for (size_t at = kept.find(find); at != std::string::npos;) {
            std::unique_ptr<CCEditText> probe = EditorTextHolding(0, kept);
            probe->SetSel((int)at, (int)(at + find.size()));
            const bool takes = probe->Replace(find.c_str(), other) == 1;
            if (takes) places.push_back(at);
            at = kept.find(find, at + (takes ? find.size() : 1));
          }
          EXPECT_EQ((int)places.size(), count) << "by \"" << other << "\"";
          // Where it takes one place, the same edit. (Replaced one by one,
          // several places in a run change each other's layout and so
          // their offsets: there the one edit is the measure.)
          if (places.size() != 1) continue;
          each->SetSel((int)places[0], (int)(places[0] + find.size()));
          EXPECT_EQ(1, each->Replace(find.c_str(), other));
          EXPECT_EQ(Hex(TextOf(*each)), Hex(TextOf(*all))) << "by \"" << other << "\"";
          ++compared;
        }
      }
  }
  std::printf("%d strings replaced both ways\n", compared);
}

// A long run of edits on one line: Delete, Backspace, keys typed at a
// place and over a stretch, copies pasted elsewhere; the letters end in the
// forms typing the result gives.
TEST_F(KeptEditsTest, AfterManyEditsEachLetterHasTheFormTypingTheTextGives) {
  std::unique_ptr<CCEditText> text = NewEditorText(0);
  text->SetKeyboardType(0);
  text->SetClientSize(840, 4000);
  TypeKeys(text.get(), "tckDGjsF'jrv;ldH'");
  enum Kind { DELETE_AT, BACKSPACE_AT, TYPE_AT, TYPE_OVER, COPY_PASTE };
  struct Act {
    Kind kind;
    int a, b, c;
    char key;
  };
  const Act acts[] = {
      {DELETE_AT, 16, 0, 0, 0},    {TYPE_OVER, 6, 7, 0, 'k'},   {TYPE_AT, 16, 0, 0, 'b'},
      {COPY_PASTE, 2, 4, 14, 0},   {BACKSPACE_AT, 6, 0, 0, 0},  {TYPE_AT, 6, 0, 0, '\\'},
      {COPY_PASTE, 6, 10, 13, 0},  {TYPE_AT, 9, 0, 0, '['},     {TYPE_OVER, 0, 2, 0, 's'},
      {TYPE_OVER, 16, 19, 0, ']'}, {BACKSPACE_AT, 14, 0, 0, 0}, {COPY_PASTE, 4, 6, 10, 0},
      {TYPE_AT, 3, 0, 0, 'M'},     {DELETE_AT, 0, 0, 0, 0},     {BACKSPACE_AT, 13, 0, 0, 0},
      {TYPE_AT, 7, 0, 0, 'l'},     {COPY_PASTE, 0, 3, 3, 0},    {DELETE_AT, 6, 0, 0, 0},
      {DELETE_AT, 9, 0, 0, 0},     {BACKSPACE_AT, 12, 0, 0, 0}, {BACKSPACE_AT, 19, 0, 0, 0},
      {COPY_PASTE, 15, 17, 7, 0},  {TYPE_AT, 4, 0, 0, '\\'},    {BACKSPACE_AT, 14, 0, 0, 0},
      {COPY_PASTE, 10, 11, 8, 0},  {BACKSPACE_AT, 1, 0, 0, 0},
  };
  for (const Act& act : acts) {
    switch (act.kind) {
      case DELETE_AT:
      case BACKSPACE_AT:
      case TYPE_AT:
        CaretToPlace(text.get(), act.a);
        text->TypeChar(act.kind == DELETE_AT ? (BYTE)16 : act.kind == BACKSPACE_AT ? (BYTE)8 : (BYTE)act.key);
        break;
      case TYPE_OVER:
        text->SetSel(act.a, act.b);
        text->TypeChar((BYTE)act.key);
        break;
      case COPY_PASTE: {
        text->SetSel(act.a, act.b);
        const std::string clip = text->CopiedText();
        text->SetSel(act.c, act.c);
        text->PasteCopied(clip);
        break;
      }
    }
  }
  EXPECT_EQ(Hex(TypedKeys(0, "DMk\\DMk\\F'\\F'k\\v;F']dHb")), Hex(TextOf(*text)));
}

}  // namespace
