// Variables as children name them: each common Scratch name, a stage variable set,
// changed and read in a project made from the model's template, converts for every
// model and its program compiles with the model's compiler, whatever the compiler
// keeps for itself (keywords, predefined names, the program's own labels and
// temporaries, registers the model lacks) and whatever characters the name holds.
#include "endtoend.h"

#include "converter/converter.h"

#include <QRegularExpression>

namespace {

const char* const kModels[] = {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W",
                               "KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T"};

// As the project file writes them (a JSON string's content).
const char* const kNames[] = {
    // names children give
    "count", "time", "speed", "a", "x", "y", "z", "my variable", "lives", "servo", "step", "score",
    "level", "points", "health", "timer", "counter", "number", "total", "sum", "i", "j", "n", "value",
    "result", "distance", "light", "temperature", "angle", "direction", "colour", "color", "note",
    "tempo", "volume", "power", "energy", "ammo", "jump", "gravity", "velocity", "left", "right", "up",
    "down", "forward", "backward", "stop", "go", "run", "wait", "random", "answer", "guess", "secret",
    "player", "enemy", "coins", "stars", "size", "length", "delay", "state", "mode", "flag", "on",
    "off", "high", "low",
    // compilers' keywords and predefined names
    "pause", "read", "write", "input", "output", "sound", "end", "loop", "b", "c", "d", "min", "max",
    "switch", "button", "let", "if", "then", "else", "for", "next", "to", "do", "and", "or", "not",
    "toggle", "pins", "dirs", "outpins", "ptr", "task", "bptr", "adcsetup", "symbol", "gosub", "return",
    // the program's own names, registers
    "s_w1", "S_W0", "Start0", "Start1", "Start", "Start0_Entry", "PowerOnReset", "Sub1", "L0_1",
    "UpdateMotorA", "b5", "w3", "bit17", "b100", "w50", "bit100",
    // characters the compilers do not take in a name
    "my var", "x-pos", "2nd", "1", "Z\xc3\xa4hler", "vitesse_\xc3\xa9", "\\u0008b-damage", "\\u2601 score",
    "a;b", "a:b", "(x)", "a,b", "x.y", "a/b", "#1", "\xe5\x88\x86\xe6\x95\xb0",
    "a_name_of_more_than_thirty_one_characters",
};

// One stage variable, set, changed and read, in the model's template.
QByteArray ProjectWith(const QString& model, const QByteArray& name) {
  // An output pin of every model but the 1W, whose pins are on port C.
  const QByteArray pin = model == QLatin1String("KOBRIX-1W") ? "\"C.1\"" : "\"B.1\"";
  const QByteArray v = '"' + name + '"';
  const QByteArray read = "[\"readVariable\", " + v + "]";
  const QByteArray scripts = "[[10, 10, [[\"whenGreenFlag\"], [\"setVar:to:\", " + v + ", 1],"
                             " [\"changeVar:by:\", " + v + ", [\"*\", " + read + ", 2]],"
                             " [\"doIf\", [\">\", " + read + ", 3], [[\"KOBRIX\\u001foutputOn\", " + pin + "]]],"
                             " [\"setVar:to:\", " + v + ", [\"+\", [\"-\", 7, " + read + "], " + read + "]]]]]";
  return WithMembers(TemplateProject(model), "Stage",
                     "\"variables\": [{\"name\": " + v + ", \"value\": 0, \"isPersistent\": false}],\n\t"
                     "\"scripts\": " + scripts);
}

class VariableNames : public EndToEndTest, public ::testing::WithParamInterface<const char*> {
protected:
  QString Convert(const QByteArray& project) {
    QString out;
    boxes.shown.clear();
    const bool converted =
        Converter::Convert(out, Converter::WithPointSeparators(project), GetParam(), QStringLiteral("robot.sb2"));
    EXPECT_TRUE(converted) << (boxes.shown.empty() ? "" : boxes.shown[0].message.toStdString());
    return out;
  }
};

TEST_P(VariableNames, EachConvertsAndCompiles) {
  const QString model = QLatin1String(GetParam());
  for (const char* name : kNames) {
    const QString program = Convert(ProjectWith(model, name));
    const Compiled run = CompileWithModelsCompiler(model, program);
    EXPECT_EQ(run.status, 0) << name << "\n" << run.output.toStdString() << "\n" << program.toStdString();
  }
}

// Two names that map alike stay two words of the program.
TEST_P(VariableNames, NamesThatMapAlikeStayApart) {
  const QString model = QLatin1String(GetParam());
  QByteArray project = ProjectWith(model, "my var");
  project.replace("\"variables\": [", "\"variables\": [{\"name\": \"my_var\", \"value\": 0}, ");
  project.replace("[\"whenGreenFlag\"], ", "[\"whenGreenFlag\"], [\"setVar:to:\", \"my_var\", 5], ");
  const QString program = Convert(project);
  const QRegularExpression symbol(QStringLiteral("^Symbol (\\S+) +=( w\\d+)"), QRegularExpression::MultilineOption);
  QStringList words, registers;
  for (auto it = symbol.globalMatch(program); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words << m.captured(1);
    registers << m.captured(2);
  }
  EXPECT_EQ(words, (QStringList{"my_var", "my_var_2"})) << program.toStdString();
  EXPECT_EQ(registers.size(), 2);
  EXPECT_NE(registers.value(0), registers.value(1));
  EXPECT_TRUE(program.contains(QStringLiteral("my_var = 5"))) << program.toStdString();
  EXPECT_TRUE(program.contains(QStringLiteral("my_var_2 = 1"))) << program.toStdString();
  EXPECT_EQ(CompileWithModelsCompiler(model, program).status, 0) << program.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, VariableNames, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param + 7); });

}  // namespace
