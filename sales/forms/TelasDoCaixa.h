#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/LancamentoDeCaixa.h"
#include "sales/cash/RegistroDeCaixa.h"
#include "sales/cash/TCaixaRecPix.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Saldo Inicial": the starting balance of a new register.
class TFormAberturaCaixa : public QDialog
{
    Q_OBJECT
public:
    TFormAberturaCaixa(RegistroDeCaixa &registro, OperadorDoCaixa operador, QString computador,
                       QWidget *parent = nullptr);
    bool abriu = false;
    int codabe = 0;
    QLineEdit *EdtSaldo = nullptr;
    QPushButton *BitBtn1 = nullptr;

    void BitBtn1Click();
    void EdtSaldoExit();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    RegistroDeCaixa &m_registro;
    OperadorDoCaixa m_operador;
    QString m_computador;
};

// "Encerrar o Caixa": the operator closing.
class Tf_FechaCaixa : public QDialog
{
    Q_OBJECT
public:
    Tf_FechaCaixa(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    // The register the closing confirms, without showing the window.
    void Preparar(const CaixaRegistrado &caixa);
    void execute(const CaixaRegistrado &caixa);
    QString codabecaixa;
    QString impressora;
    bool fechou = false;
    QLabel *stUsuario = nullptr;
    QLineEdit *senha = nullptr;
    void ConfirmarClick();

private:
    shell::IContextoDoMenu &m_contexto;
    CaixaRegistrado m_caixa;
};

// "Encerrar Caixa": the plain closing of the main menu.
class TF_EncerraCX : public QDialog
{
    Q_OBJECT
public:
    TF_EncerraCX(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    void ConfirmaClick();
    bool podeAbrir() const { return m_podeAbrir; }
    // Refused while it was made (no line file, no open register): it said
    // why and does not show.
    int exec() override { return m_podeAbrir ? QDialog::exec() : int(Rejected); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QPushButton *m_confirma = nullptr;
    bool m_podeAbrir = true;
    int m_codabe = 0;
    QString m_senha, m_usuario;
};

// "Lançamento de Caixa": supplies, withdrawals and payment orders.
class Tf_CaixaSupRet : public QDialog
{
    Q_OBJECT
public:
    Tf_CaixaSupRet(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    void execute(int codabe);
    int Codabecaixa = 0;
    bool importou = false;
    std::optional<OrdemDePagamento> OrdemDePagamento_;
    QString conta, debcre;
    Destinatario destinatario; // loaded by the "Em nome de" lookup

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit7 = nullptr, *DBEdit5 = nullptr,
              *DBEdit6 = nullptr, *DBEdit4 = nullptr;
    QLabel *lbdecta = nullptr, *StaticText3 = nullptr, *StaticText2 = nullptr;
    QCheckBox *chkrecibo = nullptr;
    QPushButton *BitBtn1 = nullptr, *btnCancelar = nullptr;
    QTreeWidget *ltvColeta = nullptr;
    QWidget *pnConferencia = nullptr;
    QLineEdit *ini = nullptr, *fim = nullptr;

    // Asks the release of a register entry; true when granted. Replaceable
    // so that the counter's release dialog can take its place.
    std::function<bool(QWidget *)> Autorizar;

    void FormShow();
    void BitBtn1Click();
    void ltvColetaPick();
    void DBEdit2Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit4Exit();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    ModoDoLancamento modo() const { return Tag == 2 ? ModoDoLancamento::Balcao : ModoDoLancamento::Geral; }
    void carregarOrdens();
    void consultar(QLineEdit *campo);
    bool autorizarPorSenha(QWidget *dono);
    void imprimirRecibo(const EntradaDeCaixa &e);

public:
    int Tag = 0;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<OrdemDePagamento> m_ordens;
};

// "Ordem de Pagamento" / "Cancelar": cancels a collection.
class TF_CancelarOrdemPagamento : public QDialog
{
    Q_OBJECT
public:
    TF_CancelarOrdemPagamento(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    QString tipo, st;
    int nrlan = 0, codcx = 0;
    QLabel *lbnumero = nullptr, *lbnome = nullptr, *lbvalor = nullptr;
    QLineEdit *edtmotivo = nullptr, *edtusuario = nullptr, *edtsenha = nullptr;
    void btnSalvarClick();

private:
    shell::IContextoDoMenu &m_contexto;
};

// "Consulta Cheque": the cheques received for one sale.
class Tfrmconsultarcheque : public QDialog
{
    Q_OBJECT
public:
    Tfrmconsultarcheque(shell::IContextoDoMenu &contexto, QString ven, int cli, QWidget *parent = nullptr);
    QTreeWidget *grade = nullptr;
    void ExcluirClick();

private:
    void ler();
    shell::IContextoDoMenu &m_contexto;
    QString m_ven;
    int m_cli;
};

// "Parcelas": how many instalments a card payment has.
class TFormQtdeParcelas : public QDialog
{
    Q_OBJECT
public:
    explicit TFormQtdeParcelas(QWidget *parent = nullptr);
    TConfirmaCartao &execute(TConfirmaCartao &ConfirmaCartao);
    QLabel *lblValor = nullptr, *lblCartao = nullptr;
    QLineEdit *EdtParcelas = nullptr;
    QPushButton *btnConfirmar = nullptr;
    void btnConfirmarClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TConfirmaCartao *m_registro = nullptr;
};

// "Cancelamento:": the reason before a sale in progress is cancelled.
class TFormCancelamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCancelamento(QWidget *parent = nullptr);
    bool execute();
    bool confirmou = false;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    void BitBtn1Click();
    void BitBtn2Click();
};

// The refusal of a key other than a digit in the register's number fields.
QString MensagemSomenteNumeros();

} // namespace vx::sales
