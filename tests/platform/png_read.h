// Reading PNG files back in tests, with libpng's own decoder.
#pragma once

#include <png.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/rgb_image.h"

namespace tolvar::testing {

// The picture of a PNG file as 8-bit RGB, or nothing when libpng cannot read it.
inline std::optional<RgbImage> ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGB;
  std::string bytes(PNG_IMAGE_SIZE(png), '\0');
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * png.width + static_cast<std::size_t>(x)) * 3;
      image.Set(x, y, {static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1]),
                       static_cast<std::uint8_t>(bytes[i + 2])});
    }
  return image;
}

}  // namespace tolvar::testing
