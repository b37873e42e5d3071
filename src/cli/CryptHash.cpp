// SPDX-License-Identifier: MIT
#include "cli/CryptHash.h"

#include "platform/SystemRandomBytes.h"

#include <sodium.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#if VORNAK_HAVE_XCRYPT
#include <crypt.h>
#endif

namespace Cli {

#if VORNAK_HAVE_XCRYPT

namespace {

constexpr int SaltBytes = 16;

// A setting (method, cost and salt) under the given salt bytes; empty when refused.
QByteArray Setting(const char* prefix, unsigned long count, const std::array<char, SaltBytes>& salt)
{
    std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> setting{};
    if (!crypt_gensalt_rn(prefix, count, salt.data(), SaltBytes, setting.data(), int(setting.size())))
        return {};
    return QByteArray(setting.data());
}

} // namespace

bool CryptSupports(const char* prefix) { return !Setting(prefix, 0, {}).isEmpty(); }

QByteArray CryptHash(const char* prefix, unsigned long count, const QByteArray& phrase)
{
    std::array<char, SaltBytes> salt{};
    Platform::FillWithSystemRandom(reinterpret_cast<unsigned char*>(salt.data()), salt.size());
    const QByteArray setting = Setting(prefix, count, salt);
    if (setting.isEmpty())
        throw std::runtime_error(std::string("crypt_gensalt_rn refused ") + prefix);
    // 32 KiB of the library's working state: on the heap, one per call, so threads share none.
    const auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_rn(phrase.constData(), setting.constData(), data.get(), int(sizeof(crypt_data)));
    // A failed call returns null or a string that begins with '*', never a valid hash.
    if (!hash || hash[0] == '*')
        throw std::runtime_error(std::string("crypt_rn refused ") + prefix);
    QByteArray result(hash);
    sodium_memzero(data.get(), sizeof(crypt_data));
    return result;
}

#else

bool CryptSupports(const char*) { return false; }

QByteArray CryptHash(const char* prefix, unsigned long, const QByteArray&)
{
    throw std::logic_error(std::string("CryptHash called for ") + prefix + " without libxcrypt");
}

#endif

} // namespace Cli
