#pragma once

#include "db/SourceConnection.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vorlanda {

struct LegacyCount;

// "Origem": where the legacy database is (server or socket, port, user, password, database),
// with "Testar", which connects with what is typed, counts the legacy rows on a thread of its
// own and shows what the test found or the driver's error. While it waits the button reads
// "Parar", which cuts the test short.
class SourceDialog final : public QDialog {
public:
    // What the test found, on the window's thread: the line the dialog shows.
    using Found = std::function<QString(const std::vector<LegacyCount>&)>;
    // How the test counts, on its own thread, through the connection it is given; raises the
    // driver's error.
    using Count = std::function<std::vector<LegacyCount>(SourceConnection&)>;

    SourceDialog(const SourceParameters& parameters, bool rememberPassword, Found found,
                 QWidget* parent = nullptr);
    SourceDialog(const SourceParameters& parameters, bool rememberPassword, Found found,
                 Count count, QWidget* parent = nullptr);
    // A test still going is cut short.
    ~SourceDialog() override;

    // What the fields say: a server name, or a socket when it starts with "/".
    SourceParameters Parameters() const;
    bool RememberPassword() const;
    QString TestResult() const;
    bool Testing() const noexcept { return probe_ != nullptr; }

    // Starts the test, or stops the one going.
    void Test();

private:
    struct Probe;
    void Stop();
    void Tested(const std::shared_ptr<Probe>& probe);
    // Grows the dialog to hold its whole content.
    void Grow();

    SourceParameters base_;
    Found found_;
    Count count_;
    std::shared_ptr<Probe> probe_; // the test going
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* user_;
    QLineEdit* password_;
    QCheckBox* remember_;
    QLineEdit* database_;
    QLabel* result_;
    QPushButton* testar_;
};

// Sets where parameters point from one text, as the dialog and the remembered settings hold
// it: a socket of this machine when it starts with "/", otherwise a server name (empty: this
// machine).
void SetServer(SourceParameters& parameters, const QString& serverOrSocket);

} // namespace vorlanda
