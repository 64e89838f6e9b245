// The converter's model table: each model's row as the chip runs its programs, and
// the compiler whose words its names avoid.
#include "converter/compiler_words.h"
#include "converter/models.h"
#include "qt_print.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Models::Model;

struct Row {
  const char* name;
  bool multitasking;
  int tasks;
  int firstTemporary, lastTemporary;
  const char* resetPorts;
  bool resetAdcSetup2;
  const char* firstChannels;  // the start of the built-in channel list
  int adcChannelMask, adcMaskDigits;
  bool secondAdcRegister;
  const char* compiler;
};

const Row kRows[] = {
    {"KOBRIX-1W", true, 4, 1, 6, "BC", false, "--- C.1 C.2 --- C.4", 7, 2, false, "kobrix1w"},
    {"KOBRIX-2W", true, 8, 1, 6, "BC", false, "B.0 B.1 B.2 B.3", -1, 4, false, "kobrix2w"},
    {"KOBRIX-3W", true, 8, 1, 6, "BC", false, "B.0 B.1 B.2 B.3", -1, 4, false, "kobrix3w"},
    {"KOBRIX-4W", true, 8, 1, 6, "BC", false, "B.0 B.1 B.2 B.3", -1, 4, false, "kobrix4w"},
    {"KOBRIX-4T", false, 1, 0, 1, "BCAD", false, "--- B.0 B.1 C.7", -1, 4, true, "kobrix4t"},
    {"KOBRIX-5T", false, 1, 0, 1, "BCAD", true, "A.0 A.1 A.2 A.3 C.3 ---", -1, 4, true, "kobrix5t"},
    // the 6T's programs are compiled by the 5T's compiler
    {"KOBRIX-6T", false, 1, 0, 1, "BCAD", true, "A.0 A.1 A.2 A.3 C.3 A.5", -1, 4, true, "kobrix5t"},
};

TEST(ModelTable, EachModelsRow) {
  ASSERT_EQ(Models::kModelCount, int(std::size(kRows)));
  for (int i = 0; i < Models::kModelCount; ++i) {
    const Row& r = kRows[i];
    const Model& m = Models::For(QString::fromLatin1(r.name).toLower());
    EXPECT_EQ(&m, &Models::kModels[i]) << r.name;
    EXPECT_STREQ(m.name, r.name);
    EXPECT_EQ(m.multitasking, r.multitasking) << r.name;
    EXPECT_EQ(m.tasks, r.tasks) << r.name;
    EXPECT_STREQ(m.tooManyTasks, r.tasks == 4   ? "Only four Scratch event blocks allowed for %1"
                                 : r.tasks == 8 ? "Only eight Scratch event blocks allowed for %1"
                                                : "Only one Scratch event block allowed on KOBRIX devices "
                                                  "without multi-tasking")
        << r.name;
    EXPECT_EQ(m.firstTemporary, r.firstTemporary) << r.name;
    EXPECT_EQ(m.lastTemporary, r.lastTemporary) << r.name;
    EXPECT_STREQ(m.resetPorts, r.resetPorts);
    EXPECT_EQ(m.resetAdcSetup2, r.resetAdcSetup2) << r.name;
    EXPECT_EQ(std::strncmp(m.adcChannels, r.firstChannels, std::strlen(r.firstChannels)), 0) << m.adcChannels;
    // 16 channels, or 32 where a second set-up register counts them
    EXPECT_EQ(std::strlen(m.adcChannels), m.secondAdcRegister && r.resetAdcSetup2 ? 127u : 63u) << r.name;
    EXPECT_EQ(m.adcChannelMask, r.adcChannelMask) << r.name;
    EXPECT_EQ(m.adcMaskDigits, r.adcMaskDigits) << r.name;
    EXPECT_EQ(m.secondAdcRegister, r.secondAdcRegister) << r.name;
    EXPECT_STREQ(m.compiler, r.compiler);
    EXPECT_NE(CompilerWords::For(m.compiler), nullptr) << m.compiler;
  }
}

// Any other name reads as a chip of one task with no compiler whose words it knows.
TEST(ModelTable, AnyOtherNameIsNoModel) {
  for (const char* name : {"", "KOBRIX-9W", "3W"}) {
    const Model& m = Models::For(QLatin1String(name));
    EXPECT_STREQ(m.name, "");
    EXPECT_FALSE(m.multitasking);
    EXPECT_EQ(m.tasks, 1);
    EXPECT_EQ(CompilerWords::For(m.compiler), nullptr);
  }
}

}  // namespace
