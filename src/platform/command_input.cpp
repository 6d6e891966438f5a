#include "platform/command_input.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tolvar {

namespace fs = std::filesystem;

std::string CommandInputProblem(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return "no such file";
  if (fs::is_directory(status)) return "it is a folder, not a file";
  if (!fs::is_regular_file(status)) return "it is not a plain file";
  if (::access(path.c_str(), R_OK) != 0) return "permission denied";
  return {};
}

std::string ReadCommandInput(const std::string& path, std::uintmax_t maxBytes, std::string_view kind,
                             std::string& text) {
  if (std::string problem = CommandInputProblem(path); !problem.empty()) return problem;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > maxBytes)
    return "too large for a " + std::string(kind) + " (" + std::to_string(size) + " bytes)";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "it cannot be opened";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return "it cannot be read";
  text = bytes.str();
  return {};
}

}  // namespace tolvar
