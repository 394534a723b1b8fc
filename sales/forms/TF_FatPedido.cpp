/*
 * Turns an order into receivable titles: it loads the order, proposes instalments in an editable
 * grid and saves what that grid holds. CarregarPedido fills m_pedido and m_titulos,
 * ParcelasDaCondicao or ParcelasPorPlano fills gradeParcelas, and Confirmar reads the grid back
 * through parcelasDaGrade. An empty m_pedido means no order is loaded, and the steps that depend
 * on one stop there. Each row of gradeTitulos stands for the entry of m_titulos at the same index,
 * so the two have to change together.
 */
#include "sales/forms/TF_FatPedido.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// The values are the column positions of gradeParcelas, in the order of the headers given in the
// constructor; a column added or moved there has to change here too, or the amounts are read from
// the wrong cells.
enum ColunaDaParcela { PTitulo, PSeq, PEmissao, PValor, PVencto, PJuros, PMulta, PNosso };
// Positions in gradeTitulos. TNota is the column that can be typed in, and the cellChanged handler
// saves edits of that column alone.
enum ColunaDoTitulo { TTitulo, TSeq, TNota };

QLineEdit *leitura(QWidget *dono, const char *nome)
{
    QLineEdit *e = registers::CaixaDoCadastro(dono, nome, 0);
    e->setReadOnly(true);
    return e;
}

// setFlags replaces Qt's default flags: the cell can be selected and typed in, but no longer
// dragged or dropped on.
QTableWidgetItem *editavel(const QString &texto)
{
    auto *c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return c;
}

// Gives an empty optional when the text does not read, and zero when it is blank, so callers can
// tell a wrong amount from one left out.
std::optional<Currency> lerValor(QString texto)
{
    texto = texto.trimmed();
    // Points are taken as thousands separators: "1.234,56" goes to the parser as "1234,56". A
    // decimal point would vanish as well, "12.5" becoming 125, which is why the constructor has
    // typed points turned into commas.
    texto.remove(u'.');
    if (texto.isEmpty())
        return Currency();
    return Currency::parse(texto);
}

QDate lerData(const QString &texto)
{
    const QString t = texto.trimmed();
    // Qt reads a two-digit year as 19yy, so years before 1950 move up a century: "05/03/24" is
    // read as 1924 and becomes 2024, while "05/03/75" stays 1975. The two-digit form thus covers
    // 1950 to 2049.
    QDate d = QDate::fromString(t, u"dd/MM/yy"_s);
    if (d.isValid() && d.year() < 1950)
        d = d.addYears(100);
    // A year typed with four digits does not fit the first format and is read here; text that fits
    // neither gives an invalid date, which parcelasDaGrade refuses.
    return d.isValid() ? d : QDate::fromString(t, u"dd/MM/yyyy"_s);
}

} // namespace

