#pragma once

namespace playpen {

/// Sets, for the running runtime, every hook through which a folder reaches one that is built on it.
void Wire();

}  // namespace playpen
