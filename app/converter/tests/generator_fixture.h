#pragma once
// A fixture for the program generator's modules: every module at its start,
// message boxes recorded, and the output buffer and messages at hand.
#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/kobrix.h"
#include "converter/loopvars.h"
#include "converter/menu_items.h"
#include "converter/output_buffer.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "converter/vardefs.h"
#include "platform/testing/scripteddialogs.h"
#include "qt_print.h"

#include <gtest/gtest.h>

class GeneratorTest : public ::testing::Test {
protected:
  platform::testing::ScriptedMessageDialogs dialogs;

  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }

  static void resetAll() {
    Converter_Options::Reset();
    Converter_Utility::Reset();
    Token::Reset();
    LoopVars::Reset();
    TempVars::Reset();
    CodeGen::Reset();
    MenuItems::Reset();
    VarDefs::Reset();
    Kobrix::Reset();
  }

  // The resets of a conversion for the model, as the driver makes them.
  static void startConversion(const QString& model) {
    Kobrix::KOBRIX_KobrixType = model;
    Converter_Options::Options_Init();
    Converter_Utility::Converter_Utility_Init();
    LoopVars::LoopVar_Init();
    CodeGen::CodeGen_Init();
    TempVars::TempVar_Init();
  }

  // A statement's start inside task 1 of the model, the opening lines dropped.
  static void inTask(const char* model) {
    startConversion(model);
    CodeGen::Block_Start_Single(false);
    Converter_Utility::basText.clear();
  }

  // A tokenizer pass over the text, at its first token.
  static void tokens(const QByteArray& text) {
    Token::srcText = text;
    Token::Token_Init();
  }

  // The messages shown, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& r : dialogs.shown)
      out << r.message;
    return out;
  }
  const QStringList& lines() const { return Converter_Utility::basText; }
};
