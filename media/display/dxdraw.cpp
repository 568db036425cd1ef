#include "media/display/dxdraw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "i18n/translate.h"
#include "media/display/display_faults.h"
#include "media/display/frame_diff.h"
#include "media/display/heap_trim.h"
#include "media/display/image_surface.h"
#include "media/display/pixel_surface.h"
#include "media/display/text_engine.h"
#include "media/display/window_presenter.h"

namespace velmora {
namespace {

constexpr size_t FramePixels =
    static_cast<size_t>(TDXDraw::SurfaceWidth) * static_cast<size_t>(TDXDraw::SurfaceHeight);

// Gives a buffer's memory back; clearing, or assigning an empty list, keeps it.
void Free(std::vector<uint32_t>& pixels) {
    std::vector<uint32_t>().swap(pixels);
}

}  // namespace

struct TDXDraw::Impl {
    // The mode asked for, and the one in effect: a change asked while the display is open
    // waits for its release.
    bool fullScreenAsked = false;
    bool fullScreen = false;
    int left = 0;
    int top = ToolBarHeight;
    int width = SurfaceWidth;
    int height = SurfaceHeight;

    std::vector<const TDXImageList*> lists;
    std::vector<ImageSurface> images;
    size_t imageCount = 0;  // loaded entries of images

    bool open = false;
    bool initialized = false;
    bool updating = false;
    bool visibleLost = false;
    bool restoreFailing = false;

    PixelSurface back;
    TextEngine text;
    TCanvas canvas{back, text};
    WindowPresenter presenter;
    // The last presented frame, what a repaint shows again and the next frame is compared
    // with, is read from one of three places. While backShown is set the back surface itself
    // still holds it (nothing has been drawn since it was presented). Else, while windowShown
    // is set, the window: it shows the frame 1:1 in the frame's format and its pixels are
    // read back, so no copy is kept. Else `presented`, a copy in XRGB kept aside (headless,
    // zoomed, fitted or in full screen), made only when needed: the next frame's first fill
    // then just swaps the two buffers.
    std::vector<uint32_t> presented;
    bool backShown = false;
    bool windowShown = false;
    // Whether `presented` holds the shown frame even while backShown: frames drawn in parts
    // keep it so, copying only their areas, and need no copy of the whole frame.
    bool presentedCurrent = false;
    // The frame being drawn in parts: only the mask's cells may differ from the shown frame.
    bool inParts = false;
    DrawMask parts;
    // Whether anything was drawn on the back surface since the window last got a frame: a
    // frame that nobody drew on is the one already shown, and is not sent again.
    bool drawnSincePresent = false;
    // Counts the back surfaces made or restored (cleared to black).
    uint32_t generation = 0;
    // What the last PresentFrame sent; reserved once, so presenting never allocates.
    FrameDiff diff{SurfaceWidth, SurfaceHeight};
    std::vector<FrameRect> changed = [this] {
        std::vector<FrameRect> rects;
        rects.reserve(diff.MaxRects());
        return rects;
    }();
    // In full screen a frame is converted here first, then compared with `presented`.
    std::vector<uint32_t> converted;
    uint64_t sentPixels = 0;

    // The shown frame for a repaint and the read-back: the window's own pixels are only
    // compared with, so between a drawing and its present the back surface stands in.
    const std::vector<uint32_t>& Shown() const {
        return backShown || !presentedCurrent ? back.Pixels : presented;
    }

    void EnsurePresented() {
        if (presented.size() != FramePixels) presented.assign(FramePixels, 0u);
    }

    void DropPresented() {
        Free(presented);
        presentedCurrent = false;
    }

    // The window's pixels where the frame shows, while they can be read back 1:1.
    const uint32_t* WindowPixels(int& pitch) {
        if (!presenter.Attached() || back.Format != SurfaceFormat::Xrgb8888) return nullptr;
        int x = 0;
        int y = 0;
        Origin(x, y);
        return presenter.ShownFrame(SurfaceWidth, SurfaceHeight, x, y, pitch);
    }

