/*
 * Hands loading to the current engine's Audio service, whose cache shares clips by path.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    return Engine::Current().Service<Audio>().LoadClip(path);
}

}  // namespace eng
