#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/input_state.h"
#include "game/virtual_keys.h"

namespace velmora::replay {

// One command of a replay script.
struct ScriptCommand {
    enum class Kind { None, Kinds, HiScore, Key, Hold, Tick, Dump };
    Kind kind = Kind::None;      // None: a blank or comment line
    std::vector<uint8_t> kinds;  // Kinds: piece kinds 1..7 to queue
    int32_t value = 0;           // HiScore: the score
    uint64_t ticks = 1;          // Tick: how many
    uint16_t key = 0;            // Key: virtual-key code
    ShiftState shift;            // Key: modifiers held with it
    InputStates held;            // Hold: the new set of held states
    std::string path;            // Dump: where to write the frame
};

// Parses one script line. Returns an empty string on success, or what is wrong with the
// line (without the "line N: " prefix).
std::string ParseScriptLine(std::string_view line, ScriptCommand& command);

}  // namespace velmora::replay
