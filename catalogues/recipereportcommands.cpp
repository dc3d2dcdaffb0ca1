#include "catalogues/recipereportcommands.h"

#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/objectnames.h"
#include "data/safefile.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace Kovri {

namespace {

void setUpPrinter(QPrinter &printer, const RecipeReport &report)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Рецепт № %1").arg(report.data().number));
}

} // namespace

RecipeReportCommands::RecipeReportCommands(QObject *parent) : QObject(parent)
{
    setObjectName(ObjectNames::RecipeReportCommands);
}

void RecipeReportCommands::setReportFooting(const QString &creator, const QString &site)
{
    m_creator = creator;
    m_site = site;
}

bool RecipeReportCommands::prepare(RecipesModule *kitchen, const Servings::Choice &shown)
{
    m_last = RecipeReportData::current(kitchen, shown);
    m_last.creator = m_creator;
    m_last.site = m_site;
    return !m_last.isEmpty();
}

void RecipeReportCommands::previewRecipe(QWidget *parent, RecipesModule *kitchen,
                                         const Servings::Choice &shown)
{
    if (!prepare(kitchen, shown))
        return;
    const RecipeReport report(m_last);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("RecipePreview"));
    dialog.setWindowTitle(
        QStringLiteral("Предварительный просмотр - Рецепт № %1").arg(m_last.number));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&report](QPrinter *p) { report.paint(p); });
    if (auto *bar = dialog.findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *save = bar->addAction(QStringLiteral("Сохранить в PDF..."));
        save->setObjectName(QStringLiteral("SavePdfAction"));
        save->setToolTip(QStringLiteral("Сохранить рецепт в файл PDF"));
        connect(save, &QAction::triggered, &dialog,
                [this, &dialog, &report] { savePdf(&dialog, report); });
    }
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) {
        view->setViewMode(QPrintPreviewWidget::AllPagesView);
        view->setZoomFactor(1.0);
    }
    // As large as it was designed, but never beyond the screen it opens on
    // (a 1024 x 768 screen keeps room for its panel).
    QSize size(1000, 800);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        // Room for the window manager's frame and title.
        size = size.boundedTo(free.size() - QSize(16, 64));
        dialog.resize(size);
        QRect frame(QPoint(), dialog.frameGeometry().size().expandedTo(size));
        frame.moveCenter(free.center());
        dialog.move(frame.topLeft());
    } else {
        dialog.resize(size);
    }
    dialog.exec();
}

void RecipeReportCommands::printRecipe(QWidget *parent, RecipesModule *kitchen,
                                       const Servings::Choice &shown)
{
    if (!prepare(kitchen, shown))
        return;
    const RecipeReport report(m_last);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("RecipePrint"));
    if (dialog.exec() == QDialog::Accepted)
        report.paint(&printer);
}

void RecipeReportCommands::saveRecipePdf(QWidget *parent, RecipesModule *kitchen,
                                         const Servings::Choice &shown)
{
    if (!prepare(kitchen, shown))
        return;
    savePdf(parent, RecipeReport(m_last));
}

void RecipeReportCommands::savePdf(QWidget *parent, const RecipeReport &report)
{
    const QString fileName = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Сохранить рецепт в PDF"),
        DialogFolders::proposed(QStringLiteral("pdf"), report.proposedFileName()),
        QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    DialogFolders::remember(QStringLiteral("pdf"), fileName);
    try {
        report.writePdf(fileName);
    } catch (const FileWriteError &e) {
        showError(parent, e.message());
    }
}

} // namespace Kovri
