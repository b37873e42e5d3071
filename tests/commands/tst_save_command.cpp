// SPDX-License-Identifier: MIT
// The Save to file command with a scripted file chooser: what lands on disk, that cancel
// and unknown filters write nothing, that every failure leaves the old file as it was,
// leaves no temporary file or open handle behind, and shows exactly one warning, and what
// a save does with links, special files, modes, owners and a file-size limit.
#include "support/FileProbe.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"

#include "commands/SaveCommand.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProcessHardening.h"
#include "platform/ProgramInfo.h"
#include "save/ReplaceFile.h"
#include "save/SaveFileRules.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

Q_DECLARE_METATYPE(Commands::SaveOutcome)

using Testing::EntryState;
using Testing::FileSizeLimit;
using Testing::Listing;
using Testing::OpenHandles;
using Testing::ReadAll;
using Testing::Snapshot;
using Testing::WriteAll;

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

const QByteArray OldContent = "old passwords\r\n";

constexpr rlim_t DiskRoom = 64;

// A scratch folder, a scripted chooser and scripted boxes: what one save needs.
struct SaveFixture {
    QTemporaryDir dir;
    Testing::ScriptedFileChooser chooser;
    Testing::ScriptedMessageBoxes boxes;

    QString Path(const QString& name) const { return dir.filePath(name); }
    Commands::SaveOutcome Save(const QString& text) { return Commands::SaveOutputToFile(chooser, boxes, text); }
};

// The user a test as root gives planted links and files to, and runs unprivileged saves as.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

bool IsRoot() { return ::geteuid() == 0; }

void Require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string("the test could not prepare: ") + what);
}

// A file with a content and a mode, given to owner when the test runs as root.
void PlaceFile(const QString& path, const QByteArray& content, mode_t mode, uid_t owner = ::geteuid(),
               gid_t group = ::getegid())
{
    WriteAll(path, content);
    Require(::chmod(QFile::encodeName(path).constData(), mode) == 0, "chmod");
    if (owner != ::geteuid() || group != ::getegid())
        Require(::chown(QFile::encodeName(path).constData(), owner, group) == 0, "chown");
}

void PlaceLink(const QString& link, const char* target, uid_t owner = ::geteuid())
{
    Require(::symlink(target, QFile::encodeName(link).constData()) == 0, "symlink");
    if (owner != ::geteuid())
        Require(::lchown(QFile::encodeName(link).constData(), owner, OtherGroup) == 0, "lchown");
}

// A folder like /tmp: sticky and writable by everyone, owned by owner.
QString PlaceSharedFolder(SaveFixture& f, uid_t owner = ::geteuid())
{
    const QString shared = f.Path(QStringLiteral("shared"));
    Require(QDir().mkdir(shared), "mkdir");
    Require(::chmod(QFile::encodeName(shared).constData(), 01777) == 0, "chmod 1777");
    if (owner != ::geteuid())
        Require(::chown(QFile::encodeName(shared).constData(), owner, OtherGroup) == 0, "chown folder");
    return shared;
}

// What one row saves to, and what a successful save must leave there.
struct SaveCase {
    QString chosen;   // the path the chooser gives, with filter 3, which adds no extension
    QString replaced; // the file the save writes, inside the fixture; empty when refused
    mode_t mode = 0;
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
};
using Scene = SaveCase (*)(SaveFixture&);

enum class Runner {
    InProcess,
    Unprivileged,      // a child process; as root it first becomes OtherUser
    UnderFileSizeLimit // a child process with SIGXFSZ at its default, then the start-up settings
};

struct Box {
    int kind;
    QString title;
    QString text;
};

struct SaveResult {
    Commands::SaveOutcome outcome = Commands::SaveOutcome::Saved;
    std::vector<Box> boxes;
    QString ending; // how a child process ended, when not by exit status 0
};

const QString LargeText = QString(1 << 20, u'x');

