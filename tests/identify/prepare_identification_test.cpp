/*
 * Runs the setup that precedes a phase search on small sample files and checks what it leaves in
 * the session state. In the automatic setup the sample lands in slots 2 and 7 with its strongest
 * line scaled to 100, and the d range follows from its outer lines. Other cases narrow that range
 * by a parameter file, choose the manual setup, or name a sample that does not exist.
 */
#include "identify/prepare_identification.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/parameter_table.h"
#include "files/parameter_file.h"
#include "search_fixture.h"

namespace tolvar {
namespace {

using testing::SearchTest;

class PrepareIdentificationTest : public SearchTest {
 protected:
  // The database holds no phases, as these tests only look at whether it gets opened.
  void SetUp() override {
    SearchTest::SetUp();
    WritePhases("T.DB", {});
  }
  void WriteSample(std::string_view lines) {
    // Three heading lines (ID, elements, title) precede the caller's text, which starts with the
    // line count and then gives pairs of d and intensity.
    std::ofstream(PathOf("MIX.DI"), std::ios::binary) << "MIXSAMP\r\nCA  SI O\r\nTEST MIX\r\n" << lines;
  }
  std::vector<float> Ds(int slot) const {
    std::vector<float> ds;
    const PatternSlot& p = st.slots[static_cast<std::size_t>(slot)];
    for (int j = 1; j <= p.Count(); ++j) ds.push_back(p.lines[j].d);
    return ds;
  }
  std::vector<float> Intensities(int slot) const {
    std::vector<float> is;
    const PatternSlot& p = st.slots[static_cast<std::size_t>(slot)];
    for (int j = 1; j <= p.Count(); ++j) is.push_back(p.lines[j].intensity);
    return is;
  }
};

using Floats = std::vector<float>;

TEST_F(PrepareIdentificationTest, TheAutomaticSetup) {
  // 0.3 is under the sample background.
  WriteSample("4, 1.5406, 0\r\n4, 200, 3, 50\r\n2, .3, 1.5, 20\r\n");
  // The old candidates file must exist beforehand, or finding it gone at the end would prove
  // nothing.
  std::ofstream(PathOf("MIX.DB1")) << "old candidates";
  ASSERT_TRUE(PrepareIdentification(session, "MIX.DI", "T.DB", nullptr));
  EXPECT_EQ(st.slots[1].fileName, "T.DB");
  EXPECT_EQ(st.slots[2].id, "MIXSAMP");
  EXPECT_EQ(Ds(7), (Floats{4, 3, 1.5f}));
  EXPECT_EQ(Intensities(7), (Floats{100, 25, 10}));
  // The strongest line, 200, becomes 100, hence 0.5: 50 gives 25 and 20 gives 10.
  EXPECT_FLOAT_EQ(st.slots[7].scale, 0.5f);
  // The working d range reaches a window beyond the first and last line.
  EXPECT_FLOAT_EQ(st.parameters.dMinimum, 1.475f);
  EXPECT_FLOAT_EQ(st.parameters.dMaximum, 4.025f);
  EXPECT_EQ(st.parameterTable[16].value, "1.475");
  EXPECT_EQ(st.parameterTable[17].value, "4.025");
  EXPECT_TRUE(st.parametersAdapted);
  EXPECT_EQ(st.sampleElementList, (std::vector<std::string>{"CA", "SI", "O"}));
  EXPECT_EQ(st.slots[2].elements, "CA SI O");
  EXPECT_EQ(Ds(2), (Floats{4, 3, 1.5f}));
  EXPECT_EQ(Intensities(2), (Floats{100, 25, 10}));
  EXPECT_TRUE(st.database.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(PathOf("MIX.DB1")));
}

TEST_F(PrepareIdentificationTest, ASampleParameterFileNarrowsTheSecondReading) {
  WriteSample("3, 1.5406, 0\r\n4, 200, 3, 50, 1.5, 20\r\n");
  buildTable(st);
  st.parameterTable[2].value = "";  // the elements filter nothing
  // This limit shuts out the line at 4, the strongest; the line at 3 then sets the scale, so 50
  // becomes 100 and 20 becomes 40.
  st.parameterTable[17].value = "3.5";
  writeSampleParameters(session, "MIX.DI");
  const std::string parameters = "MIX.PAR";
  ASSERT_TRUE(PrepareIdentification(session, "MIX.DI", "T.DB", &parameters));
  EXPECT_FLOAT_EQ(st.parameters.dMaximum, 3.5f);
  EXPECT_EQ(Ds(2), (Floats{3, 1.5f}));
  EXPECT_EQ(Intensities(2), (Floats{100, 40}));
  // Every pass starts again from slot 7: it holds the sample as the parameters let it be read.
  EXPECT_EQ(Ds(7), Ds(2));
  EXPECT_EQ(Intensities(7), Intensities(2));
  EXPECT_TRUE(st.parameters.sampleMajorElements.empty());
  EXPECT_TRUE(st.sampleElementList.empty());
}

TEST_F(PrepareIdentificationTest, TheManualSetupSortsFirstAndKeepsTheSampleAsRowZero) {
  st.procedureChoice = 1;
  WriteSample("3, 1.5406, 0\r\n3, 50, 4, 200, 1.5, 20\r\n");
  ASSERT_TRUE(PrepareIdentification(session, "MIX.DI", "T.DB", nullptr));
  EXPECT_EQ(Ds(7), (Floats{4, 3, 1.5f}));
  // 4.025 belongs to the line at 4, which the file gives second; a range taken before sorting
  // would follow the 3.
  EXPECT_FLOAT_EQ(st.parameters.dMaximum, 4.025f);
  const FoundPhase& measured = st.foundPhases[FoundPhaseList::MeasuredRow];
  EXPECT_EQ(measured.phaseId, "MIXSAMP");
  EXPECT_EQ(measured.lineCount, 3);
  EXPECT_FALSE(st.database.IsOpen());
}

TEST_F(PrepareIdentificationTest, AMissingSampleStopsTheSetup) {
  EXPECT_FALSE(PrepareIdentification(session, "NONE.DI", "T.DB", nullptr));
  EXPECT_EQ(Text(23, 14, 25), "File Formatt is InCorrect");
  EXPECT_FALSE(st.database.IsOpen());
}

}  // namespace
}  // namespace tolvar
