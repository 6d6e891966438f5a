#include "frame/field_editor.h"

#include <gtest/gtest.h>

#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

constexpr int Row = 5, Col = 10, Ink = 14, Paper = 1;

class FieldEditorTest : public ScreenTest {
 protected:
  FieldResult Edit(std::string text, std::string_view script, int type = FieldAny, int width = 15) {
    Keys(script);
    return FieldEditor(session, std::move(text), type, Row, Col, width, Ink, Paper);
  }
};

struct EditCase {
  const char* start;
  bool insertMode;
  int type;
  int width;
  const char* script;
  const char* text;
  int bells;
};

TEST_F(FieldEditorTest, EditsByTheKeys) {
  const EditCase cases[] = {
      // The first typed character replaces the proposal.
      {"12.5", true, FieldAny, 15, "5<Enter>", "5", 0},
      {"12.5", false, FieldAny, 15, "5<Enter>", "5", 0},
      {"12.5", true, FieldAny, 15, "<Right>5<Enter>", "152.5", 0},
      {"12.5", false, FieldAny, 15, "<Right>5<Enter>", "15.5", 0},
      // Refused characters only ring; a refused first key still keeps the proposal.
      {"12.5", true, FieldUnsignedDecimal, 15, "-e<Enter>", "12.5", 2},
      {"12.5", true, FieldUnsignedDecimal, 15, "-5<Enter>", "512.5", 1},
      {"ab", true, FieldLetters, 15, "<Right><Right>1 C<Enter>", "ab C", 1},
      {"", true, FieldSignedNumeric, 15, "-1.5E3<Enter>", "-1.53", 1},
      // Cursor keys and deletion, with the bell at the ends of the text.
      {"AB", true, FieldAny, 15, "<Bs><Enter>", "AB", 1},
      {"AB", true, FieldAny, 15, "<Right><Right><Del><Enter>", "AB", 1},
      {"A", true, FieldAny, 15, "<Left><Right><Right><Enter>", "A", 2},
      {"ABC", true, FieldAny, 15, "<Right><Right><Bs><Enter>", "AC", 0},
      {"ABC", true, FieldAny, 15, "<Right><Del><Enter>", "AC", 0},
      {"ABC", true, FieldAny, 15, "<Right><Right><Left>x<Enter>", "AxBC", 0},
      // Other control characters and extended keys ring.
      {"AB", true, FieldAny, 15, "<Chr:1><PgUp><Ext:99><Enter>", "AB", 3},
      // A full field: inserting rings, overwriting inside the text does not.
      {"", true, FieldAny, 15, "1234567890123456<Enter>", "123456789012345", 1},
      {"", false, FieldAny, 15, "1234567890123456<Enter>", "123456789012345", 1},
      {"ABC", true, FieldAny, 3, "<Right>X<Enter>", "ABC", 1},
      {"ABC", false, FieldAny, 3, "<Right>X<Enter>", "AXC", 0},
      // Blanks around the result are dropped.
      {"AB", true, FieldAny, 15, "<Right><Right>  <Enter>", "AB", 0},
      {"", true, FieldAny, 15, "  x <Enter>", "x", 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " / " + c.script);
    session.state.insertMode = c.insertMode;
    speaker.bells = 0;
    FieldResult result = Edit(c.start, c.script, c.type, c.width);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.endKey, keys::Enter);
    EXPECT_EQ(speaker.bells, c.bells);
    EXPECT_EQ(keyboard.Remaining(), 0u);
  }
}

TEST_F(FieldEditorTest, EndingKeysEndAtOnceAndAreReturned) {
  const Key ending[] = {keys::Tab, keys::Enter, keys::Esc, keys::Up,   keys::Down, keys::Home,
                        keys::End, keys::F(2),  keys::F(5), keys::F(10)};
  for (Key key : ending) {
    SCOPED_TRACE(key.code);
    keyboard.Add(Key::Char('7'));
    keyboard.Add(key);
    keyboard.Add(Key::Char('8'));  // must stay unread
    int type = FieldAny;
    FieldResult result = FieldEditor(session, "12.5", type, Row, Col, 15, Ink, Paper);
    EXPECT_EQ(result.text, "7");
    EXPECT_EQ(result.endKey, key);
    EXPECT_EQ(keyboard.Remaining(), 1u);
    keyboard.Wait();
  }
}

