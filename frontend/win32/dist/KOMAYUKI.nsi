; The Windows installer: KOMAYUKI in Program Files, a Start-menu entry and
; an uninstaller that Windows lists under installed programs.
; makensis -DSTAGE=<folder with the program, sounds and read-me>
;          -DFILES=<files.nsh: the staged names> -DOUT=<setup.exe>
;
; Set-up writes its files only into a missing or empty folder or an earlier
; install of its own (it holds uninstall.dat); a folder holding anything
; else gets a KOMAYUKI folder inside it, and when that one is taken too,
; set-up refuses. The uninstaller deletes what set-up wrote, by name, and
; the folders set-up made, each only once it is empty.
Unicode true
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "TextFunc.nsh"
!include "${FILES}"

!define APP "KOMAYUKI"
!define VERSION "1.0.0"
!define PUBLISHER "KOMAYUKI developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KOMAYUKI"
; The install's record: "KOMAYUKI <version>", then the outermost folder
; set-up made (empty when the folder was there), UTF-16LE lines.
!define RECORD "uninstall.dat"

Name "${APP}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "1.0.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\KOMAYUKI.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString FolderTaken ${LANG_JAPANESE} "$INSTDIR にはインストールできません（別のファイルがあるか、ファイルです。その中の ${APP} フォルダーにも別のファイルがあります）。空のフォルダーを選んでください。"
LangString FolderTaken ${LANG_ENGLISH} "KOMAYUKI cannot be installed in $INSTDIR: it is a file or holds other files, and so does a ${APP} folder inside it. Please choose an empty folder."

Var Made  ; the outermost folder set-up made for $INSTDIR, or ""

; $R9 holds an earlier install: $0 = 1 and $Made = the folder it made, else $0 = 0.
!macro READ_RECORD un
  Function ${un}ReadRecord
    StrCpy $0 0
    ClearErrors
    FileOpen $1 "$R9\${RECORD}" r
    ${IfNot} ${Errors}
      FileReadUTF16LE $1 $2
      FileReadUTF16LE $1 $3
      FileClose $1
      StrCpy $2 $2 9
      ${If} $2 == "${APP} "
        StrCpy $0 1
        ${${un}TrimNewLines} $3 $Made
      ${EndIf}
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro READ_RECORD ""
!insertmacro READ_RECORD "un."

; $0 = 1 when set-up may write into $R9: missing, an empty folder or an
; earlier install; 0 for a file or a folder holding anything else.
Function IsFree
  Call ReadRecord
  ${If} $0 == 1
    Return
  ${EndIf}
  ${If} ${FileExists} "$R9\*.*"
    FindFirst $1 $2 "$R9\*.*"
    ${DoWhile} $2 != ""
      ${If} $2 != "."
      ${AndIf} $2 != ".."
        ${ExitDo}
      ${EndIf}
      FindNext $1 $2
    ${Loop}
    FindClose $1
    ${If} $2 == ""
      StrCpy $0 1
    ${EndIf}
  ${ElseIfNot} ${FileExists} "$R9"
    StrCpy $0 1
  ${EndIf}
FunctionEnd

; The chosen folder, or a KOMAYUKI folder inside it when it is taken; the
; error flag when both are.
Function ChooseFolder
  StrCpy $Made ""
  StrCpy $R9 $INSTDIR
  Call IsFree
  ${If} $0 == 0
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
      SetErrors  ; a file: no folder to go inside
      Return
    ${EndIf}
    StrCpy $1 $INSTDIR 1 -1
    ${If} $1 == "\"
      StrCpy $R9 "$INSTDIR${APP}"
    ${Else}
      StrCpy $R9 "$INSTDIR\${APP}"
    ${EndIf}
    Call IsFree
    ${If} $0 == 0
      SetErrors
      Return
    ${EndIf}
    StrCpy $INSTDIR $R9
  ${EndIf}
  ClearErrors
FunctionEnd

Function DirectoryLeave
  Call ChooseFolder
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "$(FolderTaken)"
    Abort
  ${EndIf}
FunctionEnd

Section "KOMAYUKI"
  SetShellVarContext all
  ; A silent set-up has no directory page: the same choice here.
  Call ChooseFolder
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "$(FolderTaken)" /SD IDOK
    Abort
  ${EndIf}
  ; A new install: the outermost of the folders about to be made. An
  ; earlier one keeps what its record says.
  StrCpy $R9 $INSTDIR
  Call ReadRecord
  ${If} $0 == 0
    StrCpy $Made ""
    StrCpy $1 $INSTDIR
    ${DoUntil} ${FileExists} "$1\*.*"
      StrCpy $Made $1
      ${GetParent} $1 $2
      ${If} $2 == ""
      ${OrIf} $2 == $1
        ${ExitDo}
      ${EndIf}
      StrCpy $1 $2
    ${Loop}
  ${EndIf}
  SetOutPath "$INSTDIR"
  !insertmacro KOMAYUKI_INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"
  FileOpen $1 "$INSTDIR\${RECORD}" w
  FileWriteUTF16LE $1 "${APP} ${VERSION}$\r$\n$Made$\r$\n"
  FileClose $1
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\KOMAYUKI.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\KOMAYUKI.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  SectionGetSize 0 $1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  StrCpy $Made ""
  StrCpy $R9 $INSTDIR
  Call un.ReadRecord
  !insertmacro KOMAYUKI_DELETE_FILES
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\${RECORD}"
  RMDir "$INSTDIR"
  ; Up to the outermost folder set-up made, each only when empty.
  ${If} $Made != ""
    StrCpy $1 $INSTDIR
    StrLen $2 "$Made\"
    ${DoWhile} $1 != $Made
      StrCpy $3 $1 $2
      ${IfThen} $3 != "$Made\" ${|} ${ExitDo} ${|}
      ${un.GetParent} $1 $1
      RMDir $1
    ${Loop}
  ${EndIf}
  ; The entry and the shortcut belong to the install registered last: they
  ; go once its folder holds no record (this one, under whatever name).
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${FileExists} "$1\${RECORD}"
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
