/*
 * Parses the four embedded sounds into one collection, filled on the first BuiltInWaves call, then
 * gives their pages back.
 */
#include <string>

#include "media/assets/asset_loaders.h"
#include "media/assets/embedded_files.h"
#include "media/assets/wave_collection.h"

namespace velmora {

void AddBuiltInWaves(TWaveCollection& into) {
    for (const char* name : {"row", "Drop", "rotate", "move"}) {
        into.Add(name, LoadWave(EmbeddedFile("sounds/" + std::string(name) + ".wav")));
    }
    ReleaseEmbeddedPages();
}

const TWaveCollection& BuiltInWaves() {
    static TWaveCollection waves;
    // A static initializer runs the fill exactly once, even when several threads call at the same
    // time.
    static const bool filled = (AddBuiltInWaves(waves), true);
    (void)filled;
    return waves;
}

}  // namespace velmora
