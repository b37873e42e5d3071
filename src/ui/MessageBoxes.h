// The modal message boxes the window shows, behind an interface tests answer in advance.
#pragma once

#include <QString>

class QWidget;

namespace Ui {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Yes and No, Yes the default, question icon; true when the answer is Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // OK with an information icon.
    virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // OK with a warning icon.
    virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The platform's real message boxes.
MessageBoxes& SystemMessageBoxes();

} // namespace Ui
