// SPDX-License-Identifier: MIT
#include "commands/GenerateBatch.h"

#include "commands/LineWriter.h"
#include "commands/OrderedWork.h"
#include "commands/WipedBuffer.h"
#include "generator/PasswordShape.h"
#include "platform/ChaChaRandomSource.h"
#include "platform/RandomSource.h"
#include "platform/WipeMemory.h"

#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace Commands {

namespace {

// The units of one chunk of lines: enough that handing a chunk on costs little beside making
// it, few enough that a chunk stays in a core's own cache while it is made and that a batch
// of any count holds little memory.
constexpr qsizetype ChunkUnits = qsizetype(64) * 1024;
// A function's lines have no known length; this many are taken to be one chunk.
constexpr qsizetype FunctionChunkLines = 1024;
// Chunks made ahead of the one handed on, per worker: one being made, one waiting.
constexpr int SlotsPerWorker = 2;
// The most units the output text reserves at once before the first line (512 MiB, more than
// the window's largest batch takes); past it, it grows.
constexpr qsizetype LargestReservation = qsizetype(1) << 28;
// Room below this is touched by the thread that hands the lines on: threads of their own
// would cost more than its page faults.
constexpr qsizetype TouchedInParallelFrom = qsizetype(1) << 21;

template <class Unit>
using ChunkTaker = std::function<bool(const Unit* units, qsizetype size)>;

int ThreadsFor(int threads) { return threads == DigestOnAllCores ? std::max(1, QThread::idealThreadCount()) : threads; }

// One line after another on the calling thread, told to the progress after every line.
template <class Unit>
BatchRun RunOneByOne(LineWriter<Unit>& writer, qint64 count, qint64 chunkLines, BatchProgress* progress,
                     const ChunkTaker<Unit>& take)
{
    WipedBuffer<Unit> chunk;
    BatchRun run;
    qint64 inChunk = 0;
    for (qint64 done = 0; done < count;) {
        writer.Write(1, chunk);
        ++done;
        ++inChunk;
        const bool goOn = !progress || progress->Advance(done, count);
        if (goOn && inChunk < chunkLines && done < count)
            continue;
        const bool taken = take(chunk.Data(), chunk.Size());
        run.lines += inChunk;
        chunk.Clear();
        inChunk = 0;
        if (!goOn || !taken)
            break;
    }
    run.stopped = run.lines < count;
    return run;
}

// One chunk's buffer on a cache line of its own: its size changes with every line written, and
// beside another worker's it would bounce between their cores.
template <class Unit>
struct alignas(64) ChunkSlot {
    WipedBuffer<Unit> chunk;
};

// What one worker keeps: its own source, and the writer that draws from it.
template <class Unit>
struct Worker {
    std::unique_ptr<Platform::ChaChaRandomSource> source;
    std::unique_ptr<LineWriter<Unit>> writer;

