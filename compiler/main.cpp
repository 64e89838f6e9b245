// One delivered compiler: the shared run with this build's profile.
#include <cstdio>
#include <unistd.h>

#include "driver.h"

extern const Profile KOBRIX_PROFILE;

int main(int argc, char **argv) {
    int status = compiler_main(KOBRIX_PROFILE, argc, argv);
    // The kernel takes the process's memory back whole; the destructors at
    // exit would only free it block by block first.
    fflush(nullptr);
    _exit(status);
}
