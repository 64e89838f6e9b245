#pragma once

#include "foundations/text.h"

#include <QString>

// The extension translator: what its block handlers, reporters and the
// conversion driver share within a conversion, and the readers of the
// blocks' menu arguments.
namespace Kobrix {

// The model name of the conversion ("KOBRIX-" and a model code), set by the
// driver before anything is reset.
inline QString KOBRIX_KobrixType;
// Per pin text ("B.3"), the first sensor type word a block gave it.
inline Text::Dictionary KOBRIX_PinType;
inline QString KOBRIX_I2cDevice = QStringLiteral("None");
inline QString KOBRIX_SerRxdPin;
inline bool KOBRIX_SerRxdFlag = false;
// RAM bytes of the last EEPROM value read and the last infrared code, as
// decimal text; empty until first reserved.
inline QString KOBRIX_eepromDataLocVar;
inline QString KOBRIX_IrInVar;

// The state for a new conversion; the model name stays.
void KOBRIX_Init();
// Every field, the model name too, at its start value.
void Reset();

// The English word the project's translated-word table gives, or the word.
QString ForeignSensorToEnglish(const QString& word);

// Readers of a menu argument at the current token; each reads past it.
QString KOBRIX_Menu_PinNumber();
QString KOBRIX_Menu_SensorType();
QString KOBRIX_Menu_i2cSensor();
QString KOBRIX_Menu_ReadI2c_ResultName();
QString KOBRIX_Menu_LineNumber();

// An extension value inside an expression ("on", "off", a pin, an I2C result
// byte, the EEPROM data byte, the infrared result) as an operand, its reading
// lines written first; empty when the leaf is none of them. The I2C reporter
// also reads its result name.
QString KOBRIX_Variables(const QString& leaf);

// The byte of the last EEPROM value read, reserved on first use.
QString KOBRIX_EepromDataLoc();

}  // namespace Kobrix
