// The rising tones that say a search has ended.
#pragma once

namespace tolvar {

struct Session;

// 500, 750, ... 2000 Hz, one clock tick each.
void EndOfSearchTones(Session& s);

}  // namespace tolvar
