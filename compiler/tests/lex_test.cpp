// The scanner's token stream for small companion texts.
#include <gtest/gtest.h>

#include <cstring>

#include "driver.h"
#include "gram_a.hpp"
#include "in_process.h"
#include "report.h"
#include "scanner.h"
#include "state.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// One token as the parser sees it: its code, and the value of a constant,
// variable or label (the text of a string).
struct Tok {
    int code;
    // -1 marks a token without a checked value; 0 cannot serve, since constants, names and labels
    // carry it.
    long value = -1;
    std::string text = "";
    // All three fields are compared, so a value or text on the wrong kind of token also fails a
    // case.
    bool operator==(const Tok &o) const = default;
};

// Lets a failed comparison show readable tokens; a value of -1 and an empty text are left out.
std::ostream &operator<<(std::ostream &os, const Tok &t) {
    os << "{" << t.code;
    if (t.value >= 0)
        os << "," << t.value;
    if (!t.text.empty())
        os << ",\"" << t.text << "\"";
    return os << "}";
}

// Scans a companion text; tokens carry values only where the case names one.
std::vector<Tok> scan(const std::string &text) {
    reset_run(profile_kobrix3w);
    init_symbols();
    code.text = text;
    scan_begin(code.text);
    std::vector<Tok> toks;
    // Token 0 ends the text and is not stored. The bound of 200 makes a scanner that never reaches
    // its end fail the comparison instead of hanging, so a case must expect fewer tokens than
    // that.
    for (int i = 0, t; i < 200 && (t = yylex()) != 0; i++) {
        Tok k{t};
        if (t == T_CONST || t == T_VAR || t == T_LABEL)
            k.value = yylval->n_val.l;
        // The length comes from the node, so a zero byte inside the string would not cut the text
        // short.
        if (t == T_STRING)
            k.text = std::string(yylval->n_val.str, yylval->n_extra.l);
        toks.push_back(k);
    }
    return toks;
}

// Scans a text that must end the run; returns the report on stderr.
std::string scan_error(const std::string &text) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    bool ended = false;
    try {
        scan(text);
    } catch (const CompileExit &e) {
        // Only an exit with status 1 counts. A normal return or another status leaves this false,
        // and the check below fails with the scanned text.
        ended = e.status == 1;
    }
    // Both captures end before the check, so that its failure message reaches the real output.
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << text;
    return err;
}

// Shorthands for the tables: C is a constant, V a variable or other name, K a token compared by
// code alone. Names without a known value are expected as V(0).
const Tok NL{NEWLINE};
Tok C(long v) { return {T_CONST, v}; }
Tok V(long v) { return {T_VAR, v}; }
Tok K(int code) { return {code}; }

struct Case {
    const char *name;
    std::string text;
    std::vector<Tok> toks;
};

