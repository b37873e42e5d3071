<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>Commands::GenerateCommand</name>
    <message>
        <source>Enter a number of passwords from 0 to %1, such as 5.</source>
        <translation>Введите число паролей от 0 до %1, например 5.</translation>
    </message>
    <message>
        <source>The amount of passwords &quot;%1&quot; is not a number.<byte value="xd"/>
%2</source>
        <translation>Количество паролей «%1» не является числом.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The amount of passwords &quot;%1&quot; is more than one batch can make.<byte value="xd"/>
%2</source>
        <translation>Количество паролей «%1» больше, чем можно создать за один раз.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Warning in text field is present some record!<byte value="xd"/>
Clear field?</source>
        <translation>В поле вывода уже есть записи!<byte value="xd"/>
Очистить поле?</translation>
    </message>
    <message>
        <source>Password generator</source>
        <translation>Генератор паролей</translation>
    </message>
    <message>
        <source>Complete!</source>
        <translation>Готово!</translation>
    </message>
</context>
<context>
    <name>Commands::RunGuarded</name>
    <message>
        <source>Password generator</source>
        <translation>Генератор паролей</translation>
    </message>
    <message>
        <source>The command stopped because of an error:

%1</source>
        <translation>Команда остановлена из-за ошибки:

%1</translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>Commands::SaveCommand</name>
    <message>
        <source>Save to file</source>
        <translation>Сохранение в файл</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be saved.

%2</source>
        <translation>Не удалось сохранить файл «%1».

%2</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
</context>
<context>
    <name>Commands::StartUp</name>
    <message>
        <source>Password generator</source>
        <translation>Генератор паролей</translation>
    </message>
    <message>
        <source>The program will close.</source>
        <translation>Программа будет закрыта.</translation>
    </message>
</context>
<context>
    <name>Gui::BatchProgressDialog</name>
    <message>
        <source>Generating passwords...</source>
        <translation>Создание паролей...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Password generator</source>
        <translation>Генератор паролей</translation>
    </message>
    <message>
        <source>Filling the output box...</source>
        <translation>Заполнение поля вывода...</translation>
    </message>
</context>
<context>
    <name>Gui::OutputBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
</context>
<context>
    <name>Gui::SaveFileDialog</name>
    <message>
        <source>Save</source>
        <translation>Сохранение</translation>
    </message>
</context>
<context>
    <name>Gui::Vornak</name>
    <message>
        <source>Password generator</source>
        <translation>Генератор паролей</translation>
    </message>
    <message>
        <source>Specify password type</source>
        <translation>Укажите тип пароля</translation>
    </message>
    <message>
        <source>Password type</source>
        <translation>Тип пароля</translation>
    </message>
    <message>
        <source>Amount password symbols: </source>
        <translation>Длина пароля: </translation>
    </message>
    <message>
        <source>Amount password symbols</source>
        <translation>Длина пароля</translation>
    </message>
    <message>
        <source>Amount passwords: </source>
        <translation>Число паролей: </translation>
    </message>
    <message>
        <source>Amount passwords</source>
        <translation>Число паролей</translation>
    </message>
    <message>
        <source>Calculate MD5 sum of generated passwords</source>
        <translation>Вычислять MD5-суммы созданных паролей</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Пароль: </translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>MD5 hash: </source>
        <translation>Хеш MD5: </translation>
    </message>
    <message>
        <source>MD5 hash</source>
        <translation>Хеш MD5</translation>
    </message>
    <message>
        <source>Generated passwords</source>
        <translation>Созданные пароли</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>The text is too long: this field holds at most %1 characters. The field was left as it was.</source>
        <translation>Текст слишком длинный: в этом поле помещается не более %1 символов. Поле осталось без изменений.</translation>
    </message>
</context>
<context>
    <name>Kernel::PassTypeDescriptions</name>
    <message>
        <source>Lower-case letters of neighbouring keys: all within two keys of one keyboard column, chosen per password</source>
        <translation>Строчные буквы соседних клавиш: все не дальше двух клавиш от одного столбца клавиатуры, выбранного для пароля</translation>
    </message>
    <message>
        <source>Lower-case letters and the space</source>
        <translation>Строчные буквы и пробел</translation>
    </message>
    <message>
        <source>Lower-case letters (about 70 %) and digits (about 30 %)</source>
        <translation>Строчные буквы (около 70 %) и цифры (около 30 %)</translation>
    </message>
    <message>
        <source>Lower-case letters (about 60 %), upper-case letters (about 20 %) and digits (about 20 %)</source>
        <translation>Строчные буквы (около 60 %), прописные буквы (около 20 %) и цифры (около 20 %)</translation>
    </message>
    <message>
        <source>The 94 printable characters from the space to &quot;}&quot;: letters, digits, punctuation and the space, no tilde</source>
        <translation>94 печатных символа от пробела до «}»: буквы, цифры, знаки препинания и пробел, без тильды</translation>
    </message>
    <message>
        <source>Decimal digits</source>
        <translation>Десятичные цифры</translation>
    </message>
