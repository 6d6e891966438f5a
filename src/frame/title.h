// The title line, which also puts the default parameter set back while none was adapted.
#pragma once

namespace tolvar {

struct Session;
struct SessionState;

inline constexpr const char* TitleText =
    " TOLVAR: A Qualitative and Quantitative PC program for X-ray Powder Diffraction ";

void ShowTitle(Session& s);

// No found phases, no candidates, the data base not yet searched.
void ResetIdentificationState(SessionState& st);

}  // namespace tolvar
