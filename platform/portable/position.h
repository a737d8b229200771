// POSITION: the opaque place of an element in a list, as the class library's
// lists and list controls hand it out. Only the container that issued it can
// interpret it; null means "no element".
#pragma once

struct PositionOpaque;
typedef PositionOpaque* POSITION;
