// Saves the output box's text as plain text or RTF to a file the user picks.
#pragma once

#include <QString>

class QWidget;

namespace Ui {

class MessageBoxes;
class SaveFileChooser;

void SaveOutputToFile(QWidget* parent, SaveFileChooser& chooser, MessageBoxes& boxes, const QString& outputText);

} // namespace Ui
