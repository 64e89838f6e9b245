// Golden runs of the built kobrix3w: standard output, standard error, exit
// status and every file left in the folder, byte for byte.
#include <gtest/gtest.h>

#include "golden_text.h"
#include "run_compiler.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// Expected text, compared byte for byte. The "-h" output is the banner, this and EXAMPLES. These
// strings must stay above the case table, which is built from them when the program starts, in the
// order of definition.
const std::string HELP =
    "Usage:\n"
    "   ./kobrixXXX filename.bas\n\n"
    "Optional switches:\n"
    "   -s           Syntax check only (no download)\n"
    "   -f           Firmware check only (no download)\n"
    "   -cPortName   Assign USB port device (default /dev/tty.usbserial-0000101D)\n"
    "                (alternately use #com directive within program)\n"
    "   -d           Leave port open for debug display (b0-13)\n"
    "   -dh          Leave port open for debug display (hex mode)\n"
    "   -e           Leave port open for debug display (b14-b27)\n"
    "   -eh          Leave port open for debug display (hex mode)\n"
    "   -t           Leave port open for sertxd display\n"
    "   -th          Leave port open for sertxd display (hex mode)\n"
    "   -ti          Leave port open for sertxd display (int mode)\n"
    "   -p           Add pass message to error report file\n"
    "   -h           Display this help\n\n";

// Shown by "-ha" only, between HELP and EXAMPLES.
const std::string ADVANCED =
    "Advanced switches:\n"
    "   -l           Output the line number lookup file .lst\n"
    "   -o           Output the object and eeprom files .obj .eee\n"
    "   -a           Output the simulation file .asm\n"
    "   -i           Use 0 indexed line numbers instead of 1\n\n"
    "   -g           Start the simulation mode program\n\n";

const std::string EXAMPLES =
    "Examples:\n"
    "   3W chip on USB with KBL310 USB cable\n"
    "      ./kobrix3w -c/dev/tty.usbserial-0000101D test.bas\n"
    "   4W chip syntax check without download\n"
    "      ./kobrix4w -s test.bas\n";

// HELLO: high 1, pause 500, low 1, goto main and the automatic end: bits 22
// to 90, words 1 to 6.
const std::string COMPILED = compiled(10);
// "end" and the automatic end: words 1 to 4.
const std::string COMPILED_END = compiled(7);
// No statement: the automatic end alone (words 1 and 2).
const std::string COMPILED_EMPTY = compiled(3);

using Files = std::map<std::string, std::string>;

// One run of the compiler, used by both tables below: the files laid out first, the arguments, and
// everything the run must produce.
struct Case {
    // Becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits or underscores.
    const char *name;
    // Path and content of each file. A path with a folder in it, such as "dir.bas/x", is also how
    // a case gets a folder named like a source.
    Files given;
    std::vector<std::string> args;
    // A compile error goes to err with a blank line before "Error:", while the report file has it
    // on the same line as the position. The caret has as many characters before it as col# says,
    // tabs kept: for "\tgoto 5" a tab and six spaces, col# 7.
    std::string out, err;
    int status;
    // The source is listed too, so a run that changes it fails. A run refused before compiling
    // leaves just what was given; one that compiles, or fails on a syntax error, adds the report,
    // empty when there is nothing to say.
    Files left;  // every file expected afterwards, with its content
};

// Five lines that compile to 10 bytes, the count COMPILED is made with.
const std::string HELLO = "main:\n\thigh 1\n\tpause 500\n\tlow 1\n\tgoto main\n";

