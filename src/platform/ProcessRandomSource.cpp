// SPDX-License-Identifier: MIT
#include "platform/ProcessRandomSource.h"

#include "platform/EntropyProbe.h"

#include <sodium.h>

#include <atomic>
#include <cstdint>

namespace Platform {

namespace {

enum class Preparation { NotTried, Succeeded, Failed };

Preparation preparation = Preparation::NotTried;

#ifdef NDEBUG
constexpr bool ChecksThreads = false;
#else
constexpr bool ChecksThreads = true;
#endif

// A number for the calling thread that no other thread of the process ever has: unlike a
// std::thread::id, which a new thread takes over from one that has ended, so that a thread
// that ended holding the source is still told apart from the next one.
std::uint64_t ThisThreadNumber()
{
    static std::atomic<std::uint64_t> next{1};
    thread_local const std::uint64_t number = next.fetch_add(1, std::memory_order_relaxed);
    return number;
}

// The number of the thread that holds the process's source; NoThread until a thread draws.
constexpr std::uint64_t NoThread = 0;
std::atomic<std::uint64_t> holder{NoThread};

// Passes every call on to the source, after making sure the calling thread holds it.
class HeldByOneThread final : public RandomSource {
public:
    explicit HeldByOneThread(RandomSource& source) : source_(source) {}

    void Reseed(float seed) override
    {
        Hold();
        source_.Reseed(seed);
    }

    float Draw() override
    {
        Hold();
        return source_.Draw();
    }

private:
    static void Hold()
    {
        const std::uint64_t self = ThisThreadNumber();
        std::uint64_t held = holder.load(std::memory_order_acquire);
        if (held == self)
            return;
        if (held == NoThread && holder.compare_exchange_strong(held, self, std::memory_order_acq_rel))
            return;
        throw std::logic_error("The process-wide random source was drawn from by a second thread while another "
                               "thread held it.");
    }

    RandomSource& source_;
};

// A fresh key from the operating system, wiped once the source has taken its copy.
struct SystemKey {
    SystemKey() { randombytes_buf(key.data(), key.size()); }
    ~SystemKey() { sodium_memzero(key.data(), key.size()); }
    SystemKey(const SystemKey&) = delete;
    SystemKey& operator=(const SystemKey&) = delete;

    ChaChaRandomSource::Key key{};
};

} // namespace

bool PrepareProcessRandomSource(int (*initialise)())
{
    // libsodium aborts the process when the system has no random source for it; asked
    // first, the program can say why it cannot start instead.
    const int result = initialise ? initialise() : SystemRandomSourceAnswers() ? sodium_init() : -1;
    preparation = result < 0 ? Preparation::Failed : Preparation::Succeeded;
    return preparation == Preparation::Succeeded;
}

bool ProcessRandomSourceReady() { return preparation == Preparation::Succeeded; }

std::unique_ptr<ChaChaRandomSource> MakeSystemKeyedSource()
{
    if (preparation != Preparation::Succeeded)
        throw RandomSourceUnavailable();
    return std::make_unique<ChaChaRandomSource>(SystemKey{}.key);
}

RandomSource& ProcessRandomSource()
{
    if (preparation == Preparation::NotTried)
        PrepareProcessRandomSource();
    // Checked at every call: a failed preparation refuses even a source made earlier.
    if (preparation != Preparation::Succeeded)
        throw RandomSourceUnavailable();
    static const std::unique_ptr<RandomSource> source = MakeSystemKeyedSource();
    if constexpr (ChecksThreads) {
        static HeldByOneThread checked(*source);
        return checked;
    }
    return *source;
}

void ReleaseProcessRandomSource()
{
    std::uint64_t self = ThisThreadNumber();
    holder.compare_exchange_strong(self, NoThread, std::memory_order_acq_rel);
}

bool ProcessRandomSourceChecksThreads() { return ChecksThreads; }

} // namespace Platform
