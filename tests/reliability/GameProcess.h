// GameProcess: the real hidden-objects executable as a child process for the reliability
// tests (start it, let it run, signal it, wait for it), plus readers for what it leaves in its
// data folder: the stored progress record and the lines of its --log file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// HO_UNDER_ASAN: this build checks memory accesses, and runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
#define HO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HO_UNDER_ASAN 1
#endif
#endif

namespace reliability {

namespace fs = std::filesystem;

// A finished run: how it ended and what it wrote.
struct RunEnd {
    bool exited = false;  // ended by exit (not by a signal)
    int code = -1;        // exit status when exited
    int signal = 0;       // the signal that ended it otherwise
    std::string output;   // stdout and stderr together
};

class GameProcess {
public:
    // Starts the executable with args; stdout and stderr go to outputFile. XDG_DATA_HOME is
    // set to home (unless env sets it), so a run without --data-dir never touches the real
    // user's folder; env adds or replaces variables ("NAME=value").
    GameProcess(const std::vector<std::string>& args, const fs::path& outputFile, const fs::path& home,
                const std::vector<std::string>& env = {});
    ~GameProcess();  // kills and reaps a child still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Kill(int signal);  // sends signal (no wait)
    RunEnd Wait();          // waits for the end and reads the output file
    // Waits at most seconds for the end; false (child still running) when it does not come.
    bool WaitFor(double seconds, RunEnd& end);

private:
    RunEnd Ended(int status);

    pid_t pid_ = -1;       // child, or -1 once reaped
    fs::path output_;      // where stdout and stderr go
};

// One run to its end: the executable with args (and env, as for GameProcess), output collected.
RunEnd RunToEnd(const std::vector<std::string>& args, const fs::path& scratch, const std::vector<std::string>& env = {});

// The variables that preload the write-fault library: writes to files whose path contains
// pathPart fail while the file switchFile exists (holding "ENOSPC" or "EIO").
std::vector<std::string> WriteFaultEnv(const std::string& pathPart, const fs::path& switchFile);
// The variables that preload the same library to make every name lookup hang for seconds.
std::vector<std::string> StalledLookupEnv(int seconds);
// Turns the faults of WriteFaultEnv on (with that error name) or off.
void SetWriteFaults(const fs::path& switchFile, const char* error);

// Splits a space-separated argument text (no quoting; paths in tests have no blanks).
std::vector<std::string> Args(const std::string& text);

// The progress record the preference store in dataDir holds under "Json", read from a copy
// of the database files so the inspection changes nothing the next start will see.
std::optional<std::string> StoredRecord(const fs::path& dataDir);
// Writes (or replaces) one text value in the preference store of dataDir.
bool StoreValue(const fs::path& dataDir, const std::string& key, const std::string& value);
// Every key of the preference store of dataDir (read from a copy).
std::vector<std::string> StoredKeys(const fs::path& dataDir);

// What a stored record text is worth on inspection.
struct RecordCheck {
    bool parsed = false;         // JSON object
    bool complete = false;       // every member a fresh record has, each of the same JSON kind
    bool hashMatches = false;    // hashOfSaveData is the SHA-256 of the text with that member empty
    long finds = 0;              // objects found in basic and premium levels, in all
    std::string problem;         // what is wrong, for messages
};
RecordCheck CheckRecord(const std::string& text);

// A record of an older install's progress: 58 objects found over two basic levels.
std::string OldProgress();

std::string ReadText(const fs::path& path);
// The lines of a log file that start with "ERROR: ".
std::vector<std::string> ErrorLines(const std::string& log);

}  // namespace reliability
