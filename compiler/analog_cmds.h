// Converter, touch, temperature and distance reads, PWM, pull-ups and the SR
// latch. touch, readinternaltemp, ultra and pwmduty expand into several
// instructions, all entered in the line map against the statement.
#pragma once

#include "node.h"

// readadc, readadc10 (ten).
void c_readadc(NODEP kw, NODEP pin, NODEP var, bool ten);
// calibadc, calibadc10 (dac false), readdac, readdac10: a fixed converter
// channel.
void c_read_channel(NODEP kw, bool dac, bool ten, NODEP var);
void c_readinternaltemp(NODEP kw, NODEP voltage, NODEP minus, NODEP offset, NODEP var);

void c_adcconfig(NODEP kw, NODEP value);
// fvrsetup, daclevel, dacsetup: one register write of the chip's; value null
// is the off form, which writes 0.
enum Setup { S_FVR, S_DACLEVEL, S_DACSETUP };
void c_setup(NODEP kw, Setup which, NODEP value);
void c_srlatch(NODEP kw, NODEP x, NODEP y);  // both null: off

void c_touch16(NODEP kw, NODEP config, NODEP pin, NODEP var);  // config may be null
void c_touch(NODEP kw, NODEP pin, NODEP var, NODEP limit);     // limit may be null
// Where touch is a converter read: touch [config], pin, var (config may be
// null; sixteen: touch16).
void c_touch_read(NODEP kw, NODEP config, NODEP pin, NODEP var, bool sixteen);

void c_readtemp(NODEP kw, NODEP pin, NODEP var, bool twelve);
void c_ultra(NODEP kw, NODEP pin, NODEP var);

// pwmout [divider,] pin, period, duty; divider is the code 4 to 7.
void c_pwmout(NODEP kw, int divider, NODEP pin, NODEP period, NODEP duty);
void c_pwmout_off(NODEP kw, NODEP pin);
// pwmout divider, pin: only the timer's divider.
void c_pwm_divider(NODEP kw, int divider, NODEP pin);
void c_pwmduty(NODEP kw, NODEP pin, NODEP duty);
void c_hpwmduty(NODEP kw, NODEP duty);

void c_hpwm(NODEP kw, int divider, NODEP const ops[5]);  // ops null: hpwm off
void c_pullup(NODEP kw, NODEP mask, bool port_b);  // port_b: pullup mask, b
void c_inputtype(NODEP kw, NODEP mask);
void c_pullup_fixed(NODEP kw, bool on);
