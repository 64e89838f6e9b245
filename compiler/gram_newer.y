/* The rules the newer series (groups A and B) share beyond those of every
   group; appended after gram_rules.y and gram_lists.y. */

/* The timing, power and system commands every group compiles alike. */
shared_timing_cmd
    : shared_delay_cmd
    | T_SETFREQ cccvvv { c_setfreq($1, $2); }
    | T_CALIBFREQ cccvvv { c_calibfreq($1, $2, false); }
    | T_CALIBFREQ '-' cccvvv { free_node($2); c_calibfreq($1, $3, true); }
    | T_DISCONNECT { c_system($1, Op::Disconnect, "\tdisconnect\t", "disconnect"); }
    | T_RECONNECT { c_system($1, Op::Reconnect, "\treconnect\t", "reconnect"); }
    | T_DISABLEBOD { c_system($1, Op::DisableBod, "\tdisablebod", "disablebod"); }
    | T_ENABLEBOD { c_system($1, Op::EnableBod, "\tenablebod", "enablebod"); }
    | T_SRSET { c_system($1, Op::SrSet, "\tsrset", "srset", "srset not supported on this firmware version "); }
    | T_SRRESET { c_system($1, Op::SrReset, "\tsrreset", "srreset", "srreset not supported on this firmware version "); }
    ;

/* The converter reads and the sensors of the newer series; a chip that
   lacks one refuses it, and none has pot. */
shared_adc_cmd
    : T_READADC cccvvv ',' T_VAR { free_node($3); c_readadc($1, $2, $4, false); }
    | T_READADC10 cccvvv ',' T_VAR { free_node($3); c_readadc($1, $2, $4, true); }
    | T_TOUCH16 cccvvv ',' T_VAR { drop({$3}); c_touch16($1, nullptr, $2, $4); }
    | T_TOUCH16 '[' cccvvv ']' ',' cccvvv ',' T_VAR { drop({$2, $4, $5, $7}); c_touch16($1, $3, $6, $8); }
    | T_TOUCH cccvvv ',' T_VAR { drop({$3}); c_touch($1, $2, $4, nullptr); }
    | T_TOUCH cccvvv ',' T_VAR '-' T_CONST { drop({$3, $5}); c_touch($1, $2, $4, $6); }
    | T_ULTRA cccvvv ',' T_VAR { drop({$3}); c_ultra($1, $2, $4); }
    | T_READINTERNALTEMP cccvvv ',' cccvvv ',' T_VAR { drop({$3, $5}); c_readinternaltemp($1, $2, nullptr, $4, $6); }
    | T_READINTERNALTEMP cccvvv ',' '-' cccvvv ',' T_VAR { drop({$3, $6}); c_readinternaltemp($1, $2, $4, $5, $7); }
    | T_POT cccvvv ',' cccvvv ',' T_VAR { refuse($1, "Pot"); }
    ;

/* PWM: the divider is a constant or a prescaler write, by chip. */
shared_pwm_cmd
    : shared_pwmout_cmd
    | T_HPWM cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv {
          drop({$3, $5, $7, $9});
          NODEP ops[5] = {$2, $4, $6, $8, $10};
          c_hpwm($1, 4, ops);
      }
    | T_HPWM pwm_divider ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv {
          drop({$3, $5, $7, $9, $11});
          NODEP ops[5] = {$4, $6, $8, $10, $12};
          c_hpwm($1, $2->n_val.l, ops);
          free_node($2);
      }
    | T_HPWMDUTY cccvvv { c_hpwmduty($1, $2); }
    ;

/* The converter reads of a fixed channel, the converter and reference
   set-up, the SR latch and the chip's own set-up and identity, each chip
   with its registers; a build that lacks one refuses it. */
