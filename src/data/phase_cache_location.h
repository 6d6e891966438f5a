// Where the cache of a data base lives, when one is made, and how one is found or made for a
// search.
//
// Beside the data base as NAME.DB.tvc when that folder can be written; otherwise in
// $XDG_CACHE_HOME/tolvar/ (~/.cache/tolvar/ when it is not set) as NAME.DB-HASH.tvc, HASH a hash
// of the data base's absolute path. A file under the cache's name that is not a cache of this
// program (another program's, a link) is never replaced: the other place is used. Deleting the
// files is always safe; the next search makes them again.
//
// TOLVAR_CACHE=off turns the cache off; TOLVAR_CACHE=on makes one for every data base, however
// small; by default only a data base of at least 1 MiB gets one (a smaller one reads in well under
// a hundredth of a second).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvar {

class PhaseCache;

inline constexpr std::uint64_t SmallestCachedDataBase = 1 << 20;

enum class CacheUse { Never, Large, Always };
// From TOLVAR_CACHE.
CacheUse CacheUseFromEnvironment();

// The places the cache of the data base may live, in the order they are tried.
std::vector<std::string> PhaseCachePaths(const std::string& databasePath);

// Opens a valid cache of the data base, making it first when none is valid; false (the search
// reads the text) when the cache is not used for the data base or cannot be made.
bool OpenOrBuildPhaseCache(const std::string& databasePath, CacheUse use, PhaseCache& cache);

// Removes the caches of the data base (after the program rewrote it); their absence is no error.
void RemovePhaseCaches(const std::string& databasePath);

}  // namespace tolvar
