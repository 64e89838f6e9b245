// The seven templates as built: each a Scratch 2 project the editor can open, holding the
// members the rewrite carries over, with an extension whose every command block the
// extension server knows and whose menus describe the chip the template is for.
#include "converter/zip_reader.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "server/handlescratch.h"
#include "ui/templaterewrite.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const char* const kModels[] = {"1W", "2W", "3W", "4W", "4T", "5T", "6T"};
const char* const kMembers[] = {"0.png", "0.wav", "1.svg", "1.wav", "2.svg", "3.png",
                                "project.json"};

QString TemplatePath(const char* model) {
  return QStringLiteral(TEMPLATES_DIR "/kobrix-") + QString::fromLatin1(model).toLower() +
         QStringLiteral(".sb2");
}

QByteArray Member(const char* model, const QString& name) {
  QByteArray bytes;
  EXPECT_TRUE(Zip::MBS_ExtractFileTextFromZipFile(bytes, TemplatePath(model), name))
      << model << " " << name.toStdString();
  return bytes;
}

QJsonObject Extension(const char* model) {
  const QJsonObject project = QJsonDocument::fromJson(Member(model, "project.json")).object();
  return project["info"].toObject()["savedExtensions"].toArray()[0].toObject();
}

QStringList Strings(const QJsonValue& array) {
  QStringList items;
  for (const QJsonValue& v : array.toArray())
    items << v.toString();
  return items;
}

class ShippedTemplate : public ::testing::TestWithParam<const char*> {};

std::string ModelName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

}  // namespace

// Costumes and sounds name members that exist, by the MD5 of their content, and the
// stage, its sprite and the saved extension carry the fields the editor reads.
TEST_P(ShippedTemplate, IsAScratchProjectOfTheSevenMembers) {
  const char* model = GetParam();
  for (const char* name : kMembers)
    EXPECT_FALSE(Member(model, QLatin1String(name)).isEmpty()) << name;
  QJsonParseError error;
  const QJsonObject stage = QJsonDocument::fromJson(Member(model, "project.json"), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

  auto expectMedia = [&](const QJsonObject& owner) {
    for (const QJsonValue& c : owner["costumes"].toArray()) {
      const QJsonObject costume = c.toObject();
      const QString md5 = costume["baseLayerMD5"].toString();
      const QString member = QString::number(costume["baseLayerID"].toInt()) + md5.mid(md5.indexOf('.'));
      EXPECT_EQ(md5, QCryptographicHash::hash(Member(model, member), QCryptographicHash::Md5).toHex() +
                         md5.mid(md5.indexOf('.')));
      EXPECT_TRUE(costume.contains("rotationCenterX") && costume.contains("bitmapResolution"));
    }
    for (const QJsonValue& v : owner["sounds"].toArray()) {
      const QJsonObject sound = v.toObject();
      const QByteArray wav = Member(model, QString::number(sound["soundID"].toInt()) + ".wav");
      EXPECT_EQ(sound["md5"].toString(),
                QCryptographicHash::hash(wav, QCryptographicHash::Md5).toHex() + ".wav");
      EXPECT_EQ(sound["sampleCount"].toInt(), (wav.size() - 44) / 2);
      EXPECT_EQ(sound["rate"].toInt(), 22050);
    }
  };
  EXPECT_EQ(stage["objName"].toString(), "Stage");
  expectMedia(stage);
  EXPECT_EQ(stage["penLayerMD5"].toString(),
            QCryptographicHash::hash(Member(model, "0.png"), QCryptographicHash::Md5).toHex() + ".png");
  ASSERT_EQ(stage["children"].toArray().size(), 1);
  expectMedia(stage["children"].toArray()[0].toObject());

  const QJsonObject extension = Extension(model);
  EXPECT_EQ(extension["extensionName"].toString(), "KOBRIX");
  EXPECT_EQ(extension["extensionPort"].toInt(), 50212);
  const QJsonObject menus = extension["menus"].toObject();
  EXPECT_EQ(Strings(menus["kobrixType"]), QStringList{QStringLiteral("KOBRIX-") + model});
  EXPECT_FALSE(menus.contains("language") || menus.contains("translated"));

  // Each block's menus exist and its defaults fill its argument slots.
  static const QRegularExpression slot(QStringLiteral("%([nsbd]|m\\.(\\w+))"));
  for (const QJsonValue& v : extension["blockSpecs"].toArray()) {
    const QJsonArray block = v.toArray();
    ASSERT_GE(block.size(), 3);
    int arguments = 0;
    for (auto m = slot.globalMatch(block[1].toString()); m.hasNext(); ++arguments) {
      const QString menu = m.next().captured(2);
      EXPECT_TRUE(menu.isEmpty() || menus.contains(menu)) << menu.toStdString();
    }
    EXPECT_EQ(block.size() - 3, arguments) << block[2].toString().toStdString();
  }
}

// Every command block is a word of the server's command table with the arguments it
// reads; a waiting block gets its wait identifier first, as the editor sends it.
TEST_P(ShippedTemplate, EveryCommandBlockIsKnownToTheServer) {
  QPlainTextEdit log;
  Utility::txtDisplay = &log;
  QString head, body;
  HandleScratch::HandleScratch(nullptr, "GET /nosuch HTTP/1.1\r\n\r\n", head, body);
  EXPECT_EQ(log.toPlainText().trimmed(), "Unknown command nosuch");  // answered all the same
  QSet<QString> words;
  for (const QJsonValue& v : Extension(GetParam())["blockSpecs"].toArray()) {
    const QJsonArray block = v.toArray();
    const QString type = block[0].toString(), word = block[2].toString();
    if (type == "r" || word == "basic")  // reporters come by poll; BASIC text is mode 2's
      continue;
    words << word;
    QString path = u'/' + word;
    if (type == "w")
      path += QStringLiteral("/7");
    for (qsizetype i = 3; i < block.size(); ++i)
      path += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(block[i].toVariant().toString()));
    head.clear();
    body.clear();
    log.clear();
    HandleScratch::HandleScratch(nullptr, "GET " + path + " HTTP/1.1\r\n\r\n", head, body);
    EXPECT_TRUE(log.toPlainText().isEmpty()) << path.toStdString() << ": " << log.toPlainText().toStdString();
  }
  Utility::txtDisplay = nullptr;
  // The converter's extension blocks, BASIC aside, and the servo, which mode 1 serves.
  const QStringList expected = {"setupSensor", "outputOnFor", "outputOn", "outputToggle",
                                "outputOff", "playSound", "motorOn", "motorOff", "motorOnFor",
                                "setMotorDirection", "setupI2C", "reset_master", "eepromWrite",
                                "eepromRead", "lcdOutput", "waitforIrIn", "waitforIrIn+1",
                                "setServoPosition"};
  EXPECT_EQ(words, QSet<QString>(expected.begin(), expected.end()));
}

