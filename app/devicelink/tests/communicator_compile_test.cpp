// The shipped communicator program, as the application's preprocessor writes it for each
// model of the model list, compiled by the real compiler the application chooses for it
// (a syntax check, no download): the 6T's is the 5T's.
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "devicelink/download.h"
#include "programfixture.h"

namespace {

class CommunicatorCompiles : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommunicatorCompiles, WithTheModelsOwnCompiler) {
  const QString model = QString::fromLatin1(GetParam());
  // The compiler folder as delivered: the built compilers of the models offered.
  for (const char* built : {"kobrix1w", "kobrix2w", "kobrix3w", "kobrix4w", "kobrix4t", "kobrix5t"}) {
    const QString name = QLatin1String(built);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOBRIX_DIR "/") + name, compilerPath(name)));
    QFile::setPermissions(compilerPath(name), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }

  const auto source = Download::PreProcess(
      QFileInfo(QStringLiteral(SHIPPED_DATA_DIR "/connect/kobrix_connect.bas")), model);
  ASSERT_TRUE(source);
  const QString folder = Download::GetKobrixCompilerpath();
  ASSERT_FALSE(folder.isEmpty());
  QProcess compiler;
  compiler.start(folder + QStringLiteral("/kobrix") + Download::GetKobrixCompiler(folder, model),
                 {QStringLiteral("-s"), source->absoluteFilePath()});
  ASSERT_TRUE(compiler.waitForFinished(10000));
  const QByteArray out = compiler.readAllStandardOutput();
  EXPECT_EQ(compiler.exitCode(), 0) << out.constData() << compiler.readAllStandardError().constData();
  EXPECT_TRUE(out.contains("Compiled successfully.\n")) << out.constData();
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, CommunicatorCompiles,
                         ::testing::Values("KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W", "KOBRIX-4T",
                                           "KOBRIX-5T", "KOBRIX-6T"),
                         [](const auto& info) { return std::string(info.param + 7); });

}  // namespace
