// SPDX-License-Identifier: MIT
#include "save/RtfEncoder.h"

#include "platform/AnsiCodePage.h"
#include "save/RtfFont.h"

#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Save {
namespace {

template <std::size_t Size>
char* Put(char* out, const char (&text)[Size])
{
    std::memcpy(out, text, Size - 1);
    return out + Size - 1;
}

// The units that stand for themselves: printable ASCII but the three RTF escapes.
constexpr std::array<bool, 128> PlainUnits = [] {
    std::array<bool, 128> plain{};
    for (int unit = 0x20; unit < 0x7F; ++unit)
        plain[unit] = unit != '\\' && unit != '{' && unit != '}';
    return plain;
}();

// Copies the plain units at the start of units (as bytes) to out, and returns how many there
// were; out may receive up to 8 bytes more than that, which the caller's room allows.
qsizetype CopyPlainRun(const QChar* units, qsizetype size, char* out)
{
    qsizetype done = 0;
#if defined(__SSE2__)
    // Eight units at a time: those below the space or above the tilde (a unit from 0x8000
    // compares as negative, so below the space), and the three escapes, are not plain.
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i tilde = _mm_set1_epi16(0x7E);
    const __m128i backslash = _mm_set1_epi16('\\');
    const __m128i openBrace = _mm_set1_epi16('{');
    const __m128i closeBrace = _mm_set1_epi16('}');
    while (done + 8 <= size) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + done));
        const __m128i notPlain = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi16(eight, space), _mm_cmpgt_epi16(eight, tilde)),
            _mm_or_si128(_mm_cmpeq_epi16(eight, backslash),
                         _mm_or_si128(_mm_cmpeq_epi16(eight, openBrace), _mm_cmpeq_epi16(eight, closeBrace))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(eight, eight));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(notPlain));
        if (mask != 0)
            return done + std::countr_zero(mask) / 2;
        done += 8;
    }
#endif
    for (; done < size; ++done) {
        const char16_t unit = units[done].unicode();
        if (unit >= PlainUnits.size() || !PlainUnits[unit])
            break;
        out[done] = char(unit);
    }
    return done;
}

char* PutUnicode(char* out, char16_t unit)
{
    // \u takes a signed 16-bit number, so units above 32767 are written negative; each is
    // followed by one fallback character, as \uc1 announces, for readers without \u.
    out = Put(out, "\\u");
    int value = static_cast<std::int16_t>(unit);
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    char digits[6];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *out++ = digits[--count];
    *out++ = '?';
    return out;
}

} // namespace

RtfEncoder::RtfEncoder(int codePage) : codePage_(codePage)
{
    if (!Platform::IsAnsiCodePage(codePage))
        throw std::invalid_argument("RtfEncoder: not an ANSI code page: " + std::to_string(codePage));
}

void RtfEncoder::AppendHeader(QByteArray& rtf) const
{
    const long halfPoints = std::lround(RtfFontPointSize * 2);
    rtf += "{\\rtf1\\ansi\\ansicpg";
    rtf += QByteArray::number(codePage_);
    rtf += "\\deff0{\\fonttbl{\\f0\\fnil\\fcharset";
    rtf += QByteArray::number(RtfFontCharset);
    rtf += ' ';
    // The font's name is text like any other; it holds no line break.
    RtfEncoder nameEncoder(codePage_);
    nameEncoder.AppendBody(rtf, QString::fromLatin1(RtfFontFamily));
    rtf += ";}}\r\n\\uc1\\pard\\plain\\f0\\fs";
    rtf += QByteArray::number(halfPoints);
    rtf += ' ';
}

void RtfEncoder::AppendBody(QByteArray& rtf, QStringView chunk)
{
    const qsizetype start = rtf.size();
    rtf.resize(start + chunk.size() * RtfMostBytesPerUnit);
    char* out = rtf.data() + start;

    const qsizetype size = chunk.size();
    qsizetype i = 0;
    if (skipLineFeed_ && size > 0 && chunk[0] == u'\n')
        ++i;
    if (size > 0)
        skipLineFeed_ = false;
    const QChar* units = chunk.data();
    for (; i < size; ++i) {
        // Nearly every unit of a password list is plain; runs of them take the short way.
        const qsizetype plain = CopyPlainRun(units + i, size - i, out);
        i += plain;
        out += plain;
        if (i == size)
            break;
        const char16_t unit = units[i].unicode();
        if (unit < PlainUnits.size() && PlainUnits[unit]) {
            *out++ = char(unit);
            continue;
        }
        switch (unit) {
        case u'\\':
        case u'{':
        case u'}':
            *out++ = '\\';
            *out++ = char(unit);
            break;
        case u'\t':
            // The space ends the control word, so a following letter or digit stays text.
            out = Put(out, "\\tab ");
            break;
        case u'\r':
            if (i + 1 < size && units[i + 1] == u'\n')
                ++i;
            else if (i + 1 == size)
                skipLineFeed_ = true;
            [[fallthrough]];
        case u'\n':
            // A CR LF, and equally a lone CR or LF, starts a new paragraph; the line break
            // after the control word only keeps the document readable and is ignored.
            out = Put(out, "\\par\r\n");
            break;
        default:
            out = PutUnicode(out, unit);
        }
    }
    rtf.resize(out - rtf.constData());
}

void RtfEncoder::AppendFooter(QByteArray& rtf) const { rtf += "}\r\n"; }

} // namespace Save
