// RemoteConfigService: settings fetched from a file or an http address (see the header).
#include "platform/services/RemoteConfigService.h"

#include <cctype>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AppSettings.h"
#include "RemoteConfigFetch.h"

namespace eng {

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Source and delay come from the application settings; a negative delay counts as none.
RemoteConfigService::RemoteConfigService(Engine& engine)
    : engine_(engine), source_(AppSettings::Get().remoteConfig), delay_(AppSettings::Get().remoteConfigDelay) {
    if (delay_ < 0) delay_ = 0;
    engine_.Subscribe(FramePhase::Input, this);
}

// Defined here because destroying the fetches' unique_ptr needs RemoteConfigFetch to be a complete
// type.
RemoteConfigService::~RemoteConfigService() = default;

RemoteConfigService& RemoteConfigService::Current() { return Engine::Current().Service<RemoteConfigService>(); }

// Starts the transfer at once, but the answer comes later from OnPhase. Both attribute arguments
// are ignored, and without a source no answer ever comes.
void RemoteConfigService::FetchConfigs(const RemoteConfigAttributes&, const RemoteConfigAttributes&) {
    if (source_.empty()) {
        Log::Info("Remote config: no source is set; the fetch will not answer");
        return;
    }
    fetches_.push_back(Fetch{source_, engine_.time().realtime + delay_, engine_.time().frameCount,
                             std::make_unique<RemoteConfigFetch>(source_)});
}

// Returns true when the fetch is over, answered or failed, and can leave the list; false keeps it
// for the next Input phase.
bool RemoteConfigService::Finish(Fetch& f) {
    // An answer needs both the delay to have passed and a later frame. A fetch made on frame 10 at
    // time 2.0 with delay 0.5 answers from time 2.5 on; with delay 0 it still waits for frame 11,
    // so FetchCompleted is never raised in the frame of the request.
    if (f.answerAt > engine_.time().realtime || f.frame >= engine_.time().frameCount) return false;
    // A file is due now: a read of at most 1 MiB that has not quite finished gets a moment, so
    // the answer comes on its frame however fast the frames run (headless runs, tests).
    if (!RemoteConfigFetch::IsAddress(f.source)) f.transfer->WaitFor(kFileWaitSeconds);
    // An address is not waited for; its transfer is simply looked at again next frame.
    if (!f.transfer->done()) return false;
    if (!f.transfer->ok()) {
        const char* what = RemoteConfigFetch::IsAddress(f.source) ? "fetching {} failed" : "cannot read {}";
        Log::Warning("Remote config: " + fmt::format(fmt::runtime(what), f.source) + ": " + f.transfer->error() +
                     "; the fetch will not answer");
        return true;
    }
    // The values are replaced before the event is raised, so handlers already read the new
    // settings. A rejected document raises nothing.
    if (!ApplyDocument(f.transfer->body(), f.source)) return true;
    RemoteConfigResponse response{f.source, static_cast<int>(values_.size())};
    FetchCompleted.Raise(response);
    return true;
}

// Parses a document and replaces all settings with its top-level members. Returns false, leaving
// the old settings in place, if the text is not a JSON object.
bool RemoteConfigService::ApplyDocument(const std::string& text, const std::string& source) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Warning(fmt::format("Remote config: {} is not JSON; the fetch will not answer", source));
        return false;
    }
    if (!doc.is_object()) {
        Log::Warning(fmt::format("Remote config: {} holds JSON {} instead of an object of settings; the fetch will "
                                 "not answer",
                                 source, doc.type_name()));
        return false;
    }
    std::map<std::string, Value> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Value v;
        const nlohmann::json& j = it.value();
        if (j.is_boolean()) {
            v.kind = Value::Kind::Bool;
            v.boolean = j.get<bool>();
        } else if (j.is_number()) {
            v.kind = Value::Kind::Number;
            v.number = j.get<double>();
        } else if (j.is_string()) {
            v.kind = Value::Kind::String;
            v.text = j.get<std::string>();
        } else {
            // Null, arrays and objects keep their JSON text, with kind left at its default.
            v.text = j.dump();
        }
        values[it.key()] = std::move(v);
    }
    // The whole map is replaced, not merged: a key missing from the new document reads as the
    // caller's default again.
    values_ = std::move(values);
    return true;
}

