#pragma once

namespace velmora {

// Says once on standard error, for the whole run, that texts of the player's language are
// shown in English because no installed face has their characters (a language in a script
// such as Chinese, Japanese or Korean, with no font for it). Later calls say nothing.
void NoteEnglishFallback();

}  // namespace velmora
