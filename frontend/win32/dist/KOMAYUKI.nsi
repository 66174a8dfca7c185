; The Windows installer: KOMAYUKI in Program Files, a Start-menu entry and
; an uninstaller that Windows lists under installed programs.
; makensis -DSTAGE=<folder with the program, sounds, read-me and licence>
;          -DFILES=<files.nsh: the staged names> -DOUT=<setup.exe>
;          -DICON=<set-up icon> -DWIZARD=<164 x 314 BMP> -DHEADER=<150 x 57 BMP>
;
; Set-up writes its files only into a missing or empty folder or an earlier
; install of its own (it holds uninstall.dat); a folder holding anything
; else gets a KOMAYUKI folder inside it, and when that one is taken too,
; set-up refuses. There is one install: set-up into another folder than
; the registered one is refused (uninstall first to move it). The
; uninstaller deletes what set-up wrote, by name, and the folders set-up
; made, each only once it is empty.
;
; Set-up and uninstall finish completely or change nothing: set-up writes
; everything into a folder of its own inside the destination first, then
; moves the old files aside and the new ones in, and moves the old ones
; back when any step fails; the uninstaller moves its files aside before
; it deletes them. The entry and the shortcut are written last and removed
; last. A KOMAYUKI running from the folder (it holds a mutex named after
; its folder) is asked to be closed first. Exit statuses:
!define EXIT_BUSY 3     ; another set-up or uninstaller is running
!define EXIT_FOLDER 4   ; the folder is a file, taken, not writable or not the installed one
!define EXIT_RUNNING 5  ; KOMAYUKI runs from the folder
!define EXIT_FILES 6    ; a file could not be written, replaced or removed
Unicode true
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "TextFunc.nsh"
!include "WordFunc.nsh"
!include "${FILES}"

!define APP "KOMAYUKI"
!define VERSION "1.0.0"
!define PUBLISHER "KOMAYUKI developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KOMAYUKI"
; The install's record: "KOMAYUKI <version>", then the outermost folder
; set-up made (empty when the folder was there), UTF-16LE lines.
!define RECORD "uninstall.dat"
; Set-up's own folders inside the destination while it works.
!define NEW "~KOMAYUKI-setup.new"
!define OLD "~KOMAYUKI-setup.old"
; Held while a set-up or an uninstaller runs.
!define SETUP_MUTEX "KOMAYUKI set-up"

Name "${APP}"
BrandingText "${APP} ${VERSION}"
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
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_BITMAP "${HEADER}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\KOMAYUKI.exe"
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UnConfirmTop)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

