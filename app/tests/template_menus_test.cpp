// What a template offers, its model's compiler takes. Every block of each shipped
// template with every item of its menus (the set-up block with every sensor type on every
// pin) makes a project that converts for the template's model and compiles with the
// compiler the application chooses for it. And the pin menus are exactly the chip's pins
// that the compiler takes for their uses: with the converter's checks opened to every pin
// of the chip, a pin compiles for a use just when the template offers it there. So
// models.txt, the one place that lists the pins, is checked against the compilers here.
#include "endtoend.h"

#include "converter/converter.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

const char* const kModels[] = {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W",
                               "KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T"};

// The sensor types the converter knows, in the order the templates offer them.
const QStringList kSensorTypes = {"output",     "switch",   "analogue",   "temperature",
                                  "ultrasonic", "infrared", "infrared+1", "touch"};

// The menus with which the converter decides whether a pin may be set up for a use.
const QStringList kCheckedMenus = {"inputPin", "outputPin", "sensorPin", "adcPin"};

// One extension block as the editor saves it: the extension's name, the unit separator
// and the block's name, then its arguments.
QJsonArray Block(const QString& name, const QJsonArray& arguments = {}) {
  QJsonArray block{QStringLiteral("KOBRIX") + QChar(0x1f) + name};
  for (const QJsonValue& a : arguments)
    block.append(a);
  return block;
}

// The stage variable set to a reporter's value.
QJsonArray SetV(const QJsonArray& reporter) {
  return QJsonArray{QStringLiteral("setVar:to:"), QStringLiteral("v"), reporter};
}

// One green-flag script of the blocks.
QByteArray Scripts(const QJsonArray& blocks) {
  QJsonArray script{QJsonArray{QStringLiteral("whenGreenFlag")}};
  for (const QJsonValue& b : blocks)
    script.append(b);
  return QJsonDocument(QJsonArray{QJsonArray{10, 10, script}}).toJson(QJsonDocument::Compact);
}

// The set-up of the pin for the type; but for an output, the pin is then read, so that
// the type's reading command is compiled too.
QJsonArray SetUpAndRead(const QString& pin, const QString& type) {
  QJsonArray blocks{Block(QStringLiteral("setupSensor"), {pin, type})};
  if (type != u"output")
    blocks.append(SetV(Block(pin)));
  return blocks;
}

// A block's default arguments, which its row lists after its type, text and opcode.
QJsonArray Defaults(const QJsonArray& row) {
  QJsonArray defaults;
  for (qsizetype i = 3; i < row.size(); ++i)
    defaults.append(row[i]);
  return defaults;
}

QSet<QString> SetOf(const QStringList& items) { return QSet<QString>(items.begin(), items.end()); }

QString Sorted(const QSet<QString>& pins) {
  QStringList list(pins.begin(), pins.end());
  list.sort();
  return list.join(u' ');
}

// The pins the converter lets through for a set-up type, by the menus it checks.
QSet<QString> Checked(const QJsonObject& menus, const QString& type) {
  const QSet<QString> in = SetOf(MenuOf(menus, "inputPin")), out = SetOf(MenuOf(menus, "outputPin")),
                      sensor = SetOf(MenuOf(menus, "sensorPin")), adc = SetOf(MenuOf(menus, "adcPin"));
  if (type == u"output")
    return out;
  if (type == u"analogue" || type == u"touch")
    return adc;
  if (type == u"temperature" || type == u"ultrasonic")
    return in & (out | sensor);
  return in;
}

// The reporters of pins among the template's blocks.
QStringList PinReporters(const QJsonObject& extension) {
  QStringList pins;
  for (const QJsonValue& v : extension["blockSpecs"].toArray())
    if (v.toArray()[0].toString() == u"r" && v.toArray()[2].toString().contains(u'.'))
      pins << v.toArray()[2].toString();
  return pins;
}

struct Outcome {
  bool converted = false;
  QString refusal;  // the converter's first error
  Compiled compiled;
  bool compiles() const { return converted && compiled.status == 0; }
  // The converter's refusal, or the compiler's error line.
  QString why() const {
    if (!converted)
      return refusal.section(u'\r', 0, 0);
    const QString output = QString::fromUtf8(compiled.output);
    const qsizetype at = output.indexOf(QLatin1String("Error: "));
    return at < 0 ? output.trimmed() : output.mid(at).section(u'\n', 0, 0);
  }
};

