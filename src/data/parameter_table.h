// The parameter table: the twenty label and value-text lines in which the parameter set is shown,
// edited, filled from a default set and stored, and the rules that turn it into values.
#pragma once

#include <string>
#include <string_view>

#include "data/item_table.h"

namespace tolvar {

struct SessionState;

// Gives the table its 21 entries (0 unused) and the program's labels; value texts are kept.
void EnsureParameterTable(ItemTable& table);

// Entries 1 and 2 from the current sample (slot 2's file name and elements), 3..20 from the set.
// Items 16 and 17 show the working d range.
void buildTable(SessionState& st);

// Overwrites value texts with those of "TOLVAR.QUN" when the name contains "TOLVAR.QUN", else
// with those of "TOLVAR.PAR". d-Minimum keeps its text; d-Maximum too with "TOLVAR.PAR".
void applyDefaultSet(SessionState& st, std::string_view name);

// Turns the twenty value texts into the set and its derived values. The sample name and the
// upper-cased, trimmed elements also become the current sample's (slot 2) and the element list
// the search filters with.
void parseTable(SessionState& st);

// Items 9 and 10: reads the two weights of a "a b" text, and normalises the text when it holds
// fewer than two numbers ("" and "0" become "0 0", "1" becomes "1 0").
void twoNumberRule(std::string& text, float& first, float& second);

// The live updates after item 4, 8, 9 or 10 has been edited: the weights, the weight sum and
// the minimum AG FOM (field and entry 11), and for item 4 also weightD (field and entry 8).
void recomputeDerived(SessionState& st, int item);

// First opening of the parameters screen after a reset: the default set that suits the sample's
// name, parsed, and parametersAdapted set.
void adaptToSample(SessionState& st);

}  // namespace tolvar
