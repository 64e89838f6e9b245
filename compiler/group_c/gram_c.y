/* Grammar of group C (the older series: the K, L, N and R builds). The
   command tokens carry the five-bit opcodes of these chips in their low
   bits, so every token is numbered here; the scanner returns these codes.
   return and sleep (opcodes 27 and 29) take codes above 255, since 91 and
   93 are the bracket characters of the rules the groups share.
   The thirteen builds share this parser and its keyword table; their
   instruction maps and refusals come from their profiles. */
%code requires {
#include "node.h"
}

%code {
#include "analog_cmds.h"
#include "assign.h"
#include "blocks.h"
#include "chip_cmds.h"
#include "flow.h"
#include "group_c.h"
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

// A statement refused where the build lists it; the builds that do not
// list it have no code for it here (where an older firmware version lacks
// it, its note comes first).
[[noreturn]] static void refused(const char *word, NODEP kw = nullptr) {
    refuse_listed(word);
    if (kw)
        note_listed(kw, word);
    yyerror("syntax error");
}

// The chips without an interrupt refuse setint in all its forms.
static void interrupt() { refuse_if("Interrupt"); }

// outpins names the output port, which an assignment reaches as pins.
static NODEP outpins(NODEP np) {
    np->n_tok = T_VAR;
    np->n_val.l = 32;
    np->n_sym = sym_lookup("pins");
    return np;
}
}

