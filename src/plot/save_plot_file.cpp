#include "plot/save_plot_file.h"

#include <string>

#include "data/slot_table.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/input_file_name.h"
#include "frame/output_file_dialog.h"
#include "frame/replace_question.h"
#include "frame/session.h"
#include "plot/hpgl_plot.h"
#include "plot/plot_spaces.h"

namespace tolvar {
namespace {

constexpr int PromptColour = 2;
constexpr int NameWidth = 30;
constexpr int NameInk = 10;

std::string PlotFileText(const Session& s, const PlotPicture& picture) {
  return HpglText(picture, UsablePens(s.state.parameters.plotterPens), StoredPlotSpaces(s.state));
}

// Writes and closes an open file; a failed file is dropped, so that a retry opens it afresh.
int WriteAll(OutputFile& out, const std::string& text) {
  int code = out.Write(text);
  if (code == 0) return out.Close();
  out.Abandon();
  return code;
}

int CreateAndWrite(Session& s, OutputFile& out, std::string_view name, const std::string& text) {
  if (!out.IsOpen())
    if (int code = out.Open(s.files, name, OutputFile::Mode::Create)) return code;
  return WriteAll(out, text);
}

}  // namespace

int WritePlotFile(Session& s, std::string_view name, const PlotPicture& picture) {
  const std::string text = PlotFileText(s, picture);
  int code = 0;
  OutputFile out;
  FileStep(s, [&] { return code = CreateAndWrite(s, out, name, text); });
  return code;
}

void SavePlotFile(Session& s, const PlotFileRequest& request, const PlotPicture& picture) {
  SessionState& st = s.state;
  ProtectFiles(s, FileRule::Report);
  OutputFile out;
  std::string name;
  // A name whose file cannot be created is reported on row 23 and asked for again.
  while (!out.IsOpen()) {
    st.lastFileError = 0;
    PrintAt(s.console, request.row, 1, request.prompt, PromptColour, 0);
    name = InputFileName(s, st.slots[SampleSlot].fileName, request.extension, FieldAny, NameWidth, NameInk, 0);
    // The name proposed from the sample's may be the sample itself (a sample called "X.HP4").
    if (!MayReplace(s, name)) continue;
    FileStep(s, [&] { return out.Open(s.files, name, OutputFile::Mode::Create); });
  }
  UnprotectFiles(s);
  st.lastFileError = 0;
  const std::string text = PlotFileText(s, picture);
  int code = 0;
  FileStep(s, [&] { return code = CreateAndWrite(s, out, name, text); });
  HoldWriteFailure(s, code);
}

}  // namespace tolvar
