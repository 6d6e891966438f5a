/*
 * Finds a line type's dash pattern in a constant table indexed by the type's absolute value, so a
 * returned span points into static storage and needs no owner.
 */
#include "plot/line_type_dashes.h"

#include <array>
#include <cstdlib>

namespace tolvar {
namespace {

constexpr float Dots[] = {0.0f, 1.0f};
constexpr float HalfDash[] = {0.5f, 0.5f};
constexpr float LongDash[] = {0.7f, 0.3f};
constexpr float DashDot[] = {0.8f, 0.1f, 0.0f, 0.1f};
constexpr float DashShort[] = {0.7f, 0.1f, 0.1f, 0.1f};
constexpr float DashTwoShort[] = {0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};

constexpr std::array<std::span<const float>, 7> Patterns = {{
    {}, Dots, HalfDash, LongDash, DashDot, DashShort, DashTwoShort,
}};

}  // namespace

std::span<const float> LineTypeDashes(int type) {
  const int last = static_cast<int>(Patterns.size()) - 1;
  // The range is tested before std::abs runs, because the absolute value of the smallest int does
  // not fit in an int.
  if (type < -last || type > last) return {};
  return Patterns[static_cast<std::size_t>(std::abs(type))];
}

}  // namespace tolvar
