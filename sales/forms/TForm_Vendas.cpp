#include "sales/forms/TForm_Vendas.h"
#include "core/ui/AberturaDaJanela.h"
#include "sales/forms/CondicoesDaTelaDePedido.h"
#include "sales/forms/DialogosDaTelaDePedido.h"
#include "sales/forms/PartesDaTelaDePedido.h"
#include "sales/forms/PesquisaNaTelaDePedido.h"

#include "sales/cash/ListasDasVendas.h"
#include "sales/orders/entry/ConsultasDaTelaDePedido.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/util/Numbers.h"
#include "core/util/Texts.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/util/VendrixHome.h"
#include "registers/customers/CarregarCliente.h"
#include "registers/customers/TFPgto.h"
#include "sales/counter/TabelaDePreco.h"
#include "sales/forms/TF_CaixasDoLote.h"
#include "sales/forms/TF_ConsProposta.h"
#include "sales/forms/TF_ItensXCli.h"
#include "sales/forms/Tf_VendSug.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/entry/AdmissaoDoCliente.h"
#include "sales/orders/entry/AdmissaoDoItem.h"
#include "sales/orders/entry/SaidasDoCabecalho.h"
#include "sales/orders/conclusion/ConfirmacaoDaVenda.h"
#include "sales/orders/entry/TeclasDoPedido.h"
#include "stock/forms/TF_PropItens.h"
#include "core/ui/TImageView.h"
#include "core/shell/DetalheFinanceiroDoCliente.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/entities/TT_CLI.h"
#include "core/orm/SimpleDAO.h"
#include "sales/orders/recording/CopiaDeItens.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Tf_cadcli.h"
#include "sales/orders/entry/ItensCompostos.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/Orcamentos.h"
#include "sales/orders/recording/RestauracaoDoPedido.h"
#include "sales/orders/entry/TabelasDePrecoDoPedido.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QComboBox>
#include <QInputDialog>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace pedidos;

namespace {

// Selects the first entry of `c` whose first three characters are `codigo`.
void selecionarPeloCodigo(QComboBox *c, int codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).left(3).toInt() == codigo) {
            c->setCurrentIndex(i);
            return;
        }
}

namespace Direitos = DireitosDoPedido;

// The screen was drawn to fill an 800 x 600 screen: the height it is scaled
// from, and its client area inside that screen's frame and title bar.
constexpr int kAlturaDaTelaDeProjeto = 600;
constexpr QSize kTamanhoDeProjeto(792, 568);

const QString NaoEncontrado =
    u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s;

} // namespace

TForm_Vendas::TForm_Vendas(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"Form_Vendas"_s);
    setWindowTitle(u"Pré-Venda"_s);
    montarTela();
    // Laid out for an 800 x 600 screen and scaled to the one it opens on.
    resize(kTamanhoDeProjeto);
    if (const QScreen *t = ui::TelaDaJanela(this))
        AjustaFormATela(t->size());
    pedsenger = m_contexto.ConfigAtual().PEDSENGER().trimmed() == u"S";
}

void TForm_Vendas::AjustaFormATela(QSize tela) { EscalaFormularioATela(this, tela, kAlturaDaTelaDeProjeto); }

TForm_Vendas::~TForm_Vendas()
{
    // An editor still open on the grid commits as it goes: the grid goes
    // first, while the order it writes to is alive, and without the
    // screen's handling of what was typed there.
    m_grade->modoMudou = nullptr;
    m_grade->linhaMudou = nullptr;
    m_grade->descricaoAlterada = nullptr;
    m_grade->precoDigitado = nullptr;
    delete m_grade;
}

void TForm_Vendas::DefinirFinalizacao(std::shared_ptr<IFinalizacaoDoPedido> finalizacao)
{
    m_finalizacao = std::move(finalizacao);
}

int TForm_Vendas::tela() const { return property("tela").toInt(); }

void TForm_Vendas::montarTela()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(m_cabecalho);
    raiz->addWidget(m_entrada);
    raiz->addWidget(m_grade, 1);
    raiz->addWidget(Panel16);
    raiz->addWidget(Panel1);
    raiz->addWidget(m_rodape);
    grafico->setEnabled(m_contexto.Direitos().possui(u"Pedido de Vendas - Gráfico de vendas do dia"));
    // Between stores from the distribution centre the quantity comes from
    // the requisition of each store, unless the local stock is preferred.
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    DBEdit190->setReadOnly(m_contexto.Sessao().ReqVEndaSN && empresa.VERCD().trimmed() == u"S" &&
                           empresa.ESTLOCSN().trimmed() != u"S");
    m_grade->modoMudou = [this](bool emPesquisa) { m_entrada->MostrarTitulos(emPesquisa); };
    m_grade->linhaMudou = [this](int linha) { AtualizarPainelDoItem(linha); };

    connect(m_cabecalho, &ParteDoCliente::detalheDoCredito, this, &TForm_Vendas::DetalheDoCredito);
    connect(Bt_Inforcli, &QPushButton::clicked, this, &TForm_Vendas::Bt_InforcliClick);
    connect(zas, &QPushButton::clicked, this, &TForm_Vendas::zasClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { sairDoCampo(CampoDoPedido::Proposta, prop); });
    connect(SpeedButton10, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton10Click);
    connect(m_cabecalho->StaticText6, &QPushButton::clicked, this, &TForm_Vendas::StaticText6Click);
    connect(StaticText8, &QPushButton::clicked, this, &TForm_Vendas::StaticText8Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm_Vendas::BitBtn6Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton2Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton6Click);
    connect(Panel1->SpeedButton3, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton3Click);
    connect(Panel1->SpeedButton7, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton7Click);
    connect(Panel1->SpeedButton8, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton8Click);
    Image1->installEventFilter(this);
    m_grade->descricaoAlterada = [this] { GravarArquivosDeTrabalho(); };
    m_grade->precoDigitado = [this](int linha, const QString &texto) { return PrecoDaGrade(linha, texto); };
    connect(BitBtn2, &QPushButton::clicked, this, &TForm_Vendas::BitBtn2Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton9Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton4Click);
    connect(m_rodape->SpeedButton5, &QPushButton::clicked, this, &TForm_Vendas::SpeedButton5Click);
    connect(dbgvenEditButton, &QPushButton::clicked, this, &TForm_Vendas::dbgvenEditButtonClick);
    connect(bt_Concluir, &QPushButton::clicked, this, &TForm_Vendas::bt_ConcluirClick);
    connect(grafico, &QPushButton::clicked, this, &TForm_Vendas::graficoClick);
    connect(NomeTab, &QComboBox::activated, this, [this](int) { NomeTabClick(); });
    connect(cbfpg, &QComboBox::activated, this, [this](int) { cbfpgClick(); });
    connect(cborcamento, &QCheckBox::clicked, this, [this] {
        // A quote may carry descriptions of its own, for who holds that right.
        if (cborcamento->isChecked() && m_contexto.Direitos().possui(u"Alterar Descricao do Item no Orcamento"))
            m_grade->DescricaoEditavel(true);
        cborcamento->setEnabled(false);
        DBEdit1->setFocus();
    });
    setTabOrder(DBEdit180, nomecli);
    // The header's order: the customer, its name, the "F2" search button,
    // the payment form.
    setTabOrder(nomecli, BitBtn6);
    setTabOrder(BitBtn6, cbfpg);
    setTabOrder(cbfpg, cbtipo);
    setTabOrder(cbtipo, DBEdit3);
    setTabOrder(DBEdit3, NomeTab);
    setTabOrder(NomeTab, prop);
    setTabOrder(prop, DBEdit1);
    setTabOrder(DBEdit1, DBEdit190);
    setTabOrder(DBEdit190, DBEdit191);

    // A code takes digits only; a quantity, price, factor, discount or tax
    // deduction digits and the comma, a point typed as the comma. Enter and
    // the other keys go by the order screen's key table.
    const QString numerosOuVirgula = u"\rInforme somente números ou a vírgula!"_s;
    auto &teclas = ui::TeclasDaTela::de(this);
    for (QWidget *codigo : {DBEdit180, DBEdit1})
        teclas.somenteDigitos(codigo, u"\rInforme somente números!"_s);
    for (QWidget *numero : {DBEdit190, DBEdit191, Edit1, DBEdit5, DBEdit185})
        teclas.decimal(numero, numerosOuVirgula);
    for (QLineEdit *deducao : Panel16->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
        teclas.decimal(deducao, numerosOuVirgula);
        // Enter works the deduction out first; the last one hands the focus
        // to the discount value itself.
        teclas.enterAvanca({deducao}).enterFaz(deducao, [this, deducao] { return SairDaDeducao(deducao); });
    }
    // Enter on the "F2" button moves on; only a click or F2 searches.
    teclas.enterAvanca({BitBtn6});
    // Enter on the payment form forgets a pick in its list, as in the rest
    // of the header, and chooses the form, which goes on into the types.
    teclas.enterAvanca({cbfpg}).enterFaz(cbfpg, [this] {
        cbfpgTag = 0;
        importando = false;
        return sairDaForma();
    });
}

bool TForm_Vendas::direito(const char *nome) const { return Direitos::Possui(m_contexto.Direitos(), nome); }

CondicoesDeVenda TForm_Vendas::condicoes() const
{
    return CondicoesDeVendaDoMenu(m_contexto, cliatac, pedsenger, cborcamento->isChecked());
}

CondicoesDosTotais TForm_Vendas::condicoesDosTotais() const
{
    CondicoesDosTotais t = CondicoesDosTotaisDoMenu(m_contexto, condicoes());
    t.representante = m_contexto.Sessao().RepreSN;
    t.aliqintempp = Decimal::fromCurrency(m_contexto.EmpresaAtual().ALIQINTERNA());
    if (FCliente) {
        t.suframa = !FCliente->suframa().trimmed().isEmpty();
        t.aliqintcli = Decimal::fromCurrency(FCliente->AliqInterna());
    }
    return t;
}

ContextoDaConsulta TForm_Vendas::contextoDaConsulta() const
{
    ContextoDaConsulta c = ContextoDaConsultaDoMenu(m_contexto, cbempcad->currentText(), DBEdit180->text().trimmed().toInt());
    // A failing lookup or search is logged beside the program with the
    // screen's fields as they stand.
    c.pastaDoLog = VendrixHome::path();
    CamposDoLogDaConsulta &campos = c.camposDoLog;
    campos.empresa = m_contexto.EmpresaAtual().CDEMP();
    campos.usuario = m_contexto.UsuarioAtual().CDUSU();
    campos.codigo = DBEdit1->text();
    campos.descricao = DBEdit187->text();
    campos.descricaoAnterior = m_pesquisaNaTela.Anterior(DBEdit187);
    campos.cliente = DBEdit180->text();
    if (const QWidget *foco = QApplication::focusWidget())
        campos.controleAtivo = foco->objectName();
    return c;
}

RegrasDeCredito TForm_Vendas::regrasDeCredito() const
{
    RegrasDeCredito r = RegrasDeCreditoDoMenu(m_contexto);
    // Goods on approval (the configured loan form) only for who may take them.
    r.codCautela = m_contexto.ConfigAtual().CODCAUTELA();
    r.tirarCautelas = direito(Direitos::TirarCautelas);
    return r;
}

Session &TForm_Vendas::conexaoDaConsulta()
{
    // The item queries run on a connection of the screen's own, with a
    // time-out, so a slow query cannot hold the main connection.
    if (!m_conexao || !m_conexao->isOpen()) {
        Session &principal = m_contexto.DM().Conexao();
        m_conexao = std::make_unique<Session>(principal.info());
        m_conexao->open();
        pedidos::LimitarTempoDasConsultas(*m_conexao, TempoLimiteDaConsultaDeItens().number());
        m_consulta = std::make_unique<ConsultaDeItensDoPedido>(*m_conexao);
        m_consulta->definirPastaDoLog(VendrixHome::path());
    }
    return *m_conexao;
}

int TForm_Vendas::codigoDoCombo(const QComboBox *c) const { return c->currentText().left(3).toInt(); }

void TForm_Vendas::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
        RestaurarArquivosDeTrabalho();
    }
}

void TForm_Vendas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    DimensionarGrid();
}

void TForm_Vendas::DimensionarGrid()
{
    // The fields' widths as laid out; the grid's own column model is the
    // same whichever face it shows, so both faces line up with the titles.
    const QList<int> larguras{DBEdit1->width(),          DBEdit187->width(),          DBEdit4->width() - 1,
                              Edit2->width() - 1,        DBEdit2->width() - 1,        DBEdit190->width() - 1,
                              DBEdit191->width() - 1,    m_entrada->Panel7->width() - 1};
    m_grade->Dimensionar(larguras, 22);
}

