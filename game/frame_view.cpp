/*
 * Copies what a frame shows from the engine and the play state into the reusable view, field by
 * field, so the view holds values and not references to the game. Painters compare views whole, so
 * every field a routine reads must be copied here.
 */
#include "game/frame_view.h"

namespace velmora {

void FillFrameView(FrameView& view, const StakkoEngine& engine, const PlayState& state) {
    PlayfieldView& p = view.Playfield;
    p.Well = engine.Well;
    p.CurKind = engine.CurKind;
    p.CurShape = engine.CurShape;
    p.PieceX = engine.PieceX;
    p.PieceY = engine.PieceY;
    p.NextKind = engine.NextKind;
    p.NextShape = engine.NextShape;
    p.GameState = state.GameState;
    p.FullRow = state.FullRow;
    p.ClearTicks = state.ClearTicks;
    p.Score = state.Score;
    p.HiScore = state.HiScore;
    p.Level = state.Level;

    ScreenView& s = view.Screen;
    s.TitleSprites = state.TitleSprites;
    s.HelpTicks = state.HelpTicks;
    const TWebLink& link = state.WebLink;
    // LinkText is a string_view, so the view refers to the link's text and does not own it.
    s.Link.LinkRect = link.LinkRect;
    s.Link.LinkText = link.LinkText;
    s.Link.LinkShown = link.LinkShown;
    s.Link.LinkHover = link.LinkHover;
    s.Link.LinkGlow = link.LinkGlow;
}

}  // namespace velmora
