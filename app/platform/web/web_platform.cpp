#include "app/platform/web/web_platform.h"

#include <emscripten.h>

// The page's side (velmora-page.js): its message box, and what it shows once the game ended.
EM_JS(void, velmora_show_box, (const char* caption, const char* text),
      { Module.velmoraShowBox(UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(void, velmora_ended, (), { Module.velmoraEnded(); });

namespace velmora {

Platform& ThisPlatform() {
    static WebPlatform platform;
    return platform;
}

void WebPlatform::WatchSession(std::function<void()> saveWithoutDisplay) {
    saveWithoutDisplay_ = std::move(saveWithoutDisplay);
}

void WebPlatform::StopWatchingSession() {
    saveWithoutDisplay_ = nullptr;
}

void WebPlatform::PageLeft() {
    if (!saveWithoutDisplay_) return;
    const std::function<void()> save = std::move(saveWithoutDisplay_);
    saveWithoutDisplay_ = nullptr;
    save();
}

void WebPlatform::PrepareWindowSurface() {
    // SDL's canvas framebuffer is the plain one here; a renderer behind the surface would
    // only add a copy.
}

void WebPlatform::ShowBox(SDL_Window*, const std::string& caption, const std::string& text) {
    ++boxesOpen_;
    velmora_show_box(caption.c_str(), text.c_str());
}

void WebPlatform::BoxDismissed() {
    if (boxesOpen_ > 0) --boxesOpen_;
}

void WebPlatform::RunLoop(MainLoop& loop) {
    loop_ = &loop;
    // Every animation frame, one pass that waits for nothing: the game's timer says whether a
    // tick is due. This call does not come back; main's frame and what it holds stay.
    emscripten_set_main_loop_arg(&WebPlatform::Pass, this, 0, 1);
}

void WebPlatform::Pass(void* platform) {
    auto& self = *static_cast<WebPlatform*>(platform);
    if (self.boxesOpen_ > 0) return;
    self.loop_->RunOnce(0);
    if (!self.loop_->Closing()) return;
    emscripten_cancel_main_loop();
    self.StopWatchingSession();
    self.loop_->Finish();
    // The sound output and the page's handlers go with SDL; the page then says the game ended.
    SDL_Quit();
    velmora_ended();
}

}  // namespace velmora

// What the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_page_left() {
    static_cast<velmora::WebPlatform&>(velmora::ThisPlatform()).PageLeft();
}

EMSCRIPTEN_KEEPALIVE void velmora_box_dismissed() {
    static_cast<velmora::WebPlatform&>(velmora::ThisPlatform()).BoxDismissed();
}
}
