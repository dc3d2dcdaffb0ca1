#pragma once

// Reading back what was printed to PDF with the poppler tools: the files
// handed to them and the text of each page.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestPdf {

// What `program` printed; empty when it failed or did not end within 20 s.
inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// `pdf` in a file of its own, kept until the test ends.
inline QString saved(const QByteArray &pdf)
{
    static QTemporaryDir dir;
    static int n = 0;
    const QString name = dir.filePath(QStringLiteral("printed%1.pdf").arg(++n));
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    return name;
}

// The text of each page of `file` in the order it is drawn, its words on
// one line.
inline QStringList pagesText(const QString &file)
{
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &p : pages)
        p = p.simplified();
    return pages;
}

inline QStringList pagesText(const QByteArray &pdf)
{
    return pagesText(saved(pdf));
}

} // namespace TestPdf
