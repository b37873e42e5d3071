// SPDX-License-Identifier: MIT
// Writes the table of texts and their Md5Hex digests that tst_md5_hex_table checks the digest
// against: data/md5_hex_table.tsv was made by this program with the digest built on 30-bit
// pieces, before its word operations became the machine's own, and is kept as it was made.
// Run: make_md5_hex_table > tests/digest/data/md5_hex_table.tsv
#include "Md5HexTableText.h"
#include "digest/Md5Hex.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct UnitRange {
    char16_t first;
    char16_t last;
};

// Where the code pages differ: ASCII, controls, Latin-1, the letters of each page's script,
// the punctuation that pages put at 0x80 to 0x9F, and units that no page holds.
constexpr UnitRange kRanges[] = {
    {0x0020, 0x007E}, // printable ASCII, listed three times so that it is the most common
    {0x0020, 0x007E}, {0x0020, 0x007E}, {0x0000, 0x001F}, // controls, code 0 among them
    {0x007F, 0x00FF},                                     // DEL, C1 controls and Latin-1
    {0x0100, 0x017F},                                     // Latin Extended-A: 1250, 1254, 1257
    {0x0192, 0x0192}, {0x02C6, 0x02DD},                   // the 1252 letters outside Latin-1
    {0x0300, 0x0323},                                     // combining marks: 1258
    {0x0384, 0x03CE},                                     // Greek: 1253
    {0x0400, 0x045F},                                     // Cyrillic: 1251
    {0x05B0, 0x05EA},                                     // Hebrew: 1255
    {0x0621, 0x064A},                                     // Arabic: 1256
    {0x0E01, 0x0E5B},                                     // Thai: 874
    {0x2013, 0x203A}, {0x20AB, 0x20AC}, {0x2122, 0x2122}, // dashes, quotes, dong, euro, trade mark
    {0x4E00, 0x9FFF},                                     // CJK: in no page
    {0xD800, 0xDFFF},                                     // surrogate halves
    {0xFFFD, 0xFFFF},
};

constexpr int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// The draws are the generator's raw words, reduced here, so that the texts do not depend on
// the standard library's distributions.
std::uint32_t Below(std::mt19937& generator, std::uint32_t bound) { return generator() % bound; }

QString MixedText(std::mt19937& generator, int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        const UnitRange range = kRanges[Below(generator, std::size(kRanges))];
        text += QChar(char16_t(range.first + Below(generator, std::uint32_t(range.last - range.first) + 1)));
    }
    return text;
}

QString PrintableText(std::mt19937& generator, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t(0x20 + Below(generator, 95)));
    return text;
}

// ASCII and the units 0x80 to 0xFF, the C1 controls among them when withControls: Western
// texts, with long runs of units that 1252 holds as their own bytes.
QString WesternText(std::mt19937& generator, int length, bool withControls)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        if (Below(generator, 4) != 0)
            text += QChar(char16_t(0x20 + Below(generator, 95)));
        else if (withControls)
            text += QChar(char16_t(0x80 + Below(generator, 128)));
        else
            text += QChar(char16_t(0xA0 + Below(generator, 96)));
    }
    return text;
}

struct Row {
    int codePage;
    QString text;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    std::mt19937 generator(20240521);
    // Every length across the first two blocks and the boundaries of the third, in every page.
    for (const int codePage : kCodePages) {
        for (int length = 0; length <= 72; ++length)
            rows.push_back({codePage, MixedText(generator, length)});
        for (const int length : {119, 120, 127, 128, 129, 183, 184})
            rows.push_back({codePage, MixedText(generator, length)});
    }
    // Printable ASCII of every length up to three blocks and a little beyond.
    for (int length = 0; length <= 200; ++length)
        rows.push_back({1252, PrintableText(generator, length)});
    // Password-like texts: 6 to 13 printable characters, many of them.
    for (int i = 0; i < 800; ++i)
        rows.push_back({1252, PrintableText(generator, 6 + int(Below(generator, 8)))});
    // Western texts of every length across two blocks, in pages that do and do not hold
    // Latin-1 as its own bytes.
    for (const int codePage : {1252, 1250, 1254}) {
        for (int length = 0; length <= 140; ++length)
            rows.push_back({codePage, WesternText(generator, length, true)});
    }
    for (int length = 0; length <= 140; ++length)
        rows.push_back({1252, WesternText(generator, length, false)});
    // Longer texts, each a different number of bytes past a whole block.
    for (const int length : {1000, 1024, 4099, 10007})
        rows.push_back({1252, PrintableText(generator, length)});
    for (const int length : {1000, 3001})
        rows.push_back({1251, MixedText(generator, length)});
    for (const int length : {1000, 4099})
        rows.push_back({1252, WesternText(generator, length, false)});
    return rows;
}

} // namespace

int main()
{
    std::fputs("# SPDX-License-Identifier: MIT\n"
               "# Texts and their Md5Hex digests, made by make_md5_hex_table with the digest built on\n"
               "# 30-bit pieces. Columns: code page, text (UTF-8, other units as \\uXXXX), digest.\n",
               stdout);
    for (const Row& row : Rows()) {
        const QByteArray digest = MD5_core::Md5Hex(row.text, row.codePage).toLatin1();
        std::printf("%d\t%s\t%s\n", row.codePage, EscapeTableText(row.text).constData(), digest.constData());
    }
    return 0;
}
