// AnalyticsService: events as JSON lines, and a dependency check on a worker (see the header).
#include "platform/services/AnalyticsService.h"

#include <chrono>
#include <memory>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Path.h"

namespace eng {

AnalyticsService::AnalyticsService(Engine& engine) { engine.Subscribe(FramePhase::Input, this); }

AnalyticsService::~AnalyticsService() { Join(); }

AnalyticsService& AnalyticsService::Current() { return Engine::Current().Service<AnalyticsService>(); }

const char* AnalyticsService::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Reports the status as it stands at the call, after checkSeconds_. onDone normally runs on the
// worker thread, so it must not assume the main thread; only where no thread can start does it run
// from the main loop.
void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    Join();  // one check at a time
    // A check still pending on the main loop is completed now, ahead of its time, so that its
    // handler is not overwritten by the new one.
    if (mainLoopDone_) CompleteOnMainLoop();
    checkDone_.store(false);
    DependencyStatus status = status_.load();
    double seconds = checkSeconds_;
    // Shared, so the handler survives a thread that cannot be started.
    auto done = std::make_shared<std::function<void(DependencyStatus)>>(std::move(onDone));
    try {
        worker_ = std::thread([this, status, seconds, done] {
            if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            if (*done) (*done)(status);
            checkDone_.store(true);
        });
    } catch (const std::system_error&) {
        mainLoopDone_ = std::move(*done);
        // A non-empty mainLoopDone_ is also the mark of a pending check, so a missing handler is
        // replaced by one that does nothing.
        if (!mainLoopDone_) mainLoopDone_ = [](DependencyStatus) {};
        mainLoopStatus_ = status;
        mainLoopAt_ = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
}

void AnalyticsService::Join() {
    if (worker_.joinable()) worker_.join();
}

// Blocks until the check has ended, whichever way it runs: it joins the worker, or sleeps until
// the due time and completes the check on the calling thread.
void AnalyticsService::WaitForCheck() {
    Join();
    if (mainLoopDone_) {
        std::this_thread::sleep_until(mainLoopAt_);
        CompleteOnMainLoop();
    }
}

void AnalyticsService::CompleteOnMainLoop() {
    // The slot is emptied before the call, so a handler that asks for another check does not find
    // itself still pending and run again. The explicit nullptr is needed because a moved-from
    // std::function has no specified content.
    auto handler = std::move(mainLoopDone_);
    mainLoopDone_ = nullptr;
    handler(mainLoopStatus_);
    checkDone_.store(true);
}

void AnalyticsService::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input && mainLoopDone_ && std::chrono::steady_clock::now() >= mainLoopAt_) CompleteOnMainLoop();
    // A headless run waits for the worker here, so the check ends in the first Input phase after
    // it was started, however fast the frames run.
    if (phase == FramePhase::Input && AppSettings::Get().headless && worker_.joinable()) Join();
}

void AnalyticsService::OnShutdown() {
    // The worker is joined before the service goes on shutting down, so a handler still running
    // finishes first.
    Join();
    if (file_.is_open()) file_.close();
}

std::string AnalyticsService::filePath() const { return Path::Combine(DataFolder::Path(), kFileName); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
    LogEvent(name, Parameters{{parameterName, parameterValue}});
}

void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    // With collection off the event is dropped without a warning, from memory as well as from the
    // file.
    if (!collection_.load()) return;
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name was dropped");
        return;
    }
    Append({name, parameters, false});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collection_.load()) return;
    if (name.empty()) {
        Log::Warning("Analytics: a user property without a name was dropped");
        return;
    }
    // A user property travels as a record with exactly one parameter, which Append reads back with
    // front().
    Append({name, {{"value", value}}, true});
}

// Keeps the record in memory and writes it as one JSON line. The ordered type keeps keys in
// insertion order, so a property "lang" set to "en" gives {"user_property":"lang","value":"en"}.
void AnalyticsService::Append(Record record) {
    nlohmann::ordered_json line;
    if (record.userProperty) {
        line["user_property"] = record.name;
        line["value"] = record.parameters.front().second;
    } else {
        line["event"] = record.name;
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // A repeated parameter name keeps only its last value in the written line.
        for (const auto& [k, v] : record.parameters) params[k] = v;
        line["params"] = std::move(params);
    }
    // The record is moved away here, so the line has to be built before this.
    records_.push_back(std::move(record));
    // The file is opened at the first record rather than at start-up. One failure sets
    // fileFailed_, which stops further attempts and repeated error lines; records_ still grows.
    if (!file_.is_open() && !fileFailed_) {
        std::string folder = DataFolder::Path();
        std::string path = filePath();
        if (DataFolder::EnsureExists(folder)) file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
        if (!file_.is_open()) {
            fileFailed_ = true;
            Log::Error(fmt::format("Analytics: cannot open {} for appending; events are kept in memory only", path));
        }
    }
    if (file_.is_open()) {
        // Invalid UTF-8 in a parameter is replaced rather than stopping the line.
        file_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // Flushed after each line, so events already logged do not sit in the stream's buffer if
        // the process ends abruptly.
        file_.flush();
    }
}

}  // namespace eng
