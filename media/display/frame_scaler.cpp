/*
 * Puts the XRGB frame onto an SDL surface of any size. FitCentred chooses the largest centred
 * placement that keeps the frame's aspect, and Place derives from it either a whole-number factor
 * or per-column and per-row filter tables. MapRect turns a changed frame rectangle into the
 * surface pixels it affects, and Draw fills them by copying, repeating pixels, or mixing
 * neighbours bilinearly. ToFrame maps surface positions back to frame pixels.
 */
#include "media/display/frame_scaler.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace velmora {
namespace {

// Converts a w x h block of XRGB pixels (SDL's RGB888) into the surface's own format, writing from
// (x, y); fromPitchPixels counts pixels, so it is multiplied by 4 to give bytes.
void CopyRows(const uint32_t* from, int fromPitchPixels, SDL_Surface* to, int x, int y, int w,
              int h) {
    auto* dst = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                static_cast<ptrdiff_t>(x) * to->format->BytesPerPixel;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, fromPitchPixels * 4, to->format->format,
                      dst, to->pitch);
}

uint32_t* SurfaceRow(SDL_Surface* to, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) +
                                       static_cast<ptrdiff_t>(y) * to->pitch) +
           x;
}

// a and b mixed, b weighing w of 256; red and blue travel together in one product.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    // Each channel product is at most 255 x 256 = 65280, below 65536, so blue never spills into
    // red. For example, red 200 and 100 with w 64 give (200 x 192 + 100 x 64) >> 8 = 175. The top
    // byte comes out zero.
    const uint32_t v = 256 - w;
    const uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8;
    const uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// Two rows mixed pixel by pixel, two pixels to a 64-bit word: each channel keeps a 16-bit
// lane, wide enough for a byte times a weight of at most 256.
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int n) {
    constexpr uint64_t RedBlue = 0x00FF00FF00FF00FFull;
    constexpr uint64_t Green = 0x0000FF000000FF00ull;
    const uint64_t v = 256 - w;
    int i = 0;
    // The masks are the same in both 32-bit halves, so the word's byte order does not matter.
    // memcpy moves the pairs in and out whatever their alignment.
    for (; i + 1 < n; i += 2) {
        uint64_t pa = 0;
        uint64_t pb = 0;
        std::memcpy(&pa, a + i, sizeof pa);
        std::memcpy(&pb, b + i, sizeof pb);
        const uint64_t rb = (((pa & RedBlue) * v + (pb & RedBlue) * w) >> 8) & RedBlue;
        const uint64_t g = (((pa & Green) * v + (pb & Green) * w) >> 8) & Green;
        const uint64_t mixed = rb | g;
        std::memcpy(out + i, &mixed, sizeof mixed);
    }
    if (i < n) out[i] = Mix(a[i], b[i], w);
}

// For each of `placed` target pixels along one axis, the first of the two source pixels its
// centre falls between and the weight of the second.
void FilterTable(int source, int placed, std::vector<int>& index, std::vector<uint16_t>& weight) {
    index.resize(static_cast<size_t>(placed));
    weight.resize(static_cast<size_t>(placed));
    for (int i = 0; i < placed; ++i) {
        // The value is the target pixel's centre in 256ths of a source pixel, less half a pixel,
        // so that whole values land on source centres. For 800 to 1000, i 0 gives 102 - 128 < 0
        // and takes pixel 0 alone, while i 999 gives pixel 798 at weight 102.
        const int64_t at = (static_cast<int64_t>(2 * i + 1) * source * 256) / (2 * placed) - 128;
        int first = 0;
        int w = 0;
        if (at > 0) {
            first = static_cast<int>(at >> 8);
            w = static_cast<int>(at & 255);
        }
        // A position on or past the last source pixel takes that pixel alone: the pair steps back
        // one and its second pixel gets the whole weight.
        if (first >= source - 1) {
            first = std::max(source - 2, 0);
            w = source > 1 ? 256 : 0;
        }
        index[static_cast<size_t>(i)] = first;
        weight[static_cast<size_t>(i)] = static_cast<uint16_t>(w);
    }
}

}  // namespace

