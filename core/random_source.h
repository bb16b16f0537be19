#pragma once
#include <chrono>
#include <cstdint>

namespace zentora {

// Linear congruential generator: state * 134775813 + 1 (mod 2^32); the draw
// is the upper half of the 64-bit product state * n.
class RandomSource {
public:
    void Seed(std::uint32_t seed) { state_ = seed; }
    // Milliseconds since midnight, UTC, of now.
    void SeedFromTimeOfDay(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // A uniform whole number from 0 to n - 1 (n >= 1).
    std::uint32_t Below(std::uint32_t n)
    {
        state_ = state_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
    }
    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 0;
};

}  // namespace zentora
