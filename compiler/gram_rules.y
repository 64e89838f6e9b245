/* The rules that the grammars of the groups share: a program's lines,
   labels, data lists, assignment heads, blocks and conditions. Appended to
   each group's own rules at build time. */

/* The forms of a line are written out in full, a line of one statement
   apart from a line of several: rules for the line, an optional label and a
   list of one would cost three more reductions on every line. */
program
    : %empty
    | program NEWLINE
    | program label_def NEWLINE
    | program stmt NEWLINE
    | program stmt_list NEWLINE
    | program label_def stmt NEWLINE
    | program label_def stmt_list NEWLINE
    ;

label_def
    : T_LABEL { put_label($1); }
    ;

/* two statements or more */
stmt_list
    : stmt ':' stmt { free_node($2); }
    | stmt stmt
    | stmt_list ':' stmt { free_node($2); }
    | stmt_list stmt
    ;

/* The symbol directive, most lines of a large program, sits here rather than
   among the commands, its value read as a constant or a name: three
   reductions fewer a line. */
stmt
    : cmd
    | assign
    | block_cmd
    | task_cmd
    | T_SYMBOL T_VAR '=' T_CONST { c_symbol_stmt($1, $2, $3, $4); }
    | T_SYMBOL T_VAR '=' T_VAR { c_symbol_stmt($1, $2, $3, $4); }
    | T_SYMBOL T_VAR '=' cccvvv math_operator cccvvv { c_symbol_add_stmt($1, $2, $3, $4, $5, $6); }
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
    : T_DCD { $1->n_tok = 0; }
    | T_INV { $1->n_tok = 1; }
    | T_NCD { $1->n_tok = 2; }
    | T_SIN { $1->n_tok = 3; }
    | T_COS { $1->n_tok = 4; }
    | T_SQR { $1->n_tok = 5; }
    | T_BINTOBCD { $1->n_tok = 6; }
    | T_BCDTOBIN { $1->n_tok = 7; }
    | T_NOB { $1->n_tok = 8; }
    | T_ATAN { $1->n_tok = 9; }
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
    : T_IF { c_if($1, IF_VARS); } log_list
    | T_IF T_PORTC { free_node($2); c_if($1, IF_PORTC); } log_list
    | T_IF T_PORTA { free_node($2); c_if($1, IF_PORTA); } log_list
    | T_ELSEIF { c_elseif($1, nullptr, false, IF_VARS); } log_list_else
    | T_ELSE T_IF { c_elseif($1, $2, true, IF_VARS); } log_list_else
    | T_ELSEIF T_PORTA { free_node($2); c_elseif($1, nullptr, false, IF_PORTA); } log_list_else
    | T_ELSEIF T_PORTC { free_node($2); c_elseif($1, nullptr, false, IF_PORTC); } log_list_else
    | T_ELSE T_IF T_PORTA { free_node($3); c_elseif($1, $2, true, IF_PORTA); } log_list_else
    | T_ELSE T_IF T_PORTC { free_node($3); c_elseif($1, $2, true, IF_PORTC); } log_list_else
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

label
    : T_LABEL
    | T_VAR { $$ = label_conv($1); }
    ;

cccvvv
    : T_CONST
    | T_VAR
    ;

/* The statements of a program's structure: blocks of braces, jumps, the
   end, debug, branches, and the data and table directives. */
program_cmd
    : '{' { free_node($1); }
    | '}' { free_node($1); }
    | T_GOTO label { c_goto($1, $2); }
    | T_GOSUB label { c_gosub($1, $2); }
    | T_RETURN { c_return($1); }
    | T_STOP { c_stop($1); }
    | T_END { c_end($1); }
    | T_RESET { c_reset($1); }
    | T_DEBUG { c_debug($1, nullptr); }
    | T_DEBUG T_VAR { c_debug($1, $2); }
    | T_BRANCH cccvvv ',' '(' { free_node($3); free_node($4); c_branch_head($1, $2); }
      label_list ')' { free_node($7); c_branch_end(); }
    | T_ON cccvvv T_GOTO { free_node($3); c_branch_head($1, $2); }
      label_list { c_branch_end(); }
    | T_ON cccvvv T_GOSUB { c_ongosub_head($1, $2, $3); }
      gosub_label_list { c_ongosub_end($1, $2); }
    | T_EEPROM '(' data_list ')' { free_node($2); free_node($4); c_eeprom_end($1); }
    | T_EEPROM T_CONST ',' '(' { free_node($3); free_node($4); c_eeprom_at($1, $2); }
      data_list ')' { free_node($7); }
    | T_TABLE '(' table_list ')' { free_node($2); free_node($4); c_table_end($1); }
    | T_TABLE T_CONST ',' '(' { free_node($3); free_node($4); c_table_at($1, $2); }
      table_list ')' { free_node($7); }
    ;

