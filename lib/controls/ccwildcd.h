// The file dialog's wildcard rule: "?" takes one character, and "*" takes
// characters only up to the next "." of the name unless the rest of the
// pattern matches earlier; so "*.TXT" matches README.TXT but not A.B.TXT,
// and "*." matches names without a dot. Both texts are compared as given:
// callers upper-case them first.
#pragma once

#include <cstddef>

bool WildcardMatch(const char* pattern, const char* name);
// One "*" at pattern[i]: moves i and j past what the star takes and answers
// whether matching may go on from there.
bool WildcardStar(const char* pattern, size_t& i, const char* name, size_t& j);
