// Saving the plot on the screen as an HPGL plot file.
#pragma once

#include <string_view>

#include "plot/plot_canvas.h"

namespace tolvar {

struct Session;

// Where a plot screen asks for the plot file name, and the extension it proposes.
struct PlotFileRequest {
  int row;  // of the prompt, at column 1
  std::string_view prompt;
  std::string_view extension;
};

inline constexpr PlotFileRequest EditDiffractPlotFile{1, "To Save the Plot, Input your File Name: ", ".HP4"};
inline constexpr PlotFileRequest MatchGraphPlotFile{2, "To Save the Plot, Input your File Name : ", ".HP3"};

// Writes the picture as a plot file of that name, replacing any file of the name; the file-error
// rule in force reports a failure. Returns 0 or the failure code; after a failure no file of the
// name is left half-written (an older file of the name stays as it was).
int WritePlotFile(Session& s, std::string_view name, const PlotPicture& picture);

// Asks for a file name (proposing the current sample's file name with the request's extension)
// until the file can be created, then writes the picture into it. A failed write is shown on row
// 23 until a key is pressed. The caller draws its screen again afterwards.
void SavePlotFile(Session& s, const PlotFileRequest& request, const PlotPicture& picture);

}  // namespace tolvar
