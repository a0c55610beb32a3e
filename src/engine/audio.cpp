// The audio service: clips loaded by name from the asset folder, sources, music and one-shots,
// and the record of what was started that the driver reports.

#include "engine/audio.h"

#include <filesystem>
#include <stdexcept>

namespace crosstap {

// The id is the clip's index in both `clipNames_` and `silentClips_`, so the two must grow
// together. `stream` counts only on the first request for a name; later ones return the stored id
// whatever they pass.
ClipId AudioService::clip(const std::string& name, bool stream) {
  if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
  const auto id = static_cast<ClipId>(clipNames_.size());
  const std::string path = assetRoot_ + "/" + name;
  std::error_code missing;
  // With the error code overload, a path that cannot be examined also counts as missing. Throwing
  // here leaves the tables untouched.
  if (!std::filesystem::is_regular_file(path, missing)) {
    throw std::runtime_error("missing sound asset: " + path);
  }
  std::string error;
  const bool loaded = backend_->loadClip(id, path, stream, error);
  if (!loaded && sayBadClip_) sayBadClip_("cannot play " + path + ": " + error + "; it is silent");
  clipNames_.push_back(name);
  silentClips_.push_back(!loaded);
  clips_.emplace(name, id);
  return id;
}

SourceId AudioService::createSource() {
  const SourceId id = backend_->createSource();
  // The device picks the ids, so the table grows to fit: id 3 on an empty table makes four
  // entries. The fillers keep clip -1, which `playingLoops` skips.
  if (static_cast<std::size_t>(id) >= sources_.size()) sources_.resize(id + 1);
  sources_[id] = Source{};
  return id;
}

void AudioService::destroySource(SourceId source) {
  backend_->destroySource(source);
  sources_.at(source).alive = false;
}

void AudioService::play(SourceId source, ClipId clip, bool loop) {
  auto& s = sources_.at(source);
  s.clip = clip;
  s.loop = loop;
  // A silent clip is never passed to the device's play calls, yet its start is still recorded
  // below.
  if (silentClips_.at(clip)) {
    backend_->stop(source);  // what the source played is replaced all the same
  } else {
    backend_->play(source, clip, loop);
  }
  recordStart(clip);
}

void AudioService::playOneShot(SourceId source, ClipId clip) {
  if (!silentClips_.at(clip)) backend_->playOneShot(source, clip);
  recordStart(clip);
}

void AudioService::recordStart(ClipId clip) {
  if (recordStarts_) started_.push_back(clipNames_.at(clip));
}

void AudioService::stop(SourceId source) {
  backend_->stop(source);
  // `loop` keeps its old value, so clip -1 is what marks the source as having nothing to play.
  sources_.at(source).clip = -1;
}
void AudioService::pause(SourceId source) { backend_->pause(source); }
void AudioService::resume(SourceId source) { backend_->resume(source); }

bool AudioService::isPlaying(SourceId source) const { return backend_->isPlaying(source); }

void AudioService::setVolume(SourceId source, float volume) {
  sources_.at(source).volume = volume;
  sendGain(source);
}

void AudioService::setMute(SourceId source, bool muted) {
  sources_.at(source).muted = muted;
  sendGain(source);
}

float AudioService::gainOf(SourceId source) const {
  const auto& s = sources_.at(source);
  return s.muted ? 0.0F : s.volume;
}

void AudioService::sendGain(SourceId source) {
  const float gain = gainOf(source);
  auto& s = sources_.at(source);
  // Muting a source at volume 0.8 sends 0; setting 0.5 while muted still gives 0 and sends
  // nothing; unmuting then sends 0.5.
  if (gain == s.sentGain) return;
  s.sentGain = gain;
  backend_->setGain(source, gain);
}

void AudioService::setListenerVolume(float volume) {
  listenerVolume_ = volume;
  backend_->setListenerGain(volume);
}

std::vector<std::string> AudioService::takeStarted() {
  std::vector<std::string> out;
  // The swap hands over the names and leaves the record empty for the next call.
  out.swap(started_);
  return out;
}

std::vector<std::string> AudioService::playingLoops() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    const auto& s = sources_[i];
    // The device is asked last, so it never gets the id of a destroyed source.
    if (s.alive && s.loop && s.clip >= 0 && backend_->isPlaying(static_cast<SourceId>(i))) {
      out.push_back(clipNames_.at(s.clip));
    }
  }
  return out;
}

}  // namespace crosstap