TEST_F(FieldEditorTest, AProposalLongerThanTheRowIsShownToColumn80AndKeptWhole) {
  // A value of a damaged parameter file, say: printed whole it would run over the rows below.
  const std::string proposal = std::string(299, '7') + "8";
  FieldResult result = Edit(proposal, "<Right><Del><Left><Enter>", FieldAny, 15);
  EXPECT_EQ(result.text, "7" + proposal.substr(2));
  EXPECT_EQ(Text(Row, Col, 80 - Col + 1), std::string(80 - Col + 1, '7'));
  EXPECT_EQ(console.RowText(Row + 1), std::string(80, ' '));
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(FieldEditorTest, HomeAndEndDoNotMoveTheCursorInsideTheField) {
  FieldResult result = Edit("ABC", "<Right><Home>");
  EXPECT_EQ(result.endKey, keys::Home);
  EXPECT_EQ(result.text, "ABC");
  result = Edit("ABC", "<End>");
  EXPECT_EQ(result.endKey, keys::End);
  EXPECT_EQ(result.text, "ABC");
}

TEST_F(FieldEditorTest, F1RestoresTheStartingText) {
  FieldResult result = Edit("12.5", "7<Left>8<Bs><Bs><F1>");
  EXPECT_EQ(result.text, "12.5");
  EXPECT_EQ(result.endKey, keys::F(1));
  // The start text is returned trimmed like any other.
  result = Edit(" 3 ", "9<F1>");
  EXPECT_EQ(result.text, "3");
  // Written again over the field's width: nothing of the longer text typed before stays.
  result = Edit("DEMO1.DI1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234<F1>", FieldAny, 30);
  EXPECT_EQ(result.text, "DEMO1.DI1");
  EXPECT_EQ(Text(Row, Col, 32), "DEMO1.DI1" + std::string(23, ' '));
  EXPECT_EQ(console.At(Row, Col + 29).bg, Paper);
  EXPECT_EQ(console.At(Row, Col + 31).bg, 0);  // the blank after a full field was the editor's own
  // F1 and the field entered again, as the screens do: the next key leaves no old character.
  Keys("ABCDEFGHIJKL<F1>x");
  EXPECT_FALSE(Run([&] {
    int type = FieldAny;
    FieldEditor(session, "AB", type, Row, Col, 12, Ink, Paper);
    FieldEditor(session, "AB", type, Row, Col, 12, Ink, Paper);
  }));
  EXPECT_EQ(Text(Row, Col, 14), "x" + std::string(13, ' '));
}

TEST_F(FieldEditorTest, InsSwitchesTheModeAndTheCursorForLaterFieldsToo) {
  session.state.insertMode = false;
  Keys("<Right><Ins>5");
  EXPECT_FALSE(Run([&] {
    int type = FieldAny;
    FieldEditor(session, "12.5", type, Row, Col, 15, Ink, Paper);
  }));
  EXPECT_TRUE(session.state.insertMode);
  EXPECT_EQ(console.Shape(), CursorShape::Underline);
  EXPECT_EQ(Text(Row, Col, 6), "152.5 ");

  Keys("<Ins>");
  EXPECT_FALSE(Run([&] {
    int type = FieldAny;
    FieldEditor(session, "12.5", type, Row, Col, 15, Ink, Paper);
  }));
  EXPECT_FALSE(session.state.insertMode);
  EXPECT_EQ(console.Shape(), CursorShape::Block);
}

TEST_F(FieldEditorTest, ShowsTheTextInTheFieldColoursWhileEditing) {
  session.state.insertMode = false;
  Keys("5");
  EXPECT_FALSE(Run([&] { Edit("12.5", ""); }));
  // The proposal was blanked, then "5" and one blank printed; the cursor stands after the 5.
  EXPECT_EQ(Text(Row, Col - 1, 6), " 5    ");
  for (int col = Col; col < Col + 4; ++col) {
    EXPECT_EQ(console.At(Row, col).fg, Ink);
    EXPECT_EQ(console.At(Row, col).bg, Paper);
  }
  EXPECT_EQ(console.At(Row, Col - 1).bg, 0);
  EXPECT_EQ(console.CursorRow(), Row);
  EXPECT_EQ(console.CursorCol(), Col + 1);
  EXPECT_TRUE(console.CursorVisible());
  EXPECT_EQ(console.Shape(), CursorShape::Block);
}

TEST_F(FieldEditorTest, LeavesTheTrimmedTextTypeZeroAndWhiteOnBlack) {
  session.state.insertMode = false;
  int type = FieldUnsignedDecimal;
  Keys("<Right><Enter>");
  FieldResult result = FieldEditor(session, "1.2  ", type, Row, Col, 15, Ink, Paper);
  EXPECT_EQ(result.text, "1.2");
  EXPECT_EQ(type, FieldAny);
  EXPECT_EQ(Text(Row, Col, 6), "1.2   ");
  EXPECT_EQ(console.At(Row, Col).fg, Ink);
  EXPECT_EQ(console.At(Row, Col + 2).bg, Paper);
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_EQ(console.Background(), 0);
  EXPECT_EQ(console.Shape(), CursorShape::Underline);
}

TEST(FieldAccepts, KeepsEachTypeToItsCharacters) {
  struct AcceptCase {
    int type;
    const char* accepted;
    const char* refused;
  };
  const AcceptCase cases[] = {
      {FieldAny, " ~aZ09-\x7f\xe1", "\t\r\x1b"},
      {FieldSignedNumeric, " *+-./0123456789=", "aEe,\t"},
      {FieldLetters, " AZaz", "09.-_"},
      {FieldUnsignedDecimal, ".0123456789", " -+eE,"},
      {7, "a ~", "\t"},  // an unknown type takes any character
  };
  for (const AcceptCase& c : cases) {
    for (const char* p = c.accepted; *p; ++p) {
      EXPECT_TRUE(FieldAccepts(c.type, static_cast<unsigned char>(*p))) << c.type << " '" << *p << "'";
    }
    for (const char* p = c.refused; *p; ++p) {
      EXPECT_FALSE(FieldAccepts(c.type, static_cast<unsigned char>(*p))) << c.type << " '" << *p << "'";
    }
  }
  EXPECT_FALSE(FieldAccepts(FieldAny, 256));
  EXPECT_FALSE(FieldAccepts(FieldAny, -1));
}

}  // namespace
}  // namespace tolvar
