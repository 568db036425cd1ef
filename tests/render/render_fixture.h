#pragma once

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/game_access.h"
#include "game/stand_ins/null_ports.h"
#include "game/stand_ins/queued_random.h"
#include "render/game_renderer.h"
#include "test_images.h"

namespace velmora::test {

// Level pictures of one flat colour each, so a pixel tells the level; seven figures whose
// left half is a colour and right half black (transparent); a flat title logo.
inline Rgb PictureColour(int level) {
    return Rgb{static_cast<uint8_t>(20 * level), 200, 100};
}
inline Rgb FigureColour(int k) {
    return Rgb{250, static_cast<uint8_t>(30 * k + 10), 30};
}
inline const Rgb TitleColour{30, 60, 250};

inline std::vector<ImageItem> MakePictures() {
    std::vector<ImageItem> items;
    for (int level = 1; level <= 10; ++level) {
        items.push_back(MakeItem(300, 550, [level](int, int) { return PictureColour(level); }));
    }
    return items;
}

inline std::vector<ImageItem> MakeFigures() {
    std::vector<ImageItem> items;
    for (int k = 0; k < 7; ++k) {
        items.push_back(MakeItem(
            100, 100, [k](int x, int) { return x < 50 ? FigureColour(k) : Rgb{}; }, true));
    }
    items.push_back(MakeItem(403, 254, [](int, int) { return TitleColour; }));
    return items;
}

class RenderTest : public testing::Test {
  protected:
    RenderTest() {
        display.BindImageList(photos);
        display.BindImageList(figures);
        display.InitDisplay();
        GameAccess::State(game).Level = 1;
    }

    // The view of the game as it stands, as the tick builds it for a frame.
    const FrameView& View() {
        FillFrameView(view, game.engine(), game.state());
        return view;
    }
    const PlayfieldView& Field() { return View().Playfield; }
    const ScreenView& Screen() { return View().Screen; }

    Rgb At(int x, int y) const { return display.BackSurface().RgbAt(x, y); }

    // Counts the pixels of an area (x2, y2 excluded) that are not black.
    int Lit(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x)
                n += At(x, y) != Rgb{};
        }
        return n;
    }

    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool empty() const { return right < 0; }
    };
    // The box of pixels in an area that pass the test.
    template <typename Test>
    Box Find(int x1, int y1, int x2, int y2, Test test) const {
        Box box;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (!test(At(x, y))) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

    // The width and height the renderer's text measures, in a given font.
    std::pair<int, int> Measure(std::string_view text, int size, TFontStyles style) {
        TCanvas& canvas = display.SurfaceCanvas();
        const TFont saved = canvas.Font;
        canvas.Font.Name = "Curier";
        canvas.Font.Size = size;
        canvas.Font.Style = style;
        const std::pair<int, int> extent{canvas.TextWidth(text), canvas.TextHeight(text)};
        canvas.Font = saved;
        display.ReleaseCanvas(canvas);
        return extent;
    }

    TDXImageList photos{MakePictures()};
    TDXImageList figures{MakeFigures()};
    TDXDraw display;
    NullServices ports;  // what a renderer never touches
    QueuedRandom random;
    GameRenderer renderer{display, photos, figures};
    Game game{GameServices{display, renderer, ports, ports, ports, random, ports, ports}};
    FrameView view;
};

}  // namespace velmora::test
