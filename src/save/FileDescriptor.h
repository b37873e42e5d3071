// SPDX-License-Identifier: MIT
// An open POSIX file descriptor that is closed when it goes away.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Save {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() { (void)Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            (void)Close();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int Get() const { return descriptor_; }
    [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }

    // Closes it now: 0, or the system's error number. Either way it is closed afterwards,
    // as Linux closes a descriptor even when close reports an error.
    [[nodiscard]] int Close() noexcept
    {
        if (descriptor_ < 0)
            return 0;
        return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
    }

private:
    int descriptor_ = -1;
};

} // namespace Save
