#pragma once

#include "app/BackgroundWork.h"
#include "app/TargetFileChooser.h"
#include "app/TargetServer.h"
#include "run/ConversionSession.h"
#include "ui/UserInterface.h"

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace vorlanda {

class Error;
class ParameterList;
class RunProgress;
class RunResultsView;
struct LegacyCount;

// The program's window: the operator chooses the target database file, ticks the tables to
// convert and starts a run. Its session holds the target connection, its transaction and the
// source connection for the window's whole life.
class TFPrincipal : public QWidget {
    Q_OBJECT

public:
    // ui shows the window's messages, its runs' and, while the window lives, what escapes the
    // application's event handlers (null: message boxes on this window); chooser asks for the
    // target file (null: the open-file dialog).
    explicit TFPrincipal(UserInterface* ui = nullptr,
                         std::unique_ptr<TargetFileChooser> chooser = nullptr,
                         QWidget* parent = nullptr);
    ~TFPrincipal() override;

    // Opens the file the operator chooses, or, asked from the file dialog, the target named
    // through a server. A file a server holds is offered through this machine's server. The
    // target is opened in the background: the window is busy (`Ocupado()`) until it answers.
    void btnAbrirClick(QObject* Sender);
    // "Servidor Firebird...": the dialog of the target's server, filled in with the last one.
    void btnServidorClick();
    // Opens the target through this server; once it is open, its settings (the password only
    // when asked to) are remembered for the next start. Refused, nothing is chosen and the
    // error is shown.
    void AbreServidor(const TargetServer& servidor, bool lembrarSenha);
    // Starts the run of the ticked tables; the window is busy until it ends.
    void btnConverterClick(QObject* Sender);
    // Starts checking the ticked tables as "Converter" would convert them, changing nothing;
    // at its end, lists what would fail, with the report beside the target.
    void btnVerificarClick();
    void btnSairClick(QObject* Sender);

    // Each returns true when a run cannot start, after warning the operator why: the target
    // path box is empty; no table is ticked; the target connection does not answer.
    bool VerificaCaminhoBDVazio();
    bool VerificaTabelasMarcadas();
    bool VerificaConexaoBD();

    void pIniciaListaParametros(ParameterList& MParams) const;
    void pCarregaParametros(ParameterList& MParams) const;

    void DesabilitaBotoes();
    void HabilitaBotoes();

    // "Cancelar": the run in progress stops at its next row and is rolled back to its last
    // commit point, like a failed run.
    void CancelaConversao();
    // "Origem...": the dialog of the source's settings.
    void btnOrigemClick();
    // The conversion reads this source from now on; its settings (the password only when
    // asked to) are remembered for the next start.
    void AplicaOrigem(const SourceParameters& parameters, bool lembrarSenha);
    // What "Testar" found: each legacy table's count beside its box ("Clientes (5.000)"), and
    // the line the dialog shows.
    QString MostraContagens(const std::vector<LegacyCount>& counts);
    // Whether the target is being opened, or a run or a check goes.
    bool Ocupado() const noexcept { return tarefa_ != Tarefa::Nenhuma; }
    // The program was asked to end (SIGTERM, SIGINT): a run in progress is cancelled with its
    // messages written to standard error instead of boxes, and the window closes.
    void EndBySignal();

    TargetDatabase& ibdOrvalis() noexcept { return session_.Target(); }
    TargetTransaction& ibtTransacaoOrvalis() noexcept { return session_.Transaction(); }
    SourceConnection& scoBdOrigem() noexcept { return session_.Source(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What goes on in the background, one at a time.
    enum class Tarefa { Nenhuma, Conectando, Convertendo, Verificando, Restaurando };

    void CriaCabecalho();
    void CriaCampos();
    void CriaTabelas();
    void CriaProgresso();
    void CriaBotoes();
    void CriaResultado();
    void DefineOrdemTabulacao();
    void AmpliaComAFonte();
    void ConectaBotoes();
    void SetBotoesEnabled(bool enabled);
    // Shows beside the path whether the target is connected, with its dialect and its size, or
    // the server it goes through.
    void MostraEstadoDestino();
    // Drops the target open now and opens this one (a file, or "host[/port]:path") as this
    // user, in the background; then `aberto`. Refused, nothing is chosen and the error goes to
    // `recusado`, called while it is being handled so that it may rethrow it, or is shown.
    void AbreDestino(const QString& nome, const TargetServer& credenciais,
                     std::function<void()> aberto = {},
                     std::function<void(const Error&)> recusado = {});
    // Runs `trabalho` on a thread of its own; `fim` gets what it threw, on the window's thread,
    // where what `fim` throws in turn is shown.
    void Inicia(Tarefa tarefa, std::function<void()> trabalho,
                std::function<void(const std::exception_ptr&)> fim);
    // The embedded engine was refused a file another engine holds: asks the operator to open
    // it through this machine's server instead, and does so if told to.
    void OfereceServidorLocal(const QString& arquivo);
    void CarregaOrigem();
    // Runs `trabalho` on a thread of its own with the tables' parameters and the window's view
    // of the run: the controls are off, "Cancelar" stands in for "Verificar", and everything
    // comes back however the work ends; then, unless it failed or the window is closing,
    // `concluido` gets what it came to (by default, the results are shown).
    void EmSegundoPlano(Tarefa tarefa,
                        std::function<RunOutcome(const ParameterList&, RunProgress&)> trabalho,
                        std::function<void(const RunOutcome&)> concluido = {});
    // Shows beneath the controls what a run or check came to, its report in `arquivo`, and its
    // real length beside the buttons; `listagem` shows a check's listing again.
    void MostraResultado(const RunReport& relatorio, const QString& arquivo,
                         std::function<void()> listagem = {});
    // The window's height follows the results beneath the controls.
    void AjustaAoResultado();
    // "Restaurar a cópia de segurança": asks, then puts the backup back in the target's place
    // in the background and opens the target again.
    void RestauraCopia(const QString& copia);
    // Lists what the run will empty, and what the last check of the same target and tables
    // found would stop it, and asks the operator to go on; true at once when the ticked tables
    // hold nothing and no such check found a problem.
    bool ConfirmaApagar(const QString& copia);
    // The keys of the ticked tables, in run order.
    QStringList TabelasMarcadas() const;
    // What the last check found, when it checked the target and the tables ticked now and
    // found problems; empty otherwise.
    QString ProblemasDaUltimaVerificacao() const;
    QCheckBox* CaixaDaTabela(const QString& key) const;
    // Where the next table's box on the same line of the group starts, or the group's end.
    int ProximaCaixaNaLinha(const QCheckBox& caixa) const;
    // Each table's box with its selection key, in the order the parameters are loaded.
    std::array<std::pair<QCheckBox*, const char16_t*>, 5> CaixasPorChave() const;
    void MoveOntoScreen();

    QFrame* pnlCabecalho_ = nullptr;
    QLabel* imgLogo_ = nullptr;
    QLabel* imgComp_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* edtCaminhoBDOrigem_ = nullptr;
    QPushButton* btnOrigem_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* edtCaminhoBDDestino_ = nullptr;
    QLabel* lblStatusDestino_ = nullptr;
    QPushButton* btnAbrir_ = nullptr;
    QGroupBox* gbxTabelasConverter_ = nullptr;
    QCheckBox* chkCLientes_ = nullptr;
    QCheckBox* chkFornecedores_ = nullptr;
    QCheckBox* chkProdutos_ = nullptr;
    QCheckBox* chkGruposProdutos_ = nullptr;
    QCheckBox* chkClassificacaoFiscal_ = nullptr;
    QCheckBox* chkCopiaSeguranca_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QProgressBar* Barra_ = nullptr;
    QPushButton* btnVerificar_ = nullptr;
    QPushButton* btnConverter_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QLabel* lblAndamento_ = nullptr;
    QScrollArea* scrResultado_ = nullptr;
    RunResultsView* pnlResultado_ = nullptr;
    int alturaProjetada_ = 0; // the window's height without the results
    // The last check, until a run or another target or source makes it stale.
    struct UltimaVerificacao {
        QString destino;
        QStringList tabelas;
        int problemas = 0;
    };
    std::optional<UltimaVerificacao> ultimaVerificacao_;

    ConversionSession session_;

    std::unique_ptr<UserInterface> ownUserInterface_;
    UserInterface* userInterface_;
    std::unique_ptr<TargetFileChooser> chooser_;
    // The target's server as last given, the password included even when not remembered.
    TargetServer servidor_;
    Tarefa tarefa_ = Tarefa::Nenhuma;
    bool closeAfterRun_ = false;
    bool perguntaFechar_ = false;   // closing asks whether to cancel the run, now
    QElapsedTimer escapeEmDialogo_; // since Escape was last pressed in another window
    bool endingBySignal_ = false;
    std::unique_ptr<RunProgress> progress_; // while a run or a check goes
    // Declared last, so that it goes first: it waits for work that reaches the members above.
    BackgroundWork trabalho_;
    bool placed_ = false; // moved onto the screen when first shown
};

// The program's main form while it is open.
extern TFPrincipal* FPrincipal;

} // namespace vorlanda
