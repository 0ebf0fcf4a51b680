// The generator states the generateSample benchmarks make: a mix of voices and post-filters.
#pragma once

#include <array>
#include <cstdint>

namespace corvane {

inline constexpr std::array<std::uint32_t, 16> kBenchStates = {
    0x00000001u, 0x6A99B44Cu, 0xA708A7AEu, 0x11A25BFAu, 0x81A05C0Au, 0x08D12DFDu, 0x78DDE6C4u, 0x3C6EF362u,
    0xE3779B10u, 0x56E27D59u, 0x538453D7u, 0xFA8CFB85u, 0x6DF7DDCEu, 0xDAA66D13u, 0x2545F491u, 0xDEADBEEFu,
};

}  // namespace corvane
