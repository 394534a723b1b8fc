#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/AgrupamentoDeVendas.h"

#include <QDialog>
#include <QHeaderView>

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
    // "Gerar Contas a Receber para o Destino ": the ticked orders' work
    // site's customer becomes the new sale's, the orders stay their own
    // customer's; unticked, the box gets back what it held.
    void ckcliobraClick();
    void mostrarItens();
    // The edited row of the items page written back to its sale line (when
    // the row, the page or the grouping is left); false when it was refused:
    // the reason is shown and the row shows its stored values again.
    bool gravarItemEditado();
    // The company resells recyclable input: the work-site box is the
    // destination and the destination toggles are offered.
    bool modoDestino() const { return m_revInsRec; }
    // The toggle is on: list prices, the titles for the destination.
    bool destino() const;
    // The orders' own customer: the saved one in destination, else the box's.
    int clienteDosPedidos() const;
    int empresaDosPedidos() const;
    // The toggle off; `restaurar` gives the box back what it held before.
    void sairDoDestino(bool restaurar);
    // The ticked orders, in list order.
    QList<int> marcados() const;

    QLineEdit *edcli = nullptr, *ini = nullptr, *fin = nullptr, *senha = nullptr, *cdobra = nullptr,
              *Pedido = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr;
    QLabel *st_cli = nullptr, *stitens = nullptr, *stdesc = nullptr, *sttot = nullptr, *stcom = nullptr;
    QComboBox *cond = nullptr, *cbvend = nullptr, *cbempcad = nullptr;
    QCheckBox *CKOS = nullptr, *CheckBox1 = nullptr, *ckcliobra = nullptr;
    QLabel *lbObra = nullptr;
    QTabWidget *PageControl1 = nullptr;
    // The sections over the orders found: "Pedido", "Data", "Vendedor",
    // "Pagamento", "Valor", "Empven".
    QHeaderView *HeaderControl1 = nullptr;
    QListWidget *ck = nullptr;
    QTableWidget *DBGrid1 = nullptr;

    // Opened from the counter: the counter's salesperson is the only seller.
    QString TextoVend;

    // What the confirmation reads.
    TotaisDoAgrupamento totais;
    QString peds;
    QString PortadorCliente;
    int cdemp = 0;
    // The orders' own customer, saved when the destination is taken.
    int cli = 0, empcli = 0;
    QList<ItemAgrupado> qitens;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montarTela();
    // The sellers' list, the first chosen or none (the counter's one
    // salesperson always chosen).
    void carregarVendedores(bool primeiroEscolhido);
    void mostrarTotais();
    void calcularTotais(const QList<int> &lista);
    // Why the ticked orders cannot go to one destination (a database error
    // included); empty when they can (their one customer and work site in
    // `dono` and `obra`).
    QString conflitoDoDestino(const QList<int> &lista, std::pair<int, int> &dono, ObraDoAgrupamento &obra);
    int vendedorEscolhido() const;
    bool administrador() const;

    shell::IContextoDoMenu &m_contexto;
    AgrupamentoDeVendas m_regras;
    bool m_mostrado = false;
    bool m_marcando = false;
    bool m_revInsRec = false;
    QString m_caixaAntesDoDestino;
    bool m_destinoTomado = false;
    int m_linhaEditada = -1;      // the items page's row edited and not yet written
    bool m_preenchendoItens = false;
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
