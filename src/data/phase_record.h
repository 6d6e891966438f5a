// The phase records of a standards data base: reading them one after another, and writing one.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/field_reader.h"
#include "data/pattern_slot.h"
#include "platform/files.h"

namespace tolvar {

// Lines 1 to 4 of a record.
struct PhaseHeader {
  std::string id;
  std::string elements;  // upper case
  std::string title;
  float n = 0;           // line count as the record gives it
  float Lamda = 0;
  float rir = 0;
  float firstD = 0;
};

// Which of a record's lines go into a slot.
struct LineFilter {
  float dMinimum = 0;
  float dMaximum = 1000;
  float intensityBackground = 0;
  // Lines come in decreasing d: the first one below dMinimum ends the phase (the search's rule;
  // the rest are skipped unconverted). Otherwise each line is judged on its own.
  bool stopBelowDMinimum = false;
  // Each kept line gets its theta from the wavelength passed to ReadLines (ThetaOrSineFromD);
  // otherwise theta is 0, for a caller that computes it later at another wavelength.
  bool computeTheta = true;
};

// Reads the records of a data base in order. Strings and slot lines are reused, so once warmed up
// reading allocates nothing. Every call returns 0 or a file error code (Overflow, TypeMismatch,
// PastEnd) for the caller to report; ReadHeader also returns EndOfData.
//
// Counts: a record's n is read as a float; the record has floor(n) triples. A negative n is a
// damaged record (TypeMismatch). An n above what a slot holds is allowed: ReadLines keeps the
// first maxLines lines that pass the filter and skips the rest unconverted.
class PhaseRecordReader {
 public:
  static constexpr int EndOfData = -1;

  explicit PhaseRecordReader(InputFile& file) : file_(file), fields_(file) {}

  // Lines 1 to 4 of the next record, which begins on the line after the last numbers read (the
  // rest of that line is dropped); blank lines before it are passed over. EndOfData at the end of
  // the file or at the "0000" record (and at every call after it); otherwise header.id holds the
  // record's PhaseID even when a later field failed.
  int ReadHeader(PhaseHeader& header);
  // The byte offset of the first field of the record ReadHeader last began (its PhaseID); for the
  // "0000" record, where the end record stands.
  long RecordStart() const { return recordStart_; }
  // Triples of the current record not read yet.
  long LinesLeft() const { return linesLeft_; }
  // Passes over the record's remaining triples without converting them.
  int SkipLines();
  // The next triple into line.d, line.intensity and line.code; theta is left alone.
  int ReadLine(PatternLine& line);
  // The remaining triples into slot lines 1, 2, ...: a line is kept when d > 0, dMinimum <= d <=
  // dMaximum and intensity >= intensityBackground, at most maxLines of them. Sets the slot's
  // count to the lines kept (also after a failure, which stops the reading) and its scale to 1.
  int ReadLines(PatternSlot& slot, float lamda, const LineFilter& filter, int maxLines);

 private:
  int Fail(int code);

  InputFile& file_;
  FieldReader fields_;
  long linesLeft_ = 0;
  long recordStart_ = 0;
  bool ended_ = false;
  bool midLine_ = false;
};

// A data base (or part of one) held in memory, read with the same reader as a file: the bytes
// must outlive it. A data base on the disk is read as a stream instead (InputFile), never whole.
class PhaseRecordBytes {
 public:
  explicit PhaseRecordBytes(std::string_view bytes) { file_.OpenText(bytes); }
  PhaseRecordReader& Reader() { return reader_; }

 private:
  InputFile file_;
  PhaseRecordReader reader_{file_};
};

// The text cut or padded with blanks to exactly `width` characters, written into `out`.
void PadOrCut(std::string& out, std::string_view text, std::size_t width);

// Writes one record: the three text lines, line 4 with n, lamda, rir and firstD in 14-column
// print zones, and line 5 with every triple d, intensity, code of `lines` ("  4.257 , 22 , 5 ").
// Lines end in CR LF. A text that would not read back as itself (one holding a comma or with
// blanks at either end, an empty PhaseID) is written in double quotes. No line 5 is written when
// there are no lines.
// Returns 0 or the first write failure.
int WritePhaseRecord(OutputFile& file, std::string_view id, std::string_view elements, std::string_view title,
                     float n, float lamda, float rir, float firstD, std::span<const PatternLine> lines);
// The same record's text appended to `out`.
void AppendPhaseRecordText(std::string& out, std::string_view id, std::string_view elements, std::string_view title,
                           float n, float lamda, float rir, float firstD, std::span<const PatternLine> lines);

}  // namespace tolvar
