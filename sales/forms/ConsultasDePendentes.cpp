/*
 * Builds three screens, for orders still to be invoiced, issued receipts and items awaiting
 * delivery. A screen reads its rows with a query function of the relatorios namespace, keeps them
 * in a member list and copies them to its grid in the same order. Grid row N is therefore entry N
 * of the list, and invoicing and the details window find the chosen record by that position. The
 * two printouts are made from the stored list, while the spreadsheet takes the grid's model. The
 * orders and the deliveries load at the end of their constructors; the receipts wait for OK.
 */
#include "sales/forms/ConsultasDePendentes.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TF_FatPedido.h"
#include "sales/reports/ImpressosDosPendentes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {

// Appends one row to the grid, where a value's position in the list is its column, so callers must
// pass values in the order of the grid's headings. An invalid colour, which is the default, leaves
// the cell's own foreground alone. The grid takes ownership of the cells it is given.
void linha(QTableWidget *g, const QStringList &valores, const QColor &cor = {})
{
    // The row count before the insertion is the index of the new last row.
    const int l = g->rowCount();
    g->insertRow(l);
    for (int c = 0; c < valores.size(); ++c) {
        QTableWidgetItem *i = CelulaDaGrade(valores[c]);
        if (cor.isValid())
            i->setForeground(cor);
        g->setItem(l, c, i);
    }
}

QString codigo(const QLineEdit *e)
{
    return e->text().trimmed();
}

// Gives 0 for an empty box, for text that is not a whole number ("12a") and for one too large for
// an int. The result alone cannot tell "nothing typed" from "typed wrongly", which is why
// Consultar also looks at the text.
int numero(const QLineEdit *e)
{
    return codigo(e).toInt();
}

} // namespace

