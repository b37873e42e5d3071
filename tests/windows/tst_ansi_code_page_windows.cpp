// SPDX-License-Identifier: MIT
// The system's ANSI code page on Windows is the one the system reports (GetACP), here set
// by Wine from the locale the test was started in: VORNAK_EXPECTED_CODE_PAGE names it.
#include "platform/AnsiCodePage.h"

#include <QTest>

#include <windows.h>

class TestAnsiCodePageWindows : public QObject {
    Q_OBJECT

private slots:
    void systemPageIsTheSystemsOwn()
    {
        const int expected = qEnvironmentVariableIntValue("VORNAK_EXPECTED_CODE_PAGE");
        QVERIFY2(expected != 0, "VORNAK_EXPECTED_CODE_PAGE names the page the test expects");
        QCOMPARE(int(::GetACP()), expected);
        QCOMPARE(Platform::SystemAnsiCodePage(), expected);
    }
};

QTEST_APPLESS_MAIN(TestAnsiCodePageWindows)
#include "tst_ansi_code_page_windows.moc"
