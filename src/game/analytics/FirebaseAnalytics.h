// FirebaseAnalytics: the game's wrapper of the analytics service for gameplay events. It asks
// the service to check its dependencies 0.6 s of real time after it starts and sends an event
// 0.6 s of real time after it is asked for, only if the service has declared itself ready by
// then; what comes too early is dropped, with no queue and no second attempt.
//
// Decisions:
// - The dependency check completes on the service's worker thread; its handler only enables
//   collection and sets isReady (an atomic, the one value shared with the main loop) or logs
//   the failure.
// - One real-time wait of 0.6 s is made once and reused by every delay.
// - Every component survives scene loads; the first one is the instance delayed events run on.
#pragma once

#include <atomic>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class FirebaseAnalytics : public eng::Component {
public:
    inline static std::atomic<bool> isReady{false};                          // the service may be used
    inline static eng::Ref<FirebaseAnalytics> instance;                      // delayed events run on it
    inline static eng::WaitAwaiter wait = eng::WaitForSecondsRealtime(0.6);  // shared by every delay

    static void Event(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static eng::Routine EventDelay(std::string name, std::string parameterName, std::string parameterValue);
    static void SetUserProperty(const std::string& name, const std::string& property);

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine CheckDependencies();
};
