/* Grammar of group B (the T and S series). The command tokens carry the
   six-bit opcodes of these chips in their low bits, so every token is
   numbered here; the scanner returns these codes. The two series share this
   parser and differ in their keyword tables. */
%code requires {
#include "node.h"
}

%code {
#include "assign.h"
#include "blocks.h"
#include "chip_cmds.h"
#include "flow.h"
#include "analog_cmds.h"
#include "group_b.h"
#include "serial_cmds.h"
#include "sound_cmds.h"
#include "memory_cmds.h"
#include "pin_cmds.h"
#include "report.h"
#include "state.h"
#include "tasks.h"
#include "timing_cmds.h"

int yylex();
void scan_begin(std::string &text);

// The port after a setint mask: A to D are 0 to 3; C when none is named.
static int port(NODEP p) {
    if (!p)
        return SETINT_PORT_C;
    int n = p->n_tok == (uint8_t)T_A ? 0 : p->n_tok == (uint8_t)T_B ? 1 : p->n_tok == (uint8_t)T_C ? 2 : 3;
    free_node(p);
    return n;
}

// A statement the build lacks, refused once it is read.
static void build_refusal(const char *word) {
    if (code.profile->refuses(word))
        refuse(nullptr, word);
}
}

%code {
static int parse_b() {
    scan_begin(code.text);
    return yyparse();
}

extern const Grammar grammar_bt = {'B', parse_b, keyword_bt, keyword_words_bt};
extern const Grammar grammar_bs = {'B', parse_b, keyword_bs, keyword_words_bs};
}

%define api.value.type {NODEP}
%define parse.error simple
%start program
/* Each of these conflicts is meant to shift: the longer statement wins
   ("end if", "end select", "else if", "then" with a label, goto, gosub or
   exit, "next v", a further lett operand, "debug v"). */
%expect 10

