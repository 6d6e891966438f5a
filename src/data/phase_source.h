// A file of phase records that the search reads one record after another, with the next header
// read ahead so that the end of the records is known before the next record is asked for.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/phase_record.h"
#include "platform/files.h"

namespace tolvar {

class PhaseSource {
 public:
  // Opens the file from its beginning; 0 or the file error code.
  int Open(Files& files, std::string_view name);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();

  // True when no record is left: the end of the file, the "0000" record, or no open file.
  bool AtEnd();
  // The next record's lines 1 to 4: 0, PhaseRecordReader::EndOfData, or a read failure code.
  int Next(PhaseHeader& header);
  // The lines of the record Next returned; they must be read or skipped before AtEnd or Next
  // reads the following header. Only valid while the file is open.
  PhaseRecordReader& Reader() { return *reader_; }
  // The file's name as it was opened, and the place in it of the record Next returned last
  // (1 for the first record of the file).
  const std::string& Name() const { return name_; }
  long RecordNumber() const { return records_; }

 private:
  void ReadAhead();

  // Held apart so that the reader's reference to the file stays valid and the source stays small.
  std::unique_ptr<InputFile> file_;
  std::unique_ptr<PhaseRecordReader> reader_;
  PhaseHeader ahead_;
  int aheadCode_ = 0;
  bool haveAhead_ = false;
  std::string name_;
  long records_ = 0;
};

}  // namespace tolvar
