// The preprocessor: source text in, companion text and run options out.
#include <gtest/gtest.h>

#include "driver.h"
#include "in_process.h"
#include "state.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

struct Case {
    const char *name;
    std::string src, out;
};

const std::string BAD_TYPE = " - invalid type for this compiler!\n";

const Case cases[] = {
    {"KobrixAnyCase", "#KOBRIX 3w\n", "rem #KOBRIX 3w\n\n"},
    {"KobrixIndentedWithComment", "  #kobrix 3W ' model\n", "rem   #kobrix 3W ' model\n\n"},
    {"KobrixOtherModel", "#kobrix 4W\nhigh 1\n", "#kobrix 4W" + BAD_TYPE + "high 1\n\n"},
    {"KobrixNoArgument", "#kobrix\n", "#kobrix" + BAD_TYPE + "\n"},
    {"KobrixCarriageReturnBelongsToArgument", "#kobrix 3W\r\n", "#kobrix 3W\r" + BAD_TYPE + "\n"},
    {"KobrixPrefixMatch", "#kobrix3W\n", "rem #kobrix3W\n\n"},
    {"KobrixAcceptsDefinedName", "#define X\n#undefine X\n#kobrix x\n", "rem #define X\nrem #undefine X\nrem #kobrix x\n\n"},
    {"DefineThenIfdef", "#define FAST\n#ifdef fast\nhigh 1\n#endif\n",
     "rem #define FAST\nrem #ifdef fast\nhigh 1\nrem #endif\n\n"},
    {"UndefineThenIfdef", "#define FAST\n#undefine FAST\n#ifdef fast\nhigh 1\n#else\nlow 1\n#endif\n",
     "rem #define FAST\nrem #undefine FAST\nrem rem #ifdef fast\nrem high 1\nrem #else\nlow 1\nrem #endif\n\n"},
    {"IfndefModelName", "#ifndef 3W\nhigh 1\n#endif\n", "rem rem #ifndef 3W\nrem high 1\nrem #endif\n\n"},
    {"NestedInFalseBranch", "#ifdef A\n#ifdef B\n#else\n#endif\n#endif\nx\n",
     "rem rem #ifdef A\nrem rem #ifdef B\nrem rem #else\nrem rem #endif\nrem #endif\nx\n\n"},
    {"IfdefWithoutName", "#ifdef\nhigh 1\n#endif\n", "rem #ifdef - no symbol!\nrem high 1\nrem #endif\n\n"},
    {"IfndefWithoutName", "#ifndef\n#endif\n", "#ifndef - no symbol!\nrem #endif\n\n"},
    {"ElseWithoutIf", "#else\n", "#else without #ifdef/#ifndef\n\n"},
    {"EndifWithoutIf", "#endif\n", "#endif without #ifdef/#ifndef\n\n"},
    {"OpenConditionAtEnd", "#ifdef 3W\nx\n", "rem #ifdef 3W\nx\n#ifdef/#ifndef without #endif\n\n"},
    {"RemBlockHidesDirectives", "#rem\n#ifdef X\n#endif\n#rem\n#endrem\nhigh 1\n",
     "rem #rem\nrem #ifdef X\nrem #endif\nrem #rem\nrem #endrem\nhigh 1\n\n"},
    {"RemarkOpensBlock", "#remark\nx\n#endrem\n", "rem #remark\nrem x\nrem #endrem\n\n"},
    {"EndremWithoutRem", "#endrem\n", "#endrem (without #rem)\n\n"},
    {"OpenRemAtEnd", "#rem\nx\n", "rem #rem\nrem x\n#rem without #endrem\n\n"},
    {"DefineWithoutName", "#define\n", "#define - no symbol!\n\n"},
    {"UndefineWithoutName", "#undefine\n", "#undefine - not yet defined!\n\n"},
    {"UndefineUnknown", "#undefine X\n", "#undefine - not yet defined!\n\n"},
    {"UndefineModelName", "#undefine 3W\n", "#undefine - not yet defined!\n\n"},
    {"DirectivesInFalseBranchDoNothing", "#ifdef X\n#kobrix 4W\n#define Y\n#endif\n#ifdef Y\n#endif\n",
     "rem rem #ifdef X\nrem rem #kobrix 4W\nrem rem #define Y\nrem #endif\nrem rem #ifdef Y\nrem #endif\n\n"},
    {"UnknownHashLinePasses", "#gosub 8\n#sim x\n", "#gosub 8\n#sim x\n\n"},
    {"SlotZero", "#slot 0\n#slot %0\n#slot\n", "rem #slot 0\nrem #slot %0\nrem #slot\n\n"},
    {"SlotOne", "#slot 1\n", "#slot - 3W only has slot 0!\n\n"},
    {"SlotBinaryOne", "#slot %1\n", "#slot - 3W only has slot 0!\n\n"},
    {"SlotHex", "#slot $0\n", "#slot - hex values not currently supported!\n\n"},
    {"SlotBadBinaryNonZero", "#slot %1x\n", "#slot - 3W only has slot 0!\n\n"},
    {"SlotBadBinaryZero", "#slot %x\n", "#slot - invalid binary number!\n\n"},
    {"SlotLongBinaryLowByte", "#slot %" + std::string(70, '1') + "\n", "#slot - 3W only has slot 0!\n\n"},
    {"SlotLongBinaryLowByteZero", "#slot %" + std::string(70, '1') + "00000000\n",
     "rem #slot %" + std::string(70, '1') + "00000000\n\n"},
    {"ComWithoutPort", "#com\n", "#com - no port!\n\n"},
    {"NoDataNoEnd", "#no_data\n#no_end\n", "rem #no_data\nrem #no_end\n\n"},
    {"NoFinalLineEnd", "high 1", "high 1\n"},
    {"Empty", "", "\n"},
};

