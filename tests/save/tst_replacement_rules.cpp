// SPDX-License-Identifier: MIT
// What the atomic replacement may replace, case by case: links, planted files, special
// files, modes, owners and a file-size limit. Its steps, races and signals are tested in
// tst_replace_file.
#include "support/FileProbe.h"

#include "platform/ProcessHardening.h"
#include "save/ReplaceFile.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>

using Testing::EntryState;
using Testing::Listing;
using Testing::OpenHandles;
using Testing::ReadAll;
using Testing::Snapshot;
using Testing::WriteAll;

namespace {

const QByteArray OldContent = "old passwords\r\n";
const QByteArray NewContent = "new passwords\r\n";
// More than DiskRoom, so that the file-size limit stops the write.
const QByteArray LargeContent(1 << 20, 'x');

constexpr rlim_t DiskRoom = 64;

// The user a test as root gives planted links and files to, and runs unprivileged
// replacements as.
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

struct Fixture {
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// A folder like /tmp: sticky and writable by everyone, owned by owner.
QString PlaceSharedFolder(Fixture& f, uid_t owner = ::geteuid())
{
    const QString shared = f.Path(QStringLiteral("shared"));
    Require(QDir().mkdir(shared), "mkdir");
    Require(::chmod(QFile::encodeName(shared).constData(), 01777) == 0, "chmod 1777");
    if (owner != ::geteuid())
        Require(::chown(QFile::encodeName(shared).constData(), owner, OtherGroup) == 0, "chown folder");
    return shared;
}

// What one row replaces, and what a successful replacement must leave there.
struct ReplaceCase {
    QString path;     // the path given to the replacement
    QString replaced; // the file written, inside the fixture; empty when refused
    mode_t mode = 0;
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
};
using Scene = ReplaceCase (*)(Fixture&);

enum class Runner {
    InProcess,
    Unprivileged,      // a child process; as root it first becomes OtherUser
    UnderFileSizeLimit // a child process with SIGXFSZ at its default, then the start-up settings
};

struct Outcome {
    std::optional<QString> failure; // the reason, when the replacement failed
    QString ending;                 // how a child process ended, when not by exit status 0
};

std::optional<QString> Replace(const QString& path, const QByteArray& content)
{
    const std::optional<Save::WriteFailure> failure = Save::ReplaceFile(path, content);
    return failure ? std::optional<QString>(failure->reason) : std::nullopt;
}

// Runs the replacement in a forked child, so that a signal or a lost privilege cannot reach
// the test runner; the child sends its outcome back through a pipe.
Outcome InChild(const QString& path, const QByteArray& content, Runner runner)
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
        const std::optional<QString> failure = Replace(path, content);
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out << failure.has_value() << failure.value_or(QString());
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

