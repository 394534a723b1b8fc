#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "sales/orders/entry/FinalizacaoDoPedido.h"
#include "sales/orders/entry/FormulacaoDoItem.h"
#include "sales/orders/entry/ItensAssociados.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"
#include "sales/orders/entry/PedidosDoItem.h"
#include "sales/orders/entry/PesquisaDeItensDoPedido.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "sales/orders/entry/TabelasDePrecoDoPedido.h"
#include "sales/orders/entry/SugestoesDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"
#include "sales/orders/recording/PedidoParaGravar.h"
#include "core/entities/TT_CLI.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {
class iCliente;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class ModeloDoPedido;
class ParteDoCliente;
class ParteDoRodape;
class ParteDasDeducoes;
class ModeloDaPesquisa;

// "Pré-Venda": the sales order screen. Up to three are open at once, each
// numbered by its property "tela"; each keeps its own order, caches and
// connection. The rules live in sales/orders/entry; this class turns keys
// into calls on them.
class TForm_Vendas final : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_Vendas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TForm_Vendas() override;

    // What records the order on "Finalizar" (the order recording).
    void DefinirFinalizacao(std::shared_ptr<pedidos::IFinalizacaoDoPedido> finalizacao);
    // Before the screen is shown: the order starts for this customer, with
    // the serial number of the customer's piece of equipment as the
    // customer's order number.
    void PedidoDoEquipamento(int cdcli, int empcli, const QString &serial);
    // Started from a follow-up of the agenda: its customer is loaded, and
    // the follow-up is resolved with the order's number when it is recorded.
    void PedidoDaAgenda(int autocod, int cdemp, int cdcli, int empcli);

    pedidos::PedidoEmDigitacao &Pedido() { return m_pedido; }
    // This screen's reference rows (CST, classification, group, seller).
    pedidos::CachesDaTela &Caches() { return m_caches; }
    int tela() const;
    // What the conclusion reads of the screen besides the typed order.
    pedidos::SituacaoDaTela Situacao() const;
    pedidos::RegrasDeCredito regrasDeCredito() const;
    // The typed rows into the work files of this screen (the last row gone:
    // the files go), and the unfinished order of the files back on the screen.
    void GravarArquivosDeTrabalho();
    void RestaurarArquivosDeTrabalho();
    // The proposal number typed in `prop`: the quote's customer, condition
    // and lines come back into the order.
    void CarregarProposta();
    // "F5" beside the proposal number (and F5 in it): the issued proposals;
    // the one handed over comes into the field, with its company and whether
    // all of its lines are taken, for "Ok" (or Enter) to load.
    void zasClick();
    // The description or manufacturer search of the entry row: the first
    // page of results in the grid, which takes the focus in search mode;
    // Enter there takes the highlighted item, Down past the last row reads
    // the next page, Esc goes back to the order.
    void Pesquisar(pedidos::CampoDaPesquisa campo);
    bool EmPesquisa() const;
    // "Filtrar pela observação" (SpeedButton7, key R of the grid) and
    // "Filtrar pelo fabricante" (SpeedButton8, key F): the last description
    // search again with one more condition.
    void SpeedButton7Click();
    void SpeedButton8Click();
    const QList<pedidos::ItemDaConsulta> &Resultados() const { return m_pesquisa.itens(); }
    // The lot boxes taken into the order.
    const QList<pedidos::CaixaDoPedido> &Caixas() const { return m_caixas; }

    // Header.
    QLineEdit *DBEdit180;  // customer code
    QPushButton *BitBtn6;  // "F2"
    QPushButton *Bt_Inforcli; // the customer's information
    QPushButton *StaticText6; // "+ Clientes"
    QPushButton *SpeedButton10; // the customer's equipment
    QLineEdit *nomecli;
    QComboBox *cbfpg;      // payment form
    QComboBox *cbtipo;     // payment type
    QComboBox *NomeTab;    // price table
    QLineEdit *DBEdit3;    // customer's purchase order
    QLineEdit *prop;       // proposal number
    QPushButton *zas;      // "F5": the issued proposals
    QPushButton *BitBtn1;  // "Ok": loads the proposal typed
    QCheckBox *cborcamento;
    QPushButton *Vencer, *vencidas, *cheques, *Credito, *Pedencias;
    QLabel *StaticText1;
    // Entry row.
    QLineEdit *DBEdit1;    // item code
    QLineEdit *DBEdit187;  // description
    QLineEdit *DBEdit4;    // unit
    QLineEdit *Edit2;      // manufacturer
    QLineEdit *DBEdit2;    // weight
    QLineEdit *DBEdit190;  // quantity
    QLineEdit *DBEdit191;  // unit price
    QWidget *Panel2;       // another unit of sale
    QLabel *LbUnd;
    QComboBox *CbUnd;
    QLineEdit *Edit1;      // factor
    QTableView *dbgven;
    // Item details.
    QWidget *Panel1;
    QLabel *precomin, *precoven, *saldoEst, *precopromo, *custo, *lbvlatac, *obsitem, *Label25;
    // Footer.
    QLabel *qtditem, *limite, *usado, *disponivel;
    QComboBox *cbempcad;
    QLineEdit *DBEdit5;    // discount %
    QLineEdit *DBEdit185;  // discount value
    QLabel *dbedit183;     // products total
    QLabel *DBText2;       // grand total
    QLabel *PesoTotal;
    QLabel *Label23;       // key hints
    QPushButton *bt_Concluir;
    QPushButton *grafico = nullptr; // "Desempenho de Vendas"
    // Deductions per tax (representative companies).
    QWidget *Panel16;
    QLineEdit *EdtPercICMS, *EdtVlICMS, *EdtPercIPI, *EdtVlIPI, *EdtPercPIS, *EdtVlPIS, *EdtPercCOFINS, *EdtVlCOFINS;
    QPushButton *SpeedButton2; // "Limpar a tela"
    QPushButton *SpeedButton5; // "Voltar ao preço normal"
    QPushButton *BitBtn2;      // "Recuperar última impressão"
    QPushButton *SpeedButton9; // "Ref": the order's references
    QPushButton *SpeedButton4 = nullptr; // "Total": the billing forecast of the order
    QPushButton *dbgvenEditButton; // "Desconto geral" of the price column

    // Public fields other screens and the recording read.
    bool bloqueado = false;
    bool cliatac = false;
    bool ConsPeloFone = false;
    int cdfpg = 0;
    int cdtpg = 0;
    int codtab = 0;
    pedidos::Decimal Tabpreco;
    QString Tipotabpreco = QStringLiteral("X");
    bool NegaDesc = false;
    bool eCartao = false;
    bool FpgtoPodeVenderBloq = false;
    pedidos::Decimal DescMaxTpg = pedidos::Decimal::fromInt(100);
    QString tpgnaogeracomis;
    bool pedsenger = false;
    pedidos::PainelDeCredito painel;

    // The show routine, which also starts every new order.
    void FormShow();
    void DBEdit1Exit();
    void DBEdit190Exit();
    void DBEdit191Exit();
    void DBEdit180Exit();
    void BitBtn6Click();
    // "Informações Gerais" of the order's customer; an order chosen there
    // with "Importar" brings its rows into this order.
    void Bt_InforcliClick();
    // "+ Clientes": a new customer (with the register's right).
    void StaticText6Click();
    // The customer's purchase-order number; a company that services
    // equipment opens the customer's equipment when the order has none.
    // A company that takes vehicles (or animals) reads the field as a plate:
    // the registered one, or a new one, is typed in the reference dialog
    // and kept in the order's reference list.
    void DBEdit3Exit();
    // "Ref": the order's reference list, whose rows may be taken out.
    void SpeedButton9Click();
    // The customer's equipment; the piece chosen gives the order its serial.
    void SpeedButton10Click();
    // Set by the equipment register's "Confirmar": the order belongs to a
    // registered piece, and its installation address is the delivery one.
    bool CadastrouEquipamento = false;
    std::optional<pedidos::EnderecoDoPedido> EnderecoDoEquipamento;
    // The credit panel's buttons: the customer's financial detail in a mode.
    void DetalheDoCredito(const QString &modo, const QString &botao = {});
    // The rows of an earlier order at today's prices into this order.
    void ImportarItensDoPedido(int nrven, int empven);
    // After a row is posted: the products sold with it, suggested; the
    // marked ones are entered one by one, each product once per pass.
    void SugerirItensAssociados(int cditem, int empitem);
    void cbfpgExit();
    void cbtipoExit();
    void NomeTabClick();
    // The payment form's price table, when the table follows the form.
    void CarregaTabelaDePreco();
    void DBEdit5Exit();
    void DBEdit185Exit();
    void DbSepExit();
    // Leaving a percentage or a value edit of the tax panel.
    void SairDaDeducao(QLineEdit *campo);
    void SpeedButton5Click();
    // The price column's button: "Desconto geral nos itens".
    void dbgvenEditButtonClick();
    // F1 on a row (with its right): the row's observation in the product
    // text dialog, 400 characters in two parts.
    void ObservacaoDaLinha();
    // F8 on a row: its serial number or extra complement.
    void ComplementoDaLinha();
    // The formulation dialog of a produced row, starting from `formula`;
    // whatever it holds when it closes becomes the row's raw materials.
    // `etapa`: the order screen's stage of the formulation log
    // ("AbrirCompItem" on entry, "ReabrirCompItemF6" with F6).
    // `rotulo`: the description the dialog shows, the row's when empty.
    void Formular(pedidos::ItemDoPedido &linha, const QList<pedidos::LinhaDaFormula> &formula, const QString &etapa,
                  const QString &rotulo = {});
    // F9: the indication lists; the items marked there (the screen's
    // suggestion file) are entered one by one with their quantities, each
    // product once per pass.
    void ImportarSugestoes();
    // F7 on a search result: its open orders by customer ("TF_ItensXCli").
    void PedidosDoItemPesquisado();
    // F6 on a produced row: its formula reopened, its own raw materials replaced.
    void FormulacaoDaLinha();
    // F7 on a row: its immediate delivery switched, unless it comes from
    // another depot.
    void EntregaImediataDaLinha();
    void SpeedButton2Click();
    // The last text printout of the terminal, through the print dialog again.
    void BitBtn2Click();
    void bt_ConcluirClick();
    void graficoClick();
    void SpeedButton4Click();
    // Cancels the row being typed.
    void CancelarLinha();

    // The picking papers of a recorded order of the logged company, straight
    // to the printers of its locations: the separation and requisitions
    // (`imprimir_req`), and the immediate-delivery paper with the other
    // locations' requisitions (`imediata`, for the order last recorded on
    // this screen; its argument is not used).
    void imprimir_req(int pedido);
    void imediata(int venda);
    int pedido = 0; // the order last recorded on this screen

    // Services the recording and the printouts call back.
    static QString fullFil(const QString &texto, const QString &caractere, int largura);
    // The working date of the status bar is a date; else the user is told.
    bool ChecaValidadeDaData();
    // A receipt of a paid order; its number.
    int GerarReciboDaVenda(const QString &cdcli, const QString &decli, const QDateTime &data, const QString &cnpjcpf,
                           const QString &ref1, const QString &ref2, const QString &ref3, const QString &cdemp,
                           const QString &empcli, const QString &cdusu, Currency valor);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montarTela();
    bool teclaGeral(QObject *o, int tecla);
    bool teclaDaGrade(int tecla);
    void proximoCampo(QWidget *de);
    pedidos::CondicoesDeVenda condicoes() const;
    pedidos::CondicoesDosTotais condicoesDosTotais() const;
    pedidos::ContextoDaConsulta contextoDaConsulta() const;
    Session &conexaoDaConsulta();
    bool direito(const char *nome) const;
    void preencherLinha(const pedidos::ItemDaConsulta &q);
    void gravarLinha();
    void atualizarTotais();
    void mostrarPainelDoItem();
    void carregarCliente(int cdcli, int empcli);
    void carregarFormasDePagamento(const QList<pedidos::FormaDePagamentoOferecida> &formas);
    void carregarTiposDePagamento();
    // The invoice e-mail, asked until the customer confirmed it three times.
    void PerguntarEmailDaNota(const registers::iCliente &cliente);
    void carregarTabelasDePreco();
    pedidos::LeitorDePrecos leitorDePrecos();
    int codigoDoCombo(const QComboBox *c) const;

    shell::IContextoDoMenu &m_contexto;
    ParteDoCliente *m_cabecalho = nullptr;
    ParteDoRodape *m_rodape = nullptr;
    ParteDasDeducoes *m_deducoes = nullptr;
    pedidos::PedidoEmDigitacao m_pedido;
    pedidos::ItemDoPedido m_linha;
    bool m_digitando = false;
    pedidos::ItemDaConsulta m_consit;
    pedidos::DescontosDoPedido m_descontos;
    std::unique_ptr<Session> m_conexao;
    std::unique_ptr<pedidos::ConsultaDeItensDoPedido> m_consulta;
    std::shared_ptr<registers::iCliente> FCliente;
    struct PedidoDoEquipamentoPedido
    {
        int cdcli = 0;
        int empcli = 0;
        QString serial;
    };
    std::optional<PedidoDoEquipamentoPedido> m_doEquipamento;
    struct PedidoDaAgendaPedido
    {
        int autocod = 0, cdemp = 0, cdcli = 0, empcli = 0;
    };
    std::optional<PedidoDaAgendaPedido> m_agendaPendente;
    PedidoDaAgendaPedido m_agenda;
    std::shared_ptr<pedidos::IFinalizacaoDoPedido> m_finalizacao;
    pedidos::CachesDaTela m_caches;
    ModeloDoPedido *m_modelo = nullptr;
    int m_nrorcam = 0, m_emporc = 0; // the quote the order was loaded from
    // The proposal the picker handed over, until it is loaded.
    struct PropostaEscolhida
    {
        int cdorc = 0, emporc = 0;
        bool todosOsItens = false;
    };
    std::optional<PropostaEscolhida> m_propostaEscolhida;
    // The search mode of the grid.
    void voltarAoPedido();
    void refinar(pedidos::RefinamentoDaPesquisa refinamento, const QString &titulo);
    void mostrarResultados();
    // The first page of `pedido`; a failed search is told as what it is,
    // never as "not found", and false returned.
    bool pesquisarPrimeiraPagina(const pedidos::PedidoDePesquisa &pedido);
    void tomarResultado();
    void maisResultados();
    ModeloDaPesquisa *m_modeloDaPesquisa = nullptr;
    pedidos::ResultadosDaPesquisa m_pesquisa;
    QString descricao_ant, mrcitem_ant;
    QStringList m_filtro; // the user's item filter lines
    QList<pedidos::CaixaDoPedido> m_caixas; // mtcaixas
    void escolherCaixas();
    bool m_mostrada = false;
    // The suggestion being entered by F9: its quantity and list.
    std::optional<pedidos::ItemSugerido> m_sugestao;
    // "Informações Gerais" by its name, with "Importar".
    void AbrirInformacoesDoCliente(int cdcli, int empcli, bool primeiraPagina);
    // One suggested product through the entry by code, unless `tomados`
    // has it already; true when it became a row.
    bool EntrarSugestao(const pedidos::ItemSugerido &s, QSet<QString> &tomados);
    // The item typed asked of the stores of the requisition dialog: one row
    // per store with a quantity.
    void RequisitarEntreLojas();
    // The other-unit panel of a produced composite row: the units of the
    // register, the unit checked on leaving it, the factor converting the
    // row's prices.
    void MostrarOutraUnidade();
    // "/" or "I" on a search result: its picture; blank: its stock in every company.
    void SpeedButton3Click();
    void EstoqueDoResultado();
    const pedidos::ItemDaConsulta *resultadoAtual() const;
    void CbUndExit();
    void Edit1Exit();
    void AbrirEquipamentoDoCliente(bool tomarOEscolhido);
    std::optional<TT_CLI> LerClienteDoEquipamento(int cdcli, int empcli);
    bool m_pelaPesquisa = false; // the item entered was taken from the search results
    bool m_focoMantido = false; // an exit handler kept the focus where it was
    bool m_sugerindo = false; // the suggested products are being entered
    bool m_saindo = false; // an exit handler is running: focus changes it causes run none
};

} // namespace vx::sales
