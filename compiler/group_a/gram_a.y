/* Grammar of group A (the W series). Every token carries the code the chip's
   opcodes are taken from, so every token is numbered here; the scanner
   returns these codes. */
%code requires {
#include "node.h"
}

%code {
#include "analog_cmds.h"
#include "assign.h"
#include "blocks.h"
#include "chip_cmds.h"
#include "flow.h"
#include "group_a.h"
#include "memory_cmds.h"
#include "pin_cmds.h"
#include "report.h"
#include "serial_cmds.h"
#include "sound_cmds.h"
#include "state.h"
#include "tasks.h"
#include "timing_cmds.h"

int yylex();
void scan_begin(std::string &text);

// The port after a setint mask: ", b" is port B (1), else port C.
static int port_b(NODEP port) {
    bool b = port && port->n_tok == (uint8_t)T_B;
    free_node(port);
    return b ? 1 : SETINT_PORT_C;
}
}

%code {
static int parse_a() {
    scan_begin(code.text);
    return yyparse();
}

extern const Grammar grammar_a = {'A', parse_a, keyword_a, keyword_words_a};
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
%token T_HIGH 64  T_LOW 65  T_TOUCH16 66  T_TUNE 67  T_TOGGLE 68
%token T_IRIN 69  T_IROUT 70  T_READADC 71  T_PULSOUT 72  T_PULSIN 73
%token T_FOR 74  T_READ 75  T_WRITE 76  T_DISCONNECT 77  T_GOSUB 78
%token T_PAUSE 79  T_RANDOM 80  T_READTEMP 81  T_SOUND 82  T_SEROUT 83
%token T_SERIN 84  T_LET 85  T_PWMOUT 86  T_NEXT 87  T_IF 88
%token T_GOTO 89  T_BRANCH 90  T_SETINT 92  T_POKESFR 95  T_MULT_H 259
%token T_MULT_M 260  T_LOG_NE 261  T_LOG_LE 262  T_LOG_L 263  T_LOG_GE 264
%token T_LOG_G 265  T_SL 266  T_SR 267  T_A 268  T_A0 269
%token T_ABS 270  T_ADCCONFIG 271  T_ANDNOT 272  T_ATAN 273  T_B 274
%token T_BACKWARD 275  T_BCDTOASCII 276  T_BCDTOBIN 277  T_INPUT 278  T_OUTPUT 279
%token T_REVERSE 280  T_BINTOASCII 281  T_BINTOBCD 282  T_BIT 283  T_BOOTI2C 284
%token T_BUTTON 285  T_BYTE 286  T_C 287  T_CALIBADC 288  T_CALIBADC10 289
%token T_CALIBFREQ 290  T_CASE 291  T_CLEAR 292  T_CLEARBIT 293  T_COMPSETUP 294
%token T_COS 295  T_COUNT 296  T_D 297  T_DACLEVEL 298  T_DACSETUP 299
%token T_DCD 300  T_DEBUG 301  T_DEC 302  T_DIG 303  T_DISABLEBOD 304
%token T_DISABLETIME 305  T_DO 306  T_DOZE 307  T_EEPROM 308  T_ELSE 309
%token T_ELSEIF 310  T_ENABLEBOD 311  T_ENABLETIME 312  T_END 313  T_ENDIF 314
%token T_ENDSELECT 315  T_EXIT 316  T_FORWARD 317  T_FVRSETUP 318  T_GET 319
%token T_PEEKSFR 320  T_HALT 321  T_PEEK 322  T_POKE 323  T_HIBERNATE 324
%token T_HINTSETUP 325  T_HPWM 326  T_HPWMDUTY 327  T_HSERIN 328  T_HSEROUT 329
%token T_HSPIIN 330  T_HSPIOUT 331  T_HYP 332  T_I2CFAMILY 333  T_I2CMASTER 334
%token T_I2CREAD 335  T_I2CWRITE 336  T_INC 337  T_INFRAIN 338  T_INFRAIN2 339
%token T_INFRAOUT 340  T_INPUTTYPE 341  T_INV 342  T_KBIN 343  T_KEYIN 344
%token T_KEYLED 345  T_LOG_AND 346  T_LOG_OR 347  T_LOOKDOWN 348  T_LOOKUP 349
%token T_LOOP 350  T_MAX 351  T_MIN 352  T_NAND 353  T_NAP 354
%token T_NCD 355  T_NOB 356  T_NOR 357  T_NOT 358  T_OFF 359
%token T_ON 360  T_ORNOT 361  T_OWIN 362  T_OWOUT 363  T_PAUSEU 364
%token T_PAUSE_INT 365  T_PLAY 366  T_POP 367  T_POPVAR 368  T_PORTA 369
%token T_PORTB 370  T_PORTC 371  T_POT 372  T_PULLUP 373  T_PUSH 374
%token T_LETT 375  T_PUSHVAR 376  T_PUSHVAR_CLR 377  T_PUSHVAR_CLR_POP 378  T_PUSHVAR_POP 379
%token T_PUT 380  T_PWM 381  T_PWMDIV16 382  T_PWMDIV4 383  T_PWMDIV64 384
%token T_PWMDUTY 385  T_READADC10 386  T_READDAC 387  T_READDAC10 388  T_READFIRMWARE 389
%token T_READINTERNALTEMP 390  T_READMEM 391  T_READOUTPUTS 392  T_READOWCLK 393  T_READOWSN 394
%token T_READPORTC 395  T_READREVISION 396  T_READSILICON 397  T_READTEMP12 398  T_RECONNECT 399
%token T_RESET 400  T_RESETOWCLK 401  T_RESTART 402  T_RESUME 403  T_RETURN 404
%token T_REV 405  T_RFIN 406  T_RFOUT 407  T_RUN 408  T_SECRETPEEK 409
%token T_SECRETPOKE 410  T_SECRETRUN 411  T_SELECT 412  T_SERRCV 413  T_SERTXD 414
%token T_SERVO 415  T_SERVOPOS 416  T_SET 417  T_SETBIT 418  T_SETFREQ 419
%token T_SETINTFLAGS 420  T_SETUPI2C 421  T_SETUPSERIAL 422  T_SETUPSPI 423  T_SETUPTIMER 424
%token T_SHIFTIN 425  T_SHIFTOUT 426  T_SIN 427  T_SLEEP 428  T_SQR 429
%token T_SRLATCH 430  T_SRRESET 431  T_SRSET 432  T_STEP 433  T_STICKY_TASK 434
%token T_STOP 435  T_SUSPEND 436  T_SWAP 437  T_SWITCH 438  T_SYMBOL 439
%token T_TABLE 440  T_READTABLE 441  T_TABLECOPY 442  T_THEN 443  T_TMR3SETUP 444
%token T_TO 445  T_TOGGLEBIT 446  T_TOUCH 447  T_TRISC 448  T_ULTRA 449
%token T_UNARY 450  T_UNIIN 451  T_UNIOUT 452  T_UNTIL 453  T_WAIT 454
%token T_WHILE 455  T_WORD 456  T_WRITEMEM 457  T_XORNOT 458
/* no W-series keyword gives it; the grammar still names it in an assignment */
%token T_DIRSC 459

%%

cmd
    : program_cmd
    | memory_cmd
    | pin_cmd
    | timing_cmd
    | shared_device_cmd
    /* I2C */
    | T_I2CREAD '[' cccvvv ']' ',' cccvvv ',' '(' { refuse_text($1, "prefix slave address not supported by this chip!"); }
    | T_I2CREAD '[' cccvvv ']' ',' '(' { refuse_text($1, "prefix slave address not supported by this chip!"); }
    | T_I2CWRITE '[' cccvvv ']' ',' cccvvv ',' '(' { refuse_text($1, "prefix slave address not supported by this chip!"); }
    | T_I2CWRITE '[' cccvvv ']' ',' '(' { refuse_text($1, "prefix slave address not supported by this chip!"); }

    /* device commands this generation lacks */
    | T_HSPIOUT '(' { refuse($1, "hspiout"); }
    | T_HSPIIN '(' { refuse($1, "hspiin"); }
    | T_OWIN cccvvv ',' cccvvv ',' '(' { refuse($1, "owin"); }
    | T_OWOUT cccvvv ',' cccvvv ',' '(' { refuse($1, "owout"); }
    | T_UNIIN cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse($1, "uniin"); }
    | T_UNIIN cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse($1, "uniin"); }
    | T_UNIOUT cccvvv ',' cccvvv ',' cccvvv { refuse($1, "uniout"); }
    | T_UNIOUT cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse($1, "uniout"); }
    | T_UNIOUT cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse($1, "uniout"); }
    | T_PUSH { refuse($1, "push"); }
    | T_POP { refuse($1, "pop"); }

    /* serial input */
    | T_HSERIN T_VAR { c_hserin($1, $2); }
    | T_HSERIN cccvvv ',' cccvvv { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }
    | T_HSERIN cccvvv ',' cccvvv ',' '(' i2c_list ')' { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }
    | T_HSERIN '[' cccvvv ',' label ']' ',' cccvvv ',' cccvvv { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }
    | T_HSERIN '[' cccvvv ',' label ']' ',' cccvvv ',' cccvvv ',' '(' i2c_list ')' { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }

    /* serial output */
    | T_SEROUT T_A0 ',' T_CONST ',' '(' { drop({$2, $3, $5, $6}); c_serout_a0($1, $4); }
      ser_list ')' { drop({$9}); c_list_end(); }

    /* radio */

    /* sound */
    | T_TUNE cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_tune_head($1, $2, $4, nullptr); }
      i2c_list ')' { drop({$9}); c_list_end(); }
    | T_TUNE cccvvv ',' cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $7, $8}); c_tune_head($1, $2, $4, $6); }
      i2c_list ')' { drop({$11}); c_list_end(); }
    | T_PLAY cccvvv ',' cccvvv { drop({$3}); c_play($1, $2, $4, nullptr); }
    | T_PLAY cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_play($1, $2, $4, $6); }

    /* infrared and keyboard */
    | T_INFRAIN { refuse_text($1, "'infrain' command not supported - use irin!"); }
    | T_INFRAIN2 { c_infrain2($1); }
    | T_INFRAOUT cccvvv ',' cccvvv { drop({$3}); c_irout($1, nullptr, $2, $4); }
    | T_KEYIN { c_keyin($1); }

    /* servo */
    | T_SERVO '[' cccvvv ']' ',' cccvvv ',' cccvvv { refuse_text($1, "'servo' preload not supported!"); }

    /* serial and I2C set-up */
    | T_SETUPI2C T_I2CFAMILY ',' cccvvv { refuse_text($1, "'hi2csetup' slave mode not supported by this chip!"); }
    | T_SETUPTIMER cccvvv { refuse($1, "settimer"); }
    | T_SETUPTIMER T_COUNT cccvvv { refuse($1, "settimer"); }
    | T_SETUPTIMER T_OFF { refuse($1, "settimer"); }
    | T_SETUPSPI cccvvv ',' cccvvv { refuse($1, "setupspi"); }
    | T_SETUPSPI T_OFF { refuse($1, "setupspi"); }
    | T_RESETOWCLK cccvvv { refuse_text($1, "'resetowclk' command not supported. Use i2c with DS1307 instead!"); }
    | T_READOWCLK cccvvv { refuse_text($1, "'readowclk' command not supported. Use i2c with DS1307 instead!"); }
    | T_STICKY_TASK T_ON { drop({$2}); c_sticky_task($1, true); }
    | T_STICKY_TASK T_OFF { drop({$2}); c_sticky_task($1, false); }
    | T_SHIFTIN cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse_text($1, "'shiftin' command not supported directly, use routines within manual"); }
    | T_SHIFTOUT cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse_text($1, "'shiftout' command not supported directly, use routines within manual"); }

    /* converter reads */
    | shared_adc_cmd
    | shared_setup_cmd
    | shared_pwm_cmd

    /* pin configuration */
    | T_PULLUP cccvvv ',' T_A { refuse($1, "pullup A"); }
    | T_PULLUP cccvvv ',' T_C { refuse($1, "pullup x,c"); }
    | T_INPUTTYPE cccvvv { c_inputtype($1, $2); }
    ;