%token T_CONST 1  T_LABEL 2  T_STRING 3  T_VAR 4
%token NEWLINE 258
%token T_HIGH 64  T_LOW 65  T_INPUT 66  T_OUTPUT 67  T_TOGGLE 68
%token T_REVERSE 69  T_PWM 70  T_READADC 71  T_PULSOUT 72  T_PULSIN 73
%token T_FOR 74  T_READ 75  T_WRITE 76  T_LOOKDOWN 77  T_GOSUB 78
%token T_PAUSE 79  T_RANDOM 80  T_BUTTON 81  T_SOUND 82  T_SEROUT 83
%token T_SERIN 84  T_LET 85  T_LOOKUP 86  T_NEXT 87  T_IF 88
%token T_GOTO 89  T_BRANCH 90  T_NAP 92  T_I2CFAMILY 95  T_IRIN 96
%token T_IROUT 97  T_HSERIN 98  T_HSEROUT 99  T_PAUSEU 100  T_READTEMP 101
%token T_OWIN 102  T_OWOUT 103  T_SHIFTIN 104  T_SHIFTOUT 105  T_SERRCV 106
%token T_SERTXD 107  T_RECONNECT 108  T_RUN 109  T_PEEK 110  T_POKE 111
%token T_I2CWRITE 112  T_I2CREAD 113  T_HSPIIN 114  T_HSPIOUT 115  T_PLAY 116
%token T_TUNE 117  T_PWMOUT 118  T_SERVO 119  T_KEYLED 120  T_KBIN 121
%token T_COUNT 122  T_UNARY 126  T_END 127  T_MULT_H 259  T_MULT_M 260
%token T_LOG_NE 261  T_LOG_LE 262  T_LOG_L 263  T_LOG_GE 264  T_LOG_G 265
%token T_SL 266  T_SR 267  T_A 268  T_ABS 270  T_ADCCONFIG 271
%token T_ANDNOT 272  T_ATAN 273  T_B 274  T_BACKWARD 275  T_BCDTOASCII 276
%token T_BCDTOBIN 277  T_BINTOASCII 281  T_BINTOBCD 282  T_BIT 283  T_BOOTI2C 284
%token T_BYTE 286  T_C 287  T_CALIBADC 288  T_CALIBADC10 289  T_CALIBFREQ 290
%token T_CASE 291  T_CLEAR 292  T_CLEARBIT 293  T_COMPSETUP 294  T_COS 295
%token T_D 297  T_DACLEVEL 298  T_DACSETUP 299  T_DCD 300  T_DEBUG 301
%token T_DEC 302  T_DIG 303  T_DISABLEBOD 304  T_DISABLETIME 305  T_DO 306
%token T_DOZE 307  T_EEPROM 308  T_ELSE 309  T_ELSEIF 310  T_ENABLEBOD 311
%token T_ENABLETIME 312  T_ENDIF 314  T_ENDSELECT 315  T_EXIT 316  T_FORWARD 317
%token T_FVRSETUP 318  T_GET 319  T_PEEKSFR 320  T_HALT 321  T_HIBERNATE 324
%token T_HINTSETUP 325  T_HPWM 326  T_HPWMDUTY 327  T_HYP 332  T_I2CMASTER 334
%token T_INC 337  T_INFRAIN 338  T_INFRAIN2 339  T_INFRAOUT 340  T_INPUTTYPE 341
%token T_INV 342  T_KEYIN 344  T_LOG_AND 346  T_LOG_OR 347  T_LOOP 350
%token T_MAX 351  T_MIN 352  T_NAND 353  T_NCD 355  T_NOB 356
%token T_NOR 357  T_NOT 358  T_OFF 359  T_ON 360  T_ORNOT 361
%token T_POP 367  T_POPVAR 368  T_PORTA 369  T_PORTB 370  T_LETT 371
%token T_POT 372  T_PULLUP 373  T_PUSH 374  T_PUSHVAR 376  T_PUSHVAR_CLR 377
%token T_PUSHVAR_CLR_POP 378  T_PUSHVAR_POP 379  T_PUT 380  T_PWMDIV16 382  T_PWMDIV4 383
%token T_PWMDIV64 384  T_PWMDUTY 385  T_READADC10 386  T_READDAC 387  T_READDAC10 388
%token T_READFIRMWARE 389  T_READINTERNALTEMP 390  T_READMEM 391  T_READOUTPUTS 392  T_READOWCLK 393
%token T_READOWSN 394  T_READPORTC 395  T_READREVISION 396  T_READSILICON 397  T_READTEMP12 398
%token T_RESET 400  T_RESETOWCLK 401  T_RESTART 402  T_RESUME 403  T_RETURN 404
%token T_REV 405  T_RFIN 406  T_RFOUT 407  T_SELECT 412  T_SERVOPOS 416
%token T_SET 417  T_SETBIT 418  T_SETFREQ 419  T_SETINTFLAGS 420  T_SETUPI2C 421
%token T_SETUPSERIAL 422  T_SETUPSPI 423  T_SETUPTIMER 424  T_SIN 427  T_SLEEP 428
%token T_SQR 429  T_SRLATCH 430  T_SRRESET 431  T_SRSET 432  T_STEP 433
%token T_STOP 435  T_SUSPEND 436  T_SWAP 437  T_SWITCH 438  T_SYMBOL 439
%token T_TABLE 440  T_READTABLE 441  T_TABLECOPY 442  T_THEN 443  T_TMR3SETUP 444
%token T_TO 445  T_TOGGLEBIT 446  T_TOUCH 447  T_TRISC 448  T_ULTRA 449
%token T_UNIIN 451  T_UNIOUT 452  T_UNTIL 453  T_WAIT 454  T_WHILE 455
%token T_WORD 456  T_WRITEMEM 457  T_XORNOT 458  T_DIRSC 459  T_TOUCH16 460
%token T_DISCONNECT 461  T_SETINT 462  T_POKESFR 463  T_PORTC 464

%%

cmd
    : program_cmd
    | memory_cmd
    | pin_cmd
    | timing_cmd
    | shared_adc_cmd
    | shared_setup_cmd
    | shared_pwm_cmd
    | shared_device_cmd
    | device_cmd
    ;

