#pragma once

#include "catalogues/calories/cookable.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace Kovri {

class RecipesModule;

// "Что приготовить?": the ingredients at hand ticked or typed, and the
// recipes they make, fewest missing first, each with what it lacks.
// Ingredients marked "всегда есть" count as at hand every time; the marks
// are kept in the program's ktch.ini by ingredient name.
class CookWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CookWindow(QWidget *parent = nullptr);

    void setModule(RecipesModule *module) { m_module = module; }
    // The settings file the marks "всегда есть" live in.
    void setSettingsFile(const QString &iniFile) { m_iniFile = iniFile; }

    // Reads the catalogue and the recipes again, keeping the ticks by name.
    void reload();
    // The recipes shown, in their order.
    const QList<Cookable::Match> &matches() const { return m_matches; }

    void EditFindReturn();   // ticks the first ingredient the text finds
    void ButtonOpenClick();  // "Показать рецепт": the current result
    void ButtonClearClick(); // "Снять отметки"

    QLineEdit *EditFind = nullptr;
    QTreeWidget *TreeIngredients = nullptr; // "Есть" ticks, "Всегда есть" ticks
    QSpinBox *SpinMissing = nullptr;        // at most this many missing
    QTreeWidget *TreeResults = nullptr;
    QLabel *LabelNone = nullptr; // says why the list is empty
    QPushButton *ButtonOpen = nullptr;
    QPushButton *ButtonClear = nullptr;
    QPushButton *ButtonClose = nullptr;

signals:
    // A result is opened: the recipe page shows it.
    void recipeChosen(qint64 recipe);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFound();        // the ingredient list narrowed to the typed text
    void showMatches();      // the results for the present ticks
    void saveAlwaysAtHand(); // after a change of the second column
    QSet<qint64> atHand() const;

    RecipesModule *m_module = nullptr;
    QString m_iniFile;
    QList<Cookable::Recipe> m_recipes;
    std::unique_ptr<Cookable::Finder> m_finder;
    QList<Cookable::Match> m_matches;
    bool m_filling = false;
};

} // namespace Kovri
