// SPDX-License-Identifier: MIT
// OpenSSL's MD5 of a byte string as 32 lowercase hex digits: the reference the digest is checked against.
#pragma once

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>

#include <stdexcept>

inline QString ReferenceMd5Hex(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &size, EVP_md5(), nullptr) != 1 || size != 16)
        throw std::runtime_error("OpenSSL MD5 failed");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex());
}
