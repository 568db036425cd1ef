#include <memory>

#include "app/platform/windows/win32_registry.h"
#include "app/store/settings_store.h"

namespace velmora {

// Windows keeps the settings in the user's own registry; problems of the store are errors of
// its operations, so nothing is left to report.
SettingsStore CurrentUserSettingsStore(StoreProblemReport /*report*/) {
    return SettingsStore([] { return std::make_unique<Win32Registry>(); });
}

}  // namespace velmora
