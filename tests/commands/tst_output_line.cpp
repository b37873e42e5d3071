// SPDX-License-Identifier: MIT
// The line one password makes, with and without its digest.
#include "commands/OutputLine.h"

#include <QTest>

class TestOutputLine : public QObject {
    Q_OBJECT

private slots:
    // The digests are OpenSSL's MD5 of the passwords' bytes (`printf %s "Ab3$" | openssl md5`).
    void formatOutputLine_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "Ab3$" << false << "Ab3$\r\n";
        QTest::newRow("empty") << "" << false << "\r\n";
        QTest::newRow("empty with digest") << "" << true << "\t\tMD5:[d41d8cd98f00b204e9800998ecf8427e]\r\n";
        QTest::newRow("with digest") << "Ab3$" << true << "Ab3$\t\tMD5:[d941ee5907c6bccd9a92edd41bddaf73]\r\n";
        // Nothing in a password is escaped, quoted or trimmed.
        QTest::newRow("odd characters kept") << " a\t\"b\\ " << false << " a\t\"b\\ \r\n";
        QTest::newRow("odd characters with digest")
            << " a\t\"b\\ " << true << " a\t\"b\\ \t\tMD5:[afae6e2e3893c1aa3f0345e0c159b076]\r\n";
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
