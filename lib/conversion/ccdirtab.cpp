#include "lib/conversion/ccdirtab.h"

#include <cstring>
#include <mutex>
#include <optional>

#include "lib/converters/ccconvfm.h"

namespace {

// What the member writes for the byte c when its step holds the values
// given; false when that is not exactly one byte for one input byte, or
// when the member changed the Latin mode.
bool WritesOneByte(const CCConvTypeInfo& row, BYTE prev1, BYTE c, BYTE next1, int latinMode,
                   BYTE* written) {
  const BYTE text[3] = {c, next1, 0};
  char out[CONV_OUT_SIZE];
  int state = latinMode;
  CCConvStepArgs step = {};
  step.prev3 = step.prev2 = ' ';
  step.prev1 = prev1;
  step.pc = text;
  step.next1 = next1;
  step.out = out;
  step.state = &state;
  std::memset(out, 0, sizeof out);
  const int used = row.member(step);
  if (used != 1 || state != latinMode || !out[0] || out[1]) return false;
  *written = (BYTE)out[0];
  return true;
}

// The table of a member that reads no more than row.reads says: a byte is
// in it when the member writes the same one byte for it whatever the values
// of the neighbour it reads.
struct ProbedTable {
  ProbedTable(const CCConvTypeInfo& row, int latinMode) {
    const bool readsNext = row.reads == CONV_READS_BYTE_AND_NEXT;
    const bool readsPrevious = row.reads == CONV_READS_PREVIOUS_AND_BYTE;
    for (int b = 1; b < 256; ++b) {
      BYTE first = 0;
      if (!WritesOneByte(row, ' ', (BYTE)b, 0, latinMode, &first)) continue;
      bool same = true;
      for (int n = 0; n < 256 && same && (readsNext || readsPrevious); ++n) {
        BYTE other = 0;
        same = WritesOneByte(row, readsPrevious ? (BYTE)n : ' ', (BYTE)b, readsNext ? (BYTE)n : 0,
                             latinMode, &other) &&
               other == first;
      }
      if (same) out[b] = first;
    }
  }
  BYTE out[256] = {};
};

// Made on first use: a type that no text is converted with costs nothing.
const BYTE* MadeTable(const CCConvTypeInfo& row, int latinMode) {
  static std::once_flag made[CONV_TYPE_COUNT][2];
  static std::optional<ProbedTable> tables[CONV_TYPE_COUNT][2];
  std::call_once(made[row.type][latinMode],
                 [&] { tables[row.type][latinMode].emplace(row, latinMode); });
  return tables[row.type][latinMode]->out;
}

}  // namespace

const BYTE* GetConvDirectTable(const CCConvTypeInfo& row, int latinMode) {
  if (row.directMap) return row.directMap(latinMode);
  if (row.reads == CONV_READS_CONTEXT || !row.member || row.type < 0 ||
      row.type >= CONV_TYPE_COUNT || (latinMode != 0 && latinMode != 1))
    return nullptr;
  return MadeTable(row, latinMode);
}