; The stock Japanese button is in half-width katakana; this one fits the
; button without its access key.
LangString ^UninstallBtn ${LANG_JAPANESE} "アンインストール"
LangString UnConfirmTop ${LANG_JAPANESE} "${APP} をこのコンピューターから削除します。「アンインストール」を押すと始まります。"
LangString UnConfirmTop ${LANG_ENGLISH} "${APP} will be removed from this computer. Press Uninstall to start."
LangString FolderTaken ${LANG_JAPANESE} "$INSTDIR にはインストールできません（別のファイルがあり、その中の ${APP} フォルダーにも別のファイルがあります）。空のフォルダーを選んでください。"
LangString FolderTaken ${LANG_ENGLISH} "${APP} cannot be installed in $INSTDIR: it holds other files, and so does a ${APP} folder inside it. Please choose an empty folder."
LangString FolderIsFile ${LANG_JAPANESE} "$INSTDIR はフォルダーではなくファイルです。別の場所を選んでください。"
LangString FolderIsFile ${LANG_ENGLISH} "$INSTDIR is a file, not a folder. Please choose another place."
LangString FolderNotWritable ${LANG_JAPANESE} "$INSTDIR に書き込めません。別のフォルダーを選んでください。"
LangString FolderNotWritable ${LANG_ENGLISH} "$INSTDIR cannot be written. Please choose another folder."
LangString InstalledElsewhere ${LANG_JAPANESE} "${APP} はすでに $R8 にインストールされています。そのフォルダーを選ぶと更新します。別のフォルダーに移すには、先にアンインストールしてください。"
LangString InstalledElsewhere ${LANG_ENGLISH} "${APP} is already installed in $R8. Choose that folder to update it; to move it, uninstall it first."
LangString SetupRunning ${LANG_JAPANESE} "${APP} のセットアップかアンインストールがすでに動いています。終わってからもう一度始めてください。"
LangString SetupRunning ${LANG_ENGLISH} "A ${APP} set-up or uninstall is already running. Please start again once it has finished."
LangString ProgramRunning ${LANG_JAPANESE} "$INSTDIR の ${APP} が動いています。${APP} を終わらせてから「再試行」を押してください。"
LangString ProgramRunning ${LANG_ENGLISH} "${APP} is running from $INSTDIR. Please close it, then press Retry."
LangString Stopped ${LANG_JAPANESE} "セットアップを中止しました。何も変更していません。"
LangString Stopped ${LANG_ENGLISH} "Set-up stopped. Nothing was changed."
LangString UnStopped ${LANG_JAPANESE} "アンインストールを中止しました。何も削除していません。"
LangString UnStopped ${LANG_ENGLISH} "Uninstall stopped. Nothing was removed."
LangString FilesFailed ${LANG_JAPANESE} "$R8 を書き込めませんでした（ほかのプログラムが使っている可能性があります）。何も変更していません。"
LangString FilesFailed ${LANG_ENGLISH} "$R8 could not be written (another program may be using it). Nothing was changed."
LangString UnFilesFailed ${LANG_JAPANESE} "$R8 を削除できませんでした（ほかのプログラムが使っている可能性があります）。何も削除していません。"
LangString UnFilesFailed ${LANG_ENGLISH} "$R8 could not be removed (another program may be using it). Nothing was removed."
LangString LeftBehind ${LANG_JAPANESE} "$R8 が残りました。手で削除してください。"
LangString LeftBehind ${LANG_ENGLISH} "$R8 was left behind. Please delete it by hand."
LangString RegistryFailed ${LANG_JAPANESE} "ファイルはインストールしましたが、アンインストールの登録かスタートメニューの項目を作れませんでした。"
LangString RegistryFailed ${LANG_ENGLISH} "The files are installed, but the uninstall entry or the Start-menu entry could not be made."
LangString NotAnInstall ${LANG_JAPANESE} "$INSTDIR は ${APP} のインストール先ではありません。何も削除していません。"
LangString NotAnInstall ${LANG_ENGLISH} "$INSTDIR holds no ${APP} install. Nothing was removed."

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

; One set-up or uninstaller at a time: the second one says so and stops.
!macro ONE_AT_A_TIME
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0 ?e'
  Pop $1
  ${If} $1 = 183  ; ERROR_ALREADY_EXISTS
    MessageBox MB_ICONSTOP "$(SetupRunning)" /SD IDOK
    SetErrorLevel ${EXIT_BUSY}
    Quit
  ${EndIf}
!macroend

; Waits until no KOMAYUKI runs from $INSTDIR, asking the player to close
; it; $R5 = 1 when it still runs (the player cancelled, or silent).
; The program's mutex is "KOMAYUKI " and its folder's long path in
; capitals, backslashes as slashes, no slash at the end.
!macro WAIT_NOT_RUNNING un
  Function ${un}WaitNotRunning
    StrCpy $0 $INSTDIR
    System::Call 'kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2'
    ${If} $2 > 0
    ${AndIf} $2 < ${NSIS_MAX_STRLEN}
      StrCpy $0 $1
    ${EndIf}
    System::Call 'user32::CharUpperW(w r0 r0)'
    ${${un}WordReplace} $0 "\" "/" "+" $0
    ${Do}
      StrCpy $1 $0 1 -1
      ${IfThen} $1 != "/" ${|} ${ExitDo} ${|}
      StrCpy $0 $0 -1
    ${Loop}
    StrCpy $R5 ""
    ${Do}
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${APP} $0") p .r1'
      ${IfThen} $1 = 0 ${|} ${ExitDo} ${|}
      System::Call 'kernel32::CloseHandle(p r1)'
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY again
      StrCpy $R5 1
      ${ExitDo}
      again:
    ${Loop}
  FunctionEnd
