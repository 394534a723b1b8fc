#pragma once

#include "core/util/QtForward.h"
#include "sales/forms/PartesDaTelaDePedido.h"
#include "sales/forms/PesquisaNaTelaDePedido.h"
#include "sales/orders/conclusion/CaixasDoLote.h"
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
#include "sales/orders/entry/TeclasDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"
#include "sales/orders/recording/PedidoParaGravar.h"
#include "core/entities/TT_CLI.h"
#include "core/util/Calculadora.h"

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
struct PedidoDeConsulta;
}

namespace vx::sales {

struct DadosDoTipo;

// "Pré-Venda": the sales order screen. Up to three are open at once, each
// numbered by its property "tela"; each keeps its own order, caches and
// connection. The rules live in sales/orders/entry (the key table among
// them); the parts of PartesDaTelaDePedido own the controls; this class
// turns the keys and exits into calls on them.
class TForm_Vendas final : public QWidget
{
    Q_OBJECT
    // Before the parts: the grid shows them.
    pedidos::PedidoEmDigitacao m_pedido;
    pedidos::ResultadosDaPesquisa m_pesquisa;
    // The parts of the screen, before the controls of theirs named below.
    ParteDoCliente *const m_cabecalho = new ParteDoCliente(this, this);
    ParteDaEntrada *const m_entrada = new ParteDaEntrada(this, this);
    ParteDaGrade *const m_grade = new ParteDaGrade(this, m_pedido, m_pesquisa, this);

public:
    // The deductions per tax (representative companies).
    ParteDasDeducoes *const Panel16 = new ParteDasDeducoes(this, this);
    ParteDosDetalhes *const Panel1 = new ParteDosDetalhes(this); // the item details

private:
    ParteDoRodape *const m_rodape = new ParteDoRodape(this, this);

public:
    explicit TForm_Vendas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TForm_Vendas() override;

    // Scales the screen, as drawn, to a screen of that size (the one it
    // opens on, at creation).
    void AjustaFormATela(QSize tela);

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
    // and lines come back into the order. False when no quote has that
    // number: the number stays in `prop`, which keeps the focus.
    bool CarregarProposta();
    // The payment of a quote being loaded, once its customer is in: the
    // blocking result and the forms the customer may use, the quote's form
    // and type where still offered, the type's exit and the price table.
    void PagamentoDoOrcamento(int fpg, int tpg);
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

