// Typesets the user guide from its Markdown source into a PDF file on A4 pages.
// Usage: make_guide SOURCE.md OUTPUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_guide SOURCE.md OUTPUT.pdf\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument guide;
  guide.setMarkdown(QString::fromUtf8(source.readAll()));
  QFont font = guide.defaultFont();
  font.setPointSize(11);
  guide.setDefaultFont(font);

  // Written whole or not at all: a failed run leaves no half document behind.
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "make_guide: cannot write %s\n", argv[2]);
    return 1;
  }
  {
    QPdfWriter pdf(&out);
    pdf.setTitle(QStringLiteral("MacBRQ: Scratch to KOBRIX"));
    pdf.setCreator(QStringLiteral("MacBRQ"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    guide.print(&pdf);
  }
  if (!out.commit()) {
    std::fprintf(stderr, "make_guide: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
