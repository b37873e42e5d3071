// SPDX-License-Identifier: MIT
// What a batch leaves in memory once its text is wiped, as the output box wipes it: no copy of
// any of its passwords, searched for in every writable anonymous mapping of the process, freed
// heap memory included. A search of the text before the wipe finds them, so the search works.
#include "support/FixedTimeOfDay.h"
#include "support/SanitizerBuild.h"
#include "support/ScriptedRandomSource.h"

#include "commands/GenerateBatch.h"
#include "commands/PasswordMaker.h"
#include "platform/ProcessRandomSource.h"
#include "platform/WipeMemory.h"
#include "save/OutputFileStream.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Memory of its own, outside the heap: it holds the passwords searched for and the copies of
// the memory being searched, and is itself left out of the search.
class SearchRoom {
public:
    static constexpr std::size_t Size = std::size_t(4) << 20;
    SearchRoom()
    {
        void* room = ::mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        begin_ = room == MAP_FAILED ? nullptr : static_cast<char*>(room);
    }
    ~SearchRoom()
    {
        if (begin_)
            ::munmap(begin_, Size);
    }
    SearchRoom(const SearchRoom&) = delete;
    SearchRoom& operator=(const SearchRoom&) = delete;

    bool Ready() const { return begin_ != nullptr; }
    char* Needles() { return begin_; }
    char* Window() { return begin_ + Size / 2; }
    static constexpr std::size_t WindowSize = Size / 2;
    unsigned long Begin() const { return reinterpret_cast<unsigned long>(begin_); }

private:
    char* begin_ = nullptr;
};

// How often each of the needles occurs in [at, end) of the process's memory.
void CountIn(int memory, unsigned long at, unsigned long end, SearchRoom& room, std::size_t needleSize, int needles,
             std::vector<int>& found)
{
    // Read in windows that overlap by a needle, so that one across two windows is seen.
    while (at < end) {
        const std::size_t size = std::min<std::size_t>(SearchRoom::WindowSize, end - at);
        const ssize_t got = ::pread(memory, room.Window(), size, static_cast<off_t>(at));
        if (got <= 0)
            return;
        for (int n = 0; n < needles; ++n) {
            const char* needle = room.Needles() + std::size_t(n) * needleSize;
            for (const char* from = room.Window();
                 const void* hit = ::memmem(from, std::size_t(got) - std::size_t(from - room.Window()), needle,
                                            needleSize);) {
                ++found[std::size_t(n)];
                from = static_cast<const char*>(hit) + 1;
            }
        }
        if (std::size_t(got) < size || at + size >= end)
            return;
        at += size - needleSize;
    }
}

// How often each of the needles, given one after another in the room, occurs in the process's
// writable anonymous memory: the heap, the maps of large allocations, the threads' stacks.
std::vector<int> Occurrences(SearchRoom& room, std::size_t needleSize, int needles)
{
    std::vector<int> found(std::size_t(needles), 0);
    FILE* maps = std::fopen("/proc/self/maps", "r");
    const int memory = ::open("/proc/self/mem", O_RDONLY);
    if (!maps || memory < 0) {
        if (maps)
            std::fclose(maps);
        if (memory >= 0)
            ::close(memory);
        return {};
    }
    const auto roomBegin = room.Begin();
    const auto roomEnd = roomBegin + SearchRoom::Size;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        char permissions[8] = {};
        char path[256] = {};
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %255s", &start, &end, permissions, path) < 3)
            continue;
        const bool anonymous = path[0] == '\0' || std::strcmp(path, "[heap]") == 0 || std::strcmp(path, "[stack]") == 0;
        if (permissions[0] != 'r' || permissions[1] != 'w' || !anonymous)
            continue;
        // The room may share its mapping with a neighbour's: only what lies outside it counts.
        CountIn(memory, start, std::min(end, std::max(start, roomBegin)), room, needleSize, needles, found);
        CountIn(memory, std::max(start, std::min(end, roomEnd)), end, room, needleSize, needles, found);
    }
    ::close(memory);
    std::fclose(maps);
    return found;
}

