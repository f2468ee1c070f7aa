/*
 * Records what drawables add during a pass as groups of items, each item with the clip in force,
 * and then hands them sorted to a Batcher. Reset must come first, since it lays down the viewport
 * as the bottom clip that Add and PushClip build on.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/core/runtime.h"
#include "engine/render/batcher.h"
#include "engine/render/frame_drawing.h"

namespace engine {

void DrawList::BeginGroup(const DrawOrder& order) {
  // Depth along the camera's axis. A value that is not a number would break the ordering that the
  // sort relies on, so it becomes 0.
  const float distance = MultiplyPoint(m_view.view, order.position).z;
  m_groups.push_back({order, std::isnan(distance) ? 0 : distance, m_entries.size(), m_entries.size()});
  m_inGroup = true;
}

void DrawList::Add(const DrawItem& item) {
  if (!item.geometry || item.geometry->empty() || m_clips.back().isEmpty()) return;
  if (!m_inGroup) BeginGroup({});
  m_entries.push_back({item, m_clips.back()});
  m_groups.back().end = m_entries.size();
}

void DrawList::PushClip(const Rect& area, const Matrix4& transform) {
  const Matrix4 toClipSpace = m_view.viewProjection * transform;
  Vector2 min(std::numeric_limits<float>::max());
  Vector2 max = -min;
  for (Vector2 corner :
       {area.min(), area.max(), Vector2(area.x, area.yMax()), Vector2(area.xMax(), area.y)}) {
    // All four corners are needed, because a rotated area can have its extremes at any of them.
    const Vector2 pixel = ClipSpaceToPixel(toClipSpace * Vector4(corner, 0, 1), m_view.viewport);
    min = glm::min(min, pixel);
    max = glm::max(max, pixel);
  }
  m_clips.push_back(area.isEmpty() ? Rect() : m_clips.back().Intersection(Rect::FromCorners(min, max)));
}

void DrawList::Reset(const View& view) {
  m_view = view;
  m_groups.clear();
  m_entries.clear();
  m_clips.assign(1, view.viewport);
}

void DrawList::BeginDrawable() {
  m_inGroup = false;
  m_clips.resize(1);
}

void DrawList::SortInto(Batcher& batcher) {
  // False sorts before true, which puts opaque queues first, and the negated distance puts the
  // farthest first. The start index settles ties by order of adding, which the sort alone would
  // not keep.
  const auto key = [](const Group& group) {
    const DrawOrder& order = group.order;
    return std::tuple(order.queue > kLastOpaqueQueue, order.sortingLayer, order.sortingOrder, order.queue,
                      -group.distance, group.begin);
  };
  if (!std::ranges::is_sorted(m_groups, {}, key)) std::ranges::sort(m_groups, {}, key);
  for (const Group& group : m_groups) {
    for (std::size_t i = group.begin; i < group.end; ++i) batcher.Add(m_entries[i].item, m_entries[i].clip);
  }
}

void Drawable::StartDrawing() {
  if (!m_place) Slot<FrameDrawing>().Add(*this);
}

void Drawable::StopDrawing() {
  // The slot may not exist, and then there is no list to leave.
  FrameDrawing* drawing = ExistingSlot<FrameDrawing>();
  if (m_place && drawing) drawing->Remove(*this);
}

}  // namespace engine
