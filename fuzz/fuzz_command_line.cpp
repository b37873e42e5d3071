// SPDX-License-Identifier: MIT
// The whole command line on any argument vector, run in the process on streams held in memory,
// with the real generator on a fixed-key source. The input is fields separated by NUL bytes:
// the first is standard input, the others the arguments after "vornak", each decoded from
// UTF-8 as Qt decodes a process's arguments. Checked: RunCommandLine throws nothing; with
// streams that never fail it returns done or a refusal; a refusal writes nothing to standard
// output and one line, in the program's name, to standard error; a run that is done writes
// nothing to standard error; help is printed whenever it is asked for; every byte written is
// UTF-8. A vector that could read or write a file, or that would take long (many rows, slow
// hashes, a rule that draws again too often), is not run, or its run not checked.
#include "support/CapturedStreams.h"
#include "support/FixedTimeOfDay.h"

#include "ArgumentsAsRead.h"
#include "FuzzCheck.h"
#include "ValidUtf8.h"
#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/HashFormats.h"
#include "generator/GeneratePassword.h"
#include "platform/AnsiCodePage.h"
#include "platform/ChaChaRandomSource.h"
#include "platform/ProcessRandomSource.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

// More rows than a few hundred only repeat the same work.
constexpr qint64 MostRows = 1000;
// crypt(3) hashes at their least cost take a millisecond or so each; at their default cost,
// or argon2id at any (64 MiB a hash), one costs more than a whole ordinary run.
constexpr qint64 MostCryptHashes = 8;
// Passwords (or single characters, under a rule) the generator makes in one run at most: a
// rule that leaves little to draw from draws again hundreds of times per password.
constexpr int MostPasswordCalls = 20000;

// Thrown by the password maker once its calls are spent, to end a run that would take too
// long to be worth fuzzing; such a run is not checked.
struct CallsSpent {};

// Whether Qt could read an argument as --output or --users with a value other than "-" (standard
// output, or standard input). Stricter than the parser, which takes an argument after "--" or
// the value of another option for no option at all: no run may touch a file.
bool MayNameFile(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        for (const QString& option : {u"--output"_qs, u"--users"_qs}) {
            const QString& argument = arguments[i];
            if (!argument.startsWith(option))
                continue;
            const bool valueJoined = argument == option + u"=-"_qs;
            const bool valueNext = argument == option && i + 1 < arguments.size() && arguments[i + 1] == u"-"_qs;
            if (!valueJoined && !valueNext)
                return true;
        }
    }
    return false;
}

bool TakesLong(const Cli::GenerateOptions& settings, const QByteArray& in)
{
    // Names come one a line from standard input.
    const qint64 rows = settings.usersPath ? in.count('\n') + 1 : settings.count;
    if (rows > MostRows)
        return true;
    qint64 cryptHashes = 0;
    for (const Cli::HashFormat format : settings.hashes.formats) {
        const Cli::HashFormatInfo& info = Cli::InfoOf(format);
        if (!info.cost)
            continue;
        if (format == Cli::HashFormat::Argon2id || settings.hashes.cost != info.cost->least)
            return true;
        cryptHashes += rows;
    }
    return cryptHashes > MostCryptHashes;
}

QString Described(const QStringList& arguments, const QByteArray& in, int status,
                  const Testing::CapturedStreams& streams)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << u'[' + argument + u']';
    return u"arguments "_qs + quoted.join(u' ') + u"\n  standard input (hex) "_qs + QString::fromLatin1(in.toHex())
        + u"\n  status "_qs + QString::number(status) + u"\n  standard output (hex) "_qs
        + QString::fromLatin1(streams.out.left(400).toHex()) + u"\n  standard error (hex) "_qs
        + QString::fromLatin1(streams.err.left(400).toHex());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // RunCommandLine needs an application object; it lives as long as the process.
    static std::unique_ptr<QCoreApplication> application = std::make_unique<QCoreApplication>(*argc, *argv);
    // Salts come from the system source, as in the program.
    if (!Platform::PrepareProcessRandomSource())
        FuzzFail("the system's random source can be prepared");
    Platform::SystemAnsiCodePage();
    // One helper thread beside the calling one: the hashes are still handed between threads,
    // and the target keeps to about one core, as the others do.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> fields = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    const QByteArray in = fields.isEmpty() ? QByteArray() : fields.front();
    QStringList arguments{u"vornak"_qs};
    for (qsizetype i = 1; i < fields.size(); ++i)
        arguments << QString::fromUtf8(fields[i]);

    if (MayNameFile(arguments))
        return -1;
    const ArgumentsAsRead read = ReadArguments(arguments);
    if (read.generate && TakesLong(*read.generate, in))
        return -1;

    Testing::CapturedStreams streams;
    streams.in = in;
    Platform::ChaChaRandomSource source(Platform::ChaChaRandomSource::Key{0x76, 0x6f, 0x72, 0x6e, 0x61, 0x6b});
    const Testing::FixedTimeOfDay clock(45296.5f);
    int calls = 0;
    const Commands::PasswordMaker maker = [&](Kernel::PassType type, const QString& lengthText) {
        if (++calls > MostPasswordCalls)
            throw CallsSpent{};
        return Kernel::GeneratePassword(type, lengthText, source, clock);
    };

    int status = -1;
    const auto where = [&] { return Described(arguments, in, status, streams); };
    try {
        status = Cli::RunCommandLine(arguments, streams, maker);
    } catch (const CallsSpent&) {
        return -1;
    } catch (const std::exception& error) {
        FuzzFail("RunCommandLine throws nothing", QString::fromUtf8(error.what()) + u"\n  "_qs + where());
    } catch (...) {
        FuzzFail("RunCommandLine throws nothing", where());
    }

    // Standard output takes every byte and standard input reads whole, so nothing can fail.
    FuzzRequire(status == Cli::ExitDone || status == Cli::ExitBadArgument, "the run is done or refused", where);
    FuzzRequire(IsValidUtf8(streams.out), "standard output is UTF-8", where);
    FuzzRequire(IsValidUtf8(streams.err), "standard error is UTF-8", where);
    if (status == Cli::ExitBadArgument) {
        FuzzRequire(streams.out.isEmpty(), "a refusal writes nothing to standard output", where);
        FuzzRequire(streams.err.startsWith("vornak") && streams.err.endsWith('\n') && streams.err.count('\n') == 1
                        && !streams.err.contains('\r'),
                    "a refusal writes one line, in the program's name, to standard error", where);
    } else {
        FuzzRequire(streams.err.isEmpty(), "a run that is done writes nothing to standard error", where);
    }
    if (read.help) {
        FuzzRequire(status == Cli::ExitDone && streams.out.startsWith("Usage: vornak ") && streams.out.endsWith('\n'),
                    "help asked for is printed", where);
    }
    return 0;
}
