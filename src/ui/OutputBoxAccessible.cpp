// SPDX-License-Identifier: MIT
#include "ui/OutputBoxAccessible.h"

#include "ui/OutputBox.h"

#include <QAccessibleWidget>
#include <QFontInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <utility>

namespace Gui {
namespace {

// The font as text attributes in the IAccessible2 names that Qt's bridges translate; the size in
// whole points, as Qt's own text views give it.
QString FontAttributes(const QFont& font)
{
    const QString style = font.style() == QFont::StyleItalic ? QStringLiteral("italic")
        : font.style() == QFont::StyleOblique                ? QStringLiteral("oblique")
                                                             : QStringLiteral("normal");
    // QFontInfo names the family really in use, which may differ from the one asked for. The size
    // is rounded, 9.75 to 10pt, and a weight other than normal is written as its number.
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-style:%3;font-weight:%4;text-align:left;"
                          "text-position:baseline;")
        .arg(QFontInfo(font).family())
        .arg(qRound(font.pointSizeF()))
        .arg(style)
        .arg(font.weight() == QFont::Normal ? QStringLiteral("normal") : QString::number(font.weight()));
}

// Presents the box to assistive tools as one text with at most one selection. It keeps no state:
// each call asks the box again, so answers match the current text, with offsets narrowed to int.
class OutputBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutputBoxAccessible(OutputBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the text interface is the second base and lies at another address than
        // the object, and a void pointer carries no type to correct that later.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The role is EditableText, so this state is what tells a reader that the text cannot be
        // changed.
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Any other index, or no selection, leaves both offsets at the 0 set above, so the caller
        // never reads unset values.
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = Offset(Box().SelectionStart());
            *endOffset = Offset(Box().SelectionEnd());
        }
    }
    int selectionCount() const override { return Box().SelectionStart() != Box().SelectionEnd() ? 1 : 0; }
    // The box holds one selection; a new one replaces it.
    void addSelection(int startOffset, int endOffset) override { Box().Select(startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        // Collapses the selection onto the caret, which stays where it is.
        if (selectionIndex == 0)
            Box().Select(Box().CaretPosition(), Box().CaretPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Box().Select(startOffset, endOffset);
    }

    int cursorPosition() const override { return Offset(Box().CaretPosition()); }
    // Anchor and caret go to the same place, so moving the cursor also drops the selection.
    void setCursorPosition(int position) override { Box().Select(position, position); }

    // Both bases have a text(): the widget's by role stays callable beside the text's by offsets.
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = Box().Text();
        // The end is held at or after the start, so a reversed range yields an empty string: 8 to
        // 3 in a text of 10 becomes 8 to 8.
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end = std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return Offset(Box().Text().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        const auto [start, end] = UnitAt(offset, boundary);
        return Report(start, end, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        // Finds the unit at the offset, then the one holding the character just before it. In "ab
        // cd" by words, offset 3 lies in 3 to 5, so the answer is the space, 2 to 3. Nothing
        // precedes a unit at 0, which gives an empty range there.
        const qsizetype start = UnitAt(offset, boundary).first;
        if (start == 0 || boundary == QAccessible::NoBoundary)
            return Report(0, 0, startOffset, endOffset);
        const auto [before, beforeEnd] = UnitAt(Offset(start - 1), boundary);
        return Report(before, beforeEnd, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        // A unit's end is where the next one starts, so looking up that offset finds it: in "ab
        // cd" by words, offset 0 ends at 2 and the answer is 2 to 3. After the last unit comes an
        // empty range at the text's end.
        const qsizetype end = UnitAt(offset, boundary).second;
        const qsizetype size = Box().Text().size();
        if (end >= size || boundary == QAccessible::NoBoundary)
            return Report(size, size, startOffset, endOffset);
        const auto [after, afterEnd] = UnitAt(Offset(end), boundary);
        return Report(after, afterEnd, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QRect inViewport = Box().CharacterRect(offset);
        // The box answers in viewport coordinates, while assistive tools expect the screen's.
        return inViewport.translated(Box().viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inViewport = Box().viewport()->mapFromGlobal(point);
        // PositionAt finds a nearest position even for a point outside, so such points are turned
        // away first.
        if (!Box().viewport()->rect().contains(inViewport))
            return -1;
        return Offset(Box().PositionAt(inViewport));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The end goes first and the start last, so that the start is in sight when the two do not
        // fit together.
        Box().ScrollToPosition(endIndex);
        Box().ScrollToPosition(startIndex);
    }
    // All of the text stands in the box's one font. The run is a line's characters, or its break,
    // as in Qt's own text views: a reader that splits a line by runs then gets the line whole.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const qsizetype size = Box().Text().size();
        if (size == 0) {
            *startOffset = *endOffset = 0;
            return FontAttributes(Box().font());
        }
        // Past the last character lies no character; its run is that of the last one.
        const qsizetype at = std::clamp<qsizetype>(offset, 0, size - 1);
        const LineIndex& lines = Box().Lines();
        const qsizetype line = lines.LineOf(at);
        // In "ab", CR LF, "cd" the first line ends at 2 and the next starts at 4: offset 1 gives
        // the run 0 to 2, and offset 3, inside the break, gives 2 to 4.
        const bool onBreak = at >= lines.End(line);
        *startOffset = Offset(onBreak ? lines.End(line) : lines.Start(line));
        *endOffset = Offset(onBreak ? lines.NextStart(line) : lines.End(line));
        return FontAttributes(Box().font());
    }

private:
    // The cast holds because the constructor accepts nothing but an OutputBox.
    OutputBox& Box() const { return *static_cast<OutputBox*>(widget()); }

    // Positions beyond the int range are reported as INT_MAX rather than wrapping to negative.
    static int Offset(qsizetype position) { return static_cast<int>(std::min<qsizetype>(position, INT_MAX)); }

    QString Report(qsizetype start, qsizetype end, int* startOffset, int* endOffset) const
    {
        *startOffset = Offset(start);
        *endOffset = Offset(end);
        return Box().Text().mid(start, end - start);
    }

    // The unit that holds an offset. A line runs to the start of the next, its break included.
    // Words and sentences are looked for within their line, so that the whole text is never copied.
    std::pair<qsizetype, qsizetype> UnitAt(int offset, QAccessible::TextBoundaryType boundary) const
    {
        const QString all = Box().Text();
        const qsizetype size = all.size();
        // The text's size is allowed as well, since the caret can stand after the last character.
        const qsizetype at = std::clamp<qsizetype>(offset, 0, size);
        if (boundary == QAccessible::NoBoundary)
            return {0, size};
        // No character follows the last one, so the unit there is empty.
        if (at == size && boundary == QAccessible::CharBoundary)
            return {size, size};
        const LineIndex& lines = Box().Lines();
        const qsizetype line = lines.LineOf(at);
        const qsizetype lineStart = lines.Start(line);
        const qsizetype nextStart = lines.NextStart(line);
        switch (boundary) {
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            // In a flat text each line counts as a paragraph, so both boundaries give the same
            // unit.
            return {lineStart, nextStart};
        case QAccessible::CharBoundary: {
            // A character outside the basic plane takes two code units, and an offset on its first
            // half reports both, so the pair is not split.
            const bool pair = at + 1 < size && all.at(at).isHighSurrogate() && all.at(at + 1).isLowSurrogate();
            return {at, at + (pair ? 2 : 1)};
        }
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: {
            const QString lineText = all.mid(lineStart, nextStart - lineStart);
            QTextBoundaryFinder finder(boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                             : QTextBoundaryFinder::Sentence,
                                       lineText);
            finder.setPosition(at - lineStart);
            // Inside a word the finder steps back to its start. At the very end of the text it
            // stands on a boundary with nothing after it, so it steps back as well: in "ab cd",
            // offset 5 gives the word 3 to 5.
            if (!finder.isAtBoundary() || at == nextStart)
                finder.toPreviousBoundary();
            // The finder reports -1 when it runs out, as on an empty last line; the start then
            // falls back to the line's start and the end to the next line's.
            const qsizetype start = lineStart + std::max<qsizetype>(0, finder.position());
            const qsizetype next = finder.toNextBoundary();
            const qsizetype end = next < 0 ? nextStart : lineStart + next;
            return {start, end};
        }
        case QAccessible::NoBoundary:
            break;
        }
        return {0, size};
    }
};

// Qt asks with a class name, and null leaves the object to other factories. The name match is what
// makes the cast valid, so the two must name the same class.
QAccessibleInterface* OutputBoxAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(OutputBox::staticMetaObject.className()) && object && object->isWidgetType())
        return new OutputBoxAccessible(static_cast<OutputBox*>(object));
    return nullptr;
}

} // namespace

void InstallOutputBoxAccessibility()
{
    // Each box calls this from its constructor; the static's initialiser runs once, so the factory
    // is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(OutputBoxAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace Gui
