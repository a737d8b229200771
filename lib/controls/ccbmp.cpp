/*
 * Builds a CCImage of the BMP type and sets its draw offset.
 */
#include "lib/controls/ccbmp.h"

CCBmp::CCBmp(const char* fileName, short offsetX, short offsetY, bool loadNow, bool readInPlace)
    : CCImage(fileName, IMAGE_TYPE_BMP, loadNow, readInPlace) {
  SetOffset(offsetX, offsetY);
}