    // The controls tests and the recording read, each the part's own.
    QLineEdit *const &DBEdit180 = m_cabecalho->DBEdit180; // customer code
    QPushButton *const &BitBtn6 = m_cabecalho->BitBtn6; // "F2"
    QPushButton *const &Bt_Inforcli = m_cabecalho->Bt_Inforcli;
    QPushButton *const &SpeedButton10 = m_cabecalho->SpeedButton10; // the customer's equipment
    QLineEdit *const &nomecli = m_cabecalho->nomecli;
    QComboBox *const &cbfpg = m_cabecalho->cbfpg; // payment form
    QComboBox *const &cbtipo = m_cabecalho->cbtipo; // payment type
    QComboBox *const &NomeTab = m_cabecalho->NomeTab; // price table
    QLineEdit *const &DBEdit3 = m_cabecalho->DBEdit3; // customer's purchase order
    QLineEdit *const &prop = m_cabecalho->prop; // proposal number
    QPushButton *const &zas = m_cabecalho->zas; // "F5": the issued proposals
    QPushButton *const &BitBtn1 = m_cabecalho->BitBtn1; // "Ok": loads the proposal typed
    QCheckBox *const &cborcamento = m_cabecalho->cborcamento;
    QRadioButton *const &RadioButton1 = m_cabecalho->RadioButton1; // "Ordenar por saldo": "Sim"
    QRadioButton *const &RadioButton2 = m_cabecalho->RadioButton2; // "Não"
    QLineEdit *const &DBEdit1 = m_entrada->DBEdit1; // item code
    QLineEdit *const &DBEdit187 = m_entrada->DBEdit187; // description
    QLineEdit *const &DBEdit4 = m_entrada->DBEdit4; // unit
    QLineEdit *const &Edit2 = m_entrada->Edit2; // manufacturer
    QLineEdit *const &DBEdit2 = m_entrada->DBEdit2; // weight
    QLineEdit *const &DBEdit190 = m_entrada->DBEdit190; // quantity
    QLineEdit *const &DBEdit191 = m_entrada->DBEdit191; // unit price
    QLineEdit *const &Edit1 = m_entrada->Edit1; // factor of another unit
    QPushButton *const &StaticText8 = m_entrada->StaticText8; // the help on searching
    QTableView *const &dbgven = m_grade->dbgven;
    QLabel *const &qtditem = m_rodape->qtditem;
    QLabel *const &limite = m_rodape->limite;
    QLabel *const &usado = m_rodape->usado;           // "Usado"
    QLabel *const &disponivel = m_rodape->disponivel; // "Livre"
    QComboBox *const &cbempcad = m_rodape->cbempcad;
    QLineEdit *const &DBEdit5 = m_rodape->DBEdit5; // discount %
    QLineEdit *const &DBEdit185 = m_rodape->DBEdit185; // discount value
    QLabel *const &dbedit183 = m_rodape->dbedit183; // products total
    QLabel *const &DBText2 = m_rodape->DBText2; // grand total
    QPushButton *const &bt_Concluir = m_rodape->bt_Concluir;
    QPushButton *const &grafico = m_rodape->grafico; // "Desempenho de Vendas"
    QPushButton *const &SpeedButton2 = m_rodape->SpeedButton2; // "Limpar a tela"
    QPushButton *const &BitBtn2 = m_rodape->BitBtn2; // "Recuperar última impressão"
    QPushButton *const &SpeedButton9 = m_rodape->SpeedButton9; // "Ref": the order's references
    QPushButton *const &SpeedButton4 = m_rodape->SpeedButton4; // "Total": the billing forecast of the order
    QPushButton *const &dbgvenEditButton = m_rodape->dbgvenEditButton; // "Desconto geral" of the price column
    QPushButton *const &SpeedButton1 = m_rodape->SpeedButton1; // the calculator
    QPushButton *const &SpeedButton6 = m_rodape->SpeedButton6; // "Excel"
    QLabel *const &Image1 = m_rodape->Image1; // the logo, a link to the maker's site
    QLineEdit *const &DBEdit6 = Panel16->DBEdit6; // "+ ST"
    QLineEdit *const &EdtVlICMS = Panel16->EdtVlICMS;
    QLineEdit *const &EdtPercPIS = Panel16->EdtPercPIS;
    QLineEdit *const &EdtVlPIS = Panel16->EdtVlPIS;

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
    // 1 from a pick in the payment-form list to the next Enter in the header.
    int cbfpgTag = 0;
    // A proposal or an earlier order is being brought in: from the pick that
    // hands it over to the next Enter in the header or entry of the item
    // code. Meanwhile no table is applied to the rows.
    bool importando = false;
    // 1 from leaving the payment form during an import, where the table
    // follows the form, to the next application of a table: that one keeps
    // the list prices and the rate the form's table gave.
    int NomeTabTag = 0;
    // The screen's mark: 3 from a customer load that found overdue titles,
    // returned cheques or no purchase balance left, to the next load of the
    // payment types.
    int Tag = 0;
    bool FpgtoPodeVenderBloq = false;
    // The payment form's marks: usable for blocked customers, and its
    // dispatch-copy rule ("P": the separation is printed after recording).
    bool disbloq = false;
    QString ImprimirExp;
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
    // The help on searching by description and manufacturer.
    void StaticText8Click();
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
    // An entry picked in the payment-form list (by mouse, keys or wheel).
    void cbfpgClick();
    // Leaving the payment form: it is chosen, and the focus goes on into the
    // payment types, their list dropped down, unless an entry was picked in
    // the list since the last Enter in the header.
    void cbfpgExit();
    void cbtipoExit();
    // What leaving the payment form or type decides, however it is left;
    // the exits above then move on as the keys do.
    // False when the discount the form applies again was refused and the
    // focus went back to it.
    bool escolherFormaDePagamento();
    void escolherTipoDePagamento();
    void NomeTabClick();
    // The payment form's price table, when the table follows the form.
    void CarregaTabelaDePreco();
    void DBEdit5Exit();
    void DBEdit185Exit();
    void mostrarZeroNoValorVazio();
    void DbSepExit();
    // Leaving a percentage or a value edit of the tax panel; false when the
    // focus was handed on already (the last one's to the discount value).
    bool SairDaDeducao(QLineEdit *campo);
    void SpeedButton5Click();
    // The price column's button: "Desconto geral nos itens".
    void dbgvenEditButtonClick();
    // A price typed over in the grid's price column of row `linha`; false
    // when it is not taken (no number, unchanged, refused by the rules).
    bool PrecoDaGrade(int linha, const QString &texto);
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
    // The desktop calculator; where none is installed the user is told so.
    void SpeedButton1Click();
    void SpeedButton2Click();
    // "Excel": the order's rows through the shared spreadsheet export.
    void SpeedButton6Click();
    // The logo: the maker's site in the desktop's browser.
    void Image1Click();
    // What the calculator button starts (tests give it a stand-in).
    Calculadora calculadora;
    // The last text printout of the terminal, through the print dialog again.
    void BitBtn2Click();
    void bt_ConcluirClick();
    void graficoClick();
    void SpeedButton4Click();
    // Cancels the row being typed, with the lot boxes chosen for it.
    void CancelarLinha();
    // The customer's code and name in the header as the screen shows them.
    void MostrarCliente(int cdcli, const QString &nome) { m_cabecalho->MostrarCliente(cdcli, nome); }
    // The description and manufacturer fields entered and left (by a
    // click or by the screen; not by the window coming back).
    void entrarNoCampoDePesquisa(QLineEdit *campo);
    void sairDoCampoDePesquisa(QLineEdit *campo);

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