    ~Worker() { writer.reset(); } // the writer refers to the source, so it goes first
};

// Chunks of lines made on worker threads, the calling one among them, each with a source of its
// own, and handed on in line order; the progress is told once per chunk.
template <class Unit>
BatchRun RunOnWorkers(const PasswordMaker& maker, const Kernel::PasswordShape& shape, LineFormat format, qint64 count,
                      int threads, BatchProgress* progress, const ChunkTaker<Unit>& take)
{
    const qsizetype longestLine = LongestLineUnits<Unit>(shape, format);
    const qint64 chunkLines = std::max<qint64>(1, ChunkUnits / std::max<qsizetype>(1, longestLine));
    const qint64 pieces = (count - 1) / chunkLines + 1;
    const int workers = static_cast<int>(std::min<qint64>(threads, pieces));
    const int slotCount = workers > 1 ? workers * SlotsPerWorker : 1;
    std::vector<ChunkSlot<Unit>> chunks(static_cast<std::size_t>(slotCount));
    const auto linesOf = [&](qint64 index) { return std::min(chunkLines, count - index * chunkLines); };

    const WorkerStart start = [&]() -> PieceMaker {
        auto worker = std::make_shared<Worker<Unit>>();
        worker->source = maker.Sources()();
        if (!worker->source)
            throw std::logic_error("GenerateBatch: the source factory gave no source");
        worker->writer = GeneratedLines<Unit>(shape, *worker->source, maker.Clock(), format);
        return [worker, &chunks, &linesOf, longestLine](qint64 index, int slot) {
            WipedBuffer<Unit>& chunk = chunks[static_cast<std::size_t>(slot)].chunk;
            const qint64 lines = linesOf(index);
            chunk.Clear();
            chunk.Reserve(std::min<qsizetype>(ChunkUnits, lines * std::min<qsizetype>(longestLine, ChunkUnits)));
            worker->writer->Write(lines, chunk);
        };
    };
    qint64 linesTaken = 0;
    const PieceTaker handOn = [&](qint64 index, int slot) {
        const WipedBuffer<Unit>& chunk = chunks[static_cast<std::size_t>(slot)].chunk;
        const bool taken = take(chunk.Data(), chunk.Size());
        linesTaken += linesOf(index);
        return taken && (!progress || progress->Advance(linesTaken, count));
    };
    RunOrderedWork({.pieces = pieces, .threads = workers, .slotCount = slotCount}, start, handOn);
    return {linesTaken, linesTaken < count};
}

template <class Unit>
BatchRun RunBatch(qint64 count, const PasswordRequest& request, LineEnd end, const PasswordMaker& maker,
                  BatchProgress* progress, int threads, const ChunkTaker<Unit>& take)
{
    if (count < 0)
        throw std::invalid_argument("GenerateBatch: the count must be 0 or more");
    if (threads < 0)
        throw std::invalid_argument("GenerateBatch: the number of threads must be 0 or more");
    if (!maker)
        throw std::invalid_argument("GenerateBatch: no password maker");
    if (count == 0)
        return {};

    const LineFormat format{request.withDigest, end};
    if (maker.Function()) {
        const auto writer = FunctionLines<Unit>(maker.Function(), request.type, request.lengthText, format);
        return RunOneByOne(*writer, count, FunctionChunkLines, progress, take);
    }
    // The length text is read here, once for the whole batch.
    const Kernel::PasswordShape shape = Kernel::ShapeOf(request.type, request.lengthText);
    if (Platform::RandomSource* source = maker.Source()) {
        const auto writer = GeneratedLines<Unit>(shape, *source, maker.Clock(), format);
        const qint64 chunkLines = std::max<qint64>(1, ChunkUnits / LongestLineUnits<Unit>(shape, format));
        return RunOneByOne(*writer, count, chunkLines, progress, take);
    }
    return RunOnWorkers<Unit>(maker, shape, format, count, ThreadsFor(threads), progress, take);
}

// Room for `more` units at the end of text, in place when it has it; else the text moves to a
// larger buffer, and the one it leaves is wiped when no one else holds it.
void MakeRoom(QString& text, qsizetype more)
{
    if (text.isDetached() && text.capacity() - text.size() >= more)
        return;
    QString larger;
    larger.reserve(std::max(text.size() + more, 2 * text.capacity()));
    larger.append(text);
    Platform::WipeUnsharedText(text);
    text = std::move(larger);
}

// Writes over the room on several threads at once, so that the system supplies its pages to
// all of them together instead of one page at a time to the thread that hands the lines on,
// which would then take as long as the threads that make them.
void TouchInParallel(QChar* room, qsizetype units, int threads)
{
    const qsizetype share = units / threads + 1;
    std::vector<std::thread> helpers;
    qsizetype at = 0;
    for (int i = 1; i < threads && at < units; ++i, at += share) {
        const qsizetype size = std::min(share, units - at);
        try {
            helpers.emplace_back([room, at, size] { std::fill_n(room + at, size, QChar()); });
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    std::fill_n(room + at, units - at, QChar());
    for (std::thread& helper : helpers)
        helper.join();
}

// The room the whole batch will take, claimed before the first line where it is known, so that
// the text does not move while it grows; on many threads its pages are touched at once.
void ReserveForBatch(QString& text, qint64 count, const PasswordRequest& request, const PasswordMaker& maker,
                     int threads)
{
    if (maker.Function())
        return;
    const qsizetype line = LongestLineUnits<char16_t>(Kernel::ShapeOf(request.type, request.lengthText),
                                                      {request.withDigest, LineEnd::CrLf});
    const qsizetype most = line > 0 && count > LargestReservation / line ? LargestReservation : count * line;
    try {
        MakeRoom(text, most);
    } catch (const std::bad_alloc&) {
        // Without the room at once the text grows as the lines come, as far as memory goes.
        return;
    }
    const qsizetype room = text.capacity() - text.size();
    if (maker.Sources() && threads > 1 && room >= TouchedInParallelFrom)
        TouchInParallel(text.data() + text.size(), room, threads);
}

} // namespace

BatchResult GenerateBatch(QString outputText, qint64 count, const PasswordRequest& request,
                          const PasswordMaker& makePassword, BatchProgress* progress, int threads)
{
    BatchResult result;
    const ChunkTaker<char16_t> append = [&outputText](const char16_t* units, qsizetype size) {
        MakeRoom(outputText, size);
        outputText.append(QStringView(units, size));
        return true;
    };
    if (count > 0 && makePassword && threads >= 0)
        ReserveForBatch(outputText, count, request, makePassword, ThreadsFor(threads));
    const BatchRun run = RunBatch(count, request, LineEnd::CrLf, makePassword, progress, threads, append);
    result.text = std::move(outputText);
    result.lines = run.lines;
    result.cancelled = run.stopped;
    return result;
}

BatchRun GenerateBatchInto(BatchByteSink& sink, qint64 count, const PasswordRequest& request, LineEnd end,
                           const PasswordMaker& makePassword, BatchProgress* progress, int threads)
{
    const ChunkTaker<char> take = [&sink](const char* units, qsizetype size) {
        return sink.Take(QByteArrayView(units, size));
    };
    return RunBatch(count, request, end, makePassword, progress, threads, take);
}

BatchRun GenerateBatchInto(BatchTextSink& sink, qint64 count, const PasswordRequest& request, LineEnd end,
                           const PasswordMaker& makePassword, BatchProgress* progress, int threads)
{
    const ChunkTaker<char16_t> take = [&sink](const char16_t* units, qsizetype size) {
        return sink.Take(QStringView(units, size));
    };
    return RunBatch(count, request, end, makePassword, progress, threads, take);
}

} // namespace Commands
