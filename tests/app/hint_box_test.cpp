// A toolbar hint's box is as tall as its text: Chinese drawn in the system's fallback face
// beside the Latin key name keeps a margin below it, as a Latin hint does.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/toolbar.h"
#include "media/sdl_handles.h"
#include "tests/render/language_switch.h"

namespace velmora {
namespace {

// The lowest row of the box's inside (between its one-pixel frames) that holds ink, counted
// from the box's bottom edge: 1 is the row just above the bottom frame.
int InkFromBottom(const TextRun& text) {
    ToolBar toolBar;
    const int w = text.Width + 6;
    const int h = text.Height + 4;
    const SurfacePtr box(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    toolBar.PaintHint(box.get(), text, 1);
    for (int y = h - 2; y > 0; --y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(box->pixels) + y * box->pitch);
        for (int x = 1; x < w - 1; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(row[x], box->format, &r, &g, &b);
            if (r < 160) return h - 1 - y;
        }
    }
    return h;
}

TEST(HintBox, IsAsTallAsItsText) {
    // A game in a language whose face has no Chinese: the hint's Chinese comes from the
    // fallback, as on a desktop in another language.
    test::UseLanguage("de");
    TextEngine engine;
    const TFont font{"MS Sans Serif", 8, 0, 0};
    const int latin = InkFromBottom(engine.Run(font, "Exit (Alt+F4)"));
    const TextRun& chinese = engine.Run(font, "退出 (Alt+F4)");
    test::UseEnglish();
    if (!chinese.Complete) GTEST_SKIP() << "no installed face has Chinese";
    EXPECT_GE(InkFromBottom(chinese), 2) << "the text touches the box's bottom";
    EXPECT_GE(InkFromBottom(chinese), latin - 1);
}

}  // namespace
}  // namespace velmora
