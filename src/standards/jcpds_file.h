// JCPDS reference files as the mineral-physics tools write them: the phase's name and its list
// of d-spacings and relative intensities, from any of the format versions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// One reflection as the file gives it.
struct JcpdsRow {
  double d = 0;          // angstrom
  double intensity = 0;  // relative, as written
  int lineNumber = 0;    // 1-based line of the file
  bool hasHkl = false;   // the row goes on with three numbers h, k, l
  double h = 0, k = 0, l = 0;
};

// The unit cell a keyed file gives: "SYMMETRY:" (upper case) and "A:" to "GAMMA:", 0 where a
// key is missing.
struct JcpdsCell {
  std::string symmetry;
  double a = 0, b = 0, c = 0;
  double alpha = 0, beta = 0, gamma = 0;  // degrees
};

struct JcpdsFile {
  // The "COMMENT:" of a keyed file, the name line of an older one (blanks around it removed).
  std::string name;
  bool keyed = false;  // "VERSION:" and "KEY: value" lines
  JcpdsCell cell;      // keyed files only
  std::vector<JcpdsRow> rows;  // in file order
  // Rows that looked like reflections but were left out, each "line N: why".
  std::vector<std::string> problems;
};

// Reads the text of a JCPDS file into `file`. Returns an empty text when the file holds a line
// list, else why it cannot be used ("no line list ...").
//
// Keyed files (the first line that is not blank begins "VERSION:"): the name is the value of
// the first "COMMENT:" key, the cell the first "SYMMETRY:", "A:" ... "GAMMA:" keys; the reflections are the "DIHKL:" lines, or, in a keyed file that has
// none, the last run of rows (below). Older files: when the first line is a lone number (the
// version) the name is line 2 and the preamble lines 1 to 4, otherwise the name is line 1 and the
// preamble lines 1 and 2 (name; version digit, cell and equation of state); the reflections are
// the last run of rows after the preamble. A row is a line whose first two items (separated by
// blanks, tabs or commas) are numbers; blank lines inside a run do not end it, any other line
// does. Keys are matched without regard to letter case; lines may end in CR LF, LF or CR.
// A reflection needs d above 0 (and above 0 as a float, and at most 1000 angstrom) and an
// intensity of at least 0: other rows go to `problems`.
std::string ReadJcpdsText(std::string_view text, JcpdsFile& file);

}  // namespace tolvar
