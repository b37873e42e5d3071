// SPDX-License-Identifier: MIT
// The line one password makes, with and without its digest.
#include "commands/OutputLine.h"
#include "digest/Md5Hex.h"

#include <QTest>

namespace {

constexpr const char* EmptyTextDigest = "d41d8cd98f00b204e9800998ecf8427e";

} // namespace

class TestOutputLine : public QObject {
    Q_OBJECT

private slots:
    void formatOutputLine_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<QString>("line");
        const auto digested = [](const QString& p) {
            return p + QStringLiteral("\t\tMD5:[") + MD5_core::Md5Hex(p) + QStringLiteral("]\r\n");
        };
        QTest::newRow("plain") << "Ab3$" << false << "Ab3$\r\n";
        QTest::newRow("empty") << "" << false << "\r\n";
        QTest::newRow("empty with digest")
            << "" << true << QStringLiteral("\t\tMD5:[%1]\r\n").arg(QLatin1String(EmptyTextDigest));
        QTest::newRow("with digest") << "Ab3$" << true << digested(QStringLiteral("Ab3$"));
        // Nothing in a password is escaped, quoted or trimmed.
        QTest::newRow("odd characters kept") << " a\t\"b\\ " << false << " a\t\"b\\ \r\n";
        QTest::newRow("odd characters with digest") << " a\t\"b\\ " << true << digested(QStringLiteral(" a\t\"b\\ "));
    }

    void formatOutputLine()
    {
        QFETCH(QString, password);
        QFETCH(bool, withDigest);
        QFETCH(QString, line);
        QCOMPARE(Commands::FormatOutputLine(password, withDigest), line);
    }
};

QTEST_APPLESS_MAIN(TestOutputLine)
#include "tst_output_line.moc"
