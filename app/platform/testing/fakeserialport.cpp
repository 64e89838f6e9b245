/*
 * Plays the device's side of a serial port: receive() queues bytes and signals, and read() empties
 * the whole queue at once.
 */
#include "platform/testing/fakeserialport.h"

namespace platform::testing {

void FakeSerialPort::receive(const QByteArray& bytes) {
  pending_ += bytes;
  emit dataAvailable();
}

void FakeSerialPort::setBreak(bool on) {
  breakCalls.append(on);
  breakOn = on;
}

QByteArray FakeSerialPort::read() {
  QByteArray out;
  out.swap(pending_);
  return out;
}

}  // namespace platform::testing
