/*
 * Finds, makes and removes the cache of a data base. A search takes the data base's fingerprint,
 * tries to open a cache at each place PhaseCachePaths lists, and builds one when none opens.
 * Building and removing both go through MayReplace, so a foreign file under the cache's name stays
 * untouched.
 */
#include "data/phase_cache_location.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "data/phase_cache.h"
#include "data/phase_cache_builder.h"
#include "data/phase_cache_format.h"
#include "platform/content_hash.h"

namespace tolvar {

namespace fs = std::filesystem;

namespace {

// The folder of user caches, or empty when there is none.
std::string UserCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative path is passed over, as it would move the cache with the working directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tolvar";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/tolvar";
  return {};
}

// Whether a file under the cache's name may be replaced: none, an empty plain file (a cache cut
// to nothing holds nothing to keep), or a plain file that begins as a cache of this program does
// (of any version, whole or not).
bool MayReplace(const std::string& path) {
  struct stat info {};
  // lstat looks at a link itself, so a symbolic link fails the plain file test below even when it
  // points at a cache.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  if (info.st_size == 0) return true;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char magic[sizeof phase_cache::Magic] = {};
  // A file shorter than the 8 bytes of the mark gives a short read and counts as foreign.
  const bool ours = std::fread(magic, 1, sizeof magic, file) == sizeof magic &&
                    std::memcmp(magic, phase_cache::Magic, sizeof magic) == 0;
  std::fclose(file);
  return ours;
}

}  // namespace

CacheUse CacheUseFromEnvironment() {
  const char* value = std::getenv("TOLVAR_CACHE");
  if (!value) return CacheUse::Large;
  const std::string text(value);
  if (text == "off" || text == "0" || text == "no") return CacheUse::Never;
  if (text == "on" || text == "1" || text == "yes") return CacheUse::Always;
  // Any other text lands here, "OFF" and the empty text included, as the comparisons heed case.
  return CacheUse::Large;
}

std::vector<std::string> PhaseCachePaths(const std::string& databasePath) {
  std::vector<std::string> paths{databasePath + ".tvc"};
  const std::string folder = UserCacheFolder();
  if (!folder.empty()) {
    std::error_code error;
    fs::path absolute = fs::absolute(databasePath, error);
    if (error) return paths;
    const std::string full = absolute.lexically_normal().string();
    // 16 hex digits and the closing zero.
    char hash[17];
    // Hashing the full path keeps data bases of the same name in different folders apart.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(ContentHash(full)));
    paths.push_back(folder + "/" + absolute.filename().string() + "-" + hash + ".tvc");
  }
  return paths;
}

bool OpenOrBuildPhaseCache(const std::string& databasePath, CacheUse use, PhaseCache& cache) {
  if (use == CacheUse::Never) return false;
  // This one fingerprint serves opening, building and reopening, so a cache is held to the state
  // seen before the text was read.
  DataBaseFingerprint fingerprint;
  if (!TakeFingerprint(databasePath, fingerprint)) return false;
  if (use == CacheUse::Large && fingerprint.identity.size < SmallestCachedDataBase) return false;
  const std::vector<std::string> paths = PhaseCachePaths(databasePath);
  // Every place is tried before anything is built, so a valid cache in the user folder spares a
  // build beside the data base.
  for (const std::string& path : paths)
    if (cache.Open(path, fingerprint)) return true;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    if (i > 0) {
      // A failure here is left to show as a failed build.
      std::error_code ignored;
      fs::create_directories(fs::path(path).parent_path(), ignored);
    }
    if (MayReplace(path) && BuildPhaseCache(databasePath, fingerprint, path) && cache.Open(path, fingerprint))
      return true;
  }
  return false;
}

void RemovePhaseCaches(const std::string& databasePath) {
  for (const std::string& path : PhaseCachePaths(databasePath))
    if (MayReplace(path)) ::unlink(path.c_str());
}

}  // namespace tolvar
