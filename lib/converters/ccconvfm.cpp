#include "lib/converters/ccconvfm.h"

char g_szConvRun[CONV_RUN_SIZE];
int g_bConvFinal = 1;

void ResetConvRun() {
  g_szConvRun[0] = '\0';
  g_bConvFinal = 1;
}
