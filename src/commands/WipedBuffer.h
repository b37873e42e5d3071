// SPDX-License-Identifier: MIT
// A growable buffer of code units for lines that hold passwords: every allocation it lets
// go, on growth or at its end, is wiped first.
#pragma once

#include "platform/WipeMemory.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Commands {

template <class Unit>
class WipedBuffer {
public:
    WipedBuffer() = default;
    ~WipedBuffer() { Wipe(); }
    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;

    Unit* Data() { return units_.get(); }
    const Unit* Data() const { return units_.get(); }
    qsizetype Size() const { return size_; }

    // Empties the buffer for the next lines; they overwrite the old ones, and what is left
    // past them is wiped when the buffer goes.
    void Clear() { size_ = 0; }

    void Reserve(qsizetype capacity)
    {
        if (capacity > capacity_)
            MoveTo(capacity);
    }

    // Room for count more units at the end, returned to be written; they count as content.
    Unit* Extend(qsizetype count)
    {
        if (capacity_ - size_ < count)
            MoveTo(std::max({size_ + count, 2 * capacity_, MinimumCapacity}));
        Unit* room = units_.get() + size_;
        size_ += count;
        return room;
    }

private:
    static constexpr qsizetype MinimumCapacity = 256;

    void MoveTo(qsizetype capacity)
    {
        if (capacity < 0)
            throw std::length_error("WipedBuffer: more units than an index can count");
        auto moved = std::make_unique_for_overwrite<Unit[]>(static_cast<std::size_t>(capacity));
        std::copy_n(units_.get(), size_, moved.get());
        Wipe();
        units_ = std::move(moved);
        capacity_ = capacity;
    }

    void Wipe()
    {
        if (units_)
            Platform::WipeMemory(units_.get(), static_cast<std::size_t>(capacity_) * sizeof(Unit));
    }

    std::unique_ptr<Unit[]> units_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
};

} // namespace Commands