void TForm_Vendas::FormShow()
{
    try {
        const TT_CONFIG &config = m_contexto.ConfigAtual();
        m_pedido.limpar();
        m_caixas.clear();
        m_linhasDasCaixas.limpar();
        ApagarSugestoes(registers::ListasDeIndicacao::ArquivoDeSugestoes(tela()));
        m_nrorcam = m_emporc = 0;
        m_agenda = {};
        CadastrouEquipamento = false;
        m_ordemDeCompraAceita.clear();
        m_clienteRecusado = false;
        m_codigoSemCarga = false;
        EnderecoDoEquipamento.reset();
        m_linha = ItemDoPedido();
        m_digitando = false;
        m_descontos.novoPedido();
        m_consit = ItemDaConsulta();
        if (m_consulta)
            m_consulta->esvaziarCache();
        m_pesquisaNaTela.NovoPedido();
        cliatac = false;
        bloqueado = false;
        importando = false;
        NomeTabTag = 0;
        Tag = 0;
        Tabpreco = Decimal();
        Tipotabpreco = u"X"_s;
        cdfpg = config.CODVENDAAVISTA();
        cdtpg = config.CODDIN();
        cborcamento->setChecked(false);
        cborcamento->setEnabled(true);
        m_grade->DescricaoEditavel(false);
        Panel1->hide();
        Panel1->MostrarAtacado(false);
        CarregarLogo();
        m_cabecalho->Limpar();
        m_entrada->Limpar();
        m_rodape->ZerarDescontos();
        Session &s = m_contexto.DM().Conexao();
        const ListasDasVendas listas(s);
        QStringList empresas;
        for (int e : listas.Empresas())
            empresas << QString::number(e).rightJustified(3, u'0');
        ListarNoCombo(cbempcad, empresas);
        Panel16->setVisible(m_contexto.Sessao().RepreSN);
        m_filtro = pedidos::ConsultasDaTelaDePedido(s).FiltrosDoUsuario(m_contexto.UsuarioAtual().CDUSU());
        voltarAoPedido();
        Panel16->Limpar();
        const bool outraTabela = direito(Direitos::OutraTabela);
        NomeTab->setEnabled(outraTabela);
        // Rights the menu names by caption: the customer's general
        // information, and the cost of the item being typed.
        const shell::DireitosDoUsuario &direitos = m_contexto.Direitos();
        Bt_Inforcli->setEnabled(direitos.possui(u"Cadastro de Clientes - Info Gerais"));
        Panel1->AplicarDireitos(direitos.possui(u"Pedido de Vendas - Ver custo e compra"),
                                direitos.possui(u"Cadastro de Produtos"));
        nomecli->setReadOnly(!direitos.possui(u"Pedido de Venda - Alterar Nome do Cliente"));
        cborcamento->setVisible(direitos.possui(u"Pedido de Venda - Orçamento sem saldo"));
        const bool ultimaImpressao = direitos.possui(u"Recuperar última impressão");
        BitBtn2->setVisible(ultimaImpressao);
        BitBtn2->setEnabled(ultimaImpressao);
        // The customer's equipment, for a company that registers service orders.
        SpeedButton10->setVisible(m_contexto.Sessao().PedCadOS);
        m_rodape->MostrarAtalhos(direito(Direitos::UsarF1));
        const bool alterarPreco = direito(Direitos::AlterarPrecos) ||
                                  m_contexto.Direitos().possui(QString::fromLatin1(Direitos::AlterarPrecosPraCima));
        DBEdit191->setReadOnly(!alterarPreco);
        // The grid's price column as the price field; a read-only one has no button.
        m_grade->PrecoEditavel(alterarPreco);
        m_grade->DescricaoDosProduzidosEditavel(config.ALTDESCITCOMP().trimmed() == u"S");
        dbgvenEditButton->setVisible(alterarPreco);
        // The consumer customer, cash form and cash type, unless an opener
        // set a customer.
        const int consumidor = config.CODCONS();
        const int cliente = FCliente && FCliente->cdcli() > 0 ? FCliente->cdcli() : consumidor;
        const int empcli = FCliente && FCliente->cdcli() > 0 ? FCliente->cdemp() : 1;
        m_pedido.cabecalho().cdcli_v = cliente;
        m_pedido.cabecalho().empcli = empcli;
        m_cabecalho->MostrarCodigo(cliente);
        const std::optional<DadosDoCliente> dados = listas.Cliente(cliente, empcli);
        m_cabecalho->MostrarNome(dados ? dados->decli : QString());
        // Wholesale for the customer that buys so, at a company that sells
        // so, by who may sell so.
        cliatac = dados && AdmissaoDoCliente::vendeNoAtacado(dados->atacado, m_contexto.EmpresaAtual().ATACADISTA(),
                                                             direito(Direitos::VenderAtacado));
        Panel1->MostrarAtacado(cliatac);
        // The credit panel is this customer's: the previous order's customer
        // takes its figures, colours and free credit (which the recording
        // checks a sale on credit against) along.
        const RegrasDeCredito regras = regrasDeCredito();
        const SituacaoDoCliente situacao = LerSituacaoDoCliente(s, cliente, empcli, regras);
        painel = PainelDoCliente(s, cliente, empcli, situacao.lmtcredcli, situacao.aval_cli.trimmed() == u"S", regras);
        m_cabecalho->MostrarCredito(painel);
        m_cabecalho->MostrarSaldo(Currency());
        m_rodape->MostrarLimite(painel);
        const CondicaoDePagamentoDoCliente condicao =
            carregaCondicaoDePagamentoDoCliente(s, cliente, empcli, cbfpg->currentText(), regras);
        bloqueado = condicao.bloqueado;
        carregarFormasDePagamento(condicao.formas);
        // The cash form of the configuration comes first when offered.
        selecionarPeloCodigo(cbfpg, cdfpg);
        // The marks of the cash form and type, as choosing them would set
        // them, never the last order's: its type neither refuses this one's
        // discount nor keeps its commission from being earned. The card mark
        // never fails the show: a card form whose description does not begin
        // with a digit simply is not a numbered card form.
        eCartao = false;
        if (const auto forma = registers::CarregarFormaPagamento(s, cdfpg)) {
            eCartao = EscolhaDoPagamento::cartaoNumerado(forma->getCartao(), forma->getdisp_bloq(),
                                                         forma->getdispven(), forma->getdefpg());
            FpgtoPodeVenderBloq = disbloq = forma->getdisp_bloq().trimmed() == u"S";
            ImprimirExp = forma->getimpExpsn();
            m_pedido.cabecalho().restringe_v = forma->getRestrv();
        }
        const std::optional<DadosDoTipo> tipo = listas.Tipo(cdtpg);
        aplicarMarcasDoTipo(tipo);
        ListarNoCombo(cbtipo, tipo && tipo->ativo ? QStringList{TipoDePagamentoOferecido{cdtpg, tipo->detpg}.entrada()}
                                                  : QStringList());
        carregarTabelasDePreco(dados ? dados->tabelaDePreco : 0);
        atualizarTotais();
        if (m_doEquipamento) {
            const PedidoDoEquipamentoPedido pedido = *m_doEquipamento;
            m_doEquipamento.reset();
            if (pedido.cdcli > 0)
                carregarCliente(pedido.cdcli, pedido.empcli);
            ReceberSerialDoEquipamento(pedido.serial);
        }
        if (m_agendaPendente) {
            m_agenda = *m_agendaPendente;
            m_agendaPendente.reset();
            if (m_agenda.cdcli > 0)
                carregarCliente(m_agenda.cdcli, m_agenda.empcli);
        }
        // A new order starts at the description: most items are sought by
        // their name; the code is a click (or F3) away.
        DBEdit187->setFocus();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TForm_Vendas::PedidoDoEquipamento(int cdcli, int empcli, const QString &serial)
{
    m_doEquipamento = PedidoDoEquipamentoPedido{cdcli, empcli, serial};
}

void TForm_Vendas::PedidoDaAgenda(int autocod, int cdemp, int cdcli, int empcli)
{
    m_agendaPendente = PedidoDaAgendaPedido{autocod, cdemp, cdcli, empcli};
}

void TForm_Vendas::carregarFormasDePagamento(const QList<FormaDePagamentoOferecida> &formas)
{
    ListarNoCombo(cbfpg, Entradas(formas));
}

int TForm_Vendas::carregarTabelasDePreco(int tabelaDoCliente)
{
    codtab = tabelaDoCliente;
    Session &s = m_contexto.DM().Conexao();
    // A customer without a table of its own is offered the consumer's first.
    int primeira = codtab;
    if (primeira <= 0) {
        const std::optional<DadosDoCliente> consumidor =
            ListasDasVendas(s).ClientePorCodigo(m_contexto.ConfigAtual().CODCONS());
        primeira = consumidor ? consumidor->tabelaDePreco : 0;
    }
    ListarNoCombo(NomeTab, Entradas(TabelasDaEscolha::doCliente(TabelasDePreco(s), primeira, codtab > 0)));
    return primeira;
}

LeitorDePrecos TForm_Vendas::leitorDePrecos()
{
    const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
    Session &s = m_contexto.DM().Conexao();
    // A row without its product's company: the company chosen below the grid.
    const int escolhida = codigoDoCombo(cbempcad);
    const int empresa = escolhida > 0 ? escolhida : m_contexto.EmpresaAtual().CDEMP();
    return [&s, &sessao, empresa](const ItemDoPedido &l) {
        return PrecosParaTabela(s, l.cditem_iv, l.empitem > 0 ? l.empitem : empresa, sessao.ibgematriz,
                                sessao.ibgeemplog);
    };
}

LeitorDeMateriasPrimas TForm_Vendas::leitorDeMateriasPrimas()
{
    const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
    Session &s = m_contexto.DM().Conexao();
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    const QDate hoje = m_contexto.Relogio().now().date();
    return [&s, &sessao, empresa, hoje](const MateriaPrimaDaLinha &m) {
        return PrecosDaMateriaPrimaParaTabela(s, m.cditem, m.cdemp > 0 ? m.cdemp : empresa, sessao.ibgematriz,
                                              sessao.ibgeemplog, hoje);
    };
}

std::optional<CampoDoPedido> TForm_Vendas::campoDe(const QObject *o) const
{
    if (o == dbgven)
        return CampoDoPedido::Grade;
    for (const CampoDaTela &c : {m_cabecalho->campo(o), m_entrada->campo(o), Panel16->campo(o), m_rodape->campo(o)})
        if (c)
            return c;
    return std::nullopt;
}

EstadoDasTeclas TForm_Vendas::estadoDasTeclas(const QObject *o) const
{
    EstadoDasTeclas e;
    e.emPesquisa = EmPesquisa();
    e.ultimoResultado = e.emPesquisa && m_pesquisa.ultimo(dbgven->currentIndex().row());
    e.temLinhas = m_pedido.quantidade() > 0;
    e.detalhesVisiveis = Panel1->isVisible();
    e.deducoesVisiveis = Panel16->isVisible();
    const auto *campo = qobject_cast<const QLineEdit *>(o);
    e.campoVazio = campo && campo->text().isEmpty();
    e.semPesquisaAnterior =
        campo && (campo == DBEdit187 || campo == Edit2) && m_pesquisaNaTela.Anterior(campo).trimmed().isEmpty();
    e.direitoF1 = direito(Direitos::UsarF1);
    e.direitoTodosOsSaldos = direito(Direitos::VerTodosOsSaldos);
    return e;
}

bool TForm_Vendas::eventFilter(QObject *o, QEvent *e)
{
    // Only a click is looked at before the controls' own events: the parts
    // report events while the screen is still being built.
    if (e->type() == QEvent::MouseButtonRelease && o == Image1 &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    // Leaving the search-order options by Tab or a click goes on at the item
    // code; the screen's own keys (F11, F10...) take the focus where they say.
    if (e->type() == QEvent::FocusOut && (o == RadioButton1 || o == RadioButton2)) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        const QWidget *para = QApplication::focusWidget();
        if ((r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason) &&
            (!para || !m_cabecalho->RadioGroup1->isAncestorOf(para)))
            DBEdit1->setFocus();
        return false;
    }
    // Leaving the grid for another control of the screen lists the order's
    // rows again; a dialog over it (a box, the open orders of a result) is
    // no leaving.
    if (e->type() == QEvent::FocusOut && o == dbgven) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            dbgvenExit();
        return false;
    }
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && (o == DBEdit187 || o == Edit2)) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (e->type() == QEvent::FocusIn)
                entrarNoCampoDePesquisa(static_cast<QLineEdit *>(o));
            else
                sairDoCampoDePesquisa(static_cast<QLineEdit *>(o));
        }
        return false;
    }
    // The customer code left by a click or by a key of the screen that moves
    // the focus (F3, F4, F5, F10, Shift+Tab) is loaded as by Enter.
    if (e->type() == QEvent::FocusOut && o == DBEdit180) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            deixarOCodigoDoCliente();
        return false;
    }
    // A payment form or type left by a click elsewhere is chosen as by its
    // keys; the type keeps the focus where the click put it, the form only
    // when an entry was picked in its list. Left by a key of the screen that
    // moves the focus (F3, F11...) or by Shift+Tab, each field is taken as
    // left by a click, the focus going where the key sent it.
    const bool peloClique =
        e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
    if (peloClique || (e->type() == QEvent::FocusOut && deixadoPelaTecla(static_cast<QFocusEvent *>(e)->reason()))) {
        if (o == cbfpg && peloClique)
            sairDaFormaPeloMouse();
        else if (o == cbfpg)
            escolherFormaDePagamento();
        else if (o == cbtipo)
            escolherTipoDePagamento();
        else if (o == DBEdit3 && DBEdit3->text().trimmed() != m_ordemDeCompraAceita) {
            DBEdit3Exit();
            m_focoMantido = false;
        }
        // A discount or a tax deduction left by a click is applied as by
        // Enter: the order's totals never disagree with what is shown.
        else if (o == DBEdit5 || o == DBEdit185 || campoDe(o) == CampoDoPedido::Deducao) {
            m_saidaPeloClique = true;
            if (o == DBEdit5)
                DBEdit5Exit();
            else if (o == DBEdit185)
                DBEdit185Exit();
            else
                SairDaDeducao(static_cast<QLineEdit *>(o));
            m_saidaPeloClique = false;
        }
        else if (m_digitando && (o == DBEdit190 || o == m_entrada->CbUnd || o == Edit1) &&
                 QApplication::focusWidget() == DBEdit191)
            sairDaLinhaPeloClique(o);
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        // Entering the payment type offers the types of the form shown, with
        // the customer's balance as it stands now.
        // The focus coming back from a combo's own list is no entry: the
        // list is not rebuilt under the pick just made in it.
        const bool daLista = static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason;
        if (o == cbfpg && !daLista)
            eCartao = false;
        else if (o == cbtipo && !daLista)
            carregarTiposDePagamento();
        else if (o == NomeTab && !daLista)
            NomeTabEnter();
        else if (o == DBEdit1) {
            // Typing items again: what was brought in is the order now, and
            // a pick in the payment-form list is forgotten.
            importando = false;
            cbfpgTag = 0;
            // The code field starts the next row afresh: the description
            // goes, and a row half typed from a code is given up. The window
            // coming back to the field is no entry.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                if (m_digitando && !DBEdit1->text().trimmed().isEmpty())
                    CancelarLinha();
                DBEdit187->clear();
            }
        }
        else if (o == DBEdit190 && cborcamento->isChecked())
            // A quote asks nothing of the stores: its quantity is typed.
            DBEdit190->setReadOnly(false);
        else if (o == DBEdit5) {
            mostrarZeroNoValorVazio();
            m_descontos.entrarPercentual(DBEdit5->text());
        }
        else if (o == DBEdit185) {
            // The discount is of the rows posted: a row typed and not
            // posted is given up, whether it came by its code or by a
            // search. The window coming back to the field is no entry.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (m_digitando && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                CancelarLinha();
            mostrarZeroNoValorVazio();
            m_descontos.entrarValor(DBEdit185->text());
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    // Any character typed on "Finalizar", Enter too, concludes the order;
    // the function keys keep their meaning there.
    if (o == bt_Concluir && !static_cast<QKeyEvent *>(e)->text().isEmpty() &&
        static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape && static_cast<QKeyEvent *>(e)->key() != Qt::Key_Tab &&
        static_cast<QKeyEvent *>(e)->key() != Qt::Key_Backtab) {
        bt_ConcluirClick();
        return true;
    }
    auto *k = static_cast<QKeyEvent *>(e);
    // Enter in the customer's fields, the payment form, the purchase-order
    // number or the row's unit, price and attended quantity forgets a pick in
    // the payment-form list: leaving the form goes on into the types again.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (o == DBEdit180 || o == cbfpg || o == DBEdit3 || o == DBEdit4 || o == DBEdit191 || o == DBEdit2)) {
        cbfpgTag = 0;
        importando = false;
    }
    const std::optional<CampoDoPedido> campo = campoDe(o);
    if (!campo)
        return QWidget::eventFilter(o, e);
    if (caractereDoCampo(o, *campo, k->text()))
        return true;
    const AcaoDaTecla acao = TeclasDoPedido::acao(*campo, {k->key(), k->modifiers()}, estadoDasTeclas(o));
    if (acao == AcaoDaTecla::Nenhuma)
        return false;
    executar(acao, o);
    return true;
}

// A character typed into the payment-form list is ignored: the list is
// chosen, never typed into. The codes and numbers are the screen's key
// declarations (montarTela). Any key in a search field gives up the other
// unit's panel of the row begun.
bool TForm_Vendas::caractereDoCampo(QObject *, CampoDoPedido campo, const QString &texto)
{
    if (campo == CampoDoPedido::Descricao || campo == CampoDoPedido::Fabricante)
        m_entrada->Panel2->hide();
    return campo == CampoDoPedido::FormaDePagamento && !texto.isEmpty() && texto.at(0).isPrint();
}

