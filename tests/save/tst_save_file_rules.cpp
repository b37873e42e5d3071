// SPDX-License-Identifier: MIT
// The save command's filters and the extension rule of each filter.
#include "save/SaveFileRules.h"

#include <QTest>

#include <stdexcept>

// Table-driven checks of how a chosen name and a filter index counted from 1 become a path and a
// format, how a filter text becomes the dialog's filters, and how a name alone decides the format.
// Qt Test runs each _data slot first, then calls the slot of the same name once per row. A
// column's type must be known to the meta-type system before addColumn and QFETCH can carry it,
// hence the declaration for SaveFormat. The paths serve as strings only, so /home/u need not
// exist.
Q_DECLARE_METATYPE(Save::SaveFormat)

class TestSaveFileRules : public QObject {
    Q_OBJECT

private slots:
    void targetFollowsTheFilter_data();
    void targetFollowsTheFilter();
    void filterIndexWithoutRuleWritesNothing_data();
    void filterIndexWithoutRuleWritesNothing();
    void dialogFiltersComeFromTheFilterText_data();
    void dialogFiltersComeFromTheFilterText();
    void malformedFilterTextIsAProgrammingError_data();
    void malformedFilterTextIsAProgrammingError();
    void nameWithoutDialogIsRtfByItsExtension_data();
    void nameWithoutDialogIsRtfByItsExtension();
};

void TestSaveFileRules::targetFollowsTheFilter_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Save::SaveFormat>("format");

    const auto text = Save::SaveFormat::PlainText;
    const auto rtf = Save::SaveFormat::Rtf;
    QTest::newRow("list, filter 1") << "/home/u/list" << 1 << "/home/u/list.txt" << text;
    QTest::newRow("list.txt, filter 1") << "/home/u/list.txt" << 1 << "/home/u/list.txt" << text;
    // Case counts: .TXT is not taken for the extension, so .txt is appended to it.
    QTest::newRow("LIST.TXT is not .txt") << "/home/u/LIST.TXT" << 1 << "/home/u/LIST.TXT.txt" << text;
    // Here and in the list.txt.old row nothing is appended although the path does not end in .txt:
    // an occurrence anywhere in the path, folder names included, is enough.
    QTest::newRow("folder backup.txt holding list")
        << "/home/u/backup.txt/list" << 1 << "/home/u/backup.txt/list" << text;
    QTest::newRow("list.rtf, filter 1") << "/home/u/list.rtf" << 1 << "/home/u/list.rtf.txt" << text;
    // Each filter looks for its own extension only and never strips the other, so list.txt becomes
    // list.txt.rtf.
    QTest::newRow("list.txt, filter 2") << "/home/u/list.txt" << 2 << "/home/u/list.txt.rtf" << rtf;
    QTest::newRow("list, filter 2") << "/home/u/list" << 2 << "/home/u/list.rtf" << rtf;
    QTest::newRow("list.txt.old, filter 1") << "/home/u/list.txt.old" << 1 << "/home/u/list.txt.old" << text;
    QTest::newRow("list, filter 3") << "/home/u/list" << 3 << "/home/u/list" << text;
    // Filter 3 adds nothing and ignores the name's extension. Only a name given without the dialog
    // gets its format from the extension.
    QTest::newRow("list.rtf, filter 3 is still text") << "/home/u/list.rtf" << 3 << "/home/u/list.rtf" << text;
}

void TestSaveFileRules::targetFollowsTheFilter()
{
    QFETCH(QString, chosen);
    QFETCH(int, filterIndex);
    QFETCH(QString, expected);
    QFETCH(Save::SaveFormat, format);

    const std::optional<Save::SaveTarget> target = Save::SaveTargetFor(chosen, filterIndex);
    // A failed QVERIFY2 returns from the slot, so the empty optional is not dereferenced below.
    QVERIFY2(target.has_value(), "a filter with a rule must give a target");
    QCOMPARE(target->path, expected);
    QCOMPARE(target->format, format);
}

void TestSaveFileRules::filterIndexWithoutRuleWritesNothing_data()
{
    // The rules cover 1 to 3, so 4 is the first index past them and 0 and -1 lie before them.
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("index 4") << 4;
    QTest::newRow("index 0") << 0;
    QTest::newRow("index -1") << -1;
}

