// SPDX-License-Identifier: MIT
// The atomic replacement on its own: a failed commit and steps taken out of order leave
// nothing behind, and the temporary file is the user's alone until the rename.
#include "support/FileProbe.h"

#include "save/ReplaceFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

using Testing::EntryState;
using Testing::Listing;
using Testing::OpenHandles;
using Testing::WriteAll;

namespace {

const QByteArray OldContent = "old passwords\r\n";
const QByteArray NewContent = "new passwords\r\n";

} // namespace

class TestReplaceFile : public QObject {
    Q_OBJECT

private slots:
    void failedCommitLeavesNothingBehind();
    void replacementStepsNeedAnOpenFile();
    void temporaryFileIsPrivateUntilTheRename();
};

void TestReplaceFile::failedCommitLeavesNothingBehind()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    WriteAll(path, OldContent);
    const int handles = OpenHandles();
    {
        Save::FileReplacement replacement(path);
        QVERIFY(!replacement.Open());
        QVERIFY(!replacement.Write(NewContent));
        // Something else puts a folder where the file was: the rename cannot replace it.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("list.txt")));
        const std::optional<Save::WriteFailure> failure = replacement.Commit();
        QVERIFY2(failure.has_value(), "a commit that cannot rename must fail");
        QVERIFY(!failure->reason.isEmpty());
        QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt -1")});
    }
    QCOMPARE(OpenHandles(), handles);
}

void TestReplaceFile::replacementStepsNeedAnOpenFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Save::FileReplacement replacement(dir.filePath(QStringLiteral("list.txt")));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)replacement.Write("x"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)replacement.Commit());
    QVERIFY(Listing(dir.path()).isEmpty());
}

void TestReplaceFile::temporaryFileIsPrivateUntilTheRename()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    WriteAll(path, OldContent);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // As root the old file is given away, so that its owner must come back at the rename.
    const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    QCOMPARE(::chown(QFile::encodeName(path).constData(), owner, group), 0);
    const mode_t savedUmask = ::umask(0); // not even an open umask widens it

    Save::FileReplacement replacement(path);
    QVERIFY(!replacement.Open());
    QVERIFY(!replacement.Write(NewContent));
    const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ::umask(savedUmask);
    QCOMPARE(names.size(), 2);
    const QString temporary = dir.filePath(names[0] == QStringLiteral("list.txt") ? names[1] : names[0]);
    QCOMPARE(EntryState(temporary).section(u' ', 0, 2),
             QStringLiteral("100000 0600 %1:%2").arg(::geteuid()).arg(::getegid()));
    QCOMPARE(EntryState(path).section(u' ', 0, 2), QStringLiteral("100000 0644 %1:%2").arg(owner).arg(group));

    QVERIFY(!replacement.Commit());
    QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt %1").arg(NewContent.size())});
    QCOMPARE(EntryState(path).section(u' ', 0, 2), QStringLiteral("100000 0644 %1:%2").arg(owner).arg(group));
}

QTEST_APPLESS_MAIN(TestReplaceFile)
#include "tst_replace_file.moc"
