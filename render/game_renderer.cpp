#include "render/game_renderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "i18n/translate.h"
#include "render/block_colours.h"
#include "render/english_fallback_notice.h"
#include "render/text_fit.h"
#include "render/turning_figures.h"
#include "render/web_address.h"

namespace velmora {
namespace {

constexpr const char* FontFamily = "Curier";
constexpr TColor PanelTextColor = 0x00BBBB;  // (187, 187, 0)
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor White = 0xFFFFFF;
constexpr const char* MakerNotice =
    // TRANSLATORS: the title screen's one line under the logo, in 8-point type across the
    // 800-pixel screen.
    TrNoop("\xC2\xA9 2026 Korvelt. Velmora is free software under the GNU GPL.");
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

// Where the texts stand and how wide each may be. A translation wider than its place is
// drawn smaller; the English texts fit at their own sizes.
constexpr int PanelLeft = 290;
constexpr int PanelSpan = 170;
constexpr int PanelTextWidth = PanelSpan - 4;  // clear of the frames on both sides
constexpr int BoxLeft = 30;
constexpr int BoxSpan = 249;
constexpr int BoxTextWidth = BoxSpan - 8;  // inside the box's bevel
constexpr int ScreenMargin = 10;
constexpr int ScreenTextWidth = TDXDraw::SurfaceWidth - 2 * ScreenMargin;
constexpr int KeyLeft = 180;
constexpr int KeyDescriptionLeft = 400;
constexpr int KeyTextWidth = KeyDescriptionLeft - KeyLeft - 12;  // a gap before the column
constexpr int KeyDescriptionWidth = TDXDraw::SurfaceWidth - ScreenMargin - KeyDescriptionLeft;

// The places whose size is fitted to their texts.
enum TextPlace : size_t {
    PlaceScore,
    PlaceHighScore,
    PlaceNext,
    PlaceLevel,
    PlaceGameOver,
    PlaceLevelEnd,
    PlaceDescription,
    PlaceControls,
    PlaceFirstLine,
    PlaceParagraph,
    PlaceKeys,
    PlaceKeyActions,
    PlaceNotice,
    PlaceCount
};

// TRANSLATORS: the side panel's labels, 12-point bold in a column 170 pixels wide.
constexpr const char* ScoreLabel = TrNoop("Score");
constexpr const char* HighScoreLabel = TrNoop("High Score");
constexpr const char* NextLabel = TrNoop("Next");
// TRANSLATORS: the side panel's last line; %d is the level, 1 to 10.
constexpr const char* LevelLine = TrNoop("Level: %d");

// TRANSLATORS: the messages over the well, bold in a box 250 pixels wide.
constexpr const char* GameOverText = TrNoop("Game Over");
constexpr const char* LevelEndText = TrNoop("Level accomplished");
constexpr const char* PressAnyKey = TrNoop("Press any key");

// TRANSLATORS: the help screen's two headings.
constexpr const char* DescriptionHeading = TrNoop("Description");
constexpr const char* ControlsHeading = TrNoop("Controls");
constexpr const char* FirstHelpLine =
    // TRANSLATORS: the help screen's first line, above a row of the seven blocks.
    TrNoop("Blocks of different shape fall from the top of the screen in random order:");
constexpr std::array<const char*, 3> HelpParagraph = {
    // TRANSLATORS: this line and the next two are one paragraph, each line centred on its
    // own; break the sentence where it reads well. Each line has 780 pixels of 10-point type.
    TrNoop("Do your best to construct complete lines and keep the blocks on the screen to the "
           "minimum."),
    TrNoop("Once you have completed a line, it disappears, you get a point and"),
    TrNoop("open another part of a spectacular picture."),
};

struct HelpKey {
    const char* key;
    const char* description;
};

constexpr HelpKey HelpKeys[] = {
    // TRANSLATORS: the help screen's key list: keys in a column 208 pixels wide, their
    // actions beside them in one of 390. Name the keys as the keyboard shows them.
    {TrNoop("Right arrow, left arrow"), TrNoop("- Move block")},
    {TrNoop("Down arrow, up arrow"), TrNoop("- Rotate block")},
    {TrNoop("Enter, Space"), TrNoop("- Drop block")},
    {"F1", TrNoop("- Help")},
    {"F2", TrNoop("- New game")},
    // TRANSLATORS: a key of the help screen's list. Name it as your country's keyboards print
    // it (German "Strg+P", French "Ctrl+P"), and as the toolbar's tooltips name it.
    {TrNoop("Ctrl+P"), TrNoop("- Pause")},
    // TRANSLATORS: a key of the help screen's list, as your country's keyboards print it
    // (German "Alt+Eingabe", French "Alt+Entrée").
    {TrNoop("Alt+Enter"), TrNoop("- Full screen mode")},
    // TRANSLATORS: a key of the help screen's list, as your country's keyboards print it.
    {TrNoop("Ctrl+S"), TrNoop("- Toggle sound")},
    // TRANSLATORS: a key of the help screen's list, as your country's keyboards print it.
    {TrNoop("Alt+F4"), TrNoop("- Exit")},
};
constexpr size_t HelpKeyCount = std::size(HelpKeys);

// The translation of english in the canvas's font, or english itself when the translation
// has characters no installed face can draw.
const char* Shown(TCanvas& canvas, const char* english) {
    const char* translated = Tr(english);
    if (translated == english || canvas.TextComplete(translated)) return translated;
    NoteEnglishFallback();
    return english;
}

// The level line for a level, written into a fixed buffer, so a frame allocates nothing.
class LevelText {
  public:
    LevelText(const char* format, int32_t level) {
        const int length = std::snprintf(buffer_, sizeof buffer_, format, level);
        length_ = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof buffer_ - 1);
    }
    const char* c_str() const { return buffer_; }
    std::string_view view() const { return {buffer_, length_}; }

