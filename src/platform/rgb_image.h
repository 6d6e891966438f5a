// A picture of 8-bit RGB pixels in memory, rows from the top, for writing as an image file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvar {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class RgbImage {
 public:
  RgbImage(int width, int height, Rgb fill = {})
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    bytes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    for (std::size_t i = 0; i < bytes_.size(); i += 3) Store(i, fill);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  // Column x from the left, row y from the top; a pixel outside the picture is not set.
  void Set(int x, int y, Rgb colour) {
    if (Contains(x, y)) Store(Offset(x, y), colour);
  }
  Rgb At(int x, int y) const {
    if (!Contains(x, y)) return {};
    const std::size_t i = Offset(x, y);
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
  }

  // Three bytes (red, green, blue) per pixel, row after row from the top.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  }
  void Store(std::size_t i, Rgb c) {
    bytes_[i] = c.r;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.b;
  }

  int width_, height_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tolvar
