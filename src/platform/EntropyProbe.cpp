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

bool FromGetrandom(Sample& sample)
{
    ssize_t got = 0;
    do {
        got = ::getrandom(sample.data(), sample.size(), 0);
    } while (got < 0 && (errno == EINTR || errno == EAGAIN));
    return got == ssize_t(sample.size());
}

bool FromDevice(const char* device, Sample& sample)
{
    const int handle = ::open(device, O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat info {};
    ssize_t got = 0;
    if (::fstat(handle, &info) == 0 && S_ISCHR(info.st_mode)) {
        do {
            got = ::read(handle, sample.data(), sample.size());
        } while (got < 0 && errno == EINTR);
    }
    ::close(handle);
    return got == ssize_t(sample.size());
}

} // namespace

bool SystemRandomSourceAnswers()
{
    Sample sample{};
    const bool answered = FromGetrandom(sample) || FromDevice("/dev/urandom", sample)
        || FromDevice("/dev/random", sample);
    sodium_memzero(sample.data(), sample.size());
    return answered;
}

} // namespace Platform
