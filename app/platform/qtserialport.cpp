#include "platform/qtserialport.h"

namespace platform {

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
  connect(&port_, &QSerialPort::readyRead, this, &SerialPort::dataAvailable);
}

void QtSerialPort::setDevicePath(const QString& path) { port_.setPortName(path); }

void QtSerialPort::setBaudCode(int code) {
  if (code >= 0 && code < int(kBaudRates.size()))
    rate_ = kBaudRates[code];
  if (port_.isOpen())
    port_.setBaudRate(rate_);
}

bool QtSerialPort::open() {
  if (!port_.open(QIODevice::ReadWrite))
    return false;
  // A port that takes none of the line settings is no use to the link.
  if (!port_.setBaudRate(rate_) || !port_.setDataBits(QSerialPort::Data8) ||
      !port_.setParity(QSerialPort::NoParity) || !port_.setStopBits(QSerialPort::OneStop) ||
      !port_.setFlowControl(QSerialPort::NoFlowControl)) {
    port_.close();
    return false;
  }
  return true;
}

void QtSerialPort::close() {
  if (port_.isOpen())
    port_.close();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

void QtSerialPort::write(const QByteArray& bytes) {
  // Out at once, not when the event loop next runs, so the link's pacing holds.
  if (port_.isOpen()) {
    port_.write(bytes);
    port_.flush();
  }
}

void QtSerialPort::setBreak(bool on) {
  if (port_.isOpen())
    port_.setBreakEnabled(on);
}

QByteArray QtSerialPort::read() { return port_.isOpen() ? port_.readAll() : QByteArray(); }

}  // namespace platform