    // The grid's columns under the entry row's fields they belong to; the
    // last one ("DEP") takes what is left of the grid.
    void DimensionarGrid();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void montarTela();
    // Leaving the payment form by a key; false when its exit took the focus
    // elsewhere (into the types, or back to a refused discount).
    bool sairDaForma();
    // The payment form left by a click on another control.
    void sairDaFormaPeloMouse();
    std::optional<pedidos::CampoDoPedido> campoDe(const QObject *o) const;
    pedidos::EstadoDasTeclas estadoDasTeclas(const QObject *o) const;
    // The characters a field refuses; true when the key is used up.
    bool caractereDoCampo(QObject *o, pedidos::CampoDoPedido campo, const QString &texto);
    void executar(pedidos::AcaoDaTecla acao, QObject *o);
    void sairDoCampo(pedidos::CampoDoPedido campo, QObject *o);
    // Delete on a row: it goes with its raw materials and its item's lot
    // boxes; the last one takes the discounts and the suggestions along.
    void RemoverLinha();
    // The grid left for another control: the details hidden, the order's
    // rows listed again under their titles.
    void dbgvenExit();
    // The lot boxes whose item a row of the order holds.
    QList<pedidos::CaixaDoPedido> caixasDasLinhas() const;
    // The screen's lot boxes into its box file.
    void gravarCaixas();
    // The grid's cursor on row `linha` of the face shown: the key hints of
    // that row's item.
    void AtualizarPainelDoItem(int linha);
    pedidos::CondicoesDeVenda condicoes() const;
    pedidos::CondicoesDosTotais condicoesDosTotais() const;
    pedidos::ContextoDaConsulta contextoDaConsulta() const;
    Session &conexaoDaConsulta();
    bool direito(const char *nome) const;
    void preencherLinha(const pedidos::ItemDaConsulta &q);
    // The row of the grid commands: the highlighted one, when the order has it.
    pedidos::ItemDoPedido *linhaDaGrade(int &linha);
    // A row changed by a grid command: the grid, the work files and, with
    // `totais`, the totals follow, `proxima` highlighted.
    void linhaAlterada(int proxima, bool totais = false);
    void gravarLinha();
    // The posting's price and stock rules on `linha` (`carregados`: its
    // product's prices when they cannot be read again); false, with the
    // error shown, when they refuse it.
    bool regrasDaGravacao(pedidos::ItemDoPedido &linha, const pedidos::PrecosDoProduto &carregados);
    void atualizarTotais();
    void mostrarPainelDoItem();
    void carregarCliente(int cdcli, int empcli);
    // The registration dialog on `cliente`; the customer it gives back, when
    // it has a code, comes into the code field and the header.
    void AbrirCadastroDoCliente(const TT_CLI &cliente);
    // The customer lookup of `p` on `t_cli`; the code chosen comes into the
    // field, which takes the focus, and true is returned.
    bool consultarCliente(shell::PedidoDeConsulta p);
    void carregarFormasDePagamento(const QList<pedidos::FormaDePagamentoOferecida> &formas);
    void carregarTiposDePagamento();
    // The payment type's marks (its discount refusal and limit, its
    // commission mark) from its row; true when it is a card type.
    bool aplicarMarcasDoTipo(const std::optional<DadosDoTipo> &tipo);
    // The invoice e-mail, asked until the customer confirmed it three times.
    void PerguntarEmailDaNota(const registers::iCliente &cliente);
    // The tables of the customer loaded, its own (PRECPRA) first, else the
    // consumer's; the caller has the customer's row at hand, so it is not
    // read again. Gives the table meant to come first.
    int carregarTabelasDePreco(int tabelaDoCliente);
    void NomeTabEnter();
    pedidos::LeitorDePrecos leitorDePrecos();
    pedidos::LeitorDeMateriasPrimas leitorDeMateriasPrimas();
    // The discount fields after a payment form is chosen: the percentage
    // shown and applied again, the value shown in whole cents. False when the
    // percentage was refused and the focus went back to it.
    bool reaplicarDesconto();
    int codigoDoCombo(const QComboBox *c) const;

