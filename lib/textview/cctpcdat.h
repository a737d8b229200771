// One topic record of a hypertext help file: 16 bytes, little-endian, in
// this order. A topic whose next or previous topic is its own number has no
// next or previous topic.
#pragma once

struct CCTopicData {
  enum { FILE_SIZE = 16 };

  int nTopic = -1;
  int nNext = -1;
  int nPrevious = -1;
  short nFirstParag = 0;  // index into the file's paragraph directory
  short nParagCount = 0;

  // The record as stored at p (FILE_SIZE bytes).
  static CCTopicData FromBytes(const unsigned char* p) {
    CCTopicData topic;
    topic.nTopic = Int32(p);
    topic.nNext = Int32(p + 4);
    topic.nPrevious = Int32(p + 8);
    topic.nFirstParag = (short)(unsigned short)(p[12] | (p[13] << 8));
    topic.nParagCount = (short)(unsigned short)(p[14] | (p[15] << 8));
    return topic;
  }

 private:
  static int Int32(const unsigned char* p) {
    return (int)((unsigned)p[0] | ((unsigned)p[1] << 8) | ((unsigned)p[2] << 16) | ((unsigned)p[3] << 24));
  }
};
