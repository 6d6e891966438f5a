// tolvar-floor: reads a file and converts every number in it; the floor that the program's
// whole-process timings are compared with.
#include <cstdio>
#include <cstring>

#include "gen/number_floor.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tolvar-floor FILE\n", stderr);
    return 2;
  }
  tolvar::gen::NumberFloorCount count;
  if (int err = tolvar::gen::ConvertFileNumbers(argv[1], count)) {
    std::fprintf(stderr, "tolvar-floor: %s: %s\n", argv[1], std::strerror(err));
    return 1;
  }
  std::printf("%s: %ld bytes, %ld numbers, sum %.6g\n", argv[1], count.bytes, count.numbers, count.sum);
  return 0;
}
