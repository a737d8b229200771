// A chart label of a Persian-script chart cut into runs by script, so that
// its Latin words show and print as Latin letters: the screen glyph code
// has no Latin letters (type 52 leaves them as bytes that the Persian
// screen faces draw as Arabic glyphs), and the printer's Persian title
// face has none either. Latin runs are kept as they stand and drawn in a
// Latin face; every other run is converted as the group labels always
// were, for drawing from the left in the chart's own face.
//
// A Latin run reaches from a Latin letter to the last Latin letter before
// the next byte outside printable ASCII: "Group A" is one run, while the
// spaces, digits and signs around it stay with the Persian text (digits
// there are Persian digits, as they always were). A backslash counts as a
// Latin letter: neither the screen conversion nor the printer's Persian
// faces have one, and a path ("C:\Notes\") stays one run. The runs stand
// in the order the text is held, as it is seen from the left.
//
// The texts come in as the group holds them, in the library's backslash
// markup; a run holds the characters it shows, its codes read and left
// out, so that measuring, cutting and drawing deal in characters alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CCLabelRuns {
 public:
  struct Run {
    // The characters, no markup. Latin: the library's code; else the
    // screen glyph code.
    std::string text;
    bool latin;        // drawn in the Latin face beside the chart's own
  };

  // How a run is measured and drawn: with the screen's fonts or the
  // printer's faces.
  class Faces {
   public:
    virtual ~Faces() = default;
    virtual int Width(const Run& run) = 0;
    virtual void Draw(int x, int y, const Run& run) = 0;
  };

  // source: the label as its template expanded it, before any conversion,
  // in the library's code as seen from the left. converted: the same label
  // in the screen glyph code, as the group holds it for drawing. A label
  // without Latin letters or backslashes (and every English one) is one
  // run: converted.
  CCLabelRuns(const char* source, const char* converted, bool english);
  // The runs of a text that only the source holds (a table's cell), as it
  // is held.
  CCLabelRuns(const char* source, bool english);
  // The runs of a hint, the same on the screen and on paper. A hint of a
  // Persian-script chart reads in its template's order from the right: its
  // words, Latin words and numbers (each read as it stands) and the signs
  // between them go from the right to the left; a Persian text an
  // attribute gave keeps the order it is held in, and brackets turn to
  // face what they enclose.
  static CCLabelRuns Hint(const char* source, bool english);
  // The source of a hint laid out for a right-to-left reader, as it is
  // seen from the left.
  static std::string RightToLeft(const char* source);

  const std::vector<Run>& Runs() const { return m_runs; }
  bool HasLatin() const;
  // The runs' texts joined: what a face that draws one script shows.
  std::string Joined() const;

  // Rewrites the text of every run that is not Latin: the print takes
  // them into the printer face's code.
  void ConvertOthers(const std::function<std::string(const std::string&)>& convert);

  int Width(Faces& faces) const;
  // Cuts characters from the visual start (the left) until the runs with
  // ellipsis before them fit width, and answers the offset that centres
  // what is left in width.
  int CutToWidth(int width, const Run& ellipsis, Faces& faces);
  // Draws the runs from x to the right, each at its own width.
  void Draw(int x, int y, Faces& faces) const;

 private:
  static int Width(const std::vector<Run>& runs, Faces& faces);
  void Split(const char* source);
  static bool HoldsLatin(const char* source);
  // What a Latin run starts and ends with: a Latin letter or a backslash.
  static bool IsLatin(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\\'; }

  std::vector<Run> m_runs;
};
