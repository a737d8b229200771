#include "lib/foundation/ccrect.h"

// The platform rectangle's own inflate and offset do the arithmetic, so both
// builds agree on what happens at the edges of the coordinate range.

CCRect& CCRect::Inflate(int dx, int dy) {
  InflateRect(dx, dy);
  return *this;
}

CCRect CCRect::InflateCopy(int dx, int dy) const {
  CCRect copy(*this);
  return copy.Inflate(dx, dy);
}

CCRect& CCRect::Offset(int dx, int dy) {
  OffsetRect(dx, dy);
  return *this;
}

CCRect CCRect::OffsetCopy(int dx, int dy) const {
  CCRect copy(*this);
  return copy.Offset(dx, dy);
}

CCRect CCRect::operator-(POINT point) const {
  CCRect copy(*this);
  copy -= point;
  return copy;
}
