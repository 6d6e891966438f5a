#include "gen/number_floor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>

namespace tolvar::gen {

namespace {

constexpr std::size_t BlockSize = 1 << 20;
// A number may run on into the next block; the last bytes of a block wait for it. No number of a
// data base is this long.
constexpr std::size_t Tail = 64;

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// Converts the numbers of [p, end); stops before the tail unless this is the last block.
// Returns where it stopped.
const char* ConvertBlock(const char* p, const char* end, bool last, NumberFloorCount& count) {
  const char* limit = last || end - p < static_cast<std::ptrdiff_t>(Tail) ? end : end - Tail;
  if (!last && limit == end) return p;
  while (p < limit) {
    if (!StartsNumber(*p)) {
      ++p;
      continue;
    }
    float value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec == std::errc() || ec == std::errc::result_out_of_range) {
      count.sum += value;
      ++count.numbers;
      p = next;
    } else {
      ++p;
    }
  }
  return p;
}

}  // namespace

int ConvertFileNumbers(const std::string& path, NumberFloorCount& count) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return errno;
  std::unique_ptr<char[]> buffer(new char[BlockSize + Tail]);
  std::size_t held = 0;  // bytes carried over from the last block
  for (;;) {
    std::size_t got = std::fread(buffer.get() + held, 1, BlockSize + Tail - held, file.get());
    if (got == 0 && std::ferror(file.get())) return errno ? errno : EIO;
    count.bytes += static_cast<long>(got);
    bool last = got == 0 || std::feof(file.get());
    const char* end = buffer.get() + held + got;
    const char* stop = ConvertBlock(buffer.get(), end, last, count);
    if (last) return 0;
    held = static_cast<std::size_t>(end - stop);
    std::copy(stop, end, buffer.get());
  }
}

}  // namespace tolvar::gen
