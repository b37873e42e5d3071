// SPDX-License-Identifier: MIT
#include "ui/OutputWords.h"

#include <QChar>

#include <algorithm>

namespace Gui {
namespace {

enum class Kind { Blank, Word, Other };

// The code point whose UTF-16 unit stands at `i`; a lone surrogate stands for itself.
char32_t CodePointAt(QStringView line, qsizetype i)
{
    const QChar c = line[i];
    if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, line[i + 1]);
    if (c.isLowSurrogate() && i > 0 && line[i - 1].isHighSurrogate())
        return QChar::surrogateToUcs4(line[i - 1], c);
    return c.unicode();
}

class LineKinds {
public:
    explicit LineKinds(QStringView line) : line_(line), firstTab_(line.indexOf(u'\t')) {}

    Kind At(qsizetype i) const
    {
        const char32_t c = CodePointAt(line_, i);
        if (QChar::isSpace(c))
            return Kind::Blank;
        // In the password every visible character belongs to a word, punctuation included.
        if (firstTab_ < 0 || i < firstTab_)
            return Kind::Word;
        return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_' ? Kind::Word : Kind::Other;
    }
    bool StartsWord(qsizetype i) const { return At(i) != Kind::Blank && (i == 0 || At(i - 1) != At(i)); }
    qsizetype Size() const { return line_.size(); }
    // Where the password ends: at the first TAB, or at the line's end.
    qsizetype PasswordEnd() const { return firstTab_ < 0 ? line_.size() : firstTab_; }

private:
    QStringView line_;
    qsizetype firstTab_;
};

} // namespace

TextSpan WordAt(QStringView line, qsizetype offset)
{
    const LineKinds kinds(line);
    const qsizetype size = kinds.Size();
    if (size == 0)
        return {};
    qsizetype at = std::clamp<qsizetype>(offset, 0, size);
    // On the password, on the TAB just after it, or past the end of a line that is all password.
    const qsizetype passwordEnd = kinds.PasswordEnd();
    if (passwordEnd > 0 && at <= passwordEnd)
        return {0, passwordEnd};
    if ((at == size || kinds.At(at) == Kind::Blank) && at > 0 && kinds.At(at - 1) != Kind::Blank)
        --at;
    at = std::min(at, size - 1);
    const Kind kind = kinds.At(at);
    qsizetype start = at;
    while (start > 0 && kinds.At(start - 1) == kind)
        --start;
    qsizetype end = at + 1;
    while (end < size && kinds.At(end) == kind)
        ++end;
    return {start, end};
}

qsizetype NextWordStart(QStringView line, qsizetype offset)
{
    const LineKinds kinds(line);
    for (qsizetype i = std::max<qsizetype>(0, offset + 1); i < kinds.Size(); ++i)
        if (kinds.StartsWord(i))
            return i;
    return -1;
}

qsizetype PreviousWordStart(QStringView line, qsizetype offset)
{
    const LineKinds kinds(line);
    for (qsizetype i = std::min(offset, kinds.Size()) - 1; i >= 0; --i)
        if (kinds.StartsWord(i))
            return i;
    return -1;
}

} // namespace Gui
