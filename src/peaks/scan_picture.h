// A picture of a scan and its peak search, for checking by eye: the scan with its background,
// and the net K-alpha1 profile with the peaks found.
#pragma once

#include <string>

#include "data/scan.h"
#include "plot/hpgl_reader.h"
#include "science/peak_search.h"

namespace tolvar {

// On the plotter page (11040 x 7721 units), drawn by the plot pictures' own SVG and PNG writers:
// above, the scan (black) and the background (blue) on a square-root scale; below, the net
// profile with K-alpha2 taken out (green) and each peak as a red stick of its height, with red
// marks at the top of the upper panel; 2theta along the bottom; `title` and `details` on top.
HpglPlot ScanPicture(const Scan& scan, const PeakSearchResult& result, const std::string& title,
                     const std::string& details);

}  // namespace tolvar
