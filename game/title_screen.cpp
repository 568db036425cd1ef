#include "game/game.h"

namespace velmora {

void Game::StartTitle(std::string_view linkText) {
    FillTitleSprites(state_.TitleSprites,
                     services_.figures != nullptr ? *services_.figures : services_.random);
    state_.GameState = Title;
    state_.HelpTicks = 120;
    state_.WebLink = TWebLink{};
    state_.WebLink.LinkText = linkText;
}

bool Game::PointAt(int32_t x, int32_t y) {
    state_.WebLink.LinkHover = state_.WebLink.Contains(x, y);
    return state_.WebLink.LinkHover;
}

}  // namespace velmora
