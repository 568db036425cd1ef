#include "media/display/image_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// cos(i * 2 pi / 256); the sine of i is entry (i + 192) mod 256.
const std::array<double, 256>& CosTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            t[i] = std::cos(static_cast<double>(i) * 2.0 * std::numbers::pi / 256.0);
        }
        return t;
    }();
    return table;
}

struct PatternRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// Narrows [first, last] to the steps k at which start + k * step lies in [0, limit).
void ClampSteps(int64_t start, int64_t step, int64_t limit, int64_t& first, int64_t& last) {
    if (step == 0) {
        if (start < 0 || start >= limit) last = first - 1;
        return;
    }
    if (step > 0) {
        first = std::max(first, CeilDiv(-start, step));
        last = std::min(last, FloorDiv(limit - 1 - start, step));
    } else {
        first = std::max(first, CeilDiv(limit - 1 - start, step));
        last = std::min(last, FloorDiv(-start, step));
    }
}

bool FindPattern(const ImageSurface& image, int pattern, PatternRect& rect) {
    if (pattern < 0 || pattern >= image.PatternCount) return false;
    const int columns = image.Width / image.PatternWidth;
    rect.x = (pattern % columns) * image.PatternWidth;
    rect.y = (pattern / columns) * image.PatternHeight;
    rect.w = image.PatternWidth;
    rect.h = image.PatternHeight;
    return rect.w > 0 && rect.h > 0;
}

// Where a turned pattern lands and how it is sampled.
struct TurnedPlan {
    PatternRect src;
    // The part of the pattern holding every pixel other than the key, relative to src.
    int innerLeft = 0;
    int innerTop = 0;
    int innerRight = 0;
    int innerBottom = 0;
    double cosA = 1.0;
    double sinA = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    // Every row is sampled from column x0 on, the left edge of the whole pattern's turned box
    // cut at the surface, whatever part of the row is drawn; x1 ends that box.
    int x0 = 0;
    int x1 = 0;
    // The box of the inner part, turned, cut to the whole pattern's box; rows y0 to y1 - 1
    // are the only ones to visit.
    int left = 0;
    int right = 0;
    int y0 = 0;
    int y1 = 0;
};

// The box of the rectangle [l, r) x [t, b) of a pattern of sw x sh, stretched to W x H, with
// its point (cx * W, cy * H) on (x, y) and turned; rounded outwards.
void TurnedBox(double l, double t, double r, double b, const TurnedPlan& p, double sw, double sh,
               double W, double H, int x, int y, double cx, double cy, int& x0, int& y0, int& x1,
               int& y1) {
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const double u : {(l / sw - cx) * W, (r / sw - cx) * W}) {
        for (const double v : {(t / sh - cy) * H, (b / sh - cy) * H}) {
            const double px = x + u * p.cosA - v * p.sinA;
            const double py = y + u * p.sinA + v * p.cosA;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    }
    x0 = static_cast<int>(std::floor(minX));
    x1 = static_cast<int>(std::ceil(maxX));
    y0 = static_cast<int>(std::floor(minY));
    y1 = static_cast<int>(std::ceil(maxY));
}

