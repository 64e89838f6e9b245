// Runs a built compiler in a fresh temporary folder and collects what it did.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>
#include <sys/resource.h>

struct RunResult {
    std::string out, err;
    int status = -1;
    std::map<std::string, std::string> files;  // every file left in the folder
};

// Writes the given files into a new temporary folder, runs the compiler there
// with the arguments (killed after 10 seconds), and removes the folder.
// Standard input is empty; with `enter_when`, it is a pipe that gets one line
// end, as a user pressing Enter, once standard output holds that text (or
// after 8 seconds).
RunResult run_compiler(const std::string &exe, const std::vector<std::string> &args,
                       const std::map<std::string, std::string> &files,
                       const std::optional<std::string> &enter_when = std::nullopt);

// The same run (standard input empty) with each file the compiler writes
// limited to `limit` bytes, as `ulimit -f` sets it, and the limit's signal in
// its default action; standard output and error come through pipes, which
// the limit does not reach.
RunResult run_compiler_limited(const std::string &exe, const std::vector<std::string> &args,
                               const std::map<std::string, std::string> &files, rlim_t limit);
