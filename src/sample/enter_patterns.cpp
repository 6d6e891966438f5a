#include "sample/enter_patterns.h"

namespace tolvar {

void EnterPatterns(Session&, int, int) {}

}  // namespace tolvar
