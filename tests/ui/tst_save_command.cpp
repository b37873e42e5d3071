// The Save to file command with a scripted file chooser: what lands on disk, that cancel
// and unknown filters write nothing, and that every failure leaves the old file as it was,
// leaves no temporary file or open handle behind, and shows exactly one warning.
#include "platform/AnsiCodePage.h"
#include "platform/ProgramInfo.h"
#include "ui/ReplaceFile.h"
#include "ui/SaveCommand.h"
#include "ui/SaveFileRules.h"

#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

Q_DECLARE_METATYPE(Ui::SaveOutcome)

namespace {

// Five lines as the Generate command makes them, one of them not in ASCII.
const QString FiveLines = QStringLiteral("Hj7kLm2Q\t\t5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                                         "qwerty12\t\t900150983cd24fb0d6963f7d28e17f72\r\n"
                                         "Пароль\t\t0cc175b9c0f1b6a831c399e269772661\r\n"
                                         "ASDfgh99\t\tf96b697d7cb7938d525a2f31aaf161d0\r\n"
                                         "zü#!~^&*\t\tc3fcd3d76192e4007dfb496cca67e13b\r\n");
// The same in code page 1251: Cyrillic as its bytes, ü (absent there) as "?".
const QByteArray FiveLinesIn1251 = QByteArray("Hj7kLm2Q\t\t5f4dcc3b5aa765d61d8327deb882cf99\r\n"
                                              "qwerty12\t\t900150983cd24fb0d6963f7d28e17f72\r\n"
                                              "\xCF\xE0\xF0\xEE\xEB\xFC\t\t0cc175b9c0f1b6a831c399e269772661\r\n"
                                              "ASDfgh99\t\tf96b697d7cb7938d525a2f31aaf161d0\r\n"
                                              "z?#!~^&*\t\tc3fcd3d76192e4007dfb496cca67e13b\r\n");

// Fifteen bytes that begin unlike any text saved here, so even a partly overwritten old file
// compares unequal.
const QByteArray OldContent = "old passwords\r\n";

// A file that cannot be opened yields a marker instead of an empty array, so a missing file is not
// mistaken for an empty one and the failed comparison prints the cause.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Throws instead of using QVERIFY, which would return only from this helper and let the test run
// on with a folder that was never prepared.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("the test could not prepare " + path.toStdString());
}

// Everything in a folder and below it, with sizes, so a leftover temporary file shows.
QStringList Listing(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    // Hidden is needed to see names that start with a dot, and System to see special files and
    // broken links. Sorting by name keeps two listings of the same folder equal.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // A folder gets -1 because its own size depends on the file system. With the old content
        // inside, folder.txt gives "folder.txt -1" and then "folder.txt/inside 15".
        entries << QStringLiteral("%1 %2").arg(info.fileName()).arg(info.isDir() ? -1 : info.size());
        // Links to folders are listed but not entered, so a link that points back up cannot make
        // the recursion endless.
        if (info.isDir() && !info.isSymLink())
            for (const QString& inner : Listing(info.filePath()))
                entries << info.fileName() + u'/' + inner;
    }
    return entries;
}

// Linux only: counts the process's entries in /proc/self/fd. Pipes and sockets are not regular
// files, so QDir lists them only with System. Reading the folder may itself take a descriptor, so
// compare two results of this function and do not rely on the number alone.
int OpenHandles() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files).size()); }

// Lowers the largest file this process may write, as a full disk would stop it; a write
// past it fails with EFBIG instead of raising SIGXFSZ. Both are restored on the way out.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            throw std::runtime_error("getrlimit failed");
        // The signal is ignored before the limit drops, since its default action ends the process.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit changes. The hard limit stays as it was, because an unprivileged
        // process could not raise it again afterwards.
        lowered.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
            throw std::runtime_error("setrlimit failed");
    }
    // Undoes the constructor in reverse: the limit goes back up first, so no write can meet the
    // low limit once the old signal handler is back in place.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    // A copy would lift the limit when it is destroyed, while the first object is still meant to
    // hold it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

