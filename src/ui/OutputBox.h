// The output box: a plain-text editor whose whole text is read and written with CR LF breaks.
#pragma once

#include "commands/OutputText.h"

#include <QFont>
#include <QPlainTextEdit>

namespace Gui {

// Output's font: "MS Sans Serif" 13.5 pt normal, or the nearest sans-serif where missing.
QFont MakeOutputFont();

class OutputBox final : public QPlainTextEdit, public Commands::OutputText {
    Q_OBJECT

public:
    explicit OutputBox(QWidget* parent = nullptr);

    QString Text() const override;
    void SetText(const QString& text) override;

private:
    // The text last written, returned as long as the user has not edited the document,
    // so that lone CRs, lone LFs and the last CR LF come back exactly as written.
    QString written_;
};

} // namespace Gui
