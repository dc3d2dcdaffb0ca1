#pragma once

#include "calendar/production.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QPushButton;
class QSpinBox;

namespace Kovri {

// A year of the production calendar as accountants print it: the twelve
// months with the days off marked, each month's working and non-working
// days and hours, then the quarters and the year. One drawing serves the
// screen, the printer and the PDF file: `portrait` lays the months out three
// across for an A4 page, otherwise four across for a window.
class ProductionSheet
{
public:
    ProductionSheet(const Kovri::Calendar::ProductionCalendar &calendar, int year, bool portrait);

    // The sheet's own units; it is drawn scaled into any rectangle of this
    // shape.
    QSizeF size() const;
    // Draws the sheet into `area`, keeping its shape (centred across, at the top).
    void paint(QPainter &painter, const QRectF &area) const;
    // Where the day's cell is drawn when the sheet fills `area`.
    QRectF cellRect(const QDate &date, const QRectF &area) const;

private:
    QRectF fitted(const QRectF &area) const;
    QPointF monthOrigin(int month) const;
    void paintMonth(QPainter &p, int month) const;
    void paintTotals(QPainter &p, const QRectF &box) const;

    const Kovri::Calendar::ProductionCalendar &m_calendar;
    int m_year;
    int m_columns;
};

// The sheet on the screen, scaled to the widget.
class ProductionYearView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductionYearView(QWidget *parent = nullptr);
    void show(const Kovri::Calendar::ProductionCalendar *calendar, int year);
    QRectF cellRect(const QDate &date) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Kovri::Calendar::ProductionCalendar *m_calendar = nullptr;
    int m_year = 0;
};

// "Производственный календарь": the sheet of a chosen year (productionYear),
// "Печать..." through the print preview, "Сохранить в PDF...",
// "Загрузить постановление..." (a file of newer decrees put into the
// folder's db/production.txt) and "Закрыть". A data file of the program
// folder that cannot be read is said in productionNote, and the built-in
// data is shown.
class ProductionWindow : public QDialog
{
    Q_OBJECT
public:
    // Asks for the PDF file, `suggested` being its name in the folder last
    // used; empty when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    ProductionWindow(const QString &programFolder, int year, QWidget *parent = nullptr);

    void setFileChooser(FileChooser chooser);
    // The open dialog of "Загрузить постановление..."; the platform's unless set.
    void setOpenChooser(FileChooser chooser);
    // "Загрузить постановление...": the years taken, none when cancelled or
    // refused (the reason is shown).
    QList<int> loadDecree();
    // "Сохранить в PDF...": the file written, empty when cancelled or failed.
    QString savePdf();
    // The sheet as a PDF of one A4 page.
    QByteArray pdfBytes() const;
    void printPreview();

    int year() const;
    const Kovri::Calendar::ProductionCalendar &calendar() const { return m_calendar; }

    QSpinBox *productionYear = nullptr;
    ProductionYearView *productionView = nullptr;
    QLabel *productionNote = nullptr;
    QPushButton *productionPrint = nullptr;
    QPushButton *productionPdf = nullptr;
    QPushButton *productionLoad = nullptr;
    QPushButton *productionClose = nullptr;

private:
    void showYear(int year);
    void readData();

    QString m_programFolder;
    Kovri::Calendar::ProductionCalendar m_calendar;
    QString m_readError;
    FileChooser m_chooseFile;
    FileChooser m_chooseOpen;
};

} // namespace Kovri
