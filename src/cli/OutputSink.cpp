// SPDX-License-Identifier: MIT
#include "cli/OutputSink.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/WriteOrReport.h"
#include "platform/AnsiCodePage.h"
#include "platform/WipeMemory.h"
#include "save/OutputFileStream.h"
#include "save/RemoveOnSignals.h"
#include "save/ReplaceFile.h"
#include "save/SaveFileRules.h"

#include <csignal>
#include <optional>

namespace Cli {
namespace {

// Text converted to UTF-8 for a write, wiped once written.
class Utf8Copy {
public:
    explicit Utf8Copy(QStringView text) : bytes_(text.toUtf8()) {}
    ~Utf8Copy() { Platform::WipeUnsharedBytes(bytes_); }
    // A copy would share its buffer with the first object through Qt's implicit sharing, so the
    // bytes are kept to one owner, whose destructor wipes them.
    Utf8Copy(const Utf8Copy&) = delete;
    Utf8Copy& operator=(const Utf8Copy&) = delete;

    // The reference is good only while this object lives. The sinks use it within the expression
    // that makes the copy, so the wipe comes after the write has returned.
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// UTF-8 converted to text for a write, wiped once written.
class TextCopy {
public:
    explicit TextCopy(QByteArrayView bytes) : text_(QString::fromUtf8(bytes)) {}
    ~TextCopy() { Platform::WipeUnsharedText(text_); }
    TextCopy(const TextCopy&) = delete;
    TextCopy& operator=(const TextCopy&) = delete;

    // As with Utf8Copy, the text must not be used past the life of this object.
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Has nothing to open or commit, so Open and Finish just succeed, and both kinds of write end in
// WriteOrReport. The Streams are held by reference and must outlive the sink, as in the file sinks
// below.
class StandardOutput final : public OutputSink {
public:
    StandardOutput(Streams& streams, QString command) : streams_(streams), command_(std::move(command)) {}

    int Open() override { return ExitDone; }
    int Write(QStringView text) override { return WriteUtf8(Utf8Copy(text).Bytes()); }
    int WriteUtf8(QByteArrayView bytes) override { return WriteOrReport(streams_, bytes, command_); }
    bool TakesUtf8() const override { return true; }
    int Finish() override { return ExitDone; }

private:
    Streams& streams_;
    QString command_;
};

// A run ended by a signal that the interrupt watch does not take (it stops Ctrl+C and SIGTERM
// between rows), or by a fault, must not leave a temporary file full of passwords behind.
void RemoveTemporaryFileOnAbruptEnd()
{
#ifndef Q_OS_WIN // Windows has neither these signals nor their handlers (save/ReplaceFile.h).
    Save::RemoveTemporaryFilesOnSignals({SIGHUP, SIGQUIT});
    Save::RemoveTemporaryFilesOnFaults();
#endif
}

// The one message of a file that cannot be written.
int Report(Streams& streams, const QString& command, const QString& path,
           const std::optional<Save::WriteFailure>& failure)
{
    // No failure means success, so the sinks can pass the result of each file operation straight
    // in and return what comes out.
    if (!failure)
        return ExitDone;
    streams.WriteErr(
        (MessagePrefix(command) + QStringLiteral("cannot write %1: %2").arg(QuotedPath(path), failure->reason) + u'\n')
            .toLocal8Bit());
    return ExitOutputFailed;
}

// Writes through an OutputFileStream in the format and at the path that SaveTargetForPath chose;
// messages name that path too. Text goes to the stream as UTF-16, so this is the sink for which
// UTF-8 means an extra conversion.
class WindowFile final : public OutputSink {
public:
    WindowFile(Streams& streams, QString command, const QString& path)
        : streams_(streams)
        , command_(std::move(command))
        , target_(Save::SaveTargetForPath(path))
        , file_(target_.path, target_.format, Platform::SystemAnsiCodePage())
    {
    }

    int Open() override
    {
        // Comes before the file is opened, so that the handlers are in place by the time there is
        // a temporary file to remove.
        RemoveTemporaryFileOnAbruptEnd();
        return Report(streams_, command_, target_.path, file_.Open());
    }
    int Write(QStringView text) override { return Report(streams_, command_, target_.path, file_.Write(text)); }
    // The temporary TextCopy lives until Write has returned, then wipes its text.
    int WriteUtf8(QByteArrayView bytes) override { return Write(TextCopy(bytes).Text()); }
    bool TakesUtf8() const override { return false; }
    // The target is replaced only here; a run that stops before Finish leaves the old file as it
    // was.
    int Finish() override { return Report(streams_, command_, target_.path, file_.Commit()); }

private:
    Streams& streams_;
    QString command_;
    // Must stay declared before file_: members are built in order of declaration, and file_ is
    // built from this one's path and format.
    Save::SaveTarget target_;
    Save::OutputFileStream file_;
};

// Writes UTF-8 through a FileReplacement, whatever the file's name. Text is converted into a wiped
// copy first, while bytes go through as they are.
class Utf8File final : public OutputSink {
public:
    Utf8File(Streams& streams, QString command, QString path)
        : streams_(streams)
        , command_(std::move(command))
        , path_(std::move(path))
        , file_(path_)
    {
    }

    int Open() override
    {
        RemoveTemporaryFileOnAbruptEnd();
        return Report(streams_, command_, path_, file_.Open());
    }
    int Write(QStringView text) override
    {
        return Report(streams_, command_, path_, file_.Write(Utf8Copy(text).Bytes()));
    }
    // Bytes the file's write takes without a copy: they stay the caller's.
    int WriteUtf8(QByteArrayView bytes) override
    {
        // fromRawData only points at the caller's bytes, which must stay valid and unchanged until
        // Write returns.
        return Report(streams_, command_, path_, file_.Write(QByteArray::fromRawData(bytes.data(), bytes.size())));
    }
    bool TakesUtf8() const override { return true; }
    int Finish() override { return Report(streams_, command_, path_, file_.Commit()); }

private:
    Streams& streams_;
    QString command_;
    // Declared before file_, which is built from this member because the constructor's path has
    // been moved from by then.
    QString path_;
    Save::FileReplacement file_;
};

} // namespace

std::unique_ptr<OutputSink> StandardOutputSink(Streams& streams, const QString& command)
{
    // The sink comes back unopened: the caller calls Open, then writes, then Finish, and stops at
    // the first status other than ExitDone.
    return std::make_unique<StandardOutput>(streams, command);
}

std::unique_ptr<OutputSink> WindowFileSink(Streams& streams, const QString& command, const QString& path)
{
    return std::make_unique<WindowFile>(streams, command, path);
}

std::unique_ptr<OutputSink> Utf8FileSink(Streams& streams, const QString& command, const QString& path)
{
    return std::make_unique<Utf8File>(streams, command, path);
}

} // namespace Cli
