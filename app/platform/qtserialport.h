/*
 * Puts a QSerialPort behind the SerialPort interface, keeping the chosen rate outside the port so
 * that it can be set before open() applies it.
 */
#pragma once
#include "platform/serialport.h"

#include <QSerialPort>

namespace platform {

class QtSerialPort : public SerialPort {
  Q_OBJECT
public:
  explicit QtSerialPort(QObject* parent = nullptr);

  void setDevicePath(const QString& path) override;
  void setBaudCode(int code) override;
  bool open() override;
  void close() override;
  bool isOpen() const override;
  void write(const QByteArray& bytes) override;
  void setBreak(bool on) override;
  QByteArray read() override;

private:
  QSerialPort port_;
  // In baud, not a rate code.
  int rate_ = 9600;
};

}  // namespace platform
