// SPDX-License-Identifier: MIT
// The atomic replacement on its own: a failed commit and steps taken out of order leave
// nothing behind, and the temporary file is the user's alone until the rename; who may read
// a replaced file; a folder changed between two steps; links met on the way; names of any
// length and of any bytes; and signals that end the process halfway through.
#include "support/FileProbe.h"

#include "save/NativePath.h"
#include "save/RemoveOnSignals.h"
#include "save/ReplaceFile.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <stdexcept>

using Testing::EntryState;
using Testing::Listing;
using Testing::OpenHandles;
using Testing::ReadAll;
using Testing::Snapshot;
using Testing::WriteAll;

namespace {

const QByteArray OldContent = "old passwords\r\n";
const QByteArray NewContent = "new passwords\r\n";
const QByteArray VictimContent = "another folder's file\r\n";

// The user a test as root gives planted links and files to, and saves as in a child.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

bool IsRoot() { return ::geteuid() == 0; }

void Require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string("the test could not prepare: ") + what);
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

struct stat StateOf(const QString& path)
{
    struct stat state {};
    Require(::lstat(Native(path).constData(), &state) == 0, "lstat");
    return state;
}

// A file with a content and a mode, given to owner when the test runs as root.
void PlaceFile(const QString& path, const QByteArray& content, mode_t mode, uid_t owner = ::geteuid(),
               gid_t group = ::getegid())
{
    WriteAll(path, content);
    Require(::chmod(Native(path).constData(), mode) == 0, "chmod");
    if (owner != ::geteuid() || group != ::getegid())
        Require(::chown(Native(path).constData(), owner, group) == 0, "chown");
}

void PlaceLink(const QString& link, const QString& target, uid_t owner = ::geteuid())
{
    Require(::symlink(Native(target).constData(), Native(link).constData()) == 0, "symlink");
    if (owner != ::geteuid())
        Require(::lchown(Native(link).constData(), owner, OtherGroup) == 0, "lchown");
}

QString PlaceFolder(const QString& path, mode_t mode, uid_t owner = ::geteuid())
{
    Require(QDir().mkdir(path), "mkdir");
    Require(::chmod(Native(path).constData(), mode) == 0, "chmod folder");
    if (owner != ::geteuid())
        Require(::chown(Native(path).constData(), owner, OtherGroup) == 0, "chown folder");
    return path;
}

// The folder's entries other than the target: the temporary file while a save runs.
QStringList OthersThan(const QString& folder, const QString& name)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(name);
    return names;
}

// A folder's names as their bytes, each with its size: names that are not UTF-8 included.
QList<QByteArray> RawListing(const QString& folder)
{
    QList<QByteArray> entries;
    DIR* dir = ::opendir(Native(folder).constData());
    Require(dir != nullptr, "opendir");
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat state {};
        Require(::fstatat(::dirfd(dir), entry->d_name, &state, AT_SYMLINK_NOFOLLOW) == 0, "fstatat");
        entries << name + ' ' + QByteArray::number(qint64(state.st_size));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Runs body in a forked child, as OtherUser when asked and the test runs as root; the
// child's wait status. body returns the child's exit status.
int InChild(const std::function<int()>& body, bool asOtherUser = false)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        // A signal that dumps core must not leave a core file in the build folder.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (asOtherUser && IsRoot()
            && (::setgroups(0, nullptr) != 0 || ::setgid(OtherGroup) != 0 || ::setuid(OtherUser) != 0))
            ::_exit(100);
        int status = 101;
        try {
            status = body();
        } catch (...) {
            status = 102;
        }
        ::_exit(status);
    }
    int status = 0;
    Require(::waitpid(child, &status, 0) == child, "waitpid");
    return status;
}

QString Ending(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("signal %1").arg(WTERMSIG(status));
    return QStringLiteral("exit %1").arg(WEXITSTATUS(status));
}

// Open, Write and Commit; 0 when all succeeded, as a child's exit status.
int SaveAll(Save::FileReplacement& replacement, const QByteArray& content)
{
    if (replacement.Open() || replacement.Write(content) || replacement.Commit())
        return 1;
    return 0;
}

// What a test needs of a replaced file: kind, permission bits, owner and group.
QString ModeAndOwner(const QString& path)
{
    const struct stat state = StateOf(path);
    return QStringLiteral("%1 %2:%3")
        .arg(state.st_mode & 07777, 4, 8, QLatin1Char('0'))
        .arg(state.st_uid)
        .arg(state.st_gid);
}

