; The Windows installer: Drophaven for the player who runs it, without
; administrator rights, with a Start menu entry and an uninstaller. Its pages:
; welcome, the licence, the folder, the files, and the end, which offers to
; start the game.
; makensis -DVERSION=1.2.3 -DSTAGE=folder -DOUTFILE=setup.exe -DICON=drophaven.ico
;          -DART=picture.bmp -DGAME_FILES=game_files.nsh drophaven.nsi
; (game_files.nsh: the game's data files, made by the build)
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files keep no date of their own: the same files make the same installer.
SetDateSave off
RequestExecutionLevel user
!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "${GAME_FILES}"

!define PRODUCT "Drophaven"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Drophaven"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The player's own programs folder: theirs to write, so the game keeps its
; settings beside itself.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
BrandingText "${PRODUCT} ${VERSION}"
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "The Drophaven developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Drophaven developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${ART}"
!define MUI_WELCOMEPAGE_TEXT "Setup will put ${PRODUCT} ${VERSION} in a folder of your own, with an entry in the Start menu; it needs no administrator rights.$\r$\n$\r$\nThe game keeps its settings in its folder, and the uninstaller removes them with it.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
; The licence asks nothing of a player, so its page only shows it.
!define MUI_LICENSEPAGE_TEXT_TOP "Drophaven is free software under the MIT licence:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "You may use, copy and share it on these terms. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\drophaven.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Drophaven"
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

!macro InstallGameFile Name
  File "${STAGE}\${Name}"
!macroend
!macro RemoveGameFile Name
  Delete "$INSTDIR\${Name}"
!macroend

Section "Drophaven"
  SetOutPath "$INSTDIR"
  File "${STAGE}\drophaven.exe"
  !insertmacro ForEachGameFile InstallGameFile
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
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
  ; The size Windows' list of apps shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\drophaven.exe"
  !insertmacro ForEachGameFile RemoveGameFile
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  ; The settings the game kept beside itself, and what a killed game left.
  Delete "$INSTDIR\data.dph"
  Delete "$INSTDIR\data.dph.new*"
  Delete "$INSTDIR\help.txt.new*"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