/* Assignments: copies, left-to-right maths, inc and dec, the digit
   conversions, swap, the bracket maths of lett, and the refused forms. */

assign
    : shared_assign
    | dest T_NOT cccvvv { free_node($2); a_not($3); } op_list { a_end(); }
    | T_TRISC '=' cccvvv { yyerror("trisc command not supported by this chip!"); }
    | T_LET T_TRISC '=' cccvvv { yyerror("trisc command not supported by this chip!"); }
    | dest cccvvv T_NAND cccvvv { free_node($3); a_nand($2, $4, false); } op_list { a_end(); }
    | dest cccvvv T_NOR cccvvv { free_node($3); a_nand($2, $4, true); } op_list { a_end(); }
    | T_PORTC '=' cccvvv { refuse(nullptr, "portc"); }
    | T_LET T_PORTC '=' cccvvv { refuse(nullptr, "portc"); }
    | T_SETBIT T_VAR ',' cccvvv { refuse(nullptr, "setbit"); }
    | T_TOGGLEBIT T_VAR ',' cccvvv { refuse(nullptr, "togglebit"); }
    | T_CLEARBIT T_VAR ',' cccvvv { refuse(nullptr, "clearbit"); }
    ;

log_expr
    : T_VAR log_operator cccvvv { $$ = log_term($1, $2, $3); }
    | T_VAR log_operator T_ON { $$ = log_term_onoff($1, $2, $3, 1); }
    | T_VAR log_operator T_OFF { $$ = log_term_onoff($1, $2, $3, 0); }
    | T_VAR T_BIT cccvvv T_SET { refuse(nullptr, "bit set"); }
    | T_VAR T_BIT cccvvv T_CLEAR { refuse(nullptr, "bit clear"); }
    ;

