#pragma once

#include <QFrame>
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace vorlanda {

struct RunReport;
struct TableReport;

// What the last run or check came to, kept in the window beneath its controls once it is over:
// a headline with the outcome and how long it took, a line per ticked table (what became of it,
// the rows its target table holds, the reference rows created, the values changed or cut, its
// time) and links to the report, to the check's listing and to the backup's folder.
class RunResultsView final : public QFrame {
public:
    explicit RunResultsView(QWidget* parent = nullptr);

    // `reportFile` is where the report was written (empty: nowhere); `showListing`, for a
    // check, shows its listing again; `restore`, after a run that failed or was cancelled once
    // it had made a backup, is what "Restaurar a cópia de segurança" does.
    void Show(const RunReport& report, const QString& reportFile,
              std::function<void()> showListing = {}, std::function<void()> restore = {});
    // The backup was put back: the button goes, and the headline says so.
    void Restored();

private:
    void Follow(const QString& link);

    QLabel* headline_;
    QGridLayout* tables_;
    QLabel* links_;
    QPushButton* restore_;
    QString reportFile_;
    QString backup_;
    std::function<void()> showListing_;
    std::function<void()> restoring_;
};

// "Conversão concluída em 00:07", "Conversão cancelada após 00:03", "A conversão falhou após
// 00:01", "Verificação sem problemas em 00:05", "Verificação: 6 problemas em 00:05".
QString ResultHeadline(const RunReport& report);

// What became of one table, in the words of the results view: "convertida", "interrompida",
// "não tocada"; for a check "sem problemas", "2 problemas", "não verificada".
QString TableOutcome(const TableReport& table, bool check);

} // namespace vorlanda