/* The assignment forms every group compiles alike (not, and trisc, differ
   by group). */
shared_assign
    : dest cccvvv { a_copy($2); }
    | dest '-' cccvvv { free_node($2); a_negate($3); }
    | dest cccvvv math_operator cccvvv { a_expr($2, $3, $4, false); } op_list { a_end(); }
    | dest '-' cccvvv math_operator cccvvv { free_node($2); a_expr($3, $4, $5, true); } op_list { a_end(); }
    | dest unary_operator cccvvv { a_unary($2, $3); } op_list { a_end(); }
    | T_INC T_VAR { c_incdec($1, $2, true); }
    | T_DEC T_VAR { c_incdec($1, $2, false); }
    | T_BCDTOASCII T_VAR ',' T_VAR ',' T_VAR
      { free_node($3); free_node($5); NODEP d[] = {$4, $6}; c_digits($1, false, $2, d, 2); }
    | T_BCDTOASCII T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR
      { free_node($3); free_node($5); free_node($7); free_node($9);
        NODEP d[] = {$4, $6, $8, $10}; c_digits($1, false, $2, d, 4); }
    | T_BINTOASCII T_VAR ',' T_VAR ',' T_VAR ',' T_VAR
      { free_node($3); free_node($5); free_node($7); NODEP d[] = {$4, $6, $8}; c_digits($1, true, $2, d, 3); }
    | T_BINTOASCII T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR
      { free_node($3); free_node($5); free_node($7); free_node($9); free_node($11);
        NODEP d[] = {$4, $6, $8, $10, $12}; c_digits($1, true, $2, d, 5); }
    | T_SWAP T_VAR ',' T_VAR { free_node($3); c_swap($1, $2, $4); }
    | T_LETT T_VAR '=' { free_node($3); c_lett($1, $2); } bracket_maths { c_lett_end(); }

    ;

/* The maths operators, carrying their codes. */
common_operator
    : '-' { $1->n_tok = 2; }
    | '+' { $1->n_tok = 3; }
    | '*' { $1->n_tok = 4; }
    | T_MULT_H { $1->n_tok = 5; }
    | '%' { $1->n_tok = 6; }
    | '/' { $1->n_tok = 7; }
    | T_ANDNOT { $1->n_tok = 8; }
    | T_LOG_AND { $1->n_tok = 9; }
    | '&' { $1->n_tok = 9; }
    | T_ORNOT { $1->n_tok = 10; }
    | '|' { $1->n_tok = 11; }
    | T_LOG_OR { $1->n_tok = 11; }
    | T_XORNOT { $1->n_tok = 12; }
    | '^' { $1->n_tok = 13; }
    | T_MIN { $1->n_tok = 14; }
    | T_MAX { $1->n_tok = 15; }
    ;


/* The pin commands every group compiles alike. The first pin compiles
   before the list is read. */
shared_pin_cmd
    : T_HIGH cccvvv { pin_first(Op::High, $1, $2); } high_list
    | T_SWITCH T_ON cccvvv { free_node($2); pin_first(Op::High, $1, $3); } high_list
    | T_LOW cccvvv { pin_first(Op::Low, $1, $2); } high_list
    | T_SWITCH T_OFF cccvvv { free_node($2); pin_first(Op::Low, $1, $3); } high_list
    | T_TOGGLE cccvvv { pin_first(Op::Toggle, $1, $2); } high_list
    | T_INPUT cccvvv { pin_first(Op::Input, $1, $2); } high_list
    | T_OUTPUT cccvvv { pin_first(Op::Output, $1, $2); } high_list
    | T_REVERSE cccvvv { pin_first(Op::Reverse, $1, $2); } high_list
    | T_FORWARD T_A { free_node($2); c_motor(M_FORWARD, $1, false); }
    | T_BACKWARD T_A { free_node($2); c_motor(M_BACKWARD, $1, false); }
    | T_HALT T_A { free_node($2); c_motor(M_HALT, $1, false); }
    | T_FORWARD T_B { free_node($2); c_motor(M_FORWARD, $1, true); }
    | T_BACKWARD T_B { free_node($2); c_motor(M_BACKWARD, $1, true); }
    | T_HALT T_B { free_node($2); c_motor(M_HALT, $1, true); }
    | T_BUTTON cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' T_VAR ',' cccvvv ',' label {
          for (NODEP c : {$3, $5, $7, $9, $11, $13})
              free_node(c);
          c_button($1, $2, $4, $6, $8, $10, $12, $14);
      }
    | T_LOOKUP cccvvv ',' '(' { free_node($3); free_node($4); c_look_head($1, $2, false); }
      look_list ')' ',' { free_node($7); free_node($8); c_look_close(); }
      fixup_var { c_look_var($10); }
    | T_LOOKDOWN cccvvv ',' '(' { free_node($3); free_node($4); c_look_head($1, $2, true); }
      look_list ')' ',' { free_node($7); free_node($8); c_look_close(); }
      fixup_var { c_look_var($10); }
    | T_PULSOUT cccvvv ',' cccvvv { free_node($3); c_pulsout($1, $2, $4); }
    | T_PAUSEU cccvvv { c_pauseus($1, $2); }
    | T_PULSIN cccvvv ',' cccvvv ',' T_VAR { free_node($3); free_node($5); c_pulsin($1, $2, $4, $6); }
    | T_COUNT cccvvv ',' cccvvv ',' T_VAR { free_node($3); free_node($5); c_count($1, $2, $4, $6); }
    | T_PWM cccvvv ',' cccvvv ',' cccvvv { free_node($3); free_node($5); c_pwm($1, $2, $4, $6); }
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

