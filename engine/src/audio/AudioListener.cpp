#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Get().Register(*this); }
void AudioListener::OnDisable() { AudioSystem::Get().Unregister(*this); }

} // namespace engine
