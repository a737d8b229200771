// The runs of a chart label or hint on the screen: measured by the font
// manager, the Latin ones drawn in the English font of the text's font
// number (a Persian-script number past the English table takes the English
// font nearest its height) on the baseline of the font selected in the
// context, the others in that selected font.
#pragma once

#include "lib/charts/cclblrun.h"
#include "lib/foundation/ccfntinf.h"
#include "platform/gui.h"

class CCScreenLabelFaces : public CCLabelRuns::Faces {
 public:
  // A null dc measures only.
  CCScreenLabelFaces(CDC* dc, int fontNumber, int language);
  ~CCScreenLabelFaces() override;
  CCScreenLabelFaces(const CCScreenLabelFaces&) = delete;
  CCScreenLabelFaces& operator=(const CCScreenLabelFaces&) = delete;

  int Width(const CCLabelRuns::Run& run) override;
  void Draw(int x, int y, const CCLabelRuns::Run& run) override;

 private:
  CDC* m_pDC;
  int m_nFontNumber;
  int m_nLanguage;
  int m_nLatinFontNumber;
  CCFontInfo m_latin;
  bool m_bLatinLocked = false;
};
