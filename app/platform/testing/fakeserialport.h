#pragma once
// A serial port for tests: records the device path, rate code, every write and every
// break call, and delivers text given to it as if the chip had sent it.
#include "platform/serialport.h"

#include <QList>

namespace platform::testing {

class FakeSerialPort : public SerialPort {
  Q_OBJECT
public:
  using SerialPort::SerialPort;

  bool opens = true;  // whether open() succeeds
  QString devicePath;
  int baudCode = -1;
  QByteArray written;
  QList<bool> breakCalls;  // each setBreak, in order
  bool breakOn = false;

  // Queues bytes as received and raises dataAvailable.
  void receive(const QByteArray& bytes);

  void setDevicePath(const QString& path) override { devicePath = path; }
  void setBaudCode(int code) override { baudCode = code; }
  bool open() override { return open_ = opens; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  void write(const QByteArray& bytes) override { written += bytes; }
  void setBreak(bool on) override;
  QByteArray read() override;

private:
  bool open_ = false;
  QByteArray pending_;
};

}  // namespace platform::testing
