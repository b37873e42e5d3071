// SPDX-License-Identifier: MIT
// The RTF document of the output box's text: its exact escapes, and what a real RTF
// reader (unrtf) reads back from a saved document.
#include "support/RtfDocument.h"

#include "save/OutputFileStream.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// Checks the RTF made from a text in two ways: byte for byte against expected documents, and by
// saving a file that the external program unrtf reads back. The exact checks build the document in
// memory, and BodyOf cuts off the header and the closing brace so that the rows hold only the
// escaped body. The round trip saves through Save::WriteOutputFile, then ReadWithUnrtf undoes the
// reader's markup and returns lines, font and size. Its error field must be checked first, since
// the others stay empty when reading fails.
constexpr int CyrillicPage = 1251;
// The blank ends the control word and belongs to the header. A text starting with two blanks
// therefore follows it with two more, and BodyOf returns exactly those two.
const QByteArray BodyStart = "\\fs27 ";
const QByteArray DocumentEnd = "}\r\n";

// What follows the header and precedes the document's closing brace.
QByteArray BodyOf(const QByteArray& document)
{
    const qsizetype start = document.indexOf(BodyStart);
    // The text returned here equals no expected body, so a document of another shape shows up as a
    // failed comparison.
    if (start < 0 || !document.endsWith(DocumentEnd))
        return "<not a document of the expected shape>";
    const qsizetype from = start + BodyStart.size();
    return document.mid(from, document.size() - DocumentEnd.size() - from);
}

struct ReadBack {
    QString error; // empty when unrtf read the document
    QString font;
    QString size;
    QStringList lines;
};

// unrtf's plain text of the document, with the characters its personality prints as
// &#N; decoded and each tab's padding turned back into a TAB.
ReadBack ReadWithUnrtf(const QString& path)
{
    ReadBack result;
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        // A missing unrtf is reported as an error, so the test fails rather than being skipped.
        result.error = QStringLiteral("unrtf is not installed; scripts/install-deps installs it");
        return result;
    }
    QProcess process;
    process.start(unrtf,
                  {QStringLiteral("-P"), QStringLiteral(VORNAK_UNRTF_CONFIG_DIR), QStringLiteral("--text"), path});
    // waitForFinished is also false when the program did not start. After 30 seconds the function
    // gives up, and destroying the QProcess kills a reader that is still running.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.error = QStringLiteral("unrtf failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }
    // Latin-1 maps every byte to one character, so this decoding cannot fail or lose a byte.
    QString out = QString::fromLatin1(process.readAllStandardOutput());
    const qsizetype begin = out.indexOf(QLatin1String("<BODY>"));
    const qsizetype end = out.lastIndexOf(QLatin1String("</BODY>"));
    if (begin < 0 || end < begin) {
        result.error = QStringLiteral("unrtf printed no body: ") + out;
        return result;
    }
    // 6 is the length of "<BODY>".
    out = out.mid(begin + 6, end - begin - 6);

    const QRegularExpression font(QStringLiteral("<FONT ([^>]*)>"));
    const QRegularExpression size(QStringLiteral("<SIZE ([^>]*)>"));
    // The values must be captured before the tags are removed below. Without a tag the capture is
    // empty, and the caller's comparison fails.
    result.font = font.match(out).captured(1);
    result.size = size.match(out).captured(1);
    out.remove(font).remove(size).remove(QStringLiteral("</FONT>")).remove(QStringLiteral("</SIZE>"));
    // A tab arrives as one or more <SP> and a newline. It has to become a TAB before the split
    // into lines, or each tab would count as a line break.
    out.replace(QRegularExpression(QStringLiteral("(<SP>)+\n")), QStringLiteral("\t"));

    const QRegularExpression unit(QStringLiteral("&#(\\d+);"));
    QString decoded;
    qsizetype at = 0;
    // One pass from left to right: the text between matches is copied and decoded characters are
    // not scanned again, so a decoded & cannot start a new match.
    for (auto match = unit.globalMatch(out); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        decoded += out.mid(at, m.capturedStart() - at);
        // Each number is one UTF-16 unit, so 55357 followed by 56593 joins into the surrogate pair
        // of 🔑.
        decoded += QChar(char16_t(m.captured(1).toUInt()));
        at = m.capturedEnd();
    }
    // The rest after the last match, or the whole text when nothing matched and at is still 0.
    decoded += out.mid(at);
    result.lines = decoded.split(u'\n');
    return result;
}

} // namespace

class TestSaveRtf : public QObject {
    Q_OBJECT

private slots:
    void headerNamesCodePageFontAndSize();
    void textIsEscaped_data();
    void textIsEscaped();
    void documentIsSevenBitAscii();
    void unknownCodePageIsAProgrammingError();
    void readerGetsTheTextLineForLine_data();
    void readerGetsTheTextLineForLine();
};

