// SPDX-License-Identifier: MIT
// The ChaCha20 random source: its stream, re-seeding, range, and the start-up failure path.
#include "support/FixedTimeOfDay.h"

#include "generator/GeneratePassword.h"
#include "platform/ChaChaKeystream.h"
#include "platform/ChaChaRandomSource.h"
#include "platform/ProcessRandomSource.h"

#include <QTest>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

using Platform::ChaChaRandomSource;

namespace {

ChaChaRandomSource::Key KeyFrom(unsigned char first)
{
    ChaChaRandomSource::Key key;
    std::iota(key.begin(), key.end(), first);
    return key;
}

std::vector<float> DrawMany(Platform::RandomSource& source, int count)
{
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(source.Draw());
    return draws;
}

// The ChaCha20 keystream from OpenSSL, an implementation independent of the one under test.
// OpenSSL's 16-byte IV is the state's last four words: the block counter's low word, then
// three nonce words. The original layout (64-bit counter, 64-bit nonce) puts the counter's
// high word in the first of those and its 8-byte nonce in the last two; OpenSSL carries the
// low word into it.
std::vector<unsigned char> ReferenceKeystream(const ChaChaRandomSource::Key& key, std::size_t size,
                                              const std::array<unsigned char, 8>& nonce = {}, std::uint64_t block = 0)
{
    unsigned char iv[16] = {};
    for (std::size_t i = 0; i < 8; ++i)
        iv[i] = static_cast<unsigned char>(block >> (8 * i));
    std::copy(nonce.begin(), nonce.end(), iv + 8);
    std::vector<unsigned char> zeros(size), stream(size);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int written = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_chacha20(), nullptr, key.data(), iv) != 1
        || EVP_EncryptUpdate(context.get(), stream.data(), &written, zeros.data(), static_cast<int>(size)) != 1
        || static_cast<std::size_t>(written) != size)
        throw std::runtime_error("OpenSSL ChaCha20 failed");
    return stream;
}

// Restores a working process source however the test that poisoned it ends.
struct RestoreProcessSource {
    ~RestoreProcessSource() { Platform::PrepareProcessRandomSource(); }
};

int FailingInitialiser() { return -1; }
int AlreadyInitialised() { return 1; }

} // namespace

class TestRandomSource : public QObject {
    Q_OBJECT

private slots:
    // Each draw is 3 little-endian stream bytes over 2^24; a 64-byte block gives 21 draws and
    // leaves its last byte, then the next block follows.
    void drawsFollowTheChaCha20Keystream()
    {
        const ChaChaRandomSource::Key key = KeyFrom(7);
        constexpr std::size_t Count = 200;
        const std::vector<unsigned char> stream = ReferenceKeystream(key, 64 * (Count / 21 + 1));
        ChaChaRandomSource source(key);
        for (std::size_t i = 0; i < Count; ++i) {
            const std::size_t at = 64 * (i / 21) + 3 * (i % 21);
            const std::uint32_t k = stream[at] | stream[at + 1] << 8 | stream[at + 2] << 16;
            QVERIFY2(source.Draw() == static_cast<float>(k) / 16777216.0f, qPrintable(QString("draw %1").arg(i)));
        }
    }

    // The keystream's blocks, made two at a time where the processor allows, are OpenSSL's:
    // whole pairs and a last odd block, from block numbers whose low word carries into the
    // high word within the pair, between pairs, and past the last number back to 0.
    void keystreamBlocksAreOpenSsls_data()
    {
        QTest::addColumn<quint64>("block");
        QTest::addColumn<int>("blocks");
        QTest::newRow("one block") << quint64(0) << 1;
        QTest::newRow("a pair") << quint64(0) << 2;
        QTest::newRow("pairs and an odd one") << quint64(5) << 7;
        QTest::newRow("carry within a pair") << quint64(0xFFFFFFFF) << 2;
        QTest::newRow("carry between pairs") << quint64(0xFFFFFFFE) << 4;
        QTest::newRow("carry in the odd block") << quint64(0xFFFFFFFD) << 3;
        QTest::newRow("high word") << quint64(0x123456789ABCDEF0) << 3;
        QTest::newRow("past the last number") << quint64(0xFFFFFFFFFFFFFFFF) << 2;
    }