  private:
    char buffer_[96];
    size_t length_ = 0;
};

// The link's text as drawn: the maker's host name when the game has set no text of its own.
std::string_view LinkShownText(std::string_view text) {
    return text.empty() ? std::string_view(WebHost) : text;
}

bool Occupied(const Shape& shape, int i, int j) {
    return shape[static_cast<size_t>(ShapeIndex(i, j))] != 0;
}

constexpr FrameRect WholeFrame{0, 0, TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight};

// Well cell (column, row): columns 1 to 10, rows 1 (the floor) to 22.
FrameRect CellBox(int column, int row) {
    return FrameRect{30 + 25 * (column - 1), 20 + 25 * (22 - row), 25, 25};
}

// The piece's cells in the well, as (column, row), the rows above the well included.
template <typename Fn>
void ForEachPieceCell(const Shape& shape, int32_t x, int32_t y, Fn&& fn) {
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (Occupied(shape, i, j)) fn(x + i - 1, y - j + 1);
        }
    }
}

// A block of well row `row` in the view's colours: faded while the row is being removed.
Rgb CellColour(const PlayfieldView& view, int row, Rgb colour) {
    if (view.GameState == RowClear && row == view.FullRow) {
        return FadedColour(colour, view.ClearTicks);
    }
    return colour;
}

// How a well cell is drawn: nothing for an empty cell's dot, else its block's colour, faded
// while its row is being removed.
std::optional<Rgb> CellLook(const PlayfieldView& view, int column, int row) {
    const uint8_t kind = view.Cell(column, row);
    if (kind == 0) return std::nullopt;
    return CellColour(view, row, KindColors[std::min<size_t>(kind, KindColors.size() - 1)]);
}

// The message box over the well, both ends included.
constexpr int MessageLeft = 30;
constexpr int MessageTop = 250;
constexpr int MessageRight = 279;
constexpr int MessageBottom = 290;
// The box's text is fitted inside it; a little room for glyphs reaching past their advance.
constexpr FrameRect MessageArea{MessageLeft - 8, MessageTop - 4, MessageRight - MessageLeft + 17,
                                MessageBottom - MessageTop + 9};

