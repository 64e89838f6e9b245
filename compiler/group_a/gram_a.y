/* Grammar of group A (the W series). Every token carries the code the chip's
   opcodes are taken from, so every token is numbered here; the scanner
   returns these codes. */
%code requires {
#include "node.h"
}

%code {
#include <initializer_list>

#include "analog_cmds.h"
#include "assign.h"
#include "blocks.h"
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
void scan_begin(FILE *in);

// The port after a setint mask: true for ", b".
static bool port_b(NODEP port) {
    bool b = port && port->n_tok == (uint8_t)T_B;
    free_node(port);
    return b;
}

// Punctuation and keywords that write nothing.
static void drop(std::initializer_list<NODEP> nodes) {
    for (NODEP np : nodes)
        free_node(np);
}
}

%define api.value.type {NODEP}
%define parse.error simple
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

cmd
    : '{' { free_node($1); }
    | '}' { free_node($1); }
    | T_SYMBOL T_VAR '=' cccvvv { c_symbol_stmt($1, $2, $3, $4); }
    | T_SYMBOL T_VAR '=' cccvvv math_operator cccvvv { c_symbol_add_stmt($1, $2, $3, $4, $5, $6); }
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
    | memory_cmd
    | pin_cmd
    | timing_cmd
    /* I2C */
    | T_I2CREAD cccvvv ',' '(' { drop({$3, $4}); c_readi2c($1, $2); } i2cin_list ')' { drop({$7}); c_list_end(); }
    | T_I2CREAD '(' { drop({$2}); c_readi2c($1, nullptr); } i2cin_list ')' { drop({$5}); c_list_end(); }
    | T_I2CREAD '[' cccvvv ']' ',' cccvvv ',' '(' { refuse_text($1, "prefix slave address not supported by this chip!"); }
    | T_I2CREAD '[' cccvvv ']' ',' '(' { refuse_text($1, "prefix slave address not supported by this chip!"); }
    | T_I2CWRITE cccvvv ',' '(' { drop({$3, $4}); c_writei2c($1, $2); } i2c_list ')' { drop({$7}); c_list_end(); }
    | T_I2CWRITE '(' { drop({$2}); c_writei2c($1, nullptr); } i2c_list ')' { drop({$5}); c_list_end(); }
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
    | T_SERIN timeout cccvvv ',' cccvvv ',' { drop({$4, $6}); c_serin_head($1, $3, $5, false); }
      serv_list { c_serin_end(); }
    | T_SERIN timeout cccvvv ',' cccvvv ',' '(' { drop({$4, $6, $7}); c_serin_head($1, $3, $5, true); }
      serin_qualifiers serv2_list { c_serin_end(); }
    | T_SERRCV timeout { c_serin_head($1, nullptr, nullptr, false); } serv_list { c_serin_end(); }
    | T_SERRCV timeout '(' { drop({$3}); c_serin_head($1, nullptr, nullptr, true); }
      serin_qualifiers serv2_list { c_serin_end(); }
    | T_HSERIN T_VAR { c_hserin($1, $2); }
    | T_HSERIN cccvvv ',' cccvvv { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }
    | T_HSERIN cccvvv ',' cccvvv ',' '(' i2c_list ')' { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }
    | T_HSERIN '[' cccvvv ',' label ']' ',' cccvvv ',' cccvvv { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }
    | T_HSERIN '[' cccvvv ',' label ']' ',' cccvvv ',' cccvvv ',' '(' i2c_list ')' { refuse_text($1, "'hserin' command not supported in this format - see manual!"); }

    /* serial output */
    | T_SEROUT cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_serout_head($1, $2, $4); }
      ser_list ')' { drop({$9}); c_list_end(); }
    | T_SEROUT T_A0 ',' T_CONST ',' '(' { drop({$2, $3, $5, $6}); c_serout_a0($1, $4); }
      ser_list ')' { drop({$9}); c_list_end(); }
    | T_SERTXD '(' { drop({$2}); c_serout_head($1, nullptr, nullptr); } ser_list ')' { drop({$5}); c_list_end(); }
    | T_HSEROUT cccvvv ',' '(' { drop({$3, $4}); c_hserout_head($1, $2); } ser_list ')' { drop({$7}); c_list_end(); }

    /* radio */
    | T_RFOUT cccvvv ',' '(' { drop({$3, $4}); c_rfout_head($1, $2); } rfout_list ')' { drop({$7}); c_rfout_end(); }
    | T_RFIN cccvvv ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR ',' T_VAR {
          drop({$3, $5, $7, $9, $11, $13, $15, $17});
          NODEP vars[8] = {$4, $6, $8, $10, $12, $14, $16, $18};
          c_rfin($1, $2, vars);
      }

    /* sound */
    | T_TUNE cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_tune_head($1, $2, $4, nullptr); }
      i2c_list ')' { drop({$9}); c_list_end(); }
    | T_TUNE cccvvv ',' cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $7, $8}); c_tune_head($1, $2, $4, $6); }
      i2c_list ')' { drop({$11}); c_list_end(); }
    | T_PLAY cccvvv ',' cccvvv { drop({$3}); c_play($1, $2, $4, nullptr); }
    | T_PLAY cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_play($1, $2, $4, $6); }
    | T_SOUND cccvvv ',' '(' { drop({$3, $4}); c_sound_head($1, $2); } sound_list ')' { drop({$7}); c_list_end(); }

    /* infrared and keyboard */
    | T_INFRAIN { refuse_text($1, "'infrain' command not supported - use irin!"); }
    | T_INFRAIN2 { c_infrain2($1); }
    | T_IRIN timeout cccvvv ',' T_VAR { drop({$4}); c_irin($1, $3, $5); }
    | T_INFRAOUT cccvvv ',' cccvvv { drop({$3}); c_irout($1, nullptr, $2, $4); }
    | T_IROUT cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_irout($1, $2, $4, $6); }
    | T_KBIN timeout T_VAR { c_kbin($1, nullptr, $3); }
    | T_KBIN timeout '#' T_VAR { c_kbin($1, $3, $4); }
    | T_KEYIN { c_keyin($1); }
    | T_KEYLED cccvvv { c_keyled($1, $2); }

    /* servo */
    | T_SERVO cccvvv ',' cccvvv { drop({$3}); c_servo($1, $2, $4, false); }
    | T_SERVO cccvvv ',' T_OFF { drop({$3, $4}); c_servo_off($1, $2); }
    | T_SERVO '[' cccvvv ']' ',' cccvvv ',' cccvvv { refuse_text($1, "'servo' preload not supported!"); }
    | T_SERVOPOS cccvvv ',' cccvvv { drop({$3}); c_servo($1, $2, $4, true); }
    | T_SERVOPOS cccvvv ',' T_OFF { drop({$3, $4}); c_servopos_off($1, $2); }

    /* serial and I2C set-up */
    | T_SETUPSERIAL cccvvv ',' cccvvv { drop({$3}); c_hsersetup($1, $2, $4); }
    | T_SETUPSERIAL T_OFF { drop({$2}); c_hsersetup($1, nullptr, nullptr); }
    | T_SETUPI2C T_I2CMASTER ',' cccvvv ',' cccvvv ',' cccvvv { drop({$2, $3, $5, $7}); c_hi2csetup_master($1, $4, $6, $8); }
    | T_SETUPI2C T_OFF { drop({$2}); c_hi2csetup_off($1); }
    | T_SETUPI2C T_I2CFAMILY ',' cccvvv { refuse_text($1, "'hi2csetup' slave mode not supported by this chip!"); }
    | T_I2CFAMILY cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_i2cslave($1, $2, $4, $6); }
    | T_SETUPTIMER cccvvv { refuse($1, "settimer"); }
    | T_SETUPTIMER T_COUNT cccvvv { refuse($1, "settimer"); }
    | T_SETUPTIMER T_OFF { refuse($1, "settimer"); }
    | T_SETUPSPI cccvvv ',' cccvvv { refuse($1, "setupspi"); }
    | T_SETUPSPI T_OFF { refuse($1, "setupspi"); }
    | T_RESETOWCLK cccvvv { refuse_text($1, "'resetowclk' command not supported. Use i2c with DS1307 instead!"); }
    | T_READOWCLK cccvvv { refuse_text($1, "'readowclk' command not supported. Use i2c with DS1307 instead!"); }
    | T_READOWSN cccvvv { c_readowsn($1, $2); }
    | T_STICKY_TASK T_ON { drop({$2}); c_sticky_task($1, true); }
    | T_STICKY_TASK T_OFF { drop({$2}); c_sticky_task($1, false); }
    | T_BOOTI2C cccvvv { refuse($1, "booti2c"); }
    | T_READREVISION T_VAR { refuse($1, "readrevision"); }
    | T_READFIRMWARE T_VAR { refuse($1, "readfirmware"); }
    | T_READSILICON T_VAR { refuse($1, "readsilicon"); }
    | T_HINTSETUP cccvvv { refuse($1, "hintsetup"); }
    | T_COMPSETUP cccvvv ',' cccvvv { refuse($1, "compsetup"); }
    | T_TMR3SETUP cccvvv { refuse($1, "tmr3setup"); }
    | T_SHIFTIN cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse_text($1, "'shiftin' command not supported directly, use routines within manual"); }
    | T_SHIFTOUT cccvvv ',' cccvvv ',' cccvvv ',' '(' { refuse_text($1, "'shiftout' command not supported directly, use routines within manual"); }

    /* converter reads */
    | T_READADC cccvvv ',' T_VAR { drop({$3}); c_readadc($1, $2, $4, false); }
    | T_READADC10 cccvvv ',' T_VAR { drop({$3}); c_readadc($1, $2, $4, true); }
    | T_CALIBADC T_VAR { c_read_channel($1, "calibadc", 31, false, $2); }
    | T_CALIBADC10 T_VAR { c_read_channel($1, "calibadc10", 31, true, $2); }
    | T_READDAC T_VAR { c_read_channel($1, "readdac", 30, false, $2); }
    | T_READDAC10 T_VAR { c_read_channel($1, "readdac10", 30, true, $2); }
    | T_READINTERNALTEMP cccvvv ',' cccvvv ',' T_VAR { drop({$3, $5}); c_readinternaltemp($1, $2, nullptr, $4, $6); }
    | T_READINTERNALTEMP cccvvv ',' '-' cccvvv ',' T_VAR { drop({$3, $6}); c_readinternaltemp($1, $2, $4, $5, $7); }

    /* converter and reference set-up, the SR latch */
    | T_ADCCONFIG cccvvv { c_adcconfig($1, $2); }
    | T_FVRSETUP cccvvv { c_register_write($1, "\tfvrsetup\t", 87, $2); }
    | T_FVRSETUP T_OFF { drop({$2}); c_register_write($1, "\tfvrsetup\t0", 87, nullptr); }
    | T_DACLEVEL cccvvv { c_register_write($1, "\tdaclevel\t", 89, $2); }
    | T_DACSETUP cccvvv { c_register_write($1, "\tdacsetup\t", 88, $2); }
    | T_DACSETUP T_OFF { drop({$2}); c_register_write($1, "\tDACSETUP\t0", 88, nullptr); }
    | T_SRLATCH cccvvv ',' cccvvv { drop({$3}); c_srlatch($1, $2, $4); }
    | T_SRLATCH T_OFF { drop({$2}); c_srlatch($1, nullptr, nullptr); }

    /* touch, temperature and distance */
    | T_TOUCH16 cccvvv ',' T_VAR { drop({$3}); c_touch16($1, nullptr, $2, $4); }
    | T_TOUCH16 '[' cccvvv ']' ',' cccvvv ',' T_VAR { drop({$2, $4, $5, $7}); c_touch16($1, $3, $6, $8); }
    | T_TOUCH cccvvv ',' T_VAR { drop({$3}); c_touch($1, $2, $4, nullptr); }
    | T_TOUCH cccvvv ',' T_VAR '-' T_CONST { drop({$3, $5}); c_touch($1, $2, $4, $6); }
    | T_POT cccvvv ',' cccvvv ',' T_VAR { refuse($1, "Pot"); }
    | T_READTEMP cccvvv ',' T_VAR { drop({$3}); c_readtemp($1, $2, $4, false); }
    | T_READTEMP12 cccvvv ',' T_VAR { drop({$3}); c_readtemp($1, $2, $4, true); }
    | T_ULTRA cccvvv ',' T_VAR { drop({$3}); c_ultra($1, $2, $4); }

    /* PWM */
    | T_PWMOUT cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5}); c_pwmout($1, 4, $2, $4, $6); }
    | T_PWMOUT pwm_divider ',' cccvvv ',' cccvvv ',' cccvvv { drop({$3, $5, $7}); c_pwmout($1, $2->n_val.l, $4, $6, $8); free_node($2); }
    | T_PWMOUT cccvvv ',' T_OFF { drop({$3, $4}); c_pwmout_off($1, $2); }
    | T_PWMOUT T_PORTC { refuse($1, "portc"); }
    | T_PWMDUTY cccvvv ',' cccvvv { drop({$3}); c_pwmduty($1, $2, $4); }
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
    | T_HPWM T_OFF { drop({$2}); c_hpwm($1, 0, nullptr); }
    | T_HPWMDUTY cccvvv { refuse($1, "hpwmduty"); }

    /* pin configuration */
    | T_PULLUP cccvvv { c_pullup($1, $2, false); }
    | T_PULLUP cccvvv ',' T_B { drop({$3, $4}); c_pullup($1, $2, true); }
    | T_PULLUP cccvvv ',' T_A { refuse($1, "pullup A"); }
    | T_PULLUP cccvvv ',' T_C { refuse($1, "pullup x,c"); }
    | T_PULLUP T_ON { drop({$2}); c_pullup_fixed($1, true); }
    | T_PULLUP T_OFF { drop({$2}); c_pullup_fixed($1, false); }
    | T_INPUTTYPE cccvvv { c_inputtype($1, $2); }
    | T_READOUTPUTS T_VAR { refuse_text($1, "'readoutputs' command not supported by this chip, use pinsB!"); }
    | T_READPORTC T_VAR { refuse_text($1, "'readportc' command not supported by this chip, use pinsC!"); }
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

