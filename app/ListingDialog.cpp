/*
 * Builds the dialog that shows a long text read-only in a fixed-width font, with buttons to copy
 * it or save it to a file. The constructor fills the text box once and wires the three buttons.
 * Copying and saving both read the box's current text, so what leaves is what is shown. Save runs
 * its own file chooser and writes through QSaveFile, so an existing file is replaced only once the
 * whole text has been written and committed.
 */
#include "app/ListingDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace vorlanda {

ListingDialog::ListingDialog(const QString& title, const QString& text, const QString& file,
                             QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(text, this)), file_(file) {
    setObjectName(QStringLiteral("ListingDialog"));
    setWindowTitle(title);
    text_->setObjectName(QStringLiteral("texto"));
    text_->setReadOnly(true);
    // Long lines wrap on screen; a saved or copied text keeps each legacy row on one line.
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* copiar =
        buttons->addButton(QStringLiteral("&Copiar"), QDialogButtonBox::ActionRole);
    copiar->setObjectName(QStringLiteral("btnCopiar"));
    QPushButton* salvar =
        buttons->addButton(QStringLiteral("&Salvar..."), QDialogButtonBox::ActionRole);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    QPushButton* fechar =
        buttons->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Fechar has the reject role, so Enter (the default button) and Escape both end in the
    // dialog's reject.
    fechar->setDefault(true);
    connect(copiar, &QPushButton::clicked, this, [this, copiar] {
        QApplication::clipboard()->setText(text_->toPlainText());
        // The label stays "Copiado" for the rest of the dialog's life, even after a later copy.
        copiar->setText(QStringLiteral("Copiado"));
    });
    connect(salvar, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(760, 420);
}

void ListingDialog::Save() {
    // With no suggested file, the chooser starts in the home folder; otherwise it starts from the
    // suggested file.
    QFileDialog files(this, QStringLiteral("Salvar"), file_.isEmpty() ? QDir::homePath() : file_,
                      QStringLiteral("Textos (*.txt);;Todos os arquivos (*)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setDefaultSuffix(QStringLiteral("txt"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const QString file = files.selectedFiles().front();
    QSaveFile out(file);
    // A failure in any of the three steps leaves the chosen file as it was and warns with
    // QSaveFile's own error text. The written text always ends with one added line feed.
    if (!out.open(QIODevice::WriteOnly) || out.write(text_->toPlainText().toUtf8() + '\n') < 0 ||
        !out.commit())
        QMessageBox::warning(
            this, QStringLiteral("Aviso"),
            QStringLiteral("Não foi possível gravar '%1': %2").arg(file, out.errorString()));
}

} // namespace vorlanda
