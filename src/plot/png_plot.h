// A plot file's strokes and labels drawn as a picture of the plotter page.
#pragma once

#include "platform/rgb_image.h"
#include "plot/hpgl_reader.h"

namespace tolvar {

// A tenth of a plotter unit per pixel: the page's 11040 x 7721 units on 1104 x 772 pixels.
inline constexpr int PlotImageWidth = 1104;
inline constexpr int PlotImageHeight = 772;

// The page on white paper: plotter (0, 0) is the bottom-left pixel and (11040, 7721) the top-right
// one. Strokes are one pixel wide in their pen's ink, line types dashed along the whole stroke;
// labels are drawn with the screen's 8 x 8 font, one glyph cell per character spacing (1.5
// character widths) and seven glyph rows over the character height, the eighth below the
// baseline. Pen 0 draws nothing; what lies off the page is clipped.
RgbImage RasterisePlot(const HpglPlot& plot, int width = PlotImageWidth, int height = PlotImageHeight);

}  // namespace tolvar
