#include "sample/internal_standard_correction.h"

namespace tolvar {

void InternalStandardCorrection(Session&) {}

}  // namespace tolvar
