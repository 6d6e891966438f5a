/*
 * Encodes the picture in memory, then passes the finished bytes to WriteWholeFile, so a failed
 * encoding never reaches the file. An empty string is the sign of failure between the two steps.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

#include "platform/file_error_codes.h"
#include "platform/whole_file.h"

namespace tolvar {

std::string PngBytes(const RgbImage& image) {
  if (image.Width() == 0 || image.Height() == 0) return {};
  // The simplified interface reports errors by its result, never by a long jump through our frames.
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGB;
  // Rows follow each other without padding: 640 pixels take 1920 bytes.
  const png_int_32 stride = image.Width() * 3;
  png_alloc_size_t size = 0;
  // A macro that takes the image itself, not its address; it encodes without a buffer to learn the
  // size that the string needs.
  if (!png_image_write_get_memory_size(png, size, 0, image.Bytes().data(), stride, nullptr)) {
    png_image_free(&png);
    return {};
  }
  std::string bytes(size, '\0');
  const bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.Bytes().data(), stride, nullptr);
  png_image_free(&png);
  if (!written) return {};
  bytes.resize(size);
  return bytes;
}

int WritePngFile(Files& files, std::string_view name, const RgbImage& image) {
  const std::string bytes = PngBytes(image);
  if (bytes.empty()) return file_error::TypeMismatch;
  return WriteWholeFile(files, name, bytes);
}

}  // namespace tolvar
