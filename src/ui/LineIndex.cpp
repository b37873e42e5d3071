#include "ui/LineIndex.h"

#include <algorithm>

namespace Gui {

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
        const char16_t c = chars[i];
        if (c > u'\r') {
            ++column;
        } else if (c == u'\n') {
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
