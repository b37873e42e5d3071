// SPDX-License-Identifier: MIT
// Clipboard data for a copied secret: a part of a text, handed out only when a program asks
// for it, marked so that clipboard managers and the system's clipboard history do not keep it.
#pragma once

#include <QMimeData>
#include <QString>

namespace Gui {

// The mark that KDE's Klipper and other clipboard managers honour on X11 and Wayland.
inline constexpr const char* PasswordManagerHintFormat = "x-kde-passwordManagerHint";
inline constexpr const char* PasswordManagerHintSecret = "secret";

class SecretMimeData final : public QMimeData {
    Q_OBJECT

public:
    // The characters of `text` from `start`, `length` of them. The text is shared, not copied:
    // a copy of a million lines costs nothing until a program pastes it.
    SecretMimeData(const QString& text, qsizetype start, qsizetype length);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QString text_;
    qsizetype start_;
    qsizetype length_;
};

} // namespace Gui