// The side panel's numbers and level line, centred on the panel's column.
constexpr int ScoreY = 135;
constexpr int HiScoreY = 215;
constexpr int LevelY = 560;
constexpr int NextX = 375;
constexpr int NextY = 370;
constexpr int NextCell = 20;
// The picture panel: its frame, and the level's picture within.
constexpr FrameRect PicturePanel{460, 20, 320, 560};
constexpr int PictureLeft = 471;
constexpr int PictureTop = 21;

// The cover's bands still over the picture: one fewer for every row removed in this level.
int32_t CoveredBands(const PlayfieldView& view) {
    const int32_t removed = view.Score - 22 * (static_cast<int32_t>(view.Level) - 1);
    return std::clamp(22 - removed, 0, 22);
}

// Band f (1 at the bottom) of the cover, across the picture.
FrameRect Bands(int32_t lowest, int32_t highest) {
    return FrameRect{470, 20 + 25 * (22 - highest), 300, 25 * (highest - lowest + 1)};
}

// Every block of the next piece lies in this square: the piece's 5 x 5 cells of s pixels,
// placed as DrawNextPiece places them.
FrameRect NextPieceArea(uint8_t kind, int32_t cx, int32_t cy, int32_t s) {
    if (kind == 0 || kind >= KindColors.size()) return FrameRect{};
    const int32_t h = s / 2;
    return FrameRect{cx - PreviewOffsetX[kind] * h, cy - PreviewOffsetY[kind] * h, 5 * s, 5 * s};
}

// The link's line: its text is drawn from the box's top-left corner and may reach a little
// past the measured box (glyphs overhanging their advance, the underline under the line).
FrameRect LinkArea(const LinkView& link) {
    constexpr int MarginX = 16;
    constexpr int MarginY = 8;
    const TRect& r = link.LinkRect;
    return FrameRect{r.Left - MarginX, r.Top - MarginY, r.Right - r.Left + 1 + 2 * MarginX,
                     r.Bottom - r.Top + 1 + 2 * MarginY};
}

