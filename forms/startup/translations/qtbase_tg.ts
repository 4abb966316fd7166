<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Tajik (Cyrillic) for the texts that Qt itself shows or hands to a screen reader
     in the Tolvek programs. Each translator comment says where the term comes from:
     the Tajik catalogues of other desktop software that Debian ships (read with
     msgunfmt), or "ours" where none has the word. Keyboard shortcuts (the QShortcut
     texts) are left untranslated on purpose: they stay Ctrl+C and so on. -->
<TS version="2.1" language="tg">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translatorcomment>gtk30 "_Undo" → "_Ботил сохтан"; the mnemonic moves to the second word, Б being Cut's</translatorcomment>
        <translation>Ботил &amp;сохтан</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translatorcomment>gtk30 "_Redo" → "_Дубора анҷом додан"</translatorcomment>
        <translation>&amp;Дубора анҷом додан</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translatorcomment>gtk30 "Cu_t" → "_Буридан"</translatorcomment>
        <translation>&amp;Буридан</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translatorcomment>gtk30 "_Copy" → "_Нусха бардоштан"</translatorcomment>
        <translation>&amp;Нусха бардоштан</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translatorcomment>gtk30 "_Paste" → "_Гузоштан"</translatorcomment>
        <translation>&amp;Гузоштан</translation>
    </message>
    <message>
        <source>Delete</source>
        <translatorcomment>gtk30 "_Delete" → "_Нест кардан"</translatorcomment>
        <translation>Нест кардан</translation>
    </message>
    <message>
        <source>Select All</source>
        <translatorcomment>gtk30 "Select _All" → "Ҳамаро интихоб _кардан"</translatorcomment>
        <translation>Ҳамаро интихоб кардан</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translatorcomment>gtk30 "_Undo" → "_Ботил сохтан"; the mnemonic moves to the second word, Б being Cut's</translatorcomment>
        <translation>Ботил &amp;сохтан</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translatorcomment>gtk30 "_Redo" → "_Дубора анҷом додан"</translatorcomment>
        <translation>&amp;Дубора анҷом додан</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translatorcomment>gtk30 "Cu_t" → "_Буридан"</translatorcomment>
        <translation>&amp;Буридан</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translatorcomment>gtk30 "_Copy" → "_Нусха бардоштан"</translatorcomment>
        <translation>&amp;Нусха бардоштан</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translatorcomment>gtk30 "Copy _Link Address" → "Нусха бардоштани суроғаи _пайванд"</translatorcomment>
        <translation>Нусха бардоштани суроғаи &amp;пайванд</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translatorcomment>gtk30 "_Paste" → "_Гузоштан"</translatorcomment>
        <translation>&amp;Гузоштан</translation>
    </message>
    <message>
        <source>Delete</source>
        <translatorcomment>gtk30 "_Delete" → "_Нест кардан"</translatorcomment>
        <translation>Нест кардан</translation>
    </message>
    <message>
        <source>Select All</source>
        <translatorcomment>gtk30 "Select _All" → "Ҳамаро интихоб _кардан"</translatorcomment>
        <translation>Ҳамаро интихоб кардан</translation>
    </message>
