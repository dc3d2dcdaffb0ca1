#pragma once

#include <QString>

namespace Kovri {

// Folders the settings file names (the archiver's folder, the backup folder).
// One inside the program folder is written relative to it, so that a copied
// or moved program folder goes on using its own folders; one outside stays
// absolute. Files from older versions hold absolute paths and are read as
// they are. `programFolder` is absolute and may end with "/".

// The folder a stored value names: empty for an empty value, an absolute
// value cleaned, a relative one ("db/copy", "." for the program folder
// itself) joined to the program folder. "\" counts as "/".
QString settingPathFromStored(const QString &programFolder, const QString &stored);

// The value to store for `path` (absolute, or relative to the program
// folder): relative with "/" inside the program folder, absolute and cleaned
// outside it, empty for an empty path.
QString storedSettingPath(const QString &programFolder, const QString &path);

} // namespace Kovri
