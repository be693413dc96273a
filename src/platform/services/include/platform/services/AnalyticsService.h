// AnalyticsService: the stand-in for an analytics SDK. Events (a name and text parameters in
// order) and user properties are appended as one JSON line each to analytics.jsonl in the
// data folder, and kept in memory for tests.
//
// Decisions:
// - The dependency check completes on a worker thread, as the SDK's does: the completion
//   handler runs there, so it may only touch what is safe to share (the collection switch
//   here is an atomic; the log is locked). Headless runs wait for a running check at the next
//   frame, so every run is the same. Where no thread can be started (a browser build
//   without threads) the check completes on the main loop instead, at the first frame
//   after the same duration, and checkRunning() holds until then.
// - The status the check reports is a setting (Available unless changed), so every outcome
//   can be reached.
// - Collection is on from the start, as the SDK's default; events given while it is off are
//   dropped. Everything else is main-loop only.
// - The file is opened for appending at the first line; when that fails one error naming the
//   path is logged and events are only kept in memory.
#pragma once

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

class AnalyticsService : public EngineService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Record {
        std::string name;       // event name, or the user property's name
        Parameters parameters;  // in order; a user property has one ("value", its value)
        bool userProperty;      // a user property rather than an event
    };

    explicit AnalyticsService(Engine& engine);
    ~AnalyticsService() override;

    static AnalyticsService& Current();  // the service of the current engine
    static const char* StatusName(DependencyStatus status);  // the enumerator's name
    static constexpr const char* kFileName = "analytics.jsonl";

    // Settings: what the next dependency check reports, and how long it takes (wall clock).
    void SetDependencyStatus(DependencyStatus status) { status_ = status; }
    void SetCheckDuration(double seconds) { checkSeconds_ = seconds < 0 ? 0 : seconds; }

    // Starts the dependency check; onDone(status) runs on the worker thread when it completes.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    bool checkRunning() const { return (worker_.joinable() && !checkDone_.load()) || static_cast<bool>(mainLoopDone_); }
    void WaitForCheck();  // blocks until a running check has completed

    // Safe from any thread.
    void SetAnalyticsCollectionEnabled(bool on) { collection_.store(on); }
    bool collectionEnabled() const { return collection_.load(); }

    // Main loop only.
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void LogEvent(const std::string& name, const Parameters& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    const std::vector<Record>& records() const { return records_; }
    std::string filePath() const;  // analytics.jsonl in the data folder

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    void Append(Record record);
    void Join();
    void CompleteOnMainLoop();  // runs the check waiting on the main loop

    std::atomic<DependencyStatus> status_{DependencyStatus::Available};  // reported by the next check
    double checkSeconds_ = 0.05;           // how long a check takes on its worker
    std::thread worker_;                   // the running (or finished, not yet joined) check
    std::atomic<bool> checkDone_{false};   // the worker's handler has returned
    std::atomic<bool> collection_{true};   // collection switch, shared with the worker
    std::vector<Record> records_;          // everything logged, in order
    std::ofstream file_;                   // analytics.jsonl, opened at the first line
    bool fileFailed_ = false;              // opening failed; not retried
    std::function<void(DependencyStatus)> mainLoopDone_;  // a check waiting on the main loop (no threads)
    DependencyStatus mainLoopStatus_ = DependencyStatus::Available;  // what it reports
    std::chrono::steady_clock::time_point mainLoopAt_;  // when it completes
};

}  // namespace eng
