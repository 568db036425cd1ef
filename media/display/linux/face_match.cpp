#include <fontconfig/fontconfig.h>

#include "media/display/face_match.h"
#include "media/display/linux/font_config.h"

namespace velmora {

// Asks fontconfig for the nearest face of a family: a family the system lacks gets the face
// fontconfig substitutes for it, for the language as a desktop in that language gets it.
FontFile MatchFace(const std::string& family, bool bold, bool italic, std::string_view language) {
    FcConfig* config = GameFontConfig();
    if (config == nullptr) return {};
    FcPattern* pattern = FacePattern(config, family, bold, italic, language);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return {};
    FontFile face = ReadFontFile(match);
    FcPatternDestroy(match);
    return face;
}

// DejaVu from the path its Debian package installs it at, which the game's dependencies
// include.
std::string LastResortFile(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace velmora
