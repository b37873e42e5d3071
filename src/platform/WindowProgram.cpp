// SPDX-License-Identifier: MIT
#include "platform/WindowProgram.h"

#include "platform/WindowProgramPlace.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace Platform {

namespace {

[[noreturn]] void Refuse(int error, const std::string& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// The folder of this process's executable file, from the kernel's own link to it.
std::string ExecutableFolder()
{
    constexpr const char* self = "/proc/self/exe";
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(self, path.data(), path.size());
        if (length < 0)
            Refuse(errno, std::string("the window's program cannot be found: ") + self);
        // A result that fills the buffer may have been cut short.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.rfind('/'));
}

} // namespace

void StartWindowProgram(char* argv[])
{
    // The kernel's path has no link and no "..", so taking "folder/.." away by its text alone
    // names the same file, and a message names it plainly.
    const std::string program
        = std::filesystem::path(ExecutableFolder() + '/' + WindowProgramFromProgramFolder).lexically_normal();
    ::execv(program.c_str(), argv);
    Refuse(errno, "the window's program " + program + " could not be started");
}

} // namespace Platform
