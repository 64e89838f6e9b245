#pragma once
// Extension blocks as the block dispatcher hands them over: a block's list
// from project.json, its opcode the current token.
#include "converter/kobrix.h"

#include "generator_fixture.h"

class ExtensionTest : public GeneratorTest {
protected:
  // A conversion for the model, inside its first task, with the pins the
  // project's menus allow for each use.
  void start(const char* model) {
    resetAll();
    dialogs.shown.clear();
    inTask(model);
    Kobrix::KOBRIX_Init();
    MenuItems::menus.addFirst("inputPin", "B.0|B.1|C.1|C.2|C.3");
    MenuItems::menus.addFirst("outputPin", "B.0|B.1|B.2|C.1");
    MenuItems::menus.addFirst("sensorPin", "C.2");
    MenuItems::menus.addFirst("adcPin", "B.1|C.1");
  }

  // One block, "[" to "]"; the lines it wrote, less the task's indentation
  // (an error's lines have none).
  QStringList block(const QByteArray& list) {
    const qsizetype before = lines().size();
    tokens(list + " end");
    Token::GetWord();  // the block's "[" is the dispatcher's
    TempVars::TempVar_Init();
    CodeGen::EnterSub("Statement");
    const qsizetype point = Token::s.indexOf(u'.');
    Kobrix::KOBRIX_Statement(point < 0 ? Token::s : Token::s.mid(point + 1));
    CodeGen::LeaveSub();
    EXPECT_EQ(Token::w, "]") << list.constData();
    QStringList written;
    for (qsizetype i = before; i < lines().size(); ++i)
      written << (lines()[i].startsWith("  ") ? lines()[i].mid(2) : lines()[i]);
    return written;
  }
};
