#include "app/session_end.h"

#include <utility>

namespace velmora {

// Windows ends a session with WM_ENDSESSION, which SDL already turns into a quit event, and a
// lost display is no event a program sees: nothing to catch or watch here.
void CatchHangUp() {}

SessionEnd::SessionEnd() = default;

SessionEnd::~SessionEnd() = default;

void SessionEnd::SaveOnDisplayLoss(std::function<void()> save) {
    save = nullptr;
}

}  // namespace velmora
