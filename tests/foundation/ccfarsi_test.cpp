// Letter joining of typed text: an edit buffer fed key by key through the
// joiner, as the single-line edit control does, and single steps of the rules.
#include "lib/foundation/ccfarsi.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/diagcapture.h"

namespace {

// Screen codes of the letters the tests type (key: letter).
const BYTE kBehIso = 0x28, kBehFin = 0x29, kBehMed = 0x2a, kBehIni = 0x2b;  // f
const BYTE kAlefIso = 30, kAlefFin = 31;                                    // h
const BYTE kSadFin = 91, kSadMed = 248, kSadIni = 93;                       // w
const BYTE kLamMed = 134, kLamIni = 135;                                    // g

// An edit buffer with a caret, typed into as the edit control would.
class TypedText {
 public:
  explicit TypedText(bool finalForms = false) : finalForms_(finalForms) {}
  void Type(int key) {
    BYTE a = caret_ >= 2 ? text_[caret_ - 2] : 0;
    BYTE P = caret_ >= 1 ? text_[caret_ - 1] : 0;
    BYTE X = (BYTE)key;
    BYTE R = caret_ < text_.size() ? text_[caret_] : 0;
    BYTE extra = finalForms_ ? g_Farsi.JoinTypedKeyMapFinal(a, &P, &X, &R)
                             : g_Farsi.JoinTypedKeyMap(a, &P, &X, &R);
    if (P) text_[caret_ - 1] = P;
    if (R) text_[caret_] = R;
    for (BYTE c : {X, extra})
      if (c) text_.insert(text_.begin() + (long)caret_++, c);
  }
  void Type(const char* keys) {
    for (; *keys; ++keys) Type((BYTE)*keys);
  }
  void MoveCaret(size_t at) { caret_ = at; }
  const std::vector<BYTE>& Codes() const { return text_; }

 private:
  bool finalForms_;
  std::vector<BYTE> text_;
  size_t caret_ = 0;
};

using Codes = std::vector<BYTE>;

TEST(LetterJoining, WordTypedLetterByLetter) {
  TypedText t;
  t.Type('f');
  EXPECT_EQ(t.Codes(), Codes({kBehIni}));
  t.Type('f');
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kBehMed}));  // the first one stays
  t.Type('f');
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kBehMed, kBehMed}));
  t.Type(' ');  // closes the word and inserts nothing
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kBehMed, kBehFin}));
  t.Type(' ');  // a second space is a blank
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kBehMed, kBehFin, 32}));
  t.Type('f');
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kBehMed, kBehFin, 32, kBehIni}));
}

TEST(LetterJoining, NonJoiningLetters) {
  // Alef joins the letter before it and never the one after.
  TypedText t;
  t.Type("fhf");
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kAlefFin, kBehIni}));
  TypedText start;
  start.Type('h');
  EXPECT_EQ(start.Codes(), Codes({kAlefIso}));
  // At the start of the text an alef stays isolated and leaves an isolated
  // letter after the caret alone.
  BYTE P = 0, X = 'h', R = kBehIso;
  g_Farsi.JoinTypedKeyMap(0, &P, &X, &R);
  EXPECT_EQ(X, kAlefIso);
  EXPECT_EQ(R, 0);
  // A neutral code (the digit eight of the screen code, 23) ends the word
  // before it: the medial letter becomes final.
  TypedText neutral;
  neutral.Type("ff8");
  EXPECT_EQ(neutral.Codes(), Codes({kBehIni, kBehFin, 23}));
}

TEST(LetterJoining, SpaceBetweenJoinedLetters) {
  TypedText t;
  t.Type("ffff");
  t.MoveCaret(2);
  t.Type(' ');
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kBehFin, kBehIni, kBehMed}));
}

TEST(LetterJoining, LetterWithMovedMedialForm) {
  TypedText t;
  t.Type("fw");
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kSadMed}));
  t.Type(' ');
  EXPECT_EQ(t.Codes(), Codes({kBehIni, kSadFin}));
  // A backspace that brings it next to a letter again joins the two.
  BYTE P = kSadFin, X = 8, R = kBehIni;
  g_Farsi.JoinTypedKeyMap(kBehIni, &P, &X, &R);
  EXPECT_EQ(P, kSadMed);
  EXPECT_EQ(R, kBehMed);
  EXPECT_EQ(X, 0);
  TypedText alone;
  alone.Type('w');
  EXPECT_EQ(alone.Codes(), Codes({kSadIni}));
}

TEST(LetterJoining, LamFusesWithAlef) {
  TypedText t;
  t.Type("gh");
  EXPECT_EQ(t.Codes(), Codes({136}));
  TypedText joined;
  joined.Type("fg");
  EXPECT_EQ(joined.Codes(), Codes({kBehIni, kLamMed}));
  joined.Type('h');
  EXPECT_EQ(joined.Codes(), Codes({kBehIni, 137}));
  (void)kLamIni;
}

TEST(LetterJoining, KeysThatChangeNothing) {
  for (int key : {13, 27, 251, 200}) {
    BYTE P = kBehMed, X = (BYTE)key, R = kBehMed;
    EXPECT_EQ(g_Farsi.JoinTypedKeyMap(kBehIni, &P, &X, &R), 0) << key;
    EXPECT_EQ(X, 0) << key;
    EXPECT_EQ(P, 0) << key;
    EXPECT_EQ(R, 0) << key;
  }
}

