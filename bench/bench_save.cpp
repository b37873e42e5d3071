// SPDX-License-Identifier: MIT
// Saving 1,000,000 digested lines as text and as RTF, beside a raw write of the same bytes:
// the writers' own cost over the file system's. Every write ends in fsync, as a save does.
#include "BenchMain.h"
#include "commands/GenerateBatch.h"
#include "commands/PasswordMaker.h"
#include "generator/PassTypeTable.h"
#include "platform/AnsiCodePage.h"
#include "save/OutputFileStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int Page = 1252;
constexpr qint64 Lines = 1'000'000;

// The lines are generated on the first call and then shared by reference, so each benchmark
// fetches them before its loop and generation stays out of the timed part.
const QString& DigestedLines()
{
    static const QString text = [] {
        return Commands::GenerateBatch(QString(), Lines, {Kernel::StartUpPassType, QStringLiteral("#"), true},
                                       Commands::SystemPasswordMaker())
            .text;
    }();
    return text;
}

QString TargetPath(const char* name)
{
    // One directory serves the whole process and is removed with its files when statics are
    // destroyed at exit. The template is a relative path, so the directory is made under the
    // current working directory, and it is that file system which gets measured.
    static QTemporaryDir dir(QStringLiteral("bench_save-XXXXXX"));
    return dir.filePath(QString::fromLatin1(name));
}

// The bytes an RTF save of the lines writes, read back from one save.
const QByteArray& SavedRtfBytes()
{
    static const QByteArray bytes = [] {
        const QString path = TargetPath("once.rtf");
        QFile file(path);
        // A result that tests true means the save failed. The file is opened only after a
        // successful save, since || stops at the first true operand.
        if (Save::WriteOutputFile(path, DigestedLines(), Save::SaveFormat::Rtf, Page)
            || !file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot make the benchmark's RTF bytes");
        return file.readAll();
    }();
    return bytes;
}

// open, write, fsync and close: what a save's bytes cost without any encoding.
void RawWrite(const QString& path, const QByteArray& bytes)
{
    // O_TRUNC empties the file left by the previous iteration, so every pass writes the full
    // length from the start.
    const int descriptor = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot open the benchmark's file");
    qsizetype written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked: if 40 of 100 go out, the next call starts at
        // offset 40 and asks for 60. A return of 0 also ends the loop, which would otherwise never
        // advance.
        const ssize_t now = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (now <= 0)
            throw std::runtime_error("cannot write the benchmark's file");
        written += now;
    }
    ::fsync(descriptor);
    ::close(descriptor);
}

void SaveText(benchmark::State& state)
{
    const QString& text = DigestedLines();
    const QString path = TargetPath("save.txt");
    for (auto _ : state) {
        if (Save::WriteOutputFile(path, text, Save::SaveFormat::PlainText, Page))
            state.SkipWithError("the text save failed");
    }
    // Counts the text's UTF-16 units, not the size of the file written.
    state.SetBytesProcessed(state.iterations() * text.size());
}

void SaveRtf(benchmark::State& state)
{
    const QString& text = DigestedLines();
    const QString path = TargetPath("save.rtf");
    for (auto _ : state) {
        if (Save::WriteOutputFile(path, text, Save::SaveFormat::Rtf, Page))
            state.SkipWithError("the RTF save failed");
    }
    // Asked for after the loop, so the extra save that may be needed to get these bytes is not
    // timed.
    state.SetBytesProcessed(state.iterations() * SavedRtfBytes().size());
}

void RawWriteOfTextBytes(benchmark::State& state)
{
    // Encoded once before the loop, which leaves only file system work in the timing.
    const QByteArray bytes = Platform::ToAnsiBytes(DigestedLines(), Page);
    const QString path = TargetPath("raw.txt");
    for (auto _ : state)
        RawWrite(path, bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void RawWriteOfRtfBytes(benchmark::State& state)
{
    const QByteArray& bytes = SavedRtfBytes();
    const QString path = TargetPath("raw.rtf");
    for (auto _ : state)
        RawWrite(path, bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

// Real time, because waiting in fsync uses almost no CPU time and would otherwise hardly count.
BENCHMARK(RawWriteOfTextBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawWriteOfRtfBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveRtf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lines hold generated passwords, so the random source has to be ready before the first
// benchmark asks for them.
int main(int argc, char** argv) { return RunPasswordBenchmarks(argc, argv); }
