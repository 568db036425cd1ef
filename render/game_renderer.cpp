#include "render/game_renderer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "render/block_colours.h"
#include "render/web_address.h"

namespace velmora {
namespace {

constexpr const char* FontFamily = "Curier";
constexpr TColor PanelTextColor = 0x00BBBB;  // (187, 187, 0)
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor White = 0xFFFFFF;
constexpr const char* MakerNotice =
    "\xC2\xA9 2026 Korvelt. Velmora is free software under the GNU GPL.";
constexpr const char* VersionText = "v " VELMORA_VERSION;
constexpr size_t TitleImage = 7;

// Whole numbers are written into a fixed buffer, so a frame allocates nothing.
class NumberText {
  public:
    NumberText(std::string_view prefix, int32_t value) {
        std::memcpy(buffer_, prefix.data(), prefix.size());
        const auto result = std::to_chars(buffer_ + prefix.size(), buffer_ + sizeof buffer_, value);
        length_ = static_cast<size_t>(result.ptr - buffer_);
    }
    std::string_view view() const { return {buffer_, length_}; }

  private:
    char buffer_[32];
    size_t length_ = 0;
};

struct HelpKey {
    const char* key;
    const char* description;
};

constexpr HelpKey HelpKeys[] = {
    {"Right arrow, left arrow", "- Move block"},
    {"Down arrow, up arrow", "- Rotate block"},
    {"Enter, Space", "- Drop block"},
    {"F1", "- Help"},
    {"F2", "- New game"},
    {"Ctrl+P", "- Pause"},
    {"Alt+Enter", "- Full screen mode"},
    {"Ctrl+S", "- Toggle sound"},
    {"Alt+F4", "- Exit"},
};

bool Occupied(const Shape& shape, int i, int j) {
    return shape[static_cast<size_t>(ShapeIndex(i, j))] != 0;
}

// A frame of three 10-pixel bars (left at barLeft, right at barRight, and one below both,
// open at the top) whose inner edge looks sunken: three dark lines going down at darkX and
// leftwards, three light lines going down at lightX and rightwards, then along the bottom.
void DrawSunkenFrame(TCanvas& canvas, int barLeft, int barRight, int darkX, int lightX) {
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = FrameColor.ToColorRef();
    canvas.Pen.Color = FrameColor.ToColorRef();
    canvas.Rectangle(barLeft, 20, barLeft + 10, 580);
    canvas.Rectangle(barRight, 20, barRight + 10, 580);
    canvas.Rectangle(barLeft, 570, barRight + 10, 580);
    canvas.Pen.Color = DarkShade(FrameColor).ToColorRef();
    for (int k = 0; k <= 2; ++k) {
        canvas.MoveTo(darkX - k, 20);
        canvas.LineTo(darkX - k, 571 - k);
    }
    canvas.Pen.Color = LightShade(FrameColor).ToColorRef();
    for (int k = 0; k <= 2; ++k) {
        canvas.MoveTo(lightX + k, 20);
        canvas.LineTo(lightX + k, 571 + k);
        canvas.LineTo(darkX + k, 571 + k);
    }
}

}  // namespace

GameRenderer::GameRenderer(TDXDraw& display, Game& game, RandomSource& random,
                           const TDXImageList& photos, const TDXImageList& figures)
    : display_(display), game_(game), random_(random), photos_(photos), figures_(figures) {}

void GameRenderer::TextCentred(TCanvas& canvas, int left, int span, int y, std::string_view text) {
    const int w = canvas.TextWidth(text);
    canvas.TextOut(left + (span - w) / 2, y, text);
}

void GameRenderer::ClearScreen() {
    if (!display_.DisplayReady()) return;
    display_.FillSurface(0);
}

void GameRenderer::DrawBlock(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour) {
    if (!display_.DisplayReady()) return;
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = colour.ToColorRef();
    canvas.Pen.Color = colour.ToColorRef();
    canvas.Rectangle(x1, y1, x2, y2);

    canvas.Pen.Color = DarkShade(colour).ToColorRef();
    canvas.MoveTo(x2, y1);
    canvas.LineTo(x2, y2);
    canvas.LineTo(x1, y2);
    canvas.MoveTo(x2 - 1, y1 + 1);
    canvas.LineTo(x2 - 1, y2 - 1);
    canvas.LineTo(x1 + 1, y2 - 1);

    canvas.Pen.Color = LightShade(colour).ToColorRef();
    canvas.MoveTo(x1, y2);
    canvas.LineTo(x1, y1);
    canvas.LineTo(x2, y1);
    canvas.MoveTo(x1 + 1, y2 - 1);
    canvas.LineTo(x1 + 1, y1 + 1);
    canvas.LineTo(x2 - 1, y1 + 1);
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawWell() {
    if (!display_.DisplayReady()) return;
    TCanvas& canvas = display_.SurfaceCanvas();
    DrawSunkenFrame(canvas, 20, 280, 29, 281);

    const StakkoEngine& engine = game_.engine;
    for (int c = 1; c <= WellColumns; ++c) {
        for (int r = 1; r <= VisibleRows; ++r) {
            const uint8_t kind = engine.Cell(c, r);
            if (kind != 0) {
                DrawWellCell(c, r, KindColors[std::min<size_t>(kind, KindColors.size() - 1)]);
                continue;
            }
            const int x = 30 + 25 * (c - 1);
            const int y = 20 + 25 * (22 - r);
            canvas.Pen.Color = EmptyDotColor.ToColorRef();
            canvas.Brush.Color = White;
            canvas.Rectangle(x, y, x + 2, y + 2);
        }
    }
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawWellCell(int32_t column, int32_t row, Rgb colour) {
    if (column < 1 || column > WellColumns || row < 1 || row > VisibleRows) return;
    const StakkoEngine& engine = game_.engine;
    if (engine.GameState == RowClear && row == engine.FullRow) {
        colour = FadedColour(colour, engine.ClearTicks);
    }
    DrawBlock(30 + 25 * (column - 1), 20 + 25 * (22 - row), 30 + 25 * column - 1,
              20 + 25 * (23 - row) - 1, colour);
}

void GameRenderer::DrawFallingPiece() {
    const StakkoEngine& engine = game_.engine;
    if (engine.CurKind == 0 || engine.CurKind >= KindColors.size()) return;
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (Occupied(engine.CurShape, i, j)) {
                DrawWellCell(engine.PieceX + i - 1, engine.PieceY - j + 1,
                             KindColors[engine.CurKind]);
            }
        }
    }
}

void GameRenderer::DrawPicturePanel() {
    if (!display_.DisplayReady()) return;
    const StakkoEngine& engine = game_.engine;
    if (engine.Level >= 1 && engine.Level <= photos_.Count()) {
        display_.DrawImage(photos_.Item(engine.Level - 1u), 471, 21, 0);
    }

    TCanvas& canvas = display_.SurfaceCanvas();
    DrawSunkenFrame(canvas, 460, 770, 470, 770);

    // The bands still covered: one fewer for every row removed in this level.
    const int32_t removed = engine.Score - 22 * (static_cast<int32_t>(engine.Level) - 1);
    const int32_t covered = std::clamp(22 - removed, 0, 22);
    for (int i = 1; i <= 12; ++i) {
        for (int f = 1; f <= covered; ++f) {
            DrawBlock(470 + 25 * (i - 1), 20 + 25 * (22 - f), 469 + 25 * i, 19 + 25 * (23 - f),
                      FrameColor);
        }
    }
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawSidePanel() {
    if (!display_.DisplayReady()) return;
    const StakkoEngine& engine = game_.engine;
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = PanelTextColor;
    canvas.Font.Size = 12;
    canvas.Font.Style = fsBold;
    canvas.Font.Name = FontFamily;

    TextCentred(canvas, 290, 170, 105, "Score");
    TextCentred(canvas, 290, 170, 135, NumberText("", engine.Score).view());
    TextCentred(canvas, 290, 170, 185, "High Score");
    TextCentred(canvas, 290, 170, 215, NumberText("", engine.HiScore).view());
    TextCentred(canvas, 290, 170, 295, "Next");
    TextCentred(canvas, 290, 170, 560, NumberText("Level: ", engine.Level).view());

    DrawNextPiece(375, 370, 20);
    display_.ReleaseCanvas(canvas);
    DrawPicturePanel();
}

void GameRenderer::DrawNextPiece(int32_t cx, int32_t cy, int32_t s) {
    const StakkoEngine& engine = game_.engine;
    const uint8_t kind = engine.NextKind;
    if (kind == 0 || kind >= KindColors.size()) return;
    const int32_t h = s / 2;
    const int32_t ox = PreviewOffsetX[kind];
    const int32_t oy = PreviewOffsetY[kind];
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (!Occupied(engine.NextShape, i, j)) continue;
            DrawBlock(cx + (i - 1) * s - ox * h, cy + (j - 1) * s - oy * h, cx + i * s - ox * h - 1,
                      cy + j * s - oy * h - 1, KindColors[kind]);
        }
    }
}

