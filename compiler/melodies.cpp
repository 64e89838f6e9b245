// The tunes of play, as tune notes. A note is a pitch code plus a duration
// code. Pitch codes: 0-11 the semitones C to B of the low octave, 16-27 the
// middle octave, 32-43 the high octave and 44 the top C. Duration codes: 0,
// 64, 128 or 192; here 0 is the plain beat and the larger codes the held
// notes. The note counts and speeds are what the chip's users know play by:
// 25 notes at speed 3, 45 at 3, 47 at 6 and 56 at 5.
#include "melodies.h"

namespace {

enum : uint8_t {
    C1 = 0, D1 = 2, E1 = 4, F1 = 5, G1 = 7, A1 = 9, B1 = 11,
    C2 = 16, D2 = 18, E2 = 20, F2 = 21, G2 = 23, A2 = 25, B2 = 27,
    C3 = 32, D3 = 34, E3 = 36, F3 = 37, G3 = 39, A3 = 41,
    L1 = 64, L2 = 128, L3 = 192,  // added to a pitch: held one, two or three steps longer
};

}  // namespace

// Function statics, so that a caller during start-up finds them made.
const Melody &melody(unsigned number) {
    // Happy Birthday.
    static const Melody birthday = {3, {
        G1, G1, A1 + L1, G1 + L1, C2 + L1, B1 + L2,
        G1, G1, A1 + L1, G1 + L1, D2 + L1, C2 + L2,
        G1, G1, G2 + L1, E2 + L1, C2 + L1, B1 + L1, A1 + L2,
        F2, F2, E2 + L1, C2 + L1, D2 + L1, C2 + L3,
    }};

    // Twinkle, twinkle, little star, with a closing arpeggio.
    static const Melody twinkle = {3, {
        C2, C2, G2, G2, A2, A2, G2 + L1,
        F2, F2, E2, E2, D2, D2, C2 + L1,
        G2, G2, F2, F2, E2, E2, D2 + L1,
        G2, G2, F2, F2, E2, E2, D2 + L1,
        C2, C2, G2, G2, A2, A2, G2 + L1,
        F2, F2, E2, E2, D2, D2, C2 + L1,
        C2, E2, G2 + L2,
    }};

    // Ode to Joy.
    static const Melody ode = {6, {
        E2, E2, F2, G2, G2, F2, E2, D2, C2, C2, D2, E2, E2 + L1, D2, D2 + L1,
        E2, E2, F2, G2, G2, F2, E2, D2, C2, C2, D2, E2, D2 + L1, C2, C2 + L1,
        D2, D2, E2, C2, D2, E2, F2, E2, C2, D2, E2, F2, E2, D2, C2, D2, G1 + L2,
    }};

    // Frere Jacques, then its last three lines an octave up.
    static const Melody jacques = {5, {
        C2, D2, E2, C2, C2, D2, E2, C2,
        E2, F2, G2 + L1, E2, F2, G2 + L1,
        G2, A2, G2, F2, E2, C2, G2, A2, G2, F2, E2, C2,
        C2, G1, C2 + L1, C2, G1, C2 + L1,
        E3, F3, G3 + L1, E3, F3, G3 + L1,
        G3, A3, G3, F3, E3, C3, G3, A3, G3, F3, E3, C3,
        C3, G2, C3 + L1, C3, G2, C3 + L1,
    }};

    switch (number) {
    case 1: return twinkle;
    case 2: return ode;
    case 3: return jacques;
    default: return birthday;
    }
}