SaveResult InProcess(SaveFixture& f, const QString& text)
{
    SaveResult result{f.Save(text), {}, {}};
    for (const auto& box : f.boxes.ShownBoxes())
        result.boxes.push_back({int(box.kind), box.title, box.text});
    return result;
}

// Runs the save in a forked child, so that a signal or a lost privilege cannot reach the
// test runner; the child sends the outcome and its boxes back through a pipe.
SaveResult InChild(SaveFixture& f, const QString& text, Runner runner)
{
    int channel[2];
    Require(::pipe(channel) == 0, "pipe");
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        ::close(channel[0]);
        if (runner == Runner::Unprivileged && IsRoot()
            && (::setgroups(0, nullptr) != 0 || ::setgid(OtherGroup) != 0 || ::setuid(OtherUser) != 0))
            ::_exit(3);
        if (runner == Runner::UnderFileSizeLimit) {
            std::signal(SIGXFSZ, SIG_DFL);
            Platform::HardenProcess();
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = DiskRoom;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(4);
        }
        const SaveResult result = InProcess(f, text);
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out << int(result.outcome) << qint32(result.boxes.size());
        for (const Box& box : result.boxes)
            out << box.kind << box.title << box.text;
        for (qsizetype sent = 0; sent < message.size();) {
            const ssize_t now = ::write(channel[1], message.constData() + sent, size_t(message.size() - sent));
            if (now <= 0)
                ::_exit(5);
            sent += now;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray message;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            message.append(buffer, got);
        else if (errno != EINTR)
            break;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    SaveResult result;
    if (WIFSIGNALED(status))
        result.ending = QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        result.ending = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    QDataStream in(message);
    int outcome = 0;
    qint32 count = 0;
    in >> outcome >> count;
    result.outcome = Commands::SaveOutcome(outcome);
    for (qint32 i = 0; i < count; ++i) {
        Box box;
        in >> box.kind >> box.title >> box.text;
        result.boxes.push_back(box);
    }
    return result;
}

QStringList Without(QStringList entries, const QString& name)
{
    entries.removeIf([&](const QString& entry) { return entry.startsWith(name + u' '); });
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(Runner)

class TestSaveCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chooserStartsInTheProgramFolderWithTheFilters();
    void replacingAFileTheDialogDidNotNameAsks();
    void textFileHoldsTheCodePageBytes_data();
    void textFileHoldsTheCodePageBytes();
    void rtfFilterWritesAnRtfDocument();
    void savingTwiceReplaces();
    void cancelWritesNothing();
    void filterWithoutRuleWritesNothing();
    void failureKeepsTheOldFileAndWarnsOnce_data();
    void failureKeepsTheOldFileAndWarnsOnce();
    void whatASaveMayReplace_data();
    void whatASaveMayReplace();
};

void TestSaveCommand::initTestCase()
{
    // The code page is read once, on first use: fix it to one whose bytes the tests know.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QVERIFY2(Platform::SystemAnsiCodePage() == 1251, "the system code page was read before the test could fix it");
}

void TestSaveCommand::chooserStartsInTheProgramFolderWithTheFilters()
{
    SaveFixture f;
    f.chooser.QueueCancel();
    // The test's own folder in the build tree can be written, so the save starts there.

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Cancelled);
    QCOMPARE(f.chooser.ShownTimes().size(), std::size_t(1));
    QCOMPARE(f.chooser.ShownTimes()[0].initialFolder, Platform::ProgramFolder());
    QCOMPARE(f.chooser.ShownTimes()[0].filters, Save::SaveFileFilters());
    QVERIFY(f.boxes.ShownBoxes().empty());
}

