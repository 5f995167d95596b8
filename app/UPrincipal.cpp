#include "app/UPrincipal.h"

#include "app/ConversionApplication.h"
#include "app/QtUserInterface.h"
#include "app/Resources.h"
#include "app/RunProgress.h"
#include "app/RunResultsView.h"
#include "app/SourceDialog.h"
#include "app/SourceSettings.h"
#include "app/TargetFileChooser.h"
#include "app/TargetServerDialog.h"
#include "app/TargetServerSettings.h"
#include "app/TargetStatus.h"
#include "db/Error.h"
#include "run/LegacyCounts.h"
#include "run/ParameterList.h"
#include "run/RunBackup.h"
#include "run/RunParameters.h"
#include "run/RunReport.h"
#include "run/RunTables.h"
#include "ui/Interruption.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShowEvent>
#include <algorithm>
#include <utility>

namespace vorlanda {

TFPrincipal* FPrincipal = nullptr;

namespace {

QFont Tahoma(int points, bool bold) {
    // Tahoma is rarely installed outside Windows; these keep the designed widths close.
    static const bool substituted =
        (QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                    {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                     QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}),
         true);
    (void)substituted;
    QFont font(QStringLiteral("Tahoma"), points);
    // Setting the weight even when it is normal stops a bold parent (the group box) from
    // passing its weight on.
    font.setBold(bold);
    return font;
}

template <typename Widget> Widget* Cria(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label that is as large as its text, at the designed position.
QLabel* CriaRotulo(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   int left, int top) {
    auto* label = Cria<QLabel>(parent, name);
    label->setFont(font);
    label->setText(text);
    label->adjustSize();
    label->move(left, top);
    label->setProperty("tamanhoDoTexto", true);
    return label;
}

QLabel* CriaFigura(QWidget* parent, const char* name, const QRect& frame, const char* resource) {
    auto* picture = Cria<QLabel>(parent, name);
    picture->setGeometry(frame);
    picture->setAlignment(Qt::AlignCenter);
    picture->setProperty("figura", QString::fromLatin1(resource));
    picture->setPixmap(
        SvgPicture(QString::fromLatin1(resource), frame.size(), picture->devicePixelRatioF()));
    return picture;
}

QPushButton* CriaBotao(QWidget* parent, const char* name, const QString& text, const QRect& frame,
                       const char* glyph) {
    auto* button = Cria<QPushButton>(parent, name);
    button->setText(text);
    button->setGeometry(frame);
    button->setIcon(SvgGlyph(QString::fromLatin1(glyph), 16, button->devicePixelRatioF()));
    button->setIconSize(QSize(16, 16));
    return button;
}

QCheckBox* CriaCaixa(QGroupBox* group, const char* name, const QString& text, const QFont& font,
                     int left, int top) {
    auto* box = Cria<QCheckBox>(group, name);
    box->setFont(font);
    box->setText(text);
    box->setGeometry(left, top, box->sizeHint().width(), 17);
    // The text without the legacy row count a test of the source adds to it.
    box->setProperty("texto", text);
    return box;
}

// Where the folder of the last target chosen and the backup's box are remembered between runs
// of the program.
const QString kPastaDestino = QStringLiteral("destino/pasta");
const QString kCopiaSeguranca = QStringLiteral("conversao/copiaDeSeguranca");

} // namespace

TFPrincipal::TFPrincipal(UserInterface* ui, std::unique_ptr<TargetFileChooser> chooser,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ownUserInterface_(ui ? nullptr : std::make_unique<QtUserInterface>(this)),
      userInterface_(ui ? ui : ownUserInterface_.get()),
      chooser_(chooser ? std::move(chooser) : std::make_unique<FileDialogChooser>()) {
    InitialiseResources();
    // Notes when Escape closes one of the program's dialogs (see keyPressEvent).
    QCoreApplication::instance()->installEventFilter(this);
    setObjectName(QStringLiteral("FPrincipal"));
    setWindowTitle(QStringLiteral("Conversor Farmácia Vorlanda"));
    setWindowIcon(SvgGlyph(QStringLiteral(":/vorlanda/logo.svg"), 64, 1.0));
    setFont(Tahoma(8, false));
    setFixedSize(628, 334);
    move(342, 110);

    CriaCabecalho();
    CriaCampos();
    CriaTabelas();
    CriaProgresso();
    CriaBotoes();
    CriaResultado();
    DefineOrdemTabulacao();
    ConectaBotoes();
    AmpliaComAFonte();
    alturaProjetada_ = height();

    CarregaOrigem();
    servidor_ = LoadTargetServer(QSettings());
    if (auto* application = dynamic_cast<ConversionApplication*>(QCoreApplication::instance()))
        application->SetErrorDisplay(userInterface_);
}

TFPrincipal::~TFPrincipal() {
    auto* application = dynamic_cast<ConversionApplication*>(QCoreApplication::instance());
    if (application && application->ErrorDisplay() == userInterface_)
        application->SetErrorDisplay(nullptr);
    if (FPrincipal == this)
        FPrincipal = nullptr;
}

void TFPrincipal::CriaCabecalho() {
    pnlCabecalho_ = Cria<QFrame>(this, "pnlCabecalho");
    pnlCabecalho_->setGeometry(0, 0, 633, 73);
    // White even when the style sheet is missing.
    QPalette white = pnlCabecalho_->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlCabecalho_->setPalette(white);
    pnlCabecalho_->setAutoFillBackground(true);

    imgLogo_ = CriaFigura(pnlCabecalho_, "imgLogo", QRect(1, 10, 137, 64), ":/vorlanda/logo.svg");
    imgComp_ =
        CriaFigura(pnlCabecalho_, "imgComp", QRect(503, 1, 132, 71), ":/vorlanda/conversion.svg");

    Label2_ = CriaRotulo(pnlCabecalho_, "Label2",
                         QStringLiteral("Ferramenta de Conversão de Dados - Farmácia Vorlanda"),
                         Tahoma(11, true), 150, 25);
    QPalette maroon = Label2_->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    Label2_->setPalette(maroon);
}

void TFPrincipal::CriaCampos() {
    // Over the source's name, as "Caminho do Banco de Dados Orvalis" is over the target's.
    CriaRotulo(this, "lblOrigem", QStringLiteral("Banco de origem:"), Tahoma(8, true), 6, 87);
    edtCaminhoBDOrigem_ = Cria<QLineEdit>(this, "edtCaminhoBDOrigem");
    edtCaminhoBDOrigem_->setGeometry(5, 105, 164, 21);
    edtCaminhoBDOrigem_->setFont(Tahoma(8, true));
    edtCaminhoBDOrigem_->setText(QStringLiteral("velarim"));
    edtCaminhoBDOrigem_->setReadOnly(true);
    edtCaminhoBDOrigem_->setEnabled(false);
    btnOrigem_ = CriaBotao(this, "btnOrigem", QStringLiteral("&Origem..."), QRect(175, 103, 83, 25),
                           ":/vorlanda/abrir.svg");

    Label1_ = CriaRotulo(this, "Label1", QStringLiteral("Caminho do Banco de Dados Orvalis: "),
                         Tahoma(8, true), 6, 130);

    // The operator cannot type a path, but may select it and copy it.
    edtCaminhoBDDestino_ = Cria<QLineEdit>(this, "edtCaminhoBDDestino");
    edtCaminhoBDDestino_->setGeometry(5, 148, 516, 21);
    edtCaminhoBDDestino_->setReadOnly(true);

    // Whether the file in the box is connected, on the free end of the line above it.
    lblStatusDestino_ = Cria<QLabel>(this, "lblStatusDestino");
    lblStatusDestino_->setGeometry(241, 130, 280, 15);
    lblStatusDestino_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    btnAbrir_ = CriaBotao(this, "btnAbrir", QStringLiteral("&Abrir"), QRect(533, 145, 83, 25),
                          ":/vorlanda/abrir.svg");

    // On the free end of the source's line; ticked unless the operator untick it once.
    chkCopiaSeguranca_ = Cria<QCheckBox>(this, "chkCopiaSeguranca");
    chkCopiaSeguranca_->setText(QStringLiteral("Fazer cópia de seg&urança antes de converter"));
    chkCopiaSeguranca_->setFont(Tahoma(8, false));
    chkCopiaSeguranca_->setGeometry(270, 108, chkCopiaSeguranca_->sizeHint().width(), 17);
    chkCopiaSeguranca_->setChecked(QSettings().value(kCopiaSeguranca, true).toBool());
    connect(chkCopiaSeguranca_, &QCheckBox::toggled, this,
            [](bool checked) { QSettings().setValue(kCopiaSeguranca, checked); });
}

void TFPrincipal::CriaTabelas() {
    gbxTabelasConverter_ = Cria<QGroupBox>(this, "gbxTabelasConverter");
    gbxTabelasConverter_->setGeometry(5, 176, 612, 86);
    gbxTabelasConverter_->setTitle(QStringLiteral("Tabelas à converter"));
    gbxTabelasConverter_->setFont(Tahoma(8, true));

    const QFont normal = Tahoma(8, false);
    chkCLientes_ =
        CriaCaixa(gbxTabelasConverter_, "chkCLientes", QStringLiteral("C&lientes"), normal, 10, 21);
    chkFornecedores_ = CriaCaixa(gbxTabelasConverter_, "chkFornecedores",
                                 QStringLiteral("&Fornecedores"), normal, 155, 21);
    chkProdutos_ = CriaCaixa(gbxTabelasConverter_, "chkProdutos", QStringLiteral("&Produtos"),
                             normal, 320, 21);
    chkGruposProdutos_ = CriaCaixa(gbxTabelasConverter_, "chkGruposProdutos",
                                   QStringLiteral("&Grupos de Produtos"), normal, 10, 52);
    chkClassificacaoFiscal_ = CriaCaixa(gbxTabelasConverter_, "chkClassificacaoFiscal",
                                        QStringLiteral("Classificação F&iscal"), normal, 155, 52);
}

void TFPrincipal::CriaProgresso() {
    lblInfo_ = Cria<QLabel>(this, "lblInfo");
    lblInfo_->setFont(Tahoma(8, true));
    lblInfo_->setTextFormat(Qt::PlainText);
    // As wide as the gauge, so that no progress text is cut. Its size is fixed, so that a new
    // caption on every row asks the window for no new layout.
    lblInfo_->move(8, 267);
    lblInfo_->setFixedSize(609, lblInfo_->fontMetrics().height());

    Barra_ = Cria<QProgressBar>(this, "Barra");
    Barra_->setGeometry(6, 283, 611, 15);
    Barra_->setRange(0, 100);
    Barra_->setValue(0);
    Barra_->setFormat(QStringLiteral("%p%"));
    Barra_->setTextVisible(true);
    Barra_->setAlignment(Qt::AlignCenter);
}

void TFPrincipal::CriaResultado() {
    // Beneath the designed window, which grows for it once there is something to show.
    // On a small or scaled screen the results get what room is left and scroll.
    scrResultado_ = Cria<QScrollArea>(this, "scrResultado");
    scrResultado_->setFrameShape(QFrame::NoFrame);
    scrResultado_->setWidgetResizable(true);
    scrResultado_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrResultado_->setFocusPolicy(Qt::NoFocus);
    // The results lie on the window's own face, not on a text field's.
    scrResultado_->viewport()->setBackgroundRole(QPalette::Window);
    pnlResultado_ = new RunResultsView;
    scrResultado_->setWidget(pnlResultado_);
    scrResultado_->setGeometry(0, 334, 628, 0);
    scrResultado_->hide();
}

void TFPrincipal::CriaBotoes() {
    btnConverter_ = CriaBotao(this, "btnConverter", QStringLiteral("&Converter"),
                              QRect(445, 305, 83, 25), ":/vorlanda/converter.svg");
    // What Enter starts when the focus is on no other button.
    btnConverter_->setDefault(true);

    // On the free end of the buttons' line whenever no run goes.
    btnVerificar_ = CriaBotao(this, "btnVerificar", QStringLiteral("&Verificar"),
                              QRect(357, 305, 83, 25), ":/vorlanda/verificar.svg");
    // In the place of "Verificar", which a run hides.
    btnCancelar_ = CriaBotao(this, "btnCancelar", QStringLiteral("Ca&ncelar"),
                             QRect(357, 305, 83, 25), ":/vorlanda/sair.svg");
    btnCancelar_->hide();
    lblAndamento_ = Cria<QLabel>(this, "lblAndamento");
    lblAndamento_->setGeometry(8, 310, 340, 15);
    btnSair_ = CriaBotao(this, "btnSair", QStringLiteral("&Sair"), QRect(533, 306, 83, 25),
                         ":/vorlanda/sair.svg");
}

void TFPrincipal::AmpliaComAFonte() {
    // The design is in pixels of a 96-dpi screen. Qt scales the whole window on a screen of
    // more pixels, but where only the fonts are set larger (144 dpi without scaling), the texts
    // would be cut and the boxes overlap: places and sizes then grow with the font. At 96 dpi
    // nothing moves.
    const double scale = logicalDpiY() / 96.0;
    if (scale <= 1.0)
        return;
    const auto scaled = [scale](int pixels) { return qRound(pixels * scale); };
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->isWindow())
            continue;
        const QRect design = child->geometry();
        QSize size(scaled(design.width()), scaled(design.height()));
        if (child->property("tamanhoDoTexto").toBool())
            size = child->size(); // already as large as its text in the larger font
        else if (qobject_cast<QCheckBox*>(child))
            size.setWidth(child->sizeHint().width());
        child->setGeometry(QRect(QPoint(scaled(design.x()), scaled(design.y())), size));
        if (const QString figura = child->property("figura").toString(); !figura.isEmpty())
            static_cast<QLabel*>(child)->setPixmap(
                SvgPicture(figura, size, child->devicePixelRatioF()));
        if (auto* button = qobject_cast<QPushButton*>(child))
            button->setIconSize(QSize(scaled(16), scaled(16)));
    }
    lblInfo_->setFixedSize(scaled(609), lblInfo_->fontMetrics().height());
    setFixedSize(scaled(628), scaled(334));
}

