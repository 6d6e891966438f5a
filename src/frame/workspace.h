// What the steps of an identification work on: the state, the files and the clock, and the
// screen when someone watches (the interactive program) or none (`tolvar identify`).
#pragma once

#include "data/session_state.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace tolvar {

struct Session;

struct Workspace {
  SessionState& state;
  Files& files;
  Clock& clock;
  // Null without a screen: the step draws nothing and asks nothing; its file failures go to
  // state.searchReport and lastFileError only.
  Session* screen = nullptr;

  Workspace(SessionState& st, Files& f, Clock& c) : state(st), files(f), clock(c) {}
  // A screen's session passes itself where a step takes a workspace, so that its callers keep
  // handing over the session.
  Workspace(Session& s);  // NOLINT(google-explicit-constructor)
};

}  // namespace tolvar
