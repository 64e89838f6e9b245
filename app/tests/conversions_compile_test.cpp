// The road of a conversion for every chip model: projects of our own, put into each
// model's shipped template (so that its menus are the ones the converter reads) and
// saved as a .sb2, convert, and the program compiles with the compiler that the
// application chooses for the model. Where the model cannot run a block, the
// converter's own first error says so, in the user's language too.
#include "endtoend.h"

#include "converter/converter.h"
#include "converter/zip_reader.h"
#include "devicelink/download.h"
#include "foundations/foreign.h"
#include "platform/zipwriter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const char* const kModels[] = {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W",
                               "KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T"};

const char kOneEvent[] = "Only one Scratch event block allowed on KOBRIX devices without multi-tasking";

struct Project {
  const char* fixture;     // the stage's scripts, in the fixtures folder
  const char* refusalW;    // the converter's first error on the W series; null: it compiles
  const char* refusalT;    // the same on the T series
  // The stage's variables (null: one named "v"), and the template sprite's own
  // variables and scripts (null: none).
  const char* variables = nullptr;
  const char* spriteVariables = nullptr;
  const char* spriteFixture = nullptr;
};

void PrintTo(const Project& row, std::ostream* os) { *os << row.fixture; }

const Project kProjects[] = {
    {"every_block.json", nullptr, nullptr},
    {"motors.json", nullptr, nullptr},
    {"subroutines.json", nullptr, nullptr},
    {"tasks.json", nullptr, kOneEvent},
    // The first task waits for a broadcast: the motor bytes are cleared once, before it.
    {"receive_motors.json", nullptr, "KOBRIX devices without multi-tasking cannot wait for a broadcast"},
    // The converter has no servo block: the extension's servo is for mode 1 only.
    {"servo.json", "Unknown KOBRIX command", "Unknown KOBRIX command"},
    // Folded in 32 bits, 300 * 300 is beyond the chips' 16-bit constants.
    {"big_constant.json", "Values greater than 65535 are not supported",
     "Values greater than 65535 are not supported"},
    // Names the compilers would not take as they are: keywords, predefined and the
    // program's own names, a blank, a hyphen, a leading digit, an umlaut, a kept escape.
    {"names.json", nullptr, nullptr,
     R"([{"name": "count"}, {"name": "my var"}, {"name": "my_var"}, {"name": "time"},
         {"name": "2nd"}, {"name": "Zähler"}, {"name": "\u0008b-damage"}, {"name": "Start0"},
         {"name": "Start"}, {"name": "Sub1"}, {"name": "s_w1"}, {"name": "b100"}, {"name": "x-pos"}])"},
    // A sprite's own variable beside the stage's, in the sprite's script.
    {"sprite_stage.json", nullptr, nullptr, nullptr, R"([{"name": "mine", "value": 0}])",
     "sprite_variables.json"},
};

// The template's project text with the row's variables and scripts, their pin
// placeholders filled from the template's own menus.
QByteArray ProjectFor(const QString& model, const Project& row) {
  const QByteArray text = TemplateProject(model);
  const QJsonObject menus = SavedExtension(text)["menus"].toObject();
  const QStringList motors = MenuOf(menus, "motor");
  const auto filled = [&](const char* fixture) {
    return ReadFixture(fixture)
        .replace("@OUT@", MenuOf(menus, "outputPin").constFirst().toUtf8())
        .replace("@IN@", MenuOf(menus, "inputPin").constLast().toUtf8())
        .replace("@ADC@", MenuOf(menus, "adcPin").constFirst().toUtf8())
        .replace("@MOTOR@", motors.isEmpty() ? QByteArray("motor A") : motors.constFirst().toUtf8());
  };
  QByteArray project = row.variables ? WithMembers(text, "Stage", QByteArray("\"variables\": ") + row.variables +
                                                                     ",\n\t\"scripts\": " + filled(row.fixture))
                                      : WithStageScripts(text, filled(row.fixture));
  if (row.spriteFixture)
    project = WithMembers(project, model.toUtf8(),
                          QByteArray("\"variables\": ") + row.spriteVariables +
                              ",\n\t\"scripts\": " + filled(row.spriteFixture));
  return project;
}

class ModelProject : public EndToEndTest,
                     public ::testing::WithParamInterface<std::tuple<const char*, Project>> {};

TEST_P(ModelProject, ConvertsAndCompiles) {
  const QString model = QLatin1String(std::get<0>(GetParam()));
  const Project& row = std::get<1>(GetParam());
  const char* refusal = model.endsWith(u'W') ? row.refusalW : row.refusalT;

  // Saved as the editor saves it, read back as the window reads it.
  const QString sb2 = work.filePath(QStringLiteral("robot.sb2"));
  platform::ZipWriter zip(sb2);
  zip.createFile(QStringLiteral("project.json"));
  zip.write(ProjectFor(model, row));
  zip.closeFile();
  ASSERT_TRUE(zip.close());
  QByteArray json;
  ASSERT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(json, sb2));

  QString out;
  const bool converted = Converter::Convert(out, Converter::WithPointSeparators(json), model, sb2);
  if (refusal) {
    EXPECT_FALSE(converted);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown[0].message.startsWith(QLatin1String(refusal)))
        << boxes.shown[0].message.toStdString();
    return;
  }
  ASSERT_TRUE(converted) << (boxes.shown.empty() ? "" : boxes.shown[0].message.toStdString());
  const Compiled run = CompileWithModelsCompiler(model, out);
  EXPECT_EQ(run.status, 0) << run.output.toStdString() << "\n" << out.toStdString();
  EXPECT_TRUE(run.output.contains("Compiled successfully.")) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelProject, ::testing::Combine(::testing::ValuesIn(kModels), ::testing::ValuesIn(kProjects)),
    [](const auto& info) {
      QString name = QLatin1String(std::get<0>(info.param)).mid(7) + u'_' +
                     QLatin1String(std::get<1>(info.param).fixture).chopped(5);
      return name.toStdString();
    });

// Each refusal of the table reaches a French user in French.
TEST(ModelRefusals, AreTranslated) {
  qputenv("MACBRQ_APP_DIR", SHIPPED_DATA_DIR);
  Foreign::SetLanguage(QString::fromUtf8("French-Fran\xc3\xa7" "ais"));
  for (const Project& row : kProjects)
    for (const char* refusal : {row.refusalW, row.refusalT})
      if (refusal) {
        EXPECT_NE(Foreign::Foreign(QLatin1String(refusal)), QLatin1String(refusal)) << refusal;
      }
  Foreign::SetLanguage(QString());
  qunsetenv("MACBRQ_APP_DIR");
}

}  // namespace
