#include "calendar/sky.h"

#include <cmath>

namespace Kovri::Calendar::Sky {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double rad = pi / 180;

// The earth's clock has fallen about 69 s behind the uniform time of the ephemerides; only the
// fast moon notices it (half a second of arc a second).
constexpr double clockLagDays = 69.0 / 86400;

double revolve(double degrees)
{
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360 : r;
}

double centuries(double jd)
{
    return (jd - 2451545.0) / 36525;
}

// Mean obliquity of the ecliptic, degrees.
double obliquity(double t)
{
    return 23.4392911 - 0.0130042 * t;
}

Equatorial fromEcliptic(double longitude, double latitude, double distance, double epsilon)
{
    const double l = longitude * rad;
    const double b = latitude * rad;
    const double e = epsilon * rad;
    Equatorial q;
    q.rightAscension =
        std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
    q.declination = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l));
    q.distance = distance;
    return q;
}

// The sun's apparent ecliptic longitude (degrees) and distance (AU): the mean longitude and
// anomaly with the equation of the centre to the third harmonic, and the aberration and the
// nutation folded into one correction.
void sunEcliptic(double jd, double *longitude, double *distance, double *omega)
{
    const double t = centuries(jd);
    const double L0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double M = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * rad;
    const double e = 0.016708634 - 0.000042037 * t;
    const double C = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(M) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double trueAnomaly = M + C * rad;
    *distance = 1.000001018 * (1 - e * e) / (1 + e * std::cos(trueAnomaly));
    *omega = (125.04 - 1934.136 * t) * rad;
    *longitude = revolve(L0 + C - 0.00569 - 0.00478 * std::sin(*omega));
}

} // namespace

Equatorial sunAt(double jd)
{
    double longitude = 0;
    double distance = 0;
    double omega = 0;
    sunEcliptic(jd, &longitude, &distance, &omega);
    const double epsilon = obliquity(centuries(jd)) + 0.00256 * std::cos(omega);
    return fromEcliptic(longitude, 0, distance, epsilon);
}

// The moon from the mean arguments of its orbit (elongation D, the sun's anomaly M, the moon's
// anomaly M', the argument of latitude F) and the larger periodic terms of the lunar theory, the
// ones above about two seconds of arc; the terms with the sun's anomaly shrink with the earth's
// eccentricity (E).
namespace {

struct MoonEcliptic
{
    double longitude = 0; // degrees, of the date
    double latitude = 0;  // degrees
    double distance = 0;  // earth radii
};

struct Term
{
    signed char d, m, mp, f;
    double coefficient;
};

// Longitude in millionths of a degree, distance in metres.
const struct
{
    signed char d, m, mp, f;
    double longitude;
    double distance;
} longitudeTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
};

// Latitude in millionths of a degree.
const Term latitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},
};

double eccentricityFactor(int m, double E)
{
    return m == 0 ? 1 : (m == 1 || m == -1 ? E : E * E);
}

MoonEcliptic moonEcliptic(double jd)
{
    const double t = centuries(jd + clockLagDays);
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double Lp = revolve(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841);
    const double D = revolve(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868);
    const double M = revolve(357.5291092 + 35999.0502909 * t - 0.0001536 * t2);
    const double Mp = revolve(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699);
    const double F = revolve(93.2720950 + 483202.0175233 * t - 0.0036539 * t2);
    const double A1 = revolve(119.75 + 131.849 * t);
    const double A2 = revolve(53.09 + 479264.290 * t);
    const double A3 = revolve(313.45 + 481266.484 * t);
    const double E = 1 - 0.002516 * t - 0.0000074 * t2;

    double sl = 0;
    double sr = 0;
    for (const auto &k : longitudeTerms) {
        const double arg = (k.d * D + k.m * M + k.mp * Mp + k.f * F) * rad;
        const double e = eccentricityFactor(k.m, E);
        sl += k.longitude * e * std::sin(arg);
        sr += k.distance * e * std::cos(arg);
    }
    double sb = 0;
    for (const Term &k : latitudeTerms) {
        const double arg = (k.d * D + k.m * M + k.mp * Mp + k.f * F) * rad;
        sb += k.coefficient * eccentricityFactor(k.m, E) * std::sin(arg);
    }
    // Venus, Jupiter and the flattening of the earth.
    sl += 3958 * std::sin(A1 * rad) + 1962 * std::sin((Lp - F) * rad) + 318 * std::sin(A2 * rad);
    sb += -2235 * std::sin(Lp * rad) + 382 * std::sin(A3 * rad) + 175 * std::sin((A1 - F) * rad) +
          175 * std::sin((A1 + F) * rad) + 127 * std::sin((Lp - Mp) * rad) -
          115 * std::sin((Lp + Mp) * rad);

    // Nutation in longitude, to the terms above a quarter of a second of arc.
    const double omega = (125.04452 - 1934.136261 * t) * rad;
    const double sunMean = (280.4665 + 36000.7698 * t) * rad;
    const double nutation = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunMean) -
                             0.23 * std::sin(2 * Lp * rad) + 0.21 * std::sin(2 * omega)) /
                            3600;
    const double km = 385000.56 + sr / 1000;
    return {revolve(Lp + sl / 1e6 + nutation), sb / 1e6, km / 6378.14};
}

} // namespace

