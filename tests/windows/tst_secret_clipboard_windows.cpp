// SPDX-License-Identifier: MIT
// A copied secret as other Windows programs see it, read back through the system's own
// clipboard calls: the text itself, and the three formats that keep it out of clipboard
// monitors, the clipboard history and the cloud clipboard, each a DWORD of 0.
#include "ui/SecretMimeData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <windows.h>

#include <optional>

namespace {

// The clipboard's data in one format, as bytes, or nothing when the format is not offered.
std::optional<QByteArray> ClipboardBytes(UINT format)
{
    if (!::OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (::IsClipboardFormatAvailable(format)) {
        if (const HANDLE data = ::GetClipboardData(format)) {
            if (const void* locked = ::GlobalLock(data)) {
                bytes = QByteArray(static_cast<const char*>(locked), qsizetype(::GlobalSize(data)));
                ::GlobalUnlock(data);
            }
        }
    }
    ::CloseClipboard();
    return bytes;
}

} // namespace

class TestSecretClipboardWindows : public QObject {
    Q_OBJECT

private slots:
    void copiedSecretIsKeptOutOfHistory_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("monitors") << QStringLiteral("ExcludeClipboardContentFromMonitorProcessing");
        QTest::newRow("history") << QStringLiteral("CanIncludeInClipboardHistory");
        QTest::newRow("cloud") << QStringLiteral("CanUploadToCloudClipboard");
    }

    void copiedSecretIsKeptOutOfHistory()
    {
        QFETCH(QString, format);
        const QString text = QStringLiteral("first line\r\nk7#Qp2$w\r\nlast");
        QGuiApplication::clipboard()->setMimeData(new Gui::SecretMimeData(text, 12, 8));
        QCoreApplication::processEvents();

        const UINT registered = ::RegisterClipboardFormatW(reinterpret_cast<const wchar_t*>(format.utf16()));
        QVERIFY(registered != 0);
        const std::optional<QByteArray> mark = ClipboardBytes(registered);
        QVERIFY2(mark.has_value(), qPrintable(format + QStringLiteral(" is not on the clipboard")));
        QVERIFY(mark->size() >= 4);
        QCOMPARE(mark->left(4), QByteArray(4, '\0'));

        // The password alone, as a pasting program reads it, ended by the zero that Windows adds.
        const std::optional<QByteArray> unicode = ClipboardBytes(CF_UNICODETEXT);
        QVERIFY(unicode.has_value());
        const QString pasted = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(unicode->constData()));
        QCOMPARE(pasted, QStringLiteral("k7#Qp2$w"));
        QGuiApplication::clipboard()->clear();
    }
};

QTEST_MAIN(TestSecretClipboardWindows)
#include "tst_secret_clipboard_windows.moc"
