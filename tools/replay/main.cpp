// velmora-replay: runs the game's own tick, engine, scoring, key handler and drawing with no
// window, no sound device and no real timer, from a script on standard input, and writes
// one trace line per simulated tick.
#include <cstdio>
#include <iostream>

#include "tools/replay/headless_frames.h"
#include "tools/replay/replay_session.h"

int main() {
    std::ios::sync_with_stdio(false);
    velmora::replay::ReplaySession session(velmora::replay::MakeHeadlessFrames);
    return session.Run(std::cin, std::cout, std::cerr);
}
