#include "sample/enter_patterns.h"

#include <cmath>
#include <string>

#include "data/line_position.h"
#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

using testing::ScreenRig;
using testing::ScreenTest;

constexpr float Lamda = 1.5406f;

// The header answers of a typed sample at 1.5406 angstrom with the given unit answer.
std::string HeaderKeys(const std::string& unit) {
  return "  ABCDEFGHIJK <Enter>Typed sample<Enter> si zn <Enter>1.5406<Enter>0<Enter>" + unit + "<Enter>";
}

void PrepareNewSample(SessionState& st, int count) {
  PatternSlot& slot = st.slots[2];
  slot.status = "N";
  slot.fileName = "NEW.DI";
  slot.count = static_cast<float>(count);
  // What an earlier pattern left behind must not show through.
  slot.lines.assign(200, PatternLine{9, 9, 77, 7});
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class EnterPatternsTest : public ScreenTest {
 protected:
  // Lines typed in 2-theta: line i at 10 + 2i degrees with intensity 10 i.
  std::string TenLines(int upTo) {
    std::string keys;
    for (int i = 1; i <= upTo; ++i) keys += std::to_string(10 + 2 * i) + "<Enter>" + std::to_string(10 * i) + "<Enter>";
    return keys;
  }
  const PatternSlot& Sample() const { return session.state.slots[2]; }
};

TEST_F(EnterPatternsTest, FirstPageHoldsTheHeaderPromptsAndEightLines) {
  PrepareNewSample(session.state, 10);
  Keys(HeaderKeys("2") + TenLines(7) + "26<Enter>");  // line 8's intensity is still to come
  EXPECT_FALSE(Run([&] { EnterPatterns(session, 2, 2); }));

  const char* prompts[] = {"              Input the PhaseID : ? ", "          Input the Phase Title : ? ",
                           " Input the Phase Major Elements : ? ", "                    Input Lamda = ? ",
                           "Reference Intensity Ratio (RIR) = ? "};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Text(2 + i, 1, 36), prompts[i]);
    EXPECT_EQ(console.At(2 + i, 1).bg, 4);
  }
  const char* units[] = {"    1- Theta.", "    2- 2*Theta.", "    3- Sin Sequare(Theta).", "    4- d-spacing."};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(8 + i, 1, 27), Padded(units[i], 27));
    EXPECT_EQ(console.At(8 + i, 26).bg, 1);  // padded to 26 characters
    EXPECT_EQ(console.At(8 + i, 27).bg, 0);
  }
  EXPECT_EQ(Text(13, 1, 53), "Type the nummber correspond to your input data (1)= 2");
  EXPECT_EQ(console.At(13, 1).bg, 4);

  EXPECT_EQ(Text(15, 1, 31), "No.    2*Theta       Intensity ");
  EXPECT_EQ(console.At(15, 1).bg, 1);
  EXPECT_EQ(console.RowText(16).substr(0, 26), " 1     ? 12          ? 10 ");
  EXPECT_EQ(console.RowText(22).substr(0, 26), " 7     ? 24          ? 70 ");
  EXPECT_EQ(console.RowText(23).substr(0, 23), " 8     ? 26          ? ");
  EXPECT_EQ(console.RowText(25),
            Padded("        Carry on, you can later Correct/Delet/Insert any number of lines", 80));
  EXPECT_EQ(console.At(25, 1).fg, 10);
  EXPECT_EQ(console.At(25, 80).bg, 4);
}

TEST_F(EnterPatternsTest, TenLinesIn2ThetaGoOnASecondPageAndAreStored) {
  PrepareNewSample(session.state, 10);
  Keys(HeaderKeys("2") + TenLines(10));
  ASSERT_TRUE(Run([&] { EnterPatterns(session, 2, 2); }));

  EXPECT_EQ(Text(1, 1, 30), "No.    2*Theta       Intensity");
  EXPECT_EQ(console.RowText(2).substr(0, 26), " 9     ? 28          ? 90 ");
  EXPECT_EQ(console.RowText(3).substr(0, 27), " 10    ? 30          ? 100 ");
  EXPECT_EQ(console.RowText(4), std::string(80, ' '));
  EXPECT_EQ(Text(25, 9, 8), "Carry on");

  const PatternSlot& slot = Sample();
  EXPECT_EQ(slot.id, "ABCDEFGH");
  EXPECT_EQ(slot.title, "Typed sample");
  EXPECT_EQ(slot.elements, "SI ZN");
  EXPECT_EQ(session.state.parameters.sampleMajorElements, "SI ZN");
  EXPECT_EQ(session.state.parameters.sampleFileName, "NEW.DI");
  EXPECT_EQ(slot.Lamda, Lamda);
  EXPECT_EQ(slot.count, 10);
  EXPECT_EQ(slot.scale, 1);
  for (int i = 1; i <= 10; ++i) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(i)];
    const TypedPosition expected = ThetaFromTyped(2, static_cast<float>(10 + 2 * i), Lamda);
    EXPECT_EQ(line.theta, expected.theta) << i;
    EXPECT_EQ(line.d, expected.d) << i;
    EXPECT_EQ(line.intensity, 10.0f * i) << i;
    EXPECT_EQ(line.code, 0) << i;
  }
  EXPECT_NEAR(slot.lines[10].d, 2.9763, 1e-4);  // 30 degrees two-theta
  // Slot 7 keeps the sample as typed.
  EXPECT_EQ(session.state.slots[7].id, "ABCDEFGH");
  EXPECT_EQ(session.state.slots[7].count, 10);
  EXPECT_EQ(session.state.slots[7].lines[10].d, slot.lines[10].d);
}

