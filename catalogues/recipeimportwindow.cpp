/*
 * Reads a recipe from a web page or a saved HTML file, lets the user correct it and stores it in
 * the database. An address is fetched asynchronously and a file is read at once, but both arrive
 * in showReading, which fills m_draft and the widgets. A picture named by the page comes later
 * through the same fetcher, so m_fetchingPicture tells the two kinds of answer apart. On saving,
 * draft lays the user's edits over m_draft and store writes the result. m_pending guards a reading
 * that is neither saved nor discarded, and m_saved, once it holds a key, makes closing the window
 * count as accepting it.
 */
#include "catalogues/recipeimportwindow.h"

#include "catalogues/calories/calories.h"
#include "catalogues/webrecipe/pagefetch.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/connection.h"
#include "data/errors.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QConcatenateTablesProxyModel>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Kovri {

using namespace WebRecipe;

namespace {

// The column of the combo boxes. The columns before it hold plain table items, which is why the
// colouring loop in showReading stops short of this one.
constexpr int ingredientColumn = 3;
// An unmatched row: the ingredient is created on saving.
const QColor unmatchedColour(255, 228, 225);

// As the composition grid shows a quantity: "1500", "0,5".
QString quantityText(const ParsedLine &row)
{
    // A line without a quantity, such as salt to taste, leaves its cell empty instead of showing a
    // zero.
    return row.quantity ? Calories::quantityText(*row.quantity, QLocale()) : QString();
}

// The key goes under Qt::UserRole because QComboBox looks there by default in currentData and
// findData. Boxes fed from a model can then be read just like those filled with addItem.
QStandardItem *lookupItem(const QString &text, qint64 key)
{
    auto *item = new QStandardItem(text);
    item->setData(key, Qt::UserRole);
    return item;
}

// Only appends, so the caller clears the box first. The blank entry with key -1 stands at index 0;
// a key that is not in the list makes findData return -1, which max turns into that blank entry.
void fillLookup(QComboBox *box, const QList<Named> &items, qint64 current)
{
    box->addItem(QString(), qint64(-1));
    for (const Named &n : items)
        box->addItem(n.name, n.key);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

} // namespace

RecipeImportWindow::RecipeImportWindow(Connection *connection, QWidget *parent)
    : QDialog(parent), m_connection(connection), m_fetcher(new PageFetcher(this)),
      m_ingredientList(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("RecipeImportWindow"));
    setWindowTitle(QStringLiteral("Импорт рецепта"));
    resize(900, 680);