!macroend
!insertmacro WAIT_NOT_RUNNING ""
!insertmacro WAIT_NOT_RUNNING "un."

; Removes the folders set-up made for $INSTDIR, inside out, each only when
; empty: from $INSTDIR up to $Made.
!macro REMOVE_MADE un
  Function ${un}RemoveMade
    ${IfThen} $Made == "" ${|} Return ${|}
    StrCpy $1 $INSTDIR
    StrLen $2 "$Made\"
    RMDir $1
    ${DoWhile} $1 != $Made
      StrCpy $3 $1 $2
      ${IfThen} $3 != "$Made\" ${|} ${ExitDo} ${|}
      ${${un}GetParent} $1 $1
      RMDir $1
    ${Loop}
  FunctionEnd
!macroend
!insertmacro REMOVE_MADE ""
!insertmacro REMOVE_MADE "un."

; The text after the last " /D=" of the command line, as typed: NSIS
; itself drops a /D= that names a file and falls back to Program Files.
Function TakeDirectoryArgument
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrLen $1 $0
  StrCpy $2 -1
  StrCpy $3 0
  ${DoWhile} $3 < $1
    StrCpy $4 $0 4 $3
    ${IfThen} $4 S== " /D=" ${|} StrCpy $2 $3 ${|}
    IntOp $3 $3 + 1
  ${Loop}
  ${If} $2 >= 0
    IntOp $2 $2 + 4
    StrCpy $INSTDIR $0 "" $2
    ; Without the spaces after it, nor a backslash after a folder's name.
    ${Do}
      StrCpy $1 $INSTDIR 1 -1
      StrLen $2 $INSTDIR
      ${If} $1 == " "
      ${OrIf} $1 == "\"
      ${AndIf} $2 > 3
        StrCpy $INSTDIR $INSTDIR -1
      ${Else}
        ${ExitDo}
      ${EndIf}
    ${Loop}
  ${EndIf}
FunctionEnd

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

; The destination: the chosen folder, or a KOMAYUKI folder inside it when
; it is taken, and the outermost folder set-up will make for it ($Made).
; $R7 names the trouble: "" when set-up may go on, else the message.
; Nothing is left written.
Function CheckFolder
  StrCpy $R7 ""
  StrCpy $Made ""
  StrCpy $R9 $INSTDIR
  Call IsFree
  ${If} $0 == 0
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
      StrCpy $R7 "$(FolderIsFile)"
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
      StrCpy $R7 "$(FolderTaken)"
      Return
    ${EndIf}
    StrCpy $INSTDIR $R9
  ${EndIf}
  ; One install: another registered one that is still there is refused.
  ReadRegStr $R8 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R8 != ""
  ${AndIf} $R8 != $INSTDIR
  ${AndIf} ${FileExists} "$R8\${RECORD}"
    StrCpy $R7 "$(InstalledElsewhere)"
    Return
  ${EndIf}
  ; An earlier install keeps what its record says; a new one makes the
  ; folders from the outermost missing one.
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
  ; Writable: the folder made and a file written there, then both gone.
  ; (A test of the error flag clears it.)
  SetDetailsPrint none
  ClearErrors
  CreateDirectory "$INSTDIR\${NEW}"
  ${If} ${Errors}
    StrCpy $R7 "$(FolderNotWritable)"
  ${Else}
    FileOpen $1 "$INSTDIR\${NEW}\probe" w
    ${If} ${Errors}
      StrCpy $R7 "$(FolderNotWritable)"
    ${Else}
      FileClose $1
      Delete "$INSTDIR\${NEW}\probe"
    ${EndIf}
  ${EndIf}
  RMDir "$INSTDIR\${NEW}"
  Call RemoveMade
  SetDetailsPrint both
FunctionEnd

Function .onInit
  !insertmacro ONE_AT_A_TIME
  Call TakeDirectoryArgument
FunctionEnd

