// SPDX-License-Identifier: MIT
#include "ui/LineIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Gui {
namespace {

// Four UTF-16 units at once: whether any of them may be a break or a tab (at most u'\r').
// The test can flag a unit wrongly only next to one truly flagged, never miss one.
bool MayHoldControl(const char16_t* units)
{
    constexpr std::uint64_t Ones = 0x0001'0001'0001'0001ULL;
    constexpr std::uint64_t HighBits = 0x8000'8000'8000'8000ULL;
    std::uint64_t four = 0;
    std::memcpy(&four, units, sizeof four);
    return ((four - Ones * (u'\r' + 1)) & ~four & HighBits) != 0;
}

} // namespace

LineIndex::LineIndex() : LineIndex(QStringView()) {}

LineIndex::LineIndex(QStringView text) : size_(text.size())
{
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    // Columns before a line's first tab, and after it counted from the first stop: that stop
    // is a whole number of TabColumns, so the later stops fall alike whatever it turns out to be.
    qsizetype longestLead = 0;
    qsizetype widestWithoutTab = 0;
    qsizetype widestAfterFirstTab = 0;
    bool anyTab = false;
    qsizetype column = 0;
    bool sawTab = false;

    starts_.push_back(0);
    const auto endLine = [&](qsizetype nextStart, unsigned char breakLength) {
        if (sawTab)
            widestAfterFirstTab = std::max(widestAfterFirstTab, column);
        else
            widestWithoutTab = std::max(widestWithoutTab, column);
        breakLengths_.push_back(breakLength);
        starts_.push_back(nextStart);
        column = 0;
        sawTab = false;
    };

    for (qsizetype i = 0; i < size; ++i) {
        // Passwords and digests are long runs of ordinary characters: skip them four at a time.
        while (i + 4 <= size && !MayHoldControl(chars + i)) {
            column += 4;
            i += 4;
        }
        if (i == size)
            break;
        const char16_t c = chars[i];
        if (c == u'\n') {
            endLine(i + 1, 1);
        } else if (c == u'\r') {
            if (i + 1 < size && chars[i + 1] == u'\n') {
                ++i;
                endLine(i + 1, 2);
            } else {
                endLine(i + 1, 1);
            }
        } else if (c == u'\t') {
            if (sawTab) {
                column = (column / TabColumns + 1) * TabColumns;
            } else {
                longestLead = std::max(longestLead, column);
                sawTab = true;
                anyTab = true;
                column = 0;
            }
        } else {
            ++column;
        }
    }
    if (sawTab)
        widestAfterFirstTab = std::max(widestAfterFirstTab, column);
    else
        widestWithoutTab = std::max(widestWithoutTab, column);
    breakLengths_.push_back(0);

    firstTabColumn_ = (longestLead / TabColumns + 1) * TabColumns;
    widestColumns_ = std::max(widestWithoutTab, anyTab ? firstTabColumn_ + widestAfterFirstTab : 0);
}

qsizetype LineIndex::End(qsizetype line) const
{
    return NextStart(line) - breakLengths_[static_cast<std::size_t>(line)];
}

qsizetype LineIndex::NextStart(qsizetype line) const { return line + 1 < Count() ? Start(line + 1) : size_; }

qsizetype LineIndex::LineOf(qsizetype offset) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<qsizetype>(after - starts_.begin()) - 1;
}

} // namespace Gui
