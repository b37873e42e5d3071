// SPDX-License-Identifier: MIT
// What a generate command line asks for, read and checked before anything is made.
#pragma once

#include "cli/PasswordRows.h"
#include "cli/PasswordRule.h"
#include "cli/RowLayout.h"
#include "commands/GenerateBatch.h"

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace Cli {

struct GenerateOptions {
    qint64 count = 0;
    Commands::PasswordRequest request; // withDigest unused: the hashes say it
    PasswordRule rule;
    RuledStrength strength; // of a password under the rule
    HashRequest hashes;
    RowLayout layout = RowLayout::Lines;
    std::optional<QString> usersPath; // "-" for standard input
    bool crlf = false;
    std::optional<QString> outputPath;
};

// The settings, or the problem with them as one line for the refusal: a value, what is
// accepted instead. Needs the type catalogue loaded.
struct ReadSettings {
    std::optional<GenerateOptions> settings;
    QString problem;
};
ReadSettings ReadGenerateOptions(const QCommandLineParser& parser);

// Only --length and the rule's options, which the types table takes too.
struct LengthAndRule {
    QString lengthText;
    PasswordRule rule;
    QString problem;
};
LengthAndRule ReadLengthAndRule(const QCommandLineParser& parser);

} // namespace Cli
