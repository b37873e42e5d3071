// SPDX-License-Identifier: MIT
// The files that --users and --format make, read by the programs they are made for:
// chpasswd into a scratch root (the stored hashes then checked with libxcrypt), htpasswd -vb,
// and Python's csv and json modules. The passwords hold quotes, commas, backslashes, colons
// and blanks; the names, where the format allows, other scripts and punctuation.
#include "support/CapturedStreams.h"

#include "cli/CommandLine.h"
#include "cli/RowLayout.h"
#include "platform/ProcessRandomSource.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <crypt.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// The order matters: both the maker and the checks pick entries by position modulo the size, so
// name number 4 (erin) is given k:l:m in each test.
const QStringList AwkwardPasswords{
    QStringLiteral("a\"b\"c"), QStringLiteral("d,e,f"), QStringLiteral("g\\h\\"), QStringLiteral(" i j "),
    QStringLiteral("k:l:m"),   QStringLiteral("'n'"),   QStringLiteral("=1+2"),   QStringLiteral("o;p`q$r"),
};

// The awkward passwords in turn, whatever the type and length.
struct AwkwardMaker {
    int calls = 0;
    // The returned function keeps a pointer to this object, so the object must outlive it. The
    // count advances by one per call, which pairs password i with name i as long as one password
    // is made per name.
    Commands::PasswordMaker Maker()
    {
        return [this](Kernel::PassType, const QString&) { return AwkwardPasswords[calls++ % AwkwardPasswords.size()]; };
    }
};

// Plain names, because they also become fields of the colon-separated account files and are
// compared with text cut at colons.
const QStringList LoginNames{QStringLiteral("alice"), QStringLiteral("bob"),  QStringLiteral("carol"),
                             QStringLiteral("dave"),  QStringLiteral("erin"), QStringLiteral("frank")};
// For the formats that can carry any text. The blanks at both ends of the last name show up a
// writer or reader that trims.
const QStringList AnyNames{QStringLiteral("zoë"),         QStringLiteral("李小龍"), QStringLiteral("o'brien, \"jr\""),
                           QStringLiteral("back\\slash"), QStringLiteral("a:b"),    QStringLiteral("  spaced  ")};

// QVERIFY and QCOMPARE need a function that returns void. By default a failure marks the test as
// failed and leaves only this function; the caller runs on. The file is closed, and so flushed,
// when it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Runs vornak generate in the process with the names in a file; the output file's path.
QString Generate(const QTemporaryDir& dir, const QStringList& names, const QStringList& options)
{
    const QString namesPath = dir.filePath(QStringLiteral("names.txt"));
    WriteFile(namesPath, (names.join(u'\n') + u'\n').toUtf8());
    const QString output = dir.filePath(QStringLiteral("out"));
    Testing::CapturedStreams streams;
    AwkwardMaker maker;
    const QStringList arguments = QStringList{"vornak", "generate", "--users", namesPath, "--output", output} + options;
    const int status = Cli::RunCommandLine(arguments, streams, maker.Maker());
    // Output on the error stream counts as failure even with status 0. The text returned then is
    // no path: the tool given it as a file should fail, and the message can show up in that
    // failure.
    return status == 0 && streams.err.isEmpty() ? output : QStringLiteral("(failed: %1)").arg(streams.err);
}

