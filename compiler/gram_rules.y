/* The rules that the grammars of groups A and B share: a program's lines,
   labels, data lists, assignment heads, blocks and conditions, and the
   operand lists. Appended to each group's own rules at build time. */


program
    : %empty
    | program line
    ;

line
    : opt_label NEWLINE
    | opt_label stmt_list NEWLINE
    ;

opt_label
    : %empty
    | T_LABEL { put_label($1); }
    ;

stmt_list
    : stmt
    | stmt_list ':' stmt { free_node($2); }
    | stmt_list stmt
    ;

stmt
    : cmd
    | assign
    | block_cmd
    | task_cmd
    ;

label_list
    : do_label
    | label_list ',' do_label { free_node($2); }
    ;

do_label
    : label { c_branch_label($1); }
    ;

gosub_label_list
    : do_gosub_label
    | gosub_label_list ',' do_gosub_label { free_node($2); }
    ;

do_gosub_label
    : label { c_ongosub_label($1); }
    ;

data_list
    : data_eeprom
    | data_list ',' data_eeprom { free_node($2); }
    ;

data_eeprom
    : T_CONST { c_eeprom_item($1); }
    | T_STRING { c_eeprom_item($1); }
    ;

table_list
    : table_eeprom
    | table_list ',' table_eeprom { free_node($2); }
    ;

table_eeprom
    : T_CONST { c_table_item($1); }
    | T_STRING { c_table_item($1); }
    ;

dest
    : T_VAR '=' { a_dest($2, $1, false); }
    | T_LET T_VAR '=' { free_node($3); a_dest($1, $2, true); }
    ;

op_list
    : %empty
    | op_list math_operator cccvvv { a_step($2, $3); }
    ;

unary_operator
    : T_DCD | T_INV | T_NCD | T_SIN | T_COS | T_SQR | T_BINTOBCD | T_BCDTOBIN | T_NOB | T_ATAN
    ;

bracket_maths
    : %empty
    | bracket_maths inner_maths
    ;

inner_maths
    : '(' { c_lett_open($1); }
    | ')' { c_lett_close($1); }
    | math_operator { c_lett_operator($1); }
    | cccvvv { c_lett_operand($1); }
    ;

/* Conditions and blocks: if, elseif, else, endif, select, case, do, loop,
   exit, for, next. */

block_cmd
    : T_IF { c_if($1); } log_list
    | T_IF T_PORTC { refuse(nullptr, "portc"); }
    | T_IF T_PORTA { refuse(nullptr, "porta"); }
    | T_ELSEIF { c_elseif($1, nullptr, false); } log_list_else
    | T_ELSE T_IF { c_elseif($1, $2, true); } log_list_else
    | T_ELSEIF T_PORTA { refuse(nullptr, "porta"); }
    | T_ELSEIF T_PORTC { refuse(nullptr, "portc"); }
    | T_ELSE T_IF T_PORTA { refuse(nullptr, "porta"); }
    | T_ELSE T_IF T_PORTC { refuse(nullptr, "portc"); }
    | T_ELSE { c_else($1); }
    | T_ENDIF { c_endif($1, false); }
    | T_END T_IF { free_node($2); c_endif($1, true); }
    | T_SELECT T_VAR { c_select($1, $2); }
    | T_SELECT T_CASE T_VAR { free_node($2); c_select($1, $3); }
    | T_CASE log_operator cccvvv { c_case_op($1, $2, $3); }
    | T_CASE { c_case_list($1); } case_list { c_case_end(); }
    | T_ENDSELECT { c_endselect($1, false); }
    | T_END T_SELECT { free_node($2); c_endselect($1, true); }
    | T_DO { c_do($1); } do_list
    | T_LOOP { c_loop($1); } loop_list { c_loop_end(); }
    | T_EXIT { c_exit($1); }
    | T_FOR T_VAR '=' cccvvv T_TO cccvvv
      { free_node($3); free_node($5); c_for($1, $2, $4, $6, nullptr, false); }
    | T_FOR T_VAR '=' cccvvv T_TO cccvvv T_STEP cccvvv
      { free_node($3); free_node($5); free_node($7); c_for($1, $2, $4, $6, $8, false); }
    | T_FOR T_VAR '=' cccvvv T_TO cccvvv T_STEP '-' cccvvv
      { free_node($3); free_node($5); free_node($7); free_node($8); c_for($1, $2, $4, $6, $9, true); }
    | T_NEXT { c_next($1, nullptr); }
    | T_NEXT T_VAR { c_next($1, $2); }
    ;

