/*
 * Checks the built-in pictures, glyphs and icon that the program decodes from its embedded files:
 * the photo list, the figure list with its title, the toolbar and button glyphs, and the program
 * icon. Each test fetches a list through its accessor, reads items by index, and inspects either
 * the decoded picture (width, height, pixel words or RGB bytes) or item fields such as name,
 * transparency and pattern size. One test copies the raw bytes of several embedded files, calls
 * ReleaseEmbeddedPages, and reads them again, so it relies on EmbeddedFile giving the same bytes
 * before and after that call. Other tests compare decoded pixels to show the photos all differ and
 * that the figures' black key colour leaves no holes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "media/assets/asset_catalogue.h"
#include "media/assets/embedded_files.h"

namespace velmora {
namespace {

TEST(PhotoImageList, EveryLevelFindsAnOpaque300By550Picture) {
    const TDXImageList& photos = PhotoImageList();
    // ASSERT rather than EXPECT: the loop reads items 0 to 9, so a list of another size stops the
    // test before it indexes items the list may not have.
    ASSERT_EQ(photos.Count(), 10u);
    for (int level = 1; level <= 10; ++level) {
        // Levels count from 1 and items from 0, so level 1 reads item 0 and level 10 reads item 9.
        const ImageItem& item = photos.Item(static_cast<size_t>(level - 1));
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(item.Decoded().Width, 300);
        EXPECT_EQ(item.Decoded().Height, 550);
        // PixelCount must agree with the dimensions: 300 x 550 = 165000.
        EXPECT_EQ(item.Decoded().PixelCount(), 300u * 550u);
        EXPECT_FALSE(item.Transparent);
        // Photos carry no name and no pattern size, unlike the figures checked below, which are
        // looked up by name.
        EXPECT_TRUE(item.Name.empty());
        EXPECT_EQ(item.PatternWidth, 0);
        EXPECT_EQ(item.PatternHeight, 0);
    }
}

TEST(EmbeddedFiles, ReadTheSameAfterTheirPagesAreReleased) {
    // JPEG, bitmap and wave files from several folders, so the check spans more than one kind of
    // embedded file.
    std::vector<std::string> paths = {"title/Title.jpg", "glyphs/Icon.bmp", "sounds/row.wav",
                                      "sounds/move.wav"};
    for (int k = 1; k <= 7; ++k)
        paths.push_back("figures/Fig" + std::to_string(k) + ".bmp");
    for (const char* level : {"01", "05", "10"})
        paths.push_back(std::string("photos/level") + level + ".jpg");
    // before holds owned copies of the bytes, so the comparison after the release does not read
    // through spans taken before it.
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& path : paths) {
        const std::span<const uint8_t> bytes = EmbeddedFile(path);
        before.emplace_back(bytes.begin(), bytes.end());
    }
    // Item 4 is the level 5 photo; its Xrgb is copied before the release so the decode after it
    // has something to match.
    const std::vector<uint32_t> photo = PhotoImageList().Item(4).Take().Xrgb;
    ReleaseEmbeddedPages();
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::span<const uint8_t> bytes = EmbeddedFile(paths[i]);
        // std::equal with four iterators also fails when the lengths differ, so a file that grew
        // or shrank is caught as well.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), before[i].begin(), before[i].end()))
            << paths[i];
    }
    // Decoding again after its pages went gives the same picture.
    EXPECT_EQ(PhotoImageList().Item(4).Take().Xrgb, photo);
}

TEST(PhotoImageList, PicturesAreDistinct) {
    const TDXImageList& photos = PhotoImageList();
    // A std::set keeps one copy of equal pixel vectors; if any two photos decode alike, the set
    // ends up smaller than Count().
    std::set<std::vector<uint32_t>> seen;
    for (size_t i = 0; i < photos.Count(); ++i)
        seen.insert(photos.Item(i).Decoded().Xrgb);
    EXPECT_EQ(seen.size(), photos.Count());
}

TEST(KorveltImageList, NamesOrderSizesAndTransparency) {
    const TDXImageList& list = KorveltImageList();
    // Seven figures, Fig1 to Fig7, then the title at index 7.
    ASSERT_EQ(list.Count(), 8u);
    for (size_t k = 0; k < 7; ++k) {
        const ImageItem& fig = list.Item(k);
        // k starts at 0, so the expected names run from Fig1 to Fig7.
        EXPECT_EQ(fig.Name, "Fig" + std::to_string(k + 1));
        EXPECT_EQ(fig.Decoded().Width, 100);
        EXPECT_EQ(fig.Decoded().Height, 100);
        EXPECT_TRUE(fig.Transparent);
        // The braces sit inside parentheses so the comma in them is not read as a macro argument
        // separator.
        EXPECT_EQ(fig.TransparentColor, (Rgb{0, 0, 0}));
    }
    const ImageItem& title = list.Item(7);
    EXPECT_EQ(title.Name, "Title");
    EXPECT_EQ(title.Decoded().Width, 403);
    EXPECT_EQ(title.Decoded().Height, 254);
    EXPECT_FALSE(title.Transparent);
    // The title is not transparent yet still carries TransparentColor {4, 4, 4}; the test pins
    // that value as it stands.
    EXPECT_EQ(title.TransparentColor, (Rgb{4, 4, 4}));
    EXPECT_EQ(list.IndexOf("Title"), 7);
    // IndexOf matches "fig3" to Fig3 at index 2, so the lookup ignores case; a name not in the
    // list gives -1.
    EXPECT_EQ(list.IndexOf("fig3"), 2);
    EXPECT_EQ(list.IndexOf("Fig8"), -1);
}

// Black is the key colour: the background must be exactly black and the figure must have
// no black pixel of its own, or the background would show through a hole in it. A black
// pixel that cannot be reached from the border through black pixels is such a hole.
TEST(KorveltImageList, FiguresStandOnBlackWithoutBlackHoles) {
    for (size_t k = 0; k < 7; ++k) {
        const Picture& pic = KorveltImageList().Item(k).Decoded();
        SCOPED_TRACE(KorveltImageList().Item(k).Name);
        const int w = pic.Width, h = pic.Height;
        // Rgb holds three bytes per pixel, row by row, so pixel (x, y) starts at (y * w + x) * 3;
        // with w = 100, pixel (2, 1) starts at byte 306.
        auto black = [&](int x, int y) {
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
            return pic.Rgb[at] == 0 && pic.Rgb[at + 1] == 0 && pic.Rgb[at + 2] == 0;
        };
        // All four corners must be black, so the border has black pixels for the fill below to
        // start from.
        EXPECT_TRUE(black(0, 0) && black(w - 1, 0) && black(0, h - 1) && black(w - 1, h - 1));

        // reached marks pixels the flood fill has found; it starts all zero.
        std::vector<char> reached(static_cast<size_t>(w * h), 0);
        std::queue<std::pair<int, int>> open;
        auto visit = [&](int x, int y) {
            // visit ignores positions off the picture, so callers can step one past any edge
            // without checking first.
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            char& r = reached[static_cast<size_t>(y * w + x)];
            // A pixel already reached or not black is skipped, so each black pixel is queued at
            // most once and the fill ends.
            if (r || !black(x, y)) return;
            r = 1;
            open.push({x, y});
        };
        // Seeds the fill from every black pixel on the top and bottom rows, then the left and
        // right columns; corners are visited twice, and the reached flag drops the repeat.
        for (int i = 0; i < w; ++i)
            visit(i, 0), visit(i, h - 1);
        for (int i = 0; i < h; ++i)
            visit(0, i), visit(w - 1, i);
        // Breadth-first fill over the four side neighbours only: black that touches the background
        // only at a corner counts as cut off and so as a hole.
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop();
            visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
        }
        int holes = 0, figurePixels = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Every non-black pixel belongs to the figure; a black pixel the fill never
                // reached is a hole.
                if (!black(x, y))
                    ++figurePixels;
                else if (!reached[static_cast<size_t>(y * w + x)])
                    ++holes;
            }
        }
        EXPECT_EQ(holes, 0);
        EXPECT_GT(figurePixels, 1000);  // a piece of four 24-pixel cells, at least
    }
}

// Checks that a glyph is size by size with four bytes per pixel, that its alpha bytes are only 0
// or 255, that more than an eighth of its pixels are opaque and, when seeThrough is set, that not
// all are; for size 16 that means more than 32 opaque pixels.
void ExpectGlyph(const Glyph& glyph, int size, bool seeThrough) {
    EXPECT_EQ(glyph.Width, size);
    EXPECT_EQ(glyph.Height, size);
    // ASSERT, since the loop below walks Rgba by this length and its counts would mean nothing on
    // a buffer of another size.
    ASSERT_EQ(glyph.Rgba.size(), static_cast<size_t>(size * size * 4));
    int opaque = 0;
    // Starting at 3 and stepping by 4 visits only the alpha byte of each pixel.
    for (size_t i = 3; i < glyph.Rgba.size(); i += 4) {
        EXPECT_TRUE(glyph.Rgba[i] == 0 || glyph.Rgba[i] == 255);
        opaque += glyph.Rgba[i] == 255;
    }
    EXPECT_GT(opaque, size * size / 8);
    // The symbols leave see-through pixels around them: the transparency survived loading.
    if (seeThrough) {
        EXPECT_LT(opaque, size * size);
    }
}

TEST(Glyphs, ToolbarGlyphsAndIconHaveSizeAndTransparency) {
    // The eight RGBA buffers go into a set; any two equal glyphs would leave it with fewer than 8.
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("GlImage " + std::to_string(i));
        ExpectGlyph(GlImage(i), 16, true);
        seen.insert(GlImage(i).Rgba);
    }
    for (ButtonGlyph b :
         {ButtonGlyph::Start, ButtonGlyph::FullScreen, ButtonGlyph::Help, ButtonGlyph::Exit}) {
        SCOPED_TRACE("button " + std::to_string(static_cast<int>(b)));
        // Button glyphs pass false, so they may be opaque throughout.
        ExpectGlyph(ButtonGlyphImage(b), 16, false);
        seen.insert(ButtonGlyphImage(b).Rgba);
    }
    EXPECT_EQ(seen.size(), 8u);
    ExpectGlyph(ProgramIcon(), 32, true);
    // GlImage accepts only indices 0 to 3; one step past either end throws std::out_of_range.
    EXPECT_THROW(GlImage(4), std::out_of_range);
    EXPECT_THROW(GlImage(-1), std::out_of_range);
}

}  // namespace
}  // namespace velmora
