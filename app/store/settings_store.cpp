/*
 * Runs each settings operation on a freshly made Registry, with the settings key open only while
 * that operation runs. WithOpenKey builds the registry from the factory, opens the key through
 * OpenedKey and hands the registry to the operation's lambda. A null registry or a key that does
 * not open ends the operation without error. Loads may create the key and saves never do. A store
 * error is rethrown unless its non-empty detail was already recorded in raisedCauses_, which lives
 * as long as the store.
 */
#include "app/store/settings_store.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/store/registry_error.h"
#include "app/store/settings_key.h"

namespace velmora {
namespace {

// The key opened for one operation, closed when the operation leaves, however it leaves.
class OpenedKey {
  public:
    // Opening in the initializer lets open_ record whether CloseKey is owed; copies are deleted so
    // the key is closed at most once.
    OpenedKey(Registry& registry, bool canCreate)
        : registry_(registry), open_(registry.OpenKey(SettingsKey, canCreate)) {}
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    ~OpenedKey() {
        if (open_) registry_.CloseKey();
    }
    explicit operator bool() const { return open_; }

  private:
    Registry& registry_;
    bool open_;
};

}  // namespace

SettingsStore::SettingsStore(RegistryFactory newRegistry) : newRegistry_(std::move(newRegistry)) {}

template <typename Operation>
void SettingsStore::WithOpenKey(bool canCreate, Operation operation) {
    try {
        const std::unique_ptr<Registry> registry = newRegistry_();
        if (!registry) return;
        // Declared after `registry`, so it is destroyed first: the key closes before the registry
        // object is released, also when the operation throws.
        const OpenedKey key(*registry, canCreate);
        if (!key) return;
        operation(*registry);
    } catch (const ERegistryException& e) {
        // An empty detail is always rethrown. Otherwise insert returns false for a cause already
        // recorded, and that error is swallowed.
        if (!e.detail().empty() && !raisedCauses_.insert(e.detail()).second) return;
        throw;
    }
}

void SettingsStore::LoadHighScore(int32_t& hiScore) {
    WithOpenKey(true, [&](Registry& registry) {
        if (registry.ValueExists(HiScoreValue)) {
            hiScore = registry.ReadInteger(HiScoreValue);
        } else {
            hiScore = 0;
            // Writing 0 makes the value present, so later loads read it instead of taking this
            // branch.
            registry.WriteInteger(HiScoreValue, 0);
        }
    });
}

void SettingsStore::LoadSettings(bool& soundOn, std::optional<int32_t>& winLeft,
                                 std::optional<int32_t>& winTop) {
    WithOpenKey(true, [&](Registry& registry) {
        if (registry.ValueExists(SoundValue)) soundOn = registry.ReadBool(SoundValue);
        if (registry.ValueExists(WinLeftValue)) winLeft = registry.ReadInteger(WinLeftValue);
        if (registry.ValueExists(WinTopValue)) winTop = registry.ReadInteger(WinTopValue);
    });
}

void SettingsStore::SaveHighScore(int32_t hiScore) {
    WithOpenKey(false, [&](Registry& registry) {
        // The stored value is compared and replaced inside one UpdateInteger call: with 120 stored
        // and 80 given, 120 stays; with nothing stored, 80 is written.
        registry.UpdateInteger(HiScoreValue, [hiScore](std::optional<int32_t> stored) {
            return stored ? std::max(*stored, hiScore) : hiScore;
        });
    });
}

void SettingsStore::SaveSettings(bool soundOn, bool fullScreen, int32_t winLeft, int32_t winTop) {
    WithOpenKey(false, [&](Registry& registry) {
        registry.WriteBool(SoundValue, soundOn);
        // In full screen the position is not written, so the last windowed position stays stored.
        if (!fullScreen) {
            registry.WriteInteger(WinLeftValue, winLeft);
            registry.WriteInteger(WinTopValue, winTop);
        }
    });
}

void SettingsStore::LoadZoom(std::optional<int32_t>& zoom) {
    WithOpenKey(true, [&](Registry& registry) {
        if (registry.ValueExists(ZoomValue)) zoom = registry.ReadInteger(ZoomValue);
    });
}

void SettingsStore::SaveZoom(int32_t zoom) {
    WithOpenKey(false, [&](Registry& registry) { registry.WriteInteger(ZoomValue, zoom); });
}

}  // namespace velmora
