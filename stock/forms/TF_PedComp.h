#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/ImpressaoDoPedidoDeCompra.h"
#include "stock/purchasing/PedidoDeCompra.h"
#include "stock/purchasing/PosicaoDeEstoque.h"

#include <QDialog>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
struct PedidoDeConsulta;
}

namespace vx::stock {

// "Pedido de Compra": the buyer keys an order to a supplier, its header and
// lines with running totals, and records it with F9. Several may be open at
// once (a window each).
class TF_PedComp : public QWidget, public IDestinoDaPosicao
{
public:
    explicit TF_PedComp(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Novo();     // F7
    void Concluir(); // F9: recorded, then its printout
    void Cotacao();  // F8: the price quotation sheet
    void Pedidos();  // F10: the list of orders
    // "+": a product appended through the lookup, or `cditem` when given.
    void AdicionarItem(int cditem = 0);
    void RemoverItem(); // "-"
    void Importar();    // "Importar"
    // Lines other screens hand over in fill mode (their prices kept, no
    // check of each), then the first line's product checked for a repeat
    // and the totals once.
    void AcrescentarLinhas(const QList<LinhaDoPedido> &linhas);
    void Requisicoes(); // "Requisições"
    void Estoque();     // "&Estoque": the stock position, its marked rows as lines
    // F2: the supplier lookup, the code chosen into `destino`; false when
    // none was chosen.
    bool ProcurarFornecedor(QLineEdit *destino);
    bool ProcurarTransportadora(); // the carrier's "F2"
    void AnaliseFinanceira();      // "Analise Financeira": the billing forecast
    // "e-mail": the full-page order as it stands, written as a PDF to attach
    // ("PedidosDeCompra" in the home), whose folder is then opened.
    void Email();
    // The stock position's marked rows, each posted as a line keyed by hand
    // (completed from the register, a repeated product refused).
    void ReceberDaPosicao(const QList<LinhaDaPosicao> &marcadas) override;
    // An order of the list loaded for "Alterar": "Faturar para empresa"
    // holds its billing company alone until the combo is entered.
    void Carregar(const PedidoDeCompra &pedido);
    // "2a. via" of the list: the stored order `nrreq` of company `cdemp`
    // loaded on the screen whole (each line's ordered quantity and recorded
    // price), printed full-page or, with `quarentaColunas`, as the 40-column
    // text, and the screen back to a new order.
    void SegundaVia(int nrreq, int cdemp, bool quarentaColunas);
    // The second copy's print of `pedido` as recorded, the company of the
    // order in its header.
    static void ImprimirSegundaVia(shell::IContextoDoMenu &contexto, const PedidoDeCompra &pedido,
                                   const OpcoesDoPedidoImpresso &opcoes, bool quarentaColunas);

    const PedidoDeCompra &Pedido() const { return m_pedido; }

    QComboBox *cbempcad = nullptr, *CBEMP = nullptr, *fPgto = nullptr;
    QLineEdit *CodFor = nullptr, *CodTrs = nullptr, *dtReq = nullptr, *prvEnt = nullptr, *vlFre = nullptr,
              *vlDesc = nullptr, *obscmp = nullptr, *obs2 = nullptr, *obs3 = nullptr;
    QLabel *lbFor = nullptr, *lbTrs = nullptr, *lbInfo = nullptr, *totpro = nullptr, *vlIPI = nullptr,
           *pesobr = nullptr, *Ca_totped = nullptr, *contitem = nullptr;
    QRadioButton *cif = nullptr, *FOB = nullptr;
    QCheckBox *chkCodFab = nullptr;
    QTableWidget *qit = nullptr;
    QPushButton *btCotacao = nullptr, *btPedidos = nullptr, *btRequisicoes = nullptr, *btEstoque = nullptr,
                *btProduto = nullptr, *btAnalise = nullptr, *btF2Fornecedor = nullptr, *btF2Transportadora = nullptr,
                *btCadFornecedor = nullptr, *btCadTransportadora = nullptr, *btEmail = nullptr,
                *btNovo = nullptr, *btConcluir = nullptr, *btMais = nullptr, *btMenos = nullptr,
                *btImportar = nullptr, *btFechar = nullptr, *btSaldos = nullptr;
    QPushButton *btGiro = nullptr; // beside "Giro (F5)": the line's average monthly sales

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostrarItens();
    void mostrarTotais();
    void celulaAlterada(int linha, int coluna, const QString &texto);
    void postar(LinhaDoPedido linha, int indice);
    bool sairDoFornecedor();
    bool sairDaTransportadora();
    int empresaCadastro() const;
    // "Faturar para empresa": every company, `selecionar` chosen.
    void preencherEmpresas(int selecionar);
    bool teclaDeFuncao(int tecla);
    bool lerCabecalho(); // the header's fields into the order; false on a bad date
    OpcoesDoPedidoImpresso opcoesDaImpressao() const;

    shell::IContextoDoMenu &m_contexto;
    PedidoDeCompra m_pedido;
    bool m_mostrando = false;
};

// "Importar Pedido de Compra do Arquivo txt": the order file read into the
// order screen that opened it.
class TF_ImpSintegra : public QDialog
{
public:
    TF_ImpSintegra(shell::IContextoDoMenu &contexto, PedidoDeCompra &pedido, int empresa, QWidget *parent = nullptr);

    void Importar();
    int Acrescentadas() const { return m_acrescentadas; }

    QLineEdit *caminho = nullptr;
    QCheckBox *precos = nullptr;
    QPushButton *btArquivo = nullptr, *btImportar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    PedidoDeCompra &m_pedido;
    int m_empresa;
    int m_acrescentadas = 0;
};

} // namespace vx::stock
