/*
 * Keeps the game's fontconfig configuration in a function-local static, built at the first
 * GameFontConfig call and destroyed with FcConfigDestroy at exit; it holds null when loading
 * fails.
 */
#include "media/display/font_config.h"

namespace velmora {
namespace {

struct FontconfigSession {
    FontconfigSession() : config(FcInitLoadConfigAndFonts()) {}
    ~FontconfigSession() {
        if (config != nullptr) FcConfigDestroy(config);
    }
    FontconfigSession(const FontconfigSession&) = delete;
    FontconfigSession& operator=(const FontconfigSession&) = delete;
    FcConfig* config;
};

}  // namespace

FcConfig* GameFontConfig() {
    static const FontconfigSession session;
    return session.config;
}

}  // namespace velmora
