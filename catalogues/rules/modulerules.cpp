/*
 * Attaches default values and change stamps to the datasets' events. The before-post handlers set
 * a field on the pending record, so it is saved by the same post. The module's datasets must exist
 * before installRules is called.
 */
#include "catalogues/rules/modulerules.h"

#include "data/datamodules.h"
#include "data/dataset.h"

#include <QDate>

namespace Kovri {

// The handlers, named after their dataset and event.
void receptBeforePost(Dataset &recept)
{
    stampChange(recept, StampField::recipe);
}

void receptAfterInsert(Dataset &recept)
{
    recept.setValue(QStringLiteral("ocenka"), 0);
}

void sostAfterPost(Dataset &sost)
{
    Dataset *recept = sost.master();
    if (!recept || recept->isEmpty())
        return;
    // No field is set here: the post itself runs receptBeforePost, which stamps the recipe.
    recept->edit();
    recept->post();
}

void aBeforePost(Dataset &a)
{
    stampChange(a, StampField::fish);
}

void BolBeforePost(Dataset &bol)
{
    stampChange(bol, StampField::disease);
}

void semBeforePost(Dataset &sem)
{
    // Set on each post, so it replaces whatever kind the record held.
    sem.setValue(QStringLiteral("tip"), 1);
}

void SemrastBeforePost(Dataset &semrast)
{
    semrast.setValue(QStringLiteral("tip"), 2);
}

void floraBeforePost(Dataset &flora)
{
    stampChange(flora, StampField::species);
}

void stampChange(Dataset &d, const char *field)
{
    d.setValue(QLatin1String(field), QDate::currentDate());
}

void restamp(Dataset &d, const char *field)
{
    d.edit();
    // Placed after edit() so that the guard covers both the stamp and the post.
    const PendingEdit unposted(d);
    stampChange(d, field);
    d.post();
}

void installRules(RecipesModule &module)
{
    module.recept->beforePost = receptBeforePost;
    module.recept->afterInsert = receptAfterInsert;
    module.sost->afterPost = sostAfterPost;
}

void installRules(AquariumModule &module)
{
    module.a->beforePost = aBeforePost;
    module.Bol->beforePost = BolBeforePost;
    module.sem->beforePost = semBeforePost;
    module.Semrast->beforePost = SemrastBeforePost;
}

void installRules(HouseplantsModule &module)
{
    module.flora->beforePost = floraBeforePost;
}

} // namespace Kovri