Function DirectoryLeave
  Call CheckFolder
  ${If} $R7 != ""
    MessageBox MB_ICONSTOP $R7
    Abort
  ${EndIf}
FunctionEnd

; Stops set-up: the message, the status, the page says it failed.
!macro FAIL status message
  MessageBox MB_ICONSTOP "${message}" /SD IDOK
  SetErrorLevel ${status}
  Abort
!macroend

; One file of the install, by name, at each step of the move. $R5 = 1
; from the first step that fails on, which names its file in $R8; the
; steps after it do nothing.
!macro STEP_FAILED
  ${IfThen} ${Errors} ${|} StrCpy $R5 1 ${|}
!macroend
!macro STAGE_FILE name
  ${If} $R5 == ""
    StrCpy $R8 "$INSTDIR\${name}"
    File "/oname=$INSTDIR\${NEW}\${name}" "${STAGE}\${name}"
    !insertmacro STEP_FAILED
  ${EndIf}
!macroend
!macro MOVE_OLD name
  ${If} $R5 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${name}"
    StrCpy $R8 "$INSTDIR\${name}"
    Rename "$INSTDIR\${name}" "$INSTDIR\${OLD}\${name}"
    !insertmacro STEP_FAILED
  ${EndIf}
!macroend
!macro MOVE_NEW name
  ${If} $R5 == ""
    StrCpy $R8 "$INSTDIR\${name}"
    Rename "$INSTDIR\${NEW}\${name}" "$INSTDIR\${name}"
    !insertmacro STEP_FAILED
  ${EndIf}
!macroend
; Undoes the moves: a new file that went in goes, an old one comes back.
!macro MOVE_BACK name
  ${If} ${FileExists} "$INSTDIR\${name}"
  ${AndIfNot} ${FileExists} "$INSTDIR\${NEW}\${name}"
    Delete "$INSTDIR\${name}"
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\${OLD}\${name}"
    Rename "$INSTDIR\${OLD}\${name}" "$INSTDIR\${name}"
  ${EndIf}
  Delete "$INSTDIR\${NEW}\${name}"
!macroend
!macro DELETE_OLD name
  Delete "$INSTDIR\${OLD}\${name}"
!macroend
!macro DELETE_NEW name
  Delete "$INSTDIR\${NEW}\${name}"
!macroend
!macro EACH_FILE step
  !insertmacro KOMAYUKI_FILES ${step}
  !insertmacro ${step} "uninstall.exe"
  !insertmacro ${step} "${RECORD}"
!macroend

Section "KOMAYUKI"
  SetShellVarContext all
  ; A silent set-up has no directory page: the same checks here.
  Call CheckFolder
  ${If} $R7 != ""
    !insertmacro FAIL ${EXIT_FOLDER} $R7
  ${EndIf}
  Call WaitNotRunning
  ${If} $R5 != ""
    !insertmacro FAIL ${EXIT_RUNNING} "$(Stopped)"
  ${EndIf}
  ; Everything written beside the old install first.
  StrCpy $R5 ""
  StrCpy $R8 "$INSTDIR\${NEW}"
  ClearErrors
  CreateDirectory "$INSTDIR\${NEW}"
  CreateDirectory "$INSTDIR\${OLD}"
  !insertmacro STEP_FAILED
  SetOutPath "$INSTDIR\${NEW}"
  !insertmacro KOMAYUKI_FILES STAGE_FILE
  ${If} $R5 == ""
    StrCpy $R8 "$INSTDIR\uninstall.exe"
    WriteUninstaller "$INSTDIR\${NEW}\uninstall.exe"
    !insertmacro STEP_FAILED
  ${EndIf}
  ${If} $R5 == ""
    StrCpy $R8 "$INSTDIR\${RECORD}"
    FileOpen $1 "$INSTDIR\${NEW}\${RECORD}" w
    ${If} ${Errors}
      StrCpy $R5 1
    ${Else}
      FileWriteUTF16LE $1 "${APP} ${VERSION}$\r$\n$Made$\r$\n"
      FileClose $1
    ${EndIf}
  ${EndIf}
  ; Then the old files aside and the new ones in.
  SetOutPath "$INSTDIR"
  !insertmacro EACH_FILE MOVE_OLD
  !insertmacro EACH_FILE MOVE_NEW
  ${If} $R5 != ""
    SetOutPath "$TEMP"
    !insertmacro EACH_FILE MOVE_BACK
    RMDir "$INSTDIR\${NEW}"
    RMDir "$INSTDIR\${OLD}"
    Call RemoveMade
    !insertmacro FAIL ${EXIT_FILES} "$(FilesFailed)"
  ${EndIf}
  !insertmacro EACH_FILE DELETE_OLD
  RMDir "$INSTDIR\${NEW}"
  RMDir "$INSTDIR\${OLD}"
  StrCpy $R8 "$INSTDIR\${OLD}"
  ; The entry and the shortcut for the files now in place.
  ClearErrors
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
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\KOMAYUKI.exe"
  ${If} ${Errors}
    !insertmacro FAIL ${EXIT_FILES} "$(RegistryFailed)"
  ${EndIf}
  ; An old file that would not go (a program started meanwhile) is said.
  ${If} ${FileExists} $R8
    !insertmacro FAIL ${EXIT_FILES} "$(LeftBehind)"
  ${EndIf}
