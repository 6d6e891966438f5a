// The quantification screen: weight percentages of the found phases by the adiabatic principle
// or by matrix flushing with an internal standard, with the RIR of every phase editable.
#pragma once

namespace tolvar {

struct Session;

// Shows the found phases of the session with their weight percentages, first by the adiabatic
// principle. The RIR column is edited in place; F2, F3 and F4 take the column into the found
// phases (where it stays) and apply a method; F3 and F4 ask for the internal standard. F5 clears
// the screen and returns with showSmTableRequest set. Esc computes the adiabatic weights and the
// remaining-lines statistics again, shows the S-M table plot (the smTablePlot hook), and returns
// in text mode. With no found phase the screen is drawn and left as with Esc.
void quantify(Session& s);

}  // namespace tolvar