log_list
    : log_expr T_THEN { c_if_then($1, $2); }
    | log_expr T_THEN T_EXIT { free_node($2); c_if_exit($1, $3); }
    | log_expr T_THEN label { free_node($2); c_if_goto($1, $3); }
    | log_expr T_THEN T_GOTO label { free_node($2); free_node($3); c_if_goto($1, $4); }
    | log_expr T_THEN T_GOSUB label { free_node($2); free_node($3); c_if_gosub($1, $4); }
    | log_expr T_LOG_AND { c_if_andor($1, $2, true, false); } log_list
    | log_expr T_LOG_OR { c_if_andor($1, $2, false, false); } log_list
    ;

/* The condition of an elseif, written negated: it jumps to the next branch
   when it fails. */
log_list_else
    : log_expr T_THEN { c_elseif_then($1, $2); }
    | log_expr T_LOG_OR { c_if_andor($1, $2, false, true); } log_list_else
    | log_expr T_LOG_AND { c_if_andor($1, $2, true, true); } log_list_else
    ;

log_operator
    : '=' { $1->n_tok = 4; }
    | T_LOG_NE { $1->n_tok = 3; }
    | T_LOG_LE { $1->n_tok = 5; }
    | T_LOG_GE { $1->n_tok = 6; }
    | T_LOG_G { $1->n_tok = 2; }
    | T_LOG_L { $1->n_tok = 1; }
    ;

case_list
    : cccvvv { c_case_value($1); }
    | cccvvv T_TO cccvvv { free_node($2); c_case_range($1, $3); }
    | case_list ',' cccvvv { free_node($2); c_case_more($3); }
    ;

/* do while and loop until jump out when the condition fails: their terms
   are written negated. */
do_list
    : %empty { c_do_plain(); }
    | T_WHILE { c_cond_word("\twhile\t"); } log_expr { c_cond_term($3, true); } do_notandor { c_do_cond_end(); }
    | T_UNTIL { c_cond_word("\tuntil\t"); } log_expr { c_cond_term($3, false); } do_andor { c_do_cond_end(); }
    ;

loop_list
    : %empty { c_loop_plain(); }
    | T_WHILE { c_cond_word("\twhile\t"); } log_expr { c_cond_term($3, false); } do_andor { c_loop_cond_end(); }
    | T_UNTIL { c_cond_word("\tuntil\t"); } log_expr { c_cond_term($3, true); } do_notandor { c_loop_cond_end(); }
    ;

do_andor
    : %empty
    | T_LOG_AND { c_cond_andor($1, true, false); } log_expr { c_cond_term($3, false); } do_andor
    | T_LOG_OR { c_cond_andor($1, false, false); } log_expr { c_cond_term($3, false); } do_andor
    ;

do_notandor
    : %empty
    | T_LOG_OR { c_cond_andor($1, false, true); } log_expr { c_cond_term($3, true); } do_notandor
    | T_LOG_AND { c_cond_andor($1, true, true); } log_expr { c_cond_term($3, true); } do_notandor
    ;

read_list
    : %empty
    | ',' T_VAR { free_node($1); mem_item_byte($2); } read_list
    | ',' T_WORD T_VAR { free_node($1); free_node($2); mem_item_word($3); } read_list
    ;

write_list
    : %empty
    | ',' cccvvv { free_node($1); mem_item_byte($2); } write_list
    | ',' T_WORD T_VAR { free_node($1); free_node($2); mem_item_word($3); } write_list
    ;

high_list
    : %empty
    | high_list ',' cccvvv { pin_further($2, $3); }
    ;

look_list
    : cv_expr
    | look_list ',' cv_expr { free_node($2); }
    ;

cv_expr
    : cccvvv { c_look_item($1); }
    | T_STRING { c_look_item($1); }
    ;

fixup_var
    : T_VAR
    ;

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

label
    : T_LABEL
    | T_VAR { $$ = label_conv($1); }
    ;

cccvvv
    : T_CONST
    | T_VAR
    ;
