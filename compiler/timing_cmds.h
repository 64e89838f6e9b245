// The timing and power commands, random, and the system-control family.
#pragma once

#include "node.h"
#include "ops.h"

void c_pause(NODEP kw, NODEP time);
void c_pause_int(NODEP kw, NODEP time);
void c_wait(NODEP kw, NODEP seconds);
void c_nap(NODEP kw, NODEP period, bool sleep);
void c_doze(NODEP kw, NODEP period);
void c_setfreq(NODEP kw, NODEP value);
void c_calibfreq(NODEP kw, NODEP value, bool minus);
void c_timer(NODEP kw, bool enable);  // enabletime, disabletime
void c_random(NODEP kw, NODEP var);

// disconnect, reconnect, disablebod, enablebod, srset, srreset: the system
// command and its simulation record.
// A system command; a chip without it refuses it as `word`. The 5T notes
// the B.3 firmware's lack of it with `b3_note`, where one is given.
void c_system(NODEP kw, Op cmd, const char *mnemonic, const char *word, const char *b3_note = nullptr);
void c_restore(NODEP kw);  // _restore: the variables saved by _backup
