// The folder-browse dialog of the options page: the library's file dialog
// with the wizard's skin, folders only, 800 by 600 at the centre of the
// screen. OK answers the folder shown (GetPathName, with a trailing
// backslash); its messages go through the wizard's message box. The folder
// it was left in is kept as "CurPath" in the profile section "StpFileDlg".
#pragma once

#include <windows.h>

#include "lib/controls/ccfiledl.h"

class CCButton;
class CCImage;
class CCImageArray;
class CCImgScrollBar;
class CSetupDlg;

class CSetupFileDlg : public CCFileDlg {
 public:
  // images is the wizard's picture table (CSetupSkin::PictureTable), read
  // by SkinPicture index; the pictures stay the skin's.
  CSetupFileDlg(CSetupDlg* parent, const char* folder, CCImage* const* images);
  ~CSetupFileDlg() override;

  BOOL OnInitDialog() override;

 protected:
  void CreateControls() override;
  int MessageBox(const char* text, int type) override;

  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CSetupDlg* m_pWizard;
  CCImage* const* m_pImages;
  CCImageArray* m_pBackground;
  CBrush m_brush;
  CRect m_placed;
  CCImgScrollBar* m_pVBar = nullptr;
  CCImgScrollBar* m_pHBar = nullptr;
  CCButton* m_pDropButton = nullptr;
};
