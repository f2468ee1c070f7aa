#pragma once

namespace engine {

/// Makes sure that an OpenGL ES 3 context is current on the main thread. Call it before any GL work; all
/// calls but the first are cheap. Throws when the machine cannot give one.
///
/// Framebuffer 0 is the screen: as large as `Screen` says, RGBA8 with 24 bits of depth and 8 of stencil. It
/// is off screen unless the runner has opened a window, and the runner presents it after each frame.
/// The context lasts as long as the process, so GL objects may be deleted at any time.
void RequireGlContext();

/// Whether anything has asked for the context yet.
bool HasGlContext();

}  // namespace engine
