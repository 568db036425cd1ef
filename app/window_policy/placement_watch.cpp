#include "app/window_policy/placement_watch.h"

namespace velmora {
namespace {

// Whether the moment `then` has come by `now`, on a clock that wraps.
bool Passed(uint32_t now, uint32_t then) {
    return static_cast<int32_t>(then - now) <= 0;
}

}  // namespace

void PlacementWatch::Start(int targetX, int targetY, int askedX, int askedY, uint32_t now) {
    active_ = true;
    targetX_ = seenX_ = targetX;
    targetY_ = seenY_ = targetY;
    askedX_ = askedX;
    askedY_ = askedY;
    corrections_ = 0;
    remapped_ = false;
    seenSince_ = now;
    settleUntil_ = now + SettleMilliseconds;
    hiddenLimit_ = now + HiddenMilliseconds;
}

PlacementWatch::Step PlacementWatch::Ended() {
    active_ = false;
    return Step{};
}

PlacementWatch::Step PlacementWatch::Observe(const Look& look) {
    const Step look_again{Step::Nothing, 0, 0, LookMilliseconds};
    if (!active_ || look.fullScreen) return Ended();
    if (!look.shown) {
        // Not shown yet (at start), or being mapped again: the window manager places it only
        // once it is mapped, so the watch starts then. A window kept hidden ends it.
        if (Passed(look.now, hiddenLimit_)) return Ended();
        seenSince_ = look.now;
        settleUntil_ = look.now + SettleMilliseconds;
        return look_again;
    }
    if (Passed(look.now, settleUntil_)) return Ended();
    // Only a place that held for a while counts: the window manager may not have acted yet.
    if (look.x != seenX_ || look.y != seenY_) {
        seenX_ = look.x;
        seenY_ = look.y;
        seenSince_ = look.now;
        return look_again;
    }
    // A new mapping is placed a while later, and the unmapping and mapping may pass in one
    // batch of events: until the window has left its place, give it longer.
    const bool unmoved = remapped_ && look.x == beforeX_ && look.y == beforeY_;
    if (!Passed(look.now, seenSince_ + (unmoved ? RemapMilliseconds : SteadyMilliseconds))) {
        return look_again;
    }
    if (remapped_) {
        // What the window manager's own placing added on the mapping; it adds the same each
        // time.
        if (!unmoved) {
            remapBiasX_ += targetX_ - look.x;
            remapBiasY_ += targetY_ - look.y;
        }
        remapped_ = false;
    } else if (corrections_ > 0 && look.x == beforeX_ && look.y == beforeY_ &&
               !look.frameExtentsKnown) {
        movesIgnored_ = true;
    }
    if ((look.x == targetX_ && look.y == targetY_) || corrections_ >= MostCorrections) {
        return look_again;
    }
    return Correct(look);
}

PlacementWatch::Step PlacementWatch::Correct(const Look& look) {
    beforeX_ = look.x;
    beforeY_ = look.y;
    ++corrections_;
    seenSince_ = look.now;
    if (movesIgnored_) {
        remapped_ = true;
        return Step{Step::MapAgain, targetX_ - look.x + remapBiasX_,
                    targetY_ - look.y + remapBiasY_, LookMilliseconds};
    }
    return Moved(look);
}

PlacementWatch::Step PlacementWatch::Moved(const Look& look) {
    // A window manager that puts its frame, not the client, where it was asked (or publishes
    // its frame's size late) leaves the client off by a steady amount: ask again, that much
    // the other way.
    askedX_ += targetX_ - look.x;
    askedY_ += targetY_ - look.y;
    return Step{Step::Move, askedX_, askedY_, LookMilliseconds};
}

PlacementWatch::Step PlacementWatch::MapAgainRefused(const Look& look) {
    remapped_ = false;
    return Moved(look);
}

}  // namespace velmora
