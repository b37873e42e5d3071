// The output box: its text read back as written, CR LF after editing, and its font.
#include "save/OutputFont.h"
#include "ui/OutputBox.h"

#include <QApplication>
#include <QTest>

class TestOutputBox : public QObject {
    Q_OBJECT

private slots:
    void readsBackWhatWasWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("lines ending in CR LF") << "a1\r\nb2\r\n";
        QTest::newRow("no final break") << "a1\r\nb2";
        QTest::newRow("only a break") << "\r\n";
        QTest::newRow("lone CR") << "a\rb\r";
        QTest::newRow("lone LF") << "a\nb\n";
        QTest::newRow("mixed breaks") << "a\r\n\rb\n\r\n";
        QTest::newRow("tabs and digest") << "p\t\tMD5:[d41d8cd98f00b204e9800998ecf8427e]\r\n";
        QTest::newRow("non-breaking space") << QStringLiteral("a\u00a0b\r\n");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b\u2028c");
        QTest::newRow("non-Latin") << QStringLiteral("пароль\r\n密码\r\n");
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("x\r\n");
    }
    void readsBackWhatWasWritten()
    {
        QFETCH(QString, text);
        Gui::OutputBox box;
        box.SetText(QStringLiteral("earlier\r\n"));
        box.SetText(text);
        QCOMPARE(box.Text(), text);
    }

    // Once the user has typed, the text is what the box shows, with CR LF line breaks.
    void editedTextHasCrLfBreaks()
    {
        Gui::OutputBox box;
        box.SetText(QStringLiteral("a\nb\r\n"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, QStringLiteral("c"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("d\u00a0e"));
        QCOMPARE(box.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\u00a0e"));
    }

    void writingTheEmptyTextEmptiesTheBox()
    {
        Gui::OutputBox box;
        box.SetText(QStringLiteral("x\r\n"));
        box.SetText(QString());
        QVERIFY(box.toPlainText().isEmpty());
        QCOMPARE(box.Text(), QString());
    }

    void usesTheOutputFont()
    {
        Gui::OutputBox box;
        const QFont font = box.font();
        QCOMPARE(font.family(), QString::fromLatin1(Save::OutputFontFamily));
        QCOMPARE(font.pointSizeF(), Save::OutputFontPointSize);
        QCOMPARE(static_cast<int>(font.weight()), Save::OutputFontWeight);
        QVERIFY(!font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut());
        QCOMPARE(box.document()->defaultFont(), font);
    }
};

QTEST_MAIN(TestOutputBox)
#include "tst_output_box.moc"
