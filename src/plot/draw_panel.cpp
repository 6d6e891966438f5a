#include "plot/draw_panel.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "data/number_format.h"

namespace tolvar {
namespace {

constexpr int AxisLabelColour = 6;
constexpr int TickColour = 12;
constexpr int GridColour = 5;
constexpr int WordColour = 13;
constexpr std::string_view DSpacingFormat = "##.##";

struct PrintedLabel {
  int col;
  float value;
};

// The labels of one row, written left to right. A label fits when it begins, its leading blanks
// too, at least one cell after the last character of the label before: labels never run together
// ("90.00100.00110.00" on a wide range), and none is written on from where the one before ended,
// which would make the two one text to a terminal (Console::ContinuesText).
class LabelRow {
 public:
  bool Fits(int col) const { return col > lastShown_ + 1; }
  void Take(int col, std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    if (last != std::string_view::npos) lastShown_ = col + static_cast<int>(last);
  }

 private:
  int lastShown_ = -1;  // the column of the last character shown
};

// The last tick index: the first whole number not below xTicks, so that an axis that is not a
// whole number of steps long gets one tick beyond its end.
long LastTick(float xTicks) {
  if (!(xTicks > 0)) return 0;
  if (xTicks >= static_cast<float>(MaxPositionTicks)) return MaxPositionTicks;
  return static_cast<long>(std::ceil(xTicks));
}

void DrawAxes(PlotCanvas& canvas, const PlotPanel& p, int colour) {
  PlotLine(canvas, p.x0, p.y0 + p.yLength, p.x0, p.y0, colour);
  PlotLine(canvas, p.x0 + p.xLength, p.y0, p.x0, p.y0, colour);
}

// Ticks, long ticks every 10th, and their labels after those already in `labels`; returns the
// long ticks drawn.
int DrawPositionTicks(PlotCanvas& canvas, const PlotPanel& p, std::string_view format, int row, LabelRow& labels,
                      std::vector<PrintedLabel>& printed) {
  int longTicks = 0;
  const long last = LastTick(p.xTicks);
  for (long i = 0; i <= last; ++i) {
    const float fi = static_cast<float>(i);
    const float xi = p.x0 + fi * p.xStep * p.xScale;
    if (!std::isfinite(xi)) continue;
    // The short ticks stand a cell or less apart on a terminal: fine detail, as the intensity
    // ticks, which the labels beside them stand for.
    PlotLine(canvas, xi, p.y0, xi, p.y0 - p.tickLength, TickColour, SolidPattern, GraphicsSurface::Detail::Fine);
    if (i == 0 || i % 10 != 0) continue;
    PlotLine(canvas, xi, p.y0, xi, p.y0 - 2.0f * p.tickLength, TickColour);
    ++longTicks;
    if (format.empty()) continue;
    const float value = p.axisMin + fi * p.xStep;
    const int col = LabelColumn(xi);
    const std::string text = FormatTemplate(value, format);
    if (!labels.Fits(col)) continue;
    labels.Take(col, text);
    PlotText(canvas, row, col, text, AxisLabelColour);
    printed.push_back({col, value});
  }
  return longTicks;
}

void DrawDSpacingRow(PlotCanvas& canvas, const PlotPanel& p, int row, const std::vector<PrintedLabel>& printed,
                     float lamda) {
  LabelRow labels;
  auto print = [&](const PrintedLabel& label) {
    const float d = DFromTheta(lamda, label.value / 2.0f * DegToRad);
    const std::string text = FormatTemplate(d, DSpacingFormat);
    if (!labels.Fits(label.col)) return;
    labels.Take(label.col, text);
    PlotText(canvas, row, label.col, text, AxisLabelColour);
  };
  if (p.axisMin != 0) print({LabelColumn(p.x0), p.axisMin});
  for (const PrintedLabel& label : printed) print(label);
}

void DrawIntensityTicks(PlotCanvas& canvas, const PlotPanel& p) {
  for (int j = 0; static_cast<float>(j) <= p.yTicks; ++j) {
    const float yj = p.y0 + (100.0f - static_cast<float>(j) * 100.0f / p.yTicks) * p.yScale;
    PlotLine(canvas, p.x0 + p.tickLength, yj, p.x0 - p.tickLength, yj, TickColour, SolidPattern,
             GraphicsSurface::Detail::Fine);
  }
}

void DrawIntensityLabels(PlotCanvas& canvas) {
  for (int v = 0; v <= 100; v += 10)
    PlotText(canvas, 20 - v / 10, 4, FormatTemplate(v, "###"), AxisLabelColour);
  PlotText(canvas, 15, 1, "Int.", WordColour);
}

void DrawGridLines(PlotCanvas& canvas, const PlotPanel& p) {
  for (int v = 10; v <= 90; v += 10) {
    const float y = p.y0 + static_cast<float>(v) * p.yScale;
    PlotLine(canvas, p.x0, y, p.x0 + p.xLength, y, GridColour, DottedPattern, GraphicsSurface::Detail::Fine);
  }
}

}  // namespace

PanelStyle EditDiffractStyle(int unit) {
  PanelStyle style;
  style.startFormat = "###.##";
  style.labelFormat = unit == DSpacingUnit ? "##.##" : "###.##";
  style.intensityLabels = true;
  style.gridLines = true;
  return style;
}

PanelStyle MatchLowerStyle(bool scaledView) {
  PanelStyle style;
  style.startFormat = "###.#";
  style.labelFormat = "###.#";
  style.gridLines = scaledView;
  style.dSpacingRow = true;
  return style;
}

PanelStyle MatchUpperStyle(bool scaledView) {
  PanelStyle style;
  style.gridLines = scaledView;
  return style;
}

PanelStyle SmBottomStyle() { return MatchLowerStyle(false); }

PanelStyle SmMiddleStyle() {
  PanelStyle style;
  style.axisColour = 15;
  return style;
}

PanelStyle SmTopStyle() { return PanelStyle{}; }

int DrawPanel(PlotCanvas& canvas, const PlotPanel& panel, const PanelStyle& style, float lamda) {
  DrawAxes(canvas, panel, style.axisColour);
  const int row = labelRow(panel);
  std::vector<PrintedLabel> printed;
  LabelRow labels;
  // The start label comes first from the left, though it is written after the others.
  const std::string startText = style.startFormat.empty() ? "" : FormatTemplate(panel.axisMin, style.startFormat);
  labels.Take(LabelColumn(panel.x0), startText);
  const int longTicks = DrawPositionTicks(canvas, panel, style.labelFormat, row, labels, printed);
  if (!style.startFormat.empty()) PlotText(canvas, row, LabelColumn(panel.x0), startText, AxisLabelColour);
  if (style.dSpacingRow && !style.startFormat.empty()) DrawDSpacingRow(canvas, panel, row + 1, printed, lamda);
  DrawIntensityTicks(canvas, panel);
  if (style.intensityLabels) DrawIntensityLabels(canvas);
  if (style.gridLines) DrawGridLines(canvas, panel);
  return longTicks;
}

}  // namespace tolvar
