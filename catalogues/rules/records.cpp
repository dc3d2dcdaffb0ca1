/*
 * Copies fields between a dataset's current record and plain structs. Reading leaves the dataset
 * unchanged; writing sets fields but does not post, so the record must already be in edit or
 * append, as save() arranges. Keys and numbers travel as QVariant, which can hold a null, while
 * names and descriptions are read as text.
 */
#include "catalogues/rules/records.h"

#include "catalogues/rules/modulerules.h"

namespace Kovri {

namespace Records {

namespace {
QString s(const char *field)
{
    return QLatin1String(field);
}
} // namespace

Ingredient Ingredient::read(const Dataset &ingr)
{
    return {ingr.text(s("naz")), ingr.value(s("tip")), ingr.blob(s("pic"))};
}

void Ingredient::write(Dataset &ingr) const
{
    // The picture is not set, so saving an ingredient leaves the stored one in place.
    ingr.setValue(s("tip"), type);
    ingr.setValue(s("naz"), name);
}

Recipe Recipe::read(const Dataset &recept)
{
    // The values fill the struct in the order its members are declared. dishType and cuisine have
    // the same type, so swapping them in one place would still compile and exchange the two keys.
    return {recept.text(s("naz")), recept.text(s("opis")), recept.value(s("tipbluda")),
            recept.value(s("strana"))};
}

void Recipe::write(Dataset &recept) const
{
    recept.setValue(s("naz"), name);
    recept.setValue(s("opis"), description);
    recept.setValue(s("strana"), cuisine);
    recept.setValue(s("tipbluda"), dishType);
}

CompositionRow CompositionRow::read(const Dataset &sost)
{
    return {sost.value(s("ingr")), sost.value(s("izm")), sost.value(s("kolvo"))};
}

void CompositionRow::write(Dataset &sost) const
{
    sost.setValue(s("ingr"), ingredient);
    sost.setValue(s("izm"), unit);
    sost.setValue(s("kolvo"), amount);
}

Disease Disease::read(const Dataset &bol)
{
    return {bol.text(s("Naz")), bol.text(s("memo")), bol.blob(s("blop"))};
}

void Disease::write(Dataset &bol) const
{
    bol.setValue(s("Naz"), name);
    bol.setValue(s("memo"), description);
    bol.setBlob(s("blop"), picture);
}

Houseplant Houseplant::read(const Dataset &flora)
{
    return {flora.text(s("lat")), flora.text(s("rus")), flora.text(s("memo")),
            flora.value(s("sem"))};
}

void Houseplant::write(Dataset &flora) const
{
    flora.setValue(s("lat"), latin);
    flora.setValue(s("rus"), russian);
    flora.setValue(s("memo"), description);
    flora.setValue(s("sem"), family);
}

Variety Variety::read(const Dataset &pic)
{
    return {pic.text(s("naz")), pic.text(s("memo")), pic.blob(s("pic"))};
}

void Variety::write(Dataset &pic) const
{
    pic.setValue(s("naz"), name);
    pic.setValue(s("memo"), note);
    // An empty picture is stored as null, which also clears a photo the variety had before.
    if (picture.isEmpty())
        pic.setValue(s("pic"), QVariant());
    else
        pic.setBlob(s("pic"), picture);
}

// The caller says which kind the list holds. For a plant, size stays empty and feed null, and
// their columns are not asked for.
AquariumSpecies AquariumSpecies::read(const Dataset &list, bool fish)
{
    AquariumSpecies r;
    r.fish = fish;
    r.latin = list.text(s("Naz"));
    r.russian = list.text(s("Rus"));
    if (fish) {
        r.size = list.text(s("Razmer"));
        r.feed = list.value(s("pit"));
    }
    // The column with the final "m" is the lower bound: GHSodm gives hardnessLow, GHSod
    // hardnessHigh.
    r.hardnessLow = list.value(s("GHSodm"));
    r.hardnessHigh = list.value(s("GHSod"));
    r.phLow = list.value(s("PHSodm"));
    r.phHigh = list.value(s("PHSod"));
    r.temperatureLow = list.value(s("Tsodm"));
    r.temperatureHigh = list.value(s("Tsod"));
    r.description = list.text(s("memo"));
    r.family = list.value(s("sem"));
    r.picture = list.isEmpty() ? QByteArray() : list.blob(s("pic"));
    return r;
}

// Follows the struct's own `fish` flag, which must match the table behind `list`: it decides
// whether the fish columns or the plant's stamp are set.
void AquariumSpecies::write(Dataset &list) const
{
    list.setValue(s("Naz"), latin);
    list.setValue(s("Rus"), russian);
    list.setValue(s("sem"), family);
    if (fish)
        list.setValue(s("pit"), feed);
    list.setBlob(s("pic"), picture);
    list.setValue(s("memo"), description);
    list.setValue(s("GHSodm"), hardnessLow);
    list.setValue(s("GHSod"), hardnessHigh);
    list.setValue(s("PHSodm"), phLow);
    list.setValue(s("PHSod"), phHigh);
    list.setValue(s("Tsodm"), temperatureLow);
    list.setValue(s("Tsod"), temperatureHigh);
    // installRules puts no handler on the plant list, so the stamp is set here and goes out with
    // the same post.
    if (fish)
        list.setValue(s("Razmer"), size);
    else
        stampChange(list, StampField::plant);
}

} // namespace Records

} // namespace Kovri