/* Assignments: copies, left-to-right maths, inc and dec, the digit
   conversions, swap, the bracket maths of lett, and the refused forms. */

assign
    : dest cccvvv { a_copy($2); }
    | dest '-' cccvvv { free_node($2); a_negate($3); }
    | dest cccvvv math_operator cccvvv { a_expr($2, $3, $4, false); } op_list { a_end(); }
    | dest '-' cccvvv math_operator cccvvv { free_node($2); a_expr($3, $4, $5, true); } op_list { a_end(); }
    | dest cccvvv T_NAND cccvvv { free_node($3); a_nand($2, $4, false); } op_list { a_end(); }
    | dest cccvvv T_NOR cccvvv { free_node($3); a_nand($2, $4, true); } op_list { a_end(); }
    | dest T_NOT cccvvv { free_node($2); a_not($3); } op_list { a_end(); }
    | dest unary_operator cccvvv { a_unary(); } op_list
    | T_PORTC '=' cccvvv { refuse(nullptr, "portc"); }
    | T_LET T_PORTC '=' cccvvv { refuse(nullptr, "portc"); }
    | T_TRISC '=' cccvvv { yyerror("trisc command not supported by this chip!"); }
    | T_LET T_TRISC '=' cccvvv { yyerror("trisc command not supported by this chip!"); }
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
    | T_SETBIT T_VAR ',' cccvvv { refuse(nullptr, "setbit"); }
    | T_TOGGLEBIT T_VAR ',' cccvvv { refuse(nullptr, "togglebit"); }
    | T_CLEARBIT T_VAR ',' cccvvv { refuse(nullptr, "clearbit"); }
    | T_LETT T_VAR '=' { free_node($3); c_lett($1, $2); } bracket_maths { c_lett_end(); }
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