QString ModeAndOwner(mode_t mode, uid_t owner, gid_t group)
{
    return QStringLiteral("%1 %2:%3").arg(mode, 4, 8, QLatin1Char('0')).arg(owner).arg(group);
}

// Sets the umask for a scope.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

// A scene for whoMayReadTheReplacedFile: the file saved, and a second name of the old file
// that must keep it, if any.
struct ReadersScene {
    QString target;
    QString secondName;
};
using ReadersSetup = ReadersScene (*)(const QString& folder);

// A change made to the folders between two steps of a save: base holds the folder "dir"
// with the target, the folder "victim" and the link "link" to it.
using FolderChange = void (*)(const QString& base);

// Links met on the way to the target: the path saved to, inside base.
using LinkSetup = QString (*)(const QString& base);

} // namespace

Q_DECLARE_METATYPE(ReadersSetup)
Q_DECLARE_METATYPE(FolderChange)
Q_DECLARE_METATYPE(LinkSetup)
Q_DECLARE_METATYPE(Save::ReplacementStep)

class TestReplaceFile : public QObject {
    Q_OBJECT

private slots:
    void failedCommitLeavesNothingBehind();
    void replacementStepsNeedAnOpenFile();
    void temporaryFileIsPrivateUntilTheRename();
    void keptModeComesOnlyAfterTheRename();
    void whoMayReadTheReplacedFile_data();
    void whoMayReadTheReplacedFile();
    void hardLinkInASharedFolderIsRefused();
    void folderChangedDuringTheSave_data();
    void folderChangedDuringTheSave();
    void linksOnTheWayFollowTheLinkRule_data();
    void linksOnTheWayFollowTheLinkRule();
    void temporaryNameLengthIsFixed();
    void nameIsTakenByteForByte_data();
    void nameIsTakenByteForByte();
    void signalDuringTheSaveRemovesTheTemporaryFile_data();
    void signalDuringTheSaveRemovesTheTemporaryFile();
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

// Until the rename succeeds, the temporary file is 0600 even when the old file's mode is wider.
void TestReplaceFile::keptModeComesOnlyAfterTheRename()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    PlaceFile(path, OldContent, 0644);
    const Umask umask(022);

    QString temporaryMode;
    Save::FileReplacement replacement(path, [&](Save::ReplacementStep step) {
        if (step != Save::ReplacementStep::Renaming)
            return;
        const QStringList others = OthersThan(dir.path(), QStringLiteral("list.txt"));
        if (others.size() == 1)
            temporaryMode = ModeAndOwner(dir.filePath(others[0]));
    });
    QVERIFY(!replacement.Open());
    QVERIFY(!replacement.Write(NewContent));
    QVERIFY(!replacement.Commit());

    QCOMPARE(temporaryMode, ModeAndOwner(0600, ::geteuid(), ::getegid()));
    QCOMPARE(ModeAndOwner(path), ModeAndOwner(0644, ::geteuid(), ::getegid()));
    QCOMPARE(ReadAll(path), NewContent);
}

void TestReplaceFile::whoMayReadTheReplacedFile_data()
{
    QTest::addColumn<ReadersSetup>("setup");
    QTest::addColumn<bool>("asOtherUser"); // saved by OtherUser in a child; needs root
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("keepsOwner"); // the old owner and group, or the saver's

    QTest::newRow("one link: mode, owner and group are kept") << ReadersSetup([](const QString& folder) {
        const QString path = folder + QStringLiteral("/pw.txt");
        PlaceFile(path, OldContent, 0644, IsRoot() ? OtherUser : ::geteuid(), IsRoot() ? OtherGroup : ::getegid());
        return ReadersScene{path, {}};
    }) << false << 0644 << true;
    // Its mode may be another user's choice for another name, such as a root-owned 0666 file.
    QTest::newRow("a second link: a 0600 file of the saver's") << ReadersSetup([](const QString& folder) {
        const QString path = folder + QStringLiteral("/pw.txt");
        PlaceFile(path, OldContent, 0666);
        Require(::link(Native(path).constData(), Native(folder + QStringLiteral("/second")).constData()) == 0, "link");
        return ReadersScene{path, folder + QStringLiteral("/second")};
    }) << false << 0600 << false;
    // Its group could read the old file, and others not; the saver's own group is another.
    QTest::newRow("owner and group not the saver's to keep: 0600") << ReadersSetup([](const QString& folder) {
        const QString path = folder + QStringLiteral("/pw.txt");
        PlaceFile(path, OldContent, 0662);
        return ReadersScene{path, {}};
    }) << true << 0600 << false;
}

