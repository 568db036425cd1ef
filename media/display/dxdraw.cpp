#include "media/display/dxdraw.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "i18n/translate.h"
#include "media/display/frame_output.h"
#include "media/display/heap_trim.h"
#include "media/display/image_surface.h"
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

    // Between presents: the frame sent, with the parts marked since drawn again.
    PixelSurface back;
    TextEngine text;
    TCanvas canvas{back, text};
    WindowPresenter presenter;
    // Where frames go: the presenter once a window is attached, else another output or none.
    FrameOutput* output = nullptr;
    // In full screen the 16-bit back surface is sent from here, converted to XRGB: the last
    // frame sent, its marked parts converted again at each present.
    std::vector<uint32_t> converted;
    // The output was lost: nothing is sent until the surfaces are made again.
    bool lost = false;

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

    // The frame as the output takes it: the back surface itself, or its conversion.
    const uint32_t* Sendable() const {
        return back.Format == SurfaceFormat::Xrgb8888 ? back.Pixels.data() : converted.data();
    }

    void Convert(const FrameRect& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            const size_t row = static_cast<size_t>(y) * SurfaceWidth;
            for (size_t i = row + static_cast<size_t>(r.x);
                 i < row + static_cast<size_t>(r.x + r.w); ++i) {
                converted[i] =
                    RgbToPixel(PixelToRgb(back.Pixels[i], back.Format), SurfaceFormat::Xrgb8888);
            }
        }
    }

    // Sends the whole frame: after anything that may have spoiled what the output shows.
    void SendWhole() {
        if (output == nullptr) return;
        int x = 0;
        int y = 0;
        Origin(x, y);
        if (!output->ShowWhole(Sendable(), x, y)) lost = true;
    }

    // Makes the surfaces again after the output was lost: the back surface cleared to black
    // and wholly marked, every image surface reloaded, and the black sent.
    bool Restore() {
        if (output != nullptr && !output->Restore()) return false;
        updating = true;
        lost = false;
        std::fill(back.Pixels.begin(), back.Pixels.end(), 0u);
        if (back.Format != SurfaceFormat::Xrgb8888) converted.assign(FramePixels, 0u);
        back.Dirty.MarkAll();
        LoadImages();
        SendWhole();
        updating = false;
        return !lost;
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
    impl_->output = window != nullptr ? &impl_->presenter : nullptr;
}

void TDXDraw::AttachOutput(FrameOutput& output) {
    impl_->output = &output;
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
        if (d.output != nullptr) d.output->Open(d.FullScreen());
        d.back.Width = SurfaceWidth;
        d.back.Height = SurfaceHeight;
        d.back.Format = d.FullScreen() ? SurfaceFormat::Rgb565 : SurfaceFormat::Xrgb8888;
        try {
            d.back.Pixels.assign(FramePixels, 0u);
        } catch (const std::bad_alloc&) {
            throw EDXDrawError(Tr("Surface cannot be made"));
        }
        d.back.Exists = true;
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
    d.updating = true;
    Free(d.converted);
    d.imageCount = 0;
    d.images.clear();
    d.open = false;
    d.initialized = false;
    d.fullScreen = d.fullScreenAsked;
    d.canvas.Release();
    d.back.Exists = false;
    d.lost = false;
    d.back.Dirty.Clear();
    Free(d.back.Pixels);
    if (d.output != nullptr) d.output->Close();
    d.updating = false;
}

bool TDXDraw::DisplayReady() {
    Impl& d = *impl_;
    if (!d.initialized || d.updating || !d.back.Exists) return false;
    if (d.output != nullptr && d.output->Lost()) d.lost = true;
    if (!d.lost) return true;
    return d.Restore();
}

void TDXDraw::MakeDirty(const FrameRect& area) {
    impl_->back.Dirty.Mark(area);
}

void TDXDraw::PresentFrame() {
    Impl& d = *impl_;
    if (!DisplayReady()) return;
    const std::span<const FrameRect> areas =
        d.back.Dirty.Empty() ? std::span<const FrameRect>() : d.back.Dirty.Rects();
    if (d.back.Format != SurfaceFormat::Xrgb8888) {
        for (const FrameRect& r : areas)
            d.Convert(r);
    }
    d.back.Dirty.Clear();
    if (d.output == nullptr) return;
    int x = 0;
    int y = 0;
    d.Origin(x, y);
    if (!d.output->Show(d.Sendable(), areas, x, y)) d.lost = true;
}

void TDXDraw::Repaint() {
    if (!DisplayReady()) return;
    impl_->SendWhole();
}

void TDXDraw::FillSurface(uint32_t pixel) {
    Impl& d = *impl_;
    if (!d.back.Drawable()) return;
    // Every frame starts with this fill: a value of four equal bytes (black) is a memset,
    // several times cheaper than a loop over the pixels.
    const auto byte = static_cast<uint8_t>(pixel);
    const bool bytes = pixel == byte * 0x01010101u;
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
}

TCanvas& TDXDraw::SurfaceCanvas() {
    return impl_->canvas;
}

void TDXDraw::ReleaseCanvas(TCanvas& canvas) {
    canvas.Release();
}

void TDXDraw::DrawImage(const ImageItem& item, int x, int y, int pattern) {
    Impl& d = *impl_;
    const ImageSurface* image = d.Find(item);
    if (image == nullptr || !d.back.Drawable()) return;
    BlitImage(d.back, *image, x, y, pattern);
}

void TDXDraw::DrawImageRotated(const ImageItem& item, int x, int y, int w, int h, int pattern,
                               double cx, double cy, int angle) {
    Impl& d = *impl_;
    const ImageSurface* image = d.Find(item);
    if (image == nullptr || !d.back.Drawable()) return;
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

const PixelSurface& TDXDraw::BackSurface() const {
    return impl_->back;
}

}  // namespace velmora