void TFPrincipal::DefineOrdemTabulacao() {
    // The group box, the target path box, the header, "Abrir", "Verificar", "Converter", "Sair",
    // the source name box, then "Origem...", the backup's box and "Cancelar", which only a run
    // shows. The group box and the header take no focus themselves: the group's boxes stand for it,
    // and the header has nothing to focus.
    const QList<QWidget*> order{chkCLientes_,
                                chkFornecedores_,
                                chkProdutos_,
                                chkGruposProdutos_,
                                chkClassificacaoFiscal_,
                                edtCaminhoBDDestino_,
                                btnAbrir_,
                                btnVerificar_,
                                btnConverter_,
                                btnSair_,
                                edtCaminhoBDOrigem_,
                                btnOrigem_,
                                chkCopiaSeguranca_,
                                btnCancelar_};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFPrincipal::ConectaBotoes() {
    connect(btnAbrir_, &QPushButton::clicked, this,
            [this] { RunShowingErrors(*userInterface_, [this] { btnAbrirClick(btnAbrir_); }); });
    connect(btnConverter_, &QPushButton::clicked, this, [this] {
        RunShowingErrors(*userInterface_, [this] { btnConverterClick(btnConverter_); });
    });
    connect(btnVerificar_, &QPushButton::clicked, this,
            [this] { RunShowingErrors(*userInterface_, [this] { btnVerificarClick(); }); });
    connect(btnSair_, &QPushButton::clicked, this,
            [this] { RunShowingErrors(*userInterface_, [this] { btnSairClick(btnSair_); }); });
    connect(btnCancelar_, &QPushButton::clicked, this, [this] { CancelaConversao(); });
    connect(btnOrigem_, &QPushButton::clicked, this,
            [this] { RunShowingErrors(*userInterface_, [this] { btnOrigemClick(); }); });
}

void TFPrincipal::btnAbrirClick(QObject* /*Sender*/) {
    QSettings settings;
    const QString folder = settings.value(kPastaDestino).toString();
    const TargetFileAnswer answer = chooser_->ChooseTarget(
        this,
        !folder.isEmpty() && QDir(folder).exists() ? folder
                                                   : QCoreApplication::applicationDirPath(),
        QStringLiteral("Bancos Firebird (*.FB *.FDB);;Todos os arquivos (*)"));
    if (answer.server) {
        btnServidorClick();
        return;
    }
    // Cancelling leaves the file connected before as it was, so the box keeps telling the truth.
    if (!answer.file)
        return;
    const QString path = QDir::toNativeSeparators(*answer.file);
    settings.setValue(kPastaDestino, QFileInfo(*answer.file).absolutePath());
    // The fixed user and password: the embedded engine opens a file as any user.
    AbreDestino(path, TargetServer(), {}, [this, path](const Error& error) {
        if (!error.Has(kInstanceConflict) && !error.Has(kAlreadyOpened))
            throw;
        OfereceServidorLocal(path);
    });
}

void TFPrincipal::btnServidorClick() {
    TargetServerDialog dialog(servidor_, TargetServerPasswordRemembered(QSettings()), this);
    if (dialog.exec() == QDialog::Accepted)
        AbreServidor(dialog.Server(), dialog.RememberPassword());
}

void TFPrincipal::AbreServidor(const TargetServer& servidor, bool lembrarSenha) {
    // A refused password is corrected in the dialog filled in as it was left.
    servidor_ = servidor;
    AbreDestino(DatabaseName(servidor), servidor, [servidor, lembrarSenha] {
        QSettings settings;
        SaveTargetServer(settings, servidor, lembrarSenha);
    });
}

void TFPrincipal::OfereceServidorLocal(const QString& arquivo) {
    const TargetServer local = ThisMachinesServer(arquivo, servidor_);
    const bool aceito = userInterface_->ConfirmAction(
        QStringLiteral("O arquivo %1 está aberto por outro programa, provavelmente o servidor "
                       "Firebird deste computador (o do ERP).\n\nAbri-lo pelo servidor %2, como "
                       "o usuário %3?")
            .arg(arquivo, ServerShownName(DatabaseName(local)), local.userName),
        QStringLiteral("Abrir pelo servidor"));
    if (aceito)
        AbreServidor(local, TargetServerPasswordRemembered(QSettings()));
}

void TFPrincipal::AbreDestino(const QString& nome, const TargetServer& credenciais,
                              std::function<void()> aberto,
                              std::function<void(const Error&)> recusado) {
    edtCaminhoBDDestino_->setText(nome);
    // A server that does not answer, or an engine held by a stuck process, may keep the attach
    // waiting for minutes: meanwhile the window paints, tells what it waits for and lets the
    // operator leave.
    DesabilitaBotoes();
    lblStatusDestino_->setText(QStringLiteral("Conectando..."));
    const TargetLogin login{nome, credenciais.userName, credenciais.password};
    Inicia(
        Tarefa::Conectando, [this, login] { session_.OpenTarget(login); },
        [this, aberto = std::move(aberto),
         recusado = std::move(recusado)](const std::exception_ptr& falha) {
            HabilitaBotoes();
            if (!falha) {
                MostraEstadoDestino();
                if (aberto)
                    aberto();
                return;
            }
            // A target the engine refused must not look chosen.
            edtCaminhoBDDestino_->clear();
            MostraEstadoDestino();
            try {
                std::rethrow_exception(falha);
            } catch (const Error& error) {
                if (!recusado)
                    throw;
                recusado(error);
            }
        });
}

void TFPrincipal::Inicia(Tarefa tarefa, std::function<void()> trabalho,
                         std::function<void(const std::exception_ptr&)> fim) {
    tarefa_ = tarefa;
    trabalho_.Start(std::move(trabalho), [this, fim = std::move(fim)](std::exception_ptr falha) {
        tarefa_ = Tarefa::Nenhuma;
        RunShowingErrors(*userInterface_, [&] { fim(falha); });
    });
}

void TFPrincipal::CarregaOrigem() {
    if (const std::optional<SourceParameters> lembrada = LoadSource(QSettings())) {
        session_.Source().SetParameters(*lembrada);
        edtCaminhoBDOrigem_->setText(lembrada->database);
    }
}

void TFPrincipal::AplicaOrigem(const SourceParameters& parameters, bool lembrarSenha) {
    session_.Source().SetParameters(parameters);
    ultimaVerificacao_.reset();
    edtCaminhoBDOrigem_->setText(parameters.database);
    QSettings settings;
    SaveSource(settings, parameters, lembrarSenha);
}

QString TFPrincipal::MostraContagens(const std::vector<LegacyCount>& counts) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QStringList found;
    for (const LegacyCount& count : counts) {
        QCheckBox* box = CaixaDaTabela(count.key);
        const QString shown = brasil.toString(count.rows);
        const QString texto = box->property("texto").toString();
        box->setToolTip(QStringLiteral("%1: %2 registros").arg(count.table, shown));
        box->setText(QStringLiteral("%1 (%2)").arg(texto, shown));
        // A count that would bring the box up against the next one on its line stays in the
        // tooltip alone.
        if (box->x() + box->sizeHint().width() + 8 > ProximaCaixaNaLinha(*box))
            box->setText(texto);
        box->resize(box->sizeHint().width(), box->height());
        found.append(QStringLiteral("%1: %2").arg(count.table, shown));
    }
    return QStringLiteral("Conectado. Registros: ") + found.join(QStringLiteral(", "));
}