void TestReplaceFile::whoMayReadTheReplacedFile()
{
    QFETCH(ReadersSetup, setup);
    QFETCH(bool, asOtherUser);
    QFETCH(int, mode);
    QFETCH(bool, keepsOwner);
    if (asOtherUser && !IsRoot())
        QSKIP("saving as another user than the file's owner needs root, to make the file and become that user");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (asOtherUser)
        QCOMPARE(::chmod(Native(dir.path()).constData(), 0777), 0);
    const ReadersScene scene = setup(dir.path());
    const struct stat old = StateOf(scene.target);
    const QString secondBefore = scene.secondName.isEmpty() ? QString() : EntryState(scene.secondName);
    const Umask umask(022);

    const int status = InChild(
        [&] {
            Save::FileReplacement replacement(scene.target);
            return SaveAll(replacement, NewContent);
        },
        asOtherUser);

    QCOMPARE(Ending(status), QStringLiteral("exit 0"));
    QCOMPARE(ReadAll(scene.target), NewContent);
    const uid_t saver = asOtherUser ? OtherUser : ::geteuid();
    const gid_t saverGroup = asOtherUser ? OtherGroup : ::getegid();
    QCOMPARE(ModeAndOwner(scene.target),
             keepsOwner ? ModeAndOwner(mode_t(mode), old.st_uid, old.st_gid)
                        : ModeAndOwner(mode_t(mode), saver, saverGroup));
    if (!scene.secondName.isEmpty()) {
        QCOMPARE(ReadAll(scene.secondName), OldContent);
        QCOMPARE(StateOf(scene.secondName).st_nlink, nlink_t(1));
        // The old file's other name: its content, mode and owner as they were, one link fewer.
        QCOMPARE(EntryState(scene.secondName), secondBefore);
    }
}

// A user links a file of root's into /tmp (allowed for a file they may read and write,
// even with protected_hardlinks): root's save there must not take on its mode.
void TestReplaceFile::hardLinkInASharedFolderIsRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = PlaceFolder(dir.filePath(QStringLiteral("shared")), 01777);
    const QString original = dir.filePath(QStringLiteral("original"));
    PlaceFile(original, OldContent, 0666);
    const QString path = shared + QStringLiteral("/pw.txt");
    QCOMPARE(::link(Native(original).constData(), Native(path).constData()), 0);
    const QStringList before = Snapshot(dir.path());
    const int handles = OpenHandles();

    Save::FileReplacement replacement(path);
    const std::optional<Save::WriteFailure> failure = replacement.Open();

    QVERIFY2(failure.has_value(), "a file with two links in a shared folder must be refused");
    QVERIFY2(failure->reason.contains(QStringLiteral("hard link")) && failure->reason.contains(path),
             qPrintable(failure->reason));
    QCOMPARE(Snapshot(dir.path()), before);
    QCOMPARE(OpenHandles(), handles);
}

void TestReplaceFile::folderChangedDuringTheSave_data()
{
    QTest::addColumn<Save::ReplacementStep>("step");
    QTest::addColumn<FolderChange>("change");
    QTest::addColumn<QString>("savedIn"); // where the target's folder is afterwards; empty: refused

    const auto exchange = [](const QString& base) {
        Require(::renameat2(AT_FDCWD, Native(base + QStringLiteral("/dir")).constData(), AT_FDCWD,
                            Native(base + QStringLiteral("/link")).constData(), RENAME_EXCHANGE)
                    == 0,
                "renameat2");
    };
    const auto moveAway = [](const QString& base) {
        Require(::rename(Native(base + QStringLiteral("/dir")).constData(),
                         Native(base + QStringLiteral("/moved")).constData())
                    == 0,
                "rename");
    };
    const auto moveAwayAndLink = [](const QString& base) {
        Require(::rename(Native(base + QStringLiteral("/dir")).constData(),
                         Native(base + QStringLiteral("/moved")).constData())
                    == 0,
                "rename");
        PlaceLink(base + QStringLiteral("/dir"), QStringLiteral("victim"));
    };
    const auto remove = [](const QString& base) {
        Require(QDir(base + QStringLiteral("/dir")).removeRecursively(), "remove");
    };

    using Step = Save::ReplacementStep;
    QTest::newRow("exchanged with a link to another folder, before the temporary file")
        << Step::FolderOpened << FolderChange(exchange) << "link";
    QTest::newRow("exchanged with a link to another folder, before the rename")
        << Step::Renaming << FolderChange(exchange) << "link";
    QTest::newRow("renamed, before the rename") << Step::Renaming << FolderChange(moveAway) << "moved";
    QTest::newRow("renamed and a link to another folder put in its place, before the temporary file")
        << Step::FolderOpened << FolderChange(moveAwayAndLink) << "moved";
    QTest::newRow("removed, before the rename") << Step::Renaming << FolderChange(remove) << "";
}

