// Number forms: the number-to-text form, the text-to-number form and "###.##" templates.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// The number rounded to 7 significant digits, in fixed or exponent form, with "-" or one blank
// in front: " 1000", "-.5", " 1.5406", " 1E+08", " 1.234568E-05". Zero is " 0"; a NaN is
// " NaN" and the infinities " INF" and "-INF".
std::string NumberText(double value);
// The same appended to a text.
void AppendNumberText(std::string& out, double value);

// NumberText followed by one blank: a number printed as an item of a screen or file line.
std::string NumberItem(double value);

// NumberText without its leading blank: field and parameter value texts ("1000", "-.5").
std::string NumberValueText(double value);

// Reads the number at the start of the text. Blanks, tabs and line feeds are skipped wherever
// they stand; reading stops at the first character that cannot continue a number; no number
// gives 0. E and D (either case) mark the exponent. Magnitudes beyond the float range give
// plus or minus the float maximum; magnitudes below it give 0.
double TextToNumber(std::string_view text);

// True when the text holds one number and nothing but blanks besides; the value is stored then.
bool ParseNumber(std::string_view text, double& value);

// As ParseNumber, for a value that must stand as a float: false as well when its magnitude is
// beyond the largest float, or a value other than 0 is below the smallest normal float (it would
// turn into the largest float, into 0, or lose its digits).
bool ParseFloatNumber(std::string_view text, float& value);

// Prints the value in the run of "#" digit positions (with at most one ".") of the template,
// right-aligned and rounded to the decimals shown; text around the run is copied. A value
// too wide for the run is printed in full after a "%".
std::string FormatTemplate(double value, std::string_view tmpl);

}  // namespace tolvar
