// Writing a picture as a PNG file.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/rgb_image.h"

namespace tolvar {

// The picture encoded as PNG (8-bit RGB); empty when it cannot be encoded (no pixels).
std::string PngBytes(const RgbImage& image);

// Writes the picture as a PNG file of that name, replacing any file of the name only once the
// new one is whole (a temporary file beside it is renamed over it). Returns 0 or the file error
// code; a picture that cannot be encoded is TypeMismatch and writes nothing.
int WritePngFile(Files& files, std::string_view name, const RgbImage& image);

}  // namespace tolvar
