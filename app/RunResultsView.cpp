/*
 * Builds the result panel shown after a run: a bold headline, a grid with one row per table, a
 * line of links and a restore button. Show rebuilds all of it from a RunReport each time. It keeps
 * the report file, the backup path and the two callbacks that the links and the button use later.
 * Restored updates the headline once the backup has been put back. The free functions turn the
 * report's figures into Brazilian Portuguese text, with numbers formatted by one shared pt-BR
 * locale.
 */
#include "app/RunResultsView.h"

#include "app/RunProgress.h"
#include "run/RunReport.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vorlanda {

namespace {

const QLocale& Brasil() {
    // Built once, on first use. Numbers take its digit grouping and decimal comma, so 12345 reads
    // "12.345".
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil;
}

QString Length(const RunReport& report) {
    // A report missing either time reads as zero. An end before the start is clamped to 0, so the
    // clock never shows a negative length.
    const qint64 milliseconds =
        report.start.isValid() && report.end.isValid() ? report.start.msecsTo(report.end) : 0;
    return ClockText(std::max<qint64>(milliseconds, 0));
}

// The rows the table's own target table holds, or would be written to it by a check.
QString HeldRows(const TableReport& table) {
    // Only the entry named exactly as the target table counts. Rows written to other tables are
    // left out, and with no matching entry the cell is "-".
    for (const auto& [name, rows] : table.written)
        if (name == table.targetTable)
            return QStringLiteral("%1 em %2").arg(Brasil().toString(rows), name);
    return QStringLiteral("-");
}

QString CountOrDash(int count) {
    // Zero shows as "-", like the other empty cells.
    return count == 0 ? QStringLiteral("-") : Brasil().toString(count);
}

QString Seconds(const TableReport& table) {
    // A table that never ran has no time. The others show one decimal with a comma, so 3.14 reads
    // "3,1 s".
    if (table.status == TableReport::Status::NotRun)
        return QStringLiteral("-");
    return Brasil().toString(table.seconds, 'f', 1) + QStringLiteral(" s");
}

QLabel* Cell(const QString& text, bool bold = false) {
    auto* cell = new QLabel(text);
    // Plain text, so a table name holding markup characters shows as written.
    cell->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
    }
    return cell;
}

} // namespace

QString ResultHeadline(const RunReport& report) {
    const QString length = Length(report);
    // In a check, an error outranks the problem count. In a conversion, the order is cancel,
    // error, warnings, success, so a cancelled conversion reads as cancelled even when an error is
    // also set.
    if (report.check) {
        if (!report.error.isEmpty())
            return (report.cancelled ? QStringLiteral("Verificação cancelada após ")
                                     : QStringLiteral("A verificação falhou após ")) +
                   length;
        const int problems = ProblemCount(report);
        if (problems == 0)
            return QStringLiteral("Verificação sem problemas em ") + length;
        // For example, 3 problems over 01:05 reads "Verificação: 3 problemas em 01:05".
        return QStringLiteral("Verificação: %1 em %2")
            .arg(problems == 1 ? QStringLiteral("1 problema")
                               : Brasil().toString(problems) + QStringLiteral(" problemas"),
                 length);
    }
    if (report.cancelled)
        return QStringLiteral("Conversão cancelada após ") + length;
    if (!report.error.isEmpty())
        return QStringLiteral("A conversão falhou após ") + length;
    if (!report.warnings.isEmpty())
        return QStringLiteral("Conversão concluída com avisos em ") + length;
    return QStringLiteral("Conversão concluída em ") + length;
}

QString TableOutcome(const TableReport& table, bool check) {
    if (check) {
        if (table.status == TableReport::Status::NotRun)
            return QStringLiteral("não verificada");
        // Counts the entries in the table's problem list.
        const auto problems = table.tally.Problems().size();
        if (problems == 0)
            return QStringLiteral("sem problemas");
        return problems == 1 ? QStringLiteral("1 problema")
                             : Brasil().toString(static_cast<qulonglong>(problems)) +
                                   QStringLiteral(" problemas");
    }
    // Failed and WouldFail both read "interrompida"; NotRun leaves the switch and reads "não
    // tocada".
    switch (table.status) {
    case TableReport::Status::Ok:
        return QStringLiteral("convertida");
    case TableReport::Status::Failed:
    case TableReport::Status::WouldFail:
        return QStringLiteral("interrompida");
    case TableReport::Status::NotRun:
        break;
    }
    return QStringLiteral("não tocada");
}

