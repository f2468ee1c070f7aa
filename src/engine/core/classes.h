#pragma once

namespace engine {

/// Makes this folder's classes known to templates and scripts.
void RegisterCoreClasses();

/// The part of it that describes vectors, colours and the like.
void RegisterMathClasses();

}  // namespace engine
