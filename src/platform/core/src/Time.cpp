/*
 * Static accessors over the time state of the current engine, looked up again on each call, so no
 * value is cached here. Times and the scale are cast to float when read. A negative time scale is
 * stored as zero, while the target frame rate is stored as given.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace eng {

float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtime); }
float Time::deltaTime() { return static_cast<float>(Engine::Current().time().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().time().unscaledDeltaTime); }
float Time::timeScale() { return static_cast<float>(Engine::Current().time().timeScale); }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return Engine::Current().time().frameCount; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }

}  // namespace eng
