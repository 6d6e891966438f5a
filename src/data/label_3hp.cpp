#include "data/label_3hp.h"

#include "data/number_format.h"

namespace tolvar {

namespace {

struct Label {
  float sum;
  const char* text;
};

// Position 1 stands for the strongest line (code 7), 2 for the second (5), 3 for the third (3).
constexpr Label kLabels[] = {{0, "000"}, {3, "003"},  {5, "020"},  {7, "100"},
                             {8, "023"}, {10, "103"}, {12, "120"}, {15, "123"}};

}  // namespace

std::string Label3hp(float s3hp) {
  for (const Label& label : kLabels)
    if (s3hp == label.sum) return label.text;
  return NumberText(s3hp);
}

}  // namespace tolvar
