#include "data/xylib_scan.h"

#include <xylib/xylib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <sstream>
#include <vector>

#include "data/column_scan.h"
#include "data/scan_header.h"
#include "data/scan_ranges.h"
#include "data/scan_text.h"

namespace tolvar {

namespace {

// Formats whose blocks are ranges of one scan, to be joined.
constexpr std::array<std::string_view, 8> RangeFormats = {"bruker_raw", "uxd", "xrdml", "rigaku_dat",
                                                          "philips_udf", "philips_rd", "cpi", "dbws"};

// The keys under which the formats' headers give the radiation: K-alpha1, K-alpha2, their ratio.
struct WavelengthKeys {
  const char* alpha1;
  const char* alpha2;
  const char* ratio;  // nullptr: the format gives none, 0.5 is taken
};
constexpr std::array<WavelengthKeys, 5> WavelengthKeyTable = {{
    {"ALPHA1", "ALPHA2", "ALPHA_RATIO"},    // Bruker RAW v3, v4
    {"LAMDA1", "LAMDA2", "INTENSITY_RATIO"},  // Bruker RAW v2
    {"K_ALPHA1", "K_ALPHA2", nullptr},      // Bruker RAW v1
    {"_WL1", "_WL2", "_WLRATIO"},           // UXD
    {"WL1", "WL2", "WLRATIO"},
}};
constexpr std::array<const char*, 5> CountTimeKeys = {"TIME_PER_STEP", "MEASUREMENT_TIME_PER_STEP", "SEC_PER_STEP",
                                                      "_STEPTIME", "STEPTIME"};
constexpr std::array<const char*, 5> TitleKeys = {"SAMPLE_ID", "SAMPLE_NAME", "SAMPLE", "pd_phase_name", "COMMENT"};

const std::string* MetaText(const xylib::MetaData& meta, const char* key) {
  if (!meta.has_key(key)) return nullptr;
  const std::string& text = meta.get(key);
  return TrimField(text).empty() ? nullptr : &text;
}

double MetaNumber(const xylib::MetaData& block, const xylib::MetaData& file, const char* key, bool& present) {
  double value = 0;
  for (const xylib::MetaData* meta : {&block, &file})
    if (const std::string* text = MetaText(*meta, key)) {
      present = true;
      return ReadDouble(*text, value) ? value : 0;
    }
  return 0;
}

// The radiation in the header of a diffractometer's file.
void ReadMetaRadiation(const xylib::DataSet& data, const xylib::Block& block, Scan& scan) {
  for (const WavelengthKeys& keys : WavelengthKeyTable) {
    bool present = false;
    const double alpha1 = MetaNumber(block.meta, data.meta, keys.alpha1, present);
    if (!present) continue;
    if (!(alpha1 > 0)) {
      scan.notes.push_back("the file gives the wavelength as 0");
      return;
    }
    bool unused = false;
    const double alpha2 = MetaNumber(block.meta, data.meta, keys.alpha2, unused);
    const double ratio = keys.ratio ? MetaNumber(block.meta, data.meta, keys.ratio, unused) : 0.5;
    scan.radiation = FileRadiation(alpha1, alpha2, ratio);
    return;
  }
}

double CountTime(const xylib::DataSet& data, const xylib::Block& block) {
  for (const char* key : CountTimeKeys) {
    bool present = false;
    const double seconds = MetaNumber(block.meta, data.meta, key, present);
    if (present) return seconds > 0 ? seconds : 0;
  }
  return 0;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The columns of angle, intensity and (0 for none) uncertainty of a block; a negative uncertainty
// column is one of weights (1 / variance).
struct Columns {
  int x = 1, y = 2, sigma = 0;
};

bool FindCifColumns(const xylib::Block& block, Columns& columns) {
  columns = {0, 0, 0};
  for (int c = 1; c <= block.get_column_count(); ++c) {
    const std::string name = Lower(block.get_column(c).get_name());
    if (!columns.x && name.find("2theta") != std::string::npos) columns.x = c;
    else if (!columns.y && (name.find("intensity") != std::string::npos || name.find("counts") != std::string::npos)) columns.y = c;
    else if (!columns.sigma && name.find("weight") != std::string::npos) columns.sigma = -c;
    else if (!columns.sigma && name.ends_with("_su")) columns.sigma = c;
  }
  return columns.x && columns.y;
}

ScanRange ReadRange(const xylib::Block& block, const Columns& columns, double countTime) {
  ScanRange range;
  range.countTime = countTime;
  const int n = std::max(block.get_point_count(), 0);
  const xylib::Column& x = block.get_column(columns.x);
  const xylib::Column& y = block.get_column(columns.y);
  for (int i = 0; i < n; ++i) {
    range.twoTheta.push_back(x.get_value(i));
    range.intensity.push_back(y.get_value(i));
  }
  if (columns.sigma != 0) {
    const xylib::Column& u = block.get_column(columns.sigma > 0 ? columns.sigma : -columns.sigma);
    for (int i = 0; i < n; ++i) {
      const double value = u.get_value(i);
      range.variance.push_back(columns.sigma > 0 ? value * value : value > 0 ? 1 / value : -1);
    }
  }
  return range;
}

std::string Title(const xylib::DataSet& data, const xylib::Block& block) {
  for (const char* key : TitleKeys)
    for (const xylib::MetaData* meta : {&block.meta, &data.meta})
      if (const std::string* text = MetaText(*meta, key)) return std::string(TrimField(*text));
  return {};
}

// The columns of a block, or why it holds no scan; false for a block that is passed over (a
// powder CIF's calculated pattern).
bool ColumnsOf(const std::string& format, const xylib::Block& block, Columns& columns, std::string& why) {
  if (format == "pdcif") return Lower(block.get_name()).find("calc") == std::string::npos && FindCifColumns(block, columns);
  if (block.get_column_count() < 2) {
    why = "it holds a single column of numbers: no angles";
    return false;
  }
  const std::string axis = Lower(block.get_column(columns.x).get_name());
  if (format == "xrdml" && !axis.empty() && axis != "2theta")
    why = "its scan runs over " + block.get_column(columns.x).get_name() + ", not 2Theta";
  else if (block.get_point_count() < 0)
    why = "its points have no end";
  return why.empty();
}

// What the headers say that xylib does not pass on.
void ReadOwnHeader(const std::string& format, std::string_view bytes, const XrdmlHeader& xrdml, Scan& scan) {
  if (format == "xrdml") {
    if (xrdml.radiation.Known()) scan.radiation = xrdml.radiation;
    if (!xrdml.sampleName.empty()) scan.title = xrdml.sampleName;
  }
  if (format == "pdcif") scan.radiation = ReadCifRadiation(bytes);
}

std::string ReadBlocks(const xylib::DataSet& data, std::string_view bytes, Scan& scan) {
  const std::string format = data.fi->name;
  const bool ranges = std::find(RangeFormats.begin(), RangeFormats.end(), format) != RangeFormats.end();
  const XrdmlHeader xrdml = format == "xrdml" ? ReadXrdmlHeader(bytes) : XrdmlHeader{};
  std::vector<ScanRange> read;
  for (int b = 0; b < data.get_block_count(); ++b) {
    const xylib::Block& block = *data.get_block(b);
    Columns columns;
    std::string why;
    if (!ColumnsOf(format, block, columns, why)) {
      if (!why.empty()) return why;
      continue;
    }
    if (!ranges && !read.empty()) {
      scan.notes.push_back("only the first block of measured data read");
      break;
    }
    const std::size_t index = static_cast<std::size_t>(b);
    const double time = format == "xrdml" ? (index < xrdml.countingTimes.size() ? xrdml.countingTimes[index] : 0)
                                          : CountTime(data, block);
    if (read.empty()) {
      ReadMetaRadiation(data, block, scan);
      scan.title = Title(data, block);
    }
    read.push_back(ReadRange(block, columns, time));
  }
  if (read.empty()) return "no block of measured 2theta and intensity in it";
  if (!ranges) read = SplitAtDrops(read.front());
  ReadOwnHeader(format, bytes, xrdml, scan);
  scan.format = data.fi->desc;
  JoinRanges(read, scan);
  return {};
}

std::string Reason(const xylib::FormatInfo* format, const char* what) {
  std::string text = what;
  if (std::size_t tail = text.find(" [filetype"); tail != std::string::npos) text.erase(tail);
  return "it cannot be read as " + (format ? std::string(format->desc) : std::string("a scan")) + ": " + text;
}

// xylib 1.6 adds a UXD block a second time, and later frees it twice, when a data section
// (_COUNTS, _CPS, _2THETACOUNTS, ...) follows another without a _DRIVE between them: such files
// are refused before xylib sees them. Lines are taken as xylib takes them, without comments.
bool UxdSectionsOpenedByDrive(std::string_view text) {
  bool open = false;
  for (std::string_view line : TextLines(text)) {
    line = TrimField(line.substr(0, line.find(';')));
    if (line.starts_with("_DRIVE")) open = true;
    else if (line.starts_with("_COUNT") || line.starts_with("_CPS") || line.starts_with("_2THETACOUNTS") ||
             line.starts_with("_2THETACPS")) {
      if (!open) return false;
      open = false;
    }
  }
  return true;
}

// XRDML files from version 1.5 on hold the intensities as <counts>; the xylib of Debian 12 looks
// for <intensities> only, as in the older files.
void RenameXrdmlCounts(std::string& text) {
  if (text.find("<intensities") != std::string::npos) return;
  for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"<counts", "<intensities"},
                                 {"</counts>", "</intensities>"}})
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
}

}  // namespace

std::string ReadXylibScan(std::string_view bytes, std::string_view fileName, Scan& scan) {
  const xylib::FormatInfo* format = nullptr;
  try {
    std::string buffer(bytes);
    std::istringstream stream(buffer);
    format = xylib::guess_filetype(std::string(fileName), stream, nullptr);
    if (!format) return "its format is none that xylib knows";
    // Plain columns are ours: xylib's reader of them can take minutes over a damaged file.
    if (const std::string_view name = format->name; name == "text" || name == "csv") return ReadColumnScan(bytes, fileName, scan);
    if (std::string_view(format->name) == "xrdml") RenameXrdmlCounts(buffer);
    if (std::string_view(format->name) == "uxd" && !UxdSectionsOpenedByDrive(buffer))
      return "it cannot be read as " + std::string(format->desc) + ": a data section not opened by _DRIVE";
    std::unique_ptr<xylib::DataSet> data(xylib::load_string(buffer, format->name));
    if (!data) return "xylib read nothing from it";
    return ReadBlocks(*data, bytes, scan);
  } catch (const std::exception& e) {
    return Reason(format, e.what());
  } catch (...) {
    return Reason(format, "an unexpected error");
  }
}

}  // namespace tolvar
