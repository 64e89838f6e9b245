// One whole programming run with the real compiler: kobrix3w compiles a program and
// downloads it to the simulated chip on a pseudo-terminal, in the progress window.
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "devicelink/comlink_utility.h"
#include "programfixture.h"
#include "simchip.h"

namespace {

class EndToEnd : public ProgramTest {};

TEST_F(EndToEnd, ProgramsTheSimulatedChip) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(KOBRIX3W), compilerPath(QStringLiteral("kobrix3w"))));
  QFile::setPermissions(compilerPath(QStringLiteral("kobrix3w")),
                        QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  SimChip chip(SimChip::Setup{});
  port.setEditText(QString::fromStdString(chip.path()));

  const QString source = work("robot.bas");
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#Kobrix 3W\nmain:\n  gosub sub1\n  goto main\nsub1:\n  return\n  end\n");
  f.close();

  ComLink_Utility::Download_ComLink(QFileInfo(source), false);

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].message, QStringLiteral("Successfully programmed KOBRIX-3W"));
  EXPECT_EQ(chip.sessions(), 1);
  const std::vector<uint8_t> received = chip.received();
  ASSERT_GE(received.size(), 3u);
  EXPECT_EQ(received.front(), 0xAA);  // the program command
  EXPECT_EQ(received.back(), 'i');    // after the data block
  for (const char* e : {".bas", ".err", ".lst", ".sim", ".asm", ".ba~"})
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("robot") + QLatin1String(e)))) << e;
}

}  // namespace
