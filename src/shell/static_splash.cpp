#include "shell/static_splash.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/io/application.h"
#include "engine/io/paths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "shell/utils/files.h"

namespace playpen {
namespace {

using namespace engine;

constexpr Vector3 kOutOfTheWay = {1000, 1000, 1000};
constexpr float kCameraDepth = 99;
constexpr float kQuadDistance = 1;
constexpr double kLoadTimeoutSeconds = 3;
constexpr float kFadeDelay = 0.15f;
constexpr float kFadeSeconds = 0.3f;

struct Live {
  Ref<StaticSplash> sLastStaticSplash;
  std::string sLastSplashPath;
};

Ref<Texture2D> LoadPicture(const std::string& folder) {
  const char* name = Screen::width() > Screen::height() ? "Default-Landscape.png" : "Default-Portrait.png";
  const std::string path = io::JoinPath(io::JoinPath(Application::streamingAssetsPath(), folder), name);
  const std::optional<std::string> bytes = QVUtils::ReadFileOrUrl(path, kLoadTimeoutSeconds);
  const auto texture = New<Texture2D>(1, 1, TextureFormat::RGB24);
  return bytes && texture->LoadImage(*bytes, {.name = path}) ? texture : nullptr;
}

/// The smallest size of the picture's shape that covers the view.
Vector2 Cover(Vector2 view, Vector2 picture) {
  return picture * std::max(view.x / picture.x, view.y / picture.y);
}

}  // namespace

void StaticSplash::Show(const std::string& splashPath) {
  Live& live = Slot<Live>();
  if (live.sLastStaticSplash) return Log::Error("仅能存在一个静态Splash!");
  live.sLastSplashPath = splashPath;
  live.sLastStaticSplash = GameObject::Create("__StaticSplash__")->AddComponent<StaticSplash>();
}

void StaticSplash::Hide() {
  const auto splash = std::exchange(Slot<Live>().sLastStaticSplash, nullptr);
  if (!splash) return Log::Error("需要先调用StaticSplash.Show");
  splash->FadeOut();
}

void StaticSplash::Awake() {
  KeepAcrossScenes(gameObject());
  transform()->SetPosition(kOutOfTheWay);
  const auto camera = gameObject()->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Depth);
  camera->SetDepth(kCameraDepth);

  const Ref<Texture2D> picture = LoadPicture(Slot<Live>().sLastSplashPath);
  const auto material = New<Material>(Shader::Find("KXShader/Color"));
  material->SetMainTexture(picture);
  mSplashQuad = GameObject::Create("__splashQuad", transform());
  mSplashQuad->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::quad());
  mSplashQuad->AddComponent<MeshRenderer>()->SetMaterial(material);

  const Vector2 view = camera->ViewSizeAt(kQuadDistance);
  mSplashQuad->transform()->SetLocalPosition({0, 0, kQuadDistance});
  mSplashQuad->transform()->SetLocalScale({picture ? Cover(view, picture->size()) : view, 1});
}

void StaticSplash::FadeOut() {
  const auto fade = tween::Fade(mSplashQuad->GetComponent<MeshRenderer>()->material(), 0, kFadeSeconds);
  fade->SetDelay(kFadeDelay)->SetEase(Ease::Linear)->OnComplete({this, [this] { Destroy(gameObject()); }});
}

}  // namespace playpen