int TFPrincipal::ProximaCaixaNaLinha(const QCheckBox& caixa) const {
    int proxima = gbxTabelasConverter_->contentsRect().right();
    for (const auto& [box, key] : CaixasPorChave())
        if (box->y() == caixa.y() && box->x() > caixa.x())
            proxima = std::min(proxima, box->x());
    return proxima;
}

QCheckBox* TFPrincipal::CaixaDaTabela(const QString& key) const {
    for (const auto& [box, boxKey] : CaixasPorChave())
        if (key == QStringView(boxKey))
            return box;
    return nullptr;
}

std::array<std::pair<QCheckBox*, const char16_t*>, 5> TFPrincipal::CaixasPorChave() const {
    // The boxes stand in run order.
    const std::array<QCheckBox*, 5> caixas{chkCLientes_, chkFornecedores_, chkGruposProdutos_,
                                           chkClassificacaoFiscal_, chkProdutos_};
    std::array<std::pair<QCheckBox*, const char16_t*>, 5> porChave;
    for (std::size_t i = 0; i < caixas.size(); ++i)
        porChave[i] = {caixas[i], RunTables()[i].key};
    return porChave;
}

void TFPrincipal::btnOrigemClick() {
    SourceDialog dialog(
        session_.Source().Parameters(), SourcePasswordRemembered(QSettings()),
        [this](const std::vector<LegacyCount>& counts) { return MostraContagens(counts); }, this);
    if (dialog.exec() == QDialog::Accepted)
        AplicaOrigem(dialog.Parameters(), dialog.RememberPassword());
}

