// SPDX-License-Identifier: MIT
// Test-only, preloaded into the real program: a C library without the converters of the
// Windows code pages, as on a system whose gconv modules were left out. iconv_open fails
// with EINVAL for every "CP..." page and works as before for any other.
#include <dlfcn.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>

extern "C" iconv_t iconv_open(const char* to, const char* from)
{
    if (std::strncmp(to, "CP", 2) == 0 || std::strncmp(from, "CP", 2) == 0) {
        errno = EINVAL;
        return iconv_t(-1);
    }
    using IconvOpen = iconv_t (*)(const char*, const char*);
    static const auto next = reinterpret_cast<IconvOpen>(dlsym(RTLD_NEXT, "iconv_open"));
    return next ? next(to, from) : iconv_t(-1);
}
