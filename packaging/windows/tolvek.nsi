; Tolvek's installer for Windows, built by packaging/windows/CMakeLists.txt:
;   makensis -INPUTCHARSET UTF8 -DOUTFILE=… -DPROGRAMS=programs.nsh -DVERSION=1.00
;            -DVERSION_NUMBER=1.0.0.0 -DLICENSE=… -DREADME=… -DICON=… tolvek.nsi
; PROGRAMS is generated: the macros TolvekInstallPrograms, TolvekShortcuts,
; TolvekRemovePrograms, TolvekRemoveShortcuts and TolvekRefuseIfRunning, each
; with the lines of every program.
;
; For all users (Program Files, the common Start menu, HKLM) when started with
; administrator rights, which is also what /S does then; for the current user
; alone (%LOCALAPPDATA%\Programs, her own Start menu, HKCU) with /CurrentUser,
; or when she has no such rights. /D= names another folder, in either mode.
;
; An uninstaller removes the copy it belongs to: the folder it runs from
; decides the mode, by the hive whose entry names that folder, whatever the
; command line says, so that the per-user copy's uninstaller started by a
; double-click leaves the all-users copy alone. It removes nothing while a
; program of its copy runs.

; 64-bit, as the programs are: Wine without its 32-bit half runs it too.
Target amd64-unicode
SetCompressor /SOLID lzma
; A dictionary larger than a program: the four share most of their bytes (Qt).
SetCompressorDictSize 64
; No file times in the installer: the same programs give the same bytes.
SetDateSave off
ManifestDPIAware true

!define PRODUCT "Tolvek"
; "Apps and features" reads its entries from Uninstall in the system's own
; Windows\CurrentVersion key under Software: FindUninstallKey finds that key,
; the one that holds ProgramFilesDir, before MultiUser reads it.
Var UninstallKey
!define UNINSTALL_KEY "$UninstallKey"
!define STARTMENU "$SMPROGRAMS\${PRODUCT}"
!define LICENSE_NAME "Иҷозатнома.txt"
; Installed beside the programs: what they are, where they run and how to
; remove them (readme.txt.in).
!define README_NAME "Хонед.txt"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; MultiUser's own messages (they are not in its language files).
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Барои $(^Name) ҳуқуқи маъмур лозим аст."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Барои $(^Name) ҳуқуқи маъмур лозим аст."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "Ҳуқуқи шумо барои насби $(^Name) ба ҳамаи корбарони ин компютер кофӣ нест."
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; Run without /AllUsers or /CurrentUser, the uninstaller takes the mode of the
; key it finds: HKLM's, else HKCU's.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
; MultiUser sets $INSTDIR whenever a mode is taken, at the start and on the
; mode page, over the folder of /D= or the uninstaller's own: these put it back.
!define MULTIUSER_INSTALLMODE_FUNCTION KeepChosenFolder
!define MULTIUSER_INSTALLMODE_UNFUNCTION un.KeepOwnFolder
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include x64.nsh

!include "${PROGRAMS}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
; The finished install stays on its page, with its details, until "Next".
!define MUI_FINISHPAGE_NOAUTOCLOSE

; No licence page: the GPL asks for no consent, and its text is English; it
; is installed beside the programs.
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGEEX "${LANGDIR}" "Tajik"

VIProductVersion "${VERSION_NUMBER}"
VIAddVersionKey /LANG=${LANG_TAJIK} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_TAJIK} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TAJIK} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TAJIK} "FileDescription" "Насби ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_TAJIK} "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_TAJIK} "LegalCopyright" "GPL-3.0-or-later"

!macro FindUninstallKey UN
Function ${UN}FindUninstallKey
    StrCpy $0 0
    ${Do}
        EnumRegKey $1 HKLM "Software" $0
        ${If} $1 == ""
            ; Not Windows as it is known: nothing to register with.
            Abort
        ${EndIf}
        ReadRegStr $2 HKLM "Software\$1\Windows\CurrentVersion" "ProgramFilesDir"
        IntOp $0 $0 + 1
    ${LoopUntil} $2 != ""
    StrCpy $UninstallKey "Software\$1\Windows\CurrentVersion\Uninstall\${PRODUCT}"
FunctionEnd
!macroend
!insertmacro FindUninstallKey ""
!insertmacro FindUninstallKey "un."

