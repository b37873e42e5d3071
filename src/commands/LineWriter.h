// SPDX-License-Identifier: MIT
// Writes the lines of a batch as code units straight into a buffer: bytes for the command
// line, UTF-16 for the window. The worker that makes a password also digests it.
#pragma once

#include "commands/OutputLine.h"
#include "commands/PasswordMaker.h"
#include "commands/WipedBuffer.h"
#include "generator/PassType.h"
#include "generator/PasswordShape.h"

#include <QString>

#include <memory>

namespace Platform {
class TimeOfDay;
} // namespace Platform

namespace Commands {

// What every line of one batch is made of, beside its password.
struct LineFormat {
    bool withDigest = false;
    LineEnd end = LineEnd::CrLf;
};

// Unit is char, for bytes (a password beyond ASCII, which only a function or the fallback text
// gives, as UTF-8), or char16_t, for UTF-16.
template <class Unit>
class LineWriter {
public:
    virtual ~LineWriter() = default;
    // Appends `lines` whole lines to out.
    virtual void Write(qint64 lines, WipedBuffer<Unit>& out) = 0;
};

// The lines of a function's passwords, one call per line; each password the function gives
// is wiped once written, unless the function keeps a copy of it.
template <class Unit>
std::unique_ptr<LineWriter<Unit>> FunctionLines(const PasswordMaker::MakeOne& make, Kernel::PassType type,
                                                const QString& lengthText, LineFormat format);

// The lines of GeneratePassword's passwords of one shape on source, drawn in place, through
// calls the compiler can inline when Source is the source's own type. Source is
// Platform::RandomSource or Platform::ChaChaRandomSource.
template <class Unit, class Source>
std::unique_ptr<LineWriter<Unit>> GeneratedLines(const Kernel::PasswordShape& shape, Source& source,
                                                 const Platform::TimeOfDay& clock, LineFormat format);

// The most units one line of that shape takes.
template <class Unit>
qsizetype LongestLineUnits(const Kernel::PasswordShape& shape, LineFormat format);

} // namespace Commands
