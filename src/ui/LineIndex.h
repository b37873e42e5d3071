// SPDX-License-Identifier: MIT
// Where each line of a flat text starts and ends, built in one pass; CR LF, a lone CR and a
// lone LF each end a line. Also the tab stops, and the widest line in columns.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace Gui {

class LineIndex {
public:
    // The first tab stop lies one column past the longest text before any line's first tab, and
    // every later stop one column further: the digests after a password's two TABs line up just
    // past the longest password, two columns on.
    static constexpr qsizetype LaterTabColumns = 1;

    LineIndex();
    explicit LineIndex(QStringView text);

    // A text has at least one line; after a final break comes an empty last line.
    qsizetype Count() const { return static_cast<qsizetype>(starts_.size()); }
    qsizetype Start(qsizetype line) const { return starts_[static_cast<std::size_t>(line)]; }
    // The end of the line's characters, before its break.
    qsizetype End(qsizetype line) const;
    // The start of the next line, after the break; the text's size for the last line.
    qsizetype NextStart(qsizetype line) const;
    // The line that holds an offset; an offset inside a break belongs to the line it ends.
    qsizetype LineOf(qsizetype offset) const;

    // The column of the first tab stop; later stops follow every LaterTabColumns columns.
    qsizetype FirstTabColumn() const { return firstTabColumn_; }
    // The widest line, in columns of one character each, tabs expanded.
    qsizetype WidestColumns() const { return widestColumns_; }
    // A line that is WidestColumns wide.
    qsizetype WidestLine() const { return widestLine_; }

private:
    std::vector<qsizetype> starts_;
    std::vector<unsigned char> breakLengths_; // 0 for the last line, else 1 or 2
    qsizetype size_ = 0;
    qsizetype firstTabColumn_ = 1;
    qsizetype widestColumns_ = 0;
    qsizetype widestLine_ = 0;
};

} // namespace Gui
