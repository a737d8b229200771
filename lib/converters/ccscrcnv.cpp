#include "lib/converters/ccscrcnv.h"

#include <array>
#include <cstring>

#include "lib/converters/cccharts.h"
#include "lib/converters/ccdiamap.h"

namespace {

bool InSet(const BYTE* set, BYTE c) {
  // The end of the text belongs to no set here.
  if (c == 0) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

int IndexInSet(const BYTE* set, BYTE c) {
  if (c == 0) return -1;
  for (int i = 0; set[i]; ++i)
    if (set[i] == c) return i;
  return -1;
}

int WriteBytes(char* out, std::initializer_list<BYTE> bytes) {
  int n = 0;
  for (BYTE b : bytes)
    if (b) out[n++] = (char)b;  // a map entry 0 writes nothing
  out[n] = '\0';
  return n;
}

// Glyphs that the copy to L drops: stretch strokes, zero-width and decorative glyphs.
const BYTE kDropped7677[] = {0x08, 0xaf, 0xb0, 0xbe, 0xbf, 0xc0, 0xdf, 0xe0, 0xe1, 0xe2, 0xe3,
                             0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xed, 0xee, 0xef, 0xf0, 0xf1,
                             0xf2, 0xf3, 0};
const BYTE kDropped74[] = {0xdf, 0xe0, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
                           0xe9, 0xee, 0xef, 0xf0, 0xf1, 0xf2, 0xf3, 0xf9, 0xfa, 0};

// Transliteration letters of the Latin fonts and the accented Windows-1252
// letters, and the plain letters a Latin passage copies them as.
const BYTE kLatinSymbols[] = {
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e,
    0x1f, 0x8a, 0x9a, 0x9f, 0xdd, 0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc5, 0xc7, 0xc8, 0xc9, 0xca,
    0xcb, 0xcc, 0xcd, 0xce, 0xcf, 0xd1, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd9, 0xda, 0xdb, 0xdc,
    0xe0, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe7, 0xe8, 0xe9, 0xea, 0xeb, 0xfd, 0xff, 0xec, 0xed,
    0xee, 0xef, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf9, 0xfa, 0xfb, 0xfc, 0};
const char kLatinPlain[] =
    "AaDdHhIiSsTtOoZz"
    "SsYY"
    "AAAAAACEEEEIIIINOOOOOUUUU"
    "aaaaaaceeeeyyiiiinooooouuuu";
static_assert(sizeof(kLatinSymbols) - 1 == 72, "72 transliteration symbols");
static_assert(sizeof(kLatinPlain) - 1 == 72, "72 plain letters");

// Membership of a NUL-terminated byte list, looked up in one step.
struct ByteTable {
  explicit ByteTable(const BYTE* set) {
    for (; *set; ++set) has[*set] = true;
  }
  bool operator[](BYTE c) const { return has[c]; }
  bool has[256] = {};
};

const ByteTable kDroppedTable7677(kDropped7677);

const BYTE kLigatureLam = 0xf1;
const BYTE kScreenAllah = 0xea;

bool IsLamAlefGlyph(BYTE c) { return c >= 0x88 && c <= 0x8f; }
bool IsSecondRowMark(BYTE c) { return c >= 0xd3 && c <= 0xda; }

// The map of type 76 is the chart's copy map; type 77 differs in the plain
// lam-alef, which it writes as lam and alef.
BYTE Map76(BYTE c) { return g_abScreenToLib[c]; }
BYTE Map77(BYTE c) { return (c == 0x88 || c == 0x89) ? 0x83 : g_abScreenToLib[c]; }

int LatinPassage(BYTE c, char* out) {
  int i = IndexInSet(kLatinSymbols, c);
  BYTE first = i >= 0 ? (BYTE)kLatinPlain[i] : c;
  if (c == 0x1c) return WriteBytes(out, {first, 'U'});
  if (c == 0x1d) return WriteBytes(out, {first, 'u'});
  return WriteBytes(out, {first});
}

// Steps shared by types 76 and 77 after their own first rule.
int ConvertScreenGlyph(BYTE c, BYTE next1, char* out, BYTE (*map)(BYTE), bool keepShadda,
                       bool splitPlainLamAlef) {
  if (kDroppedTable7677[c]) {
    out[0] = '\0';
    return 1;
  }
  if (c == kScreenAllah) {
    if (keepShadda) WriteBytes(out, {kLigatureLam, kLigatureLam, 0x0c, 0xf6});
    else WriteBytes(out, {kLigatureLam, kLigatureLam, 0xf6});
    return 1;
  }
  if (IsLamAlefGlyph(c)) {
    bool plain = c == 0x88 || c == 0x89;
    if (IsSecondRowMark(next1)) {
      // The mark written between lam and alef moves between them in L too.
      WriteBytes(out, {kLigatureLam, map(next1), plain ? (BYTE)0x83 : map(c)});
      return 2;
    }
    if (!plain || splitPlainLamAlef) WriteBytes(out, {kLigatureLam, map(c)});
    else WriteBytes(out, {map(c)});
    return 1;
  }
  if (c >= 0xfc) {
    out[0] = '\0';  // beyond the map: nothing
    return 1;
  }
  WriteBytes(out, {map(c)});
  return 1;
}

// The open rows of types 74 and 75 follow the charts: type 74 writes each
// letter glyph as the glyph of A with its letter and form; type 75 gives each
// letter of the screen code the next code of its target, in screen order.
struct GlyphMaps {
  std::array<BYTE, 256> map74{};
  std::array<BYTE, 256> map75{};
};

BYTE SharedPunctuation(BYTE c) {
  switch (c) {
    case 0x01: return '%';
    case 0x02: return '(';
    case 0x03: return ')';
    case 0x04: return '+';
    case 0x05: return '-';
    case 0x06: return '*';
    default: return 0;
  }
}

GlyphMaps BuildGlyphMaps() {
  GlyphMaps maps;
  const CCChartRow* s = GetCodeChart(CHART_S);
  // Type 74: each letter glyph to the glyph of the code A of its letter and form.
  // Type 75: one code for each letter, its glyphs merged, from 0x96 (the
  // alef glyphs before beh take 0x91-0x95 below).
  BYTE next75 = 0x96;
  const char* lastKey = nullptr;
  size_t lastLen = 0;
  for (int c = 0; c < 256; ++c) {
    const CCChartRow& row = s[c];
    BYTE b = (BYTE)c;
    if (row.role == ROLE_CONTROL || row.role == ROLE_SPACE) {
      maps.map74[c] = maps.map75[c] = b;
    } else if (row.role == ROLE_DIGIT) {
      const char* digit = row.key + 5;  // "digitN"
      maps.map74[c] = (BYTE)*digit;
      maps.map75[c] = (BYTE)(0x80 + (*digit - '0'));
    } else if (row.role == ROLE_LETTER || row.role == ROLE_LIGATURE) {
      maps.map74[c] = g_abScreenToA[c];
      if (c < 0x28) continue;  // type 75's alef rows are fixed below
      // Glyphs of one letter are neighbours in the screen code.
      const char* bar = std::strchr(row.key, '|');
      size_t len = bar ? (size_t)(bar - row.key) : std::strlen(row.key);
      if (!lastKey || len != lastLen || std::strncmp(lastKey, row.key, len) != 0) {
        lastKey = row.key;
        lastLen = len;
        ++next75;
      }
      maps.map75[c] = (BYTE)(next75 - 1);
    } else {
      maps.map74[c] = maps.map75[c] = SharedPunctuation(b);
    }
  }
  // Fixed rows of type 74.
  const BYTE alefs74[][2] = {{0x1d, 0x43}, {0x1e, 0x41}, {0x1f, 0x42}, {0x21, 0x44}, {0x22, 0x45},
                             {0x23, 0x46}, {0x24, 0x47}, {0x25, 0x48}, {0x26, 0x49}, {0x27, 0x42},
                             {0x0b, '>'},  {0x0c, '.'},  {0x0e, '#'}};
  for (const auto& r : alefs74) maps.map74[r[0]] = r[1];
  // Fixed rows of type 75: the alef glyphs take the first letter codes.
  const BYTE alefs75[][2] = {{0x1d, 0x91}, {0x21, 0x91}, {0x1e, 0x92}, {0x1f, 0x92}, {0x22, 0x93},
                             {0x23, 0x93}, {0x24, 0x94}, {0x25, 0x94}, {0x26, 0x95}, {0x27, 0x95},
                             {0x06, 0x84}, {0x0c, 0x8b}};
  for (const auto& r : alefs75) maps.map75[r[0]] = r[1];
  return maps;
}

const GlyphMaps& Maps() {
  static const GlyphMaps maps = BuildGlyphMaps();
  return maps;
}

const BYTE kDropped75[] = {0xb0, 0xbe, 0xbf, 0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8,
                           0xc9, 0xca, 0xcb, 0xcc, 0xcd, 0xce, 0xcf, 0xd0, 0xd1, 0xd2, 0xd3, 0xd4,
                           0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xdb, 0xdc, 0xdd, 0xde, 0xdf, 0xe0,
                           0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xed, 0xee,
                           0xef, 0xf0, 0xf1, 0xf2, 0xf3, 0xf9, 0xfa, 0};
static_assert(sizeof(kDropped75) - 1 == 55, "55 dropped glyphs");
// Letters of the type-75 code written with a separate tail, and their tails.
const BYTE kTailLetters75[] = {0x96, 0x97, 0x98, 0x99, 0xa8, 0xaa, 0xac, 0xae, 0xe9, 0xec, 0xed, 0};
const BYTE kTails75[] = {0x8e, 0x8e, 0x8e, 0x8e, 0x8f, 0x8f, 0x8f, 0x8f, 0x8e, 0x8e, 0x8e};

}  // namespace

int ConvertCode74(BYTE c, char* out) {
  if (InSet(kDropped74, c) || c >= 0xfc) {
    out[0] = '\0';
    return 1;
  }
  WriteBytes(out, {Maps().map74[c]});
  return 1;
}

int ConvertCode75(BYTE c, char* out) {
  if (InSet(kDropped75, c) || c >= 0xfc) {
    out[0] = '\0';
    return 1;
  }
  BYTE mapped = Maps().map75[c];
  int tail = IndexInSet(kTailLetters75, mapped);
  if (tail >= 0) WriteBytes(out, {mapped, kTails75[tail]});
  else WriteBytes(out, {mapped});
  return 1;
}

int ConvertCode76(BYTE c, BYTE next1, char* out, int latin) {
  if (latin) {
    LatinPassage(c, out);
    return 1;
  }
  return ConvertScreenGlyph(c, next1, out, Map76, true, false);
}

int ConvertCode77(BYTE c, BYTE next1, char* out, int keep) {
  if (!keep) {
    BYTE mapped = Map77(c);
    if (mapped < 0x18 && c != '\r' && c != '\n') {
      out[0] = '\0';
      return 1;
    }
  }
  return ConvertScreenGlyph(c, next1, out, Map77, keep != 0, true);
}

namespace {

struct DirectMap {
  explicit DirectMap(BYTE (*map)(BYTE)) {
    for (int c = 1; c < 0xfc; ++c) {
      BYTE b = (BYTE)c;
      // The backslash and CR may start markup or a line break that the walk handles.
      if (b == '\\' || b == '\r') continue;
      if (kDroppedTable7677[b] || b == kScreenAllah || IsLamAlefGlyph(b)) continue;
      glyph[c] = map(b);
    }
  }
  BYTE glyph[256] = {};
};

}  // namespace

struct LatinDirectMap {
  LatinDirectMap() {
    for (int c = 1; c < 256; ++c) {
      if (c == '\\' || c == '\r' || c == 0x1c || c == 0x1d) continue;
      int i = IndexInSet(kLatinSymbols, (BYTE)c);
      glyph[c] = i >= 0 ? (BYTE)kLatinPlain[i] : (BYTE)c;
    }
  }
  BYTE glyph[256] = {};
};

const BYTE* GetScreenCopyDirectMap(int type, int latin) {
  static const DirectMap map76(Map76);
  static const DirectMap map77(Map77);
  static const LatinDirectMap latin76;
  if (type == 76) return latin ? latin76.glyph : map76.glyph;
  if (type == 77) return map77.glyph;
  return nullptr;
}
