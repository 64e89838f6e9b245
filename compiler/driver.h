// The compiler run, from the command line to the exit status.
#pragma once

#include "profile.h"

// Resets every module's state for a new run with the given profile; each
// module that keeps state across a run adds its reset here.
void reset_run(const Profile &p);

// Runs one compile with the build's profile; returns the exit status.
int compiler_main(const Profile &p, int argc, char **argv);

// Hands what the run and the emitter left to the download (kobrix.h): the
// switches, the images, the final bit position and the task byte.
void prepare_download();