    // Called before the back surface changes: the shown frame moves to `presented`, unless
    // the window or `presented` hold it already. When the change covers the whole surface
    // the old pixels are not needed, so the buffers trade places instead of being copied.
    void KeepShownFrame(bool wholeSurfaceFollows) {
        if (!backShown) return;
        backShown = false;
        if (windowShown || presentedCurrent) return;
        EnsurePresented();
        if (wholeSurfaceFollows) {
            back.Pixels.swap(presented);
        } else {
            std::copy(back.Pixels.begin(), back.Pixels.end(), presented.begin());
        }
        presentedCurrent = true;
    }

    // Copies the parts of the frame drawn in parts to `presented`, which then holds the
    // shown frame again.
    void KeepPartsPresented() {
        for (int y = 0; y < SurfaceHeight; ++y) {
            const uint32_t* row = back.Row(y);
            uint32_t* kept = presented.data() + static_cast<std::ptrdiff_t>(y) * SurfaceWidth;
            back.ForEachRun(y, 0, SurfaceWidth, [&](int from, int to) {
                std::copy(row + from, row + to, kept + from);
            });
        }
    }

    void EndParts() {
        inParts = false;
        back.Mask = nullptr;
    }

    bool FullScreen() const { return fullScreen; }

    void LoadImages() {
        size_t n = 0;
        for (const TDXImageList* list : lists)
            n += list->Count();
        if (images.size() < n) images.resize(n);
        imageCount = 0;
        // Each item is converted when first drawn after the display opens, so the ten level
        // photographs cost nothing until their level comes.
        for (const TDXImageList* list : lists) {
            for (size_t i = 0; i < list->Count(); ++i) {
                ImageSurface& image = images[imageCount++];
                image.Item = &list->Item(i);
                image.Loaded = false;
            }
        }
    }

    const ImageSurface* Find(const ImageItem& item) {
        for (size_t i = 0; i < imageCount; ++i) {
            ImageSurface& image = images[i];
            if (image.Item != &item) continue;
            if (!image.Loaded) {
                // What this item replaces goes first, so the two never take memory together.
                bool replaced = false;
                if (item.OneAtATime) replaced |= UnloadOthersOneAtATime(image);
                if (item.ShownOn != ImageItem::Screen::Any)
                    replaced |= UnloadOtherScreens(item.ShownOn);
                if (replaced) TrimHeap();
                // The surface is what is drawn: it takes the decoded picture, which an item
                // that can decode it again then no longer holds.
                LoadImageSurface(image, item, back.Format);
                if (replaced) TrimHeap();
            }
            return &image;
        }
        return nullptr;
    }

    // Each returns whether a surface went.
    bool UnloadOthersOneAtATime(const ImageSurface& kept) {
        bool any = false;
        for (size_t i = 0; i < imageCount; ++i) {
            ImageSurface& image = images[i];
            if (&image == &kept || !image.Loaded || !image.Item->OneAtATime) continue;
            image.Loaded = false;
            Free(image.Pixels);
            any = true;
        }
        return any;
    }

    bool UnloadOtherScreens(ImageItem::Screen screen) {
        bool any = false;
        for (size_t i = 0; i < imageCount; ++i) {
            ImageSurface& image = images[i];
            const ImageItem::Screen other = image.Item->ShownOn;
            if (!image.Loaded || other == ImageItem::Screen::Any || other == screen) continue;
            image.Loaded = false;
            Free(image.Pixels);
            any = true;
        }
        return any;
    }

    void Origin(int& x, int& y) const {
        // The surface is centred in the control.
        x = left + (width - SurfaceWidth) / 2;
        y = top + (height - SurfaceHeight) / 2;
    }

