// The atomic replacement on its own: a failed commit and steps taken out of order leave
// nothing behind.
#include "support/FileProbe.h"

#include "save/ReplaceFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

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

QTEST_APPLESS_MAIN(TestReplaceFile)
#include "tst_replace_file.moc"