    EditSource = new QLineEdit(this);
    EditSource->setObjectName(QStringLiteral("EditSource"));
    EditSource->setPlaceholderText(QStringLiteral("Адрес страницы или файл .html"));
    ButtonRead = new QPushButton(QStringLiteral("Прочитать"), this);
    ButtonRead->setObjectName(QStringLiteral("ButtonRead"));
    ButtonFile = new QPushButton(QStringLiteral("Файл..."), this);
    ButtonFile->setObjectName(QStringLiteral("ButtonFile"));
    LabelState = new QLabel(this);
    LabelState->setObjectName(QStringLiteral("LabelState"));
    LabelState->setWordWrap(true);
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    ComboCuisine = new QComboBox(this);
    ComboCuisine->setObjectName(QStringLiteral("ComboCuisine"));
    ComboDish = new QComboBox(this);
    ComboDish->setObjectName(QStringLiteral("ComboDish"));
    EditServings = new QLineEdit(this);
    EditServings->setObjectName(QStringLiteral("EditServings"));
    EditServings->setValidator(new QIntValidator(1, 999, EditServings));
    EditServings->setMaximumWidth(80);
    TableRows = new QTableWidget(0, 4, this);
    TableRows->setObjectName(QStringLiteral("TableRows"));
    TableRows->setHorizontalHeaderLabels({QStringLiteral("Строка страницы"), QStringLiteral("Кол."),
                                          QStringLiteral("Единица"),
                                          QStringLiteral("Ингредиент справочника")});
    TableRows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TableRows->horizontalHeader()->setSectionResizeMode(ingredientColumn, QHeaderView::Stretch);
    TableRows->verticalHeader()->hide();
    TableRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MemoDescription = new QPlainTextEdit(this);
    MemoDescription->setObjectName(QStringLiteral("MemoDescription"));
    ImagePicture = new QLabel(this);
    ImagePicture->setObjectName(QStringLiteral("ImagePicture"));
    // showPicture passes this size to the decoder, so changing it also changes how large the
    // preview is decoded.
    ImagePicture->setFixedSize(200, 150);
    ImagePicture->setAlignment(Qt::AlignCenter);
    ButtonSave = new QPushButton(QStringLiteral("Сохранить"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    // There is nothing to save until showReading has filled the form; it enables the button.
    ButtonSave->setEnabled(false);
    // An auto-default button clicks itself on Enter while it has the focus, so the key never gets
    // as far as keyPressEvent, which would swallow it.
    ButtonSave->setAutoDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton *b : {ButtonRead, ButtonFile, ButtonCancel})
        b->setAutoDefault(false);

    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(EditSource, 1);
    sourceRow->addWidget(ButtonRead);
    sourceRow->addWidget(ButtonFile);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Название рецепта"), EditName);
    form->addRow(QStringLiteral("Тип кухни"), ComboCuisine);
    form->addRow(QStringLiteral("Тип блюда"), ComboDish);
    form->addRow(QStringLiteral("Порций"), EditServings);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(ImagePicture);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sourceRow);
    layout->addWidget(LabelState);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Состав"), this));
    layout->addWidget(TableRows, 5); // the rows to check come first
    layout->addWidget(new QLabel(QStringLiteral("Описание рецепта"), this));
    layout->addWidget(MemoDescription, 2);
    layout->addLayout(buttons);

    connect(ButtonRead, &QPushButton::clicked, this, [this] { read(EditSource->text()); });
    connect(EditSource, &QLineEdit::returnPressed, this, [this] { read(EditSource->text()); });
    connect(ButtonFile, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("Страница с рецептом"), QString(),
                                         QStringLiteral("Страницы (*.html *.htm);;Все файлы (*)"));
        if (!file.isEmpty()) {
            EditSource->setText(file);
            read(file);
        }
    });
    // The window closes only after a successful save. With a missing name or a database error it
    // stays open with the user's edits.
    connect(ButtonSave, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &RecipeImportWindow::reject);
    // Serves both page and picture downloads. The flag is lowered before anything else, so that
    // the next answer is taken for a page again unless another picture is requested.
    connect(m_fetcher, &PageFetcher::finished, this, [this](const Fetched &got) {
        if (m_fetchingPicture) {
            m_fetchingPicture = false;
            // A picture that fails to load is passed over without a message: the recipe is already
            // on the form and can be saved without it.
            if (got.ok)
                showPicture(got.bytes);
            return;
        }
        if (!got.ok) {
            fail(got.error);
            return;
        }
        // The address reported by the fetcher, not the text in EditSource, becomes the recipe's
        // source and the base for a relative picture address.
        showReading(readPage(got.bytes), got.url.toString());
    });
}

// Picks a readable source out of dropped or pasted data, or returns an empty string when there is
// none.
QString RecipeImportWindow::sourceOf(const QMimeData *data)
{
    if (!data)
        return {};
    // A local file is judged by its suffix alone, in any letter case: "Soup.HTM" passes and
    // "soup.pdf" gives an empty string. Other addresses pass only with the http or https scheme.
    const auto page = [](const QUrl &url) {
        if (url.isLocalFile()) {
            const QString file = url.toLocalFile();
            const QString suffix = QFileInfo(file).suffix().toLower();
            return suffix == QLatin1String("html") || suffix == QLatin1String("htm") ? file
                                                                                     : QString();
        }
        return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
                   ? url.toString()
                   : QString();
    };
    // When the data carries URLs they alone decide: the first usable one wins, and the text is not
    // looked at even if none fits.
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            const QString source = page(url);
            if (!source.isEmpty())
                return source;
        }
        return {};
    }
    // Text of one line: an address, or the path of a saved page.
    const QString text = data->text().trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return {};
    if (isWebAddress(text))
        return text;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return page(QUrl(text));
    // A bare path counts only if the file exists, as otherwise ordinary text could be taken for a
    // path. It must still pass the suffix test above.
    return QFileInfo(text).isFile() ? page(QUrl::fromLocalFile(text)) : QString();
}

