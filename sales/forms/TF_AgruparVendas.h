#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/AgrupamentoDeVendas.h"

#include <QDialog>

class QHeaderView;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Agrupar Pendências": a customer's open orders are found and ticked, and
// "Agrupar" hands them to the confirmation of the new sale.
class TF_AgruparVendas final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_AgruparVendas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void FormShow();
    // Leaving the customer box: the customer checked and shown.
    bool edcliExit();
    // Enter in the password, work-site and order boxes.
    bool senhaConfere();
    void BitBtn1Click();   // "OK": the search
    void BitBtn3Click();   // "Agrupar"
    void ckClickCheck(int linha);
    void mostrarItens();
    // The ticked orders, in list order.
    QList<int> marcados() const;

    QLineEdit *edcli = nullptr, *ini = nullptr, *fin = nullptr, *senha = nullptr, *cdobra = nullptr,
              *Pedido = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr;
    QLabel *st_cli = nullptr, *stitens = nullptr, *stdesc = nullptr, *sttot = nullptr, *stcom = nullptr;
    QComboBox *cond = nullptr, *cbvend = nullptr, *cbempcad = nullptr;
    QCheckBox *CKOS = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QListWidget *ck = nullptr;
    // The sections over the orders found: "Pedido", "Data", "Vendedor",
    // "Pagamento", "Valor", "Empven".
    QHeaderView *HeaderControl1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

    // Opened from the counter: the counter's salesperson is the only seller.
    QString TextoVend;

    // What the confirmation reads.
    TotaisDoAgrupamento totais;
    QString peds;
    QString PortadorCliente;
    int cdemp = 0;
    QList<ItemAgrupado> qitens;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montarTela();
    void mostrarTotais();
    int vendedorEscolhido() const;
    bool administrador() const;

    shell::IContextoDoMenu &m_contexto;
    AgrupamentoDeVendas m_regras;
    bool m_mostrado = false;
    bool m_marcando = false;
};

// "Confirmar nova venda": the payment condition, type and observation of
// the new sale made from the grouping window's ticked orders.
class TF_FinalizaPend final : public QDialog
{
    Q_OBJECT
public:
    TF_FinalizaPend(shell::IContextoDoMenu &contexto, TF_AgruparVendas &agrupamento, QWidget *parent = nullptr);

    void FormShow();
    void BitBtn1Click();   // "Confirmar"
    int novaVenda() const { return m_nrven; }

    int cdven = 0;
    QComboBox *cond = nullptr, *cbtipo = nullptr;
    QPlainTextEdit *mobservacao = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    TF_AgruparVendas &m_agrupamento;
    bool m_mostrado = false;
    int m_nrven = 0;
};

} // namespace vx::sales