/* Tasks and the interrupt. */

task_cmd
    : T_RESUME cccvvv { c_task($1, $2, "\tresume\t", Op::Resume); }
    | T_SUSPEND cccvvv { c_task($1, $2, "\tsuspend\t", Op::Suspend); }
    | T_RESTART cccvvv { c_task($1, $2, "\trestart\t", Op::Restart); }
    | T_RUN cccvvv { c_run(); }
    | T_SECRETRUN cccvvv { c_secretrun($1, $2); }
    | T_SETINT T_OFF { c_setint_off($1, $2); }
    | T_SETINT cccvvv ',' cccvvv setint_port
      { free_node($3); c_setint($1, SETINT_PLAIN, $2, $4, port_b($5)); }
    | T_SETINT T_LOG_AND cccvvv ',' cccvvv setint_port
      { free_node($2); free_node($4); c_setint($1, SETINT_AND, $3, $5, port_b($6)); }
    | T_SETINT T_LOG_OR cccvvv ',' cccvvv setint_port
      { free_node($2); free_node($4); c_setint($1, SETINT_OR, $3, $5, port_b($6)); }
    | T_SETINT T_NOT cccvvv ',' cccvvv setint_port
      { free_node($2); free_node($4); c_setint($1, SETINT_NOT, $3, $5, port_b($6)); }
    | T_SETINTFLAGS cccvvv ',' cccvvv { c_setintflags($1, SETINT_PLAIN, $2, $4); }
    | T_SETINTFLAGS T_NOT cccvvv ',' cccvvv { c_setintflags($1, SETINT_NOT, $3, $5); }
    ;

