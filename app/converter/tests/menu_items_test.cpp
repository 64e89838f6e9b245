/*
 * Turns the text of a saved "menus" object into lookup tables and checks what pin set-up makes of
 * them. Menu_AddItem fills menus and dForeignSensorToEnglish, and Menu_ConfigurePin then looks a
 * pin up there and writes its set-up line or reports a refusal. For an analogue pin the line is
 * that of Menu_AdcSetup, which turns the pin's place in a channel list into a register bit. The
 * tables, the current word and the written lines are global state, so tests that loop over rows
 * reset it first. The model must be chosen with inTask before analogue lines are asked for.
 */
#include "converter/menu_items.h"

#include "generator_fixture.h"

#include <utility>
#include <vector>

namespace {

using namespace MenuItems;

class Menus : public GeneratorTest {
protected:
  // Reads the members of a saved "menus" object, one Menu_AddItem each.
  void read(const QByteArray& members) {
    // Makes the first word current, which is what Menu_AddItem and the loop condition rely on.
    tokens(members);
    // An empty word is the end of the text. The abort check ends the loop after a malformed
    // member, where the current word need not be empty. Nothing here steps over the comma between
    // members, so Menu_AddItem has to.
    while (!Token::w.isEmpty() && !Token::abort)
      Menu_AddItem();
  }
};

// A list is kept as one string, its items trimmed and joined with a bar: " C.2 " is stored as C.2.
// An empty list makes no entry at all.
TEST_F(Menus, SavedMenusAreItemListsByName) {
  read(
      "\"kobrixType\": [\"KOBRIX-5T\"], \"inputPin\": [\"C.1\", \" C.2 \", \"B.0\"],\n"
      "\"motor\": [\"A\", \"B\"], \"empty\": []");
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(menus.value("kobrixType"), "KOBRIX-5T");
  EXPECT_EQ(menus.value("inputPin"), "C.1|C.2|B.0");
  EXPECT_EQ(menus.value("motor"), "A|B");
  EXPECT_FALSE(menus.hasKey("empty"));
  EXPECT_TRUE(Token::w.isEmpty());
}

// Case is ignored in the menu's name as well as in the item, so INPUTPIN finds inputPin.
TEST_F(Menus, ContainsIgnoresCaseAndBlanks) {
  read("\"inputPin\": [\"C.1\", \"B.0 \"]");
  EXPECT_TRUE(Menu_Contains("inputPin", "c.1"));
  EXPECT_TRUE(Menu_Contains("INPUTPIN", "B.0"));
  EXPECT_FALSE(Menu_Contains("inputPin", "C.2"));
  EXPECT_FALSE(Menu_Contains("outputPin", "C.1"));  // an absent menu holds nothing
}

// The empty list leaves no key behind, so the second motor is not taken for a duplicate.
TEST_F(Menus, AnEmptyMenuLeavesRoomForALaterOne) {
  read("\"motor\": [], \"motor\": [\"A\"]");
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(menus.value("motor"), "A");
}

TEST_F(Menus, AMenuSavedTwiceKeepsTheFirst) {
  read("\"motor\": [\"A\"], \"motor\": [\"B\"]");
  // The current word in the message is the closing bracket: the second list is read to its end
  // before its name is refused.
  EXPECT_EQ(messages(), QStringList{"Duplicate menu item\r\n\r\nmotor\n\n] during MenuDefs "});
  EXPECT_EQ(menus.value("motor"), "A");
}

// A message gives what was expected, then the word found instead, then the step being read. In the
// last row the text has run out, so the word is empty.
TEST_F(Menus, MalformedMenusReportWhatWasExpected) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"\"motor\" [\"A\"]", ": expected\n\n[ during MenuDefs "},
      {"\"motor\": \"A\"", "[ expected\n\n\"A\" during MenuDefs "},
      {"\"motor\": [\"A\", \"B\"", "] expected\n\n during MenuDefs "},
  };
  for (const auto& c : cases) {
    resetAll();
    dialogs.shown.clear();
    read(c.text);
    EXPECT_EQ(messages(), QStringList{c.message}) << c.text;
  }
}

