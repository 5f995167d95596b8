#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace vorlanda {

// A long text the operator may want to keep, such as what a check found: shown whole in a
// read-only box whose lines wrap, with "Copiar" (the whole text to the clipboard, and the
// button says so), "Salvar..." (to a text file the operator names, `file` suggested, ".txt"
// added to a name without an extension) and "Fechar", the default.
class ListingDialog final : public QDialog {
public:
    ListingDialog(const QString& title, const QString& text, const QString& file,
                  QWidget* parent = nullptr);

private:
    void Save();

    QPlainTextEdit* text_;
    QString file_;
};

} // namespace vorlanda
