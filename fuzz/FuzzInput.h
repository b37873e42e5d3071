// SPDX-License-Identifier: MIT
// Reads a fuzz input as the arguments of one call: small integers from the front, then texts
// made of UTF-16 code units (two bytes each, little-endian), so that every QString, lone
// surrogates and U+0000 included, can be reached.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next byte, or 0 once the input is used up.
    std::uint8_t TakeByte()
    {
        if (next_ >= size_)
            return 0;
        return data_[next_++];
    }

    std::int16_t TakeInt16()
    {
        const unsigned low = TakeByte();
        const unsigned high = TakeByte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8U)));
    }

    // At most maxUnits code units; an odd byte left at the very end is dropped.
    QString TakeText(std::size_t maxUnits)
    {
        QString text;
        while (maxUnits > 0 && size_ - next_ >= 2) {
            const auto unit = static_cast<char16_t>(data_[next_] | (data_[next_ + 1] << 8U));
            text.append(QChar(unit));
            next_ += 2;
            --maxUnits;
        }
        return text;
    }

    QString TakeRest() { return TakeText(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};
