// Drives a conversion type in the converter tests as the converter object
// does, so that no test sets the converters' shared state by hand: the
// neighbour bytes of each position, the start of the text, the run buffer
// and the end-of-input flag, the conversion's Latin mode (the converters'
// state), the alternative mode (their option) and the string conversion's
// last argument. A converter test is a table of ConvCase rows checked with
// ExpectConversions, or steps and walks of a ConvDriver.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/cctyptab.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccdigrun.h"

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += (char)b;
  return s;
}

// The output and result of one call of a per-character converter.
struct ConvStep {
  std::string out;
  int used;
};

// One row of a converter's table: the type, the input, the expected output
// and what the row shows.
struct ConvCase {
  int type;
  std::string in, out;
  const char* why;
};

class ConvDriver {
 public:
  // Whether the text handed to Step ends the input or is a chunk of a file
  // that more input follows (a run that reaches its end then waits).
  enum Input { LAST_INPUT, MORE_INPUT };

  // A conversion of type with an empty run buffer, the Latin mode 0, the
  // alternative mode 0 and the last argument 0.
  explicit ConvDriver(int type) : type_(type) { ResetConvRun(); }

  ConvDriver& AltMode(int altMode) {
    altMode_ = altMode;
    return *this;
  }
  // The Latin mode a walk or a conversion starts from, and the state of the
  // next step.
  ConvDriver& LatinMode(int latinMode) {
    latinMode_ = state_ = latinMode;
    return *this;
  }
  ConvDriver& Extra(int extra) {
    extra_ = extra;
    return *this;
  }

  // One call of the type's per-character converter (its row in the type
  // table, as the converter object calls it) at position at of text, in the
  // state that the earlier steps left. The output must end within the work
  // buffer.
  ConvStep Step(const std::string& text, size_t at = 0, Input input = LAST_INPUT) {
    const CCConvTypeInfo& info = GetConvTypeInfo(type_);
    if (!info.member || at >= text.size()) {
      ADD_FAILURE() << "type " << type_ << ": no per-character converter, or no byte at " << at;
      return {std::string(), -1};
    }
    g_bConvFinal = input == LAST_INPUT ? 1 : 0;
    const BYTE* const start = (const BYTE*)text.c_str();
    const BYTE* const saved = g_pConvTextStart;
    g_pConvTextStart = start;
    // Bytes that no converter writes: every converter writes its NUL, even
    // when it writes nothing else.
    char out[CONV_OUT_SIZE];
    std::memset(out, 'Z', sizeof out);
    CCConvStepArgs args = {};
    args.out = out;
    args.state = &state_;
    args.option = altMode_;
    args.extra = extra_;
    args.MoveTo(start, start + at);
    const int used = info.member(args);
    g_pConvTextStart = saved;
    const char* nul = (const char*)std::memchr(out, '\0', sizeof out);
    EXPECT_NE(nul, nullptr) << "type " << type_ << " at " << at << ": no NUL in the work buffer";
    return {nul ? std::string(out, (size_t)(nul - out)) : std::string(), used};
  }

  // The whole text position by position, from the Latin mode set, as the
  // string conversion walks it. A converter may hand a position back (result
  // 0) only after it changed the state, and not three times in a row; else
  // the test fails and the walk stops there.
  std::string Walk(const std::string& text) {
    ResetConvRun();
    state_ = latinMode_;
    std::string result;
    int handedBack = 0;
    for (size_t at = 0; at < text.size();) {
      const int before = state_;
      const ConvStep step = Step(text, at);
      if (step.used == 0 && state_ != before && handedBack < 2) {
        ++handedBack;
        continue;
      }
      if (step.used <= 0) {
        ADD_FAILURE() << "type " << type_ << " at " << at << ": result " << step.used
                      << (state_ == before ? " without a change of state" : " again");
        break;
      }
      handedBack = 0;
      result += step.out;
      at += (size_t)step.used;
    }
    return result;
  }

  // The text through the converter object's string conversion; empty, with a
  // test failure, when the conversion fails.
  std::string Convert(const std::string& text) const {
    std::vector<char> buffer(text.size() * 64 + 4096);
    const int n = g_Convert.Convert(text.c_str(), buffer.data(), (int)buffer.size(), type_, altMode_,
                                    latinMode_, extra_);
    EXPECT_GE(n, 0) << "type " << type_;
    if (n < 0) return std::string();
    EXPECT_EQ((size_t)n, std::strlen(buffer.data())) << "type " << type_;
    return buffer.data();
  }

  // The Latin mode that the steps left.
  int State() const { return state_; }
  // Whether a run waits in the shared run buffer for more input.
  static bool RunPending() { return g_szConvRun[0] != '\0'; }
  // Whether the shared end-of-input flag says the input is complete.
  static bool InputComplete() { return g_bConvFinal == 1; }

 private:
  int type_;
  int altMode_ = 0;
  int latinMode_ = 0;
  int extra_ = 0;
  int state_ = 0;
};

// The source through the converter object with the given type.
inline std::string ConvertThrough(const std::string& source, int type) {
  return ConvDriver(type).Convert(source);
}

// Checks each row of a converter's table through the converter object.
template <class Rows>
void ExpectConversions(const Rows& rows) {
  for (const ConvCase& row : rows)
    EXPECT_EQ(ConvertThrough(row.in, row.type), row.out) << row.type << " " << row.why;
}