void GameRenderer::DrawMessage(std::string_view text, Rgb colour, uint8_t size) {
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Size = size;
    canvas.Font.Style = fsBold;
    canvas.Font.Color = colour.ToColorRef();
    DrawBlock(30, 250, 279, 290, MessageColor);
    canvas.Brush.Style = bsClear;
    if (text == "Game Over") {
        const int w = canvas.TextWidth(text);
        const int h = canvas.TextHeight(text);
        canvas.TextOut(30 + (249 - w) / 2, 250 + (40 - h) / 2, text);
    } else {
        TextCentred(canvas, 30, 249, 254, text);
        TextCentred(canvas, 30, 249, 270, "Press any key");
    }
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawWebLink(int32_t cx, int32_t cy) {
    TWebLink& link = game_.WebLink;
    if (!link.LinkShown) return;
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Size = 10;
    canvas.Font.Style = link.LinkHover ? fsUnderline : 0;
    canvas.Font.Color = static_cast<TColor>(std::clamp(link.LinkGlow, 0, 255)) << 8;
    canvas.Brush.Style = bsClear;
    const std::string_view text =
        link.LinkText.empty() ? std::string_view(WebHost) : std::string_view(link.LinkText);
    const int w = canvas.TextWidth(text);
    const int h = canvas.TextHeight(text);
    link.LinkRect.Left = cx - w / 2;
    link.LinkRect.Right = cx + w / 2;
    link.LinkRect.Top = cy - h / 2;
    link.LinkRect.Bottom = cy + h / 2;
    canvas.TextOut(link.LinkRect.Left, link.LinkRect.Top, text);
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawTitleScreen() {
    display_.FillSurface(0);
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Style = 0;
    canvas.Font.Color = Yellow;
    canvas.Font.Size = 8;
    canvas.Font.Name = FontFamily;
    canvas.Brush.Style = bsClear;
    TextCentred(canvas, 0, TDXDraw::SurfaceWidth, 550, MakerNotice);
    canvas.Font.Color = White;
    canvas.TextOut(10, 580, VersionText);
    display_.ReleaseCanvas(canvas);

    DrawWebLink(400, 580);
    if (figures_.Count() > TitleImage) display_.DrawImage(figures_.Item(TitleImage), 200, 150, 0);

    for (TTitleSprite& sprite : game_.TitleSprites) {
        sprite.Y += sprite.Speed;
        sprite.Angle = static_cast<uint8_t>(sprite.Angle + 1);
        if (sprite.Y > 700) {
            // A sprite that has left the bottom comes back from above, a new figure.
            sprite.Y = -100;
            sprite.Speed = static_cast<uint8_t>(1 + random_.Random(7));
            sprite.Size = static_cast<uint8_t>(40 + random_.Random(50));
            sprite.Image = static_cast<uint8_t>(random_.Random(7));
        }
        if (sprite.Image < figures_.Count()) {
            display_.DrawImageRotated(figures_.Item(sprite.Image), sprite.X, sprite.Y, sprite.Size,
                                      sprite.Size, 0, 0.5, 0.5, sprite.Angle);
        }
    }
}

void GameRenderer::DrawHelpScreen() {
    display_.FillSurface(0);
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Name = FontFamily;
    canvas.Brush.Style = bsClear;
    canvas.Font.Style = fsBold;
    canvas.Font.Color = Yellow;
    canvas.Font.Size = 12;
    const int width = TDXDraw::SurfaceWidth;
    TextCentred(canvas, 0, width, 20, "Description");
    TextCentred(canvas, 0, width, 280, "Controls");

    canvas.Font.Style = 0;
    canvas.Font.Color = White;
    canvas.Font.Size = 10;
    TextCentred(canvas, 0, width, 60,
                "Blocks of different shape fall from the top of the screen in random order:");
    TextCentred(canvas, 0, width, 165,
                "Do your best to construct complete lines and keep the blocks on the screen to "
                "the minimum.");
    TextCentred(canvas, 0, width, 185,
                "Once you have completed a line, it disappears, you get a point and");
    TextCentred(canvas, 0, width, 205, "open another part of a spectacular picture.");
    int y = 320;
    for (const HelpKey& key : HelpKeys) {
        canvas.TextOut(180, y, key.key);
        canvas.TextOut(400, y, key.description);
        y += 20;
    }
    display_.ReleaseCanvas(canvas);

    for (size_t k = 0; k < 7 && k < figures_.Count(); ++k) {
        display_.DrawImageRotated(figures_.Item(k), 150 + 80 * static_cast<int>(k), 120, 60, 60, 0,
                                  0.5, 0.5, game_.HelpTicks);
    }
    DrawWebLink(400, 580);
}

}  // namespace velmora