// The dialog asked about "list"; the extension rule writes "list.txt", which exists.
void TestSaveCommand::replacingAFileTheDialogDidNotNameAsks()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    WriteAll(f.Path(QStringLiteral("list.txt")), OldContent);
    f.chooser.QueueChoice(f.Path(QStringLiteral("list")), 1);
    f.chooser.QueueCancel();
    f.boxes.QueueAnswers({false});

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Cancelled);
    QCOMPARE(f.chooser.ShownTimes().size(), std::size_t(2));
    QCOMPARE(f.boxes.ShownBoxes().size(), std::size_t(1));
    QCOMPARE(f.boxes.ShownBoxes()[0].kind, Testing::ScriptedMessageBoxes::Kind::LossQuestion);
    QCOMPARE(f.boxes.ShownBoxes()[0].text, QStringLiteral("list.txt already exists.\nDo you want to replace it?"));
    QCOMPARE(ReadAll(f.Path(QStringLiteral("list.txt"))), OldContent);

    f.chooser.QueueChoice(f.Path(QStringLiteral("list")), 1);
    f.boxes.QueueAnswers({true});
    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    QCOMPARE(ReadAll(f.Path(QStringLiteral("list.txt"))), FiveLinesIn1251);
    QCOMPARE(f.chooser.ShownTimes().size(), std::size_t(3));
}

void TestSaveCommand::textFileHoldsTheCodePageBytes_data()
{
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("writtenName");

    QTest::newRow("filter 1 adds .txt") << "list" << 1 << "list.txt";
    QTest::newRow("filter 3 keeps the name") << "list" << 3 << "list";
}

void TestSaveCommand::textFileHoldsTheCodePageBytes()
{
    QFETCH(QString, chosenName);
    QFETCH(int, filterIndex);
    QFETCH(QString, writtenName);

    SaveFixture f;
    QVERIFY(f.dir.isValid());
    f.chooser.QueueChoice(f.Path(chosenName), filterIndex);
    const int handles = OpenHandles();

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    // Exactly the lines' bytes: no byte-order mark, no header, no break added at the end.
    QCOMPARE(ReadAll(f.Path(writtenName)), FiveLinesIn1251);
    QCOMPARE(Listing(f.dir.path()), QStringList{QStringLiteral("%1 %2").arg(writtenName).arg(FiveLinesIn1251.size())});
    QVERIFY2(f.boxes.ShownBoxes().empty(), "a successful save shows nothing");
    QCOMPARE(OpenHandles(), handles);
}

void TestSaveCommand::rtfFilterWritesAnRtfDocument()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    f.chooser.QueueChoice(f.Path(QStringLiteral("list.txt")), 2);

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    const QByteArray document = ReadAll(f.Path(QStringLiteral("list.txt.rtf")));
    QVERIFY2(document.startsWith("{\\rtf1\\ansi\\ansicpg1251\\"), document.left(40).constData());
    QVERIFY(document.contains("\\u1055?\\u1072?\\u1088?\\u1086?\\u1083?\\u1100?"));
    QCOMPARE(Listing(f.dir.path()), QStringList{QStringLiteral("list.txt.rtf %1").arg(document.size())});
    QVERIFY(f.boxes.ShownBoxes().empty());
}

void TestSaveCommand::savingTwiceReplaces()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    const QString path = f.Path(QStringLiteral("list.txt"));
    f.chooser.QueueChoice(path, 1);
    f.chooser.QueueChoice(path, 1);

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    QCOMPARE(f.Save(QStringLiteral("short\r\n")), Commands::SaveOutcome::Saved);
    QCOMPARE(ReadAll(path), QByteArray("short\r\n"));
    QCOMPARE(Listing(f.dir.path()), QStringList{QStringLiteral("list.txt 7")});
}

void TestSaveCommand::cancelWritesNothing()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    const QString path = f.Path(QStringLiteral("list.txt"));
    f.chooser.QueueCancel();
    f.chooser.QueueChoice(path, 1);
    f.chooser.QueueCancel();

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Cancelled);
    QVERIFY(Listing(f.dir.path()).isEmpty());
    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::Saved);
    // Right after a save the chooser still knows that file: cancelling must not touch it.
    QCOMPARE(f.Save(QStringLiteral("other")), Commands::SaveOutcome::Cancelled);
    QCOMPARE(ReadAll(path), FiveLinesIn1251);
    QCOMPARE(Listing(f.dir.path()).size(), 1);
    QVERIFY(f.boxes.ShownBoxes().empty());
}

