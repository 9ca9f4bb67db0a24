; The Windows installer: Drophaven for the player who runs it, without
; administrator rights, with a Start menu entry and an uninstaller.
; makensis -DVERSION=1.2.3 -DSTAGE=folder -DOUTFILE=setup.exe drophaven.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Drophaven"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Drophaven"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The player's own programs folder: theirs to write, so the game keeps its
; settings beside itself.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "The Drophaven developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Drophaven developers"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_FINISHPAGE_RUN "$INSTDIR\drophaven.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} needs a 64-bit Windows."
    Abort
  ${EndIf}
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Drophaven"
  SetOutPath "$INSTDIR"
  File "${STAGE}\drophaven.exe"
  File "${STAGE}\pictures.dph"
  File "${STAGE}\Intro.dph"
  File "${STAGE}\back1.dph"
  File "${STAGE}\credits.dph"
  File "${STAGE}\palette.dph"
  File "${STAGE}\intro.pal"
  File "${STAGE}\credits.pal"
  File "${STAGE}\help.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\drophaven.exe" "" "$INSTDIR\drophaven.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Drophaven developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\drophaven.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\drophaven.exe"
  Delete "$INSTDIR\pictures.dph"
  Delete "$INSTDIR\Intro.dph"
  Delete "$INSTDIR\back1.dph"
  Delete "$INSTDIR\credits.dph"
  Delete "$INSTDIR\palette.dph"
  Delete "$INSTDIR\intro.pal"
  Delete "$INSTDIR\credits.pal"
  Delete "$INSTDIR\help.txt"
  Delete "$INSTDIR\README.txt"
  ; The settings the game kept beside itself, and what a killed game left.
  Delete "$INSTDIR\data.dph"
  Delete "$INSTDIR\data.dph.new*"
  Delete "$INSTDIR\help.txt.new*"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