/* I2C with a slave prefix, SPI, the stack. */
device_cmd
    : T_I2CREAD '[' cccvvv ']' ',' cccvvv ',' '(' { drop({$2, $4, $5, $7, $8}); c_readi2c($1, $3, $6); }
      i2cin_list ')' { drop({$11}); c_list_end(); }
    | T_I2CREAD '[' cccvvv ']' ',' '(' { drop({$2, $4, $5, $6}); c_readi2c($1, $3, nullptr); }
      i2cin_list ')' { drop({$9}); c_list_end(); }
    | T_I2CWRITE '[' cccvvv ']' ',' cccvvv ',' '(' { drop({$2, $4, $5, $7, $8}); c_writei2c($1, $3, $6); }
      i2c_list ')' { drop({$11}); c_list_end(); }
    | T_I2CWRITE '[' cccvvv ']' ',' '(' { drop({$2, $4, $5, $6}); c_writei2c($1, $3, nullptr); }
      i2c_list ')' { drop({$9}); c_list_end(); }
    | T_HSPIOUT '(' { drop({$2}); c_hspi($1, true); } i2c_list ')' { drop({$5}); c_list_end(); }
    | T_HSPIIN '(' { drop({$2}); c_hspi($1, false); } i2cin_list ')' { drop({$5}); c_list_end(); }
    | T_SETUPI2C T_I2CFAMILY ',' cccvvv { drop({$2, $3}); c_hi2csetup_slave($1, $4); }
    | T_SETUPSPI cccvvv ',' cccvvv { free_node($3); c_hspisetup($1, $2, $4); }
    | T_SETUPSPI T_OFF { free_node($2); c_hspisetup($1, nullptr, nullptr); }
    | T_SETUPTIMER cccvvv { c_settimer($1, $2, false); }
    | T_SETUPTIMER T_COUNT cccvvv { free_node($2); c_settimer($1, $3, true); }
    | T_SETUPTIMER T_OFF { free_node($2); c_settimer($1, nullptr, false); }
    | T_TUNE cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_tune_head($1, $2, $4, nullptr); }
      i2c_list ')' { drop({$9}); c_list_end(); }
    | T_PLAY cccvvv ',' cccvvv { free_node($3); c_play($1, $2, $4, nullptr); }
    | T_SERVO '[' cccvvv ']' ',' cccvvv ',' cccvvv { drop({$2, $4, $5, $7}); c_servo($1, $6, $8, false, $3); }
    | T_TOUCH '[' cccvvv ']' ',' cccvvv ',' T_VAR { drop({$2, $4, $5, $7}); c_touch_read($1, $3, $6, $8, false); }
    | T_PWMOUT pwm_divider ',' cccvvv { free_node($3); c_pwm_divider($1, $2->n_val.l, $4); free_node($2); }
    | T_SHIFTIN cccvvv ',' cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $7, $8}); c_shift_head($1, false, $2, $4, $6); }
      shiftin_list ')' { drop({$11}); c_list_end(); }
    | T_SHIFTOUT cccvvv ',' cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $7, $8}); c_shift_head($1, true, $2, $4, $6); }
      shiftout_list ')' { drop({$11}); c_list_end(); }
    | T_PULLUP cccvvv ',' T_A { build_refusal("pullup"); refuse_text($1, "'pullup' command not supported on portA!"); }
    | T_PULLUP cccvvv ',' T_C { build_refusal("pullup"); refuse_text($1, "'pullup' command not supported on portC!"); }
    | T_PULLUP cccvvv ',' T_D { build_refusal("pullup"); refuse_text($1, "'pullup' command not supported on portD!"); }
    | T_PUSH { c_stack($1, false); } i2c_list { c_list_end(); }
    | T_POP { c_stack($1, true); } i2cin_list { c_list_end(); }
    | T_HSERIN '[' cccvvv ',' label ']' ',' cccvvv ',' cccvvv ',' '(' cccvvv ')'
      { drop({$2, $4, $6, $7, $9, $11, $12, $14}); c_hserin_form($1, $3, $5, $8, $10, $13); }
    | T_HSERIN '[' cccvvv ',' label ']' ',' cccvvv ',' cccvvv
      { drop({$2, $4, $6, $7, $9}); c_hserin_form($1, $3, $5, $8, $10, nullptr); }
    | T_HSERIN '[' cccvvv ']' ',' cccvvv ',' cccvvv ',' '(' cccvvv ')'
      { drop({$2, $4, $5, $7, $9, $10, $12}); c_hserin_form($1, $3, nullptr, $6, $8, $11); }
    | T_HSERIN '[' cccvvv ']' ',' cccvvv ',' cccvvv
      { drop({$2, $4, $5, $7}); c_hserin_form($1, $3, nullptr, $6, $8, nullptr); }
    | T_HSERIN cccvvv ',' cccvvv ',' '(' cccvvv ')'
      { drop({$3, $5, $6, $8}); c_hserin_form($1, nullptr, nullptr, $2, $4, $7); }
    | T_HSERIN cccvvv ',' cccvvv { free_node($3); c_hserin_form($1, nullptr, nullptr, $2, $4, nullptr); }
    | T_OWIN cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_ow($1, false, $2, $4); }
      i2cin_list ')' { drop({$9}); c_list_end(); }
    | T_OWOUT cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_ow($1, true, $2, $4); }
      i2c_list ')' { drop({$9}); c_list_end(); }
    | T_UNIIN cccvvv ',' cccvvv ',' cccvvv ',' '('
      { build_refusal("uniin"); drop({$3, $5, $7, $8}); c_uni($1, false, $2, $4, $6, nullptr, nullptr, true); }
      i2cin_list ')' { drop({$11}); c_uni_end(); }
    | T_UNIIN cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' '('
      { build_refusal("uniin"); drop({$3, $5, $7, $9, $11, $12}); c_uni($1, false, $2, $4, $6, $8, $10, true); }
      i2cin_list ')' { drop({$15}); c_uni_end(); }
    | T_UNIOUT cccvvv ',' cccvvv ',' cccvvv
      { build_refusal("uniout"); drop({$3, $5}); c_uni($1, true, $2, $4, $6, nullptr, nullptr, false); }
    | T_UNIOUT cccvvv ',' cccvvv ',' cccvvv ',' '('
      { build_refusal("uniout"); drop({$3, $5, $7, $8}); c_uni($1, true, $2, $4, $6, nullptr, nullptr, true); }
      i2c_list ')' { drop({$11}); c_list_end(); }
    | T_UNIOUT cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' '('
      { build_refusal("uniout"); drop({$3, $5, $7, $9, $11, $12}); c_uni($1, true, $2, $4, $6, $8, $10, true); }
      i2c_list ')' { drop({$15}); c_list_end(); }
    ;

/* The shifted items: a variable or a value, with its bit count after a
   slash (8 when none is given). */
shiftin_list
    : shiftin_item
    | shiftin_list ',' shiftin_item { free_node($2); }
    ;

shiftin_item
    : T_VAR { c_shift_item(false, $1, nullptr); }
    | T_VAR '/' cccvvv { free_node($2); c_shift_item(false, $1, $3); }
    ;

shiftout_list
    : shiftout_item
    | shiftout_list ',' shiftout_item { free_node($2); }
    ;

shiftout_item
    : cccvvv { c_shift_item(true, $1, nullptr); }
    | cccvvv '/' cccvvv { free_node($2); c_shift_item(true, $1, $3); }
    ;

/* Memory commands: get and put reach the scratchpad. */
memory_cmd
    : shared_memory_cmd
    | T_GET cccvvv ',' T_VAR { free_node($3); mem_byte(M_GET, $1, $2, $4); } read_list { mem_end(); }
    | T_GET cccvvv ',' T_WORD T_VAR { drop({$3, $4}); mem_word(M_GET, $1, $2, $5); } read_list { mem_end(); }
    | T_PUT cccvvv ',' cccvvv { free_node($3); mem_byte(M_PUT, $1, $2, $4); } write_list { mem_end(); }
    | T_PUT cccvvv ',' T_WORD T_VAR { drop({$3, $4}); mem_word(M_PUT, $1, $2, $5); } write_list { mem_end(); }
    | T_TABLECOPY cccvvv ',' cccvvv { refuse(nullptr, "tablecopy"); }
    ;

/* Pin commands: port B may be named; port C only in the S series. */
pin_cmd
    : shared_pin_cmd
    | T_HIGH T_PORTB cccvvv { free_node($2); pin_first(Op::High, $1, $3); } high_list
    | T_LOW T_PORTB cccvvv { free_node($2); pin_first(Op::Low, $1, $3); } high_list
    | T_HIGH T_PORTC cccvvv { free_node($2); pin_first(Op::HighC, $1, $3); } high_list
    | T_LOW T_PORTC cccvvv { free_node($2); pin_first(Op::LowC, $1, $3); } high_list
    ;

/* Timing, power and system commands; the backup commands save and restore
   variables. */
timing_cmd
    : shared_timing_cmd
    | T_DOZE cccvvv { c_doze($1, $2); }
    | T_HIBERNATE cccvvv { refuse(nullptr, "hibernate"); }
    | T_ENABLETIME { refuse(nullptr, "enabletime"); }
    | T_DISABLETIME { refuse(nullptr, "disabletime"); }
    | T_PUSHVAR { c_system($1, Op::Backup, "\t_backup", "pushvar"); }
    | T_PUSHVAR_CLR { c_system($1, Op::BackupClr, "\t_backup_clr", "pushvar"); }
    | T_PUSHVAR_POP { c_system($1, Op::BackupPop, "\t_backup_pop", "pushvar"); }
    | T_PUSHVAR_CLR_POP { c_system($1, Op::BackupClrPop, "\t_backup_clr_pop", "pushvar"); }
    | T_POPVAR { c_restore($1); }
    ;

/* Assignments: the shared forms, the bit statements and the refused ports. */
assign
    : shared_assign
    | dest T_NOT cccvvv { free_node($2); a_not($3); } op_list { a_end(); }
    | T_TRISC '=' cccvvv { yyerror("trisc command not supported by this chip!"); }
    | T_LET T_TRISC '=' cccvvv { yyerror("trisc command not supported by this chip!"); }
    | T_PORTC '=' cccvvv { yyerror("This command not supported by this chip!"); }
    | T_LET T_PORTC '=' cccvvv { yyerror("This command not supported by this chip!"); }
    | T_SETBIT T_VAR ',' cccvvv { free_node($3); c_bit_stmt($1, BIT_SET, $2, $4); }
    | T_TOGGLEBIT T_VAR ',' cccvvv { free_node($3); c_bit_stmt($1, BIT_TOGGLE, $2, $4); }
    | T_CLEARBIT T_VAR ',' cccvvv { free_node($3); c_bit_stmt($1, BIT_CLEAR, $2, $4); }
    ;
/* A condition term: a comparison, or a test of one bit of a variable. */
log_expr
    : T_VAR log_operator cccvvv { $$ = log_term($1, $2, $3); }
    | T_VAR log_operator T_ON { $$ = log_term_onoff($1, $2, $3, 1); }
    | T_VAR log_operator T_OFF { $$ = log_term_onoff($1, $2, $3, 0); }
    | T_VAR T_BIT cccvvv T_SET { free_node($2); $$ = log_bit_test($1, $3, $4, true); }
    | T_VAR T_BIT cccvvv T_CLEAR { free_node($2); $$ = log_bit_test($1, $3, $4, false); }
    ;

/* Tasks and the interrupt: these chips run no parallel tasks. */
task_cmd
    : T_RESUME cccvvv { refuse(nullptr, "resume"); }
    | T_SUSPEND cccvvv { refuse(nullptr, "suspend"); }
    | T_RESTART cccvvv { refuse(nullptr, "restart"); }
    | T_RUN cccvvv { c_run_slot($1, $2); }
    | T_SETINT T_OFF { c_setint_off($1, $2); }
    | T_SETINT cccvvv ',' cccvvv setint_port
      { free_node($3); c_setint($1, SETINT_PLAIN, $2, $4, port($5)); }
    | T_SETINT T_LOG_AND cccvvv ',' cccvvv setint_port
      { free_node($2); free_node($4); c_setint($1, SETINT_AND, $3, $5, port($6)); }
    | T_SETINT T_LOG_OR cccvvv ',' cccvvv setint_port
      { free_node($2); free_node($4); c_setint($1, SETINT_OR, $3, $5, port($6)); }
    | T_SETINT T_NOT cccvvv ',' cccvvv setint_port
      { free_node($2); free_node($4); c_setint($1, SETINT_NOT, $3, $5, port($6)); }
    | T_SETINTFLAGS T_OFF { c_setintflags_off($1, $2); }
    | T_SETINTFLAGS cccvvv ',' cccvvv { free_node($3); c_setintflags($1, SETINT_PLAIN, $2, $4); }
    | T_SETINTFLAGS T_LOG_AND cccvvv ',' cccvvv { drop({$2, $4}); c_setintflags($1, SETINT_AND, $3, $5); }
    | T_SETINTFLAGS T_LOG_OR cccvvv ',' cccvvv { drop({$2, $4}); c_setintflags($1, SETINT_OR, $3, $5); }
    | T_SETINTFLAGS T_NOT cccvvv ',' cccvvv { drop({$2, $4}); c_setintflags($1, SETINT_NOT, $3, $5); }
    ;

/* The port a setint watches: A to D, C when none is named. */
setint_port
    : %empty { $$ = nullptr; }
    | ',' T_A { free_node($1); $$ = $2; }
    | ',' T_B { free_node($1); $$ = $2; }
    | ',' T_C { free_node($1); $$ = $2; }
    | ',' T_D { free_node($1); $$ = $2; }
    ;

/* These chips also shift, scale, pick digits, reverse bits, nand and nor. */
math_operator
    : common_operator
    | T_SL { $1->n_tok = 16; }
    | T_SR { $1->n_tok = 17; }
    | T_MULT_M { $1->n_tok = 18; }
    | T_DIG { $1->n_tok = 19; }
    | T_REV { $1->n_tok = 20; }
    | T_NAND { $1->n_tok = 21; }
    | T_NOR { $1->n_tok = 22; }
    ;
