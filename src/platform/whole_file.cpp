/*
 * Moves a whole text through OutputFile or InputFile, stopping at the first step that fails.
 */
#include "platform/whole_file.h"

namespace tolvar {

int WriteWholeFile(Files& files, std::string_view name, std::string_view text) {
  OutputFile out;
  int code = out.Open(files, name, OutputFile::Mode::Create);
  if (code == 0) code = out.Write(text);
  if (code == 0) return out.Close();
  out.Abandon();
  return code;
}

int ReadWholeFile(Files& files, std::string_view name, std::string& text) {
  text.clear();
  InputFile in;
  if (int code = in.Open(files, name)) return code;
  for (std::string_view chunk = in.Buffered(); !chunk.empty(); chunk = in.Buffered()) {
    text += chunk;
    in.Skip(chunk.size());
  }
  // An empty buffer ends the loop after a read error too, so this code decides the result.
  return in.ReadError();
}

}  // namespace tolvar
