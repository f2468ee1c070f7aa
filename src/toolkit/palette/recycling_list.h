#pragma once

#include "engine/widgets/scroll_view.h"
#include "foundation/delegates.h"

namespace playpen {

/// Shows any number of items on a grid, with cell objects only for those in view. It sits on a child of a
/// scroll view; the first item is centred on its origin, and rows run downwards.
///
/// A cell that is given an item gets the messages `OnDataEnter(int showTimes)` and `OnDataChanged(Any item)`.
class ScrollViewSwapper : public engine::Component {
 public:
  /// Makes a new cell object.
  ED_0Param_Return<engine::Ref<engine::GameObject>> OnCreateSubItem;

  int MaxColumn() const { return mMaxColumn; }
  float CellWidth() const { return mCellWidth; }
  float CellHeight() const { return mCellHeight; }
  /// Each is at least 1.
  void SetMaxColumn(int columns);
  void SetCellWidth(float width);
  void SetCellHeight(float height);

  /// The layout is built anew, and the view reset, in the next frame.
  void Add(engine::Any data);
  /// Fades the items' cells out and slides the others up, while touches are blocked. Each element removes the
  /// first item that is the same object, or an equal value.
  void Remove(const engine::Any& data) { RemoveList({data}); }
  void RemoveList(std::vector<engine::Any> datas);
  /// The cell objects stay for later items.
  void ClearData();
  void ClearAll();
  /// Runs the frame's step now.
  void ExecuteImmediate();

  /// The items for which the callback answers true. Throws for one that is no `T`.
  template <class T>
  std::vector<T> Query(const ED_1Param_Return<bool, T>& queryCallback) const {
    std::vector<T> found;
    for (const auto& item : std::vector(mDatas)) {
      if (item->ItemData.empty()) continue;
      const T value = item->ItemData.template As<T>();
      if (queryCallback(value)) found.push_back(value);
    }
    return found;
  }

  template <class T>
  std::vector<T> GetDataList() const {
    return Query<T>([](const T&) { return true; });
  }

  static void Describe(engine::ClassBuilder<ScrollViewSwapper>& type);

 protected:
  struct DataInfo;

  /// One cell; it is free while it shows no item.
  struct BufferInfo : engine::Object {
    engine::Ref<engine::Transform> Trans;
    engine::WeakRef<engine::Object> DataRef;

    DataInfo* item() const;
  };

  struct DataInfo : engine::Object {
    int ShowTimes = 0;
    engine::Ref<BufferInfo> Buffer;
    engine::Vector2 Position;
    engine::Any ItemData;
  };

  using Cells = std::vector<engine::Ref<BufferInfo>>;

  void DirtyTest();
  /// Frees the cells that have left the view, and gives cells to the items that have entered it.
  void SwapperUpdate(Cells* newBuffer);
  /// The nearest free cell, or a new one, moved to `localPos`.
  engine::Ref<BufferInfo> GetBuffer(const engine::Ref<DataInfo>& dataRef, engine::Vector2 localPos);
  void ResetBufferToCanUse();
  void ResetCellRegion(bool resetScrollViewPosition, bool clearDataBuffer);
  void FadeoutItem(const engine::Ref<engine::Transform>& trans, float duration);
  void FadeinItem(const engine::Ref<engine::Transform>& trans, float duration);
  /// False blocks all touches of the widget UI.
  void EnableEvent(bool enabled);

 private:
  void Update() override { ExecuteImmediate(); }
  void OnDestroy() override { engine::Destroy(mEventMask); }

  engine::Vector2 CellSize() const { return {mCellWidth, mCellHeight}; }
  engine::Ref<engine::WidgetScrollView> ScrollView();
  /// What the scroll view shows, in the list's space.
  engine::Rect VisibleArea();
  void FreeCellsOutside(const engine::Rect& area);
  void Bind(const engine::Ref<DataInfo>& item, Cells* newBuffer);
  engine::Ref<BufferInfo> MakeCell();
  void FitBoundWidget();

  // recycling_list_removal.cpp
  /// True when a cell fades.
  bool TakeOut(std::vector<engine::Any> datas);
  /// True when a cell moves.
  bool SlideCellsIntoPlace();
  void OnMovingCompleted();
  void OnRemovingCompleted();
  void ParkFreeCells();

  int mMaxColumn = 512;
  float mCellWidth = 128;
  float mCellHeight = 128;
  bool IsDirty = true;
  Cells mItemBuffer;
  std::vector<engine::Ref<DataInfo>> mDatas;
  engine::Ref<engine::WidgetScrollView> mScrollView;
  engine::Ref<engine::Widget> mBoundWidget;  ///< Gives the scroll view the size of all the items.
  bool mIsRemoving = false;
  engine::Ref<engine::GameObject> mEventMask;
};

}  // namespace playpen
