#pragma once

namespace velmora {

// The drawing surface every frame is drawn on, whatever the window's zoom or the screen's
// mode, and the toolbar above it in a window. The window's client area holds both.
constexpr int SurfaceWidth = 800;
constexpr int SurfaceHeight = 600;
constexpr int ToolBarHeight = 29;
constexpr int ClientHeight = ToolBarHeight + SurfaceHeight;

}  // namespace velmora
