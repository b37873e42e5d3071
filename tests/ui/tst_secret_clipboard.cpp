// SPDX-License-Identifier: MIT
// Copies from the output box as other programs get them on a real X display, read with xclip:
// the text, on the clipboard or the primary selection, marked as a secret for clipboard
// managers; gone 30 seconds after the copy (by a clock the test moves), when the box's text is
// replaced and when the box ends, but only while it is still what the box put there.
// Runs on a virtual display of its own (on-virtual-display.sh).
#include "support/ManualClock.h"

#include "ui/OutputBox.h"
#include "ui/SecretClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Three digested lines; the first password is "k9#Qv2!xLm", its line 50 characters long.
const QString Lines = QStringLiteral("k9#Qv2!xLm\t\tMD5:[0123456789abcdef0123456789abcdef]\r\n").repeated(3);
const QString FirstPassword = QStringLiteral("k9#Qv2!xLm");
const QString FirstLine = Lines.left(50);
constexpr int XclipTimeoutMs = 30'000;

struct XclipResult {
    int exitCode = -1;
    QByteArray output;
};

// xclip run while this process's event loop answers its requests for the selection.
XclipResult Xclip(const QStringList& arguments)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), arguments);
    if (!xclip.waitForStarted())
        return {};
    xclip.closeWriteChannel();
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, XclipTimeoutMs))
        return {};
    return {xclip.exitCode(), xclip.readAllStandardOutput()};
}

// What `selection` ("clipboard" or "primary") holds in `target`; empty when nothing is there.
QByteArray Read(const QString& selection, const QString& target = QStringLiteral("UTF8_STRING"))
{
    const XclipResult read = Xclip(
        {QStringLiteral("-o"), QStringLiteral("-selection"), selection, QStringLiteral("-t"), target});
    return read.exitCode == 0 ? read.output : QByteArray();
}

