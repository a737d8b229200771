#include "lib/editor/ccedbyte.h"

// The byte classes are inline in the header.
