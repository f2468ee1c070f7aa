#pragma once

#include <deque>

#include "foundation/singleton.h"

namespace engine {
class Texture2D;
class WebRequest;
}  // namespace engine

namespace playpen {

/// Downloads pictures in the order of the requests, starting at most one in a frame.
class ImageDownloader : public MonoSingleton<ImageDownloader> {
 public:
  /// The most downloads in flight.
  static constexpr int MAX_REQUEST = 10;

  using Callback = Delegate<void(Ref<engine::Texture2D>)>;

  /// A failed download is reported only here; its callback never hears of it.
  Delegate<void(Ref<engine::WebRequest>, std::string)> OnError;
  /// Raised after the task's own callback.
  Delegate<void(Ref<engine::WebRequest>, Ref<engine::Texture2D>)> OnDone;

  void GetOne(std::string url, Callback callback);
  /// The URLs beyond the last callback get none.
  void GetAll(const std::vector<std::string>& urls, const std::vector<Callback>& callbacks);

 private:
  struct Task {
    std::string url;
    Callback callback;
  };

  void Update() override;
  Routine Download(Task task);
  void ReportFailure(const Ref<engine::WebRequest>& request, const std::string& error);

  std::deque<Task> m_queue;
  std::vector<Routine> m_inFlight;
};

}  // namespace playpen
