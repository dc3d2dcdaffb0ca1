#pragma once

#include <functional>
#include <vector>

// Positions of the sun and the moon and the moments they cross a given altitude, for rise and
// set tables: good to a few seconds of arc for the sun and about a minute of arc for the moon
// over the present centuries, which keeps the times within a minute or so of an almanac.
namespace Kovri::Calendar::Sky {

/// Right ascension and declination in radians; the distance in astronomical units for the sun,
/// in earth radii for the moon.
struct Equatorial
{
    double rightAscension = 0;
    double declination = 0;
    double distance = 0;
};

/// The sun's apparent place at the Julian date `jd` of universal time.
Equatorial sunAt(double jd);

/// The moon's geocentric place at the Julian date `jd` of universal time.
Equatorial moonAt(double jd);

/// Altitude in degrees of a body at `place` for an observer at the given latitude and east
/// longitude (degrees) at the Julian date `jd`.
double altitude(const Equatorial &place, double jd, double latitude, double eastLongitude);

/// Azimuth in degrees from the north through the east, 0 to 360.
double azimuth(const Equatorial &place, double jd, double latitude, double eastLongitude);

/// Altitude of the sun's centre at rise and set: 34' of refraction and 16' of the disc's radius.
constexpr double sunHorizon = -0.833;

/// The altitude of the moon's centre, geocentric, at which its upper limb touches the horizon
/// for an observer on the earth's surface: the parallax lifts the horizon, the refraction and
/// the radius (both changing with the distance only through the parallax) lower it.
double moonHorizon(const Equatorial &moon);

/// The altitude in degrees of the sun's centre above `horizon` (negative below it).
double sunAbove(double jd, double latitude, double eastLongitude, double horizon);

/// The altitude in degrees of the moon's centre above its rise-and-set horizon.
double moonAbove(double jd, double latitude, double eastLongitude);

/// The share of the moon's disc lit by the sun, 0 to 1, at the Julian date `jd`.
double moonLitShare(double jd);

/// One crossing of zero by an altitude function.
struct Crossing
{
    double jd = 0;
    bool rising = false;
};

/// The crossings of zero of `above` in [from, to), found by sampling every `step` days and
/// refining each change of sign to a fraction of a second, the function (and so the body's
/// position) being evaluated afresh at every trial moment.
std::vector<Crossing> crossings(const std::function<double(double)> &above, double from, double to,
                                double step);

} // namespace Kovri::Calendar::Sky
