// Debug log: information, warning and error lines.
// Every line goes to stderr (unless muted), to an optional log file as "LEVEL: text",
// and to any capture a test has opened, so tests can assert the system's own texts.
#pragma once

#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;    // severity
    std::string text;  // the message, exactly as logged
};

class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Also writes every line to this file ("INFO: text"); false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // A line could not be written to the log file (a full disk, /dev/full) since it was opened.
    static bool FileWriteFailed();
    static void SetStderr(bool on);  // tests mute the console

    static const char* LevelName(LogLevel level);  // "INFO", "WARNING", "ERROR"
};

// Collects every log line written while it exists (nesting allowed).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;                  // any line equal to text
    bool Contains(LogLevel level, const std::string& text) const;  // a line of that level equal to text
    int Count(const std::string& text) const;                      // lines equal to text
    int CountLevel(LogLevel level) const;                          // lines of that level
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace eng
