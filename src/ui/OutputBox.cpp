#include "ui/OutputBox.h"

#include "save/OutputFont.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

namespace Gui {

QFont MakeOutputFont()
{
    QFont font(QString::fromLatin1(Save::OutputFontFamily));
    font.setPointSizeF(Save::OutputFontPointSize);
    font.setWeight(static_cast<QFont::Weight>(Save::OutputFontWeight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

OutputBox::OutputBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setFont(MakeOutputFont());
    // Passwords are short lines; not wrapping spares laying out a million of them.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus along the window's tab order instead of typing a TAB.
    setTabChangesFocus(true);
}

QString OutputBox::Text() const
{
    if (!document()->isModified())
        return written_;
    // The user has edited: the document's blocks are the lines. Raw text keeps
    // non-breaking spaces, which the plain-text export would turn into blanks.
    QString text = document()->toRawText();
    QString result;
    result.reserve(text.size() + document()->blockCount());
    for (const QChar c : std::as_const(text)) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            result += QLatin1String("\r\n");
        else
            result += c;
    }
    return result;
}

void OutputBox::SetText(const QString& text)
{
    written_ = text;
    // A document filled before the editor shows it skips the editor's bookkeeping for every
    // new line: a tenth less time for a million lines. Nothing to undo: it is all replaced.
    auto* filled = new QTextDocument(this);
    filled->setDocumentLayout(new QPlainTextDocumentLayout(filled));
    filled->setDefaultFont(font());
    filled->setUndoRedoEnabled(false);
    filled->setPlainText(text);
    // The editor deletes the document it made itself; a document made here is ours to delete.
    QTextDocument* replaced = document()->parent() == this ? document() : nullptr;
    setDocument(filled);
    filled->setModified(false);
    delete replaced;
}

} // namespace Gui