void TestSaveRtf::headerNamesCodePageFontAndSize()
{
    QCOMPARE(Testing::RtfDocument(QString(), CyrillicPage),
             QByteArray("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 MS Sans Serif;}}\r\n"
                        "\\uc1\\pard\\plain\\f0\\fs27 }\r\n"));
    // Only the start is compared for this page; its font charset is not checked here.
    QVERIFY(Testing::RtfDocument(QString(), 1252).startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
}

void TestSaveRtf::textIsEscaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("backslash and braces") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
    // The blank after \tab ends the control word and is not text. Without it, "\tabc1" would be
    // another word and "\tab2" would give \tab a parameter.
    QTest::newRow("tab before a letter, a tab and a digit")
        << QStringLiteral("ab\t\tc1\t2") << QByteArray("ab\\tab \\tab c1\\tab 2");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QByteArray("a\\par\r\nb\\par\r\n");
    // Each lone character is a break of its own, and all breaks are written alike as \par with CR
    // LF.
    QTest::newRow("lone CR and lone LF") << QStringLiteral("a\rb\nc") << QByteArray("a\\par\r\nb\\par\r\nc");
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QByteArray("a\\par\r\n\\par\r\nb");
    QTest::newRow("Cyrillic") << QStringLiteral("Пар") << QByteArray("\\u1055?\\u1072?\\u1088?");
    QTest::newRow("above 32767 written negative")
        << QString(QChar(0x8000)) + QChar(0xFFFD) << QByteArray("\\u-32768?\\u-3?");
    QTest::newRow("a pair of surrogates as two units") << QStringLiteral("🔑") << QByteArray("\\u-10179?\\u-8943?");
    QTest::newRow("control characters and DEL") << QString(QChar(1)) + QChar(0x7F) << QByteArray("\\u1?\\u127?");
    QTest::newRow("runs of blanks as they are") << QStringLiteral("  a   b ") << QByteArray("  a   b ");
    QTest::newRow("printable ASCII as it is") << QStringLiteral(" !\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az|~")
                                              << QByteArray(" !\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az|~");
}

void TestSaveRtf::textIsEscaped()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    QCOMPARE(BodyOf(Testing::RtfDocument(text, CyrillicPage)), body);
}

void TestSaveRtf::documentIsSevenBitAscii()
{
    // The Cyrillic letters and the euro sign have bytes of their own in page 1251, yet they must
    // be escaped as well.
    const QByteArray document = Testing::RtfDocument(QStringLiteral("Пароль ü € 🔑 \u00A0\r\n"), CyrillicPage);
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
    // the cast.
    for (const char byte : document)
        QVERIFY2(static_cast<unsigned char>(byte) < 0x80, "every byte of the document must be 7-bit");
}

void TestSaveRtf::unknownCodePageIsAProgrammingError()
{
    // The page must be refused even for a text that needs no escape.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Testing::RtfDocument(QStringLiteral("x"), 65001));
}

void TestSaveRtf::readerGetsTheTextLineForLine_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("five password lines with digests")
        << QStringLiteral("Hj7kLm2Q\t\t5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                          "p{8}Zx\\Q\t\t0cc175b9c0f1b6a831c399e269772661\r\n"
                          "qwerty12\t\t900150983cd24fb0d6963f7d28e17f72\r\n"
                          "ASDfgh99\t\tf96b697d7cb7938d525a2f31aaf161d0\r\n"
                          "z@#!~^&*\t\tc3fcd3d76192e4007dfb496cca67e13b\r\n");
    QTest::newRow("braces and backslashes") << QStringLiteral("{x}\\y\\\r\n\\par{}\\u12?\r\n");
    QTest::newRow("non-ASCII") << QStringLiteral("Пароль Ω €\r\nü 🔑 ЁЯ\r\n");
    // unrtf shows a run of blanks as one, so these rows hold single blanks; that runs are
    // written as they are shows in textIsEscaped.
    QTest::newRow("blanks and digits after a break or tab") << QStringLiteral(" lead\r\n12\t34\r\n\t x\r\n 5\r\n");
    QTest::newRow("lone CR and lone LF") << QStringLiteral("a\rb\nc");
    QTest::newRow("no final break") << QStringLiteral("last");
}

void TestSaveRtf::readerGetsTheTextLineForLine()
{
    QFETCH(QString, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.rtf"));
    const auto failure = Save::WriteOutputFile(path, text, Save::SaveFormat::Rtf, CyrillicPage);
    // The reason may be read only when there is a failure, hence the condition inside the message.
    QVERIFY2(!failure, qPrintable(failure ? failure->reason : QString()));

    const ReadBack read = ReadWithUnrtf(path);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.font, QStringLiteral("MS Sans Serif"));
    // unrtf tells whole points: 13.5 points (\fs27) reads as 13.
    QCOMPARE(read.size, QStringLiteral("13"));
    // CR LF stands first in the pattern so that it counts as one break. A final break yields an
    // empty last entry on both sides.
    QCOMPARE(read.lines, text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
}

QTEST_GUILESS_MAIN(TestSaveRtf)
#include "tst_save_rtf.moc"
