#include "app/version.h"

namespace Kovri {

#ifndef KOVRI_VERSION_MAJOR
#error "the build passes the four version numbers"
#endif

namespace {

// A section of its own, so that the record can be found in the file
// (objdump -s -j .kovri_version) and is never dropped by the linker.
#if defined(__GNUC__) && defined(__ELF__)
__attribute__((section(".kovri_version"), used))
#endif
const FixedFileVersion builtInVersion = {
    (std::uint32_t(KOVRI_VERSION_MAJOR) << 16) | std::uint32_t(KOVRI_VERSION_MINOR),
    (std::uint32_t(KOVRI_VERSION_RELEASE) << 16) | std::uint32_t(KOVRI_VERSION_BUILD),
};

} // namespace

const FixedFileVersion &fileVersion()
{
    return builtInVersion;
}

QString versionString(const FixedFileVersion &v)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(v.fileVersionMS >> 16)
        .arg(v.fileVersionMS & 0xFFFF)
        .arg(v.fileVersionLS >> 16)
        .arg(v.fileVersionLS & 0xFFFF);
}

QString versionString()
{
    return versionString(fileVersion());
}

} // namespace Kovri
