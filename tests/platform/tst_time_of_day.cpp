// SPDX-License-Identifier: MIT
// The system clock tells seconds since local midnight; the local zone is asked once per second,
// and the time of day follows the zone across midnight and its daylight-saving changes.
#include "platform/LocalTimeOfDay.h"
#include "platform/TimeOfDay.h"
#include "platform/WallClock.h"

#include <QTest>
#include <QTime>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace {

// Berlin's rule written out, so that no zone file is needed: CET (UTC+1), and CEST (UTC+2)
// from 02:00 on the last Sunday of March to 03:00 on the last Sunday of October.
constexpr const char* kBerlinRule = "CET-1CEST,M3.5.0,M10.5.0/3";

// A wall clock that tells the instant it was set to, and a zone that counts its conversions.
struct FakeWall {
    Platform::WallTime now;
    int conversions = 0;
    long secondOfDay = 0;

    Platform::LocalTimeOfDay Clock()
    {
        return Platform::LocalTimeOfDay([this] { return now; },
                                        [this](std::int64_t) {
                                            ++conversions;
                                            return secondOfDay;
                                        });
    }
};

float Expected(long secondOfDay, long milliseconds)
{
    return static_cast<float>(secondOfDay * 1000L + milliseconds) / 1000.0f;
}

} // namespace

class TestTimeOfDay : public QObject {
    Q_OBJECT

private slots:
    // The process keeps Berlin's rule: the real zone conversion below reads TZ.
    void initTestCase()
    {
        qputenv("TZ", kBerlinRule);
#ifdef _WIN32
        _tzset();
#else
        tzset();
#endif
    }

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

    // The system's zone conversion on both sides of midnight and of each change of 2024, from
    // the UTC instants of Berlin's rule.
    void zone_data()
    {
        QTest::addColumn<qint64>("utcSecond");
        QTest::addColumn<long>("secondOfDay");

        QTest::newRow("30 Mar 22:59:59 UTC, 23:59:59 CET") << qint64(1711839599) << 86399L;
        QTest::newRow("30 Mar 23:00:00 UTC, midnight CET") << qint64(1711839600) << 0L;
        QTest::newRow("31 Mar 00:59:59 UTC, 01:59:59 CET") << qint64(1711846799) << 7199L;
        QTest::newRow("31 Mar 01:00:00 UTC, 03:00:00 CEST") << qint64(1711846800) << 10800L;
        QTest::newRow("30 Jun 21:59:59 UTC, 23:59:59 CEST") << qint64(1719784799) << 86399L;
        QTest::newRow("30 Jun 22:00:00 UTC, midnight CEST") << qint64(1719784800) << 0L;
        QTest::newRow("27 Oct 00:59:59 UTC, 02:59:59 CEST") << qint64(1729990799) << 10799L;
        QTest::newRow("27 Oct 01:00:00 UTC, 02:00:00 CET again") << qint64(1729990800) << 7200L;
    }

    void zone()
    {
#ifdef _WIN32
        QSKIP("The C runtime's TZ takes no rule for the changes; the zone is tested where TZ does.");
#endif
        QFETCH(qint64, utcSecond);
        QFETCH(long, secondOfDay);
        QCOMPARE(Platform::SystemSecondOfDayAt(utcSecond), secondOfDay);
    }

    // The time of day from a wall clock set to each instant of the rows above, through the
    // system's zone: seconds and milliseconds, in single precision.
    void across_midnight_and_changes_data()
    {
        QTest::addColumn<qint64>("utcSecond");
        QTest::addColumn<long>("nanoseconds");
        QTest::addColumn<float>("expected");

        QTest::newRow("last millisecond before midnight") << qint64(1711839599) << 999'999'999L << Expected(86399, 999);
        QTest::newRow("midnight") << qint64(1711839600) << 0L << Expected(0, 0);
        QTest::newRow("just after midnight") << qint64(1711839600) << 1'000'000L << Expected(0, 1);
        QTest::newRow("half a second before summer time") << qint64(1711846799) << 500'000'000L << Expected(7199, 500);
        QTest::newRow("first instant of summer time") << qint64(1711846800) << 0L << Expected(10800, 0);
        QTest::newRow("last instant of summer time") << qint64(1729990799) << 999'000'000L << Expected(10799, 999);
        QTest::newRow("back to winter time") << qint64(1729990800) << 250'000'000L << Expected(7200, 250);
    }

    void across_midnight_and_changes()
    {
#ifdef _WIN32
        QSKIP("The C runtime's TZ takes no rule for the changes; the zone is tested where TZ does.");
#endif
        QFETCH(qint64, utcSecond);
        QFETCH(long, nanoseconds);
        QFETCH(float, expected);
        const Platform::WallTime now{utcSecond, nanoseconds};
        const Platform::LocalTimeOfDay clock([now] { return now; }, Platform::SystemSecondOfDayAt);
        QCOMPARE(clock.SecondsSinceMidnight(), expected);
        // Read again from what the clock kept: the same.
        QCOMPARE(clock.SecondsSinceMidnight(), expected);
    }

    // A clock read many times a second converts once per second, and each new second, forwards
    // or back, again; the milliseconds still come from every reading.
    void zone_asked_once_per_second()
    {
        FakeWall wall;
        const Platform::LocalTimeOfDay clock = wall.Clock();

        wall.now = {1711839599, 0};
        wall.secondOfDay = 86399;
        for (long millisecond = 0; millisecond < 1000; ++millisecond) {
            wall.now.nanoseconds = millisecond * 1'000'000L;
            QCOMPARE(clock.SecondsSinceMidnight(), Expected(86399, millisecond));
        }
        QCOMPARE(wall.conversions, 1);

        wall.now = {1711839600, 5'000'000};
        wall.secondOfDay = 0;
        QCOMPARE(clock.SecondsSinceMidnight(), Expected(0, 5));
        QCOMPARE(wall.conversions, 2);

        // The wall clock set back a second: converted again, not the value kept.
        wall.now = {1711839599, 7'000'000};
        wall.secondOfDay = 86399;
        QCOMPARE(clock.SecondsSinceMidnight(), Expected(86399, 7));
        QCOMPARE(wall.conversions, 3);
    }

    // The first second of 1970 has the key of an empty cache; it is still converted.
    void first_second_of_1970_is_converted()
    {
        FakeWall wall;
        const Platform::LocalTimeOfDay clock = wall.Clock();
        wall.now = {0, 0};
        wall.secondOfDay = 3600;
        QCOMPARE(clock.SecondsSinceMidnight(), Expected(3600, 0));
        QCOMPARE(wall.conversions, 1);
    }

    void impossible_second_of_day_fails_data()
    {
        QTest::addColumn<long>("secondOfDay");
        QTest::newRow("-1") << -1L;
        QTest::newRow("86401") << 86401L;
    }

    void impossible_second_of_day_fails()
    {
        QFETCH(long, secondOfDay);
        FakeWall wall;
        const Platform::LocalTimeOfDay clock = wall.Clock();
        wall.now = {1711839600, 0};
        wall.secondOfDay = secondOfDay;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, clock.SecondsSinceMidnight());
    }
};

QTEST_APPLESS_MAIN(TestTimeOfDay)
#include "tst_time_of_day.moc"
