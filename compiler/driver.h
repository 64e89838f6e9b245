// The compiler run, from the command line to the exit status.
#pragma once

#include "profile.h"

// Runs one compile with the build's profile; returns the exit status.
int compiler_main(const Profile &p, int argc, char **argv);
