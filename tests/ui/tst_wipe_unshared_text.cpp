// SPDX-License-Identifier: MIT
// Wiping a text before it is let go: only a buffer that no one else holds is overwritten.
#include "ui/WipeUnsharedText.h"

#include <QTest>

#include <algorithm>

namespace {

bool AllZero(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() == 0; });
}

} // namespace

class TestWipeUnsharedText : public QObject {
    Q_OBJECT

private slots:
    // The buffer is still alive and ours while it is checked, so reading it back is sound.
    void wipesTheWholeBufferInPlace()
    {
        QString text = QStringLiteral("secret-password\t\tMD5:[0123]\r\n").repeated(100);
        const qsizetype capacity = text.capacity();
        text.truncate(5); // the tail keeps the old characters in the buffer's spare room
        const QChar* buffer = text.constData();
        QVERIFY(Gui::WipeUnsharedText(text));
        QCOMPARE(text.constData(), buffer);
        QCOMPARE(text.size(), capacity);
        QVERIFY(AllZero(text));
    }

    void leavesSharedTextAlone()
    {
        const QString original = QStringLiteral("still read elsewhere\r\n");
        QString text = original;
        QVERIFY(!Gui::WipeUnsharedText(text));
        QCOMPARE(text, QStringLiteral("still read elsewhere\r\n"));
        QCOMPARE(original, QStringLiteral("still read elsewhere\r\n"));
        QCOMPARE(text.constData(), original.constData());
    }

    void leavesBorrowedAndEmptyTextsAlone()
    {
        static const QChar borrowed[] = {u'p', u'w'};
        QString raw = QString::fromRawData(borrowed, 2);
        QVERIFY(!Gui::WipeUnsharedText(raw));
        QCOMPARE(raw, QStringLiteral("pw"));
        QString null;
        QVERIFY(!Gui::WipeUnsharedText(null));
        QVERIFY(null.isNull());
    }
};

QTEST_APPLESS_MAIN(TestWipeUnsharedText)
#include "tst_wipe_unshared_text.moc"
