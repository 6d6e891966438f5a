// Finds out once, at start-up, how the terminal can show the graphics surface.
#pragma once

#include <string_view>

#include "platform/graphics_protocol.h"

namespace tolvar {

// TOLVAR_GRAPHICS decides when it names a protocol; otherwise the terminal is asked (the input
// must already be unechoed) and its answers read for at most a second. Replies and keys typed
// meanwhile are discarded. The Linux console is not asked: it has no image protocol and would
// print the kitty query.
GraphicsProtocol DetectGraphicsProtocol(int inFd, int outFd, std::string_view term);

}  // namespace tolvar