</context>
<context>
    <name>QScrollBar</name>
    <message>
        <source>Scroll here</source>
        <translatorcomment>evince "Scroll Up" → "Ҳаракат кардан ба боло"; gtk30 "_Save color here" → "_Рангро ин ҷо захира кунед"</translatorcomment>
        <translation>Ҳаракат кардан ба ин ҷо</translation>
    </message>
    <message>
        <source>Top</source>
        <translatorcomment>gtk30 "_Top" → "_Боло"</translatorcomment>
        <translation>Боло</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translatorcomment>gtk30 "_Bottom" → "_Поён"</translatorcomment>
        <translation>Поён</translation>
    </message>
    <message>
        <source>Left edge</source>
        <translatorcomment>gtk30 "Long Edge" → "Канори дароз", "_Left" → "_Чап"</translatorcomment>
        <translation>Канори чап</translation>
    </message>
    <message>
        <source>Right edge</source>
        <translatorcomment>gtk30 "Long Edge" → "Канори дароз", "_Right" → "_Рост"</translatorcomment>
        <translation>Канори рост</translation>
    </message>
    <message>
        <source>Page up</source>
        <translatorcomment>gtk30 key "Page_Up" → "_Ба саҳифаи болоӣ"</translatorcomment>
        <translation>Ба саҳифаи болоӣ</translation>
    </message>
    <message>
        <source>Page down</source>
        <translatorcomment>gtk30 key "Page_Down" → "Ба _саҳифаи поёнӣ"</translatorcomment>
        <translation>Ба саҳифаи поёнӣ</translation>
    </message>
    <message>
        <source>Page left</source>
        <translatorcomment>after gtk30 "Page_Up", with "_Left" → "_Чап"</translatorcomment>
        <translation>Ба саҳифаи чапӣ</translation>
    </message>
    <message>
        <source>Page right</source>
        <translatorcomment>after gtk30 "Page_Up", with "_Right" → "_Рост"</translatorcomment>
        <translation>Ба саҳифаи ростӣ</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translatorcomment>evince "Scroll Up" → "Ҳаракат кардан ба боло"</translatorcomment>
        <translation>Ҳаракат кардан ба боло</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translatorcomment>evince "Scroll Down" → "Ҳаракат кардан ба поён"</translatorcomment>
        <translation>Ҳаракат кардан ба поён</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translatorcomment>after evince "Scroll Up", with gtk30 "_Left" → "_Чап"</translatorcomment>
        <translation>Ҳаракат кардан ба чап</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translatorcomment>after evince "Scroll Up", with gtk30 "_Right" → "_Рост"</translatorcomment>
        <translation>Ҳаракат кардан ба рост</translation>
    </message>
