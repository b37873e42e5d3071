// SPDX-License-Identifier: MIT
// The atomic replacement on Windows: a temporary file beside the target, readable by its
// owner alone, flushed and then put in the target's place by ReplaceFileW or MoveFileExW.
#include "platform/WindowsErrorText.h"
#include "save/ReplaceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

// windows.h first: sddl.h needs its declarations.
// clang-format off
#include <windows.h>
#include <sddl.h>
// clang-format on

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Save {

namespace {

constexpr const char* Context = "Save::FileReplacement";

constexpr const char* FolderText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a folder, not a regular file; it is left as it is.");
constexpr const char* ReadOnlyText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                       "%1 is read-only; it is left as it is.");
constexpr const char* DeviceNameText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement", "%1 is a name that Windows keeps for the device %2, not a file; nothing is written.");
constexpr const char* NothingWrittenText = QT_TRANSLATE_NOOP("Save::FileReplacement", "No bytes could be written.");

// Tries at a temporary name before giving up; a clash needs another program at work.
constexpr int TemporaryNameTries = 16;

// The attributes a replaced file passes on; read-only is refused before, and the rest
// (compressed, encrypted, sparse) belong to how the file is stored, not to its content.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
    | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The most bytes one WriteFile call is given.
constexpr qsizetype MostBytesPerWrite = qsizetype(1) << 30;

QString Told(const char* text) { return QCoreApplication::translate(Context, text); }

QString SystemReason(DWORD error) { return Platform::WindowsErrorText(error); }

WriteFailure LastFailure() { return WriteFailure{SystemReason(::GetLastError())}; }

std::wstring Wide(const QString& text) { return text.toStdWString(); }

// The name Windows gives a device when the path's last part is it: CON, NUL, COM1 and the
// rest, whatever follows after a dot or trailing blanks, and in any case. Empty otherwise.
QString DeviceNamed(const QString& path)
{
    static const QStringList devices = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                          QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        // The digits 1 to 9 and the superscripts one, two and three.
        for (const QChar digit : QStringLiteral("123456789\u00B9\u00B2\u00B3")) {
            names << QStringLiteral("COM") + digit << QStringLiteral("LPT") + digit;
        }
        return names;
    }();
    const QString name = QDir::fromNativeSeparators(path).section(u'/', -1);
    QString base = name.section(u'.', 0, 0);
    while (base.endsWith(u' '))
        base.chop(1);
    for (const QString& device : devices) {
        if (base.compare(device, Qt::CaseInsensitive) == 0)
            return device;
    }
    return QString();
}

// The absolute form of the path with the extended-length prefix, which lifts MAX_PATH.
std::optional<std::wstring> ExtendedPath(const QString& path)
{
    const std::wstring native = Wide(QDir::toNativeSeparators(path));
    DWORD size = ::GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::nullopt;
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size())
        return std::nullopt;
    full.resize(size);
    if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Full access for this user and no one else, none inherited from the folder, as a security
// descriptor in SDDL. The user by their own SID, owner and only entry: Wine, which maps access
// rights to POSIX modes, gives the POSIX owner the rights of the descriptor's owner.
std::optional<std::wstring> UserOnlyAccess()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return std::nullopt;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    wchar_t* sid = nullptr;
    const bool known = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)
        && ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid);
    ::CloseHandle(token);
    if (!known)
        return std::nullopt;
    const std::wstring user(sid);
    ::LocalFree(sid);
    return L"O:" + user + L"D:P(A;;FA;;;" + user + L")";
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

} // namespace

FileReplacement::FileReplacement(const QString& path, StepHook hook)
    : path_(path)
    , hook_(std::move(hook))
    , handle_(INVALID_HANDLE_VALUE)
{
}

FileReplacement::FileReplacement(NativePath path, StepHook hook)
    : FileReplacement(QFile::decodeName(path.bytes), std::move(hook))
{
}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

