#pragma once

#include <cstdint>

namespace velmora {

// Watches a window brought to a place until it stands there, correcting the window
// manager's moves. Window managers differ in when they act on a request to move, whether
// they put the client or their frame at the asked place, and whether they publish their
// frame's size; some ignore moves of a mapped window altogether and only place a window
// anew when it is mapped. The watch only sees the window's place over time and answers
// what to do next; the caller does it.
//
// Places are in the watched kind's coordinates (the client area's, or the outer frame's);
// the asked place is always the client area's, as a move request takes it.
class PlacementWatch {
  public:
    // How long after a restore the window manager's late moves are corrected, how often it
    // is looked at meanwhile, and how many corrections it gets.
    static constexpr uint32_t SettleMilliseconds = 2500;
    static constexpr int LookMilliseconds = 50;
    static constexpr int MostCorrections = 8;
    // How long a place must hold to count (after a new mapping that has not moved the window
    // yet, the longer time).
    static constexpr uint32_t SteadyMilliseconds = 100;
    static constexpr uint32_t RemapMilliseconds = 500;
    // How long a hidden window is waited for.
    static constexpr uint32_t HiddenMilliseconds = 10000;

    // What the window looks like at one moment.
    struct Look {
        uint32_t now = 0;  // milliseconds of a clock that may wrap
        bool shown = false;
        bool fullScreen = false;
        int x = 0;  // the watched place
        int y = 0;
        bool frameExtentsKnown = false;  // the window manager tells its frame's size
    };

    // What to do after a look.
    struct Step {
        enum Kind {
            Nothing,
            Move,      // ask the window to move its client area to (x, y)
            MapAgain,  // map the window again, its frame told to stand (x, y) from where it is
        };
        Kind kind = Nothing;
        int x = 0;
        int y = 0;
        // Milliseconds until the next look is wanted; -1 once the watch has ended.
        int wait = -1;
    };

    // Starts watching for the window to stand at the target; asked is where the client area
    // was just asked to go.
    void Start(int targetX, int targetY, int askedX, int askedY, uint32_t now);
    // Ends the watch: no step follows until the next start.
    void Stop() { active_ = false; }
    bool Active() const { return active_; }

    Step Observe(const Look& look);
    // The caller could not map the window again (no frame to shift): a plain move instead.
    Step MapAgainRefused(const Look& look);

  private:
    Step Ended();
    Step Correct(const Look& look);
    Step Moved(const Look& look);

    bool active_ = false;
    int targetX_ = 0;
    int targetY_ = 0;
    int askedX_ = 0;
    int askedY_ = 0;
    int corrections_ = 0;
    // The place before the last correction; the last place seen, and since when.
    int beforeX_ = 0;
    int beforeY_ = 0;
    int seenX_ = 0;
    int seenY_ = 0;
    uint32_t seenSince_ = 0;
    uint32_t settleUntil_ = 0;
    uint32_t hiddenLimit_ = 0;
    // Learned once and kept across watches: the window manager ignores moves of a mapped
    // window, and what its own placing adds when the window is mapped again.
    bool movesIgnored_ = false;
    bool remapped_ = false;
    int remapBiasX_ = 0;
    int remapBiasY_ = 0;
};

}  // namespace velmora
