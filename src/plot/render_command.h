// `tolvar render`: a plot file drawn as an SVG or PNG picture, without a terminal or a plotter.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvar {

// Runs the command on its arguments (those after "render"): PLOTFILE -o OUT.svg or -o OUT.png,
// the format from the extension in any letter case. Problems go to `err`. Returns the exit
// status: 0 done, 2 bad usage, 3 the plot file cannot be read, 4 the picture cannot be written.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const RenderUsage;

}  // namespace tolvar
