// Sound, infrared, keyboard, servo and set-up statements, the one-wire serial
// number and the sticky-task switch.
#pragma once

#include "node.h"

// tune pin, speed, [option,] (notes): the head once the bracket is read; the
// notes are the byte list; the end closes it.
void c_tune_head(NODEP kw, NODEP pin, NODEP speed, NODEP option);  // option may be null
void c_play(NODEP kw, NODEP pin, NODEP tune, NODEP option);        // option may be null

void c_sound_head(NODEP kw, NODEP pin);
void c_sound_pair(NODEP note, NODEP duration);

// The time-out of irin and kbin comes from c_timeout (serial_cmds.h).
void c_infrain2(NODEP kw);
void c_irin(NODEP kw, NODEP pin, NODEP var);
void c_irout(NODEP kw, NODEP pin, NODEP device, NODEP data);  // pin null: infraout
void c_kbin(NODEP kw, NODEP hash, NODEP var);  // hash: the '#' node or null
void c_keyin(NODEP kw);
void c_keyled(NODEP kw, NODEP value);

void c_servo(NODEP kw, NODEP pin, NODEP pulse, bool servopos, NODEP preload);  // preload: [p] or null
void c_servo_off(NODEP kw, NODEP pin);
void c_servopos_off(NODEP kw, NODEP pin);

void c_hsersetup(NODEP kw, NODEP baud, NODEP mode);  // baud and mode null: off
void c_hi2csetup_master(NODEP kw, NODEP address, NODEP speed, NODEP mode);
void c_hi2csetup_off(NODEP kw);
void c_hi2csetup_slave(NODEP kw, NODEP address);  // hi2csetup slave, address
// hspisetup mode, speed (both null: off); settimer [count] value (null: off).
void c_hspisetup(NODEP kw, NODEP mode, NODEP speed);
void c_settimer(NODEP kw, NODEP value, bool count);
void c_i2cslave(NODEP kw, NODEP address, NODEP speed, NODEP mode);

void c_readowsn(NODEP kw, NODEP pin);
void c_sticky_task(NODEP kw, bool on);