</context>
<context>
    <name>QAccessibleActionInterface</name>
    <message>
        <source>Press</source>
        <translatorcomment>gtk30 action name "Press" → "Пахш кардан"</translatorcomment>
        <translation>Пахш кардан</translation>
    </message>
    <message>
        <source>Increase</source>
        <translatorcomment>gnome-control-center "Increase text size" → "Калон кардани андозаи матн"</translatorcomment>
        <translation>Калон кардан</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translatorcomment>gnome-control-center "Decrease text size" → "Хурд кардани андозаи матн"</translatorcomment>
        <translation>Хурд кардан</translation>
    </message>
    <message>
        <source>ShowMenu</source>
        <translatorcomment>gtk30 "Show Details" → "Намоиш додани тафсилот", "Menu" → "Меню"</translatorcomment>
        <translation>Намоиш додани меню</translation>
    </message>
    <message>
        <source>SetFocus</source>
        <translatorcomment>orca "No focus" → "Бе фокус"; gtk30 "_Paste" → "_Гузоштан"</translatorcomment>
        <translation>Фокус гузоштан</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translatorcomment>gtk30 action name "Toggle" → "Иваз кардан"</translatorcomment>
        <translation>Иваз кардан</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translatorcomment>as the scroll bar's "Scroll left"</translatorcomment>
        <translation>Ҳаракат кардан ба чап</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translatorcomment>as the scroll bar's "Scroll right"</translatorcomment>
        <translation>Ҳаракат кардан ба рост</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translatorcomment>evince "Scroll Up" → "Ҳаракат кардан ба боло"</translatorcomment>
        <translation>Ҳаракат кардан ба боло</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translatorcomment>evince "Scroll Down" → "Ҳаракат кардан ба поён"</translatorcomment>
        <translation>Ҳаракат кардан ба поён</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translatorcomment>evince "Previous Page" → "Саҳифаи қаблӣ"</translatorcomment>
        <translation>Саҳифаи қаблӣ</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translatorcomment>evince "Next Page" → "Саҳифаи навбатӣ"</translatorcomment>
        <translation>Саҳифаи навбатӣ</translation>
    </message>
    <message>
        <source>Triggers the action</source>
        <translatorcomment>gtk30 "Activates the cell" → "Катакро фаъол мекунад", "Action" → "Амал"</translatorcomment>
        <translation>Амалро фаъол мекунад</translation>
    </message>
    <message>
        <source>Increase the value</source>
        <translatorcomment>gtk30 "Value" → "Қимат"; gnome-control-center "Калон кардан"</translatorcomment>
        <translation>Қиматро калон мекунад</translation>
    </message>
    <message>
        <source>Decrease the value</source>
        <translatorcomment>gtk30 "Value" → "Қимат"; gnome-control-center "Хурд кардан"</translatorcomment>
        <translation>Қиматро хурд мекунад</translation>
    </message>
    <message>
        <source>Shows the menu</source>
        <translatorcomment>gtk30 "Pops up the slider" → "Василаи лағжандаро зоҳир мегардонад"</translatorcomment>
        <translation>Менюро зоҳир мегардонад</translation>
    </message>
    <message>
        <source>Sets the focus</source>
        <translatorcomment>as "SetFocus"</translatorcomment>
        <translation>Фокусро мегузорад</translation>
    </message>
    <message>
        <source>Toggles the state</source>
        <translatorcomment>gtk30 "Toggles the cell" → "Катакро иваз мекунад", "State" → "Вазъият"</translatorcomment>
        <translation>Вазъиятро иваз мекунад</translation>
    </message>
    <message>
        <source>Scrolls to the left</source>
        <translatorcomment>gnome-terminal "…ба поён ҳаракат шавад"; gtk30 "_Left" → "_Чап"</translatorcomment>
        <translation>Ба чап ҳаракат мекунад</translation>
    </message>
    <message>
        <source>Scrolls to the right</source>
        <translatorcomment>gnome-terminal "…ба поён ҳаракат шавад"; gtk30 "_Right" → "_Рост"</translatorcomment>
        <translation>Ба рост ҳаракат мекунад</translation>
    </message>
    <message>
        <source>Scrolls up</source>
        <translatorcomment>gnome-terminal "…ба поён ҳаракат шавад"</translatorcomment>
        <translation>Ба боло ҳаракат мекунад</translation>
    </message>
    <message>
        <source>Scrolls down</source>
        <translatorcomment>gnome-terminal "…ба поён ҳаракат шавад"</translatorcomment>
        <translation>Ба поён ҳаракат мекунад</translation>
    </message>
    <message>
        <source>Goes back a page</source>
        <translatorcomment>evince "Go to the previous page" → "Гузариш ба саҳифаи қаблӣ"</translatorcomment>
        <translation>Ба саҳифаи қаблӣ мегузарад</translation>
    </message>
    <message>
        <source>Goes to the next page</source>
        <translatorcomment>evince "Go to the next page" → "Гузариш ба саҳийаи навбатӣ"</translatorcomment>
        <translation>Ба саҳифаи навбатӣ мегузарад</translation>
    </message>
