#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/random_source.h"
#include "engine/rgb.h"
#include "game/game.h"
#include "game/ports.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/dxdraw.h"

namespace velmora {

// The presentation: every drawing routine of the playing, title, help and message screens,
// drawn on the display's back surface from the game's variables. It keeps no state of its
// own; the title screen advances Game::TitleSprites and the web link records its box in
// Game::WebLink.LinkRect.
class GameRenderer final : public FramePainter {
  public:
    // The game is only remembered here, so it may be constructed after the renderer (the
    // game in turn takes the renderer as its painter). photos holds the ten level pictures,
    // figures Fig1 to Fig7 and the title logo as item 7. random chooses the recycled title
    // sprites. Everything must outlive the renderer.
    GameRenderer(TDXDraw& display, Game& game, RandomSource& random, const TDXImageList& photos,
                 const TDXImageList& figures);
    ~GameRenderer() override;
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    // Called by the tick.
    void ClearScreen() override;
    void DrawWell() override;
    void DrawSidePanel() override;
    void DrawFallingPiece() override;
    void DrawMessage(std::string_view text, Rgb colour, uint8_t size) override;
    void DrawTitleScreen() override;
    void DrawHelpScreen() override;

    // The pieces the screens are made of.
    // A raised tile covering x1..x2 and y1..y2, both ends included, with a two-pixel bevel.
    void DrawBlock(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour);
    // One well cell; nothing outside columns 1 to 10 and rows 1 to 22; dimmed while its row
    // is being removed.
    void DrawWellCell(int32_t column, int32_t row, Rgb colour);
    void DrawPicturePanel();
    // The next piece centred on (cx, cy) with cells of s pixels.
    void DrawNextPiece(int32_t cx, int32_t cy, int32_t s);
    // The web link centred on (cx, cy); records its box in WebLink.LinkRect.
    void DrawWebLink(int32_t cx, int32_t cy);

  private:
    void TextCentred(TCanvas& canvas, int left, int span, int y, std::string_view text);
    // The player's language's version of english, centred like TextCentred and drawn smaller
    // when wider than width pixels at the canvas's font size.
    void LabelCentred(TCanvas& canvas, size_t place, int left, int span, int width, int y,
                      const char* english);

    // The size each text place was fitted to, for the texts it holds in this language.
    struct Fits;

    TDXDraw& display_;
    Game& game_;
    RandomSource& random_;
    const TDXImageList& photos_;
    const TDXImageList& figures_;
    std::unique_ptr<Fits> fits_;
};

}  // namespace velmora
