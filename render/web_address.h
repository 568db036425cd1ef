#pragma once

namespace velmora {

// The maker's web address that the title and help screens link to, and its host name,
// which the link shows when the application has set no text of its own. Both come from the
// build setting VELMORA_WEB_ADDRESS.
inline constexpr const char* WebAddress = VELMORA_WEB_ADDRESS;
inline constexpr const char* WebHost = VELMORA_WEB_HOST;

}  // namespace velmora