// The password "Vk#q9Zx!Lm2$Wp7&" of type C2 and length 16 from every line's 16 draws.
// In the program's read-only data, which the search leaves out, not in a heap copy.
constexpr std::string_view Marker = "Vk#q9Zx!Lm2$Wp7&";
std::vector<float> MarkerDraws(int lines)
{
    std::vector<float> draws;
    for (int line = 0; line < lines; ++line)
        for (const char c : Marker)
            draws.push_back((float(c - 32) + 0.5f) / 94.0f);
    return draws;
}

// Puts the passwords into the room as the bytes that a copy holds: UTF-16 or single bytes.
void PlaceNeedle(SearchRoom& room, std::string_view password, bool utf16)
{
    char* out = room.Needles();
    for (const char c : password) {
        *out++ = c;
        if (utf16)
            *out++ = '\0';
    }
}

int Total(const std::vector<int>& counts)
{
    int total = 0;
    for (const int count : counts)
        total += count;
    return total;
}

struct LineCounter final : Commands::BatchByteSink {
    qint64 lines = 0;
    bool Take(QByteArrayView chunk) override
    {
        lines += chunk.count('\n');
        return true;
    }
};

constexpr int Lines = 20000;

} // namespace

class TestBatchLeavesNoCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Its allocator keeps freed memory aside, and its shadow maps terabytes to search.
        if constexpr (Testing::SanitizerBuild)
            QSKIP("the search runs without AddressSanitizer");
        QVERIFY(Platform::PrepareProcessRandomSource());
    }

    // The window's text, with and without digests, made by the generator or by a function.
    void textLeavesNoCopy_data()
    {
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<bool>("byFunction");
        QTest::newRow("the generator") << false << false;
        QTest::newRow("the generator, digests") << true << false;
        QTest::newRow("a function") << false << true;
        QTest::newRow("a function, digests") << true << true;
    }

    void textLeavesNoCopy()
    {
        QFETCH(bool, withDigest);
        QFETCH(bool, byFunction);
        SearchRoom room;
        QVERIFY(room.Ready());
        PlaceNeedle(room, Marker, true);
        const std::size_t needleSize = Marker.size() * 2;

        Testing::ScriptedRandomSource source(MarkerDraws(Lines));
        const Testing::FixedTimeOfDay clock(100.0f);
        const Commands::PasswordMaker maker = byFunction
            ? Commands::PasswordMaker([](Kernel::PassType, const QString&) {
                  // Made afresh for every line, as the generator's passwords are.
                  QString password(qsizetype(Marker.size()), Qt::Uninitialized);
                  for (std::size_t i = 0; i < Marker.size(); ++i)
                      password[qsizetype(i)] = QLatin1Char(Marker[i]);
                  return password;
              })
            : Commands::PasswordMaker::OnSource(source, clock);
        Commands::BatchResult result = Commands::GenerateBatch(
            QString(), Lines, {Kernel::PassTypeC2, QStringLiteral("16"), withDigest}, maker);
        QCOMPARE(result.lines, qint64(Lines));
        QVERIFY(Total(Occurrences(room, needleSize, 1)) >= Lines);

        QVERIFY(Platform::WipeUnsharedText(result.text));
        result = {};
        QCOMPARE(Total(Occurrences(room, needleSize, 1)), 0);
        // Nor as the code page's bytes, which the digest reads.
        PlaceNeedle(room, Marker, false);
        QCOMPARE(Total(Occurrences(room, Marker.size(), 1)), 0);
    }

    // The command line's chunks, made on worker sources keyed by the operating system: a
    // sample of the passwords, taken as they pass, is nowhere once the batch is done.
    void chunksLeaveNoCopy()
    {
        SearchRoom room;
        QVERIFY(room.Ready());
        struct Sample final : Commands::BatchByteSink {
            SearchRoom& room;
            int taken = 0;
            explicit Sample(SearchRoom& r) : room(r) {}
            bool Take(QByteArrayView chunk) override
            {
                // The first password of each of the first chunks, straight into the room.
                if (taken < 16)
                    std::memcpy(room.Needles() + std::size_t(taken++) * 13, chunk.data(), 13);
                return true;
            }
        } sample(room);
        const Commands::BatchRun run = Commands::GenerateBatchInto(
            sample, 200000, {Kernel::PassTypeC2, QStringLiteral("13"), false}, Commands::LineEnd::Lf,
            Commands::SystemPasswordMaker(), nullptr, 4);
        QCOMPARE(run.lines, qint64(200000));
        QCOMPARE(sample.taken, 16);
        QCOMPARE(Occurrences(room, 13, 16), std::vector<int>(16, 0));
    }

    // The same for bytes from one scripted source, which the search can find while they last.
    void bytesLeaveNoCopy()
    {
        SearchRoom room;
        QVERIFY(room.Ready());
        PlaceNeedle(room, Marker, false);
        Testing::ScriptedRandomSource source(MarkerDraws(Lines));
        const Testing::FixedTimeOfDay clock(100.0f);
        struct Found final : Commands::BatchByteSink {
            SearchRoom& room;
            int whileMade = -1;
            explicit Found(SearchRoom& r) : room(r) {}
            bool Take(QByteArrayView) override
            {
                if (whileMade < 0)
                    whileMade = Total(Occurrences(room, Marker.size(), 1));
                return true;
            }
        } found(room);
        Commands::GenerateBatchInto(found, Lines, {Kernel::PassTypeC2, QStringLiteral("16"), false},
                                    Commands::LineEnd::Lf, Commands::PasswordMaker::OnSource(source, clock));
        QVERIFY(found.whileMade > 0);
        QCOMPARE(Total(Occurrences(room, Marker.size(), 1)), 0);
    }

    // The command line's chunks into a file, as text and as RTF, through the file's encoder.
    void fileChunksLeaveNoCopy_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("text") << int(Save::SaveFormat::PlainText);
        QTest::newRow("RTF") << int(Save::SaveFormat::Rtf);
    }

    void fileChunksLeaveNoCopy()
    {
        QFETCH(int, format);
        SearchRoom room;
        QVERIFY(room.Ready());
        PlaceNeedle(room, Marker, false);
        QTemporaryDir dir;
        {
            Testing::ScriptedRandomSource source(MarkerDraws(Lines));
            const Testing::FixedTimeOfDay clock(100.0f);
            struct ToFile final : Commands::BatchTextSink {
                Save::OutputFileStream file;
                explicit ToFile(const QString& path, int format) : file(path, Save::SaveFormat(format), 1252) {}
                bool Take(QStringView lines) override { return !file.Write(lines); }
            } sink(dir.filePath(QStringLiteral("list")), format);
            QVERIFY(!sink.file.Open());
            Commands::GenerateBatchInto(sink, Lines, {Kernel::PassTypeC2, QStringLiteral("16"), false},
                                        Commands::LineEnd::Lf, Commands::PasswordMaker::OnSource(source, clock));
            QVERIFY(!sink.file.Commit());
        }
        QCOMPARE(Total(Occurrences(room, Marker.size(), 1)), 0);
        // The file holds them all; read back without a buffer of the file's own, and wiped, so
        // that the next search does not find this test's own copy.
        QFile file(dir.filePath(QStringLiteral("list")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QByteArray written = file.readAll();
        const qsizetype found = written.count(QByteArrayView(Marker.data(), qsizetype(Marker.size())));
        Platform::WipeUnsharedBytes(written);
        QCOMPARE(found, qsizetype(Lines));
    }
};

QTEST_GUILESS_MAIN(TestBatchLeavesNoCopies)
#include "tst_batch_leaves_no_copies.moc"
