#pragma once

#include "catalogues/webrecipe/recipestore.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableWidget;

namespace Kovri {

class Connection;

namespace WebRecipe {
class PageFetcher;
}

// "Импорт рецепта": a recipe read from a saved page or an address, shown
// for the user to check and correct before "Сохранить" writes it, the
// recipe, its rows and its new ingredients in one transaction.
class RecipeImportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RecipeImportWindow(Connection *connection, QWidget *parent = nullptr);

    // Reads a file path or an http/https address (as typed in EditSource).
    void read(const QString &source);
    // The number of the recipe saved, -1 until then.
    qint64 savedRecipe() const { return m_saved; }

    // The page that a paste or a drop names: an http or https address, or a
    // saved page (.html, .htm) as a file or its file address; empty for
    // anything else.
    static QString sourceOf(const QMimeData *data);

    // The window's controls, by their objectNames.
    QLineEdit *EditSource;
    QPushButton *ButtonRead;
    QPushButton *ButtonFile;
    QLabel *LabelState;
    QLineEdit *EditName;
    QComboBox *ComboCuisine;
    QComboBox *ComboDish;
    QLineEdit *EditServings; // "Порций", empty for not given
    QTableWidget *TableRows;
    QPlainTextEdit *MemoDescription;
    QLabel *ImagePicture;
    QPushButton *ButtonSave;
    QPushButton *ButtonCancel;

signals:
    void saved(qint64 recipe);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void showReading(const WebRecipe::PageReading &reading, const QString &source);
    void showPicture(const QByteArray &bytes);
    void fail(const QString &message);
    WebRecipe::Draft draft() const;
    bool save();
    // Asks what to do with a recipe read and not saved; false: stay open.
    bool mayClose();

    Connection *m_connection;
    WebRecipe::Folder m_folder;
    WebRecipe::Draft m_draft;
    WebRecipe::PageFetcher *m_fetcher;
    QStandardItemModel *m_ingredientList; // the folder's ingredients, for every row's box
    QString m_pageSource;
    bool m_fetchingPicture = false;
    bool m_pending = false; // a recipe read and not saved
    qint64 m_saved = -1;
};

} // namespace Kovri
