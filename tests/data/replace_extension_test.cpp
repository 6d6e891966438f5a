/*
 * Checks that ReplaceExtension and FileExtension agree on where a name splits, by running both
 * over one table.
 */
#include "data/replace_extension.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

struct ExtensionCase {
  const char* name;
  const char* ext;
  const char* replaced;
  const char* oldExtension;
};

TEST(ReplaceExtension, CutsAtTheFirstDotOfTheLastComponent) {
  // Blanks around the name are dropped, and both kinds of slash end a folder, so the dot in
  // "../DATA.V2/ABC" starts no extension. A final dot with nothing behind it counts as an
  // extension and is cut.
  const ExtensionCase cases[] = {
      {"ABC.DI", ".CAN", "ABC.CAN", ".DI"},
      {"ABC", ".DB1", "ABC.DB1", ""},
      {"", ".CAN", ".CAN", ""},
      {"DATA.OLD.DI", ".HP4", "DATA.HP4", ".OLD.DI"},
      {"  ABC.DI  ", ".CAN", "ABC.CAN", ".DI"},
      {"   ", ".PAR", ".PAR", ""},
      {"ABC.", ".DI1", "ABC.DI1", "."},
      {"../DATA/ABC.DI", ".CAN", "../DATA/ABC.CAN", ".DI"},
      {"../DATA.V2/ABC", ".CAN", "../DATA.V2/ABC.CAN", ""},
      {"C:\\X.Y\\ABC.DI", ".COR", "C:\\X.Y\\ABC.COR", ".DI"},
      {"./A.B/C.D.E", ".PRN", "./A.B/C.PRN", ".D.E"},
      {"ABC.DI", "", "ABC", ".DI"},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.name + "\"");
    EXPECT_EQ(ReplaceExtension(c.name, c.ext), c.replaced);
    EXPECT_EQ(FileExtension(c.name), c.oldExtension);
  }
}

}  // namespace
}  // namespace tolvar
