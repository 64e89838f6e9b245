// The switches and what they leave in the run options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "driver.h"
#include "in_process.h"
#include "kobrix.h"
#include "profile.h"
#include "state.h"

namespace {

// One row: the switches given and the values they must leave in code.
struct Switches {
    std::vector<std::string> args;
    int use_terminal, use_debug_high, syntax_only, firmware_only, slot;
};

// The options stay in the global code for the caller to check. Both captures must be ended even
// though the text is dropped, as gtest allows one capture of a stream at a time.
int run(const std::vector<std::string> &args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = compile_text("high 1\n", args);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return status;
}

// The download takes the firmware bytes, blocks and frames of the build.
TEST(BuildProfile, PointsAtItsOwnDownloadRow) {
    // Stops here on a null row, which the next line would read through.
    ASSERT_NE(profile_kobrix3w.download, nullptr);
    EXPECT_STREQ(profile_kobrix3w.download->build, profile_kobrix3w.name);
}

TEST(Switches, TerminalAndDebug) {
    // The order of switches counts: "-t" then "-d" leaves 1, "-d" then "-t" leaves 3. "-f" and
    // "-g" also turn on syntax_only, and "-g" adds slot 99.
    const Switches table[] = {
        {{"-s", "-dh"}, 2, 0, 1, 0, 0},
        {{"-s", "-e", "-d"}, 1, 1, 1, 0, 0},
        {{"-s", "-eh"}, 2, 0, 1, 0, 0},
        {{"-s", "-t", "-d"}, 1, 0, 1, 0, 0},
        {{"-s", "-d", "-t"}, 3, 0, 1, 0, 0},
        {{"-s", "-th"}, 4, 0, 1, 0, 0},
        {{"-s", "-tix"}, 5, 0, 1, 0, 0},
        {{"-f"}, 0, 0, 1, 1, 0},
        {{"-g"}, 0, 0, 1, 1, 99},
    };
    for (const Switches &s : table) {
        run(s.args);
        std::string what = s.args.back();
        EXPECT_EQ(code.use_terminal, s.use_terminal) << what;
        EXPECT_EQ(code.use_debug_high, s.use_debug_high) << what;
        EXPECT_EQ(code.syntax_only, s.syntax_only) << what;
        EXPECT_EQ(code.firmware_only, s.firmware_only) << what;
        EXPECT_EQ(code.slot, s.slot) << what;
    }
}

TEST(Switches, Device) {
    run({"-s"});
    EXPECT_EQ(code.device, "/dev/tty.usbserial-0000101D");
    // A bare "-c" empties the default name instead of keeping it.
    run({"-s", "-c"});
    EXPECT_EQ(code.device, "");
    run({"-c/dev/ttyUSB3", "-s"});
    EXPECT_EQ(code.device, "/dev/ttyUSB3");
}

TEST(Switches, Flags) {
    EXPECT_EQ(run({"-s", "-i", "-p", "-l", "-o", "-a"}), 0);
    EXPECT_EQ(code.shift_line_numbers, 0);
    EXPECT_EQ(code.report_pass, 1);
    EXPECT_EQ(code.use_lst_file, 1);
    EXPECT_EQ(code.use_obj_file, 1);
    EXPECT_EQ(code.use_ofp_file, 1);
}

// An output name that is another name of the source (a link) is refused too.
TEST(OutputNames, LinkToSourceIsRefused) {
    namespace fs = std::filesystem;
    // mkdtemp writes the folder's name over the X's, so this must be an array that can be changed.
    char tmpl[] = "/tmp/kobrix_link_XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the compiler reads it.
    std::ofstream(dir / "p.bas") << "end\n";
    // The two names differ but lead to one file, so comparing names alone would not find the
    // clash.
    fs::create_hard_link(dir / "p.bas", dir / "p.ba~");
    std::string src = (dir / "p.bas").string();
    std::vector<char *> argv{(char *)"kobrix3w", (char *)"-s", src.data()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = compiler_main(profile_kobrix3w, 3, argv.data());
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "BASIC source file '" + src + "' would be overwritten by the output file '" + (dir / "p.ba~").string() +
                       "'!\n");
    std::ifstream in(dir / "p.bas");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "end\n");
    // The refusal comes before the report file is created.
    EXPECT_FALSE(fs::exists(dir / "p.err"));
    fs::remove_all(dir);
}

}  // namespace
