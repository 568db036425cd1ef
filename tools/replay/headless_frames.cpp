#include "tools/replay/headless_frames.h"

#include <exception>

#include "media/assets/asset_catalogue.h"
#include "media/display/dxdraw.h"
#include "render/frame_memo.h"
#include "render/game_renderer.h"

namespace velmora::replay {
namespace {

class HeadlessFrames final : public FrameTarget {
  public:
    HeadlessFrames()
        : renderer_(display_, PhotoImageList(), KorveltImageList()), memo_(renderer_, display_) {
        display_.BindImageList(PhotoImageList());
        display_.BindImageList(KorveltImageList());
        display_.InitDisplay();
    }

    // Unchanged frames are left out as in the game, so a dump shows what the window would.
    FramePainter& painter() override { return memo_; }
    DisplayPort& display() override { return memo_; }

    std::string WriteFrame(const std::string& path) override {
        try {
            display_.WritePpm(path);
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

  private:
    TDXDraw display_;
    GameRenderer renderer_;
    FrameMemo memo_;
};

}  // namespace

std::unique_ptr<FrameTarget> MakeHeadlessFrames() {
    return std::make_unique<HeadlessFrames>();
}

}  // namespace velmora::replay
