/*
 * Registers the video component types and three enums with the engine, pairing each enum value
 * with a text name.
 */
#include "engine/video/classes.h"

#include "engine/video/video_player.h"

namespace engine {

void RegisterVideoClasses() {
  Register<VideoPlayer, VideoScreen>();
  // The names are separate strings, so renaming an enumerator leaves its text as it was, and a new
  // one needs its own entry.
  RegisterEnum<VideoLocation>({{"AbsolutePath", VideoLocation::AbsolutePath},
                               {"RelativeToStreamingAssets", VideoLocation::RelativeToStreamingAssets},
                               {"RelativeToPersistentData", VideoLocation::RelativeToPersistentData}});
  RegisterEnum<VideoEvent>(
      {{"Started", VideoEvent::Started}, {"Finished", VideoEvent::Finished}, {"Error", VideoEvent::Error}});
  RegisterEnum<VideoError>({{"None", VideoError::None},
                            {"LoadFailed", VideoError::LoadFailed},
                            {"DecodeFailed", VideoError::DecodeFailed}});
}

}  // namespace engine