// Creates the grid and buttons first and loads the orders last, because Atualizar writes straight
// into the grid.
TF_PedNFat::TF_PedNFat(shell::IContextoDoMenu &contexto, QWidget *dono) : QWidget(dono), m_contexto(contexto)
{
    setObjectName(u"F_PedNFat"_s);
    setWindowTitle(u"Pedidos Pendentes"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    // These nine headings fix the order of the values in Atualizar, which also reaches the last
    // one, "Contas a Receber", by its index 8. A column added or moved here has to be changed
    // there too.
    grade = GradeDaExpedicao(this, "grade",
                             {u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Código"_s, u"Cliente"_s, u"Vendedor"_s, u"Valor"_s,
                              u"Condição Pagto"_s, u"Contas a Receber"_s});
    raiz->addWidget(grade);
    auto *legenda = new QHBoxLayout;
    raiz->addLayout(legenda);
    auto *aberto = new QLabel(u"Em aberto"_s, this);
    auto *efetivado = new QLabel(u"Efetivado"_s, this);
    // The same blue that Atualizar gives to rows whose status is "E"; the legend and the rows must
    // change together.
    efetivado->setStyleSheet(u"color: blue"_s);
    legenda->addWidget(aberto);
    legenda->addWidget(efetivado);
    legenda->addWidget(new QLabel(
        u"Estes pedidos são parcelados e no entanto não constam inclusos no controle de cheques ou no contas a receber"_s,
        this));
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btAtualizar = ui::controles::botao(this, "btAtualizar", u"&Atualizar"_s);
    btFaturar = ui::controles::botao(this, "btFaturar", u"Faturar"_s);
    btImprimir = ui::controles::botao(this, "btImprimir", u"Imprimir"_s);
    btSair = ui::controles::botao(this, "btSair", u"Sair"_s);
    for (QPushButton *b : {btAtualizar, btFaturar, btImprimir, btSair})
        botoes->addWidget(b);
    connect(btAtualizar, &QPushButton::clicked, this, &TF_PedNFat::Atualizar);
    connect(btFaturar, &QPushButton::clicked, this, &TF_PedNFat::Faturar);
    connect(btImprimir, &QPushButton::clicked, this, &TF_PedNFat::Imprimir);
    connect(btSair, &QPushButton::clicked, this, [this] { close(); });
    Atualizar();
}

void TF_PedNFat::showEvent(QShowEvent *e)
{
    // The right to invoice is read each time the list shows, the window
    // system's own showing (the main window brought back) included: it
    // touches nothing typed, and a right granted or taken away meanwhile
    // counts at once.
    btFaturar->setEnabled(m_contexto.ItemVisivel(u"FaturamentodoPedido1"_s));
    QWidget::showEvent(e);
}

// F5 is consumed here as a refresh. Any other key goes to QWidget, which ignores it and so lets it
// travel on to the parent.
void TF_PedNFat::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        Atualizar();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Reads the orders again and rebuilds the grid from them. List and grid are replaced together
// because Faturar uses the grid's row number as an index into m_pedidos; sorting or filtering the
// grid on its own would make it invoice another order.
void TF_PedNFat::Atualizar()
{
    // The query runs before the grid is emptied, so if it throws, the former list and its rows
    // both remain and still match.
    m_pedidos = PedidosNaoFaturados(m_contexto.DM().Conexao());
    grade->setRowCount(0);
    for (const PedidoNaoFaturado &p : m_pedidos) {
        // An order with status "E" is written in blue; for others the invalid QColor tells linha
        // to leave the colour as it is.
        linha(grade,
              {QString::number(p.cdemp), QString::number(p.nrven), p.emissao.toString(u"dd/MM/yy"_s),
               QString::number(p.cdcli), p.cliente, p.vendedor, p.total.toString(2), p.condicao, p.receber.toString(2)},
              p.status == u"E" ? QColor(Qt::blue) : QColor());
        QFont negrito = grade->font();
        negrito.setBold(true);
        // The row just appended is the last one, hence rowCount() - 1. Styling this cell after
        // linha lets its dark red replace the blue of an "E" row, so the receivables column looks
        // the same in all rows.
        QTableWidgetItem *receber = grade->item(grade->rowCount() - 1, 8);
        receber->setFont(negrito);
        receber->setForeground(QColor(0x80, 0, 0));
        receber->setBackground(QColor(0xEF, 0xEF, 0xEF));
    }
    // Done once after the loop, when the contents of the rows are there to be measured.
    grade->resizeColumnsToContents();
}

// Opens the invoicing on the selected order and waits for it to close, then loads the list again.
// The outcome of exec is not consulted, so the reload happens even when the user left without
// invoicing.
void TF_PedNFat::Faturar()
{
    const int l = grade->currentRow();
    // The row is -1 when nothing is selected. The button's state is tested as well because this
    // method is public and can be called without a click; that state carries the right read in
    // showEvent.
    if (!btFaturar->isEnabled() || l < 0 || l >= m_pedidos.size())
        return;
    try {
        auto f = shell::CriarTela<TF_FatPedido>(m_contexto, u"TF_FatPedido", m_contexto, this);
        // The order is loaded before exec, which blocks until the dialog closes. The row number is
        // used up here, since the reload afterwards may put another order at the same position.
        f->AbrirPedido(m_pedidos[l].nrven);
        f->exec();
    } catch (const Error &e) {
        // When opening fails, the message is shown and the list is left as it was, with the
        // selection in place.
        MensagemDoErro(e);
        return;
    }
    Atualizar();
}

// Prints the list from the last load without querying again, so the paper agrees with the grid.
// The printing time comes from the context's clock.
void TF_PedNFat::Imprimir()
{
    m_contexto.Dialogos().Visualizar(ImprimirPedidosNaoFaturados(m_pedidos, m_contexto.Relogio().now()));
}

// Only builds the form: no search runs here, so the grid stays empty until OK calls Pesquisar with
// the filters the user chose.
Tf_ConsRecibos::Tf_ConsRecibos(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_ConsRecibos"_s);
    setWindowTitle(u".:: Consulta de Recibos Emitidos"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QFormLayout;
    raiz->addLayout(filtros);
    edCliente = registers::CaixaDoCadastro(this, "edCliente", 60);
    edRecibo = registers::CaixaDoCadastro(this, "edRecibo", 10);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    filtros->addRow(u"Cliente"_s, edCliente);
    filtros->addRow(u"Recibo Nº"_s, edRecibo);
    filtros->addRow(u"De"_s, edDe);
    filtros->addRow(u"à"_s, edAte);
    auto *ordem = new QGroupBox(u"Ordem"_s, this);
    auto *o = new QHBoxLayout(ordem);
    rbEmissao = new QRadioButton(u"Emissão"_s, ordem);
    rbCliente = new QRadioButton(u"Cliente"_s, ordem);
    rbRecibo = new QRadioButton(u"Recibo"_s, ordem);
    rbEmissao->setObjectName(u"rbEmissao"_s);
    rbCliente->setObjectName(u"rbCliente"_s);
    rbRecibo->setObjectName(u"rbRecibo"_s);
    // The three buttons share the group box as parent, so Qt keeps them exclusive; checking one at
    // the start means that an order is selected from the beginning.
    rbEmissao->setChecked(true);
    for (QRadioButton *r : {rbEmissao, rbCliente, rbRecibo})
        o->addWidget(r);
    raiz->addWidget(ordem);
    // Pesquisar fills these nine columns by position, so the headings and its list of values must
    // keep the same order.
    grade = GradeDaExpedicao(this, "grade",
                             {u"Recibo"_s, u"Emissão"_s, u"Nome"_s, u"CNPJ - CPF"_s, u"Ref 01"_s, u"Ref 02"_s, u"Ref 03"_s,
                              u"Valor"_s, u"Usuário"_s});
    raiz->addWidget(grade);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btOk = ui::controles::botao(this, "btOk", u"OK"_s);
    btImprimir = ui::controles::botao(this, "btImprimir", u"Imprimir"_s);
    btFechar = ui::controles::botao(this, "btFechar", u"Fechar"_s);
    for (QPushButton *b : {btOk, btImprimir, btFechar})
        botoes->addWidget(b);
    ui::TeclasDaTela::de(this).enterAvanca({edCliente, edRecibo, edDe, edAte});
    connect(btOk, &QPushButton::clicked, this, &Tf_ConsRecibos::Pesquisar);
    connect(btImprimir, &QPushButton::clicked, this, &Tf_ConsRecibos::Imprimir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Gathers the fields into a filter, runs the query and refills the grid. The receipts remain in
// m_recibos for Imprimir.
void Tf_ConsRecibos::Pesquisar()
{
    FiltroDeRecibos f;
    f.cliente = edCliente->text();
    // An empty number box, or one holding something other than a number, arrives in the filter as
    // 0.
    f.recibo = numero(edRecibo);
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    // Emissão is the fallback: it is chosen whenever neither of the other two buttons is checked,
    // so the filter's order is set on every path.
    f.ordem = rbCliente->isChecked()   ? FiltroDeRecibos::Ordem::Cliente
              : rbRecibo->isChecked() ? FiltroDeRecibos::Ordem::Recibo
                                      : FiltroDeRecibos::Ordem::Emissao;
    // As in the orders' list, the query comes before the grid is cleared, and a failure leaves the
    // previous result on the screen.
    m_recibos = RecibosEmitidos(m_contexto.DM().Conexao(), f);
    grade->setRowCount(0);
    for (const ReciboEmitido &r : m_recibos)
        linha(grade, {QString::number(r.recno), r.data.toString(u"dd/MM/yyyy hh:mm"_s), r.decli, r.cnpjcpf, r.ref1,
                      r.ref2, r.ref3, r.valor.toString(2), r.cdusu});
}

// Prints what the last search found. Filters changed since then have no effect until OK is pressed
// again, and before the first search the list is empty.
void Tf_ConsRecibos::Imprimir()
{
    m_contexto.Dialogos().Visualizar(ImprimirRecibos(m_recibos, m_contexto.Relogio().now()));
}

// Builds the filter fields, the grid and the buttons, then sets the starting values and runs the
// first query. That order matters: Consultar reads the fields through filtro and writes to the
// grid and to the item count, so it has to come last.
TF_NaoEntregue::TF_NaoEntregue(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_NaoEntregue"_s);
    setWindowTitle(u"Relação de Itens com Entregas Pendentes"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QFormLayout;
    raiz->addLayout(filtros);
    const auto caixa = [this](const char *nome, int tamanho, bool maiusculas = false) {
        QLineEdit *e = registers::CaixaDoCadastro(this, nome, tamanho);
        if (maiusculas)
            registers::EmMaiusculas(e);
        return e;
    };
    cbemp3 = caixa("cbemp3", 5);
    cli = caixa("cli", 10);
    Edit2 = caixa("Edit2", 10);
    Edit1 = caixa("Edit1", 10);
    Edit4 = caixa("Edit4", 10);
    Edit3 = caixa("Edit3", 100, true);
    ini3 = CaixaDeData(this, "ini3");
    fin3 = CaixaDeData(this, "fin3");
    Edit8 = caixa("Edit8", 10);
    editfab = caixa("editfab", 100, true);
    auto *pagamentos = new ui::ListaAoAbrir(this);
    pagamentos->setObjectName(u"cbpgto"_s);
    // The hook runs when the list is about to open, so the payment types follow the dates typed by
    // then. Until that first opening the box holds just the blank entry added near the end of this
    // constructor.
    pagamentos->antes = [this] { preencherPagamentos(); };
    cbpgto = pagamentos;
    auto *tipos = new ui::ListaAoAbrir(this);
    tipos->setObjectName(u"cbtipo"_s);
    tipos->antes = [this] { preencherTipos(); };
    cbtipo = tipos;
    cbdep = new QComboBox(this);
    cbdep->setObjectName(u"cbdep"_s);
    // A code field with its "F2" button: the button and the key open the
    // same lookup, whose code comes back into the field.
    const auto comF2 = [this, &contexto](QLineEdit *campo, const char *botao, QStringList campos, QStringList titulos,
                                         const QString &tabela, const QString &retorno,
                                         QList<shell::FiltroDaConsulta> condicoes = {}) {
        auto *consulta = new ConsultaNoF2(contexto, campo, std::move(campos), std::move(titulos), tabela, retorno,
                                          std::move(condicoes));
        QPushButton *b = ui::controles::botao(this, botao, u"F2"_s);
        // Without focus of its own, the button leaves the cursor in the field when clicked and is
        // passed over by Tab.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, consulta, &ConsultaNoF2::Abrir);
        auto *l = new QHBoxLayout;
        l->addWidget(campo);
        l->addWidget(b);
        // Returns the row's layout and the button: the layout still has to be placed in the form
        // by the caller, and the button is kept in a member.
        return std::pair{l, b};
    };
    const auto [empresa, bE] = comF2(cbemp3, "btEmpresa", {u"deemp"_s, u"cdemp"_s}, {u"Empresa"_s, u"Código"_s},
                                     u"t_emp"_s, u"cdemp"_s);
    const auto [cliente, bC] = comF2(cli, "btCliente",
                                     {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s,
                                      u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s},
                                     {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                      u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s},
                                     u"t_cli"_s, u"cdcli"_s);
    const auto [vendedor, bV] = comF2(Edit2, "btVendedor", {u"deven"_s, u"cdven"_s}, {u"Vendedor"_s, u"Código"_s},
                                      u"t_vende"_s, u"cdven"_s);
    const auto [fornecedor, bF] = comF2(Edit1, "btFornecedor",
                                        {u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s,
                                         u"cnpj_cpffor"_s, u"cdfor"_s},
                                        {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                                         u"Código"_s},
                                        u"t_for"_s, u"cdfor"_s);
    const auto [produto, bP] = comF2(Edit4, "btProduto", {u"deitem"_s, u"cditem"_s}, {u"Descrição"_s, u"Código"_s},
                                     u"t_itens"_s, u"cditem"_s);
    // Unlike the other lookups, this one carries a condition, so that it offers the groups whose
    // "ativo" is "S".
    const auto [grupo, bG] = comF2(Edit8, "btGrupo", {u"degru"_s, u"cdgru"_s}, {u"Grupo"_s, u"Código"_s},
                                   u"t_gritens"_s, u"cdgru"_s,
                                   {shell::FiltroDaConsulta{u"ativo"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s}});
    btEmpresa = bE;
    btCliente = bC;
    btVendedor = bV;
    btFornecedor = bF;
    btProduto = bP;
    btGrupo = bG;
    // The description box joins the product's row, after the code and its F2 button, so both ways
    // of naming a product share one line.
    produto->addWidget(Edit3);
    filtros->addRow(u"Empresa"_s, empresa);
    filtros->addRow(u"Cliente"_s, cliente);
    filtros->addRow(u"Vendedor"_s, vendedor);
    filtros->addRow(u"Fornecedor"_s, fornecedor);
    filtros->addRow(u"Produto"_s, produto);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ini3);
    periodo->addWidget(new QLabel(u"até"_s, this));
    periodo->addWidget(fin3);
    filtros->addRow(u"Período"_s, periodo);
    filtros->addRow(u"Grupo:"_s, grupo);
    filtros->addRow(u"Fabricante"_s, editfab);
    filtros->addRow(u"Pgto"_s, cbpgto);
    filtros->addRow(u"Tipo:"_s, cbtipo);
    filtros->addRow(u"DEP.:"_s, cbdep);
    grade = GradeDaExpedicao(this, "grade", {u"Código"_s, u"Descrição"_s, u"Quantidade"_s, u"Fabricante"_s, u"Fornecedor"_s});
    raiz->addWidget(grade);
    lbItens = new QLabel(this);
    raiz->addWidget(lbItens);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtn5 = ui::controles::botao(this, "BitBtn5", u"OK"_s);
    BitBtn3 = ui::controles::botao(this, "BitBtn3", u"Detalhes"_s);
    BitBtn1 = ui::controles::botao(this, "BitBtn1", u"Excel"_s);
    BitBtn2 = ui::controles::botao(this, "BitBtn2", u"Fechar"_s);
    for (QPushButton *b : {BitBtn5, BitBtn3, BitBtn1, BitBtn2})
        botoes->addWidget(b);
    // The sequence follows the form from top to bottom; a field added to the form needs its place
    // here for Enter to pass through it.
    ui::TeclasDaTela::de(this).enterAvanca(
        {cbemp3, cli, Edit2, Edit1, Edit4, Edit3, ini3, fin3, Edit8, editfab, cbpgto, cbtipo, cbdep});
    connect(BitBtn5, &QPushButton::clicked, this, &TF_NaoEntregue::Consultar);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_NaoEntregue::Detalhes);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_NaoEntregue::Excel);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    const ListasDasVendas listas(contexto.DM().Conexao());
    // The blank first entries stand for "no choice". Payment and deposit carry the number 0 as
    // their data, which filtro reads; the type carries no data, because filtro works from its
    // text.
    cbpgto->addItem(QString(), 0);
    cbtipo->addItem(QString());
    cbdep->addItem(QString(), 0);
    for (const ItemDaLista &e : listas.ApelidosDasEmpresas())
        cbdep->addItem(TextoComCodigo(e, u"-"_s), e.codigo.toInt());
    // The current company and today's date in both ends of the period are set before the first
    // query, which is thus limited to them.
    cbemp3->setText(QString::number(contexto.EmpresaAtual().CDEMP()));
    PorNaCaixa(ini3, contexto.Relogio().today());
    PorNaCaixa(fin3, contexto.Relogio().today());
    Consultar();
}

// Turns the fields, as they stand at the moment of the call, into the filter of the queries.
// Consultar and Detalhes both go through here, so a new criterion added here reaches the item list
// and the orders of an item alike. It does not validate: a code that is not a number simply
// becomes 0, and Consultar checks the codes beforehand.
FiltroDePendentes TF_NaoEntregue::filtro() const
{
    FiltroDePendentes f;
    f.empresa = numero(cbemp3);
    f.cliente = numero(cli);
    f.vendedor = numero(Edit2);
    f.fornecedor = numero(Edit1);
    f.produto = numero(Edit4);
    f.grupo = numero(Edit8);
    f.descricao = Edit3->text();
    f.fabricante = editfab->text();
    f.de = DataDaCaixa(ini3);
    f.ate = DataDaCaixa(fin3);
    f.tipoPgto = cbpgto->currentData().toInt();
    f.tipo = LetraDoTipoDeEntrega(cbtipo->currentText());
    f.deposito = cbdep->currentData().toInt();
    // Comes from the configuration and not from the screen: true just when the setting, without
    // surrounding blanks, is "S".
    f.pelaSeparacao = m_contexto.ConfigAtual().ROMSEMNF().trimmed() == u"S";
    return f;
}

// Reloads the payment types of the typed period while trying to keep the user's choice.
void TF_NaoEntregue::preencherPagamentos()
{
    // Remembered before clear, which discards the entries together with the current selection.
    const int atual = cbpgto->currentData().toInt();
    QList<PagamentoDoPeriodo> tipos;
    try {
        // The query goes before clear, so after an error the old entries and the choice are still
        // there.
        tipos = PagamentosDoPeriodo(m_contexto.DM().Conexao(), DataDaCaixa(ini3), DataDaCaixa(fin3));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    cbpgto->clear();
    cbpgto->addItem(QString(), 0);
    for (const PagamentoDoPeriodo &t : tipos)
        cbpgto->addItem(u"%1 - %2"_s.arg(QString::number(t.cdtpg), t.detpg), t.cdtpg);
    // findData gives -1 when the former type does not occur in the new period, and the max turns
    // that into 0, the blank entry. With type 7 chosen and no 7 in the new list, the result is
    // max(0, -1) = 0 and the payment filter is off the old code.
    cbpgto->setCurrentIndex(std::max(0, cbpgto->findData(atual)));
}

// Works like preencherPagamentos, except that the choice is remembered and found again by its
// text, as these entries have no data.
void TF_NaoEntregue::preencherTipos()
{
    const QString atual = cbtipo->currentText();
    QStringList tipos;
    try {
        tipos = TiposDeEntregaDoPeriodo(m_contexto.DM().Conexao(), DataDaCaixa(ini3), DataDaCaixa(fin3));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    cbtipo->clear();
    cbtipo->addItem(QString());
    cbtipo->addItems(tipos);
    cbtipo->setCurrentIndex(std::max(0, cbtipo->findText(atual)));
}

// Checks the code fields, queries the pending items and shows them with their count. An invalid
// code stops it before the query, leaving the former list and grid untouched.
void TF_NaoEntregue::Consultar()
{
    // An empty field is accepted as no code. Text that is filled in must give a number above zero:
    // "abc" becomes 0 and is refused, and so are "0" and "-3". The first field at fault gets the
    // focus and ends the check.
    for (QLineEdit *e : {cbemp3, cli, Edit2, Edit1, Edit4, Edit8})
        if (!codigo(e).isEmpty() && numero(e) <= 0) {
            MensagemOK(u"\nInforme somente números!"_s);
            e->setFocus();
            return;
        }
    m_itens = ItensComEntregaPendente(m_contexto.DM().Conexao(), filtro());
    grade->setRowCount(0);
    for (const ItemPendente &i : m_itens)
        linha(grade, {QString::number(i.cditem), i.deitem, i.qtde.toString(2), i.fabricante, i.fornecedor});
    // The count shows with two decimals, as the list has always shown it.
    lbItens->setText(u"Itens: "_s + Currency::fromInt(m_itens.size()).toString(2));
}

// Shows the orders behind the selected item. The item comes from the last query, but the filter is
// built again from the fields, so the orders follow what the fields say now.
void TF_NaoEntregue::Detalhes()
{
    const int l = grade->currentRow();
    if (l < 0 || l >= m_itens.size()) {
        MensagemOK(u"Escolha Um Item!"_s);
        return;
    }
    const int cditem = m_itens[l].cditem;
    // The window is built at the first use and kept for later ones. Being a child of this dialog,
    // it is destroyed along with it.
    if (!detalhes) {
        detalhes = new QDialog(this);
        detalhes->setObjectName(u"f_DetNaoEntr"_s);
        auto *v = new QVBoxLayout(detalhes);
        gradeDetalhes = GradeDaExpedicao(detalhes, "gradeDetalhes",
                                         {u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Codigo"_s, u"Cliente"_s, u"Tipo"_s,
                                          u"Qtde"_s});
        v->addWidget(gradeDetalhes);
        QPushButton *fechar = ui::controles::botao(detalhes, "btFechar", u"Fechar"_s);
        v->addWidget(fechar);
        connect(fechar, &QPushButton::clicked, detalhes, &QDialog::accept);
    }
    // The window is reused, so the orders of the item seen before must be removed first.
    gradeDetalhes->setRowCount(0);
    // Company and customer codes are filled with zeros to three and five digits: company 7 shows
    // as 007 and customer 123 as 00123. Longer codes are shown whole.
    for (const PedidoPendente &p : PedidosDoItemPendente(m_contexto.DM().Conexao(), filtro(), cditem))
        linha(gradeDetalhes, {u"%1"_s.arg(p.cdemp, 3, 10, QLatin1Char('0')), QString::number(p.nrven),
                              p.emissao.toString(u"dd/MM/yyyy"_s), u"%1"_s.arg(p.cdcli, 5, 10, QLatin1Char('0')),
                              p.cliente, p.tpent, p.qtde.toString(2)});
    detalhes->setWindowTitle(u"Pedidos com entregas pendentes para o item: "_s + QString::number(cditem));
    detalhes->exec();
}

// The numbers are the positions of the grid's five columns; a column added to the grid is exported
// only if its index is added here.
void TF_NaoEntregue::Excel()
{
    m_contexto.Dialogos().ExportarDados(*grade->model(), {0, 1, 2, 3, 4});
}

} // namespace vx::sales