void TestSaveCommand::filterWithoutRuleWritesNothing()
{
    SaveFixture f;
    QVERIFY(f.dir.isValid());
    f.chooser.QueueChoice(f.Path(QStringLiteral("list")), 4);

    QCOMPARE(f.Save(FiveLines), Commands::SaveOutcome::NothingToSave);
    QVERIFY(Listing(f.dir.path()).isEmpty());
    QVERIFY(f.boxes.ShownBoxes().empty());
}

void TestSaveCommand::failureKeepsTheOldFileAndWarnsOnce_data()
{
    QTest::addColumn<QString>("chosenName"); // inside the test's folder
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("writtenName"); // the path the warning names
    QTest::addColumn<QString>("textToSave");
    QTest::addColumn<bool>("diskFull");

    const QString small = FiveLines;              // held back by a buffer, were there one
    const QString large = QString(1 << 20, u'x'); // written straight through in any case
    QTest::newRow("folder does not exist") << "missing/list" << 1 << "missing/list.txt" << small << false;
    QTest::newRow("folder does not exist, RTF") << "missing/list" << 2 << "missing/list.rtf" << small << false;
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

    SaveFixture f;
    QVERIFY(f.dir.isValid());
    // An old file beside the target, and in the folders the targets name.
    WriteAll(f.Path(QStringLiteral("old.txt")), OldContent);
    WriteAll(f.Path(QStringLiteral("old.rtf")), OldContent);
    for (const char* folder : {"folder.txt", "folder.rtf"}) {
        QVERIFY(QDir(f.dir.path()).mkdir(QLatin1String(folder)));
        WriteAll(f.Path(QLatin1String(folder) + QStringLiteral("/inside")), OldContent);
    }
    const QStringList before = Listing(f.dir.path());
    const int handles = OpenHandles();

    f.chooser.QueueChoice(f.Path(chosenName), filterIndex);
    Commands::SaveOutcome outcome = Commands::SaveOutcome::Saved;
    if (diskFull) {
        const FileSizeLimit limit(DiskRoom);
        outcome = f.Save(textToSave);
    } else {
        outcome = f.Save(textToSave);
    }

    QCOMPARE(outcome, Commands::SaveOutcome::Failed);
    QCOMPARE(Listing(f.dir.path()), before);
    QCOMPARE(ReadAll(f.Path(QStringLiteral("old.txt"))), OldContent);
    QCOMPARE(ReadAll(f.Path(QStringLiteral("old.rtf"))), OldContent);
    QCOMPARE(OpenHandles(), handles);

    QCOMPARE(f.boxes.ShownBoxes().size(), std::size_t(1));
    const auto& box = f.boxes.ShownBoxes()[0];
    QCOMPARE(box.kind, Testing::ScriptedMessageBoxes::Kind::Warning);
    QCOMPARE(box.title, QString::fromLatin1(Commands::SaveBoxTitle));
    const QString withoutReason
        = QString::fromLatin1(Commands::SaveFailedText).arg(QDir::toNativeSeparators(f.Path(writtenName)), QString());
    QVERIFY2(box.text.startsWith(withoutReason) && box.text.size() > withoutReason.size(),
             qPrintable(QStringLiteral("the warning must name the path and a reason: ") + box.text));
}

