#pragma once

#include <array>
#include <cstddef>
#include <tuple>

#include "game/frame_view.h"
#include "media/display/frame_rect.h"
#include "render/game_renderer.h"

namespace velmora {

// The parts of the title or help screen that differ between two frames of it: the boxes of
// the turning figures that moved or turned, before and after, and the link's line while it
// glows or changes. The black, the logo and the texts stay as they are.
class ScreenDamage {
  public:
    // A box for each title figure and one for the link.
    static constexpr size_t MaxBoxes = std::tuple_size_v<TitleSpriteSet> + 1;

    // From frame `was` to `now` of the title screen (or, with help set, of the help screen);
    // figures gives the box each figure covers where it is drawn.
    void Find(const ScreenView& was, const ScreenView& now, bool help, GameRenderer& figures);

    const FrameRect* begin() const { return areas_.data(); }
    const FrameRect* end() const { return areas_.data() + count_; }
    size_t size() const { return count_; }

  private:
    void Add(const FrameRect& a, const FrameRect& b);

    std::array<FrameRect, MaxBoxes> areas_{};
    size_t count_ = 0;
};

}  // namespace velmora
