#pragma once

#include <memory>

#include "tools/replay/replay_session.h"

namespace velmora::replay {

// Frames drawn by the game's own renderer on a headless display, for `dump`.
std::unique_ptr<FrameTarget> MakeHeadlessFrames();

}  // namespace velmora::replay
