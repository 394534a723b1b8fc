#include "sales/forms/TF_AgruparVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "sales/counter/TitulosParaBaixar.h"

#include "core/ui/ControlesNomeados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

using namespace ui::controles;

int codigoDaEntrada(const QString &entrada)
{
    return entrada.left(3).trimmed().toInt();
}

} // namespace

TF_AgruparVendas::TF_AgruparVendas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_regras(contexto.DM().Conexao(), &contexto.Tentativas())
{
    setObjectName(u"F_AgruparVendas"_s);
    setWindowTitle(u"Agrupar Pendências"_s);
    montarTela();
}

void TF_AgruparVendas::montarTela()
{
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QVBoxLayout(this);
    auto *filtros = new QFormLayout;
    edcli = campo(this, "edcli");
    SpeedButton1 = botao(this, "SpeedButton1", u"F2"_s);
    st_cli = rotulo(this, "st_cli");
    auto *linhaCli = new QHBoxLayout;
    linhaCli->addWidget(edcli);
    linhaCli->addWidget(SpeedButton1);
    linhaCli->addWidget(st_cli, 1);
    filtros->addRow(u"Cliente"_s, linhaCli);
    ini = campo(this, "ini");
    fin = campo(this, "fin");
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999;_"_s);
    auto *datas = new QHBoxLayout;
    datas->addWidget(ini);
    datas->addWidget(new QLabel(u"até"_s, this));
    datas->addWidget(fin);
    filtros->addRow(u"De"_s, datas);
    cond = new QComboBox(this);
    cond->setObjectName(u"cond"_s);
    filtros->addRow(u"Cond.Pagto"_s, cond);
    cbvend = new QComboBox(this);
    cbvend->setObjectName(u"cbvend"_s);
    filtros->addRow(u"Vendedor:"_s, cbvend);
    senha = campo(this, "senha");
    senha->setEchoMode(QLineEdit::Password);
    filtros->addRow(u"Senha:"_s, senha);
    cdobra = campo(this, "cdobra");
    filtros->addRow(u"Obra"_s, cdobra);
    Pedido = campo(this, "Pedido");
    CKOS = new QCheckBox(this);
    CKOS->setObjectName(u"CKOS"_s);
    CKOS->setToolTip(u"Pelo Número da Requisição"_s);
    auto *linhaPed = new QHBoxLayout;
    linhaPed->addWidget(Pedido);
    linhaPed->addWidget(CKOS);
    filtros->addRow(u"Pedido"_s, linhaPed);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    filtros->addRow(u"Empresa Cad:"_s, cbempcad);
    lay->addLayout(filtros);

    auto *botoes = new QHBoxLayout;
    BitBtn1 = botao(this, "BitBtn1", u"OK"_s);
    BitBtn3 = botao(this, "BitBtn3", u"Agrupar"_s);
    BitBtn2 = botao(this, "BitBtn2", u"Fechar"_s);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *vendas = new QWidget(PageControl1);
    auto *colunasDasVendas = new QVBoxLayout(vendas);
    colunasDasVendas->setContentsMargins(0, 0, 0, 0);
    colunasDasVendas->setSpacing(0);
    // The sections name the columns of the fixed-width lines below them.
    auto *secoes = new QStandardItemModel(0, 6, vendas);
    secoes->setHorizontalHeaderLabels({u"Pedido"_s, u"Data"_s, u"Vendedor"_s, u"Pagamento"_s, u"Valor"_s, u"Empven"_s});
    HeaderControl1 = new QHeaderView(Qt::Horizontal, vendas);
    HeaderControl1->setObjectName(u"HeaderControl1"_s);
    HeaderControl1->setModel(secoes);
    HeaderControl1->setSectionResizeMode(QHeaderView::Fixed);
    HeaderControl1->setStretchLastSection(false);
    const int larguras[] = {70, 70, 160, 170, 92, 70};
    for (int i = 0; i < 6; ++i)
        HeaderControl1->resizeSection(i, larguras[i]);
    colunasDasVendas->addWidget(HeaderControl1);
    ck = new QListWidget(vendas);
    ck->setObjectName(u"ck"_s);
    ck->setFont(QFont(u"Courier New"_s));
    colunasDasVendas->addWidget(ck, 1);
    PageControl1->addTab(vendas, u"Vendas"_s);
    DBGrid1 = new QTableWidget(0, 6, PageControl1);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Pedido"_s, u"Código"_s, u"Descrição"_s, u"Und"_s, u"Qtde"_s, u"Valor"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    PageControl1->addTab(DBGrid1, u"Itens agrupados"_s);
    lay->addWidget(PageControl1, 1);

    auto *totais = new QHBoxLayout;
    stitens = rotulo(this, "stitens", u"0,00"_s);
    stdesc = rotulo(this, "stdesc", u"0,00"_s);
    sttot = rotulo(this, "sttot", u"0,00"_s);
    stcom = rotulo(this, "stcom", u"0,00"_s);
    for (const auto &[titulo, l] : {std::pair{u"Total Itens"_s, stitens}, {u"Desconto"_s, stdesc},
                                    {u"Total"_s, sttot}, {u"Comissão"_s, stcom}}) {
        totais->addWidget(new QLabel(titulo, this));
        totais->addWidget(l);
    }
    lay->addLayout(totais);
    lay->addWidget(new QLabel(u"Somente pedidos baixados no estoque!!!"_s, this));
    AplicaEstiloNasGrades(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_AgruparVendas::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_AgruparVendas::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.tabela = u"t_cli"_s;
        p.campos = {u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s,
                    u"cidcli"_s, u"empcli"_s};
        p.titulos = {u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s,
                     u"Cidade"_s, u"Empresa"_s};
        p.campoRetorno = u"cdcli"_s;
        try {
            const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
            if (r.escolhido())
                edcli->setText(r.valor);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
        edcli->setFocus();
    });
    connect(ck, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) {
        if (!m_marcando)
            ckClickCheck(ck->row(i));
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1)
            mostrarItens();
    });
    for (QWidget *w : {static_cast<QWidget *>(edcli), static_cast<QWidget *>(ini), static_cast<QWidget *>(fin),
                       static_cast<QWidget *>(cond), static_cast<QWidget *>(cbvend), static_cast<QWidget *>(senha),
                       static_cast<QWidget *>(cdobra), static_cast<QWidget *>(Pedido)})
        w->installEventFilter(this);
}