%code {
static int parse_c() {
    scan_begin(code.text);
    return yyparse();
}

extern const Grammar grammar_c = {'C', parse_c, keyword_c, keyword_words_c};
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
%token T_REVERSE 69  T_PWM 70  T_POT 71  T_PULSOUT 72  T_PULSIN 73
%token T_FOR 74  T_READ 75  T_WRITE 76  T_LOOKDOWN 77  T_GOSUB 78
%token T_PAUSE 79  T_RANDOM 80  T_BUTTON 81  T_SOUND 82  T_SEROUT 83
%token T_SERIN 84  T_LET 85  T_LOOKUP 86  T_NEXT 87  T_IF 88
%token T_GOTO 89  T_BRANCH 90  T_NAP 92
%token T_END 95  T_A 259  T_ABS 260  T_ADCCONFIG 261  T_ANDNOT 262
%token T_ATAN 263  T_B 264  T_BACKWARD 265  T_BCDTOASCII 266  T_BCDTOBIN 267
%token T_BINTOASCII 268  T_BINTOBCD 269  T_BIT 270  T_BOOTI2C 271  T_BYTE 272
%token T_C 273  T_CALIBADC 274  T_CALIBADC10 275  T_CALIBFREQ 276  T_CASE 277
%token T_CLEAR 278  T_CLEARBIT 279  T_COMPSETUP 280  T_COS 281  T_COUNT 282
%token T_D 283  T_DACLEVEL 284  T_DACSETUP 285  T_DCD 286  T_DEBUG 287
%token T_DEC 288  T_DIG 289  T_DIRSC 290  T_DISABLEBOD 291  T_DISABLETIME 292
%token T_DISCONNECT 293  T_DO 294  T_DOZE 295  T_EEPROM 296  T_ELSE 297
%token T_ELSEIF 298  T_ENABLEBOD 299  T_ENABLETIME 300  T_ENDIF 301  T_ENDSELECT 302
%token T_EXIT 303  T_FORWARD 304  T_FVRSETUP 305  T_GET 306  T_HALT 307
%token T_HI2CSETUP 308  T_HIBERNATE 309  T_HINTSETUP 310  T_HPWM 311  T_HPWMDUTY 312
%token T_HSERIN 313  T_HSEROUT 314  T_HSPIIN 315  T_HSPIOUT 316  T_HYP 317
%token T_I2CFAMILY 318  T_I2CMASTER 319  T_I2CREAD 320  T_I2CWRITE 321  T_INC 322
%token T_INFRAIN 323  T_INFRAIN2 324  T_INFRAOUT 325  T_INPUTTYPE 326  T_INV 327
%token T_IRIN 328  T_IROUT 329  T_KBIN 330  T_KEYIN 331  T_KEYLED 332
%token T_LETT 333  T_LOG_AND 334  T_LOG_G 335  T_LOG_GE 336  T_LOG_L 337
%token T_LOG_LE 338  T_LOG_NE 339  T_LOG_OR 340  T_LOOP 341  T_MAX 342
%token T_MIN 343  T_MULT_H 344  T_MULT_M 345  T_NAND 346  T_NCD 347
%token T_NOB 348  T_NOR 349  T_NOT 350  T_OFF 351  T_ON 352
%token T_ORNOT 353  T_OUTPINS 354  T_OWIN 355  T_OWOUT 356  T_PAUSEU 357
%token T_PEEK 358  T_PEEKSFR 359  T_PLAY 360  T_POKE 361  T_POKESFR 362
%token T_POP 363  T_POPVAR 364  T_PORTA 365  T_PORTB 366  T_PORTC 367
%token T_PULLUP 368  T_PUSH 369  T_PUSHVAR 370  T_PUSHVAR_CLR 371  T_PUSHVAR_CLR_POP 372
%token T_PUSHVAR_POP 373  T_PUT 374  T_PWMDIV16 375  T_PWMDIV4 376  T_PWMDIV64 377
%token T_PWMDUTY 378  T_PWMOUT 379  T_READADC 380  T_READADC10 381  T_READDAC 382
%token T_READDAC10 383  T_READFIRMWARE 384  T_READINTERNALTEMP 385  T_READMEM 386  T_READOUTPUTS 387
%token T_READOWCLK 388  T_READOWSN 389  T_READPORTC 390  T_READREVISION 391  T_READSILICON 392
%token T_READTABLE 393  T_READTEMP 394  T_READTEMP12 395  T_RECONNECT 396  T_RESET 397
%token T_RESETOWCLK 398  T_RESTART 399  T_RESUME 400  T_REV 401  T_RFIN 402
%token T_RFOUT 403  T_RUN 404  T_SELECT 405  T_SERRCV 406  T_SERRXD 407
%token T_SERTXD 408  T_SERVO 409  T_SERVOPOS 410  T_SET 411  T_SETBIT 412
%token T_SETFREQ 413  T_SETINT 414  T_SETINTFLAGS 415  T_SETUPI2C 416  T_SETUPSERIAL 417
%token T_SETUPSPI 418  T_SETUPTIMER 419  T_SHIFTIN 420  T_SHIFTOUT 421  T_SIN 422
%token T_SL 423  T_SQR 424  T_SR 425  T_SRLATCH 426  T_SRRESET 427
%token T_SRSET 428  T_STEP 429  T_STOP 430  T_SUSPEND 431  T_SWAP 432
%token T_SWITCH 433  T_SYMBOL 434  T_TABLE 435  T_TABLECOPY 436  T_THEN 437
%token T_TMR3SETUP 438  T_TO 439  T_TOGGLEBIT 440  T_TOUCH 441  T_TOUCH16 442
%token T_TRISC 443  T_TUNE 444  T_ULTRA 445  T_UNARY 446  T_UNIIN 447
%token T_UNIOUT 448  T_UNTIL 449  T_WAIT 450  T_WHILE 451  T_WORD 452
%token T_WRITEMEM 453  T_XORNOT 454  T_RETURN 455  T_SLEEP 456

%%

cmd
    : program_cmd
    | pin_cmd
    | shared_delay_cmd
    | timing_cmd
    | peripheral_cmd
    | analogue_cmd
    | memory_cmd
    | device_cmd
    ;

/* Pin commands: port B may be named; port C is the extended command's, its
   pins numbered from 0. */
pin_cmd
    : shared_pin_cmd
    | T_HIGH T_PORTB cccvvv { free_node($2); pin_first(Op::High, $1, $3); } high_list
    | T_LOW T_PORTB cccvvv { free_node($2); pin_first(Op::Low, $1, $3); } high_list
    | T_HIGH T_PORTC cccvvv { free_node($2); refuse_listed("high portc"); pin_first(Op::HighC, $1, $3); } high_list
    | T_LOW T_PORTC cccvvv { free_node($2); refuse_listed("low portc"); pin_first(Op::LowC, $1, $3); } high_list
    ;

/* The clock, calibration, power and timer commands, only where they are
   refused. */
timing_cmd
    : T_SETFREQ cccvvv { refused("setfreq"); }
    | T_CALIBFREQ cccvvv { refused("calibfreq"); }
    | T_CALIBFREQ '-' cccvvv { refused("calibfreq"); }
    | T_DISCONNECT { refused("disconnect"); }
    | T_RECONNECT { refused("reconnect"); }
    | T_DISABLEBOD { refused("disablebod", $1); }
    | T_ENABLEBOD { refused("enablebod", $1); }
    | T_ENABLETIME { refused("enabletime"); }
    | T_DISABLETIME { refused("disabletime"); }
    ;

/* Infrared, keyboard, servo, sound and the temperature reads; infrared
   out, tune, play and the one-wire clock only where they are refused. */
peripheral_cmd
    : shared_servo_cmd
    | T_INFRAIN { refuse_listed("infrain"); c_system($1, Op::Infrain, "\tinfrain", "infrain"); }
    | T_INFRAIN2 {
          refuse_listed("infrain2");
          note_listed($1, "infrain2");
          c_system($1, Op::Infrain2, "\tinfrain2", "infrain2");
      }
    | T_KEYIN { refuse_listed("keyin"); c_system($1, Op::Keyin, "\tkeyin", "keyin"); }
    | T_INFRAOUT cccvvv ',' cccvvv { refused("infraout"); }
    | T_TUNE cccvvv ',' cccvvv ',' '(' { refused("tune"); } i2c_list ')'
    | T_PLAY cccvvv ',' cccvvv { refused("play"); }
    | T_READOWCLK cccvvv { refused("readowclk"); }
    | T_RESETOWCLK cccvvv { refused("resetowclk"); }
    ;

/* Converter reads and PWM (of hpwm only the off form, the others where
   they are refused); the converter set-up, the touch reads and pot are
   refused. */
analogue_cmd
    : T_READADC cccvvv ',' T_VAR { free_node($3); c_readadc($1, $2, $4, false); }
    | T_READADC10 cccvvv ',' T_VAR { free_node($3); c_readadc($1, $2, $4, true); }
    | shared_pwmout_cmd
    | T_HPWM cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv { refused("hpwm"); }
    | T_HPWM pwm_divider ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv ',' cccvvv { refused("hpwm"); }
    | T_POT cccvvv ',' cccvvv ',' T_VAR { refused("pot"); }
    | T_TOUCH cccvvv ',' T_VAR { refused("touch"); }
    | T_TOUCH16 cccvvv ',' T_VAR { refused("touch16"); }
    | T_CALIBADC T_VAR { refused("calibadc"); }
    | T_CALIBADC10 T_VAR { refused("calibadc10"); }
    | T_READDAC T_VAR { refused("readdac"); }
    | T_READDAC10 T_VAR { refused("readdac10"); }
    | T_ADCCONFIG cccvvv { refused("adcconfig"); }
    | T_FVRSETUP cccvvv { refused("fvrsetup"); }
    | T_DACLEVEL cccvvv { refused("daclevel"); }
    | T_DACSETUP cccvvv { refused("dacsetup"); }
    ;

/* outpins is the output port as a destination. */
dest
    : T_OUTPINS '=' { a_dest($2, outpins($1), false); }
    | T_LET T_OUTPINS '=' { free_node($3); a_dest($1, outpins($2), true); }
    ;

/* Memory commands: RAM, the data EEPROM and, where the chip has them,
   readmem and writemem; readoutputs is a peek of the output port. */
memory_cmd
    : shared_memory_cmd
    | T_READOUTPUTS T_VAR { c_read_port($1, true, $2); }
    ;

/* Device commands: I2C without a slave prefix, serial input without a
   time-out bracket, serial output, the one-wire serial number; the radio
   is refused. */
device_cmd
    : shared_bus_cmd
    | T_HI2CSETUP T_I2CMASTER ',' cccvvv ',' cccvvv ',' cccvvv
      { drop({$2, $3, $5, $7}); c_hi2csetup_master($1, $4, $6, $8); }
    | T_HI2CSETUP T_I2CFAMILY ',' cccvvv {
          refuse_listed("hi2csetup");
          if (const char *text = code.profile->refusal("i2c 'slave mode'"))
              refuse_text(nullptr, text);
      }
    | T_SERIN cccvvv ',' cccvvv ',' { drop({$3, $5}); c_serin_head($1, $2, $4, false); }
      serv_list { c_serin_end(); }
    | T_SERIN cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_serin_head($1, $2, $4, true); }
      serin_qualifiers serv2_list { c_serin_end(); }
    | serrxd { c_serin_head($1, nullptr, nullptr, false); } serv_list { c_serin_end(); }
    | serrxd '(' { drop({$2}); c_serin_head($1, nullptr, nullptr, true); }
      serin_qualifiers serv2_list { c_serin_end(); }
    | T_SEROUT cccvvv ',' cccvvv ',' '(' { drop({$3, $5, $6}); c_serout_head($1, $2, $4); }
      ser_list ')' { drop({$9}); c_serout_end(); }
    | T_SERTXD '(' { drop({$2}); c_serout_head($1, nullptr, nullptr); } ser_list ')' { drop({$5}); c_serout_end(); }
    ;

