// SPDX-License-Identifier: MIT
// Start-up refuses to open the window without the operating system's random source.
#include "support/ScriptedMessageBoxes.h"

#include "commands/StartUp.h"

#include <QTest>

using Testing::ScriptedMessageBoxes;

namespace {
int FailingInitialiser() { return -1; }
} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    // Runs first: once the source is prepared, it stays prepared for the process.
    void missingRandomSourceIsToldAndRefused()
    {
        ScriptedMessageBoxes boxes;
        QVERIFY(!Commands::PrepareToStart(boxes, &FailingInitialiser));
        QCOMPARE(boxes.ShownBoxes().size(), 1u);
        const auto& box = boxes.ShownBoxes().front();
        QCOMPARE(box.kind, ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(box.title, QStringLiteral("Password generator"));
        QCOMPARE(box.text,
                 QStringLiteral("The operating system's random source is not available, so no password "
                                "can be made safely.\r\nThe program will close."));
    }

    void availableRandomSourceStartsSilently()
    {
        ScriptedMessageBoxes boxes;
        QVERIFY(Commands::PrepareToStart(boxes));
        QVERIFY(boxes.ShownBoxes().empty());
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_start_up.moc"