std::optional<WriteFailure> FileReplacement::Open()
{
    if (stage_ != Stage::Unopened)
        throw std::logic_error("FileReplacement::Open called twice");
    if (auto failure = FindTarget())
        return failure;
    if (hook_)
        hook_(ReplacementStep::FolderOpened);
    if (auto failure = MakeTemporary())
        return failure;
    stage_ = Stage::Open;
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::FindTarget()
{
    const QString shown = QDir::toNativeSeparators(path_);
    // A device name opens the device, wherever the folder: such a path is never written.
    if (const QString device = DeviceNamed(path_); !device.isEmpty())
        return WriteFailure{Told(DeviceNameText).arg(shown, device)};
    std::optional<std::wstring> target = ExtendedPath(path_);
    if (!target)
        return LastFailure();
    target_ = *target;

    const DWORD attributes = ::GetFileAttributesW(target_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // A new file; a missing folder shows when the temporary file cannot be made.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        return WriteFailure{SystemReason(error)};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return WriteFailure{Told(FolderText).arg(shown)};
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return WriteFailure{Told(ReadOnlyText).arg(shown)};
    kept_ = attributes & KeptAttributes;
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::MakeTemporary()
{
    const std::optional<std::wstring> access = UserOnlyAccess();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!access
        || !::ConvertStringSecurityDescriptorToSecurityDescriptorW(access->c_str(), SDDL_REVISION_1, &descriptor,
                                                                   nullptr))
        return LastFailure();
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};

    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < TemporaryNameTries && error == ERROR_FILE_EXISTS; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::system()->generate64(), 16);
        const std::wstring name = FolderOf(target_) + L"\\." + NameOf(target_) + L"." + Wide(suffix) + L".tmp";
        // No sharing: no other program opens the file before it takes the target's place.
        handle_ = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) {
            temporary_ = name;
            error = ERROR_SUCCESS;
        } else {
            error = ::GetLastError();
        }
    }
    ::LocalFree(descriptor);
    if (error != ERROR_SUCCESS)
        return WriteFailure{SystemReason(error)};
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::Write(const QByteArray& bytes)
{
    RequireWritable("Write");
    if (stage_ == Stage::Abandoned)
        return WriteFailure{abandonedFor_};
    qsizetype written = 0;
    while (written < bytes.size()) {
        const auto now = DWORD(std::min(bytes.size() - written, MostBytesPerWrite));
        DWORD done = 0;
        if (!::WriteFile(handle_, bytes.constData() + written, now, &done, nullptr))
            return Abandon(SystemReason(::GetLastError()));
        if (done == 0)
            return Abandon(Told(NothingWrittenText));
        written += done;
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::Commit()
{
    RequireWritable("Commit");
    if (stage_ == Stage::Abandoned)
        return WriteFailure{abandonedFor_};
    // A full disk may show only when the data reaches it.
    if (!::FlushFileBuffers(handle_))
        return Abandon(SystemReason(::GetLastError()));
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle))
        return Abandon(SystemReason(::GetLastError()));

    if (hook_)
        hook_(ReplacementStep::Renaming);
    if (kept_) {
        // ReplaceFileW keeps the replaced file's access rights; its attributes are set here too,
        // since not every implementation of the call carries them over.
        if (*kept_ != 0 && !::SetFileAttributesW(temporary_.c_str(), *kept_))
            return Abandon(SystemReason(::GetLastError()));
        // A file another program holds open without letting it be deleted (a sharing
        // violation) is found before the swap: ReplaceFileW would find it only half-way,
        // and some implementations leave a file of their own behind then.
        const HANDLE replaced = ::CreateFileW(target_.c_str(), DELETE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (replaced == INVALID_HANDLE_VALUE)
            return Abandon(SystemReason(::GetLastError()));
        ::CloseHandle(replaced);
        if (!::ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr))
            return Abandon(SystemReason(::GetLastError()));
    } else if (!::MoveFileExW(temporary_.c_str(), target_.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Abandon(SystemReason(::GetLastError()));
    }
    temporary_.clear();
    stage_ = Stage::Committed;
    return std::nullopt;
}

void FileReplacement::RemoveTemporary()
{
    if (handle_ != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    if (!temporary_.empty()) {
        ::DeleteFileW(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace Save
