// SPDX-License-Identifier: MIT
#include "platform/AnsiCodePage.h"

#include "platform/SystemCodePages.h"

#include <QStringList>
#include <QtGlobal>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

// The pages in the order of their cache slots.
constexpr std::array<int, 10> kCodePages = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

struct LanguagePage {
    const char* language;
    int codePage;
};

// Windows' ANSI code page per language; every other language uses 1252. Serbian is settled
// by its script before this table is read.
constexpr LanguagePage kLanguagePages[] = {
    {"cs", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"hr", 1250}, {"sk", 1250}, {"sl", 1250}, {"sq", 1250},
    {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"kk", 1251}, {"ky", 1251}, {"tt", 1251},
    {"mn", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
    {"et", 1257}, {"lv", 1257}, {"lt", 1257}, {"vi", 1258}, {"th", 874},
};

int SlotOf(int codePage)
{
    for (std::size_t slot = 0; slot < kCodePages.size(); ++slot) {
        if (kCodePages[slot] == codePage)
            return int(slot);
    }
    return -1;
}

// A code page's table, and which units it holds as their own bytes, so that runs of them need
// no table: ASCII (every page does), and U+00A0 to U+00FF (1252 does).
struct Page {
    AnsiCodeTable table;
    bool keepsAscii = false;
    bool keepsLatinOneLetters = false;
};

bool KeepsOwnBytes(const AnsiCodeTable& table, std::size_t first, std::size_t last)
{
    for (std::size_t unit = first; unit <= last; ++unit) {
        if (table[unit] != unit)
            return false;
    }
    return true;
}

void BuildPage(int codePage, Page& page)
{
    BuildAnsiCodeTable(codePage, page.table);
    page.keepsAscii = KeepsOwnBytes(page.table, 0x00, 0x7F);
    page.keepsLatinOneLetters = page.keepsAscii && KeepsOwnBytes(page.table, 0xA0, 0xFF);
}

const Page& PageFor(int codePage)
{
    static Page pages[kCodePages.size()];
    static std::once_flag built[kCodePages.size()];
    static std::atomic<bool> ready[kCodePages.size()];

    const int slot = SlotOf(codePage);
    if (slot < 0)
        throw std::invalid_argument("Not a single-byte ANSI code page: " + std::to_string(codePage));
    // Once built, one load: call_once is a call into the C library, and a digest asks for its
    // page on every call.
    if (!ready[slot].load(std::memory_order_acquire)) {
        std::call_once(built[slot], BuildPage, codePage, std::ref(pages[slot]));
        ready[slot].store(true, std::memory_order_release);
    }
    return pages[slot];
}

// Copies a run of kRun units that all are their own bytes, and tells whether it did: ASCII,
// and Latin-1 from 0xA0 in a page that keeps it. With SSE2 (every x86-64) the run is checked
// and narrowed by a few vector operations; elsewhere unit by unit.
constexpr std::size_t kRun = 16;

#if defined(__SSE2__) || defined(_M_X64)
bool CopyOwnBytes(const QChar* units, bool keepsLatinOneLetters, char* bytes)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    const __m128i either = _mm_or_si128(low, high);
    __m128i outside;
    if (keepsLatinOneLetters) {
        // Above 0xFF, or one of the C1 units 0x80 to 0x9F.
        const __m128i c1Mask = _mm_set1_epi16(short(0xFFE0));
        const __m128i c1 = _mm_set1_epi16(0x80);
        const __m128i c1Units = _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(low, c1Mask), c1),
                                             _mm_cmpeq_epi16(_mm_and_si128(high, c1Mask), c1));
        outside = _mm_or_si128(_mm_and_si128(either, _mm_set1_epi16(short(0xFF00))), c1Units);
    } else {
        outside = _mm_and_si128(either, _mm_set1_epi16(short(0xFF80)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128())) != 0xFFFF)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(low, high));
    return true;
}
#else
bool CopyOwnBytes(const QChar* units, bool keepsLatinOneLetters, char* bytes)
{
    for (std::size_t i = 0; i < kRun; ++i) {
        const char16_t unit = units[i].unicode();
        const bool own = unit < 0x80 || (keepsLatinOneLetters && unit >= 0xA0 && unit <= 0xFF);
        if (!own)
            return false;
    }
    for (std::size_t i = 0; i < kRun; ++i)
        bytes[i] = char(units[i].unicode());
    return true;
}
#endif

} // namespace

bool IsAnsiCodePage(int codePage) { return SlotOf(codePage) >= 0; }

int AnsiCodePageForLocale(const QString& localeName)
{
    // language[_TERRITORY][.codeset][@modifier], also with "-" and a script part ("sr-Latn-RS").
    QString name = localeName.trimmed().toLower();
    QString modifier;
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at + 1);
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    name.replace(u'-', u'_');
    const QStringList parts = name.split(u'_');
    const QString language = parts.value(0);

    if (language == u"sr") {
        const bool latin = modifier == u"latin" || parts.contains(u"latn");
        return latin ? 1250 : 1251;
    }
    for (const LanguagePage& entry : kLanguagePages) {
        if (language == QLatin1StringView(entry.language))
            return entry.codePage;
    }
    return 1252;
}

int SystemAnsiCodePage()
{
    static const int codePage = ReadSystemAnsiCodePage();
    return codePage;
}

const AnsiCodeTable& AnsiCodeTableFor(int codePage) { return PageFor(codePage).table; }

QByteArray ToAnsiBytes(QStringView text, int codePage)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    WriteAnsiBytes(text, codePage, bytes.data());
    return bytes;
}

void ToAnsiBytes(const QChar* units, std::size_t count, int codePage, char* bytes)
{
    const Page& page = PageFor(codePage);
    std::size_t i = 0;
    for (; page.keepsAscii && i + kRun <= count; i += kRun) {
        if (!CopyOwnBytes(units + i, page.keepsLatinOneLetters, bytes + i)) {
            for (std::size_t k = i; k < i + kRun; ++k)
                bytes[k] = char(page.table[units[k].unicode()]);
        }
    }
    for (; i < count; ++i)
        bytes[i] = char(page.table[units[i].unicode()]);
}

void WriteAnsiBytes(QStringView text, int codePage, char* out)
{
    const AnsiCodeTable& table = AnsiCodeTableFor(codePage);
    for (const QChar unit : text)
        *out++ = char(table[unit.unicode()]);
}

} // namespace Platform
