/*
 * Types scripted keys into prompts for numbers or text and checks the values returned, the rows
 * shown, where the cursor ends and how often the bell rang. Each helper runs one question to its
 * end and expects every scripted key to be used up. Console and speaker belong to the fixture, so
 * they start new for each test but are shared within it: loops clear the screen before each case,
 * and bells add up.
 */
#include "data/typed_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_front_end.h"

namespace tolvar {
namespace {

class TypedAnswerTest : public ::testing::Test {
 protected:
  std::vector<double> Numbers(std::string_view keys, std::string_view prompt, PromptForm form, int count) {
    ScriptedKeyboard keyboard(keys);
    std::vector<double> values = AskNumbers(console, keyboard, speaker, prompt, form, count);
    // A key left over means the prompt ended sooner than the script expected, for instance by
    // accepting an answer that should have been asked again.
    EXPECT_EQ(keyboard.Remaining(), 0u);
    return values;
  }
  std::string Text(std::string_view keys, std::string_view prompt = "Name") {
    ScriptedKeyboard keyboard(keys);
    std::string text = AskText(console, keyboard, speaker, prompt, PromptForm::Question);
    EXPECT_EQ(keyboard.Remaining(), 0u);
    return text;
  }
  std::string Row(int row) {
    std::string text = console.RowText(row);
    // Trims the blanks that fill the row. On a blank row the search gives npos, and npos + 1 wraps
    // to 0, so the whole text is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  Console console;
  RecordingSpeaker speaker;
};

TEST_F(TypedAnswerTest, PromptFormsAndWhereTheCursorGoes) {
  const struct {
    PromptForm form;
    const char* prompt;
    int col;
    const char* row;
    int cursorRow;
    int cursorCol;
  } cases[] = {
      {PromptForm::Plain, "Value= ", 1, "Value= 4.5", 6, 1},
      {PromptForm::Question, "Value", 1, "Value? 4.5", 6, 1},
      {PromptForm::QuestionSameLine, "", 8, "       ? 4.5", 5, 13},
  };
  for (const auto& c : cases) {
    console.Cls();
    console.Locate(5, c.col);
    EXPECT_EQ(Numbers("4.5<Enter>", c.prompt, c.form, 1), std::vector<double>{4.5});
    EXPECT_EQ(Row(5), c.row);
    // The first two forms move to the start of the next row, while QuestionSameLine stays behind
    // the answer: "? " takes columns 8 and 9, "4.5" 10 to 12, so the cursor is at 13.
    EXPECT_EQ(console.CursorRow(), c.cursorRow) << c.row;
    EXPECT_EQ(console.CursorCol(), c.cursorCol) << c.row;
  }
}

TEST_F(TypedAnswerTest, BadNumberAnswersAreAskedAgain) {
  const struct {
    const char* firstAnswer;
    // How many numbers are asked for. Too many items are an error, as "1,2" for one number; too
    // few are not.
    int count;
  } cases[] = {{"abc", 1}, {"1,2", 1}, {"1,2,3", 2}, {"12x", 1}, {"-", 1}};
  for (const auto& c : cases) {
    console.Cls();
    console.Locate(5, 1);
    std::vector<double> values =
        Numbers(std::string(c.firstAnswer) + "<Enter>7<Enter>", "N", PromptForm::Question, c.count);
    // Only the first value is compared, since the case asking for two numbers gets a 0 for the
    // second.
    EXPECT_EQ(values[0], 7) << c.firstAnswer;
    EXPECT_EQ(Row(5), "N? " + std::string(c.firstAnswer));
    EXPECT_EQ(Row(6), "?Redo from start");
    EXPECT_EQ(Row(7), "N? 7");
    EXPECT_EQ(console.CursorRow(), 8);
  }
}

TEST_F(TypedAnswerTest, RedoOnTheSameLineFormStartsOnTheNextRows) {
  console.Locate(5, 20);
  EXPECT_EQ(Numbers("x<Enter>3<Enter>", "", PromptForm::QuestionSameLine, 1), std::vector<double>{3});
  EXPECT_EQ(Row(6), "?Redo from start");
  // The repeated prompt starts at column 1, not at the column 20 of the first, so "? 3" ends in
  // column 3 and the cursor is at 4.
  EXPECT_EQ(Row(7), "? 3");
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.CursorCol(), 4);
}

TEST_F(TypedAnswerTest, NumberItemsAreSplitAtCommas) {
  const struct {
    const char* keys;
    int count;
    std::vector<double> values;
  } cases[] = {
      {"1, 2<Enter>", 2, {1, 2}},
      {"5<Enter>", 3, {5, 0, 0}},   // items not typed are 0
      {",3<Enter>", 2, {0, 3}},     // an empty item is 0
      {"<Enter>", 1, {0}},
      {" 1 5 , -2E1<Enter>", 2, {15, -20}},
  };
  for (const auto& c : cases) {
    console.Cls();
    // Blanks within an item are dropped, so " 1 5 " reads as 15, and exponents count: -2E1 is -20.
    EXPECT_EQ(Numbers(c.keys, "", PromptForm::Plain, c.count), c.values) << c.keys;
    EXPECT_EQ(console.CursorRow(), 2) << c.keys;  // no "Redo from start"
  }
}

TEST_F(TypedAnswerTest, TextAnswers) {
  const struct {
    const char* keys;
    const char* text;
  } cases[] = {
      {"  Quartz low  <Enter>", "Quartz low"},
      {"\"a, b\"<Enter>", "a, b"},
      {"  \"  padded \"  <Enter>", "  padded "},
      {"\"open, to the end<Enter>", "open, to the end"},
      {"ab\"c<Enter>", "ab\"c"},
      {"<Enter>", ""},
  };
  for (const auto& c : cases) {
    console.Cls();
    // Outer blanks are trimmed, but quotes keep blanks and commas. The closing quote may be
    // missing, and a quote after other text is an ordinary character.
    EXPECT_EQ(Text(c.keys), c.text) << c.keys;
    EXPECT_EQ(console.CursorRow(), 2) << c.keys;
  }
}

TEST_F(TypedAnswerTest, SecondTextItemOrTextAfterTheQuoteIsAskedAgain) {
  // A comma outside quotes starts a second item even when nothing follows it, as in "abc,".
  for (const char* first : {"a,b", "abc,", "\"a\"b", "\"a\",b"}) {
    console.Cls();
    EXPECT_EQ(Text(std::string(first) + "<Enter>ok<Enter>"), "ok") << first;
    EXPECT_EQ(Row(2), "?Redo from start") << first;
    EXPECT_EQ(Row(3), "Name? ok") << first;
  }
}

TEST_F(TypedAnswerTest, BackspaceAndEscEditTheLine) {
  console.Locate(5, 1);
  EXPECT_EQ(Text("<Bs>abc<Bs><Bs>x<Enter>"), "ax");
  EXPECT_EQ(Row(5), "Name? ax");
  EXPECT_EQ(speaker.bells, 1);  // Backspace with nothing typed

  console.Locate(10, 1);
  // Esc drops the whole line, and its echo must go too: row 10 shows only the new answer.
  EXPECT_EQ(Text("long answer<Esc>y<Enter>"), "y");
  EXPECT_EQ(Row(10), "Name? y");
}

TEST_F(TypedAnswerTest, KeysThatCannotBeTypedRingTheBell) {
  console.Locate(5, 1);
  EXPECT_EQ(Text("a<Left><F1><Tab><Chr:1>b<Enter>"), "ab");
  // One bell each for Left, F1, Tab and character 1, none of which gets into the answer.
  EXPECT_EQ(speaker.bells, 4);
}

TEST_F(TypedAnswerTest, TheAnswerStaysOnItsRow) {
  console.Locate(5, 73);
  // Columns 76 to 80 hold five characters, so 6 to 9 are turned away with a bell each.
  EXPECT_EQ(Text("123456789<Enter>", "N"), "12345");  // "N? " fills columns 73 to 75
  EXPECT_EQ(console.RowText(5).substr(72), "N? 12345");
  EXPECT_EQ(console.RowText(6), std::string(80, ' '));
  EXPECT_EQ(speaker.bells, 4);
}

TEST_F(TypedAnswerTest, APromptThatFillsTheRowLeavesTheAnswerToTheNextRow) {
  console.Locate(5, 79);
  EXPECT_EQ(Numbers("42<Enter>", "", PromptForm::QuestionSameLine, 1), std::vector<double>{42});
  // The prompt takes columns 79 and 80, the last of the row.
  EXPECT_EQ(console.RowText(5).substr(78), "? ");
  EXPECT_EQ(Row(6), "42");
  EXPECT_EQ(console.CursorRow(), 6);
}

TEST_F(TypedAnswerTest, EchoUsesTheCurrentColour) {
  console.Locate(5, 1);
  console.Color(14, 1);
  Text("ab<Enter>", "");
  // The empty prompt still gets its "? " in columns 1 and 2, so the answer starts at column 3.
  EXPECT_EQ(console.At(5, 3).ch, 'a');
  EXPECT_EQ(console.At(5, 3).fg, 14);
  EXPECT_EQ(console.At(5, 3).bg, 1);
}

}  // namespace
}  // namespace tolvar
