// Pictures of the screen as the console holds it: 640 x 200 pixels, in the console colours.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/rgb_image.h"

namespace tolvar {

// What the screen shows. In graphics mode that is the graphics surface as it stands: text printed
// there was drawn into it with the 8 x 8 font when it was printed, over the drawing, exactly as
// the screen shows it. In text mode the 80 x 25 cells are drawn with the same font, each in its
// foreground on its background (blinking shown steady). The cursor is not drawn.
RgbImage ScreenImage(const Console& console);

// Saves ScreenImage as a PNG file of that name; 0 or the file error code.
int SaveSurfacePng(const Console& console, Files& files, std::string_view name);

}  // namespace tolvar