void TForm_Vendas::executar(AcaoDaTecla acao, QObject *o)
{
    using Comando = void (TForm_Vendas::*)();
    // The actions that are a command of the screen as it stands.
    static const std::pair<AcaoDaTecla, Comando> Comandos[] = {
        {AcaoDaTecla::PesquisarCliente, &TForm_Vendas::BitBtn6Click},
        {AcaoDaTecla::ListarPropostas, &TForm_Vendas::zasClick},
        {AcaoDaTecla::TomarResultado, &TForm_Vendas::tomarResultado},
        {AcaoDaTecla::ImagemDoResultado, &TForm_Vendas::SpeedButton3Click},
        {AcaoDaTecla::EstoqueDoResultado, &TForm_Vendas::EstoqueDoResultado},
        {AcaoDaTecla::FiltrarPelaObservacao, &TForm_Vendas::SpeedButton7Click},
        {AcaoDaTecla::FiltrarPeloFabricante, &TForm_Vendas::SpeedButton8Click},
        {AcaoDaTecla::PedidosDoItem, &TForm_Vendas::PedidosDoItemPesquisado},
        {AcaoDaTecla::MaisResultados, &TForm_Vendas::maisResultados},
        {AcaoDaTecla::ObservacaoDaLinha, &TForm_Vendas::ObservacaoDaLinha},
        {AcaoDaTecla::ComplementoDaLinha, &TForm_Vendas::ComplementoDaLinha},
        {AcaoDaTecla::EntregaImediata, &TForm_Vendas::EntregaImediataDaLinha},
        {AcaoDaTecla::FormulacaoDaLinha, &TForm_Vendas::FormulacaoDaLinha},
        {AcaoDaTecla::Sugestoes, &TForm_Vendas::ImportarSugestoes},
        {AcaoDaTecla::RemoverLinha, &TForm_Vendas::RemoverLinha},
    };
    // The actions that move the focus.
    const std::pair<AcaoDaTecla, QWidget *> Focos[] = {
        {AcaoDaTecla::FocarCliente, DBEdit180},
        {AcaoDaTecla::FocarProposta, prop},
        {AcaoDaTecla::FocarCodigoDoItem, DBEdit1},
        {AcaoDaTecla::FocarDescontoValor, DBEdit185},
        {AcaoDaTecla::FocarDeducoes, Panel16->EdtPercICMS},
    };
    for (const auto &[a, comando] : Comandos)
        if (a == acao)
            return (this->*comando)();
    for (const auto &[a, foco] : Focos)
        if (a == acao)
            return focarPelaTecla(foco);
    switch (acao) {
    case AcaoDaTecla::AbrirFormasDePagamento:
        if (cbfpg->count() > 0)
            cbfpg->setCurrentIndex(0);
        focarPelaTecla(cbfpg);
        // Leaving the customer code may have refused it and given it the
        // focus back: the list is not dropped down over it.
        if (focusWidget() == cbfpg)
            cbfpg->showPopup();
        return;
    case AcaoDaTecla::IrParaAGrade:
        CancelarLinha();
        dbgven->setFocus();
        if (m_pedido.quantidade() > 0)
            dbgven->selectRow(0);
        return;
    case AcaoDaTecla::RetomarTextoDaPesquisa:
        return m_pesquisaNaTela.RetomarTexto(static_cast<QLineEdit *>(o));
    case AcaoDaTecla::AvancarEPesquisar:
        ui::AvancarFoco(static_cast<QWidget *>(o));
        [[fallthrough]];
    case AcaoDaTecla::Pesquisar:
        return Pesquisar(o == DBEdit187 ? CampoDaPesquisa::Descricao : CampoDaPesquisa::Fabricante);
    case AcaoDaTecla::CancelarLinha:
        CancelarLinha();
        DBEdit1->setFocus();
        return;
    case AcaoDaTecla::VoltarAoPedido:
        voltarAoPedido();
        DBEdit1->setFocus();
        return;
    case AcaoDaTecla::SairDoCampo:
        return sairDoCampo(*campoDe(o), o);
    default:
        return;
    }
}

// The focus moved by a key of the screen (F3, F4, F5, F10, F11, F12): the
// field it leaves is left as by a click, its exit run where it has one.
void TForm_Vendas::focarPelaTecla(QWidget *destino)
{
    m_focoPelaTecla = true;
    destino->setFocus();
    m_focoPelaTecla = false;
}

bool TForm_Vendas::deixadoPelaTecla(Qt::FocusReason motivo) const
{
    return (m_focoPelaTecla && motivo == Qt::OtherFocusReason) || motivo == Qt::BacktabFocusReason;
}

void TForm_Vendas::sairDoCampo(CampoDoPedido campo, QObject *o)
{
    using Saida = void (TForm_Vendas::*)();
    // The fields whose exit is a handler of the screen.
    static const std::pair<CampoDoPedido, Saida> Saidas[] = {
        {CampoDoPedido::CodigoDoItem, &TForm_Vendas::DBEdit1Exit},
        {CampoDoPedido::Quantidade, &TForm_Vendas::DBEdit190Exit},
        {CampoDoPedido::Preco, &TForm_Vendas::DBEdit191Exit},
        {CampoDoPedido::CodigoDoCliente, &TForm_Vendas::DBEdit180Exit},
        {CampoDoPedido::TipoDePagamento, &TForm_Vendas::cbtipoExit},
        {CampoDoPedido::Unidade, &TForm_Vendas::CbUndExit},
        {CampoDoPedido::Fator, &TForm_Vendas::Edit1Exit},
        {CampoDoPedido::DescontoPercentual, &TForm_Vendas::DBEdit5Exit},
        {CampoDoPedido::DescontoValor, &TForm_Vendas::DBEdit185Exit},
    };
    for (const auto &[c, saida] : Saidas)
        if (c == campo)
            return (this->*saida)();
    switch (campo) {
    case CampoDoPedido::FormaDePagamento:
        // Tab after a pick in the list: the next control, as Tab goes.
        if (sairDaForma())
            ui::AvancarFoco(cbfpg);
        return;
    case CampoDoPedido::NomeDoCliente:
        // Paying in cash the order goes on at the item's description;
        // otherwise the payment form is chosen, its list dropped down.
        if (ResolucaoDoCliente::nomeLevaAoItem(cdfpg, m_contexto.ConfigAtual().CODVENDAAVISTA())) {
            DBEdit187->setFocus();
        } else {
            cbfpg->setFocus();
            cbfpg->showPopup();
        }
        return;
    case CampoDoPedido::OrdemDeCompra:
        DBEdit3Exit();
        // Without a price table to choose the proposal number is next.
        if (!m_focoMantido)
            (NomeTab->isEnabled() ? static_cast<QWidget *>(NomeTab) : static_cast<QWidget *>(prop))->setFocus();
        m_focoMantido = false;
        return;
    case CampoDoPedido::TabelaDePreco:
        DBEdit1->setFocus();
        return;
    case CampoDoPedido::Proposta:
        if (!prop->text().trimmed().isEmpty() && !CarregarProposta())
            return;
        DBEdit1->setFocus();
        return;
    case CampoDoPedido::Deducao:
        if (SairDaDeducao(static_cast<QLineEdit *>(o)))
            ui::AvancarFoco(static_cast<QWidget *>(o));
        return;
    default:
        return;
    }
}

