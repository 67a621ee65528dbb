; The installer of Logwer for Windows: for the current user alone, without administrator rights,
; in %LOCALAPPDATA%\Programs\Logwer (where logwer.ini beside logwer.exe stays writable), with an
; entry in the Start menu that starts in the user's documents, and an uninstaller that removes
; what it installed. logwer.ini stays unless the user ticks its removal, or gives
; /REMOVESETTINGS to a silent uninstall (/S).
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.04 -DWORK=<folder> -DOUTFILE=<setup.exe> logwer.nsi
; scripts/release-windows.sh runs it; WORK holds the icon, the licence and files.nsh, which
; lists the files of the release one by one, to install, to put in place and to remove.
;
; An install over an earlier one replaces it whole or not at all: the new files go to a folder of
; their own first, then each installed file is moved aside and the new one moved in its place, and
; a failure on the way moves every file back. A program of the release that is running (which
; Windows lets no one write) is asked to be closed first; the silent install refuses, with exit
; code 2. So does the uninstaller, which would otherwise leave the running program behind.
; A 64-bit installer for the 64-bit programs (it runs where they run, and under wine64 alone).
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A file that cannot be written is never skipped: the install stops, and leaves the old version.
AllowSkipFiles off

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Logwer"
; Beside the installed files, on the same volume, so that moving a file is a rename.
!define NEW_FILES ".logwer-nowa-wersja"
!define OLD_FILES ".logwer-poprzednia-wersja"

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
!insertmacro MUI_PAGE_LICENSE "${WORK}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

; $R1 names the program when the installed one is running: Windows lets no one open a running
; program's file for writing.
!macro ProgramInUse FILE
  ${If} $R1 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${FILE}"
    ClearErrors
    FileOpen $R2 "$INSTDIR\${FILE}" a
    ${If} ${Errors}
      StrCpy $R1 "${FILE}"
    ${Else}
      FileClose $R2
    ${EndIf}
  ${EndIf}
!macroend

; Asks until no installed program runs; giving up (and a silent run at once) ends with exit code 2,
; nothing changed.
!macro CloseRunningPrograms WHAT
  ${Do}
    StrCpy $R1 ""
    !insertmacro ProgramsInUse
    ${If} $R1 == ""
      ${Break}
    ${EndIf}
    ; The buttons carry the system's captions, in its language: the text names none of them.
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Program $R1 jest uruchomiony. Zamknij go i spróbuj ponownie albo przerwij ${WHAT}; zainstalowana wersja pozostaje bez zmian." /SD IDCANCEL IDRETRY +3
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend

; One file put in place: the installed one moved aside, the new one moved in. $R0 names the first
; file that could not be moved, and then nothing more is moved.
!macro SwapFile FILE
  ${If} $R0 == ""
    ${If} ${FileExists} "$INSTDIR\${FILE}"
      ClearErrors
      Rename "$INSTDIR\${FILE}" "$INSTDIR\${OLD_FILES}\${FILE}"
      ${If} ${Errors}
        StrCpy $R0 "${FILE}"
      ${EndIf}
    ${EndIf}
    ${If} $R0 == ""
      ClearErrors
      Rename "$INSTDIR\${NEW_FILES}\${FILE}" "$INSTDIR\${FILE}"
      ${If} ${Errors}
        StrCpy $R0 "${FILE}"
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

; One file back as it was: a new one moved in goes back to its folder, the installed one comes
; back from beside it.
!macro UnswapFile FILE
  ${IfNot} ${FileExists} "$INSTDIR\${NEW_FILES}\${FILE}"
  ${AndIf} ${FileExists} "$INSTDIR\${FILE}"
    Rename "$INSTDIR\${FILE}" "$INSTDIR\${NEW_FILES}\${FILE}"
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\${OLD_FILES}\${FILE}"
    Rename "$INSTDIR\${OLD_FILES}\${FILE}" "$INSTDIR\${FILE}"
  ${EndIf}
!macroend

!include "${WORK}/files.nsh"

Section "Logwer" SecInstall
  SetShellVarContext current
  !insertmacro CloseRunningPrograms "instalację"
  ; What an install cut short while it moved the files (a power cut, a killed installer) left:
  ; the old version back first. Once the new files are all in place their folder goes first, so
  ; that old files left beside the new ones (one the system would not let go) stay where they are.
  ${If} ${FileExists} "$INSTDIR\${NEW_FILES}\*.*"
  ${AndIf} ${FileExists} "$INSTDIR\${OLD_FILES}\*.*"
    !insertmacro UnswapFiles
  ${EndIf}
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"

  ClearErrors
  !insertmacro StageFiles
  WriteUninstaller "$INSTDIR\${NEW_FILES}\uninstall.exe"
  ; Out of the new files' folder, which the system would not remove while it is the installer's
  ; current one. The shortcut made below takes the output folder as its working folder: the
  ; user's documents, where the folder window then opens (unless logwer.ini names a folder).
  SetOutPath "$DOCUMENTS"
  ${If} ${Errors}
    RMDir /r "$INSTDIR\${NEW_FILES}"
    SetErrorLevel 2
    Abort "Nie udało się zapisać nowych plików w $INSTDIR. Zainstalowana wersja pozostaje bez zmian."
  ${EndIf}

  StrCpy $R0 ""
  !insertmacro SwapFiles
  ${If} $R0 != ""
    !insertmacro UnswapFiles
    RMDir /r "$INSTDIR\${NEW_FILES}"
    RMDir /r "$INSTDIR\${OLD_FILES}"
    SetErrorLevel 2
    Abort "Nie udało się zastąpić pliku $INSTDIR\$R0 (może jest otwarty w innym programie). Zainstalowana wersja pozostaje bez zmian."
  ${EndIf}
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"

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

; NSIS stopped the install itself (a file it could not write): no new file stays behind.
Function .onInstFailed
  RMDir /r "$INSTDIR\${NEW_FILES}"
FunctionEnd

Section "un.Logwer" SecProgram
  SectionIn RO
  Delete "$SMPROGRAMS\Logwer.lnk"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Not chosen unless asked for: the user's settings outlive the program. They stand beside the
; program, or in %APPDATA%\Logwer where its folder was closed to the user.
Section /o "un.Ustawienia (logwer.ini)" SecSettings
  Delete "$INSTDIR\logwer.ini"
  Delete "$APPDATA\Logwer\logwer.ini"
  RMDir "$APPDATA\Logwer"
SectionEnd

; Last: the folder goes only when nothing is left in it, nothing the user put there included.
Section "-un.Folder"
  RMDir "$INSTDIR"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Programy Logwer, ich pliki danych, definicje zawodów, przykładowe logi i skrót w menu Start."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecSettings} "Kryteria i wybrany katalog zapisane w pliku logwer.ini (obok programu i w %APPDATA%\Logwer). Bez zaznaczenia zostają dla następnej instalacji."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  SetShellVarContext current
  !insertmacro CloseRunningPrograms "deinstalację"
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVESETTINGS" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