    shell::IContextoDoMenu &m_contexto;
    pedidos::ItemDoPedido m_linha;
    bool m_digitando = false;
    // The row being entered is a search result taken (not a code typed).
    bool m_tomandoResultado = false;
    // With stock kept by store, the result taken is asked of the stores
    // once its quantity is typed, not at entry.
    bool m_requisitarNaQuantidade = false;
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
    void tomarResultado();
    void maisResultados();
    QStringList m_filtro; // the user's item filter lines
    QList<pedidos::CaixaDoPedido> m_caixas; // mtcaixas
    pedidos::LinhasDasCaixas m_linhasDasCaixas; // the row each box was taken for
    void escolherCaixas();
    // The boxes of items no row of the order (nor the one being typed) has
    // any more leave the order and its box file.
    void podarCaixas();
    bool m_mostrada = false;
    // The sales logo of the theme, or its arrival when it is being fetched.
    void CarregarLogo();
    QMetaObject::Connection m_logoBaixado;
    // The suggestion being entered by F9: its quantity and list.
    std::optional<pedidos::ItemSugerido> m_sugestao;
    // "Informações Gerais" by its name, with "Importar".
    void AbrirInformacoesDoCliente(int cdcli, int empcli, bool primeiraPagina);
    // One suggested product through the entry by code, unless the pass
    // had it already; true when it became a row.
    bool EntrarSugestao(const pedidos::ItemSugerido &s, pedidos::PassagemDasSugestoes &passagem);
    // The item typed asked of the stores of the requisition dialog: one row
    // per store with a quantity.
    // `solicitada`: the quantity typed for a result taken, which the
    // dialog puts on the store's own line.
    void RequisitarEntreLojas(std::optional<pedidos::Decimal> solicitada = std::nullopt);
    // After the quantity of a result taken where stock is kept by store:
    // true when the stores were asked and the row gave way to theirs.
    bool requisitarAposAQuantidade();
    // The other-unit panel of a produced composite row: the units of the
    // register, the unit checked on leaving it, the factor converting the
    // row's prices.
    void MostrarOutraUnidade();
    void liberarOPrecoDaLinha();
    // "/" or "I" on a search result: its picture; blank: its stock in every company.
    void SpeedButton3Click();
    void EstoqueDoResultado();
    void CbUndExit();
    void Edit1Exit();
    bool limitarNaOutraUnidade();
    void sairDaLinhaPeloClique(QObject *o);
    void AbrirEquipamentoDoCliente(bool tomarOEscolhido);
    void ReceberSerialDoEquipamento(const QString &serial);
    bool m_focoMantido = false; // an exit handler kept the focus where it was
    // The last customer load stopped at a refusal (its documents, its
    // deactivation, a record to correct) with the code still in the field:
    // a click away runs the load again, as Enter does.
    bool m_clienteRecusado = false;
    // The code shown was put on the order without its load (the consumer's
    // after a code the load found no one for, a customer just registered):
    // leaving the field by a click or a key loads it, as Enter does.
    bool m_codigoSemCarga = false;
    // The customer code is being left by a click or a key that moves the
    // focus: its load leaves the focus where it went.
    bool m_codigoDoClienteDeixado = false;
    void deixarOCodigoDoCliente();
    // A key of the screen is moving the focus.
    bool m_focoPelaTecla = false;
    void focarPelaTecla(QWidget *destino);
    bool deixadoPelaTecla(Qt::FocusReason motivo) const;
    // A field is being left by a click: its exit leaves the focus where the
    // click put it, unless it refuses what was typed.
    bool m_saidaPeloClique = false;
    // The purchase-order number its exit last let through; a click away
    // from the field checks any other.
    QString m_ordemDeCompraAceita;
    bool m_sugerindo = false; // the suggested products are being entered
    bool m_saindo = false; // an exit handler is running: focus changes it causes run none
    // "Ordenar por saldo" on "Sim": the searches list the free balance first.
    bool ordenarPorSaldo() const;
    // The item search, on this screen's lookup connection and filter.
    PesquisaNaTelaDePedido m_pesquisaNaTela{
        *m_entrada, *m_grade, m_pesquisa,
        {[this]() -> Session & { return conexaoDaConsulta(); }, [this] { return contextoDaConsulta(); },
         [this] { return m_filtro; }, [this] { return ordenarPorSaldo(); }}};
};

} // namespace vx::sales
