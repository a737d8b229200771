/*
 * Matches a name against a pattern with two functions that call each other: WildcardMatch compares
 * character by character and hands each star to WildcardStar, which moves both positions on so
 * that the comparison can resume there.
 */
#include "lib/controls/ccwildcd.h"

#include <cstring>

bool WildcardMatch(const char* p, const char* s) {
  size_t i = 0, j = 0;
  bool ok = true;
  while (p[i] && s[j] && ok) {
    if (p[i] == '*') {
      ok = WildcardStar(p, i, s, j);
    } else if (p[i] == '?') {
      ++i;
      ++j;
    } else {
      ok = p[i] == s[j];
      ++i;
      ++j;
    }
  }
  while (ok && p[i] == '*') ++i;
  // A pattern that ends in "." stands for "no extension".
  if (!s[j] && std::strcmp(p + i, ".") == 0) return true;
  return ok && !p[i] && !s[j];
}

bool WildcardStar(const char* p, size_t& i, const char* s, size_t& j) {
  bool r = true;
  ++i;
  while (s[j] && (p[i] == '?' || p[i] == '*')) {
    if (p[i] == '?') ++j;
    ++i;
  }
  while (p[i] == '*') ++i;
  if (!s[j]) return !p[i];
  if (!WildcardMatch(p + i, s + j)) {
    for (;;) {
      ++j;
      while (s[j] != p[i] && s[j] && s[j] != '.') ++j;
      if (s[j] == '.') {
        r = true;  // the star stops at the dot; the caller compares on
        break;
      }
      if (!s[j]) {
        r = false;
        break;
      }
      if (WildcardMatch(p + i, s + j)) break;
    }
  }
  // A star that ends the pattern has taken the rest of the name, as with * and README, although
  // the search found no match.
  if (!p[i] && !s[j]) r = true;
  return r;
}
