// SPDX-License-Identifier: MIT
// A broken property ends the run as a crash, so that libFuzzer keeps the input that broke it.
#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char* property, const QString& detail = {})
{
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", qUtf8Printable(detail));
    std::abort();
}

// The detail, a callable that returns a QString, is built only when the property fails.
template <typename Detail>
void FuzzRequire(bool holds, const char* property, const Detail& detail)
{
    if (!holds)
        FuzzFail(property, detail());
}

// The text's code units in hexadecimal, for a readable report of any text.
inline QString FuzzUnits(const QString& text)
{
    QString units;
    for (const QChar c : text)
        units += QString::asprintf("%04x ", c.unicode());
    return units.trimmed();
}
