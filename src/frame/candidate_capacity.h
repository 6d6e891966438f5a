// How many candidates a search can keep, from the memory the program is given.
#pragma once

namespace tolvar {

// The data memory the program counts as free at start-up. A fixed budget keeps the candidate
// capacity the same on every machine: 640 KiB.
inline constexpr double FreeMemoryBytes = 655360;

// The top index n of the candidate stores: floor(q x M) with q = memoryControl / 100000 held as a
// 32-bit float and the product formed in double. The capacity itself is n - 1.
int CandidateStoreTop(float memoryControl, double freeBytes);

}  // namespace tolvar
