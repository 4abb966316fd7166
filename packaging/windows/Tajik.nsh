;Language: Tajik (Cyrillic) (1064)
;The Modern UI's texts for the pages of Tolvek's installer, beside Tajik.nlf.
;Each term's source, as there: the Tajik catalogue of a Debian package (read
;with msgunfmt) and its entry, or "ours" where none has the word.

!insertmacro LANGFILE "Tajik" "Tajik" "Тоҷикӣ" "Tojiki"

!ifdef MUI_LICENSEPAGE
  ${LangFileString} MUI_TEXT_LICENSE_TITLE "Иҷозатнома"
  ${LangFileString} MUI_TEXT_LICENSE_SUBTITLE "Пеш аз насби $(^NameDA) шартҳои иҷозатномаро хонед."
  ${LangFileString} MUI_INNERTEXT_LICENSE_TOP "Барои дидани боқимондаи матн Page Down-ро пахш кунед."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM "Агар шартҳоро қабул кунед, «Розӣ ҳастам»-ро пахш кунед."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_CHECKBOX "Агар шартҳоро қабул кунед, қуттии поёнро қайд кунед. $_CLICK"
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_RADIOBUTTONS "Агар шартҳоро қабул кунед, имкони якуми поёнро интихоб кунед. $_CLICK"
!endif

!ifdef MUI_DIRECTORYPAGE
  ; file-roller, nautilus "Folder" → "Ҷузвдон"; gnome-control-center-2.0 "Select" → "Интихоб кардан"
  ${LangFileString} MUI_TEXT_DIRECTORY_TITLE "Интихоби ҷузвдони насб"
  ${LangFileString} MUI_TEXT_DIRECTORY_SUBTITLE "Ҷузвдонеро, ки $(^NameDA) ба он насб мешавад, интихоб кунед."
!endif

!ifdef MUI_INSTFILESPAGE
  ; насб: gnome-control-center-2.0 "Install some…" → "Насб кардани баъзеи…"
  ; file-roller "Please wait…" → "Лутфан интизор шавед..."
  ; gnome-control-center-2.0 "Completed" → "Ба анҷом расид", "Aborted" → "Қатъшуда"
  ${LangFileString} MUI_TEXT_INSTALLING_TITLE "Насб"
  ${LangFileString} MUI_TEXT_INSTALLING_SUBTITLE "Лутфан интизор шавед: $(^NameDA) насб шуда истодааст."
  ${LangFileString} MUI_TEXT_FINISH_TITLE "Насб ба анҷом расид"
  ${LangFileString} MUI_TEXT_FINISH_SUBTITLE "$(^NameDA) бомуваффақият насб шуд."
  ${LangFileString} MUI_TEXT_ABORT_TITLE "Насб қатъ шуд"
  ${LangFileString} MUI_TEXT_ABORT_SUBTITLE "Насб ба анҷом нарасид."
!endif

!ifdef MUI_UNINSTFILESPAGE
  ; тоза кардан: gtk30 "Remove" → "Тоза кардан"; the rest as the installer's
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_TITLE "Тозакунӣ"
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_SUBTITLE "Лутфан интизор шавед: $(^NameDA) тоза шуда истодааст."
  ${LangFileString} MUI_UNTEXT_FINISH_TITLE "Тозакунӣ ба анҷом расид"
  ${LangFileString} MUI_UNTEXT_FINISH_SUBTITLE "$(^NameDA) бомуваффақият тоза шуд."
  ${LangFileString} MUI_UNTEXT_ABORT_TITLE "Тозакунӣ қатъ шуд"
  ${LangFileString} MUI_UNTEXT_ABORT_SUBTITLE "Тозакунӣ ба анҷом нарасид."
!endif

!ifdef MUI_FINISHPAGE
  ; gnome-control-center-2.0 "Restart Now" → "Ҳозир бозоғозӣ кардан"; gtk30 "_Finish" → "_Тайёр";
  ; nautilus "Run" → "Иҷро кардан"
  ${LangFileString} MUI_TEXT_FINISH_INFO_TITLE "Насби $(^NameDA) ба анҷом расид"
  ${LangFileString} MUI_TEXT_FINISH_INFO_TEXT "$(^NameDA) дар компютери шумо насб шуд.$\r$\n$\r$\nБарои пӯшидани барномаи насб «Тайёр»-ро пахш кунед."
  ${LangFileString} MUI_TEXT_FINISH_INFO_REBOOT "Барои ба анҷом расонидани насби $(^NameDA) компютер бояд бозоғозӣ шавад. Ҳозир бозоғозӣ кунем?"
  ${LangFileString} MUI_TEXT_FINISH_REBOOTNOW "Ҳозир бозоғозӣ кардан"
  ${LangFileString} MUI_TEXT_FINISH_REBOOTLATER "Ман баъдтар худам бозоғозӣ мекунам"
  ${LangFileString} MUI_TEXT_FINISH_RUN "&Иҷро кардани $(^NameDA)"
  ${LangFileString} MUI_TEXT_FINISH_SHOWREADME "&Нишон додани маълумот"
  ${LangFileString} MUI_BUTTONTEXT_FINISH "&Тайёр"
!endif

!ifdef MUI_UNCONFIRMPAGE
  ; gtk30 "Remove" → "Тоза кардан"; gnome-control-center-2.0 "Computer" → "Компютер"
  ${LangFileString} MUI_UNTEXT_CONFIRM_TITLE "Тоза кардани $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_CONFIRM_SUBTITLE "$(^NameDA)-ро аз компютери худ тоза кунед."
!endif

!ifdef MUI_ABORTWARNING
  ; nautilus "Are you sure you want to open all files?" → "Шумо мутмаин ҳастед, ки мехоҳед …?"
  ${LangFileString} MUI_TEXT_ABORTWARNING "Шумо мутмаин ҳастед, ки мехоҳед насби $(^Name)-ро қатъ кунед?"
!endif

!ifdef MUI_UNABORTWARNING
  ${LangFileString} MUI_UNTEXT_ABORTWARNING "Шумо мутмаин ҳастед, ки мехоҳед тоза кардани $(^Name)-ро қатъ кунед?"
!endif

!ifdef MULTIUSER_INSTALLMODEPAGE
  ; gnome-control-center-2.0 "Users" → "Корбарон", "Set this profile for all users on this
  ; computer" → "Таъин кардани ин профил ба ҳамаи корбарони ин компютер"
  ${LangFileString} MULTIUSER_TEXT_INSTALLMODE_TITLE "Интихоби корбарон"
  ${LangFileString} MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "Интихоб кунед, ки $(^NameDA) барои кадом корбарон насб шавад."
  ${LangFileString} MULTIUSER_INNERTEXT_INSTALLMODE_TOP "$(^NameDA)-ро танҳо барои худ ё барои ҳамаи корбарони ин компютер насб мекунед? $(^ClickNext)"
  ${LangFileString} MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "Насб барои ҳамаи корбарони ин компютер"
  ${LangFileString} MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "Насб танҳо барои ман"
!endif
