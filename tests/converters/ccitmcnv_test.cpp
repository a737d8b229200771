// The item-counter converter (type 64): the text outside an item nearly as
// it is, inside one ("\i" with its byte up to "\E") every byte as its pair.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/convdriver.h"

namespace {

std::string Item(const std::string& text) { return "\\i\x01" + text + "\\E"; }

TEST(ItemCounter, OutsideAnItem) {
  const ConvCase cases[] = {
      {64, Bytes({0x41, 0x26, 0x42}), Bytes({0x41, 0x1e, 0x42}), "26 and 27 are 1E and 1F"},
      {64, Bytes({0x41, 0x07, 0xc2}), "A", "removed bytes"},
      {64, Bytes({0x08, 0x08, 0x08}), Bytes({0xeb}), "three 08: EB"},
      {64, Bytes({0x08, 0x08, 0x08, 0x08}), Bytes({0xeb, 0xeb}), "four: EB EB"},
      {64, Bytes({0x88, 0xb5}), Bytes({0x8c}), "88 B5: 8C"},
      {64, Bytes({0xea, 0x01}), Bytes({0x87, 0x86, 0xd9, 0x9d}), "EA takes the byte after it"},
      {64, Bytes({0xea, 0x02, 0x05}), Bytes({0x87, 0xc7, 0x86, 0xd9, 0x9d}), "and the one after 02"},
      {64, Bytes({0xea}), Bytes({0x87, 0x86, 0xd9, 0x9d}), "EA at the end"},
      {64, Bytes({0xea, 0x02}), Bytes({0x87, 0xc7, 0x86, 0xd9, 0x9d}), "EA 02 at the end: two bytes"},
      {64, "\\Lx\\001", "\\Lx\\001", "markup is copied"},
  };
  ExpectConversions(cases);
}

TEST(ItemCounter, InsideAnItem) {
  const ConvCase cases[] = {
      {64, Item(Bytes({0x01})), Item(Bytes({0x2b, 0x9e})), "01: a pair"},
      {64, Item(" "), Item(" "), "20: one byte"},
      {64, Item(Bytes({0xa7})), Item(""), "A7: nothing"},
      {64, Item(Bytes({0xf9, 0xc1, 0x23})), Item(Bytes({0x1e, 0x22})), "F9 C1 23: three bytes"},
      {64, Item(Bytes({0xf9, 0x41})), Item(Bytes({0xad, 0x41})), "F9 before another byte: AD"},
      {64, Item(Bytes({0xfa, 0xc2, 0x31})), Item(Bytes({0x1f, 0x30})), "FA C2: 1F"},
      {64, Item(Bytes({0x01})) + Bytes({0x01}), Item(Bytes({0x2b, 0x9e})) + Bytes({0x01}), "\\E ends the item"},
  };
  ExpectConversions(cases);
  // A step at the end of a text never takes more than is left.
  ConvDriver item(64);
  EXPECT_EQ(item.Step(Bytes({0xea, 0x02})).used, 2);
}

}  // namespace
