/*
 * Builds the customer report, the buyer commission statement and the dialog that enters or changes
 * a commission entry, and registers the sales report screens by class name. The two report screens
 * gather their widgets into a filter with filtro() and hand it to a query; a caught Error is shown
 * to the user and ends the action. In the commission screen, Pesquisar() stores the result in
 * m_extrato and fills the grid in the same order, and atual() turns the grid's current row back
 * into an entry. Saving, changing and deleting act on that entry and then search again, so the
 * grid, the totals and the details follow the database.
 */
#include "sales/forms/TelasDosRelatoriosDeVendas.h"

#include "core/ui/TeclasDaTela.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"
#include "core/ui/ListaAoAbrir.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/TelasDosGraficosDeVendas.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/ItensDaVenda.h"
#include "sales/reports/ConsultasDeFaturamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;
namespace fat = relatorios::faturamento;

namespace {

using telas::Botao;
using telas::Nomeado;

// Keeps an unfilled box apart from a typed 0: " 12 " gives 12, while "", "12a" and a number too
// large for 64 bits give no value. The filters rely on this to leave a condition out.
std::optional<qint64> numero(const QLineEdit *e)
{
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

// ---- customer report ----

TF_ConsRelCli::TF_ConsRelCli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"TF_ConsRelCli"_s, u"Relatório de Clientes / Associados"_s);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    edConvenio = Nomeado<QLineEdit>(this, "edConvenio");
    lbConvenio = Nomeado<QLabel>(this, "lbConvenio");
    // The three lists are read again each time they drop down; the city and
    // salesperson lists then start from their blank entry.
    auto *cidades = Nomeado<ui::ListaAoAbrir>(this, "cbCidade");
    auto *vendedores = Nomeado<ui::ListaAoAbrir>(this, "cbVendedor");
    auto *bairros = Nomeado<ui::ListaAoAbrir>(this, "cbBairro");
    cidades->antes = [this] {
        telas::PreencherLista(cbCidade, m_contexto,
                              [](const ListasDasVendas &l) { return telas::ItensDosTextos(l.CidadesDosClientes()); });
        cbCidade->setCurrentIndex(0);
    };
    vendedores->antes = [this] {
        telas::PreencherVendedores(cbVendedor, m_contexto);
        cbVendedor->setCurrentIndex(0);
    };
    // The districts depend on the city, so the city is read when the list opens and not when this
    // callback is set. Unlike the other two callbacks, this one does not go back to the first
    // entry.
    bairros->antes = [this] {
        const QString cidade = cbCidade->currentText().trimmed();
        telas::PreencherLista(cbBairro, m_contexto, [&cidade](const ListasDasVendas &l) {
            return telas::ItensDosTextos(l.BairrosDosClientes(cidade));
        });
    };
    // The callbacks above reach the lists through these members, so they have to be set before a
    // list can drop down.
    cbCidade = cidades;
    cbVendedor = vendedores;
    cbBairro = bairros;
    edNomeIni = Nomeado<QLineEdit>(this, "edNomeIni");
    edNomeFim = Nomeado<QLineEdit>(this, "edNomeFim");
    edCodIni = Nomeado<QLineEdit>(this, "edCodIni");
    edCodFim = Nomeado<QLineEdit>(this, "edCodFim");
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    edMes = Nomeado<QLineEdit>(this, "edMes");
    edDia = Nomeado<QLineEdit>(this, "edDia");
    ckValidade = Nomeado<QCheckBox>(this, "ckValidade", QString());
    ckValidade->setToolTip(u"Por data de validade"_s);
    // The position in this list decides the place on the screen. An empty title still gets a
    // label, which keeps its field in line with the others.
    const QList<std::pair<QString, QWidget *>> campos{
        {u"CONVÊNIO"_s, edConvenio}, {QString(), lbConvenio},     {u"Cidade"_s, cbCidade},   {u"Vendedor"_s, cbVendedor},
        {u"Bairro"_s, cbBairro},     {u"Nome Inicial"_s, edNomeIni}, {u"Final"_s, edNomeFim}, {u"Cód Inicial"_s, edCodIni},
        {u"Final"_s, edCodFim},      {u"Cadastrado de:"_s, edDe},  {u"até"_s, edAte},       {QString(), ckValidade},
        {u"Mês Nasc"_s, edMes},      {u"Dia Nasc"_s, edDia}};
    // Four fields to a row, each with its title in the grid row above it. Field 5, "Nome Inicial",
    // has 5 / 4 = 1 and 5 % 4 = 1, so its title goes to row 2 and its box to row 3, both in column
    // 1.
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos[i].first, this), (i / 4) * 2, i % 4);
        g->addWidget(campos[i].second, (i / 4) * 2 + 1, i % 4);
    }
    auto *opcoes = new QHBoxLayout;
    raiz->addLayout(opcoes);
    ckLimite = Nomeado<QCheckBox>(this, "ckLimite", u"Somente com Limite de Crédito"_s);
    ckInativos = Nomeado<QCheckBox>(this, "ckInativos", u"Mostrar Inativos"_s);
    ckZebrado = Nomeado<QCheckBox>(this, "ckZebrado", u"Relatório Zebrado"_s);
    ckCpf = Nomeado<QCheckBox>(this, "ckCpf", u"CPF"_s);
    ckZebrado->setChecked(true);
    ckCpf->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{ckLimite, ckInativos, ckZebrado, ckCpf})
        opcoes->addWidget(w);
    // Creates the radio buttons of one group and stores each through the address of its member.
    // The group box is their parent, and Qt makes radio buttons exclusive among siblings, so
    // choosing a person type does not undo the customer type or the order.
    auto grupo = [this](const QString &titulo, std::initializer_list<std::pair<QRadioButton **, QString>> botoes) {
        auto *box = new QGroupBox(titulo, this);
        auto *h = new QHBoxLayout(box);
        for (const auto &[b, texto] : botoes) {
            *b = new QRadioButton(texto, box);
            h->addWidget(*b);
        }
        return box;
    };
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(grupo(u"Tipo de Cliente"_s, {{&rbTodos, u"Todos"_s}, {&rbNormal, u"Normal"_s}, {&rbAtacadista, u"Atacadista"_s}}));
    linha->addWidget(grupo(u" Pessoa "_s, {{&rbFisica, u"Física"_s}, {&rbJuridica, u"Jurídica"_s}, {&rbPessoaTodos, u"Todos"_s}}));
    linha->addWidget(grupo(u"Ordenar por"_s, {{&rbCodigo, u"Código"_s}, {&rbNome, u"Nome"_s}, {&rbBairro, u"Bairro"_s},
                                              {&rbDiaMes, u"Dia/Mês"_s}}));
    linha->addWidget(grupo(QString(), {{&rbResumido, u"Resumido"_s}, {&rbDetalhado, u"Detalhado"_s}}));
    // One button is chosen in each group from the start. The first three are also what filtro()
    // falls back to when no other button of the group is checked.
    rbTodos->setChecked(true);
    rbPessoaTodos->setChecked(true);
    rbNome->setChecked(true);
    rbResumido->setChecked(true);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btCidade = Botao(this, "btCidade", u"Cidade"_s);
    btCidade->setToolTip(u"Corrigir Informações da Cidade"_s);
    btVisualizar = Botao(this, "btVisualizar", u"Visualizar"_s);
    btExcel = Botao(this, "btExcel", u"Excel"_s);
    btFechar = Botao(this, "btFechar", u"Fechar"_s);
    botoes->addWidget(btCidade);
    botoes->addStretch();
    for (QPushButton *b : {btVisualizar, btExcel, btFechar})
        botoes->addWidget(b);
    using F = vx::FormatoDaColuna;
    // The field name serves as both key and title of the column. Two fields are shown as money and
    // two as long dates; a field not named here stays text, so a new amount or date in the report
    // needs its own case.
    QList<ColunaDaGrade> doRelatorio;
    for (const QString &c : CamposDoRelatorioDeClientes()) {
        F f = F::Texto;
        if (c == u"total" || c == u"lmtcredcli")
            f = F::Dinheiro;
        else if (c == u"ultped" || c == u"nasctocli")
            f = F::DataLonga;
        doRelatorio << ColunaDaGrade{c, c, f};
    }
    // The printed report and the Excel export have different columns and different queries, so
    // each keeps its own model and one does not disturb the rows of the other.
    qrel = telas::ModeloDoRelatorio(contexto, doRelatorio, this);
    qexp = telas::ModeloDoRelatorio(contexto, ColunasDaExportacao(), this);
    // Held as a replaceable function, so CorrigirCidade() can be given an answer without opening
    // the dialog.
    pergunta = [this](const QString &t, const QString &r) { return telas::PerguntarTexto(this, t, r); };

    // This order is not that of the layout: the day of birth comes before the month, and district
    // and convênio come last.
    ui::TeclasDaTela::de(this).enterAvanca(
        {cbCidade, cbVendedor, edNomeIni, edNomeFim, edCodIni, edCodFim, edDia, edMes, cbBairro, edConvenio});
    connect(btVisualizar, &QPushButton::clicked, this, &TF_ConsRelCli::Visualizar);
    connect(btExcel, &QPushButton::clicked, this, &TF_ConsRelCli::Excel);
    connect(btCidade, &QPushButton::clicked, this, &TF_ConsRelCli::CorrigirCidade);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // A district chosen under another city no longer filters.
    connect(cbCidade, &QComboBox::currentTextChanged, this, [this] {
        // Leaves just the blank entry, so no district is filtered until one is chosen again. The
        // districts of the new city are read the next time the list drops down.
        cbBairro->clear();
        cbBairro->addItem(QString());
    });
    // Runs when the box is left or Enter is pressed. An empty box, text that is not a number and a
    // code with no customer all clear the name. Visualizar() prints this label as the convênio, so
    // it has to follow the code.
    connect(edConvenio, &QLineEdit::editingFinished, this, [this] {
        const std::optional<qint64> c = numero(edConvenio);
        std::optional<DadosDoCliente> cliente;
        if (c)
            cliente = ListasDasVendas(m_contexto.DM().Conexao()).ClientePorCodigo(int(*c));
        lbConvenio->setText(cliente ? cliente->decli : QString());
    });
    const QDate hoje = contexto.Relogio().today();
    PorNaCaixa(edDe, hoje);
    PorNaCaixa(edAte, hoje);
    PreencherListas();
}