    Outcome outcome;
    if (WIFSIGNALED(status))
        outcome.ending = QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        outcome.ending = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    QDataStream in(message);
    bool failed = false;
    QString reason;
    in >> failed >> reason;
    if (failed)
        outcome.failure = reason;
    return outcome;
}

QStringList Without(QStringList entries, const QString& name)
{
    entries.removeIf([&](const QString& entry) { return entry.startsWith(name + u' '); });
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(Runner)

class TestReplacementRules : public QObject {
    Q_OBJECT

private slots:
    void whatMayBeReplaced_data();
    void whatMayBeReplaced();
};

void TestReplacementRules::whatMayBeReplaced_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<Runner>("runner");
    QTest::addColumn<bool>("needsRoot"); // another user's link or file, or root's own rights
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("reason"); // part of the failure's reason; empty when replaced

    const Runner here = Runner::InProcess;

    // Links, as the kernel's protected_symlinks rule decides for a link met on open.
    QTest::newRow("link planted in a shared folder") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("theirs.txt")), "the planter's file\n", 0666, OtherUser, OtherGroup);
        PlaceLink(PlaceSharedFolder(f) + QStringLiteral("/pw.txt"), "../theirs.txt", OtherUser);
        return ReplaceCase{f.Path(QStringLiteral("shared/pw.txt")), {}};
    }) << here << true << 022 << "symbolic link";
    QTest::newRow("own link in a shared folder") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("mine.txt")), OldContent, 0640);
        PlaceLink(PlaceSharedFolder(f) + QStringLiteral("/pw.txt"), "../mine.txt");
        return ReplaceCase{f.Path(QStringLiteral("shared/pw.txt")), QStringLiteral("mine.txt"), 0640};
    }) << here << false << 022 << QString();
    QTest::newRow("the shared folder owner's link") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("mine.txt")), OldContent, 0640);
        PlaceLink(PlaceSharedFolder(f, OtherUser) + QStringLiteral("/pw.txt"), "../mine.txt", OtherUser);
        return ReplaceCase{f.Path(QStringLiteral("shared/pw.txt")), QStringLiteral("mine.txt"), 0640};
    }) << here << true << 022 << QString();
    QTest::newRow("another user's link in a private folder") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("mine.txt")), OldContent, 0640);
        PlaceLink(f.Path(QStringLiteral("pw.txt")), "mine.txt", OtherUser);
        return ReplaceCase{f.Path(QStringLiteral("pw.txt")), QStringLiteral("mine.txt"), 0640};
    }) << here << true << 022 << QString();
    // The same rule for a regular file: protected_regular.
    QTest::newRow("file planted in a shared folder") << Scene([](Fixture& f) {
        PlaceFile(PlaceSharedFolder(f) + QStringLiteral("/pw.txt"), "the planter's file\n", 0666, OtherUser,
                  OtherGroup);
        return ReplaceCase{f.Path(QStringLiteral("shared/pw.txt")), {}};
    }) << here << true << 022 << "belongs to another user";

    // Special files stay what they are.
    QTest::newRow("named pipe") << Scene([](Fixture& f) {
        Require(::mkfifo(QFile::encodeName(f.Path(QStringLiteral("pipe"))).constData(), 0600) == 0, "mkfifo");
        return ReplaceCase{f.Path(QStringLiteral("pipe")), {}};
    }) << here << false << 022 << "named pipe (FIFO)";
    // As root a faulty replacement could replace /dev/null itself, so these run without privileges.
    QTest::newRow("device at the path") << Scene([](Fixture&) {
        return ReplaceCase{QStringLiteral("/dev/null"), {}};
    }) << Runner::Unprivileged << false << 022
                                        << "/dev/null is a device";
    QTest::newRow("link to a device") << Scene([](Fixture& f) {
        PlaceLink(f.Path(QStringLiteral("null")), "/dev/null");
        return ReplaceCase{f.Path(QStringLiteral("null")), {}};
    }) << Runner::Unprivileged << false
                                      << 022 << "/dev/null is a device";

    // Modes and owners.
    QTest::newRow("new file, umask 022") << Scene([](Fixture& f) {
        return ReplaceCase{f.Path(QStringLiteral("new")), QStringLiteral("new"), 0600};
    }) << here << false << 022 << QString();
    QTest::newRow("new file, umask 0277 narrows it") << Scene([](Fixture& f) {
        return ReplaceCase{f.Path(QStringLiteral("new")), QStringLiteral("new"), 0400};
    }) << here << false << 0277 << QString();
    QTest::newRow("replaced file keeps its mode") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0604);
        return ReplaceCase{f.Path(QStringLiteral("old")), QStringLiteral("old"), 0604};
    }) << here << false << 077 << QString();
    QTest::newRow("another user's file stays theirs") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0640, OtherUser, OtherGroup);
        return ReplaceCase{f.Path(QStringLiteral("old")), QStringLiteral("old"), 0640, OtherUser, OtherGroup};
    }) << here << true << 022 << QString();
    QTest::newRow("read-only file replaced by root stays read-only") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0444);
        return ReplaceCase{f.Path(QStringLiteral("old")), QStringLiteral("old"), 0444};
    }) << here << true << 022 << QString();
    QTest::newRow("read-only file refused to its unprivileged owner") << Scene([](Fixture& f) {
        const uid_t owner = IsRoot() ? OtherUser : ::geteuid();
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0444, owner, IsRoot() ? OtherGroup : ::getegid());
        return ReplaceCase{f.Path(QStringLiteral("old")), {}};
    }) << Runner::Unprivileged << false << 022 << "Permission denied";

    // Past `ulimit -f` the write fails and is told, rather than SIGXFSZ ending the program.
    QTest::newRow("file-size limit, SIGXFSZ at its default") << Scene([](Fixture& f) {
        PlaceFile(f.Path(QStringLiteral("old")), OldContent, 0600);
        return ReplaceCase{f.Path(QStringLiteral("old")), {}};
    }) << Runner::UnderFileSizeLimit << false << 022 << "File too large";
}

// A refusal or failure leaves the folder exactly as it was; a replacement changes only the
// file it replaces, which holds the new bytes with the mode, owner and group expected.
void TestReplacementRules::whatMayBeReplaced()
{
    QFETCH(Scene, scene);
    QFETCH(Runner, runner);
    QFETCH(bool, needsRoot);
    QFETCH(int, umask);
    QFETCH(QString, reason);
    if (needsRoot && !IsRoot())
        QSKIP("this case needs root: another user's link or file, or root's own rights");

    Fixture f;
    QVERIFY(f.dir.isValid());
    const ReplaceCase c = scene(f);
    if (runner == Runner::Unprivileged && IsRoot())
        Require(::chmod(QFile::encodeName(f.dir.path()).constData(), 0777) == 0, "chmod the fixture");
    const QStringList before = Snapshot(f.dir.path());
    const QString devNull = EntryState(QStringLiteral("/dev/null"));
    const int handles = OpenHandles();

    const mode_t savedUmask = ::umask(mode_t(umask));
    const QByteArray content = runner == Runner::UnderFileSizeLimit ? LargeContent : NewContent;
    const Outcome outcome = runner == Runner::InProcess ? Outcome{Replace(c.path, content), {}}
                                                        : InChild(c.path, content, runner);
    ::umask(savedUmask);

    QCOMPARE(outcome.ending, QString());
    QCOMPARE(EntryState(QStringLiteral("/dev/null")), devNull);
    QCOMPARE(OpenHandles(), handles);
    if (reason.isEmpty()) {
        QVERIFY2(!outcome.failure, qPrintable(outcome.failure.value_or(QString())));
        QCOMPARE(Without(Snapshot(f.dir.path()), c.replaced), Without(before, c.replaced));
        QCOMPARE(ReadAll(f.Path(c.replaced)), content);
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(f.Path(c.replaced)).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        QCOMPARE(info.st_mode & 07777, c.mode);
        QCOMPARE(info.st_uid, c.owner);
        QCOMPARE(info.st_gid, c.group);
        return;
    }
    QVERIFY2(outcome.failure, "the replacement must fail");
    QVERIFY2(outcome.failure->contains(reason), qPrintable(*outcome.failure));
    QCOMPARE(Snapshot(f.dir.path()), before);
}

QTEST_APPLESS_MAIN(TestReplacementRules)
#include "tst_replacement_rules.moc"
