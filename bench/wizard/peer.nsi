; The peer of the setup wizard for bench/wizard: an installer of NSIS's
; Modern UI 2 with the wizard's languages (Persian, Arabic, English) and its
; kind of pages (welcome, licence, the optional tools, the folder, the program
; group, progress, finish). It installs nothing.
;
; makensis -DOUTFILE=<exe> -DWELCOME_BITMAP=<bmp> -DLICENCE=<txt> peer.nsi
; The welcome bitmap is the benchmark's mark: once its colour is on the
; screen, the first page is painted.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "CorvanelNotes"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$PROGRAMFILES64\Tavo\CorvanelNotes"

Var StartMenuFolder

!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "Tavo"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_STARTMENU Application $StartMenuFolder
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Farsi"
!insertmacro MUI_LANGUAGE "Arabic"

Section "CorvanelNotes" SecProgram
  SectionIn RO
SectionEnd

Section "Utility" SecTools
SectionEnd
