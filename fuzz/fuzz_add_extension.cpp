// SPDX-License-Identifier: MIT
// AddExtensionIfAbsent on any path and extension: the result begins with the path and
// contains the extension; it is the path itself when the path already contains the
// extension (exact, case-sensitive) and the path followed by the extension otherwise.
// The first byte gives the extension's length in UTF-16 units.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "save/SaveFileRules.h"

#include <algorithm>

namespace {

// Searched unit by unit, with no help from QString's own search.
bool ContainsUnits(const QString& text, const QString& part)
{
    return part.isEmpty()
        || std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](QChar a, QChar b) { return a.unicode() == b.unicode(); })
        != text.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString extension = input.TakeText(input.TakeByte() % 16);
    const QString path = input.TakeRest();
    const auto where = [&] { return u"path "_qs + FuzzUnits(path) + u", extension "_qs + FuzzUnits(extension); };

    const QString result = Save::AddExtensionIfAbsent(path, extension);
    FuzzRequire(result.startsWith(path), "the result begins with the path", where);
    FuzzRequire(ContainsUnits(result, extension), "the result contains the extension", where);
    if (ContainsUnits(path, extension))
        FuzzRequire(result == path, "a path that contains the extension is kept", where);
    else
        FuzzRequire(result == path + extension, "a path without the extension gets it appended", where);
    return 0;
}
