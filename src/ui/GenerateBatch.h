// Makes a batch of passwords into the output text, one line each.
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <functional>

namespace Ui {

// Makes one password of a type and a length text; the generator, or a fake in tests.
using PasswordMaker = std::function<QString(Kernel::PassType, const QString&)>;

// Kernel::GeneratePassword on the process-wide random source.
PasswordMaker SystemPasswordMaker();

// Told after every line of a batch; a long batch shows it and lets the user stop.
class BatchProgress {
public:
    virtual ~BatchProgress() = default;

    // done lines of total are made; false stops the batch before the next line.
    virtual bool Advance(qint64 done, qint64 total) = 0;
};

struct BatchResult {
    QString text;          // the output text with the lines made appended
    qint64 lines = 0;      // how many lines were appended
    bool cancelled = false; // the progress stopped the batch before the end
};

// Appends amount lines, each from one call of makePassword with the type and the length
// text. The text is built once, so the time grows with the number of lines. amount must
// be whole and not negative; an amount of 0 returns the text unchanged and calls nothing.
BatchResult GenerateBatch(QString outputText, double amount, Kernel::PassType type, const QString& lengthText,
                          bool withDigest, const PasswordMaker& makePassword, BatchProgress* progress = nullptr);

} // namespace Ui
