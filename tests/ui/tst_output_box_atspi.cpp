// SPDX-License-Identifier: MIT
// The output box as a screen reader reads it over AT-SPI: a client walks it line by line and
// splits each line by its attribute runs, as Orca does; every line comes back whole, and the
// runs carry the font that Qt's own read-only text view reports for the same font.
// Also the events the box sends as its text, caret and selection change.
// Runs on a virtual display with an accessibility bus (on-virtual-display.sh --accessibility).
#include "ui/OutputBox.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString BoxName = QStringLiteral("box");
const QString PeerName = QStringLiteral("peer");
constexpr int ClientTimeoutMs = 120'000;

// The lines of a text, each with its break, as the test reads them: a line ends at CR LF, CR or LF.
QStringList LinesWithBreaks(const QString& text)
{
    QStringList lines;
    static const QRegularExpression line(QStringLiteral("[^\\r\\n]*(?:\\r\\n|\\r|\\n)|[^\\r\\n]+$"));
    for (auto it = line.globalMatch(text); it.hasNext();)
        lines << it.next().captured();
    return lines;
}

// The events that assistive tools get, as the accessibility bridge receives them.
struct AccessibleEventRecord {
    QAccessible::Event type = QAccessible::InvalidEvent;
    int position = -1; // the caret, or where a text changed
    qsizetype removed = 0;
    qsizetype inserted = 0;
    QString insertedStart;
    int selectionStart = -1;
    int selectionEnd = -1;
};

std::vector<AccessibleEventRecord> RecordedEvents;

void RecordEvent(QAccessibleEvent* event)
{
    AccessibleEventRecord record;
    record.type = event->type();
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        record.position = update->changePosition();
        record.removed = update->textRemoved().size();
        record.inserted = update->textInserted().size();
        record.insertedStart = update->textInserted().left(8);
    } else if (event->type() == QAccessible::TextCaretMoved) {
        record.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    } else if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        record.position = selection->cursorPosition();
        record.selectionStart = selection->selectionStart();
        record.selectionEnd = selection->selectionEnd();
    }
    RecordedEvents.push_back(record);
}

// The events recorded since the last call, as "type:position" words, with the sizes of a text
// update and the range of a selection.
QStringList TakeEvents()
{
    QStringList words;
    for (const AccessibleEventRecord& record : RecordedEvents) {
        switch (record.type) {
        case QAccessible::TextUpdated:
            words << QStringLiteral("text:%1-%2+%3").arg(record.position).arg(record.removed).arg(record.inserted);
            break;
        case QAccessible::TextCaretMoved:
            words << QStringLiteral("caret:%1").arg(record.position);
            break;
        case QAccessible::TextSelectionChanged:
            words << QStringLiteral("selection:%1..%2").arg(record.selectionStart).arg(record.selectionEnd);
            break;
        default:
            break;
        }
    }
    RecordedEvents.clear();
    return words;
}

// Lines as Generate writes them with digests.
QString Digested(qsizetype lines)
{
    return QStringLiteral("k9#Qv2!xLm\t\tMD5:[0123456789abcdef0123456789abcdef]\r\n").repeated(lines);
}

} // namespace