// The folder checked is the folder written: a change of the path after Open reaches neither
// the other folder nor leaves a temporary file anywhere.
void TestReplaceFile::folderChangedDuringTheSave()
{
    QFETCH(Save::ReplacementStep, step);
    QFETCH(FolderChange, change);
    QFETCH(QString, savedIn);

    QTemporaryDir base;
    QVERIFY(base.isValid());
    PlaceFolder(base.filePath(QStringLiteral("dir")), 0755);
    PlaceFile(base.filePath(QStringLiteral("dir/pw.txt")), OldContent, 0640);
    PlaceFolder(base.filePath(QStringLiteral("victim")), 0700);
    PlaceFile(base.filePath(QStringLiteral("victim/pw.txt")), VictimContent, 0600);
    PlaceLink(base.filePath(QStringLiteral("link")), QStringLiteral("victim"));
    const QStringList victim = Snapshot(base.filePath(QStringLiteral("victim")));
    const int handles = OpenHandles();

    Save::FileReplacement replacement(base.filePath(QStringLiteral("dir/pw.txt")), [&](Save::ReplacementStep now) {
        if (now == step)
            change(base.path());
    });
    const int failed = SaveAll(replacement, NewContent);

    QCOMPARE(Snapshot(base.filePath(QStringLiteral("victim"))), victim);
    QCOMPARE(OpenHandles(), handles);
    // Only the names the scene made: no temporary file in any folder.
    for (const QString& entry : Listing(base.path())) {
        const QString name = entry.section(u' ', 0, 0).section(u'/', -1);
        QVERIFY2(QStringList({"dir", "victim", "link", "moved", "pw.txt"}).contains(name), qPrintable(entry));
    }
    if (savedIn.isEmpty()) {
        QCOMPARE(failed, 1);
        return;
    }
    QCOMPARE(failed, 0);
    const QString saved = base.filePath(savedIn + QStringLiteral("/pw.txt"));
    QCOMPARE(ReadAll(saved), NewContent);
    QCOMPARE(ModeAndOwner(saved), ModeAndOwner(0640, ::geteuid(), ::getegid()));
}

