// File-name extensions: the part of the last path component from its first ".".
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// The name without its surrounding blanks, with everything from the first "." of its last path
// component ("/" and "\" separate folders) replaced by `ext` (given with its leading ".").
// "ABC.DI" + ".CAN" -> "ABC.CAN"; "DATA.OLD.DI" + ".HP4" -> "DATA.HP4"; "" + ".CAN" -> ".CAN".
std::string ReplaceExtension(std::string_view name, std::string_view ext);

// The extension that ReplaceExtension would remove ("" when there is none).
std::string FileExtension(std::string_view name);

}  // namespace tolvar
