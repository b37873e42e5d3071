// SPDX-License-Identifier: MIT
// The system clock tells seconds since local midnight.
#include "platform/TimeOfDay.h"

#include <QTest>
#include <QTime>

#include <cmath>

class TestTimeOfDay : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheLocalClock()
    {
        const float seconds = Platform::SystemTimeOfDay().SecondsSinceMidnight();
        const double local = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        QVERIFY2(seconds >= 0.0f && seconds < 86400.0f, qPrintable(QString::number(seconds)));
        // A second apart at most, also across midnight.
        const double apart = std::abs(local - seconds);
        QVERIFY2(std::min(apart, 86400.0 - apart) < 1.0, qPrintable(QString("%1 against %2").arg(seconds).arg(local)));
    }

    void oneClockForTheProcess() { QCOMPARE(&Platform::SystemTimeOfDay(), &Platform::SystemTimeOfDay()); }
};

QTEST_APPLESS_MAIN(TestTimeOfDay)
#include "tst_time_of_day.moc"
