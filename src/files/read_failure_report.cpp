/*
 * Passes a failure already met through FileStep, with an action that merely returns its code, so
 * it is handled like a step failing now.
 */
#include "files/read_failure_report.h"

#include <string>

#include "frame/file_errors.h"
#include "frame/workspace.h"

namespace tolvar {

bool ReportReadFailure(Workspace s, std::string_view fileName, const ReadFailure& failure) {
  if (!failure) return true;
  return FileStep(s, {std::string(fileName), failure.where, failure.detail}, [&] { return failure.code; });
}

}  // namespace tolvar