void TFPrincipal::MostraEstadoDestino() {
    const TargetDatabase& destino = session_.Target();
    if (!destino.Connected()) {
        lblStatusDestino_->setText(
            edtCaminhoBDDestino_->text().isEmpty() ? QString() : QStringLiteral("Não conectado"));
        edtCaminhoBDDestino_->setToolTip(QStringLiteral("Nenhum banco de dados conectado"));
        return;
    }
    lblStatusDestino_->setText(ConnectedStatus(destino.DatabaseName(), destino.Dialect(),
                                               lblStatusDestino_->fontMetrics(),
                                               lblStatusDestino_->width()));
    edtCaminhoBDDestino_->setToolTip(QStringLiteral("Conectado a ") + destino.DatabaseName());
}

void TFPrincipal::btnConverterClick(QObject* /*Sender*/) {
    if (VerificaCaminhoBDVazio())
        return;
    if (VerificaConexaoBD())
        return;
    if (VerificaTabelasMarcadas())
        return;
    // A target on a server gets them in the operator's own folder.
    const RunFiles arquivos = session_.FreeFiles(QDir::homePath());
    const QString copia = chkCopiaSeguranca_->isChecked() ? arquivos.backup : QString();
    const QString relatorio = arquivos.report;
    if (!ConfirmaApagar(copia))
        return;
    EmSegundoPlano(Tarefa::Convertendo,
                   [this, copia, relatorio](const ParameterList& MParams, RunProgress& progress) {
                       return session_.Convert(MParams, copia, relatorio, progress.RunGauge(),
                                               progress.RunCaption(), progress);
                   });
}

