/*
 * Two dialogs work on product reservations. TF_ReservaProd lists them by filter, cancels the
 * current one and prints the list; TF_ReservProd gathers lines in memory and writes them with a
 * single call to GravarReservas. The list opens the entry dialog without waiting for it, so new
 * reservations show up at the next Listar. In both, the grid is drawn from a member list and row r
 * stands for its element r, so the list must change before the grid is redrawn.
 */
#include "stock/forms/TF_ReservaProd.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The list screen uses this company lookup as it stands for both of its code boxes; TF_ReservProd
// borrows just the table, columns, titles and key.
const DefinicaoDoCampo Empresa{u"t_emp"_s, {u"deemp"_s, u"cdemp"_s}, {u"Empresa"_s, u"Código"_s}, u"cdemp"_s,
                               u"deemp"_s, QString(), QString(), true, false};

// Makes the empty label beside a code box; the caller hands it to CamposDeCodigo together with
// that box.
QLabel *rotuloAoLado(QWidget *dono, QBoxLayout *barra, const char *nome)
{
    auto *l = Nomeado<QLabel>(dono, nome);
    barra->addWidget(l);
    return l;
}

} // namespace

TF_ReservaProd::TF_ReservaProd(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ReservaProd"_s);
    setWindowTitle(u"Reserva de Produtos"_s);
    // The dialog deletes itself when closed, so it has to be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
    cbemp3 = CampoDoFiltro(this, l1, "cbemp3", u"Empresa"_s, false, this);
    lbemp3 = rotuloAoLado(this, l1, "lbemp3");
    cbemp4 = CampoDoFiltro(this, l1, "cbemp4", u"Solicitante"_s, false, this);
    lbemp4 = rotuloAoLado(this, l1, "lbemp4");
    Edit3 = CampoDoFiltro(this, l2, "Edit3", u"Produto"_s, false, this);
    // setText does not fire textEdited, so the change to capitals does not trigger itself again.
    connect(Edit3, &QLineEdit::textEdited, Edit3, [this](const QString &t) {
        if (t != t.toUpper())
            Edit3->setText(t.toUpper());
    });
    ini3 = CampoDoFiltro(this, l2, "ini3", u"Período"_s, true, this);
    fin3 = CampoDoFiltro(this, l2, "fin3", u"até"_s, true, this);
    l2->addWidget(new QLabel(u"Usuário"_s, this));
    cbusu = Nomeado<QComboBox>(this, "cbusu");
    l2->addWidget(cbusu);
    l2->addWidget(new QLabel(u"ST"_s, this));
    cbst = Nomeado<QComboBox>(this, "cbst");
    // The first entry is empty, so until the user picks a status the filter carries an empty one.
    cbst->addItems({QString(), u"A"_s, u"Q"_s, u"C"_s});
    l2->addWidget(cbst);
    v->addLayout(l1);
    v->addLayout(l2);
    DBGrid1 = GradeDoEstoque(this, "DBGrid1",
                             {u"Código"_s, u"Descrição"_s, u"UND"_s, u"Reserva"_s, u"Emp. Solicitante"_s,
                              u"Emp. Reservou"_s, u"Autorizou"_s, u"Solicitou"_s, u"Data"_s, u"ST"_s},
                             1);
    v->addWidget(DBGrid1, 1);
    // The bottom panel wears the theme's secondary colour.
    auto *painel = Nomeado<QWidget>(this, "Panel1");
    auto *b = new QHBoxLayout(painel);
    b->addStretch();
    BitBtn5 = BotaoNaBarra(this, b, "BitBtn5", u"OK"_s);
    BitBtn6 = BotaoNaBarra(this, b, "BitBtn6", u"INCLUIR"_s);
    BitBtn2 = BotaoNaBarra(this, b, "BitBtn2", u"CANCELAR"_s);
    BitBtn4 = BotaoNaBarra(this, b, "BitBtn4", u"IMPRIMIR"_s);
    BitBtn3 = BotaoNaBarra(this, b, "BitBtn3", u"FECHAR"_s);
    v->addWidget(painel);
    FundoDoTema(this, contexto);
    FundoSecundarioDoTema(painel, contexto);
    AplicaEstiloNasGrades(this);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Listar(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        try {
            // release() hands the window over to Qt: it goes when the user closes it, or together
            // with this dialog, its parent. show() does not wait, so the list stays usable
            // meanwhile.
            shell::CriarTela<TF_ReservProd>(m_contexto, u"TF_ReservProd", m_contexto, this).release()->show();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    // The code boxes and their labels must exist by now, because Ligar ties them together.
    m_campos = new CamposDeCodigo(contexto, this);
    m_campos->Ligar(cbemp3, lbemp3, Empresa);
    m_campos->Ligar(cbemp4, lbemp4, Empresa);
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbemp3, cbemp4, Edit3, ini3, fin3, cbst})
        .somenteDigitos(cbemp3)
        .somenteDigitos(cbemp4);
}

