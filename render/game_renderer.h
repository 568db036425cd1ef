#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/rgb.h"
#include "game/frame_view.h"
#include "game/ports.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/dxdraw.h"
#include "render/turning_figures.h"

namespace velmora {

// The presentation: every drawing routine of the playing, title, help and message screens,
// drawn on the display's back surface from the view of the frame that the tick hands over.
// It keeps no game state of its own and changes none.
//
// It is also what knows which parts of the frame change: it keeps the views it last drew,
// and before a frame is drawn it marks on the display (MakeDirty) the parts whose view
// differs, so the display draws and sends only those. A new screen is marked whole.
class GameRenderer final : public FramePainter {
  public:
    // photos holds the ten level pictures, figures Fig1 to Fig7 and the title logo as item 7.
    // Everything must outlive the renderer.
    GameRenderer(TDXDraw& display, const TDXImageList& photos, const TDXImageList& figures);
    ~GameRenderer() override;
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    // Called by the tick.
    void ClearScreen() override;
    void DrawWell(const PlayfieldView& view) override;
    void DrawSidePanel(const PlayfieldView& view) override;
    void DrawFallingPiece(const PlayfieldView& view) override;
    void DrawMessage(GameMessage message, Rgb colour, uint8_t size) override;
    void DrawTitleScreen(const ScreenView& view) override;
    void DrawHelpScreen(const ScreenView& view) override;
    TextExtent MeasureLink(std::string_view text, bool underlined) override;

    // The pieces the screens are made of. They draw, within the parts marked dirty, and mark
    // nothing themselves.
    // A raised tile covering x1..x2 and y1..y2, both ends included, with a two-pixel bevel.
    void DrawBlock(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour);
    // One well cell; nothing outside columns 1 to 10 and rows 1 to 22; dimmed while its row
    // is being removed.
    void DrawWellCell(const PlayfieldView& view, int32_t column, int32_t row, Rgb colour);
    void DrawPicturePanel(const PlayfieldView& view);
    // The next piece centred on (cx, cy) with cells of s pixels.
    void DrawNextPiece(const PlayfieldView& view, int32_t cx, int32_t cy, int32_t s);
    // The web link in the box the tick placed it in.
    void DrawWebLink(const LinkView& link);
    // One of the title's or help's turning figures; nothing for an image not loaded.
    void DrawFigure(const FigurePlace& figure);
    // A box holding every pixel DrawFigure changes for the figure; empty when none.
    FrameRect FigureBox(const FigurePlace& figure);

  private:
    enum class Screen : uint8_t { None, Playing, Title, Help };
    // The frames from here on show this screen: a change of screen marks the whole frame
    // and forgets what was drawn.
    void StartScreen(Screen screen);
    // Marks the parts of the playing frame that its view draws differently from the frame
    // on the surface. Once per frame, when its view first comes, before anything drawn from
    // the view: ClearScreen's fill has reached only the parts marked before it, so the parts
    // marked here are filled then.
    void MarkPlayingFrame(const PlayfieldView& view);
    // The same for a frame of the title or help screen, before it is drawn.
    void MarkScreenFrame(Screen screen, const ScreenView& view);
    void MarkFigures(Screen screen, const ScreenView& was, const ScreenView& now);

    void TextCentred(TCanvas& canvas, int left, int span, int y, std::string_view text);
    // The player's language's version of english, centred like TextCentred and drawn smaller
    // when wider than width pixels at the canvas's font size.
    void LabelCentred(TCanvas& canvas, size_t place, int left, int span, int width, int y,
                      const char* english);

    // The size each text place was fitted to, for the texts it holds in this language.
    struct Fits;

    TDXDraw& display_;
    const TDXImageList& photos_;
    const TDXImageList& figures_;
    std::unique_ptr<Fits> fits_;

    // What the back surface shows, as drawn last.
    Screen screen_ = Screen::None;
    // The playing frame: its view, once one was drawn on this screen; whether the frame
    // begun by ClearScreen has had its view marked; the falling piece and the message, in
    // the last frame that drew them (they stand over the well only in some frames).
    PlayfieldView field_{};
    bool fieldDrawn_ = false;
    bool frameBegun_ = false;
    Shape pieceShape_{};
    int32_t pieceX_ = 0;
    int32_t pieceY_ = 0;
    bool pieceDrawn_ = false;
    bool messageDrawn_ = false;
    // The title or help frame's view, its link's text held here so the view outlives the
    // game's string.
    ScreenView screenView_{};
    std::string linkText_;
    bool screenDrawn_ = false;
};

}  // namespace velmora