void TFPrincipal::btnVerificarClick() {
    if (VerificaCaminhoBDVazio() || VerificaConexaoBD() || VerificaTabelasMarcadas())
        return;
    // Beside the target, as a run's report, in the operator's own folder for a server's.
    const QString relatorio = session_.FreeCheckReport(QDir::homePath());
    EmSegundoPlano(
        Tarefa::Verificando,
        [this, relatorio](const ParameterList& MParams, RunProgress& progress) {
            return session_.Check(MParams, relatorio, progress.RunGauge(), progress.RunCaption(),
                                  progress);
        },
        [this](const RunOutcome& verificacao) {
            // A check that did not finish tells nothing of the next run.
            if (verificacao.report.error.isEmpty())
                ultimaVerificacao_ =
                    UltimaVerificacao{session_.Target().DatabaseName(), TabelasMarcadas(),
                                      ProblemCount(verificacao.report)};
            // "Salvar..." offers to keep the listing beside the check's report.
            const QString lista =
                QFileInfo(verificacao.reportFile)
                    .dir()
                    .filePath(QFileInfo(session_.Target().DatabaseName()).fileName() +
                              QStringLiteral(".verificacao.txt"));
            const auto mostra = [this, verificacao, lista] {
                userInterface_->ShowListing(
                    verificacao.clean ? MessageKind::Information : MessageKind::Error,
                    QStringLiteral("Verificação"),
                    CheckListing(verificacao.report) + QStringLiteral("\n\n") + verificacao.details,
                    lista);
            };
            MostraResultado(verificacao.report, verificacao.reportFile, mostra);
            mostra();
        });
}

