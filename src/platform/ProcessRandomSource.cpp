// SPDX-License-Identifier: MIT
#include "platform/ProcessRandomSource.h"

#include "platform/ChaChaRandomSource.h"
#include "platform/EntropyProbe.h"

#include <sodium.h>

namespace Platform {

namespace {

enum class Preparation { NotTried, Succeeded, Failed };

Preparation preparation = Preparation::NotTried;

constexpr const char* UnavailableText = "The operating system's random source is not available.";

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

std::unique_ptr<RandomSource> MakeSystemKeyedSource()
{
    if (preparation != Preparation::Succeeded)
        throw RandomSourceUnavailable(UnavailableText);
    return std::make_unique<ChaChaRandomSource>(SystemKey{}.key);
}

RandomSource& ProcessRandomSource()
{
    if (preparation == Preparation::NotTried)
        PrepareProcessRandomSource();
    // Checked at every call: a failed preparation refuses even a source made earlier.
    if (preparation != Preparation::Succeeded)
        throw RandomSourceUnavailable(UnavailableText);
    static const std::unique_ptr<RandomSource> source = MakeSystemKeyedSource();
    return *source;
}

} // namespace Platform