void TestSaveCommand::whatASaveMayReplace_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<Runner>("runner");
    QTest::addColumn<bool>("needsRoot"); // another user's link or file, or root's own rights
    QTest::addColumn<int>("umask");
    QTest::addColumn<Commands::SaveOutcome>("outcome");
    QTest::addColumn<QString>("reason"); // part of the warning's reason; empty when saved

    using Commands::SaveOutcome;
    const Runner here = Runner::InProcess;

    // Links, as the kernel's protected_symlinks rule decides for a link met on open.
    QTest::newRow("link planted in a shared folder") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("theirs.txt")), "the planter's file\n", 0666, OtherUser, OtherGroup);
        PlaceLink(PlaceSharedFolder(f) + QStringLiteral("/pw.txt"), "../theirs.txt", OtherUser);
        return SaveCase{f.Path(QStringLiteral("shared/pw.txt")), {}};
    }) << here << true << 022 << SaveOutcome::Failed << "symbolic link";
    QTest::newRow("own link in a shared folder") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("mine.txt")), OldContent, 0640);
        PlaceLink(PlaceSharedFolder(f) + QStringLiteral("/pw.txt"), "../mine.txt");
        return SaveCase{f.Path(QStringLiteral("shared/pw.txt")), QStringLiteral("mine.txt"), 0640};
    }) << here << false << 022 << SaveOutcome::Saved
                                                 << QString();
    QTest::newRow("the shared folder owner's link") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("mine.txt")), OldContent, 0640);
        PlaceLink(PlaceSharedFolder(f, OtherUser) + QStringLiteral("/pw.txt"), "../mine.txt", OtherUser);
        return SaveCase{f.Path(QStringLiteral("shared/pw.txt")), QStringLiteral("mine.txt"), 0640};
    }) << here << true << 022 << SaveOutcome::Saved << QString();
    QTest::newRow("another user's link in a private folder") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("mine.txt")), OldContent, 0640);
        PlaceLink(f.Path(QStringLiteral("pw.txt")), "mine.txt", OtherUser);
        return SaveCase{f.Path(QStringLiteral("pw.txt")), QStringLiteral("mine.txt"), 0640};
    }) << here << true << 022 << SaveOutcome::Saved << QString();
    // The same rule for a regular file: protected_regular.
    QTest::newRow("file planted in a shared folder") << Scene([](SaveFixture& f) {
        PlaceFile(PlaceSharedFolder(f) + QStringLiteral("/pw.txt"), "the planter's file\n", 0666, OtherUser,
                  OtherGroup);
        return SaveCase{f.Path(QStringLiteral("shared/pw.txt")), {}};
    }) << here << true << 022 << SaveOutcome::Failed << "belongs to another user";

    // Special files stay what they are.
    QTest::newRow("named pipe") << Scene([](SaveFixture& f) {
        Require(::mkfifo(QFile::encodeName(f.Path(QStringLiteral("pipe"))).constData(), 0600) == 0, "mkfifo");
        return SaveCase{f.Path(QStringLiteral("pipe")), {}};
    }) << here << false << 022 << SaveOutcome::Failed
                                << "named pipe (FIFO)";
    // As root a faulty save could replace /dev/null itself, so these run without privileges.
    QTest::newRow("device at the path") << Scene([](SaveFixture&) {
        return SaveCase{QStringLiteral("/dev/null"), {}};
    }) << Runner::Unprivileged << false << 022
                                        << SaveOutcome::Failed << "/dev/null is a device";
    QTest::newRow("link to a device") << Scene([](SaveFixture& f) {
        PlaceLink(f.Path(QStringLiteral("null")), "/dev/null");
        return SaveCase{f.Path(QStringLiteral("null")), {}};
    }) << Runner::Unprivileged << false
                                      << 022 << SaveOutcome::Failed << "/dev/null is a device";

    // Modes and owners.
    QTest::newRow("new file, umask 022") << Scene([](SaveFixture& f) {
        return SaveCase{f.Path(QStringLiteral("new")), QStringLiteral("new"), 0600};
    }) << here << false << 022 << SaveOutcome::Saved
                                         << QString();
    QTest::newRow("new file, umask 0277 narrows it") << Scene([](SaveFixture& f) {
        return SaveCase{f.Path(QStringLiteral("new")), QStringLiteral("new"), 0400};
    }) << here << false << 0277 << SaveOutcome::Saved << QString();
    QTest::newRow("replaced file keeps its mode") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0604);
        return SaveCase{f.Path(QStringLiteral("old")), QStringLiteral("old"), 0604};
    }) << here << false << 077 << SaveOutcome::Saved
                                                  << QString();
    QTest::newRow("another user's file stays theirs") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0640, OtherUser, OtherGroup);
        return SaveCase{f.Path(QStringLiteral("old")), QStringLiteral("old"), 0640, OtherUser, OtherGroup};
    }) << here << true << 022 << SaveOutcome::Saved << QString();
    QTest::newRow("read-only file replaced by root stays read-only") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0444);
        return SaveCase{f.Path(QStringLiteral("old")), QStringLiteral("old"), 0444};
    }) << here << true << 022 << SaveOutcome::Saved << QString();
    QTest::newRow("read-only file refused to its unprivileged owner") << Scene([](SaveFixture& f) {
        const uid_t owner = IsRoot() ? OtherUser : ::geteuid();
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0444, owner, IsRoot() ? OtherGroup : ::getegid());
        return SaveCase{f.Path(QStringLiteral("old")), {}};
    }) << Runner::Unprivileged << false << 022 << SaveOutcome::Failed << "Permission denied";

    // Past `ulimit -f` the write fails and is told, rather than SIGXFSZ ending the program.
    QTest::newRow("file-size limit, SIGXFSZ at its default") << Scene([](SaveFixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0600);
        return SaveCase{f.Path(QStringLiteral("old")), {}};
    }) << Runner::UnderFileSizeLimit << false << 022 << SaveOutcome::Failed
                                                             << "File too large";
}

