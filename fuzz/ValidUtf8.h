// SPDX-License-Identifier: MIT
// Strict UTF-8 as RFC 3629 defines it, checked here rather than by Qt, whose encoder wrote the
// bytes: no overlong form, no surrogate, nothing past U+10FFFF, no sequence cut short.
#pragma once

#include <QByteArrayView>

inline bool IsValidUtf8(QByteArrayView bytes)
{
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned lead = byteAt(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        unsigned least = 0; // the smallest code point of that length, below which it is overlong
        unsigned point = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            least = 0x80;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            least = 0x800;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            least = 0x10000;
            point = lead & 0x07;
        } else {
            return false; // a continuation byte first, or a lead byte no code point has
        }
        if (bytes.size() - i < length)
            return false;
        for (qsizetype k = 1; k < length; ++k) {
            const unsigned next = byteAt(i + k);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6U) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
