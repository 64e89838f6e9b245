#pragma once
// The serial port control of the device link: pointed at a device path, given a rate
// code, opened, written, read, and able to hold a break on the line. The real one is a
// QSerialPort at 8 data bits, no parity, 1 stop bit, no flow control; tests use a fake
// that records what is written and every break call (a pseudo-terminal carries none).
#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

namespace platform {

// The control's rate codes: code k stands for kBaudRates[k].
inline constexpr std::array<int, 16> kBaudRates = {300,   600,   1200,  1800,  2400,  3600,
                                                   4800,  7200,  9600,  14400, 19200, 28800,
                                                   38400, 57600, 115200, 230400};

class SerialPort : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  virtual void setDevicePath(const QString& path) = 0;
  virtual void setBaudCode(int code) = 0;
  virtual bool open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual void write(const QByteArray& bytes) = 0;
  virtual void setBreak(bool on) = 0;
  // What has arrived and not been read yet; empty when nothing waits.
  virtual QByteArray read() = 0;

signals:
  void dataAvailable();
};

}  // namespace platform