    // Sends the whole shown frame: after anything that may have spoiled the window.
    void ShowPresented() {
        changed.clear();
        changed.push_back(FrameRect{0, 0, SurfaceWidth, SurfaceHeight});
        sentPixels += FramePixels;
        if (!presenter.Attached()) return;
        int x = 0;
        int y = 0;
        Origin(x, y);
        int pitch = 0;
        if (!backShown && !presentedCurrent && windowShown && WindowPixels(pitch) != nullptr) {
            // Drawn on since: the window's own pixels are the shown frame, sent again as
            // they are.
            if (!presenter.Resend()) visibleLost = true;
            return;
        }
        if (!presenter.Present(Shown().data(), SurfaceWidth, SurfaceHeight, x, y)) {
            visibleLost = true;
        }
    }

    // Sends the rectangles in which the new frame differs from the one the window shows.
    void ShowChanged() {
        for (const FrameRect& r : changed)
            sentPixels += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
        if (!presenter.Attached() || changed.empty()) return;
        int x = 0;
        int y = 0;
        Origin(x, y);
        if (!presenter.PresentRects(Shown().data(), SurfaceWidth, SurfaceHeight, x, y, changed)) {
            visibleLost = true;
        }
    }

    // Brings lost surfaces back: both cleared to black and every image surface reloaded.
    bool Restore() {
        updating = true;
        const bool restored = !restoreFailing;
        if (restored) {
            ++generation;
            EndParts();
            drawnSincePresent = false;
            back.Lost = false;
            visibleLost = false;
            windowShown = false;
            std::fill(back.Pixels.begin(), back.Pixels.end(), 0u);
            if (back.Format == SurfaceFormat::Xrgb8888) {
                // Black: the back surface holds the frame the window is sent below.
                backShown = true;
                DropPresented();
            } else {
                backShown = false;
                EnsurePresented();
                std::fill(presented.begin(), presented.end(), 0u);
                presentedCurrent = true;
            }
            LoadImages();
            ShowPresented();
            int pitch = 0;
            windowShown = backShown && !visibleLost && WindowPixels(pitch) != nullptr;
        }
        updating = false;
        return restored && !back.Lost && !visibleLost;
    }
};

TDXDraw::TDXDraw() : impl_(std::make_unique<Impl>()) {}

TDXDraw::~TDXDraw() {
    ReleaseDisplay();
}

void TDXDraw::SetFullScreen(bool fullScreen) {
    Impl& d = *impl_;
    d.fullScreenAsked = fullScreen;
    if (!d.open) d.fullScreen = fullScreen;
}

bool TDXDraw::FullScreenAsked() const {
    return impl_->fullScreenAsked;
}

bool TDXDraw::FullScreen() const {
    return impl_->fullScreen;
}

void TDXDraw::SetBounds(int left, int top, int width, int height) {
    impl_->left = left;
    impl_->top = top;
    impl_->width = width;
    impl_->height = height;
}

int TDXDraw::Left() const {
    return impl_->left;
}
int TDXDraw::Top() const {
    return impl_->top;
}
int TDXDraw::Width() const {
    return impl_->width;
}
int TDXDraw::Height() const {
    return impl_->height;
}

void TDXDraw::BindImageList(const TDXImageList& list) {
    impl_->lists.push_back(&list);
}

void TDXDraw::AttachWindow(NativeWindow* window) {
    impl_->presenter.Attach(window);
}

void TDXDraw::SetWindowZoom(int zoom) {
    impl_->presenter.SetZoom(zoom);
}

int TDXDraw::WindowZoom() const {
    return impl_->presenter.Zoom();
}

void TDXDraw::SetWindowArea(int left, int top, int width, int height) {
    impl_->presenter.SetWindowArea(left, top, width, height);
}

void TDXDraw::SetModeSwitchAllowed(bool allowed) {
    impl_->presenter.SetModeSwitchAllowed(allowed);
}

void TDXDraw::InitDisplay() {
    Impl& d = *impl_;
    if (d.open) ReleaseDisplay();
    d.open = true;
    d.updating = true;
    try {
        if (d.presenter.Attached()) d.presenter.Open(d.FullScreen());
        d.back.Width = SurfaceWidth;
        d.back.Height = SurfaceHeight;
        d.back.Format = d.FullScreen() ? SurfaceFormat::Rgb565 : SurfaceFormat::Xrgb8888;
        try {
            d.back.Pixels.assign(FramePixels, 0u);
        } catch (const std::bad_alloc&) {
            throw EDXDrawError(Tr("Surface cannot be made"));
        }
        d.back.Exists = true;
        d.back.Lost = false;
        d.visibleLost = false;
        d.canvas.Reset();
        d.updating = false;
        d.initialized = true;
    } catch (...) {
        ReleaseDisplay();
        throw;
    }
    d.Restore();
}

void TDXDraw::ReleaseDisplay() {
    Impl& d = *impl_;
    if (!d.open) return;
    // The last frame stays readable after the surfaces are gone: the back surface's pixels
    // are handed over rather than copied, so a release never holds two frames at once.
    if (d.backShown || !d.presentedCurrent) {
        d.presented.swap(d.back.Pixels);
        d.presentedCurrent = true;
    }
    d.backShown = false;
    d.windowShown = false;
    d.EndParts();
    Free(d.converted);
    d.updating = true;
    d.imageCount = 0;
    d.images.clear();
    d.open = false;
    d.initialized = false;
    d.fullScreen = d.fullScreenAsked;
    d.canvas.Release();
    d.back.Exists = false;
    d.back.Lost = false;
    Free(d.back.Pixels);
    d.presenter.Close();
    d.updating = false;
}

bool TDXDraw::DisplayReady() {
    Impl& d = *impl_;
    if (!d.initialized || d.updating || !d.back.Exists) return false;
    if (!d.back.Lost && !d.visibleLost) return true;
    return d.Restore();
}

void TDXDraw::PresentFrame() {
    Impl& d = *impl_;
    if (!d.initialized || d.updating || !DisplayReady()) return;
    if (!d.drawnSincePresent) {
        d.changed.clear();
        // A frame begun in parts but not drawn on leaves the shown frame on the back surface.
        if (d.inParts) d.backShown = true;
        d.EndParts();
        return;
    }
    d.drawnSincePresent = false;
    if (d.back.Format == SurfaceFormat::Xrgb8888) {
        int pitch = SurfaceWidth;
        const uint32_t* shown = d.windowShown ? d.WindowPixels(pitch) : nullptr;
        const bool kept = shown == nullptr && d.presentedCurrent;
        if (kept) shown = d.presented.data();
        if (shown == nullptr) {
            // Nothing to compare with (the window's frame cannot be read back since its zoom
            // or place changed): the whole frame goes.
            d.changed.clear();
            d.changed.push_back(FrameRect{0, 0, SurfaceWidth, SurfaceHeight});
        } else if (d.inParts) {
            d.diff.Cover(d.parts, d.changed);
        } else {
            d.diff.Find(d.back.Pixels.data(), shown, pitch, d.changed);
        }
        if (kept && d.inParts) {
            d.KeepPartsPresented();
        } else {
            d.presentedCurrent = false;
        }
        d.EndParts();
        d.backShown = true;
        d.ShowChanged();
        // From now on the window's own pixels are compared with where they can be read.
        int readPitch = 0;
        d.windowShown = !d.visibleLost && d.WindowPixels(readPitch) != nullptr;
        if (d.windowShown) d.DropPresented();
        return;
    }
    // The 16-bit surface of full screen is compared after its conversion.
    if (d.converted.size() != FramePixels) d.converted.assign(FramePixels, 0u);
    for (size_t i = 0; i < FramePixels; ++i) {
        d.converted[i] = RgbToPixel(PixelToRgb(d.back.Pixels[i], SurfaceFormat::Rgb565),
                                    SurfaceFormat::Xrgb8888);
    }
    d.EnsurePresented();
    d.diff.Find(d.converted.data(), d.presented.data(), d.changed);
    d.presented.swap(d.converted);
    d.presentedCurrent = true;
    d.ShowChanged();
}

void TDXDraw::Repaint() {
    Impl& d = *impl_;
    if (!d.initialized || d.updating || !DisplayReady()) return;
    d.ShowPresented();
}

bool TDXDraw::BeginFrameInParts(std::span<const FrameRect> areas) {
    Impl& d = *impl_;
    if (!d.back.Drawable() || d.back.Format != SurfaceFormat::Xrgb8888 || !d.backShown ||
        d.drawnSincePresent || d.inParts) {
        return false;
    }
    // From here the window or `presented` holds what the window shows, and the back surface
    // is drawn on.
    if (!d.windowShown && !d.presentedCurrent) {
        d.EnsurePresented();
        std::copy(d.back.Pixels.begin(), d.back.Pixels.end(), d.presented.begin());
        d.presentedCurrent = true;
    }
    d.backShown = false;
    d.inParts = true;
    d.parts.Clear();
    for (const FrameRect& area : areas)
        d.parts.Add(area);
    d.parts.Finish();
    d.back.Mask = &d.parts;
    return true;
}

void TDXDraw::FillSurface(uint32_t pixel) {
    Impl& d = *impl_;
    if (!d.back.Drawable()) return;
    // Every frame starts with this fill: a value of four equal bytes (black) is a memset,
    // several times cheaper than a loop over the pixels.
    const auto byte = static_cast<uint8_t>(pixel);
    const bool bytes = pixel == byte * 0x01010101u;
    if (d.back.Mask != nullptr) {
        d.KeepShownFrame(false);
        d.drawnSincePresent = true;
        for (int y = 0; y < SurfaceHeight; ++y) {
            uint32_t* row = d.back.Row(y);
            d.back.ForEachRun(y, 0, SurfaceWidth, [&](int left, int right) {
                if (bytes) {
                    std::memset(row + left, byte, static_cast<size_t>(right - left) * 4);
                } else {
                    std::fill(row + left, row + right, pixel);
                }
            });
        }
        return;
    }
    d.KeepShownFrame(true);
    d.drawnSincePresent = true;
    if (bytes) {
        std::memset(d.back.Pixels.data(), byte, d.back.Pixels.size() * sizeof(uint32_t));
    } else {
        std::fill(d.back.Pixels.begin(), d.back.Pixels.end(), pixel);
    }
}

TCanvas& TDXDraw::SurfaceCanvas() {
    impl_->KeepShownFrame(false);
    impl_->drawnSincePresent = true;
    return impl_->canvas;
}

TCanvas& TDXDraw::MeasuringCanvas() {
    return impl_->canvas;
}

void TDXDraw::ReleaseCanvas(TCanvas& canvas) {
    canvas.Release();
}

void TDXDraw::DrawImage(const ImageItem& item, int x, int y, int pattern) {
    Impl& d = *impl_;
    const ImageSurface* image = d.Find(item);
    if (image == nullptr || !d.back.Drawable()) return;
    d.KeepShownFrame(false);
    d.drawnSincePresent = true;
    BlitImage(d.back, *image, x, y, pattern);
}

void TDXDraw::DrawImageRotated(const ImageItem& item, int x, int y, int w, int h, int pattern,
                               double cx, double cy, int angle) {
    Impl& d = *impl_;
    const ImageSurface* image = d.Find(item);
    if (image == nullptr || !d.back.Drawable()) return;
    d.KeepShownFrame(false);
    d.drawnSincePresent = true;
    BlitImageRotated(d.back, *image, x, y, w, h, pattern, cx, cy, angle);
}

FrameRect TDXDraw::ImageRotatedBox(const ImageItem& item, int x, int y, int w, int h, int pattern,
                                   double cx, double cy, int angle) {
    Impl& d = *impl_;
    const ImageSurface* image = d.Find(item);
    if (image == nullptr || !d.back.Drawable()) return FrameRect{};
    return velmora::ImageRotatedBox(*image, d.back.Width, d.back.Height, x, y, w, h, pattern, cx,
                                    cy, angle);
}

bool TDXDraw::IsOpen() const {
    return impl_->open;
}
bool TDXDraw::IsInitialized() const {
    return impl_->initialized;
}
bool TDXDraw::IsUpdating() const {
    return impl_->updating;
}

SurfaceFormat TDXDraw::Format() const {
    const Impl& d = *impl_;
    if (d.back.Exists) return d.back.Format;
    return d.FullScreen() ? SurfaceFormat::Rgb565 : SurfaceFormat::Xrgb8888;
}

bool TDXDraw::ClientToSurface(int clientX, int clientY, int& x, int& y) const {
    const Impl& d = *impl_;
    if (d.presenter.Fitted()) {
        d.presenter.ToFrame(clientX, clientY, x, y);
    } else {
        // A zoomed window shows each surface pixel as a zoom x zoom square.
        const int zoom = d.presenter.Zoom();
        x = (clientX < 0 ? -1 : clientX / zoom) - d.left;
        y = (clientY < 0 ? -1 : clientY / zoom) - d.top;
        x -= (d.width - SurfaceWidth) / 2;
        y -= (d.height - SurfaceHeight) / 2;
    }
    return x >= 0 && y >= 0 && x < SurfaceWidth && y < SurfaceHeight;
}

uint32_t TDXDraw::Pixel(int x, int y) const {
    const PixelSurface& s = impl_->back;
    if (!s.Exists || x < 0 || y < 0 || x >= s.Width || y >= s.Height) return 0;
    return s.Row(y)[x];
}

Rgb TDXDraw::PixelRgb(int x, int y) const {
    return PixelToRgb(Pixel(x, y), Format());
}

uint32_t TDXDraw::ColorToPixel(TColor color) const {
    return RgbToPixel(ColorToRgb(color), Format());
}

Rgb TDXDraw::FramePixel(int x, int y) const {
    const std::vector<uint32_t>& shown = impl_->Shown();
    if (x < 0 || y < 0 || x >= SurfaceWidth || y >= SurfaceHeight || shown.size() != FramePixels) {
        return Rgb{};
    }
    return PixelToRgb(shown[static_cast<size_t>(y) * SurfaceWidth + x], SurfaceFormat::Xrgb8888);
}

std::vector<uint8_t> TDXDraw::LastFrameRgb() const {
    std::vector<uint8_t> rgb(FramePixels * 3);
    const std::vector<uint32_t>& shown = impl_->Shown();
    if (shown.size() != FramePixels) return rgb;  // black before the first frame
    for (size_t i = 0; i < FramePixels; ++i) {
        const uint32_t p = shown[i];
        rgb[3 * i] = static_cast<uint8_t>(p >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(p >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(p);
    }
    return rgb;
}

void TDXDraw::WritePpm(const std::string& path) const {
    const std::vector<uint8_t> rgb = LastFrameRgb();
    // Through the C library: the C++ file streams would bring their locale machinery into
    // the game, which links this file too.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr;
    if (written) {
        written = std::fprintf(out, "P6\n%d %d\n255\n", SurfaceWidth, SurfaceHeight) > 0 &&
                  std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
        written = std::fclose(out) == 0 && written;
    }
    if (!written) throw std::runtime_error("Cannot write " + path);
}

uint32_t TDXDraw::SurfaceGeneration() const {
    return impl_->generation;
}

std::span<const FrameRect> TDXDraw::LastSentRects() const {
    return impl_->changed;
}

uint64_t TDXDraw::SentPixels() const {
    return impl_->sentPixels;
}

void DisplayFaults::MarkSurfacesLost(TDXDraw& display) {
    TDXDraw::Impl& d = *display.impl_;
    if (d.back.Exists) d.back.Lost = true;
    d.visibleLost = true;
}

void DisplayFaults::SetRestoreFailing(TDXDraw& display, bool failing) {
    display.impl_->restoreFailing = failing;
}

}  // namespace velmora
