// SPDX-License-Identifier: MIT
// Reading the number a length text begins with.
#include "generator/LeadingNumber.h"

#include <QTest>

#include <cmath>
#include <limits>

// One slot covers the whole reading. The rows show that it takes the longest start of the text
// that forms a plain decimal number, ignores what follows, and gives 0 where no number begins.
class TestLeadingNumber : public QObject {
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("hash") << "#" << 0.0;
        QTest::newRow("3x stops at x") << "3x" << 3.0;
        QTest::newRow("2.7 keeps fraction") << "2.7" << 2.7;
        QTest::newRow("-3") << "-3" << -3.0;
        QTest::newRow("+4") << "+4" << 4.0;
        QTest::newRow(".5") << ".5" << 0.5;
        // Reading ends at the e, so this is 1 and not 1000.
        QTest::newRow("1e3 has no exponent") << "1e3" << 1.0;
        QTest::newRow("leading space skipped") << " 5" << 5.0;
        QTest::newRow("12a") << "12a" << 12.0;

        QTest::newRow("leading tab skipped") << "\t7" << 7.0;
        QTest::newRow("trailing blank ignored") << "8 " << 8.0;
        QTest::newRow("blank inside stops") << "1 2" << 1.0;
        // Blanks are skipped before the sign but not after it, so no digit follows the sign and
        // the result is 0.
        QTest::newRow("blank after sign") << "- 5" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("sign and point") << "+." << 0.0;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("negative fraction") << "-.25" << -0.25;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("two signs") << "--1" << 0.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("hex prefix") << "0x1A" << 0.0;
        QTest::newRow("basic hex prefix") << "&H10" << 0.0;
        QTest::newRow("inf is not a number") << "inf" << 0.0;
        QTest::newRow("nan is not a number") << "nan" << 0.0;
        // The point is the decimal mark whatever the system's locale says.
        QTest::newRow("comma is not a point") << "2,5" << 2.0;
        // These characters are digits to Unicode, but just 0 to 9 count here; a test such as
        // QChar::isDigit would accept them.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << 0.0;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF15") << 0.0;
        QTest::newRow("hash before digit") << "#5" << 0.0;
        QTest::newRow("exponent overflow is not read") << "1e999" << 1.0;
        QTest::newRow("300 zeros") << "1" + QString(300, u'0') << 1e300;
        // 400 nines exceed the largest double, about 1.8e308. The reading stops at that limit
        // instead of becoming infinite, and keeps its sign in the next row.
        QTest::newRow("past the double range") << QString(400, u'9') << std::numeric_limits<double>::max();
        QTest::newRow("negative past the range") << "-" + QString(400, u'9') << -std::numeric_limits<double>::max();
        QTest::newRow("below the double range") << "0." + QString(400, u'0') + "1" << 0.0;
    }

    void reads()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double value = Kernel::LeadingNumber(text);
        // Checked apart from the value, so that an infinity or NaN is reported as such.
        QVERIFY2(std::isfinite(value), "the reading must be finite");
        // QCOMPARE on doubles allows a tiny relative difference, so rows like 2.7 do not depend on
        // the last bit.
        QCOMPARE(value, expected);
    }
};

QTEST_APPLESS_MAIN(TestLeadingNumber)
#include "tst_leading_number.moc"