void TFPrincipal::MostraResultado(const RunReport& relatorio, const QString& arquivo,
                                  std::function<void()> listagem) {
    lblAndamento_->setText(QStringLiteral("Tempo total: ") +
                           ClockText(std::max<qint64>(relatorio.start.msecsTo(relatorio.end), 0)));
    // What a failed or cancelled run emptied and committed, its backup still holds.
    std::function<void()> restaura;
    if (!relatorio.check && !relatorio.error.isEmpty() && !relatorio.backup.isEmpty())
        restaura = [this, copia = relatorio.backup] { RestauraCopia(copia); };
    pnlResultado_->Show(relatorio, arquivo, std::move(listagem), std::move(restaura));
    AjustaAoResultado();
}

void TFPrincipal::AjustaAoResultado() {
    // The window grows downwards for the results, the controls staying where they are, as far
    // as the screen has room below them (a taskbar's included); the rest scrolls.
    // Measured once shown, with the fonts its style gives it.
    scrResultado_->show();
    const int desejada = pnlResultado_->sizeHint().height();
    const int moldura = frameGeometry().height() - height();
    const int espaco = screen()->availableGeometry().height() - moldura - alturaProjetada_;
    const int altura = std::max(std::min(desejada, espaco), std::min(desejada, 80));
    scrResultado_->setGeometry(0, alturaProjetada_, width(), altura);
    setFixedSize(width(), alturaProjetada_ + altura);
    MoveOntoScreen();
}

void TFPrincipal::RestauraCopia(const QString& copia) {
    if (Ocupado())
        return;
    if (!userInterface_->ConfirmAction(
            QStringLiteral("O destino %1 voltará ao que tinha antes da conversão, pela cópia de "
                           "segurança %2.\n\nO que foi gravado nele depois dela será perdido.")
                .arg(session_.Target().DatabaseName(), copia),
            QStringLiteral("Restaurar")))
        return;
    DesabilitaBotoes();
    pnlResultado_->setEnabled(false);
    lblStatusDestino_->setText(QStringLiteral("Restaurando a cópia de segurança..."));
    Inicia(
        Tarefa::Restaurando, [this, copia] { session_.RestoreTarget(copia); },
        [this](const std::exception_ptr& falha) {
            HabilitaBotoes();
            pnlResultado_->setEnabled(true);
            MostraEstadoDestino();
            if (closeAfterRun_) {
                QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                return;
            }
            if (falha)
                std::rethrow_exception(falha);
            pnlResultado_->Restored();
            AjustaAoResultado();
        });
}

