// SPDX-License-Identifier: MIT
// Test doubles for the Generate command and its batch: a counting generator, an output text
// held in memory, and a progress that stops a batch.
#pragma once

#include "commands/GenerateBatch.h"
#include "commands/OutputText.h"
#include "commands/PasswordMaker.h"

#include <QString>

namespace Testing {

// A generator that numbers its passwords ("pw1", "pw2", ...) and remembers what it was asked for.
struct CountingMaker {
    int calls = 0;
    Kernel::PassType lastType = -1;
    QString lastLength;

    Commands::PasswordMaker Maker()
    {
        return [this](Kernel::PassType type, const QString& length) {
            ++calls;
            lastType = type;
            lastLength = length;
            return QStringLiteral("pw%1").arg(calls);
        };
    }
};

// The lines CountingMaker's first count passwords make without digests.
inline QString CountedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("pw%1\r\n").arg(i);
    return text;
}

struct TextHolder final : Commands::OutputText {
    QString text;
    int writes = 0;
    QString Text() const override { return text; }
    void SetText(const QString& t) override
    {
        text = t;
        ++writes;
    }
};

// Stops the batch once `stopAt` lines are made.
struct StoppingProgress final : Commands::BatchProgress {
    qint64 stopAt;
    qint64 lastTotal = -1;
    explicit StoppingProgress(qint64 stop) : stopAt(stop) {}
    bool Advance(qint64 done, qint64 total) override
    {
        lastTotal = total;
        return done < stopAt;
    }
};

} // namespace Testing
