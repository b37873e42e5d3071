// SPDX-License-Identifier: MIT
#include "ui/LineIndex.h"

#include "commands/OrderedWork.h"

#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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

// One stretch of the text that starts at a line start: the starts of the lines after its first
// (each also ends a line of the stretch), their break lengths, and the tab figures.
struct Stretch {
    qsizetype from = 0;
    qsizetype to = 0;
    std::vector<qsizetype> starts;
    std::vector<unsigned char> breakLengths;
    qsizetype longestLead = 0;
    qsizetype widestWithoutTab = 0;
    qsizetype widestAfterFirstTab = -1; // none yet
    // Where those widest lines are, counted from the stretch's first line.
    qsizetype widestWithoutTabLine = 0;
    qsizetype widestAfterFirstTabLine = 0;
    bool anyTab = false;
};

void NoteLineWidth(Stretch& stretch, qsizetype line, qsizetype column, bool sawTab)
{
    if (sawTab && column > stretch.widestAfterFirstTab) {
        stretch.widestAfterFirstTab = column;
        stretch.widestAfterFirstTabLine = line;
    } else if (!sawTab && column > stretch.widestWithoutTab) {
        stretch.widestWithoutTab = column;
        stretch.widestWithoutTabLine = line;
    }
}

void Scan(const char16_t* chars, Stretch& stretch)
{
    const qsizetype to = stretch.to;
    // Columns before a line's first tab, and after it counted from the first stop: the later
    // stops follow it at fixed distances, so they fall alike wherever it turns out to be.
    qsizetype column = 0;
    bool sawTab = false;
    const auto endLine = [&](qsizetype nextStart, unsigned char breakLength) {
        NoteLineWidth(stretch, static_cast<qsizetype>(stretch.starts.size()), column, sawTab);
        stretch.breakLengths.push_back(breakLength);
        stretch.starts.push_back(nextStart);
        column = 0;
        sawTab = false;
    };

    for (qsizetype i = stretch.from; i < to; ++i) {
        // Passwords and digests are long runs of ordinary characters: skip them four at a time.
        while (i + 4 <= to && !MayHoldControl(chars + i)) {
            column += 4;
            i += 4;
        }
        if (i == to)
            break;
        const char16_t c = chars[i];
        if (c == u'\n') {
            endLine(i + 1, 1);
        } else if (c == u'\r') {
            if (i + 1 < to && chars[i + 1] == u'\n') {
                ++i;
                endLine(i + 1, 2);
            } else {
                endLine(i + 1, 1);
            }
        } else if (c == u'\t') {
            if (sawTab) {
                column = (column / LineIndex::LaterTabColumns + 1) * LineIndex::LaterTabColumns;
            } else {
                stretch.longestLead = std::max(stretch.longestLead, column);
                sawTab = true;
                stretch.anyTab = true;
                column = 0;
            }
        } else {
            ++column;
        }
    }
    // The last line has no break; only the text's last stretch can end inside a line.
    NoteLineWidth(stretch, static_cast<qsizetype>(stretch.starts.size()), column, sawTab);
}

// Below this a text is scanned on the calling thread; above it in stretches on every core, so
// that a million lines reach the screen without a stall a user would notice.
constexpr qsizetype ParallelFrom = 1 << 20;

// Stretch ends just after an LF, so that each stretch starts at a line start; a CR before that
// LF then lies in the same stretch.
std::vector<Stretch> Stretches(QStringView text)
{
    const qsizetype size = text.size();
    const int pieces = size < ParallelFrom ? 1 : std::max(1, QThread::idealThreadCount());
    std::vector<Stretch> stretches;
    qsizetype from = 0;
    for (int piece = 1; piece <= pieces && from < size; ++piece) {
        qsizetype to = piece == pieces ? size : std::max(from, size / pieces * piece);
        if (to < size) {
            const qsizetype lf = text.indexOf(u'\n', to);
            to = lf < 0 ? size : lf + 1;
        }
        Stretch stretch;
        stretch.from = from;
        stretch.to = to;
        stretches.push_back(std::move(stretch));
        from = to;
    }
    if (stretches.empty())
        stretches.emplace_back();
    return stretches;
}

} // namespace

LineIndex::LineIndex() : LineIndex(QStringView()) {}

LineIndex::LineIndex(QStringView text) : size_(text.size())
{
    std::vector<Stretch> stretches = Stretches(text);
    const char16_t* const chars = text.utf16();
    if (stretches.size() == 1) {
        Scan(chars, stretches.front());
    } else {
        // Every stretch has a slot of its own and nothing waits to hand it on; the calling
        // thread scans too, so where the system gives no thread it scans them all.
        const auto stretchCount = static_cast<qint64>(stretches.size());
        Commands::RunOrderedWork(
            {.pieces = stretchCount, .threads = int(stretchCount), .slotCount = int(stretchCount)},
            [&stretches, chars]() -> Commands::PieceMaker {
                return [&stretches, chars](qint64 index, int) { Scan(chars, stretches[std::size_t(index)]); };
            },
            [](qint64, int) { return true; });
    }

    std::size_t lines = 1;
    for (const Stretch& stretch : stretches)
        lines += stretch.starts.size();
    starts_.reserve(lines);
    breakLengths_.reserve(lines);
    starts_.push_back(0);
    qsizetype longestLead = 0;
    bool anyTab = false;
    // The widest line of either kind, as (columns, line); lines with a tab count from the first stop.
    std::pair<qsizetype, qsizetype> widestWithoutTab{0, 0};
    std::pair<qsizetype, qsizetype> widestAfterFirstTab{-1, 0};
    for (const Stretch& stretch : stretches) {
        const auto firstLine = static_cast<qsizetype>(starts_.size()) - 1;
        starts_.insert(starts_.end(), stretch.starts.begin(), stretch.starts.end());
        breakLengths_.insert(breakLengths_.end(), stretch.breakLengths.begin(), stretch.breakLengths.end());
        longestLead = std::max(longestLead, stretch.longestLead);
        anyTab = anyTab || stretch.anyTab;
        if (stretch.widestWithoutTab > widestWithoutTab.first)
            widestWithoutTab = {stretch.widestWithoutTab, firstLine + stretch.widestWithoutTabLine};
        if (stretch.widestAfterFirstTab > widestAfterFirstTab.first)
            widestAfterFirstTab = {stretch.widestAfterFirstTab, firstLine + stretch.widestAfterFirstTabLine};
    }
    breakLengths_.push_back(0);

    firstTabColumn_ = longestLead + 1;
    widestColumns_ = widestWithoutTab.first;
    widestLine_ = widestWithoutTab.second;
    if (anyTab && firstTabColumn_ + widestAfterFirstTab.first > widestColumns_) {
        widestColumns_ = firstTabColumn_ + widestAfterFirstTab.first;
        widestLine_ = widestAfterFirstTab.second;
    }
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