void TestReplaceFile::linksOnTheWayFollowTheLinkRule_data()
{
    QTest::addColumn<LinkSetup>("setup");
    QTest::addColumn<bool>("needsRoot"); // a link of another user's
    QTest::addColumn<bool>("followed");

    // A sticky, world-writable "shared" like /tmp, and the folder "target" the links lead to.
    QTest::newRow("another user's link to a folder, in a shared folder") << LinkSetup([](const QString& base) {
        PlaceLink(PlaceFolder(base + QStringLiteral("/shared"), 01777) + QStringLiteral("/att"),
                  QStringLiteral("../target"), OtherUser);
        return base + QStringLiteral("/shared/att/pw.txt");
    }) << true << false;
    QTest::newRow("another user's link after an own one, in a shared folder") << LinkSetup([](const QString& base) {
        const QString shared = PlaceFolder(base + QStringLiteral("/shared"), 01777);
        PlaceLink(shared + QStringLiteral("/mine"), QStringLiteral("att"));
        PlaceLink(shared + QStringLiteral("/att"), QStringLiteral("../target"), OtherUser);
        return base + QStringLiteral("/shared/mine/pw.txt");
    }) << true << false;
    QTest::newRow("own link to a folder, in a shared folder") << LinkSetup([](const QString& base) {
        PlaceLink(PlaceFolder(base + QStringLiteral("/shared"), 01777) + QStringLiteral("/att"),
                  QStringLiteral("../target"));
        return base + QStringLiteral("/shared/att/pw.txt");
    }) << false << true;
    QTest::newRow("the shared folder owner's link to a folder") << LinkSetup([](const QString& base) {
        PlaceLink(PlaceFolder(base + QStringLiteral("/shared"), 01777, OtherUser) + QStringLiteral("/att"),
                  QStringLiteral("../target"), OtherUser);
        return base + QStringLiteral("/shared/att/pw.txt");
    }) << true << true;
    QTest::newRow("another user's link to a folder, in a private folder") << LinkSetup([](const QString& base) {
        PlaceLink(base + QStringLiteral("/att"), QStringLiteral("target"), OtherUser);
        return base + QStringLiteral("/att/pw.txt");
    }) << true << true;
    QTest::newRow("an absolute link to a folder") << LinkSetup([](const QString& base) {
        PlaceLink(base + QStringLiteral("/att"), base + QStringLiteral("/target/"));
        return base + QStringLiteral("/att/pw.txt");
    }) << false << true;
}

void TestReplaceFile::linksOnTheWayFollowTheLinkRule()
{
    QFETCH(LinkSetup, setup);
    QFETCH(bool, needsRoot);
    QFETCH(bool, followed);
    if (needsRoot && !IsRoot())
        QSKIP("this case needs root, to give a link to another user");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    PlaceFolder(base.filePath(QStringLiteral("target")), 0700);
    const QString path = setup(base.path());
    const QStringList before = Snapshot(base.path());

    Save::FileReplacement replacement(path);
    const std::optional<Save::WriteFailure> failure = replacement.Open();
    if (!followed) {
        QVERIFY2(failure.has_value(), "a planted link on the way must not be followed");
        QVERIFY2(failure->reason.contains(QStringLiteral("symbolic link")), qPrintable(failure->reason));
        QCOMPARE(Snapshot(base.path()), before);
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->reason) : "");
    QVERIFY(!replacement.Write(NewContent));
    QVERIFY(!replacement.Commit());
    QCOMPARE(Listing(base.filePath(QStringLiteral("target"))),
             QStringList{QStringLiteral("pw.txt %1").arg(NewContent.size())});
}

// A target name as long as the file system allows can be saved: the temporary name beside
// it has the same short length for every target.
void TestReplaceFile::temporaryNameLengthIsFixed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const long longest = ::pathconf(Native(dir.path()).constData(), _PC_NAME_MAX);
    QVERIFY(longest > 1);

    QList<qsizetype> temporaryLengths;
    for (const QString& name : {QStringLiteral("a"), QString(longest, u'n')}) {
        const QString path = dir.filePath(name);
        Save::FileReplacement replacement(path, [&](Save::ReplacementStep step) {
            if (step == Save::ReplacementStep::Renaming)
                for (const QString& other : OthersThan(dir.path(), name))
                    temporaryLengths << Native(other).size();
        });
        const int failed = SaveAll(replacement, NewContent);
        QVERIFY2(failed == 0, qPrintable(QStringLiteral("saving a name of %1 bytes").arg(Native(name).size())));
        QCOMPARE(ReadAll(path), NewContent);
        QVERIFY(QFile::remove(path));
    }
    QCOMPARE(temporaryLengths.size(), 2);
    QCOMPARE(temporaryLengths[0], temporaryLengths[1]);
}

void TestReplaceFile::nameIsTakenByteForByte_data()
{
    QTest::addColumn<bool>("asBytes"); // the path as its bytes, or as text read from them
    QTest::newRow("the name's bytes are the file's") << true;
    QTest::newRow("text that lost the bytes is refused") << false;
}