void TFPrincipal::EmSegundoPlano(
    Tarefa tarefa, std::function<RunOutcome(const ParameterList&, RunProgress&)> trabalho,
    std::function<void(const RunOutcome&)> concluido) {
    ClearInterruption();
    DesabilitaBotoes();
    btnVerificar_->hide();
    btnCancelar_->setEnabled(true);
    btnCancelar_->show();
    auto MParams = std::make_shared<ParameterList>();
    pIniciaListaParametros(*MParams);
    pCarregaParametros(*MParams);
    progress_ = std::make_unique<RunProgress>(*userInterface_, *lblAndamento_, *lblInfo_, *Barra_);
    if (endingBySignal_)
        progress_->PrintMessagesInstead();
    // Once the run has come to its last message, there is nothing left to cancel.
    progress_->AtEnd([this] { btnCancelar_->setEnabled(false); });
    auto resultado = std::make_shared<RunOutcome>();
    // The run has both connections to itself on its own thread, so that the window paints and
    // answers "Cancelar" while the engines work or wait.
    Inicia(
        tarefa,
        [this, MParams, resultado, trabalho = std::move(trabalho)] {
            *resultado = trabalho(*MParams, *progress_);
        },
        [this, resultado, concluido = std::move(concluido)](const std::exception_ptr& falha) {
            // Whether to cancel the run is no question any more.
            if (perguntaFechar_)
                if (QWidget* pergunta = QApplication::activeModalWidget())
                    pergunta->close();
            // Whatever the run did, even an error that escaped the controller, the operator gets
            // the buttons back. The focus goes back to "Converter": left where the disabled
            // buttons pushed it, on a box, the operator's next Space would untick it.
            progress_.reset();
            btnCancelar_->hide();
            btnVerificar_->show();
            HabilitaBotoes();
            MostraEstadoDestino();
            btnConverter_->setFocus();
            if (closeAfterRun_) {
                // A window that is closing shows nothing more.
                QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                return;
            }
            if (falha)
                std::rethrow_exception(falha);
            if (endingBySignal_)
                return;
            if (concluido) {
                concluido(*resultado);
            } else {
                // What a check found was about the target before this run.
                ultimaVerificacao_.reset();
                MostraResultado(resultado->report, resultado->reportFile);
            }
        });
}

bool TFPrincipal::ConfirmaApagar(const QString& copia) {
    std::vector<const RunTable*> marcadas;
    for (const RunTable& tabela : RunTables())
        if (CaixaDaTabela(QString::fromUtf16(tabela.key))->isChecked())
            marcadas.push_back(&tabela);
    // Counted on the window's thread before the run starts: quick, and no event of the window
    // comes in between.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QString apagados;
    for (const HeldRows& held : RowsToEmpty(marcadas, session_.Target()))
        apagados += QStringLiteral("\n%1: %2 registros serão apagados")
                        .arg(held.table, brasil.toString(held.rows));
    const QString problemas = ProblemasDaUltimaVerificacao();
    // Nothing to lose and nothing known to fail, nothing to ask.
    if (apagados.isEmpty() && problemas.isEmpty())
        return true;
    QStringList partes;
    if (!problemas.isEmpty())
        partes.append(problemas);
    if (!apagados.isEmpty())
        partes.append(
            QStringLiteral("As tabelas marcadas serão esvaziadas e convertidas de novo:") +
            apagados + QStringLiteral("\n\n") +
            (copia.isEmpty()
                 ? QStringLiteral("Nenhuma cópia de segurança será feita.")
                 : QStringLiteral("Antes, uma cópia de segurança será feita em %1").arg(copia)));
    return userInterface_->ConfirmAction(partes.join(QStringLiteral("\n\n")),
                                         QStringLiteral("Converter"));
}

QStringList TFPrincipal::TabelasMarcadas() const {
    QStringList chaves;
    for (const auto& [box, key] : CaixasPorChave())
        if (box->isChecked())
            chaves.append(QString::fromUtf16(key));
    return chaves;
}

QString TFPrincipal::ProblemasDaUltimaVerificacao() const {
    if (!ultimaVerificacao_ || ultimaVerificacao_->problemas == 0 ||
        ultimaVerificacao_->destino != session_.Target().DatabaseName() ||
        ultimaVerificacao_->tabelas != TabelasMarcadas())
        return {};
    const int problemas = ultimaVerificacao_->problemas;
    return problemas == 1
               ? QStringLiteral("A última verificação encontrou 1 problema; a conversão vai "
                                "parar nele.")
               : QStringLiteral("A última verificação encontrou %1 problemas; a conversão vai "
                                "parar no primeiro.")
                     .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(problemas));
}

void TFPrincipal::btnSairClick(QObject* /*Sender*/) {
    session_.RollBackPending();
    close();
    if (FPrincipal == this) {
        FPrincipal = nullptr;
        deleteLater();
    }
}

bool TFPrincipal::VerificaCaminhoBDVazio() {
    if (!edtCaminhoBDDestino_->text().isEmpty())
        return false;
    userInterface_->ShowWarning(QStringLiteral("O caminho do banco de dados está vazio!"));
    return true;
}

bool TFPrincipal::VerificaConexaoBD() {
    const bool connected = session_.TargetAnswers();
    MostraEstadoDestino();
    if (connected)
        return false;
    userInterface_->ShowWarning(
        QStringLiteral("Não foi possível se conectar ao Banco de Dados! Verifique sua conexão ou "
                       "se o arquivo selecionado é válido! "));
    return true;
}

