#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/game.h"
#include "media/timer/dx_timer.h"

namespace velmora {

// When the main loop wakes, and the ticks it sleeps through instead. It alone keeps the game
// and its timer in step over those ticks: the game's clock moves on exactly as far as the
// timer's.
//
// Two kinds of tick are not waited for: one that would only draw the same frame again ("Game
// Over" and "Level accomplished" stand still), which is not woken for at all until an event
// comes, and the quiet ones of a game with no key down, which only count the fall timer on and
// are passed at once when the loop wakes. The first tick after any event always runs, since
// the event may have changed what it draws.
class LoopSchedule {
  public:
    LoopSchedule(Game& game, TDXTimer& timer) : game_(game), timer_(timer) {}

    // How long the next wait may last in milliseconds (-1: until an event): up to the next
    // tick wanted, and no longer than longestWait or any of the other deadlines (each -1 when
    // nothing is due).
    int WaitLimit(int longestWait, std::initializer_list<int> deadlines);
    // Passes the quiet ticks whose time has come, before an event can change the game.
    void PassDueQuietTicks();
    // An event came: the next tick runs, and no tick is quiet until it has.
    void EventCame();
    // Runs the tick when it is wanted and due; throws what the tick throws.
    void PollTick();
    // Called by the tick's handler after the game's tick: counts the quiet ticks ahead.
    void TickRan() { quietTicks_ = game_.QuietTicksAhead(); }

  private:
    bool TickWanted() const { return eventSinceTick_ || !game_.NextTickRedrawsSameFrame(); }

    Game& game_;
    TDXTimer& timer_;
    // Whether an event came since the last tick.
    bool eventSinceTick_ = false;
    // The ticks after the last one that the game counted as quiet; none after an event.
    uint32_t quietTicks_ = 0;
};

}  // namespace velmora
