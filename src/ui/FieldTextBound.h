// SPDX-License-Identifier: MIT
// The most text a one-line field takes, and what happens past it: an edit that would make
// the text longer is refused whole and reported, never cut.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

class QEvent;
class QLineEdit;

namespace Gui {

// The most characters a field holds. Qt's one-line field lays its whole text out again at
// every repaint and key, and keeps an undo step per character: at this length a key takes
// about a tenth of a second (bench_password_field), where 100 MB took minutes and gigabytes.
inline constexpr int LongestFieldText = 262'144;

// Holds a field to LongestFieldText characters, and emits Refused for an edit that would
// pass it, leaving the field as it was. A paste (its keys, its context menu entry, the
// middle button's paste of the selection), a drop or an input method's text is measured
// before the field takes it: Qt's field would spend seconds cutting a long text down to its
// maximum length. Anything else that reaches LongestFieldText + 1 characters, the field's
// maximum, is undone at once without a change signal: the field gets back the text it held
// before, with its undo history cleared. Every other change of the text emits Accepted, to
// which the field's own reactions connect instead of its textChanged.
class FieldTextBound final : public QObject {
    Q_OBJECT

public:
    explicit FieldTextBound(QLineEdit& field);

signals:
    void Accepted();
    void Refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged();
    // True, after emitting Refused, when a text of length characters passes the bound.
    bool RefusedAsTooLong(qsizetype length);
    // The length of the field's text once what mode holds replaces its selection.
    qsizetype LengthAfterPaste(QClipboard::Mode mode) const;
    // The field's own context menu, whose Paste is measured as the keys' is.
    void ShowContextMenu(const QPoint& where);

    QLineEdit& field_;
    QString accepted_; // the field's last text within the bound
};

} // namespace Gui
