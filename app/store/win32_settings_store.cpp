#include <memory>

#include "app/store/settings_store.h"
#include "app/store/win32_registry.h"

namespace velmora {

// Windows keeps the settings in the user's own registry; problems of the store are errors of
// its operations, so nothing is left to report.
SettingsStore CurrentUserSettingsStore(StoreProblemReport /*report*/) {
    return SettingsStore([] { return std::make_unique<Win32Registry>(); });
}

}  // namespace velmora
