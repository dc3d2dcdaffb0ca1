#pragma once

#include <QByteArray>
#include <QString>

namespace Kovri {

// Data that a shared library carries beside its code: a section of the ELF
// file named ".rcdata." followed by the resource's name (added to a built
// library with `objcopy --add-section .rcdata.bitmap=picture.bmp`). Names
// compare without regard to case. The file is read, not loaded.
//
// Returns the section's bytes; empty when the file cannot be read, is not
// an ELF file, or has no such section.
QByteArray libraryResource(const QString &libraryFile, const QString &name);

} // namespace Kovri
