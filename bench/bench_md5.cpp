// SPDX-License-Identifier: MIT
// Md5Hex, code page conversion included, beside OpenSSL's MD5 of the same bytes.
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <benchmark/benchmark.h>

// The one-call MD5 of libcrypto is the fastest way to digest a short buffer with it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <QString>

#include <openssl/md5.h>

#include <chrono>
#include <cstdint>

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

// Seconds per OpenSSL call on the bytes, over about 50 ms.
double OpenSslSecondsPerCall(const QByteArray& bytes)
{
    const Clock::time_point start = Clock::now();
    std::int64_t calls = 0;
    std::chrono::duration<double> elapsed{};
    do {
        for (int i = 0; i < 16; ++i)
            OpenSslMd5(bytes);
        calls += 16;
        elapsed = Clock::now() - start;
    } while (elapsed.count() < 0.05);
    return elapsed.count() / double(calls);
}

// Also reports OpenSSL's time on the same bytes, measured in the same run, and the ratio.
void BM_Md5Hex(benchmark::State& state)
{
    const QString text = SampleText(state.range(0));
    const double openSsl = OpenSslSecondsPerCall(Platform::ToAnsiBytes(text, kCodePage));

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        QString digest = MD5_core::Md5Hex(text, kCodePage);
        benchmark::DoNotOptimize(digest);
    }
    const double ours = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());

    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["openssl_ns"] = openSsl * 1e9;
    state.counters["x_openssl"] = ours / openSsl;
}

void BM_OpenSslMd5(benchmark::State& state)
{
    const QByteArray bytes = Platform::ToAnsiBytes(SampleText(state.range(0)), kCodePage);
    for (auto _ : state)
        OpenSslMd5(bytes);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

// Repeated so that the medians show; the targets are medians.
BENCHMARK(BM_Md5Hex)->Arg(13)->Arg(1024)->Arg(1 << 20)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSslMd5)->Arg(13)->Arg(1024)->Arg(1 << 20)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
