#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/store/file_registry.h"
#include "app/store/registry.h"
#include "game/ports.h"

namespace velmora {

// Makes a fresh store object for one operation.
using RegistryFactory = std::function<std::unique_ptr<Registry>()>;

// The operations on the game's settings key (SettingsKey, values HiScore, Sound, WinLeft,
// WinTop, Zoom). Each makes its own store object, opens the key, does its work, closes
// the key and releases the object on every path, errors included; nothing stays open
// between operations. A key that cannot be opened or made is no error: the operation does
// nothing and its outputs keep their values. Errors of reads and writes
// (ERegistryException) reach the caller, each cause once per store: an error whose cause
// (file and reason) an earlier one of this store already named is not raised again, so the
// player hears of a full disk or a busy file once, not at every value.
class SettingsStore final : public HighScoreStore {
  public:
    explicit SettingsStore(RegistryFactory newRegistry);

    // Makes the key when missing. `hiScore` := "HiScore"; when that value is missing,
    // `hiScore` := 0 and 0 is written.
    void LoadHighScore(int32_t& hiScore);
    // Makes the key when missing. `soundOn` := "Sound" read as a Boolean, `winLeft` :=
    // "WinLeft", `winTop` := "WinTop", each only when that value is present. Each output is
    // set as soon as its value is read, so after an error those read before still hold.
    void LoadSettings(bool& soundOn, std::optional<int32_t>& winLeft,
                      std::optional<int32_t>& winTop);
    // When the key exists (never making it): "HiScore" := the larger of `hiScore` and the
    // value stored now, under one lock, so a copy of the game that saved a lower score last
    // never lowers another's.
    void SaveHighScore(int32_t hiScore) override;
    // When the key exists (never making it): writes "Sound" as 1 or 0 and, unless
    // `fullScreen`, "WinLeft" and then "WinTop".
    void SaveSettings(bool soundOn, bool fullScreen, int32_t winLeft, int32_t winTop);
    // "Zoom", the window's zoom: read when present (making the key when missing), written
    // when the key exists.
    void LoadZoom(std::optional<int32_t>& zoom);
    void SaveZoom(int32_t zoom);

  private:
    // Makes a registry, opens the settings key (creating it when `canCreate`), runs the
    // operation on it and closes the key, however the operation leaves. Nothing runs when the
    // key cannot be opened; a store error is raised once for each cause.
    template <typename Operation>
    void WithOpenKey(bool canCreate, Operation operation);

    RegistryFactory newRegistry_;
    std::set<std::string> raisedCauses_;
};

// Store objects over the settings file `file` (FileRegistry), each waiting at most
// `lockWait` for another writer. A problem with the file goes to `report` (standard error
// when empty) once per run, so the loads at start-up do not report the same broken file
// twice.
RegistryFactory SettingsFileRegistries(std::filesystem::path file, StoreProblemReport report = {},
                                       std::chrono::milliseconds lockWait = LockWaitLimit);

// The current user's store, in the file SettingsFilePath() names now.
SettingsStore CurrentUserSettingsStore(StoreProblemReport report = {});

}  // namespace velmora
