#pragma once
// Extension blocks as the block dispatcher hands them over: a block's list
// from project.json, its opcode the current token.
#include "converter/kobrix.h"

#include "generator_fixture.h"

#include <span>

// A block's list and the lines it writes on a 3W and on a 5T.
struct BothSeries {
  const char* list;
  QStringList wLines;
  QStringList tLines;
};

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
    // After a first error the conversion stops: the rest of the block stays unread.
    if (!Token::abort) {
      EXPECT_EQ(Token::w, "]") << list.constData();
    }
    QStringList written;
    for (qsizetype i = before; i < lines().size(); ++i)
      written << (lines()[i].startsWith("  ") ? lines()[i].mid(2) : lines()[i]);
    return written;
  }

  // Each block alone, from the start of a conversion, without an error.
  void expectOnBothSeries(std::span<const BothSeries> cases) {
    for (const BothSeries& c : cases) {
      start("KOBRIX-3W");
      EXPECT_EQ(block(c.list), c.wLines) << "3W " << c.list;
      start("KOBRIX-5T");
      EXPECT_EQ(block(c.list), c.tLines) << "5T " << c.list;
      EXPECT_TRUE(messages().isEmpty()) << c.list;
    }
  }
};
