// SPDX-License-Identifier: MIT
// Md5Hex on any text, differentially: equal to OpenSSL's MD5 of the text's bytes in the same
// code page, one byte per UTF-16 unit. The first byte picks the code page.
#include "CodePageText.h"
#include "FuzzCheck.h"
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <openssl/evp.h>

#include <array>

namespace {

constexpr std::array<int, 2> CodePages{1252, 1251};

QString ReferenceMd5Hex(const QByteArray& bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestSize = 0;
    if (EVP_Digest(bytes.constData(), static_cast<std::size_t>(bytes.size()), digest.data(), &digestSize, EVP_md5(),
                   nullptr)
        != 1)
        FuzzFail("OpenSSL computes MD5");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), digestSize).toHex());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CodePageText input = TakeCodePageText(data, size, CodePages);
    const int codePage = input.codePage;
    const QString& text = input.text;
    const auto where = [&] { return input.Where(); };

    const QByteArray bytes = Platform::ToAnsiBytes(text, codePage);
    FuzzRequire(bytes.size() == text.size(), "each UTF-16 unit becomes one byte", where);
    const QString digest = MD5_core::Md5Hex(text, codePage);
    const QString reference = ReferenceMd5Hex(bytes);
    FuzzRequire(digest == reference, "Md5Hex equals OpenSSL's MD5 of the code-page bytes",
                [&] { return where() + u": "_qs + digest + u" instead of "_qs + reference; });
    return 0;
}