// A missing key gives the default silently, while a value that cannot be read as a bool also logs
// a warning. Any non-zero number is true, and text is compared without case: "TRUE" and "1" are
// true, "yes" gives the default.
bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    switch (v.kind) {
        case Value::Kind::Bool: return v.boolean;
        case Value::Kind::Number: return v.number != 0;
        case Value::Kind::String: {
            std::string s = Lower(v.text);
            if (s == "true" || s == "1") return true;
            if (s == "false" || s == "0") return false;
            break;
        }
        case Value::Kind::Other: break;
    }
    Log::Warning(fmt::format("Remote config: {} is not a bool; using {}", key, defaultValue));
    return defaultValue;
}

// Accepts bools as 1 or 0, and numbers or numeric text if they hold a whole number in int's range.
int RemoteConfigService::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    double n = 0;
    bool ok = false;
    switch (v.kind) {
        case Value::Kind::Bool: return v.boolean ? 1 : 0;
        case Value::Kind::Number:
            n = v.number;
            ok = true;
            break;
        case Value::Kind::String: {
            try {
                size_t used = 0;
                n = std::stod(v.text, &used);
                // stod stops at the first character it cannot use, so the whole text must have
                // been consumed: "12abc" uses 2 of 5 characters and is refused.
                ok = used == v.text.size();
            } catch (const std::exception&) {
                ok = false;
            }
            break;
        }
        case Value::Kind::Other: break;
    }
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. 2.5 fails the trunc test and 3000000000 the upper limit, 2147483647; "1e3" passes
    // as 1000.
    if (ok && std::isfinite(n) && n == std::trunc(n) && n >= std::numeric_limits<int>::min() &&
        n <= std::numeric_limits<int>::max())
        return static_cast<int>(n);
    Log::Warning(fmt::format("Remote config: {} is not a whole number in the int range; using {}", key, defaultValue));
    return defaultValue;
}

// Takes numbers and fully numeric text. Unlike GetInt it does not accept a bool, which gives a
// warning and the default.
float RemoteConfigService::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (v.kind == Value::Kind::Number) return static_cast<float>(v.number);
    if (v.kind == Value::Kind::String) {
        try {
            size_t used = 0;
            float f = std::stof(v.text, &used);
            if (used == v.text.size()) return f;
        } catch (const std::exception&) {
        }
    }
    Log::Warning(fmt::format("Remote config: {} is not a number; using {}", key, defaultValue));
    return defaultValue;
}

// Every kind has a text form, so a key that is present never warns: true gives "true", and an
// array gives its JSON text.
std::string RemoteConfigService::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    switch (v.kind) {
        case Value::Kind::Bool: return v.boolean ? "true" : "false";
        case Value::Kind::Number: return fmt::format("{}", v.number);
        case Value::Kind::String: return v.text;
        case Value::Kind::Other: return v.text;
    }
    return defaultValue;
}

void RemoteConfigService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // A completion handler may fetch again: those fetches join the list afterwards.
    std::vector<Fetch> due;
    // Walking a separate list matters because a handler's FetchConfigs appends to fetches_, which
    // could reallocate it under the loop.
    due.swap(fetches_);
    std::vector<Fetch> waiting;
    for (Fetch& f : due)
        if (!Finish(f)) waiting.push_back(std::move(f));
    // New fetches go behind those still waiting, which keeps the list in order of request.
    for (Fetch& f : fetches_) waiting.push_back(std::move(f));
    fetches_ = std::move(waiting);
}

// Dropping the fetches cancels any request under way without waiting for it; they will not answer.
void RemoteConfigService::OnShutdown() { fetches_.clear(); }

}  // namespace eng
