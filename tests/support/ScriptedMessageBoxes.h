// SPDX-License-Identifier: MIT
// Message boxes answered from a script set up in advance; records every box shown.
#pragma once

#include "commands/MessageBoxes.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>
#include <vector>

namespace Testing {

class ScriptedMessageBoxes final : public Commands::MessageBoxes {
public:
    enum class Kind { Question, LossQuestion, Information, Warning };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    // The answers to the next questions, in order: true for Yes.
    void QueueAnswers(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }

    // A question with no answer queued fails the running test and is answered No.
    bool AskYesNo(const QString& title, const QString& text) override { return Answer({Kind::Question, title, text}); }

    // Answered from the same queue as AskYesNo.
    bool AskBeforeLoss(const QString& title, const QString& text) override
    {
        return Answer({Kind::LossQuestion, title, text});
    }

    void Inform(const QString& title, const QString& text) override
    {
        shown_.push_back({Kind::Information, title, text});
    }

    void Warn(const QString& title, const QString& text) override { shown_.push_back({Kind::Warning, title, text}); }

    const std::vector<Shown>& ShownBoxes() const { return shown_; }
    // The texts of the boxes shown, in order.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const Shown& box : shown_)
            texts << box.text;
        return texts;
    }
    std::size_t UnusedAnswers() const { return answers_.size(); }
    void Clear()
    {
        shown_.clear();
        answers_.clear();
    }

private:
    bool Answer(const Shown& question)
    {
        shown_.push_back(question);
        if (answers_.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + question.text), __FILE__, __LINE__);
            return false;
        }
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }

    std::deque<bool> answers_;
    std::vector<Shown> shown_;
};

} // namespace Testing