    void keystreamBlocksAreOpenSsls()
    {
        QFETCH(quint64, block);
        QFETCH(int, blocks);
        const ChaChaRandomSource::Key key = KeyFrom(static_cast<unsigned char>(block * 7 + 11));
        const std::array<unsigned char, 8> nonce{1, 2, 3, 4, 0xFE, 0xFD, 0xFC, static_cast<unsigned char>(blocks)};
        const std::size_t size = static_cast<std::size_t>(blocks) * Platform::ChaChaBlockBytes;
        // One byte past the blocks shows a write beyond them.
        std::vector<unsigned char> made(size + 1, 0xA5);
        Platform::ChaChaKeystream(key.data(), nonce.data(), block, made.data(), static_cast<std::size_t>(blocks));
        QCOMPARE(made.back(), static_cast<unsigned char>(0xA5));
        made.pop_back();
        QCOMPARE(made, ReferenceKeystream(key, size, nonce, block));
    }

    // A re-seed with seed s: two blocks under the old key with the nonce "s as 4 little-endian
    // bytes, then r s e d" make the new key (bytes 0 to 31) and 32 draws (bytes 32 to 127);
    // then the new key's own stream follows, from block 0.
    void reseedTakesTheNextKeyFromTheStream()
    {
        const ChaChaRandomSource::Key key = KeyFrom(3);
        const float seed = 45296.125f;
        const auto bits = std::bit_cast<std::uint32_t>(seed);
        const std::array<unsigned char, 8> nonce{static_cast<unsigned char>(bits),
                                                 static_cast<unsigned char>(bits >> 8),
                                                 static_cast<unsigned char>(bits >> 16),
                                                 static_cast<unsigned char>(bits >> 24),
                                                 'r',
                                                 's',
                                                 'e',
                                                 'd'};
        const std::vector<unsigned char> reseedBlocks = ReferenceKeystream(key, 128, nonce);
        ChaChaRandomSource::Key next;
        std::copy(reseedBlocks.begin(), reseedBlocks.begin() + 32, next.begin());
        const std::vector<unsigned char> nextStream = ReferenceKeystream(next, 128);

        std::vector<float> expected;
        const auto drawAt = [](const std::vector<unsigned char>& bytes, std::size_t at) {
            return static_cast<float>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) / 16777216.0f;
        };
        for (std::size_t at = 32; at + 3 <= 128; at += 3)
            expected.push_back(drawAt(reseedBlocks, at));
        for (std::size_t i = 0; i < 42; ++i)
            expected.push_back(drawAt(nextStream, 64 * (i / 21) + 3 * (i % 21)));