// In bytes. The five lines take 218 bytes in code page 1251 (four of 44 and one of 42), so a write
// of them can start but stops 20 bytes into the second line. Keep this above zero and well below
// 218.
constexpr rlim_t DiskRoom = 64;

} // namespace

// Qt Test finds the tests as private slots and runs initTestCase before the others. A slot whose
// name ends in _data fills the table for the slot with the rest of that name, so the two must be
// renamed together.
class TestSaveCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chooserStartsInTheProgramFolderWithTheFilters();
    void textFileHoldsTheCodePageBytes_data();
    void textFileHoldsTheCodePageBytes();
    void rtfFilterWritesAnRtfDocument();
    void savingTwiceReplaces();
    void cancelWritesNothing();
    void filterWithoutRuleWritesNothing();
    void failureKeepsTheOldFileAndWarnsOnce_data();
    void failureKeepsTheOldFileAndWarnsOnce();
    void failedCommitLeavesNothingBehind();
    void replacementStepsNeedAnOpenFile();
};

void TestSaveCommand::initTestCase()
{
    // The code page is read once, on first use: fix it to one whose bytes the tests know.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    // If this check fails, Qt Test runs none of the test functions, which spares a series of
    // confusing byte mismatches.
    QVERIFY2(Platform::SystemAnsiCodePage() == 1251, "the system code page was read before the test could fix it");
}

void TestSaveCommand::chooserStartsInTheProgramFolderWithTheFilters()
{
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    chooser.QueueCancel();
    QWidget* const parent = nullptr;

    QCOMPARE(Ui::SaveOutputToFile(parent, chooser, boxes, FiveLines), Ui::SaveOutcome::Cancelled);
    // The count is checked first because a failed QCOMPARE returns from the test, so the index
    // below is never used on an empty list.
    QCOMPARE(chooser.ShownTimes().size(), std::size_t(1));
    QCOMPARE(chooser.ShownTimes()[0].initialFolder, Platform::ProgramFolder());
    QCOMPARE(chooser.ShownTimes()[0].filters, Ui::SaveFileFilters());
    QVERIFY(boxes.ShownBoxes().empty());
}

void TestSaveCommand::textFileHoldsTheCodePageBytes_data()
{
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("writtenName");

    // Each row's values must follow the order and types of the columns above. Filter positions
    // count from 1.
    QTest::newRow("filter 1 adds .txt") << "list" << 1 << "list.txt";
    QTest::newRow("filter 3 keeps the name") << "list" << 3 << "list";
}

void TestSaveCommand::textFileHoldsTheCodePageBytes()
{
    QFETCH(QString, chosenName);
    QFETCH(int, filterIndex);
    QFETCH(QString, writtenName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    chooser.QueueChoice(dir.filePath(chosenName), filterIndex);
    // Taken after the folder and the scripted objects are set up, so only handles left open by the
    // save can change the count.
    const int handles = OpenHandles();

    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, FiveLines), Ui::SaveOutcome::Saved);
    // Exactly the lines' bytes: no byte-order mark, no header, no break added at the end.
    QCOMPARE(ReadAll(dir.filePath(writtenName)), FiveLinesIn1251);
    // Comparing the whole listing, here "list.txt 218" for the first row, also catches a second
    // file left beside the saved one.
    QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("%1 %2").arg(writtenName).arg(FiveLinesIn1251.size())});
    QVERIFY2(boxes.ShownBoxes().empty(), "a successful save shows nothing");
    QCOMPARE(OpenHandles(), handles);
}

