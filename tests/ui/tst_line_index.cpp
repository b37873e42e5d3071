// SPDX-License-Identifier: MIT
// The output box's line index: where lines start and end for every kind of break, which line
// holds an offset, and the tab stops that line digests up.
#ifndef _WIN32 // seccomp in a child: Linux only
#include "support/LimitedChild.h"
#endif

#include "ui/LineIndex.h"

#include <QTest>

using Offsets = QList<qsizetype>;

class TestLineIndex : public QObject {
    Q_OBJECT

private slots:
    void startsAndEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Offsets>("starts");
        QTest::addColumn<Offsets>("ends");
        QTest::newRow("empty") << "" << Offsets{0} << Offsets{0};
        QTest::newRow("no break") << "abc" << Offsets{0} << Offsets{3};
        QTest::newRow("CR LF lines") << "ab\r\ncd\r\n" << Offsets{0, 4, 8} << Offsets{2, 6, 8};
        QTest::newRow("lone CR") << "a\rb" << Offsets{0, 2} << Offsets{1, 3};
        QTest::newRow("lone LF") << "a\nb" << Offsets{0, 2} << Offsets{1, 3};
        QTest::newRow("LF then CR is two breaks") << "a\n\rb" << Offsets{0, 2, 3} << Offsets{1, 2, 4};
        QTest::newRow("CR CR LF") << "a\r\r\nb" << Offsets{0, 2, 4} << Offsets{1, 2, 5};
        QTest::newRow("mixed") << "a\rb\nc\r\nd" << Offsets{0, 2, 4, 7} << Offsets{1, 3, 5, 8};
        QTest::newRow("only breaks") << "\r\n\n\r" << Offsets{0, 2, 3, 4} << Offsets{0, 2, 3, 4};
        // Runs longer than the four characters that the scan skips at once, breaks at every alignment.
        QTest::newRow("long runs") << "abcdefghij\r\nklmnopq\rrstuvwxyz0\n12" << Offsets{0, 12, 20, 31}
                                   << Offsets{10, 19, 30, 33};
        QTest::newRow("characters above U+8000")
            << QStringLiteral("密码密码密码\r\n密码\t密") << Offsets{0, 8} << Offsets{6, 12};
        QTest::newRow("final lone CR") << "x\r" << Offsets{0, 2} << Offsets{1, 2};
    }
    void startsAndEnds()
    {
        QFETCH(QString, text);
        QFETCH(Offsets, starts);
        QFETCH(Offsets, ends);
        const Gui::LineIndex index(text);
        QCOMPARE(index.Count(), starts.size());
        for (qsizetype line = 0; line < index.Count(); ++line) {
            QCOMPARE(index.Start(line), starts[line]);
            QCOMPARE(index.End(line), ends[line]);
            QCOMPARE(index.NextStart(line), line + 1 < starts.size() ? starts[line + 1] : text.size());
        }
    }

    // A text long enough to be scanned in stretches on several cores: every kind of break at
    // every alignment, some of them where a stretch may end, against a plain scan written here.
    void longTextScannedInStretches()
    {
        const QString unit = QStringLiteral("pw\t\tMD5:[d41d]\r\nabc\rx\n\r\nlonger password\t\tMD5:[0f]\r\n");
        QString text;
        while (text.size() < (3 << 20))
            text += unit;
        // One line wider than all others, somewhere inside a later stretch.
        const QString widest = QString(200, QLatin1Char('w')) + QStringLiteral("\r\n");
        text.insert(text.indexOf(u'\n', text.size() * 3 / 5) + 1, widest);
        text += QStringLiteral("tail\r");
        Offsets starts{0};
        Offsets ends;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ends << i;
                starts << i + 2;
                ++i;
            } else if (text[i] == u'\r' || text[i] == u'\n') {
                ends << i;
                starts << i + 1;
            }
        }
        ends << text.size();

        const Gui::LineIndex index(text);
        QCOMPARE(index.Count(), starts.size());
        for (qsizetype line = 0; line < index.Count(); ++line) {
            if (index.Start(line) != starts[line] || index.End(line) != ends[line])
                QFAIL(qPrintable(QStringLiteral("line %1: %2-%3, not %4-%5")
                                     .arg(line)
                                     .arg(index.Start(line))
                                     .arg(index.End(line))
                                     .arg(starts[line])
                                     .arg(ends[line])));
        }
        // The repeated lines give the tab stops of one repetition; the inserted line is the widest.
        const Gui::LineIndex one(unit);
        QCOMPARE(index.FirstTabColumn(), one.FirstTabColumn());
        QCOMPARE(index.WidestColumns(), qsizetype(200));
        QCOMPARE(text.mid(index.Start(index.WidestLine()), 202), widest);
    }

