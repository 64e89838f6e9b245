// One delivered compiler: the shared run with this build's profile.
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "driver.h"

extern const Profile KOBRIX_PROFILE;

int main(int argc, char **argv) {
    // Past a file-size limit a write then fails like one on a full disk, and
    // the run reports it, where the signal would end it without a word.
    signal(SIGXFSZ, SIG_IGN);
    int status = compiler_main(KOBRIX_PROFILE, argc, argv);
    // The kernel takes the process's memory back whole; the destructors at
    // exit would only free it block by block first.
    fflush(nullptr);
    _exit(status);
}