log_expr
    : T_VAR log_operator cccvvv { $$ = log_term($1, $2, $3); }
    | T_VAR log_operator T_ON { $$ = log_term_onoff($1, $2, $3, 1); }
    | T_VAR log_operator T_OFF { $$ = log_term_onoff($1, $2, $3, 0); }
    | T_VAR T_BIT cccvvv T_SET { refuse(nullptr, "bit set"); }
    | T_VAR T_BIT cccvvv T_CLEAR { refuse(nullptr, "bit clear"); }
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
    | T_SETINTFLAGS cccvvv ',' cccvvv { c_setintflags($1, false, $2, $4); }
    | T_SETINTFLAGS T_NOT cccvvv ',' cccvvv { c_setintflags($1, true, $3, $5); }
    ;

setint_port
    : %empty { $$ = nullptr; }
    | ',' T_C { free_node($1); $$ = $2; }
    | ',' T_B { free_node($1); $$ = $2; }
    ;

/* Memory commands. The first byte compiles as soon as it is read; the
   lists are right-recursive with the item's code before the rest. */
memory_cmd
    : T_PEEK cccvvv ',' T_VAR { free_node($3); mem_byte(M_PEEK, $1, $2, $4); } read_list { mem_end(); }
    | T_PEEK cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_PEEK, $1, $2, $5); } read_list { mem_end(); }
    | T_SECRETPEEK cccvvv ',' T_VAR { free_node($3); mem_byte(M_SECRETPEEK, $1, $2, $4); }
    | T_POKE cccvvv ',' cccvvv { free_node($3); mem_byte(M_POKE, $1, $2, $4); } write_list { mem_end(); }
    | T_POKE cccvvv ',' T_WORD T_VAR { free_node($3); free_node($4); mem_word(M_POKE, $1, $2, $5); } write_list { mem_end(); }
    | T_SECRETPOKE cccvvv ',' cccvvv { free_node($3); mem_byte(M_SECRETPOKE, $1, $2, $4); }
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
    | T_TABLECOPY cccvvv ',' cccvvv { free_node($3); c_tablecopy($1, $2, $4); }
    | T_GET cccvvv ',' T_VAR { refuse(nullptr, "get"); } read_list
    | T_GET cccvvv ',' T_WORD T_VAR { refuse(nullptr, "get"); } read_list
    | T_PUT cccvvv ',' cccvvv { refuse(nullptr, "put"); } write_list
    | T_PUT cccvvv ',' T_WORD T_VAR { refuse(nullptr, "put"); } write_list
    | T_READMEM cccvvv ',' T_VAR { refuse(nullptr, "Readmem"); }
    | T_WRITEMEM cccvvv ',' cccvvv { refuse(nullptr, "Writemem"); }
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