FramePlacement FitCentred(int surfaceW, int surfaceH, int frameW, int frameH) {
    FramePlacement p;
    p.surfaceW = surfaceW;
    p.surfaceH = surfaceH;
    p.frameW = frameW;
    p.frameH = frameH;
    // Cross-multiplying compares the two scale factors, and the smaller one decides. For a 1920 x
    // 1080 surface, 1920 x 600 > 1080 x 800, so the height fills: the frame becomes 1440 x 1080 at
    // left 240, top 0.
    if (static_cast<int64_t>(surfaceW) * frameH <= static_cast<int64_t>(surfaceH) * frameW) {
        p.width = surfaceW;
        p.height = static_cast<int>(static_cast<int64_t>(surfaceW) * frameH / frameW);
    } else {
        p.height = surfaceH;
        p.width = static_cast<int>(static_cast<int64_t>(surfaceH) * frameW / frameH);
    }
    p.left = (surfaceW - p.width) / 2;
    p.top = (surfaceH - p.height) / 2;
    return p;
}

bool FrameScaler::Place(const FramePlacement& p) {
    if (p == at_) return false;
    at_ = p;
    // A whole factor needs the same exact multiple on both axes: 1600 x 1200 gives 2, while 1440 x
    // 1080 gives 0 and builds the bilinear tables.
    const bool whole = p.width > 0 && p.width % p.frameW == 0 && p.height % p.frameH == 0 &&
                       p.width / p.frameW == p.height / p.frameH;
    factor_ = whole ? p.width / p.frameW : 0;
    row_.resize(static_cast<size_t>(std::max(p.width, 1)));
    if (factor_ > 0) return true;
    FilterTable(p.frameW, p.width, colIndex_, colWeight_);
    FilterTable(p.frameH, p.height, rowIndex_, rowWeight_);
    for (auto& across : across_)
        across.resize(static_cast<size_t>(p.width));
    return true;
}

const uint32_t* FrameScaler::Across(const uint32_t* frame, int row, int x0, int x1) {
    // Source rows first and first + 1 differ in parity, so the two slots hold both rows that a
    // screen row mixes, and the next screen row often finds them cached. The cache is keyed on the
    // row only, which is why Draw resets it at the start of every call.
    const int slot = row & 1;
    std::vector<uint32_t>& out = across_[slot];
    if (acrossRow_[slot] == row) return out.data();
    acrossRow_[slot] = row;
    const uint32_t* from = frame + static_cast<ptrdiff_t>(row) * at_.frameW;
    for (int x = x0; x < x1; ++x) {
        const auto i = static_cast<size_t>(x);
        const uint32_t* pair = from + colIndex_[i];
        out[i] = Mix(pair[0], pair[1], colWeight_[i]);
    }
    return out.data();
}

