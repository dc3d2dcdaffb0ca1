#pragma once

#include <QString>

#include <cstdint>

namespace Kovri {

// The program's file version, kept in the executable as four 16-bit numbers
// packed into two 32-bit halves (major and minor in the most significant
// half, release and build in the least significant one), the way a version
// resource's fixed file information holds them. The numbers come from the
// project's version in CMake.

struct FixedFileVersion
{
    std::uint32_t fileVersionMS; // major << 16 | minor
    std::uint32_t fileVersionLS; // release << 16 | build
};

// The version record built into this executable.
const FixedFileVersion &fileVersion();

// "major.minor.release.build", each a decimal number: "1.1.1.20".
QString versionString(const FixedFileVersion &version);
QString versionString();

} // namespace Kovri
