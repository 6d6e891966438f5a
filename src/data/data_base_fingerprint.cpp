#include "data/data_base_fingerprint.h"

#include "platform/content_hash.h"

namespace tolvar {

bool TakeFingerprint(const std::string& path, DataBaseFingerprint& fingerprint) {
  if (!ReadFileIdentity(path, fingerprint.identity)) return false;
  const std::uint64_t size = fingerprint.identity.size;
  std::string block;
  if (!ReadFileBytes(path, 0, FingerprintBlockBytes, block)) return false;
  fingerprint.headHash = ContentHash(block);
  const std::uint64_t tailStart = size > FingerprintBlockBytes ? size - FingerprintBlockBytes : 0;
  if (!ReadFileBytes(path, tailStart, FingerprintBlockBytes, block)) return false;
  fingerprint.tailHash = ContentHash(block);
  // A file that changed while it was looked at is not described by what was read.
  FileIdentity after;
  return ReadFileIdentity(path, after) && after == fingerprint.identity;
}

}  // namespace tolvar