TF_FatPedido::TF_FatPedido(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_FatPedido"_s);
    setWindowTitle(u"Faturamento de Pedidos"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);

    auto *linhaPedido = new QHBoxLayout;
    raiz->addLayout(linhaPedido);
    edit1 = registers::CaixaDoCadastro(this, "edit1", 10);
    btOk = new QPushButton(u"Ok"_s, this);
    btOk->setObjectName(u"btOk"_s);
    btF2 = new QPushButton(u"F2"_s, this);
    btF2->setObjectName(u"btF2"_s);
    btF2->setToolTip(u"Trocar de cliente"_s);
    linhaPedido->addWidget(new QLabel(u"Pedido"_s, this));
    linhaPedido->addWidget(edit1);
    linhaPedido->addWidget(btOk);
    linhaPedido->addWidget(btF2);

    // The order's figures and the invoicing side by side, so the window
    // fits a 768-pixel screen with both grids.
    auto *lados = new QHBoxLayout;
    raiz->addLayout(lados);
    auto *cab = new QFormLayout;
    lados->addLayout(cab, 1);
    edEmissao = leitura(this, "edEmissao");
    edCliente = leitura(this, "edCliente");
    edPgto = leitura(this, "edPgto");
    edPedidoCompra = leitura(this, "edPedidoCompra");
    edPeso = leitura(this, "edPeso");
    edTotal = leitura(this, "edTotal");
    edUsuario = leitura(this, "edUsuario");
    edFaturado = leitura(this, "edFaturado");
    cab->addRow(u"Emissão"_s, edEmissao);
    cab->addRow(u"Cliente"_s, edCliente);
    cab->addRow(u"Pgto"_s, edPgto);
    cab->addRow(u"Pedido Compra"_s, edPedidoCompra);
    cab->addRow(u"Peso Kg"_s, edPeso);
    cab->addRow(u"Total da Venda"_s, edTotal);
    cab->addRow(u"Usuário"_s, edUsuario);
    cab->addRow(u"Total Faturado"_s, edFaturado);

    gradeTitulos = GradeDaExpedicao(this, "gradeTitulos",
                                    {u"Título"_s, u"Seq"_s, u"Nota"_s, u"Emissão"_s, u"Valor"_s, u"Vencto"_s,
                                     u"Nosso Nº"_s, u"O.F"_s, u"Banco"_s, u"ST"_s});
    gradeTitulos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    auto *grupo = new QGroupBox(u"Faturamento"_s, this);
    lados->addWidget(grupo, 1);
    raiz->addWidget(gradeTitulos);
    auto *fat = new QFormLayout(grupo);
    cbCondicao = new QComboBox(grupo);
    cbCondicao->setObjectName(u"cbCondicao"_s);
    cbPortador = new QComboBox(grupo);
    cbPortador->setObjectName(u"cbPortador"_s);
    edFaturar = registers::CaixaDoCadastro(grupo, "edFaturar", 20);
    edNota = registers::CaixaDoCadastro(grupo, "edNota", 10);
    edOF = registers::CaixaDoCadastro(grupo, "edOF", 0);
    // With a mask, text() keeps the "/" even when nothing was typed, so a blank box does not read
    // as an empty string; OFExit allows for that.
    edOF->setInputMask(u"9999/9999;_"_s);
    btF4 = new QPushButton(u"F4"_s, grupo);
    btF4->setObjectName(u"btF4"_s);
    btF4->setToolTip(u"Mostrar Parcelas"_s);
    spParcelas = new QSpinBox(grupo);
    spParcelas->setObjectName(u"spParcelas"_s);
    spParcelas->setRange(1, 64);
    spIntervalo = new QSpinBox(grupo);
    spIntervalo->setObjectName(u"spIntervalo"_s);
    spIntervalo->setRange(0, 64);
    edPrimeiroVenc = CaixaDeData(grupo, "edPrimeiroVenc");
    btPlano = new QPushButton(u"OK"_s, grupo);
    btPlano->setObjectName(u"btPlano"_s);
    auto *linhaOF = new QHBoxLayout;
    linhaOF->addWidget(edOF);
    linhaOF->addWidget(btF4);
    fat->addRow(u"Condição"_s, cbCondicao);
    fat->addRow(u"Portador"_s, cbPortador);
    fat->addRow(u"Valor Faturar"_s, edFaturar);
    fat->addRow(u"Nota Fiscal"_s, edNota);
    fat->addRow(u"O.F"_s, linhaOF);
    fat->addRow(u"Nº de Parcelas"_s, spParcelas);
    fat->addRow(u"Intervalo de dias"_s, spIntervalo);
    fat->addRow(u"Primeiro Vencimento"_s, edPrimeiroVenc);
    fat->addRow(QString(), btPlano);

    gradeParcelas = GradeDaExpedicao(this, "gradeParcelas",
                                     {u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Valor"_s, u"Vencto"_s, u"Jur dia%"_s,
                                      u"Multa%"_s, u"Nosso Nº"_s});
    gradeParcelas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    raiz->addWidget(gradeParcelas);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btConfirmar = new QPushButton(u"Confirmar"_s, this);
    btConfirmar->setObjectName(u"btConfirmar"_s);
    btSair = new QPushButton(u"Sair"_s, this);
    btSair->setObjectName(u"btSair"_s);
    // In a QDialog, Enter presses an auto-default button. Switching that off on all six keeps
    // Enter in a field from loading or confirming by accident, and leaves the key to the advance
    // set up below.
    for (QPushButton *b : {btOk, btF2, btF4, btPlano, btConfirmar, btSair})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btSair);

    // A point typed in an amount or a percentage is its decimal comma.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edit1, btOk, cbCondicao, cbPortador, edFaturar, edNota, edOF, spParcelas, spIntervalo, edPrimeiroVenc,
                      btPlano})
        .decimal(edFaturar)
        .colunasDecimais(gradeParcelas, {PValor, PJuros, PMulta});

    Session &s = contexto.DM().Conexao();
    // The condition's code travels as the item's data, as an int; CarregarPedido finds the order's
    // condition by it and the instalment methods read it back. The bank combo holds names only, so
    // its text is what gets saved.
    for (const ItemDaLista &c : ListasDasVendas(s).Condicoes())
        cbCondicao->addItem(TextoComCodigo(c), c.codigo.toInt());
    cbPortador->addItems(NomesDosBancos(s));

    connect(btOk, &QPushButton::clicked, this, &TF_FatPedido::CarregarPedido);
    connect(edit1, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again when the focus leaves. Reloading would wipe
        // instalments edited by hand, so with order 120 loaded, leaving "120" does nothing and
        // "121" loads. The "Ok" button reloads in either case.
        if (!m_pedido || m_pedido->nrven != edit1->text().trimmed().toLongLong())
            CarregarPedido();
    });
    // The value typed shows as money once left; what does not read stays
    // for the message of the step that reads it.
    connect(edFaturar, &QLineEdit::editingFinished, this, [this] {
        // A blank box stays blank instead of turning into a zero, although lerValor reads it as
        // one.
        if (const std::optional<Currency> v = lerValor(edFaturar->text()); v && !edFaturar->text().trimmed().isEmpty())
            edFaturar->setText(v->toString(2));
    });
    connect(btF2, &QPushButton::clicked, this, &TF_FatPedido::TrocarCliente);
    connect(btF4, &QPushButton::clicked, this, &TF_FatPedido::PesquisarOF);
    connect(edOF, &QLineEdit::editingFinished, this, &TF_FatPedido::OFExit);
    edOF->installEventFilter(this);
    // activated fires when the user picks an item, not on setCurrentIndex, so selecting the
    // order's condition in CarregarPedido does not build the instalments a second time.
    connect(cbCondicao, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ParcelasDaCondicao(); });
    cbCondicao->installEventFilter(this);
    connect(btPlano, &QPushButton::clicked, this, &TF_FatPedido::ParcelasPorPlano);
    connect(edPrimeiroVenc, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box blank or half typed keeps the instalments already shown; the "OK" button
        // is the way to build them without a first date.
        if (DataDaCaixa(edPrimeiroVenc).isValid())
            ParcelasPorPlano();
    });
    connect(btConfirmar, &QPushButton::clicked, this, &TF_FatPedido::Confirmar);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(gradeTitulos, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        // cellChanged also fires when code fills the grid. Without m_mostrando, showing the titles
        // would write each invoice number straight back to the database.
        if (coluna == TNota && !m_mostrando)
            NotaDoTituloEditada(linha);
    });
    // Comes last because it works on the fields and grids created above.
    limpar();
}

