/*
 * Sends each log line to standard error, to an optional file and to the live LogCapture objects,
 * all under one mutex. The shared state sits in a single LogState, which every function that uses
 * it locks first. A capture enters itself on construction and leaves on destruction, collecting
 * the lines written in between.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::unique_ptr<std::ofstream> file;
    bool fileFailed = false;  // a line did not reach the file
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "INFO";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr) std::cerr << LevelName(level) << ": " << text << '\n';
    if (s.file) {
        *s.file << LevelName(level) << ": " << text << '\n';
        // Flushed per line, so a later crash of the process does not lose it and a failed write
        // shows in the stream state at once.
        s.file->flush();
        if (!*s.file) {
            s.fileFailed = true;
            // Without clear() the stream would refuse all later lines after one failure;
            // fileFailed remembers the loss until the next successful OpenFile.
            s.file->clear();
        }
    }
    for (LogCapture* c : s.captures) c->lines_.push_back({level, text});
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto f = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app);
    // The old file is replaced only after the new one has opened, so a failure leaves logging as
    // it was.
    if (!*f) return false;
    s.file = std::move(f);
    s.fileFailed = false;
    return true;
}

bool Log::FileWriteFailed() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.fileFailed;
}

// Leaves fileFailed as it is, so FileWriteFailed can still be asked after closing.
void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file.reset();
}

void Log::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = on;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A raw pointer is stored, so the capture must stay at its address until its destructor
    // removes it.
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Compares whole lines, not parts: Count("disk") does not count "disk full".
int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace eng