void FrameScaler::Draw(const uint32_t* frame, SDL_Surface* surface, int x0, int y0, int x1,
                       int y1) {
    const int w = x1 - x0;
    if (w <= 0 || y1 <= y0) return;
    const int fw = at_.frameW;
    if (factor_ == 1) {
        CopyRows(frame + static_cast<ptrdiff_t>(y0 - at_.top) * fw + (x0 - at_.left), fw, surface,
                 x0, y0, w, y1 - y0);
        return;
    }
    if (factor_ > 1) {
        // Each frame row widened once, then copied to each of its factor screen rows.
        const int k = factor_;
        int widened = -1;
        for (int y = y0; y < y1; ++y) {
            // With k 2, screen rows top and top + 1 both take frame row 0, which is widened only
            // once.
            const int sourceRow = (y - at_.top) / k;
            if (sourceRow != widened) {
                const uint32_t* from = frame + static_cast<ptrdiff_t>(sourceRow) * fw;
                for (int x = x0; x < x1; ++x)
                    row_[static_cast<size_t>(x - x0)] = from[(x - at_.left) / k];
                widened = sourceRow;
            }
            CopyRows(row_.data(), w, surface, x0, y, w, 1);
        }
        return;
    }
    // Bilinear: the two source rows around each screen row, each scaled across once. A
    // surface of the frame's own format is written straight, others through a row.
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
    acrossRow_[0] = acrossRow_[1] = -1;
    const int cx0 = x0 - at_.left;
    const int cx1 = x1 - at_.left;
    for (int y = y0; y < y1; ++y) {
        // The table index needs y inside the placed frame, as the ranges MapRect returns are.
        const auto j = static_cast<size_t>(y - at_.top);
        const int first = rowIndex_[j];
        const uint32_t weight = rowWeight_[j];
        const uint32_t* upper = Across(frame, first, cx0, cx1) + cx0;
        uint32_t* target = direct ? SurfaceRow(surface, x0, y) : row_.data();
        // Weight 0 means the screen row falls on a source row or above the first one, so the lower
        // row is neither scaled nor read.
        if (weight == 0) {
            std::copy_n(upper, w, target);
        } else {
            const uint32_t* lower =
                Across(frame, std::min(first + 1, at_.frameH - 1), cx0, cx1) + cx0;
            MixRows(upper, lower, weight, target, w);
        }
        if (!direct) CopyRows(row_.data(), w, surface, x0, y, w, 1);
    }
}

bool FrameScaler::MapRect(const FrameRect& r, int& x0, int& y0, int& x1, int& y1) const {
    // The filter reads a neighbour on each side, so a changed pixel reaches one further.
    const int grow = factor_ == 0 ? 1 : 0;
    const int fx0 = std::max(r.x - grow, 0);
    const int fy0 = std::max(r.y - grow, 0);
    const int fx1 = std::min(r.x + r.w + grow, at_.frameW);
    const int fy1 = std::min(r.y + r.h + grow, at_.frameH);
    if (fx0 >= fx1 || fy0 >= fy1) return false;
    const auto scaleDown = [](int v, int placed, int source) {
        return static_cast<int>(static_cast<int64_t>(v) * placed / source);
    };
    const auto scaleUp = [](int v, int placed, int source) {
        return static_cast<int>((static_cast<int64_t>(v) * placed + source - 1) / source);
    };
    // Example: with the frame 1000 wide at left 0, x 10 w 5 grows to 9..16 and maps to 11..20. The
    // start rounds down and the end rounds up, so no partly covered screen pixel is left out.
    x0 = std::max(at_.left + scaleDown(fx0, at_.width, at_.frameW), 0);
    y0 = std::max(at_.top + scaleDown(fy0, at_.height, at_.frameH), 0);
    x1 = std::min(at_.left + scaleUp(fx1, at_.width, at_.frameW), at_.surfaceW);
    y1 = std::min(at_.top + scaleUp(fy1, at_.height, at_.frameH), at_.surfaceH);
    return x0 < x1 && y0 < y1;
}

void FrameScaler::ToFrame(int surfaceX, int surfaceY, int& x, int& y) const {
    if (at_.width <= 0 || at_.height <= 0) {
        x = surfaceX;
        y = surfaceY;
        return;
    }
    const auto back = [](int client, int place, int placed, int source) {
        // A position left of or above the placed frame gives -1, and one at its right or bottom
        // edge gives frameW or more. With left 240 and width 1440, surface x 960 maps to 720 x 800
        // / 1440 = 400.
        if (client < place) return -1;
        return static_cast<int>(static_cast<int64_t>(client - place) * source / placed);
    };
    x = back(surfaceX, at_.left, at_.width, at_.frameW);
    y = back(surfaceY, at_.top, at_.height, at_.frameH);
}

}  // namespace velmora
