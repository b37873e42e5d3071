// SPDX-License-Identifier: MIT
// Where each line of a flat text starts and ends, built in one pass; CR LF, a lone CR and a
// lone LF each end a line. Also the widest line in columns, with tabs at fixed stops.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace Gui {

class LineIndex {
public:
    // Tab stops lie every TabColumns columns from the first, which lies past the longest text
    // before any line's first tab, so that what follows a line's leading field lines up.
    static constexpr qsizetype TabColumns = 8;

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

    // The column of the first tab stop; later stops follow every TabColumns columns.
    qsizetype FirstTabColumn() const { return firstTabColumn_; }
    // The widest line, in columns of one character each, tabs expanded.
    qsizetype WidestColumns() const { return widestColumns_; }

private:
    std::vector<qsizetype> starts_;
    std::vector<unsigned char> breakLengths_; // 0 for the last line, else 1 or 2
    qsizetype size_ = 0;
    qsizetype firstTabColumn_ = TabColumns;
    qsizetype widestColumns_ = 0;
};

} // namespace Gui