// A pair is split at its first equals sign, so "a=b=c" maps a to b=c, and blanks inside a name are
// kept. An item without the sign is skipped silently.
TEST_F(Menus, TranslatedPairs) {
  read(
      "\"language\": [\"French\"],\n"
      "\"translated\": [\"sortie=output\", \"sortie=switch\", \"a=b=c\", \"nothing\", \"ligne "
      "1=line1\"]");
  EXPECT_EQ(menus.value("language"), "French");
  EXPECT_EQ(dForeignSensorToEnglish.value("sortie"), "output");  // the first pair wins
  EXPECT_EQ(dForeignSensorToEnglish.value("a"), "b=c");
  EXPECT_EQ(dForeignSensorToEnglish.value("ligne 1"), "line1");
  EXPECT_FALSE(dForeignSensorToEnglish.hasKey("nothing"));
  EXPECT_EQ(dForeignSensorToEnglish.count(), 3);
}

// Both tables must be emptied together. As the first entry wins, a translation left from an
// earlier load would beat the new one.
TEST_F(Menus, InitEmptiesBothTables) {
  read("\"translated\": [\"x=y\"]");
  Menu_Init();
  EXPECT_FALSE(menus.hasKey("translated"));
  EXPECT_FALSE(dForeignSensorToEnglish.hasKey("x"));
}

// Sensor asks for a pin that passes both the input and the output check, where the sensor menu
// stands in for the output menu: C.3 passes, C.1 fails as output and C.4 as input. Analogue and
// Touch both ask for adcPin, but Touch writes no line.
TEST_F(Menus, PinChecksWriteTheSetUpLineOrSayWhy) {
  struct Case {
    const char* pin;
    const char* kind;
    QStringList lines;
    const char* message;
  };
  const Case cases[] = {
      {"C.1", "Input", {"  Input C.1"}, nullptr},
      {"C.4", "Input", {}, "Pin C.4 cannot be used for switch\n\n\"tok\" during Input "},
      {"C.4", "Output", {"  Output C.4"}, nullptr},
      {"C.1", "Output", {}, "Pin C.1 cannot be used for switch\n\n\"tok\" during Output "},
      {"C.2", "Sensor", {"  Input C.2"}, nullptr},  // input and output
      {"C.3", "Sensor", {"  Input C.3"}, nullptr},  // input and sensor
      {"C.1", "Sensor", {}, "Pin C.1 cannot be used for switch\n\n\"tok\" during Output "},
      {"C.4", "Sensor", {}, "Pin C.4 cannot be used for switch\n\n\"tok\" during Input "},
      {"B.1", "Analogue", {"  adcSetup = adcSetup | $0400 ; B.1 = ADC10"}, nullptr},
      {"C.1", "Analogue", {}, "Pin C.1 cannot be used for switch\n\n\"tok\" during Analogue "},
      {"B.1", "Touch", {}, nullptr},
      {"C.1", "Touch", {}, "Pin C.1 cannot be used for switch\n\n\"tok\" during Touch "},
  };
  for (const auto& c : cases) {
    resetAll();
    dialogs.shown.clear();
    read(
        "\"inputPin\": [\"C.1\", \"C.2\", \"C.3\"], \"outputPin\": [\"C.2\", \"C.4\"],\n"
        "\"sensorPin\": [\"C.3\"], \"adcPin\": [\"B.1\"]");
    inTask("KOBRIX-5T");
    // Loaded after the menus have been read, so that a report has a known current word to quote.
    tokens("\"tok\"");
    // The type stays "switch" in all rows because it merely appears in the message; the kind
    // selects the check.
    Menu_ConfigurePin(c.pin, "switch", c.kind);
    // The lines before the error report's own.
    const QStringList written = c.message ? lines().mid(0, lines().indexOf(QString())) : lines();
    EXPECT_EQ(written, c.lines) << c.pin << " " << c.kind;
    EXPECT_EQ(messages(), c.message ? QStringList{c.message} : QStringList())
        << c.pin << " " << c.kind;
  }
}

// A menu that was not saved counts as empty, so the pin is refused rather than let through.
TEST_F(Menus, WithoutSavedMenusNoPinCanBeSetUp) {
  inTask("KOBRIX-4T");
  Menu_ConfigurePin("B.0", "output", "Output");
  EXPECT_EQ(messages(), QStringList{"Pin B.0 cannot be used for output\n\n during Output "});
}

struct Channels {
  std::vector<const char*> models;
  // A pin and the full line expected for it, indent included.
  std::vector<std::pair<const char*, const char*>> lines;
};

