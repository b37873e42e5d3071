// SPDX-License-Identifier: MIT
#include "ui/FieldTextBound.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace Gui {

namespace {

// Qt's own caption of Paste in a field's context menu, and the context of its translation,
// which Qt's translation file holds, not the program's.
constexpr const char* QtPasteContext = "QLineEdit";
constexpr const char* QtPasteCaption = "&Paste";

} // namespace

FieldTextBound::FieldTextBound(QLineEdit& field) : QObject(&field), field_(field), accepted_(field.text())
{
    field_.setMaxLength(LongestFieldText + 1);
    connect(&field_, &QLineEdit::textChanged, this, &FieldTextBound::OnTextChanged);
    field_.installEventFilter(this);
}

bool FieldTextBound::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &field_ || field_.isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
            && RefusedAsTooLong(LengthAfterPaste(QClipboard::Clipboard));
    case QEvent::MouseButtonRelease:
        // The field pastes the selection at the cursor, after deselecting.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()
            && RefusedAsTooLong(field_.text().size()
                                + QGuiApplication::clipboard()->text(QClipboard::Selection).size());
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Moved within the field, the text keeps its length.
        if (drop->source() == &field_ && drop->dropAction() == Qt::MoveAction)
            return false;
        if (!RefusedAsTooLong(field_.text().size() + drop->mimeData()->text().size()))
            return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    case QEvent::InputMethod: {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        return RefusedAsTooLong(field_.text().size() - field_.selectedText().size() + input->commitString().size());
    }
    case QEvent::ContextMenu:
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

qsizetype FieldTextBound::LengthAfterPaste(QClipboard::Mode mode) const
{
    return field_.text().size() - field_.selectedText().size() + QGuiApplication::clipboard()->text(mode).size();
}

bool FieldTextBound::RefusedAsTooLong(qsizetype length)
{
    if (length <= LongestFieldText)
        return false;
    emit Refused();
    return true;
}

void FieldTextBound::ShowContextMenu(const QPoint& where)
{
    QMenu* menu = field_.createStandardContextMenu();
    // Found by the caption Qt gives it, shortcut aside, translated as Qt translates it.
    const QString pasteCaption = QCoreApplication::translate(QtPasteContext, QtPasteCaption);
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != pasteCaption)
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            if (!RefusedAsTooLong(LengthAfterPaste(QClipboard::Clipboard)))
                field_.paste();
        });
    }
    // As the field shows its own menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(where);
}

void FieldTextBound::OnTextChanged()
{
    if (field_.text().size() <= LongestFieldText) {
        accepted_ = field_.text();
        emit Accepted();
        return;
    }
    {
        // For the field's reactions nothing has changed.
        const QSignalBlocker quiet(field_);
        field_.setText(accepted_);
    }
    emit Refused();
}

} // namespace Gui
