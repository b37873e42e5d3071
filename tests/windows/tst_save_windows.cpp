// SPDX-License-Identifier: MIT
// The save command on Windows, from the choice in the dialog to the file on disk: a replaced
// file keeps its attributes, and a read-only file, a file another program holds open, a
// missing folder, a full disk and a device name each give the failure warning with the
// reason and leave every file as it was. A path longer than MAX_PATH is written.
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"

#include "commands/SaveCommand.h"
#include "platform/WindowsErrorText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// windows.h first: the security headers need its declarations.
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on

#include <functional>
#include <memory>

using Commands::SaveOutcome;
using Testing::ScriptedFileChooser;
using Testing::ScriptedMessageBoxes;

namespace {

const QString OutputText = QStringLiteral("new passwords\r\n");
const QByteArray OldContent = "old passwords\r\n";
constexpr int TextFilter = 1;
constexpr int AllFilesFilter = 3;

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every name in the folder: a temporary file left behind would show here.
QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The file's access rights in SDDL, as Windows reports them.
QString AccessOf(const QString& path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL access = nullptr;
    if (::GetNamedSecurityInfoW(Native(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &access, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return QStringLiteral("<unknown>");
    wchar_t* text = nullptr;
    QString result = QStringLiteral("<unknown>");
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                               &text, nullptr)) {
        result = QString::fromWCharArray(text);
        ::LocalFree(text);
    }
    ::LocalFree(descriptor);
    return result;
}

QString UserSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return QString();
    char buffer[256];
    DWORD size = 0;
    wchar_t* sid = nullptr;
    QString result;
    if (::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)
        && ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
        result = QString::fromWCharArray(sid);
        ::LocalFree(sid);
    }
    ::CloseHandle(token);
    return result;
}

DWORD Attributes(const QString& path) { return ::GetFileAttributesW(Native(path).c_str()); }