class TestOutputBoxAtSpi : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Gui::OutputBox> box_;
    std::unique_ptr<QPlainTextEdit> peer_;
    QVariantMap peerAttributes_;

    // What the client read of the named objects, by name.
    QJsonObject ReadThroughAtSpi(const QStringList& names)
    {
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(
            QStringLiteral(VORNAK_SYSTEM_PYTHON),
            QStringList{QStringLiteral(VORNAK_READ_TEXT_LINES), QString::number(QCoreApplication::applicationPid())}
                + names);
        if (!client.waitForStarted())
            return {};
        // The client's questions are answered by this process's event loop, which must run meanwhile.
        if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, ClientTimeoutMs)
            || client.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(client.readAllStandardOutput()).object();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run by on-virtual-display.sh --accessibility");
        box_ = std::make_unique<Gui::OutputBox>();
        box_->setAccessibleName(BoxName);
        box_->resize(600, 300);
        box_->show();
        peer_ = std::make_unique<QPlainTextEdit>();
        peer_->setAccessibleName(PeerName);
        peer_->setReadOnly(true);
        peer_->setFont(box_->font());
        peer_->setPlainText(QStringLiteral("k9#Qv2!xLm"));
        peer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
        QVERIFY(QTest::qWaitForWindowExposed(peer_.get()));

        const QJsonObject read = ReadThroughAtSpi({PeerName});
        const QJsonArray runs = read[PeerName][QStringLiteral("lines")][0][QStringLiteral("runs")].toArray();
        QVERIFY2(!runs.isEmpty(), "the reference view was not read");
        peerAttributes_ = runs[0][QStringLiteral("attributes")].toObject().toVariantMap();
        QVERIFY(peerAttributes_.contains(QStringLiteral("family-name")));
    }

    void readsEveryLineWhole_data()
    {
        QTest::addColumn<QString>("text");
        const QString digest = QStringLiteral("\t\tMD5:[0123456789abcdef0123456789abcdef]\r\n");
        // A password once spoken without its last character.
        QTest::newRow("digested lines") << QStringLiteral("h\\+<xEV*/:Q%^") + digest + QStringLiteral("k9#Qv2!xLm")
                + digest + QStringLiteral("a") + digest;
        QTest::newRow("passwords only") << QStringLiteral("h\\+<xEV*/:Q%^\r\nzz\r\n1\r\n");
        QTest::newRow("no final break") << QStringLiteral("first\r\nlast");
        QTest::newRow("empty lines and lone breaks") << QStringLiteral("a\r\n\r\nb\rc\n\nd\r\n");
        QTest::newRow("non-Latin") << QStringLiteral("пароль\t\tMD5:[ab]\r\nслово\r\n");
        QTest::newRow("one character") << QStringLiteral("x");
    }
    void readsEveryLineWhole()
    {
        QFETCH(QString, text);
        box_->SetText(text);
        const QJsonObject read = ReadThroughAtSpi({BoxName})[BoxName].toObject();
        QCOMPARE(read[QStringLiteral("count")].toInt(), text.size());

        const QStringList expected = LinesWithBreaks(text);
        const QJsonArray lines = read[QStringLiteral("lines")].toArray();
        QStringList got;
        for (const QJsonValue& line : lines)
            got << line[QStringLiteral("text")].toString();
        QCOMPARE(got, expected);

        for (const QJsonValue& line : lines) {
            const int start = line[QStringLiteral("start")].toInt();
            const int end = line[QStringLiteral("end")].toInt();
            const QString where = line[QStringLiteral("text")]
                                      .toString()
                                      .replace(u'\r', QStringLiteral("\\r"))
                                      .replace(u'\n', QStringLiteral("\\n"));
            // The runs follow one another without a gap or an empty one, to the line's end.
            int reached = start;
            for (const QJsonValue& run : line[QStringLiteral("runs")].toArray()) {
                const int runStart = run[QStringLiteral("start")].toInt();
                const int runEnd = run[QStringLiteral("end")].toInt();
                QVERIFY2(runStart <= reached && runEnd > reached, qPrintable(where));
                QCOMPARE(run[QStringLiteral("attributes")].toObject().toVariantMap(), peerAttributes_);
                reached = runEnd;
            }
            QVERIFY2(reached >= end, qPrintable(where));
        }
    }

    // What the box tells assistive tools: each event only when its state changed, and a new
    // long text without carrying all of it.
    void accessibilityEventsFollowChanges()
    {
        // In place of the bridge, which an active screen reader's session has switched on.
        QVERIFY(QAccessible::isActive());
        const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(RecordEvent);
        const auto restore = qScopeGuard([&] { QAccessible::installUpdateHandler(bridge); });
        Gui::OutputBox* box = box_.get();
        box->SetText(QString());
        box->activateWindow();
        box->setFocus();
        TakeEvents();

        const QString small = Digested(2);
        box->SetText(small);
        QCOMPARE(TakeEvents(), QStringList{QStringLiteral("text:0-0+%1").arg(small.size())});
        box->Select(2, 5);
        QCOMPARE(TakeEvents(), (QStringList{QStringLiteral("caret:5"), QStringLiteral("selection:2..5")}));
        box->Select(2, 5);
        QCOMPARE(TakeEvents(), QStringList());
        // Right collapses the selection onto its end, where the caret already is.
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(TakeEvents(), QStringList{QStringLiteral("selection:5..5")});
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(TakeEvents(), QStringList{QStringLiteral("caret:%1").arg(small.size())});
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(TakeEvents(), QStringList());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(TakeEvents(), QStringList{QStringLiteral("selection:0..%1").arg(small.size())});
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(TakeEvents(), QStringList());

        // A million lines replace the two: the event carries the starts of both texts only, and
        // the caret and the selection, both gone back to the start, are told too.
        const QString large = Digested(1'000'000);
        box->SetText(large);
        const std::vector<AccessibleEventRecord> events = RecordedEvents;
        QCOMPARE(TakeEvents(),
                 (QStringList{QStringLiteral("text:0-%1+%2").arg(small.size()).arg(1 << 16), QStringLiteral("caret:0"),
                              QStringLiteral("selection:0..0")}));
        QCOMPARE(events.front().insertedStart, large.left(8));
    }

    void cleanupTestCase()
    {
        peer_.reset();
        box_.reset();
    }
};

QTEST_MAIN(TestOutputBoxAtSpi)
#include "tst_output_box_atspi.moc"
