/*
 * Keeps an in-memory copy of every frame area sent to a screen that draws nothing, so tests can
 * read back what was shown and how much was sent. Show copies each area, clipped to the surface,
 * into shown_, which starts black; ShowWhole sends a single area covering the surface. After Lose,
 * Show fails until Restore succeeds, and Restore fails while it is set to fail.
 */
#include "media/display/headless_screen.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "game/screen_geometry.h"
#include "media/display/pixel_format.h"

namespace velmora {
namespace {

constexpr size_t FramePixels =
    static_cast<size_t>(SurfaceWidth) * static_cast<size_t>(SurfaceHeight);

}  // namespace

// Zero is black, so FramePixel gives black before the first frame.
HeadlessScreen::HeadlessScreen() : shown_(FramePixels, 0u) {}

void HeadlessScreen::Open(bool fullScreen) {
    fullScreen_ = fullScreen;
}

void HeadlessScreen::Copy(const uint32_t* frame, const FrameRect& r) {
    const int x0 = std::max(r.x, 0);
    const int x1 = std::min(r.x + r.w, SurfaceWidth);
    // The x0 < x1 test skips every row when the area lies wholly left or right of the surface.
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, SurfaceHeight) && x0 < x1; ++y) {
        const size_t at = static_cast<size_t>(y) * SurfaceWidth;
        std::copy(frame + at + x0, frame + at + x1, shown_.begin() + at + x0);
    }
    // The unclipped size is counted, so an area partly off the surface adds all of its w * h
    // pixels.
    sentPixels_ += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
}

bool HeadlessScreen::Show(const uint32_t* frame, std::span<const FrameRect> areas, int, int) {
    // A failed present leaves lastSent_ and the count as they were for the previous frame.
    if (lost_) return false;
    lastSent_.assign(areas.begin(), areas.end());
    for (const FrameRect& r : areas)
        Copy(frame, r);
    return true;
}

bool HeadlessScreen::ShowWhole(const uint32_t* frame, int left, int top) {
    const FrameRect whole{0, 0, SurfaceWidth, SurfaceHeight};
    return Show(frame, std::span(&whole, 1), left, top);
}

bool HeadlessScreen::Restore() {
    if (restoreFailing_) return false;
    lost_ = false;
    return true;
}

Rgb HeadlessScreen::FramePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= SurfaceWidth || y >= SurfaceHeight) return Rgb{};
    return PixelToRgb(shown_[static_cast<size_t>(y) * SurfaceWidth + static_cast<size_t>(x)],
                      SurfaceFormat::Xrgb8888);
}

std::vector<uint8_t> HeadlessScreen::FrameRgb() const {
    std::vector<uint8_t> rgb(FramePixels * 3);
    for (size_t i = 0; i < FramePixels; ++i) {
        const uint32_t p = shown_[i];
        // Bits 16, 8 and 0 are red, green and blue, so 0x00FF8000 gives 255, 128, 0.
        rgb[3 * i] = static_cast<uint8_t>(p >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(p);
    }
    return rgb;
}

void HeadlessScreen::WritePpm(const std::string& path) const {
    const std::vector<uint8_t> rgb = FrameRgb();
    // Through the C library: the replay tool needs none of the C++ file streams' locale
    // machinery.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr;
    if (written) {
        written = std::fprintf(out, "P6\n%d %d\n255\n", SurfaceWidth, SurfaceHeight) > 0 &&
                  std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
        // The file is closed even after a failed write, and a failed close also fails the whole
        // write.
        written = std::fclose(out) == 0 && written;
    }
    if (!written) throw std::runtime_error("Cannot write " + path);
}

}  // namespace velmora
