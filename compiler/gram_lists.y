
/* The optional time-out bracket of serin, serrcv, irin and kbin. */
timeout
    : %empty { c_timeout(nullptr, nullptr); }
    | '[' cccvvv ',' label ']' ',' { drop({$1, $3, $5, $6}); c_timeout($2, $4); }
    | '[' cccvvv ']' ',' { drop({$1, $3, $4}); c_timeout($2, nullptr); }
    ;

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

pwm_divider
    : T_PWMDIV4 { $1->n_val.l = 5; }
    | T_PWMDIV16 { $1->n_val.l = 6; }
    | T_PWMDIV64 { $1->n_val.l = 7; }
    ;
