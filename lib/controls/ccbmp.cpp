#include "lib/controls/ccbmp.h"

CCBmp::CCBmp(const char* fileName, short offsetX, short offsetY, bool loadNow)
    : CCImage(fileName, IMAGE_TYPE_BMP, loadNow) {
  SetOffset(offsetX, offsetY);
}
