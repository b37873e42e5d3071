// SPDX-License-Identifier: MIT
#include "ui/StartUpBoxes.h"

#include <cstdio>
#include <stdexcept>

namespace Gui {

namespace {

void WriteLine(const QString& title, const QString& text)
{
    QString line = title + QStringLiteral(": ") + text;
    // The pair goes first, so that "a\r\nb" becomes "a b" with one blank; replacing the line feed
    // alone would leave the carriage return behind.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// Being noreturn, it lets the bool overrides below end without a return value.
[[noreturn]] void RefuseQuestion()
{
    throw std::logic_error("StartUpBoxes: the start-up checks ask no question, for no window can show one yet");
}

} // namespace

// No answer is made up: a caller gets the exception instead of a false.
bool StartUpBoxes::AskYesNo(const QString&, const QString&) { RefuseQuestion(); }

bool StartUpBoxes::AskBeforeLoss(const QString&, const QString&) { RefuseQuestion(); }

void StartUpBoxes::Inform(const QString& title, const QString& text) { WriteLine(title, text); }

void StartUpBoxes::Warn(const QString& title, const QString& text) { WriteLine(title, text); }

} // namespace Gui
