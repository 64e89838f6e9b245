// The four tunes that play has built in.
#pragma once

#include <cstdint>
#include <vector>

struct Melody {
    int speed;
    std::vector<uint8_t> notes;  // pitch code plus duration code each
};

// Tune 1, 2 or 3; any other number is tune 0.
const Melody &melody(unsigned number);
