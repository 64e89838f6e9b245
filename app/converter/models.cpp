/*
 * Holds the fixed table of chip models and looks a row up by name. The rows are plain constants,
 * so a reference from For stays valid for the whole run.
 */
#include "converter/models.h"

#include "foundations/text.h"

namespace Models {

namespace {

constexpr const char* kFour = "Only four Scratch event blocks allowed for %1";
constexpr const char* kEight = "Only eight Scratch event blocks allowed for %1";
constexpr const char* kOne = "Only one Scratch event block allowed on KOBRIX devices without multi-tasking";
constexpr const char* kPorts = "B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.3 C.4 C.5 C.6 C.7";

}  // namespace

// Values stand in the order of Model's fields. Channel lists need exactly four characters from one
// entry to the next, so a list broken over two literals keeps the blank at the break; without it
// the later pins would get wrong channels. The mask -1 keeps every bit of the channel number,
// while 7 folds entries 4 and 12 of the first row, C.4 and B.4, onto channel 4.
extern const Model kModels[] = {
    {"KOBRIX-1W", true, 4, kFour, 1, 6, "BC", false,
     "--- C.1 C.2 --- C.4 --- --- --- --- B.1 B.2 --- B.4 --- --- ---", 7, 2, false, "kobrix1w"},
    {"KOBRIX-2W", true, 8, kEight, 1, 6, "BC", false, kPorts, -1, 4, false, "kobrix2w"},
    {"KOBRIX-3W", true, 8, kEight, 1, 6, "BC", false, kPorts, -1, 4, false, "kobrix3w"},
    {"KOBRIX-4W", true, 8, kEight, 1, 6, "BC", false, kPorts, -1, 4, false, "kobrix4w"},
    {"KOBRIX-4T", false, 1, kOne, 0, 1, "BCAD", false,
     "--- B.0 B.1 C.7 B.2 B.3 B.4 C.3 C.2 C.1 B.5 B.6 --- --- --- ---", -1, 4, true, "kobrix4t"},
    {"KOBRIX-5T", false, 1, kOne, 0, 1, "BCAD", true,
     "A.0 A.1 A.2 A.3 C.3 --- --- --- B.2 B.3 B.1 B.4 B.0 B.5 C.2 --- C.4 C.5 C.6 C.7 --- --- --- "
     "--- --- --- --- --- --- --- --- ---",
     -1, 4, true, "kobrix5t"},
    {"KOBRIX-6T", false, 1, kOne, 0, 1, "BCAD", true,
     "A.0 A.1 A.2 A.3 C.3 A.5 A.6 A.7 B.2 B.3 B.1 B.4 B.0 B.5 C.2 --- C.4 C.5 C.6 C.7 D.0 D.1 D.2 "
     "D.3 D.4 D.5 D.6 D.7 --- --- --- ---",
     -1, 4, true, "kobrix5t"},
};
// Taken from the table itself, so a new row needs no change here.
extern const int kModelCount = int(std::size(kModels));

const Model& For(const QString& name) {
  // An empty or unknown name ends here, so callers get a usable row and no null.
  static constexpr Model none = {"", false, 1, kOne, 0, 1, "BCAD", false, kPorts, -1, 4, true, ""};
  for (const Model& m : kModels)
    if (Text::same(name, QLatin1String(m.name)))
      return m;
  return none;
}

}  // namespace Models
