/*
 * Reads, writes and calls members whose types are known at run time alone. Get, Set and Call work
 * on Any values and convert them; Read and Write work on raw pointers that must already have the
 * member's exact type. Call tries the overloads through TryCall, which falls back on DefaultFor
 * for arguments left out.
 */
#include "engine/core/member.h"

#include "engine/core/class.h"

namespace engine {

const Any* Callable::DefaultFor(std::size_t parameter) const {
  // Defaults line up with the end of the list: with 4 parameters and 1 default, `first` is 3.
  // There must not be more defaults than parameters, or the subtraction wraps around.
  const std::size_t first = signature->parameters.size() - defaults.size();
  return parameter >= first ? &defaults[parameter - first] : nullptr;
}

std::optional<Any> Callable::TryCall(void* self, std::span<const Any> arguments) const {
  const auto parameters = signature->parameters;
  if (arguments.size() > parameters.size()) return std::nullopt;

  std::vector<Any> values;
  std::vector<void*> pointers;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Type& type = *parameters[i].type;
    const Any* given = i < arguments.size() ? &arguments[i] : DefaultFor(i);
    pointers.push_back(values.emplace_back(Any::Default(type)).data());
    // An argument that is neither given nor defaulted is accepted for an optional parameter alone,
    // which then keeps its type's default value.
    if (given ? !given->ConvertTo(type, pointers.back()) : type.kind != Kind::Optional) return std::nullopt;
  }

  Any result = signature->result ? Any::Default(*signature->result) : Any();
  (*this)(self, pointers.data(), result.data());
  if (const Any* inner = result.If<Any>()) result = *inner;
  return std::optional<Any>(std::in_place, std::move(result));
}

void Member::Read(void* self, void* value) const {
  if (getter) return getter(self, nullptr, value);
  type->assign(value, locate ? Address(self) : constant.data());
}

void Member::Write(void* self, const void* value) const {
  if (locate) return type->assign(Address(self), value);
  if (!setter) throw Error(FullName() + " cannot be written");
  void* argument = const_cast<void*>(value);
  setter(self, &argument, nullptr);
}

Any Member::Get(void* self) const {
  if (isMethod()) throw Error(FullName() + " is a method");
  Any value = Any::Default(*type);
  Read(self, value.data());
  if (const Any* inner = value.If<Any>()) return *inner;
  return value;
}

void Member::Set(void* self, const Any& value) const {
  if (isMethod()) throw Error(FullName() + " is a method");
  Any converted = Any::Default(*type);
  // Converting into a separate value first leaves the member untouched when the value does not
  // fit.
  if (!value.ConvertTo(*type, converted.data())) throw Error(FullName() + " expects " + type->Name());
  Write(self, converted.data());
}

Any Member::Call(void* self, std::span<const Any> arguments) const {
  for (const Callable& overload : overloads) {
    // Order decides, not closeness of fit: the first overload whose conversions succeed is called.
    // An error thrown by the called function passes through and no further overload is tried.
    if (auto result = overload.TryCall(self, arguments)) return std::move(*result);
  }
  throw Error(FullName() + " does not take these arguments");
}

std::string Member::FullName() const {
  return owner->name() + "." + name;
}

}  // namespace engine
