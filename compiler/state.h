// The driver's and the scanner's state of one compiler run. Every module
// keeps its state beside it, with a reset in its header, so that a run can
// be reset (reset_run, driver.h) and many runs can share a process (tests).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "profile.h"

// The driver's run options and files (reset by reset_run).
struct CodeState {
    const Profile *profile = nullptr;

    std::string device;
    int syntax_only = 0, firmware_only = 0;
    int8_t slot = 0;
    int use_terminal = 0, use_debug_high = 0, report_pass = 0;
    int shift_line_numbers = 1;
    int use_lst_file = 0, use_obj_file = 0, use_ofp_file = 0;
    int disable_data = 0, disable_auto_end = 0, disable_table = 0;
    int8_t revision = 0;

    std::string source;     // the source path as written on the command line
    std::string base;       // source path without its last "." part
    std::string out_file;   // the name most recently formed

    FILE *yyin = nullptr;   // the source while it is preprocessed
    FILE *ofp = nullptr;    // the .asm file
    FILE *obj = nullptr, *eee = nullptr, *lst = nullptr;

    std::string text;       // the preprocessed source, which the scanner reads
    std::string firstline;  // first line of text, with its line end
    std::string comstring;  // the port named by #com
};
extern CodeState code;

// The scanner's position, for error reports.
struct LexState {
    long line_num = 0;
    int col = 0;
    // The line being read (from line 1 on), at most 255 characters: the
    // scanner forms it only when a report shows it. Null: no line yet.
    std::string (*line_text)() = nullptr;
};
extern LexState lex;
