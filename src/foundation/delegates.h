/*
 * Gives short names to the delegate types used for events and callbacks. They are aliases and not
 * new types, so ED_Void_I and ED_1Param<int> are the same type and can be exchanged freely.
 */
#pragma once

#include <string>

#include "engine/core/delegate.h"

namespace engine {
// The aliases only name this class, so a declaration is enough; code that uses the object's
// members needs its full header.
class GameObject;
}

namespace playpen {

// The shared shapes of events and callbacks.

using ED_Void = engine::Delegate<void()>;
using ED_Void_I = engine::Delegate<void(int)>;
using ED_Void_B = engine::Delegate<void(bool)>;
using ED_Void_F = engine::Delegate<void(float)>;
using ED_Void_S = engine::Delegate<void(std::string)>;
using ED_Bool_I = engine::Delegate<bool(int)>;
using ED_Void_Go = engine::Delegate<void(engine::Ref<engine::GameObject>)>;
using ED_Void_Go_I = engine::Delegate<void(engine::Ref<engine::GameObject>, int)>;

template <class P1>
using ED_1Param = engine::Delegate<void(P1)>;
template <class P1, class P2>
using ED_2Param = engine::Delegate<void(P1, P2)>;
template <class P1, class P2, class P3>
using ED_3Param = engine::Delegate<void(P1, P2, P3)>;
template <class P1, class P2, class P3, class P4>
using ED_4Param = engine::Delegate<void(P1, P2, P3, P4)>;

// The result type comes first here, before the parameters: ED_2Param_Return<bool, int, float> is a
// delegate that takes an int and a float and returns a bool.
template <class T>
using ED_0Param_Return = engine::Delegate<T()>;
template <class T, class P1>
using ED_1Param_Return = engine::Delegate<T(P1)>;
template <class T, class P1, class P2>
using ED_2Param_Return = engine::Delegate<T(P1, P2)>;
template <class T, class P1, class P2, class P3>
using ED_3Param_Return = engine::Delegate<T(P1, P2, P3)>;
template <class T, class P1, class P2, class P3, class P4>
using ED_4Param_Return = engine::Delegate<T(P1, P2, P3, P4)>;

}  // namespace playpen
