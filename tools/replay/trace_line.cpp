#include <charconv>

#include "tools/replay/replay_session.h"

namespace velmora::replay {
namespace {

template <typename Int>
void AppendNumber(std::string& out, Int value) {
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
    const StakkoEngine& e = game.engine;
    out += "tick=";
    AppendNumber(out, tick);
    out += timerOn ? " timer=on" : " timer=off";
    AppendField(out, "state", unsigned{e.GameState});
    AppendField(out, "score", e.Score);
    AppendField(out, "level", unsigned{e.Level});
    AppendField(out, "hi", e.HiScore);
    AppendField(out, "cur", unsigned{e.CurKind});
    AppendField(out, "next", unsigned{e.NextKind});
    AppendField(out, "x", e.PieceX);
    AppendField(out, "y", e.PieceY);
    out += " shape=";
    for (uint8_t cell : e.CurShape)
        out += cell != 0 ? '1' : '0';
    AppendField(out, "fall", game.FallTimer);
    AppendField(out, "lock", unsigned{game.LockCount});
    out += " guards=";
    AppendNumber(out, game.LeftGuard);
    out += ',';
    AppendNumber(out, game.RightGuard);
    out += ',';
    AppendNumber(out, game.RotateCwGuard);
    out += ',';
    AppendNumber(out, game.RotateCcwGuard);
    out += ',';
    AppendNumber(out, game.DropGuard);
    AppendField(out, "full", unsigned{e.FullRow});
    AppendField(out, "clear", e.ClearTicks);
    AppendField(out, "delay", e.FallDelay);
    AppendField(out, "paused", int{game.Paused});
    AppendField(out, "sound", int{game.SoundOn});
    AppendField(out, "fs", int{game.FullScreen});
    AppendField(out, "link", int{game.WebLink.LinkShown});
    AppendField(out, "glow", game.WebLink.LinkGlow);
    AppendField(out, "help", unsigned{game.HelpTicks});
    AppendField(out, "before", unsigned{game.StateBeforeHelp});
    out += " sounds=";
    sounds.AppendTo(out);
    out += " calls=";
    calls.AppendTo(out);
    out += " well=";
    for (int r = VisibleRows; r >= 1; --r) {
        for (int c = 1; c <= WellColumns; ++c)
            out += static_cast<char>('0' + e.Cell(c, r));
    }
}

}  // namespace velmora::replay
