#pragma once

#include "engine/widgets/texture_widget.h"
#include "shell/utils/capture.h"

/// Watermarks on screenshots, for screens of widgets.
namespace playpen::QVNEXOTools {

/// The texture widget of the descendant "Texture". A template without one is logged.
engine::Ref<engine::TextureWidget> GetWatermarkTemplateTexture(
    const engine::Ref<engine::GameObject>& watermarkTemplate);

/// As in `QVUtils`, but the template's texture widget shows the last screenshot, and it is the UI camera that
/// has `cameraDepth` meanwhile.
void AppendWatermarkTemplate(engine::GameObject& watermarkTemplate,
                             QVUtils::EventAppendWatermarkOver callback, float waitTime, int cameraDepth);

/// Captures the main camera with a built-in picture in the bottom right corner, one UI unit to a pixel of it.
engine::Ref<engine::Texture2D> CaptureScreenWithWaterMark3D(const std::string& texResPath, bool isTransparent,
                                                            int cullingMask);

void DescribeWatermarks(engine::StaticBuilder& type);

}  // namespace playpen::QVNEXOTools
