// The record source behind the tree views: the embedding application owns
// the records and answers every question about their shape and texts; the
// views keep no copy and walk the source again for every paint, key and
// click, so the three links are answered by direct look-up.
//
// Records are numbered from 1 in depth-first order (a record before its
// children, its whole branch before its next sibling); 0 means no record.
// The views rely on that order when they make a record current, propagate
// check marks and move between branches.
//
// Persian-script texts are in the screen glyph code (the code the library's
// row fonts draw without a conversion), stored in the reverse of their
// typed order; typed letters are converted to it before they are compared.
// The views never hand texts to a converter on the way to the screen, so a
// source in any other code would be drawn as garbage.
#pragma once

class CCTreeSource {
 public:
  virtual ~CCTreeSource() {}

  // Application operations the views hand through unchanged.
  virtual int UserOp1(int value) = 0;
  virtual int UserOp2() = 0;

  // The number of records: at least the highest record number.
  virtual int GetCount() = 0;

  // Links: the next sibling (0 for the last of its level); the previous
  // sibling, or the parent of a first child (0 for the first top-level
  // record); the first child (0 for none).
  virtual int GetNext(int record) = 0;
  virtual int GetPrev(int record) = 0;
  virtual int GetFirstChild(int record) = 0;

  // Texts: null-terminated, valid until the next call, in a writable buffer
  // the source owns (the search edit reverses them in place). value is 0
  // from display and searches, 512 from the path look-up; flag is always 1.
  virtual char* GetHint(int record, short value, int language, int flag) = 0;
  virtual int GetIconFrame(short level, int record, int state) = 0;
  virtual int GetData(int record) = 0;
  // The record a view restarts at after Reset, Search or GoTo.
  virtual int GetCurrent() = 0;
  virtual char* GetText(int record, short value, int language, int flag) = 0;
  virtual void Reset() = 0;

  virtual int UserOp14() = 0;
  virtual int UserOp15() = 0;
  virtual int UserOp16(int first, int second) = 0;
  virtual int UserOp17() = 0;
  virtual void Search(int first, int second, bool flag) = 0;
  virtual void GoTo(int first, int second) = 0;
};
