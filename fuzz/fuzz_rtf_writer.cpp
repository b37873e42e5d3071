// SPDX-License-Identifier: MIT
// The RTF writer on any text: the document is 7-bit, well formed RTF in the output box's
// font and code page, and reading it back gives exactly the text, with each line break
// (CR LF, lone CR or lone LF) as one paragraph. A code page that is not an ANSI one is
// refused with std::invalid_argument, as the writer documents.
#include "support/RtfDocument.h"

#include "CodePageText.h"
#include "FuzzCheck.h"
#include "RtfReader.h"
#include "platform/AnsiCodePage.h"

#include <array>
#include <stdexcept>

namespace {

// Nine ANSI code pages and two that are not.
constexpr std::array<int, 11> CodePages{1252, 1251, 1250, 1253, 1254, 1255, 1256, 1258, 874, 65001, 437};

// The text as the reader gives it back: every line break one "\n".
QString AsParagraphs(const QString& text)
{
    QString paragraphs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            paragraphs += u'\n';
        } else {
            paragraphs += text[i];
        }
    }
    return paragraphs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CodePageText input = TakeCodePageText(data, size, CodePages);
    const int codePage = input.codePage;
    const QString& text = input.text;
    const auto where = [&] { return input.Where(); };

    if (!Platform::IsAnsiCodePage(codePage)) {
        try {
            (void)Testing::RtfDocument(text, codePage);
        } catch (const std::invalid_argument&) {
            return 0;
        }
        FuzzFail("a code page that is not an ANSI one is refused", where());
    }

    const QByteArray document = Testing::RtfDocument(text, codePage);
    for (const char byte : document)
        FuzzRequire(static_cast<unsigned char>(byte) < 0x80, "the document is 7-bit ASCII", where);

    const RtfReadResult read = ReadRtf(document);
    FuzzRequire(read.content.has_value(), "the document is well formed RTF",
                [&] { return where() + u": "_qs + read.error + u"\n"_qs + QString::fromLatin1(document.left(400)); });
    const RtfContent& content = *read.content;
    FuzzRequire(content.text == AsParagraphs(text), "the document reads back as the text",
                [&] { return where() + u" read back as "_qs + FuzzUnits(content.text.left(64)); });
    FuzzRequire(content.ansiCodePage == codePage, "the document names its code page", where);
    // The output box's font: MS Sans Serif, 13.5 points, Cyrillic character set.
    FuzzRequire(content.fontTable == u"MS Sans Serif;"_qs, "the font table names the output box's font",
                [&] { return where() + u": "_qs + content.fontTable; });
    FuzzRequire(content.fontCharset == 204, "the font has the box's character set", where);
    FuzzRequire(content.fontHalfPoints == 27, "the text has the box's font size", where);
    return 0;
}
