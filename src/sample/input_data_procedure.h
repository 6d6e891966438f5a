// The input data screen: choosing the sample file (or typing the sample in) and the standards
// data base.
#pragma once

namespace tolvar {

struct Session;

// Asks the file of every slot from last down to first (slot 2 the sample, slot 1 the standards
// data base), reading the sample or taking the number of lines to type.
void InputDataProcedure(Session& s, int first, int last);

}  // namespace tolvar
