// SPDX-License-Identifier: MIT
// A file chooser answered from a script set up in advance; records every time it is shown.
#pragma once

#include "commands/SaveFileChooser.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>
#include <optional>
#include <vector>

namespace Testing {

class ScriptedFileChooser final : public Commands::SaveFileChooser {
public:
    struct Shown {
        QString initialFolder;
        QStringList filters;
    };

    void QueueChoice(const QString& path, int filterIndex)
    {
        answers_.push_back(Commands::SaveChoice{path, filterIndex});
    }
    void QueueCancel() { answers_.push_back(std::nullopt); }

    // Shown with no answer queued, it fails the running test and reports a cancel.
    std::optional<Commands::SaveChoice> Choose(const QString& initialFolder, const QStringList& filters) override
    {
        shown_.push_back({initialFolder, filters});
        if (answers_.empty()) {
            QTest::qFail("the file chooser was shown with no answer queued", __FILE__, __LINE__);
            return std::nullopt;
        }
        const std::optional<Commands::SaveChoice> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    const std::vector<Shown>& ShownTimes() const { return shown_; }
    std::size_t UnusedAnswers() const { return answers_.size(); }

private:
    std::deque<std::optional<Commands::SaveChoice>> answers_;
    std::vector<Shown> shown_;
};

} // namespace Testing
