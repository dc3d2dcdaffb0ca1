#pragma once

#include <QLocale>
#include <QString>

// The arithmetic of the aquarium calculator: glass thickness and deflection
// of a rectangular tank's front pane and bottom, its volume, the heater
// power for a rise in temperature and the lamp power by three rules of thumb.
namespace Kovri::Tank {

// Coefficients of a pane under water pressure: α for the deflection, β for
// the bending stress.
struct PaneCoefficients
{
    double alpha = 0;
    double beta = 0;
};

// By the ratio length / water height. Linear between the rows of the table,
// each interval closed below and open above except the last, [2.5, 3]; below
// the first row its values; above 3 both are 3.0.
PaneCoefficients frontCoefficients(double ratio);
// By the ratio length / width, in the same way.
PaneCoefficients bottomCoefficients(double ratio);

// Glass thickness in mm for a pane of the given coefficients under a water
// height of `height` mm: √(β·H³·0.00001 / 5.05), the allowed bending stress
// being 5.05 N/mm² and the water pressure 0.00001 N/mm² per mm of depth.
double thickness(const PaneCoefficients &c, double height);
// Its deflection in mm, with the glass's modulus of elasticity 69000 N/mm².
double deflection(const PaneCoefficients &c, double height, double thickness);

// Litres of a tank of inner length, height and width in mm.
double volume(double length, double height, double width);

// The heater coefficient for a volume in litres; 0 outside 10 ≤ V < 400.
double heaterCoefficient(double litres);

// Texts as the calculator writes them: precision 4 with one decimal for
// lengths and volumes (scientific notation once more than four digits stand
// before the separator), precision 4 without decimals for powers.
QString formatMeasure(double value, const QLocale &locale = QLocale());
QString formatPower(double value, const QLocale &locale = QLocale());

} // namespace Kovri::Tank
