// GameProcess: posix_spawn with the output in a file (a pipe would fill up and stall a long
// run nobody reads), SQLite on copies of the store for inspection.
#include "reliability/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/state/SaveData.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/Sha256.h"

// The GameProcess constructor reads the test's own environment through this, to pass on to the
// child whatever the caller did not set.
extern char** environ;

namespace reliability {

namespace {

const char* const kStoreFile = "prefs.sqlite";

// Copies the database with its journal files into a fresh folder; the copy's path.
fs::path CopyStore(const fs::path& dataDir) {
    static int copies = 0;
    fs::path copy = fs::temp_directory_path() /
                    ("ho-rel-store-" + std::to_string(getpid()) + "-" + std::to_string(++copies));
    // The process id and counter keep folders of tests running side by side apart; a folder left
    // by an earlier process with the same id is cleared here, so no stale journal mixes with the
    // copy.
    fs::remove_all(copy);
    fs::create_directories(copy);
    // Committed rows may still sit only in the -wal file, so the main file alone could lack the
    // latest saves. A file that does not exist is skipped; with no store at all the copy stays an
    // empty folder, which the readers below cannot open.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = dataDir / (std::string(kStoreFile) + suffix);
        std::error_code ec;
        if (fs::exists(from, ec)) fs::copy_file(from, copy / from.filename(), ec);
    }
    return copy;
}

// JSON kinds as a reader of the record tells them apart: every number is a number.
int Kind(const nlohmann::json& j) { return j.is_number() ? -1 : static_cast<int>(j.type()); }

// Returns false both when the store cannot be opened and when use reports failure. use must
// finalize its statements before returning, since sqlite3_close refuses to close a connection that
// still has some.
template <typename F>
bool WithStore(const fs::path& folder, int flags, F&& use) {
    sqlite3* db = nullptr;
    const std::string path = (folder / kStoreFile).string();
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
        // closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    bool ok = use(db);
    sqlite3_close(db);
    return ok;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const fs::path& outputFile, const fs::path& home,
                         const std::vector<std::string>& env)
    : output_(outputFile) {
    std::vector<std::string> argText{HO_EXECUTABLE};
    argText.insert(argText.end(), args.begin(), args.end());
    // These pointers lead into the strings of argText, so argText must not change from here until
    // the spawn. The same holds for envp and envText.
    std::vector<char*> argv;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText(env.begin(), env.end());
    auto isSet = [&](const char* entry) {
        const char* eq = std::strchr(entry, '=');
        // The name is compared with its equals sign: for "PATH=/bin" the length is 5, so "PATH="
        // matches but "PATHEXT=" does not.
        const size_t nameLength = eq ? static_cast<size_t>(eq - entry) + 1 : std::strlen(entry);
        for (const std::string& e : envText)
            if (e.compare(0, nameLength, entry, nameLength) == 0) return true;
        return false;
    };
    // Order decides who wins: the caller's env first, then the home folder, then the inherited
    // variables, each added only if its name is not there yet.
    const std::string xdg = "XDG_DATA_HOME=" + home.string();
    if (!isSet(xdg.c_str())) envText.push_back(xdg);
    for (char** e = environ; *e; ++e)
        if (!isSet(*e)) envText.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outputFile.string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must come after descriptor 1 is opened. Sharing one open file gives both streams one write
    // position, so errors and normal output follow each other instead of overwriting.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // pid_ takes the id only when the spawn succeeded; the other methods treat zero or less as no
    // process.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

void GameProcess::Kill(int signal) {
    // The check matters beyond a failed start: kill with -1 would signal every process the user
    // may signal, and with 0 the test's own group.
    if (pid_ > 0) kill(pid_, signal);
}

// Blocks without a time limit. Ended clears pid_, so a second call returns an empty RunEnd at
// once.
RunEnd GameProcess::Wait() {
    if (pid_ <= 0) return RunEnd{};
    int status = 0;
    // A signal handled by the test can interrupt the wait; only that case is retried.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return Ended(status);
}

// Polls every 20 ms and checks at least once, even for zero seconds. On false the process is still
// running and end is untouched, so the caller may wait again or leave the kill to the destructor.
bool GameProcess::WaitFor(double seconds, RunEnd& end) {
    if (pid_ <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            end = Ended(status);
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

RunEnd GameProcess::Ended(int status) {
    RunEnd end;
    // The process has been reaped and the system may reuse its number, so it is forgotten before
    // anything could signal it again.
    pid_ = -1;
    end.exited = WIFEXITED(status);
    // A run killed by SIGKILL gives exited false, code -1 and signal 9; a normal exit gives its
    // code and signal 0.
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.output = ReadText(output_);
    return end;
}

RunEnd RunToEnd(const std::vector<std::string>& args, const fs::path& scratch, const std::vector<std::string>& env) {
    fs::create_directories(scratch);
    GameProcess p(args, scratch / "output.txt", scratch / "home", env);
    return p.Wait();
}

namespace {
// vars, with the fault library preloaded. The sanitizer's runtime must come first among the
// libraries; a preloaded one comes before it, which it is told to accept.
std::vector<std::string> Preloaded(std::vector<std::string> vars) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    vars.push_back(std::string("LD_PRELOAD=") + HO_SYSTEM_FAULTS);
    // An entry set here hides the inherited one in the constructor, so the old options are carried
    // along: "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0".
    vars.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                   "verify_asan_link_order=0");
    return vars;
}
}  // namespace

std::vector<std::string> WriteFaultEnv(const std::string& pathPart, const fs::path& switchFile) {
    return Preloaded({"HO_FAULT_PATH=" + pathPart, "HO_FAULT_SWITCH=" + switchFile.string()});
}

std::vector<std::string> StalledLookupEnv(int seconds) {
    return Preloaded({"HO_STALL_LOOKUP=" + std::to_string(seconds)});
}

void SetWriteFaults(const fs::path& switchFile, const char* error) {
    std::error_code ec;
    if (!error) fs::remove(switchFile, ec);
    else std::ofstream(switchFile) << error << "\n";
}

// Splits at whitespace only and knows no quotes, so a path within the text must not contain
// spaces.
std::vector<std::string> Args(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string a; in >> a;) out.push_back(a);
    return out;
}

// Empty when the store, the table or the row is missing, or when the value is not stored as text.
std::optional<std::string> StoredRecord(const fs::path& dataDir) {
    const fs::path copy = CopyStore(dataDir);
    std::optional<std::string> text;
    WithStore(copy, SQLITE_OPEN_READWRITE, [&](sqlite3* db) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Json'", -1, &q, nullptr) != SQLITE_OK)
            return false;
        if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_type(q, 0) == SQLITE_TEXT)
            text = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                               static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        sqlite3_finalize(q);
        return true;
    });
    fs::remove_all(copy);
    return text;
}

