// velmora-replay: runs the game's own tick, engine, scoring, key handler and drawing with no
// window, no sound device and no real timer, from a script on standard input, and writes
// one trace line per simulated tick.
#include <cstdio>
#include <iostream>

#include "i18n/language_start.h"
#include "tools/replay/headless_frames.h"
#include "tools/replay/replay_session.h"

int main() {
    // Dumps show the screens in the language the environment names, as the game would.
    velmora::StartLanguage();
    std::ios::sync_with_stdio(false);
    velmora::replay::ReplaySession session(velmora::replay::MakeHeadlessFrames);
    return session.Run(std::cin, std::cout, std::cerr);
}