// Each list is the complete stream, line ends included. Registers count up from b0 = 34, so b5 is
// 39. In strings, an octal escape takes three digits, so \1017 is A and then 7, while \x4G is the
// byte 4 and then G. A string of one character is expected as a constant, an empty one as 0, and
// only longer ones as T_STRING. A % directly before binary digits starts a number (%10 is 2); with
// a blank between it is the operator, as // is.
const Case cases[] = {
    {"KeywordCase", "Pause 10\nPAUSE 10\npause 10\n", {K(T_PAUSE), C(10), NL, K(T_PAUSE), C(10), NL, K(T_PAUSE), C(10), NL}},
    {"Binary", "0B101 0b101 %101\n", {C(5), C(5), C(5), NL}},
    {"HexAndDecimal", "$1f $1F 0x1F 0123\n", {C(31), C(31), C(31), C(123), NL}},
    {"OctalCharacter", "'\\101'\n", {C(65), NL}},
    // a line of only a comment gives no token at all
    {"OctalCharacterNotLast", "'\\101' \nb5\n", {V(39), NL}},
    {"OctalCharacterThenComment", "'\\101';x\n'\\101'\n'\\7\n", {C(65), NL}},
    {"ApostropheComment", "'a'\nb5\n", {V(39), NL}},
    {"Comments", "; x\n` y\n\x91 z\nrem high 1\nb5\n", {V(39), NL}},
    {"RemWithTabIsName", "rem\tx\n", {V(0), V(0), NL}},
    {"KeywordBeforeColon", "end:\n", {K(T_END), K(':'), NL}},
    {"Label", "end1:\n", {{T_LABEL, 0}, NL}},
    {"NameBlankColon", "lp :\n", {V(0), K(':'), NL}},
    {"DottedName", "PINC.1 @bptrinc\n", {V(9), V(123), NL}},
    {"Underscore", "_ \n", {V(0), NL}},
    {"SkippedDirectives", "#Terminal 4800\n#simspeed 20\n#simulate x\nb5\n", {V(39), NL}},
    {"HashToken", "#gosub 8\n", {K('#'), K(T_GOSUB), C(8), NL}},
    {"SlotIsNotSkipped", "#slot\n", {K('#'), V(0), NL}},
    {"Strings", "\"\" \"A\"\n", {C(0), C(65), NL}},
    {"TwoCharacterString", "\"AB\"\n", {{T_STRING, -1, "AB"}, NL}},
    {"Escapes", "\"\\101\\1017\\x41\\x4G\"\n", {{T_STRING, -1, "AA7A\x04G"}, NL}},
    {"EscapedQuote", "\"a\\\"b\"\n", {{T_STRING, -1, "a\"b"}, NL}},
    {"PercentConstant", "b1 %10\nb1 % 10\nb1 // 10\n", {V(35), C(2), NL, V(35), K('%'), C(10), NL, V(35), K('%'), C(10), NL}},
    {"HexPrefixWithoutDigit", "0xg\n", {C(0), V(0), NL}},
    {"NumberThenName", "123abc\n", {C(123), V(0), NL}},
    {"KeywordNeedsNonNameAfter", "pause1 pause_x pause.x\n", {V(0), V(0), V(0), NL}},
    {"PinA0", "a.0 a 0 a,0 a10 a\n", {K(T_A0), K(T_A0), K(T_A0), K(T_A0), K(T_A), NL}},
    {"RegisterAnyCase", "b5 B5\n", {V(39), V(39), NL}},
    {"PredefinedConstant", "B.3 C.1 b300_4\n", {C(3), C(9), C(3332), NL}},
    {"WordOperators", "and or xor is neg not max\n", {K(T_LOG_AND), K(T_LOG_OR), K('^'), K('='), K('-'), K(T_NOT), K(T_MAX), NL}},
    {"Operators", "<> != <= =< < >= => > << >> ** */ &/ |/ ^/ ~\n",
     {K(T_LOG_NE), K(T_LOG_NE), K(T_LOG_LE), K(T_LOG_LE), K(T_LOG_L), K(T_LOG_GE), K(T_LOG_GE), K(T_LOG_G),
      K(T_SL), K(T_SR), K(T_MULT_H), K(T_MULT_M), K(T_ANDNOT), K(T_ORNOT), K(T_XORNOT), K(T_INV), NL}},
    {"SingleOperators", "& | ^ [ ] { } ( ) , : = + - * /\n",
     {K('&'), K('|'), K('^'), K('['), K(']'), K('{'), K('}'), K('('), K(')'), K(','), K(':'), K('='),
      K('+'), K('-'), K('*'), K('/'), NL}},
    {"LineContinuation", "b0 = 1 _\n+ 2\n", {V(34), K('='), C(1), K('+'), C(2), NL}},
};

class Scan : public testing::TestWithParam<Case> {};

TEST_P(Scan, Tokens) {
    EXPECT_EQ(scan(GetParam().text), GetParam().toks);
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Scan, testing::ValuesIn(cases),
                         CaseName());

struct ErrorCase {
    const char *name;
    std::string text, message;
};

// The length cases sit just past the limits: 255 characters for a string, 32 for a name. For a
// label the colon counts too, so 31 letters and the colon already make 32.
const ErrorCase errors[] = {
    {"Question", "?\n", "Error: Illegal character: ('?' (0x3F))\n\n"},
    {"Bang", "!x\n", "Error: Illegal character: ('!' (0x21))\n\n"},
    {"Dot", "12.5\n", "Error: Illegal character: ('.' (0x2E))\n\n"},
    {"Backslash", "\\\n", "Error: Illegal character: ('\\' (0x5C))\n\n"},
    {"DollarWithoutDigit", "$g\n", "Error: Illegal character: ('$' (0x24))\n\n"},
    {"CarriageReturn", "high 1\r\n", "Error: Illegal character: ('^M' (0x0D))\n\n"},
    {"HighByte", "\x80\n", "Error: Illegal character: ((0x80))\n\n"},
    {"MissingSpeechMark", "\"abc\n", "Error: Missing speech mark at end of line or incorrect use of \\ character.\n"},
    {"TwoEscapedQuotes", "\"a\\\"b\\\"c\"\n", "Error: Unexpected end-of-file in backslash processing!\n"},
    {"StringTooLong", "\"" + std::string(255, 's') + "\"\n", "Error: String constant too long!\n"},
    {"NameTooLong", std::string(32, 'n') + "\n", "Error: Symbol too long - " + std::string(32, 'n') + "\n"},
    {"LabelTooLong", std::string(31, 'n') + ":\n", "Error: Symbol too long - " + std::string(31, 'n') + ":\n"},
};

