// SPDX-License-Identifier: MIT
#include "ui/StartUpBoxes.h"

#include <QGuiApplication>

#include <cstdio>

namespace Gui {

namespace {

bool NoOneSeesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

bool StartUpBoxes::AskYesNo(const QString& title, const QString& text) { return shown_.AskYesNo(title, text); }

bool StartUpBoxes::AskBeforeLoss(const QString& title, const QString& text)
{
    return shown_.AskBeforeLoss(title, text);
}

void StartUpBoxes::Inform(const QString& title, const QString& text) { shown_.Inform(title, text); }

void StartUpBoxes::Warn(const QString& title, const QString& text)
{
    QString line = title + QStringLiteral(": ") + text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (!NoOneSeesWindows())
        shown_.Warn(title, text);
}

} // namespace Gui
