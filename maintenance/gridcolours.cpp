/*
 * Holds the tables that tie grid columns to numbered colours and those numbers to text keys, and
 * converts colour values between text, number and QColor. A number is the link between the tables:
 * a column's pair names two swatches, and colourKey() finds the key of each. A value read by
 * parseColourValue() goes to colourFromValue(), which either unpacks red, green and blue or asks
 * systemColour() for a palette colour. Both tables are built on first use and stay unchanged
 * afterwards, so the returned references remain valid.
 */
#include "maintenance/gridcolours.h"

#include <QGuiApplication>
#include <QPalette>

namespace Kovri {

const std::vector<ColourPair> &colourPairs()
{
    using T = ColourTarget;
    static const std::vector<ColourPair> pairs = [] {
        // Two column names in one list share one pair, so both columns take the same two colours.
        const QStringList hardness{QStringLiteral("GHSodm"), QStringLiteral("GHSod")};
        const QStringList ph{QStringLiteral("PHSodm"), QStringLiteral("PHSod")};
        const QStringList temperature{QStringLiteral("Tsodm"), QStringLiteral("Tsod")};
        // The second number is the swatch whose key starts with "font", which is why some rows run
        // backwards: "tipbl" has 10, 9 because 10 is "col3" and 9 is "font3". Keep this order when
        // adding a row. The empty column list of the first row names no column.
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
            // The same six numbers go to both grids, so changing one of these swatches affects the
            // two together.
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
    // The numbers have gaps (19 to 21, 31, 43 and 44). Each number used in colourPairs() needs an
    // entry here, or colourKey() finds no key for it.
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
    // An unknown number gives a null string. isColourSwatch() relies on this, so no swatch may
    // have an empty key.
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
    // The range spans signed and unsigned 32-bit numbers, because a value with the top bit set can
    // be written either way: -2147483643 and 2147483653 have the same low 32 bits, 0x80000005. On
    // refusal *value keeps its old content.
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return false;
    *value = v;
    return true;
}

QColor colourFromValue(qint64 value)
{
    // Bit 31 marks a system colour, whose index is the low byte: 0x80000005 gives index 5, the
    // window background. The test also holds for the negative spelling, since widening to 64 bits
    // keeps the low 32 bits.
    if (value & 0x80000000LL)
        return systemColour(int(value & 0xFF));
    // Red is the lowest byte, not the highest as in a web colour: 33023 is 0x0080FF, so red 255,
    // green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor systemColour(int index)
{
    // The palette is read on each call, so a changed theme shows at the next call, while a QColor
    // returned earlier keeps the old shade.
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 2:  // active caption
    case 13: // highlight
    case 27: // gradient of the active caption
    case 29: // highlighted menu item
        return pal.color(QPalette::Highlight);
    case 4:  // menu
    case 30: // menu bar
        return pal.color(QPalette::Window);
    case 5: // window
        return pal.color(QPalette::Base);
    case 6:  // window frame
    case 7:  // menu text
    case 19: // text of an inactive caption
        return pal.color(QPalette::WindowText);
    case 8: // window text
        return pal.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlighted text
        return pal.color(QPalette::HighlightedText);
    case 1:  // desktop
    case 16: // button shadow
        return pal.color(QPalette::Dark);
    case 3:  // inactive caption
    case 12: // application workspace
    case 28: // gradient of the inactive caption
        return pal.color(QPalette::Mid);
    case 17: // grey text
        // Grey text is taken from the Disabled group; the other cases use the palette's current
        // group.
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    case 21: // dark 3-D shadow
        return pal.color(QPalette::Shadow);
    case 22: // 3-D light
        return pal.color(QPalette::Midlight);
    case 23: // tooltip text
        return pal.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return pal.color(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return pal.color(QPalette::Link);
    // Also takes any index without a case, up to 255 from the low byte, so the caller gets a
    // palette colour for every value.
    default: // scroll bar, borders, button face
        return pal.color(QPalette::Button);
    }
}

qint64 valueFromColour(const QColor &colour)
{
    // The reverse of the plain branch of colourFromValue(): red 255, green 128, blue 0 gives 255 +
    // 32768 = 33023. Alpha is dropped and bit 31 is never set, so a system colour passed through
    // here becomes a fixed colour that no longer follows the palette.
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

} // namespace Kovri