// Holds a file open as another program would, sharing nothing, until it goes away.
struct HeldOpen {
    explicit HeldOpen(const QString& path)
        : handle(::CreateFileW(Native(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    HANDLE handle;
};

struct Saved {
    SaveOutcome outcome;
    QString warning; // the failure warning's text, empty when none was shown
};

Saved Save(const QString& chosen, int filter)
{
    ScriptedFileChooser chooser;
    ScriptedMessageBoxes boxes;
    chooser.QueueChoice(chosen, filter);
    const SaveOutcome outcome = Commands::SaveOutputToFile(chooser, boxes, OutputText);
    QString warning;
    for (const ScriptedMessageBoxes::Shown& box : boxes.ShownBoxes()) {
        if (box.kind == ScriptedMessageBoxes::Kind::Warning)
            warning = box.text;
    }
    return {outcome, warning};
}

} // namespace

class TestSaveWindows : public QObject {
    Q_OBJECT

private slots:
    void newFileIsWritten()
    {
        QTemporaryDir dir;
        const Saved saved = Save(dir.filePath(QStringLiteral("list")), TextFilter);
        QCOMPARE(saved.outcome, SaveOutcome::Saved);
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("list.txt"))), OutputText.toLatin1());
        QCOMPARE(Names(dir.path()).join(u", "), QStringLiteral("list.txt"));
        // The user's alone: no entry lets anyone in but this user and the system itself (which
        // Wine, mapping POSIX modes to access rights, always names).
        const QString access = AccessOf(dir.filePath(QStringLiteral("list.txt")));
        const QStringList entries = access.section(u'(', 1).split(u'(');
        QVERIFY2(!entries.isEmpty(), qPrintable(access));
        for (const QString& entry : entries) {
            const QString trustee = entry.section(u';', 5).chopped(1);
            QVERIFY2(trustee == UserSid() || trustee == u"SY", qPrintable(access));
        }
    }

    void replacedFileKeepsItsAttributes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        WriteAll(path, OldContent);
        const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
        QVERIFY(::SetFileAttributesW(Native(path).c_str(), kept));

        const Saved saved = Save(path, TextFilter);
        QCOMPARE(saved.outcome, SaveOutcome::Saved);
        QCOMPARE(ReadAll(path), OutputText.toLatin1());
        QCOMPARE(Attributes(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY), kept);
        QCOMPARE(Names(dir.path()).join(u", "), QStringLiteral("list.txt"));
    }

    void failureWarnsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<std::function<std::shared_ptr<void>(const QString&)>>("prepare");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // a part of the warning that names the cause

        using Prepare = std::function<std::shared_ptr<void>(const QString&)>;
        QTest::newRow("read-only file") << Prepare([](const QString& path) {
            ::SetFileAttributesW(Native(path).c_str(), FILE_ATTRIBUTE_READONLY);
            return std::shared_ptr<void>();
        }) << QStringLiteral("list.txt") << QStringLiteral("read-only");
        QTest::newRow("held open by another program")
            << Prepare([](const QString& path) { return std::shared_ptr<void>(std::make_shared<HeldOpen>(path)); })
            << QStringLiteral("list.txt") << QString();
        QTest::newRow("missing folder") << Prepare([](const QString&) { return std::shared_ptr<void>(); })
                                        << QStringLiteral("no such folder/list.txt") << QString();
    }

    void failureWarnsAndKeepsTheOldFile()
    {
        QFETCH(std::function<std::shared_ptr<void>(const QString&)>, prepare);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("list.txt"));
        WriteAll(old, OldContent);
        std::shared_ptr<void> held = prepare(old);

        const Saved saved = Save(dir.filePath(name), TextFilter);
        QCOMPARE(saved.outcome, SaveOutcome::Failed);
        QVERIFY2(!saved.warning.isEmpty(), "a failed save must warn");
        QVERIFY2(saved.warning.contains(reason), qPrintable(saved.warning));
        QVERIFY2(saved.warning.contains(QDir::toNativeSeparators(dir.filePath(name))), qPrintable(saved.warning));
        held.reset(); // the other program lets go, so that the old file can be read
        QCOMPARE(ReadAll(old), OldContent);
        QCOMPARE(Names(dir.path()).join(u", "), QStringLiteral("list.txt"));
        ::SetFileAttributesW(Native(old).c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // VORNAK_FULL_DISK names a folder on a file system with no room left, holding list.txt
    // (full-disk-test.sh makes one); the test is skipped without it.
    void fullDiskWarnsAndKeepsTheOldFile()
    {
        const QString folder = qEnvironmentVariable("VORNAK_FULL_DISK");
        if (folder.isEmpty())
            QSKIP("VORNAK_FULL_DISK names no full file system");
        const QString old = QDir(folder).filePath(QStringLiteral("list.txt"));
        const QByteArray before = ReadAll(old);
        const QStringList namesBefore = Names(folder);

        const Saved saved = Save(old, TextFilter);
        QCOMPARE(saved.outcome, SaveOutcome::Failed);
        // The reason is the system's own text for a full disk.
        QVERIFY2(saved.warning.contains(Platform::WindowsErrorText(ERROR_DISK_FULL)), qPrintable(saved.warning));
        QCOMPARE(ReadAll(old), before);
        QCOMPARE(Names(folder), namesBefore);
    }

    void deviceNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("device");
        QTest::newRow("CON") << "CON"
                             << "CON";
        QTest::newRow("NUL") << "NUL"
                             << "NUL";
        QTest::newRow("COM1") << "COM1"
                              << "COM1";
        QTest::newRow("LPT1") << "LPT1"
                              << "LPT1";
        QTest::newRow("nul.txt, with an extension") << "nul.txt"
                                                    << "NUL";
        QTest::newRow("lower case, trailing blank") << "aux .log"
                                                    << "AUX";
        QTest::newRow("superscript digit") << QStringLiteral("COM\u00B9") << QStringLiteral("COM\u00B9");
    }

    void deviceNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, device);
        QTemporaryDir dir;
        const Saved saved = Save(dir.filePath(name), AllFilesFilter);
        QCOMPARE(saved.outcome, SaveOutcome::Failed);
        QVERIFY2(saved.warning.contains(device), qPrintable(saved.warning));
        QVERIFY(Names(dir.path()).isEmpty());
    }

    void pathLongerThanMaxPathIsWritten()
    {
        QTemporaryDir dir;
        QString folder = dir.path();
        const QString part(60, u'f');
        while (folder.size() < MAX_PATH + 20) {
            folder += u'/' + part;
            QVERIFY(::CreateDirectoryW((L"\\\\?\\" + Native(QDir(folder).absolutePath())).c_str(), nullptr));
        }
        const QString path = folder + QStringLiteral("/list.txt");
        QVERIFY(path.size() > MAX_PATH);

        const Saved saved = Save(path, TextFilter);
        QVERIFY2(saved.outcome == SaveOutcome::Saved, qPrintable(saved.warning));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), OutputText.toLatin1());
    }
};

QTEST_APPLESS_MAIN(TestSaveWindows)
#include "tst_save_windows.moc"