void TF_ReservaProd::showEvent(QShowEvent *event)
{
    // The lines below reset the period and the company, so show events that ui::AberturaDaJanela
    // turns down must not reach them.
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    try {
        cbusu->clear();
        // An empty first entry stands for no user chosen; the active users follow it.
        cbusu->addItem(QString());
        cbusu->addItems(ListasDoEstoque(m_contexto.DM().Conexao()).UsuariosAtivos());
    } catch (const Error &e) {
        // A failure here costs just the user list; the period and the company are still filled in
        // below.
        MensagemDoErro(e);
    }
    PeriodoDeHoje(m_contexto, ini3, fin3);
    cbemp3->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    // Setting the text from code does not fire editingFinished, so the check of the code has to be
    // asked for explicitly.
    m_campos->Conferir(cbemp3);
}

// Reads the filters and replaces m_reservas. The boxes are read inside the try block too, so an
// Error raised there is shown like one from the query, and the grid ends up empty.
void TF_ReservaProd::Listar()
{
    FiltroDeReservas f;
    try {
        f.inicio = DataDaCaixa(ini3, u"Período"_s);
        f.fim = DataDaCaixa(fin3, u"até"_s);
        f.solicitante = cbemp4->text();
        f.produto = Edit3->text();
        f.usuario = cbusu->currentText();
        f.status = cbst->currentText();
        m_reservas = ListarReservas(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        m_reservas.clear();
        MensagemDoErro(e);
    }
    mostrar();
}

void TF_ReservaProd::mostrar()
{
    // Dropping to zero rows first discards the old items together with their colours.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_reservas.size()));
    for (int r = 0; r < m_reservas.size(); ++r) {
        const ReservaListada &x = m_reservas.at(r);
        const QStringList t{QString::number(x.cditem), x.deitem, x.undven, texto::dinheiro(x.qtde),
                            QString::number(x.empsolic), QString::number(x.empven), x.codusu, x.ususolic,
                            x.data.date().toString(u"dd/MM/yyyy"_s), x.st};
        for (int c = 0; c < t.size(); ++c) {
            auto *i = new QTableWidgetItem(t.at(c));
            // Reservations with a status other than "A" are greyed out.
            if (x.st != u"A")
                i->setForeground(Qt::gray);
            DBGrid1->setItem(r, c, i);
        }
    }
    if (!m_reservas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// Cancels the reservation of the current row by its `autocod` and `cdemp`. It relies on the grid
// and m_reservas having the same order.
void TF_ReservaProd::Cancelar()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_reservas.size())
        return;
    // A reference into m_reservas, which Listar replaces; it must not be used after that call.
    const ReservaListada &x = m_reservas.at(r);
    try {
        // The status on screen may be out of date. A false result means nothing was cancelled
        // because the reservation is no longer active, and the user is told so.
        if (!CancelarReserva(m_contexto.DM().Conexao(), x.autocod, x.cdemp))
            MensagemOK(u"Esta reserva não está mais ativa."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The list is read again, so the grid never shows a status that no
    // longer holds.
    Listar();
}

// Prints m_reservas as it was last listed, without querying again; an empty list gives a report
// without rows and a count of 0.
void TF_ReservaProd::Imprimir()
{
    consulta::RelatorioEmColunas r;
    r.titulo = u"RELATÓRIO DE SAÍDA DE MERCADORIAS RESERVADAS"_s;
    r.emissao = m_contexto.Relogio().now();
    r.rotuloDaPagina = u"Página# "_s;
    r.filtros << u"Período: "_s + ini3->text() + u" à "_s + fin3->text() << u"Solicitante: "_s + lbemp4->text()
              << u"Empresa: "_s + lbemp3->text();
    // These columns and the texts of each row below pair up by position, seven of each. The order
    // is not that of the grid: here the requesting user comes before the authorising one.
    r.colunas = {{u"SOLICITANTE"_s, 24, true}, {u"CÓDIGO"_s, 18, true}, {u"DESCRIÇÃO"_s, 70}, {u"QTDE"_s, 18, true},
                 {u"USUÁRIO"_s, 22},           {u"AUTORIZADO"_s, 22},    {u"DATA"_s, 20}};
    for (const ReservaListada &x : std::as_const(m_reservas))
        r.linhas << QStringList{QString::number(x.empsolic), QString::number(x.cditem), x.deitem,
                                texto::quantidade(x.qtde, 2), x.ususolic, x.codusu,
                                x.data.date().toString(u"dd/MM/yyyy"_s)};
    r.resumo << u"Itens: "_s + QString::number(m_reservas.size());
    VisualizarRelatorio(m_contexto, r);
}

// Entry dialog for new reservations. Lines collect in m_lista through the "+" button, and nothing
// is written until "ENVIAR".
TF_ReservProd::TF_ReservProd(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ReservProd"_s);
    setWindowTitle(u"Cadastro de Reserva de Produto"_s);
    // The opener releases its ownership, so closing the dialog has to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    LbEmp = Nomeado<QLabel>(this, "LbEmp");
    LbEmp->setText(TextoDaEmpresaLogada(contexto));
    lbdt = Nomeado<QLabel>(this, "lbdt");
    lbdt->setText(contexto.Relogio().today().toString(u"dd/MM/yyyy"_s));
    g->addWidget(new QLabel(u"Empresa"_s, this), 0, 0);
    g->addWidget(LbEmp, 0, 1);
    g->addWidget(new QLabel(u"Data"_s, this), 0, 2);
    g->addWidget(lbdt, 0, 3);
    g->addWidget(new QLabel(u"Usuário"_s, this), 1, 0);
    cbusu = Nomeado<QComboBox>(this, "cbusu");
    g->addWidget(cbusu, 1, 1);
    g->addWidget(new QLabel(u"Solicitante"_s, this), 1, 2);
    cbemp3 = Nomeado<QLineEdit>(this, "cbemp3");
    g->addWidget(cbemp3, 1, 3);
    lbemp3 = Nomeado<QLabel>(this, "lbemp3");
    g->addWidget(lbemp3, 1, 4);
    g->addWidget(new QLabel(u"Empresa Cad:"_s, this), 2, 0);
    cbempcad = Nomeado<QComboBox>(this, "cbempcad");
    // Editable, so a company code can be typed as well as picked; the readers therefore take the
    // combo's text and convert it.
    cbempcad->setEditable(true);
    g->addWidget(cbempcad, 2, 1);
    g->addWidget(new QLabel(u"Produto"_s, this), 2, 2);
    ed_produto = Nomeado<QLineEdit>(this, "ed_produto");
    g->addWidget(ed_produto, 2, 3);
    lb_produto = Nomeado<QLabel>(this, "lb_produto");
    UND = Nomeado<QLabel>(this, "UND");
    g->addWidget(lb_produto, 2, 4);
    g->addWidget(UND, 2, 5);
    g->addWidget(new QLabel(u"Saldo Local:"_s, this), 3, 0);
    lbsaldo = Nomeado<QLabel>(this, "lbsaldo");
    g->addWidget(lbsaldo, 3, 1);
    g->addWidget(new QLabel(u"Quantidade"_s, this), 3, 2);
    DBEdit1 = Nomeado<QLineEdit>(this, "DBEdit1");
    g->addWidget(DBEdit1, 3, 3);
    auto *l = new QHBoxLayout;
    Button3 = BotaoNaBarra(this, l, "Button3", u"+"_s);
    g->addLayout(l, 3, 4);
    v->addLayout(g);
    DBGrid1 = GradeDoEstoque(this, "DBGrid1", {u"Código"_s, u"Descrição"_s, u"UND"_s, u"Qtde"_s}, 1);
    v->addWidget(DBGrid1, 1);
    auto *o = new QHBoxLayout;
    o->addWidget(new QLabel(u"Observação"_s, this));
    Ed_Obs = Nomeado<QLineEdit>(this, "Ed_Obs");
    Ed_Obs->setMaxLength(100);
    o->addWidget(Ed_Obs, 1);
    v->addLayout(o);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Button1 = BotaoNaBarra(this, b, "Button1", u"ENVIAR"_s);
    Button2 = BotaoNaBarra(this, b, "Button2", u"FECHAR"_s);
    v->addLayout(b);
    m_campos = new CamposDeCodigo(contexto, this);
    // No label and no name column are passed, because solicitanteDigitado fills lbemp3 itself
    // after turning down the logged company.
    m_campos->Ligar(cbemp3, nullptr, DefinicaoDoCampo{Empresa.tabela, Empresa.campos, Empresa.titulos, Empresa.chave,
                                                      QString(), QString(), QString(), true, false});
    m_campos->Ligar(ed_produto, nullptr,
                    DefinicaoDoCampo{u"t_itens"_s, {u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s},
                                     {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s}, u"cditem"_s, QString(),
                                     QString(), QString(), true, true},
                    [this] { return cbempcad->currentText().trimmed().toLongLong(); });
    connect(cbemp3, &QLineEdit::editingFinished, this, [this] { solicitanteDigitado(); });
    connect(ed_produto, &QLineEdit::editingFinished, this, [this] { produtoDigitado(); });
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { quantidadeDigitada(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Adicionar(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Enviar(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    // Enter runs from the requester to the product and on to the quantity.
    ui::TeclasDaTela::de(this).enterAvanca({cbemp3, ed_produto, DBEdit1}).somenteDigitos(cbemp3);
}

void TF_ReservProd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    Session &s = m_contexto.DM().Conexao();
    try {
        cbusu->clear();
        // There is no empty entry here, unlike in the list screen, so the first active user starts
        // out selected.
        cbusu->addItems(ListasDoEstoque(s).UsuariosAtivos());
        CodigosDasEmpresas(s, cbempcad);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Entry starts at the product even though the requester comes first in the Enter order.
    ed_produto->setFocus();
}

// Shows the requester's name once the code has been entered. The logged company is refused, since
// a reservation has to be asked for by another one. An empty box passes here without a message;
// Enviar checks the requester again.
void TF_ReservProd::solicitanteDigitado()
{
    const QString t = cbemp3->text().trimmed();
    if (t.isEmpty())
        return;
    const qint64 logada = m_contexto.EmpresaAtual().CDEMP();
    if (t.toLongLong() == logada) {
        MensagemOK(u"Empresa solicitante não pode ser a mesma logada!!!"_s);
        lbemp3->clear();
        cbemp3->setFocus();
        return;
    }
    try {
        const std::optional<QString> nome = ListasDoEstoque(m_contexto.DM().Conexao()).NomeDaEmpresa(t.toLongLong());
        // A code with no company clears the label, so the name of the previous one does not stay
        // beside it.
        lbemp3->setText(nome.value_or(QString()).trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Looks the typed product up and keeps it in m_produto, on which quantidadeDigitada and Adicionar
// depend.
void TF_ReservProd::produtoDigitado()
{
    // Cleared before anything can fail, so an empty code, an error or an unknown product leaves no
    // earlier product behind to be added by mistake.
    m_produto.reset();
    lb_produto->clear();
    UND->clear();
    lbsaldo->clear();
    const auto codigo = CamposDeCodigo::Codigo(ed_produto);
    if (!codigo)
        return;
    try {
        // The product is identified by its code and the registering company from the combo; the
        // logged company goes along as the last argument.
        m_produto = ProdutoParaReserva(m_contexto.DM().Conexao(), *codigo,
                                       cbempcad->currentText().trimmed().toLongLong(),
                                       m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!m_produto)
        return;
    lb_produto->setText(m_produto->deitem);
    UND->setText(m_produto->undven);
    lbsaldo->setText(texto::dinheiro(m_produto->saldo));
}

// Corrects the quantity box as soon as it is left. Without a product or a readable number the text
// stays as it is, and Adicionar reports a bad number later.
void TF_ReservProd::quantidadeDigitada()
{
    if (!m_produto)
        return;
    const auto n = NumeroDigitado(DBEdit1->text());
    if (!n)
        return;
    const Currency q = QuantidadeReservavel(*n, *m_produto);
    // The box is rewritten just when the limit changed the number: if 8 comes back as 5, it shows
    // 5; if 8 comes back as 8, the user's own formatting stays.
    if (q != *n)
        DBEdit1->setText(texto::quantidade(q, 4));
}

// Turns the current product and quantity into a line of m_lista and empties the boxes for the next
// one. Nothing is saved in the database here.
void TF_ReservProd::Adicionar()
{
    if (!m_produto || lb_produto->text().isEmpty())
        return;
    const auto n = NumeroDigitado(DBEdit1->text());
    if (!n) {
        MensagemOK(u"Quantidade inválida: "_s + DBEdit1->text());
        // The product is kept, so only the quantity has to be typed again.
        DBEdit1->setFocus();
        return;
    }
    LinhaReservada l;
    l.cditem = m_produto->cditem;
    l.empitem = m_produto->empitem;
    l.deitem = m_produto->deitem;
    l.undven = m_produto->undven;
    l.sldloc = m_produto->saldo;
    // Limited again here, so the line does not depend on quantidadeDigitada having run before the
    // click.
    l.qtde = QuantidadeReservavel(*n, *m_produto);
    // What this list already holds of the product counts too.
    for (const LinhaReservada &x : std::as_const(m_lista))
        if (x.cditem == l.cditem && x.empitem == l.empitem)
            l.qtde -= x.qtde;
    // A line with nothing left to reserve is not added, yet the boxes are cleared all the same.
    if (l.qtde > Currency())
        m_lista << l;
    mostrar();
    // Done after the line has copied its fields. Without a product, another click on "+" does
    // nothing until a new code is entered.
    m_produto.reset();
    for (QLineEdit *e : {ed_produto, DBEdit1})
        e->clear();
    lb_produto->clear();
    UND->clear();
    lbsaldo->clear();
    ed_produto->setFocus();
}

void TF_ReservProd::mostrar()
{
    // Rebuilt from nothing on each call; the new items belong to the table, which deletes them
    // with their rows.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const LinhaReservada &l = m_lista.at(r);
        const QStringList t{QString::number(l.cditem), l.deitem, l.undven, texto::dinheiro(l.qtde)};
        for (int c = 0; c < t.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
}

// Checks the requester, then writes all gathered lines in one call and closes. Until the write
// succeeds, the dialog and m_lista stay as they are.
void TF_ReservProd::Enviar()
{
    const QString recusa =
        RecusaDoSolicitante(m_contexto.DM().Conexao(), cbemp3->text(), m_contexto.EmpresaAtual().CDEMP());
    // An empty text means the requester was accepted; otherwise it is the message to show.
    if (!recusa.isEmpty()) {
        MensagemOK(recusa);
        cbemp3->setFocus();
        return;
    }
    NovaReserva r;
    r.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    r.solicitante = cbemp3->text();
    // Two users are recorded: the one logged in, and the one picked in the combo as the person who
    // asked.
    r.usuario = m_contexto.UsuarioAtual().CDUSU();
    r.usuarioSolicitante = cbusu->currentText();
    r.observacao = Ed_Obs->text();
    r.linhas = m_lista;
    // The lambda runs inside ExecutarMostrandoErro, whose result tells whether it went through;
    // m_lote receives the batch number only if GravarReservas returns.
    const bool gravada =
        ExecutarMostrandoErro([&] { m_lote = GravarReservas(m_contexto.DM().Conexao(), r, m_contexto.Relogio()).lote; });
    // After a failure the lines are still in the list, so the user can send them again without
    // typing.
    if (!gravada)
        return;
    // Emptied once the lines are stored, so they cannot be sent a second time.
    m_lista.clear();
    close();
}

} // namespace vx::stock
