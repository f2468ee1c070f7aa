#include "engine/core/job.h"

namespace engine {

Job::Job(std::function<void()> work) : m_worker([work = std::move(work)](const StopSignal&) { work(); }) {}

}  // namespace engine
