#include "data/settingpaths.h"

#include <QDir>
#include <QFileInfo>

namespace Kovri {

namespace {

QString cleanFolder(const QString &folder)
{
    // Files of the Windows program write "\" between folders.
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

// `path` relative to `base` when it lies in it, else a null string.
QString relativeInside(const QString &base, const QString &path)
{
    if (path == base)
        return QStringLiteral(".");
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (path.startsWith(prefix))
        return path.mid(prefix.size());
    return QString();
}

} // namespace

QString settingPathFromStored(const QString &programFolder, const QString &stored)
{
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return QString();
    const QString path = cleanFolder(value);
    if (QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(cleanFolder(programFolder) + QLatin1Char('/') + path);
}

QString storedSettingPath(const QString &programFolder, const QString &path)
{
    const QString absolute = settingPathFromStored(programFolder, path);
    if (absolute.isEmpty())
        return QString();
    const QString base = cleanFolder(programFolder);
    QString relative = relativeInside(base, absolute);
    // The same folders reached through a symbolic link count as inside too.
    if (relative.isNull()) {
        const QString realBase = QFileInfo(base).canonicalFilePath();
        const QString realPath = QFileInfo(absolute).canonicalFilePath();
        if (!realBase.isEmpty() && !realPath.isEmpty())
            relative = relativeInside(realBase, realPath);
    }
    return relative.isNull() ? absolute : relative;
}

} // namespace Kovri
