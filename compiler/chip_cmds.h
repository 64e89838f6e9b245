// The chip's own set-up and identity: the boot slot on I2C, the revision,
// firmware and silicon reads, the hardware interrupt, timer 3 and the
// comparators. Register writes and reads of the T and S series; the builds
// that lack them refuse them.
#pragma once

#include "node.h"

enum ChipCmd { C_BOOTI2C, C_READREVISION, C_READFIRMWARE, C_READSILICON, C_HINTSETUP, C_TMR3SETUP };
// A write of value, or a read into var (the identity reads).
void c_chip(NODEP kw, ChipCmd which, NODEP operand);
void c_compsetup(NODEP kw, NODEP a, NODEP b);
// readoutputs and readportc: a peek of the output latch or of port C, where
// the chip has no pin variable for them.
void c_read_port(NODEP kw, bool outputs, NODEP var);
