// Saves to a settings file over and over, as the game does at start-up and at close, for
// the kill loop (kill_loop.sh), which kills it at random moments and looks at what is left.
// Usage: velmora_store_saver FILE ROUNDS (0: only the start-up loads).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/store/settings_store.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE ROUNDS\n", argv[0]);
        return 2;
    }
    velmora::SettingsStore store(velmora::SettingsFileRegistries(argv[1]));
    const long rounds = std::strtol(argv[2], nullptr, 10);
    try {
        int32_t hiScore = 0;
        bool soundOn = true;
        std::optional<int32_t> left, top;
        store.LoadHighScore(hiScore);
        store.LoadSettings(soundOn, left, top);
        for (long i = 1; i <= rounds; ++i) {
            store.SaveHighScore(hiScore + static_cast<int32_t>(i));
            store.SaveSettings(i % 2 == 0, false, static_cast<int32_t>(i),
                               -static_cast<int32_t>(i));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