/* Pin commands. The first pin compiles before the list is read. */
pin_cmd
    : T_HIGH cccvvv { pin_first(Op::High, $1, $2); } high_list
    | T_SWITCH T_ON cccvvv { free_node($2); pin_first(Op::High, $1, $3); } high_list
    | T_LOW cccvvv { pin_first(Op::Low, $1, $2); } high_list
    | T_SWITCH T_OFF cccvvv { free_node($2); pin_first(Op::Low, $1, $3); } high_list
    | T_TOGGLE cccvvv { pin_first(Op::Toggle, $1, $2); } high_list
    | T_INPUT cccvvv { pin_first(Op::Input, $1, $2); } high_list
    | T_OUTPUT cccvvv { pin_first(Op::Output, $1, $2); } high_list
    | T_REVERSE cccvvv { pin_first(Op::Reverse, $1, $2); } high_list
    | T_HIGH T_PORTB cccvvv { refuse(nullptr, "high portb"); } high_list
    | T_HIGH T_PORTC cccvvv { refuse(nullptr, "high portc"); } high_list
    | T_LOW T_PORTB cccvvv { refuse(nullptr, "low portb"); } high_list
    | T_LOW T_PORTC cccvvv { refuse(nullptr, "low portc"); } high_list
    | T_HIGH T_A0 { free_node($2); pin_a0(Op::High, $1, "high"); }
    | T_SWITCH T_ON T_A0 { free_node($2); free_node($3); pin_a0(Op::High, $1, "switch on"); }
    | T_LOW T_A0 { free_node($2); pin_a0(Op::Low, $1, "low"); }
    | T_SWITCH T_OFF T_A0 { free_node($2); free_node($3); pin_a0(Op::Low, $1, "switch off"); }
    | T_TOGGLE T_A0 { free_node($2); pin_a0(Op::Toggle, $1, "toggle"); }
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

