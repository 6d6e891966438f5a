/*
 * Plays seven tones in turn; the loop includes its upper end.
 */
#include "identify/search_tones.h"

#include "frame/session.h"

namespace tolvar {

void EndOfSearchTones(Session& s) {
  for (int hertz = 500; hertz <= 2000; hertz += 250) s.speaker.Tone(hertz, 1);
}

}  // namespace tolvar
