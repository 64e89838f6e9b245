// The simulated communicator on its own, for trying the application by hand: prints the
// device to connect to and every packet received. While nobody talks to it, it greets
// once a second, as a chip that has just started would.
//   commsim [model]     model code, 4W when none is given
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "commsim.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  CommSim sim(args.size() > 1 ? args[1] : QStringLiteral("4W"));
  QTextStream out(stdout);
  if (!sim.ok()) {
    QTextStream(stderr) << "commsim: cannot open a pseudo-terminal\n";
    return 1;
  }
  out << "Communicator " << sim.model << " on " << sim.devicePath() << Qt::endl;
  qsizetype heard = 0;
  QObject::connect(&sim, &CommSim::packetReceived,
                   [&](const QString& packet) { out << packet << Qt::endl; });
  QTimer greet;
  QObject::connect(&greet, &QTimer::timeout, [&] {
    if (sim.packets.size() == heard)
      sim.announce();
    heard = sim.packets.size();
  });
  greet.start(1000);
  return app.exec();
}
