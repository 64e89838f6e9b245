#pragma once

#include "foundations/text.h"

#include <QString>

#include <array>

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
// "motor A" to "motor D" as the letter, which the program then uses.
QString KOBRIX_Menu_Motor();
// A direction word as its command code: 0 off, 1 forward, 2 backward,
// 3 reverse, 4 on.
QString KOBRIX_Menu_MotorDirection();

// An extension value inside an expression ("on", "off", a pin, an I2C result
// byte, the EEPROM data byte, the infrared result) as an operand, its reading
// lines written first; empty when the leaf is none of them. The I2C reporter
// also reads its result name.
QString KOBRIX_Variables(const QString& leaf);

// The byte of the last EEPROM value read, reserved on first use.
QString KOBRIX_EepromDataLoc();
// The byte of the last infrared code received, reserved on first use.
QString KOBRIX_IrInLoc();

// One extension block, its opcode the current token: the name is the part of
// the opcode after its first point. Each handler reads the block's arguments
// and leaves the block's closing "]" as the current token.
void KOBRIX_Statement(const QString& name);

// Handlers of the blocks that switch pins, sound, set up sensors and the I2C
// bus, use the data EEPROM and reset the pins.
void KOBRIX_outputOn();
void KOBRIX_outputOff();
void KOBRIX_outputToggle();
void KOBRIX_outputOnFor();
void KOBRIX_playSound();
void KOBRIX_setupSensor();
void KOBRIX_eepromWrite();
void KOBRIX_eepromRead();
void KOBRIX_setupI2C();
void KOBRIX_reset_master();
// Handlers of the motor blocks: each passes a command code in the
// statement's first temporary to the motor's subroutine.
void KOBRIX_motorOn();
void KOBRIX_motorOff();
void KOBRIX_motorOnFor();
void KOBRIX_setMotorDirection();
// The subroutine UpdateMotor and the letter, when a block names that motor.
void KOBRIX_UpdateMotor(const QString& letter);
// Once, where the program starts at power-on, every motor state byte is
// cleared (stopped, forward), so that the first motor block does not run a
// motor in whatever direction the RAM held, and no broadcast later forgets a
// motor's direction. Called once the motor subroutines are written.
void KOBRIX_ClearMotorStates();
// A text or a value on line 1 or 2 of a serial LCD.
void KOBRIX_lcdOutput();
// The LCD positions a text fills: 20 entries, each a byte of the text (a
// byte written after a backslash plus 256), or a blank past its end.
inline constexpr int LCD_WIDTH = 20;
std::array<int, LCD_WIDTH> KOBRIX_lcdOutput_GetText(const QString& text);
// Waits for an infrared code, plus one when addOne is not 0, and keeps it for
// the infrared result reporter.
void KOBRIX_waitForIrIn(int addOne);
// The user's own line of BASIC, written as it stands.
void KOBRIX_basic();
// A block of another name: reported unless such blocks are to be ignored,
// then skipped with a comment line.
void KOBRIX_Unknown();
void KOBRIX_Ignore();

}  // namespace Kobrix
