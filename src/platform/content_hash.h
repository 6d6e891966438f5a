// A fast 64-bit hash of bytes (the XXH64 algorithm of Yann Collet), for telling whether bytes
// changed: the data base cache's checksums and the fingerprint of the data base it was made from.
// Not for security.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvar {

std::uint64_t ContentHash(std::string_view bytes, std::uint64_t seed = 0);

}  // namespace tolvar