class ScanError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScanError, Report) {
    std::string err = scan_error(GetParam().text);
    // Without this check a shorter report would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(err.size(), GetParam().message.size()) << err;
    // Only the tail is compared; the position and source line that come before the message are
    // left to the ScanPosition tests.
    EXPECT_EQ(err.substr(err.size() - GetParam().message.size()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, ScanError, testing::ValuesIn(errors),
                         CaseName());

// The accepted side of the limits in the error table: one character fewer in each case must scan
// normally.
TEST(ScanLimits, LongestStringAndName) {
    EXPECT_EQ(scan("\"" + std::string(254, 's') + "\"\n"), (std::vector<Tok>{{T_STRING, -1, std::string(254, 's')}, NL}));
    EXPECT_EQ(scan(std::string(31, 'n') + "\n"), (std::vector<Tok>{V(0), NL}));
}

// The message is written but no exit is thrown: the backslash is dropped and q stays, which as a
// single character becomes a constant.
TEST(ScanLimits, UnknownEscapeWarnsAndGoesOn) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    std::vector<Tok> toks = scan("\"\\q\"\n");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "line# 0 col# 0 \n\nError: Unrecognised escaped char 0x71 after \\ character. For \\ type \\\\.\n");
    EXPECT_EQ(toks, (std::vector<Tok>{C('q'), NL}));
}

// Positions: nodes are stamped with the line and the column where their token
// begins; the scanner keeps a copy of the line being read.
TEST(ScanPosition, LinesAndColumns) {
    reset_run(profile_kobrix3w);
    init_symbols();
    // The last line is far too long for a name and serves the overflow check at the end.
    std::string text = "high 1\n\t pause  10\n" + std::string(300, 'x') + "\n";
    scan_begin(text);
    struct Pos {
        // A column of -1 means the position of that token is not checked. A tab counts as one
        // column: on the second line the tab and the blank take 0 and 1, pause starts at 2, and
        // after two more blanks 10 starts at 9.
        int tok, line, col;
    } want[] = {{T_HIGH, 0, 0}, {T_CONST, 0, 5}, {NEWLINE, 0, -1}, {T_PAUSE, 1, 2}, {T_CONST, 1, 9}};
    for (const Pos &p : want) {
        ASSERT_EQ(yylex(), p.tok);
        if (p.col >= 0) {
            EXPECT_EQ(yylval->n_lineno, p.line);
            EXPECT_EQ(yylval->n_col, p.col);
        }
    }
    EXPECT_EQ(lex.line_text(), "\t pause  10");
    ASSERT_EQ(yylex(), NEWLINE);
    testing::internal::CaptureStderr();
    EXPECT_THROW(yylex(), CompileExit);  // the long name is too long
    testing::internal::GetCapturedStderr();
    // Of the 300 characters the copy holds 255, so a report on an overlong line shows only its
    // beginning.
    EXPECT_EQ(lex.line_text().size(), 255u);
}

// Lines of only blanks and comments are passed over: the tokens after them
// stand on their own lines; a comment after a statement, or after a line
// continuation, still ends the line.
TEST(ScanPosition, LinesWithoutStatements) {
    reset_run(profile_kobrix3w);
    init_symbols();
    std::string text = "; a\n\n  \t\nhigh 1 ; b\n\t' c\nlow _\n; d\n 2\n";
    scan_begin(text);
    struct Pos {
        int tok, line, col;
    } want[] = {{T_HIGH, 3, 0}, {T_CONST, 3, 5}, {NEWLINE, 3, -1}, {T_LOW, 5, 0},
                {NEWLINE, 6, -1}, {T_CONST, 7, 1}, {NEWLINE, 7, -1}, {0, 8, -1}};
    for (const Pos &p : want) {
        ASSERT_EQ(yylex(), p.tok);
        if (p.col >= 0) {
            EXPECT_EQ(yylval->n_lineno, p.line);
            EXPECT_EQ(yylval->n_col, p.col);
        }
        if (p.tok == T_LOW) {
            EXPECT_EQ(lex.line_text(), "low _");
        }
    }
}

// A comment is passed over to its line end in one step: the report of an
// error on a later line still shows that line and its column.
TEST(ScanPosition, ReportAfterComments) {
    std::string err = scan_error("; one\nrem two\nhigh 1 ' three\n#sim x\n\t ?\n");
    EXPECT_NE(err.find("\t ?\n\t ^\nline# 5, col# 2\n"), std::string::npos) << err;
}

}  // namespace
