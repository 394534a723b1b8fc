#pragma once

#include "core/shell/ConfirmacaoDeAcesso.h"
#include "core/util/QtForward.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vx::app {

// "Confirme seu acesso": a salesperson (or another user) proves who they
// are with a code and a password. In agenda mode (Tag 0) a right password
// opens the agenda for that person; in salesperson mode (Tag 1) it hands
// the name to the sales-by-salesperson screen, which then shows only that
// salesperson's figures.
//
// The agenda comes from CriarAgenda (the main form creates the registered
// screen "TfrmAgenda"); it receives the dynamic properties "Panel3" (the
// heading: the name confirmed), "cdven" (the code typed), "equipamento" and
// "codcli".
class TFrnConfirmaVendedor final : public QDialog
{
    Q_OBJECT
public:
    TFrnConfirmaVendedor(Session &conexao, ControleDeTentativas &tentativas, QWidget *parent = nullptr);
    ~TFrnConfirmaVendedor() override;

    // Shows the dialog modally; the salesperson looked up last (null when no
    // salesperson code was looked up).
    std::unique_ptr<TT_VENDE> execute();

    QLabel *lbTitulo;
    QRadioButton *rbVendedor;
    QRadioButton *rbNaoVendedor;
    QLineEdit *Edit1;
    QPushButton *btnBusca;
    QLabel *lbnome;
    QLineEdit *Edit2;
    QPushButton *btnConfirmar;
    QPushButton *btnSair;

    // 0: agenda mode; 1: salesperson mode.
    int Tag = 0;
    bool passou = false;
    int tipoven = 2;
    int equipamento = 0;
    int codcli = 0;
    // Salesperson mode: what the sales-by-salesperson screen gets once the
    // password is right (its PassouSenha and vendedor).
    std::function<void(const QString &vendedor)> AoConfirmarVendedor;
    // Agenda mode: creates the agenda owned by `dono`; without it, or when
    // it gives nothing, the dialog says the agenda is not available.
    std::function<QWidget *(QWidget *dono)> CriarAgenda;

    void Edit1Exit();
    void BuscarCodigo();
    void btnConfirmarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    shell::ConfirmacaoDeAcesso::Quem quem() const;
    void localizar(bool limparSenha);
    void abrirAgenda();

    Session &m_conexao;
    shell::ConfirmacaoDeAcesso m_regras;
};

} // namespace vx::app
