#pragma once

#include "foundations/text.h"

#include <QString>

// The extension menus saved in a project: they tell which chip model the
// project was made for, which pins serve which use, which analogue channel
// each pin has, and which translated menu word stands for which English word.
// Read in the first pass; pins are checked and set up in the second.
namespace MenuItems {

// Menu name to its items, joined by "|".
inline Text::Dictionary menus;
// A menu word in the user's language to the English word.
inline Text::Dictionary dForeignSensorToEnglish;

void Menu_Init();
// The same, for a test's start.
void Reset();

// Reads one saved menu, its name at the current token, and enters it.
void Menu_AddItem();
// Enters the "foreign=English" pairs of a "|"-joined list; the first pair for
// a word wins.
void Menu_AddTranslated(const QString& items);
bool Menu_Contains(const QString& menu, const QString& item);

// Checks the pin against the menus for a kind ("Input", "Output", "Sensor",
// "Analogue", "Touch") and writes its set-up line; the use names the sensor
// in the error message.
void Menu_ConfigurePin(const QString& pin, const QString& use, const QString& kind);
// The analogue channel set-up line for a pin.
void Menu_AdcSetup(const QString& pin);

}  // namespace MenuItems