shared_setup_cmd
    : T_CALIBADC T_VAR { c_read_channel($1, false, false, $2); }
    | T_CALIBADC10 T_VAR { c_read_channel($1, false, true, $2); }
    | T_READDAC T_VAR { c_read_channel($1, true, false, $2); }
    | T_READDAC10 T_VAR { c_read_channel($1, true, true, $2); }
    | T_ADCCONFIG cccvvv { c_adcconfig($1, $2); }
    | T_FVRSETUP cccvvv { c_setup($1, S_FVR, $2); }
    | T_FVRSETUP T_OFF { free_node($2); c_setup($1, S_FVR, nullptr); }
    | T_DACLEVEL cccvvv { c_setup($1, S_DACLEVEL, $2); }
    | T_DACSETUP cccvvv { c_setup($1, S_DACSETUP, $2); }
    | T_DACSETUP T_OFF { free_node($2); c_setup($1, S_DACSETUP, nullptr); }
    | T_SRLATCH cccvvv ',' cccvvv { free_node($3); c_srlatch($1, $2, $4); }
    | T_SRLATCH T_OFF { free_node($2); c_srlatch($1, nullptr, nullptr); }
    | T_BOOTI2C cccvvv { c_chip($1, C_BOOTI2C, $2); }
    | T_READREVISION T_VAR { c_chip($1, C_READREVISION, $2); }
    | T_READFIRMWARE T_VAR { c_chip($1, C_READFIRMWARE, $2); }
    | T_READSILICON T_VAR { c_chip($1, C_READSILICON, $2); }
    | T_HINTSETUP cccvvv { c_chip($1, C_HINTSETUP, $2); }
    | T_TMR3SETUP cccvvv { c_chip($1, C_TMR3SETUP, $2); }
    | T_COMPSETUP cccvvv ',' cccvvv { free_node($3); c_compsetup($1, $2, $4); }
    | T_PULLUP cccvvv { c_pullup($1, $2, false); }
    | T_PULLUP cccvvv ',' T_B { drop({$3, $4}); c_pullup($1, $2, true); }
    | T_PULLUP T_ON { drop({$2}); c_pullup_fixed($1, true); }
    | T_PULLUP T_OFF { drop({$2}); c_pullup_fixed($1, false); }
    | T_READOUTPUTS T_VAR { c_read_port($1, true, $2); }
    | T_READPORTC T_VAR { c_read_port($1, false, $2); }
    ;

/* The optional time-out bracket of serin, serrcv, irin and kbin. */
timeout
    : %empty { c_timeout(nullptr, nullptr); }
    | '[' cccvvv ',' label ']' ',' { drop({$1, $3, $5, $6}); c_timeout($2, $4); }
    | '[' cccvvv ']' ',' { drop({$1, $3, $4}); c_timeout($2, nullptr); }
    ;

/* The I2C, serial, radio, infrared, keyboard, servo, sensor and set-up
   commands every group compiles alike. */
shared_device_cmd
    : shared_bus_cmd
    | T_SERIN timeout cccvvv ',' cccvvv ',' { drop({$4, $6}); c_serin_head($1, $3, $5, false); }
      serv_list { c_serin_end(); }
    | T_SERIN timeout cccvvv ',' cccvvv ',' '(' { drop({$4, $6, $7}); c_serin_head($1, $3, $5, true); }
      serin_qualifiers serv2_list { c_serin_end(); }
    | T_SERRCV timeout { c_serin_head($1, nullptr, nullptr, false); } serv_list { c_serin_end(); }
    | T_SERRCV timeout '(' { drop({$3}); c_serin_head($1, nullptr, nullptr, true); }
      serin_qualifiers serv2_list { c_serin_end(); }
    | T_SEROUT cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_serout_head($1, $2, $4); }
      ser_list ')' { drop({$9}); c_list_end(); }
    | T_SERTXD '(' { drop({$2}); c_serout_head($1, nullptr, nullptr); } ser_list ')' { drop({$5}); c_list_end(); }
    | T_HSEROUT cccvvv ',' '(' { drop({$3, $4}); c_hserout_head($1, $2); } ser_list ')' { drop({$7}); c_list_end(); }
    | T_IRIN timeout cccvvv ',' T_VAR { drop({$4}); c_irin($1, $3, $5); }
    | T_IROUT cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_irout($1, $2, $4, $6); }
    | shared_servo_cmd
    | T_SETUPSERIAL cccvvv ',' cccvvv { drop({$3}); c_hsersetup($1, $2, $4); }
    | T_SETUPSERIAL T_OFF { drop({$2}); c_hsersetup($1, nullptr, nullptr); }
    | T_SETUPI2C T_I2CMASTER ',' cccvvv ',' cccvvv ',' cccvvv { drop({$2, $3, $5, $7}); c_hi2csetup_master($1, $4, $6, $8); }
    | T_SETUPI2C T_OFF { drop({$2}); c_hi2csetup_off($1); }
    | T_KBIN timeout T_VAR { c_kbin($1, nullptr, $3); }
    | T_KBIN timeout '#' T_VAR { c_kbin($1, $3, $4); }
    ;
