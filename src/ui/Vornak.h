// The main window Vornak: its controls, start-up, and the wiring of their events.
#pragma once

#include "ui/GenerateBatch.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Ui {

class MessageBoxes;
class OutputBox;
class SaveFileChooser;

class Vornak final : public QWidget {
    Q_OBJECT

public:
    // The boxes and the file chooser are used for the window's whole life.
    Vornak(MessageBoxes& boxes, SaveFileChooser& chooser, QWidget* parent = nullptr);
    ~Vornak() override;

    // Replaces the generator behind Generate, for tests and benchmarks.
    void UsePasswordMaker(PasswordMaker makePassword);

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

    MessageBoxes& boxes_;
    SaveFileChooser& chooser_;
    PasswordMaker makePassword_;

    QComboBox* combo1_ = nullptr;
    QLineEdit* passLen_ = nullptr;
    QLineEdit* amountPass_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QLineEdit* txtHash_ = nullptr;
    OutputBox* output_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
};

} // namespace Ui
