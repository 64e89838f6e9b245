/*
 * Keeps the conversion's shared fields: KOBRIX_Init empties them, and the two location functions
 * reserve a RAM byte at the first call and return that same address until the next KOBRIX_Init.
 */
#include "converter/kobrix.h"

#include "converter/loopvars.h"
#include "converter/menu_items.h"

namespace Kobrix {

void KOBRIX_Init() {
  KOBRIX_PinType = Text::Dictionary();
  KOBRIX_SerRxdPin.clear();
  KOBRIX_eepromDataLocVar.clear();
  KOBRIX_IrInVar.clear();
  KOBRIX_SerRxdFlag = false;
  KOBRIX_I2cDevice = QStringLiteral("None");
}

void Reset() {
  KOBRIX_KobrixType.clear();
  KOBRIX_Init();
}

QString ForeignSensorToEnglish(const QString& word) {
  // A word without a table entry, such as one already in English, comes back unchanged.
  return MenuItems::dForeignSensorToEnglish.value(word, word);
}

QString KOBRIX_EepromDataLoc() {
  if (KOBRIX_eepromDataLocVar.isEmpty())
    KOBRIX_eepromDataLocVar = LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_EEP);
  return KOBRIX_eepromDataLocVar;
}

QString KOBRIX_IrInLoc() {
  if (KOBRIX_IrInVar.isEmpty())
    KOBRIX_IrInVar = LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_IRX);
  return KOBRIX_IrInVar;
}

}  // namespace Kobrix
