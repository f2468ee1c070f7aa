/*
 * Registers ScrollItem with a ClassBuilder, under the names by which scripts and templates reach
 * its members. Describe passes one builder through four helpers, for events, fields, properties
 * and methods. The strings are the contract: a C++ member can be renamed as long as its string
 * stays, but a changed string cuts off whatever uses the old one. The helpers are free functions
 * and can name public members only, so private state is offered through public getters, as mPrice
 * is through PriceGo.
 */
#include "toolkit/palette/scroll_item.h"

namespace playpen {

using namespace engine;

namespace {

using Self = ScrollItem;

void DescribeEvents(ClassBuilder<Self>& type) {
  // The answer type comes with the member pointer: OnMoveEnd and the three coin questions bring a
  // bool back to the cell, and the other events return nothing.
  type.Event("OnTouchBegin", &Self::OnTouchBegin)
      .Event("OnTouchEnd", &Self::OnTouchEnd)
      .Event("OnDragOut", &Self::OnDragOut)
      .Event("OnClick", &Self::OnClick)
      .Event("OnMoving", &Self::OnMoving)
      .Event("OnMovingWithOutDragOut", &Self::OnMovingWithOutDragOut)
      .Event("OnMoveEnd", &Self::OnMoveEnd)
      .Event("OnReturnBack", &Self::OnReturnBack)
      .Event("OnGet", &Self::OnGet)
      .Event("OnLuaIsGoldCost", &Self::OnLuaIsGoldCost)
      .Event("OnLuaGoldCost", &Self::OnLuaGoldCost)
      .Event("OnLuaGoldCanCost", &Self::OnLuaGoldCanCost);
}

void DescribeFields(ClassBuilder<Self>& type) {
  // kScript alone suits state of the running cell that does not belong in a template: the parsed
  // Template, and the switch that is set again at every press. mDragValue is the reverse, kSaved
  // alone; in code, Generate fills it in.
  type.Field("Template", &Self::Template, kScript)
      .Field("mDoCurClickedEffect", &Self::mDoCurClickedEffect, kScript)
      .Field("ResourceFilePath", &Self::ResourceFilePath)
      .Field("TextureSuffix", &Self::TextureSuffix)
      .Field("canMultipleChoice", &Self::canMultipleChoice)
      .Field("getfreekey", &Self::getfreekey)
      .Field("index", &Self::index)
      .Field("parentIndex", &Self::parentIndex)
      .Field("key", &Self::key)
      .Field("mIcon", &Self::mIcon)
      .Field("mSprite", &Self::mSprite)
      .Field("mFrame", &Self::mFrame)
      .Field("mNumLab", &Self::mNumLab)
      .Field("mLimit", &Self::mLimit)
      .Field("mSideTop", &Self::mSideTop)
      .Field("mSideBottom", &Self::mSideBottom)
      .Field("mSideLeft", &Self::mSideLeft)
      .Field("mSideRight", &Self::mSideRight)
      .Field("mVisibleLB", &Self::mVisibleLB)
      .Field("mVisibleRT", &Self::mVisibleRT)
      .Field("mMovement", &Self::mMovement)
      .Field("mFristTouchColor", &Self::mFristTouchColor)
      .Field("mUseFrameTouchColor", &Self::mUseFrameTouchColor)
      .Field("mFrameOldColor", &Self::mFrameOldColor)
      .Field("mFrameTouchColor", &Self::mFrameTouchColor)
      .Field("m_uwScale2th", &Self::m_uwScale2th)
      .Field("moveMinDistance", &Self::moveMinDistance)
      .Field("mDragValue", &Self::mDragValue, kSaved);
}

/// A field that scripts reach by one name and templates by another.
template <class T>
void Alias(ClassBuilder<Self>& type, const char* scriptName, const char* savedName, T Self::*field) {
  // Both entries hold the same member pointer, so there is one value under two names. T is deduced
  // from the pointer, which lets bools, enums, strings and vectors share this helper.
  type.Field(scriptName, field, kScript).Field(savedName, field, kSaved);
}

void DescribeProperties(ClassBuilder<Self>& type) {
  Alias(type, "AfterOnMoveEndDoNothing", "mAfterOnMoveEndDoNothing", &Self::mAfterOnMoveEndDoNothing);
  Alias(type, "AlwaysClone", "mAlwaysClone", &Self::mAlwaysClone);
  Alias(type, "AutoMoveDragItem2BoxRoot", "m_autoMoveDragItem2BoxRoot", &Self::m_autoMoveDragItem2BoxRoot);
  // Here the script's name is more than the field's name without its prefix, so a search for one
  // does not find the other.
  Alias(type, "ClickedEndEffect", "mClickedEffect", &Self::mClickedEffect);
  Alias(type, "DragOutEffect", "mDragOutEffect", &Self::mDragOutEffect);
  Alias(type, "CurState", "mCurState", &Self::mCurState);
  Alias(type, "IsSprite", "mIsSprite", &Self::mIsSprite);
  Alias(type, "MainAtlasFile", "mMainAtlasFile", &Self::mMainAtlasFile);
  Alias(type, "MainSpriteFile", "mMainSpriteFile", &Self::mMainSpriteFile);
  Alias(type, "MainTextureFile", "mMainTextureFile", &Self::mMainTextureFile);
  Alias(type, "OnDragDeltaScale", "m_onDragDeltaScale", &Self::m_onDragDeltaScale);
  // GetFreeKey is a second name for the member that DescribeFields registers as getfreekey. The
  // other properties come from getters: the three LuaMain ones read through Template and need it
  // set, and PriceGo is null for a cell without a price.
  type.Constant("DragItemName", Self::DragItemName)
      .Property("GetFreeKey", &Self::getfreekey)
      .Property("ItemIsMoved", &Self::ItemIsMoved)
      .Property("LuaMainAtlasFile", &Self::LuaMainAtlasFile)
      .Property("LuaMainSpriteFile", &Self::LuaMainSpriteFile)
      .Property("LuaMainTextureFile", &Self::LuaMainTextureFile)
      .Property("PriceGo", &Self::PriceGo);
}

void DescribeMethods(ClassBuilder<Self>& type) {
  // Defaults has to stay right behind RestoreSaveParentFrame: its nullptr stands in for an `it`
  // that a script leaves out, which selects this cell's own list.
  type.Static("Generate", &Self::Generate)
      .Method("SetFrameSize", &Self::SetFrameSize)
      .Method("InVisibleRange", &Self::InVisibleRange)
      .Method("CloneIcon", &Self::CloneIcon)
      .Method("CreateUIWidget", &Self::CreateUIWidget)
      .Method("InstantiateUIWidget", &Self::InstantiateUIWidget)
      .Method("MoveDragItemToBoxRoot", &Self::MoveDragItemToBoxRoot)
      .Method("PlayDragOutEffect", &Self::PlayDragOutEffect)
      .Method("PlayClickedEffect", &Self::PlayClickedEffect)
      .Method("PlayUtilItemEffect", &Self::PlayUtilItemEffect)
      .Method("PlayUtilFrameEffect", &Self::PlayUtilFrameEffect)
      .Method("SetFrameColor", &Self::SetFrameColor)
      .Method("RestoreFrame", &Self::RestoreFrame)
      .Method("RestoreSaveParentFrame", &Self::RestoreSaveParentFrame)
      .Defaults({nullptr});
}

}  // namespace

void ScrollItem::Describe(ClassBuilder<ScrollItem>& type) {
  DescribeEvents(type);
  DescribeFields(type);
  DescribeProperties(type);
  DescribeMethods(type);
}

}  // namespace playpen