/* serrxd is refused as soon as it is read by the chips without it. */
serrxd
    : T_SERRXD {
          refuse_listed("serrxd");
      }
    ;

/* Assignments: the shared forms; nand, nor and not take no further
   operator on these chips. */
assign
    : shared_assign
    | dest cccvvv T_NAND cccvvv { free_node($3); a_nand($2, $4, false); a_end(); }
    | dest cccvvv T_NOR cccvvv { free_node($3); a_nand($2, $4, true); a_end(); }
    | dest T_NOT cccvvv { free_node($2); a_not($3); a_end(); }
    | T_PORTC '=' cccvvv { free_node($2); c_portc_write($1, PORTC_OUTPUTS, $3); }
    | T_LET T_PORTC '=' cccvvv { drop({$2, $3}); c_portc_write($1, PORTC_OUTPUTS, $4); }
    | T_DIRSC '=' cccvvv { free_node($2); c_portc_write($1, PORTC_DIRS, $3); }
    | T_LET T_DIRSC '=' cccvvv { drop({$2, $3}); c_portc_write($1, PORTC_DIRS, $4); }
    | T_TRISC '=' cccvvv { free_node($2); c_portc_write($1, PORTC_TRIS, $3); }
    | T_LET T_TRISC '=' cccvvv { drop({$2, $3}); c_portc_write($1, PORTC_TRIS, $4); }
    ;

