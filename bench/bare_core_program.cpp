// SPDX-License-Identifier: MIT
// The reference of `vornak --version`: a program on Qt Core alone that starts its application
// object and prints one line, as little as a Qt command-line program can do.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    std::fputs("Bare 1.0.0.8\n", stdout);
    return 0;
}