// Reports a failure and ends the loading state, as read disables ButtonRead while a page is on its
// way. The form and m_draft are not touched.
void RecipeImportWindow::fail(const QString &message)
{
    LabelState->setText(message);
    ButtonRead->setEnabled(true);
}

void RecipeImportWindow::read(const QString &typed)
{
    // A new page would overwrite the form, so an unsaved recipe is asked about first. If the user
    // chooses to save it and that succeeds, reading goes on.
    if (m_pending && !mayClose())
        return;
    const QString source = typed.trimmed();
    if (source.isEmpty())
        return;
    // The answer expected from now on is a page. Left raised by an earlier picture request, the
    // flag would send that page to showPicture.
    m_fetchingPicture = false;
    if (isWebAddress(source)) {
        LabelState->setText(QStringLiteral("Загрузка страницы..."));
        ButtonRead->setEnabled(false);
        // Returns at once; the work continues in the finished handler, which calls either fail or
        // showReading.
        m_fetcher->fetch(QUrl(source), PageFetcher::Kind::Page);
        return;
    }
    // Stops a download still under way, which could otherwise replace what is read from the file.
    // ButtonRead may be disabled by that download, but fail and showReading both enable it again.
    m_fetcher->cancel();
    QFile file(source.startsWith(QLatin1String("file:")) ? QUrl(source).toLocalFile() : source);
    if (!QFileInfo(file.fileName()).isFile()) {
        fail(QStringLiteral("Нет файла %1").arg(file.fileName()));
        return;
    }
    // The size is checked before opening, so a file over the limit is never loaded into memory.
    // The limit is the fetcher's own constant.
    if (QFileInfo(file.fileName()).size() > PageFetcher::maxBytes ||
        !file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Файл %1 не прочитан: он больше 10 МБ или закрыт для чтения")
                 .arg(file.fileName()));
        return;
    }
    // The empty source marks a local file: the recipe keeps the source found in the page, and a
    // picture it merely names is not fetched.
    showReading(readPage(file.readAll()), QString());
}