/* A condition term: a comparison. */
log_expr
    : T_VAR log_operator cccvvv { $$ = log_term($1, $2, $3); }
    | T_VAR log_operator T_ON { $$ = log_term_onoff($1, $2, $3, 1); }
    | T_VAR log_operator T_OFF { $$ = log_term_onoff($1, $2, $3, 0); }
    ;

/* Tasks and the interrupt: these chips run no parallel tasks, and watch
   port C only. */
task_cmd
    : T_RESUME cccvvv { refuse(nullptr, "resume"); }
    | T_SUSPEND cccvvv { refuse(nullptr, "suspend"); }
    | T_RESTART cccvvv { refuse(nullptr, "restart"); }
    | T_RUN cccvvv { refuse(nullptr, "run"); }
    | T_SETINT T_OFF { interrupt(); c_setint_off($1, $2); }
    | T_SETINT cccvvv ',' cccvvv { free_node($3); interrupt(); c_setint($1, SETINT_PLAIN, $2, $4, SETINT_PORT_C); }
    | T_SETINT T_LOG_AND cccvvv ',' cccvvv
      { drop({$2, $4}); interrupt(); c_setint($1, SETINT_AND, $3, $5, SETINT_PORT_C); }
    | T_SETINT T_LOG_OR cccvvv ',' cccvvv { interrupt(); refused("setint or"); }
    | T_SETINT T_NOT cccvvv ',' cccvvv { interrupt(); refused("setint not"); }
    ;

math_operator
    : common_operator
    ;
