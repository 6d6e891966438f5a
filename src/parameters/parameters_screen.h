// The parameters screen: the parameter table as label/value rows, edited in place, with keys for
// the default sets, the sample parameter file and reading the sample again.
#pragma once

namespace tolvar {

struct Session;

// Shows the screen until Esc; the parameter set then holds the table as left.
void showParametersScreen(Session& s);

}  // namespace tolvar