struct Run {
    // Stays -1 when the program does not start, crashes or runs out of time, so it matches neither
    // the 0 nor the 3 that the tests expect.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QString& program, const QStringList& arguments, const QString& inputPath = {})
{
    QProcess process;
    // Without an input path, standard input stays QProcess's own pipe.
    if (!inputPath.isEmpty())
        process.setStandardInputFile(inputPath);
    process.start(program, arguments);
    Run run;
    // Waits up to two minutes. QProcess buffers both output streams meanwhile, so they can be read
    // whole after the exit.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

bool Verifies(const QString& password, const QByteArray& hash)
{
    // On the heap because crypt_data is tens of kilobytes; make_unique also zeroes it, as the
    // first use of the structure requires.
    const auto data = std::make_unique<crypt_data>();
    // The whole hash serves as the setting: crypt reads the method, cost and salt from its front,
    // so the right password gives the same string again. A null result, for a setting it refuses,
    // counts as not verified.
    const char* again = crypt_rn(password.toUtf8().constData(), hash.constData(), data.get(), int(sizeof(crypt_data)));
    return again && hash == again;
}

// Every name with the awkward password it was given, in order, as rows of strings.
QJsonArray Expected(const QStringList& names, bool header)
{
    QJsonArray rows;
    if (header)
        rows.append(QJsonArray{"name", "password"});
    for (qsizetype i = 0; i < names.size(); ++i)
        rows.append(QJsonArray{names[i], AwkwardPasswords[i % AwkwardPasswords.size()]});
    return rows;
}

} // namespace

class TestImportFormats : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests; if it fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    // chpasswd into a scratch root: its own etc/passwd, etc/shadow and etc/group. As root only,
    // since chpasswd --root changes into the folder.
    void chpasswdImportsTheFile_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("chpasswd");
        QTest::addColumn<QString>("stored");
        // Here the file holds plain passwords and chpasswd hashes them itself. In the other rows
        // the file already holds hashes, and -e tells chpasswd to store them as they are.
        QTest::newRow("passwords, hashed by chpasswd") << QStringList{} << QStringList{"-c", "SHA512"} << "$6$";
        QTest::newRow("yescrypt") << QStringList{"--hash", "yescrypt"} << QStringList{"-e"} << "$y$";
        QTest::newRow("sha512crypt") << QStringList{"--hash", "sha512crypt"} << QStringList{"-e"} << "$6$";
        // 4 is the lowest cost bcrypt allows, which keeps the row quick; the 04 in the stored
        // prefix shows that the option took effect.
        QTest::newRow("bcrypt") << QStringList{"--hash", "bcrypt", "--hash-cost", "4"} << QStringList{"-e"}
                                << "$2y$04$";
    }

    void chpasswdImportsTheFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, chpasswd);
        QFETCH(QString, stored);
        // A list of folders replaces the search of PATH, so only these two are looked in.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("chpasswd"), {"/usr/sbin", "/sbin"});
        if (::geteuid() != 0 || tool.isEmpty())
            QSKIP("chpasswd --root needs root and chpasswd");
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/etc")));
        // chpasswd changes only accounts that exist, so each login name needs an entry first. Root
        // comes first in each file, which puts user i on line i + 1.
        QByteArray passwd = "root:x:0:0:root:/root:/bin/sh\n";
        QByteArray shadow = "root:*:19000:0:99999:7:::\n";
        QByteArray group = "root:x:0:\n";
        for (qsizetype i = 0; i < LoginNames.size(); ++i) {
            const QByteArray name = LoginNames[i].toUtf8();
            const QByteArray id = QByteArray::number(2000 + i);
            passwd += name + ":x:" + id + ":" + id + "::/home/" + name + ":/bin/sh\n";
            // The password field starts as !, which is no hash, so a hash found there later was
            // put there by chpasswd.
            shadow += name + ":!:19000:0:99999:7:::\n";
            group += name + ":x:" + id + ":\n";
        }
        WriteFile(root + QStringLiteral("/etc/passwd"), passwd);
        WriteFile(root + QStringLiteral("/etc/shadow"), shadow);
        WriteFile(root + QStringLiteral("/etc/group"), group);

        const QString file = Generate(dir, LoginNames, QStringList{"--format", "chpasswd"} + options);
        const Run run = RunTool(tool, chpasswd + QStringList{"--root", root}, file);
        QVERIFY2(run.status == 0, run.err.constData());

        const QList<QByteArray> lines = ReadFile(root + QStringLiteral("/etc/shadow")).split('\n');
        // Root, the six users and the empty piece after the last line break: 8.
        QCOMPARE(lines.size(), LoginNames.size() + 2);
        for (qsizetype i = 0; i < LoginNames.size(); ++i) {
            const QList<QByteArray> fields = lines[i + 1].split(':');
            QCOMPARE(fields[0], LoginNames[i].toUtf8());
            QVERIFY2(fields[1].startsWith(stored.toLatin1()), fields[1].constData());
            const QString password = AwkwardPasswords[i % AwkwardPasswords.size()];
            // If chpasswd had cut erin's line, erin:k:l:m, at the second colon, the hash would be
            // of k alone and fail here.
            QVERIFY2(Verifies(password, fields[1]), qPrintable(password));
            // Shows that the check can fail, so the line above is not met by just any password.
            QVERIFY(!Verifies(password + u'x', fields[1]));
        }
    }

    void htpasswdVerifiesTheFile_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("bcrypt by default") << QStringList{} << QByteArray("$2y$05$");
        QTest::newRow("bcrypt at cost 4") << QStringList{"--hash-cost", "4"} << QByteArray("$2y$04$");
        QTest::newRow("sha512crypt") << QStringList{"--hash", "sha512crypt"} << QByteArray("$6$");
    }

    void htpasswdVerifiesTheFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, begins);
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("htpasswd"));
        if (tool.isEmpty())
            QSKIP("htpasswd (apache2-utils) is not installed");
        QTemporaryDir dir;
        const QString file = Generate(dir, LoginNames, QStringList{"--format", "htpasswd"} + options);
        const QList<QByteArray> lines = ReadFile(file).split('\n');
        // Six users and the empty piece after the last line break: 7.
        QCOMPARE(lines.size(), LoginNames.size() + 1);
        for (qsizetype i = 0; i < LoginNames.size(); ++i) {
            QVERIFY2(lines[i].startsWith(LoginNames[i].toUtf8() + ':' + begins), lines[i].constData());
            const QString password = AwkwardPasswords[i % AwkwardPasswords.size()];
            // With -v htpasswd checks the file instead of changing it, and -b takes the password
            // from the command line.
            const Run good = RunTool(tool, {"-vb", file, LoginNames[i], password});
            QVERIFY2(good.status == 0, good.err.constData());
            // htpasswd exits with 3 when the password does not match; asking for exactly 3 tells
            // that apart from a bad file or a failed start.
            QCOMPARE(RunTool(tool, {"-vb", file, LoginNames[i], password + u'x'}).status, 3);
        }
    }

    // Python reads the file back as rows of strings; they are the names and passwords given.
    void pythonReadsItBack_data()
    {
        // Each reader is a Python program that prints the rows as one JSON array, so one
        // comparison serves all formats.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("header");
        // newline='' hands the line ends to the csv module untouched, as that module asks.
        QTest::newRow("csv") << "csv"
                             << "import csv,json,sys\n"
                                "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))))"
                             << true;
        // QUOTE_NONE makes quotes ordinary characters, so the name with "jr" in it must stand in
        // the file without added or doubled quotes.
        QTest::newRow("tsv") << "tsv"
                             << "import csv,json,sys\n"
                                "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8'),"
                                " delimiter='\\t', quoting=csv.QUOTE_NONE))))"
                             << true;
        // A dictionary keeps the order of the keys in the file, so the assertion also checks that
        // name comes before password. There is no header line, hence false.
        QTest::newRow("jsonl") << "jsonl"
                               << "import json,sys\n"
                                  "rows = [json.loads(line) for line in open(sys.argv[1], encoding='utf-8')]\n"
                                  "assert all(list(r) == ['name', 'password'] for r in rows)\n"
                                  "print(json.dumps([[r['name'], r['password']] for r in rows]))"
                               << false;
    }

    void pythonReadsItBack()
    {
        QFETCH(QString, format);
        QFETCH(QString, reader);
        QFETCH(bool, header);
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // A missing python3 fails the test, unlike a missing chpasswd or htpasswd, which skips
        // theirs.
        QVERIFY2(!python.isEmpty(), "python3 is needed");
        QTemporaryDir dir;
        const QString file = Generate(dir, AnyNames, {"--format", format});
        const Run run = RunTool(python, {"-c", reader, file});
        QVERIFY2(run.status == 0, run.err.constData());
        // json.dumps escapes what is not ASCII, so Python's output encoding does not matter.
        // Output that does not parse becomes an empty array and fails the comparison.
        QCOMPARE(QJsonDocument::fromJson(run.out).array(), Expected(AnyNames, header));
    }

    // Qt's JSON reader drops a byte-order mark that begins the raw text of a string, so a name
    // or password that begins with one is written as \ufeff, which every reader reads back.
    void byteOrderMarkReadsBackFromJsonl()
    {
        const QString name = QStringLiteral("\uFEFFann");
        const QString password = QStringLiteral("\uFEFF");
        // The row goes straight to the layout code, with no names file or generator between. The
        // password is nothing but the mark, so losing it would leave an empty string.
        const std::vector<Cli::PasswordRow> rows{{name, password, {}}};
        const QString line = Cli::LaidOut(Cli::RowLayout::Jsonl, rows, {}, true, true, QStringLiteral("\n"));
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        // Checked before the values, because a failed parse gives an empty object whose values
        // read as empty strings.
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(object.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(object.value(QStringLiteral("password")).toString(), password);
    }
};

QTEST_GUILESS_MAIN(TestImportFormats)
#include "tst_import_formats.moc"
