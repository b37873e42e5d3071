// SPDX-License-Identifier: MIT
// The standard streams on Windows, through their handles: the bytes go out exactly as given,
// with no text-mode translation of line ends, so the output is the same bytes as on Linux.
#include "cli/ProcessStreams.h"
#include "platform/WindowsErrorText.h"

#include <windows.h>

#include <algorithm>

namespace Cli {
namespace {

// The most bytes one WriteFile call is given.
constexpr qsizetype MostBytesPerWrite = qsizetype(1) << 30;

// ERROR_SUCCESS when all bytes went, else the error of the failed write.
DWORD WriteAll(DWORD stream, QByteArrayView bytes)
{
    const HANDLE handle = ::GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_HANDLE;
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteFile(handle, next, DWORD(std::min(left, MostBytesPerWrite)), &written, nullptr))
            return ::GetLastError();
        next += written;
        left -= written;
    }
    return ERROR_SUCCESS;
}

QString Reason(DWORD error) { return Platform::WindowsErrorText(error); }

// A pipe whose reader has closed it; Windows has no signal for it, the write just fails
// (Wine, writing to a POSIX pipe, says ERROR_PIPE_NOT_CONNECTED).
bool ReaderGone(DWORD error)
{
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

} // namespace

WriteResult ProcessStreams::WriteOut(QByteArrayView bytes)
{
    const DWORD error = closedAtStart_.output ? ERROR_INVALID_HANDLE : WriteAll(STD_OUTPUT_HANDLE, bytes);
    if (error == ERROR_SUCCESS)
        return {};
    if (ReaderGone(error))
        return {WriteOutcome::ReaderGone, {}};
    return {WriteOutcome::Failed, Reason(error)};
}

void ProcessStreams::WriteErr(QByteArrayView bytes) { static_cast<void>(WriteAll(STD_ERROR_HANDLE, bytes)); }

bool ProcessStreams::ErrIsTerminal() const
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != FALSE;
}

ReadResult ProcessStreams::ReadAllIn()
{
    ReadResult result;
    const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
    // A program started without standard input fails to read it, as on POSIX systems.
    if (closedAtStart_.input || handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        result.failure = Reason(ERROR_INVALID_HANDLE);
        return result;
    }
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            // The writer closed its end of the pipe: the end of the input.
            if (error != ERROR_BROKEN_PIPE)
                result.failure = Reason(error);
            return result;
        }
        if (got == 0)
            return result;
        result.bytes.append(buffer, got);
    }
}

} // namespace Cli
