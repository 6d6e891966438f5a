#include "sample/sample_listing.h"

#include <algorithm>

#include "data/line_position.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace tolvar {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr int RuleWidth = 64;

// The columns of the line table: a right-aligned heading over a number template.
struct Column {
  std::string_view heading;
  std::string_view format;
};

constexpr Column kColumns[] = {
    {"No.", "#####"},
    {"2-Theta", "##########.###"},
    {"d-Spacing", "#########.####"},
    {"Intensity", "###########.##"},
};

void Line(std::string& out, std::string_view text) {
  out += text;
  out += LineEnd;
}

void Field(std::string& out, std::string_view label, std::string_view value) {
  std::string text(label);
  text.resize(16, ' ');
  Line(out, text + ": " + std::string(value));
}

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out(width > text.size() ? width - text.size() : 0, ' ');
  return out + std::string(text);
}

std::string TableHeading() {
  std::string out;
  for (const Column& column : kColumns) out += RightAligned(column.heading, column.format.size());
  return out;
}

std::string TableRow(int number, const PatternLine& line) {
  // 2-theta in degrees as every screen shows it: theta x RadToDeg x 2 in single precision.
  const float twoTheta = line.theta * RadToDeg * 2;
  const double values[] = {static_cast<double>(number), twoTheta, line.d, line.intensity};
  std::string out;
  for (std::size_t i = 0; i < std::size(kColumns); ++i) out += FormatTemplate(values[i], kColumns[i].format);
  return out;
}

}  // namespace

std::string SampleListing(const PatternSlot& slot, const ListingContext& context) {
  const std::string rule(RuleWidth, '-');
  const int count = std::min(slot.Count(), static_cast<int>(slot.lines.size()) - 1);
  std::string out;
  Line(out, "TOLVAR98  Sample Listing      Date: " + std::string(context.date) + "   Time: " +
                std::string(context.time));
  Line(out, rule);
  Field(out, "Sample File", context.sampleFile);
  Field(out, "SampleID", slot.id);
  Field(out, "Title", slot.title);
  Field(out, "Major Elements", slot.elements);
  Field(out, "Lamda", NumberValueText(slot.Lamda));
  Field(out, "RIR", NumberValueText(slot.rir));
  Field(out, "Intensity Scale", NumberValueText(slot.scale));
  Field(out, "No. of Lines", NumberValueText(std::max(count, 0)));
  Line(out, rule);
  Line(out, TableHeading());
  for (int i = 1; i <= count; ++i) Line(out, TableRow(i, slot.Line(i)));
  Line(out, rule);
  return out;
}

int WriteSlotListing(Session& s, std::string_view sampleFile) {
  const PatternSlot& copy = s.state.slots[StandardSlot];
  const std::string text =
      SampleListing(copy, {sampleFile, DateText(s.clock), TimeText(s.clock)});
  int code = 0;
  FileStep(s, [&] { return code = WriteWholeFile(s.files, copy.fileName, text); });
  return code;
}

}  // namespace tolvar
