// The codes of the markup reader's tokens that the view's layout and drawing
// act on, named after what they do; the letter that writes each is beside it.
#pragma once

struct CCFormatCode {
  enum {
    CHAR = 0,                  // a character
    LEFT = 10,                 // L
    RIGHT = 20,                // R
    CENTRE = 30,               // C
    JUSTIFY = 40,              // F
    MARGINS = 50,              // M
    INDENT = 60,               // I
    DYNAMIC_SPACE = 70,        // D
    STATIC_SPACE = 80,         // S
    STATIC_ON = 90,            // K
    UNDERLINE = 100,           // A
    LANGUAGE = 110,            // G
    ABSOLUTE_POSITIONS = 120,  // O
    GROUP_LEFT = 150,          // J
    END_GROUP = 160,           // E
    NEW_LINE = 170,            // n
    TAB_LENGTH = 180,          // t
    REPEAT = 190,              // m
    LEADER = 200,              // p
    JUMP = 210,                // j
    LINK = 220,                // k
    FONT_COLOR = 230,          // i
    GROUP_CENTRE = 240,        // Y
    TEXT_COLOR = 250,          // f
    MARK_COLOR = 260,          // e
    LINK_COLOR = 270,          // h
    FIGURE_COLOR = 280,        // g
    BACK_COLOR = 290,          // d
    PALETTE = 300,             // P
    FONT_GROUP = 310,          // Q
    FONT = 320,                // T
    ALT_FONT = 330,            // H
    FRAME = 350,               // b
    CIRCLE = 360,              // c
    LINE = 370,                // l
    AREA = 380,                // a
    FILL = 400,                // X
    FIGURE_PEN = 410,          // N
    BITMAP = 450,              // B
    ICON = 460,                // W
    POEM_MODE = 540,           // y
    POEM = 550,                // s
    HALF_VERSE = 560,          // z
    GROUP_RIGHT = 580,         // r
    GROUP_JUSTIFY = 590,       // w
    LABEL = 600,               // x
    CENTRED_VERSE = 610,       // Z
  };

  // The groups that set an alignment until their E.
  static bool IsAlignGroup(int code) {
    return code == GROUP_LEFT || code == GROUP_CENTRE || code == GROUP_RIGHT || code == GROUP_JUSTIFY;
  }
  // The alignment such a group sets: 0 right, 1 left, 2 centre, 3 justify,
  // as the format state numbers them.
  static int AlignOfGroup(int code) {
    switch (code) {
      case GROUP_LEFT:
        return 1;
      case GROUP_CENTRE:
        return 2;
      case GROUP_RIGHT:
        return 0;
      default:
        return 3;
    }
  }
};
