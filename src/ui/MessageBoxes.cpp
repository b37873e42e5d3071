/*
 * Shows message boxes through QMessageBox's static functions, which block until the user closes
 * the box; SystemMessageBoxes hands out the one shared object that does so.
 */
#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace Ui {
namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override
    {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    }

    void Inform(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::information(parent, title, text);
    }

    void Warn(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::warning(parent, title, text);
    }
};

} // namespace

MessageBoxes& SystemMessageBoxes()
{
    // Made on the first call and shared by later ones; callers must not delete it.
    static QtMessageBoxes boxes;
    return boxes;
}

} // namespace Ui
