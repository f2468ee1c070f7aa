#pragma once

namespace engine {

// Materials hold these as numbers, in the properties that `RenderState` names.

enum class BlendFactor {
  Zero,
  One,
  DstColor,
  SrcColor,
  OneMinusDstColor,
  SrcAlpha,
  OneMinusSrcColor,
  DstAlpha,
  OneMinusDstAlpha,
  SrcAlphaSaturate,
  OneMinusSrcAlpha,
};

enum class CompareFunction {
  Disabled,
  Never,
  Less,
  Equal,
  LessEqual,
  Greater,
  NotEqual,
  GreaterEqual,
  Always
};

enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };

/// How a material's fragments meet what is already in the target. Both faces of a triangle are drawn.
struct RenderState {
  BlendFactor source = BlendFactor::SrcAlpha;               ///< "_SrcBlend"
  BlendFactor destination = BlendFactor::OneMinusSrcAlpha;  ///< "_DstBlend"
  CompareFunction stencilTest =
      CompareFunction::Disabled;            ///< "_StencilComp": reference against stored value.
  int stencilReference = 1;                 ///< "_StencilRef"
  StencilOp stencilPass = StencilOp::Keep;  ///< "_StencilOp"
  bool writeDepth = false;                  ///< "_ZWrite"
  bool testDepth = true;                    ///< "_ZTest"
  bool writeColor = true;                   ///< "_ColorWrite"
};

/// Render queues: lower ones are drawn first. Up to `kLastOpaqueQueue` they go before every sorting layer.
inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kLastOpaqueQueue = 2500;
inline constexpr int kTransparentQueue = 3000;

enum class FilterMode { Point, Bilinear, Trilinear };

enum class TextureWrapMode { Repeat, Clamp };

}  // namespace engine
