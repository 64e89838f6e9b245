// The four tunes that play has built in. The W series plays tunes 0 to 3;
// the T and S series play tunes 1 to 3 from these same notes and speeds
// (their own instruction plays any other number).
#pragma once

#include <cstdint>
#include <vector>

struct Melody {
    int speed;
    std::vector<uint8_t> notes;  // pitch code plus duration code each
};

// Tune 1, 2 or 3; any other number is tune 0.
const Melody &melody(unsigned number);
