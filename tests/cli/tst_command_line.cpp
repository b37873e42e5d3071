// SPDX-License-Identifier: MIT
// The command line run in the process, on captured streams: what each command line prints,
// refuses and returns, and that its lines and files are the window's.
#include "support/CapturedStreams.h"
#include "support/FixedTimeOfDay.h"
#include "support/GenerateDoubles.h"
#include "support/InlineWatcher.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ScriptedRandomSource.h"

#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "cli/HashFormats.h"
#include "cli/HelpLayout.h"
#include "cli/PasswordHash.h"
#include "cli/ProgressLine.h"
#include "cli/RowLayout.h"
#include "cli/TypeAliases.h"
#include "cli/TypeChoice.h"
#include "commands/GenerateCommand.h"
#include "commands/SaveCommand.h"
#include "generator/GeneratePassword.h"
#include "generator/PassTypes.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProcessRandomSource.h"
#include "save/OutputFileStream.h"
#include "save/SaveFileRules.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

using Testing::CapturedStreams;

namespace {

// A password that tells what it was made from: type, length text and the call's number.
struct EchoMaker {
    int calls = 0;
    Commands::PasswordMaker Maker()
    {
        return [this](Kernel::PassType type, const QString& length) {
            return QStringLiteral("%1:%2:%3").arg(type).arg(length).arg(++calls);
        };
    }
};

QStringList Arguments(const QStringList& rest) { return QStringList{QStringLiteral("vornak")} + rest; }

// Draws that reach every part of the range, so that the passwords hold a variety of characters.
std::vector<float> SpreadDraws(int count)
{
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(float((i * 37) % 101) / 101.0f);
    return draws;
}

// GeneratePassword on a scripted source and clock; two of them made alike give equal passwords.
struct ScriptedGenerator {
    Testing::ScriptedRandomSource source;
    Testing::FixedTimeOfDay clock{1234.5f};
    explicit ScriptedGenerator(int draws) : source(SpreadDraws(draws)) {}
    Commands::PasswordMaker Maker()
    {
        return [this](Kernel::PassType type, const QString& length) {
            return Kernel::GeneratePassword(type, length, source, clock);
        };
    }
};

// The window's Generate command on an empty box, with the given settings.
QString WindowText(const QString& amount, Kernel::PassType type, const QString& length, bool withDigest,
                   const Commands::PasswordMaker& maker)
{
    Testing::TextHolder box;
    Testing::ScriptedMessageBoxes boxes;
    Testing::InlineWatcher watcher;
    const Commands::GenerateSettings settings{amount, {type, length, withDigest}};
    Commands::RunGenerateCommand(box, settings, {boxes, maker, watcher});
    return box.text;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

const char* const TypesTable
    = "0\tChild...\tabcdefghijklmnopqrstuvwxyz\t3-6\t3.31\t\t9.9-19.9\n"
      "1\tVery simple (lower case only)\t abcdefghijklmnopqrstuvwxyz\t5-7\t4.75\tlower\t23.7-33.2\n"
      "2\tSimple (lcase & numbers)\t0123456789abcdefghijklmnopqrstuvwxyz\t6-9\t5.17\t\t31.0-46.5\n"
      "3\tAdvanced (lcase, ucase, numbers)\t0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\t6-9\t5.80\t"
      "alnum\t34.8-52.2\n"
      "4\tC2 specifications\t !\"#$%&'()*+,-./"
      "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}\t8-13\t6.55\tprintable\t52.4-85."
      "2\n"
      "5\tNumbers\t0123456789\t6-11\t3.32\tdigits\t19.9-36.5\n";

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Nothing here loads the window's catalogue: the command line names, lists and picks the
    // types without it.
    void initTestCase()
    {
        QCOMPARE(Kernel::PassTypeLast, Kernel::PassType{-1});
        QVERIFY(Kernel::PassTypeNames[0].isNull());
        QVERIFY(Platform::PrepareProcessRandomSource());
    }

    // Arguments and standard input in; standard output, standard error and status out. A
    // "..." at the end of an expected output asks only that the output begins so.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("status");
        const QByteArray none;
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        row("help") << QStringList{"--help"} << none << QByteArray("Usage: vornak [COMMAND [OPTION...]]\n...") << none
                    << 0;
        row("-h") << QStringList{"-h"} << none << QByteArray("Usage: vornak [COMMAND [OPTION...]]\n...") << none << 0;
        row("version") << QStringList{"--version"} << none << QByteArray("Vornak 1.0.0.8\n") << none << 0;
        row("no command") << QStringList{} << none << none
                          << QByteArray("vornak: no command given; the commands are generate, md5 and types "
                                        "(see 'vornak --help')\n")
                          << 2;
        row("unknown command") << QStringList{"make"} << none << none
                               << QByteArray("vornak: unknown command 'make'; the commands are generate, md5 and "
                                             "types (see 'vornak --help')\n")
                               << 2;
        row("unknown option") << QStringList{"--count", "5"} << none << none
                              << QByteArray("vornak: unknown option 'count'; the options are -h, --help, -v, "
                                            "--version\n")
                              << 2;

        row("generate defaults") << QStringList{"generate"} << none << QByteArray("4:#:1\n4:#:2\n4:#:3\n4:#:4\n4:#:5\n")
                                 << none << 0;
        row("generate help") << QStringList{"generate", "--help"} << none
                             << QByteArray("Usage: vornak generate [OPTION...]\nPrints passwords...") << none << 0;
        row("type by position, the longest length")
            << QStringList{"generate", "--type", "0", "--length", "128", "--count", "2"} << none
            << QByteArray("0:128:1\n0:128:2\n") << none << 0;
        row("length without its leading zeros") << QStringList{"generate", "--length", "012", "--count", "1"} << none
                                                << QByteArray("4:12:1\n") << none << 0;
        row("type by alias, any case") << QStringList{"generate", "--type", "Digits", "--count", "1"} << none
                                       << QByteArray("5:#:1\n") << none << 0;
        row("alias printable") << QStringList{"generate", "--type", "printable", "--count", "1"} << none
                               << QByteArray("4:#:1\n") << none << 0;
        const QString otherCase = QStringLiteral("c2 SPECIFICATIONS"); // "C2 specifications" in other cases
        row("type by whole name, any case") << QStringList{"generate", "--type", otherCase, "--count", "1"} << none
                                            << QByteArray("4:#:1\n") << none << 0;
        row("type by prefix") << QStringList{"generate", "--type", "num", "--count", "1"} << none
                              << QByteArray("5:#:1\n") << none << 0;
        row("type by the start of a later name") << QStringList{"generate", "--type", "Simple", "--count", "1"} << none
                                                 << QByteArray("2:#:1\n") << none << 0;
        row("count 0") << QStringList{"generate", "--count", "0"} << none << none << none << 0;
        row("option without value") << QStringList{"md5", "--code-page"} << none << none
                                    << QByteArray("vornak md5: missing value after '--code-page'; the options are "
                                                  "--code-page, -h, --help\n")
                                    << 2;
        row("digest") << QStringList{"generate", "--md5", "--count", "1"} << none
                      << QByteArray("4:#:1\t\tMD5:[6418811ab442b825daeaaf2a3ba985af]\n") << none << 0;
        row("--md5 and --hash md5 are one column")
            << QStringList{"generate", "--md5", "--hash", "md5", "--count", "1"} << none
            << QByteArray("4:#:1\t\tMD5:[6418811ab442b825daeaaf2a3ba985af]\n") << none << 0;
        row("hash columns in the order asked")
            << QStringList{"generate", "--hash", "ssha", "--md5", "--count", "1"} << none
            << QByteArray("4:#:1\t\tMD5:[6418811ab442b825daeaaf2a3ba985af]\t\t{SSHA}...") << none << 0;
        row("crlf") << QStringList{"generate", "--crlf", "--count", "2"} << none << QByteArray("4:#:1\r\n4:#:2\r\n")
                    << none << 0;

        row("md5 text") << QStringList{"md5", "abc"} << none << QByteArray("900150983cd24fb0d6963f7d28e17f72\n") << none
                        << 0;
        row("md5 empty text") << QStringList{"md5", ""} << QByteArray("abc")
                              << QByteArray("d41d8cd98f00b204e9800998ecf8427e\n") << none << 0;
        row("md5 text after --") << QStringList{"md5", "--", "-x"} << none
                                 << QByteArray("d25c186e3f3096a9ff4a918f7b3141d4\n") << none << 0;
        row("md5 input") << QStringList{"md5"} << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72\n")
                         << none << 0;
        row("md5 input, its line break dropped") << QStringList{"md5"} << QByteArray("abc\r\n")
                                                 << QByteArray("900150983cd24fb0d6963f7d28e17f72\n") << none << 0;
        row("md5 input, one line break only") << QStringList{"md5"} << QByteArray("abc\n\n")
                                              << QByteArray("0bee89b07a248e27c83fc3d5951213c1\n") << none << 0;
        row("md5 Cyrillic page") << QStringList{"md5", "--code-page", "1251"} << QString("Пароль").toUtf8()
                                 << QByteArray("08f8e03bd59a7c67dc44028b3e073d5e\n") << none << 0;
        row("md5 Western page") << QStringList{"md5", "--code-page", "1252", "\u00e9"} << none
                                << QByteArray("3406877694691ddd1dfb0aca54681407\n") << none << 0;
        row("md5 unsupported page") << QStringList{"md5", "--code-page", "65001", "a"} << none << none
                                    << QByteArray("vornak md5: --code-page '65001' is not a supported code page; "
                                                  "give 874 or 1250 to 1258\n")
                                    << 2;
        row("md5 two texts") << QStringList{"md5", "a", "b"} << none << none
                             << QByteArray("vornak md5: more than one TEXT ('a' and 'b'); quote a text that holds "
                                           "blanks\n")
                             << 2;
        row("md5 unknown option") << QStringList{"md5", "-x"} << none << none
                                  << QByteArray("vornak md5: unknown option 'x'; the options are --code-page, -h, "
                                                "--help\n")
                                  << 2;
        // Qt's own message would carry the line breaks of the option's name to standard error.
        row("unknown option with line breaks, on one line")
            << QStringList{"md5", "--croot\nadmin\n"} << none << none
            << QByteArray("vornak md5: unknown option 'croot?admin?'; the options are --code-page, -h, --help\n") << 2;
        row("unknown options, each quoted") << QStringList{"md5", "-x\ny"} << none << none
                                            << QByteArray("vornak md5: unknown options 'x', '?', 'y'; the options are "
                                                          "--code-page, -h, --help\n")
                                            << 2;
        row("unknown option, a long name cut short") << QStringList{"md5", "--" + QString(50, u'n')} << none << none
                                                     << QByteArray("vornak md5: unknown option '" + QByteArray(40, 'n')
                                                                   + "...'; the options are --code-page, -h, --help\n")
                                                     << 2;

        row("types") << QStringList{"types"} << none << QByteArray(TypesTable) << none << 0;
        row("types under a rule")
            << QStringList{"types", "--length", "10", "--exclude", "0123456789abcdefghijklmnopqrstuvwxyz"} << none
            << QByteArray(
                   "0\tChild...\t\t3-6\t-\t\t-\n"
                   "1\tVery simple (lower case only)\t \t5-7\t0.00\tlower\t0.0\n"
                   "2\tSimple (lcase & numbers)\t\t6-9\t-\t\t-\n"
                   "3\tAdvanced (lcase, ucase, numbers)\tABCDEFGHIJKLMNOPQRSTUVWXYZ\t6-9\t4.70\talnum\t47.0\n"
                   "4\tC2 specifications\t !\"#$%&'()*+,-./:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`{|}\t8-13\t5.86\t"
                   "printable\t58.6\n"
                   "5\tNumbers\t\t6-11\t-\tdigits\t-\n")
            << none << 0;
        row("help tells the bits under a rule")
            << QStringList{"generate", "--type", "digits", "--length", "8", "--exclude", "0", "--help"} << none
            << QByteArray("Usage: vornak generate...") << none << 0;
        row("types argument") << QStringList{"types", "all"} << none << none
                              << QByteArray("vornak types: unexpected argument 'all'; types takes none\n") << 2;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(int, status);

        CapturedStreams streams;
        streams.in = in;
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments), streams, maker.Maker()), status);
        if (out.endsWith("...")) {
            out.chop(3);
            QVERIFY2(streams.out.startsWith(out), streams.out.left(200).constData());
        } else {
            QCOMPARE(streams.out, out);
        }
        QCOMPARE(streams.err, err);
    }

    // Every bad value is refused with one line naming it and what is accepted, status 2, no
    // password made and nothing written: neither standard output nor the --output file.
    void refusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString length = QStringLiteral(
            "is not a length; give a whole number from 1 to 128, or '#' for a length from the type's "
            "range");
        const QString count = QStringLiteral("is not a number of passwords; give a whole number from 0 to "
                                             "9007199254740992");
        const QStringList lengths{"",
                                  "0",
                                  "00",
                                  "abc",
                                  "12abc",
                                  "-5",
                                  "2.5",
                                  "129",
                                  "500",
                                  " 8",
                                  "8 ",
                                  "+8",
                                  "# ",
                                  " #",
                                  "##",
                                  "1e2",
                                  "0x10",
                                  "\u0663",
                                  "99999999999999999999"};
        for (const QString& text : lengths)
            QTest::addRow("length '%s'", qPrintable(text))
                << QStringList{"--length", text} << QStringLiteral("--length '%1' %2").arg(text, length);
        const QStringList counts{"",
                                 "-5",
                                 "-0",
                                 "2.5",
                                 "2,5",
                                 "1,000",
                                 "abc",
                                 "1e3",
                                 "5 ",
                                 " 5",
                                 "+5",
                                 "inf",
                                 "9007199254740993",
                                 "99999999999999999999"};
        for (const QString& text : counts)
            QTest::addRow("count '%s'", qPrintable(text))
                << QStringList{"--count", text} << QStringLiteral("--count '%1' %2").arg(text, count);
        const QString types = QStringLiteral("give 0 to 5, or a type's name or the start of one (see 'vornak types')");
        QTest::newRow("type beyond the last")
            << QStringList{"--type", "6"} << QStringLiteral("--type '6' is not a type's position; ") + types;
        QTest::newRow("type unknown") << QStringList{"--type", "strong"}
                                      << QStringLiteral("--type 'strong' names no password type; ") + types;
        QTest::newRow("type, the start of an alias")
            << QStringList{"--type", "dig"} << QStringLiteral("--type 'dig' names no password type; ") + types;
        QTest::newRow("type ambiguous") << QStringList{"--type", "C"}
                                        << QStringLiteral("--type 'C' begins more than one type's name (Child..., "
                                                          "C2 specifications); give more of it");
        QTest::newRow("a long, broken value is cut")
            << QStringList{"--count", QString(50, u'x') + u'\n'}
            << QStringLiteral("--count 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' ") + count;
        QTest::newRow("a long value is cut between characters")
            << QStringList{"--count", QString(39, u'x') + QStringLiteral("\U0001F511") + u'x'}
            << QStringLiteral("--count '%1...' ").arg(QString(39, u'x')) + count;
        QTest::newRow("a positional argument")
            << QStringList{"5"}
            << QStringLiteral("unexpected argument '5'; generate takes only options (see 'vornak generate --help')");
        QTest::newRow("output empty") << QStringList{"--output", ""} << QStringLiteral("--output '' names no file");
        QTest::newRow("exclude nothing") << QStringList{"--exclude", ""}
                                         << QStringLiteral("--exclude '' names no character; give the characters to "
                                                           "leave out, such as --exclude '\\\"'");
        QTest::newRow("exclude every character")
            << QStringList{"--type", "digits", "--exclude", "9876543210"}
            << QStringLiteral("leaving out '9876543210' leaves \"Numbers\" nothing to draw from");
        QTest::newRow("every class, too short")
            << QStringList{"--type", "alnum", "--every-class", "--length", "2"}
            << QStringLiteral("--every-class needs a length of 3 or more: \"Advanced (lcase, ucase, numbers)\" draws "
                              "lower-case letters, upper-case letters, digits");
        QTest::newRow("format unknown") << QStringList{
            "--format",
            "xml"} << QStringLiteral("--format 'xml' is not a format; give lines, tsv, csv, jsonl, chpasswd, htpasswd");
        QTest::newRow("names in lines") << QStringList{"--users", "-"}
                                        << QStringLiteral("--format lines has no column for --users' names; give "
                                                          "--format tsv, csv, jsonl, chpasswd, htpasswd");
        QTest::newRow("chpasswd without names")
            << QStringList{"--format", "chpasswd"}
            << QStringLiteral("--format chpasswd pairs names with passwords; give the names with --users FILE");
        QTest::newRow("htpasswd without names")
            << QStringList{"--format", "htpasswd"}
            << QStringLiteral("--format htpasswd pairs names with passwords; give the names with --users FILE");
        QTest::newRow("CR LF for chpasswd")
            << QStringList{"--format", "chpasswd", "--users", "-", "--crlf"}
            << QStringLiteral("--crlf would end every password of --format chpasswd in a CR; its readers take LF");
        QTest::newRow("names and a count") << QStringList{"--format", "csv", "--users", "-", "--count", "3"}
                                           << QStringLiteral("--count and --users both say how many passwords to "
                                                             "make; give one of them");
        QTest::newRow("users empty") << QStringList{"--format", "csv", "--users", ""}
                                     << QStringLiteral("--users '' names no file; give a file of names, or - for "
                                                       "standard input");
        const QString chpasswdHashes = QStringLiteral("--format chpasswd holds a password, or one crypt hash for "
                                                      "chpasswd -e: give no --hash, or one of yescrypt, sha512crypt, "
                                                      "bcrypt");
        QTest::newRow("chpasswd with a digest")
            << QStringList{"--format", "chpasswd", "--users", "-", "--md5"} << chpasswdHashes;
        // The crypt(3) hashes are libxcrypt's: a build without it (as on Windows) refuses them.
        const bool cryptHashes = Cli::AvailableHashFormatNames().contains(QStringLiteral("bcrypt"));
        if (cryptHashes) {
            QTest::newRow("chpasswd with two hashes")
                << QStringList{"--format", "chpasswd", "--users", "-", "--hash", "yescrypt", "--hash", "bcrypt"}
                << chpasswdHashes;
        }
        QTest::newRow("htpasswd with argon2id")
            << QStringList{"--format", "htpasswd", "--users", "-", "--hash", "argon2id"}
            << QStringLiteral("--format htpasswd holds one crypt hash: give no --hash for bcrypt, or one of yescrypt, "
                              "sha512crypt, bcrypt");
        QTest::newRow("htpasswd's bcrypt of a long password")
            << QStringList{"--format", "htpasswd", "--users", "-", "--length", "100"}
            << QStringLiteral("--length 100 is too long for bcrypt, which reads only the first 72 characters; give "
                              "--length 72 or less");
        QTest::newRow("hash unknown") << QStringList{"--hash", "sha1"}
                                      << QStringLiteral("--hash 'sha1' is not a hash format; give md5, yescrypt, "
                                                        "sha512crypt, bcrypt, argon2id, ssha");
        QTest::newRow("hash in capitals") << QStringList{"--hash", "MD5"}
                                          << QStringLiteral("--hash 'MD5' is not a hash format; give md5, yescrypt, "
                                                            "sha512crypt, bcrypt, argon2id, ssha");
        QTest::newRow("hash twice") << QStringList{"--hash", "ssha", "--hash", "ssha"}
                                    << QStringLiteral("--hash 'ssha' is given twice; each format makes one column");
        if (cryptHashes) {
            QTest::newRow("bcrypt of a long password")
                << QStringList{"--hash", "bcrypt", "--length", "73"}
                << QStringLiteral("--length 73 is too long for bcrypt, which reads only the first 72 characters; give "
                                  "--length 72 or less");
            QTest::newRow("hash cost below the range")
                << QStringList{"--hash", "bcrypt", "--hash-cost", "3"}
                << QStringLiteral(
                       "--hash-cost '3' is outside the range of bcrypt, 4 to 31 (the base-2 logarithm of its "
                       "rounds)");
            QTest::newRow("hash cost above the range")
                << QStringList{"--hash", "yescrypt", "--hash", "bcrypt", "--hash-cost", "12"}
                << QStringLiteral("--hash-cost '12' is outside the range of yescrypt, 1 to 11 (the base-2 logarithm of "
                                  "its work)");
        } else {
            QTest::newRow("a crypt hash this build lacks")
                << QStringList{"--hash", "bcrypt"}
                << QStringLiteral("--hash 'bcrypt' is not available on this system; available here: md5, argon2id, "
                                  "ssha");
        }
        QTest::newRow("hash cost, not a number")
            << QStringList{"--hash", "argon2id", "--hash-cost", "two"}
            << QStringLiteral("--hash-cost 'two' is not a whole number; give the cost of yescrypt, sha512crypt, "
                              "bcrypt, argon2id as crypt(5) gives it");
        QTest::newRow("hash cost without a hash that has one")
            << QStringList{"--md5", "--hash", "ssha", "--hash-cost", "5"}
            << QStringLiteral("--hash-cost '5' has no hash to apply to; only yescrypt, sha512crypt, bcrypt, argon2id "
                              "take a cost");
    }

    void refusedBeforeAnythingIsWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("passwords.txt"));
        // Messages are in the local 8-bit encoding: UTF-8 on Linux, the ANSI code page on Windows.
        const QByteArray expected = QStringLiteral("vornak generate: %1\n").arg(message).toLocal8Bit();
        for (const bool toFile : {false, true}) {
            QStringList all = QStringList{"generate"} + arguments;
            if (toFile && !arguments.contains(QStringLiteral("--output")))
                all << "--output" << path;
            CapturedStreams streams;
            EchoMaker maker;
            QCOMPARE(Cli::RunCommandLine(Arguments(all), streams, maker.Maker()), 2);
            QCOMPARE(streams.err, expected);
            QVERIFY(streams.out.isEmpty());
            QCOMPARE(maker.calls, 0);
            QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        }
    }

    // Each command's help names each of its options once, at the start of a line, and every
    // line fits in 80 columns.
    void helpNamesEveryOption()
    {
        for (const Cli::Subcommand* command : Cli::CommandTable()) {
            CapturedStreams streams;
            EchoMaker maker;
            QCOMPARE(Cli::RunCommandLine(Arguments({command->Name(), "--help"}), streams, maker.Maker()), 0);
            const QStringList lines = QString::fromUtf8(streams.out).split(u'\n');
            for (const QString& line : lines)
                QVERIFY2(line.size() <= 80, qPrintable(line));
            for (const Cli::CommandOption& entry : command->Options()) {
                const QString head = QStringLiteral("  ") + Cli::OptionSynopsis(entry.option) + u' ';
                QCOMPARE(lines.filter(QRegularExpression(u'^' + QRegularExpression::escape(head))).size(), 1);
                QVERIFY(streams.out.contains(entry.option.description().section(u' ', 0, 3).toUtf8()));
            }
        }
    }

    // The help ends with the bits of a password of the options before --help: 8 digits of 9.
    void helpTellsTheBits()
    {
        CapturedStreams streams;
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(
                     Arguments({"generate", "--type", "digits", "--length", "8", "--exclude", "0", "--help"}), streams,
                     maker.Maker()),
                 0);
        QVERIFY2(streams.out.endsWith("\nWith these options a password carries 25.4 bits (8 characters).\n"),
                 streams.out.right(100).constData());
    }

    // The rules on the real generator, end to end: no look-alike, every class, the length asked.
    void rulesOnTheRealGenerator()
    {
        CapturedStreams streams;
        QCOMPARE(Cli::RunCommandLine(
                     Arguments({"generate", "--exclude-similar", "--every-class", "--length", "6", "--count", "500"}),
                     streams, Commands::SystemPasswordMaker()),
                 0);
        const QList<QByteArray> lines = streams.out.split('\n');
        QCOMPARE(lines.size(), 501);
        for (const QByteArray& line : lines.first(500)) {
            QCOMPARE(line.size(), 6);
            for (const char c : QByteArrayView("Il1|O0o'\"`"))
                QVERIFY2(!line.contains(c), line.constData());
            const auto has = [&](auto test) { return std::any_of(line.begin(), line.end(), test); };
            QVERIFY2(has([](char c) { return c >= 'a' && c <= 'z'; })
                         && has([](char c) { return c >= 'A' && c <= 'Z'; })
                         && has([](char c) { return c >= '0' && c <= '9'; })
                         && has([](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                     line.constData());
        }
    }

    // Every word that completion offers for --type names one type on its own.
    void everyTypeWordNamesOneType()
    {
        const QStringList words = Cli::TypeWords();
        QCOMPARE(words.size(), 16);
        for (const QString& word : words) {
            const Cli::TypeChoice choice = Cli::ChooseType(word);
            QVERIFY2(choice.type.has_value(), qPrintable(word + u' ' + choice.problem));
        }
        QCOMPARE(*Cli::ChooseType(QStringLiteral("simple")).type, Kernel::PassTypeSimple);
        QCOMPARE(*Cli::ChooseType(QStringLiteral("LOWER")).type, Kernel::PassTypeVerySimple);
    }

    // A bad name in --users is refused with its line, before any password is made or written.
    void badNamesRefused_data()
    {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty line") << QByteArray("alice\n\nbob\n") << "csv"
                                    << "line 2: an empty name; give one name a line";
        QTest::newRow("blank CR LF line") << QByteArray("alice\r\n\r\n") << "tsv"
                                          << "line 2: an empty name; give one name a line";
        QTest::newRow("duplicate") << QByteArray("alice\nbob\nalice") << "jsonl"
                                   << "line 3: the name 'alice' is given again (first on line 1)";
        QTest::newRow("tab") << QByteArray("al\tice\n") << "tsv"
                             << "line 1: the name 'al?ice' holds a control character";
        QTest::newRow("escape") << QByteArray("ok\nbad\x1b[0m\n") << "csv"
                                << "line 2: the name 'bad?[0m' holds a control character";
        QTest::newRow("colon for chpasswd")
            << QByteArray("root:0\n") << "chpasswd"
            << "line 1: the name 'root:0' holds ':', which --format chpasswd uses to separate a name from its password";
        QTest::newRow("colon for htpasswd")
            << QByteArray("a\nb:c\n") << "htpasswd"
            << "line 2: the name 'b:c' holds ':', which --format htpasswd uses to separate a name from its password";
        QTest::newRow("not UTF-8") << QByteArray("alice\nz\xf6"
                                                 "e\n")
                                   << "csv"
                                   << "line 2: not UTF-8; give one name a line in UTF-8";
    }

    void badNamesRefused()
    {
        QFETCH(QByteArray, names);
        QFETCH(QString, format);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("out"));
        CapturedStreams streams;
        streams.in = names;
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(Arguments({"generate", "--users", "-", "--format", format, "--output", output}),
                                     streams, maker.Maker()),
                 2);
        QCOMPARE(streams.err, QStringLiteral("vornak generate: --users '-', %1\n").arg(problem).toUtf8());
        QCOMPARE(maker.calls, 0);
        QVERIFY(!QFile::exists(output));
    }

    // Names pair with passwords in order; a byte-order mark, CR LF and a missing last line
    // break are taken as a text editor writes them.
    void namesPairWithPasswords()
    {
        CapturedStreams streams;
        streams.in = "\xEF\xBB\xBFzo\xC3\xAB\r\nbob";
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(Arguments({"generate", "--users", "-", "--format", "tsv", "--md5"}), streams,
                                     maker.Maker()),
                 0);
        QCOMPARE(QString::fromUtf8(streams.out),
                 QStringLiteral("name\tpassword\tmd5\nzoë\t4:#:1\t6418811ab442b825daeaaf2a3ba985af\nbob\t4:#:2\t"
                                "285c935e7a878f624fa5483bd0ea45f0\n"));
    }

    // A --users file that cannot be read is an input failure, named with the system's reason.
    void unreadableNamesSayWhy()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("no-such-file"));
        CapturedStreams streams;
        EchoMaker maker;
        QCOMPARE(
            Cli::RunCommandLine(Arguments({"generate", "--users", missing, "--format", "csv"}), streams, maker.Maker()),
            1);
        QCOMPARE(
            streams.err,
            QStringLiteral("vornak generate: cannot read '%1': No such file or directory\n").arg(missing).toUtf8());
        QVERIFY(streams.out.isEmpty());
    }

    // The progress line waits a second, is then rewritten at most every 200 ms with the count
    // and the time left at the rate so far, and is cleared at the end.
    void progressLineOnATerminal()
    {
        CapturedStreams streams;
        qint64 now = 5000;
        Cli::ProgressLine progress(streams, QStringLiteral("generate"), 100, [&] { return now; });
        progress.Advance(10);
        now += 999;
        progress.Advance(10);
        QVERIFY(streams.err.isEmpty());
        now += 1;
        progress.Advance(5); // 25 of 100 after 1 s: 3 s left
        QCOMPARE(streams.err, QByteArray("\r\x1b[Kvornak generate: 25 of 100 passwords, about 3 s left"));
        now += 199;
        progress.Advance(25);
        QCOMPARE(streams.err.count("passwords"), 1);
        now += 1001; // 50 of 100 after 2.2 s
        progress.Advance(0);
        QVERIFY(streams.err.endsWith("\r\x1b[Kvornak generate: 50 of 100 passwords, about 3 s left"));
        progress.Clear();
        QVERIFY(streams.err.endsWith("left\r\x1b[K"));
    }

    // A short run shows no progress line, even on a terminal.
    void noProgressLineForAShortRun()
    {
        CapturedStreams streams;
        streams.errIsTerminal = true;
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(Arguments({"generate", "--count", "3"}), streams, maker.Maker()), 0);
        QVERIFY(streams.err.isEmpty());
    }

    // The same scripted passwords through the window's Generate and through the command line.
    void linesAreTheWindowBatch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("md5");
        QTest::addColumn<bool>("crlf");
        QTest::newRow("C2, CR LF") << 4 << false << true;
        QTest::newRow("C2, digests, CR LF") << 4 << true << true;
        QTest::newRow("C2, digests, LF") << 4 << true << false;
        QTest::newRow("Child, LF") << 0 << false << false;
    }

    void linesAreTheWindowBatch()
    {
        QFETCH(int, type);
        QFETCH(bool, md5);
        QFETCH(bool, crlf);
        const int count = 7;
        const QString length = QStringLiteral("9");
        ScriptedGenerator forWindow(count * 9 * 3 + count);
        ScriptedGenerator forCommandLine(count * 9 * 3 + count);

        const QString window = WindowText(QString::number(count), Kernel::PassType(type), length, md5,
                                          forWindow.Maker());
        QStringList arguments{"generate", "--type",  QString::number(type), "--length",
                              length,     "--count", QString::number(count)};
        if (md5)
            arguments << "--md5";
        if (crlf)
            arguments << "--crlf";
        CapturedStreams streams;
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments), streams, forCommandLine.Maker()), 0);

        QCOMPARE(window.count(QStringLiteral("\r\n")), count);
        QByteArray expected = window.toUtf8();
        if (!crlf)
            expected.replace("\r\n", "\n");
        QCOMPARE(streams.out, expected);
        QVERIFY(streams.err.isEmpty());
    }

    // --output writes what the Save command writes for the same lines; the name decides the format.
    void outputFileIsTheSaveCommandFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<bool>("crlf");
        QTest::newRow("text") << "list.txt" << 1 << true;
        QTest::newRow("text, LF") << "list.txt" << 1 << false;
        QTest::newRow("no extension is added") << "list" << 3 << true;
        QTest::newRow("RTF") << "list.rtf" << 2 << true;
        QTest::newRow("RTF, LF makes the same paragraphs") << "list.rtf" << 2 << false;
        QTest::newRow("text where .rtf is not the extension") << "list.rtf.old" << 3 << true;
        QTest::newRow("the test is case-sensitive") << "LIST.RTF" << 3 << true;
    }

    void outputFileIsTheSaveCommandFile()
    {
        QFETCH(QString, name);
        QFETCH(int, filterIndex);
        QFETCH(bool, crlf);
        QTemporaryDir dir;
        const int count = 40;
        ScriptedGenerator forWindow(count * 13);
        ScriptedGenerator forCommandLine(count * 13);

        const QString text = WindowText(QString::number(count), 4, QStringLiteral("13"), true, forWindow.Maker());
        const QString savedPath = dir.filePath(QStringLiteral("saved-") + name);
        Testing::ScriptedFileChooser chooser;
        Testing::ScriptedMessageBoxes boxes;
        chooser.QueueChoice(savedPath, filterIndex);
        QCOMPARE(Commands::SaveOutputToFile(chooser, boxes, text), Commands::SaveOutcome::Saved);

        const QString path = dir.filePath(name);
        QStringList arguments{"generate", "--type", "4", "--length", "13", "--md5", "--count", QString::number(count),
                              "--output", path};
        if (crlf)
            arguments << "--crlf";
        CapturedStreams streams;
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments), streams, forCommandLine.Maker()), 0);
        QVERIFY(streams.out.isEmpty());
        QVERIFY(streams.err.isEmpty());

        QByteArray expected = FileBytes(savedPath);
        if (!crlf && filterIndex != 2)
            expected.replace("\r\n", "\n");
        QCOMPARE(FileBytes(path), expected);
        // A new file is the user's alone, whatever the umask allows others.
        const mode_t oldMask = ::umask(0);
        const QString another = dir.filePath(QStringLiteral("another-") + name);
        arguments.replace(arguments.indexOf(path), another);
        ScriptedGenerator again(count * 13);
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments), streams, again.Maker()), 0);
        ::umask(oldMask);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(another).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t{0600});
    }

    // The window's lines that generate writes through the batch on one source are the bytes the
    // rows' own layout writes for the same draws, to standard output and to the window's files,
    // over several of the batch's chunks; the batch takes exactly the draws of the passwords.
    void batchLinesAreTheRowsLayout_data()
    {
        QTest::addColumn<QString>("name"); // of the output file; empty for standard output
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("md5");
        QTest::addColumn<bool>("crlf");
        for (const char* name : {"", "list.txt", "list.rtf"}) {
            for (const bool md5 : {false, true}) {
                for (const bool crlf : {false, true})
                    QTest::addRow("%s, %s, %s", *name ? name : "standard output", md5 ? "digests" : "no digest",
                                  crlf ? "CR LF" : "LF")
                        << QString::fromLatin1(name) << QStringLiteral("13") << md5 << crlf;
            }
            QTest::addRow("%s, drawn lengths, digests", *name ? name : "standard output")
                << QString::fromLatin1(name) << QStringLiteral("#") << true << false;
        }
    }

    void batchLinesAreTheRowsLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, length);
        QFETCH(bool, md5);
        QFETCH(bool, crlf);
        QTemporaryDir dir;
        const int count = 3000;
        ScriptedGenerator forRows(count * 14);
        ScriptedGenerator forBatch(count * 14);

        std::vector<Cli::PasswordRow> rows(count);
        for (Cli::PasswordRow& row : rows) {
            row.password = Kernel::GeneratePassword(4, length, forRows.source, forRows.clock);
            if (md5)
                row.hashes << Cli::HashPassword(Cli::HashFormat::Md5, row.password, std::nullopt);
        }
        const QList<Cli::HashFormat> formats = md5 ? QList{Cli::HashFormat::Md5} : QList<Cli::HashFormat>{};
        const QString text = Cli::LaidOut(Cli::RowLayout::Lines, rows, formats, false, true,
                                          crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        QByteArray expected = text.toUtf8();
        QStringList arguments{"generate", "--type", "4", "--length", length, "--count", QString::number(count)};
        if (md5)
            arguments << "--md5";
        if (crlf)
            arguments << "--crlf";
        const QString path = dir.filePath(name);
        if (!name.isEmpty()) {
            const QString rowsPath = dir.filePath(QStringLiteral("rows-") + name);
            QVERIFY(!Save::WriteOutputFile(rowsPath, text, Save::SaveTargetForPath(rowsPath).format,
                                           Platform::SystemAnsiCodePage()));
            expected = FileBytes(rowsPath);
            arguments << "--output" << path;
        }

        CapturedStreams streams;
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments), streams,
                                     Commands::PasswordMaker::OnSource(forBatch.source, forBatch.clock)),
                 0);
        QVERIFY(streams.err.isEmpty());
        QCOMPARE(name.isEmpty() ? streams.out : FileBytes(path), expected);
        QCOMPARE(forBatch.source.DrawCount(), forRows.source.DrawCount());
    }

    // "--output -" is standard output, as for other command-line tools: the same bytes as
    // without --output, and no file named "-".
    void outputDashIsStandardOutput()
    {
        QTemporaryDir dir;
        const QString startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QStringList arguments{"generate", "--count", "3", "--md5"};
        CapturedStreams plain;
        ScriptedGenerator forPlain(3 * 13);
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments), plain, forPlain.Maker()), 0);
        CapturedStreams dash;
        ScriptedGenerator forDash(3 * 13);
        QCOMPARE(Cli::RunCommandLine(Arguments(arguments + QStringList{"--output", "-"}), dash, forDash.Maker()), 0);
        const QStringList left = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(QDir::setCurrent(startFolder));

        QCOMPARE(dash.out, plain.out);
        QCOMPARE(dash.out.count('\n'), 3);
        QVERIFY(dash.err.isEmpty());
        QCOMPARE(left, QStringList());
    }

    // A reader that goes away stops the run at the next chunk, without a word.
    void closedPipeEndsQuietly()
    {
        CapturedStreams streams;
        streams.outLimit = 1000;
        EchoMaker maker;
        const int status = Cli::RunCommandLine(Arguments({"generate", "--count", "10000000"}), streams, maker.Maker());
        QCOMPARE(status, 1);
        QVERIFY(streams.err.isEmpty());
        QCOMPARE(streams.writesRefused, 1);
        QVERIFY2(maker.calls < 100'000, qPrintable(QString::number(maker.calls)));
    }

    void outputFailureSaysWhy()
    {
        CapturedStreams streams;
        streams.outLimit = 0;
        streams.failWith = {Cli::WriteOutcome::Failed, QStringLiteral("No space left on device")};
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(Arguments({"generate"}), streams, maker.Maker()), 1);
        QCOMPARE(streams.err,
                 QByteArray("vornak generate: cannot write to standard output: No space left on device\n"));
    }

    // A file that cannot be written is named with the system's reason; an old file stays.
    void outputFileFailureSaysWhy()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("no-such-folder/list.txt"));
        CapturedStreams streams;
        EchoMaker maker;
        QCOMPARE(Cli::RunCommandLine(Arguments({"generate", "--output", missing}), streams, maker.Maker()), 1);
        QVERIFY(streams.out.isEmpty());
        QVERIFY2(streams.err.startsWith(QStringLiteral("vornak generate: cannot write '%1': ").arg(missing).toUtf8()),
                 streams.err.constData());
        QCOMPARE(streams.err.count('\n'), 1);
        QVERIFY(streams.err.endsWith('\n') && streams.err.size() > 40);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
