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

  // The messages shown, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& r : dialogs.shown) out << r.message;
    return out;
  }
  const QStringList& lines() const { return Converter_Utility::basText; }
};