/* The pauses, naps and random, which even the older series compiles alike. */
shared_delay_cmd
    : T_PAUSE cccvvv { c_pause($1, $2); }
    | T_WAIT T_CONST { c_wait($1, $2); }
    | T_NAP cccvvv { c_nap($1, $2, false); }
    | T_SLEEP cccvvv { c_nap($1, $2, true); }
    | T_RANDOM T_VAR { c_random($1, $2); }
    ;

/* The memory commands every group compiles alike. The first byte compiles
   as soon as it is read; the lists are right-recursive with the item's code
   before the rest. */
shared_memory_cmd
    : T_PEEK cccvvv ',' T_VAR { free_node($3); mem_byte(M_PEEK, $1, $2, $4); } read_list { mem_end(); }
    | T_PEEK cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_PEEK, $1, $2, $5); } read_list { mem_end(); }
    | T_POKE cccvvv ',' cccvvv { free_node($3); mem_byte(M_POKE, $1, $2, $4); } write_list { mem_end(); }
    | T_POKE cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_POKE, $1, $2, $5); } write_list { mem_end(); }
    | T_PEEKSFR cccvvv ',' T_VAR { free_node($3); mem_byte(M_PEEKSFR, $1, $2, $4); } read_list { mem_end(); }
    | T_PEEKSFR cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_PEEKSFR, $1, $2, $5); } read_list { mem_end(); }
    | T_POKESFR cccvvv ',' cccvvv { free_node($3); mem_byte(M_POKESFR, $1, $2, $4); } write_list { mem_end(); }
    | T_POKESFR cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_POKESFR, $1, $2, $5); } write_list { mem_end(); }
    | T_READ cccvvv ',' T_VAR { free_node($3); mem_byte(M_READ, $1, $2, $4); } read_list { mem_end(); }
    | T_READ cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_READ, $1, $2, $5); } read_list { mem_end(); }
    | T_WRITE cccvvv ',' cccvvv { free_node($3); mem_byte(M_WRITE, $1, $2, $4); } write_list { mem_end(); }
    | T_WRITE cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_WRITE, $1, $2, $5); } write_list { mem_end(); }
    | T_READTABLE cccvvv ',' T_VAR { free_node($3); mem_byte(M_READTABLE, $1, $2, $4); } read_list { mem_end(); }
    | T_READTABLE cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_READTABLE, $1, $2, $5); } read_list { mem_end(); }
    | T_READMEM cccvvv ',' T_VAR { free_node($3); c_readmem($1, $2, $4, false); }
    | T_WRITEMEM cccvvv ',' cccvvv { free_node($3); c_readmem($1, $2, $4, true); }
    ;

/* The operand lists of the device and memory commands that the grammars
   share; appended after gram_rules.y for a group whose commands use them. */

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

/* pwmout, pwmduty and hpwm off, which even the older series compiles alike. */
shared_pwmout_cmd
    : T_PWMOUT cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_pwmout($1, 4, $2, $4, $6); }
    | T_PWMOUT pwm_divider ',' cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5, $7}); c_pwmout($1, $2->n_val.l, $4, $6, $8); free_node($2); }
    | T_PWMOUT cccvvv ',' T_OFF { drop({$3, $4}); c_pwmout_off($1, $2); }
    | T_PWMOUT T_PORTC { refuse($1, "portc"); }
    | T_PWMDUTY cccvvv ',' cccvvv { drop({$3}); c_pwmduty($1, $2, $4); }
    | T_HPWM T_OFF { drop({$2}); c_hpwm($1, 0, nullptr); }
    ;

pwm_divider
    : T_PWMDIV4 { $1->n_val.l = 5; }
    | T_PWMDIV16 { $1->n_val.l = 6; }
    | T_PWMDIV64 { $1->n_val.l = 7; }
    ;

