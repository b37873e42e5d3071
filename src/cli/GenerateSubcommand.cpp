// SPDX-License-Identifier: MIT
#include "cli/GenerateSubcommand.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/StandardOutput.h"
#include "cli/TypeAliases.h"
#include "cli/TypeChoice.h"
#include "cli/WholeNumber.h"
#include "commands/GenerateBatch.h"
#include "commands/PassLenCap.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypes.h"
#include "platform/AnsiCodePage.h"
#include "save/OutputFileStream.h"
#include "save/SaveFileRules.h"

#include <QCommandLineOption>

#include <optional>

namespace Cli {
namespace {

const QString Command = QStringLiteral("generate");

// Lines made and written at a time: enough to keep every core digesting, few enough that
// memory stays flat whatever the count.
constexpr qint64 LinesPerChunk = qint64(16) * 1024;

// A bound no run reaches (years of output).
constexpr qint64 CountLimit = qint64(1) << 53;

// The longest password the window's length field allows.
constexpr auto LongestLength = static_cast<qint64>(Commands::PassLenLimit);

struct GenerateSettings {
    qint64 count = 0;
    Commands::PasswordRequest request;
    bool crlf = false;
    std::optional<QString> outputPath;
};

// Where the lines go: standard output or a file. Write gives ExitDone to go on.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual int Write(QString& lines) = 0;
    virtual int Finish() = 0;
};

class StandardOutputSink final : public LineSink {
public:
    StandardOutputSink(Streams& streams, bool crlf) : streams_(streams), crlf_(crlf) {}

    int Write(QString& lines) override
    {
        bytes_ = lines.toUtf8();
        if (!crlf_)
            bytes_.removeIf([](char c) { return c == '\r'; });
        return WriteOrReport(streams_, bytes_, Command);
    }
    int Finish() override { return ExitDone; }

private:
    Streams& streams_;
    bool crlf_;
    QByteArray bytes_;
};

class FileSink final : public LineSink {
public:
    FileSink(Streams& streams, const QString& path, bool crlf)
        : streams_(streams)
        , target_(Save::SaveTargetForPath(path))
        , crlf_(crlf)
        , file_(target_.path, target_.format, Platform::SystemAnsiCodePage())
    {
    }

    int Open() { return Report(file_.Open()); }
    int Write(QString& lines) override
    {
        if (!crlf_)
            lines.removeIf([](QChar c) { return c == u'\r'; });
        return Report(file_.Write(lines));
    }
    int Finish() override { return Report(file_.Commit()); }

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
    bool crlf_;
    Save::OutputFileStream file_;
};

// The settings, or the bad-argument status after its message.
std::optional<GenerateSettings> ReadSettings(const QCommandLineParser& parser, Streams& streams)
{
    const QCommandLineOption& type = GenerateSubcommand::TypeOption;
    const QCommandLineOption& length = GenerateSubcommand::LengthOption;
    const QCommandLineOption& count = GenerateSubcommand::CountOption;
    const QCommandLineOption& md5 = GenerateSubcommand::Md5Option;
    const QCommandLineOption& crlf = GenerateSubcommand::CrlfOption;
    const QCommandLineOption& output = GenerateSubcommand::OutputOption;
    if (!parser.positionalArguments().isEmpty()) {
        RefuseArgument(
            streams, Command,
            QStringLiteral("unexpected argument %1; generate takes only options (see 'vornak generate --help')")
                .arg(QuotedArgument(parser.positionalArguments().front())));
        return std::nullopt;
    }

    GenerateSettings settings;
    settings.request.type = Kernel::PassTypeDefault;
    if (parser.isSet(type)) {
        const TypeChoice choice = ChooseType(parser.value(type));
        if (!choice.type) {
            RefuseArgument(streams, Command, choice.problem);
            return std::nullopt;
        }
        settings.request.type = *choice.type;
    }

    settings.request.lengthText = QString::fromLatin1(Kernel::RandomLengthText);
    if (parser.isSet(length)) {
        const QString text = parser.value(length);
        const std::optional<qint64> number = ReadWholeNumber(text, LongestLength);
        if (text != settings.request.lengthText && (!number || *number < 1)) {
            RefuseArgument(streams, Command,
                           QStringLiteral("--length %1 is not a length; give a whole number from 1 to %2, or '%3' "
                                          "for a length from the type's range")
                               .arg(QuotedArgument(text))
                               .arg(LongestLength)
                               .arg(settings.request.lengthText));
            return std::nullopt;
        }
        if (number)
            settings.request.lengthText = QString::number(*number);
    }

    settings.count = 5;
    if (parser.isSet(count)) {
        const QString text = parser.value(count);
        const std::optional<qint64> number = ReadWholeNumber(text, CountLimit);
        if (!number) {
            RefuseArgument(streams, Command,
                           QStringLiteral("--count %1 is not a number of passwords; give a whole number from 0 to %2")
                               .arg(QuotedArgument(text))
                               .arg(CountLimit));
            return std::nullopt;
        }
        settings.count = *number;
    }

    settings.request.withDigest = parser.isSet(md5);
    settings.crlf = parser.isSet(crlf);
    if (parser.isSet(output)) {
        if (parser.value(output).isEmpty()) {
            RefuseArgument(streams, Command, QStringLiteral("--output '' names no file"));
            return std::nullopt;
        }
        settings.outputPath = parser.value(output);
    }
    return settings;
}

int WriteLines(const GenerateSettings& settings, LineSink& sink, const Commands::PasswordMaker& makePassword)
{
    for (qint64 done = 0; done < settings.count;) {
        const qint64 lines = std::min(LinesPerChunk, settings.count - done);
        QString text = Commands::GenerateBatch(QString(), lines, settings.request, makePassword).text;
        if (const int status = sink.Write(text); status != ExitDone)
            return status;
        done += lines;
    }
    return sink.Finish();
}

} // namespace

