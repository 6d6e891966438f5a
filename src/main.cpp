#include <cstdio>

int main() {
  std::puts("TOLVAR");
  return 0;
}