void TForm_Vendas::RemoverLinha()
{
    const int linha = m_grade->linhaAtual();
    if (linha < 0 || linha >= m_pedido.quantidade())
        return;
    // The lot boxes taken for the row go back: the order recorded later
    // would otherwise take them as delivered without the item. Another row
    // of the same item keeps its own.
    m_linhasDasCaixas.removerDaLinha(m_caixas, m_pedido.item(linha).item, m_pedido.item(linha).cditem_iv);
    m_pedido.remover(linha);
    if (m_pedido.vazio()) {
        // The last row gone: no discount is left either, nor a box or a
        // suggestion of the order that was.
        m_pedido.cabecalho().pdesc_v = Decimal();
        m_pedido.cabecalho().vdesc_v = Currency();
        m_descontos.novoPedido();
        m_rodape->ZerarDescontos();
        m_caixas.clear();
        m_linhasDasCaixas.limpar();
        try {
            ApagarSugestoes(registers::ListasDeIndicacao::ArquivoDeSugestoes(tela()));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    DbSepExit();
    GravarArquivosDeTrabalho();
    gravarCaixas();
    if (m_pedido.quantidade() > 0)
        dbgven->selectRow(qMin(linha, m_pedido.quantidade() - 1));
}

void TForm_Vendas::podarCaixas()
{
    // A lot box goes with its item's row: one taken for a row that was
    // abandoned or deleted would be reserved by the recording for an order
    // that does not sell it, and left out of the item's list meanwhile.
    QSet<int> itens;
    for (const ItemDoPedido &i : m_pedido.itens())
        itens.insert(i.cditem_iv);
    if (m_digitando)
        itens.insert(m_linha.cditem_iv);
    const int ultima = m_pedido.quantidade() + (m_digitando ? 1 : 0);
    if (m_linhasDasCaixas.podar(m_caixas, ultima, itens) > 0)
        gravarCaixas();
}

void TForm_Vendas::gravarCaixas()
{
    try {
        ArquivosDoPedido(tela()).gravaCaixa(m_caixas);
    } catch (const Error &e) {
        // The boxes on the screen are right; only their copy on disk failed.
        MensagemDoErro(e);
    }
}

void TForm_Vendas::dbgvenExit()
{
    // The price cell's own editor takes the focus from the grid too.
    if (dbgven->isAncestorOf(QApplication::focusWidget()))
        return;
    Panel1->hide();
    voltarAoPedido();
}

QList<CaixaDoPedido> TForm_Vendas::caixasDasLinhas() const
{
    QList<CaixaDoPedido> r;
    for (const CaixaDoPedido &c : m_caixas)
        if (std::any_of(m_pedido.itens().begin(), m_pedido.itens().end(),
                        [&c](const ItemDoPedido &i) { return i.cditem_iv == c.cditem; }))
            r << c;
    return r;
}

void TForm_Vendas::CancelarLinha()
{
    // The raw materials of the row being typed go with it, and the lot
    // boxes chosen for it.
    m_pedido.removerMateriasPrimas(m_pedido.quantidade() + 1);
    m_linha = ItemDoPedido();
    m_digitando = false;
    m_consit = ItemDaConsulta();
    m_requisitarNaQuantidade = false;
    m_entrada->Limpar();
    Panel1->hide();
    podarCaixas();
}

void TForm_Vendas::entrarNoCampoDePesquisa(QLineEdit *campo)
{
    // A field that shows the row being typed is entered to search anew:
    // the row is given up, the text stays to be searched.
    if (!m_digitando || campo->text().trimmed().isEmpty())
        return;
    const QString texto = campo->text();
    CancelarLinha();
    campo->setText(texto);
}

void TForm_Vendas::sairDoCampoDePesquisa(QLineEdit *campo)
{
    // A row already begun takes what was typed into an empty field of it.
    if (!m_digitando ||
        (m_linha.cditem_iv <= 0 && m_linha.deitem_iv.isEmpty() && m_linha.marca_iv.isEmpty()))
        return;
    (campo == DBEdit187 ? m_linha.deitem_iv : m_linha.marca_iv) = campo->text();
}

void TForm_Vendas::DBEdit1Exit()
{
    m_entrada->Panel2->hide();
    const QString digitado = DBEdit1->text().trimmed();
    // Nothing typed: Enter and Tab go on as in any other field.
    if (digitado.isEmpty()) {
        ui::AvancarFoco(DBEdit1);
        return;
    }
    Panel1->Label25->setText(u"  "_s);
    ItemLocalizado achado;
    try {
        conexaoDaConsulta();
        achado = m_consulta->LocalizarItemPeloCodigo(digitado, contextoDaConsulta());
    } catch (const Error &e) {
        // The code typed stays for another try once the database answers.
        MensagemDoErro(e);
        DBEdit1->setFocus();
        DBEdit1->selectAll();
        return;
    }
    const ItemDaConsulta &q = achado.item;
    if (!q.encontrado()) {
        MensagemOK(NaoEncontrado);
        CancelarLinha();
        DBEdit1->setFocus();
        return;
    }
    const AdmissaoDoItem admissao(m_pedido, m_contexto.ConfigAtual().PermiteDuplicarItem().trimmed() == u"S",
                                  cborcamento->isChecked());
    const auto recusar = [this](const QString &recusa) {
        MensagemOK(recusa);
        CancelarLinha();
        DbSepExit();
        DBEdit1->setFocus();
    };
    if (const QString recusa = admissao.recusa(q); !recusa.isEmpty())
        return recusar(recusa);
    QString complemento;
    if (AdmissaoDoItem::pedeComplemento(q)) {
        bool ok = false;
        const QString digitado = QInputDialog::getText(
            this, u"Complemento do Item "_s + q.deitem,
            u"Máximo %1 letras"_s.arg(AdmissaoDoItem::maximoDoComplemento(q.deitem)), QLineEdit::Normal, QString(), &ok);
        complemento = ok ? AdmissaoDoItem::complementoAceito(digitado, q.deitem) : QString();
        if (const QString recusa = admissao.recusaDoComplemento(q.deitem, complemento); !recusa.isEmpty())
            return recusar(recusa);
    }
    m_consit = q;
    preencherLinha(q);
    // Typed or taken from the search results, the user chooses whether to
    // formulate (with the right to see the formula); otherwise the standard
    // formula stands.
    // Where the complement may name a formulated item, it does.
    const bool complementoNomeia = m_contexto.ConfigAtual().ALTDESCITCOMP().trimmed() == u"S" &&
                                   !complemento.isEmpty() && m_linha.itprodSN.trimmed() == u"S";
    std::optional<QList<LinhaDaFormula>> formula;
    if (m_linha.itprodSN.trimmed() == u"S")
        formula = FormulaDaEntrada(m_contexto, m_linha, complementoNomeia ? complemento : QString());
    bool formular = formula && q.FixaForm.trimmed() != u"S";
    if (formular && (MensagemSimNao(u"Deseja Formular o Produto?"_s) != 1 || !direito(Direitos::VerFormula))) {
        formular = false;
        m_linha.item = m_pedido.quantidade() + 1;
        try {
            salvarItemComposto(m_contexto.DM().Conexao(), m_pedido, m_linha, m_contexto.EmpresaAtual().CDEMP(),
                               m_contexto.Relogio().now().date());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (formular) {
        // The formulation dialog, starting from the standard formula (a
        // fixed formula is the register's: the recording reads it there).
        m_linha.item = m_pedido.quantidade() + 1;
        try {
            Formular(m_linha, *formula, u"AbrirCompItem"_s, complementoNomeia ? complemento : QString());
            if (complementoNomeia) {
                m_linha.deitem_iv = complemento.left(60);
                complemento.clear();
            }
            if (m_linha.RecPrcForm.trimmed() == u"S")
                m_linha.GuardarPrecosOriginais(); // the formula's prices are the row's own
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (!complemento.isEmpty())
        m_linha.deitem_iv = (m_linha.deitem_iv + u' ' + complemento).left(60);
    if (const std::optional<Decimal> peso = AdmissaoDoItem::pesoDoCodigo(achado.qtde))
        m_linha.qtdeSol_iv = *peso;
    if (m_sugestao) {
        // A suggested item comes with its quantity (used once) and its list.
        if (m_sugestao->qtde > Decimal())
            m_linha.qtdeSol_iv = m_sugestao->qtde;
        m_linha.nrlista = m_sugestao->nrlista;
        m_linha.emplista = m_sugestao->emplista;
    }
    mostrarPainelDoItem();
    if (q.liberadoComSenha.trimmed() == u"S" && !m_contexto.Direitos().administrador()) {
        if (!LiberarVendaComSenha(m_contexto)) {
            MensagemOK(Mensagens::VendaNaoAutorizada);
            CancelarLinha();
            DBEdit1->setFocus();
            return;
        }
    }
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    const bool entreLojas = m_contexto.Sessao().ReqVEndaSN && empresa.VERCD().trimmed() == u"S";
    // Where stock is kept by store a result taken is asked of the stores
    // after its quantity.
    m_requisitarNaQuantidade = m_tomandoResultado && empresa.ESTLOCSN().trimmed() == u"S";
    if (entreLojas && !cborcamento->isChecked() && !m_requisitarNaQuantidade) {
        RequisitarEntreLojas();
        return;
    }
    if (!entreLojas && q.AbreLote.trimmed() == u"S")
        escolherCaixas();
    DBEdit1->setText(achado.codigoEfetivo);
    DBEdit190->setText(FormatarQuantidade(m_linha.qtdeSol_iv));
    DBEdit190->setFocus();
    DBEdit190->selectAll();
}


void TForm_Vendas::RequisitarEntreLojas(std::optional<Decimal> solicitada)
{
    // The typed row gives way to one row per store something is asked of.
    const ItemDoPedido base = m_linha;
    const ItemDaConsulta consulta = m_consit;
    CancelarLinha();
    const RequisicaoEntreLojas requisicao =
        RequisitarLinhaEntreLojas(m_contexto, this, base, consulta.preco_iv, solicitada);
    for (const stock::LojaDaRequisicao &l : requisicao.lojas) {
        if (!(l.sol > Currency()))
            continue;
        m_linha = base;
        m_linha.cdemp_iv = int(l.cdemp);
        m_linha.qtdeSol_iv = DeMoeda(l.sol);
        m_linha.saldolocal = DeMoeda(l.saldo);
        m_linha.AutVendAbxQteEmb = l.abaixoDaEmbalagem ? u"S"_s : u"N"_s;
        m_linha.oldpreco = consulta.preco_iv;
        // A search result whose group generates a payable is asked of the
        // store at its purchase price.
        if (m_tomandoResultado && m_linha.GeraCtaPag.trimmed() == u"S") {
            m_linha.precpra_iv = consulta.valcmp;
            if (m_linha.precopromo > Decimal() && m_linha.precopromo < m_linha.precpra_iv)
                m_linha.precpra_iv = m_linha.precopromo;
        }
        // A requisition row shows no manufacturer text without the right.
        if (!direito(Direitos::VerFabricante))
            m_linha.marca_iv.clear();
        if (requisicao.naoAutorizado)
            m_linha.PedAutSN = false;
        if (solicitada) {
            // Asked after its quantity, each store's row counts its own
            // packages; the typed row's count is not theirs.
            m_linha.NumSerie.clear();
            ArredondarParaEmbalagens(m_linha);
        } else if (!l.abaixoDaEmbalagem && m_linha.VendMultEmb.trimmed() == u"S" && !requisicao.embalagens.isEmpty()) {
            m_linha.NumSerie = requisicao.embalagens;
        }
        // On invoice descriptions the note and the factory reference go with the row.
        if (m_contexto.ConfigAtual().ITEMCOMPLE_IV().trimmed() == u"S")
            m_linha.NumSerie = consulta.obsitem.trimmed() + u"  "_s + consulta.cod_do_fab.trimmed();
        m_linha.GuardarPrecosOriginais();
        m_consit = consulta;
        m_digitando = true;
        gravarLinha();
    }
    DBEdit1->setFocus();
}

void TForm_Vendas::preencherLinha(const ItemDaConsulta &q)
{
    AdmissaoDoItem::RegrasDaLinha regras;
    regras.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    regras.verFabricante = direito(Direitos::VerFabricante);
    regras.daPesquisa = m_tomandoResultado;
    regras.abaixoDaEmbalagem = m_contexto.EmpresaAtual().AUTVENDABXQTEEMB().trimmed() == u"S";
    regras.observacaoNaVenda = m_contexto.ConfigAtual().OBSITEMNAVENDA().trimmed() == u"S";
    if (m_contexto.EmpresaAtual().CARREGAULTPRCVEN().trimmed() != u"S")
        regras.fatorDaTabela = FatorDaTabela(Tabpreco, Tipotabpreco);
    m_linha = AdmissaoDoItem::linha(q, regras);
    m_digitando = true;
    m_entrada->MostrarItem(q.deitem, m_linha);
}

void TForm_Vendas::mostrarPainelDoItem()
{
    Panel1->Mostrar(PainelDoItem::de(m_linha, m_consit));
    const bool produzido = m_linha.itprodSN.trimmed() == u"S" || m_consit.ItProdSN.trimmed() == u"S";
    m_rodape->MostrarAtalhosDoItem(direito(Direitos::UsarF1), produzido);
}

void TForm_Vendas::AtualizarPainelDoItem(int linha)
{
    // The key hints follow the row under the cursor: F6 only for a produced one.
    bool produzido = false;
    if (EmPesquisa()) {
        const ItemDaConsulta *r = m_pesquisa.item(linha);
        if (!r)
            return;
        produzido = r->ItProdSN.trimmed() == u"S";
        // The details show the highlighted result, as its row would take it.
        ItemDoPedido l;
        l.precmin_iv = r->precomin.isZero() ? *Decimal::parse(u"0.01") : std::min(r->preco_iv, r->precomin);
        l.saldogeral = r->qtdeSol;
        l.compra_iv = r->valcmp;
        Panel1->Mostrar(PainelDoItem::de(l, *r));
    } else {
        if (linha < 0 || linha >= m_pedido.quantidade())
            return;
        produzido = m_pedido.item(linha).itprodSN.trimmed() == u"S";
    }
    m_rodape->MostrarAtalhosDoItem(direito(Direitos::UsarF1), produzido);
}

void TForm_Vendas::DBEdit190Exit()
{
    if (!m_digitando) {
        DBEdit1->setFocus();
        return;
    }
    const std::optional<Decimal> qtde = LerNumeroDigitado(DBEdit190->text());
    if (!qtde || !(*qtde > Decimal())) {
        MensagemOK(u"\rInforme somente números ou a vírgula!"_s);
        DBEdit190->setFocus();
        return;
    }
    m_linha.qtdeSol_iv = *qtde;
    ArredondarParaEmbalagens(m_linha);
    Panel1->hide();
    // A produced composite item may be sold in another unit.
    const bool outraUnidade = m_linha.itprodSN.trimmed() == u"S" && m_linha.CompSN.trimmed() == u"S" &&
                              m_linha.FixaForm.trimmed() != u"S";
    if (outraUnidade) {
        // A quantity typed again after a unit was chosen is of the item's
        // own unit, and the unit is asked again from it.
        VoltarAUnidadeDoItem(m_linha, m_consit.unditem.trimmed());
        MostrarOutraUnidade();
    }
    LiberacaoPelaTela liberacao(m_contexto, m_linha, nullptr);
    const ResultadoDoSaldo saldo = AplicarLimitesDeSaldo(m_linha, condicoes(), liberacao);
    if (!saldo.mensagem.isEmpty())
        MensagemOK(saldo.mensagem);
    if (saldo.removerLinha) {
        CancelarLinha();
        DBEdit1->setFocus();
        return;
    }
    if (requisitarAposAQuantidade())
        return;
    ArredondarParaEmbalagens(m_linha);
    DBEdit190->setText(FormatarQuantidade(m_linha.qtdeSol_iv));
    liberarOPrecoDaLinha();
    DBEdit191->setText(FormatarNumero(m_linha.precpra_iv, 2));
    if (outraUnidade && m_entrada->Panel2->isVisible()) {
        m_entrada->CbUnd->setFocus();
        return;
    }
    DBEdit191->setFocus();
    DBEdit191->selectAll();
}

bool TForm_Vendas::requisitarAposAQuantidade()
{
    if (!std::exchange(m_requisitarNaQuantidade, false))
        return false;
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    if (cborcamento->isChecked() || !m_contexto.Sessao().ReqVEndaSN || empresa.VERCD().trimmed() != u"S")
        return false;
    m_entrada->Panel2->hide();
    // Asked after its quantity, each store's row goes at the price
    // practised, whatever the item's group generates.
    RequisitarEntreLojas(m_linha.qtdeSol_iv);
    return true;
}

// The price of the row about to be priced is typed as the user's rights
// say, each row afresh: a produced item's only with "Alterar Preços", any
// other's with either right or when it is on promotion.
void TForm_Vendas::liberarOPrecoDaLinha()
{
    const bool alterar = direito(Direitos::AlterarPrecos);
    const bool praCima = m_contexto.Direitos().possui(QString::fromLatin1(Direitos::AlterarPrecosPraCima));
    if (m_linha.itprodSN.trimmed() == u"S")
        DBEdit191->setReadOnly(!alterar);
    else
        DBEdit191->setReadOnly(!alterar && !praCima && !(m_linha.precopromo > Decimal()));
}

void TForm_Vendas::MostrarOutraUnidade()
{
    QStringList unidades;
    try {
        unidades = ListasDasVendas(m_contexto.DM().Conexao()).Unidades();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_entrada->MostrarOutraUnidade(m_linha.unditem_iv.trimmed(), unidades);
}

void TForm_Vendas::CbUndExit()
{
    if (m_entrada->CbUnd->currentText().trimmed().isEmpty())
        m_entrada->CbUnd->setEditText(u"UN"_s);
    const QString unidade = m_entrada->CbUnd->currentText().trimmed();
    bool existe = false;
    try {
        existe = ListasDasVendas(m_contexto.DM().Conexao()).UnidadeExiste(unidade);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (!existe) {
        MensagemOK(u"Unidade de Medida não cadastrada!"_s);
        m_entrada->CbUnd->setFocus();
        return;
    }
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm_Vendas::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(u"1,00"_s);
    const std::optional<Decimal> fator = LerNumeroDigitado(Edit1->text());
    if (!fator || !(*fator > Decimal())) {
        MensagemOK(u"\rInforme somente números ou a vírgula!"_s);
        Edit1->setFocus();
        return;
    }
    AplicarFatorDeUnidade(m_linha, *fator, m_entrada->CbUnd->currentText().trimmed(), m_entrada->LbUnd->text().trimmed(), Edit1->text().trimmed());
    m_entrada->Panel2->hide();
    if (!limitarNaOutraUnidade())
        return;
    DBEdit191->setText(FormatarNumero(m_linha.precpra_iv, 2));
    DBEdit191->setFocus();
    DBEdit191->selectAll();
}

// The row's quantity, unit or factor left by a click on its price goes
// through its exit as by Enter: the row never goes in with other figures
// or another unit than those shown. (A click anywhere else gives the row
// up, or goes back to correct it.)
void TForm_Vendas::sairDaLinhaPeloClique(QObject *o)
{
    if (const std::optional<CampoDoPedido> campo = campoDe(o))
        sairDoCampo(*campo, o);
}

// The quantity was held to the balances in the item's own unit; in the
// unit chosen each unit takes the factor's worth of them.
bool TForm_Vendas::limitarNaOutraUnidade()
{
    LiberacaoPelaTela liberacao(m_contexto, m_linha, nullptr);
    const ResultadoDoSaldo saldo = AplicarLimitesDeSaldoNaUnidade(m_linha, condicoes(), liberacao);
    if (!saldo.mensagem.isEmpty())
        MensagemOK(saldo.mensagem);
    if (saldo.removerLinha) {
        // Nothing of it left to sell: the description, to search for another.
        CancelarLinha();
        DBEdit187->setFocus();
        return false;
    }
    DBEdit190->setText(FormatarQuantidade(m_linha.qtdeSol_iv));
    return true;
}

void TForm_Vendas::DBEdit191Exit()
{
    if (!m_digitando || DBEdit190->text().trimmed().isEmpty()) {
        DBEdit1->setFocus();
        return;
    }
    if (DBEdit191->text().trimmed().isEmpty()) {
        DBEdit191->setFocus();
        return;
    }
    if (!DBEdit191->isReadOnly()) {
        const std::optional<Decimal> preco = LerNumeroDigitado(DBEdit191->text());
        if (!preco) {
            MensagemOK(u"\rInforme somente números ou a vírgula!"_s);
            DBEdit191->setFocus();
            return;
        }
        // A price typed to the cent replaces the loaded one; one left as
        // shown keeps all its places.
        if (FormatarNumero(m_linha.precpra_iv, 2) != DBEdit191->text().trimmed())
            m_linha.precpra_iv = preco->rounded(Constants::CasasDoPreco);
    }
    AplicarPisoNaSaidaDoPreco(m_linha, condicoes());
    CalcularPendente(m_linha);
    const int cditem = m_linha.cditem_iv, empitem = m_linha.empitem;
    const int antes = m_pedido.quantidade();
    gravarLinha();
    if (!m_sugerindo && m_pedido.quantidade() > antes)
        SugerirItensAssociados(cditem, empitem);
    DBEdit1->setFocus();
}

bool TForm_Vendas::regrasDaGravacao(ItemDoPedido &linha, const PrecosDoProduto &carregados)
{
    const CondicoesDeVenda c = condicoes();
    QString autorizador;
    LiberacaoPelaTela liberacao(m_contexto, linha, &autorizador);
    // Only an administrator's rows skip the rules. The mark a customer with
    // overdue titles leaves on the screen (Tag 3) frees no row typed by the
    // user: the rows the program re-prices itself never come through here.
    try {
        if (!c.administrador) {
            const std::optional<PrecosDoProduto> produto =
                m_consulta ? m_consulta->PrecosDoItem(linha.cditem_iv, linha.empitem, m_contexto.Relogio().now())
                           : std::nullopt;
            const QString aviso = RegrasAntesDeGravar(linha, produto.value_or(carregados), c, liberacao);
            if (!aviso.isEmpty())
                MensagemOK(aviso);
        } else {
            RegrasAntesDeGravar(linha, carregados, c, liberacao);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!autorizador.isEmpty())
        m_pedido.cabecalho().UsuAutDesc = autorizador;
    return true;
}

void TForm_Vendas::gravarLinha()
{
    if (!regrasDaGravacao(m_linha, m_consit.precos())) {
        // The row is given up with its error shown; the order keeps the rest.
        CancelarLinha();
        return;
    }
    // A row without description, quantity or code is not kept.
    if (m_linha.deitem_iv.trimmed().isEmpty() || !(m_linha.qtdeSol_iv > Decimal()) || m_linha.cditem_iv <= 0) {
        CancelarLinha();
        DbSepExit();
        return;
    }
    ItemDoPedido &nova = m_pedido.novoItem();
    const int registro = nova.registro;
    const int item = nova.item;
    nova = m_linha;
    nova.registro = registro;
    nova.item = item;
    CancelarLinha();
    DbSepExit();
    dbgven->scrollToBottom();
    GravarArquivosDeTrabalho();
}

void TForm_Vendas::DbSepExit()
{
    CalcularTotais(m_pedido, condicoesDosTotais());
    atualizarTotais();
}

// The footer and the grid follow the order together: the grid is reset
// here, so callers that change the rows need not reset it themselves first.
void TForm_Vendas::atualizarTotais()
{
    m_rodape->MostrarTotais(m_pedido);
    Panel16->MostrarSubstituicao(m_pedido.cabecalho());
    Panel16->MostrarDeducoes(m_pedido.cabecalho());
    m_grade->RecarregarPedido();
}

void TForm_Vendas::DBEdit5Exit()
{
    const ResultadoDoDesconto r = m_descontos.sairPercentual(m_pedido, DBEdit5->text(),
                                                             Decimal::fromCurrency(m_contexto.ConfigAtual().LMTDESC()),
                                                             m_contexto.Direitos().administrador());
    if (DBEdit5->text().trimmed().isEmpty())
        DBEdit5->setText(u"0,00"_s);
    atualizarTotais();
    m_rodape->MostrarDescontoValor(m_pedido.cabecalho());
    if (!r.mensagem.isEmpty())
        MensagemOK(r.mensagem);
    if (r.manterFoco)
        DBEdit5->setFocus();
    else if (!m_saidaPeloClique)
        bt_Concluir->setFocus();
}

bool TForm_Vendas::reaplicarDesconto()
{
    CabecalhoDoPedido &c = m_pedido.cabecalho();
    // A percentage worked out from a typed value keeps all its places, so
    // applying it again gives the same value back.
    if (c.pdesc_v.rounded(2) == c.pdesc_v)
        DBEdit5->setText(FormatarNumero(c.pdesc_v, 2));
    else
        m_rodape->MostrarDescontoPercentual(c);
    // As if the field were entered and left unchanged: a value typed since
    // keeps the discount it gave.
    m_descontos.entrarPercentual(DBEdit5->text());
    const ResultadoDoDesconto r = m_descontos.sairPercentual(m_pedido, DBEdit5->text(),
                                                             Decimal::fromCurrency(m_contexto.ConfigAtual().LMTDESC()),
                                                             m_contexto.Direitos().administrador());
    atualizarTotais();
    DBEdit185->setText(TruncaCentavos(c.vdesc_v).toString(2));
    if (!r.mensagem.isEmpty())
        MensagemOK(r.mensagem);
    if (!r.manterFoco)
        return true;
    DBEdit5->setFocus();
    return false;
}

bool TForm_Vendas::SairDaDeducao(QLineEdit *campo)
{
    const bool aoDesconto = Panel16->Sair(campo, m_pedido);
    atualizarTotais();
    if (!aoDesconto || m_saidaPeloClique)
        return true;
    DBEdit185->setFocus();
    return false;
}

// An empty discount value is none: the edit says "0,00".
void TForm_Vendas::mostrarZeroNoValorVazio()
{
    if (DBEdit185->text().trimmed().isEmpty())
        DBEdit185->setText(u"0,00"_s);
}

void TForm_Vendas::DBEdit185Exit()
{
    mostrarZeroNoValorVazio();
    const ResultadoDoDesconto r = m_descontos.sairValor(m_pedido, DBEdit185->text());
    if (!r.mensagem.isEmpty()) {
        MensagemOK(r.mensagem);
        DBEdit185->setFocus();
        return;
    }
    atualizarTotais();
    m_rodape->MostrarDescontoPercentual(m_pedido.cabecalho());
    if (!m_saidaPeloClique)
        DBEdit5->setFocus();
}

void TForm_Vendas::SpeedButton5Click()
{
    m_rodape->ZerarDescontos();
    m_descontos.novoPedido();
    VoltarAoPrecoNormal(m_pedido, condicoesDosTotais());
    atualizarTotais();
    // The unfinished order on disk takes the table prices too: restored
    // after a failure it would bring the lowered ones back.
    GravarArquivosDeTrabalho();
    DBEdit185->setFocus();
}

void TForm_Vendas::dbgvenEditButtonClick()
{
    bool ok = false;
    const QString texto =
        QInputDialog::getText(this, u"Desconto geral nos itens"_s, u"Percentual"_s, QLineEdit::Normal, u"0,00"_s, &ok);
    if (ok) {
        const QString mensagem = DescontoGeralNosItens(m_pedido, texto);
        if (!mensagem.isEmpty()) {
            MensagemOK(mensagem);
        } else {
            DbSepExit();
            GravarArquivosDeTrabalho();
            if (m_pedido.quantidade() > 0)
                dbgven->selectRow(0);
        }
    }
    DBEdit1->setFocus();
}

bool TForm_Vendas::PrecoDaGrade(int linha, const QString &texto)
{
    if (linha < 0 || linha >= m_pedido.quantidade())
        return false;
    const std::optional<Decimal> preco = LerNumeroDigitado(texto);
    if (!preco) {
        MensagemOK(u"\rInforme somente números ou a vírgula!"_s);
        return false;
    }
    // A row typed over in the grid is posted again: the price rules of a
    // posting decide what the typed price becomes. The row stays as it was
    // when they refuse it.
    ItemDoPedido editada = m_pedido.item(linha);
    if (FormatarNumero(editada.precpra_iv, 2) == texto.trimmed())
        return false;
    editada.precpra_iv = preco->rounded(Constants::CasasDoPreco);
    try {
        conexaoDaConsulta();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!regrasDaGravacao(editada, {}))
        return false;
    m_pedido.item(linha) = editada;
    // The grid is read anew once its editor has closed: not under it.
    QMetaObject::invokeMethod(this, [this, linha] { linhaAlterada(linha, true); }, Qt::QueuedConnection);
    return true;
}

ItemDoPedido *TForm_Vendas::linhaDaGrade(int &linha)
{
    linha = m_grade->linhaAtual();
    return linha >= 0 && linha < m_pedido.quantidade() ? &m_pedido.item(linha) : nullptr;
}

void TForm_Vendas::linhaAlterada(int proxima, bool totais)
{
    if (totais)
        DbSepExit();
    else
        m_grade->RecarregarPedido();
    GravarArquivosDeTrabalho();
    dbgven->selectRow(proxima);
}

void TForm_Vendas::ComplementoDaLinha()
{
    int linha = 0;
    ItemDoPedido *const linhaDoPedido = linhaDaGrade(linha);
    if (!linhaDoPedido)
        return;
    ItemDoPedido &i = *linhaDoPedido;
    bool ok = false;
    const QString titulo = m_contexto.Sessao().TipoEmp == 4 ? u"Número de Série"_s : u"Extra Complemento"_s;
    const QString texto = QInputDialog::getText(this, titulo, u"60 Caracteres"_s, QLineEdit::Normal,
                                                i.NumSerie + u' ', &ok);
    if (!ok)
        return;
    i.NumSerie = texto.trimmed().toUpper().left(60);
    linhaAlterada(qMin(linha + 1, m_pedido.quantidade() - 1));
}

void TForm_Vendas::Formular(ItemDoPedido &linha, const QList<LinhaDaFormula> &formula, const QString &etapa,
                            const QString &rotulo)
{
    FontesDaFormulacao fontes;
    fontes.localizar = [this](const QString &codigo, int empresa) {
        ContextoDaConsulta c = contextoDaConsulta();
        if (empresa > 0)
            c.empresaPreferencial = empresa;
        conexaoDaConsulta(); // opens the lookup with its connection
        ItemDaConsulta q = m_consulta->LocalizarItemPeloCodigo(codigo, c).item;
        // The lookup shows every product as sold ("N"); the formula asks its register.
        if (q.encontrado()) {
            const std::optional<DadosDoItem> item = ListasDasVendas(m_contexto.DM().Conexao()).Item(q.cditem, q.empitem);
            q.MatPrima = item ? item->materiaPrima : QString();
        }
        return q;
    };
    fontes.pesquisar = [this](const QString &texto) {
        PedidoDePesquisa p;
        p.campo = CampoDaPesquisa::Descricao;
        p.regras = p.texto = texto;
        p.filtro = m_filtro;
        p.filtro << u"AND matprima = 'S'"_s;
        p.ordenarPorSaldo = false;
        QList<ItemDaConsulta> r = PesquisaDeItensDoPedido(conexaoDaConsulta()).Pagina(p, contextoDaConsulta());
        for (ItemDaConsulta &q : r)
            q.MatPrima = u"S"_s; // the filter line kept raw materials only
        return r;
    };
    FormularNaTela(m_contexto, this, m_pedido, linha, formula, etapa, rotulo, std::move(fontes));
}

void TForm_Vendas::PedidosDoItemPesquisado()
{
    const ItemDaConsulta *r = m_pesquisa.item(m_grade->linhaAtual(-1));
    if (!r)
        return;
    const int cditem = r->cditem;
    QList<PedidosDoCliente> pedidos;
    try {
        pedidos = PedidosEmAbertoDoItem(m_contexto.DM().Conexao(), cditem);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (pedidos.isEmpty()) {
        MensagemOK(u"Não Existem pedidos em aberto para este Item!!!"_s);
        return;
    }
    TF_ItensXCli dialogo(this);
    dialogo.Mostrar(cditem, pedidos);
    dialogo.exec();
}

void TForm_Vendas::ImportarSugestoes()
{
    try {
        auto listas = shell::CriarTela<registers::TF_LisPres>(m_contexto, u"TF_LisPres", m_contexto, this);
        listas->Tag = 2;
        listas->tela = tela();
        listas->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    QList<ItemSugerido> sugestoes;
    try {
        sugestoes = LerSugestoes(registers::ListasDeIndicacao::ArquivoDeSugestoes(tela()), &sugestoes);
    } catch (const Error &e) {
        // The lines read before the unreadable one are still entered.
        MensagemDoErro(e);
    }
    PassagemDasSugestoes passagem;
    for (const ItemSugerido &s : std::as_const(sugestoes))
        EntrarSugestao(s, passagem);
    m_sugestao.reset();
    DBEdit1->setFocus();
}

bool TForm_Vendas::EntrarSugestao(const ItemSugerido &s, PassagemDasSugestoes &passagem)
{
    if (!passagem.primeiraVez(s))
        return false;
    try {
        if (!ProdutoDaSugestaoExiste(m_contexto.DM().Conexao(), s))
            return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    CancelarLinha();
    m_sugestao = s;
    DBEdit1->setText(QString::number(s.cditem));
    const int antes = m_pedido.quantidade();
    DBEdit1Exit();
    if (m_digitando)
        gravarLinha();
    m_sugestao.reset();
    if (m_pedido.quantidade() == antes) {
        CancelarLinha();
        return false;
    }
    return true;
}

void TForm_Vendas::FormulacaoDaLinha()
{
    int linha = 0;
    ItemDoPedido *const linhaDoPedido = linhaDaGrade(linha);
    if (!linhaDoPedido)
        return;
    ItemDoPedido &i = *linhaDoPedido;
    if (i.itprodSN.trimmed() != u"S" || i.FixaForm.trimmed() == u"S")
        return;
    const QList<LinhaDaFormula> formula = FormulacaoDoItem::FormulaDaLinha(m_contexto.DM().Conexao(), m_pedido, i.item);
    RegistrarFormulacaoNaTela(m_contexto, i, u"ReabrirCompItemF6"_s, QString(), formula.size());
    Formular(i, formula, u"ReabrirCompItemF6"_s);
    linhaAlterada(linha, true);
}

void TForm_Vendas::ObservacaoDaLinha()
{
    int linha = 0;
    ItemDoPedido *const linhaDoPedido = linhaDaGrade(linha);
    if (!linhaDoPedido)
        return;
    ItemDoPedido &i = *linhaDoPedido;
    const QString descricao = i.deitem_iv.trimmed();
    stock::TF_InfDetProd d(this);
    d.setWindowTitle(u"Observações do Item"_s);
    d.setTag(6);
    d.setLimite(400);
    d.setSomenteLeitura(false);
    d.setProperty("descricao", descricao);
    d.execute(i.obs.trimmed().isEmpty()
                  ? descricao
                  : descricao + u'\r' + i.obsitem.trimmed().left(200) + u'\r' + i.defat.trimmed().left(200));
    const stock::CamposDoTexto &c = d.campos();
    if (c.obs)
        i.obs = *c.obs;
    if (c.obs2)
        i.obs2 = *c.obs2;
    linhaAlterada(c.avancar && linha + 1 < m_pedido.quantidade() ? linha + 1 : linha);
}

void TForm_Vendas::EntregaImediataDaLinha()
{
    int linha = 0;
    ItemDoPedido *const linhaDoPedido = linhaDaGrade(linha);
    if (!linhaDoPedido)
        return;
    ItemDoPedido &i = *linhaDoPedido;
    try {
        // Only what the logged company's own premises hold leaves at once.
        const ListasDasVendas listas(m_contexto.DM().Conexao());
        const auto cep = [&listas](int cdemp) {
            const std::optional<DadosDaEmpresa> e = listas.Empresa(cdemp);
            return e ? e->cep : QString();
        };
        const QString cepDaLinha = cep(i.cdemp_iv);
        const QString cepLogado = cep(m_contexto.EmpresaAtual().CDEMP());
        if (cepDaLinha != cepLogado) {
            MensagemOK(u"Item de outro depósito não pode ser entregue imediatamente"_s);
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    i.entimed_sn = i.entimed_sn.trimmed() != u"N" && !i.entimed_sn.trimmed().isEmpty() ? u"N"_s : u"S"_s;
    linhaAlterada(linha);
}

void TForm_Vendas::CarregarLogo()
{
    const QString tema = m_contexto.EstiloAtual().LogoVendas;
    const QString logo = shell::ImagemDaTela(m_contexto, tema);
    Image1->setPixmap(logo.isEmpty() ? QPixmap() : QPixmap(logo));
    disconnect(m_logoBaixado);
    if (!logo.isEmpty() || tema.isEmpty())
        return;
    // Asked in the background: shown as soon as it arrives.
    if (const std::shared_ptr<shell::TDownload> download = m_contexto.Telas().servico<shell::TDownload>(m_contexto))
        m_logoBaixado = connect(download.get(), &shell::TDownload::DownloadTerminado, this,
                                [this, tema](const QString &arquivo, bool ok) {
                                    if (!ok || QFileInfo(arquivo).fileName() != QFileInfo(tema).fileName() ||
                                        !QFileInfo::exists(tema))
                                        return;
                                    disconnect(m_logoBaixado);
                                    Image1->setPixmap(QPixmap(tema));
                                });
}

void TForm_Vendas::SpeedButton1Click()
{
    const QString mensagem = calculadora.Abrir();
    if (!mensagem.isEmpty())
        MensagemOK(mensagem);
}

void TForm_Vendas::SpeedButton6Click()
{
    const QAbstractItemModel &linhas = m_grade->modeloDoPedido();
    if (linhas.rowCount() == 0) {
        MensagemOK(u"Não há itens no pedido para exportar."_s);
        return;
    }
    QList<int> colunas;
    for (int c = 0; c < linhas.columnCount(); ++c)
        colunas << c;
    m_contexto.Dialogos().ExportarDados(linhas, colunas);
}

void TForm_Vendas::Image1Click()
{
    const QString site = shell::ConfiguracaoFiscal::SiteDoFabricante();
    const QUrl endereco = QUrl::fromUserInput(site);
    if (site.isEmpty() || !endereco.isValid() || (endereco.scheme() != u"https" && endereco.scheme() != u"http")) {
        MensagemOK(u"O endereço do site do fabricante não está configurado."_s);
        return;
    }
    if (!QDesktopServices::openUrl(endereco))
        MensagemOK(u"Não foi possível abrir o site %1."_s.arg(endereco.toString()));
}


void TForm_Vendas::SpeedButton2Click()
{
    // The unfinished order's files go first: one left behind would bring the
    // order back, so the screen is cleared only once they are gone.
    const ArquivosDoPedido arquivos(tela());
    try {
        arquivos.ApagarItens();
    } catch (const Error &) {
        const QString preso =
            QFile::exists(arquivos.caminhoDosItens()) ? arquivos.caminhoDosItens() : arquivos.caminhoDaFormula();
        MensagemOK(u"Erro ao apagar: "_s + QDir::toNativeSeparators(preso));
        return;
    }
    FCliente.reset();
    FormShow();
    arquivos.gravaCaixa({});
}

bool TForm_Vendas::EmPesquisa() const { return m_grade->EmPesquisa(); }

void TForm_Vendas::Pesquisar(CampoDaPesquisa campo)
{
    if (m_pesquisaNaTela.Pesquisar(campo) != PesquisaNaTelaDePedido::Desfecho::NaoEncontrado)
        return;
    MensagemOK(NaoEncontrado);
    CancelarLinha();
    DBEdit1->setFocus();
}

void TForm_Vendas::SpeedButton7Click()
{
    refinar(RefinamentoDaPesquisa::Observacao, u"Filtrar pela observação"_s);
}

void TForm_Vendas::SpeedButton8Click()
{
    refinar(RefinamentoDaPesquisa::Fabricante, u"Filtrar pelo fabricante"_s);
}

void TForm_Vendas::refinar(RefinamentoDaPesquisa refinamento, const QString &titulo)
{
    bool ok = false;
    const QString texto = QInputDialog::getText(this, titulo, u"Texto:"_s, QLineEdit::Normal, {}, &ok);
    if (ok)
        m_pesquisaNaTela.Refinar(refinamento, texto);
}

void TForm_Vendas::maisResultados() { m_pesquisaNaTela.Mais(); }

void TForm_Vendas::voltarAoPedido() { m_grade->MostrarPedido(); }

void TForm_Vendas::tomarResultado()
{
    const ItemDaConsulta *r = m_pesquisa.item(m_grade->linhaAtual());
    // A result without a description is no item to take.
    if (!r || r->deitem.trimmed().isEmpty())
        return;
    const ItemDaConsulta resultado = *r;
    const int codigo = resultado.cditem;
    voltarAoPedido();
    CancelarLinha();
    DBEdit1->setText(QString::number(codigo));
    DBEdit1->setFocus();
    {
        const QScopedValueRollback<bool> tomando(m_tomandoResultado, true);
        DBEdit1Exit();
    }
    // The row keeps the logged store's own balance its result showed, not
    // every store's that a code typed counts: a quantity beyond it is what
    // a release or a requisition is asked for.
    if (m_digitando && m_linha.cditem_iv == codigo) {
        m_linha.saldolocal = resultado.SaldoLocal;
        // On invoice descriptions the note and the factory reference go
        // with the row.
        if (m_contexto.ConfigAtual().ITEMCOMPLE_IV().trimmed() == u"S")
            m_linha.NumSerie = resultado.obsitem.trimmed() + u' ' + resultado.cod_do_fab.trimmed();
        // The description field shows the row as taken, its complement too.
        DBEdit187->setText(m_linha.deitem_iv);
    }
}

void TForm_Vendas::escolherCaixas()
{
    try {
        QList<qint64> jaNoPedido;
        for (const CaixaDoPedido &c : m_caixas)
            jaNoPedido << c.autocod;
        TF_CaixasDoLote d(m_contexto.DM().Conexao(), m_contexto.Relogio().now().date(), this);
        d.execute(m_linha.cditem_iv, m_linha.deitem_iv, jaNoPedido);
        m_caixas += d.Marcadas();
        // The row being typed is posted after the order's last one.
        m_linhasDasCaixas.tomadas(d.Marcadas(), m_pedido.quantidade() + 1);
        if (d.PesoTotal() > Currency())
            m_linha.qtdeSol_iv = DeMoeda(d.PesoTotal());
        ArquivosDoPedido(tela()).gravaCaixa(m_caixas);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

SituacaoDaTela TForm_Vendas::Situacao() const
{
    SituacaoDaTela s;
    s.codigoDoCliente = DBEdit180->text();
    s.condicaoDePagamento = cbfpg->currentText();
    s.cdfpg = cbfpg->currentText().trimmed().isEmpty() ? cdfpg : codigoDoCombo(cbfpg);
    s.cdtpg = cbtipo->currentText().trimmed().isEmpty() ? cdtpg : codigoDoCombo(cbtipo);
    s.orcamento = cborcamento->isChecked();
    s.cartao = eCartao;
    s.fpgtoPodeVenderBloq = FpgtoPodeVenderBloq;
    s.atacadista = cliatac;
    s.saldoComprar = painel.saldoComprar;
    s.dataDeTrabalho = m_contexto.Sessao().dataDeTrabalho;
    s.dataValida = s.dataDeTrabalho.isValid();
    s.tpgnaogeracomis = tpgnaogeracomis;
    s.nrorcam = m_nrorcam;
    s.emporc = m_emporc;
    s.agenda = m_agenda.autocod;
    s.empAgenda = m_agenda.cdemp;
    // Only boxes of items the order holds are taken with it.
    s.caixas = caixasDasLinhas();
    return s;
}

void TForm_Vendas::GravarArquivosDeTrabalho()
{
    try {
        const ArquivosDoPedido arquivos(tela());
        if (m_pedido.vazio())
            arquivos.ApagarItens();
        else {
            const LinhasDeTrabalhoDoPedido linhas = LinhasDosArquivosDeTrabalho(
                m_contexto.DM().Conexao(), m_caches, m_pedido, m_contexto.Relogio().now().date());
            arquivos.gravaTxt(linhas.itens, linhas.formulas);
        }
    } catch (const Error &e) {
        // The order on the screen is whole; only its copy on disk failed.
        MensagemDoErro(e);
    }
}

void TForm_Vendas::RestaurarArquivosDeTrabalho()
{
    try {
        const ArquivosDoPedido arquivos(tela());
        const PedidoRestaurado r = RestaurarPedido(m_contexto.DM().Conexao(), arquivos);
        if (r.itens.isEmpty() && r.erro.isEmpty()) {
            // Nothing came back, yet a row taken out for its unreadable raw
            // materials is still told of.
            for (const QString &m : r.mensagens)
                MensagemOK(m);
            return;
        }
        m_caixas = arquivos.lerCaixa();
        m_linhasDasCaixas.limpar();
        RestaurarNoPedido(r, m_pedido);
        for (const QString &m : r.mensagens)
            MensagemOK(m);
        if (!r.erro.isEmpty())
            MensagemOK(r.erro);
        DbSepExit();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool TForm_Vendas::CarregarProposta()
{
    bool numero = false;
    const int cdorc = prop->text().trimmed().toInt(&numero);
    if (!numero || cdorc <= 0) {
        MensagemOK(u"Informe somente números!"_s);
        prop->clear();
        return true;
    }
    // The company and the lines the picker chose go with its number only.
    const std::optional<PropostaEscolhida> escolhida = m_propostaEscolhida;
    m_propostaEscolhida.reset();
    try {
        CargaDoOrcamento carga = CargaDoOrcamentoDoMenu(m_contexto, cdorc, cborcamento->isChecked());
        if (escolhida && escolhida->cdorc == cdorc) {
            carga.emporc = escolhida->emporc;
            carga.todosOsItens = escolhida->todosOsItens;
        }
        const OrcamentoCarregado o = CarregarOrcamento(m_contexto.DM().Conexao(), carga);
        if (!o.encontrado) {
            MensagemOK(u"Orçamento não foi encontrado"_s);
            prop->setFocus();
            prop->selectAll();
            return false;
        }
        for (const QString &aviso : o.avisos)
            MensagemOK(aviso);
        // The quote takes the place of what was typed: its customer, the
        // payment the customer may have now and then its rows, at the prices
        // it was made with.
        m_pedido.limpar();
        carregarCliente(o.cdcli, o.empcli);
        PagamentoDoOrcamento(o.fpg, o.tpg);
        CarregarOrcamentoNoPedido(o, m_pedido);
        // A quote none of whose lines came in is not what the order is made
        // of: the order recorded from the screen leaves it unmarked.
        m_nrorcam = o.linhas.isEmpty() ? 0 : o.cdorc;
        m_emporc = o.emporc;
        DBEdit3->setText(o.nrpedcli);
        m_descontos.novoPedido();
        DBEdit5->setText(FormatarNumero(m_pedido.cabecalho().pdesc_v, 2));
        // The quote's deductions stand in the panel as percentages; their
        // values follow from them on the totals below.
        Panel16->MostrarPercentuais(m_pedido.cabecalho());
        // The number has done its work: a second Enter brings nothing in again.
        prop->clear();
        DbSepExit();
        GravarArquivosDeTrabalho();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    return true;
}

void TForm_Vendas::PagamentoDoOrcamento(int fpg, int tpg)
{
    Session &s = m_contexto.DM().Conexao();
    const CabecalhoDoPedido &cab = m_pedido.cabecalho();
    // The forms the customer may use today; the quote's form and type are
    // taken where they are still offered.
    const CondicaoDePagamentoDoCliente c =
        carregaCondicaoDePagamentoDoCliente(s, cab.cdcli_v, cab.empcli, cbfpg->currentText(), regrasDeCredito());
    // What the customer's credit panel found blocks as well.
    bloqueado = bloqueado || c.bloqueado;
    carregarFormasDePagamento(c.formas);
    selecionarPeloCodigo(cbfpg, fpg);
    cdfpg = codigoDoCombo(cbfpg);
    m_pedido.cabecalho().cdfpg_v = cdfpg;
    eCartao = false;
    carregarTiposDePagamento();
    selecionarPeloCodigo(cbtipo, tpg);
    escolherTipoDePagamento();
    NomeTabClick();
}

void TForm_Vendas::zasClick()
{
    m_propostaEscolhida.reset();
    std::optional<PropostaEntregue> p;
    try {
        p = shell::CriarTela<TF_ConsProposta>(m_contexto, u"TF_ConsProposta", m_contexto, this)->Escolher(QString());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!p)
        return;
    m_propostaEscolhida = PropostaEscolhida{int(p->cdorc), p->cdemp, p->todosOsItens};
    importando = true;
    prop->setText(QString::number(p->cdorc));
    prop->setFocus();
}

void TForm_Vendas::graficoClick()
{
    // The day's sales performance, modal; the order goes on at the item code.
    ExecutarTelaRegistrada(m_contexto, this, u"Tf_FaturamentoPorVendedor"_s, u"Desempenho de Vendas"_s);
    DBEdit1->setFocus();
}

void TForm_Vendas::SpeedButton4Click()
{
    // The billing forecast of the order's total under the payment condition
    // chosen: the due dates and amounts only (page "V").
    if (cbfpg->currentText().trimmed().isEmpty())
        return;
    DbSepExit();
    ExecutarTelaRegistrada(m_contexto, this, u"TF_PrevFpgto"_s, u"Previsão de faturamento"_s, [this](QDialog &d) {
        d.setProperty("ST", u"V"_s);
        d.setProperty("Valor", m_pedido.cabecalho()._TotalGeral.toString(2, false));
        d.setProperty("fpgto", codigoDoCombo(cbfpg));
        d.resize(288, d.height());
    });
}

void TForm_Vendas::bt_ConcluirClick()
{
    if (!m_finalizacao) {
        MensagemOK(u"A gravação do pedido ainda não está disponível nesta versão do Vendrix."_s);
        return;
    }
    // A customer the load refused is no customer to record for: the click
    // that reached here ran the load again, which said why and gave the
    // focus back to the code.
    if (m_clienteRecusado) {
        DBEdit180->setFocus();
        return;
    }
    const QString aviso = ChecaDescontoPorModalidade(m_pedido.cabecalho(), NegaDesc, m_contexto.Direitos().administrador());
    if (!aviso.isEmpty()) {
        MensagemOK(aviso);
        DBEdit185->setFocus();
    }
    m_pedido.cabecalho().nrpedcli_v = DBEdit3->text().trimmed();
    if (m_finalizacao->Finalizar(m_pedido, m_contexto, this)) {
        FCliente.reset();
        FormShow();
    }
}


void TForm_Vendas::imprimir_req(int nrven) { ImprimirPapeisDoPedido(m_contexto, nrven, false); }

void TForm_Vendas::imediata(int) { ImprimirPapeisDoPedido(m_contexto, pedido, true); }

QString TForm_Vendas::fullFil(const QString &texto, const QString &caractere, int largura)
{
    // The order printouts pad the text without its surrounding blanks.
    return vx::fullFil(texto.trimmed(), caractere, largura);
}

bool TForm_Vendas::ChecaValidadeDaData()
{
    const QDate data = m_contexto.Sessao().dataDeTrabalho;
    if (data.isValid())
        return true;
    MensagemOK(u"A data do seu sistema é inválida!"_s);
    return false;
}

int TForm_Vendas::GerarReciboDaVenda(const QString &cdcli, const QString &decli, const QDateTime &data,
                                     const QString &cnpjcpf, const QString &ref1, const QString &ref2,
                                     const QString &ref3, const QString &cdemp, const QString &empcli,
                                     const QString &cdusu, Currency valor)
{
    TT_RECIBO recibo;
    recibo.SetDATA(data);
    recibo.SetCDCLI(cdcli.trimmed().toInt());
    recibo.SetDECLI(decli);
    recibo.SetCNPJCPF(cnpjcpf);
    recibo.SetREF1(ref1);
    recibo.SetREF2(ref2);
    recibo.SetREF3(ref3);
    recibo.SetVALOR(valor);
    recibo.SetCDUSU(cdusu);
    recibo.SetCDEMP(cdemp.trimmed().toInt());
    recibo.SetEMPCLI(empcli.trimmed().toInt());
    // The number the database gave the new row, not the highest one after it.
    return m_contexto.DM().GerarRecibo(recibo);
}

bool TForm_Vendas::consultarCliente(shell::PedidoDeConsulta p)
{
    p.tabela = u"t_cli"_s;
    p.campoRetorno = u"cdcli"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return false;
    // Leaving the field again loads the customer chosen.
    DBEdit180->setText(r.valor);
    bloqueado = false;
    DBEdit180->setFocus();
    return true;
}

void TForm_Vendas::BitBtn6Click()
{
    shell::PedidoDeConsulta p;
    p.campos = QStringList{u"decli"_s,  u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s,
                           u"cidcli"_s, u"estcli"_s,      u"fonecli"_s,    u"faxcli"_s,  u"cdcli"_s,  u"cdemp"_s};
    p.titulos = QStringList{u"Nome"_s,   u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s,
                            u"Cidade"_s, u"UF"_s,       u"Fone"_s,   u"Fax"_s,      u"Código"_s,   u"Empresa"_s};
    try {
        consultarCliente(p);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TForm_Vendas::DBEdit180Exit()
{
    const int consumidor = m_contexto.ConfigAtual().CODCONS();
    const ResolucaoDoCliente resolucao(ConsPeloFone, consumidor);
    Session &s = m_contexto.DM().Conexao();
    const QString digitado = DBEdit180->text().trimmed();
    try {
        int cdcli = 0;
        int empcli = 0;
        if (resolucao.procuraPeloFone(digitado)) {
            const QList<std::pair<int, int>> achados = pedidos::ConsultasDaTelaDePedido(s).ClientesPeloFone(digitado);
            switch (ResolucaoDoCliente::achadosPeloFone(achados.size())) {
            case ResolucaoDoCliente::PeloFone::Escolher: {
                shell::PedidoDeConsulta p;
                p.campos = QStringList{u"fonecli"_s, u"decli"_s,  u"cnpj_cpfcli"_s, u"insc_rgcli"_s,
                                       u"fantcli"_s, u"endcli"_s, u"baicli"_s,      u"cidcli"_s,
                                       u"estcli"_s,  u"faxcli"_s, u"cdcli"_s,       u"cdemp"_s};
                p.titulos = QStringList{u"Fone"_s,     u"Nome"_s,   u"CNPJ/CPF"_s, u"I.E/RG"_s,
                                        u"Sobrenome/Fantasia"_s,    u"Endereço"_s, u"Bairro"_s,
                                        u"Cidade"_s,   u"UF"_s,     u"Fax"_s,      u"Código"_s, u"Empresa"_s};
                p.filtros << shell::FiltroDaConsulta{u"fonecli"_s, shell::FiltroDaConsulta::Operador::Igual, digitado};
                p.termo = digitado;
                if (consultarCliente(p))
                    return;
                break;
            }
            case ResolucaoDoCliente::PeloFone::OUnico:
                cdcli = achados.first().first;
                empcli = achados.first().second;
                break;
            case ResolucaoDoCliente::PeloFone::PerguntarAgenda:
                if (ConfirmaSimNao(u"Não encontrei um cliente com este número. Você deseja tentar localizar na Agenda?"_s) == 1) {
                    // The phone book, searched for what was typed; the order stays with the consumer.
                    registers::Tf_agenda agenda(m_contexto, this);
                    agenda.Tag = 1;
                    agenda.Pesquisar(digitado);
                    agenda.exec();
                }
                m_cabecalho->MostrarCodigo(consumidor);
                cdcli = consumidor;
                break;
            }
        }
        if (resolucao.importaPedidoAnterior(digitado))
            AbrirInformacoesDoCliente(digitado.toInt(), m_contexto.EmpresaAtual().CDEMP(), true);
        if (cdcli == 0) {
            const std::optional<DadosDoCliente> achado = ListasDasVendas(s).ClientePorCodigo(resolucao.codigo(digitado));
            if (!achado) {
                // The order, not only its field, goes back to the consumer.
                m_pedido.cabecalho().cdcli_v = consumidor;
                m_cabecalho->MostrarCodigo(consumidor);
                m_codigoSemCarga = true;
                DBEdit180->setFocus();
                MostraMensagem(u"Cliente não encontrado!!!"_s);
                return;
            }
            cdcli = achado->cdcli;
            empcli = achado->cdemp;
        }
        carregarCliente(cdcli, empcli > 0 ? empcli : 1);
    } catch (const Error &e) {
        MensagemDoErro(e);
        DBEdit180->setFocus();
    }
}

void TForm_Vendas::carregarCliente(int cdcli, int empcli)
{
    const TT_CONFIG &config = m_contexto.ConfigAtual();
    const int consumidor = config.CODCONS();
    Session &s = m_contexto.DM().Conexao();
    m_clienteRecusado = false;
    m_codigoSemCarga = false;
    // The credit used and free are the previous customer's no more, even
    // when this one is refused below.
    painel.usado = painel.livre = painel.saldoComprar = Currency();
    m_rodape->MostrarLimite(painel);
    std::shared_ptr<registers::iCliente> cliente;
    try {
        cliente = registers::CarregarCliente(s, cdcli, empcli, consumidor, m_contexto.Sessao().ufemp,
                                             RegrasDoClienteDoMenu(m_contexto, s));
    } catch (const Error &e) {
        // The stored record is refused: it is corrected in its registration
        // before the order takes it; leaving the field again loads it.
        MostraMensagem(u"Corrija o cadastrado do cliente: "_s + e.message() + u" !"_s);
        try {
            TT_CLI registro;
            if (auto achado = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(s)).Find(cdcli))
                registro = *achado;
            AbrirCadastroDoCliente(registro);
        } catch (const Error &erro) {
            MensagemDoErro(erro);
        }
        m_clienteRecusado = true;
        DBEdit180->setFocus();
        return;
    }
    if (!cliente) {
        MensagemOK(u"Cliente não encontrado ou não cadastrado!"_s);
        m_pedido.cabecalho().cdcli_v = consumidor;
        m_cabecalho->MostrarCodigo(consumidor);
        m_codigoSemCarga = true;
        DBEdit180->setFocus();
        return;
    }
    FCliente = cliente;
    CabecalhoDoPedido &cab = m_pedido.cabecalho();
    cab.cdcli_v = cliente->cdcli();
    cab.empcli = cliente->cdemp();
    m_cabecalho->MostrarCliente(cab.cdcli_v, cliente->decli());
    const AdmissaoDoCliente admissao({.consumidor = consumidor,
                                      .validarCadastro = config.VALCADCLI().trimmed() == u"S",
                                      .tipoEmp = m_contexto.Sessao().TipoEmp,
                                      .diasDeRecadastro = config.RECADASTROEM()});
    const bool ehConsumidor = admissao.ehConsumidor(cab.cdcli_v);
    // The consumer pays in cash: the cash form and type are preset.
    if (ehConsumidor) {
        cdfpg = config.CODVENDAAVISTA();
        cdtpg = config.CODDIN();
        cab.cdfpg_v = cdfpg;
        selecionarPeloCodigo(cbfpg, cdfpg);
        selecionarPeloCodigo(cbtipo, cdtpg);
    }
    const QString erro = admissao.erroDoCadastro(cab.cdcli_v, cliente->tipocli(), cliente->cnpj_cpfcli(),
                                                 cliente->insc_rgcli(), cliente->estcli());
    if (!erro.isEmpty()) {
        MensagemOK(erro);
        m_clienteRecusado = true;
        DBEdit180->setFocus();
        return;
    }
    const RegrasDeCredito regras = regrasDeCredito();
    bloqueado = false;
    const bool avaliado = cliente->aval_cli().trimmed() == u"S";
    if (admissao.pedeRecadastro(cab.cdcli_v, avaliado) &&
        admissao.inativo(pedidos::ConsultasDaTelaDePedido(s).UltimoRecadastro(cab.cdcli_v, cab.empcli),
                         regras.agora.date())) {
        MensagemOK(u"Cliente bloqueado por inatividade, consulte o setor responsável pelo cadastro de clientes!"_s);
        bloqueado = true;
    }
    // A block code that does not release operations blocks as well.
    const bool operacoesRetidas = LerSituacaoDoCliente(s, cab.cdcli_v, cab.empcli, regras).lib_opr == u"N";
    if (operacoesRetidas)
        bloqueado = true;
    if (AdmissaoDoCliente::desativado(cliente->ativocli())) {
        MensagemOK(u"Cliente desativado, consulte o setor responsável pelo cadastro de clientes!"_s);
        m_clienteRecusado = true;
        DBEdit180->setFocus();
        return;
    }
    // A proposal or quote being brought in runs the blocking result and the
    // payment types itself, once its customer is in; a quote typed on the
    // screen is no sale on credit.
    if (!importando && !cborcamento->isChecked()) {
        const CondicaoDePagamentoDoCliente c =
            carregaCondicaoDePagamentoDoCliente(s, cab.cdcli_v, cab.empcli, cbfpg->currentText(), regras);
        bloqueado = c.bloqueado;
        carregarFormasDePagamento(c.formas);
        if (ehConsumidor)
            selecionarPeloCodigo(cbfpg, cdfpg);
        if (bloqueado)
            MensagemOK(u"* * *  Problemas com Cliente  * * *\r\rChecar Limite de Crédito, Duplicatas Vencidas, "
                       "Cheques Devolvidos, Outras Pendências...!"_s);
        carregarTiposDePagamento();
    }
    cliatac = AdmissaoDoCliente::vendeNoAtacado(cliente->CliAtac(), m_contexto.EmpresaAtual().ATACADISTA(),
                                                direito(Direitos::VenderAtacado));
    Panel1->MostrarAtacado(cliatac);
    painel = PainelDoCliente(s, cab.cdcli_v, cab.empcli, cliente->lmtcredcli(), avaliado, regras);
    m_cabecalho->MostrarCredito(painel);
    m_rodape->MostrarLimite(painel);
    if (painel.bloqueado)
        bloqueado = true;
    // Only forms usable when blocked count for a customer held by overdue
    // titles, red cheques or a block code that refuses, unless evaluated or
    // sold to by who may sell to blocked customers; a credit limit used up
    // holds nobody here. Whether the order's form is still one of them, and
    // whether the first form offered may be used for blocked customers.
    const bool retido = !avaliado && !regras.representante && !regras.venderABloqueados &&
                        (!painel.vencidas.isZero() || painel.chequesEmVermelho || operacoesRetidas);
    const bool formaAtualVale = FormaValeParaOCliente(s, cdfpg, retido, regras);
    FpgtoPodeVenderBloq = PrimeiraFormaPodeVenderBloqueado(s, retido, regras);
    // Overdue titles, returned cheques or no purchase balance left: marked
    // until the payment types are loaded again.
    if (!painel.vencidas.isZero() || !painel.cheques.isZero() || painel.saldoComprar < Currency())
        Tag = 3;
    if (!cliente->msnVend().trimmed().isEmpty())
        MensagemOK(u"\rAVISO AO VENDEDOR\r\r"_s + cliente->msnVend());
    // The rate of the table the customer buys on, its own or the
    // consumer's, for the prices shown before any table is applied. An own
    // table that is gone ("000-") has no rate and no kind.
    if (const int primeira = carregarTabelasDePreco(cliente->precpra()); cliente->precpra() > 0) {
        const auto t = TabelaDePrecoPorCodigo(s, primeira);
        Tabpreco = t ? Decimal::fromCurrency(t->taxa) : Decimal();
        Tipotabpreco = t ? t->tipo : QString();
    } else if (primeira > 0 && NomeTab->count() > 0 && codigoDoCombo(NomeTab) == primeira) {
        if (const auto t = TabelaDePrecoPorCodigo(s, primeira)) {
            Tabpreco = Decimal::fromCurrency(t->taxa);
            Tipotabpreco = t->tipo;
        }
    }
    // A customer with a table of its own, on a payment form it may use,
    // buys on that table alone.
    if (codtab > 0 && formaAtualVale && NomeTab->count() > 0 && codigoDoCombo(NomeTab) == codtab)
        while (NomeTab->count() > 1)
            NomeTab->removeItem(NomeTab->count() - 1);
    if (!ehConsumidor)
        PerguntarEmailDaNota(*cliente);
    // The customer's own table re-prices the rows typed (one that is gone,
    // at their list prices); the totals are left for the next change that
    // recomputes them.
    if (cliente->precpra() > 0) {
        ReprecarComTabelaDoCliente(m_pedido, Tabpreco, Tipotabpreco, leitorDePrecos());
        atualizarTotais();
    }
    // A customer without a name is no customer to go on with. Loaded as the
    // field is left otherwise than by Enter, the focus stays where it went.
    if (nomecli->text().trimmed().isEmpty())
        DBEdit180->setFocus();
    else if (!m_codigoDoClienteDeixado)
        nomecli->setFocus();
}

// The order never keeps another customer under the code shown: a code
// changed is loaded, one whose load was refused is loaded again, so that
// leaving the field does not let it through, and one put on the order
// without its load is loaded. An unchanged code that was loaded is not
// loaded again.
void TForm_Vendas::deixarOCodigoDoCliente()
{
    if (!m_clienteRecusado && !m_codigoSemCarga &&
        ResolucaoDoCliente(ConsPeloFone, m_contexto.ConfigAtual().CODCONS()).codigo(DBEdit180->text()) ==
            m_pedido.cabecalho().cdcli_v)
        return;
    m_codigoDoClienteDeixado = true;
    DBEdit180Exit();
    m_codigoDoClienteDeixado = false;
}

void TForm_Vendas::PerguntarEmailDaNota(const registers::iCliente &cliente)
{
    Session &s = m_contexto.DM().Conexao();
    const std::optional<DadosDoCliente> dados = ListasDasVendas(s).Cliente(cliente.cdcli(), cliente.cdemp());
    if (dados && dados->confirmacoesDoEmail >= 3)
        return;
    bool ok = false;
    const QString email = QInputDialog::getText(this, u"Email Para o Envio da NF-e"_s, u"Email de destino"_s,
                                                QLineEdit::Normal, cliente.emailcli(), &ok);
    // Cancelling skips the e-mail only; the load goes on.
    if (!ok)
        return;
    const QString t = email.trimmed();
    if (t.isEmpty() || t == u"Impressora padrão" || !t.contains(u'@'))
        return;
    pedidos::ConsultasDaTelaDePedido(s).GravarEmailDaNota(cliente.cdcli(), cliente.cdemp(), email, m_contexto.Relogio().now());
}

void TForm_Vendas::carregarTiposDePagamento()
{
    const QString atual = cbtipo->currentText();
    const TiposDePagamentoDoCliente t =
        carregatpagamento(m_contexto.DM().Conexao(), m_pedido.cabecalho().cdcli_v, m_pedido.cabecalho().empcli,
                          codigoDoCombo(cbfpg), eCartao, m_contexto.ConfigAtual().CODPGSALDO(), atual);
    ListarNoCombo(cbtipo, Entradas(t.tipos));
    m_cabecalho->MostrarSaldo(t.saldo);
    cdtpg = codigoDoCombo(cbtipo);
    // The customer's pending items were seen; the next payment form's
    // marks count again.
    if (Tag == 3)
        Tag = 0;
}

void TForm_Vendas::cbfpgClick() { cbfpgTag = 1; }

void TForm_Vendas::cbfpgExit()
{
    if (!escolherFormaDePagamento())
        return;
    // The types of the form are offered at once, their list dropped down,
    // unless the form was picked in its list and is left some other way, or
    // a proposal is being brought in.
    if (cbfpgTag != 0 || importando)
        return;
    cbtipo->setFocus();
    cbtipo->showPopup();
}

bool TForm_Vendas::sairDaForma()
{
    cbfpgExit();
    return cbfpg->hasFocus();
}

void TForm_Vendas::sairDaFormaPeloMouse()
{
    if (!escolherFormaDePagamento() || cbfpgTag != 0 || importando)
        return;
    // The click's own widget gets the press that follows; the types' list
    // drops down once that is over, when the focus is still on the type and
    // nothing else (a list or a dialog the click opened) has the user.
    cbtipo->setFocus();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (cbtipo->hasFocus() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
                cbtipo->showPopup();
        },
        Qt::QueuedConnection);
}

bool TForm_Vendas::escolherFormaDePagamento()
{
    // The discount follows the form: the percentage applied again.
    const bool seguir = reaplicarDesconto();
    // Where the table follows the form, a proposal being brought in keeps
    // its prices through the next application of the table.
    if (m_contexto.Sessao().TabPorFpg && importando)
        NomeTabTag = 1;
    cdfpg = codigoDoCombo(cbfpg);
    m_pedido.cabecalho().cdfpg_v = cdfpg;
    const TT_CONFIG &config = m_contexto.ConfigAtual();
    eCartao = false;
    if (const auto forma = registers::CarregarFormaPagamento(m_contexto.DM().Conexao(), cdfpg)) {
        eCartao = EscolhaDoPagamento::cartaoNumerado(forma->getCartao(), forma->getdisp_bloq(), forma->getdispven(),
                                                     forma->getdefpg());
        m_pedido.cabecalho().restringe_v = forma->getRestrv();
    }
    if (EscolhaDoPagamento::recarregaTipos(cdfpg, codigoDoCombo(cbtipo), config.CODVENDAAVISTA(), config.CODDIN()))
        carregarTiposDePagamento();
    return seguir;
}

void TForm_Vendas::cbtipoExit()
{
    escolherTipoDePagamento();
    DBEdit3->setFocus();
}

void TForm_Vendas::escolherTipoDePagamento()
{
    cdtpg = codigoDoCombo(cbtipo);
    m_pedido.cabecalho().cdtpg_v = cdtpg;
    eCartao = aplicarMarcasDoTipo(ListasDasVendas(m_contexto.DM().Conexao()).Tipo(cdtpg));
    CarregaTabelaDePreco();
}

bool TForm_Vendas::aplicarMarcasDoTipo(const std::optional<DadosDoTipo> &t)
{
    std::optional<EscolhaDoPagamento::Tipo> tipo;
    if (t)
        tipo = EscolhaDoPagamento::Tipo{t->negaDesconto, t->descontoMaximo, t->naoComissiona, t->duplicatas};
    const EscolhaDoPagamento::CondicoesDoTipo c = EscolhaDoPagamento::doTipo(tipo);
    NegaDesc = c.negaDesconto;
    DescMaxTpg = c.descontoMaximo;
    tpgnaogeracomis = c.naoComissiona;
    return c.cartao;
}

void TForm_Vendas::CarregaTabelaDePreco()
{
    Session &s = m_contexto.DM().Conexao();
    const auto forma = registers::CarregarFormaPagamento(s, cdfpg);
    if (forma) {
        m_pedido.cabecalho().restringe_v = forma->getRestrv();
        FpgtoPodeVenderBloq = disbloq = forma->getdisp_bloq().trimmed() == u"S";
        // Not while the customer's pending items are still to be seen.
        if (Tag == 0)
            ImprimirExp = forma->getimpExpsn();
        codtab = forma->getcodtab();
    }
    if (!m_contexto.Sessao().TabPorFpg)
        return;
    const TabelasDaEscolha::Oferta oferta = TabelasDaEscolha::daForma(
        TabelasDePreco(s), codtab, FCliente ? FCliente->precpra() : 0, direito(Direitos::OutraTabela));
    ListarNoCombo(NomeTab, Entradas(oferta.tabelas));
    if (oferta.taxa) {
        Tabpreco = oferta.taxa->taxa;
        Tipotabpreco = oferta.taxa->tipo;
    }
    if (codigoDoCombo(NomeTab) != oferta.vale)
        selecionarPeloCodigo(NomeTab, oferta.vale);
    NomeTabClick();
}

void TForm_Vendas::NomeTabEnter()
{
    // Who may sell on another table is offered every one, the table shown first.
    if (!direito(Direitos::OutraTabela))
        return;
    const QString mostrada = NomeTab->currentText().trimmed();
    QStringList entradas;
    for (const TabelaDePreco &t : TabelasDePreco(m_contexto.DM().Conexao()))
        if (t.definida())
            entradas << t.entrada();
    if (const qsizetype i = entradas.indexOf(mostrada); !mostrada.isEmpty() && i > 0)
        entradas.move(i, 0);
    const QSignalBlocker quieto(NomeTab);
    ListarNoCombo(NomeTab, entradas);
}

void TForm_Vendas::NomeTabClick()
{
    // What is being brought in keeps its prices until it is in.
    if (importando)
        return;
    const bool mostrada = NomeTab->currentIndex() >= 0 && !NomeTab->currentText().trimmed().isEmpty();
    // After an import that keeps its prices, the rate and kind stay those
    // the payment form's table gave.
    const bool manterPrecos = NomeTabTag == 1;
    if (!manterPrecos) {
        const TabelasDaEscolha::Taxa nenhuma = TabelasDaEscolha::nenhuma();
        Tabpreco = nenhuma.taxa;
        Tipotabpreco = nenhuma.tipo;
        if (!mostrada)
            return;
        // A table that can no longer be read applies no rate.
        if (const auto t = TabelaDePrecoPorCodigo(m_contexto.DM().Conexao(), codigoDoCombo(NomeTab))) {
            const TabelasDaEscolha::Taxa taxa = TabelasDaEscolha::escolhida(*t);
            Tabpreco = taxa.taxa;
            Tipotabpreco = taxa.tipo;
        }
    }
    if (mostrada) {
        codtab = codigoDoCombo(NomeTab);
        m_pedido.cabecalho().codtab = codtab;
    }
    if (TabelasDaEscolha::taxaFinanceira({Tabpreco, Tipotabpreco}))
        m_pedido.cabecalho().txfin_v = Tabpreco;
    CancelarLinha();
    AplicarTabelaDePreco(m_pedido, Tabpreco, Tipotabpreco, manterPrecos, direito(Direitos::AbaixoDoMinimo),
                         leitorDePrecos(), leitorDeMateriasPrimas(), condicoesDosTotais());
    NomeTabTag = 0;
    atualizarTotais();
}

void TForm_Vendas::AbrirInformacoesDoCliente(int cdcli, int empcli, bool primeiraPagina)
{
    if (const auto importado = InformacoesGeraisDoCliente(m_contexto, this, cdcli, empcli, primeiraPagina)) {
        importando = true;
        ImportarItensDoPedido(importado->nrven, importado->empven);
        importando = false;
    }
}

bool TForm_Vendas::ordenarPorSaldo() const { return RadioButton1->isChecked(); }

void TForm_Vendas::StaticText8Click()
{
    MensagemOK(u"Para pesquisar uma palavra em qualquer parte do campo, dê espaço no início, digite a palavra e "
               "pressione a seta para baixo. Para fabricante, use 2 espaços!"_s);
}

void TForm_Vendas::Bt_InforcliClick()
{
    if (!Bt_Inforcli->isEnabled() || DBEdit180->text().trimmed().isEmpty())
        return;
    const CabecalhoDoPedido &c = m_pedido.cabecalho();
    AbrirInformacoesDoCliente(c.cdcli_v > 0 ? c.cdcli_v : DBEdit180->text().trimmed().toInt(), c.empcli > 0 ? c.empcli : 1,
                              false);
}

void TForm_Vendas::ImportarItensDoPedido(int nrven, int empven)
{
    try {
        const ItensCopiados itens =
            importar_itens(m_contexto.DM().Conexao(), CopiaDoPedidoDoMenu(m_contexto, condicoes(), nrven, empven));
        for (const QString &aviso : itens.avisos)
            MensagemOK(aviso);
        // The earlier order's rows take the place of those typed, with the
        // raw materials of those rows, so none is left to a copied row.
        while (m_pedido.quantidade() > 0)
            m_pedido.remover(m_pedido.quantidade() - 1);
        CarregarItensCopiadosNoPedido(itens, m_pedido);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DbSepExit();
    GravarArquivosDeTrabalho();
}

void TForm_Vendas::StaticText6Click()
{
    // Only who may register customers sees the main form's button.
    if (!m_contexto.ItemHabilitado(u"Clientes1"_s))
        return;
    if (m_contexto.Sessao().RepreSN) {
        if (QWidget *lista = m_contexto.Telas().criar(u"Tf_CadcliNv"_s, m_contexto, nullptr)) {
            lista->setAttribute(Qt::WA_DeleteOnClose);
            lista->show();
        }
        return;
    }
    try {
        AbrirCadastroDoCliente(TT_CLI{});
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    DBEdit180->setFocus();
}

void TForm_Vendas::AbrirCadastroDoCliente(const TT_CLI &cliente)
{
    const TT_CLI devolvido =
        shell::CriarTela<registers::Tf_cadcli>(m_contexto, u"Tf_cadcli", m_contexto, this)->execute(cliente);
    if (devolvido.CDCLI() <= 0)
        return;
    DBEdit180->setText(QString::number(devolvido.CDCLI()));
    m_pedido.cabecalho().cdcli_v = devolvido.CDCLI();
    m_pedido.cabecalho().empcli = devolvido.CDEMP();
    m_codigoSemCarga = true;
}

void TForm_Vendas::DetalheDoCredito(const QString &modo, const QString &botao)
{
    const QString codigo = DBEdit180->text().trimmed();
    if (codigo.isEmpty())
        return;
    std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(u"TF_InforVendas"_s, m_contexto, this));
    auto *detalhe = dynamic_cast<shell::IDetalheFinanceiroDoCliente *>(tela.get());
    if (!detalhe) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Informações de Vendas"_s));
        return;
    }
    if (!botao.isEmpty())
        if (auto *b = tela->findChild<QPushButton *>(u"BitBtn1"_s))
            b->setText(botao);
    const int empcli = m_pedido.cabecalho().empcli > 0 ? m_pedido.cabecalho().empcli : 1;
    detalhe->execute(codigo, empcli, modo);
}

void TForm_Vendas::SugerirItensAssociados(int cditem, int empitem)
{
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    QList<ItemAssociado> associados;
    try {
        associados = ItensAssociados(conexaoDaConsulta(), empresa, cditem, empitem, ListaDeAssociados::PeloCusto);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (associados.isEmpty())
        return;
    // The suggested products go through the entry by code one by one; one
    // that has associations of its own shows them too, and a product is
    // entered at most once per pass, so the pass always ends.
    QStringList fila;
    {
        Tf_VendSug dialogo(associados, Tabpreco, Tipotabpreco, this);
        dialogo.exec();
        fila = dialogo.Marcadas();
    }
    PassagemDasSugestoes passagem;
    while (!fila.isEmpty()) {
        ItemSugerido sugerido;
        try {
            sugerido = LerLinhaDaSugestao(fila.takeFirst());
        } catch (const Error &e) {
            MensagemDoErro(e);
            continue;
        }
        m_sugerindo = true;
        const bool entrou = EntrarSugestao(sugerido, passagem);
        m_sugerindo = false;
        if (!entrou)
            continue;
        QList<ItemAssociado> proprios;
        try {
            proprios = ItensAssociados(conexaoDaConsulta(), empresa, sugerido.cditem, sugerido.empresa,
                                       ListaDeAssociados::PelaTabela);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        if (!proprios.isEmpty()) {
            Tf_VendSug dialogo(proprios, Tabpreco, Tipotabpreco, this);
            dialogo.exec();
            fila << dialogo.Marcadas();
        }
    }
    DBEdit1->setFocus();
}

void TForm_Vendas::DBEdit3Exit()
{
    if (DBEdit180->text().trimmed().isEmpty())
        return;
    const QString numero = DBEdit3->text().trimmed();
    m_pedido.cabecalho().nrpedcli_v = numero;
    m_ordemDeCompraAceita = numero;
    switch (OrdemDeCompraDoPedido::destino(m_contexto.EmpresaAtual().TIPOEMP(), numero, CadastrouEquipamento)) {
    case OrdemDeCompraDoPedido::Destino::Nada:
        return;
    case OrdemDeCompraDoPedido::Destino::ConferirRepetidas: {
        const CabecalhoDoPedido &c = m_pedido.cabecalho();
        if (OrdemDeCompraRecusada(m_contexto, DBEdit180->text().trimmed().toInt(), c.empcli > 0 ? c.empcli : 1, numero)) {
            m_ordemDeCompraAceita.clear();
            m_focoMantido = true; // the focus stays on the purchase order
            DBEdit3->setFocus();
        }
        return;
    }
    case OrdemDeCompraDoPedido::Destino::Veiculo:
        return VeiculoDaOrdemDeCompra(m_contexto, this, m_pedido, DBEdit3->text());
    case OrdemDeCompraDoPedido::Destino::Equipamento:
        m_focoMantido = true;
        return AbrirEquipamentoDoCliente(false);
    }
}

void TForm_Vendas::SpeedButton9Click()
{
    TF_VeiculosOS dialogo(m_contexto, m_pedido.referencias(), this);
    dialogo.exec();
}

void TForm_Vendas::SpeedButton10Click()
{
    CadastrouEquipamento = false;
    AbrirEquipamentoDoCliente(true);
}

void TForm_Vendas::AbrirEquipamentoDoCliente(bool tomarOEscolhido)
{
    // "Confirmar": the piece's serial becomes the customer's order number
    // and its installation address the order's delivery address.
    bool confirmou = false;
    const auto confirmado = [this, &confirmou](const QString &serial, const EnderecoDoPedido &instalacao) {
        confirmou = true;
        ReceberSerialDoEquipamento(serial);
        CadastrouEquipamento = true;
        // The confirmation keeps its delivery address in narrower fields
        // than the register: the order holds what it will record, and the
        // user is told what does not fit.
        const EnderecoEntregue entregue = EnderecoParaAEntrega(instalacao);
        EnderecoDoEquipamento = entregue.endereco;
        if (!entregue.aviso.isEmpty())
            MensagemOK(entregue.aviso);
        GravarArquivosDeTrabalho();
    };
    if (const std::optional<QString> serial =
            AbrirEquipamentoDoPedido(m_contexto, this, m_pedido.cabecalho(), nomecli->text(), tomarOEscolhido,
                                     confirmado);
        serial && !confirmou)
        ReceberSerialDoEquipamento(*serial);
}

void TForm_Vendas::ReceberSerialDoEquipamento(const QString &serial)
{
    // The header and the box hold the same number, the one the order is
    // recorded with; the user is told when the serial does not fit in it.
    const OrdemDeCompraDoPedido::Serial s = OrdemDeCompraDoPedido::doSerial(serial);
    m_pedido.cabecalho().nrpedcli_v = s.numero;
    DBEdit3->setText(s.numero);
    if (!s.aviso.isEmpty())
        MensagemOK(s.aviso);
}


void TForm_Vendas::SpeedButton3Click()
{
    const ItemDaConsulta *r = m_pesquisaNaTela.Atual();
    if (!r || r->locfotitem.trimmed().isEmpty() || !QFile::exists(r->locfotitem.trimmed()))
        return;
    const bool painel = Panel1->isVisible();
    Panel1->hide();
    try {
        TImageView imagem(this);
        imagem.execute(r->locfotitem.trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    Panel1->setVisible(painel);
}

void TForm_Vendas::EstoqueDoResultado()
{
    const ItemDaConsulta *r = m_pesquisaNaTela.Atual();
    if (!r)
        return;
    try {
        stock::TF_PropItens estoque(m_contexto, this);
        estoque.Execute(r->cditem, r->empitem > 0 ? r->empitem : 1);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TForm_Vendas::BitBtn2Click() { RecuperarUltimaImpressao(m_contexto); }

} // namespace vx::sales
