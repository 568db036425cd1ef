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

}  // namespace

void LoadImageSurface(ImageSurface& image, const ImageItem& item, SurfaceFormat format) {
    const Picture& picture = item.Decoded();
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
    image.Pixels.resize(count);
    if (picture.Rgb.size() < count * 3) {
        // A picture without its pixels draws nothing rather than reading past its end.
        image.PatternCount = 0;
    } else {
        const uint8_t* rgb = picture.Rgb.data();
        for (size_t i = 0; i < count; ++i, rgb += 3) {
            image.Pixels[i] = RgbToPixel(Rgb{rgb[0], rgb[1], rgb[2]}, format);
        }
    }
    image.Transparent = item.Transparent;
    image.Key = RgbToPixel(item.TransparentColor, format);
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
    PatternRect src;
    if (!FindPattern(image, pattern, src)) return;
    if (w == 0 || h == 0 || target.Width <= 0 || target.Height <= 0) return;
    const int a = ((angle % 256) + 256) % 256;
    const double cosA = CosTable()[static_cast<size_t>(a)];
    const double sinA = CosTable()[static_cast<size_t>((a + 192) % 256)];
    const double sw = src.w;
    const double sh = src.h;
    const double W = w;
    const double H = h;

    // The box of the four turned corners, clipped to the surface.
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const double u : {-cx * W, (1.0 - cx) * W}) {
        for (const double v : {-cy * H, (1.0 - cy) * H}) {
            const double px = x + u * cosA - v * sinA;
            const double py = y + u * sinA + v * cosA;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.Width, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.Height, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    // Each pixel is sampled at its centre; along a row the source point moves by a constant
    // step, kept in 16.16 fixed point.
    const double scaleX = sw / W;
    const double scaleY = sh / H;
    const auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 65536.0)); };
    const int64_t stepX = fixed(cosA * scaleX);
    const int64_t stepY = fixed(-sinA * scaleY);
    const int64_t limitX = static_cast<int64_t>(src.w) << 16;
    const int64_t limitY = static_cast<int64_t>(src.h) << 16;
    const uint32_t key = image.Key;
    const bool keyed = image.Transparent;
    const uint32_t* pixels = image.Pixels.data();
    const size_t stride = static_cast<size_t>(image.Width);

    for (int row = y0; row < y1; ++row) {
        if (!target.Touches(row, x0, x1)) continue;
        const double dx = x0 + 0.5 - x;
        const double dy = row + 0.5 - y;
        const int64_t fx0 = fixed(cx * sw + (dx * cosA + dy * sinA) * scaleX);
        const int64_t fy0 = fixed(cy * sh + (-dx * sinA + dy * cosA) * scaleY);
        // Only the run of the row whose source point lies inside the pattern is visited.
        int64_t first = 0;
        int64_t last = x1 - x0 - 1;
        ClampSteps(fx0, stepX, limitX, first, last);
        ClampSteps(fy0, stepY, limitY, first, last);
        if (first > last) continue;
        uint32_t* out = target.Row(row);
        // The sampling is fixed by the row's start: a run cut out of it by a mask gets the
        // same source pixels as the whole row.
        const int begin = x0 + static_cast<int>(first);
        const int end = x0 + static_cast<int>(last) + 1;
        target.ForEachRun(row, begin, end, [&](int left, int right) {
            int64_t fx = fx0 + (left - x0) * stepX;
            int64_t fy = fy0 + (left - x0) * stepY;
            const uint32_t* base = pixels + static_cast<size_t>(src.y) * stride + src.x;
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

}  // namespace velmora