class TemplateMenus : public EndToEndTest, public ::testing::WithParamInterface<const char*> {
protected:
  QString Model() const { return QLatin1String(GetParam()); }

  Outcome Run(const QByteArray& project, const QJsonArray& blocks) {
    boxes.shown.clear();
    Outcome o;
    QString out;
    const QByteArray json = Converter::WithPointSeparators(WithStageScripts(project, Scripts(blocks)));
    o.converted = Converter::Convert(out, json, Model(), QStringLiteral("/home/ana/menus.sb2"));
    if (!o.converted)
      o.refusal = boxes.shown.empty() ? QStringLiteral("(no message)") : boxes.shown[0].message;
    else
      o.compiled = CompileWithModelsCompiler(Model(), out);
    return o;
  }
};

// Each block of the template, with each item of each of its menus in turn and its own
// defaults elsewhere; a reporter is read into the stage variable.
TEST_P(TemplateMenus, EveryItemOfEveryBlockCompiles) {
  const QByteArray project = TemplateProject(Model());
  const QJsonObject extension = SavedExtension(project);
  const QJsonObject menus = extension["menus"].toObject();
  static const QRegularExpression slot(QStringLiteral("%(?:[nsbd]|m\\.(\\w+))"));
  QStringList failures;
  int projects = 0;
  auto expectCompiles = [&](const QString& what, const QJsonArray& blocks) {
    ++projects;
    const Outcome o = Run(project, blocks);
    if (!o.compiles())
      failures << what + QStringLiteral(": ") + o.why();
  };

  for (const QJsonValue& v : extension["blockSpecs"].toArray()) {
    const QJsonArray row = v.toArray();
    const QString type = row[0].toString(), opcode = row[2].toString();
    if (opcode == u"setupSensor")
      continue;  // below, pin by type
    if (opcode == u"setServoPosition") {
      // The servo is mode 1's: the converter refuses it with its own message.
      const Outcome o = Run(project, {Block(opcode, Defaults(row))});
      EXPECT_FALSE(o.converted);
      EXPECT_TRUE(o.refusal.startsWith(QLatin1String("Unknown KOBRIX command"))) << o.why().toStdString();
      continue;
    }
    const QJsonArray defaults = Defaults(row);
    auto block = [&](const QJsonArray& arguments) {
      return type == u"r" ? QJsonArray{SetV(Block(opcode, arguments))} : QJsonArray{Block(opcode, arguments)};
    };
    QList<QPair<int, QString>> menuSlots;
    int argument = 0;
    for (auto m = slot.globalMatch(row[1].toString()); m.hasNext(); ++argument)
      if (const QString menu = m.next().captured(1); !menu.isEmpty())
        menuSlots.append({argument, menu});
    if (menuSlots.isEmpty())
      expectCompiles(opcode, block(defaults));
    for (const auto& [index, menu] : menuSlots)
      for (const QString& item : MenuOf(menus, menu)) {
        QJsonArray arguments = defaults;
        arguments[index] = item;
        expectCompiles(opcode + u' ' + item, block(arguments));
      }
  }

  // The set-up block offers every pin of the chip with every type: where the converter's
  // menus let the pin through for the type it compiles, elsewhere the converter says why.
  const QStringList types = MenuOf(menus, "sensorType");
  ASSERT_FALSE(types.isEmpty());
  for (const QString& type : types) {
    const QSet<QString> checked = Checked(menus, type);
    for (const QString& pin : MenuOf(menus, "pin")) {
      const QString what = QStringLiteral("set up ") + pin + QStringLiteral(" as ") + type;
      if (checked.contains(pin)) {
        expectCompiles(what, SetUpAndRead(pin, type));
        continue;
      }
      const Outcome o = Run(project, SetUpAndRead(pin, type));
      if (o.converted || !o.refusal.startsWith(QStringLiteral("Pin %1 cannot be used for %2").arg(pin, type)))
        failures << what + QStringLiteral(": ") + (o.converted ? QStringLiteral("converted") : o.why());
    }
  }
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << projects << " projects:\n"
                                  << failures.join(u'\n').toStdString();
}

