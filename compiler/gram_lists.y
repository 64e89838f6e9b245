
i2cin_list
    : T_VAR { c_i2cin_item($1); }
    | i2cin_list ',' T_VAR { drop({$2}); c_i2cin_item($3); }
    ;

i2c_list
    : i2c_expr
    | i2c_list ',' i2c_expr { drop({$2}); }
    ;

i2c_expr
    : cccvvv { c_i2c_item($1); }
    | T_STRING { c_i2c_item($1); }
    ;

ser_list
    : ser_expr
    | ser_list ',' ser_expr { drop({$2}); }
    ;

ser_expr
    : cccvvv { c_ser_item(nullptr, $1); }
    | '#' cccvvv { c_ser_item($1, $2); }
    | T_STRING { c_ser_item(nullptr, $1); }
    ;

rfout_list
    : rfout_expr
    | rfout_list ',' rfout_expr { drop({$2}); }
    ;

rfout_expr
    : cccvvv { c_rfout_item($1); }
    | T_STRING { c_rfout_item($1); }
    ;

serv_list
    : serv_expr
    | serv_list ',' serv_expr { drop({$2}); }
    ;

serv_expr
    : T_VAR { c_serin_var(nullptr, $1); }
    | '#' T_VAR { c_serin_var($1, $2); }
    ;

serv2_list
    : %empty
    | ',' { drop({$1}); c_serin_vars_after_qualifiers(); } serv_list
    ;

/* The bracketed qualifiers after the opening bracket: the first is followed
   by its address field. */
serin_qualifiers
    : cccvvv { c_serin_first_qualifier($1); } serq_list ')' { drop({$4}); c_serin_qualifiers_end(); }
    | T_STRING { c_serin_first_qualifier($1); } serq_list ')' { drop({$4}); c_serin_qualifiers_end(); }
    ;

serq_list
    : %empty
    | ',' serq2_list { drop({$1}); }
    ;

serq2_list
    : serq_expr
    | serq2_list ',' serq_expr { drop({$2}); }
    ;

serq_expr
    : cccvvv { c_serin_qualifier($1); }
    | T_STRING { c_serin_qualifier($1); }
    ;

sound_list
    : sound_pair
    | sound_list ',' sound_pair { drop({$2}); }
    ;

sound_pair
    : cccvvv ',' cccvvv { drop({$2}); c_sound_pair($1, $3); }
    ;

/* The servo, sound, keyboard lamp and temperature commands, which even the
   older series compiles alike. */
shared_servo_cmd
    : T_SERVO cccvvv ',' cccvvv { drop({$3}); c_servo($1, $2, $4, false, nullptr); }
    | T_SERVO cccvvv ',' T_OFF { drop({$3, $4}); c_servo_off($1, $2); }
    | T_SERVOPOS cccvvv ',' cccvvv { drop({$3}); c_servo($1, $2, $4, true, nullptr); }
    | T_SERVOPOS cccvvv ',' T_OFF { drop({$3, $4}); c_servopos_off($1, $2); }
    | T_READTEMP cccvvv ',' T_VAR { drop({$3}); c_readtemp($1, $2, $4, false); }
    | T_READTEMP12 cccvvv ',' T_VAR { drop({$3}); c_readtemp($1, $2, $4, true); }
    | T_KEYLED cccvvv { c_keyled($1, $2); }
    | T_SOUND cccvvv ',' '(' { drop({$3, $4}); c_sound_head($1, $2); } sound_list ')' { drop({$7}); c_list_end(); }
    ;

/* The I2C, radio, one-wire and slave commands every group compiles alike. */
shared_bus_cmd
    : T_I2CREAD cccvvv ',' '(' { drop({$3, $4}); c_readi2c($1, nullptr, $2); } i2cin_list ')' { drop({$7}); c_list_end(); }
    | T_I2CREAD '(' { drop({$2}); c_readi2c($1, nullptr, nullptr); } i2cin_list ')' { drop({$5}); c_list_end(); }
    | T_I2CWRITE cccvvv ',' '(' { drop({$3, $4}); c_writei2c($1, nullptr, $2); } i2c_list ')' { drop({$7}); c_list_end(); }
    | T_I2CWRITE '(' { drop({$2}); c_writei2c($1, nullptr, nullptr); } i2c_list ')' { drop({$5}); c_list_end(); }
    | T_RFOUT cccvvv ',' '(' { drop({$3, $4}); c_rfout_head($1, $2); } rfout_list ')' { drop({$7}); c_rfout_end(); }
    | T_RFIN cccvvv ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR {
          drop({$3, $5, $7, $9, $11, $13, $15, $17});
          NODEP vars[8] = {$4, $6, $8, $10, $12, $14, $16, $18};
          c_rfin($1, $2, vars);
      }
    | T_READOWSN cccvvv { c_readowsn($1, $2); }
    | T_I2CFAMILY cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_i2cslave($1, $2, $4, $6); }
    ;
