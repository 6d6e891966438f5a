#include "frame/input_file_name.h"

#include <gtest/gtest.h>

#include "frame/field_editor.h"
#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

class InputFileNameTest : public ScreenTest {
 protected:
  // Writes a prompt at (row, 1) and asks for a name right after it.
  std::string Ask(int row, std::string_view script, int type = FieldAny) {
    PrintAt(console, row, 1, "File: ", 9, 0);
    Keys(script);
    return InputFileName(session, "DATA.OLD.DI", ".HP4", type, 12, 11, 1);
  }
};

TEST_F(InputFileNameTest, ProposesTheNameWithTheNewExtension) {
  EXPECT_EQ(Ask(10, "<Enter>"), "DATA.HP4");
  // The field area (width + 2 cells) was painted in the paper colour, the name over it in ink.
  EXPECT_EQ(Text(10, 1, 21), "File: DATA.HP4       ");
  EXPECT_EQ(console.At(10, 7).fg, 11);
  EXPECT_EQ(console.At(10, 7).bg, 1);
  EXPECT_EQ(console.At(10, 20).fg, 1);
  EXPECT_EQ(console.At(10, 20).bg, 1);
  EXPECT_EQ(console.At(10, 21).bg, 0);
  // The line was ended.
  EXPECT_EQ(console.CursorRow(), 11);
  EXPECT_EQ(console.CursorCol(), 1);
}

TEST_F(InputFileNameTest, ATypedExtensionIsKept) { EXPECT_EQ(Ask(10, "NEW.XYZ<Enter>"), "NEW.XYZ"); }

TEST_F(InputFileNameTest, OnRow24TheFieldFollowsTheScrolledLine) {
  EXPECT_EQ(Ask(24, "<Right>X<Enter>"), "DXTA.HP4");
  EXPECT_EQ(Text(23, 1, 14), "File: DXTA.HP4");
  EXPECT_EQ(console.At(23, 7).fg, 11);
  EXPECT_EQ(console.RowText(24), std::string(80, ' '));
  EXPECT_EQ(console.CursorRow(), 24);
}

TEST_F(InputFileNameTest, EditsAgainUntilEnterWithTypeZeroAfterTheFirstEdit) {
  session.state.insertMode = true;
  // The first edit refuses letters (type 3); Esc re-enters with type 0, which takes them.
  EXPECT_EQ(Ask(10, "A<Esc>A<Up><Right>B<F3><Enter>", FieldUnsignedDecimal), "AB");
  EXPECT_EQ(speaker.bells, 1);
}

TEST_F(InputFileNameTest, F1BringsBackTheTextOfTheLastEntry) {
  session.state.insertMode = true;
  EXPECT_EQ(Ask(10, "X<Esc>Y<F1><Enter>"), "X");
}

}  // namespace
}  // namespace tolvar
