// SPDX-License-Identifier: MIT
#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/Subcommands.h"
#include "cli/TypeChoice.h"
#include "cli/WriteOrReport.h"
#include "commands/GenerateBatch.h"
#include "commands/ParseAmount.h"
#include "commands/PassLenCap.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"
#include "platform/AnsiCodePage.h"
#include "save/OutputFileStream.h"
#include "save/SaveFileRules.h"

#include <QCommandLineOption>
#include <QLocale>

#include <optional>

namespace Cli {
namespace {

constexpr const char* GenerateHelp
    = "Usage: vornak generate [--type N|NAME] [--length TEXT] [--count N] [--md5] [--crlf] [--output FILE]\n"
      "Prints passwords, one a line.\n"
      "\n"
      "  --type N|NAME   the type's position 0 to 5, or its name or the start of it, in any\n"
      "                  case (see 'vornak types'); default 4, \"C2 specifications\"\n"
      "  --length TEXT   the length, read by the number the text begins with and held at\n"
      "                  128; \"#\" draws it from the type's range; default \"#\"\n"
      "  --count N       how many passwords, a number in the locale's form; default 5\n"
      "  --md5           follow each password by two tabs and MD5:[its digest]\n"
      "  --crlf          end the lines in CR LF, as the window does, instead of LF\n"
      "  --output FILE   write to FILE instead, replacing it whole: an RTF document when the\n"
      "                  name contains \".rtf\", otherwise text in the locale's code page\n"
      "  -h, --help      show this help\n";

const QString Command = QStringLiteral("generate");

// A bound no run reaches (years of output), below which every count is exact.
constexpr qint64 CountLimit = qint64(1) << 53;

// What one generate command line asks for.
struct GenerateOptions {
    qint64 count = 0;
    Commands::PasswordRequest request;
    bool crlf = false;
    std::optional<QString> outputPath;
};

// The batch's bytes to standard output, chunk by chunk as they are made.
class StandardOutputSink final : public Commands::BatchByteSink {
public:
    explicit StandardOutputSink(Streams& streams) : streams_(streams) {}

    bool Take(QByteArrayView lines) override
    {
        status_ = WriteOrReport(streams_, lines, Command);
        return status_ == ExitDone;
    }
    int Finish() { return status_; }

private:
    Streams& streams_;
    int status_ = ExitDone;
};

// The batch's text to a file, replaced whole at the end.
class FileSink final : public Commands::BatchTextSink {
public:
    FileSink(Streams& streams, const QString& path)
        : streams_(streams)
        , target_(Save::SaveTargetForPath(path))
        , file_(target_.path, target_.format, Platform::SystemAnsiCodePage())
    {
    }

    int Open() { return Report(file_.Open()); }
    bool Take(QStringView lines) override
    {
        status_ = Report(file_.Write(lines));
        return status_ == ExitDone;
    }
    int Finish() { return status_ == ExitDone ? Report(file_.Commit()) : status_; }

private:
    int Report(const std::optional<Save::WriteFailure>& failure)
    {
        if (!failure)
            return ExitDone;
        streams_.WriteErr((MessagePrefix(Command)
                           + QStringLiteral("cannot write %1: %2").arg(QuotedPath(target_.path), failure->reason)
                           + u'\n')
                              .toLocal8Bit());
        return ExitOutputFailed;
    }

    Streams& streams_;
    Save::SaveTarget target_;
    Save::OutputFileStream file_;
    int status_ = ExitDone;
};

// What the command line asks for, or the bad-argument status after its message.
std::optional<GenerateOptions> ReadOptions(const QCommandLineParser& parser, const QCommandLineOption& type,
                                           const QCommandLineOption& length, const QCommandLineOption& count,
                                           const QCommandLineOption& md5, const QCommandLineOption& crlf,
                                           const QCommandLineOption& output, Streams& streams)
{
    if (!parser.positionalArguments().isEmpty()) {
        RefuseArgument(
            streams, Command,
            QStringLiteral("unexpected argument %1; generate takes only options (see 'vornak generate --help')")
                .arg(QuotedArgument(parser.positionalArguments().front())));
        return std::nullopt;
    }

    GenerateOptions options;
    options.request.type = Kernel::StartUpPassType;
    if (parser.isSet(type)) {
        const TypeChoice choice = ChooseType(parser.value(type));
        if (!choice.type) {
            RefuseArgument(streams, Command, choice.problem);
            return std::nullopt;
        }
        options.request.type = *choice.type;
    }

    options.request.lengthText = parser.isSet(length) ? Commands::CapPassLen(parser.value(length))
                                                      : QString::fromLatin1(Kernel::RandomLengthText);

    options.count = 5;
    if (parser.isSet(count)) {
        const QString text = parser.value(count);
        const Commands::ParsedAmount amount = Commands::ParseAmount(text, QLocale::system(), CountLimit);
        if (!amount.ok()) {
            const QString problem = amount.problem == Commands::AmountProblem::AboveLimit
                ? QStringLiteral("--count %1 is more than %2 passwords").arg(QuotedArgument(text)).arg(CountLimit)
                : QStringLiteral("--count %1 is not a number; give a whole number of passwords, such as 5")
                      .arg(QuotedArgument(text));
            RefuseArgument(streams, Command, problem);
            return std::nullopt;
        }
        options.count = amount.count;
    }

    options.request.withDigest = parser.isSet(md5);
    options.crlf = parser.isSet(crlf);
    if (parser.isSet(output)) {
        if (parser.value(output).isEmpty()) {
            RefuseArgument(streams, Command, QStringLiteral("--output '' names no file"));
            return std::nullopt;
        }
        options.outputPath = parser.value(output);
    }
    return options;
}

template <class Sink>
int WriteLines(const GenerateOptions& options, Sink& sink, const Commands::PasswordMaker& makePassword)
{
    const Commands::LineEnd end = options.crlf ? Commands::LineEnd::CrLf : Commands::LineEnd::Lf;
    Commands::GenerateBatchInto(sink, options.count, options.request, end, makePassword);
    return sink.Finish();
}

} // namespace

int RunGenerate(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword)
{
    QCommandLineParser parser;
    const QCommandLineOption type(QStringLiteral("type"), QString(), QStringLiteral("N|NAME"));
    const QCommandLineOption length(QStringLiteral("length"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption count(QStringLiteral("count"), QString(), QStringLiteral("N"));
    const QCommandLineOption md5(QStringLiteral("md5"));
    const QCommandLineOption crlf(QStringLiteral("crlf"));
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    if (!ParseOrRefuse(parser, {type, length, count, md5, crlf, output, help}, arguments, streams, Command))
        return ExitBadArgument;
    if (parser.isSet(help))
        return WriteOrReport(streams, QByteArrayView(GenerateHelp), Command);

    const std::optional<GenerateOptions> options = ReadOptions(parser, type, length, count, md5, crlf, output, streams);
    if (!options)
        return ExitBadArgument;

    if (!options->outputPath) {
        StandardOutputSink sink(streams);
        return WriteLines(*options, sink, makePassword);
    }
    FileSink sink(streams, *options->outputPath);
    if (const int status = sink.Open(); status != ExitDone)
        return status;
    return WriteLines(*options, sink, makePassword);
}

} // namespace Cli
