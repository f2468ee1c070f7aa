/*
 * Wraps OpenAL's devices, buffers and sources. Its calls on buffers and sources go to the current
 * context, so the classes here select their speaker's before they use an id. Buffers and voices
 * share ownership of the speaker, which keeps its context open until the last of them is gone.
 * Each voice also lists itself with the speaker, so that a change of volume reaches it.
 */
#include "engine/audio/speaker.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/sound_file.h"

namespace engine::audio {

struct Speaker::Handles {
  ALCdevice* device;
  ALCcontext* context;
};

namespace {

// Takes over the device: it is closed here when it gets no context, and by the speaker's
// destructor otherwise.
std::shared_ptr<Speaker> Open(ALCdevice* device, const ALCint* attributes) {
  if (!device) return nullptr;
  if (ALCcontext* context = alcCreateContext(device, attributes)) {
    return std::make_shared<Speaker>(Speaker::Handles{device, context});
  }
  alcCloseDevice(device);
  return nullptr;
}

}  // namespace

std::shared_ptr<Speaker> Speaker::OpenDevice() {
  return Open(alcOpenDevice(nullptr), nullptr);
}

std::shared_ptr<Speaker> Speaker::OpenLoopback(int sampleRate) {
  // clang-format off
  const ALCint attributes[] = {ALC_FREQUENCY, sampleRate,
                               ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                               0};
  // clang-format on
  return Open(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
}

Speaker::Speaker(const Handles& handles) : m_handles(std::make_unique<Handles>(handles)) {}

Speaker::~Speaker() {
  // The order matters: a context should not be current when it is destroyed, and must be gone
  // before its device is closed.
  if (alcGetCurrentContext() == m_handles->context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_handles->context);
  alcCloseDevice(m_handles->device);
}

void Speaker::SetVolume(float volume) {
  m_volume = volume;
  for (Voice* voice : m_voices) voice->ApplyVolume();
}

void Speaker::Render(std::span<float> samples) {
  // OpenAL counts frames rather than floats, so 960 floats ask for 480 frames.
  alcRenderSamplesSOFT(m_handles->device, samples.data(), static_cast<ALCsizei>(samples.size() / kChannels));
}

void Speaker::Select() const {
  if (alcGetCurrentContext() != m_handles->context) alcMakeContextCurrent(m_handles->context);
}

Buffer::Buffer(std::shared_ptr<Speaker> speaker, std::span<const int16_t> samples, int sampleRate)
    : m_speaker(std::move(speaker)) {
  m_speaker->Select();
  alGenBuffers(1, &m_id);
  // OpenAL copies the samples, so the span may go once this returns.
  alBufferData(m_id, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
               sampleRate);
}

Buffer::~Buffer() {
  m_speaker->Select();
  alDeleteBuffers(1, &m_id);
}

Voice::Voice(std::shared_ptr<Speaker> speaker) : m_speaker(std::move(speaker)) {
  m_speaker->Select();
  alGenSources(1, &m_id);
  // Sends left and right straight to their outputs, without placing them in space.
  alSourcei(m_id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  m_speaker->m_voices.push_back(this);
  ApplyVolume();
}

Voice::~Voice() {
  std::erase(m_speaker->m_voices, this);
  m_speaker->Select();
  // The source goes before `m_queue`, which is destroyed after this body, because OpenAL refuses
  // to delete a buffer that is still queued on a source.
  alDeleteSources(1, &m_id);
}

void Voice::Queue(std::shared_ptr<const Buffer> buffer) {
  // `m_queue` mirrors the source's queue, oldest first, and keeps its buffers alive. Those already
  // played leave both together. `Query` has also selected the context for the calls below.
  for (int played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
    ALuint done = 0;
    alSourceUnqueueBuffers(m_id, 1, &done);
    m_queue.pop_front();
  }
  const ALuint id = buffer->id();
  // Clears any earlier error, so that the check below speaks of this buffer alone. A refused
  // buffer is not kept, or the two queues would fall out of step.
  alGetError();
  alSourceQueueBuffers(m_id, 1, &id);
  if (alGetError() == AL_NO_ERROR) m_queue.push_back(std::move(buffer));
}

void Voice::SetVolume(float volume) {
  m_volume = volume;
  ApplyVolume();
}

void Voice::SetIndependent(bool isIndependent) {
  m_isIndependent = isIndependent;
  ApplyVolume();
}

void Voice::ApplyVolume() {
  m_speaker->Select();
  // A voice at 0.5 on a speaker at 0.4 gets a gain of 0.2; an independent one stays at 0.5.
  alSourcef(m_id, AL_GAIN, m_isIndependent ? m_volume : m_volume * m_speaker->m_volume);
}

void Voice::SetLoop(bool loop) {
  m_speaker->Select();
  alSourcei(m_id, AL_LOOPING, loop);
}

void Voice::Play() {
  // `alSourcePlay` would send a source that is already playing back to its beginning.
  if (Query(AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(m_id);
}

void Voice::Pause() {
  m_speaker->Select();
  alSourcePause(m_id);
}

bool Voice::IsSpent() const {
  // A voice that has not been started yet counts as spent, just like one that has run out.
  const int state = Query(AL_SOURCE_STATE);
  return state != AL_PLAYING && state != AL_PAUSED;
}

int Voice::Query(int property) const {
  m_speaker->Select();
  // Stays 0 if the query fails. That is no source state, so a voice without a source counts as
  // spent.
  ALint value = 0;
  alGetSourcei(m_id, property, &value);
  return value;
}

}  // namespace engine::audio
