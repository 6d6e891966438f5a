#include "data/replace_extension.h"

#include "data/trim_blanks.h"

namespace tolvar {

namespace {

// Where the extension of a trimmed name starts; the name's length when it has none. A "." in a
// folder ("../DATA.V2/ABC") is part of the folder, not an extension.
std::size_t ExtensionStart(std::string_view name) {
  std::size_t separator = name.find_last_of("/\\");
  std::size_t componentStart = separator == std::string_view::npos ? 0 : separator + 1;
  std::size_t dot = name.find('.', componentStart);
  return dot == std::string_view::npos ? name.size() : dot;
}

}  // namespace

std::string ReplaceExtension(std::string_view name, std::string_view ext) {
  std::string_view trimmed = TrimBlanks(name);
  std::string result(trimmed.substr(0, ExtensionStart(trimmed)));
  result += ext;
  return result;
}

std::string FileExtension(std::string_view name) {
  std::string_view trimmed = TrimBlanks(name);
  return std::string(trimmed.substr(ExtensionStart(trimmed)));
}

}  // namespace tolvar
