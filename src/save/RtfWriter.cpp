#include "save/RtfWriter.h"

#include "platform/AnsiCodePage.h"
#include "save/OutputFont.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Save {
namespace {

void AppendUnicode(QByteArray& rtf, char16_t unit)
{
    // \u takes a signed 16-bit number, so units above 32767 are written negative; each is
    // followed by one fallback character, as \uc1 announces, for readers without \u.
    rtf += "\\u";
    rtf += QByteArray::number(static_cast<std::int16_t>(unit));
    rtf += '?';
}

// The text with its line breaks as \par; for the font table, breaks are not expected.
void AppendText(QByteArray& rtf, const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        switch (unit) {
        case u'\\':
        case u'{':
        case u'}':
            rtf += '\\';
            rtf += char(unit);
            break;
        case u'\t':
            // The space ends the control word, so a following letter or digit stays text.
            rtf += "\\tab ";
            break;
        case u'\r':
            if (i + 1 < size && text[i + 1] == u'\n')
                ++i;
            [[fallthrough]];
        case u'\n':
            // A CR LF, and equally a lone CR or LF, starts a new paragraph; the line break
            // after the control word only keeps the document readable and is ignored.
            rtf += "\\par\r\n";
            break;
        default:
            if (unit >= 0x20 && unit < 0x7F)
                rtf += char(unit);
            else
                AppendUnicode(rtf, unit);
        }
    }
}

} // namespace

QByteArray RtfDocument(const QString& text, int codePage)
{
    if (!Platform::IsAnsiCodePage(codePage))
        throw std::invalid_argument("RtfDocument: not an ANSI code page: " + std::to_string(codePage));

    const long halfPoints = std::lround(OutputFontPointSize * 2);
    QByteArray rtf;
    rtf.reserve(text.size() + 160);
    rtf += "{\\rtf1\\ansi\\ansicpg";
    rtf += QByteArray::number(codePage);
    rtf += "\\deff0{\\fonttbl{\\f0\\fnil\\fcharset";
    rtf += QByteArray::number(OutputFontCharset);
    rtf += ' ';
    AppendText(rtf, QString::fromLatin1(OutputFontFamily));
    rtf += ";}}\r\n\\uc1\\pard\\plain\\f0\\fs";
    rtf += QByteArray::number(halfPoints);
    rtf += ' ';
    AppendText(rtf, text);
    rtf += "}\r\n";
    return rtf;
}

std::optional<WriteFailure> WriteRtfFile(const QString& path, const QString& text, int codePage)
{
    return ReplaceFile(path, RtfDocument(text, codePage));
}

} // namespace Save
