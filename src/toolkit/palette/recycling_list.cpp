/*
 * Keeps a scrolled grid filled from a pool of cell objects. Adding or clearing data and setting
 * the measures only mark the list dirty; the next step, from Update or ExecuteImmediate, then
 * unlinks the cells and recomputes positions and bounds. After that it frees cells outside the
 * visible area and binds free or new ones to the items in view that have none. Item and cell point
 * at each other, the cell weakly, and both links must change together. The step rests while a
 * removal plays.
 */
#include "toolkit/palette/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "shell/utils/objects.h"

namespace playpen {

using namespace engine;

namespace {

Ref<GameObject> MakeInvalidCell() {
  Log::Warning("需要在事件回调OnCreateSubItem中加入创建子项对象的实现!!!!");
  return GameObject::Create("SubItem-Invalid");
}

float DistanceSquared(Vector2 a, Vector2 b) {
  return glm::dot(a - b, a - b);
}

/// A column or a row, from 0 to `count`.
int Within(float place, int count) {
  // Limits the float before the cast, since converting one beyond the range of int is undefined.
  // Negative places become 0.
  return place > 0 ? static_cast<int>(std::min(place, static_cast<float>(count))) : 0;
}

}  // namespace

// Null once the item is gone, because the reference is weak: dropping an item from the data frees
// its cell without a further call.
ScrollViewSwapper::DataInfo* ScrollViewSwapper::BufferInfo::item() const {
  return static_cast<DataInfo*>(DataRef.get());
}

void ScrollViewSwapper::SetMaxColumn(int columns) {
  // The layout divides by the column count, so it must not reach 0.
  mMaxColumn = std::max(columns, 1);
  IsDirty = true;
}

void ScrollViewSwapper::SetCellWidth(float width) {
  mCellWidth = std::max(1.f, width);
  IsDirty = true;
}

void ScrollViewSwapper::SetCellHeight(float height) {
  mCellHeight = std::max(1.f, height);
  IsDirty = true;
}

void ScrollViewSwapper::Add(Any data) {
  mDatas.emplace_back(New<DataInfo>())->ItemData = std::move(data);
  IsDirty = true;
}

void ScrollViewSwapper::ClearData() {
  mDatas.clear();
  IsDirty = true;
}

void ScrollViewSwapper::ClearAll() {
  // The buffer is emptied before the first object is destroyed, so the list no longer refers to
  // cells that are going away.
  for (const auto& cell : std::exchange(mItemBuffer, {})) {
    if (cell->Trans) Destroy(cell->Trans->gameObject());
  }
  ClearData();
}

Ref<WidgetScrollView> ScrollViewSwapper::ScrollView() {
  if (!mScrollView) mScrollView = GetComponentInParent<WidgetScrollView>(true);
  return mScrollView;
}

void ScrollViewSwapper::ExecuteImmediate() {
  // A step during a removal would hand out cells while the others still slide, so
  // OnMovingCompleted runs SwapperUpdate itself.
  if (mIsRemoving || !ScrollView()) return;
  DirtyTest();
  SwapperUpdate(nullptr);
}

void ScrollViewSwapper::DirtyTest() {
  // The flag is cleared before the work, so a change made during the rebuild marks the list for
  // another one.
  if (!std::exchange(IsDirty, false)) return;
  ResetBufferToCanUse();
  ResetCellRegion(true, true);
}

void ScrollViewSwapper::ResetBufferToCanUse() {
  for (const auto& cell : mItemBuffer) cell->DataRef = {};
}

void ScrollViewSwapper::ResetCellRegion(bool resetScrollViewPosition, bool clearDataBuffer) {
  if (mDatas.empty()) {
    if (mBoundWidget) Destroy(std::exchange(mBoundWidget, nullptr)->gameObject());
    return;
  }
  int index = 0;
  for (const auto& item : mDatas) {
    // With 3 columns and cells of 128 by 128, item 4 is in column 1 of row 1, at (128, -128).
    item->Position = CellSize() * Vector2(index % mMaxColumn, -(index / mMaxColumn));
    // A removal passes false here and keeps the links, so that the remaining cells can slide from
    // their old places.
    if (clearDataBuffer) item->Buffer = nullptr;
    ++index;
  }
  FitBoundWidget();
  if (resetScrollViewPosition) mScrollView->ResetPosition();
}

void ScrollViewSwapper::FitBoundWidget() {
  const int count = static_cast<int>(mDatas.size());
  // The row count is rounded up: 7 items in 3 columns give 6 / 3 + 1 = 3 rows. The early return
  // for an empty list keeps count - 1 from going negative.
  Vector2 size = CellSize() * Vector2(std::min(count, mMaxColumn), (count - 1) / mMaxColumn + 1);
  // Never smaller than the panel, within which it would otherwise drift.
  if (mScrollView->canMoveHorizontally()) size.x = std::max(size.x, mScrollView->panel()->width());
  if (mScrollView->canMoveVertically()) size.y = std::max(size.y, mScrollView->panel()->height());

  if (!mBoundWidget) {
    const auto object = GameObject::Create("_BoundWidget", transform());
    mBoundWidget = object->AddComponent<Widget>();
    mBoundWidget->SetDepth(-1);
    AddWidgetCollider(object);
    object->AddComponent<DragScrollView>();
  }
  mBoundWidget->SetSize(size);
  // Positions are cell centres, so the box's centre is offset by half a cell. For 3 by 3 cells of
  // 128, its size is 384 and its centre (128, -128), that of the middle cell.
  mBoundWidget->transform()->SetLocalPosition({(size.x - mCellWidth) / 2, (mCellHeight - size.y) / 2, 0});
}

Rect ScrollViewSwapper::VisibleArea() {
  const Corners corners = mScrollView->panel()->worldCorners();
  const Matrix4 toLocal = transform()->worldToLocalMatrix();
  return Rect::FromCorners(MultiplyPoint(toLocal, corners[0]), MultiplyPoint(toLocal, corners[2]));
}

void ScrollViewSwapper::SwapperUpdate(Cells* newBuffer) {
  const Rect view = VisibleArea();
  // Widened by half a cell, because a cell whose centre has just left the view still shows its
  // edge.
  const Rect reach = Rect::FromCorners(view.min() - CellSize() / 2.f, view.max() + CellSize() / 2.f);
  FreeCellsOutside(reach);

  const int columns = mMaxColumn;
  // One row too many when the items fill the last row exactly; the index test in the loop skips
  // its places.
  const int rows = static_cast<int>(mDatas.size()) / columns + 1;
  // Column n reaches from n - 0.5 to n + 0.5 cell widths. With a width of 128, a view from x = 100
  // to 400 gives first column 1 and end column 4, which is exclusive. Rows work alike with the
  // sign of y turned.
  const int firstColumn = Within(std::floor(view.x / mCellWidth + 0.5f), columns);
  const int endColumn = Within(std::floor(view.xMax() / mCellWidth + 0.5f) + 1, columns);
  const int firstRow = Within(std::ceil(-0.5f - view.yMax() / mCellHeight), rows);
  const int endRow = Within(std::ceil(-0.5f - view.y / mCellHeight) + 1, rows);
  for (int row = firstRow; row < endRow; ++row) {
    for (int column = firstColumn; column < endColumn; ++column) {
      // Looked up each time, since a cell's handler may change the list.
      const std::size_t index = static_cast<std::size_t>(row) * columns + column;
      // The Ref copy keeps the item alive if a handler removes it from the list during Bind.
      if (index < mDatas.size() && !mDatas[index]->Buffer) Bind(Ref(mDatas[index]), newBuffer);
    }
  }
}

void ScrollViewSwapper::FreeCellsOutside(const Rect& area) {
  for (const auto& cell : mItemBuffer) {
    if (!cell->item()) continue;
    // A cell whose object was destroyed elsewhere has no Trans; its item is released too and can
    // get a new cell in this same step.
    if (cell->Trans) {
      const Vector2 position = cell->Trans->localPosition();
      if (position == glm::clamp(position, area.min(), area.max())) continue;
    }
    cell->item()->Buffer = nullptr;
    cell->DataRef = {};
  }
  std::erase_if(mItemBuffer, [](const auto& cell) { return !cell->Trans; });
}

void ScrollViewSwapper::Bind(const Ref<DataInfo>& item, Cells* newBuffer) {
  // Linked before the messages go out, so a handler that runs another step finds the item already
  // served.
  const auto cell = item->Buffer = GetBuffer(item, item->Position);
  if (newBuffer) newBuffer->push_back(cell);
  const Ref<GameObject> object = cell->Trans->gameObject();
  object->SendMessage("OnDataEnter", {++item->ShowTimes});
  // Tested again, since a handler of OnDataEnter may have destroyed the object.
  if (object && !object->SendMessage("OnDataChanged", {item->ItemData})) {
    Log::Error("OnDataChanged has no receiver on the cell \"{}\"", object->name());
  }
}

Ref<ScrollViewSwapper::BufferInfo> ScrollViewSwapper::GetBuffer(const Ref<DataInfo>& dataRef,
                                                                Vector2 localPos) {
  const auto distance = [&](const auto& cell) {
    return DistanceSquared(cell->Trans->localPosition(), localPos);
  };
  Ref<BufferInfo> nearest;
  for (const auto& cell : mItemBuffer) {
    // Taking the nearest free cell lets cells that already lie at the wanted place be used again
    // there after a rebuild.
    if (cell->Trans && !cell->item() && (!nearest || distance(cell) < distance(nearest))) nearest = cell;
  }
  if (!nearest) nearest = MakeCell();
  nearest->DataRef = dataRef;
  nearest->Trans->SetLocalPosition({localPos, 0});
  return nearest;
}

Ref<ScrollViewSwapper::BufferInfo> ScrollViewSwapper::MakeCell() {
  Ref<GameObject> object = OnCreateSubItem();
  // The placeholder, made when there is no subscriber or it returns null, keeps Trans usable for
  // the callers.
  if (!object) object = MakeInvalidCell();
  QVUtils::AddChild(gameObject(), object, false);
  object->SetActive(true);
  const auto cell = mItemBuffer.emplace_back(New<BufferInfo>());
  cell->Trans = object->transform();
  return cell;
}

void ScrollViewSwapper::Describe(ClassBuilder<ScrollViewSwapper>& type) {
  using Self = ScrollViewSwapper;
  // The setters are registered rather than the fields, so scripts get the lower limits and the
  // dirty flag too. The two removal steps are here because Invoke calls them by name.
  type.Event("OnCreateSubItem", &Self::OnCreateSubItem)
      .Property("MaxColumn", &Self::MaxColumn, &Self::SetMaxColumn, kSaved | kScript)
      .Property("CellWidth", &Self::CellWidth, &Self::SetCellWidth, kSaved | kScript)
      .Property("CellHeight", &Self::CellHeight, &Self::SetCellHeight, kSaved | kScript)
      .Method("Add", &Self::Add)
      .Method("Remove", &Self::Remove)
      .Method("RemoveList", &Self::RemoveList)
      .Method("ClearData", &Self::ClearData)
      .Method("ClearAll", &Self::ClearAll)
      .Method("ExecuteImmediate", &Self::ExecuteImmediate)
      .Method("Query", &Self::Query<Any>)
      .Method("GetDataList", &Self::GetDataList<Any>)
      .Method("OnMovingCompleted", &Self::OnMovingCompleted, kInternal)
      .Method("OnRemovingCompleted", &Self::OnRemovingCompleted, kInternal);
}

}  // namespace playpen