// The channel number selects the bit: ADC10 is $0400, bit 10. From ADC16 on, the count restarts in
// adcSetup2, so ADC17 is $0002 there and ADC27 is $0800. The 1W writes two-digit masks, and its
// C.4 and B.4 share channel 4, $10.
TEST_F(Menus, AnalogueSetUpForEachBuiltInList) {
  const Channels cases[] = {
      {{"KOBRIX-1W"},
       {{"C.1", "  adcSetup = adcSetup | $02 ; C.1 = ADC1"},
        {"C.2", "  adcSetup = adcSetup | $04 ; C.2 = ADC2"},
        {"C.4", "  adcSetup = adcSetup | $10 ; C.4 = ADC4"},
        {"B.1", "  adcSetup = adcSetup | $02 ; B.1 = ADC1"},
        {"B.2", "  adcSetup = adcSetup | $04 ; B.2 = ADC2"},
        {"B.4", "  adcSetup = adcSetup | $10 ; B.4 = ADC4"}}},
      {{"KOBRIX-4T"},
       {{"B.0", "  adcSetup = adcSetup | $0002 ; B.0 = ADC1"},
        {"B.1", "  adcSetup = adcSetup | $0004 ; B.1 = ADC2"},
        {"C.7", "  adcSetup = adcSetup | $0008 ; C.7 = ADC3"},
        {"B.2", "  adcSetup = adcSetup | $0010 ; B.2 = ADC4"},
        {"B.3", "  adcSetup = adcSetup | $0020 ; B.3 = ADC5"},
        {"B.4", "  adcSetup = adcSetup | $0040 ; B.4 = ADC6"},
        {"C.3", "  adcSetup = adcSetup | $0080 ; C.3 = ADC7"},
        {"C.2", "  adcSetup = adcSetup | $0100 ; C.2 = ADC8"},
        {"C.1", "  adcSetup = adcSetup | $0200 ; C.1 = ADC9"},
        {"B.5", "  adcSetup = adcSetup | $0400 ; B.5 = ADC10"},
        {"B.6", "  adcSetup = adcSetup | $0800 ; B.6 = ADC11"}}},
      {{"KOBRIX-5T", "KOBRIX-6T"},
       {{"A.0", "  adcSetup = adcSetup | $0001 ; A.0 = ADC0"},
        {"A.1", "  adcSetup = adcSetup | $0002 ; A.1 = ADC1"},
        {"A.2", "  adcSetup = adcSetup | $0004 ; A.2 = ADC2"},
        {"A.3", "  adcSetup = adcSetup | $0008 ; A.3 = ADC3"},
        {"C.3", "  adcSetup = adcSetup | $0010 ; C.3 = ADC4"},
        {"B.2", "  adcSetup = adcSetup | $0100 ; B.2 = ADC8"},
        {"B.3", "  adcSetup = adcSetup | $0200 ; B.3 = ADC9"},
        {"B.1", "  adcSetup = adcSetup | $0400 ; B.1 = ADC10"},
        {"B.4", "  adcSetup = adcSetup | $0800 ; B.4 = ADC11"},
        {"B.0", "  adcSetup = adcSetup | $1000 ; B.0 = ADC12"},
        {"B.5", "  adcSetup = adcSetup | $2000 ; B.5 = ADC13"},
        {"C.2", "  adcSetup = adcSetup | $4000 ; C.2 = ADC14"},
        {"C.4", "  adcSetup2 = adcSetup2 | $0001 ; C.4 = ADC16"},
        {"C.5", "  adcSetup2 = adcSetup2 | $0002 ; C.5 = ADC17"},
        {"C.6", "  adcSetup2 = adcSetup2 | $0004 ; C.6 = ADC18"},
        {"C.7", "  adcSetup2 = adcSetup2 | $0008 ; C.7 = ADC19"}}},
      {{"KOBRIX-6T"},
       {{"A.5", "  adcSetup = adcSetup | $0020 ; A.5 = ADC5"},
        {"A.6", "  adcSetup = adcSetup | $0040 ; A.6 = ADC6"},
        {"A.7", "  adcSetup = adcSetup | $0080 ; A.7 = ADC7"},
        {"D.0", "  adcSetup2 = adcSetup2 | $0010 ; D.0 = ADC20"},
        {"D.1", "  adcSetup2 = adcSetup2 | $0020 ; D.1 = ADC21"},
        {"D.2", "  adcSetup2 = adcSetup2 | $0040 ; D.2 = ADC22"},
        {"D.3", "  adcSetup2 = adcSetup2 | $0080 ; D.3 = ADC23"},
        {"D.4", "  adcSetup2 = adcSetup2 | $0100 ; D.4 = ADC24"},
        {"D.5", "  adcSetup2 = adcSetup2 | $0200 ; D.5 = ADC25"},
        {"D.6", "  adcSetup2 = adcSetup2 | $0400 ; D.6 = ADC26"},
        {"D.7", "  adcSetup2 = adcSetup2 | $0800 ; D.7 = ADC27"}}},
      {{"KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W"},
       {{"B.0", "  adcSetup = adcSetup | $0001 ; B.0 = ADC0"},
        {"B.1", "  adcSetup = adcSetup | $0002 ; B.1 = ADC1"},
        {"B.2", "  adcSetup = adcSetup | $0004 ; B.2 = ADC2"},
        {"B.3", "  adcSetup = adcSetup | $0008 ; B.3 = ADC3"},
        {"B.4", "  adcSetup = adcSetup | $0010 ; B.4 = ADC4"},
        {"B.5", "  adcSetup = adcSetup | $0020 ; B.5 = ADC5"},
        {"B.6", "  adcSetup = adcSetup | $0040 ; B.6 = ADC6"},
        {"B.7", "  adcSetup = adcSetup | $0080 ; B.7 = ADC7"},
        {"C.0", "  adcSetup = adcSetup | $0100 ; C.0 = ADC8"},
        {"C.1", "  adcSetup = adcSetup | $0200 ; C.1 = ADC9"},
        {"C.2", "  adcSetup = adcSetup | $0400 ; C.2 = ADC10"},
        {"C.3", "  adcSetup = adcSetup | $0800 ; C.3 = ADC11"},
        {"C.4", "  adcSetup = adcSetup | $1000 ; C.4 = ADC12"},
        {"C.5", "  adcSetup = adcSetup | $2000 ; C.5 = ADC13"},
        {"C.6", "  adcSetup = adcSetup | $4000 ; C.6 = ADC14"},
        {"C.7", "  adcSetup = adcSetup | $8000 ; C.7 = ADC15"}}},
  };
  for (const auto& c : cases) {
    for (const char* model : c.models) {
      for (const auto& [pin, line] : c.lines) {
        resetAll();
        inTask(model);
        Menu_AdcSetup(pin);
        EXPECT_EQ(lines(), QStringList{line}) << model << " " << pin;
        Menu_AdcSetup(QString(pin).toLower());  // pins compare without regard to case
        // Asking twice writes twice; a pin already set up is not remembered here.
        EXPECT_EQ(lines().size(), 2) << model << " " << pin;
      }
    }
  }
  EXPECT_TRUE(messages().isEmpty());
}

