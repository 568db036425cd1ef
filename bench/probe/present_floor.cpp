// The least any SDL program pays to keep a moving picture on screen the way the title screen
// does: a window of the game's size that wakes every interval from SDL's event wait, writes a
// number of pixels into its window surface and sends them in a number of rectangles. It draws
// nothing worth looking at, so what it costs (with the X server's share) is the floor under
// the game's figure for the same load: the part of that figure no drawing of ours can remove.
//
// Usage: velmora-present-floor [--pixels N] [--rects R] [--interval MS]
// (defaults: the title's usual load, about 85 000 pixels in 15 rectangles every 50 ms)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/screen_geometry.h"

namespace {

struct Load {
    int pixels = 85000;
    int rects = 15;
    int interval = 50;
};

bool ReadLoad(int argc, char** argv, Load& load) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int* into = arg == "--pixels"     ? &load.pixels
                    : arg == "--rects"    ? &load.rects
                    : arg == "--interval" ? &load.interval
                                          : nullptr;
        if (into == nullptr || i + 1 >= argc) return false;
        char* end = nullptr;
        const long value = std::strtol(argv[++i], &end, 10);
        if (*end != '\0' || value < 0 || value > 1000000) return false;
        *into = static_cast<int>(value);
    }
    return load.rects >= 1 && load.rects <= 64 && load.interval >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    Load load;
    if (!ReadLoad(argc, argv, load)) {
        std::fprintf(stderr,
                     "Usage: velmora-present-floor [--pixels N] [--rects 1-64] [--interval MS]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "velmora-present-floor: %s\n", SDL_GetError());
        return 1;
    }
    using velmora::SurfaceHeight;
    using velmora::SurfaceWidth;
    using velmora::ToolBarHeight;
    SDL_Window* window =
        SDL_CreateWindow("velmora-present-floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         SurfaceWidth, SurfaceHeight + ToolBarHeight, 0);
    if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        std::fprintf(stderr, "velmora-present-floor: %s\n", SDL_GetError());
        return 1;
    }
    // The rectangles: full-width bands spread down the drawing area, together the pixels asked.
    const int band =
        std::clamp(load.pixels / load.rects / SurfaceWidth, 1, SurfaceHeight / load.rects);
    SDL_Rect rects[64];
    for (int i = 0; i < load.rects; ++i)
        rects[i] =
            SDL_Rect{0, ToolBarHeight + i * (SurfaceHeight / load.rects), SurfaceWidth, band};

    Uint32 due = SDL_GetTicks() + static_cast<Uint32>(load.interval);
    unsigned char shade = 0;
    for (;;) {
        const int wait = static_cast<int>(due - SDL_GetTicks());
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::max(wait, 0)) == 1) {
            do {
                if (event.type == SDL_QUIT) {
                    SDL_Quit();
                    return 0;
                }
            } while (SDL_PollEvent(&event) == 1);
        }
        if (static_cast<int>(SDL_GetTicks() - due) < 0) continue;
        due += static_cast<Uint32>(load.interval);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || load.pixels == 0) continue;
        ++shade;
        for (int i = 0; i < load.rects; ++i) {
            for (int y = rects[i].y; y < rects[i].y + rects[i].h; ++y) {
                std::memset(static_cast<unsigned char*>(surface->pixels) +
                                static_cast<ptrdiff_t>(y) * surface->pitch,
                            shade, static_cast<size_t>(SurfaceWidth) * 4);
            }
        }
        SDL_UpdateWindowSurfaceRects(window, rects, load.rects);
    }
}
