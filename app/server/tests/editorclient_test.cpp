// The poll reply as the Scratch 2 editor's extension client reads it: the body split on
// line feeds, each line on white space; "_problem" and "_success" keep the rest of the
// line after exactly one blank, "_busy" every number after it, and any other line the
// first value after its name.
#include "servertest.h"

#include "devicestate/devicestate.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "testfolders.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

using namespace HandleScratch;

namespace {

// What one poll tells the editor. A name that came twice would keep its last value, so the size of
// values counts distinct names.
struct EditorView {
  QMap<QString, QString> values;
  QList<int> busy;
  QString problem, success;
};

EditorView ReadAsTheEditor(const QByteArray& reply) {
  EditorView view;
  // The body starts after the blank line that ends the head. Latin-1 turns each byte into one
  // character, as the reply's charset demands.
  const QString body = QString::fromLatin1(reply.mid(reply.indexOf("\r\n\r\n") + 4));
  // Each line keeps its CR here; splitting on white space or trimming removes it below.
  for (const QString& line : body.split(u'\n')) {
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
    const QString name = words.value(0);
    if (name == u"_problem")
      view.problem = line.mid(9).trimmed();
    else if (name == u"_success")
      view.success = line.mid(9).trimmed();
    else if (name == u"_busy") {
      // The CR at the end leaves an empty last word, which toInt would otherwise report as
      // identifier 0.
      for (const QString& word : words.mid(1))
        if (!word.isEmpty())
          view.busy << word.toInt();
    } else if (!name.isEmpty())
      view.values[name] = words.value(1);
  }
  return view;
}

}  // namespace

TEST_F(ServerTest, EditorReadsEveryValueOfThePoll) {
  // With the link down the poll would hold only its _problem line.
  ComLink_Utility::flgComPortLinkEstablished = true;
  ComLink_Utility::sensorData[9] = 1023;
  // Any name but "None" brings in the six I2C lines; index 3 of the results is reported as
  // result4.
  i2cSensorName = QStringLiteral("Nunchuck B");
  i2cResult[3] = -17;
  eepromData = 200;
  // Neither command is finished, as no chip answers, so both identifiers must show as busy, in the
  // order sent.
  Ask({"/eepromRead/12/3", "/waitforIrIn/15/B.0"});
  const EditorView view = ReadAsTheEditor(Ask("/poll"));
  EXPECT_EQ(view.values.value("C.1"), "1023");
  EXPECT_EQ(view.values.value("B.0"), "0");
  EXPECT_EQ(view.values.value("readI2C/result4"), "-17");
  EXPECT_EQ(view.values.value("eepromData"), "200");
  EXPECT_EQ(view.values.value("irinResult"), "0");
  // 32 pins, irinResult, six I2C results and eepromData make 40 names.
  EXPECT_EQ(view.values.size(), 32 + 1 + 6 + 1);
  EXPECT_EQ(view.busy, (QList<int>{12, 15}));
  EXPECT_EQ(view.success, "KOBRIX Connected");
  EXPECT_EQ(view.problem, "");
}

TEST_F(ServerTest, IdentifiersThatWouldBreakTheReplyAreRefused) {
  ComLink_Utility::flgComPortLinkEstablished = true;
  // The bad identifiers hold a blank, a line break, a tab, a zero character and a no-break space.
  // The second would add a _success line of its own to the poll; the last request is a valid one,
  // to show that the others do not stop it.
  Ask({"/eepromRead/1%202/3", "/outputOnFor/3%0D%0A_success%20x/B.1/1",
       "/waitforIrIn/4%09/C.0", "/playSound/%00/60/50/B.4", "/motorOnFor/5%C2%A0/motor%20A/1",
       "/eepromRead/7/3"});
  EXPECT_EQ(App::sBusy, QStringLiteral(" 7"));
  // A refused identifier also keeps the command itself from running: no H, S or i packet is
  // queued.
  EXPECT_EQ(Queued(), ">g,3,0|");
  EXPECT_EQ(ReadAsTheEditor(Ask("/poll")).busy, QList<int>{7});
}

TEST_F(ServerTest, EditorShowsTheLinkStateInTheUsersLanguage) {
  TestFolders folders;
  QFile::copy(QStringLiteral(FIXTURES_DIR "/Servish.po"), folders.path("languages/Servish.po"));
  Foreign::SetLanguage(QStringLiteral("Servish"));
  const QByteArray down = Ask("/poll");
  ComLink_Utility::flgComPortLinkEstablished = true;
  const QByteArray up = Ask("/poll");
  // Back to the default language before the checks, so that the setting does not carry over into
  // other tests.
  Foreign::SetLanguage(QString());
  // ISO-8859-1 on the wire: one byte for the accented letter, counted in the length.
  EXPECT_EQ(Str(down), Str(Reply("_problem Le module BRQ ne communique pas avec KOBRIX\r\n")));
  EXPECT_EQ(ReadAsTheEditor(up).success, QStringLiteral("KOBRIX connect\u00e9"));
  EXPECT_NE(up.indexOf("\r\n_success KOBRIX connect\xe9\r\n"), -1);
}

TEST_F(ServerTest, MenuWordsInTheUsersLanguageAreTurnedBackIntoEnglish) {
  TestFolders folders;
  QFile::copy(QStringLiteral(FIXTURES_DIR "/Servish.po"), folders.path("languages/Servish.po"));
  Foreign::SetLanguage(QStringLiteral("Servish"));
  // The leading reset_all makes the pin levels unknown, so the motor command must send both of its
  // pins, L for 2 and H for 3.
  Ask({"/reset_all", "/setupSensor/A.0/analogique", "/setMotorDirection/moteur%20B/inverser",
       "/setupI2C/Manette%20A", "/lcdOutput/B.7/ligne%202/%C3%A9"});
  Foreign::SetLanguage(QString());
  EXPECT_EQ(Queued(), ">X,0,0|>R,0,0|>a,16,163|>L,2,0|>H,3,0|>s,164,0|>b,2,16384|"
                      ">D,7,49347|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|"
                      ">D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|"
                      ">D,7,32|>D,7,32|>D,7,32|>D,7,32|");
  // The sensor is remembered by its English name, the form in which poll compares it with "None"
  // and "LastTime".
  EXPECT_EQ(i2cSensorName, QStringLiteral("Nunchuck A"));
  EXPECT_EQ(ComLink_Utility::sensorType[16], 163);
}
