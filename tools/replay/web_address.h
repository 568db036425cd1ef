#pragma once

namespace velmora::replay {

// The web link's text as the game shows it: the maker's host name.
inline constexpr const char* WebLinkText = VELMORA_WEB_HOST;

}  // namespace velmora::replay
