#include "sample/input_data_procedure.h"

namespace tolvar {

void InputDataProcedure(Session&, int, int) {}

}  // namespace tolvar
