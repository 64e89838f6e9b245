#pragma once
// A simulated chip running the communicator program, on a pseudo-terminal: the link
// opens devicePath() as its serial port. Every packet it receives is logged; each gets
// a reply "[" model keyword data "]" for the chosen model, unless a test asks the
// simulator to withhold, delay, split or garble its replies. Runs on the event thread.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QSocketNotifier;

class CommSim : public QObject {
  Q_OBJECT
public:
  explicit CommSim(const QString& model, QObject* parent = nullptr);
  ~CommSim() override;

  bool ok() const { return master_ >= 0; }
  QString devicePath() const { return path_; }

  QString model;                          // the code in replies, such as 4W
  QStringList packets;                    // every packet received, without its CR
  QString pollData = QStringLiteral("B=0,C=0,A=0,D=0");
  QMap<int, int> readings;                // slot to the value READTEMP/ULTRA/TOUCH report
  int irCode = 255;                       // 0-127 a code; anything else is no code
  QString i2cData = QStringLiteral("0,0,0,0,0,0");
  int eepromValue = 0;
  // Replaces the reply to a packet when set; an empty result sends nothing.
  std::function<QString(const QString& packet)> answer;

  int withhold = 0;      // the next so many packets get no reply; -1: none until a break
  int delayMs = 0;       // each reply waits this long before it is sent
  int splitAt = 0;       // each reply goes out in two writes, cut after this many bytes
  int splitGapMs = 20;   // pause between the two writes
  QByteArray noise;      // sent in front of every reply

  // Unplugged, the chip hears nothing and says nothing; what was sent meanwhile is lost.
  void plug(bool in);
  bool plugged() const { return plugged_; }

  // The chip's greeting when it starts or after a break on the line.
  void announce();
  // The line was held in break: the communicator restarts and announces itself.
  void breakReceived();
  void sendRaw(const QByteArray& bytes);
  // The reply the communicator gives to a packet such as ">h,10,0".
  QString replyTo(const QString& packet) const;

signals:
  void packetReceived(const QString& packet);

private:
  void readMaster();
  void reply(const QString& text);

  int master_ = -1;
  int slave_ = -1;  // held open so the master never sees a hang-up
  QString path_;
  QSocketNotifier* notifier_ = nullptr;
  QByteArray inbox_;
  bool plugged_ = true;
};
