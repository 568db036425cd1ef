#include "media/display/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "media/display/display_errors.h"

namespace velmora {
namespace {

constexpr int ModeWidth = 800;
constexpr int ModeHeight = 600;
constexpr int ModeBits = 16;
// More changed rectangles than this are sent as the bounds of all.
constexpr int MaxRects = 64;

SDL_Window* Sdl(NativeWindow* window) {
    return reinterpret_cast<SDL_Window*>(window);
}

[[noreturn]] void ModeFails() {
    char message[64];
    std::snprintf(message, sizeof message, "Display mode cannot be changed (%dx%d %dbit)",
                  ModeWidth, ModeHeight, ModeBits);
    throw EDXDrawError(message);
}

// The best 800 x 600 mode of the window's display: the 16 bits live in the back surface,
// since today's displays offer no 16-bit modes.
bool FindMode(SDL_Window* window, SDL_DisplayMode& found) {
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) return false;
    const int count = SDL_GetNumDisplayModes(display);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        if (mode.w != ModeWidth || mode.h != ModeHeight) continue;
        // Modes come sorted best first.
        if (!any) found = mode;
        any = true;
    }
    return any;
}

void CopyRows(const uint32_t* from, int fromPitchPixels, SDL_Surface* to, int x, int y, int w,
              int h) {
    auto* dst = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                static_cast<ptrdiff_t>(x) * to->format->BytesPerPixel;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, fromPitchPixels * 4, to->format->format,
                      dst, to->pitch);
}

// a and b mixed, b weighing w of 256; red and blue travel together in one product.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8;
    const uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// For each of `placed` target pixels along one axis, the first of the two source pixels its
// centre falls between and the weight of the second.
void FilterTable(int source, int placed, std::vector<int>& index, std::vector<uint16_t>& weight) {
    index.resize(static_cast<size_t>(placed));
    weight.resize(static_cast<size_t>(placed));
    for (int i = 0; i < placed; ++i) {
        const int64_t at = (static_cast<int64_t>(2 * i + 1) * source * 256) / (2 * placed) - 128;
        int first = 0;
        int w = 0;
        if (at > 0) {
            first = static_cast<int>(at >> 8);
            w = static_cast<int>(at & 255);
        }
        if (first >= source - 1) {
            first = std::max(source - 2, 0);
            w = source > 1 ? 256 : 0;
        }
        index[static_cast<size_t>(i)] = first;
        weight[static_cast<size_t>(i)] = static_cast<uint16_t>(w);
    }
}