TEST(LetterJoining, FinalFormMode) {
  // Text mode 2: a space is returned as the extra character instead.
  BYTE P = 0, X = ' ', R = 0;
  EXPECT_EQ(g_Farsi.JoinTypedKeyMapFinal(0, &P, &X, &R), 32);
  EXPECT_EQ(X, 0);
  P = kBehMed, X = ' ', R = 0;
  EXPECT_EQ(g_Farsi.JoinTypedKeyMapFinal(kBehIni, &P, &X, &R), 0);
  EXPECT_EQ(P, kBehFin);
  // An alef typed before a letter joins the isolated letter before it.
  P = kBehIso, X = 'h', R = kBehIso;
  g_Farsi.JoinTypedKeyMapFinal(0, &P, &X, &R);
  EXPECT_EQ(P, kBehIni);
  EXPECT_EQ(X, kAlefFin);
}

TEST(LetterJoining, Modes) {
  EXPECT_EQ(g_Farsi.GetMode(), 0);
  CCFarsi farsi;
  farsi.SetMode(1);
  EXPECT_EQ(farsi.GetMode(), 1);
  BYTE P = 0, X = '4', R = 0;
  farsi.JoinTypedKeyMap(0, &P, &X, &R);
  EXPECT_EQ(X, 0x1a);  // the second glyph of four
  DiagCapture diag;
  farsi.SetMode(9);
  EXPECT_EQ(farsi.GetMode(), 1);
  EXPECT_TRUE(diag.Contains("keyboard map"));
}

TEST(TwoShapeJoining, SpaceClosesTheLetter) {
  BYTE P = 0, X = 'f', R = 0;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  const BYTE behJoined = X;
  EXPECT_TRUE(CCFarsi::IsJoiningLetter(behJoined));
  P = behJoined, X = ' ', R = 0;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  EXPECT_EQ(X, 32);
  EXPECT_EQ(P, behJoined - 1);
  // Yeh after a letter that does not join it takes its isolated form.
  P = 254, X = ' ', R = 0;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  EXPECT_EQ(P, 250);
  P = 254, X = ' ', R = 0;
  g_Farsi.JoinTyped(behJoined, &P, &X, &R);
  EXPECT_EQ(P, 252);
  // Lam and alef fuse.
  P = 241, X = 'h', R = 0;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  EXPECT_EQ(X, 240);
  // In text mode 2 the last letter of a word takes its final form.
  P = 0, X = 'f', R = 0;
  g_Farsi.JoinTypedFinal(0, &P, &X, &R);
  EXPECT_EQ(X, behJoined - 1);
  // A key above 126 changes nothing.
  P = behJoined, X = 200, R = 0;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  EXPECT_EQ(X, 0);
  EXPECT_EQ(P, 0);
}

// The two-shape code is the library code: the letters' joining codes and
// the codes of their other forms. A buffer typed into through JoinTyped.
Codes TypeTwoShape(const char* keys, bool finalForms = false) {
  Codes text;
  for (; *keys; ++keys) {
    BYTE a = text.size() >= 2 ? text[text.size() - 2] : 0;
    BYTE P = text.empty() ? 0 : text.back();
    BYTE X = (BYTE)*keys, R = 0;
    finalForms ? g_Farsi.JoinTypedFinal(a, &P, &X, &R) : g_Farsi.JoinTyped(a, &P, &X, &R);
    if (P) text.back() = P;
    if (X) text.push_back(X);
  }
  return text;
}

TEST(TwoShapeJoining, WordTypedLetterByLetter) {
  // beh, alef, ain, beh: the alef and the ain join the letter before; the
  // space closes the last letter.
  EXPECT_EQ(TypeTwoShape("fhuf"), Codes({0x8e, 0x83, 0xaf, 0x8e}));
  EXPECT_EQ(TypeTwoShape("fuf"), Codes({0x8e, 0xe2, 0x8e}));
  EXPECT_EQ(TypeTwoShape("fu "), Codes({0x8e, 0xae, 0x20}));
  EXPECT_EQ(TypeTwoShape("u "), Codes({0xad, 0x20}));
  // A non-joining letter after a joined one closes it: beh, hamza.
  EXPECT_EQ(TypeTwoShape("fM"), Codes({0x8d, 0x84}));
  // Yeh at the word's end: dotless final after a joiner, alone after alef.
  EXPECT_EQ(TypeTwoShape("fd "), Codes({0x8e, 0xfc, 0x20}));
  EXPECT_EQ(TypeTwoShape("hd "), Codes({0x82, 0xfa, 0x20}));
  // Text mode 2 closes a letter typed at the end: ain's initial code gives
  // its isolated one, tah (one code for every form) stays.
  EXPECT_EQ(TypeTwoShape("u", true), Codes({0xad}));
  EXPECT_EQ(TypeTwoShape("x", true), Codes({0xab}));
}

TEST(TwoShapeJoining, DeletingTheJoinerFreesTheNextLetter) {
  // The caller has removed the beh between an unjoined beh and an alef
  // joined to it.
  BYTE P = 0x8d, X = 8, R = 0x83;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  EXPECT_EQ(X, 0);
  EXPECT_EQ(R, 0x82);
  // With a joining letter before the caret the alef stays joined.
  P = 0x8e, X = 8, R = 0x82;
  g_Farsi.JoinTyped(0, &P, &X, &R);
  EXPECT_EQ(R, 0x83);
}

TEST(TwoShapeJoining, NullPointersAreRefused) {
  DiagCapture diag;
  BYTE X = 'f';
  EXPECT_EQ(g_Farsi.JoinTyped(0, nullptr, &X, nullptr), 0);
  EXPECT_EQ(g_Farsi.JoinTypedKeyMap(0, nullptr, &X, nullptr), 0);
  EXPECT_EQ(diag.Failures(), 2);
}

}  // namespace
