// A read at a byte offset of an open file, whole: the one loop the binary record file, the mapped
// cache and the fingerprint's blocks all read through.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvar {

// Reads up to `count` bytes at `offset` of the open descriptor into `out`, going on after short
// reads and interrupted calls. Returns the number read (fewer only at the end of the file), or -1
// when a read fails (errno tells why).
long ReadAt(int descriptor, void* out, std::size_t count, std::uint64_t offset);

}  // namespace tolvar