QClipboard::Mode ModeOf(const QString& selection)
{
    return selection == QLatin1String("primary") ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

class TestSecretClipboard : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Testing::ManualClock> clock_;
    std::unique_ptr<Gui::OutputBox> box_;

    // The gestures that put the box's text on the clipboard or the primary selection.
    void Copy(const QString& gesture)
    {
        QWidget* viewport = box_->viewport();
        if (gesture == QLatin1String("Ctrl+C")) {
            box_->Select(0, 10);
            QTest::keyClick(box_.get(), Qt::Key_C, Qt::ControlModifier);
        } else if (gesture == QLatin1String("Ctrl+Insert")) {
            box_->Select(0, 10);
            QTest::keyClick(box_.get(), Qt::Key_Insert, Qt::ControlModifier);
        } else if (gesture == QLatin1String("menu")) {
            box_->Select(0, 10);
            QTest::keyClick(box_.get(), Qt::Key_Menu);
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_C);
        } else if (gesture == QLatin1String("Shift+End")) {
            box_->Select(0, 0);
            QTest::keyClick(box_.get(), Qt::Key_End, Qt::ShiftModifier);
        } else if (gesture == QLatin1String("Ctrl+A")) {
            QTest::keyClick(box_.get(), Qt::Key_A, Qt::ControlModifier);
        } else if (gesture == QLatin1String("drag")) {
            QTest::mousePress(viewport, Qt::LeftButton, {}, box_->PointOfPosition(0));
            QTest::mouseMove(viewport, box_->PointOfPosition(10));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, box_->PointOfPosition(10));
        } else if (gesture == QLatin1String("double-click")) {
            // QTest's double-click ends with the button down; a person lets it go.
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, box_->PointOfPosition(3));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, box_->PointOfPosition(3));
        } else {
            QFAIL(qPrintable(QStringLiteral("no gesture ") + gesture));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by on-virtual-display.sh");
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    }

    void init()
    {
        clock_ = std::make_unique<Testing::ManualClock>();
        box_ = std::make_unique<Gui::OutputBox>(nullptr, Gui::OutputBox::TextRelease(), clock_->Alarms());
        box_->resize(600, 200);
        box_->SetText(Lines);
        box_->show();
        box_->activateWindow();
        box_->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
    }

    void cleanup()
    {
        box_.reset();
        clock_.reset();
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    void copiesAreMarkedSecret_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ctrl+C") << "Ctrl+C"
                                << "clipboard" << FirstPassword;
        QTest::newRow("Ctrl+Insert") << "Ctrl+Insert"
                                     << "clipboard" << FirstPassword;
        QTest::newRow("the menu's Copy") << "menu"
                                         << "clipboard" << FirstPassword;
        QTest::newRow("Shift+End sets the primary selection") << "Shift+End"
                                                              << "primary" << FirstLine;
        QTest::newRow("Select All sets the primary selection") << "Ctrl+A"
                                                               << "primary" << Lines;
        QTest::newRow("a drag sets the primary selection") << "drag"
                                                           << "primary" << FirstPassword;
        QTest::newRow("a double-click sets the primary selection") << "double-click"
                                                                   << "primary" << FirstPassword;
    }
    void copiesAreMarkedSecret()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, selection);
        QFETCH(QString, text);
        Copy(gesture);
        QCOMPARE(QString::fromUtf8(Read(selection)), text);
        QCOMPARE(QString::fromUtf8(Read(selection, QStringLiteral("text/plain"))), text);
        const QList<QByteArray> targets = Read(selection, QStringLiteral("TARGETS")).split('\n');
        QVERIFY2(targets.contains("x-kde-passwordManagerHint"), targets.join(' ').constData());
        QCOMPARE(Read(selection, QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    }

    void clearedAfterThirtySeconds_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("selection");
        QTest::newRow("the clipboard") << "Ctrl+C"
                                       << "clipboard";
        QTest::newRow("the primary selection") << "Shift+End"
                                               << "primary";
    }
    void clearedAfterThirtySeconds()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, selection);
        Copy(gesture);
        clock_->Advance(Gui::SecretClipboard::Lifetime - 1ms);
        QVERIFY(!Read(selection).isEmpty());
        clock_->Advance(1ms);
        QCOMPARE(Read(selection), QByteArray());
    }

    // Each copy has its own 30 seconds, on the clipboard and the primary selection alike.
    void eachCopyHasItsOwnTime()
    {
        Copy(QStringLiteral("Ctrl+C"));
        clock_->Advance(20s);
        Copy(QStringLiteral("Shift+End"));
        Copy(QStringLiteral("Ctrl+C"));
        clock_->Advance(20s);
        QCOMPARE(QString::fromUtf8(Read(QStringLiteral("clipboard"))), FirstPassword);
        QCOMPARE(QString::fromUtf8(Read(QStringLiteral("primary"))), FirstLine);
        clock_->Advance(10s);
        QCOMPARE(Read(QStringLiteral("clipboard")), QByteArray());
        QCOMPARE(Read(QStringLiteral("primary")), QByteArray());
    }

    // What another program put there later stays, after the 30 seconds and after the box ends.
    void anotherProgramsCopyStays_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("selection");
        QTest::newRow("the clipboard") << "Ctrl+C"
                                       << "clipboard";
        QTest::newRow("the primary selection") << "Shift+End"
                                               << "primary";
    }
    void anotherProgramsCopyStays()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, selection);
        Copy(gesture);
        // xclip takes the selection and serves two requests for it, then ends.
        QProcess other;
        other.start(QStringLiteral("xclip"),
                    {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-loops"), QStringLiteral("2"),
                     QStringLiteral("-selection"), selection});
        QVERIFY(other.waitForStarted());
        other.write("other");
        other.closeWriteChannel();
        const QClipboard::Mode mode = ModeOf(selection);
        QClipboard* clipboard = QGuiApplication::clipboard();
        QTRY_VERIFY(mode == QClipboard::Selection ? !clipboard->ownsSelection() : !clipboard->ownsClipboard());
        clock_->Advance(Gui::SecretClipboard::Lifetime);
        QCOMPARE(Read(selection), QByteArray("other"));
        box_.reset();
        QCOMPARE(Read(selection), QByteArray("other"));
        QVERIFY(QTest::qWaitFor([&] { return other.state() == QProcess::NotRunning; }, XclipTimeoutMs));
    }

    // A later copy from another field of the program is not the box's to clear either.
    void anotherFieldsCopyStays()
    {
        Copy(QStringLiteral("Ctrl+C"));
        QLineEdit field(QStringLiteral("typed"));
        field.selectAll();
        field.copy();
        clock_->Advance(Gui::SecretClipboard::Lifetime);
        QCOMPARE(Read(QStringLiteral("clipboard")), QByteArray("typed"));
    }

    // A new text, as Generate writes it, takes what was copied from the old one along.
    void clearedWhenTheTextIsReplaced()
    {
        Copy(QStringLiteral("Ctrl+C"));
        Copy(QStringLiteral("Shift+End"));
        box_->SetText(QStringLiteral("new\r\n"));
        QCOMPARE(Read(QStringLiteral("clipboard")), QByteArray());
        QCOMPARE(Read(QStringLiteral("primary")), QByteArray());
    }

    // The box ends with the program: what it copied goes with it, and no clipboard manager is
    // handed it on the way out.
    void clearedWhenTheBoxEnds()
    {
        Copy(QStringLiteral("Ctrl+C"));
        Copy(QStringLiteral("Shift+End"));
        box_.reset();
        QCOMPARE(Read(QStringLiteral("clipboard")), QByteArray());
        QCOMPARE(Read(QStringLiteral("primary")), QByteArray());
    }
};

QTEST_MAIN(TestSecretClipboard)
#include "tst_secret_clipboard.moc"