const QCommandLineOption GenerateSubcommand::TypeOption(
    QStringLiteral("type"),
    QStringLiteral("the type's position 0 to 5, its alias, or its name or the start of one, in any case (see 'vornak "
                   "types'); default 4, \"C2 specifications\""),
    QStringLiteral("N|NAME"));
const QCommandLineOption GenerateSubcommand::LengthOption(
    QStringLiteral("length"),
    QStringLiteral("the length, a whole number from 1 to 128; \"#\" draws it from the type's range; default \"#\""),
    QStringLiteral("N|#"));
const QCommandLineOption
    GenerateSubcommand::CountOption(QStringLiteral("count"),
                                    QStringLiteral("how many passwords, a whole number from 0 up; default 5"),
                                    QStringLiteral("N"));
const QCommandLineOption
    GenerateSubcommand::Md5Option(QStringLiteral("md5"),
                                  QStringLiteral("follow each password by two tabs and MD5:[its digest]"));
const QCommandLineOption
    GenerateSubcommand::CrlfOption(QStringLiteral("crlf"),
                                   QStringLiteral("end the lines in CR LF, as the window does, instead of LF"));
const QCommandLineOption GenerateSubcommand::OutputOption(
    QStringLiteral("output"),
    QStringLiteral("write to FILE instead, replacing it whole: an RTF document when the name contains \".rtf\", "
                   "otherwise text in the locale's code page"),
    QStringLiteral("FILE"));

GenerateSubcommand::GenerateSubcommand()
    : Subcommand({QStringLiteral("generate"),
                  QStringLiteral("print passwords, one a line, or write them to a file"),
                  QString(),
                  QStringLiteral("Prints passwords, one a line."),
                  {
                      {TypeOption, TypeWords()},
                      // '#' quoted: unquoted, a shell reads the rest of the line as a comment.
                      {LengthOption, {"'#'", "8", "12", "16", "20", "32", "64", "128"}},
                      {CountOption, {}},
                      {Md5Option, {}},
                      {CrlfOption, {}},
                      {OutputOption, {}},
                  }})
{
}

int GenerateSubcommand::Run(const QCommandLineParser& parser, Streams& streams,
                            const Commands::PasswordMaker& makePassword) const
{
    const std::optional<GenerateSettings> settings = ReadSettings(parser, streams);
    if (!settings)
        return ExitBadArgument;

    if (!settings->outputPath) {
        StandardOutputSink sink(streams, settings->crlf);
        return WriteLines(*settings, sink, makePassword);
    }
    FileSink sink(streams, *settings->outputPath, settings->crlf);
    if (const int status = sink.Open(); status != ExitDone)
        return status;
    return WriteLines(*settings, sink, makePassword);
}

} // namespace Cli
