#include "standards/import_cif_command.h"

#include <map>
#include <ostream>
#include <thread>

#include "data/number_format.h"
#include "platform/interrupt.h"
#include "science/reference_intensity_ratio.h"
#include "standards/phase_import.h"
#include "standards/structure_import.h"

namespace tolvar {

const char* const ImportCifUsage =
    "usage: tolvar import-cif FILE... -o DATABASE [--append] [--wavelength W] [--dmin D]\n"
    "                         [--geometry bragg-brentano|debye-scherrer] [--monochromator ANGLE]\n"
    "                         [--min-intensity P]\n";

namespace {

constexpr const char* Prefix = "tolvar: import-cif: ";

struct Options {
  std::vector<std::string> inputs;
  std::string database;
  bool append = false;
  StructureConversion conversion;
};

bool ParseValue(const std::string& text, double low, double high, double& value) {
  double parsed = 0;
  if (!ParseNumber(text, parsed) || !(parsed >= low && parsed <= high)) return false;
  value = parsed;
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--append") {
      options.append = true;
    } else if (arg == "-o" && hasValue && options.database.empty()) {
      options.database = args[++i];
    } else if (arg == "--wavelength" && hasValue) {
      if (!ParseValue(args[++i], 0.1, 10, options.conversion.powder.wavelength)) return false;
    } else if (arg == "--dmin" && hasValue) {
      if (!ParseValue(args[++i], 0.01, 100, options.conversion.powder.dMin)) return false;
    } else if (arg == "--monochromator" && hasValue) {
      if (!ParseValue(args[++i], 0, 179, options.conversion.powder.monochromatorTwoTheta)) return false;
    } else if (arg == "--min-intensity" && hasValue) {
      if (!ParseValue(args[++i], 0, 99.9, options.conversion.minIntensity)) return false;
    } else if (arg == "--geometry" && hasValue) {
      const std::string& geometry = args[++i];
      if (geometry == "bragg-brentano") options.conversion.powder.geometry = DiffractionGeometry::BraggBrentano;
      else if (geometry == "debye-scherrer") options.conversion.powder.geometry = DiffractionGeometry::DebyeScherrer;
      else return false;
    } else if (!arg.empty() && arg[0] != '-') {
      options.inputs.push_back(arg);
    } else {
      return false;
    }
  }
  return !options.inputs.empty() && !options.database.empty();
}

// Structures with the same lines give one record, that of the first file.
void MarkCopies(std::vector<ImportedFile>& all) {
  std::map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i].skipped.empty()) continue;
    auto [it, inserted] = first.emplace(all[i].signature, i);
    if (inserted) continue;
    all[i].copied = true;
    all[i].copyOf = it->second;
  }
}

}  // namespace

int RunImportCifCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << ImportCifUsage;
    return 2;
  }
  if (OutputIsAnInput(options.database, options.inputs, Prefix, err)) return 2;
  Files files;
  ImportTarget target;
  if (!ReadAppendTarget(files, options.database, options.append, Prefix, err, target)) return 2;

  PowderPattern corundum;
  if (std::string why = CorundumReferencePattern(options.conversion.powder, corundum); !why.empty()) {
    err << Prefix << "nothing added: " << why << "\n";
    return 2;
  }
  std::vector<ImportedFile> inputs =
      ConvertStructures(options.inputs, options.conversion, corundum, std::thread::hardware_concurrency());
  ThrowIfInterrupted();  // stops before anything is written
  MarkCopies(inputs);
  return FinishImport(files, Prefix, options.database, target, inputs, out, err);
}

}  // namespace tolvar