// "\xc0.txt" is not UTF-8; read as text it becomes "\ufffd.txt", whose bytes name another
// file, which the save must never replace.
void TestReplaceFile::nameIsTakenByteForByte()
{
    QFETCH(bool, asBytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = Native(dir.path());
    const QByteArray invalid = folder + "/\xc0.txt";
    const QByteArray stoodIn = folder + "/\xef\xbf\xbd.txt";
    for (const auto& [path, content] : {std::pair{invalid, OldContent}, std::pair{stoodIn, VictimContent}}) {
        const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, content.constData(), size_t(content.size())), ssize_t(content.size()));
        QCOMPARE(::close(file), 0);
    }
    const QList<QByteArray> before = RawListing(dir.path());
    // QTemporaryDir removes by names read as text, which cannot name these files.
    const auto removeBoth = qScopeGuard([&] {
        ::unlink(invalid.constData());
        ::unlink(stoodIn.constData());
    });

    if (!asBytes) {
        const QString asText = QString::fromLocal8Bit(invalid);
        Save::FileReplacement replacement(asText);
        const std::optional<Save::WriteFailure> failure = replacement.Open();
        QVERIFY2(failure.has_value(), "a name that lost its bytes must be refused");
        QVERIFY2(failure->reason.contains(QStringLiteral("U+FFFD")), qPrintable(failure->reason));
        QCOMPARE(RawListing(dir.path()), before);
        return;
    }
    Save::FileReplacement replacement(Save::NativePath{invalid});
    QCOMPARE(SaveAll(replacement, NewContent), 0);
    QCOMPARE(RawListing(dir.path()),
             (QList<QByteArray>{"\xc0.txt " + QByteArray::number(NewContent.size()),
                                "\xef\xbf\xbd.txt " + QByteArray::number(VictimContent.size())}));
    QFile stoodInFile(QFile::decodeName(stoodIn));
    QVERIFY(stoodInFile.open(QIODevice::ReadOnly));
    QCOMPARE(stoodInFile.readAll(), VictimContent);
}

void TestReplaceFile::signalDuringTheSaveRemovesTheTemporaryFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("atTheRename"); // raised between the sync and the rename, else after a write
    QTest::addColumn<bool>("ignored");     // ignored before the handlers are installed

    QTest::newRow("SIGINT") << SIGINT << false << false;
    QTest::newRow("SIGTERM") << SIGTERM << false << false;
    QTest::newRow("SIGHUP") << SIGHUP << false << false;
    QTest::newRow("SIGQUIT") << SIGQUIT << false << false;
    QTest::newRow("SIGTERM just before the rename") << SIGTERM << true << false;
    QTest::newRow("an ignored SIGHUP stays ignored, as under nohup") << SIGHUP << false << true;
    // Faults, such as an abort under a descriptor limit or GLib's fatal error trap.
    QTest::newRow("SIGABRT") << SIGABRT << false << false;
    QTest::newRow("SIGTRAP") << SIGTRAP << false << false;
    QTest::newRow("SIGSEGV") << SIGSEGV << false << false;
}

// The process ends by the signal, as it would without the handlers, but leaves the old file
// as it was and no temporary file behind.
void TestReplaceFile::signalDuringTheSaveRemovesTheTemporaryFile()
{
    QFETCH(int, signal);
    QFETCH(bool, atTheRename);
    QFETCH(bool, ignored);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    PlaceFile(path, OldContent, 0600);

    const int status = InChild([&] {
        // As in a fresh process: Qt Test's own handlers, and the sanitizers', would be kept.
        for (const int each : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGTRAP, SIGSEGV})
            std::signal(each, each == signal && ignored ? SIG_IGN : SIG_DFL);
        Save::RemoveTemporaryFilesOnSignals({SIGINT, SIGTERM, SIGHUP, SIGQUIT});
        Save::RemoveTemporaryFilesOnFaults();
        Save::FileReplacement replacement(path, [&](Save::ReplacementStep step) {
            if (atTheRename && step == Save::ReplacementStep::Renaming)
                ::raise(signal);
        });
        if (replacement.Open() || replacement.Write(NewContent))
            return 1;
        if (!atTheRename)
            ::raise(signal);
        return replacement.Commit() ? 1 : 0;
    });

    if (ignored) {
        QCOMPARE(Ending(status), QStringLiteral("exit 0"));
        QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt %1").arg(NewContent.size())});
        return;
    }
    QCOMPARE(Ending(status), QStringLiteral("signal %1").arg(signal));
    QCOMPARE(Listing(dir.path()), QStringList{QStringLiteral("list.txt %1").arg(OldContent.size())});
    QCOMPARE(ReadAll(path), OldContent);
}

QTEST_APPLESS_MAIN(TestReplaceFile)
#include "tst_replace_file.moc"
