/*
 * Checks the arguments, reads the plot file, parses it as HPGL and writes it as SVG or PNG. The
 * picture's extension settles the format before the plot file is read, so an unsupported one is
 * reported as bad usage. A plot with nothing to draw earns a note but is still written, and the
 * status stays 0 if that works.
 */
#include "plot/render_command.h"


#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>

#include "frame/file_errors.h"
#include "platform/command_input.h"
#include "platform/files.h"
#include "platform/png_file.h"
#include "plot/hpgl_reader.h"
#include "plot/png_plot.h"
#include "plot/svg_plot.h"

namespace tolvar {

const char* const RenderUsage = "usage: tolvar render PLOTFILE -o OUT.svg|OUT.png\n";

namespace {

namespace fs = std::filesystem;

// Far beyond any plot the program writes; a larger file is surely something else.
constexpr std::uintmax_t MaxPlotBytes = 64u << 20;

enum class Format { Svg, Png };

// An empty name means not given yet; ParseOptions relies on this to refuse repeats.
struct Options {
  std::string plot, picture;
  Format format = Format::Svg;
};

// Only the last extension counts, so "a.svg.PNG" is a PNG.
std::optional<Format> FormatOf(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  // std::tolower is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".svg") return Format::Svg;
  if (extension == ".png") return Format::Png;
  return std::nullopt;
}

// Takes the plot file and -o in either order; once one is filled, a second is refused. A name
// starting with '-' cannot be the plot file, but after -o it is taken as it stands.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" && i + 1 < args.size() && options.picture.empty()) options.picture = args[++i];
    else if (!arg.empty() && arg[0] != '-' && options.plot.empty()) options.plot = arg;
    else return false;
  }
  if (options.plot.empty() || options.picture.empty()) return false;
  const std::optional<Format> format = FormatOf(options.picture);
  if (!format) return false;
  options.format = *format;
  return true;
}

// Returns 0 or the first failure code. For SVG, each step runs only if the one before it gave 0,
// and a failed open or write abandons the output instead of closing it.
int WritePicture(const Options& options, const HpglPlot& plot) {
  Files files;
  if (options.format == Format::Png) return WritePngFile(files, options.picture, RasterisePlot(plot));
  OutputFile out;
  int code = out.Open(files, options.picture, OutputFile::Mode::Create);
  if (code == 0) code = out.Write(SvgText(plot));
  if (code == 0) return out.Close();
  out.Abandon();
  return code;
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << RenderUsage;
    return 2;
  }
  std::string text;
  if (std::string why = ReadCommandInput(options.plot, MaxPlotBytes, "plot file", text); !why.empty()) {
    err << "tolvar: cannot read " << options.plot << ": " << why << "\n";
    return 3;
  }
  const HpglPlot plot = ReadHpgl(text);
  if (plot.strokes.empty() && plot.labels.empty())
    err << "tolvar: render: " << options.plot << ": note: nothing to draw (no pen stroke or label in it)\n";
  if (int code = WritePicture(options, plot)) {
    // A code without a message of its own is reported by its number.
    const std::string_view message = FileErrorMessage(code);
    err << "tolvar: cannot write " << options.picture << ": "
        << (message.empty() ? "file error " + std::to_string(code) : std::string(message)) << "\n";
    return 4;
  }
  return 0;
}

}  // namespace tolvar
