// The screens the candidate screen hands over to that are built apart from it: the match graph,
// the S-M table plot, the quantification screen, and the procedure a new search runs in.
#pragma once

#include <functional>

namespace tolvar {

struct Session;

// The decisions of the match graph.
inline constexpr int MatchSubtract = 1;
inline constexpr int MatchDelete = 2;
inline constexpr int MatchIgnore = 4;

// An empty hook stands for a screen that shows nothing and returns at once: the match graph then
// answers MatchIgnore, the quantification screen returns without asking for the S-M table.
struct IdentificationScreens {
  // Shows the last match of slot 1 against slot 2 and returns the user's decision; may leave the
  // console in graphics mode.
  std::function<int(Session&)> matchGraph;
  // showSmPlot: draws the found phases and the remaining-lines lists; may set showSmTableRequest.
  std::function<void(Session&)> smTablePlot;
  // quantify: the weight percentages of the found phases; sets showSmTableRequest to 1 when the
  // user asks for the candidate screen again.
  std::function<void(Session&)> quantify;
  // The manual and semi-automatic procedure, run again by RestartSearch (it searches at once,
  // showSmTableRequest being 2).
  std::function<void(Session&)> screenProcedure;
};

}  // namespace tolvar