#ifndef _WIN32
    // Where the system gives no thread at all, the calling thread scans every stretch itself
    // (a pool waiting for threads that never start would hang here).
    void longTextScannedWithoutThreads()
    {
        QString text;
        while (text.size() < (3 << 20))
            text += QStringLiteral("password\t\tMD5:[d41d8cd98f00b204e9800998ecf8427e]\r\n");
        const qsizetype lines = text.count(u'\n') + 1;
        const Testing::ChildOutcome child = Testing::RunInChild([&text, lines]() -> QByteArray {
            if (!Testing::RefuseNewThreads())
                return "cannot refuse threads here";
            const Gui::LineIndex index(text);
            return index.Count() == lines ? QByteArray() : QByteArray::number(index.Count()) + " lines";
        });
        QVERIFY2(child.ended, "the child hung");
        if (child.report == "cannot refuse threads here")
            QSKIP("seccomp filters cannot be installed here");
        QVERIFY2(child.exited && child.status == 0, qPrintable(QString::number(child.status)));
        QVERIFY2(child.report.isEmpty(), child.report.constData());
    }
#endif

    void lineOfAnOffset_data()
    {
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<qsizetype>("line");
        // "a\rb\nc\r\nd": a0 CR1 b2 LF3 c4 CR5 LF6 d7, size 8.
        QTest::newRow("first character") << qsizetype(0) << qsizetype(0);
        QTest::newRow("on a lone CR") << qsizetype(1) << qsizetype(0);
        QTest::newRow("after a lone CR") << qsizetype(2) << qsizetype(1);
        QTest::newRow("on a lone LF") << qsizetype(3) << qsizetype(1);
        QTest::newRow("on the CR of CR LF") << qsizetype(5) << qsizetype(2);
        QTest::newRow("between CR and LF") << qsizetype(6) << qsizetype(2);
        QTest::newRow("after CR LF") << qsizetype(7) << qsizetype(3);
        QTest::newRow("end of text") << qsizetype(8) << qsizetype(3);
    }
    void lineOfAnOffset()
    {
        QFETCH(qsizetype, offset);
        QFETCH(qsizetype, line);
        QCOMPARE(Gui::LineIndex(u"a\rb\nc\r\nd").LineOf(offset), line);
    }

    // Expected columns worked by hand: the first stop one column past every line's leading
    // field, each later stop one column further.
    void tabStops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("firstTab");
        QTest::addColumn<qsizetype>("widest");
        QTest::addColumn<qsizetype>("widestLine");
        QTest::newRow("no tab") << "abcdefghij\r\nab" << qsizetype(1) << qsizetype(10) << qsizetype(0);
        QTest::newRow("short passwords") << "abc\t\tMD5:[x]\r\n"
                                         << qsizetype(4) << qsizetype(4 + 1 + 7) << qsizetype(0);
        // Both digests start two columns past the longer password, at column 11.
        QTest::newRow("passwords of two lengths") << "abcdefg\t\tMD5:[x]\r\nabcdefghi\t\tMD5:[x]\r\n"
                                                  << qsizetype(10) << qsizetype(11 + 7) << qsizetype(0);
        QTest::newRow("a lead of exactly 8") << "abcdefgh\tx" << qsizetype(9) << qsizetype(10) << qsizetype(0);
        QTest::newRow("plain line wider than tabbed")
            << "a\tb\r\n" + QString(40, QLatin1Char('z')) << qsizetype(2) << qsizetype(40) << qsizetype(1);
        QTest::newRow("tab mid field") << "ab\tcd\tef" << qsizetype(3) << qsizetype(3 + 5) << qsizetype(0);
        QTest::newRow("the widest last, without a break")
            << "ab\r\nabcd" << qsizetype(1) << qsizetype(4) << qsizetype(1);
        QTest::newRow("three TABs") << "a\t\t\tb" << qsizetype(2) << qsizetype(2 + 3) << qsizetype(0);
        // The longest password that "#" gives has 13 characters.
        const QString longest = QStringLiteral("h\\+<xEV*/:Q%^");
        const QString digest = QStringLiteral("\t\tMD5:[0123456789abcdef0123456789abcdef]");
        QTest::newRow("digested lines of the longest password")
            << longest + digest + QStringLiteral("\r\nk9") + digest << qsizetype(14) << qsizetype(13 + 2 + 38)
            << qsizetype(0);
    }
    void tabStops()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, firstTab);
        QFETCH(qsizetype, widest);
        QFETCH(qsizetype, widestLine);
        const Gui::LineIndex index(text);
        QCOMPARE(index.FirstTabColumn(), firstTab);
        QCOMPARE(index.WidestColumns(), widest);
        QCOMPARE(index.WidestLine(), widestLine);
    }
};

QTEST_APPLESS_MAIN(TestLineIndex)
#include "tst_line_index.moc"