bool PlanTurned(const ImageSurface& image, int surfaceWidth, int surfaceHeight, int x, int y, int w,
                int h, int pattern, double cx, double cy, int angle, TurnedPlan& p) {
    if (!FindPattern(image, pattern, p.src)) return false;
    if (w == 0 || h == 0 || surfaceWidth <= 0 || surfaceHeight <= 0) return false;
    p.innerLeft = std::max(image.OpaqueLeft - p.src.x, 0);
    p.innerTop = std::max(image.OpaqueTop - p.src.y, 0);
    p.innerRight = std::min(image.OpaqueRight - p.src.x, p.src.w);
    p.innerBottom = std::min(image.OpaqueBottom - p.src.y, p.src.h);
    if (p.innerLeft >= p.innerRight || p.innerTop >= p.innerBottom) return false;
    const int a = ((angle % 256) + 256) % 256;
    p.cosA = CosTable()[static_cast<size_t>(a)];
    p.sinA = CosTable()[static_cast<size_t>((a + 192) % 256)];
    const double sw = p.src.w;
    const double sh = p.src.h;
    p.scaleX = sw / w;
    p.scaleY = sh / h;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    TurnedBox(0, 0, sw, sh, p, sw, sh, w, h, x, y, cx, cy, x0, y0, x1, y1);
    p.x0 = std::max(0, x0);
    p.x1 = std::min(surfaceWidth, x1);
    int l = 0, t = 0, r = 0, b = 0;
    TurnedBox(p.innerLeft, p.innerTop, p.innerRight, p.innerBottom, p, sw, sh, w, h, x, y, cx, cy,
              l, t, r, b);
    // A pixel beyond the inner part's exact box by less than the fixed-point error of its
    // sampling could still pick an inner pixel: one pixel more on every side keeps it.
    p.left = std::max(p.x0, l - 1);
    p.right = std::min(p.x1, r + 1);
    p.y0 = std::max({0, y0, t - 1});
    p.y1 = std::min({surfaceHeight, y1, b + 1});
    return p.left < p.right && p.y0 < p.y1;
}

void FindOpaqueBox(ImageSurface& image) {
    image.OpaqueLeft = 0;
    image.OpaqueTop = 0;
    image.OpaqueRight = image.Width;
    image.OpaqueBottom = image.Height;
    if (!image.Transparent || image.PatternCount == 0) return;
    int left = image.Width, top = image.Height, right = 0, bottom = 0;
    for (int row = 0; row < image.Height; ++row) {
        const uint32_t* line = image.Pixels.data() + static_cast<size_t>(row) * image.Width;
        for (int col = 0; col < image.Width; ++col) {
            if (line[col] == image.Key) continue;
            left = std::min(left, col);
            right = std::max(right, col + 1);
            top = std::min(top, row);
            bottom = row + 1;
        }
    }
    image.OpaqueLeft = left;
    image.OpaqueTop = top;
    image.OpaqueRight = right;
    image.OpaqueBottom = bottom;
}

}  // namespace

void LoadImageSurface(ImageSurface& image, const ImageItem& item, SurfaceFormat format) {
    Picture picture = item.Take();
    image.Item = &item;
    image.Loaded = true;
    image.Width = picture.Width;
    image.Height = picture.Height;
    image.PatternWidth = item.PatternWidth > 0 ? item.PatternWidth : picture.Width;
    image.PatternHeight = item.PatternHeight > 0 ? item.PatternHeight : picture.Height;
    image.PatternCount = 0;
    if (image.PatternWidth > 0 && image.PatternHeight > 0) {
        image.PatternCount =
            (picture.Width / image.PatternWidth) * (picture.Height / image.PatternHeight);
    }
    const size_t count = static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height);
    if (picture.PixelCount() < count) {
        // A picture without its pixels draws nothing rather than reading past its end.
        image.PatternCount = 0;
        image.Pixels.assign(count, 0u);
    } else if (!picture.Xrgb.empty() && format == SurfaceFormat::Xrgb8888) {
        image.Pixels = std::move(picture.Xrgb);
    } else {
        image.Pixels.resize(count);
        for (size_t i = 0; i < count; ++i)
            image.Pixels[i] = RgbToPixel(picture.At(i), format);
    }
    image.Transparent = item.Transparent;
    image.Key = RgbToPixel(item.TransparentColor, format);
    FindOpaqueBox(image);
}

void BlitImage(PixelSurface& target, const ImageSurface& image, int x, int y, int pattern) {
    PatternRect src;
    if (!FindPattern(image, pattern, src)) return;
    const int top = std::max(y, 0);
    const int bottom = std::min(y + src.h, target.Height);
    const uint32_t key = image.Key;
    for (int row = top; row < bottom; ++row) {
        const uint32_t* from =
            image.Pixels.data() + static_cast<size_t>(src.y + row - y) * image.Width + src.x;
        uint32_t* to = target.Row(row);
        target.ForEachRun(row, x, x + src.w, [&](int left, int right) {
            if (!image.Transparent) {
                std::copy(from + (left - x), from + (right - x), to + left);
                return;
            }
            for (int i = left; i < right; ++i) {
                if (from[i - x] != key) to[i] = from[i - x];
            }
        });
    }
}

