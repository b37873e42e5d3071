// SPDX-License-Identifier: MIT
#include "platform/EntropyProbe.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace Platform {

namespace {

using Sample = std::array<unsigned char, 16>;

enum class Getrandom { Answered, Missing, Refused };

Getrandom FromGetrandom(Sample& sample)
{
    // The first try and RandomSourceRetries more: 65 calls at 64.
    for (int attempt = 0; attempt <= RandomSourceRetries; ++attempt) {
        const ssize_t got = ::getrandom(sample.data(), sample.size(), 0);
        if (got == ssize_t(sample.size()))
            return Getrandom::Answered;
        // Only EINTR and EAGAIN go round again. A short count is Refused without a look at errno,
        // which a successful call leaves unset.
        if (got >= 0 || (errno != EINTR && errno != EAGAIN))
            return got < 0 && errno == ENOSYS ? Getrandom::Missing : Getrandom::Refused;
    }
    return Getrandom::Refused;
}

bool FromDevice(const char* device, Sample& sample)
{
    const int handle = ::open(device, O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat info {};
    ssize_t got = -1;
    if (::fstat(handle, &info) == 0 && S_ISCHR(info.st_mode)) {
        for (int attempt = 0; attempt <= RandomSourceRetries; ++attempt) {
            got = ::read(handle, sample.data(), sample.size());
            // Only an interrupted read is tried again; EAGAIN ends the loop here, unlike in
            // FromGetrandom.
            if (got >= 0 || errno != EINTR)
                break;
        }
    }
    ::close(handle);
    return got == ssize_t(sample.size());
}

} // namespace

bool SystemRandomSourceAnswers()
{
    Sample sample{};
    bool answered = false;
    switch (FromGetrandom(sample)) {
    case Getrandom::Answered:
        answered = true;
        break;
    case Getrandom::Missing:
        // The devices count only when getrandom does not exist, /dev/random only after
        // /dev/urandom fails; a refusal stays false even if a device would answer.
        answered = FromDevice("/dev/urandom", sample) || FromDevice("/dev/random", sample);
        break;
    case Getrandom::Refused:
        break;
    }
    sodium_memzero(sample.data(), sample.size());
    return answered;
}

} // namespace Platform
