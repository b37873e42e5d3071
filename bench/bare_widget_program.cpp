// SPDX-License-Identifier: MIT
// The reference of the window's start: a program on Qt Widgets that shows one empty window of
// the main window's client size and runs the event loop, as little as a Qt window can do.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    QWidget window;
    window.resize(636, 413);
    window.show();
    return QApplication::exec();
}
