/*
 * Holds the run buffer, end-of-input flag and mode arrays that converters share, and restores
 * their starting state.
 */
#include "lib/converters/ccconvfm.h"

char g_szConvRun[CONV_RUN_SIZE];
int g_bConvFinal = 1;
int g_anJoinLatinMode[CONV_JOIN_TYPES];
int g_anZarRunCount[CONV_JOIN_TYPES];

void ResetConvRun() {
  g_szConvRun[0] = '\0';
  g_bConvFinal = 1;
  for (int i = 0; i < CONV_JOIN_TYPES; ++i) g_anJoinLatinMode[i] = g_anZarRunCount[i] = 0;
}