setint_port
    : %empty { $$ = nullptr; }
    | ',' T_C { free_node($1); $$ = $2; }
    | ',' T_B { free_node($1); $$ = $2; }
    ;

/* Memory commands. The first byte compiles as soon as it is read; the
   lists are right-recursive with the item's code before the rest. */
memory_cmd
    : shared_memory_cmd
    | T_SECRETPEEK cccvvv ',' T_VAR { free_node($3); mem_byte(M_SECRETPEEK, $1, $2, $4); }
    | T_SECRETPOKE cccvvv ',' cccvvv { free_node($3); mem_byte(M_SECRETPOKE, $1, $2, $4); }
    | T_TABLECOPY cccvvv ',' cccvvv { free_node($3); c_tablecopy($1, $2, $4); }
    | T_GET cccvvv ',' T_VAR { refuse(nullptr, "get"); } read_list
    | T_GET cccvvv ',' T_WORD T_VAR { refuse(nullptr, "get"); } read_list
    | T_PUT cccvvv ',' cccvvv { refuse(nullptr, "put"); } write_list
    | T_PUT cccvvv ',' T_WORD T_VAR { refuse(nullptr, "put"); } write_list
    ;

/* Pin commands. The first pin compiles before the list is read. */
pin_cmd
    : shared_pin_cmd
    | T_HIGH T_PORTB cccvvv { refuse(nullptr, "high portb"); } high_list
    | T_HIGH T_PORTC cccvvv { refuse(nullptr, "high portc"); } high_list
    | T_LOW T_PORTB cccvvv { refuse(nullptr, "low portb"); } high_list
    | T_LOW T_PORTC cccvvv { refuse(nullptr, "low portc"); } high_list
    | T_HIGH T_A0 { free_node($2); pin_a0(Op::High, $1, "high"); }
    | T_SWITCH T_ON T_A0 { free_node($2); free_node($3); pin_a0(Op::High, $1, "switch on"); }
    | T_LOW T_A0 { free_node($2); pin_a0(Op::Low, $1, "low"); }
    | T_SWITCH T_OFF T_A0 { free_node($2); free_node($3); pin_a0(Op::Low, $1, "switch off"); }
    | T_TOGGLE T_A0 { free_node($2); pin_a0(Op::Toggle, $1, "toggle"); }
    ;

/* Timing, power and system commands. */
timing_cmd
    : shared_timing_cmd
    | T_PAUSE_INT cccvvv { c_pause_int($1, $2); }
    | T_HIBERNATE cccvvv { refuse(nullptr, "hibernate"); }
    | T_DOZE cccvvv { refuse(nullptr, "Doze"); }
    | T_ENABLETIME { c_timer($1, true); }
    | T_DISABLETIME { c_timer($1, false); }
    | T_PUSHVAR { refuse(nullptr, "pushvar"); }
    | T_PUSHVAR_CLR { refuse(nullptr, "pushvar"); }
    | T_PUSHVAR_POP { refuse(nullptr, "pushvar"); }
    | T_PUSHVAR_CLR_POP { refuse(nullptr, "pushvar"); }
    | T_POPVAR { refuse(nullptr, "_restore"); }
    ;

math_operator
    : common_operator
    ;