void TestSaveFileRules::filterIndexWithoutRuleWritesNothing()
{
    QFETCH(int, filterIndex);
    QVERIFY(!Save::SaveTargetFor(QStringLiteral("/home/u/list"), filterIndex).has_value());
}

void TestSaveFileRules::dialogFiltersComeFromTheFilterText_data()
{
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the command's filters")
        << QString::fromLatin1(Save::SaveFileFilter)
        << QStringList{"Text files (*.txt)", "Richtext files (*.rtf)", "All files (*.*)"};
    // Fields alternate between description and pattern. "Logs" lacks its pattern, so "*.log;*.old"
    // is added in parentheses with a space for the semicolon, the separator Qt's dialogs expect;
    // the second description already shows its pattern and must not get it twice.
    QTest::newRow("patterns added where the description lacks them")
        << "Logs|*.log;*.old|Text files (*.txt)|*.txt" << QStringList{"Logs (*.log *.old)", "Text files (*.txt)"};
}

void TestSaveFileRules::dialogFiltersComeFromTheFilterText()
{
    QFETCH(QString, filterText);
    QFETCH(QStringList, expected);
    QCOMPARE(Save::SaveFileFilters(filterText), expected);
}

void TestSaveFileRules::malformedFilterTextIsAProgrammingError_data()
{
    QTest::addColumn<QString>("filterText");
    QTest::newRow("empty") << "";
    // Three fields leave the last description without a partner.
    QTest::newRow("description without pattern") << "Text files (*.txt)|*.txt|All files";
    // The field count is even here, so counting alone would not catch the missing pattern.
    QTest::newRow("empty pattern") << "Text files|";
}

void TestSaveFileRules::malformedFilterTextIsAProgrammingError()
{
    QFETCH(QString, filterText);
    // The macro catches by reference, so a type derived from std::logic_error passes too.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Save::SaveFileFilters(filterText));
}

void TestSaveFileRules::nameWithoutDialogIsRtfByItsExtension_data()
{
    QTest::addColumn<QByteArray>("path"); // as bytes, so a name that is not UTF-8 can be given
    QTest::addColumn<Save::SaveFormat>("format");

    const auto text = Save::SaveFormat::PlainText;
    const auto rtf = Save::SaveFormat::Rtf;
    QTest::newRow("list.rtf") << QByteArray("list.rtf") << rtf;
    QTest::newRow("in a folder") << QByteArray("/home/u/list.rtf") << rtf;
    QTest::newRow(".rtf only in a folder's name") << QByteArray("my.rtf.d/pw.txt") << text;
    QTest::newRow(".rtf only in a folder's name, no extension") << QByteArray("/home/u/my.rtf/pw") << text;
    QTest::newRow(".rtf inside the name") << QByteArray("list.rtf.old") << text;
    QTest::newRow("the comparison is case-sensitive") << QByteArray("LIST.RTF") << text;
    // The byte 0xC0 occurs in no valid UTF-8, so this row reaches only the byte-based check in the
    // test.
    QTest::newRow("a name that is not UTF-8") << QByteArray("\xc0.rtf") << rtf;
    QTest::newRow("a name ending in a slash names no file") << QByteArray("list.rtf/") << text;
}

void TestSaveFileRules::nameWithoutDialogIsRtfByItsExtension()
{
    QFETCH(QByteArray, path);
    QFETCH(Save::SaveFormat, format);
    QCOMPARE(Save::SaveFormatForName(path), format);
    // Decoding replaces invalid bytes, so such a path does not survive the round trip and cannot
    // be given as a QString; the second check is left out for it.
    if (QString::fromUtf8(path).toUtf8() == path) {
        const Save::SaveTarget target = Save::SaveTargetForPath(QString::fromUtf8(path));
        QCOMPARE(target.format, format);
        QCOMPARE(target.path, QString::fromUtf8(path)); // no extension is added
    }
}

QTEST_GUILESS_MAIN(TestSaveFileRules)
#include "tst_save_file_rules.moc"