void TestSaveCommand::whatASaveMayReplace()
{
    QFETCH(Scene, scene);
    QFETCH(Runner, runner);
    QFETCH(bool, needsRoot);
    QFETCH(int, umask);
    QFETCH(Commands::SaveOutcome, outcome);
    QFETCH(QString, reason);
    if (needsRoot && !IsRoot())
        QSKIP("this case needs root: another user's link or file, or root's own rights");

    SaveFixture f;
    QVERIFY(f.dir.isValid());
    const SaveCase c = scene(f);
    if (runner == Runner::Unprivileged && IsRoot())
        Require(::chmod(QFile::encodeName(f.dir.path()).constData(), 0777) == 0, "chmod the fixture");
    const QStringList before = Snapshot(f.dir.path());
    const QString devNull = EntryState(QStringLiteral("/dev/null"));
    const int handles = OpenHandles();
    f.chooser.QueueChoice(c.chosen, 3);

    const mode_t savedUmask = ::umask(mode_t(umask));
    const QString text = runner == Runner::UnderFileSizeLimit ? LargeText : FiveLines;
    const SaveResult result = runner == Runner::InProcess ? InProcess(f, text) : InChild(f, text, runner);
    ::umask(savedUmask);

    QCOMPARE(result.ending, QString());
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(EntryState(QStringLiteral("/dev/null")), devNull);
    QCOMPARE(OpenHandles(), handles);
    if (outcome == Commands::SaveOutcome::Saved) {
        QVERIFY2(result.boxes.empty(), "a successful save shows nothing");
        QCOMPARE(Without(Snapshot(f.dir.path()), c.replaced), Without(before, c.replaced));
        QCOMPARE(ReadAll(f.Path(c.replaced)), FiveLinesIn1251);
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(f.Path(c.replaced)).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(info.st_mode & 07777, c.mode);
        QCOMPARE(info.st_uid, c.owner);
        QCOMPARE(info.st_gid, c.group);
        return;
    }
    QCOMPARE(Snapshot(f.dir.path()), before);
    QCOMPARE(result.boxes.size(), std::size_t(1));
    QCOMPARE(result.boxes[0].kind, int(Testing::ScriptedMessageBoxes::Kind::Warning));
    QCOMPARE(result.boxes[0].title, QString::fromLatin1(Commands::SaveBoxTitle));
    const QString withoutReason
        = QString::fromLatin1(Commands::SaveFailedText).arg(QDir::toNativeSeparators(c.chosen), QString());
    QVERIFY2(result.boxes[0].text.startsWith(withoutReason) && result.boxes[0].text.contains(reason),
             qPrintable(result.boxes[0].text));
}

QTEST_GUILESS_MAIN(TestSaveCommand)
#include "tst_save_command.moc"
