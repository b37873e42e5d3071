// SPDX-License-Identifier: MIT
// Test-only, preloaded into the real program: a system without a random source. getrandom
// fails with ENOSYS, as under an old kernel or a seccomp filter, and /dev/urandom and
// /dev/random cannot be opened, as in a chroot or container that lacks them.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

// Puts its own getrandom and four file-opening functions in front of the C library's, by defining
// the same symbols in an object that is searched first. A request for random bytes ends here,
// while each open call first has its path compared with the two device names. A match fails at
// once with errno set; any other path goes on to the next definition of the same function, with
// its flags and mode. Nothing is kept between calls, so their order does not matter.
bool IsRandomDevice(const char* path)
{
    // The null test comes first because strcmp needs a real string; a null path counts as no
    // device and is passed on. Names are compared as whole text, so "/dev/urandom" matches and
    // "/dev/null" does not.
    return path != nullptr && (std::strcmp(path, "/dev/urandom") == 0 || std::strcmp(path, "/dev/random") == 0);
}

// open's third argument is there only when the flags create a file.
bool TakesMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

template <typename Function>
Function Next(const char* name)
{
    // RTLD_NEXT searches only the objects after this one. The default search order could find the
    // wrapper itself again, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t getrandom(void*, size_t, unsigned int)
{
    // ENOSYS says that the call does not exist, unlike EINTR or EAGAIN, which invite a caller to
    // try again.
    errno = ENOSYS;
    return -1;
}

// The mode is read only when the flags promise one, since va_arg on an argument never passed is
// undefined. With O_WRONLY | O_CREAT and 0600, 0600 is forwarded; with O_RDONLY, mode stays 0 and
// the real function ignores it. #name makes each wrapper look up its own namesake.
#define VORNAK_REFUSING_OPEN(name)                                                                                     \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        mode_t mode = 0;                                                                                               \
        if (TakesMode(flags)) {                                                                                        \
            va_list arguments;                                                                                         \
            va_start(arguments, flags);                                                                                \
            mode = va_arg(arguments, mode_t);                                                                          \
            va_end(arguments);                                                                                         \
        }                                                                                                              \
        if (IsRandomDevice(path)) {                                                                                    \
            errno = ENOENT;                                                                                            \
            return -1;                                                                                                 \
        }                                                                                                              \
        return Next<int (*)(const char*, int, ...)>(#name)(path, flags, mode);                                         \
    }

// folder takes no part in the check: both device names are absolute paths, for which openat
// ignores the descriptor.
#define VORNAK_REFUSING_OPENAT(name)                                                                                   \
    int name(int folder, const char* path, int flags, ...)                                                             \
    {                                                                                                                  \
        mode_t mode = 0;                                                                                               \
        if (TakesMode(flags)) {                                                                                        \
            va_list arguments;                                                                                         \
            va_start(arguments, flags);                                                                                \
            mode = va_arg(arguments, mode_t);                                                                          \
            va_end(arguments);                                                                                         \
        }                                                                                                              \
        if (IsRandomDevice(path)) {                                                                                    \
            errno = ENOENT;                                                                                            \
            return -1;                                                                                                 \
        }                                                                                                              \
        return Next<int (*)(int, const char*, int, ...)>(#name)(folder, path, flags, mode);                            \
    }

// The 64-bit variants are symbols of their own, which code built for large files calls, so
// wrapping open and openat alone would let those calls past.
VORNAK_REFUSING_OPEN(open)
VORNAK_REFUSING_OPEN(open64)
VORNAK_REFUSING_OPENAT(openat)
VORNAK_REFUSING_OPENAT(openat64)

} // extern "C"
