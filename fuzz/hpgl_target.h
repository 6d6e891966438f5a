// Fuzz target: any bytes as an HPGL plot file, read into strokes and labels, and drawn as SVG and
// as a small PNG picture. Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "plot/hpgl_reader.h"
#include "plot/png_plot.h"
#include "plot/svg_plot.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::hpgl {

constexpr float Limit = 1073741824.0f;  // the plotter's number range

inline bool InRange(float v) { return std::isfinite(v) && std::fabs(v) <= Limit; }

inline std::size_t Count(std::string_view text, std::string_view piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

inline void CheckPlot(const HpglPlot& plot) {
  for (const HpglStroke& s : plot.strokes) {
    Check(s.pen > 0 && s.points.size() >= 2);
    Check(std::isfinite(s.patternLength) && s.patternLength > 0);
    Check(!s.lineType || (*s.lineType >= -8 && *s.lineType <= 8));
    for (HpglPoint p : s.points) Check(InRange(p.x) && InRange(p.y));
  }
  for (const HpglLabel& l : plot.labels) {
    Check(l.pen > 0 && !l.text.empty() && InRange(l.at.x) && InRange(l.at.y));
    for (char c : l.text) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    Check(std::isfinite(l.width) && l.width >= 0 && std::isfinite(l.height) && l.height >= 0);
    Check(std::fabs(std::hypot(l.run, l.rise) - 1) < 1e-3f);
  }
}

// Every label's text is escaped: no markup or control byte gets into the picture.
inline void CheckSvg(const HpglPlot& plot, const std::string& svg) {
  Check(Count(svg, "<path ") <= plot.strokes.size());
  Check(Count(svg, "<text ") == Count(svg, "</text>") && Count(svg, "<text ") <= plot.labels.size());
  Check(Count(svg, "<") == Count(svg, ">"));
  for (char c : svg) Check(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  const HpglPlot plot = ReadHpgl(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckPlot(plot);
  CheckSvg(plot, SvgText(plot));
  // A tenth of the real picture keeps each run quick; the drawing is the same at any size.
  const RgbImage image = RasterisePlot(plot, PlotImageWidth / 10, PlotImageHeight / 10);
  Check(image.Width() == PlotImageWidth / 10 && image.Height() == PlotImageHeight / 10);
  return 0;
}

}  // namespace tolvar::fuzz::hpgl
