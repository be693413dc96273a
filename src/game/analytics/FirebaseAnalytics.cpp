// FirebaseAnalytics: readiness and delayed gameplay events (see the header).
#include "game/analytics/FirebaseAnalytics.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"

// After a short wait the component has the service check its dependencies, and success sets the
// static flag that gates both events and user properties. Static event calls borrow the first
// component as owner of their delay, so without one they do nothing.
void FirebaseAnalytics::Awake() {
    if (!instance) instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void FirebaseAnalytics::Start() { StartCoroutine(CheckDependencies()); }

eng::Routine FirebaseAnalytics::CheckDependencies() {
    co_await wait;
    eng::AnalyticsService* service = &engine().Service<eng::AnalyticsService>();
    // Runs on the service's worker thread.
    service->CheckAndFixDependenciesAsync([service](eng::DependencyStatus status) {
        if (status == eng::DependencyStatus::Available) {
            // Collection is enabled before isReady is set, so the main loop cannot see the flag
            // before that request was made.
            service->SetAnalyticsCollectionEnabled(true);
            isReady = true;
        } else {
            eng::Log::Error(fmt::format("Could not resolve all Firebase dependencies: {0}",
                                        eng::AnalyticsService::StatusName(status)));
        }
    });
}

void FirebaseAnalytics::Event(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    if (FirebaseAnalytics* owner = instance.get()) owner->StartCoroutine(EventDelay(name, parameterName, parameterValue));
}

// The strings are copies because the coroutine resumes after the caller's references may have
// ended. Readiness is tested after the wait, so an event asked for 0.2 s too early still goes out.
eng::Routine FirebaseAnalytics::EventDelay(std::string name, std::string parameterName, std::string parameterValue) {
    co_await wait;
    if (isReady) eng::AnalyticsService::Current().LogEvent(name, parameterName, parameterValue);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    if (isReady) eng::AnalyticsService::Current().SetUserProperty(name, property);
}
