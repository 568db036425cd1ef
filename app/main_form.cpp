#include "app/main_form.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "app/error_box.h"
#include "app/store/reason_text.h"
#include "app/store/settings_file_path.h"
#include "game/screen_geometry.h"
#include "media/assets/asset_catalogue.h"
#include "media/assets/wave_collection.h"
#include "media/display/sdl_window_target.h"
#include "media/input/sdl_key_translation.h"
#include "media/sound/dx_sound.h"
#include "media/sound/dx_wave_list.h"

namespace velmora {
namespace {

const char* const WebHost = VELMORA_WEB_HOST;

SDL_Surface* SurfaceFromGlyph(const Glyph& glyph) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(glyph.Rgba.data()), glyph.Width,
                                              glyph.Height, 32, glyph.Width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

TMainForm::TMainForm(Platform& platform)
    : platform_(platform),
      dxSound_(std::make_unique<TDXSound>()),
      dxWaveList_(std::make_unique<TDXWaveList>(*dxSound_, BuiltInWaves())),
      store_(
          CurrentUserSettingsStore([this](const std::string& problem) { ReportError(problem); })),
      renderer_(dxDraw_, PhotoImageList(), KorveltImageList()),
      game_(GameServices{dxDraw_, renderer_, dxInput_, *dxWaveList_, gameTimer_, random_, store_,
                         *this}) {
    window_.reset(SDL_CreateWindow("Velmora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   SurfaceWidth, ClientHeight, SDL_WINDOW_HIDDEN));
    if (!window_) throw std::runtime_error(SDL_GetError());
    chrome_.AttachWindow(window_.get());
    if (const SurfacePtr icon{SurfaceFromGlyph(ProgramIcon())}) {
        SDL_SetWindowIcon(window_.get(), icon.get());
    }
    inputHost_.SetMainWindow(window_.get());
    // Mappings for pads SDL does not know, beside the settings file.
    const std::string padProblem = inputHost_.LoadControllerMappings(
        (SettingsFilePath().parent_path() / "gamecontrollerdb.txt").string());
    if (!padProblem.empty()) std::fprintf(stderr, "Velmora: %s\n", padProblem.c_str());
    dxDraw_.BindImageList(PhotoImageList());
    dxDraw_.BindImageList(KorveltImageList());
    dxDraw_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    platform_.PrepareWindowSurface();
    AttachSdlWindow(dxDraw_, window_.get());
    modes_ = std::make_unique<WindowModes>(window_.get(), platform_.DesktopFor(window_.get()),
                                           dxDraw_, toolBar_, chrome_);
    chrome_.AttachModes(*modes_);
    pointer_.AttachModes(*modes_);
    gameTimer_.SetEnabled(false);
    gameTimer_.OnTimer = [this](TDXTimer&, int) {
        game_.GameTimerTimer();
        ForgetTapsUnlessRead();
        schedule_.TickRan();
    };
}

TMainForm::~TMainForm() {
    gameTimer_.SetEnabled(false);
    // The sound device's thread wakes a waiting event loop with a message to a window: it
    // ends before the windows go, so that no message is sent to a window already gone.
    dxSound_->Finalize();
    dxDraw_.ReleaseDisplay();
}

void TMainForm::ReportError(const std::string& message) {
    if (quitFromOutside_ || displayLost_) {
        std::fprintf(stderr, "%s\n", ProgramLine(message).c_str());
        return;
    }
    // The box runs a loop of its own: no tick fires until it is dismissed.
    ShowErrorBox(platform_, window_.get(), message);
}

template <typename Handler>
void TMainForm::Guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

void TMainForm::FormCreate() {
    const auto now =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    random_.Seed(static_cast<uint32_t>(now ^ (now >> 32)));
    // A value the store cannot read is reported, and start-up goes on with what it has: a
    // window that shows nothing would be worse than a missing high score.
    Guarded([this] { LoadHighScore(); });
    Guarded([this] { LoadSettings(); });
    SDL_SetWindowSize(window_.get(), SurfaceWidth * modes_->Zoom(), ClientHeight * modes_->Zoom());
    toolBar_.SetGlyph(ToolButtonId::Start, &ButtonGlyphImage(ButtonGlyph::Start));
    toolBar_.SetGlyph(ToolButtonId::FullScreen, &ButtonGlyphImage(ButtonGlyph::FullScreen));
    toolBar_.SetGlyph(ToolButtonId::Help, &ButtonGlyphImage(ButtonGlyph::Help));
    toolBar_.SetGlyph(ToolButtonId::Exit, &ButtonGlyphImage(ButtonGlyph::Exit));
    SetPauseGlyph(0);
    SetSoundGlyph(game_.state().SoundOn ? 2 : 3);
    game_.StartTitle(WebHost);
    try {
        dxDraw_.InitDisplay();
    } catch (const std::exception& e) {
        // The rest of the creation is skipped; a new game switches the timer on.
        ReportError(e.what());
        return;
    }
    dxDraw_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    gameTimer_.SetEnabled(true);
}

void TMainForm::LoadHighScore() {
    int32_t hiScore = game_.state().HiScore;
    store_.LoadHighScore(hiScore);
    game_.SetHiScore(hiScore);
}

void TMainForm::LoadSettings() {
    std::optional<int32_t> zoom;
    Guarded([&] { store_.LoadZoom(zoom); });
    modes_->ChooseZoom(zoom);
    std::optional<int32_t> winLeft;
    std::optional<int32_t> winTop;
    auto place = [&] {
        // Only a driver that can set a position gets one; elsewhere the stored values wait.
        if ((!winLeft && !winTop) || !modes_->PlacesWindows()) return;
        int x = 0;
        int y = 0;
        modes_->OuterFramePosition(x, y);
        modes_->PlaceWindow(winLeft.value_or(x), winTop.value_or(y));
    };
    bool soundOn = game_.state().SoundOn;
    try {
        store_.LoadSettings(soundOn, winLeft, winTop);
    } catch (...) {
        // Whatever was read before an error still counts.
        game_.SetSoundOn(soundOn);
        place();
        throw;
    }
    game_.SetSoundOn(soundOn);
    place();
}

void TMainForm::SaveSettings() {
    // The place where the window last stood windowed, also from full screen; a desktop that
    // tells no places (Wayland) would store a made-up one, so none is stored there.
    int left = 0;
    int top = 0;
    const bool placed = modes_->WindowedPlace(left, top);
    store_.SaveSettings(game_.state().SoundOn, !placed, left, top);
    store_.SaveZoom(modes_->Zoom());
}

void TMainForm::Show() {
    SDL_ShowWindow(window_.get());
    modes_->Shown();
    chrome_.PaintToolBar();
}

void TMainForm::Run() {
    Show();
    // The sound output opens once the window is up, in the wait for the first tick: no sound
    // comes before it, and connecting to a sound server takes tens of milliseconds.
    dxSound_->AutoInitialize();
    platform_.RunLoop(*this);
}

void TMainForm::Finish() {
    modes_->Closing();
    SDL_HideWindow(window_.get());
}

void TMainForm::RunOnce(int longestWait) {
    // Sleep in the event wait until the next tick, hint, settling of the window's place or
    // closing of a resting sound output is due.
    const int timeout = schedule_.WaitLimit(
        longestWait, {toolBar_.MillisecondsUntilHint(SDL_GetTicks()), modes_->SettlePlacement(),
                      dxSound_->MillisecondsUntilClose()});
    SDL_Event event;
    const bool got =
        timeout < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, timeout) == 1;
    schedule_.PassDueQuietTicks();
    if (got) {
        schedule_.EventCame();
        HandleEvent(event);
        while (!closing_ && SDL_PollEvent(&event) == 1)
            HandleEvent(event);
    }
    if (closing_) return;
    // The sound device rests while nothing plays, and closes after a long rest; the end of the
    // last sound wakes this wait.
    dxSound_->RestWhenSilent();
    Guarded([this] { schedule_.PollTick(); });
    if (toolBar_.Poll(SDL_GetTicks())) chrome_.UpdateHint();
}

void TMainForm::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // A close asked from outside (SIGTERM, SIGINT, a hang-up): nobody may be there
            // to dismiss a box, so its errors go to stderr only.
            quitFromOutside_ = true;
            FormCloseQuery();
            break;
        case SDL_WINDOWEVENT:
            // The hint window's own events are not the main window's.
            if (event.window.windowID != SDL_GetWindowID(window_.get())) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    FormCloseQuery();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Pad presses made in the background wait in the system: dropped here.
                    dxInput_.ForgetTaps();
                    gameTimer_.Activate();
                    Guarded([this] { AppActivate(); });
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    keys_.Flush([this](const SDL_KeyboardEvent& k) { DeliverKey(k); });
                    gameTimer_.Deactivate();
                    dxInput_.ForgetTaps();
                    AppDeactivate();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    modes_->ClientResized(event.window.data1, event.window.data2);
                    [[fallthrough]];
                case SDL_WINDOWEVENT_EXPOSED:
                    chrome_.PaintToolBar();
                    dxDraw_.Repaint();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (toolBar_.MouseLeave()) {
                        chrome_.PaintToolBar();
                        chrome_.UpdateHint();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(event.key);
            break;
        case SDL_KEYUP:
            HandleKeyUp(event.key);
            break;
        case SDL_MOUSEMOTION:
            pointer_.Moved(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto clicked = pointer_.Button(event.button)) ToolButtonClick(*clicked);
            break;
        default:
            break;
    }
}

void TMainForm::HandleKeyDown(const SDL_KeyboardEvent& key) {
    // A key may make a sound at the next tick: a sound output closed in a long silence opens
    // meanwhile, so the sound starts as soon as after a short one.
    if (game_.state().SoundOn) dxSound_->OpenAhead();
    const int zoomStep = keys_.KeyDown(key, [this](const SDL_KeyboardEvent& k) { DeliverKey(k); });
    if (zoomStep != 0) Guarded([&] { modes_->StepZoom(zoomStep); });
}

void TMainForm::HandleKeyUp(const SDL_KeyboardEvent& key) {
    keys_.KeyUp(key, [this](const SDL_KeyboardEvent& k) { DeliverKey(k); });
}

void TMainForm::DeliverKey(const SDL_KeyboardEvent& key) {
    // A key with no code of its own comes as 0, which no row of the key table names: it
    // still does what any other key does.
    const uint16_t code = VirtualKeyForKeyEvent(key.keysym.sym, key.keysym.scancode);
    ShiftState shift = ShiftStateFromModifiers(key.keysym.mod);
    // A modifier key is itself held while it goes down.
    if (code == vk::Shift) shift.shift = true;
    if (code == vk::Control) shift.ctrl = true;
    if (code == vk::Menu) shift.alt = true;
    // Checked before the key acts: a key that closes help or a message is no tap for later,
    // nor is one pressed with Alt (Alt+Enter switches the display; it does not drop).
    if (key.repeat == 0 && !shift.alt && PieceKeysRead()) dxInput_.KeyPressed(code);
    RunCommand([&] { game_.FormKeyDown(code, shift); });
    ForgetTapsUnlessRead();
    // The system's close command, where no window manager handles it first.
    if (code == vk::Function(4) && shift.alt) FormCloseQuery();
}

template <typename Command>
void TMainForm::RunCommand(Command command) {
    const bool wasFullScreen = game_.state().FullScreen;
    try {
        command();
    } catch (const std::exception& e) {
        ReportError(e.what());
        // A failed switch to full screen goes straight back to the window, timer on,
        // instead of leaving a borderless window with nothing in it.
        if (!wasFullScreen && game_.state().FullScreen)
            Guarded([this] { game_.ToggleFullScreen(); });
    }
}

void TMainForm::ToggleFullScreen() {
    RunCommand([this] { game_.ToggleFullScreen(); });
}

void TMainForm::ToolButtonClick(ToolButtonId id) {
    switch (id) {
        case ToolButtonId::Start:
            game_.StartButtonClick();
            break;
        case ToolButtonId::Pause:
            game_.PauseButtonClick();
            break;
        case ToolButtonId::FullScreen:
            ToggleFullScreen();
            break;
        case ToolButtonId::Sound:
            game_.SoundButtonClick();
            break;
        case ToolButtonId::Help:
            game_.HelpButtonClick();
            break;
        case ToolButtonId::Exit:
            FormCloseQuery();
            break;
    }
    ForgetTapsUnlessRead();
}

bool TMainForm::PieceKeysRead() const {
    return game_.state().GameState == Playing && !game_.state().Paused && gameTimer_.Enabled() &&
           SDL_GetKeyboardFocus() == window_.get();
}

void TMainForm::ForgetTapsUnlessRead() {
    const bool read = PieceKeysRead();
    // Pad presses wait in the system until the pads are read, so those made while nothing
    // read them are dropped when reading starts again.
    if (!read || !tapsRead_) dxInput_.ForgetTaps();
    tapsRead_ = read;
}

void TMainForm::AppActivate() {
    if (game_.state().FullScreen) modes_->Activate();
}

void TMainForm::AppDeactivate() {
    if (game_.state().FullScreen) modes_->Deactivate();
}

void TMainForm::FormCloseQuery() {
    // A store error is reported, but never keeps the window open: the player asked to go.
    Guarded([this] { game_.KeepBestScore(); });
    // Back to the window first, so that a store error's box shows over the desktop; the
    // place stored is the one the window stood at before full screen.
    if (game_.state().FullScreen) ToggleFullScreen();
    Guarded([this] { SaveSettings(); });
    closing_ = true;
}

void TMainForm::SaveForLostDisplay() {
    displayLost_ = true;
    Guarded([this] { game_.KeepBestScore(); });
    // Nothing more is asked of the display: the window's last place is known without it.
    modes_->Closing();
    Guarded([this] { SaveSettings(); });
    closing_ = true;
}

void TMainForm::SetPauseGlyph(int image) {
    toolBar_.SetGlyph(ToolButtonId::Pause, &GlImage(image));
    chrome_.PaintToolBar();
}

void TMainForm::SetSoundGlyph(int image) {
    toolBar_.SetGlyph(ToolButtonId::Sound, &GlImage(image));
    chrome_.PaintToolBar();
}

void TMainForm::SwitchDisplayMode(bool fullScreen) {
    if (fullScreen) {
        modes_->EnterFullScreen();
    } else {
        modes_->LeaveFullScreen();
    }
}

}  // namespace velmora