const Case cases[] = {
    {"NoArgument", {}, {}, BANNER, "Incorrect usage. Use -h for help.\n", 1, {}},
    {"Help", {}, {"-h"}, BANNER + HELP + EXAMPLES, "", 0, {}},
    {"HelpAdvanced", {}, {"-ha"}, BANNER + HELP + ADVANCED + EXAMPLES, "", 0, {}},
    {"HelpStopsReading", {}, {"-s", "-h", "-x", "nothing.bas"}, BANNER + HELP + EXAMPLES, "", 0, {}},
    {"SwitchesOnlyLastIsSource", {}, {"-s"}, BANNER, "Can't open BASIC source file '-s'!\n", 1, {}},
    {"LoneC", {}, {"-c"}, BANNER, "Can't open BASIC source file '-c'!\n", 1, {}},
    {"IllegalSwitch", {}, {"-x", "p.bas"}, BANNER, "Illegal command line switch used '-x'!\n", 1, {}},
    {"LoneDash", {}, {"-"}, BANNER, "Illegal command line switch used '-'!\n", 1, {}},
    {"UpperCaseSwitch", {}, {"-S", "p.bas"}, BANNER, "Illegal command line switch used '-S'!\n", 1, {}},
    {"ArgumentAfterSource", {{"p.bas", HELLO}}, {"p.bas", "-s"}, BANNER,
     "Illegal command line switch used 'p.bas'!\n", 1, {{"p.bas", HELLO}}},
    {"MissingSource", {}, {"-s", "gone.bas"}, BANNER, "Can't open BASIC source file 'gone.bas'!\n", 1, {}},
    {"SourceIsFolder", {{"dir.bas/x", ""}}, {"-s", "dir.bas"}, BANNER,
     "Can't open BASIC source file 'dir.bas'!\n", 1, {{"dir.bas/x", ""}}},

    {"Compiles", {{"p.bas", HELLO}}, {"-s", "p.bas"}, BANNER + COMPILED, "", 0,
     {{"p.bas", HELLO}, {"p.err", ""}}},
    {"CompilesPassInReport", {{"p.bas", HELLO}}, {"-sx", "-p", "p.bas"}, BANNER + COMPILED, "", 0,
     {{"p.bas", HELLO}, {"p.err", "PASS - Compiled successfully.\nMemory used = 10 out of 2048 bytes.\n"}}},
    {"OutputsBesideSource", {{"sub/prog.bas", "end\n"}}, {"-s", "sub/prog.bas"}, BANNER + COMPILED_END, "", 0,
     {{"sub/prog.bas", "end\n"}, {"sub/prog.err", ""}}},
    {"NoExtension", {{"prog", "end\n"}}, {"-s", "prog"}, BANNER + COMPILED_END, "", 0,
     {{"prog", "end\n"}, {"prog.err", ""}}},
    {"DotInFolderName", {{"d.x/prog", "end\n"}}, {"-s", "d.x/prog"}, BANNER + COMPILED_END, "", 0,
     {{"d.x/prog", "end\n"}, {"d.err", ""}}},

    // A source that an output would overwrite is refused before any file is written.
    {"SourceNamedLikeReport", {{"p.err", "end\n"}}, {"-s", "p.err"}, BANNER,
     "BASIC source file 'p.err' would be overwritten by the output file 'p.err'!\n", 1, {{"p.err", "end\n"}}},
    {"SourceNamedLikeCompanion", {{"p.ba~", "end\n"}}, {"-s", "p.ba~"}, BANNER,
     "BASIC source file 'p.ba~' would be overwritten by the output file 'p.ba~'!\n", 1, {{"p.ba~", "end\n"}}},
    {"SourceNamedLikeList", {{"p.lst", "end\n"}}, {"-s", "p.lst"}, BANNER,
     "BASIC source file 'p.lst' would be overwritten by the output file 'p.lst'!\n", 1, {{"p.lst", "end\n"}}},
    {"SourceNamedLikeObject", {{"p.obj", "end\n"}}, {"-s", "-o", "p.obj"}, BANNER,
     "BASIC source file 'p.obj' would be overwritten by the output file 'p.obj'!\n", 1, {{"p.obj", "end\n"}}},
    {"SourceNamedLikeEeprom", {{"p.eee", "end\n"}}, {"-s", "p.eee"}, BANNER,
     "BASIC source file 'p.eee' would be overwritten by the output file 'p.eee'!\n", 1, {{"p.eee", "end\n"}}},
    {"SourceNamedLikeSimulation", {{"p.asm", "end\n"}}, {"-s", "-a", "p.asm"}, BANNER,
     "BASIC source file 'p.asm' would be overwritten by the output file 'p.asm'!\n", 1, {{"p.asm", "end\n"}}},

    {"SyntaxErrorOnLaterLine", {{"p.bas", "main:\n\tgoto 5\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "\tgoto 5\n\t      ^\nline# 2, col# 7\n\nError: syntax error\n", 1,
     {{"p.bas", "main:\n\tgoto 5\n"}, {"p.err", "\tgoto 5\n\t      ^\nline# 2, col# 7 Error: syntax error\n"}}},
    {"ErrorUnderFirmwareCheck", {{"p.bas", "main:\n\tgoto 5\n"}}, {"-f", "p.bas"}, BANNER + "\n",
     "\tgoto 5\n\t      ^\nline# 2, col# 7\n\nError: syntax error\n", 1,
     {{"p.bas", "main:\n\tgoto 5\n"}, {"p.err", "\tgoto 5\n\t      ^\nline# 2, col# 7 Error: syntax error\n"}}},
    {"ZeroBasedLines", {{"p.bas", "main:\n\tgoto 5\n"}}, {"-i", "-s", "p.bas"}, BANNER + "\n",
     "\tgoto 5\n\t      ^\nline# 1, col# 7\n\nError: syntax error\n", 1,
     {{"p.bas", "main:\n\tgoto 5\n"}, {"p.err", "\tgoto 5\n\t      ^\nline# 1, col# 7 Error: syntax error\n"}}},
    {"FirstLineShowsRewrittenDirective", {{"p.bas", "#kobrix 4W\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "#kobrix 4W - invalid type for this compiler!\n ^\nline# 1, col# 1\n\nError: syntax error\n", 1,
     {{"p.bas", "#kobrix 4W\n"},
      {"p.err", "#kobrix 4W - invalid type for this compiler!\n ^\nline# 1, col# 1 Error: syntax error\n"}}},
    {"DirectiveErrorStopsAtItsLine", {{"p.bas", "high 1\n#ifndef\nlow 1\n#endif\n"}}, {"-s", "p.bas"},
     BANNER + "\n", "#ifndef - no symbol!\n ^\nline# 2, col# 1\n\nError: syntax error\n", 1,
     {{"p.bas", "high 1\n#ifndef\nlow 1\n#endif\n"},
      {"p.err", "#ifndef - no symbol!\n ^\nline# 2, col# 1 Error: syntax error\n"}}},
    {"CarriageReturn", {{"p.bas", "high 1\r\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "high 1\r\n      ^\nline# 1, col# 6\n\nError: Illegal character: ('^M' (0x0D))\n\n", 1,
     {{"p.bas", "high 1\r\n"}, {"p.err", "high 1\r\n      ^\nline# 1, col# 6 Error: Illegal character: ('^M' (0x0D))\n\n"}}},
    {"IllegalHighByte", {{"p.bas", "end\nhigh \xe9\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "high \xe9\n     ^\nline# 2, col# 5\n\nError: Illegal character: ((0xE9))\n\n", 1,
     {{"p.bas", "end\nhigh \xe9\n"}, {"p.err", "high \xe9\n     ^\nline# 2, col# 5 Error: Illegal character: ((0xE9))\n\n"}}},

    {"SymbolDivisionByZero", {{"p.bas", "symbol x = 1 / 0\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "symbol x = 1 / 0\n               ^\nline# 1, col# 15\n\nError: Division by zero!\n", 1,
     {{"p.bas", "symbol x = 1 / 0\n"},
      {"p.err", "symbol x = 1 / 0\n               ^\nline# 1, col# 15 Error: Division by zero!\n"}}},
    {"SymbolRemainderByZero", {{"p.bas", "symbol x = 7 // 0\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "symbol x = 7 // 0\n                ^\nline# 1, col# 16\n\nError: Division by zero!\n", 1,
     {{"p.bas", "symbol x = 7 // 0\n"},
      {"p.err", "symbol x = 7 // 0\n                ^\nline# 1, col# 16 Error: Division by zero!\n"}}},
    {"NumberBeyond32Bits", {{"p.bas", "symbol x = $100000000\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "symbol x = $100000000\n           ^\nline# 1, col# 11\n\nError: Number too large - 100000000\n", 1,
     {{"p.bas", "symbol x = $100000000\n"},
      {"p.err", "symbol x = $100000000\n           ^\nline# 1, col# 11 Error: Number too large - 100000000\n"}}},
    {"Largest32BitNumber", {{"p.bas", "symbol x = 4294967295\n"}}, {"-s", "p.bas"}, BANNER + COMPILED_EMPTY, "", 0,
     {{"p.bas", "symbol x = 4294967295\n"}, {"p.err", ""}}},
    {"SymbolRedefinesRegister", {{"p.bas", "end\nsymbol b1 = 5\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "symbol b1 = 5\n       ^\nline# 2, col# 7\n\nError: Symbol is already defined!\n", 1,
     {{"p.bas", "end\nsymbol b1 = 5\n"},
      {"p.err", "symbol b1 = 5\n       ^\nline# 2, col# 7 Error: Symbol is already defined!\n"}}},
    {"DuplicateLabel", {{"p.bas", "a1:\na1:\n"}}, {"-s", "p.bas"}, BANNER + "\n",
     "a1:\n^\nline# 2, col# 0\n\nError: Duplicate label name - a1\n\n", 1,
     {{"p.bas", "a1:\na1:\n"}, {"p.err", "a1:\n^\nline# 2, col# 0 Error: Duplicate label name - a1\n\n"}}},
};

// Needs no members: each test gets its whole input and expected result from its Case.
class Golden : public testing::TestWithParam<Case> {};

TEST_P(Golden, Run) {
    const Case &c = GetParam();
    // Arguments and files both come from the case, so a new case needs only a new row in the
    // table.
    RunResult r = run_compiler(KOBRIX3W, c.args, c.given);
    // These are EXPECT checks, so one failing run shows all its differences together: text, status
    // and files.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    // Compares whole maps: a missing file, an extra one and a changed one each fail the case.
    EXPECT_EQ(r.files, c.left);
}

// Makes one test of each row, so a single case can be run or can fail by itself.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, Golden, testing::ValuesIn(cases),
                         CaseName());

// A run over the files of an earlier one leaves the same files as a run in an
// empty folder: longer outputs are cut to this run's, those an error leaves
// unwritten are empty, and an old companion file is removed.
TEST(EarlierOutputs, AreReplacedWhole) {
    // Asks for every optional output, so each of the old files set up below has a counterpart in
    // this run.
    const std::vector<std::string> args = {"-s", "-o", "-l", "-a", "p.bas"};
    for (const std::string &source : {HELLO, std::string("main:\n\tgoto 5\n")}) {
        // The reference run, in a folder with nothing but the source.
        RunResult fresh = run_compiler(KOBRIX3W, args, {{"p.bas", source}});
        Files earlier = {{"p.bas", source}, {"p.ba~", "left by an older compiler\n"}};
        // 10000 characters is meant to be longer than what these short sources produce, so a file
        // overwritten without being cut first would keep a tail of x's.
        for (const char *ext : {".err", ".obj", ".eee", ".lst", ".asm"})
            earlier[std::string("p") + ext] = std::string(10000, 'x');
        RunResult again = run_compiler(KOBRIX3W, args, earlier);
        EXPECT_EQ(again.out, fresh.out) << source;
        EXPECT_EQ(again.err, fresh.err) << source;
        EXPECT_EQ(again.status, fresh.status) << source;
        // The reference has no p.ba~, so this also fails if the old companion file is still there.
        EXPECT_EQ(again.files, fresh.files) << source;
    }
}

// Outputs that cannot be written, under a file-size limit of 0 as a full
// disk: the first failing write stops the run with its file's message and
// status 1, before the success lines and the download, and leaves every
// output empty (an earlier run's .obj included), as a failed run does.
std::string cannot_write(const std::string &what) {
    // Line and column are 0 because the failure belongs to no source line. 27 is EFBIG, the error
    // a write beyond the file-size limit gets, and the text after it is the system's own.
    return "line# 0 col# 0 \n\nError: Can't write to " + what + " file ! (err=27: File too large)\n";
}

// Stands for an earlier run's object file. It is expected back empty, which shows that the old
// content goes even when nothing new can be written.
const std::string OLD = std::string(10000, 'x');

// With several outputs failing, the message names the first to be written out: simulation before
// object, object before list. Short output sits in its buffer until the file is closed, so its
// error comes only then. The long source is 2000 lines of 8 characters, enough to fill the buffer
// during the compile. The missing search line in stdout shows that no download began.
const Case unwritable[] = {
    {"ObjectFile", {{"p.bas", HELLO}, {"p.obj", OLD}}, {"-s", "-o", "-l", "p.bas"}, BANNER + "\n",
     cannot_write("object"), 1, {{"p.bas", HELLO}, {"p.err", ""}, {"p.obj", ""}, {"p.eee", ""}, {"p.lst", ""}}},
    // without -s the download would follow: it never starts
    {"ObjectFileNoDownload", {{"p.bas", HELLO}, {"p.obj", OLD}}, {"-o", "p.bas"}, BANNER + "\n",
     cannot_write("object"), 1, {{"p.bas", HELLO}, {"p.err", ""}, {"p.obj", ""}, {"p.eee", ""}}},
    {"ListFile", {{"p.bas", HELLO}}, {"-s", "-l", "p.bas"}, BANNER + "\n", cannot_write("list"), 1,
     {{"p.bas", HELLO}, {"p.err", ""}, {"p.lst", ""}}},
    // the simulation file is closed first of all
    {"SimulationFile", {{"p.bas", HELLO}}, {"-s", "-o", "-l", "-a", "p.bas"}, BANNER + "\n",
     cannot_write("simulation"), 1,
     {{"p.bas", HELLO}, {"p.err", ""}, {"p.obj", ""}, {"p.eee", ""}, {"p.lst", ""}, {"p.asm", ""}}},
    // one too long for the buffer fails while the compile goes on
    {"SimulationFileLong", {{"p.bas", repeat("\thigh 1\n", 2000)}}, {"-s", "-a", "p.bas"}, BANNER + "\n",
     cannot_write("simulation"), 1, {{"p.bas", repeat("\thigh 1\n", 2000)}, {"p.err", ""}, {"p.asm", ""}}},
    // the pass lines go to the report after the success lines
    {"ReportFile", {{"p.bas", HELLO}}, {"-s", "-p", "p.bas"}, BANNER + COMPILED + "\n",
     cannot_write("error"), 1, {{"p.bas", HELLO}, {"p.err", ""}}},
};

// A suite of its own, because its cases run under the limit and the ones above run without it.
class FullDisk : public testing::TestWithParam<Case> {};

TEST_P(FullDisk, Run) {
    const Case &c = GetParam();
    // The last argument is the limit in bytes. The given files must be in place before it applies,
    // since the source is still expected whole afterwards.
    RunResult r = run_compiler_limited(KOBRIX3W, c.args, c.given, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    // Outputs opened before the failure are expected as empty files, not as missing ones, so the
    // list also shows which files the run had created.
    EXPECT_EQ(r.files, c.left);
}

// CaseName gives these tests their row names, as it does for the first table.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, FullDisk, testing::ValuesIn(unwritable), CaseName());

}  // namespace