bool TFPrincipal::VerificaTabelasMarcadas() {
    const auto caixas = CaixasPorChave();
    if (std::any_of(caixas.begin(), caixas.end(),
                    [](const auto& caixa) { return caixa.first->isChecked(); }))
        return false;
    // A run of no table would empty nothing and convert nothing, yet end in success.
    userInterface_->ShowWarning(QStringLiteral("Marque ao menos uma tabela"));
    return true;
}

void TFPrincipal::pIniciaListaParametros(ParameterList& MParams) const {
    AddRunParameterKeys(MParams);
}

void TFPrincipal::pCarregaParametros(ParameterList& MParams) const {
    for (const auto& [box, key] : CaixasPorChave())
        if (box->isChecked())
            MParams.SetValue(QString::fromUtf16(key), QStringLiteral("S"));
}

void TFPrincipal::DesabilitaBotoes() {
    SetBotoesEnabled(false);
}

void TFPrincipal::HabilitaBotoes() {
    SetBotoesEnabled(true);
}

void TFPrincipal::SetBotoesEnabled(bool enabled) {
    btnAbrir_->setEnabled(enabled);
    btnConverter_->setEnabled(enabled);
    btnVerificar_->setEnabled(enabled);
    btnSair_->setEnabled(enabled);
    gbxTabelasConverter_->setEnabled(enabled);
    btnOrigem_->setEnabled(enabled);
    chkCopiaSeguranca_->setEnabled(enabled);
}

void TFPrincipal::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter presses the button that has the focus, and "Converter" from anywhere else.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* button = focused ? focused : btnConverter_;
        if (button->isEnabled())
            button->click();
        return;
    }
    case Qt::Key_Escape:
        if (Ocupado() || !btnSair_->isEnabled())
            return;
        // An Escape meant for a dialog that has just gone must not end the program unasked.
        if (escapeEmDialogo_.isValid() && escapeEmDialogo_.elapsed() < 1500 &&
            !userInterface_->Confirm(QStringLiteral("Sair do programa?")))
            return;
        btnSair_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool TFPrincipal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != this)
            escapeEmDialogo_.start();
    return QWidget::eventFilter(watched, event);
}

void TFPrincipal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    // Queued, so that the window system has given the window its frame by then.
    QMetaObject::invokeMethod(this, &TFPrincipal::MoveOntoScreen, Qt::QueuedConnection);
}

void TFPrincipal::MoveOntoScreen() {
    // The designed place may lie partly off a small or scaled screen, buttons included: the
    // window moves just as far as it takes to be wholly on it.
    const QRect screen = this->screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int left = std::clamp(frame.left(), screen.left(),
                                std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top())
        move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

void TFPrincipal::CancelaConversao() {
    if (tarefa_ != Tarefa::Convertendo && tarefa_ != Tarefa::Verificando)
        return;
    btnCancelar_->setEnabled(false); // once is enough; the run stops at its next row
    session_.Cancel(u"Conversão cancelada pelo operador");
}

void TFPrincipal::EndBySignal() {
    endingBySignal_ = true;
    // A box waiting for the operator (the end of a run, a question) would keep the program
    // open; it is answered as if closed.
    while (QWidget* box = QApplication::activeModalWidget()) {
        if (!box->close())
            break;
    }
    // Nothing has been written while the target is being connected; an engine that does not
    // answer would keep the program from ending.
    if (tarefa_ == Tarefa::Conectando)
        ConversionApplication::EndWithoutWaiting();
    if (!Ocupado()) {
        close();
        return;
    }
    closeAfterRun_ = true;
    if (progress_)
        progress_->PrintMessagesInstead();
    session_.Cancel(u"Conversão interrompida (sinal recebido)");
}

void TFPrincipal::closeEvent(QCloseEvent* event) {
    // The title bar must not close the window from under a run, but may ask to cancel the run
    // and close once it has stopped.
    if (tarefa_ == Tarefa::Conectando) {
        event->ignore();
        if (userInterface_->Confirm(QStringLiteral(
                "O banco de dados de destino ainda não respondeu. Fechar o programa sem esperar?")))
            ConversionApplication::EndWithoutWaiting();
        return;
    }
    if (!Ocupado()) {
        event->accept();
        return;
    }
    event->ignore();
    // A restore half done would leave no target at all: it is waited for.
    if (tarefa_ == Tarefa::Restaurando) {
        userInterface_->ShowWarning(QStringLiteral(
            "A cópia de segurança está sendo restaurada. Feche o programa quando terminar."));
        return;
    }
    if (closeAfterRun_ || perguntaFechar_)
        return;
    perguntaFechar_ = true;
    const bool cancelar = userInterface_->Confirm(QStringLiteral(
        "Uma conversão está em andamento. Cancelar a conversão e fechar o programa?"));
    perguntaFechar_ = false;
    // A run that ended while the question was open has taken the question with it.
    if (cancelar && Ocupado()) {
        closeAfterRun_ = true;
        CancelaConversao();
    }
}

} // namespace vorlanda