Equatorial moonAt(double jd)
{
    const MoonEcliptic m = moonEcliptic(jd);
    const double t = centuries(jd);
    const double omega = (125.04452 - 1934.136261 * t) * rad;
    return fromEcliptic(m.longitude, m.latitude, m.distance,
                        obliquity(t) + 0.00256 * std::cos(omega));
}

namespace {

// Local hour angle in radians.
double hourAngle(const Equatorial &place, double jd, double eastLongitude)
{
    const double t = centuries(jd);
    const double gmst = 280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t;
    return revolve(gmst + eastLongitude) * rad - place.rightAscension;
}

} // namespace

double altitude(const Equatorial &place, double jd, double latitude, double eastLongitude)
{
    const double phi = latitude * rad;
    const double H = hourAngle(place, jd, eastLongitude);
    const double s = std::sin(phi) * std::sin(place.declination) +
                     std::cos(phi) * std::cos(place.declination) * std::cos(H);
    return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / rad;
}

double azimuth(const Equatorial &place, double jd, double latitude, double eastLongitude)
{
    const double phi = latitude * rad;
    const double H = hourAngle(place, jd, eastLongitude);
    const double n = -std::cos(place.declination) * std::sin(H);
    const double z = std::cos(phi) * std::sin(place.declination) -
                     std::sin(phi) * std::cos(place.declination) * std::cos(H);
    return revolve(std::atan2(n, z) / rad);
}

double moonHorizon(const Equatorial &moon)
{
    const double parallax = std::asin(1 / moon.distance) / rad;
    return 0.7275 * parallax - 34.0 / 60;
}

double sunAbove(double jd, double latitude, double eastLongitude, double horizon)
{
    return altitude(sunAt(jd), jd, latitude, eastLongitude) - horizon;
}

double moonAbove(double jd, double latitude, double eastLongitude)
{
    const Equatorial moon = moonAt(jd);
    return altitude(moon, jd, latitude, eastLongitude) - moonHorizon(moon);
}

double moonLitShare(double jd)
{
    double sunLongitude = 0;
    double sunDistance = 0;
    double omega = 0;
    sunEcliptic(jd, &sunLongitude, &sunDistance, &omega);
    const MoonEcliptic m = moonEcliptic(jd);
    const double earthRadiiPerUnit = 149597870.7 / 6378.14;
    const double R = sunDistance * earthRadiiPerUnit;
    // Elongation of the moon from the sun, then the phase angle seen from the moon.
    const double psi =
        std::acos(std::cos(m.latitude * rad) * std::cos((m.longitude - sunLongitude) * rad));
    const double phase = std::atan2(R * std::sin(psi), m.distance - R * std::cos(psi));
    return (1 + std::cos(phase)) / 2;
}

std::vector<Crossing> crossings(const std::function<double(double)> &above, double from, double to,
                                double step)
{
    std::vector<Crossing> found;
    double t0 = from;
    double v0 = above(t0);
    while (t0 < to) {
        const double t1 = std::fmin(t0 + step, to);
        const double v1 = above(t1);
        if ((v0 < 0) != (v1 < 0)) {
            double lo = t0;
            double hi = t1;
            double vlo = v0;
            // Bisection to about 0.01 s: robust where the altitude barely changes (a grazing
            // sun near the polar circle) and cheap enough at a few dozen evaluations.
            while (hi - lo > 1e-7) {
                const double mid = (lo + hi) / 2;
                const double vm = above(mid);
                if ((vm < 0) == (vlo < 0)) {
                    lo = mid;
                    vlo = vm;
                } else {
                    hi = mid;
                }
            }
            found.push_back({(lo + hi) / 2, v0 < 0});
        }
        t0 = t1;
        v0 = v1;
    }
    return found;
}

} // namespace Kovri::Calendar::Sky