bool SameLink(const LinkView& a, const LinkView& b) {
    return a.LinkShown == b.LinkShown && a.LinkHover == b.LinkHover && a.LinkGlow == b.LinkGlow &&
           a.LinkText == b.LinkText && a.LinkRect.Left == b.LinkRect.Left &&
           a.LinkRect.Top == b.LinkRect.Top && a.LinkRect.Right == b.LinkRect.Right &&
           a.LinkRect.Bottom == b.LinkRect.Bottom;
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

struct GameRenderer::Fits : TextFits<PlaceCount> {};

GameRenderer::GameRenderer(TDXDraw& display, const TDXImageList& photos,
                           const TDXImageList& figures)
    : display_(display), photos_(photos), figures_(figures), fits_(std::make_unique<Fits>()) {}

GameRenderer::~GameRenderer() = default;

void GameRenderer::LabelCentred(TCanvas& canvas, size_t place, int left, int span, int width, int y,
                                const char* english) {
    const int size = canvas.Font.Size;
    const char* text = Shown(canvas, english);
    const std::array<const char*, 1> texts = {text};
    canvas.Font.Size = fits_->Size(canvas, place, size, width, texts);
    TextCentred(canvas, left, span, y, text);
    canvas.Font.Size = size;
}

void GameRenderer::TextCentred(TCanvas& canvas, int left, int span, int y, std::string_view text) {
    const int w = canvas.TextWidth(text);
    canvas.TextOut(left + (span - w) / 2, y, text);
}

void GameRenderer::StartScreen(Screen screen) {
    if (screen_ == screen) return;
    display_.MakeDirty(WholeFrame);
    screen_ = screen;
    fieldDrawn_ = false;
    pieceDrawn_ = false;
    messageDrawn_ = false;
    screenDrawn_ = false;
}

void GameRenderer::MarkPlayingFrame(const PlayfieldView& view) {
    if (!frameBegun_) return;
    frameBegun_ = false;
    // The piece and the message of the last frame that had them: where they stood is drawn
    // again, whether this frame has them or not.
    if (pieceDrawn_) {
        ForEachPieceCell(pieceShape_, pieceX_, pieceY_, [this](int c, int r) {
            if (c >= 1 && c <= WellColumns && r >= 1 && r <= VisibleRows)
                display_.MakeDirty(CellBox(c, r));
        });
        pieceDrawn_ = false;
    }
    if (messageDrawn_) {
        display_.MakeDirty(MessageArea);
        messageDrawn_ = false;
    }
    if (fieldDrawn_) {
        const PlayfieldView& was = field_;
        for (int c = 1; c <= WellColumns; ++c) {
            for (int r = 1; r <= VisibleRows; ++r) {
                if (CellLook(was, c, r) != CellLook(view, c, r)) display_.MakeDirty(CellBox(c, r));
            }
        }
        TCanvas& canvas = display_.SurfaceCanvas();
        const TFont font = canvas.Font;
        canvas.Font.Name = FontFamily;
        canvas.Font.Size = 12;
        canvas.Font.Style = fsBold;
        const int line = canvas.TextHeight({});
        canvas.Font = font;
        display_.ReleaseCanvas(canvas);
        auto panelLine = [&](int y) {
            display_.MakeDirty(FrameRect{PanelLeft, y, PanelSpan, line});
        };
        if (was.Score != view.Score) panelLine(ScoreY);
        if (was.HiScore != view.HiScore) panelLine(HiScoreY);
        if (was.NextKind != view.NextKind || was.NextShape != view.NextShape) {
            display_.MakeDirty(NextPieceArea(was.NextKind, NextX, NextY, NextCell));
            display_.MakeDirty(NextPieceArea(view.NextKind, NextX, NextY, NextCell));
        }
        if (was.Level != view.Level) {
            panelLine(LevelY);
            display_.MakeDirty(PicturePanel);
        } else if (const int32_t a = CoveredBands(was), b = CoveredBands(view); a != b) {
            display_.MakeDirty(Bands(std::min(a, b) + 1, std::max(a, b)));
        }
    }
    field_ = view;
    fieldDrawn_ = true;
    display_.FillSurface(0);
}

void GameRenderer::ClearScreen() {
    if (!display_.DisplayReady()) return;
    StartScreen(Screen::Playing);
    frameBegun_ = true;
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

void GameRenderer::DrawWell(const PlayfieldView& view) {
    if (!display_.DisplayReady()) return;
    MarkPlayingFrame(view);
    TCanvas& canvas = display_.SurfaceCanvas();
    DrawSunkenFrame(canvas, 20, 280, 29, 281);

    for (int c = 1; c <= WellColumns; ++c) {
        for (int r = 1; r <= VisibleRows; ++r) {
            const uint8_t kind = view.Cell(c, r);
            if (kind != 0) {
                DrawWellCell(view, c, r, KindColors[std::min<size_t>(kind, KindColors.size() - 1)]);
                continue;
            }
            const int x = CellBox(c, r).x;
            const int y = CellBox(c, r).y;
            canvas.Pen.Color = EmptyDotColor.ToColorRef();
            canvas.Brush.Color = White;
            canvas.Rectangle(x, y, x + 2, y + 2);
        }
    }
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawWellCell(const PlayfieldView& view, int32_t column, int32_t row,
                                Rgb colour) {
    if (column < 1 || column > WellColumns || row < 1 || row > VisibleRows) return;
    const FrameRect box = CellBox(column, row);
    DrawBlock(box.x, box.y, box.x + box.w - 1, box.y + box.h - 1, CellColour(view, row, colour));
}

void GameRenderer::DrawFallingPiece(const PlayfieldView& view) {
    if (view.CurKind == 0 || view.CurKind >= KindColors.size()) return;
    MarkPlayingFrame(view);
    // Each of its blocks covers its cell whole: what lay there needs no clearing first.
    ForEachPieceCell(view.CurShape, view.PieceX, view.PieceY, [&](int c, int r) {
        if (c >= 1 && c <= WellColumns && r >= 1 && r <= VisibleRows)
            display_.MakeDirty(CellBox(c, r));
    });
    pieceShape_ = view.CurShape;
    pieceX_ = view.PieceX;
    pieceY_ = view.PieceY;
    pieceDrawn_ = true;
    ForEachPieceCell(view.CurShape, view.PieceX, view.PieceY,
                     [&](int c, int r) { DrawWellCell(view, c, r, KindColors[view.CurKind]); });
}

void GameRenderer::DrawPicturePanel(const PlayfieldView& view) {
    if (!display_.DisplayReady()) return;
    if (view.Level >= 1 && view.Level <= photos_.Count()) {
        display_.DrawImage(photos_.Item(view.Level - 1u), PictureLeft, PictureTop, 0);
    }

    TCanvas& canvas = display_.SurfaceCanvas();
    DrawSunkenFrame(canvas, 460, 770, 470, 770);

    const int32_t covered = CoveredBands(view);
    for (int i = 1; i <= 12; ++i) {
        for (int f = 1; f <= covered; ++f) {
            DrawBlock(470 + 25 * (i - 1), 20 + 25 * (22 - f), 469 + 25 * i, 19 + 25 * (23 - f),
                      FrameColor);
        }
    }
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::DrawSidePanel(const PlayfieldView& view) {
    if (!display_.DisplayReady()) return;
    MarkPlayingFrame(view);
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = PanelTextColor;
    canvas.Font.Size = 12;
    canvas.Font.Style = fsBold;
    canvas.Font.Name = FontFamily;

    LabelCentred(canvas, PlaceScore, PanelLeft, PanelSpan, PanelTextWidth, 105, ScoreLabel);
    TextCentred(canvas, PanelLeft, PanelSpan, ScoreY, NumberText("", view.Score).view());
    LabelCentred(canvas, PlaceHighScore, PanelLeft, PanelSpan, PanelTextWidth, 185, HighScoreLabel);
    TextCentred(canvas, PanelLeft, PanelSpan, HiScoreY, NumberText("", view.HiScore).view());
    LabelCentred(canvas, PlaceNext, PanelLeft, PanelSpan, PanelTextWidth, 295, NextLabel);

    // Fitted once for the widest level, so the size does not change between levels.
    const char* levelFormat = Shown(canvas, LevelLine);
    const LevelText widest(levelFormat, 10);
    const std::array<const char*, 1> levelTexts = {widest.c_str()};
    canvas.Font.Size = fits_->Size(canvas, PlaceLevel, 12, PanelTextWidth, levelTexts);
    TextCentred(canvas, PanelLeft, PanelSpan, LevelY, LevelText(levelFormat, view.Level).view());
    canvas.Font.Size = 12;

    DrawNextPiece(view, NextX, NextY, NextCell);
    display_.ReleaseCanvas(canvas);
    DrawPicturePanel(view);
}

void GameRenderer::DrawNextPiece(const PlayfieldView& view, int32_t cx, int32_t cy, int32_t s) {
    const uint8_t kind = view.NextKind;
    if (kind == 0 || kind >= KindColors.size()) return;
    const int32_t h = s / 2;
    const int32_t ox = PreviewOffsetX[kind];
    const int32_t oy = PreviewOffsetY[kind];
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            if (!Occupied(view.NextShape, i, j)) continue;
            DrawBlock(cx + (i - 1) * s - ox * h, cy + (j - 1) * s - oy * h, cx + i * s - ox * h - 1,
                      cy + j * s - oy * h - 1, KindColors[kind]);
        }
    }
}

void GameRenderer::DrawMessage(GameMessage message, Rgb colour, uint8_t size) {
    // Its box covers what lay there: it is marked only now, with the well drawn. The next
    // playing frame draws the place again.
    display_.MakeDirty(MessageArea);
    messageDrawn_ = true;
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Size = size;
    canvas.Font.Style = fsBold;
    canvas.Font.Color = colour.ToColorRef();
    DrawBlock(MessageLeft, MessageTop, MessageRight, MessageBottom, MessageColor);
    canvas.Brush.Style = bsClear;
    if (message == GameMessage::GameOver) {
        const char* shown = Shown(canvas, GameOverText);
        const std::array<const char*, 1> texts = {shown};
        canvas.Font.Size = fits_->Size(canvas, PlaceGameOver, size, BoxTextWidth, texts);
        const int w = canvas.TextWidth(shown);
        const int h = canvas.TextHeight(shown);
        canvas.TextOut(BoxLeft + (BoxSpan - w) / 2, MessageTop + (40 - h) / 2, shown);
    } else {
        const std::array<const char*, 2> texts = {Shown(canvas, LevelEndText),
                                                  Shown(canvas, PressAnyKey)};
        canvas.Font.Size = fits_->Size(canvas, PlaceLevelEnd, size, BoxTextWidth, texts);
        TextCentred(canvas, BoxLeft, BoxSpan, 254, texts[0]);
        TextCentred(canvas, BoxLeft, BoxSpan, 270, texts[1]);
    }
    display_.ReleaseCanvas(canvas);
}

TextExtent GameRenderer::MeasureLink(std::string_view text, bool underlined) {
    // Measured on every tick of the title and help screens, before their frame is drawn.
    TCanvas& canvas = display_.SurfaceCanvas();
    // Measured in the font DrawWebLink draws in: both screens set this family first.
    const int size = canvas.Font.Size;
    const TFontStyles style = canvas.Font.Style;
    canvas.Font.Name = FontFamily;
    canvas.Font.Size = 10;
    canvas.Font.Style = underlined ? fsUnderline : 0;
    const std::string_view shown = LinkShownText(text);
    const TextExtent extent{canvas.TextWidth(shown), canvas.TextHeight(shown)};
    canvas.Font.Size = size;
    canvas.Font.Style = style;
    display_.ReleaseCanvas(canvas);
    return extent;
}

void GameRenderer::DrawWebLink(const LinkView& link) {
    if (!link.LinkShown) return;
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Size = 10;
    canvas.Font.Style = link.LinkHover ? fsUnderline : 0;
    canvas.Font.Color = static_cast<TColor>(std::clamp(link.LinkGlow, 0, 255)) << 8;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(link.LinkRect.Left, link.LinkRect.Top, LinkShownText(link.LinkText));
    display_.ReleaseCanvas(canvas);
}

void GameRenderer::MarkScreenFrame(Screen screen, const ScreenView& view) {
    StartScreen(screen);
    if (screenDrawn_) {
        // The black, the logo and the texts stay; the turning figures and the link move.
        MarkFigures(screen, screenView_, view);
        const LinkView& was = screenView_.Link;
        if (!SameLink(was, view.Link)) {
            if (was.LinkShown) display_.MakeDirty(LinkArea(was));
            if (view.Link.LinkShown) display_.MakeDirty(LinkArea(view.Link));
        }
    }
    // The link's text is kept here: the game's own string may change under a view.
    if (view.Link.LinkText != linkText_) linkText_.assign(view.Link.LinkText);
    screenView_ = view;
    screenView_.Link.LinkText = linkText_;
    screenDrawn_ = true;
}

void GameRenderer::MarkFigures(Screen screen, const ScreenView& was, const ScreenView& now) {
    if (screen == Screen::Help) {
        if (was.HelpTicks == now.HelpTicks) return;
        for (size_t k = 0; k < HelpFigureCount; ++k) {
            display_.MakeDirty(FigureBox(HelpFigure(k, was.HelpTicks)));
            display_.MakeDirty(FigureBox(HelpFigure(k, now.HelpTicks)));
        }
        return;
    }
    for (size_t k = 0; k < now.TitleSprites.size(); ++k) {
        const FigurePlace before = TitleFigure(was.TitleSprites[k]);
        const FigurePlace after = TitleFigure(now.TitleSprites[k]);
        if (before == after) continue;
        display_.MakeDirty(FigureBox(before));
        display_.MakeDirty(FigureBox(after));
    }
}

void GameRenderer::DrawTitleScreen(const ScreenView& view) {
    MarkScreenFrame(Screen::Title, view);
    display_.FillSurface(0);
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Style = 0;
    canvas.Font.Color = Yellow;
    canvas.Font.Size = 8;
    canvas.Font.Name = FontFamily;
    canvas.Brush.Style = bsClear;
    LabelCentred(canvas, PlaceNotice, 0, TDXDraw::SurfaceWidth, ScreenTextWidth, 550, MakerNotice);
    canvas.Font.Color = White;
    canvas.TextOut(10, 580, VersionText);
    display_.ReleaseCanvas(canvas);

    DrawWebLink(view.Link);
    if (figures_.Count() > TitleImage) display_.DrawImage(figures_.Item(TitleImage), 200, 150, 0);

    for (const TTitleSprite& sprite : view.TitleSprites)
        DrawFigure(TitleFigure(sprite));
}

void GameRenderer::DrawFigure(const FigurePlace& figure) {
    if (figure.image >= figures_.Count()) return;
    display_.DrawImageRotated(figures_.Item(figure.image), figure.x, figure.y, figure.size,
                              figure.size, 0, 0.5, 0.5, figure.angle);
}

FrameRect GameRenderer::FigureBox(const FigurePlace& figure) {
    if (figure.image >= figures_.Count()) return FrameRect{};
    return display_.ImageRotatedBox(figures_.Item(figure.image), figure.x, figure.y, figure.size,
                                    figure.size, 0, 0.5, 0.5, figure.angle);
}

void GameRenderer::DrawHelpScreen(const ScreenView& view) {
    MarkScreenFrame(Screen::Help, view);
    display_.FillSurface(0);
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Name = FontFamily;
    canvas.Brush.Style = bsClear;
    canvas.Font.Style = fsBold;
    canvas.Font.Color = Yellow;
    canvas.Font.Size = 12;
    const int width = TDXDraw::SurfaceWidth;
    LabelCentred(canvas, PlaceDescription, 0, width, ScreenTextWidth, 20, DescriptionHeading);
    LabelCentred(canvas, PlaceControls, 0, width, ScreenTextWidth, 280, ControlsHeading);

    canvas.Font.Style = 0;
    canvas.Font.Color = White;
    canvas.Font.Size = 10;
    LabelCentred(canvas, PlaceFirstLine, 0, width, ScreenTextWidth, 60, FirstHelpLine);

    // The paragraph's lines share one size, and so do both columns of the key list.
    std::array<const char*, HelpParagraph.size()> paragraph{};
    for (size_t k = 0; k < paragraph.size(); ++k)
        paragraph[k] = Shown(canvas, HelpParagraph[k]);
    canvas.Font.Size = fits_->Size(canvas, PlaceParagraph, 10, ScreenTextWidth, paragraph);
    for (size_t k = 0; k < paragraph.size(); ++k)
        TextCentred(canvas, 0, width, 165 + 20 * static_cast<int>(k), paragraph[k]);
    canvas.Font.Size = 10;

    std::array<const char*, HelpKeyCount> keys{};
    std::array<const char*, HelpKeyCount> actions{};
    for (size_t k = 0; k < HelpKeyCount; ++k) {
        keys[k] = Shown(canvas, HelpKeys[k].key);
        actions[k] = Shown(canvas, HelpKeys[k].description);
    }
    canvas.Font.Size =
        std::min(fits_->Size(canvas, PlaceKeys, 10, KeyTextWidth, keys),
                 fits_->Size(canvas, PlaceKeyActions, 10, KeyDescriptionWidth, actions));
    int y = 320;
    for (size_t k = 0; k < HelpKeyCount; ++k) {
        canvas.TextOut(KeyLeft, y, keys[k]);
        canvas.TextOut(KeyDescriptionLeft, y, actions[k]);
        y += 20;
    }
    canvas.Font.Size = 10;
    display_.ReleaseCanvas(canvas);

    for (size_t k = 0; k < HelpFigureCount; ++k)
        DrawFigure(HelpFigure(k, view.HelpTicks));
    DrawWebLink(view.Link);
}

}  // namespace velmora
