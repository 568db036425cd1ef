/*
 * Works out which boxes of the title or help frame must be redrawn between two views of it. Find
 * empties the list, then through Add collects the union of the old and new boxes of each figure
 * that moved or turned, and one box around the link's line when anything about the link differs.
 * Add skips empty boxes and any beyond MaxBoxes.
 */
#include "render/screen_damage.h"

#include <algorithm>

#include "render/turning_figures.h"

namespace velmora {
namespace {

bool Empty(const FrameRect& r) {
    return r.w <= 0 || r.h <= 0;
}

FrameRect Union(const FrameRect& a, const FrameRect& b) {
    // An empty side adds nothing: a {0,0,10,10} with b {20,5,5,5} gives {0,0,25,10}, while b of
    // width 0 gives a unchanged.
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return FrameRect{x0, y0, x1 - x0, y1 - y0};
}

// The link's line: its text is drawn from the box's top-left corner and may reach a little
// past the measured box (glyphs overhanging their advance, the underline under the line).
FrameRect LinkBox(const LinkView& link) {
    constexpr int MarginX = 16;
    constexpr int MarginY = 8;
    const TRect& r = link.LinkRect;
    // TRect's ends are included, hence the +1: Left 100 and Right 199 with the 16-pixel margin
    // give x 84 and width 132.
    return FrameRect{r.Left - MarginX, r.Top - MarginY, r.Right - r.Left + 1 + 2 * MarginX,
                     r.Bottom - r.Top + 1 + 2 * MarginY};
}

bool SameLink(const LinkView& a, const LinkView& b) {
    return a.LinkShown == b.LinkShown && a.LinkHover == b.LinkHover && a.LinkGlow == b.LinkGlow &&
           a.LinkText == b.LinkText && a.LinkRect.Left == b.LinkRect.Left &&
           a.LinkRect.Top == b.LinkRect.Top && a.LinkRect.Right == b.LinkRect.Right &&
           a.LinkRect.Bottom == b.LinkRect.Bottom;
}

}  // namespace

void ScreenDamage::Add(const FrameRect& a, const FrameRect& b) {
    // Boxes reaching past the frame are cut by the display's mask.
    const FrameRect box = Union(a, b);
    if (!Empty(box) && count_ < areas_.size()) areas_[count_++] = box;
}

void ScreenDamage::Find(const ScreenView& was, const ScreenView& now, bool help,
                        GameRenderer& figures) {
    count_ = 0;
    if (help) {
        // Only the boxes where the figures now stand are added, each on its own.
        if (was.HelpTicks != now.HelpTicks) {
            for (size_t k = 0; k < HelpFigureCount; ++k) {
                const FrameRect box = figures.FigureBox(HelpFigure(k, now.HelpTicks));
                Add(box, box);
            }
        }
    } else {
        for (size_t k = 0; k < now.TitleSprites.size(); ++k) {
            const FigurePlace before = TitleFigure(was.TitleSprites[k]);
            const FigurePlace after = TitleFigure(now.TitleSprites[k]);
            if (before == after) continue;
            Add(figures.FigureBox(before), figures.FigureBox(after));
        }
    }
    if (!SameLink(was.Link, now.Link)) {
        // When the link appears or disappears, the box of whichever view shows it stands for both
        // sides, so hiding the link clears its old line.
        const FrameRect before = was.Link.LinkShown ? LinkBox(was.Link) : LinkBox(now.Link);
        const FrameRect after = now.Link.LinkShown ? LinkBox(now.Link) : before;
        Add(before, after);
    }
}

}  // namespace velmora
