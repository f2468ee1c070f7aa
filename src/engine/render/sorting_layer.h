#pragma once

#include <string>
#include <string_view>

/// The sorting layers, listed back to front in the built-in text "SortingLayers". A layer's id is its place
/// in that list, counted from "Default", so ids order the layers.
namespace engine::SortingLayer {

/// A name that is not listed counts as "Default".
int NameToID(std::string_view name);
std::string IDToName(int id);

}  // namespace engine::SortingLayer
