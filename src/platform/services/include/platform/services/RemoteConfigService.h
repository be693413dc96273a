// RemoteConfigService: the stand-in for a remote configuration service. A fetch reads a JSON
// object of settings from the configured source (AppSettings::remoteConfig, --remote-config):
// a file path, or an http or https address, either read on a worker (RemoteConfigFetch) that the
// exit does not wait for. Once the configured delay of real time has passed and the document is
// in, the settings are kept for the typed reads and FetchCompleted is raised on the main loop.
//
// Decisions:
// - An engine service; the fetch answers in its Input phase, never inside FetchConfigs.
// - No source, an unreadable source (also one that is not a regular file or is larger than
//   1 MiB) or a document that is not a JSON object: the fetch never answers (as a service out
//   of reach does not); the last two log one warning naming the source and the fault. The
//   values of an earlier fetch stay.
// - Reads are lenient about how a document spells a value (true, 1 or "true" for a bool; 300
//   or "300" for an int); a value that cannot be read as the asked type gives the default
//   and a warning naming the key.
// - User and app attributes are accepted and passed on to nothing: the sources are static.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticEvent.h"

namespace eng {

class RemoteConfigFetch;

// Attributes that go with a fetch (name, value), for sources that vary by user or app.
struct RemoteConfigAttributes {
    std::vector<std::pair<std::string, std::string>> values;  // none by default
};

struct RemoteConfigResponse {
    std::string source;  // where the settings came from
    int keys = 0;        // how many settings the document held
};

class RemoteConfigService : public EngineService {
public:
    explicit RemoteConfigService(Engine& engine);
    ~RemoteConfigService() override;

    static RemoteConfigService& Current();  // the service of the current engine

    // Settings, from AppSettings when the service is created.
    void SetSource(const std::string& source) { source_ = source; }
    const std::string& source() const { return source_; }
    void SetDelay(double seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    double delay() const { return delay_; }

    // Raised on the main loop when a fetch has completed; the settings are in by then.
    StaticEvent<const RemoteConfigResponse&> FetchCompleted;

    void FetchConfigs(const RemoteConfigAttributes& user, const RemoteConfigAttributes& app);
    bool fetchPending() const { return !fetches_.empty(); }

    // Typed reads of the fetched settings; the default when the key is absent.
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Takes a JSON document as if fetched; false (with a warning naming source) when it is not
    // a JSON object.
    bool ApplyDocument(const std::string& text, const std::string& source);

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    struct Value {
        enum class Kind { Bool, Number, String, Other } kind = Kind::Other;  // JSON type
        bool boolean = false;   // for Bool
        double number = 0;      // for Number
        std::string text;       // for String; the JSON text for Other
    };
    struct Fetch {
        std::string source;                          // file path or address
        double answerAt;                             // real time the answer is due at the earliest
        long long frame;                             // frame it was asked in
        std::unique_ptr<RemoteConfigFetch> transfer;  // the document on its way
    };

    static constexpr double kFileWaitSeconds = 0.1;  // longest wait for a file read on its due frame

    bool Finish(Fetch& f);  // true when the fetch is over (answered or failed)

    Engine& engine_;                      // clocks
    std::string source_;                  // where fetches read from; empty = nowhere
    double delay_;                        // real seconds before a fetch answers
    std::vector<Fetch> fetches_;          // under way
    std::map<std::string, Value> values_; // the last fetched settings
};

}  // namespace eng