void TF_AgruparVendas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado)
        FormShow();
}

bool TF_AgruparVendas::administrador() const
{
    return m_contexto.Direitos().administrador();
}

void TF_AgruparVendas::FormShow()
{
    m_mostrado = true;
    edcli->setFocus();
    try {
        cbempcad->clear();
        for (int e : m_regras.Empresas())
            cbempcad->addItem(QString::number(e));
        MensagemOK(u"ATENÇÃO: Você nao poderá agrupar pedidos com Notas Fiscais já emitidas ou que sejam "
                   "AGRUPAMENTOS DE OUTROS PEDIDOS!!!"_s);
        cond->clear();
        cond->addItem(QString());
        cond->addItems(m_regras.Condicoes());
        cond->setCurrentIndex(0);
        cbvend->clear();
        if (TextoVend.isEmpty())
            cbvend->addItems(m_regras.Vendedores());
        else
            cbvend->addItem(TextoVend);
        cbvend->setCurrentIndex(cbvend->count() > 0 ? 0 : -1);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

bool TF_AgruparVendas::edcliExit()
{
    if (edcli->text().trimmed().isEmpty()) {
        MensagemOK(u"É obrigatório escolher o cliente neste tela!"_s);
        edcli->setFocus();
        return false;
    }
    if (m_contexto.ConfigAtual().VENDAGRUP() <= 0) {
        MensagemOK(u"Não foi encontrado o Vendedor Para vendas agrupadas, informe nas Configurações Gerais!"_s);
        edcli->clear();
        edcli->setFocus();
        return false;
    }
    bool ok = false;
    const int cdcli = edcli->text().trimmed().toInt(&ok);
    std::optional<ClienteDoAgrupamento> c;
    try {
        if (ok)
            c = m_regras.Cliente(cdcli);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
    if (!c) {
        MensagemOK(u"Cliente Inválido!"_s);
        edcli->setFocus();
        return false;
    }
    cdemp = c->cdemp;
    PortadorCliente = c->portador;
    st_cli->setText(c->nome);
    return true;
}

int TF_AgruparVendas::vendedorEscolhido() const
{
    return cbvend->currentIndex() >= 0 ? codigoDaEntrada(cbvend->currentText()) : 0;
}

bool TF_AgruparVendas::senhaConfere()
{
    const int cdven = vendedorEscolhido();
    if (cdven <= 0 || administrador())
        return true;
    try {
        if (m_regras.SenhaDoVendedor(cdven, senha->text()))
            return true;
        MensagemOK(u"Senha Inválida!!!"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    senha->setFocus();
    return false;
}

QList<int> TF_AgruparVendas::marcados() const
{
    QList<int> out;
    for (int r = 0; r < ck->count(); ++r)
        if (ck->item(r)->checkState() == Qt::Checked)
            out << PedidoDaLinha(ck->item(r)->text());
    return out;
}

void TF_AgruparVendas::BitBtn1Click()
{
    const QString numero = Pedido->text().trimmed();
    if (!numero.isEmpty()) {
        for (int r = 0; r < ck->count(); ++r)
            if (PedidoDaLinha(ck->item(r)->text()) == numero.toInt()) {
                MensagemOK(u"Este Pedido já se encontra na lista!"_s);
                Pedido->clear();
                Pedido->setFocus();
                return;
            }
    }
    FiltroDoAgrupamento f;
    bool ok = false;
    f.cdcli = edcli->text().trimmed().toInt(&ok);
    if (!ok) {
        edcliExit();
        return;
    }
    f.cdemp = cdemp;
    try {
        f.de = DataDaCaixa(ini->text(), u"De"_s);
        f.ate = DataDaCaixa(fin->text(), u"até"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    f.cdfpg = codigoDaEntrada(cond->currentText());
    f.cdobra = cdobra->text().trimmed();
    if (!numero.isEmpty()) {
        bool numeroOk = false;
        f.pedido = numero.toInt(&numeroOk);
        if (!numeroOk) {
            MensagemOK(u"Informe somente números no pedido: \"%1\" não é um número."_s.arg(numero));
            return;
        }
        f.porRequisicao = CKOS->isChecked();
    }
    const int cdven = vendedorEscolhido();
    m_marcando = true;
    if (numero.isEmpty())
        ck->clear();
    m_marcando = false;
    totais = {};
    QList<PedidoAgrupavel> pedidos;
    try {
        // A seller's orders only with the seller's password, checked by the
        // program's password check, never by the search.
        bool liberado = true;
        if (!administrador() && cdven > 0) {
            f.vendedor = cdven;
            liberado = m_regras.SenhaDoVendedor(cdven, senha->text());
        }
        if (liberado)
            pedidos = m_regras.Pedidos(f);
        if (!pedidos.isEmpty() && cdven > 0 && m_regras.PedidosDeOutrosVendedores(f.cdcli, cdven) > 0)
            MensagemOK(u"ATENÇÃO! Existem pedidos em aberto para este cliente de outro(s) vendedor(es)!"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (pedidos.isEmpty()) {
        MensagemOK(u"Sua senha está incorreta ou não existem pedidos em aberto!"_s);
    } else {
        m_marcando = true;
        for (const PedidoAgrupavel &p : pedidos) {
            auto *i = new QListWidgetItem(LinhaDaCautela(p), ck);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
        }
        m_marcando = false;
    }
    mostrarTotais();
    ck->setFocus();
}

void TF_AgruparVendas::ckClickCheck(int linha)
{
    QList<int> lista = marcados();
    if (!administrador() && lista.size() > MaximoDeCautelas) {
        MensagemOK(u"Você só poderá agrupar até 30 cautelas"_s);
        m_marcando = true;
        ck->item(linha)->setCheckState(Qt::Unchecked);
        m_marcando = false;
        lista = marcados();
    }
    peds = ListaDePedidos(lista);
    try {
        totais = m_regras.Totais(lista, edcli->text().trimmed().toInt(), cdemp, false);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    mostrarTotais();
    if (linha >= 0 && linha < ck->count() - 1)
        ck->setCurrentRow(linha + 1);
    ck->setFocus();
}

void TF_AgruparVendas::mostrarTotais()
{
    stitens->setText(totais.itens.toString(2));
    stdesc->setText(totais.desconto.toString(2));
    sttot->setText(totais.total.toString(2));
    stcom->setText(totais.comven.toString(2));
}

void TF_AgruparVendas::mostrarItens()
{
    if (edcli->text().trimmed().isEmpty()) {
        MensagemOK(u"Você deve escolher um cliente primeiro!"_s);
        return;
    }
    try {
        qitens = m_regras.Itens(marcados(), edcli->text().trimmed().toInt(), cdemp);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    DBGrid1->setRowCount(int(qitens.size()));
    for (int r = 0; r < qitens.size(); ++r) {
        const ItemAgrupado &i = qitens.at(r);
        const QStringList c{QString::number(i.nrven), QString::number(i.cditem), i.descricao, i.und,
                            i.qtde.toString(2), i.precpra.toString(2)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid1->setItem(r, k, new QTableWidgetItem(c.at(k)));
    }
}

void TF_AgruparVendas::BitBtn3Click()
{
    if (vendedorEscolhido() <= 0) {
        MensagemOK(u"Você precisa definir o vendedor da Nova Venda!"_s);
        cbvend->setFocus();
        return;
    }
    if (marcados().isEmpty()) {
        MensagemOK(u"Não existe item selecionado para agrupar!"_s);
        return;
    }
    PageControl1->setCurrentIndex(1);
    mostrarItens();
    TF_FinalizaPend F_FinalizaPend(m_contexto, *this, this);
    F_FinalizaPend.cdven = vendedorEscolhido();
    F_FinalizaPend.exec();
}

bool TF_AgruparVendas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_F2 && (o == edcli || o == ini || o == fin || o == cond)) {
        SpeedButton1->click();
        return true;
    }
    if (!ehEnter(k))
        return QDialog::eventFilter(o, e);
    if (o == edcli) {
        if (edcliExit())
            ini->setFocus();
        return true;
    }
    if (o == senha || o == cdobra || o == Pedido) {
        if (senhaConfere())
            static_cast<QWidget *>(o)->nextInFocusChain()->setFocus();
        return true;
    }
    static_cast<QWidget *>(o)->nextInFocusChain()->setFocus();
    return true;
}

TF_FinalizaPend::TF_FinalizaPend(shell::IContextoDoMenu &contexto, TF_AgruparVendas &agrupamento, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_agrupamento(agrupamento)
{
    setObjectName(u"F_FinalizaPend"_s);
    setWindowTitle(u"Confirmar nova venda"_s);
    auto *lay = new QFormLayout(this);
    cond = new QComboBox(this);
    cond->setObjectName(u"cond"_s);
    cbtipo = new QComboBox(this);
    cbtipo->setObjectName(u"cbtipo"_s);
    mobservacao = new QPlainTextEdit(this);
    mobservacao->setObjectName(u"mobservacao"_s);
    lay->addRow(u"Pagamento"_s, cond);
    lay->addRow(u"Tipo"_s, cbtipo);
    lay->addRow(u"Observação:"_s, mobservacao);
    BitBtn1 = botao(this, "BitBtn1", u"Confirmar"_s);
    BitBtn3 = botao(this, "BitBtn3", u"Voltar"_s);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn3);
    lay->addRow(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_FinalizaPend::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // At most 80 characters of observation.
    connect(mobservacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mobservacao->toPlainText();
        if (t.size() > 80) {
            mobservacao->setPlainText(t.left(80));
            mobservacao->moveCursor(QTextCursor::End);
        }
    });
}

void TF_FinalizaPend::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado)
        FormShow();
}

void TF_FinalizaPend::FormShow()
{
    m_mostrado = true;
    try {
        AgrupamentoDeVendas regras(m_contexto.DM().Conexao(), nullptr);
        cond->clear();
        cond->addItems(regras.Condicoes());
        cbtipo->clear();
        cbtipo->addItems(regras.TiposDePagamento());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    cond->setCurrentIndex(cond->count() > 0 ? 0 : -1);
    cbtipo->setCurrentIndex(cbtipo->count() > 0 ? 0 : -1);
    cond->setFocus();
}

void TF_FinalizaPend::BitBtn1Click()
{
    TF_AgruparVendas &a = m_agrupamento;
    if (a.edcli->text().trimmed().isEmpty())
        return;
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    NovaVendaAgrupada n;
    n.empresa = emp.CDEMP();
    n.cdcli = n.cliDosPedidos = a.edcli->text().trimmed().toInt();
    n.empcli = n.empcliDosPedidos = a.cdemp;
    n.cdfpg = codigoDaEntrada(cond->currentText());
    n.cdtpg = codigoDaEntrada(cbtipo->currentText());
    // The logged user's own salesperson records the sale, whoever was chosen.
    n.cdven = m_contexto.UsuarioAtual().CDVEN() > 0 ? m_contexto.UsuarioAtual().CDVEN() : cdven;
    n.observacao = mobservacao->toPlainText().left(80);
    n.totais = a.totais;
    n.codusu = m_contexto.UsuarioAtual().CDUSU();
    n.usuarioDoStatus = m_contexto.Sessao().usuario;
    n.hostname = NomeDoComputador().left(20);
    n.ip = IpLocal();
    n.portador = a.PortadorCliente;
    n.pedidos = a.marcados();
    n.itens = a.qitens;
    n.agora = m_contexto.Relogio().now();
    VendaAgrupada v;
    try {
        v = GravarVendaAgrupada(m_contexto.DM().Conexao(), n, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    m_nrven = v.nrven;
    // The printout after the commit: a printer that fails loses no sale.
    ImpressaoDoAgrupamento d;
    d.empresa = m_contexto.Sessao().empresa;
    d.nrven = v.nrven;
    d.cdcli = n.cdcli;
    d.nomeDoCliente = a.st_cli->text();
    d.condicao = cond->currentText();
    d.listaDePedidos = ListaDePedidos(n.pedidos);
    for (int r = 0; r < a.ck->count(); ++r)
        if (a.ck->item(r)->checkState() == Qt::Checked)
            d.linhasDosPedidos << a.ck->item(r)->text();
    d.itens = n.itens;
    d.subtotal = a.stitens->text();
    d.desconto = a.stdesc->text();
    d.total = a.sttot->text();
    try {
        m_contexto.Dialogos().Imprimir(LinhasDaImpressaoDoAgrupamento(d),
                                       u":: Venda Agrupada Nº %1"_s.arg(v.nrven));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    a.ck->clear();
    a.qitens.clear();
    a.totais = {};
    a.PageControl1->setCurrentIndex(0);
    accept();
}

} // namespace vx::sales
