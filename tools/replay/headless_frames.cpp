#include "tools/replay/headless_frames.h"

#include <exception>

#include "media/assets/asset_catalogue.h"
#include "media/display/dxdraw.h"
#include "media/display/headless_screen.h"
#include "render/game_renderer.h"

namespace velmora::replay {
namespace {

class HeadlessFrames final : public FrameTarget {
  public:
    HeadlessFrames() : renderer_(display_, PhotoImageList(), KorveltImageList()) {
        display_.AttachOutput(screen_);
        display_.BindImageList(PhotoImageList());
        display_.BindImageList(KorveltImageList());
        display_.InitDisplay();
    }

    // Only what changed is drawn and sent, as in the game, so a dump shows what the window
    // would.
    FramePainter& painter() override { return renderer_; }
    DisplayPort& display() override { return display_; }

    std::string WriteFrame(const std::string& path) override {
        try {
            screen_.WritePpm(path);
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

  private:
    HeadlessScreen screen_;
    TDXDraw display_;
    GameRenderer renderer_;
};

}  // namespace

std::unique_ptr<FrameTarget> MakeHeadlessFrames() {
    return std::make_unique<HeadlessFrames>();
}

}  // namespace velmora::replay