// The pins for which every use of a menu compiles, with the converter's checks open to
// all the chip's pins, are the menu's pins; the types offered are those that compile on
// some pin.
TEST_P(TemplateMenus, PinMenusAreTheChipsPinsTheCompilerTakes) {
  const QByteArray shipped = TemplateProject(Model());
  const QJsonObject extension = SavedExtension(shipped);
  const QJsonObject menus = extension["menus"].toObject();
  const QStringList pins = MenuOf(menus, "pin");
  // The template with every pin of the chip in each menu the converter checks.
  QByteArray everyPin = shipped;
  const QString all = QStringLiteral("[ \"") + pins.join(QStringLiteral("\", \"")) + QStringLiteral("\" ]");
  for (const QString& menu : kCheckedMenus) {
    const QRegularExpression saved(u'"' + menu + QStringLiteral("\": \\[[^\\]]*\\]"));
    QString text = QString::fromUtf8(everyPin);
    ASSERT_TRUE(text.contains(saved)) << menu.toStdString();
    everyPin = text.replace(saved, u'"' + menu + QStringLiteral("\": ") + all).toUtf8();
  }

  // Each use, by the blocks that make it on a pin.
  using Blocks = std::function<QJsonArray(const QString&)>;
  QList<QPair<QString, Blocks>> uses = {
      {"output blocks",
       [](const QString& p) {
         return QJsonArray{Block("outputOn", {p}), Block("outputOff", {p}), Block("outputToggle", {p}),
                           Block("outputOnFor", {p, 1}), Block("playSound", {60, 50, p}),
                           Block("lcdOutput", {p, "line1", "Hello"})};
       }},
      {"infrared waits",
       [](const QString& p) { return QJsonArray{Block("waitforIrIn", {p}), Block("waitforIrIn+1", {p})}; }},
      {"reporter", [](const QString& p) { return QJsonArray{SetV(Block(p))}; }},
  };
  for (const QString& type : kSensorTypes)
    uses.append({type, [type](const QString& p) { return SetUpAndRead(p, type); }});

  QHash<QString, QSet<QString>> takes;
  QHash<QString, QString> why;  // "use pin" to the refusal
  for (const auto& [use, blocks] : uses)
    for (const QString& pin : pins) {
      const Outcome o = Run(everyPin, blocks(pin));
      if (o.compiles())
        takes[use] << pin;
      else
        why[use + u' ' + pin] = o.why();
    }

  const QSet<QString> offeredTypes = SetOf(MenuOf(menus, "sensorType"));
  QStringList typesTaken;
  for (const QString& type : kSensorTypes)
    if (!takes[type].isEmpty())
      typesTaken << type;
  EXPECT_EQ(MenuOf(menus, "sensorType").join(u' ').toStdString(), typesTaken.join(u' ').toStdString());

  auto takenByAll = [&](QSet<QString> taken, const QStringList& all) {
    for (const QString& use : all)
      if (!kSensorTypes.contains(use) || offeredTypes.contains(use))
        taken &= takes[use];
    return taken;
  };
  auto expectMenu = [&](const char* menu, const QSet<QString>& listed, const QStringList& usesOfMenu,
                        const QSet<QString>& among) {
    const QSet<QString> taken = takenByAll(among, usesOfMenu);
    QStringList refused;
    for (const QString& pin : listed - taken)
      for (const QString& use : usesOfMenu)
        if (why.contains(use + u' ' + pin))
          refused << pin + QStringLiteral(" for ") + use + QStringLiteral(": ") + why[use + u' ' + pin];
    EXPECT_EQ(Sorted(listed).toStdString(), Sorted(taken).toStdString())
        << menu << ": the compiler takes " << Sorted(taken - listed).toStdString() << " besides\n"
        << refused.join(u'\n').toStdString();
  };
  const QSet<QString> chip = SetOf(pins), inputs = SetOf(MenuOf(menus, "inputPin"));
  expectMenu("outputPin", SetOf(MenuOf(menus, "outputPin")), {"output blocks", "output"}, chip);
  expectMenu("inputPin", inputs, {"switch", "infrared", "infrared+1", "infrared waits"}, chip);
  // The converter sets sensors up on input pins only.
  expectMenu("inputPin with outputPin or sensorPin", Checked(menus, "temperature"),
             {"temperature", "ultrasonic"}, inputs);
  expectMenu("adcPin", SetOf(MenuOf(menus, "adcPin")), {"analogue", "touch"}, chip);
  expectMenu("pin reporters", SetOf(PinReporters(extension)), {"reporter"}, chip);
}

INSTANTIATE_TEST_SUITE_P(Models, TemplateMenus, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param + 7); });

}  // namespace