</context>
<context>
    <name>QSpiAccessibleBridge</name>
    <message>
        <source>invalid role</source>
        <translatorcomment>at-spi2-core "invalid"</translatorcomment>
        <translation>беэътимод</translation>
    </message>
    <message>
        <source>title bar</source>
        <translatorcomment>at-spi2-core "menu bar" → "навори меню"; nautilus "Title" → "Сарлавҳа"</translatorcomment>
        <translation>навори сарлавҳа</translation>
    </message>
    <message>
        <source>menu bar</source>
        <translatorcomment>at-spi2-core "menu bar"</translatorcomment>
        <translation>навори меню</translation>
    </message>
    <message>
        <source>scroll bar</source>
        <translatorcomment>gnome-terminal "_Show scrollbar" → "_Намоиш додани навори ҳаракат"</translatorcomment>
        <translation>навори ҳаракат</translation>
    </message>
    <message>
        <source>grip</source>
        <translatorcomment>ours</translatorcomment>
        <translation>дастак</translation>
    </message>
    <message>
        <source>sound</source>
        <translatorcomment>gnome-control-center "Sound" → "Садо"</translatorcomment>
        <translation>садо</translation>
    </message>
    <message>
        <source>cursor</source>
        <translatorcomment>gtk30 "Cursor Size" → "Андозаи курсор"</translatorcomment>
        <translation>курсор</translation>
    </message>
    <message>
        <source>text caret</source>
        <translatorcomment>gtk30 "курсор"; at-spi2-core "text" → "матн"</translatorcomment>
        <translation>курсори матн</translation>
    </message>
    <message>
        <source>alert message</source>
        <translatorcomment>at-spi2-core "alert" → "ҳушдор"</translatorcomment>
        <translation>паёми ҳушдор</translation>
    </message>
    <message>
        <source>filler</source>
        <translatorcomment>after at-spi2-core "autocomplete" → "пуркунии худкор"</translatorcomment>
        <translation>пуркунанда</translation>
    </message>
    <message>
        <source>popup menu</source>
        <translatorcomment>gtk30 action name "Popup" → "Пайдошаванда"</translatorcomment>
        <translation>менюи пайдошаванда</translation>
    </message>
    <message>
        <source>menu item</source>
        <translatorcomment>orca "List Item" → "Объекти рӯйхат"</translatorcomment>
        <translation>объекти меню</translation>
    </message>
    <message>
        <source>tool tip</source>
        <translatorcomment>at-spi2-core "comment" → "шарҳ"; gedit "_Toolbar" → "_Навори абзорҳо"</translatorcomment>
        <translation>шарҳи абзор</translation>
    </message>
    <message>
        <source>application</source>
        <translatorcomment>at-spi2-core "application"</translatorcomment>
        <translation>барнома</translation>
    </message>
    <message>
        <source>document</source>
        <translatorcomment>evince "Document" → "Ҳуҷҷат"</translatorcomment>
        <translation>ҳуҷҷат</translation>
    </message>
    <message>
        <source>panel</source>
        <translatorcomment>at-spi2-core "panel"</translatorcomment>
        <translation>лавҳа</translation>
    </message>
    <message>
        <source>chart</source>
        <translatorcomment>at-spi2-core "chart"</translatorcomment>
        <translation>диаграмма</translation>
    </message>
    <message>
        <source>dialog</source>
        <translatorcomment>at-spi2-core "dialog"</translatorcomment>
        <translation>равзанаи гуфтугӯ</translation>
    </message>
    <message>
        <source>frame</source>
        <translatorcomment>at-spi2-core "frame"</translatorcomment>
        <translation>чорчӯба</translation>
    </message>
    <message>
        <source>separator</source>
        <translatorcomment>at-spi2-core "separator"</translatorcomment>
        <translation>ҷудокунанда</translation>
    </message>
    <message>
        <source>tool bar</source>
        <translatorcomment>gedit "_Toolbar" → "_Навори абзорҳо"</translatorcomment>
        <translation>навори абзорҳо</translation>
    </message>
    <message>
        <source>status bar</source>
        <translatorcomment>after at-spi2-core "menu bar" → "навори меню"</translatorcomment>
        <translation>навори ҳолат</translation>
    </message>
    <message>
        <source>table</source>
        <translatorcomment>at-spi2-core "table"</translatorcomment>
        <translation>ҷадвал</translation>
    </message>
    <message>
        <source>column header</source>
        <translatorcomment>at-spi2-core "heading" → "сарлавҳа"; gtk30 "Show _Size Column" → "…сутуни андоза"</translatorcomment>
        <translation>сарлавҳаи сутун</translation>
    </message>
    <message>
        <source>row header</source>
        <translatorcomment>at-spi2-core "heading" → "сарлавҳа"</translatorcomment>
        <translation>сарлавҳаи сатр</translation>
    </message>
    <message>
        <source>column</source>
        <translatorcomment>gtk30 "Show _Size Column" → "…сутуни андоза"</translatorcomment>
        <translation>сутун</translation>
    </message>
    <message>
        <source>row</source>
        <translatorcomment>ours</translatorcomment>
        <translation>сатр</translation>
    </message>
    <message>
        <source>cell</source>
        <translatorcomment>at-spi2-core "table cell" → "катаки ҷадвал"</translatorcomment>
        <translation>катак</translation>
    </message>
    <message>
        <source>link</source>
        <translatorcomment>at-spi2-core "link"</translatorcomment>
        <translation>пайванд</translation>
    </message>
    <message>
        <source>help balloon</source>
        <translatorcomment>gtk30 "_Help" → "_Кӯмак"; at-spi2-core "comment" → "шарҳ"</translatorcomment>
        <translation>шарҳи кӯмак</translation>
    </message>
    <message>
        <source>assistant</source>
        <translatorcomment>ours</translatorcomment>
        <translation>ёрдамчӣ</translation>
    </message>
    <message>
        <source>list</source>
        <translatorcomment>at-spi2-core "list"</translatorcomment>
        <translation>рӯйхат</translation>
    </message>
    <message>
        <source>list item</source>
        <translatorcomment>orca "List Item" → "Объекти рӯйхат"</translatorcomment>
        <translation>объекти рӯйхат</translation>
    </message>
    <message>
        <source>tree</source>
        <translatorcomment>at-spi2-core "tree"</translatorcomment>
        <translation>дарахт</translation>
    </message>
    <message>
        <source>tree item</source>
        <translatorcomment>after orca "List Item" → "Объекти рӯйхат"</translatorcomment>
        <translation>объекти дарахт</translation>
    </message>
    <message>
        <source>page tab</source>
        <translatorcomment>gnome-terminal "Tab" → "Варақа"</translatorcomment>
        <translation>варақа</translation>
    </message>
    <message>
        <source>property page</source>
        <translatorcomment>gtk30 "Cell property" → "Хусусияти катак…"; at-spi2-core "page" → "саҳифа"</translatorcomment>
        <translation>саҳифаи хусусиятҳо</translation>
    </message>
    <message>
        <source>indicator</source>
        <translatorcomment>gnome-control-center "Pointer" → "Нишондиҳанда"</translatorcomment>
        <translation>нишондиҳанда</translation>
    </message>
    <message>
        <source>graphic</source>
        <translatorcomment>at-spi2-core "image" → "тасвир"</translatorcomment>
        <translation>тасвир</translation>
    </message>
    <message>
        <source>label</source>
        <translatorcomment>at-spi2-core "label"</translatorcomment>
        <translation>барчасп</translation>
    </message>
    <message>
        <source>text</source>
        <translatorcomment>at-spi2-core "text"</translatorcomment>
        <translation>матн</translation>
    </message>
    <message>
        <source>push button</source>
        <translatorcomment>orca, gnome-control-center "Button" → "Тугма"</translatorcomment>
        <translation>тугма</translation>
    </message>
    <message>
        <source>check box</source>
        <translatorcomment>orca "Check Box" → "Байрақча"</translatorcomment>
        <translation>байрақча</translation>
    </message>
    <message>
        <source>radio button</source>
        <translatorcomment>at-spi2-core "radio button"</translatorcomment>
        <translation>тугмачаи фаъолкунӣ</translation>
    </message>
    <message>
        <source>combo box</source>
        <translatorcomment>orca "Combo Box" → "Ҷаъбаи мураккаб"</translatorcomment>
        <translation>ҷаъбаи мураккаб</translation>
    </message>
    <message>
        <source>progress bar</source>
        <translatorcomment>at-spi2-core "progress bar"</translatorcomment>
        <translation>навори вазъият</translation>
    </message>
    <message>
        <source>dial</source>
        <translatorcomment>ours</translatorcomment>
        <translation>тугмаи гардон</translation>
    </message>
    <message>
        <source>hotkey field</source>
        <translatorcomment>ours</translatorcomment>
        <translation>майдони тугмаҳои тез</translation>
    </message>
    <message>
        <source>slider</source>
        <translatorcomment>gtk30 "Pops up the slider" → "Василаи лағжандаро зоҳир мегардонад"</translatorcomment>
        <translation>василаи лағжанда</translation>
    </message>
    <message>
        <source>spin box</source>
        <translatorcomment>gtk30 "Spinner" → "Танзимкунандаи шумораҳо"</translatorcomment>
        <translation>танзимкунандаи шумораҳо</translation>
    </message>
    <message>
        <source>canvas</source>
        <translatorcomment>ours</translatorcomment>
        <translation>матоъ</translation>
    </message>
    <message>
        <source>animation</source>
        <translatorcomment>at-spi2-core "animation"</translatorcomment>
        <translation>аниматсия</translation>
    </message>
    <message>
        <source>equation</source>
        <translatorcomment>ours (Tolvek4's window title)</translatorcomment>
        <translation>муодила</translation>
    </message>
    <message>
        <source>button with drop down</source>
        <translatorcomment>as "push button" and "popup menu"</translatorcomment>
        <translation>тугма бо менюи пайдошаванда</translation>
    </message>
    <message>
        <source>button menu</source>
        <translatorcomment>as "push button" and at-spi2-core "menu"</translatorcomment>
        <translation>менюи тугма</translation>
    </message>
    <message>
        <source>button with drop down grid</source>
        <translatorcomment>as "push button", "table" and "popup menu"</translatorcomment>
        <translation>тугма бо ҷадвали пайдошаванда</translation>
    </message>
    <message>
        <source>space</source>
        <translatorcomment>orca "space" → "фосила"</translatorcomment>
        <translation>фосила</translation>
    </message>
    <message>
        <source>page tab list</source>
        <translatorcomment>gnome-terminal "Tabs" → "Варақаҳо"; at-spi2-core "list"</translatorcomment>
        <translation>рӯйхати варақаҳо</translation>
    </message>
    <message>
        <source>clock</source>
        <translatorcomment>ours</translatorcomment>
        <translation>соат</translation>
    </message>
    <message>
        <source>splitter</source>
        <translatorcomment>at-spi2-core "separator", "window"</translatorcomment>
        <translation>ҷудокунандаи равзанаҳо</translation>
    </message>
    <message>
        <source>layered pane</source>
        <translatorcomment>at-spi2-core "panel" → "лавҳа"</translatorcomment>
        <translation>лавҳаи қабатдор</translation>
    </message>
    <message>
        <source>web document</source>
        <translatorcomment>evince "Document" → "Ҳуҷҷат"</translatorcomment>
        <translation>ҳуҷҷати веб</translation>
    </message>
    <message>
        <source>paragraph</source>
        <translatorcomment>at-spi2-core "paragraph"</translatorcomment>
        <translation>банд</translation>
    </message>
    <message>
        <source>section</source>
        <translatorcomment>at-spi2-core "section"</translatorcomment>
        <translation>қисмат</translation>
    </message>
    <message>
        <source>color chooser</source>
        <translatorcomment>gtk30 "Select a Color" → "Интихоби ранг"</translatorcomment>
        <translation>интихоби ранг</translation>
    </message>
    <message>
        <source>footer</source>
        <translatorcomment>at-spi2-core "footer"</translatorcomment>
        <translation>поварақ</translation>
    </message>
    <message>
        <source>form</source>
        <translatorcomment>at-spi2-core "form"</translatorcomment>
        <translation>шакл</translation>
    </message>
    <message>
        <source>heading</source>
        <translatorcomment>at-spi2-core "heading"</translatorcomment>
        <translation>сарлавҳа</translation>
    </message>
    <message>
        <source>note</source>
        <translatorcomment>evince "Note" → "Тавзеҳ"</translatorcomment>
        <translation>тавзеҳ</translation>
    </message>
    <message>
        <source>complementary content</source>
        <translatorcomment>ours</translatorcomment>
        <translation>мӯҳтавои иловагӣ</translation>
    </message>
    <message>
        <source>terminal</source>
        <translatorcomment>gnome-terminal "Terminal" → "Терминал"</translatorcomment>
        <translation>терминал</translation>
    </message>
    <message>
        <source>desktop</source>
        <translatorcomment>gtk30 "Desktop" → "Мизи корӣ"</translatorcomment>
        <translation>мизи корӣ</translation>
    </message>
    <message>
        <source>notification</source>
        <translatorcomment>at-spi2-core "notification"</translatorcomment>
        <translation>огоҳӣ</translation>
    </message>
    <message>
        <source>unknown</source>
        <translatorcomment>at-spi2-core "unknown"</translatorcomment>
        <translation>номаълум</translation>
    </message>
</context>
<context>
    <name>QUnicodeControlCharacterMenu</name>
    <message>
        <source>LRM Left-to-right mark</source>
        <translatorcomment>gtk30 "LRM _Left-to-right mark"</translatorcomment>
        <translation>LRM Қайди чап-ба-рост</translation>
    </message>
    <message>
        <source>RLM Right-to-left mark</source>
        <translatorcomment>gtk30 "RLM _Right-to-left mark"</translatorcomment>
        <translation>RLM Қайди рост-ба-чап</translation>
    </message>
    <message>
        <source>ZWJ Zero width joiner</source>
        <translatorcomment>gtk30 "ZWJ Zero width _joiner"</translatorcomment>
        <translation>ZWJ Паҳноии сифрии муттаҳидкунанда</translation>
    </message>
    <message>
        <source>ZWNJ Zero width non-joiner</source>
        <translatorcomment>gtk30 "ZWNJ Zero width _non-joiner"</translatorcomment>
        <translation>ZWNJ Паҳноии сифрии муттаҳиднакунанда</translation>
    </message>
    <message>
        <source>ZWSP Zero width space</source>
        <translatorcomment>gtk30 "ZWS _Zero width space"</translatorcomment>
        <translation>ZWSP Фазои бари сифрӣ</translation>
    </message>
    <message>
        <source>LRE Start of left-to-right embedding</source>
        <translatorcomment>gtk30 "LRE Left-to-right _embedding"</translatorcomment>
        <translation>LRE Аз чап ба рост ҷододашаванда</translation>
    </message>
    <message>
        <source>RLE Start of right-to-left embedding</source>
        <translatorcomment>gtk30 "RLE Right-to-left e_mbedding"</translatorcomment>
        <translation>RLE Рост-ба-чапи ҷо додашуда</translation>
    </message>
    <message>
        <source>LRO Start of left-to-right override</source>
        <translatorcomment>gtk30 "LRO Left-to-right _override"</translatorcomment>
        <translation>LRO Чап-ба-рост бо бартарӣ</translation>
    </message>
    <message>
        <source>RLO Start of right-to-left override</source>
        <translatorcomment>gtk30 "RLO Right-to-left o_verride"</translatorcomment>
        <translation>RLO Рост-ба-чап бо бартарӣ</translation>
    </message>
    <message>
        <source>PDF Pop directional formatting</source>
        <translatorcomment>gtk30 "PDF _Pop directional formatting" → "_Форматгузории самтии PDF"</translatorcomment>
        <translation>PDF Форматгузории самтӣ</translation>
    </message>
    <message>
        <source>LRI Left-to-right isolate</source>
        <translatorcomment>after gtk30 "LRM" → "Қайди чап-ба-рост"</translatorcomment>
        <translation>LRI Ҷудогонаи чап-ба-рост</translation>
    </message>
    <message>
        <source>RLI Right-to-left isolate</source>
        <translatorcomment>after gtk30 "RLM" → "Қайди рост-ба-чап"</translatorcomment>
        <translation>RLI Ҷудогонаи рост-ба-чап</translation>
    </message>
    <message>
        <source>FSI First strong isolate</source>
        <translatorcomment>after gtk30 "PDF" → "Форматгузории самтӣ"</translatorcomment>
        <translation>FSI Ҷудогонаи самти аввалин</translation>
    </message>
    <message>
        <source>PDI Pop directional isolate</source>
        <translatorcomment>after gtk30 "PDF" → "Форматгузории самтӣ"</translatorcomment>
        <translation>PDI Анҷоми ҷудогонаи самтӣ</translation>
    </message>
    <message>
        <source>Insert Unicode control character</source>
        <translatorcomment>gtk30 "_Paste" → "_Гузоштан"; gtk30 "аломат" (character)</translatorcomment>
        <translation>Гузоштани аломати идоракунии Unicode</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translatorcomment>gtk30 "Show Details" → "Намоиш додани тафсилот"</translatorcomment>
        <translation>Намоиш додани тафсилот...</translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translatorcomment>gtk30 "Hide %s" → "Пинҳон кардани %s"</translatorcomment>
        <translation>Пинҳон кардани тафсилот...</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>What's This?</source>
        <translatorcomment>ours</translatorcomment>
        <translation>Ин чист?</translation>
    </message>
</context>
<context>
    <name>QWhatsThisAction</name>
    <message>
        <source>What's This?</source>
        <translatorcomment>ours</translatorcomment>
        <translation>Ин чист?</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translatorcomment>Qt's own key: Tajik in Cyrillic is written left to right</translatorcomment>
        <translation>LTR</translation>
    </message>
</context>
</TS>
