// SPDX-License-Identifier: MIT
// Wiping bytes before they are let go, as texts are: only an array that no one else holds is
// overwritten, its spare room included, in place.
#include "platform/WipeMemory.h"

#include <QTest>

#include <algorithm>

class TestWipeMemory : public QObject {
    Q_OBJECT

private slots:
    // The array is still alive and ours while it is checked, so reading it back is sound.
    void wipesTheWholeArrayInPlace()
    {
        QByteArray bytes = QByteArray("secret-password\t\tMD5:[0123]\n").repeated(100);
        const qsizetype capacity = bytes.capacity();
        bytes.truncate(5); // the tail keeps the old bytes in the array's spare room
        const char* buffer = bytes.constData();
        QVERIFY(Platform::WipeUnsharedBytes(bytes));
        QCOMPARE(bytes.constData(), buffer);
        QCOMPARE(bytes.size(), capacity);
        QVERIFY(std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c == 0; }));
    }

    void leavesSharedBorrowedAndNullArraysAlone()
    {
        const QByteArray original("still read elsewhere\n");
        QByteArray shared = original;
        QVERIFY(!Platform::WipeUnsharedBytes(shared));
        QCOMPARE(original, QByteArray("still read elsewhere\n"));
        static const char borrowed[] = "pw";
        QByteArray raw = QByteArray::fromRawData(borrowed, 2);
        QVERIFY(!Platform::WipeUnsharedBytes(raw));
        QCOMPARE(raw, QByteArray("pw"));
        QByteArray null;
        QVERIFY(!Platform::WipeUnsharedBytes(null));
        QVERIFY(null.isNull());
    }
};

QTEST_APPLESS_MAIN(TestWipeMemory)
#include "tst_wipe_memory.moc"
