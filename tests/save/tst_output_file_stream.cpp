// SPDX-License-Identifier: MIT
// Text and RTF written in chunks: the same bytes wherever the chunks are cut.
#include "platform/AnsiCodePage.h"
#include "save/OutputFileStream.h"
#include "save/RtfEncoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int CyrillicPage = 1251;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

QByteArray BodyInChunks(const QString& text, const QList<qsizetype>& cuts)
{
    Save::RtfEncoder encoder(CyrillicPage);
    QByteArray body;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        encoder.AppendBody(body, QStringView(text).mid(from, cut - from));
        from = cut;
    }
    encoder.AppendBody(body, QStringView(text).mid(from));
    return body;
}

} // namespace

class TestOutputFileStream : public QObject {
    Q_OBJECT

private slots:
    // Every cut, between a CR and its LF too, and a lone CR before a chunk that starts
    // with something else, gives the body of the uncut text.
    void rtfBodyIsTheSameForEveryCut()
    {
        const QString text = QStringLiteral("a\r\nb{\\}\tc\rd\ne\r\n\r\n\u041f\U0001F511\r");
        const QByteArray whole = BodyInChunks(text, {});
        QCOMPARE(whole,
                 QByteArray("a\\par\r\nb\\{\\\\\\}\\tab c\\par\r\nd\\par\r\ne\\par\r\n\\par\r\n"
                            "\\u1055?\\u-10179?\\u-8943?\\par\r\n"));
        for (qsizetype cut = 0; cut <= text.size(); ++cut)
            QCOMPARE(BodyInChunks(text, {cut}), whole);
        QList<qsizetype> everyUnit;
        for (qsizetype cut = 1; cut < text.size(); ++cut)
            everyUnit << cut;
        QCOMPARE(BodyInChunks(text, everyUnit), whole);
        // An empty chunk between a CR and its LF changes nothing either.
        QCOMPARE(BodyInChunks(QStringLiteral("x\r\ny"), {2, 2}), BodyInChunks(QStringLiteral("x\r\ny"), {}));
    }

    // Files longer than a chunk, with a CR LF across the boundary of the first two chunks.
    void longFilesCarryEveryLine_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::newRow("text") << false;
        QTest::newRow("RTF") << true;
    }

    void longFilesCarryEveryLine()
    {
        QFETCH(bool, rtf);
        QString text(Save::OutputChunkUnits - 1, u'x');
        QByteArray expectedBody(Save::OutputChunkUnits - 1, 'x');
        const int lines = 3 * int(Save::OutputChunkUnits / 5);
        for (int i = 0; i < lines; ++i) {
            text += QStringLiteral("\r\n\u0416ab");
            expectedBody += rtf ? QByteArray("\\par\r\n\\u1046?ab")
                                : QByteArray("\r\n\xc6"
                                             "ab");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long"));
        const auto failure = Save::WriteOutputFile(
            path, text, rtf ? Save::SaveFormat::Rtf : Save::SaveFormat::PlainText, CyrillicPage);
        QVERIFY(!failure);

        const QByteArray expected = rtf
            ? "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 MS Sans Serif;}}\r\n"
              "\\uc1\\pard\\plain\\f0\\fs27 "
                + expectedBody + "}\r\n"
            : expectedBody;
        QCOMPARE(FileBytes(path), expected);
    }

    // Nothing reaches the path before Commit; a stream that goes uncommitted leaves it as it was.
    void uncommittedStreamLeavesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.txt"));
        QVERIFY(!Save::WriteOutputFile(path, u"old\r\n", Save::SaveFormat::PlainText, CyrillicPage));
        {
            Save::OutputFileStream stream(path, Save::SaveFormat::Rtf, CyrillicPage);
            QVERIFY(!stream.Open());
            QVERIFY(!stream.Write(u"new"));
            QCOMPARE(FileBytes(path), QByteArray("old\r\n"));
        }
        QCOMPARE(FileBytes(path), QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
    }
};

QTEST_GUILESS_MAIN(TestOutputFileStream)
#include "tst_output_file_stream.moc"
