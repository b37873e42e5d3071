// SPDX-License-Identifier: MIT
// The main window Vornak: its controls, start-up, and the wiring of their events.
#pragma once

#include "commands/GenerateBatch.h"

#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Commands {
class MessageBoxes;
class SaveFileChooser;
} // namespace Commands

namespace Gui {

class BatchProgressDialog;
class FieldTextBound;
class OutputBox;
class QtMessageBoxes;
class SaveFileDialog;

// What the window shows its questions, notices and file dialog through. One left out is the
// platform's own, centred over the window: its message boxes, and its file dialog, or Qt's
// own when nativeFileDialog is false, as in tests. Given ones must outlive the window.
struct VornakDialogs {
    Commands::MessageBoxes* boxes = nullptr;
    Commands::SaveFileChooser* chooser = nullptr;
    bool nativeFileDialog = true;
};

// Where the window's icon comes from: set by the window as it is made, or left to the
// program's icon (QApplication::windowIcon), which the program may set later; the program
// sets it once the window's first frame is painted.
enum class WindowIcon { SetNow, FromProgramLater };

class Vornak final : public QWidget {
    Q_OBJECT

public:
    explicit Vornak(const VornakDialogs& dialogs = {}, WindowIcon icon = WindowIcon::SetNow);
    ~Vornak() override;

    // Replaces the generator behind Generate, for tests and benchmarks.
    void UsePasswordMaker(Commands::PasswordMaker makePassword);
    // How long a batch runs before its progress shows; none, never. For tests.
    void UseProgressShowDelay(std::optional<std::chrono::milliseconds> showAfter);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void StartUp();
    void OnGenerateClicked();
    void OnExitClicked();
    void OnSaveClicked();
    void OnPassLenChanged();
    void OnPasswordChanged();
    // A paste, drop or key in a text field was refused as too long.
    void TellTextTooLong();
    void ShowStrength(); // the tooltips of the type list's items and of the length field
    // Stops a running batch, if any, and ends the event loops.
    void Quit();

    // Runs the handler so that nothing it throws reaches Qt's event loop: a failure is
    // shown as a warning, and the window goes on.
    void RunGuarded(void (Vornak::*handler)());

    std::unique_ptr<QtMessageBoxes> ownBoxes_;
    std::unique_ptr<SaveFileDialog> ownChooser_;
    Commands::MessageBoxes& boxes_;
    Commands::SaveFileChooser& chooser_;
    Commands::PasswordMaker makePassword_;
    std::optional<std::chrono::milliseconds> progressShowAfter_;
    // The progress of the batch that Generate runs, while it runs.
    BatchProgressDialog* runningBatch_ = nullptr;

    // The controls by role; each one's objectName is its name in the layout table.
    QComboBox* typeList_ = nullptr;         // Combo1
    QLineEdit* lengthField_ = nullptr;      // Pass_Len
    QLineEdit* amountField_ = nullptr;      // Amount_Pass
    QCheckBox* digestOption_ = nullptr;     // Check1
    QLineEdit* passwordField_ = nullptr;    // txtPassword
    QLineEdit* hashField_ = nullptr;        // txtHash
    OutputBox* outputBox_ = nullptr;        // Output
    QPushButton* generateButton_ = nullptr; // Command1
    QPushButton* exitButton_ = nullptr;     // Command2
    QPushButton* saveButton_ = nullptr;     // Command3
    // What txtPassword and Amount_Pass take: whole texts up to a bound, none past it.
    FieldTextBound* passwordBound_ = nullptr;
    FieldTextBound* amountBound_ = nullptr;
};

} // namespace Gui
