#include "app/windowplacement.h"

#include "data/inifile.h"

#include <algorithm>

namespace Kovri {

namespace {

const QString section = QStringLiteral("window");

bool readInt(const IniFile &ini, const char *key, int *value)
{
    qint64 v = 0;
    if (!IniFile::parseInt(ini.readString(section, QLatin1String(key)), &v) || v < -100000 ||
        v > 100000)
        return false;
    *value = int(v);
    return true;
}

} // namespace

WindowPlacement WindowPlacement::read(const IniFile &ini)
{
    WindowPlacement p;
    int left = 0, top = 0, width = 0, height = 0;
    if (readInt(ini, "left", &left) && readInt(ini, "top", &top) && readInt(ini, "width", &width) &&
        readInt(ini, "height", &height) && width > 0 && height > 0)
        p.normal = QRect(left, top, width, height);
    p.maximized = ini.readBool(section, QStringLiteral("maximized"));
    int page = -1;
    if (readInt(ini, "page", &page) && page >= 0)
        p.page = page;
    return p;
}

void WindowPlacement::write(IniFile &ini) const
{
    // One rewrite of the file at close rather than one per key, and no
    // file that holds half of the placement.
    QVector<IniFile::Entry> entries;
    const auto number = [&entries](const char *key, int value) {
        entries.append({section, QLatin1String(key), QString::number(value)});
    };
    if (normal.isValid()) {
        number("left", normal.left());
        number("top", normal.top());
        number("width", normal.width());
        number("height", normal.height());
    }
    entries.append(IniFile::flag(section, QStringLiteral("maximized"), maximized));
    if (page >= 0)
        number("page", page);
    ini.writeStrings(entries);
}

QRect placeWithin(const QRect &saved, const QRect &available, const QSize &minimum)
{
    if (!saved.isValid() || !available.isValid())
        return saved;
    const int width = std::max(std::min(saved.width(), available.width()), minimum.width());
    const int height = std::max(std::min(saved.height(), available.height()), minimum.height());
    // The top left corner first, so that a window larger than the screen
    // even at its minimum keeps its title bar in reach.
    const int left =
        std::max(available.left(), std::min(saved.left(), available.right() + 1 - width));
    const int top =
        std::max(available.top(), std::min(saved.top(), available.bottom() + 1 - height));
    return QRect(left, top, width, height);
}

} // namespace Kovri
