#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

#include <map>
#include <memory>

namespace vx {
class TT_CONFIG;
}

namespace vx::shell {
struct AjusteGeral;
class IContextoDoMenu;
}

namespace vx::app::forms {

// "Configurações Gerais": the settings row of the installation on three
// pages, every field built from the declarations of the general settings.
// "&Confirmar" writes the row and only then hands the new values to the
// main form's ConfigAtual; the proxy and FTP passwords are never shown, and
// a box left untouched keeps what is stored.
class Tf_config final : public QDialog
{
    Q_OBJECT
public:
    // `impressoraModo`: the terminal's print mode (line 1 of "cfl.sys");
    // empty reads it from the file.
    explicit Tf_config(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr, QString impressoraModo = {});
    ~Tf_config() override;

    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *obslongpad = nullptr;
    QLabel *lbPosicao = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QString impressora_modo;

    // The field of a setting (edit, box, combo, radio group); null when none.
    QWidget *Campo(const QString &coluna) const;
    // The caption of a setting, when it has one of its own.
    QLabel *Legenda(const QString &coluna) const;

    void FormShow();
    void btnSalvarClick();
    void Pesquisar(const QString &coluna);
    void AtualizarPosicao();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montar();
    QVariant valorDigitado(const shell::AjusteGeral &ajuste) const;

    shell::IContextoDoMenu &m_ctx;
    std::unique_ptr<TT_CONFIG> m_lida;
    std::map<QString, QWidget *> m_campos;  // upper-case column
    std::map<QString, QLabel *> m_legendas; // upper-case column
};

} // namespace vx::app::forms
