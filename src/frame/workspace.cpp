/*
 * Builds a workspace from a session by reference and pointer, so the session must outlive it.
 */
#include "frame/workspace.h"

#include "frame/session.h"

namespace tolvar {

Workspace::Workspace(Session& s) : state(s.state), files(s.files), clock(s.clock), screen(&s) {}

}  // namespace tolvar