// The lists belong to the models: A.5 has a channel on the 6T but none on the 5T. An empty pin
// name is refused like an unknown one.
TEST_F(Menus, PinsWithoutAChannel) {
  struct Case {
    const char* model;
    const char* pin;
  };
  for (const Case c : {Case{"KOBRIX-1W", "C.0"}, Case{"KOBRIX-4T", "C.0"}, Case{"KOBRIX-5T", "A.5"},
                       Case{"KOBRIX-6T", "B.6"}, Case{"KOBRIX-3W", "A.0"}, Case{"KOBRIX-3W", ""}}) {
    resetAll();
    dialogs.shown.clear();
    inTask(c.model);
    Menu_AdcSetup(c.pin);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Cannot configure analogue input on pin %1").arg(c.pin)})
        << c.model << " " << c.pin;
    EXPECT_FALSE(lines().contains(QStringLiteral("ADC"))) << c.model;
  }
}

// The place in the saved list, counted from 0, is the channel, and the dashes hold the places
// between. D.7 at 1 gives $0002 in adcSetup; A.0 at 17 gives bit 1 of adcSetup2. The built-in list
// would make them ADC27 and ADC0.
TEST_F(Menus, ASavedChannelListOverridesTheBuiltInOne) {
  read(
      "\"adcChannels\": [\"---\", \"D.7\", \"---\", \"---\", \"---\", \"---\", \"---\", \"---\", "
      "\"---\", \"---\",\n"
      "\"---\", \"---\", \"---\", \"---\", \"---\", \"---\", \"---\", \"A.0\"]");
  inTask("KOBRIX-6T");
  Menu_AdcSetup("D.7");
  Menu_AdcSetup("A.0");
  EXPECT_EQ(lines(), (QStringList{"  adcSetup = adcSetup | $0002 ; D.7 = ADC1",
                                  "  adcSetup2 = adcSetup2 | $0002 ; A.0 = ADC17"}));
}

}  // namespace
