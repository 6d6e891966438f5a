#include <gtest/gtest.h>

#include "candidate_screen_fixture.h"
#include "data/identification_screens.h"
#include "identify/identification_procedures.h"

namespace tolvar {
namespace {

using testing::CandidateScreenTest;
using testing::TestPhase;

class ScreenProcedureTest : public CandidateScreenTest {};

// The match graph shows the AG FOM 3000 lower when none of the phase's element symbols is one of
// the sample's, symbols compared whole ("S" is not "SI").
TEST_F(ScreenProcedureTest, TheMatchGraphShowsTheElementPenalty) {
  const struct {
    const char* sampleElements;
    float penalty;
  } cases[] = {{"", 0}, {"SI", 0}, {"FE O", 0}, {"FE", 3000}, {"S", 3000}};
  for (const auto& c : cases) {
    st.candidateCount = 0;
    st.foundPhases.n = 0;
    SetSample({{5.0f, 100}, {4.6f, 60}, {4.2f, 40}}, c.sampleElements);
    const float ag = AddCandidate(TestPhase{"P1", "SI O", {{5.0f, 100, 7}, {4.6f, 60, 5}, {4.2f, 40, 3}}}).ag;
    float shown = 0;
    st.identificationScreens.matchGraph = [&](Session& s) {
      shown = s.state.match.AG;
      return MatchIgnore;
    };
    st.showSmTableRequest = 1;  // straight to the screen
    Keys("<Enter><Esc>");
    ASSERT_TRUE(Run([&] { ScreenProcedure(session); })) << c.sampleElements;
    EXPECT_FLOAT_EQ(shown, ag - c.penalty) << c.sampleElements;
    EXPECT_FLOAT_EQ(st.candidates[1].ag, ag) << c.sampleElements;  // the table keeps its figure
    EXPECT_EQ(st.foundPhases.n, 0);
  }
}

}  // namespace
}  // namespace tolvar
