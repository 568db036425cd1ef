/*
 * Runs one frame per timer tick. GameTimerTimer calls the block for the current state, and a block
 * may change GameState so that a later block runs in the same tick: Playing may lock into RowClear
 * or Spawn, and Spawn returns to Playing. The guards in PlayState limit how often a held key
 * repeats by counting down the interval each tick. FallTimer counts up to FallDelay, when the
 * piece steps down or, after a second failed step, locks. QuietTicksAhead and PassQuietTicks let
 * the event loop skip ticks that only advance FallTimer.
 */
#include "game/game.h"

namespace velmora {
namespace {

constexpr uint32_t GuardTime = 200;  // ms between repeats of a held piece action

}  // namespace

void Game::PlayIfSoundOn(std::string_view name) {
    if (state_.SoundOn) services_.sound.PlaySound(name);
}

const FrameView& Game::BuildView() {
    FillFrameView(view_, engine_, state_);
    return view_;
}

const PlayfieldView& Game::DrawPlayfield() {
    const PlayfieldView& view = BuildView().Playfield;
    FramePainter& painter = services_.painter;
    painter.ClearScreen();
    painter.DrawWell(view);
    painter.DrawSidePanel(view);
    return view;
}

template <typename Action>
void Game::GuardedAction(InputState state, uint32_t& guard, Action action) {
    // A held key acts at once when its guard is 0, then again only after the guard has counted
    // down. With an interval of 50, 200 falls to 150, 100, 50 and then 0, so the action repeats
    // every fourth tick. Letting go resets the guard, so the next press acts immediately.
    const bool held = services_.input.IsHeld(state);
    if (held && guard == 0) {
        guard = GuardTime;
        action();
    }
    if (!held) guard = 0;
}

void Game::TryTurn(bool clockwise) {
    // A turn that does not fit is undone by the opposite turn: no kick, no shift.
    auto turn = [this](bool cw) { cw ? engine_.RotateCw() : engine_.RotateCcw(); };
    turn(clockwise);
    if (engine_.PieceFits(engine_.PieceX, engine_.PieceY, engine_.CurShape)) {
        PlayIfSoundOn("rotate");
    } else {
        turn(!clockwise);
    }
}

void Game::GameTimerTimer() {
    // Cleared before any early return, so only a tick that actually drew a standing frame marks
    // it.
    stillFrame_ = 0;
    if (!services_.display.DisplayReady()) return;

    if (state_.WebLink.LinkShown) {
        state_.WebLink.LinkGlow += state_.WebLink.LinkGlowStep;
        // The glow bounces: once it leaves 150..250 the step changes sign. From 245 with a step of
        // 10 it reaches 255, then falls.
        if (state_.WebLink.LinkGlow > 250 || state_.WebLink.LinkGlow < 150) {
            state_.WebLink.LinkGlowStep = -state_.WebLink.LinkGlowStep;
        }
    }

    // Each block tests the state as it stands when reached, so one tick may pass through
    // several states.
    if (state_.GameState == Playing) PlayingBlock();
    if (state_.GameState == RowClear) {
        RowClearBlock();
        // A level that ends here shows its message from the next tick on.
        if (state_.GameState == LevelEnd) return;
    }
    if (state_.GameState == Spawn) SpawnBlock();
    // These standing frames are redrawn on every tick; stillFrame_ lets the event loop skip the
    // repeats.
    if (state_.GameState == GameOver) {
        DrawPlayfield();
        services_.painter.DrawMessage(GameMessage::GameOver, Rgb{255, 255, 0}, 14);
        services_.display.PresentFrame();
        stillFrame_ = GameOver;
    }
    if (state_.GameState == LevelEnd) {
        DrawPlayfield();
        services_.painter.DrawMessage(GameMessage::LevelEnd, Rgb{255, 255, 0}, 10);
        services_.display.PresentFrame();
        stillFrame_ = LevelEnd;
    }
    if (state_.GameState == Title) {
        // Set on every tick because PlayingBlock hides the link.
        state_.WebLink.LinkShown = true;
        PlaceLink();
        MoveTitleFigures();
        services_.painter.DrawTitleScreen(BuildView().Screen);
        services_.display.PresentFrame();
    }
    if (state_.GameState == Help) {
        state_.WebLink.LinkShown = true;
        ++state_.HelpTicks;
        PlaceLink();
        services_.painter.DrawHelpScreen(BuildView().Screen);
        services_.display.PresentFrame();
    }
}

uint32_t Game::QuietTicksAhead() {
    // A shown link changes its glow on every tick, so no tick is quiet then.
    if (state_.GameState != Playing || state_.WebLink.LinkShown) return 0;
    // A tick that cannot draw changes nothing at all, not even the fall timer.
    if (!services_.display.DisplayReady()) return 0;
    for (InputState held : {InputLeft, InputRight, InputUp, InputDown, InputButton1}) {
        if (services_.input.IsHeld(held)) return 0;
    }
    const int64_t interval = services_.timer.Interval();
    const int64_t left = state_.FallDelay - static_cast<int64_t>(state_.FallTimer);
    // The tick that takes the fall timer to the delay steps; those before it are quiet.
    if (interval <= 0 || left <= interval) return 0;
    // Example: FallDelay 500, FallTimer 100, interval 50. Left is 400, and 399 / 50 gives 7 quiet
    // ticks. After them FallTimer is 450, and the next real tick reaches 500 and steps.
    return static_cast<uint32_t>((left - 1) / interval);
}

void Game::PassQuietTicks(uint32_t ticks) {
    // The guards were let go by the tick that counted these, since nothing was held.
    state_.FallTimer += ticks * services_.timer.Interval();
}

void Game::PlayingBlock() {
    state_.WebLink.LinkShown = false;
    services_.input.UpdateInput();

    const uint32_t interval = services_.timer.Interval();
    for (uint32_t* guard : {&state_.LeftGuard, &state_.RightGuard, &state_.RotateCwGuard,
                            &state_.RotateCcwGuard, &state_.DropGuard}) {
        // Clamped at 0 so the unsigned guard cannot wrap. The countdown runs before the actions,
        // so a guard that reaches 0 acts in this same tick.
        if (*guard != 0) *guard = *guard > interval ? *guard - interval : 0;
    }

    GuardedAction(InputLeft, state_.LeftGuard, [this] { engine_.MoveLeft(); });
    GuardedAction(InputRight, state_.RightGuard, [this] { engine_.MoveRight(); });
    // Down turns counter-clockwise and Up clockwise.
    GuardedAction(InputDown, state_.RotateCcwGuard, [this] { TryTurn(false); });
    GuardedAction(InputUp, state_.RotateCwGuard, [this] { TryTurn(true); });
    GuardedAction(InputButton1, state_.DropGuard, [this] {
        // The hard drop restarts the fall count, so the landed piece gets a full FallDelay before
        // its first failed step.
        state_.FallTimer = 0;
        if (engine_.HardDrop() > 0) PlayIfSoundOn("drop");
    });

    state_.FallTimer += interval;
    if (static_cast<int64_t>(state_.FallTimer) >= state_.FallDelay) {
        state_.FallTimer = 0;
        if (engine_.PieceFits(engine_.PieceX, engine_.PieceY - 1, engine_.CurShape)) {
            PlayIfSoundOn("move");
            engine_.StepDown();
            state_.LockCount = 0;
        } else {
            // The piece locks only on the second failed step in a row, which leaves one more
            // FallDelay to slide it; a successful step resets the count.
            ++state_.LockCount;
            if (state_.LockCount > 1) ClearRowOrSpawn(engine_.LockPiece());
        }
    }

    const PlayfieldView& view = DrawPlayfield();
    // After a lock the state has left Playing and the piece is already written into the well, so
    // it is not drawn again.
    if (state_.GameState == Playing) services_.painter.DrawFallingPiece(view);
    services_.display.PresentFrame();
}

void Game::RowClearBlock() {
    ++state_.ClearTicks;
    // The row is removed on the tick that takes ClearTicks past 10, and is shown dimmed until
    // then.
    if (state_.ClearTicks > 10) {
        engine_.RemoveRow(state_.FullRow);
        PlayIfSoundOn("row");
        ++state_.Score;
        // Score counts removed rows, so rows 22, 44 and so on end the level. The return skips
        // drawing, and GameTimerTimer shows the message from the next tick.
        if (state_.Score % 22 == 0) {
            state_.GameState = LevelEnd;
            return;
        }
        // Another full row may still be in the well; clearing it starts another removal.
        ClearRowOrSpawn(engine_.FindFullRow());
    }
    DrawPlayfield();
    services_.display.PresentFrame();
}

void Game::SpawnBlock() {
    state_.FallTimer = 0;
    const bool fits = engine_.NewPiece(services_.random);
    // Playing is set before EndGame, so the state EndGame sets is the one that stays.
    state_.GameState = Playing;
    if (!fits) EndGame();
    DrawPlayfield();
    services_.display.PresentFrame();
}

}  // namespace velmora
