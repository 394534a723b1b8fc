#pragma once

#include "core/util/QtForward.h"
#include "sales/optical/ClienteOtico.h"
#include "sales/optical/GravacaoOtica.h"
#include "sales/optical/PedidoOtico.h"
#include "sales/optical/RelatorioOtico.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vx {
class Session;
}
namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class ConsultaDosPedidosOticos;

// ".:: Pedidos de Venda": the optical store's order screen, one order at a
// time, its page "Vendas" for typing the order and "Consultar" for the
// recorded ones. The rules live in sales/optical; this class turns keys
// and clicks into calls on them.
class TF_VendasOtica : public QWidget
{
    Q_OBJECT
public:
    explicit TF_VendasOtica(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_VendasOtica() override;

    const otica::PedidoOtico &pedido() const { return m_pedido; }
    // Scales the screen, as drawn, to a screen of that size (the one it
    // opens on, at creation).
    void AjustaFormATela(QSize tela);
    bool modoPesq() const { return m_modoPesq; }
    qint64 ultimoPedido() const { return m_ultimoPedido; }

    // The reset to a new order ("Limpar a tela", and after every conclusion).
    void FormShow();
    void DBEdit180Exit();
    void DBEdit3Exit();
    void Sistema();
    void DbSepExit();
    void bt_ConcluirClick();
    // "Programação de entrega": the delivery forecast of the delivery day.
    void SpeedButton8Click();
    // The customer's general information; an order chosen there with
    // "Importar" gives its items to this order.
    void Panel7Click();
    // The hint of the grid: the current row's item, its prices and stock.
    void dbgvenMouseUp();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void criarTela();
    void criarConsulta(QWidget *pagina);
    void carregarVendedores();
    // The customer code's focus left: its exit, unless a window opened over it.
    void clienteSaiu(Qt::FocusReason razao);
    void dbprazoEnter();
    void carregatpagamento();
    void pedirRequisicao(const otica::ItemDaPesquisa &item, const otica::RegrasDaInclusao &r, bool daPesquisa,
                         const QString &complemento = {});
    bool recusadoAntesDaRequisicao(const otica::ItemDaPesquisa &item, const otica::RegrasDaInclusao &r, bool daPesquisa,
                                   const QString &complemento = {});
    void pesquisar();
    void incluirDaPesquisa();
    void mostrarUltimaLinha();
    // The item line's quantity and price boxes show the row typed last as it is.
    void mostrarCaixasDaLinha();
    void mostrarLinhas();
    void mostrarPesquisa();
    void mostrarTotais();
    void mostrarReceita();
    // The tabs of the two pages, each for who may use it.
    void montarAbas();
    // The cost and the purchase value of the item panel, by the user's rights.
    void aplicarDireitosDoPainel();
    bool verCusto() const;
    // The day the session works on, today when it has none.
    QDate diaDeTrabalho() const;
    // The item panel for the grid's current row, in either mode.
    void mostrarPainel();
    // The list's columns the user may type into; none in search mode.
    void gradeEditavel();
    // A value typed in a cell of the list, taken once its editor has closed.
    void celulaEditada(int linha, int coluna, const QString &texto);
    bool precoApagado(int linha, int coluna, const QString &texto);
    // Delete in the list or on "Confirma": the grid's current row goes.
    void removerLinhaAtual();
    void sairDaPesquisa();
    void quantidadeSaiu();
    // A change of the order's amounts typed by the user; an amount beyond
    // what the order can hold leaves the order as it was, refused aloud.
    // False when refused.
    bool mudarPedido(const std::function<void()> &mudanca);
    // The amount typed in `caixa`; none, refused aloud, when it is no amount.
    std::optional<Currency> valorDaCaixa(const QLineEdit *caixa);
    // Leaving the surcharge and the down payment: the order takes the amount
    // the box shows, or the box shows the order's again when it is none.
    void acrescimoSaiu();
    void entradaSaiu();
    // analizasaldo: the row's quantity cut to the stock the stores can give
    // (with its message); true when it was cut.
    bool analisarSaldo(int linha);
    void precoSaiu();
    void SpeedButton5Click();
    bool descontoRecusado();
    // The price floor on a price typed for row `linha`, in the edit or the grid.
    void definirPrecoComPiso(int linha, Currency preco);
    // Leaving the grid ends the search.
    void dbgvenExit();
    void legendasDaLista();
    void descontoValorSaiu();
    // `seguir`: the focus goes on to "Confirma", or back to the box with the
    // limit's message; without it only the amounts are derived.
    void descontoPercentualSaiu(bool seguir = true);
    // The row whose discount % follows the order's discount.
    int linhaDoDesconto() const;
    // Leaving the payment type: whether it pays the seller's commission.
    void tipoSaiu();
    // The credit panel as a customer not read yet shows it: blank, in the
    // screen's colours.
    void limparPainelDoCredito();
    void clienteF2();
    void receitaF2();
    // What leaving the import number did.
    enum class Importacao { Nenhuma, Importada, Recusada };
    Importacao propExit();
    // After the rows were replaced by an import: the quantity (unless it
    // shows a search result's stock) and the price are the new last row's.
    void camposDaUltimaLinha();
    void focar(const QString &nome);
    void imprimir(qint64 nrven, const otica::PedidoOticoParaGravar &p);
    bool direito(const char *componente) const;
    Session &conexao();

    shell::IContextoDoMenu &m_contexto;
    otica::PedidoOtico m_pedido;
    otica::ClienteOtico m_cliente;
    QList<otica::ItemDaPesquisa> m_resultados;
    std::optional<otica::ReceitaOtica> m_receita;
    bool m_modoPesq = false;
    bool m_gradeDeixada = false;
    bool m_bloqueado = false;
    QString m_descricaoAnt;
    QString m_tpgnaogeracomis, m_imprimirExp, m_restringe;
    QString m_idTerminal;   // kept while the same order is retried
    // Header values with no box of their own: an imported order brings its
    // customer order number and its station's address along.
    std::optional<QString> m_nrpedcliImportado;
    QString m_ipDoCabecalho;
    qint64 m_ultimoPedido = 0;
    QString m_foneven;

    // Settings read at creation.
    bool m_itemcomple = false, m_imprimirSeparacao = true, m_reqVenda = false;
    QString m_staImpExp, m_caminho, m_impImed, m_mensfinalped;
    int m_entregaPadrao = -1;   // the entry of DbSep a new order starts on

    // Vendas page.
    QStackedWidget *n_princ = nullptr;
    QTabBar *TabSet1 = nullptr;
    QLineEdit *DBEdit180 = nullptr, *nomecli = nullptr, *DBEdit4 = nullptr, *DBEdit3 = nullptr, *DBEditOBS = nullptr,
              *prop = nullptr;
    QComboBox *dbprazo = nullptr, *dbtipo = nullptr, *cbvende = nullptr, *DbSep = nullptr;
    QRadioButton *rbPedido = nullptr, *rbOrcamento = nullptr, *rbSaldo = nullptr, *rbDescricao = nullptr;
    QDateEdit *przEnt = nullptr;
    QPushButton *SpeedButton2 = nullptr, *SpeedButton5 = nullptr, *SpeedButton14 = nullptr, *SpeedButton1 = nullptr,
                *SpeedButton8 = nullptr;
    QWidget *GroupBox1 = nullptr;
    QLabel *lentes[4][5] = {};
    QLabel *receitaLoja = nullptr, *receitaObs = nullptr, *receitaDoutor = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit187 = nullptr, *DBEdit190 = nullptr, *DBEdit191 = nullptr;
    QLabel *Panel7 = nullptr;
    QTableView *dbgven = nullptr;
    QStandardItemModel *m_modelo = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *infoMinimo = nullptr, *infoCompra = nullptr, *infoCusto = nullptr, *infoIcms = nullptr, *infoSaldo = nullptr,
           *infoPreco = nullptr, *lbCompra = nullptr;
    QLabel *totpro_V = nullptr, *_TotalGeral = nullptr, *qtditem = nullptr, *lbSenha = nullptr;
    QLineEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit6 = nullptr, *DBEdit5 = nullptr, *wsenha = nullptr;
    QPushButton *bt_Concluir = nullptr;

    // Consultar page.
    // "Consultar" page.
    ConsultaDosPedidosOticos *m_paginaDaConsulta = nullptr;
};

} // namespace vx::sales