// The menus the converter reads describe the model's pins.
TEST_P(ShippedTemplate, PinMenusDescribeTheModel) {
  const QJsonObject extension = Extension(GetParam());
  const QJsonObject menus = extension["menus"].toObject();
  const QStringList pins = Strings(menus["pin"]);
  for (const char* menu : {"inputPin", "outputPin", "sensorPin", "adcPin", "serrxdPin"})
    for (const QString& pin : Strings(menus[menu]))
      EXPECT_TRUE(pins.contains(pin)) << menu << " " << pin.toStdString();
  const QStringList channels = Strings(menus["adcChannels"]);
  for (const QString& pin : Strings(menus["adcPin"]))
    EXPECT_TRUE(channels.contains(pin)) << pin.toStdString();
  for (const QString& entry : channels)
    EXPECT_EQ(entry.size(), 3) << entry.toStdString();
  for (const QString& motor : Strings(menus["motor"])) {
    const int first = 2 * (motor.back().unicode() - 'A');
    EXPECT_TRUE(pins.contains(QStringLiteral("B.%1").arg(first + 1))) << motor.toStdString();
  }
  // Reporters of the chip's pins, opcode and text alike, in the order of the pins.
  QStringList reporters;
  for (const QJsonValue& v : extension["blockSpecs"].toArray())
    if (v.toArray()[0].toString() == "r" && v.toArray()[2].toString().contains('.')) {
      EXPECT_EQ(v.toArray()[1], v.toArray()[2]);
      reporters << v.toArray()[2].toString();
    }
  QStringList pinsInOrder = pins;
  pinsInOrder.removeIf([&](const QString& pin) { return !reporters.contains(pin); });
  EXPECT_EQ(reporters, pinsInOrder);
  EXPECT_FALSE(reporters.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedTemplate, ::testing::ValuesIn(kModels), ModelName);

// The analogue channels of the models the converter also knows by heart.
TEST(ShippedTemplates, AnalogueChannelsAreTheChips) {
  const QList<QPair<const char*, const char*>> lists = {
      {"1W", "--- C.1 C.2 --- C.4 --- --- --- --- B.1 B.2 --- B.4 --- --- ---"},
      {"3W", "B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.3 C.4 C.5 C.6 C.7"},
      {"4T", "--- B.0 B.1 C.7 B.2 B.3 B.4 C.3 C.2 C.1 B.5 B.6 --- --- --- ---"},
      {"5T", "A.0 A.1 A.2 A.3 C.3 --- --- --- B.2 B.3 B.1 B.4 B.0 B.5 C.2 --- C.4 C.5 C.6 C.7 "
             "--- --- --- --- --- --- --- --- --- --- --- ---"},
      {"6T", "A.0 A.1 A.2 A.3 C.3 A.5 A.6 A.7 B.2 B.3 B.1 B.4 B.0 B.5 C.2 --- C.4 C.5 C.6 C.7 "
             "D.0 D.1 D.2 D.3 D.4 D.5 D.6 D.7 --- --- --- ---"},
  };
  for (const auto& [model, list] : lists)
    EXPECT_EQ(Strings(Extension(model)["menus"].toObject()["adcChannels"]).join(' '),
              QLatin1String(list))
        << model;
}

// The shipped French translates every block text and every listed menu item, keeping the
// arguments in their order (the editor sends them in the order of the text), and a
// template rewritten in French is still a project the editor reads.
TEST(ShippedTemplates, FrenchTranslatesEveryBlockTextAndListedItem) {
  qputenv("MACBRQ_APP_DIR", SHIPPED_DATA_DIR);
  const QString french = QString::fromUtf8("French-Fran\xc3\xa7" "ais");
  Foreign::SetLanguage(french);
  static const QRegularExpression slot(QStringLiteral("%([nsbd]|m\\.\\w+)"));
  auto arguments = [](const QString& text) {
    QStringList found;
    for (auto m = slot.globalMatch(text); m.hasNext();)
      found << m.next().captured();
    return found;
  };
  for (const char* model : kModels) {
    const QJsonObject extension = Extension(model);
    QStringList texts = Strings(extension["menus"].toObject()["translate"]);
    for (const QJsonValue& v : extension["blockSpecs"].toArray())
      if (v.toArray()[1].toString() != v.toArray()[2].toString())  // not a pin's reporter
        texts << v.toArray()[1].toString();
    for (const QString& text : texts) {
      EXPECT_TRUE(Foreign::dEnglishToForeign.hasKey(text)) << model << ": " << text.toStdString();
      EXPECT_EQ(arguments(Foreign::Foreign(text)), arguments(text)) << text.toStdString();
    }

    const QJsonObject rewritten =
        QJsonDocument::fromJson(TemplateRewrite::ProjectText(Member(model, "project.json"), french))
            .object()["info"].toObject()["savedExtensions"].toArray()[0].toObject();
    const QJsonObject menus = rewritten["menus"].toObject();
    EXPECT_EQ(Strings(menus["language"]), QStringList{french}) << model;
    EXPECT_TRUE(Strings(menus["translated"]).contains("interrupteur=switch")) << model;
    EXPECT_EQ(Strings(menus["kobrixType"]), QStringList{QStringLiteral("KOBRIX-") + model});
    EXPECT_EQ(Strings(menus["sensorType"])[1], "interrupteur");
    const QJsonArray before = extension["blockSpecs"].toArray();
    const QJsonArray after = rewritten["blockSpecs"].toArray();
    ASSERT_EQ(after.size(), before.size()) << model;
    for (qsizetype i = 0; i < before.size(); ++i)
      EXPECT_EQ(after[i].toArray()[2], before[i].toArray()[2]);  // opcodes stay
  }
  Foreign::SetLanguage(QString());
  qunsetenv("MACBRQ_APP_DIR");
}