std::vector<std::string> StoredKeys(const fs::path& dataDir) {
    const fs::path copy = CopyStore(dataDir);
    std::vector<std::string> keys;
    WithStore(copy, SQLITE_OPEN_READWRITE, [&](sqlite3* db) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &q, nullptr) != SQLITE_OK) return false;
        while (sqlite3_step(q) == SQLITE_ROW)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
        return true;
    });
    fs::remove_all(copy);
    return keys;
}

// Writes to the store itself, not to a copy, creating folder and table if needed. An existing key
// is replaced. The value column has no type, so the value stays text, as StoredRecord requires.
bool StoreValue(const fs::path& dataDir, const std::string& key, const std::string& value) {
    fs::create_directories(dataDir);
    return WithStore(dataDir, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, [&](sqlite3* db) {
        if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_stmt* put = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &put, nullptr) !=
            SQLITE_OK)
            return false;
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        bool ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_finalize(put);
        return ok;
    });
}

RecordCheck CheckRecord(const std::string& text) {
    using nlohmann::json;
    RecordCheck check;
    // With false as the last argument a broken text yields a discarded value instead of an
    // exception.
    json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        check.problem = "not a JSON object";
        return check;
    }
    check.parsed = true;

    // A fresh SaveData serves as the pattern: each of its members must be present with the same
    // kind, while extra members in the record are ignored.
    const json fresh = json::parse(eng::JsonRecord::ToJson(SaveData()));
    check.complete = true;
    for (auto it = fresh.begin(); it != fresh.end(); ++it) {
        auto found = record.find(it.key());
        if (found == record.end() || Kind(*found) != Kind(*it)) {
            check.complete = false;
            check.problem += "member " + it.key() + " missing or of another kind; ";
        }
    }

    auto hash = record.find("hashOfSaveData");
    if (hash != record.end() && hash->is_string() && hash->get<std::string>().size() == 64) {
        // The hash covers the text with the hash member empty. It is blanked in the raw text,
        // because writing the parsed record out again could change order or spacing and so the
        // hash.
        const std::string stamped = "\"hashOfSaveData\": \"" + hash->get<std::string>() + "\"";
        std::string unstamped = text;
        size_t at = unstamped.find(stamped);
        if (at != std::string::npos) {
            unstamped.replace(at, stamped.size(), "\"hashOfSaveData\": \"\"");
            check.hashMatches = eng::Sha256::Hex(unstamped) == hash->get<std::string>();
        }
    }
    if (!check.hashMatches) check.problem += "stored hash does not match the text; ";

    for (const char* member : {"SimpleLevelTotalCollectedObj", "PremiumLevelTotalCollectedObj"}) {
        auto counts = record.find(member);
        if (counts == record.end() || !counts->is_array()) continue;
        for (const json& n : *counts)
            if (n.is_number_integer()) check.finds += n.get<long>();
    }
    return check;
}

// A save with 30 + 28 = 58 finds, the total the kill test expects CheckRecord to count after the
// move.
std::string OldProgress() {
    SaveData s;
    s.isTutorial = false;
    s.SimpleLevelUnlockArea[0] = 2;
    s.SimpleLevelUnlockArea[1] = 2;
    s.SimpleLevelTotalCollectedObj[0] = 30;
    s.SimpleLevelTotalCollectedObj[1] = 28;
    return eng::JsonRecord::ToJson(s);
}

// A file that cannot be opened reads as empty text, so a log can be polled before the game has
// created it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ERROR: ", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace reliability
