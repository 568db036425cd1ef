/*
 * Builds the single-line text trace of a replayed game after one tick: the tick number, the timer
 * flag, play-state and engine fields as space-separated name=value pairs, the current shape as 0/1
 * characters, the guard counters and the well's visible cells. Numbers go through std::to_chars,
 * so the text does not depend on the locale.
 */
#include <charconv>

#include "tools/replay/replay_session.h"

namespace velmora::replay {
namespace {

template <typename Int>
void AppendNumber(std::string& out, Int value) {
    // Twenty-four characters hold any 64-bit decimal with its sign; to_chars writes no terminator,
    // so only the span up to result.ptr is appended.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename Int>
void AppendField(std::string& out, const char* name, Int value) {
    out += ' ';
    out += name;
    out += '=';
    AppendNumber(out, value);
}

}  // namespace

void AppendTraceLine(std::string& out, uint64_t tick, const Game& game, bool timerOn,
                     const CallLog& sounds, const CallLog& calls) {
    const StakkoEngine& e = game.engine();
    const PlayState& st = game.state();
    out += "tick=";
    AppendNumber(out, tick);
    out += timerOn ? " timer=on" : " timer=off";
    // Braced widening to unsigned or int refuses any narrowing, and prints small fields as
    // numbers.
    AppendField(out, "state", unsigned{st.GameState});
    AppendField(out, "score", st.Score);
    AppendField(out, "level", unsigned{st.Level});
    AppendField(out, "hi", st.HiScore);
    AppendField(out, "cur", unsigned{e.CurKind});
    AppendField(out, "next", unsigned{e.NextKind});
    AppendField(out, "x", e.PieceX);
    AppendField(out, "y", e.PieceY);
    out += " shape=";
    // Any nonzero cell becomes '1', so the shape shows occupancy only.
    for (uint8_t cell : e.CurShape)
        out += cell != 0 ? '1' : '0';
    AppendField(out, "fall", st.FallTimer);
    AppendField(out, "lock", unsigned{st.LockCount});
    // The five guards share one field, joined by commas.
    out += " guards=";
    AppendNumber(out, st.LeftGuard);
    out += ',';
    AppendNumber(out, st.RightGuard);
    out += ',';
    AppendNumber(out, st.RotateCwGuard);
    out += ',';
    AppendNumber(out, st.RotateCcwGuard);
    out += ',';
    AppendNumber(out, st.DropGuard);
    AppendField(out, "full", unsigned{st.FullRow});
    AppendField(out, "clear", st.ClearTicks);
    AppendField(out, "delay", st.FallDelay);
    AppendField(out, "paused", int{st.Paused});
    AppendField(out, "sound", int{st.SoundOn});
    AppendField(out, "fs", int{st.FullScreen});
    AppendField(out, "link", int{st.WebLink.LinkShown});
    AppendField(out, "glow", st.WebLink.LinkGlow);
    AppendField(out, "help", unsigned{st.HelpTicks});
    AppendField(out, "before", unsigned{st.StateBeforeHelp});
    out += " sounds=";
    sounds.AppendTo(out);
    out += " calls=";
    calls.AppendTo(out);
    out += " well=";
    // Rows go from the top visible row down to 1, columns left to right, one digit each: a cell
    // value of 3 appends '3'.
    for (int r = VisibleRows; r >= 1; --r) {
        for (int c = 1; c <= WellColumns; ++c)
            out += static_cast<char>('0' + e.Cell(c, r));
    }
}

}  // namespace velmora::replay
