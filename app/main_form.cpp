#include "app/main_form.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "app/error_box.h"
#include "app/strip_hint.h"
#include "media/assets/asset_catalogue.h"
#include "media/assets/wave_collection.h"
#include "media/display/sdl_window_target.h"
#include "media/input/sdl_key_translation.h"
#include "media/sound/dx_sound.h"
#include "media/sound/dx_wave_list.h"

namespace velmora {
namespace {

constexpr int SurfaceWidth = 800;
constexpr int SurfaceHeight = 600;
constexpr int ClientHeight = ToolBarHeight + SurfaceHeight;

const char* const WebAddress = VELMORA_WEB_ADDRESS;
const char* const WebHost = VELMORA_WEB_HOST;

SDL_Surface* SurfaceFromGlyph(const Glyph& glyph) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(glyph.Rgba.data()), glyph.Width,
                                              glyph.Height, 32, glyph.Width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

// Whether a window of the main window's size at (left, top) would show on some display.
bool OnSomeDisplay(int left, int top) {
    const SDL_Rect window{left, top, SurfaceWidth, ClientHeight};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&window, &bounds, &overlap)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TMainForm::TMainForm()
    : dxSound_(std::make_unique<TDXSound>()),
      dxWaveList_(std::make_unique<TDXWaveList>(*dxSound_, BuiltInWaves())),
      store_(
          CurrentUserSettingsStore([this](const std::string& problem) { ReportError(problem); })),
      renderer_(dxDraw_, game_, random_, PhotoImageList(), KorveltImageList()),
      game_(GameServices{dxDraw_, renderer_, dxInput_, *dxWaveList_, gameTimer_, random_, store_,
                         *this}) {
    window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               SurfaceWidth, ClientHeight, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) throw std::runtime_error(SDL_GetError());
    // The sound device opens while the window is made; only a broken program is an error.
    dxSound_->AutoInitialize();
    if (SDL_Surface* icon = SurfaceFromGlyph(ProgramIcon())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    inputHost_.SetMainWindow(window_);
    dxDraw_.BindImageList(PhotoImageList());
    dxDraw_.BindImageList(KorveltImageList());
    dxDraw_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    AttachSdlWindow(dxDraw_, window_);
    gameTimer_.SetEnabled(false);
    gameTimer_.OnTimer = [this](TDXTimer&, int) { game_.GameTimerTimer(); };
}

TMainForm::~TMainForm() {
    gameTimer_.SetEnabled(false);
    dxDraw_.ReleaseDisplay();
    if (hintWindow_ != nullptr) SDL_DestroyWindow(hintWindow_);
    if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void TMainForm::ReportError(const std::string& message) {
    if (quitFromOutside_) {
        std::fprintf(stderr, "Velmora: %s\n", message.c_str());
        return;
    }
    // The box runs a loop of its own: no tick fires until it is dismissed.
    ShowErrorBox(window_, message);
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
    random_.Seed(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    game_.SoundOn = true;
    game_.Paused = false;
    // A value the store cannot read is reported, and start-up goes on with what it has: a
    // window that shows nothing would be worse than a missing high score.
    Guarded([this] { LoadHighScore(); });
    Guarded([this] { LoadSettings(); });
    SDL_SetWindowSize(window_, SurfaceWidth, ClientHeight);
    toolBar_.SetGlyph(ToolButtonId::Start, &ButtonGlyphImage(ButtonGlyph::Start));
    toolBar_.SetGlyph(ToolButtonId::FullScreen, &ButtonGlyphImage(ButtonGlyph::FullScreen));
    toolBar_.SetGlyph(ToolButtonId::Help, &ButtonGlyphImage(ButtonGlyph::Help));
    toolBar_.SetGlyph(ToolButtonId::Exit, &ButtonGlyphImage(ButtonGlyph::Exit));
    SetPauseGlyph(0);
    SetSoundGlyph(game_.SoundOn ? 2 : 3);
    FillTitleSprites(game_.TitleSprites, random_);
    try {
        dxDraw_.InitDisplay();
    } catch (const std::exception& e) {
        // The rest of the creation is skipped; a new game switches the timer on.
        ReportError(e.what());
        return;
    }
    game_.engine.GameState = Title;
    game_.HelpTicks = 120;
    game_.WebLink.LinkText = WebHost;
    game_.WebLink.LinkGlow = 160;
    game_.WebLink.LinkGlowStep = 5;
    game_.WebLink.LinkShown = true;
    game_.WebLink.LinkHover = false;
    dxDraw_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    gameTimer_.SetEnabled(true);
}

void TMainForm::LoadHighScore() {
    int32_t hiScore = game_.engine.HiScore;
    store_.LoadHighScore(hiScore);
    game_.engine.HiScore = hiScore;
}

void TMainForm::LoadSettings() {
    std::optional<int32_t> winLeft;
    std::optional<int32_t> winTop;
    auto place = [&] {
        if (!winLeft && !winTop) return;
        int x = 0;
        int y = 0;
        OuterFramePosition(x, y);
        PlaceWindow(winLeft.value_or(x), winTop.value_or(y));
    };
    try {
        store_.LoadSettings(game_.SoundOn, winLeft, winTop);
    } catch (...) {
        // Whatever was read before an error still counts.
        place();
        throw;
    }
    place();
}

void TMainForm::SaveSettings() {
    int left = 0;
    int top = 0;
    OuterFramePosition(left, top);
    store_.SaveSettings(game_.SoundOn, game_.FullScreen, left, top);
}

void TMainForm::PlaceWindow(int left, int top) {
    // A position on no display (a monitor since unplugged) would leave the window unseen;
    // the system's default place serves better. Any position on a display is applied as is.
    if (!OnSomeDisplay(left, top)) return;
    int borderTop = 0;
    int borderLeft = 0;
    SDL_GetWindowBordersSize(window_, &borderTop, &borderLeft, nullptr, nullptr);
    SDL_SetWindowPosition(window_, left + borderLeft, top + borderTop);
}

void TMainForm::OuterFramePosition(int& left, int& top) {
    SDL_GetWindowPosition(window_, &left, &top);
    int borderTop = 0;
    int borderLeft = 0;
    if (SDL_GetWindowBordersSize(window_, &borderTop, &borderLeft, nullptr, nullptr) == 0) {
        left -= borderLeft;
        top -= borderTop;
    }
}

void TMainForm::Show() {
    SDL_ShowWindow(window_);
    PaintToolBar();
}

void TMainForm::Run() {
    Show();
    while (!closing_)
        RunOnce(-1);
    SDL_HideWindow(window_);
}

void TMainForm::RunOnce(int longestWait) {
    // Sleep in the event wait until the next tick or hint is due.
    int timeout = longestWait;
    if (const auto due = gameTimer_.MillisecondsUntilDue()) {
        timeout = timeout < 0 ? static_cast<int>(*due) : std::min(timeout, static_cast<int>(*due));
    }
    const int hint = toolBar_.MillisecondsUntilHint(SDL_GetTicks());
    if (hint >= 0) timeout = timeout < 0 ? hint : std::min(timeout, hint);
    SDL_Event event;
    const bool got =
        timeout < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, timeout) == 1;
    if (got) {
        HandleEvent(event);
        while (!closing_ && SDL_PollEvent(&event) == 1)
            HandleEvent(event);
    }
    if (closing_) return;
    Guarded([this] { gameTimer_.Poll(); });
    if (toolBar_.Poll(SDL_GetTicks())) UpdateHint();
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
            if (event.window.windowID != SDL_GetWindowID(window_)) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    FormCloseQuery();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    gameTimer_.Activate();
                    Guarded([this] { AppActivate(); });
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    gameTimer_.Deactivate();
                    AppDeactivate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    PaintToolBar();
                    dxDraw_.Repaint();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    if (toolBar_.MouseLeave()) {
                        PaintToolBar();
                        UpdateHint();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(event.key);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            break;
        default:
            break;
    }
}

void TMainForm::HandleKeyDown(const SDL_KeyboardEvent& key) {
    const uint16_t code = VirtualKeyForKeyEvent(key.keysym.sym, key.keysym.scancode);
    if (code == 0) return;
    ShiftState shift = ShiftStateFromModifiers(key.keysym.mod);
    // A modifier key is itself held while it goes down.
    if (code == vk::Shift) shift.shift = true;
    if (code == vk::Control) shift.ctrl = true;
    if (code == vk::Menu) shift.alt = true;
    RunCommand([&] { game_.FormKeyDown(code, shift); });
    // The system's close command, where no window manager handles it first.
    if (code == vk::Function(4) && shift.alt) FormCloseQuery();
}

template <typename Command>
void TMainForm::RunCommand(Command command) {
    const bool wasFullScreen = game_.FullScreen;
    try {
        command();
    } catch (const std::exception& e) {
        ReportError(e.what());
        // A failed switch to full screen goes straight back to the window, timer on,
        // instead of leaving a borderless window with nothing in it.
        if (!wasFullScreen && game_.FullScreen) Guarded([this] { game_.ToggleFullScreen(); });
    }
}

void TMainForm::ToggleFullScreen() {
    RunCommand([this] { game_.ToggleFullScreen(); });
}

void TMainForm::HandleMouseMotion(int x, int y) {
    if (toolBar_.MouseMove(x, y, SDL_GetTicks())) {
        PaintToolBar();
        UpdateHint();
    }
    int sx = 0;
    int sy = 0;
    if (dxDraw_.ClientToSurface(x, y, sx, sy)) {
        DXDrawMouseMove(sx, sy);
    } else {
        DXDrawMouseMove(-1, -1);
    }
}

void TMainForm::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        if (toolBar_.Visible() && button.y < ToolBarHeight) {
            if (toolBar_.MouseDown(button.x, button.y)) {
                PaintToolBar();
                UpdateHint();
            }
            return;
        }
        int sx = 0;
        int sy = 0;
        if (dxDraw_.ClientToSurface(button.x, button.y, sx, sy)) DXDrawMouseDown(sx, sy);
        return;
    }
    ToolButtonId clicked{};
    const bool click = toolBar_.MouseUp(button.x, button.y, clicked);
    PaintToolBar();
    if (click) ToolButtonClick(clicked);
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
}

void TMainForm::DXDrawMouseMove(int x, int y) {
    const bool over = game_.WebLink.Contains(x, y);
    game_.WebLink.LinkHover = over;
    if (!game_.FullScreen) SetPointer(over ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
}

void TMainForm::DXDrawMouseDown(int x, int y) {
    // The outcome of the request is of no concern to the game.
    if (game_.WebLink.Contains(x, y)) SDL_OpenURL(WebAddress);
}

void TMainForm::SetPointer(SDL_SystemCursor shape) {
    if (cursor_ != nullptr && shape == cursorShape_) return;
    SDL_Cursor* cursor = SDL_CreateSystemCursor(shape);
    if (cursor == nullptr) return;
    SDL_SetCursor(cursor);
    if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
    cursor_ = cursor;
    cursorShape_ = shape;
}

void TMainForm::AppActivate() {
    if (!game_.FullScreen) return;
    dxDraw_.SetBounds(0, 0, SurfaceWidth, SurfaceHeight);
    dxDraw_.InitDisplay();
}

void TMainForm::AppDeactivate() {
    if (game_.FullScreen) dxDraw_.ReleaseDisplay();
}

void TMainForm::FormCloseQuery() {
    // A store error is reported, but never keeps the window open: the player asked to go.
    if (game_.engine.Score > game_.engine.HiScore) {
        game_.engine.HiScore = game_.engine.Score;
        Guarded([this] { store_.SaveHighScore(game_.engine.HiScore); });
    }
    if (game_.FullScreen) {
        ToggleFullScreen();
    } else {
        Guarded([this] { SaveSettings(); });
    }
    closing_ = true;
}

void TMainForm::SetPauseGlyph(int image) {
    toolBar_.SetGlyph(ToolButtonId::Pause, &GlImage(image));
    PaintToolBar();
}

void TMainForm::SetSoundGlyph(int image) {
    toolBar_.SetGlyph(ToolButtonId::Sound, &GlImage(image));
    PaintToolBar();
}

void TMainForm::SwitchDisplayMode(bool fullScreen) {
    if (fullScreen) {
        SDL_GetWindowPosition(window_, &savedLeft_, &savedTop_);
        placementRecorded_ = true;
        dxDraw_.ReleaseDisplay();
        toolBar_.SetVisible(false);
        UpdateHint();
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_ShowCursor(SDL_DISABLE);
        dxDraw_.SetOptions(
            static_cast<TDXDrawOptions>(dxDraw_.Options() | OptionBit(doFullScreen)));
        dxDraw_.SetBounds(0, 0, SurfaceWidth, SurfaceHeight);
        dxDraw_.InitDisplay();
        return;
    }
    dxDraw_.ReleaseDisplay();
    SDL_SetWindowBordered(window_, SDL_TRUE);
    toolBar_.SetVisible(true);
    SDL_SetWindowSize(window_, SurfaceWidth, ClientHeight);
    if (placementRecorded_) {
        SDL_SetWindowPosition(window_, savedLeft_, savedTop_);
        placementRecorded_ = false;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SetPointer(SDL_SYSTEM_CURSOR_ARROW);
    dxDraw_.SetOptions(static_cast<TDXDrawOptions>(dxDraw_.Options() & ~OptionBit(doFullScreen)));
    dxDraw_.SetBounds(0, ToolBarHeight, SurfaceWidth, SurfaceHeight);
    dxDraw_.InitDisplay();
    PaintToolBar();
}

void TMainForm::PaintToolBar() {
    if (!toolBar_.Visible() || window_ == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    toolBar_.Paint(surface);
    if (!HintWindowsWork()) PaintHintInStrip(toolBar_, surface, HintRun());
    const SDL_Rect strip{0, 0, surface->w, ToolBarHeight};
    SDL_UpdateWindowSurfaceRects(window_, &strip, 1);
}

void TMainForm::UpdateHint() {
    // The hint is a small window of its own over the main window, so it never touches the
    // drawing surface's frames.
    if (hintWindow_ != nullptr) {
        SDL_DestroyWindow(hintWindow_);
        hintWindow_ = nullptr;
    }
    if (!HintWindowsWork()) {
        PaintToolBar();
        return;
    }
    if (!toolBar_.HintShown()) return;
    const TextRun& text = HintRun();
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    int px = 0;
    int py = 0;
    toolBar_.PointerPosition(px, py);
    hintWindow_ = SDL_CreateWindow("", wx + px, wy + py + 20, text.Width + 6, text.Height + 4,
                                   SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP |
                                       SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP);
    if (hintWindow_ == nullptr) return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(hintWindow_)) {
        toolBar_.PaintHint(surface, text);
        SDL_UpdateWindowSurface(hintWindow_);
    }
}

const TextRun& TMainForm::HintRun() {
    return hintText_.Run(TFont{"MS Sans Serif", 8, 0, 0}, toolBar_.HintText());
}

}  // namespace velmora