        ChaChaRandomSource source(key);
        source.Draw(); // a draw before the re-seed changes nothing of what follows it
        source.Reseed(seed);
        QCOMPARE(DrawMany(source, static_cast<int>(expected.size())), expected);
    }

    // What each source's history does to its next draws. The exact tests above pin one
    // re-seed; these rows keep the faults they would let through: a re-seed that forgets
    // the draws before it, restarts the stream or drops bits of the seed or the key.
    void drawsAfterTheReseeds_data()
    {
        QTest::addColumn<int>("firstKey");
        QTest::addColumn<QList<float>>("firstSeeds");
        QTest::addColumn<int>("secondKey");
        QTest::addColumn<QList<float>>("secondSeeds");
        QTest::addColumn<bool>("same");

        const QList<float> several{0.0f, 12.5f, 12.5f, 86399.99f};
        QTest::newRow("same key and re-seeds repeat") << 1 << several << 1 << several << true;
        QTest::newRow("an equal re-seed again does not repeat")
            << 1 << QList<float>{3600.0f} << 1 << QList<float>{3600.0f, 3600.0f} << false;
        QTest::newRow("a fresh source's re-seed does not restart the stream")
            << 1 << QList<float>{} << 1 << QList<float>{3600.0f} << false;
        QTest::newRow("the seed is mixed in, not put in place of the key")
            << 1 << QList<float>{42.0f} << 2 << QList<float>{42.0f} << false;
        QTest::newRow("next float up") << 1 << QList<float>{100.0f} << 1 << QList<float>{std::nextafter(100.0f, 200.0f)}
                                       << false;
        QTest::newRow("negative zero") << 1 << QList<float>{0.0f} << 1 << QList<float>{-0.0f} << false;
        QTest::newRow("end of day") << 1 << QList<float>{86399.0f} << 1 << QList<float>{86399.5f} << false;
    }

    // Each source draws 16 values, then after each re-seed 16 more; the last 16 are compared.
    void drawsAfterTheReseeds()
    {
        QFETCH(int, firstKey);
        QFETCH(QList<float>, firstSeeds);
        QFETCH(int, secondKey);
        QFETCH(QList<float>, secondSeeds);
        QFETCH(bool, same);

        const auto lastDraws = [](int key, const QList<float>& seeds) {
            ChaChaRandomSource source(KeyFrom(static_cast<unsigned char>(key)));
            std::vector<float> draws = DrawMany(source, 16);
            for (const float seed : seeds) {
                source.Reseed(seed);
                draws = DrawMany(source, 16);
            }
            return draws;
        };
        const std::vector<float> first = lastDraws(firstKey, firstSeeds);
        const std::vector<float> second = lastDraws(secondKey, secondSeeds);
        QCOMPARE(first == second, same);
    }

    // Every draw is some k / 2^24 in [0, 1), and all 24 bits of k are used.
    void drawsAreWholeSteps()
    {
        ChaChaRandomSource source(KeyFrom(9));
        std::uint32_t anyBit = 0, everyBit = 0xFFFFFF;
        for (int i = 0; i < 1'000'000; ++i) {
            if (i % 1000 == 0)
                source.Reseed(static_cast<float>(i));
            const float u = source.Draw();
            const float scaled = u * 16777216.0f;
            const auto k = static_cast<std::uint32_t>(scaled);
            if (!(u >= 0.0f && u < 1.0f) || static_cast<float>(k) != scaled)
                QFAIL(qPrintable(QString("draw %1 is %2").arg(i).arg(double(u), 0, 'g', 9)));
            anyBit |= k;
            everyBit &= k;
        }
        QCOMPARE(anyBit, std::uint32_t{0xFFFFFF});
        QCOMPARE(everyBit, std::uint32_t{0});
    }

    // Two system-keyed sources with one frozen clock: re-seeds alike, passwords not.
    void systemKeysDiffer()
    {
        QVERIFY(Platform::PrepareProcessRandomSource());
        const auto a = Platform::MakeSystemKeyedSource();
        const auto b = Platform::MakeSystemKeyedSource();
        const Testing::FixedTimeOfDay frozen(43200.0f);
        const QString fromA = Kernel::GeneratePassword(Kernel::PassTypeC2, "13", *a, frozen);
        const QString fromB = Kernel::GeneratePassword(Kernel::PassTypeC2, "13", *b, frozen);
        QCOMPARE(fromA.size(), qsizetype{13});
        QVERIFY2(fromA != fromB, qPrintable(fromA));
        QVERIFY(Kernel::GeneratePassword(Kernel::PassTypeC2, "13", *a, frozen) != fromA);
    }

    // Once prepared, the process source serves GeneratePassword's own source and clock.
    void processSourceServesTheDefaultCall()
    {
        QVERIFY(Platform::PrepareProcessRandomSource());
        const QString digits = Kernel::GeneratePassword(Kernel::PassTypeNumbers, "20");
        QCOMPARE(digits.size(), qsizetype{20});
        QVERIFY2(std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }),
                 qPrintable(digits));
    }

    // Without the operating system's random source nothing is generated, not even weakly.
    void failedInitialisationRefusesEverySource()
    {
        const RestoreProcessSource restore;
        QVERIFY(!Platform::PrepareProcessRandomSource(FailingInitialiser));
        QVERIFY_THROWS_EXCEPTION(Platform::RandomSourceUnavailable, Platform::ProcessRandomSource());
        QVERIFY_THROWS_EXCEPTION(Platform::RandomSourceUnavailable, Platform::MakeSystemKeyedSource());
        QVERIFY_THROWS_EXCEPTION(Platform::RandomSourceUnavailable, Kernel::GeneratePassword(Kernel::PassTypeC2, "#"));

        QVERIFY(Platform::PrepareProcessRandomSource(AlreadyInitialised));
        QVERIFY(Platform::PrepareProcessRandomSource());
        QCOMPARE(Kernel::GeneratePassword(Kernel::PassTypeC2, "8").size(), qsizetype{8});
    }
};

QTEST_APPLESS_MAIN(TestRandomSource)
#include "tst_random_source.moc"
