#include "parameters/parameters_screen.h"

namespace tolvar {

// Until the screen is built: keys are taken until Esc, as the screen takes them.
void showParametersScreen(Session& s) {
  while (s.keyboard.Wait() != keys::Esc) {
  }
}

}  // namespace tolvar
