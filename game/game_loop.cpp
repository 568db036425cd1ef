#include "game/game.h"

namespace velmora {
namespace {

constexpr uint32_t GuardTime = 200;  // ms between repeats of a held piece action

}  // namespace

void Game::PlayIfSoundOn(std::string_view name) {
    if (SoundOn) services_.sound.PlaySound(name);
}

void Game::DrawPlayfield() {
    FramePainter& painter = services_.painter;
    painter.ClearScreen();
    painter.DrawWell();
    painter.DrawSidePanel();
}

template <typename Action>
void Game::GuardedAction(InputState state, uint32_t& guard, Action action) {
    const bool held = services_.input.IsHeld(state);
    if (held && guard == 0) {
        guard = GuardTime;
        action();
    }
    if (!held) guard = 0;
}

void Game::TryTurn(bool clockwise) {
    // A turn that does not fit is undone by the opposite turn: no kick, no shift.
    auto turn = [this](bool cw) { cw ? engine.RotateCw() : engine.RotateCcw(); };
    turn(clockwise);
    if (engine.PieceFits(engine.PieceX, engine.PieceY, engine.CurShape)) {
        PlayIfSoundOn("rotate");
    } else {
        turn(!clockwise);
    }
}

void Game::GameTimerTimer() {
    if (!services_.display.DisplayReady()) return;

    if (WebLink.LinkShown) {
        WebLink.LinkGlow += WebLink.LinkGlowStep;
        if (WebLink.LinkGlow > 250 || WebLink.LinkGlow < 150) {
            WebLink.LinkGlowStep = -WebLink.LinkGlowStep;
        }
    }

    // Each block tests the state as it stands when reached, so one tick may pass through
    // several states.
    if (engine.GameState == Playing) PlayingBlock();
    if (engine.GameState == RowClear) {
        RowClearBlock();
        // A level that ends here shows its message from the next tick on.
        if (engine.GameState == LevelEnd) return;
    }
    if (engine.GameState == Spawn) SpawnBlock();
    if (engine.GameState == GameOver) {
        DrawPlayfield();
        services_.painter.DrawMessage("Game Over", Rgb{255, 255, 0}, 14);
        services_.display.PresentFrame();
    }
    if (engine.GameState == LevelEnd) {
        DrawPlayfield();
        services_.painter.DrawMessage("Level accomplished", Rgb{255, 255, 0}, 10);
        services_.display.PresentFrame();
    }
    if (engine.GameState == Title) {
        WebLink.LinkShown = true;
        services_.painter.DrawTitleScreen();
        services_.display.PresentFrame();
    }
    if (engine.GameState == Help) {
        WebLink.LinkShown = true;
        ++HelpTicks;
        services_.painter.DrawHelpScreen();
        services_.display.PresentFrame();
    }
}

void Game::PlayingBlock() {
    WebLink.LinkShown = false;
    services_.input.UpdateInput();

    const uint32_t interval = services_.timer.Interval();
    for (uint32_t* guard : {&LeftGuard, &RightGuard, &RotateCwGuard, &RotateCcwGuard, &DropGuard}) {
        if (*guard != 0) *guard = *guard > interval ? *guard - interval : 0;
    }

    GuardedAction(InputLeft, LeftGuard, [this] { engine.MoveLeft(); });
    GuardedAction(InputRight, RightGuard, [this] { engine.MoveRight(); });
    GuardedAction(InputDown, RotateCcwGuard, [this] { TryTurn(false); });
    GuardedAction(InputUp, RotateCwGuard, [this] { TryTurn(true); });
    GuardedAction(InputButton1, DropGuard, [this] {
        FallTimer = 0;
        if (engine.HardDrop() > 0) PlayIfSoundOn("drop");
    });

    FallTimer += interval;
    if (static_cast<int64_t>(FallTimer) >= engine.FallDelay) {
        FallTimer = 0;
        if (engine.PieceFits(engine.PieceX, engine.PieceY - 1, engine.CurShape)) {
            PlayIfSoundOn("move");
            engine.StepDown();
            LockCount = 0;
        } else {
            ++LockCount;
            if (LockCount > 1) engine.LockPiece();
        }
    }

    DrawPlayfield();
    if (engine.GameState == Playing) services_.painter.DrawFallingPiece();
    services_.display.PresentFrame();
}

void Game::RowClearBlock() {
    ++engine.ClearTicks;
    if (engine.ClearTicks > 10) {
        engine.RemoveRow(engine.FullRow);
        PlayIfSoundOn("row");
        ++engine.Score;
        if (engine.Score % 22 == 0) {
            engine.GameState = LevelEnd;
            return;
        }
        engine.FullRow = engine.FindFullRow();
        if (engine.FullRow > 0) {
            engine.ClearTicks = 0;
        } else {
            engine.GameState = Spawn;
        }
    }
    DrawPlayfield();
    services_.display.PresentFrame();
}

void Game::SpawnBlock() {
    FallTimer = 0;
    if (!engine.NewPiece(services_.random)) EndGame();
    DrawPlayfield();
    services_.display.PresentFrame();
}

}  // namespace velmora