/* Timing, power and system commands. */
timing_cmd
    : T_PAUSE cccvvv { c_pause($1, $2); }
    | T_PAUSE_INT cccvvv { c_pause_int($1, $2); }
    | T_WAIT T_CONST { c_wait($1, $2); }
    | T_NAP cccvvv { c_nap($1, $2, false); }
    | T_SLEEP cccvvv { c_nap($1, $2, true); }
    | T_HIBERNATE cccvvv { refuse(nullptr, "hibernate"); }
    | T_DOZE cccvvv { refuse(nullptr, "Doze"); }
    | T_SETFREQ cccvvv { c_setfreq($1, $2); }
    | T_CALIBFREQ cccvvv { c_calibfreq($1, $2, false); }
    | T_CALIBFREQ '-' cccvvv { free_node($2); c_calibfreq($1, $3, true); }
    | T_ENABLETIME { c_timer($1, true); }
    | T_DISABLETIME { c_timer($1, false); }
    | T_RANDOM T_VAR { c_random($1, $2); }
    | T_DISCONNECT { c_system($1, Op::Disconnect, "\tdisconnect\t"); }
    | T_RECONNECT { c_system($1, Op::Reconnect, "\treconnect\t"); }
    | T_DISABLEBOD { c_system($1, Op::DisableBod, "\tdisablebod"); }
    | T_ENABLEBOD { c_system($1, Op::EnableBod, "\tenablebod"); }
    | T_SRSET { c_system($1, Op::SrSet, "\tsrset"); }
    | T_SRRESET { c_system($1, Op::SrReset, "\tsrreset"); }
    | T_PUSHVAR { refuse(nullptr, "pushvar"); }
    | T_PUSHVAR_CLR { refuse(nullptr, "pushvar"); }
    | T_PUSHVAR_POP { refuse(nullptr, "pushvar"); }
    | T_PUSHVAR_CLR_POP { refuse(nullptr, "pushvar"); }
    | T_POPVAR { refuse(nullptr, "_restore"); }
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

math_operator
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

%%

static int parse_a() {
    scan_begin(code.yyin);
    return yyparse();
}

extern const Grammar grammar_a = {'A', parse_a, keyword_a};