RunResultsView::RunResultsView(QWidget* parent)
    : QFrame(parent), headline_(new QLabel), tables_(new QGridLayout), links_(new QLabel),
      restore_(new QPushButton(QStringLiteral("&Restaurar a cópia de segurança"))) {
    setObjectName(QStringLiteral("pnlResultado"));
    setFrameShape(QFrame::StyledPanel);
    headline_->setObjectName(QStringLiteral("lblResultado"));
    headline_->setTextFormat(Qt::PlainText);
    headline_->setWordWrap(true);
    QFont bold = headline_->font();
    bold.setBold(true);
    headline_->setFont(bold);
    links_->setObjectName(QStringLiteral("lblLigacoes"));
    links_->setTextFormat(Qt::RichText);
    // Links go only to linkActivated, which Follow maps by name; the label does not open any
    // address by itself.
    links_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(links_, &QLabel::linkActivated, this, &RunResultsView::Follow);
    restore_->setObjectName(QStringLiteral("btnRestaurar"));
    // Stays hidden until Show is given a restore action.
    restore_->hide();
    connect(restore_, &QPushButton::clicked, this, [this] {
        // Restored clears the callback, so the click checks that one is still there.
        if (restoring_)
            restoring_();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(headline_);
    layout->addLayout(tables_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(links_, 1);
    bottom->addWidget(restore_);
    layout->addLayout(bottom);
    tables_->setHorizontalSpacing(12);
    tables_->setVerticalSpacing(1);
}

void RunResultsView::Show(const RunReport& report, const QString& reportFile,
                          std::function<void()> showListing, std::function<void()> restore) {
    // A report file that no longer exists on disk is dropped, and with it the link to open it.
    reportFile_ = QFileInfo::exists(reportFile) ? reportFile : QString();
    backup_ = report.backup;
    showListing_ = std::move(showListing);

    QString headline = ResultHeadline(report);
    // A failure says why on its own line; a cancel's reason is its headline.
    if (!report.error.isEmpty() && !report.cancelled)
        headline += u'\n' + report.error.section(u'\n', 0, 0);
    headline_->setText(headline);

    // Every cell of the previous report is deleted before the new cells go in. takeAt(0) repeats
    // until the grid is empty.
    while (QLayoutItem* item = tables_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList header{QStringLiteral("Tabela"),
                             QStringLiteral("Situação"),
                             report.check ? QStringLiteral("Seriam gravados")
                                          : QStringLiteral("No destino"),
                             QStringLiteral("Criados"),
                             QStringLiteral("Mudados"),
                             QStringLiteral("Tempo")};
    // Row 0 holds the bold header. Each cell is named "resultado_<row>_<column>", so the header
    // runs from resultado_0_0 to resultado_0_5 and the tables start at row 1.
    for (int column = 0; column < header.size(); ++column) {
        QLabel* cell = Cell(header[column], true);
        cell->setObjectName(QStringLiteral("resultado_0_%1").arg(column));
        tables_->addWidget(cell, 0, column);
    }
    int row = 1;
    for (const TableReport& table : report.tables) {
        // The "Mudados" column adds the cut and changed counts together.
        const QStringList cells{table.name,
                                TableOutcome(table, report.check),
                                HeldRows(table),
                                CountOrDash(table.tally.CreatedCount()),
                                CountOrDash(table.tally.CutCount() + table.tally.ChangeCount()),
                                Seconds(table)};
        for (int column = 0; column < cells.size(); ++column) {
            QLabel* cell = Cell(cells[column]);
            cell->setObjectName(QStringLiteral("resultado_%1_%2").arg(row).arg(column));
            tables_->addWidget(cell, row, column);
        }
        ++row;
    }

    QStringList links;
    if (!reportFile_.isEmpty())
        links.append(QStringLiteral("<a href=\"relatorio\">Abrir o relatório</a>"));
    if (showListing_)
        links.append(QStringLiteral("<a href=\"listagem\">Ver a listagem</a>"));
    if (!backup_.isEmpty())
        links.append(QStringLiteral("<a href=\"copia\">Pasta da cópia de segurança</a>"));
    // The links are joined with &nbsp; because the label is rich text. Each href name is the one
    // that Follow matches.
    links_->setText(links.join(QStringLiteral(" &nbsp; ")));
    links_->setVisible(!links.isEmpty());
    restoring_ = std::move(restore);
    // The button shows only when a restore action was given.
    restore_->setVisible(static_cast<bool>(restoring_));
    show();
}

void RunResultsView::Restored() {
    // Cleared so the button cannot restore twice. The headline keeps its first line, and the
    // restore notice takes the place of any error line.
    restoring_ = nullptr;
    restore_->hide();
    headline_->setText(headline_->text().section(u'\n', 0, 0) +
                       QStringLiteral("\nCópia de segurança restaurada: o destino voltou ao que "
                                      "tinha antes da conversão."));
}

void RunResultsView::Follow(const QString& link) {
    // The report and the backup open with the desktop's default handler. For the backup, the
    // folder that holds it is opened rather than the file.
    if (link == u"relatorio")
        QDesktopServices::openUrl(QUrl::fromLocalFile(reportFile_));
    else if (link == u"listagem" && showListing_)
        showListing_();
    else if (link == u"copia")
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(backup_).absolutePath()));
}

} // namespace vorlanda
