// SPDX-License-Identifier: MIT
// Benchmark-only, preloaded into a window program: ends the process at once when its first
// frame has been painted, so that the process's wall time is its start to first paint. Qt Core
// alone, so that preloading it into the command line before its exec loads nothing more.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdlib>

namespace {

class EndAfterFirstPaint final : public QObject {
public:
    explicit EndAfterFirstPaint(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Runs when the paint pass that this event belongs to has been flushed to the display.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool painted_ = false;
};

void WatchForFirstPaint()
{
    // Every application object runs this from its constructor; only a window's paints.
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && app->inherits("QGuiApplication"))
        app->installEventFilter(new EndAfterFirstPaint(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)
