#include "data/parameter_file_format.h"

#include <string>

#include "data/field_reader.h"
#include "data/parameter_texts.h"
#include "platform/file_error_codes.h"

namespace tolvar {

namespace {

constexpr int SampleFileItem = 1;

std::string AfterFirstColon(const std::string& field) {
  std::size_t colon = field.find(':');
  return colon == std::string::npos ? field : field.substr(colon + 1);
}

int ReadField(InputFile& file, FieldReader& reader, std::string& field) {
  int code = reader.ReadText(field);
  if (code == file_error::PastEnd && file.ReadError()) return file.ReadError();
  return code;
}

}  // namespace

ReadFailure ParseParameterFile(InputFile& file, ItemTable& table) {
  FieldReader reader(file);
  std::string field;
  for (int i = 1; i <= ParameterItems; ++i) {
    if (int code = ReadField(file, reader, field)) return {code, "line " + std::to_string(i), ""};
    // The sample's file name stays the one of the sample read: the files the program reads,
    // writes and deletes follow from it, never from a name a parameter file holds.
    if (i != SampleFileItem) table[i].value = AfterFirstColon(field);
  }
  return {};
}

ReadFailure ParseParameterFile(std::string_view bytes, ItemTable& table) {
  InputFile file;
  if (int code = file.OpenText(bytes)) return {code, "", ""};
  return ParseParameterFile(file, table);
}

}  // namespace tolvar
