// The title line, which also puts the default parameter set back while none was adapted.
#pragma once

namespace tolvar {

class Console;
struct SessionState;

inline constexpr const char* TitleText =
    " TOLVAR: A Qualitative and Quantitative PC program for X-ray Powder Diffraction ";

void ShowTitle(Console& console, SessionState& st);
// What showing the title does to the state: unless adapted to a sample, the settings are reset.
void ResetAtTitle(SessionState& st);

// No found phases, no candidates, the data base not yet searched.
void ResetIdentificationState(SessionState& st);

}  // namespace tolvar
