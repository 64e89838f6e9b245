// The start every sb2bas run pays before it reads a byte: a program linked as sb2bas is,
// loading QtCore and libzip, that makes its application object and exits.
#include <QCoreApplication>

#include <zip.h>

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  return zip_libzip_version() ? 0 : 1;
}
