// SPDX-License-Identifier: MIT
// A random source that returns given draws in order and records its re-seeds.
#pragma once

#include "platform/RandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

class ScriptedRandomSource final : public Platform::RandomSource {
public:
    struct Reseeding {
        float seed;
        std::size_t drawsBefore; // draws taken before this re-seed
    };

    explicit ScriptedRandomSource(std::vector<float> draws = {}) : draws_(std::move(draws)) {}

    void Reseed(float seed) override { reseeds_.push_back({seed, next_}); }

    // Throws when drawn past the script: the code under test took more draws than planned.
    float Draw() override
    {
        if (next_ == draws_.size())
            throw std::logic_error("ScriptedRandomSource: drawn past the end of its script of "
                                   + std::to_string(draws_.size()) + " draws");
        return draws_[next_++];
    }

    std::size_t DrawCount() const { return next_; }
    std::size_t ScriptSize() const { return draws_.size(); }
    const std::vector<Reseeding>& Reseeds() const { return reseeds_; }

private:
    std::vector<float> draws_;
    std::size_t next_ = 0;
    std::vector<Reseeding> reseeds_;
};

} // namespace Testing