void BlitImageRotated(PixelSurface& target, const ImageSurface& image, int x, int y, int w, int h,
                      int pattern, double cx, double cy, int angle) {
    TurnedPlan p;
    if (!PlanTurned(image, target.Width, target.Height, x, y, w, h, pattern, cx, cy, angle, p))
        return;
    // Each pixel is sampled at its centre; along a row the source point moves by a constant
    // step, kept in 16.16 fixed point.
    const auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 65536.0)); };
    const int64_t stepX = fixed(p.cosA * p.scaleX);
    const int64_t stepY = fixed(-p.sinA * p.scaleY);
    const int64_t innerX = static_cast<int64_t>(p.innerLeft) << 16;
    const int64_t innerY = static_cast<int64_t>(p.innerTop) << 16;
    const int64_t limitX = static_cast<int64_t>(p.innerRight - p.innerLeft) << 16;
    const int64_t limitY = static_cast<int64_t>(p.innerBottom - p.innerTop) << 16;
    const uint32_t key = image.Key;
    const bool keyed = image.Transparent;
    const size_t stride = static_cast<size_t>(image.Width);
    const uint32_t* base =
        image.Pixels.data() + static_cast<size_t>(p.src.y) * stride + static_cast<size_t>(p.src.x);

    for (int row = p.y0; row < p.y1; ++row) {
        if (!target.Touches(row, p.left, p.right)) continue;
        const double dx = p.x0 + 0.5 - x;
        const double dy = row + 0.5 - y;
        const int64_t fx0 = fixed(cx * p.src.w + (dx * p.cosA + dy * p.sinA) * p.scaleX);
        const int64_t fy0 = fixed(cy * p.src.h + (-dx * p.sinA + dy * p.cosA) * p.scaleY);
        // Only the run of the row whose source point lies inside the inner part is visited.
        int64_t first = p.left - p.x0;
        int64_t last = p.right - p.x0 - 1;
        ClampSteps(fx0 - innerX, stepX, limitX, first, last);
        ClampSteps(fy0 - innerY, stepY, limitY, first, last);
        if (first > last) continue;
        uint32_t* out = target.Row(row);
        // The sampling is fixed by the row's start: a run cut out of it by a mask, or by the
        // inner part, gets the same source pixels as the whole row.
        const int begin = p.x0 + static_cast<int>(first);
        const int end = p.x0 + static_cast<int>(last) + 1;
        target.ForEachRun(row, begin, end, [&](int left, int right) {
            int64_t fx = fx0 + (left - p.x0) * stepX;
            int64_t fy = fy0 + (left - p.x0) * stepY;
            if (!keyed) {
                for (int col = left; col < right; ++col, fx += stepX, fy += stepY)
                    out[col] = base[(fy >> 16) * static_cast<int64_t>(stride) + (fx >> 16)];
                return;
            }
            // Key and figure alternate along a turned row without a pattern a branch could
            // learn: the choice is made without one.
            for (int col = left; col < right; ++col, fx += stepX, fy += stepY) {
                const uint32_t pixel = base[(fy >> 16) * static_cast<int64_t>(stride) + (fx >> 16)];
                const uint32_t under = out[col];
                out[col] = pixel == key ? under : pixel;
            }
        });
    }
}

FrameRect ImageRotatedBox(const ImageSurface& image, int surfaceWidth, int surfaceHeight, int x,
                          int y, int w, int h, int pattern, double cx, double cy, int angle) {
    TurnedPlan p;
    if (!PlanTurned(image, surfaceWidth, surfaceHeight, x, y, w, h, pattern, cx, cy, angle, p))
        return FrameRect{};
    return FrameRect{p.left, p.y0, p.right - p.left, p.y1 - p.y0};
}

}  // namespace velmora
