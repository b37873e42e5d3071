// SPDX-License-Identifier: MIT
// A re-seedable source of uniform single-precision draws in [0, 1).
#pragma once

namespace Platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Mixes the seed into the source's state; an equal seed never repeats a sequence.
    virtual void Reseed(float seed) = 0;

    // The next draw u, with 0 <= u < 1.
    virtual float Draw() = 0;
};

} // namespace Platform
