// A whole replayed game on any script: it ends with status 0 and one trace line per tick, or
// with status 2 and a "line N: " message; the game's state stays sound either way. Scripts
// whose tick counts add up to more than MaxTicks are not run, so no input runs for long.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/replay_script_text.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/replay_session.h"

using velmora::fuzz::Check;
using velmora::replay::ScriptCommand;

namespace {

constexpr uint64_t MaxTicks = 10'000;

// Counts the trace lines and keeps nothing.
class LineCounter : public std::streambuf {
  public:
    uint64_t lines = 0;

  protected:
    int_type overflow(int_type c) override {
        if (c == '\n') ++lines;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i)
            if (s[i] == '\n') ++lines;
        return n;
    }
};

void CheckGame(const velmora::Game& game) {
    const velmora::StakkoEngine& e = game.engine();
    const velmora::PlayState& st = game.state();
    for (int c = 1; c <= velmora::WellColumns; ++c) {
        for (int r = 1; r <= velmora::WellRows; ++r) {
            Check(e.Cell(c, r) <= 7, "a cell holds a kind or nothing");
            if (r > velmora::VisibleRows) Check(e.Cell(c, r) == 0, "the headroom stays empty");
        }
    }
    Check(st.GameState >= velmora::Playing && st.GameState <= velmora::Help,
          "the game state is one of the seven");
    Check(st.Level <= 11, "no level beyond the last");
    Check(st.Score >= 0, "the score does not go below zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t ticks = 0;
    uint64_t lineNumber = 0;
    uint64_t firstBadLine = 0;
    velmora::fuzz::ForEachLine(data, size, [&](std::string_view line) {
        ++lineNumber;
        ScriptCommand command;
        if (!velmora::replay::ParseScriptLine(line, command).empty()) {
            if (firstBadLine == 0) firstBadLine = lineNumber;
        } else if (command.kind == ScriptCommand::Kind::Tick && firstBadLine == 0) {
            ticks += command.ticks < MaxTicks ? command.ticks : MaxTicks + 1;
        }
    });
    if (ticks > MaxTicks) return -1;  // not worth keeping: it would only run long

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    LineCounter trace;
    std::ostream out(&trace);
    std::ostringstream err;
    velmora::replay::ReplaySession session;
    const int status = session.Run(in, out, err);

    const std::string message = err.str();
    if (status == 0) {
        Check(message.empty(), "a script that runs through says nothing on stderr");
        Check(firstBadLine == 0, "a bad line stops the script");
        Check(trace.lines == ticks, "one trace line per tick");
    } else {
        Check(status == 2, "a stopped script exits with 2");
        Check(message.starts_with("line "), "a stop names its line");
        const uint64_t stoppedAt = std::stoull(message.substr(5));
        Check(firstBadLine == 0 || stoppedAt <= firstBadLine, "the first bad line stops it");
        Check(trace.lines <= ticks, "no more trace lines than ticks");
    }
    CheckGame(session.game());
    return 0;
}
