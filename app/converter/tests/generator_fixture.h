#pragma once
// A fixture for the program generator's modules: every module at its start,
// message boxes recorded, and the output buffer and messages at hand.
#include "converter/loopvars.h"
#include "converter/output_buffer.h"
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
    Converter_Utility::Reset();
    Token::Reset();
    LoopVars::Reset();
  }

  // The messages shown, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& r : dialogs.shown) out << r.message;
    return out;
  }
  const QStringList& lines() const { return Converter_Utility::basText; }
};