void TF_FatPedido::AbrirPedido(qint64 nrven)
{
    // Confirmar looks at this value to close the dialog after one order instead of getting ready
    // for the next.
    Tag = 1;
    edit1->setText(QString::number(nrven));
    // setText does not emit editingFinished, so the load has to be called here.
    CarregarPedido();
    edFaturar->setFocus();
}

void TF_FatPedido::limpar()
{
    // The order number, the combos and the instalment plan are left alone: CarregarPedido calls
    // this while edit1 still shows the number being loaded, and Confirmar resets the rest itself.
    m_pedido.reset();
    m_titulos.clear();
    for (QLineEdit *e : {edEmissao, edCliente, edPgto, edPedidoCompra, edPeso, edTotal, edUsuario, edFaturado, edFaturar,
                         edNota})
        e->clear();
    edOF->clear();
    gradeTitulos->setRowCount(0);
    gradeParcelas->setRowCount(0);
}

void TF_FatPedido::CarregarPedido()
{
    const qint64 n = edit1->text().trimmed().toLongLong();
    if (edit1->text().trimmed().isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    // Clearing before the read means that a failed load leaves no figures of the previous order on
    // screen, and m_pedido stays empty, so Confirmar refuses.
    limpar();
    try {
        m_pedido = LerPedidoParaFaturar(s, n, m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The titles of that number still show, for whoever looks for them.
        m_titulos = TitulosDoPedido(s, n, m_contexto.EmpresaAtual().CDEMP());
        mostrarTitulos();
        edit1->setFocus();
        return;
    }
    const PedidoParaFaturar &p = *m_pedido;
    edEmissao->setText(p.emissao.toString(u"dd/MM/yyyy hh:mm"_s));
    edCliente->setText(p.cliente);
    edPgto->setText(p.condicao);
    edPedidoCompra->setText(p.pedidoCompra);
    edPeso->setText(p.peso.toString(2));
    edTotal->setText(p.total.toString(2));
    edUsuario->setText(p.usuario);
    edFaturado->setText(p.jaFaturado.toString(2));
    // What is still to be invoiced is the amount proposed. It has to be in the box before
    // ParcelasDaCondicao runs at the end, since the instalments are split from this text.
    edFaturar->setText(p.restante().toString(2));
    // findData gives -1 when the order's condition is not in the list; the combo then keeps its
    // choice, and the instalments follow that one.
    const int condicao = cbCondicao->findData(p.cdfpg);
    if (condicao >= 0)
        cbCondicao->setCurrentIndex(condicao);
    m_titulos = TitulosDoPedido(s, p.nrven, p.cdemp);
    mostrarTitulos();
    ParcelasDaCondicao();
}

void TF_FatPedido::mostrarTitulos()
{
    m_mostrando = true;
    gradeTitulos->setRowCount(0);
    for (const TituloDoPedido &t : m_titulos) {
        const int l = gradeTitulos->rowCount();
        gradeTitulos->insertRow(l);
        // The values follow the order of the grid's headers, and the rows follow m_titulos.
        // NotaDoTituloEditada uses the row number as an index into that list, so sorting the grid
        // alone would save the number on another title.
        const QStringList valores{QString::number(t.nrtit),         QString::number(t.seqtit),
                                  t.numnf,                          t.dtreg.toString(u"dd/MM/yy"_s),
                                  t.valtit.toString(2),             t.ventit.toString(u"dd/MM/yy"_s),
                                  t.nossonum,                       t.numof,
                                  t.codpor,                         t.statit};
        for (int c = 0; c < valores.size(); ++c)
            gradeTitulos->setItem(l, c, c == TNota ? editavel(valores[c]) : CelulaDaGrade(valores[c]));
    }
    m_mostrando = false;
}

// Replaces all rows, including values typed by hand. m_pedido is read without a check, so a caller
// has to make sure an order is loaded, as both instalment methods do.
void TF_FatPedido::mostrarParcelas(const QList<ParcelaDoFaturamento> &parcelas)
{
    gradeParcelas->setRowCount(0);
    for (const ParcelaDoFaturamento &p : parcelas) {
        const int l = gradeParcelas->rowCount();
        gradeParcelas->insertRow(l);
        gradeParcelas->setItem(l, PTitulo, CelulaDaGrade(QString::number(m_pedido->nrven)));
        gradeParcelas->setItem(l, PSeq, CelulaDaGrade(QString::number(p.seq)));
        gradeParcelas->setItem(l, PEmissao, CelulaDaGrade(p.emissao.toString(u"dd/MM/yy"_s)));
        gradeParcelas->setItem(l, PValor, editavel(p.valor.toString(2)));
        // Shown with a two-digit year, the form lerData expects first when the row is read back.
        gradeParcelas->setItem(l, PVencto, editavel(p.vencimento.toString(u"dd/MM/yy"_s)));
        gradeParcelas->setItem(l, PJuros, editavel(p.jurdia.toString(4, false)));
        gradeParcelas->setItem(l, PMulta, editavel(p.multa.toString(4, false)));
        gradeParcelas->setItem(l, PNosso, editavel(p.nossonum));
    }
}

// Throws Error when the text does not read, so callers need a try around it; a blank box counts as
// zero.
Currency TF_FatPedido::valorAFaturar() const
{
    const std::optional<Currency> v = lerValor(edFaturar->text());
    if (!v)
        throw Error(u"Valor a faturar inválido: %1"_s.arg(edFaturar->text()));
    return *v;
}

void TF_FatPedido::ParcelasDaCondicao()
{
    if (!m_pedido)
        return;
    try {
        const Currency valor = valorAFaturar();
        const CondicaoDePagamento c = LerCondicao(m_contexto.DM().Conexao(), cbCondicao->currentData().toInt());
        const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
        // The qualifier is needed: inside the class the plain name finds this method and hides the
        // free function that does the calculation.
        mostrarParcelas(expedicao::ParcelasDaCondicao(c, valor, m_pedido->emissao, m_contexto.Relogio().today(),
                                                      sessao.jurosemp, sessao.multaemp));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// With a first due date, the instalments come from the number and interval in the spin boxes and
// the session's rates. Without one, the selected condition is used as in ParcelasDaCondicao, but
// counted from the order's emission instead of today and with the company's own rates.
void TF_FatPedido::ParcelasPorPlano()
{
    if (!m_pedido)
        return;
    try {
        const Currency valor = valorAFaturar();
        const QDate primeiro = DataDaCaixa(edPrimeiroVenc);
        if (!primeiro.isValid()) {
            // Without a first due date the condition's days count from the emission.
            const CondicaoDePagamento c = LerCondicao(m_contexto.DM().Conexao(), cbCondicao->currentData().toInt());
            const TT_EMP &emp = m_contexto.EmpresaAtual();
            mostrarParcelas(expedicao::ParcelasDaCondicao(c, valor, m_pedido->emissao, m_pedido->emissao.date(),
                                                          emp.JURDIA(), emp.MULAPV()));
            return;
        }
        const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
        mostrarParcelas(expedicao::ParcelasPorPlano(valor, spParcelas->value(), primeiro, spIntervalo->value(),
                                                    m_pedido->emissao, sessao.jurosemp, sessao.multaemp));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// One bad row throws and no partial list comes out, so Confirmar saves either the whole grid or
// nothing. An empty grid gives an empty list.
QList<ParcelaDoFaturamento> TF_FatPedido::parcelasDaGrade() const
{
    QList<ParcelaDoFaturamento> r;
    for (int l = 0; l < gradeParcelas->rowCount(); ++l) {
        // A missing cell reads as blank text: zero for an amount or a rate, but an error for the
        // due date.
        const auto texto = [&](int c) { return gradeParcelas->item(l, c) ? gradeParcelas->item(l, c)->text() : QString(); };
        ParcelaDoFaturamento p;
        p.seq = texto(PSeq).toInt();
        // Taken from the order, because the cell shows only the day and would lose the time of the
        // emission.
        p.emissao = m_pedido->emissao;
        const auto valor = lerValor(texto(PValor));
        const auto juros = lerValor(texto(PJuros));
        const auto multa = lerValor(texto(PMulta));
        p.vencimento = lerData(texto(PVencto));
        if (!valor || !juros || !multa || !p.vencimento.isValid())
            throw Error(u"A parcela %1 tem valor, vencimento, juros ou multa inválidos."_s.arg(p.seq));
        p.valor = *valor;
        p.jurdia = *juros;
        p.multa = *multa;
        p.nossonum = texto(PNosso);
        r << p;
    }
    return r;
}

void TF_FatPedido::TrocarCliente()
{
    if (!m_pedido)
        return;
    shell::PedidoDeConsulta c;
    // Fields and titles pair up by position, eleven of each. The customer's code is also the
    // return field, which is why the answer can be read as a number below.
    c.campos = {u"decli"_s,  u"fantcli"_s,     u"endcli"_s,     u"baicli"_s,  u"cidcli"_s, u"estcli"_s,
                u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s};
    c.titulos = {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                 u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s};
    c.tabela = u"t_cli"_s;
    c.campoRetorno = u"cdcli"_s;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(c);
        if (!r.escolhido())
            return;
        Session &s = m_contexto.DM().Conexao();
        // The customer's own company goes with the customer.
        const std::optional<DadosDoCliente> cliente = ListasDasVendas(s).ClientePorCodigo(r.valor.toInt());
        TrocarClienteDoPedido(s, m_pedido->nrven, m_pedido->cdemp, r.valor.toInt(), cliente ? cliente->cdemp : 0,
                              m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The change was made in the database, so the order is read again to show it; the instalments
    // are rebuilt along the way.
    CarregarPedido();
}

void TF_FatPedido::PesquisarOF()
{
    shell::PedidoDeConsulta c;
    c.campos = {u"decli"_s, u"numof"_s};
    c.titulos = {u"Nome"_s, u"Nº OF"_s};
    c.tabela = u"viewConsOFs"_s;
    c.campoRetorno = u"numof"_s;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(c);
        if (r.escolhido())
            edOF->setText(r.valor);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // With the focus back in the box, the number chosen passes through OFExit on leaving, like a
    // typed one.
    edOF->setFocus();
}

bool TF_FatPedido::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the condition makes its instalments of the value typed; its
    // own list or a box opened over the screen is no leaving. The list, once
    // shown, takes the focus to itself as well.
    if (objeto == cbCondicao && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Tab or a click elsewhere passes this test and rebuilds the instalments. The event is not
        // swallowed, so the combo still handles its own loss of focus.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !cbCondicao->view()->isVisible())
            ParcelasDaCondicao();
    }
    // F4 let go in "O.F" looks the manufacturing order up, as "F4" does.
    if (objeto == edOF && evento->type() == QEvent::KeyRelease) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        // A key held down can send repeated releases; skipping them opens the search once, on the
        // real one.
        if (k->key() == Qt::Key_F4 && !k->isAutoRepeat()) {
            PesquisarOF();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_FatPedido::OFExit()
{
    // Without the "/" of the mask, an untouched box is empty and is accepted. The test comes
    // first, so the database is asked only when something was typed.
    QString digitos = edOF->text();
    digitos.remove(u'/');
    if (digitos.trimmed().isEmpty() || OrdemDeFabricacaoExiste(m_contexto.DM().Conexao(), edOF->text()))
        return;
    if (MensagemSimNao(u"Ordem de Fabricação Inválida, deseja pesquisar?"_s))
        PesquisarOF();
}

// Saves the invoice number as soon as the cell changes, without waiting for "Confirmar", and finds
// the title by its number and sequence.
void TF_FatPedido::NotaDoTituloEditada(int linha)
{
    if (linha < 0 || linha >= m_titulos.size())
        return;
    const TituloDoPedido &t = m_titulos[linha];
    GravarNotaDoTitulo(m_contexto.DM().Conexao(), t.nrtit, t.seqtit, gradeTitulos->item(linha, TNota)->text(),
                       m_contexto.Relogio().now());
}

void TF_FatPedido::Confirmar()
{
    // Has to come first: the code below and parcelasDaGrade read m_pedido directly.
    if (!m_pedido) {
        MensagemOK(u"Pedido Inválido!"_s);
        edit1->setFocus();
        return;
    }
    int titulo = 0;
    try {
        FaturamentoParaGravar f;
        f.nrven = m_pedido->nrven;
        f.cdemp = m_pedido->cdemp;
        f.cdfpg = cbCondicao->currentData().toInt();
        f.valor = valorAFaturar();
        f.portador = cbPortador->currentText();
        f.notaFiscal = edNota->text();
        f.numof = edOF->text();
        f.usuario = m_contexto.Sessao().usuario;
        f.hoje = m_contexto.Relogio().today();
        f.agora = m_contexto.Relogio().now();
        f.ip = IpLocal();
        // This and valorAFaturar throw on text that does not read. Both run before
        // ConfirmarFaturamento, so a typing mistake shows its message with nothing saved and the
        // screen left as it was.
        f.parcelas = parcelasDaGrade();
        titulo = ConfirmarFaturamento(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // A number above zero is quoted in the message; with zero the user is told only that the
    // record was saved.
    MensagemOK(titulo > 0 ? u"Registro salvo com sucesso!\nTítulo nº %1 gerado."_s.arg(titulo)
                          : u"Registro salvo com sucesso!"_s);
    if (Tag == 1) {
        accept();
        return;
    }
    // The screen as it opened, for the next order: the first bank chosen again.
    edit1->clear();
    limpar();
    // limpar does not touch the combos, so the bank is reset here; -1 leaves no choice when the
    // list is empty.
    cbPortador->setCurrentIndex(cbPortador->count() > 0 ? 0 : -1);
    edit1->setFocus();
}

} // namespace vx::sales
