// The simulation file writers: header, trailer, name tables, literal text.
#include "simfile.h"
#include "bitstream.h"
#include "driver.h"
#include "report.h"
#include "state.h"

#include <gtest/gtest.h>

#include <string>

// Checks the simulation file writers by calling them directly and comparing the text they leave in
// a temporary file. The fixture resets the run for one profile, then points the shared `code`
// state at a fresh file and switches output on, so the reset has to come first. Each test calls
// writers and, where it compares file text, reads it back through `text()` at its end.
extern const Profile profile_kobrix3w;

namespace {

class SimFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_run(profile_kobrix3w);
        code.ofp = tmpfile();
        code.use_ofp_file = 1;
    }
    void TearDown() override {
        // MissingFileIsAnInternalError closes the file itself and leaves a null pointer, so
        // closing here has to be conditional.
        if (code.ofp)
            fclose(code.ofp);
        code.ofp = nullptr;
        code.use_ofp_file = 0;
    }
    // The write position after the flush is taken as the length, so this belongs after a test's
    // last write.
    std::string text() {
        fflush(code.ofp);
        long size = ftell(code.ofp);
        std::string s(size, '\0');
        rewind(code.ofp);
        size_t got = fread(s.data(), 1, size, code.ofp);
        s.resize(got);
        return s;
    }
};

TEST_F(SimFileTest, HeaderNamesTheSourceLiterally) {
    ass_init("/tmp/100%s%n.bas");
    ass_wrapup();
    EXPECT_EQ(text(),
              "\n#REM\tKOBRIX Simulation File"
              "\n#REM\tFile Version:  2.4"
              "\n#REM\tFrom source:\t/tmp/100%s%n.bas"
              "\n#REM\tWritten by the kobrix3w compiler"
              "\n#REM\tSee the KOBRIX documentation for the simulator"
              "\n"
              "\n0\tend"
              "\n#REM\tEnd of File");
}

TEST_F(SimFileTest, TextsGoOutUnchanged) {
    ass_text("\t50%d");
    firmware_text("%s");
    ass_string('A');
    // 0xE9 must come out as 233, not as a negative char; with 65 before and -3 after, the text is
    // 65233-3.
    ass_string(0xE9);
    ass_number(-3);
    EXPECT_EQ(text(), "\t50%d%s65233-3");
}

TEST_F(SimFileTest, VariableNamesOfTheWSeries) {
    struct Case {
        int code;
        const char *name;
    } cases[] = {{0, "PINB.0"},    {15, "PINC.7"},     {16, "BIT0"},      {31, "BIT15"},
                 {32, "PINSB"},    {33, "PINSC"},      {34, "B0"},        {47, "B13"},
                 {48, "OUTPINSB"}, {49, "S_W0"},       {50, "W0"},        {62, "W6"},
                 {63, "S_W7"},     {64, "DIRB.0"},     {79, "DIRC.7"},    {80, "BIT16"},
                 {95, "BIT31"},    {96, "DIRSB"},      {97, "DIRSC"},     {98, "B14"},
                 {111, "B27"},     {112, "OUTPINSC"},  {113, "H_W0"},     {114, "W7"},
                 {117, "H_W2"},    {119, "BPTR"},      {121, "ATBPTR"},   {123, "ATBPTRINC"},
                 {125, "ATBPTRDEC"}, {126, "W13"},     {127, "ADCSETUP"}};
    for (const Case &c : cases)
        EXPECT_STREQ(var_name(c.code), c.name) << c.code;
    EXPECT_EQ(var_name(128), nullptr);
    ass_var_value(39);
    ass_var_value(200);
    ass_notovar(200);
    // Words step by two codes from W0 at 50, so 52 is W1.
    bitstream.bracket_original = 52;
    ass_bracket(0);
    ass_bracket(3);
    ass_bracket(9);
    EXPECT_EQ(text(), "B5?W1h_w2");
}

TEST_F(SimFileTest, OperatorNames) {
    // Only 2 to 22 have names; 1 and 23 lie just outside and give a question mark.
    for (int op = 1; op <= 23; op++) {
        ass_math_value(op);
        ass_text(" ");
    }
    EXPECT_EQ(text(), "? - + * ** MOD / ANDNOT AND ORNOT OR XNOR XOR MIN MAX SL SR */ DIG REV NAND NOR ? ");
}

TEST_F(SimFileTest, FirmwareNote) {
    firmware_note("FIRM", "00", "debug ", 4, 2);
    EXPECT_EQ(text(), "\n#FIRM 00 debug line # 4, char # 2");
}

TEST_F(SimFileTest, NothingWithoutTheSwitch) {
    code.use_ofp_file = 0;
    ass_init("x.bas");
    ass_number(5);
    EXPECT_EQ(text(), "");
}

TEST_F(SimFileTest, MissingFileIsAnInternalError) {
    fclose(code.ofp);
    // The switch stays on while the file is gone, which is what raises the error.
    code.ofp = nullptr;
    testing::internal::CaptureStderr();
    int status = -1;
    try {
        ass_number(1);
    } catch (const CompileExit &e) {
        status = e.status;
    }
    std::string err_text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err_text, "line# 0 col# 0 \n\nError: NULL ofp!\n");
}

}  // namespace