// Puts the three lists back to a single blank entry and reads nothing from the database; the
// contents come when a list is opened. It also drops the city, salesperson and district chosen for
// the filter, which is why a renamed city has to be picked again.
void TF_ConsRelCli::PreencherListas()
{
    for (QComboBox *lista : {cbCidade, cbVendedor, cbBairro}) {
        lista->clear();
        lista->addItem(QString());
    }
}

// Turns the screen into the filter shared by Visualizar() and Excel(), so both work on the same
// choice of customers.
FiltroDeClientes TF_ConsRelCli::filtro() const
{
    FiltroDeClientes f;
    f.convenio = numero(edConvenio);
    f.somenteComLimite = ckLimite->isChecked();
    f.cidade = cbCidade->currentText();
    f.bairro = cbBairro->currentText();
    // Index 0 is the blank entry and -1 means no selection; neither stands for a salesperson, so
    // the filter is then left without one.
    if (cbVendedor->currentIndex() > 0)
        f.vendedor = cbVendedor->currentData().toLongLong();
    f.nomeInicial = edNomeIni->text();
    f.nomeFinal = edNomeFim->text();
    f.codigoInicial = numero(edCodIni);
    f.codigoFinal = numero(edCodFim);
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.porValidade = ckValidade->isChecked();
    // Month and day are independent: with only the month filled in, the day keeps the filter's
    // default, and the other way round.
    if (const auto m = numero(edMes))
        f.mesNascimento = int(*m);
    if (const auto d = numero(edDia))
        f.diaNascimento = int(*d);
    f.mostrarInativos = ckInativos->isChecked();
    f.tipo = rbNormal->isChecked() ? FiltroDeClientes::Tipo::Normal
             : rbAtacadista->isChecked() ? FiltroDeClientes::Tipo::Atacadista : FiltroDeClientes::Tipo::Todos;
    f.pessoa = rbFisica->isChecked() ? FiltroDeClientes::Pessoa::Fisica
               : rbJuridica->isChecked() ? FiltroDeClientes::Pessoa::Juridica : FiltroDeClientes::Pessoa::Todas;
    f.ordem = rbCodigo->isChecked() ? FiltroDeClientes::Ordem::Codigo
              : rbBairro->isChecked() ? FiltroDeClientes::Ordem::Bairro
              : rbDiaMes->isChecked() ? FiltroDeClientes::Ordem::DiaMes : FiltroDeClientes::Ordem::Nome;
    return f;
}