; The folder given with /D= (NSIS has read it into $INSTDIR before .onInit;
; there is no InstallDir, so it is empty without one), and the uninstaller's own.
Var ChosenFolder
; The hive whose entry names the uninstaller's folder: HKLM, HKCU or empty.
Var RegisteredIn

Function KeepChosenFolder
    ${If} $ChosenFolder != ""
        StrCpy $INSTDIR $ChosenFolder
    ${EndIf}
FunctionEnd

Function un.KeepOwnFolder
    StrCpy $INSTDIR $ChosenFolder
FunctionEnd

Function .onInit
    StrCpy $ChosenFolder $INSTDIR
    SetRegView 64
    Call FindUninstallKey
    !insertmacro MULTIUSER_INIT
FunctionEnd

; Stops the uninstall, with nothing removed, when the program $0 of this copy
; runs: Windows does not let a running program's file be opened for writing.
; $1 is the program's name as its shortcut has it.
Function un.RefuseIfRunning
    ${IfNot} ${FileExists} "$0"
        Return
    ${EndIf}
    ClearErrors
    FileOpen $2 "$0" a
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "«$1» ҳоло кор карда истодааст. Онро пӯшед ва тоза кардани $(^Name)-ро аз нав оғоз кунед." /SD IDOK
        DetailPrint "«$1» ҳоло кор карда истодааст; ҳеҷ чиз тоза нашуд."
        SetErrorLevel 3
        Quit
    ${EndIf}
    FileClose $2
FunctionEnd

Function un.onInit
    StrCpy $ChosenFolder $INSTDIR
    SetRegView 64
    Call un.FindUninstallKey
    !insertmacro MULTIUSER_UNINIT
    ; The folder decides, not the command line or which hive has an entry.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $RegisteredIn ""
    ${If} $0 != ""
    ${AndIf} $0 == $ChosenFolder
        StrCpy $RegisteredIn HKCU
        Call un.MultiUser.InstallMode.CurrentUser
    ${ElseIf} $1 != ""
    ${AndIf} $1 == $ChosenFolder
        ${If} $MultiUser.Privileges != "Admin"
        ${AndIf} $MultiUser.Privileges != "Power"
            MessageBox MB_OK|MB_ICONSTOP "${MULTIUSER_INIT_TEXT_ADMINREQUIRED}" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        StrCpy $RegisteredIn HKLM
        Call un.MultiUser.InstallMode.AllUsers
    ${EndIf}
    !insertmacro TolvekRefuseIfRunning
FunctionEnd

Section "Барномаҳо"
    ClearErrors
    !insertmacro TolvekInstallPrograms
    File "/oname=${LICENSE_NAME}" "${LICENSE}"
    File "/oname=${README_NAME}" "${README}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${STARTMENU}"
    !insertmacro TolvekShortcuts
    ; A file or a shortcut that could not be written fails the install, /S's too
    ; (exit status 2), instead of leaving it half done unnoticed.
    ${If} ${Errors}
        DetailPrint "Баъзе файлҳо навишта нашуданд."
        Abort
    ${EndIf}

    ; "Apps and features". The uninstaller is told the mode it was installed in.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; Once more: one may have been started while the confirmation page showed.
    !insertmacro TolvekRefuseIfRunning
    !insertmacro TolvekRemovePrograms
    Delete "$INSTDIR\${LICENSE_NAME}"
    Delete "$INSTDIR\${README_NAME}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR\icons"
    ; Only if empty: files of the user's own in the folder stay.
    RMDir "$INSTDIR"
    ; A copy that no entry names (another install in the same mode took the
    ; entry over) has no shortcuts or entry of its own to remove.
    ${If} $RegisteredIn == ""
        Return
    ${EndIf}
    ; %LOCALAPPDATA%\Programs, which a per-user install may have been the first
    ; to make; not the parent of a folder given with /D=.
    ${If} $MultiUser.InstallMode == CurrentUser
        ${GetParent} "$INSTDIR" $0
        GetKnownFolderPath $1 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
        ${If} $1 == ""
            StrCpy $1 "$LOCALAPPDATA\Programs"
        ${EndIf}
        ${If} $0 == $1
            RMDir "$0"
        ${EndIf}
    ${EndIf}
    !insertmacro TolvekRemoveShortcuts
    RMDir "${STARTMENU}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