void RecipeImportWindow::showReading(const PageReading &reading, const QString &source)
{
    ButtonRead->setEnabled(true);
    if (!reading.recipe) {
        fail(QStringLiteral("На странице нет рецепта (данных schema.org Recipe)"));
        return;
    }
    PageRecipe recipe = *reading.recipe;
    if (!source.isEmpty())
        recipe.source = source;
    m_pageSource = source;
    try {
        // Read again for every page, so that the matching and the lists work on the current
        // contents of the database.
        m_folder = readFolder(*m_connection);
    } catch (const Error &e) {
        fail(e.message());
        return;
    }
    // The draft's rows carry the result of the matching: a negative ingredientKey means that the
    // folder has no such ingredient.
    m_draft = draftOf(recipe, m_folder);
    // An earlier page's rows go before the list their boxes share is refilled.
    TableRows->setRowCount(0);
    m_ingredientList->clear();
    for (const Named &n : m_folder.ingredients)
        m_ingredientList->appendRow(lookupItem(n.name, n.key));
    int unmatched = 0;
    for (const ParsedLine &row : m_draft.rows)
        unmatched += row.ingredientKey < 0 ? 1 : 0;
    QString state = QStringLiteral("Строк состава: %1, не найдено в справочнике: %2.")
                        .arg(m_draft.rows.size())
                        .arg(unmatched);
    if (reading.recipesFound > 1)
        state +=
            QStringLiteral(" Рецептов на странице: %1, взят первый.").arg(reading.recipesFound);
    LabelState->setText(state);

    EditName->setText(m_draft.name);
    EditServings->setText(m_draft.servings ? QString::number(*m_draft.servings) : QString());
    // Cleared first because fillLookup appends; otherwise a second page would double the entries.
    ComboCuisine->clear();
    fillLookup(ComboCuisine, m_folder.cuisines, m_draft.cuisine);
    ComboDish->clear();
    fillLookup(ComboDish, m_folder.dishes, m_draft.dish);
    TableRows->setRowCount(int(m_draft.rows.size()));
    for (int i = 0; i < m_draft.rows.size(); ++i) {
        const ParsedLine &row = m_draft.rows[i];
        TableRows->setItem(i, 0, new QTableWidgetItem(row.text));
        TableRows->setItem(i, 1, new QTableWidgetItem(quantityText(row)));
        TableRows->setItem(i, 2, new QTableWidgetItem(row.unit));
        auto *box = new QComboBox(TableRows);
        box->setObjectName(QStringLiteral("ComboIngredient%1").arg(i + 1));
        // The row's own "create" line before the folder's list, which all
        // rows share: a page of thirty lines does not copy the folder thirty times.
        auto *own = new QStandardItemModel(box);
        // This line has the key -1, the same value that marks an unmatched row, so findData below
        // selects it without a special case.
        own->appendRow(lookupItem(QStringLiteral("создать ингредиент «%1»").arg(row.name), -1));
        auto *items = new QConcatenateTablesProxyModel(box);
        items->addSourceModel(own);
        items->addSourceModel(m_ingredientList);
        box->setModel(items);
        // Sized by a few letters, not by measuring every name of the folder.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
        // The "create" line is index 0 and the folder follows: the folder's third ingredient sits
        // at index 3. A key that is not found also falls back to index 0.
        box->setCurrentIndex(std::max(0, box->findData(row.ingredientKey)));
        // Captures the row number by value, which holds because rows are only removed or rebuilt
        // all together, never moved one by one.
        const auto mark = [this, box, i] {
            const bool isNew = box->currentData().toLongLong() < 0;
            for (int c = 0; c < ingredientColumn; ++c) {
                if (QTableWidgetItem *item = TableRows->item(i, c))
                    item->setBackground(isNew ? QBrush(unmatchedColour) : QBrush());
            }
            box->setToolTip(isNew ? QStringLiteral("Не найден в справочнике: будет создан")
                                  : QString());
        };
        connect(box, &QComboBox::currentIndexChanged, this, mark);
        TableRows->setCellWidget(i, ingredientColumn, box);
        // Called once by hand, since the box got its index before the signal was connected and the
        // first colouring would be missed.
        mark();
    }
    TableRows->resizeColumnToContents(1);
    TableRows->resizeColumnToContents(2);
    MemoDescription->setPlainText(m_draft.description);
    ImagePicture->clear();
    // Drops the previous page's picture along with its preview, so that it cannot be stored with
    // this recipe if the new picture is absent or fails.
    m_draft.picture.clear();
    // From here on mayClose asks before the reading is lost.
    m_pending = true;
    ButtonSave->setEnabled(true);

    // A picture the page holds within itself, as the program's own export
    // writes it; else one it names, fetched.
    const QByteArray inlined = inlinePicture(recipe.image);
    if (!inlined.isEmpty()) {
        showPicture(inlined);
    } else if (!recipe.image.isEmpty() && !source.isEmpty()) {
        // A relative name such as "img/soup.jpg" is completed from the page's address; a full
        // address stays as it is.
        const QUrl picture = QUrl(source).resolved(QUrl(recipe.image));
        if (picture.scheme() == QLatin1String("http") ||
            picture.scheme() == QLatin1String("https")) {
            // Raised before the request, so the finished handler already knows that the next
            // answer is a picture.
            m_fetchingPicture = true;
            m_fetcher->fetch(picture, PageFetcher::Kind::Picture);
        }
    }
}

void RecipeImportWindow::showPicture(const QByteArray &bytes)
{
    // Decoded as every picture of the program is, within its limits and
    // scaled while it is read; kept only when it decodes.
    const DecodedPicture picture = decodePicture(bytes, PictureKind::Any, ImagePicture->size());
    if (!picture.ok() || picture.image.isNull())
        return;
    // The draft keeps the bytes as received, while the scaled image serves only the preview.
    m_draft.picture = bytes;
    ImagePicture->setPixmap(QPixmap::fromImage(picture.image));
}

