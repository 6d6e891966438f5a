#include "parameters/parameters_screen.h"

namespace tolvar {

void showParametersScreen(Session&) {}

}  // namespace tolvar
