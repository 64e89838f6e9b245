#pragma once

#include <QString>

// What the converter needs to know of each chip model it writes programs for,
// one row a model, as the compilers' profiles are one row a build: adding a
// model is adding a row.
namespace Models {

struct Model {
  const char* name;          // "KOBRIX-3W"
  // Runs several tasks (the W series): a task per event script, broadcasts,
  // sticky sections and the start stub's Start0 labels.
  bool multitasking;
  int tasks;                 // event scripts it runs
  const char* tooManyTasks;  // the first error of one more (%1: the model's name)
  // The system words s_w<n> the converter may use as temporaries.
  int firstTemporary, lastTemporary;
  const char* resetPorts;    // the ports the reset block clears, a letter each
  bool resetAdcSetup2;       // the reset block also clears the second set-up register
  // Where a project carries no "adcChannels" menu: entry k, three characters
  // wide, names the pin of analogue channel k ("---": none).
  const char* adcChannels;
  int adcChannelMask;        // the channel number's bits the set-up register counts
  int adcMaskDigits;         // hexadecimal digits of a set-up register's mask
  bool secondAdcRegister;    // channels from 16 on are set up in adcSetup2
  const char* compiler;      // the compiler that takes its programs, whose words it keeps
};

// The model's row (any letter case); for any other name, a row of no model:
// one task, as on a chip without multi-tasking, and no compiler.
const Model& For(const QString& name);

// Every model, in the order of the chip model list.
extern const Model kModels[];
extern const int kModelCount;

}  // namespace Models
