// SPDX-License-Identifier: MIT
// The digest against a recorded table of texts in every code page (data/md5_hex_table.tsv):
// the digests that the implementation on 30-bit pieces gave, recorded before its word
// operations became the machine's own, and OpenSSL's MD5 of the same bytes.
#include "Md5HexTableText.h"
#include "ReferenceMd5.h"
#include "digest/Md5Hex.h"
#include "digest/PackTextWords.h"
#include "platform/AnsiCodePage.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct TableRow {
    int codePage;
    QString text;
    QString digest;
};

std::vector<TableRow> ReadTable()
{
    QFile file(QStringLiteral(VORNAK_MD5_HEX_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " VORNAK_MD5_HEX_TABLE);
    std::vector<TableRow> rows;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.startsWith('#'))
            continue;
        const QList<QByteArray> columns = line.split('\t');
        bool pageRead = false;
        const int codePage = columns.value(0).toInt(&pageRead);
        const std::optional<QString> text = UnescapeTableText(columns.value(1));
        if (columns.size() != 3 || !pageRead || !text || columns[2].size() != 32)
            throw std::runtime_error("malformed table line: " + line.toStdString());
        rows.push_back({codePage, *text, QString::fromLatin1(columns[2])});
    }
    return rows;
}

const std::vector<TableRow>& Table()
{
    static const std::vector<TableRow> rows = ReadTable();
    return rows;
}

// RFC 1321's padded message as words: the bytes, 0x80, zeros up to 56 bytes past a multiple
// of 64, then the length in bits as 64 bits, all read four bytes at a time, lowest first.
std::vector<std::uint32_t> PaddedMessageWords(QByteArray bytes)
{
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    bytes += '\x80';
    while (bytes.size() % 64 != 56)
        bytes += '\0';
    for (int i = 0; i < 8; ++i)
        bytes += char((bits >> (8 * i)) & 0xFF);
    std::vector<std::uint32_t> words;
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (int j = 0; j < 4; ++j)
            word |= std::uint32_t(static_cast<unsigned char>(bytes[i + j])) << (8 * j);
        words.push_back(word);
    }
    return words;
}

} // namespace

class TestMd5HexTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The whole table, so that a truncated file fails here rather than passing shorter.
        QCOMPARE(Table().size(), std::size_t(2373));
    }

    void recorded_digests_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        for (std::size_t i = 0; i < Table().size(); ++i) {
            const TableRow& row = Table()[i];
            QTest::addRow("row %zu: page %d, %lld units", i, row.codePage, qlonglong(row.text.size()))
                << row.codePage << row.text << row.digest;
        }
    }

    // The same digest as before, and the recorded one is the standard MD5 of the page's bytes.
    void recorded_digests()
    {
        QFETCH(int, codePage);
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(MD5_core::Md5Hex(text, codePage), digest);
        QCOMPARE(ReferenceMd5Hex(Platform::ToAnsiBytes(text, codePage)), digest);
    }

    void packed_words_data() { recorded_digests_data(); }

    // The message words of each text are the bytes of the page padded as RFC 1321 pads them.
    void packed_words()
    {
        QFETCH(int, codePage);
        QFETCH(QString, text);
        QCOMPARE(MD5_core::PackTextWords(text, codePage), PaddedMessageWords(Platform::ToAnsiBytes(text, codePage)));
    }
};

QTEST_APPLESS_MAIN(TestMd5HexTable)
#include "tst_md5_hex_table.moc"