void FillBlack(SDL_Surface* surface, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

bool FullScreenAvailable(NativeWindow* window) {
    SDL_Window* sdl = Sdl(window);
    if (sdl == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const int display = SDL_GetWindowDisplayIndex(sdl);
    if (display < 0) return false;
    SDL_DisplayMode mode;
    return FindMode(sdl, mode) || SDL_GetDesktopDisplayMode(display, &mode) == 0;
}

void WindowPresenter::Open(bool fullScreen) {
    SDL_Window* window = Sdl(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || window == nullptr) {
        throw EDirectDrawError("DirectDraw cannot be initialized");
    }
    open_ = true;
    fullScreen_ = fullScreen;
    exclusive_ = false;
    at_ = Placement{};
    if (fullScreen) {
        SDL_DisplayMode mode;
        if (FindMode(window, mode)) {
            exclusive_ = true;
            if (SDL_SetWindowDisplayMode(window, &mode) != 0) ModeFails();
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) ModeFails();
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            ModeFails();
        }
    }
    if (SDL_GetWindowSurface(window) == nullptr)
        throw EDXDrawError("Primary Surface cannot be made");
}

void WindowPresenter::Close() {
    if (!open_) return;
    if (fullScreen_ && window_ != nullptr) SDL_SetWindowFullscreen(Sdl(window_), 0);
    open_ = false;
    fullScreen_ = false;
    exclusive_ = false;
    at_ = Placement{};
}

void WindowPresenter::Place(int surfaceW, int surfaceH, int frameW, int frameH, int left, int top) {
    Placement p;
    p.surfaceW = surfaceW;
    p.surfaceH = surfaceH;
    p.frameW = frameW;
    p.frameH = frameH;
    if (fullScreen_) {
        // The largest size of the frame's shape that fits, centred.
        if (static_cast<int64_t>(surfaceW) * frameH <= static_cast<int64_t>(surfaceH) * frameW) {
            p.width = surfaceW;
            p.height = static_cast<int>(static_cast<int64_t>(surfaceW) * frameH / frameW);
        } else {
            p.height = surfaceH;
            p.width = static_cast<int>(static_cast<int64_t>(surfaceH) * frameW / frameH);
        }
        p.left = (surfaceW - p.width) / 2;
        p.top = (surfaceH - p.height) / 2;
    } else {
        p.left = left * zoom_;
        p.top = top * zoom_;
        p.width = frameW * zoom_;
        p.height = frameH * zoom_;
    }
    if (p == at_) return;
    at_ = p;
    const bool whole = p.width % frameW == 0 && p.height % frameH == 0 &&
                       p.width / frameW == p.height / frameH && p.width > 0;
    factor_ = whole ? p.width / frameW : 0;
    row_.resize(static_cast<size_t>(std::max(p.width, 1)));
    if (factor_ > 0) return;
    FilterTable(frameW, p.width, colIndex_, colWeight_);
    FilterTable(frameH, p.height, rowIndex_, rowWeight_);
    for (auto& across : across_)
        across.resize(static_cast<size_t>(p.width));
}

const uint32_t* WindowPresenter::Across(const uint32_t* frame, int row, int x0, int x1) {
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

void WindowPresenter::Draw(const uint32_t* frame, SDL_Surface* surface, int x0, int y0, int x1,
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
    // Bilinear: the two source rows around each screen row, each scaled across once.
    acrossRow_[0] = acrossRow_[1] = -1;
    const int cx0 = x0 - at_.left;
    const int cx1 = x1 - at_.left;
    for (int y = y0; y < y1; ++y) {
        const auto j = static_cast<size_t>(y - at_.top);
        const int first = rowIndex_[j];
        const uint32_t weight = rowWeight_[j];
        const uint32_t* upper = Across(frame, first, cx0, cx1) + cx0;
        const uint32_t* out = upper;
        if (weight != 0) {
            const uint32_t* lower =
                Across(frame, std::min(first + 1, at_.frameH - 1), cx0, cx1) + cx0;
            for (int i = 0; i < w; ++i)
                row_[static_cast<size_t>(i)] = Mix(upper[i], lower[i], weight);
            out = row_.data();
        }
        CopyRows(out, w, surface, x0, y, w, 1);
    }
}

bool WindowPresenter::Present(const uint32_t* frame, int width, int height, int left, int top) {
    SDL_Window* window = Sdl(window_);
    if (!open_ || window == nullptr) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    Place(surface->w, surface->h, width, height, left, top);
    if (fullScreen_) {
        // Black around the frame.
        FillBlack(surface, 0, 0, surface->w, at_.top);
        FillBlack(surface, 0, at_.top + at_.height, surface->w, surface->h - at_.top - at_.height);
        FillBlack(surface, 0, at_.top, at_.left, at_.height);
        FillBlack(surface, at_.left + at_.width, at_.top, surface->w - at_.left - at_.width,
                  at_.height);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Only the part of the frame inside the window is painted.
    const SDL_Rect placed{at_.left, at_.top, at_.width, at_.height};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect visible{0, 0, 0, 0};
    const bool any = SDL_IntersectRect(&placed, &whole, &visible) == SDL_TRUE;
    if (any)
        Draw(frame, surface, visible.x, visible.y, visible.x + visible.w, visible.y + visible.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (fullScreen_) {
        SDL_UpdateWindowSurface(window);
    } else if (any) {
        SDL_UpdateWindowSurfaceRects(window, &visible, 1);
    }
    return true;
}

bool WindowPresenter::MapRect(const FrameRect& r, int& x0, int& y0, int& x1, int& y1) const {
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
    x0 = std::max(at_.left + scaleDown(fx0, at_.width, at_.frameW), 0);
    y0 = std::max(at_.top + scaleDown(fy0, at_.height, at_.frameH), 0);
    x1 = std::min(at_.left + scaleUp(fx1, at_.width, at_.frameW), at_.surfaceW);
    y1 = std::min(at_.top + scaleUp(fy1, at_.height, at_.frameH), at_.surfaceH);
    return x0 < x1 && y0 < y1;
}

bool WindowPresenter::PresentRects(const uint32_t* frame, int width, int height, int left, int top,
                                   std::span<const FrameRect> changed) {
    SDL_Window* window = Sdl(window_);
    if (!open_ || window == nullptr) return false;
    if (changed.empty()) return true;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    const Placement before = at_;
    Place(surface->w, surface->h, width, height, left, top);
    // A new place (the window or screen changed size) needs the whole frame and its border.
    if (!(before == at_)) return Present(frame, width, height, left, top);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;

    // Each rectangle mapped to the screen and clipped, drawn, and sent alone; a list longer
    // than the one kept here is sent as the bounds of all.
    SDL_Rect sent[MaxRects];
    SDL_Rect bounds{0, 0, 0, 0};
    int count = 0;
    for (const FrameRect& r : changed) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        if (!MapRect(r, x0, y0, x1, y1)) continue;
        Draw(frame, surface, x0, y0, x1, y1);
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        if (count == 0) {
            bounds = rect;
        } else {
            SDL_UnionRect(&bounds, &rect, &bounds);
        }
        if (count < MaxRects) sent[count] = rect;
        ++count;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (count > MaxRects) {
        SDL_UpdateWindowSurfaceRects(window, &bounds, 1);
    } else if (count > 0) {
        SDL_UpdateWindowSurfaceRects(window, sent, count);
    }
    return true;
}

void WindowPresenter::ToFrame(int clientX, int clientY, int& x, int& y) const {
    if (at_.width <= 0 || at_.height <= 0) {
        x = clientX;
        y = clientY;
        return;
    }
    const auto back = [](int client, int place, int placed, int source) {
        if (client < place) return -1;
        return static_cast<int>(static_cast<int64_t>(client - place) * source / placed);
    };
    x = back(clientX, at_.left, at_.width, at_.frameW);
    y = back(clientY, at_.top, at_.height, at_.frameH);
}

}  // namespace velmora
