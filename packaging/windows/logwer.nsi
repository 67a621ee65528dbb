; The installer of Logwer for Windows: for the current user alone, without administrator rights,
; in %LOCALAPPDATA%\Programs\Logwer (where logwer.ini beside logwer.exe stays writable), with an
; entry in the Start menu and an uninstaller that removes what it installed. logwer.ini stays
; unless the user ticks its removal, or gives /REMOVESETTINGS to a silent uninstall (/S).
;   makensis -DVERSION=1.04 -DWORK=<folder> -DOUTFILE=<setup.exe> logwer.nsi
; scripts/release-windows.sh runs it; WORK holds the icon and files.nsh, which installs the files of
; the release and removes them, one by one.
; A 64-bit installer for the 64-bit programs (it runs where they run, and under wine64 alone).
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Logwer"

Name "Logwer ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Logwer"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${WORK}/logwer.ico"
!define MUI_UNICON "${WORK}/logwer.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\logwer.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\CZYTAJ.TXT"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

!include "${WORK}/files.nsh"

Section "Logwer"
  SetShellVarContext current
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Logwer.lnk" "$INSTDIR\logwer.exe" "" "$INSTDIR\logwer.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Logwer"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\logwer.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.Logwer" SecProgram
  SectionIn RO
  SetShellVarContext current
  Delete "$SMPROGRAMS\Logwer.lnk"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Not chosen unless asked for: the user's settings outlive the program.
Section /o "un.Ustawienia (logwer.ini)" SecSettings
  Delete "$INSTDIR\logwer.ini"
SectionEnd

; Last: the folder goes only when nothing is left in it, nothing the user put there included.
Section "-un.Folder"
  RMDir "$INSTDIR"
SectionEnd

Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVESETTINGS" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