SectionEnd

; Abort in NSIS's own box for a file it cannot write ends the section at
; once, while the new files are still beside the old install: they go, and
; so do the folders set-up made. After a failure of our own this finds
; nothing left to do.
Function .onInstFailed
  !insertmacro EACH_FILE DELETE_NEW
  RMDir "$INSTDIR\${NEW}"
  RMDir "$INSTDIR\${OLD}"
  Call RemoveMade
FunctionEnd

Function un.onInit
  !insertmacro ONE_AT_A_TIME
  StrCpy $R9 $INSTDIR
  Call un.ReadRecord
  ${If} $0 == 0
    MessageBox MB_ICONSTOP "$(NotAnInstall)" /SD IDOK
    SetErrorLevel ${EXIT_FOLDER}
    Quit
  ${EndIf}
FunctionEnd


!macro UN_MOVE_BACK name
  ${If} ${FileExists} "$INSTDIR\${OLD}\${name}"
    Rename "$INSTDIR\${OLD}\${name}" "$INSTDIR\${name}"
  ${EndIf}
!macroend
!macro UN_DELETE name
  ClearErrors
  Delete "$INSTDIR\${OLD}\${name}"
  ${If} ${Errors}
    StrCpy $R6 "$INSTDIR\${OLD}\${name}"
  ${EndIf}
!macroend

Section "Uninstall"
  SetShellVarContext all
  StrCpy $Made ""
  StrCpy $R9 $INSTDIR
  Call un.ReadRecord
  Call un.WaitNotRunning
  ${If} $R5 != ""
    !insertmacro FAIL ${EXIT_RUNNING} "$(UnStopped)"
  ${EndIf}
  ; Every file aside first; any that will not move puts all back.
  SetOutPath "$TEMP"
  StrCpy $R5 ""
  StrCpy $R8 "$INSTDIR\${OLD}"
  ClearErrors
  CreateDirectory "$INSTDIR\${OLD}"
  !insertmacro STEP_FAILED
  !insertmacro EACH_FILE MOVE_OLD
  ${If} $R5 != ""
    !insertmacro EACH_FILE UN_MOVE_BACK
    RMDir "$INSTDIR\${OLD}"
    !insertmacro FAIL ${EXIT_FILES} "$(UnFilesFailed)"
  ${EndIf}
  StrCpy $R6 ""
  !insertmacro EACH_FILE UN_DELETE
  RMDir "$INSTDIR\${OLD}"
  RMDir "$INSTDIR"
  Call un.RemoveMade
  ; The entry and the shortcut belong to the install registered last: they
  ; go once its folder holds no record (this one, under whatever name).
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${FileExists} "$1\${RECORD}"
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
  ${If} $R6 != ""
    StrCpy $R8 $R6
    !insertmacro FAIL ${EXIT_FILES} "$(LeftBehind)"
  ${EndIf}
SectionEnd
