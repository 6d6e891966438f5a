// The standards menu's data-Base: creating a new standards data base or adding phases to one.
#pragma once

namespace tolvar {

struct Session;

// The three-line menu over the standards screen: 1 create, 2 append, anything else nothing.
void DataBaseFileMenu(Session& s);

}  // namespace tolvar