</context>
<context>
    <name>Kernel::PassTypes</name>
    <message>
        <source>Child...</source>
        <translation>Детский...</translation>
    </message>
    <message>
        <source>Very simple (lower case only)</source>
        <translation>Очень простой (только строчные)</translation>
    </message>
    <message>
        <source>Simple (lcase &amp; numbers)</source>
        <translation>Простой (строчные и цифры)</translation>
    </message>
    <message>
        <source>Advanced (lcase, ucase, numbers)</source>
        <translation>Сложный (строчные, прописные, цифры)</translation>
    </message>
    <message>
        <source>C2 specifications</source>
        <translation>Требования C2</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Цифры</translation>
    </message>
</context>
<context>
    <name>Platform::ProcessRandomSource</name>
    <message>
        <source>The operating system&apos;s random source is not available, so no password can be made safely.</source>
        <translation>Источник случайных чисел операционной системы недоступен, поэтому безопасно создать пароль нельзя.</translation>
    </message>
</context>
<context>
    <name>Save::FileReplacement</name>
    <message>
        <source>%1 is a symbolic link in a folder that anyone may write to, and it belongs neither to you nor to the folder&apos;s owner. Another user may have planted it, so it is not followed.</source>
        <translation>%1 — символическая ссылка в папке, куда может писать любой, и она не принадлежит ни вам, ни владельцу папки. Её мог подложить другой пользователь, поэтому по ней не переходят.</translation>
    </message>
    <message>
        <source>%1 belongs to another user and lies in a folder that anyone may write to. Another user may have planted it, so it is not replaced.</source>
        <translation>%1 принадлежит другому пользователю и лежит в папке, куда может писать любой. Его мог подложить другой пользователь, поэтому он не заменяется.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a regular file; it is left as it is.</source>
        <translation>%1 — папка, а не обычный файл; она оставлена как есть.</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO), not a regular file; it is left as it is.</source>
        <translation>%1 — именованный канал (FIFO), а не обычный файл; он оставлен как есть.</translation>
    </message>
    <message>
        <source>%1 is a device, not a regular file; it is left as it is.</source>
        <translation>%1 — устройство, а не обычный файл; оно оставлено как есть.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a regular file; it is left as it is.</source>
        <translation>%1 — сокет, а не обычный файл; он оставлен как есть.</translation>
    </message>
    <message>
        <source>No bytes could be written.</source>
        <translation>Не удалось записать ни одного байта.</translation>
    </message>
    <message>
        <source>%1 has more than one name (hard link) and lies in a folder that anyone may write to. Another user may have linked it there, so it is not replaced.</source>
        <translation>У %1 больше одного имени (жёсткая ссылка), и он лежит в папке, куда может писать любой. Его мог связать туда другой пользователь, поэтому он не заменяется.</translation>
    </message>
    <message>
        <source>%1 contains the character U+FFFD, which stands for bytes of a name that are not valid UTF-8, so which file it names is not known; nothing is written.</source>
        <translation>%1 содержит символ U+FFFD, который заменяет байты имени, не являющиеся правильным UTF-8, поэтому неизвестно, какой файл имеется в виду; ничего не записано.</translation>
    </message>
    <message>
        <source>The file was replaced, but its old permissions could not be set again, so only its owner may read it: %1</source>
        <translation>Файл заменён, но его прежние права доступа восстановить не удалось, поэтому читать его может только владелец: %1</translation>
    </message>
    <message>
        <source>%1 is read-only; it is left as it is.</source>
        <translation>%1 — файл только для чтения; он оставлен как есть.</translation>
    </message>
    <message>
        <source>%1 is a name that Windows keeps for the device %2, not a file; nothing is written.</source>
        <translation>%1 — имя, которое Windows резервирует для устройства %2, а не файл; ничего не записано.</translation>
    </message>
</context>
<context>
    <name>Save::SaveFileRules</name>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>Richtext files (*.rtf)</source>
        <translation>Документы RTF (*.rtf)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
</context>
<context>
    <name>StrengthTips</name>
    <message>
        <source>%1.
Length for &quot;#&quot;: %2 to %3 characters.
%4</source>
        <translation>%1.
Длина для «#»: от %2 до %3 символов.
%4</translation>
    </message>
    <message>
        <source>Strength: %1 bits at length %2.</source>
        <translation>Стойкость: %1 бит при длине %2.</translation>
    </message>
    <message>
        <source>Strength: %1 to %2 bits at lengths %3 to %4.</source>
        <translation>Стойкость: от %1 до %2 бит при длине от %3 до %4.</translation>
    </message>
</context>
</TS>