void TestSaveCommand::rtfFilterWritesAnRtfDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    // The name already ends in .txt, yet filter 2 adds its extension to it and does not swap it,
    // giving list.txt.rtf.
    chooser.QueueChoice(dir.filePath(QStringLiteral("list.txt")), 2);

    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, FiveLines), Ui::SaveOutcome::Saved);
    const QByteArray document = ReadAll(dir.filePath(QStringLiteral("list.txt.rtf")));
    QVERIFY2(document.startsWith("{\\rtf1\\ansi\\ansicpg1251\\"), document.left(40).constData());
    QVERIFY(document.contains("\\u1055?\\u1072?\\u1088?\\u1086?\\u1083?\\u1100?"));
    QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt.rtf %1").arg(document.size())});
    QVERIFY(boxes.ShownBoxes().empty());
}

void TestSaveCommand::savingTwiceReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    chooser.QueueChoice(path, 1);
    chooser.QueueChoice(path, 1);

    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, FiveLines), Ui::SaveOutcome::Saved);
    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, QStringLiteral("short\r\n")), Ui::SaveOutcome::Saved);
    QCOMPARE(ReadAll(path), QByteArray("short\r\n"));
    // Seven bytes replace 218, so a save that wrote over the old file without cutting it short
    // would show in the size.
    QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt 7")});
}

void TestSaveCommand::cancelWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // One queued answer is used up by each call below, in this order.
    chooser.QueueCancel();
    chooser.QueueChoice(path, 1);
    chooser.QueueCancel();

    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, FiveLines), Ui::SaveOutcome::Cancelled);
    QVERIFY(Listing(dir.path()).isEmpty());
    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, FiveLines), Ui::SaveOutcome::Saved);
    // Right after a save the chooser still knows that file: cancelling must not touch it.
    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, QStringLiteral("other")), Ui::SaveOutcome::Cancelled);
    QCOMPARE(ReadAll(path), FiveLinesIn1251);
    QCOMPARE(Listing(dir.path()).size(), 1);
    QVERIFY(boxes.ShownBoxes().empty());
}

void TestSaveCommand::filterWithoutRuleWritesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    chooser.QueueChoice(dir.filePath(QStringLiteral("list")), 4);

    // An outcome of its own, distinct from Cancelled, and no warning is shown for it.
    QCOMPARE(Ui::SaveOutputToFile(nullptr, chooser, boxes, FiveLines), Ui::SaveOutcome::NothingToSave);
    QVERIFY(Listing(dir.path()).isEmpty());
    QVERIFY(boxes.ShownBoxes().empty());
}

void TestSaveCommand::failureKeepsTheOldFileAndWarnsOnce_data()
{
    QTest::addColumn<QString>("chosenName"); // inside the test's folder
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("writtenName"); // the path the warning names
    QTest::addColumn<QString>("textToSave");
    QTest::addColumn<bool>("diskFull");

    const QString small = FiveLines;          // held back by a buffer, were there one
    const QString large = QString(1 << 20, u'x'); // written straight through in any case
    QTest::newRow("folder does not exist") << "missing/list" << 1 << "missing/list.txt" << small << false;
    QTest::newRow("folder does not exist, RTF") << "missing/list" << 2 << "missing/list.rtf" << small << false;
    // The name already carries the filter's extension and stays as it is, so the target is the
    // existing folder itself.
    QTest::newRow("path is a folder") << "folder.txt" << 1 << "folder.txt" << small << false;
    QTest::newRow("path is a folder, RTF") << "folder.rtf" << 2 << "folder.rtf" << small << false;
    QTest::newRow("disk full, small text") << "old.txt" << 1 << "old.txt" << small << true;
    QTest::newRow("disk full, large text") << "old.txt" << 3 << "old.txt" << large << true;
    QTest::newRow("disk full, RTF") << "old.rtf" << 2 << "old.rtf" << small << true;
}

