#include "data/phase_source.h"

#include <utility>

namespace tolvar {

int PhaseSource::Open(Files& files, std::string_view name) {
  Close();
  auto file = std::make_unique<InputFile>();
  if (int code = file->Open(files, name)) return code;
  file_ = std::move(file);
  name_ = std::string(name);
  records_ = 0;
  reader_ = std::make_unique<PhaseRecordReader>(*file_);
  return 0;
}

void PhaseSource::Close() {
  reader_.reset();
  file_.reset();
  haveAhead_ = false;
  aheadCode_ = 0;
}

void PhaseSource::ReadAhead() {
  if (haveAhead_) return;
  aheadCode_ = reader_->ReadHeader(ahead_);
  haveAhead_ = true;
}

bool PhaseSource::AtEnd() {
  if (!IsOpen()) return true;
  ReadAhead();
  return aheadCode_ == PhaseRecordReader::EndOfData;
}

int PhaseSource::Next(PhaseHeader& header) {
  if (!IsOpen()) return PhaseRecordReader::EndOfData;
  ReadAhead();
  haveAhead_ = false;
  if (aheadCode_ != PhaseRecordReader::EndOfData) ++records_;
  std::swap(header, ahead_);
  return aheadCode_;
}

}  // namespace tolvar
