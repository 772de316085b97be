#pragma once
// SHA-256 (FIPS 180-4): the digest that tells whether a file still holds
// the bytes it held, fed in pieces of any size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korva::components {

class TSha256 {
public:
    using TDigest = std::array<std::uint8_t, 32>;

    TSha256();
    void Update(std::string_view bytes);
    // The digest of everything given; the object then starts afresh.
    TDigest Final();

    static TDigest Of(std::string_view bytes);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t used_ = 0;       // bytes of block_ filled
    std::uint64_t length_ = 0;   // bytes given in all
};

// The digest as 64 lower-case hexadecimal digits.
std::string HexDigest(const TSha256::TDigest& digest);
// text is such a digest.
bool IsHexDigest(std::string_view text);

} // namespace korva::components
