// A library preloaded into the unchanged game (LD_PRELOAD) that notes the moment the first
// frame with something in it is handed to the window: the end of the start-up time. The
// program itself reads no environment; only this probe does.
//
// It stands in for SDL's window-surface updates, looks at the updated area until it holds
// more than one colour, writes the clock readings to the file named by VELMORA_PROBE_OUT,
// and from then on only passes the calls on. On the way it notes the steps of the start:
// the window made, the window shown (the event loop begins), the end of the last wait for
// events before the first frame, and fontconfig's loading.
#include <SDL.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/screen_geometry.h"

namespace {

// The drawing surface's update; the toolbar strip above it is updated on its own.
using velmora::SurfaceHeight;
using velmora::SurfaceWidth;
using velmora::ToolBarHeight;

std::atomic<bool> recorded{false};

long long MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long long ProcessorNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

const long long loadedAt = MonotonicNanoseconds();
std::atomic<long long> windowMadeAt{0};
std::atomic<long long> windowShownAt{0};
std::atomic<long long> fontconfigNanoseconds{0};
// When the event loop's latest wait ended: the first frame's tick starts after it.
std::atomic<long long> waitEndedAt{0};
std::atomic<long long> processorAtWaitEnd{0};

void NoteOnce(std::atomic<long long>& at) {
    long long unset = 0;
    at.compare_exchange_strong(unset, MonotonicNanoseconds());
}

bool HoldsMoreThanOneColour(SDL_Surface* surface, const SDL_Rect& r) {
    if (surface == nullptr || surface->pixels == nullptr) return false;
    const int bpp = surface->format->BytesPerPixel;
    const int x0 = r.x < 0 ? 0 : r.x;
    const int y0 = r.y < 0 ? 0 : r.y;
    const int x1 = r.x + r.w > surface->w ? surface->w : r.x + r.w;
    const int y1 = r.y + r.h > surface->h ? surface->h : r.y + r.h;
    if (x0 >= x1 || y0 >= y1) return false;
    const auto* base = static_cast<const unsigned char*>(surface->pixels);
    const unsigned char* first = base + static_cast<long>(y0) * surface->pitch + x0 * bpp;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* row = base + static_cast<long>(y) * surface->pitch + x0 * bpp;
        for (int x = 0; x < x1 - x0; ++x) {
            if (std::memcmp(row + x * bpp, first, static_cast<size_t>(bpp)) != 0) return true;
        }
    }
    return false;
}

void NoteIfFirstFrame(SDL_Window* window, const SDL_Rect& r) {
    if (recorded.load(std::memory_order_relaxed)) return;
    // The toolbar's strip above the drawing area is updated on its own and does not count.
    // A frame may come in parts (only what changed is sent), so any update below the strip
    // counts once the drawing area as a whole holds more than one colour.
    if (r.y < ToolBarHeight && r.h < SurfaceHeight) return;
    const SDL_Rect area =
        r.h >= SurfaceHeight ? r : SDL_Rect{0, ToolBarHeight, SurfaceWidth, SurfaceHeight};
    if (!HoldsMoreThanOneColour(SDL_GetWindowSurface(window), area)) return;
    const long long now = MonotonicNanoseconds();
    const long long processor = ProcessorNanoseconds();
    recorded.store(true);
    const char* path = std::getenv("VELMORA_PROBE_OUT");
    if (path == nullptr) return;
    if (FILE* out = std::fopen(path, "w")) {
        std::fprintf(out,
                     "loaded_ns %lld\nwindow_made_ns %lld\nwindow_shown_ns %lld\n"
                     "fontconfig_init_ns %lld\nlast_wait_ended_ns %lld\nfirst_frame_ns %lld\n"
                     "processor_at_wait_end_ns %lld\nprocessor_ns %lld\n",
                     loadedAt, windowMadeAt.load(), windowShownAt.load(),
                     fontconfigNanoseconds.load(), waitEndedAt.load(), now,
                     processorAtWaitEnd.load(), processor);
        std::fclose(out);
    }
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    using Create = SDL_Window* (*)(const char*, int, int, int, int, Uint32);
    static const Create next = Next<Create>("SDL_CreateWindow");
    NoteOnce(windowMadeAt);
    return next(title, x, y, w, h, flags);
}

void SDL_ShowWindow(SDL_Window* window) {
    using Show = void (*)(SDL_Window*);
    static const Show next = Next<Show>("SDL_ShowWindow");
    NoteOnce(windowShownAt);
    next(window);
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    using Wait = int (*)(SDL_Event*, int);
    static const Wait next = Next<Wait>("SDL_WaitEventTimeout");
    const int result = next(event, timeout);
    if (!recorded.load(std::memory_order_relaxed)) {
        waitEndedAt.store(MonotonicNanoseconds());
        processorAtWaitEnd.store(ProcessorNanoseconds());
    }
    return result;
}

FcBool FcInit() {
    using Init = FcBool (*)();
    static const Init next = Next<Init>("FcInit");
    const long long start = MonotonicNanoseconds();
    const FcBool result = next();
    fontconfigNanoseconds.fetch_add(MonotonicNanoseconds() - start);
    return result;
}

// The game loads a fontconfig configuration of its own rather than the default one.
FcConfig* FcInitLoadConfigAndFonts() {
    using Load = FcConfig* (*)();
    static const Load next = Next<Load>("FcInitLoadConfigAndFonts");
    const long long start = MonotonicNanoseconds();
    FcConfig* result = next();
    fontconfigNanoseconds.fetch_add(MonotonicNanoseconds() - start);
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const Update next = Next<Update>("SDL_UpdateWindowSurfaceRects");
    for (int i = 0; i < numrects; ++i)
        NoteIfFirstFrame(window, rects[i]);
    return next(window, rects, numrects);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    using Update = int (*)(SDL_Window*);
    static const Update next = Next<Update>("SDL_UpdateWindowSurface");
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        NoteIfFirstFrame(window, SDL_Rect{0, 0, surface->w, surface->h});
    }
    return next(window);
}
}
