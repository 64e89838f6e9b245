#include "converter/kobrix.h"

#include "converter/converter_options.h"
#include "converter/statement.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"

namespace Kobrix {

// No extension block has a handler yet: each is an unknown block, reported
// unless the option says otherwise, and skipped with its comment line.
void KOBRIX_Statement(const QString&) {
  if (!Converter_Options::flgSilentlyIgnoreUnknownKobrixCommands)
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown KOBRIX command")), QString());
  Statement::Scratch_Ignore();
}

// No block records a motor yet, so there is no subroutine to write.
void KOBRIX_UpdateMotor(const QString&) {}

}  // namespace Kobrix