void TestSaveCommand::failureKeepsTheOldFileAndWarnsOnce()
{
    QFETCH(QString, chosenName);
    QFETCH(int, filterIndex);
    QFETCH(QString, writtenName);
    QFETCH(QString, textToSave);
    QFETCH(bool, diskFull);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An old file beside the target, and in the folders the targets name.
    WriteAll(dir.filePath(QStringLiteral("old.txt")), OldContent);
    WriteAll(dir.filePath(QStringLiteral("old.rtf")), OldContent);
    for (const char* folder : {"folder.txt", "folder.rtf"}) {
        QVERIFY(QDir(dir.path()).mkdir(QLatin1String(folder)));
        WriteAll(dir.filePath(QLatin1String(folder) + QStringLiteral("/inside")), OldContent);
    }
    const QStringList before = Listing(dir.path());
    const int handles = OpenHandles();

    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;
    chooser.QueueChoice(dir.filePath(chosenName), filterIndex);
    // Starts as Saved, the opposite of what is expected, so the check below can pass only if the
    // command reported the failure.
    Ui::SaveOutcome outcome = Ui::SaveOutcome::Saved;
    if (diskFull) {
        // The limit lasts just for this block. The checks below run without it, since test output
        // sent to a file would be cut off by it too.
        const FileSizeLimit limit(DiskRoom);
        outcome = Ui::SaveOutputToFile(nullptr, chooser, boxes, textToSave);
    } else {
        outcome = Ui::SaveOutputToFile(nullptr, chooser, boxes, textToSave);
    }

    QCOMPARE(outcome, Ui::SaveOutcome::Failed);
    QCOMPARE(Listing(dir.path()), before);
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("old.txt"))), OldContent);
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("old.rtf"))), OldContent);
    QCOMPARE(OpenHandles(), handles);

    QCOMPARE(boxes.ShownBoxes().size(), std::size_t(1));
    const auto& box = boxes.ShownBoxes()[0];
    QCOMPARE(box.kind, Testing::ScriptedMessageBoxes::Kind::Warning);
    QCOMPARE(box.title, QString::fromLatin1(Ui::SaveFailedTitle));
    // Both placeholders are filled in one call, so a percent sign in the path is not taken for a
    // placeholder. With the reason left empty this is the warning's beginning, which works only
    // while the reason stands last in SaveFailedText; the length check then proves that a reason
    // follows.
    const QString withoutReason =
        QString::fromLatin1(Ui::SaveFailedText).arg(QDir::toNativeSeparators(dir.filePath(writtenName)), QString());
    QVERIFY2(box.text.startsWith(withoutReason) && box.text.size() > withoutReason.size(),
             qPrintable(QStringLiteral("the warning must name the path and a reason: ") + box.text));
}

void TestSaveCommand::failedCommitLeavesNothingBehind()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    WriteAll(path, OldContent);
    const int handles = OpenHandles();
    {
        Ui::FileReplacement replacement(path);
        // Open and Write give a result that tests true on failure, so the negation means the step
        // succeeded.
        QVERIFY(!replacement.Open());
        QVERIFY(!replacement.Write(FiveLinesIn1251));
        // Something else puts a folder where the file was: the rename cannot replace it.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("list.txt")));
        const std::optional<Ui::WriteFailure> failure = replacement.Commit();
        QVERIFY2(failure.has_value(), "a commit that cannot rename must fail");
        QVERIFY(!failure->reason.isEmpty());
        // Checked while the replacement object still exists, which shows that Commit itself
        // removes the temporary file and does not leave that to the destructor. The -1 marks the
        // folder put in the file's place.
        QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt -1")});
    }
    // Counted after the inner block, once the replacement object has been destroyed.
    QCOMPARE(OpenHandles(), handles);
}

// Calling Write or Commit without Open is a programming error and throws, unlike a disk failure,
// which is returned. The empty listing also shows that constructing the object creates no file.
void TestSaveCommand::replacementStepsNeedAnOpenFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Ui::FileReplacement replacement(dir.filePath(QStringLiteral("list.txt")));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)replacement.Write("x"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)replacement.Commit());
    QVERIFY(Listing(dir.path()).isEmpty());
}

// Runs on QCoreApplication without a display, so no widget may be created in these tests; this is
// why the parent is null and the chooser and boxes are scripted.
QTEST_GUILESS_MAIN(TestSaveCommand)
#include "tst_save_command.moc"
