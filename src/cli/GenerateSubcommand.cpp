// SPDX-License-Identifier: MIT
#include "cli/GenerateSubcommand.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/GenerateOptions.h"
#include "cli/HashFormats.h"
#include "cli/HelpLayout.h"
#include "cli/OutputSink.h"
#include "cli/PasswordRows.h"
#include "cli/PasswordRule.h"
#include "cli/ProgressLine.h"
#include "cli/Refusal.h"
#include "cli/RowLayout.h"
#include "cli/RuleBits.h"
#include "cli/TypeAliases.h"
#include "cli/UserNames.h"
#include "commands/GenerateBatch.h"
#include "platform/InterruptRequest.h"
#include "platform/WipeMemory.h"
#include "save/SaveFileRules.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace Cli {
namespace {

// Rows made and written at a time: enough to keep every core hashing, few enough that
// memory stays flat whatever the count.
constexpr qint64 RowsPerChunk = qint64(16) * 1024;

std::unique_ptr<OutputSink> SinkFor(const GenerateOptions& settings, Streams& streams, const QString& command)
{
    if (!settings.outputPath || *settings.outputPath == QLatin1String(Save::StandardOutputName))
        return StandardOutputSink(streams, command);
    // The window's own layout is saved as the window saves it; the others are for other
    // programs, which read UTF-8.
    if (settings.layout == RowLayout::Lines)
        return WindowFileSink(streams, command, *settings.outputPath);
    return Utf8FileSink(streams, command, *settings.outputPath);
}

// The bytes of --users: the file's, or standard input's for "-"; nothing after the message
// of a failure.
std::optional<QByteArray> ReadUsersFile(const QString& path, Streams& streams, const QString& command)
{
    if (path == QLatin1String("-")) {
        ReadResult input = streams.ReadAllIn();
        if (input.failure.isEmpty())
            return std::move(input.bytes);
        streams.WriteErr(
            (MessagePrefix(command) + QStringLiteral("cannot read standard input: ") + input.failure + u'\n')
                .toLocal8Bit());
        return std::nullopt;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    streams.WriteErr((MessagePrefix(command)
                      + QStringLiteral("cannot read %1: %2").arg(QuotedPath(path), file.errorString()) + u'\n')
                         .toLocal8Bit());
    return std::nullopt;
}

// Whether the lines are the window's batch: its layout, no names, no rule, and no hash but
// its digest, which the batch computes as the window writes it.
bool IsWindowBatch(const GenerateOptions& settings)
{
    const QList<HashFormat>& formats = settings.hashes.formats;
    return settings.layout == RowLayout::Lines && !settings.usersPath && settings.rule.IsEmpty()
        && (formats.isEmpty() || formats == QList<HashFormat>{HashFormat::Md5});
}

// The batch's chunks into the sink, in the form it takes without converting them; the status
// of the write that failed is kept for the end.
class ChunksIntoSink final : public Commands::BatchByteSink, public Commands::BatchTextSink {
public:
    explicit ChunksIntoSink(OutputSink& sink) : sink_(sink) {}

    bool Take(QByteArrayView lines) override { return Kept(sink_.WriteUtf8(lines)); }
    bool Take(QStringView lines) override { return Kept(sink_.Write(lines)); }
    int Status() const { return status_; }

private:
    bool Kept(int status)
    {
        status_ = status;
        return status == ExitDone;
    }

    OutputSink& sink_;
    int status_ = ExitDone;
};

// Tells the progress line, if any, how far the batch is, and stops the batch once a signal
// asks to. Called one call at a time, so the count told so far needs no lock.
class ProgressOrSignal final : public Commands::BatchProgress {
public:
    explicit ProgressOrSignal(ProgressLine* line) : line_(line) {}

    bool Advance(qint64 done, qint64) override
    {
        if (line_) {
            line_->Advance(done - told_);
            told_ = done;
        }
        return !Platform::InterruptWatch::Requested();
    }

private:
    ProgressLine* line_;
    qint64 told_ = 0;
};

// The window's batch straight into the sink, on every core the system gives a thread for.
// Returns ExitDone, the sink's failure, or ExitAfterSignal and the signal's number once a
// signal asks to stop.
int WriteBatch(const GenerateOptions& settings, const Commands::PasswordMaker& makePassword, OutputSink& sink,
               ProgressLine* progress)
{
    Commands::PasswordRequest request = settings.request;
    request.withDigest = !settings.hashes.formats.isEmpty();
    const Commands::LineEnd end = settings.crlf ? Commands::LineEnd::CrLf : Commands::LineEnd::Lf;
    ChunksIntoSink chunks(sink);
    ProgressOrSignal told(progress);
    const Commands::BatchRun run = sink.TakesUtf8()
        ? Commands::GenerateBatchInto(static_cast<Commands::BatchByteSink&>(chunks), settings.count, request, end,
                                      makePassword, &told)
        : Commands::GenerateBatchInto(static_cast<Commands::BatchTextSink&>(chunks), settings.count, request, end,
                                      makePassword, &told);
    // The sink's failure first: one that refuses the last chunk does not count as a stop.
    if (chunks.Status() != ExitDone)
        return chunks.Status();
    if (!run.stopped)
        return ExitDone;
    return ExitAfterSignal + Platform::InterruptWatch::Signal();
}

// The rows' passwords wiped however the writing ends.
class WipedRows {
public:
    WipedRows() = default;
    ~WipedRows()
    {
        for (PasswordRow& row : rows_)
            Platform::WipeUnsharedText(row.password);
    }
    WipedRows(const WipedRows&) = delete;
    WipedRows& operator=(const WipedRows&) = delete;

    std::vector<PasswordRow>& Rows() { return rows_; }

private:
    std::vector<PasswordRow> rows_;
};

// Makes, hashes, lays out and writes the rows a chunk at a time. Returns ExitDone, the sink's
// failure, or ExitAfterSignal and the signal's number once a signal asks to stop.
int WriteRows(const GenerateOptions& settings, const QStringList& names, const Commands::PasswordMaker& makePassword,
              OutputSink& sink, ProgressLine* progress)
{
    const auto stopped = [] { return Platform::InterruptWatch::Requested(); };
    const bool hashed = !settings.hashes.formats.isEmpty();
    const std::function<void()> rowHashed = progress && hashed
        ? std::function<void()>([progress] { progress->Advance(1); })
        : std::function<void()>();
    const QString lineEnd = settings.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const bool withNames = settings.usersPath.has_value();
    const RowsLayOut layOut = [&](std::span<const PasswordRow> piece, bool first) {
        return LaidOut(settings.layout, piece, settings.hashes.formats, withNames, first, lineEnd);
    };

    WipedRows wiped;
    std::vector<PasswordRow>& rows = wiped.Rows();
    qint64 done = 0;
    // With names, once even for none: the header of an empty list.
    do {
        const auto size = static_cast<std::size_t>(std::min(RowsPerChunk, settings.count - done));
        rows.resize(size);
        // On this thread, in order: the password source is not shared between threads.
        for (std::size_t i = 0; i < size; ++i) {
            if (withNames)
                rows[i].name = names[qsizetype(done) + qsizetype(i)];
            Platform::WipeUnsharedText(rows[i].password);
            rows[i].password = makePassword(settings.request.type, settings.request.lengthText);
        }
        QString text = HashAndLayOut(rows, settings.hashes, layOut, done == 0, stopped, rowHashed);
        if (stopped()) {
            Platform::WipeUnsharedText(text);
            return ExitAfterSignal + Platform::InterruptWatch::Signal();
        }
        if (progress && !hashed)
            progress->Advance(qint64(size));
        const int status = sink.Write(text);
        Platform::WipeUnsharedText(text);
        if (status != ExitDone)
            return status;
        done += qint64(size);
    } while (done < settings.count);
    return ExitDone;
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
const QCommandLineOption GenerateSubcommand::ExcludeOption(
    QStringLiteral("exclude"),
    QStringLiteral("leave the characters of CHARS out of the type's; a password with one is drawn again, so each is "
                   "as likely as before among those left"),
    QStringLiteral("CHARS"));
const QCommandLineOption GenerateSubcommand::ExcludeSimilarOption(
    QStringLiteral("exclude-similar"),
    QStringLiteral("leave out the look-alikes I l 1 | O 0 o and the quote marks ' \" `"));
const QCommandLineOption GenerateSubcommand::EveryClassOption(
    QStringLiteral("every-class"),
    QStringLiteral("make only passwords that hold a character of each class the type draws from: lower-case and "
                   "upper-case letters, digits, others; the rest are drawn again"));
const QCommandLineOption GenerateSubcommand::Md5Option(
    QStringLiteral("md5"),
    QStringLiteral("follow each password by two tabs and MD5:[its digest]; the same as --hash md5"));
const QCommandLineOption GenerateSubcommand::CrlfOption(
    QStringLiteral("crlf"),
    QStringLiteral("end the lines in CR LF, as the window does, instead of LF (CSV's always end so; refused for "
                   "chpasswd and htpasswd)"));
const QCommandLineOption GenerateSubcommand::HashOption(
    QStringLiteral("hash"),
    QStringLiteral("follow each password by its hash in FORMAT, one column per --hash, computed on every core: md5 "
                   "(the window's digest), yescrypt, sha512crypt or bcrypt (crypt(3) strings for /etc/shadow and "
                   "chpasswd -e; bcrypt as $2y$ for htpasswd), argon2id (libsodium's $argon2id$ string) or ssha "
                   "(LDAP's {SSHA}); each under a fresh salt"),
    QStringLiteral("FORMAT"));
const QCommandLineOption GenerateSubcommand::HashCostOption(
    QStringLiteral("hash-cost"),
    QStringLiteral("the cost of the hashes that have one instead of their default: yescrypt 1 to 11, sha512crypt's "
                   "rounds 1000 up, bcrypt 4 to 31, argon2id's passes 1 up (at 64 MiB each)"),
    QStringLiteral("N"));
const QCommandLineOption GenerateSubcommand::UsersOption(
    QStringLiteral("users"),
    QStringLiteral("pair each name of FILE (UTF-8, one a line; - for standard input) with a fresh password, in "
                   "order; the count is the number of names. A name that is empty, given twice, or holds a control "
                   "character or the format's separator is refused with its line number"),
    QStringLiteral("FILE"));
const QCommandLineOption GenerateSubcommand::FormatOption(
    QStringLiteral("format"),
    QStringLiteral("the layout: lines (the window's, the default), tsv or csv (RFC 4180, CR LF) with a header row, "
                   "jsonl (one JSON object a line), chpasswd (name:password, or name:hash with one crypt --hash, "
                   "for chpasswd -e), htpasswd (name:hash, bcrypt unless another crypt --hash is given); all but "
                   "lines are written in UTF-8"),
    QStringLiteral("FORMAT"));
const QCommandLineOption GenerateSubcommand::OutputOption(
    QStringLiteral("output"),
    QStringLiteral("write to FILE instead, replacing it whole once every line is made (a new file is the user's "
                   "alone): --format lines as the window saves, an RTF document when the name contains \".rtf\", "
                   "otherwise text in the locale's code page; the other formats in UTF-8"),
    QStringLiteral("FILE"));

GenerateSubcommand::GenerateSubcommand()
    : Subcommand(
        {QStringLiteral("generate"),
         QStringLiteral("print passwords, one a line, or write them to a file"),
         QString(),
         QStringLiteral("Prints passwords, one a line. With the type, length and rule options before --help, this "
                        "help ends by saying how many bits a password of them carries."),
         {
             {TypeOption, TypeWords()},
             // '#' quoted: unquoted, a shell reads the rest of the line as a comment.
             {LengthOption, {"'#'", "8", "12", "16", "20", "32", "64", "128"}},
             {CountOption, {}},
             {ExcludeOption, {}},
             {ExcludeSimilarOption, {}},
             {EveryClassOption, {}},
             {Md5Option, {}},
             {HashOption, HashFormatNames()},
             {HashCostOption, {}},
             {UsersOption, {}},
             {FormatOption, RowLayoutNames()},
             {CrlfOption, {}},
             {OutputOption, {}},
         }})
{
}

QString GenerateSubcommand::HelpFooter(const QCommandLineParser& parser) const
{
    const ReadSettings read = ReadGenerateOptions(parser);
    if (!read.settings)
        return {};
    return u'\n'
        + Wrapped(QStringLiteral("With these options a password carries %1.").arg(BitsText(read.settings->strength)));
}

int GenerateSubcommand::Run(const QCommandLineParser& parser, Streams& streams,
                            const Commands::PasswordMaker& makePassword) const
{
    const ReadSettings read = ReadGenerateOptions(parser);
    if (!read.settings)
        return RefuseArgument(streams, Name(), read.problem);
    GenerateOptions settings = *read.settings;
    const Commands::PasswordMaker makeRuled = RuledMaker(makePassword, settings.rule);

    QStringList names;
    if (settings.usersPath) {
        const std::optional<QByteArray> bytes = ReadUsersFile(*settings.usersPath, streams, Name());
        if (!bytes)
            return ExitOutputFailed;
        const UserNames users = ReadUserNames(*bytes, InfoOf(settings.layout));
        if (!users.problem.isEmpty())
            return RefuseArgument(streams, Name(),
                                  QStringLiteral("--users %1, %2").arg(QuotedPath(*settings.usersPath), users.problem));
        names = users.names;
        settings.count = names.size();
    }

    // From here a signal only asks to stop: before, nothing was begun that it could leave
    // half done, and reading --users from a terminal must stay interruptible.
    const Platform::InterruptWatch interrupts;
    std::optional<ProgressLine> progress;
    if (streams.ErrIsTerminal())
        progress.emplace(streams, Name(), settings.count, SteadyMilliseconds);
    StreamsBesideProgress messages(streams, progress ? &*progress : nullptr);
    const std::unique_ptr<OutputSink> sink = SinkFor(settings, messages, Name());
    if (const int status = sink->Open(); status != ExitDone)
        return status;
    ProgressLine* const shown = progress ? &*progress : nullptr;
    if (const int status = IsWindowBatch(settings) ? WriteBatch(settings, makePassword, *sink, shown)
                                                   : WriteRows(settings, names, makeRuled, *sink, shown);
        status != ExitDone) {
        if (status > ExitAfterSignal)
            messages.WriteErr(
                (MessagePrefix(Name()) + QStringLiteral("stopped by a signal")
                 + (settings.outputPath ? QStringLiteral("; %1 is left as it was").arg(QuotedPath(*settings.outputPath))
                                        : QString())
                 + u'\n')
                    .toLocal8Bit());
        return status;
    }
    if (progress)
        progress->Clear();
    return sink->Finish();
}

} // namespace Cli