class Preprocess : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { reset_run(profile_kobrix3w); }
};

TEST_P(Preprocess, Companion) {
    EXPECT_EQ(preprocess_text(GetParam().src), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Preprocess, testing::ValuesIn(cases),
                         CaseName());

class PreprocessOptions : public testing::Test {
protected:
    void SetUp() override { reset_run(profile_kobrix3w); }
};

TEST_F(PreprocessOptions, ComSetsDevice) {
    code.device = "/dev/other";
    EXPECT_EQ(preprocess_text("#com /dev/tty.usbserial-A1 ' port\n"), "rem #com /dev/tty.usbserial-A1 ' port\n\n");
    EXPECT_EQ(code.device, "/dev/tty.usbserial-A1");
}

TEST_F(PreprocessOptions, ComFollowedByCommentIsEmptyPort) {
    code.device = "/dev/other";
    EXPECT_EQ(preprocess_text("#com'x\n"), "rem #com'x\n\n");
    EXPECT_EQ(code.device, "");
}

TEST_F(PreprocessOptions, LongPortNameIsKept) {
    std::string port = "/dev/" + std::string(60, 'p');
    preprocess_text("#com " + port + "\n");
    EXPECT_EQ(code.device, port);
}

TEST_F(PreprocessOptions, Flags) {
    preprocess_text("#ifdef X\n#no_data\n#endif\n#no_end\n");
    EXPECT_EQ(code.disable_data, 0);
    EXPECT_EQ(code.disable_auto_end, 1);
    preprocess_text("#NO_DATA now\n");
    EXPECT_EQ(code.disable_data, 1);
}

TEST_F(PreprocessOptions, SlotReplacesSimulationSlot) {
    code.slot = 99;
    preprocess_text("high 1\n");
    EXPECT_EQ(code.slot, 99);
    preprocess_text("#slot 0\n");
    EXPECT_EQ(code.slot, 0);
}

TEST_F(PreprocessOptions, FirstLineAsRewritten) {
    preprocess_text("#kobrix 3W\nhigh 1\n");
    EXPECT_EQ(code.firstline, "rem #kobrix 3W\n");
}

// A line longer than one read is handled in pieces and copied unchanged;
// the first line is kept whole for reports on line 0.
TEST_F(PreprocessOptions, LongLineInPieces) {
    std::string line = "high 1 ' " + std::string(600, 'x') + "\n";
    EXPECT_EQ(preprocess_text(line + "low 1\n"), line + "low 1\n\n");
    EXPECT_EQ(code.firstline, line);
}

// The source is read in large blocks, the lines cut in parts as before
// whatever block boundary they cross: a directive that begins a line's second
// part is carried out, and a zero byte ends its part's text.
TEST_F(PreprocessOptions, LinesAcrossReadBlocks) {
    std::string src, expect;
    for (int i = 0; i < 3000; i++) {
        std::string line = std::string(i * 37 % 600, 'x') + "\n";
        src += line;
        expect += line;
        if (i == 1500) {
            src += std::string(254, 'y') + "#no_end\n" + std::string("ab\0cd\n", 6);
            expect += std::string(254, 'y') + "rem #no_end\n" + "ab";
        }
    }
    EXPECT_EQ(preprocess_text(src), expect + "\n");
    EXPECT_EQ(code.disable_auto_end, 1);
}

// Only a "#" that begins a part (but blanks) makes a directive: the others,
// in a comment, in a statement or after a part's first character, pass with
// their lines as they are, before the first directive and after it.
TEST_F(PreprocessOptions, HashesThatBeginNoPart) {
    std::string plain = "high 1 ; see #no_end\nlet b1 = 2 # 3\n" + std::string(253, 'y') + "#no_end\n" +
                        std::string(253, ' ') + "#no_end\n";
    EXPECT_EQ(preprocess_text(plain), plain + "\n");
    EXPECT_EQ(code.firstline, "high 1 ; see #no_end\n");
    EXPECT_EQ(code.disable_auto_end, 0);

    std::string cut = std::string(254, 'y') + "  #no_end\n";
    EXPECT_EQ(preprocess_text("#no_data\n" + plain + cut + plain),
              "rem #no_data\n" + plain + std::string(254, 'y') + "rem   #no_end\n" + plain + "\n");
    EXPECT_EQ(code.firstline, "rem #no_data\n");
    EXPECT_EQ(code.disable_auto_end, 1);
}

// A line of many "#"s, none of them at a part's start (a part is 254
// characters, 127 of these pieces), passes as it is, and the directive after
// it is still seen; the line is searched once, not once for each "#".
TEST_F(PreprocessOptions, LongLineOfHashes) {
    std::string line;
    for (int i = 0; i < 200000; i++)
        line += "a#";
    EXPECT_EQ(preprocess_text(line + "\n#no_end\n"), line + "\nrem #no_end\n\n");
    EXPECT_EQ(code.disable_auto_end, 1);
}

TEST_F(PreprocessOptions, LineCountKept) {
    std::string src = "#rem\na\n#endrem\n#ifdef Q\nb\n#else\nc\n#endif\n#slot 1\nd";
    std::string out = preprocess_text(src);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), std::count(src.begin(), src.end(), '\n') + 1);
}

// The define table holds 100 names, the model name included.
TEST_F(PreprocessOptions, HundredDefines) {
    std::string src;
    for (int i = 1; i < 100; i++)
        src += "#define N" + std::to_string(i) + "\n";
    std::string ok = preprocess_text(src);
    EXPECT_EQ(ok.find('#'), ok.find("#define N1"));  // no message line
    EXPECT_EQ(preprocess_text(src + "#define N1\n#define ONE_MORE\n").substr(ok.size() - 1),
              "rem #define N1\n#define - too many symbols!\n\n");
}

// Conditions nest without a fixed bound.
TEST_F(PreprocessOptions, DeepNesting) {
    std::string src, expect;
    for (int i = 0; i < 300; i++) {
        src += "#ifdef 3W\n";
        expect += "rem #ifdef 3W\n";
    }
    src += "x\n";
    expect += "x\n";
    for (int i = 0; i < 300; i++) {
        src += "#endif\n";
        expect += "rem #endif\n";
    }
    EXPECT_EQ(preprocess_text(src), expect + "\n");
}

}  // namespace
