// Helpers for tests that run parts of the compiler inside the test process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "profile.h"

extern const Profile profile_kobrix3w, profile_kobrix2w, profile_kobrix4w, profile_kobrix1w, profile_kobrix1wy;

// Runs the preprocessor over src for kobrix3w and returns the companion text.
std::string preprocess_text(const std::string &src);

// Compiles src with kobrix3w (or another profile) and the switches (-s when
// none are given) in a temporary folder, in this process; returns the exit
// status. With `written`, the files the run left beside the source, by name,
// the folder's path in them written as "<folder>" so that runs compare.
int compile_text(const std::string &src, const std::vector<std::string> &switches = {"-s"},
                 const Profile &profile = profile_kobrix3w,
                 std::map<std::string, std::string> *written = nullptr);
