// Converts the first frame of <source>/<n>.gif to <destination>/<n>.png for n in [first, last].
// A missing or unreadable source is reported and skipped; the exit status is 0 unless the
// destination cannot be created.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: GifFirstFrame <source folder> <destination folder> <first> <last>\n");
    return 2;
  }
  const QDir source(args[1]);
  const QDir destination(args[2]);
  bool firstOk = false;
  bool lastOk = false;
  const int first = args[3].toInt(&firstOk);
  const int last = args[4].toInt(&lastOk);
  if (!firstOk || !lastOk || first < 0 || last < first || last - first > 100000) {
    std::fprintf(stderr, "GifFirstFrame: bad range %s..%s\n", qPrintable(args[3]), qPrintable(args[4]));
    return 2;
  }
  if (!QDir().mkpath(destination.absolutePath())) {
    std::fprintf(stderr, "GifFirstFrame: cannot create %s\n", qPrintable(destination.absolutePath()));
    return 1;
  }
  int written = 0;
  int skipped = 0;
  for (int n = first; n <= last; ++n) {
    const QString from = source.filePath(QString::number(n) + QStringLiteral(".gif"));
    const QString to = destination.filePath(QString::number(n) + QStringLiteral(".png"));
    if (!QFileInfo::exists(from)) {
      ++skipped;
      continue;
    }
    QImageReader reader(from);
    const QImage frame = reader.read();
    if (frame.isNull() || !frame.convertToFormat(QImage::Format_ARGB32).save(to, "PNG")) {
      std::fprintf(stderr, "GifFirstFrame: skipped %s (%s)\n", qPrintable(from),
                   qPrintable(reader.errorString()));
      ++skipped;
      continue;
    }
    ++written;
  }
  std::printf("GifFirstFrame: %d written, %d skipped into %s\n", written, skipped,
              qPrintable(destination.absolutePath()));
  return 0;
}
