// SPDX-License-Identifier: MIT
// Md5Hex, code page conversion included, beside OpenSSL's MD5 of the same bytes, with and
// without writing its hex digits; and the digests of ASCII bytes, one message at a time and
// several side by side, per message.
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <benchmark/benchmark.h>

// The one-call MD5 of libcrypto is the fastest way to digest a short buffer with it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <QString>

#include <openssl/md5.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr int kCodePage = 1252;

// Printable ASCII and a few Latin-1 letters, so the conversion sees more than one range.
QString SampleText(qsizetype length)
{
    static const QString alphabet = QString::fromUtf8(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#%&*+-=?@^_~\xC3\xA9\xC3\xA4\xC3\xB6");
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = alphabet[(i * 7 + i / 13) % alphabet.size()];
    return text;
}

using Clock = std::chrono::steady_clock;

void OpenSslMd5(const QByteArray& bytes)
{
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()), digest);
    benchmark::DoNotOptimize(digest);
    benchmark::ClobberMemory();
}

// The same, and the digest's 32 lowercase hex digits written out: the work of Md5Hex once the
// text is bytes, into a buffer that needs no allocation.
void OpenSslMd5Hex(const QByteArray& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()), digest);
    char hex[2 * MD5_DIGEST_LENGTH];
    for (std::size_t i = 0; i < MD5_DIGEST_LENGTH; ++i) {
        hex[2 * i] = kDigits[digest[i] / 16];
        hex[2 * i + 1] = kDigits[digest[i] % 16];
    }
    benchmark::DoNotOptimize(hex);
    benchmark::ClobberMemory();
}

// Seconds per call, over about 50 ms.
template <class Call>
double SecondsPerCall(Call call)
{
    const Clock::time_point start = Clock::now();
    std::int64_t calls = 0;
    std::chrono::duration<double> elapsed{};
    do {
        for (int i = 0; i < 16; ++i)
            call();
        calls += 16;
        elapsed = Clock::now() - start;
    } while (elapsed.count() < 0.05);
    return elapsed.count() / double(calls);
}

// Seconds per call of reference on the bytes.
double OpenSslSecondsPerCall(void (*reference)(const QByteArray&), const QByteArray& bytes)
{
    return SecondsPerCall([&] { reference(bytes); });
}

// Also reports OpenSSL's time on the same bytes, measured in the same run, and the ratios: to
// MD5 with hex digits (the target's reference) and to MD5 alone.
void BM_Md5Hex(benchmark::State& state)
{
    const QString text = SampleText(state.range(0));
    const QByteArray bytes = Platform::ToAnsiBytes(text, kCodePage);
    const double openSslHex = OpenSslSecondsPerCall(OpenSslMd5Hex, bytes);
    const double openSsl = OpenSslSecondsPerCall(OpenSslMd5, bytes);

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        QString digest = MD5_core::Md5Hex(text, kCodePage);
        benchmark::DoNotOptimize(digest);
    }
    const double ours = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());

    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["openssl_hex_ns"] = openSslHex * 1e9;
    state.counters["x_openssl_hex"] = ours / openSslHex;
    state.counters["openssl_ns"] = openSsl * 1e9;
    state.counters["x_openssl"] = ours / openSsl;
}

// Printable ASCII, as a generated password is; each first differs.
QByteArray AsciiSample(qsizetype length, qsizetype first)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char(' ' + (first * 31 + i * 7) % 94);
    return bytes;
}

// Md5HexOfAscii on ASCII bytes, one message a call, as a batch's lines were digested; reports
// OpenSSL's MD5 with hex digits on the same bytes, measured in the same run, and the ratio.
void BM_Md5HexOfAscii(benchmark::State& state)
{
    const QByteArray bytes = AsciiSample(state.range(0), 0);
    const double openSslHex = OpenSslSecondsPerCall(OpenSslMd5Hex, bytes);
    char digits[32];
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        MD5_core::Md5HexOfAscii(bytes.constData(), std::size_t(bytes.size()), digits);
        benchmark::DoNotOptimize(digits);
        benchmark::ClobberMemory();
    }
    const double ours = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["openssl_hex_ns"] = openSslHex * 1e9;
    state.counters["x_openssl_hex"] = ours / openSslHex;
}

// Md5HexOfAsciiMessages on state.range(1) messages of state.range(0) ASCII characters a call
// (a full group, half of one, one alone), per message; beside OpenSSL's MD5 with hex digits and
// Md5HexOfAscii of such a message one by one, both measured in the same run.
void BM_Md5HexOfAsciiMessages(benchmark::State& state)
{
    const std::size_t count = std::size_t(state.range(1));
    std::vector<QByteArray> texts;
    std::vector<std::array<char, 32>> digits(count);
    std::vector<MD5_core::AsciiMessage<char>> messages;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(AsciiSample(state.range(0), qsizetype(i)));
    for (std::size_t i = 0; i < count; ++i)
        messages.push_back({texts[i].constData(), std::size_t(texts[i].size()), digits[i].data()});
    const double openSslHex = OpenSslSecondsPerCall(OpenSslMd5Hex, texts[0]);
    const double scalar = SecondsPerCall([&] {
        MD5_core::Md5HexOfAscii(texts[0].constData(), std::size_t(texts[0].size()), digits[0].data());
        benchmark::ClobberMemory();
    });

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        MD5_core::Md5HexOfAsciiMessages<char>(messages);
        benchmark::ClobberMemory();
    }
    const double ours = std::chrono::duration<double>(Clock::now() - start).count()
        / double(state.iterations() * std::int64_t(count));

    state.counters["ns_per_message"] = ours * 1e9;
    state.counters["openssl_hex_ns"] = openSslHex * 1e9;
    state.counters["one_by_one_ns"] = scalar * 1e9;
    state.counters["x_openssl_hex"] = ours / openSslHex;
    state.counters["x_one_by_one"] = ours / scalar;
}

void BM_OpenSslMd5(benchmark::State& state)
{
    const QByteArray bytes = Platform::ToAnsiBytes(SampleText(state.range(0)), kCodePage);
    for (auto _ : state)
        OpenSslMd5(bytes);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OpenSslMd5Hex(benchmark::State& state)
{
    const QByteArray bytes = Platform::ToAnsiBytes(SampleText(state.range(0)), kCodePage);
    for (auto _ : state)
        OpenSslMd5Hex(bytes);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

// Repeated so that the medians show; the targets are medians.
BENCHMARK(BM_Md5Hex)->Arg(13)->Arg(1024)->Arg(1 << 20)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Md5HexOfAscii)->Arg(13)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Md5HexOfAsciiMessages)
    ->Args({13, std::int64_t(MD5_core::Md5HexGroupSize)})
    ->Args({13, 4})
    ->Args({13, 1})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSslMd5)->Arg(13)->Arg(1024)->Arg(1 << 20)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSslMd5Hex)->Arg(13)->Arg(1024)->Arg(1 << 20)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
