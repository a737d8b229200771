// The Zarnegar-document members of types 87 to 93: they convert the text of
// a Zarnegar document (code A) into the output code of their type, the same
// code as the plain member writes. Besides the byte they are told whether
// the document's current font is a Latin font (state 1), the document's
// attribute flag and whether the current font is the sign font "SMB".
//
// Text in a Latin font is gathered into the shared run buffer and written
// reversed when the first byte that is not gathered arrives (the member then
// returns 0 and converts that byte at the next call); while the attribute
// flag is set it is written at once instead. A long Latin line is broken
// after its 75th byte at a space. In the sign font a key of g_szSmbKeys
// stands for a sign and is written as the sign's text.
#pragma once

#include "platform/portable/wintypes.h"

// The keys of the sign font: positions 0 to 15 index the signs.
extern const char g_szSmbKeys[];

int ConvertCode87Zar(BYTE c, BYTE next1, BYTE next2, BYTE next3, int state, int attribute, int smb,
                     char* out);
int ConvertCode88Zar(BYTE c, BYTE next1, BYTE next2, int state, int attribute, int smb, char* out);
int ConvertCode89Zar(BYTE c, BYTE next1, BYTE next2, int state, int attribute, int smb, char* out);
int ConvertCode90Zar(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, BYTE next3, int state,
                     int attribute, int smb, char* out);
int ConvertCode91Zar(BYTE prev1, BYTE c, BYTE next1, BYTE next2, int state, int attribute, int smb,
                     char* out);
int ConvertCode92Zar(BYTE c, BYTE next1, BYTE next2, int state, int attribute, int smb, char* out);
int ConvertCode93Zar(BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3, int state,
                     int attribute, int smb, char* out);

// Writes the Latin run that a member of type still holds when the document
// ends (reversed, as the member would have) into out (at least the run
// buffer's size) and empties it. Returns the bytes written; 0 when none waits.
int FlushZarRun(int type, char* out);
