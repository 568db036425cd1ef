/*
 * Builds the settings store on a file. Every registry the factory makes is a new FileRegistry on
 * the same file and settings key, and all share one report that passes each distinct message on
 * only once, so a file that stays unusable is not reported at every open.
 */
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/store/settings_file_path.h"
#include "app/store/settings_key.h"
#include "app/store/settings_store.h"

namespace velmora {

RegistryFactory SettingsFileRegistries(std::filesystem::path file, StoreProblemReport report,
                                       std::chrono::milliseconds lockWait) {
    // Shared so every copy of once, and every registry holding one, records into the same set.
    auto reported = std::make_shared<std::set<std::string>>();
    StoreProblemReport once = [report = std::move(report), reported](const std::string& message) {
        // insert's second is false for a message already reported, which is then dropped.
        if (!reported->insert(message).second) return;
        (report ? report : ReportStoreProblemToStderr)(message);
    };
    return [file = std::move(file), once = std::move(once), lockWait] {
        return std::make_unique<FileRegistry>(file, std::string(SettingsKey), once, lockWait);
    };
}

SettingsStore CurrentUserSettingsStore(StoreProblemReport report) {
    return SettingsStore(SettingsFileRegistries(SettingsFilePath(), std::move(report)));
}

}  // namespace velmora