// Prints in two steps: the query is loaded into qrel, then LerTudo() calls back and the report is
// made from the model's rows. A failure while loading returns before the second step, so no report
// is opened from it.
void TF_ConsRelCli::Visualizar()
{
    try {
        qrel->Carregar(ConsultaDeClientes(m_contexto.DM().Conexao(), filtro()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The layout choice and the header values are read inside the callback, so they are those on
    // the screen when the rows are ready, not those at the click.
    qrel->LerTudo([this] {
        const QList<QVariantMap> linhas = telas::LinhasDoModelo(*qrel);
        const QDateTime agora = m_contexto.Relogio().now();
        // The detailed form takes just the rows and the time of issue. The convênio, period, CPF
        // and striping options below belong to the summary and have no effect here.
        if (rbDetalhado->isChecked()) {
            telas::AbrirRelatorioNaHome(ImprimirFichasDeClientes(linhas, agora));
            return;
        }
        CabecalhoDeClientes c;
        // The name goes into the header only while the code box has text; otherwise the header
        // gets an empty convênio.
        c.convenio = edConvenio->text().trimmed().isEmpty() ? QString() : lbConvenio->text();
        c.de = edDe->text();
        c.ate = edAte->text();
        c.cpf = ckCpf->isChecked();
        c.zebrado = ckZebrado->isChecked();
        c.emissao = agora;
        telas::AbrirRelatorioNaHome(ImprimirClientesResumido(linhas, c));
    });
}

void TF_ConsRelCli::Excel()
{
    try {
        qexp->Carregar(ExportacaoDeClientes(m_contexto.DM().Conexao(), filtro()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The export needs the complete result, so it waits for LerTudo(). The list then names every
    // column of the model by index; with three columns it is 0, 1, 2.
    qexp->LerTudo([this] {
        QList<int> colunas;
        for (int i = 0; i < qexp->columnCount(); ++i)
            colunas << i;
        m_contexto.Dialogos().ExportarDados(*qexp, colunas);
    });
}

// Works on the city chosen in the list, so a blank choice is refused before the question is asked.
// Leaving the question without an answer ends quietly, with nothing renamed.
void TF_ConsRelCli::CorrigirCidade()
{
    const QString atual = cbCidade->currentText().trimmed();
    if (atual.isEmpty()) {
        MensagemOK(u"Escolha a cidade a corrigir."_s);
        return;
    }
    const std::optional<QString> nova = pergunta(u"Nova Cidade"_s, u"Cidade Atual: "_s + atual);
    if (!nova)
        return;
    try {
        RenomearCidade(m_contexto.DM().Conexao(), atual, *nova);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The lists may still hold the old name, so they are emptied once the rename has gone through.
    // After an error they keep their choice and the user can try again.
    PreencherListas();
}

// ---- buyer commissions ----

Tf_comcomp::Tf_comcomp(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"Tf_comcomp"_s, u"Comissão de Compradores"_s);
    auto *filtros = new QGridLayout;
    raiz->addLayout(filtros);
    edCliente = Nomeado<QLineEdit>(this, "edCliente");
    lbNome = Nomeado<QLabel>(this, "lbNome");
    cbEmpresa = Nomeado<QComboBox>(this, "cbEmpresa");
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    auto *indicadores = Nomeado<ui::ListaAoAbrir>(this, "cbIndicador");
    cbIndicador = indicadores;
    btOk = Botao(this, "btOk", u"OK"_s);
    btCliente = Botao(this, "btCliente", u"F2"_s);
    // The two lists run in parallel, a field and its title: the first pair is decli and "Nome",
    // the last cdcli and "Código". A column added to one needs its partner at the same place in
    // the other.
    m_clientes = new ConsultaNoF2(contexto, edCliente,
                                  {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s},
                                  {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}, u"t_cli"_s,
                                  u"cdcli"_s);
    const QList<std::pair<QString, QWidget *>> campos{{u"Cliente:"_s, edCliente}, {QString(), btCliente}, {QString(), lbNome},
                                                      {u"Empresa Cad:"_s, cbEmpresa}, {u"de:"_s, edDe},
                                                      {u"a"_s, edAte}, {u"Indicado Por:"_s, cbIndicador},
                                                      {QString(), btOk}};
    // One column per field, with the title in row 0 and the field in row 1. The F2 button, the
    // customer name and OK have empty titles.
    for (int i = 0; i < campos.size(); ++i) {
        filtros->addWidget(new QLabel(campos[i].first, this), 0, i);
        filtros->addWidget(campos[i].second, 1, i);
    }
    grade = new QTableWidget(0, 4, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Data"_s, u"Histórico"_s, u"Valor"_s, u"ST"_s});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grade, 1);
    auto *totais = new QHBoxLayout;
    raiz->addLayout(totais);
    // Each tuple carries the address of a member, its object name and its title, so the loop both
    // creates the label and sets the member. The amounts read 0,00 until the first search.
    for (auto [l, nome, titulo] : {std::tuple{&lbAnterior, "lbAnterior", u"Saldo Anterior"_s},
                                   std::tuple{&lbDebito, "lbDebito", u"Débito"_s},
                                   std::tuple{&lbCredito, "lbCredito", u"Crédito"_s},
                                   std::tuple{&lbPeriodo, "lbPeriodo", u"Saldo Período"_s},
                                   std::tuple{&lbAtual, "lbAtual", u"Saldo Atual"_s}}) {
        totais->addWidget(new QLabel(titulo, this));
        *l = Nomeado<QLabel>(this, nome, u"0,00"_s);
        totais->addWidget(*l);
    }
    auto *detalhes = new QGroupBox(u" Detalhes do Pedido "_s, this);
    auto *gd = new QGridLayout(detalhes);
    int col = 0;
    for (auto [l, nome, titulo] : {std::tuple{&lbPedido, "lbPedido", u"Nr. Pedido:"_s},
                                   std::tuple{&lbEmissao, "lbEmissao", u"Emissão:"_s},
                                   std::tuple{&lbVendedor, "lbVendedor", u"Vendedor:"_s},
                                   std::tuple{&lbTotal, "lbTotal", u"Vl. Total:"_s},
                                   std::tuple{&lbComissao, "lbComissao", u"Comissão:"_s}}) {
        gd->addWidget(new QLabel(titulo, detalhes), 0, col);
        *l = Nomeado<QLabel>(detalhes, nome);
        gd->addWidget(*l, 1, col++);
    }
    edPercentual = Nomeado<QLineEdit>(detalhes, "edPercentual");
    btSalvar = Botao(detalhes, "btSalvar", u"Salvar"_s);
    btCancelar = Botao(detalhes, "btCancelar", u"Cancelar"_s);
    // The five labels above leave col at 5, so the percentage and its title share column 5, Salvar
    // takes 6 and Cancelar 7.
    gd->addWidget(new QLabel(u" Alterar % Comissão (F4) "_s, detalhes), 0, col);
    gd->addWidget(edPercentual, 1, col++);
    gd->addWidget(btSalvar, 1, col++);
    gd->addWidget(btCancelar, 1, col);
    raiz->addWidget(detalhes);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btIncluir = Botao(this, "btIncluir", u"Incluir"_s);
    btAlterar = Botao(this, "btAlterar", u"Alterar"_s);
    btExcluir = Botao(this, "btExcluir", u"Excluir"_s);
    btExtrato = Botao(this, "btExtrato", u"Extrato"_s);
    btItens = Botao(this, "btItens", u"F5 - Itens"_s);
    btFechar = Botao(this, "btFechar", u"Fechar"_s);
    for (QPushButton *b : {btIncluir, btAlterar, btExcluir, btExtrato, btItens, btFechar})
        botoes->addWidget(b);

    // Three of the rights are settled once, here. Incluir stays off even for a user who has the
    // right, because it needs a search first; Pesquisar() checks its right and turns it on.
    const shell::DireitosDoUsuario &d = contexto.Direitos();
    btExcluir->setEnabled(d.possui(u"Comissão de Compradores - Excluir"));
    btAlterar->setEnabled(d.possui(u"Comissão de Compradores - Alterar"));
    btSalvar->setEnabled(d.possui(u"Comissão de Compradores - Salvar"));
    btIncluir->setEnabled(false);

    telas::PreencherLista(cbEmpresa, contexto, [](const ListasDasVendas &l) { return telas::ItensDosCodigos(l.Empresas()); });
    // Takes out the blank first entry. The company code is read below with currentData().toInt()
    // and no check, and an entry without data would count as company 0.
    cbEmpresa->removeItem(0);
    const QDate hoje = contexto.Relogio().today();
    // The period starts on the first day of the current month: opened on the 17th of May, it runs
    // from 01/05 to 17/05.
    PorNaCaixa(edDe, QDate(hoje.year(), hoje.month(), 1));
    PorNaCaixa(edAte, hoje);
    // The referrers of the period as it stands each time the list drops down.
    cbIndicador->addItem(QString());
    indicadores->antes = [this] {
        const QString atual = cbIndicador->currentText();
        // Clearing and refilling would otherwise announce several changes of selection while the
        // list is only being read again.
        const QSignalBlocker b(cbIndicador);
        cbIndicador->clear();
        cbIndicador->addItem(QString());
        try {
            cbIndicador->addItems(IndicadoresDoPeriodo(m_contexto.DM().Conexao(), DataDaCaixa(edDe), DataDaCaixa(edAte)));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // Keeps the referrer that was chosen if the new period still has it. If not, findText()
        // gives -1 and max() turns that into 0, the blank entry; the same happens when the query
        // failed.
        cbIndicador->setCurrentIndex(std::max(0, cbIndicador->findText(atual)));
    };
    // The code is looked up together with the company chosen in cbEmpresa. An empty or non-numeric
    // box just clears the name; a number that finds no customer also brings a message and puts the
    // focus back on the box.
    connect(edCliente, &QLineEdit::editingFinished, this, [this] {
        const std::optional<qint64> c = numero(edCliente);
        if (!c) {
            lbNome->clear();
            return;
        }
        const std::optional<DadosDoCliente> nome =
            ListasDasVendas(m_contexto.DM().Conexao()).Cliente(int(*c), cbEmpresa->currentData().toInt());
        if (!nome) {
            lbNome->clear();
            MensagemOK(u"Codigo Inválido!"_s);
            edCliente->setFocus();
            return;
        }
        lbNome->setText(nome->decli);
    });
    connect(btCliente, &QPushButton::clicked, this, [this] { m_clientes->Abrir(); });
    connect(btOk, &QPushButton::clicked, this, &Tf_comcomp::Pesquisar);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_comcomp::SalvarPercentual);
    // Cancelling is a new search: it fills the percentage again from the stored entry, which
    // discards what was typed.
    connect(btCancelar, &QPushButton::clicked, this, &Tf_comcomp::Pesquisar);
    connect(btIncluir, &QPushButton::clicked, this, &Tf_comcomp::Incluir);
    connect(btAlterar, &QPushButton::clicked, this, &Tf_comcomp::Alterar);
    connect(btExcluir, &QPushButton::clicked, this, &Tf_comcomp::Excluir);
    connect(btExtrato, &QPushButton::clicked, this, &Tf_comcomp::Extrato);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // An entry whose sale number is 0 does not come from a sale and has no items to show, so the
    // button then does nothing.
    connect(btItens, &QPushButton::clicked, this, [this] {
        const LancamentoDaComissao *l = atual();
        if (!l || !l->nrven)
            return;
        Tf_itensVen itens(m_contexto, {l->nrven, l->empven}, expedicao::QuantidadeDoItem::Solicitada, 0, 0, this);
        itens.setWindowTitle(u"Venda Nº "_s + QString::number(l->nrven));
        itens.exec();
    });
    // Moving through the grid keeps the details in step. The signal can also come while
    // Pesquisar() is rebuilding the rows, which atual() tolerates by checking its range.
    connect(grade, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    // The grid and the percentage box handle F4 and Enter themselves, so eventFilter() has to see
    // these keys before they do.
    grade->installEventFilter(this);
    edPercentual->installEventFilter(this);
    setTabOrder(edPercentual, btSalvar);
    setTabOrder(btSalvar, btCancelar);
    // A point typed in the percentage is its decimal comma: "2.5" is 2,5 %.
    ui::TeclasDaTela::de(this).decimal(edPercentual);
}

// Lets the percentage be changed from the keyboard: F4 in the grid goes to the box, and Enter
// there goes on to the buttons. Returning true ends the key there; anything else passes to
// QDialog.
bool Tf_comcomp::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (objeto == grade && tecla == Qt::Key_F4) {
            edPercentual->setFocus();
            // With the old percentage selected, the first digit typed replaces it.
            edPercentual->selectAll();
            return true;
        }
        // Qt reports Enter on the main keyboard as Key_Return and the one on the keypad as
        // Key_Enter. A user without the right to save has btSalvar disabled, and a disabled button
        // cannot take the focus, so it goes to btCancelar.
        if (objeto == edPercentual && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            (btSalvar->isEnabled() ? btSalvar : btCancelar)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

FiltroDaComissao Tf_comcomp::filtro() const
{
    FiltroDaComissao f;
    f.cliente = numero(edCliente);
    f.empresaDoCliente = cbEmpresa->currentData().toInt();
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    // A blank list leaves the referrer unset instead of giving it an empty code, and Pesquisar()
    // depends on that to see that none was chosen.
    if (!cbIndicador->currentText().trimmed().isEmpty())
        f.indicador = fat::CodigoDaEntrada(cbIndicador->currentText());
    return f;
}

// Replaces the statement and everything shown from it. The editing methods end here after a
// successful change, so it also serves as the refresh of the screen.
void Tf_comcomp::Pesquisar()
{
    const FiltroDaComissao f = filtro();
    // Either of the two is enough, and both may be given. With neither, the search would not be
    // limited to one customer or one referrer.
    if (!f.cliente && !f.indicador) {
        MensagemOK(u"É necessário informar o Cliente ou a pessoa que indicou!"_s);
        edCliente->setFocus();
        return;
    }
    // The query fills a local statement, and m_extrato is replaced only after it succeeds. If it
    // fails, the earlier entries and the grid stay together. The query uses the session passed to
    // the lambda, not the screen's own connection.
    ExtratoDaComissao extrato;
    if (!telas::ConsultarComProgresso(this, m_contexto.DM().Conexao().info(), u"Consultando as comissões…"_s,
                                      [&](Session &s) { extrato = ConsultarComissao(s, f); }))
        return;
    m_extrato = std::move(extrato);
    grade->setRowCount(0);
    // Grid row n has to be entry n of m_extrato, because atual() uses the row number as an index.
    // Sorting or hiding entries in the grid alone would make the buttons act on the wrong one.
    for (const LancamentoDaComissao &l : m_extrato.lancamentos) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        const QStringList textos{l.datalan.toString(u"dd/MM/yyyy"_s), l.histo, DinheiroExibido(l.valorcom), l.st};
        for (int c = 0; c < textos.size(); ++c) {
            // Only column 2, the amount, is aligned to the right. A debit is written in blue
            // across its whole row.
            auto *i = CelulaDaGrade(textos[c], c == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (l.st == u"D")
                i->setForeground(Qt::blue);
            grade->setItem(r, c, i);
        }
    }
    lbAnterior->setText(DinheiroExibido(m_extrato.anterior));
    lbDebito->setText(DinheiroExibido(m_extrato.debito));
    lbCredito->setText(DinheiroExibido(m_extrato.credito));
    lbPeriodo->setText(DinheiroExibido(m_extrato.periodo()));
    // This atual() belongs to the statement and gives its closing balance; the screen's own
    // atual() gives the selected entry.
    lbAtual->setText(DinheiroExibido(m_extrato.atual()));
    m_pesquisou = true;
    btIncluir->setEnabled(m_contexto.Direitos().possui(u"Comissão de Compradores - Incluir"));
    if (grade->rowCount() > 0)
        grade->setCurrentCell(0, 0);
    // An empty result selects no row, so the details are refreshed explicitly here and do not keep
    // showing an entry of the previous search.
    mostrarAtual();
    grade->setFocus();
}

// Gives a pointer into m_extrato, or null when no row is current: with three entries, rows 0 to 2
// are valid and -1 gives null. The next Pesquisar() replaces the list, so the pointer must not be
// kept past it.
const LancamentoDaComissao *Tf_comcomp::atual() const
{
    const int r = grade->currentRow();
    return r >= 0 && r < m_extrato.lancamentos.size() ? &m_extrato.lancamentos[r] : nullptr;
}

// Also overwrites the percentage box, so a value typed but not saved is lost when the row changes.
// Without an entry the fields are emptied, and a sale number of 0 is shown as blank.
void Tf_comcomp::mostrarAtual()
{
    const LancamentoDaComissao *l = atual();
    lbPedido->setText(l && l->nrven ? QString::number(l->nrven) : QString());
    lbEmissao->setText(l ? l->datalan.toString(u"dd/MM/yyyy"_s) : QString());
    lbVendedor->setText(l ? l->deven : QString());
    lbTotal->setText(l ? DinheiroExibido(l->totven) : QString());
    lbComissao->setText(l ? DinheiroExibido(l->valorcom) : QString());
    edPercentual->setText(l ? l->percom.toString(2) : QString());
}

void Tf_comcomp::SalvarPercentual()
{
    const LancamentoDaComissao *l = atual();
    if (!l)
        return;
    // The percentage applies only to credits from a commission; a debit is refused before its text
    // is even read.
    if (l->debito()) {
        MensagemOK(u"O valor do débito não pode ser alterado!"_s);
        edPercentual->clear();
        return;
    }
    const std::optional<Currency> p = Currency::parse(edPercentual->text().trimmed());
    if (!p) {
        MensagemOK(u"Informe o percentual da comissão."_s);
        return;
    }
    if (!MensagemSimNao(u"Deseja salvar as alterações?"_s))
        return;
    try {
        AlterarPercentual(m_contexto.DM().Conexao(), *l, *p, m_contexto.Sessao().usuario.trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The entry behind l goes away with this call, so l must not be used after it.
    Pesquisar();
}

// Opens the entry dialog for a new entry or for the selected one. The values from the screen are
// set first and, for a change, the entry's own identification, amount, text and status take their
// place. With no entry selected, a change does nothing.
void Tf_comcomp::abrirPagamento(bool inclusao)
{
    PagamentoDaComissao p;
    p.cdemp = m_contexto.EmpresaAtual().CDEMP();
    // A search by referrer alone leaves the customer box empty, and a new entry then carries
    // customer 0 with the referrer set below.
    p.cdcli = numero(edCliente).value_or(0);
    p.empcli = cbEmpresa->currentData().toInt();
    const FiltroDaComissao f = filtro();
    p.codindic = f.indicador;
    p.hoje = m_contexto.Relogio().now();
    p.usuario = m_contexto.Sessao().usuario.trimmed();
    p.vendedor = p.usuario;
    if (!inclusao) {
        const LancamentoDaComissao *l = atual();
        if (!l)
            return;
        // The code and company must be those of the stored entry, which may differ from the
        // company now in use and from the customer in the box.
        p.autocod = l->autocod;
        p.cdemp = l->cdemp;
        p.cdcli = l->cdcli;
        p.empcli = l->empcli;
        p.valor = l->valorcom;
        p.historico = l->histo;
        p.st = l->st;
    }
    // The dialog receives its own copy and does the writing itself. Accepted therefore means the
    // entry is already stored and the statement has to be read again.
    Tf_pgcomcomp d(m_contexto, p, this);
    if (d.exec() == QDialog::Accepted)
        Pesquisar();
}

void Tf_comcomp::Incluir()
{
    if (m_pesquisou)
        abrirPagamento(true);
}

void Tf_comcomp::Alterar()
{
    abrirPagamento(false);
}

// An entry is identified by its code together with its company. With no row selected, the test on
// l comes first and the question is not asked.
void Tf_comcomp::Excluir()
{
    const LancamentoDaComissao *l = atual();
    if (!l || !MensagemSimNao(u"Deseja excluir este Registro?"_s))
        return;
    try {
        ExcluirLancamento(m_contexto.DM().Conexao(), l->autocod, l->cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Pesquisar();
    MensagemOK(u"Dados Excluidos com Sucesso!"_s);
    m_clientes->Abrir();
}

// Prints the statement kept from the last search, with no new query; before any search it has no
// entries.
void Tf_comcomp::Extrato()
{
    const QString cliente = edCliente->text().trimmed() + u" - "_s + lbNome->text();
    const QString periodo = edDe->text() + u" - "_s + edAte->text();
    m_contexto.Dialogos().Visualizar(ImprimirExtratoDaComissao(m_extrato, cliente, periodo, m_contexto.Relogio().now()),
                                     u"Extrato de Bonificação"_s);
}

Tf_pgcomcomp::Tf_pgcomcomp(shell::IContextoDoMenu &contexto, PagamentoDaComissao pagamento, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_pagamento(std::move(pagamento))
{
    setObjectName(u"Tf_pgcomcomp"_s);
    setWindowTitle(u"Pagamento"_s);
    auto *g = new QGridLayout(this);
    edData = Nomeado<QLineEdit>(this, "edData", m_pagamento.hoje.toString(u"dd/MM/yyyy"_s));
    edData->setReadOnly(true);
    edHistorico = Nomeado<QLineEdit>(this, "edHistorico", m_pagamento.historico);
    edHistorico->setMaxLength(30);
    // A zero amount is shown as an empty box, so a new entry starts blank and Confirma() asks for
    // the amount instead of storing 0.
    edValor = Nomeado<QLineEdit>(this, "edValor", m_pagamento.valor.isZero() ? QString() : m_pagamento.valor.toString(2));
    edStatus = Nomeado<QLineEdit>(this, "edStatus", m_pagamento.st);
    edStatus->setMaxLength(1);
    edStatus->setPlaceholderText(u"D - Débito   ou  C - Crédito"_s);
    // Lower case is let in while typing; Confirma() turns it into upper case, which matters
    // because the grid compares the status with "D".
    edStatus->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[CDcd]"_s), edStatus));
    // textEdited comes only from the user's typing, so the setText() inside does not call this
    // again. setText() moves the cursor to the end, so its position is put back; otherwise a
    // letter typed in the middle would send the next one to the end.
    connect(edHistorico, &QLineEdit::textEdited, edHistorico, [this](const QString &t) {
        const int c = edHistorico->cursorPosition();
        edHistorico->setText(t.toUpper());
        edHistorico->setCursorPosition(c);
    });
    const QList<std::pair<QString, QWidget *>> campos{{u"Data:"_s, edData}, {u"Histórico:"_s, edHistorico},
                                                      {u"Valor:"_s, edValor}, {u"Status"_s, edStatus}};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos[i].first, this), i, 0);
        g->addWidget(campos[i].second, i, 1);
    }
    btConfirma = Botao(this, "btConfirma", u"Confirma"_s);
    btCancelar = Botao(this, "btCancelar", u"Cancelar"_s);
    g->addWidget(btConfirma, 4, 0);
    g->addWidget(btCancelar, 4, 1);
    ui::TeclasDaTela::de(this).enterAvanca({edHistorico, edValor, edStatus}).decimal(edValor);
    connect(btConfirma, &QPushButton::clicked, this, &Tf_pgcomcomp::Confirma);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Works on a copy of m_pagamento, so after a refused amount or a failed write the dialog stays
// open with its starting values intact and can be confirmed again.
void Tf_pgcomcomp::Confirma()
{
    PagamentoDaComissao p = m_pagamento;
    // The upper case is applied again because text placed by the constructor does not pass through
    // the typing handler.
    p.historico = edHistorico->text().trimmed().toUpper();
    const std::optional<Currency> valor = Currency::parse(edValor->text().trimmed());
    if (!valor) {
        MensagemOK(u"Informe o valor do lançamento."_s);
        edValor->setFocus();
        return;
    }
    p.valor = *valor;
    p.st = edStatus->text().trimmed().toUpper();
    try {
        // The entry is written first; its receipt only for an entry that exists.
        ConfirmarPagamento(m_contexto.DM().Conexao(), p, [this](const QStringList &recibo) {
            m_contexto.Dialogos().Imprimir(recibo);
        });
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only when the payment went through. The caller searches again on this result, so
    // closing with accept() after an error would look like a stored entry.
    accept();
}

// ---- registration ----

namespace {

// Registers a function that makes a new screen at every call. It fits classes built from the
// context and the parent alone; a screen with a further argument needs its own lambda.
template <typename Tela>
void registrar(shell::RegistroDeTelas &registry, const char *classe)
{
    registry.registrar(QString::fromLatin1(classe), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tela(c, dono);
    });
}

} // namespace

void setupRelatoriosDeVendasScreens(shell::RegistroDeTelas &registry)
{
    registrar<TF_ConsRelCli>(registry, "TF_ConsRelCli");
    registrar<Tf_comcomp>(registry, "Tf_comcomp");
    registrar<TF_Ranking>(registry, "TF_Ranking");
    registrar<TF_RelFatFor>(registry, "TF_RelFatFor");
    registrar<Tf_ConsDesb>(registry, "Tf_ConsDesb");
    registrar<Tfrmprodcliente>(registry, "Tfrmprodcliente");
    registrar<Tf_RankingCli>(registry, "Tf_RankingCli");
    registrar<TF_RelCliVend>(registry, "TF_RelCliVend");
    // The district and city reports share one class, and the flag in the constructor tells them
    // apart: false under this name, true under "Tfrmrelcidade".
    registry.registrar(u"TF_RelFatBai"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RelFatBai(c, false, dono);
    });
    registry.registrar(u"Tfrmrelcidade"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RelFatBai(c, true, dono);
    });
    // The chart screens are added to the same registry by their own function, so a caller of this
    // one gets them as well.
    setupGraficosDeVendasScreens(registry);
}

} // namespace vx::sales