// Works on a copy, so m_draft stays as read and a failed save can be repeated. Quantities and
// units come from it unchanged, as the table does not allow editing.
Draft RecipeImportWindow::draft() const
{
    Draft d = m_draft;
    // Trims the ends and also reduces inner runs of spaces to one, so "  Борщ   зимний " becomes
    // "Борщ зимний".
    d.name = EditName->text().simplified();
    d.cuisine = ComboCuisine->currentData().toLongLong();
    d.dish = ComboDish->currentData().toLongLong();
    // An empty box converts to 0, which counts as servings not given.
    const int servings = EditServings->text().toInt();
    d.servings = servings > 0 ? std::optional<int>(servings) : std::nullopt;
    d.description = MemoDescription->toPlainText();
    // Row i of the table belongs to d.rows[i], because showReading creates them in the same order.
    // Sorting the table or deleting a row would break this match.
    for (int i = 0; i < d.rows.size(); ++i) {
        const auto *box = qobject_cast<QComboBox *>(TableRows->cellWidget(i, ingredientColumn));
        if (box) {
            d.rows[i].ingredientKey = box->currentData().toLongLong();
            // For the "create" line the shown text is a prompt, not the name of an ingredient, so
            // the catalogue name is left empty.
            d.rows[i].catalogue = d.rows[i].ingredientKey >= 0 ? box->currentText() : QString();
        }
    }
    return d;
}

// Returns true only when the recipe was stored by this call; with nothing pending it returns
// false, so a second call cannot store it twice.
bool RecipeImportWindow::save()
{
    if (!m_pending)
        return false;
    if (EditName->text().trimmed().isEmpty()) {
        LabelState->setText(QStringLiteral("Рецепту нужно название"));
        EditName->setFocus();
        return false;
    }
    try {
        m_saved = store(*m_connection, draft());
    } catch (const Error &e) {
        // m_pending stays true here, so the user can correct the form and try again or still be
        // asked on closing.
        showError(this, e.message());
        return false;
    }
    // Lowered before the signal, so a slot that closes the window does not bring up the question
    // about a recipe already stored.
    m_pending = false;
    emit saved(m_saved);
    return true;
}

// Answers whether the caller may drop the form. Read, closeEvent and reject all go through it, and
// with nothing pending it agrees without a question.
bool RecipeImportWindow::mayClose()
{
    if (!m_pending)
        return true;
    QMessageBox box(QMessageBox::Question, messageTitle(),
                    QStringLiteral("Прочитанный рецепт не сохранён. Сохранить его?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("AskSaveRecipe"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A failed save returns false, so choosing to save never loses the recipe: the window
        // stays open.
        return save();
    case QMessageBox::Discard:
        m_pending = false;
        return true;
    default:
        return false;
    }
}

void RecipeImportWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // Cancelled only after the user has agreed to close; if the question is answered with Cancel,
    // a picture download goes on.
    m_fetcher->cancel();
    if (m_saved >= 0) {
        // Saved through the question: the window's answer is the save.
        event->ignore();
        accept();
        return;
    }
    // QDialog's handler calls reject for a visible dialog. The question does not come up twice,
    // since m_pending is false by now.
    QDialog::closeEvent(event);
}

void RecipeImportWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter reads the source box or presses the focused button, never a
    // default button: a recipe is saved only on "Сохранить".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted so that the key does not travel on to a parent widget.
        event->accept();
        return;
    }
    // Other keys keep their usual meaning; Escape leads to reject and so to the question about an
    // unsaved recipe.
    QDialog::keyPressEvent(event);
}

void RecipeImportWindow::reject()
{
    if (!mayClose())
        return;
    m_fetcher->cancel();
    // m_saved outlives later readings: if one recipe was saved and the next one discarded, the
    // window still closes as accepted.
    if (m_saved >= 0) {
        accept();
        return;
    }
    QDialog::reject();
}

} // namespace Kovri
