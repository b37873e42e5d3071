// SPDX-License-Identifier: MIT
// The program's folder on Windows, from the path of the module that started the process.
#include "platform/ProgramInfo.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace Platform {

QString ProgramFolder()
{
    // The path may be longer than MAX_PATH; the buffer grows until it holds all of it.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            throw std::runtime_error("GetModuleFileNameW failed: " + std::to_string(::GetLastError()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return QFileInfo(QDir::fromNativeSeparators(QString::fromStdWString(path))).absolutePath();
}

} // namespace Platform
