/*
 * Runs the title screen's falling figures and its web link. StartTitle resets both, and
 * MoveTitleFigures advances the figures each tick. PlaceLink sizes the link's box and PointAt
 * tests the mouse against it.
 */
#include "game/game.h"

namespace velmora {

void Game::StartTitle(std::string_view linkText) {
    FillTitleSprites(state_.TitleSprites, FigureChance());
    state_.GameState = Title;
    state_.HelpTicks = 120;
    state_.WebLink = TWebLink{};
    state_.WebLink.LinkText = linkText;
}

RandomSource& Game::FigureChance() {
    // With a figure source wired, the title's draws leave the game's random source untouched.
    return services_.figures != nullptr ? *services_.figures : services_.random;
}

void Game::MoveTitleFigures() {
    RandomSource& random = FigureChance();
    for (TTitleSprite& sprite : state_.TitleSprites) {
        sprite.Y += sprite.Speed;
        sprite.Angle = static_cast<uint8_t>(sprite.Angle + 1);
        // A figure below row 700 restarts at -100 with speed 1 to 7, size 40 to 89 and image 0 to
        // 6.
        if (sprite.Y > 700) {
            // Speed, size and image are drawn in this order, as the chance's users (the
            // replay's dumped frames among them) expect.
            sprite.Y = -100;
            sprite.Speed = static_cast<uint8_t>(1 + random.Random(7));
            sprite.Size = static_cast<uint8_t>(40 + random.Random(50));
            sprite.Image = static_cast<uint8_t>(random.Random(7));
        }
    }
}

void Game::PlaceLink() {
    TWebLink& link = state_.WebLink;
    // A hidden link keeps its old box; Contains rejects it anyway.
    if (!link.LinkShown) return;
    const TextExtent size = services_.painter.MeasureLink(link.LinkText, link.LinkHover);
    link.Place(size.Width, size.Height);
}

bool Game::PointAt(int32_t x, int32_t y) {
    state_.WebLink.LinkHover = state_.WebLink.Contains(x, y);
    return state_.WebLink.LinkHover;
}

}  // namespace velmora
