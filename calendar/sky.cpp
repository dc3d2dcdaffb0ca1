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

double julianDay(int year, int month, int day)
{
    int y = year;
    int m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    double b = 0;
    if (year >= 1583) {
        const int a = static_cast<int>(std::floor(y / 100.0));
        b = 2 - a + std::floor(a / 4.0);
    }
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5;
}

Equatorial sunAt(double jd)
{
    double longitude = 0;
    double distance = 0;
    double omega = 0;
    sunEcliptic(jd, &longitude, &distance, &omega);
    const double epsilon = obliquity(centuries(jd)) + 0.00256 * std::cos(omega);
    return fromEcliptic(longitude, 0, distance, epsilon);
}

// The moon from its mean orbit of date (node, perigee, anomaly moving at their mean rates) with
// the largest periodic disturbances by the sun: evection, variation, the annual equation and the
// smaller ones down to about a fortieth of a degree.
namespace {

struct MoonEcliptic
{
    double longitude = 0; // degrees
    double latitude = 0;  // degrees
    double distance = 0;  // earth radii
};

MoonEcliptic moonEcliptic(double jd)
{
    const double d = jd + clockLagDays - 2451543.5;
    const double N = revolve(125.1228 - 0.0529538083 * d) * rad;
    const double inclination = 5.1454 * rad;
    const double w = revolve(318.0634 + 0.1643573223 * d) * rad;
    const double a = 60.2666;
    const double e = 0.054900;
    const double M = revolve(115.3654 + 13.0649929509 * d) * rad;

    double E = M + e * std::sin(M) * (1 + e * std::cos(M));
    for (int i = 0; i < 8; ++i) {
        const double next = E - (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        if (std::fabs(next - E) < 1e-12) {
            E = next;
            break;
        }
        E = next;
    }
    const double xv = a * (std::cos(E) - e);
    const double yv = a * std::sqrt(1 - e * e) * std::sin(E);
    const double v = std::atan2(yv, xv);
    const double r = std::hypot(xv, yv);

    const double xh =
        r * (std::cos(N) * std::cos(v + w) - std::sin(N) * std::sin(v + w) * std::cos(inclination));
    const double yh =
        r * (std::sin(N) * std::cos(v + w) + std::cos(N) * std::sin(v + w) * std::cos(inclination));
    const double zh = r * std::sin(v + w) * std::sin(inclination);
    double longitude = std::atan2(yh, xh) / rad;
    double latitude = std::atan2(zh, std::hypot(xh, yh)) / rad;
    double distance = r;

    const double Ms = revolve(356.0470 + 0.9856002585 * d) * rad;
    const double ws = revolve(282.9404 + 4.70935e-5 * d) * rad;
    const double Ls = Ms + ws;
    const double Lm = M + w + N;
    const double D = Lm - Ls;
    const double F = Lm - N;

    longitude += -1.274 * std::sin(M - 2 * D) + 0.658 * std::sin(2 * D) - 0.186 * std::sin(Ms) -
                 0.059 * std::sin(2 * M - 2 * D) - 0.057 * std::sin(M - 2 * D + Ms) +
                 0.053 * std::sin(M + 2 * D) + 0.046 * std::sin(2 * D - Ms) +
                 0.041 * std::sin(M - Ms) - 0.035 * std::sin(D) - 0.031 * std::sin(M + Ms) -
                 0.015 * std::sin(2 * F - 2 * D) + 0.011 * std::sin(M - 4 * D);
    latitude += -0.173 * std::sin(F - 2 * D) - 0.055 * std::sin(M - F - 2 * D) -
                0.046 * std::sin(M + F - 2 * D) + 0.033 * std::sin(F + 2 * D) +
                0.017 * std::sin(2 * M + F);
    distance += -0.58 * std::cos(M - 2 * D) - 0.46 * std::cos(2 * D);
    return {revolve(longitude), latitude, distance};
}

} // namespace

Equatorial moonAt(double jd)
{
    const MoonEcliptic m = moonEcliptic(jd);
    // The orbit's elements above are referred to the equinox of the date already.
    return fromEcliptic(m.longitude, m.latitude, m.distance, obliquity(centuries(jd)));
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