TEST_F(EnterPatternsTest, AFirstIntensityOfZeroStopsTheIntensityPrompts) {
  PrepareNewSample(session.state, 3);
  Keys(HeaderKeys("2") + "20<Enter>0<Enter>25<Enter>30<Enter>");
  ASSERT_TRUE(Run([&] { EnterPatterns(session, 2, 2); }));
  EXPECT_EQ(console.RowText(16).substr(0, 25), " 1     ? 20          ? 0 ");
  EXPECT_EQ(console.RowText(17).substr(0, 25), " 2     ? 25              ");
  EXPECT_EQ(console.RowText(18).substr(0, 25), " 3     ? 30              ");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Sample().lines[static_cast<std::size_t>(i)].intensity, 0) << i;
  EXPECT_NEAR(Sample().lines[3].d, 2.9763, 1e-4);
}

TEST(EnterPatternsUnits, TheUnitAnswerChoosesHeaderAndConversion) {
  struct Case {
    const char* answer;
    const char* position;
    const char* header;
    float d;  // expected, to 1e-4; unit 4 must keep the typed float exactly
  };
  const Case cases[] = {
      {"4", "3.342", "No.    d-spacing     Intensity", 3.342f},
      {"2", "26.652", "No.    2*Theta       Intensity", 3.3420f},
      {"3", ".25", "No.  Sin Seq.(Theta)  Intensity", 1.5406f},
      {"1", "30", "No.    Theta         Intensity", 1.5406f},
      {"0", "30", "No.    Theta         Intensity", 1.5406f},
      {"9", "30", "No.    Theta         Intensity", 1.5406f},
      {"2.5", "26.652", "No.    2*Theta       Intensity", 3.3420f},  // rounds to the even unit
  };
  for (const Case& c : cases) {
    ScreenRig rig;
    PrepareNewSample(rig.session.state, 1);
    rig.Keys(HeaderKeys(c.answer) + c.position + "<Enter>100<Enter>");
    ASSERT_TRUE(rig.Run([&] { EnterPatterns(rig.session, 2, 2); })) << c.answer;
    EXPECT_EQ(rig.Text(15, 1, static_cast<int>(std::string(c.header).size())), c.header) << c.answer;
    const float d = rig.session.state.slots[2].lines[1].d;
    if (std::string(c.answer) == "4")
      EXPECT_EQ(d, c.d);
    else
      EXPECT_NEAR(d, c.d, 1e-4) << c.answer;
  }
}

TEST_F(EnterPatternsTest, RefusedAnswersAreAskedAgainInTheirPlace) {
  PrepareNewSample(session.state, 1);
  // No wavelength of 0, nor one so small that it is no normal float (no line would have a d).
  Keys("ID<Enter>T<Enter>SI<Enter>0<Enter>1E-45<Enter>1.5406<Enter>0<Enter>2<Enter>");
  Keys("abc<Enter>");  // not a number
  Keys("200<Enter>");  // no two-theta above 180
  Keys("30<Enter>");
  Keys("1,2<Enter>");  // one number only
  EXPECT_FALSE(Run([&] { EnterPatterns(session, 2, 2); }));
  EXPECT_EQ(console.RowText(5).substr(0, 44), "                    Input Lamda = ? 1.5406  ");
  EXPECT_EQ(Text(6, 1, 36), "Reference Intensity Ratio (RIR) = ? ");
  EXPECT_EQ(Text(15, 1, 30), "No.    2*Theta       Intensity");
  EXPECT_EQ(console.RowText(16).substr(0, 30), " 1     ? 30          ?        ");
  EXPECT_EQ(console.RowText(24), "?Redo from start" + std::string(64, ' '));
  EXPECT_EQ(speaker.bells, 0);

  PrepareNewSample(session.state, 1);
  Keys(HeaderKeys("2") + "x<Enter>30<Enter>50<Enter>");
  ASSERT_TRUE(Run([&] { EnterPatterns(session, 2, 2); }));
  EXPECT_EQ(console.RowText(24), std::string(80, ' '));  // gone once a number came
  EXPECT_EQ(console.RowText(16).substr(0, 26), " 1     ? 30          ? 50 ");
  EXPECT_EQ(Sample().lines[1].intensity, 50);
}

TEST_F(EnterPatternsTest, SlotsReadFromAFileOnlyHaveTheirIdCut) {
  PatternSlot& sample = session.state.slots[2];
  sample.status = "O";
  sample.id = "  LONGSAMPLEID ";
  sample.count = 1;
  sample.lines.assign(2, PatternLine{0.2f, 3.8f, 100, 0});
  EXPECT_TRUE(Run([&] { EnterPatterns(session, 2, 2); }));  // no key asked
  EXPECT_EQ(sample.id, "LONGSAMP");
  EXPECT_EQ(session.state.slots[7].id, "LONGSAMP");
  EXPECT_EQ(session.state.slots[7].lines[1].d, 3.8f);
}

}  // namespace
}  // namespace tolvar
