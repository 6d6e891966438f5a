/*
 * Loops over pread, which leaves the descriptor's own file position alone.
 */
#include "platform/read_at.h"

#include <unistd.h>

#include <cerrno>

namespace tolvar {

long ReadAt(int descriptor, void* out, std::size_t count, std::uint64_t offset) {
  char* bytes = static_cast<char*>(out);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(descriptor, bytes + done, count - done, static_cast<off_t>(offset + done));
    // No byte came before the signal, so the same range is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

}  // namespace tolvar
