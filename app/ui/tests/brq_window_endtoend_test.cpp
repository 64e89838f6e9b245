// Mode 2's "Program" with the real compiler: kobrix3w compiles the converted project and
// downloads it to the simulated chip on a pseudo-terminal.
#include "windowfixture.h"

#include "simchip.h"

#include <QPushButton>

namespace {

TEST_F(ProgrammingWindow, ProgramsTheSimulatedChipFromAProject) {
  SimChip chip(SimChip::Setup{});
  BRQ_Window& w = Open("[Target]\nKobrix=KOBRIX-3W\n");
  InstallCompiler("kobrix3w", QStringLiteral(KOBRIX3W));
  w.cboComPort->setEditText(QString::fromStdString(chip.path()));
  const QString project = Project(
      QStringLiteral("robot.sb2"),
      R"({"objName": "Stage", "scripts": [[0, 0, [["whenGreenFlag"], ["KOBRIX\u001foutputOn", "B.1"]]]]})");
  platform::testing::ScriptedFileDialogs files;
  files.answers.push_back(project);

  w.popConvert->setCurrentIndex(0);
  w.btnConvert->click();

  EXPECT_EQ(Messages(), QStringList{"Successfully programmed KOBRIX-3W"});
  EXPECT_EQ(chip.sessions(), 1);
  const std::vector<uint8_t> received = chip.received();
  ASSERT_GE(received.size(), 3u);
  EXPECT_EQ(received.front(), 0xAA);  // the program command
  EXPECT_EQ(received.back(), 'i');    // after the data block
  EXPECT_EQ(TemporaryFiles(), QStringList());
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files), QStringList{"robot.sb2"});
}

}  // namespace
