// One delivered compiler: the shared run with this build's profile.
#include "driver.h"

extern const Profile KOBRIX_PROFILE;

int main(int argc, char **argv) {
    return compiler_main(KOBRIX_PROFILE, argc, argv);
}
