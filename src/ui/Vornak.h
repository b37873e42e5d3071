// SPDX-License-Identifier: MIT
// The main window Vornak: its controls, start-up, and the wiring of their events.
#pragma once

#include "commands/GenerateBatch.h"

#include <QWidget>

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
class OutputBox;

class Vornak final : public QWidget {
    Q_OBJECT

public:
    // The boxes and the file chooser are used for the window's whole life.
    Vornak(Commands::MessageBoxes& boxes, Commands::SaveFileChooser& chooser, QWidget* parent = nullptr);
    ~Vornak() override;

    // Replaces the generator behind Generate, for tests and benchmarks.
    void UsePasswordMaker(Commands::PasswordMaker makePassword);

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
    void ShowStrength(); // the tooltips of the type list's items and of the length field
    // Stops a running batch, if any, and ends the event loops.
    void Quit();

    Commands::MessageBoxes& boxes_;
    Commands::SaveFileChooser& chooser_;
    Commands::PasswordMaker makePassword_;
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
};

} // namespace Gui
