#include "maintenance/gridcolours.h"

namespace Kovri {

const std::vector<ColourPair> &colourPairs()
{
    using T = ColourTarget;
    static const std::vector<ColourPair> pairs = [] {
        const QStringList hardness{QStringLiteral("GHSodm"), QStringLiteral("GHSod")};
        const QStringList ph{QStringLiteral("PHSodm"), QStringLiteral("PHSod")};
        const QStringList temperature{QStringLiteral("Tsodm"), QStringLiteral("Tsod")};
        std::vector<ColourPair> p{
            {T::RecipeDescription, {}, 17, 18},
            {T::Recipes, {QStringLiteral("naz")}, 5, 6},
            {T::Recipes, {QStringLiteral("str")}, 7, 8},
            {T::Recipes, {QStringLiteral("tipbl")}, 10, 9},
            {T::Composition, {QStringLiteral("ing")}, 11, 12},
            {T::Composition, {QStringLiteral("kolvo")}, 13, 14},
            {T::Composition, {QStringLiteral("ism")}, 16, 15},
            {T::Fish, {QStringLiteral("Naz")}, 22, 23},
            {T::Fish, {QStringLiteral("Rus")}, 24, 25},
            {T::Fish, {QStringLiteral("semmm")}, 27, 26},
            {T::Fish, {QStringLiteral("pitanie")}, 28, 29},
            {T::Fish, temperature, 30, 32},
            {T::Fish, ph, 33, 34},
            {T::Fish, hardness, 35, 36},
            {T::AquaPlants, {QStringLiteral("Naz")}, 37, 38},
            {T::AquaPlants, {QStringLiteral("Rus")}, 39, 40},
            {T::AquaPlants, {QStringLiteral("semmm")}, 42, 41},
            {T::AquaPlants, temperature, 45, 46},
            {T::AquaPlants, ph, 47, 48},
            {T::AquaPlants, hardness, 49, 50},
        };
        // Both houseplant grids show the same colours.
        for (T grid : {T::Houseplants, T::Houseplants2}) {
            p.push_back({grid, {QStringLiteral("lat")}, 51, 52});
            p.push_back({grid, {QStringLiteral("rus")}, 53, 54});
            p.push_back({grid, {QStringLiteral("seme")}, 56, 55});
        }
        return p;
    }();
    return pairs;
}

const std::vector<ColourSwatch> &colourSwatches()
{
    static const std::vector<ColourSwatch> swatches{
        {17, "col7"},          {18, "font7"},

        {5, "col1"},           {6, "font1"},          {7, "col2"},       {8, "font2"},
        {9, "font3"},          {10, "col3"},

        {11, "col4"},          {12, "font4"},         {13, "col5"},      {14, "font5"},
        {15, "font6"},         {16, "col6"},

        {22, "ribnazlat"},     {23, "fontribnazlat"}, {24, "ribnazrus"}, {25, "fontribnazrus"},
        {26, "fontribnazsem"}, {27, "ribsem"},        {28, "ribkorm"},   {29, "fontribkorm"},
        {30, "ribt"},          {32, "fontribt"},      {33, "ribph"},     {34, "fontribph"},
        {35, "ribj"},          {36, "fontribj"},

        {37, "rnazlat"},       {38, "fontrnazlat"},   {39, "rnazrus"},   {40, "fontrazrus"},
        {41, "fontrnazsem"},   {42, "rsem"},          {45, "rt"},        {46, "fontrt"},
        {47, "rph"},           {48, "fontrph"},       {49, "rj"},        {50, "fontrj"},

        {51, "fnazlat"},       {52, "fontfnazlat"},   {53, "fnazrus"},   {54, "fontfnazrus"},
        {55, "fontfnazsem"},   {56, "fsem"},
    };
    return swatches;
}

QString colourKey(int number)
{
    for (const ColourSwatch &c : colourSwatches()) {
        if (c.number == number)
            return QString::fromLatin1(c.key);
    }
    return QString();
}

bool isColourSwatch(int number)
{
    return !colourKey(number).isEmpty();
}

bool parseColourValue(const QString &text, qint64 *value)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return false;
    *value = v;
    return true;
}

QColor colourFromValue(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 valueFromColour(const QColor &colour)
{
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

} // namespace Kovri
