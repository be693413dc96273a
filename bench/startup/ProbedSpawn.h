// ProbedSpawn: starts a program under the preloaded present probe (PresentProbe.cpp), its
// output discarded, the probe writing to probeFd; the other end of the probe's pipe is
// closed in the child. Shared by the benchmarks that launch the game and its floors.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// The child's pid, or -1. extraEnv are NAME=value entries added to this process's environment.
inline pid_t SpawnProbed(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int probeFd,
                         int readEnd) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env.push_back(std::string("LD_PRELOAD=") + HO_PRESENT_PROBE);
    env.push_back("HO_PROBE_FD=" + std::to_string(probeFd));
    std::vector<char*> envp, args;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, readEnd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}
