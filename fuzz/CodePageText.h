// SPDX-License-Identifier: MIT
// The input of the targets that take a text in a code page: the first byte picks one of the
// target's code pages, the rest is the text.
#pragma once

#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

struct CodePageText {
    int codePage;
    QString text;

    // What a failure names: the code page and the start of the text.
    QString Where() const { return QString::asprintf("code page %d, text ", codePage) + FuzzUnits(text.left(64)); }
};

template <std::size_t N>
CodePageText TakeCodePageText(const std::uint8_t* data, std::size_t size, const std::array<int, N>& codePages)
{
    FuzzInput input(data, size);
    const int codePage = codePages[input.TakeByte() % N];
    return {codePage, input.TakeRest()};
}
