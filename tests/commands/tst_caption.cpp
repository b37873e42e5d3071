// SPDX-License-Identifier: MIT
// The window caption: the base text and the program version.
#include "commands/Caption.h"

#include <QTest>

#include <cstdint>

// Runs one data-driven check that the window caption is the base text, a space and a four-part
// version built from three numbers. The third part is a fixed 0 in the expected texts, so the
// revision lands in fourth place: 2, 15 and 120 give 2.15.0.120.
class TestCaption : public QObject {
    Q_OBJECT

private slots:
    void buildCaption_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("caption");
        QTest::newRow("this version") << 1 << 0 << 8 << "Password generator 1.0.0.8";
        QTest::newRow("third part stays 0") << 2 << 15 << 120 << "Password generator 2.15.0.120";
        QTest::newRow("zeros") << 0 << 0 << 0 << "Password generator 0.0.0.0";
        // 32767 is the largest signed 16-bit value; a larger number would change in the casts
        // below before it reached BuildCaption.
        QTest::newRow("largest") << 32767 << 32767 << 32767 << "Password generator 32767.32767.0.32767";
    }

    void buildCaption()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, caption);
        QCOMPARE(Commands::BuildCaption(QStringLiteral("Password generator"), static_cast<std::int16_t>(major),
                                        static_cast<std::int16_t>(minor), static_cast<std::int16_t>(revision)),
                 caption);
    }
};

QTEST_APPLESS_MAIN(TestCaption)
#include "tst_caption.moc"
