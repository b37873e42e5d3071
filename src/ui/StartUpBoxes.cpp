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

bool StartUpBoxes::AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    return shown_.AskYesNo(parent, title, text);
}

bool StartUpBoxes::AskBeforeLoss(QWidget* parent, const QString& title, const QString& text)
{
    return shown_.AskBeforeLoss(parent, title, text);
}

void StartUpBoxes::Inform(QWidget* parent, const QString& title, const QString& text)
{
    shown_.Inform(parent, title, text);
}

void StartUpBoxes::Warn(QWidget* parent, const QString& title, const QString& text)
{
    QString line = title + QStringLiteral(": ") + text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (!NoOneSeesWindows())
        shown_.Warn(parent, title, text);
}

} // namespace Gui
