/*
 * Shows the commission statement of one seller for a period, with a second tab that lists sales
 * and receipts together, and lets a user with full access pay, delete and inspect entries. A query
 * starts in BitBtn5Click, which checks the seller's password where needed, reads through the
 * object built by regras() and hands the result to mostrar(). That result stays in m_extrato,
 * whose indexes match the grid rows, so the row buttons act on the entry at the current row.
 * Payment, deletion and rebuild write first and then run BitBtn5Click again to reload the screen.
 * The second tab keeps its rows in m_consolidado in the same way. TF_PgComis only collects the
 * data of a payment; the caller saves it.
 */
#include "sales/forms/TF_ComissaoVen.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/util/Exibicao.h"
#include "sales/forms/ConsultaCancelavel.h"

#include "sales/forms/TF_SepaMnt.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using finance::forms::Botao;
using finance::forms::Caixa;

namespace {

// "Detalhes da Comissão Diária": the sales behind one day's entry; "Excel"
// hands its rows, as shown, to the export dialog.
void MostrarDetalhes(QWidget *dono, shell::IDialogosDoMenu &dialogos, const QList<comissoes::VendaDoDia> &vendas,
                     bool bloqueado)
{
    QDialog d(dono);
    d.setObjectName(u"TF_RelDetalheCom"_s);
    d.setWindowTitle(u"Detalhes da Comissão Diária"_s);
    auto *g = new QTableWidget(int(vendas.size()), 9, &d);
    g->setObjectName(u"grade"_s);
    g->setHorizontalHeaderLabels({u"Emissão"_s, u"Pedido"_s, u"Produtos"_s, u"Desconto"_s, u"Total"_s, u"Comissão"_s,
                                  u"Bloqueado"_s, u"Condição Pagto"_s, u"Tipo"_s});
    // The column is hidden rather than left out, so the cell indexes stay the same for both kinds
    // of entry and the export can tell what to skip.
    g->setColumnHidden(6, !bloqueado);
    // The sums are taken from the Currency values of the rows, not from the formatted cell texts.
    Currency total, comissao, bloq;
    for (int r = 0; r < vendas.size(); ++r) {
        const comissoes::VendaDoDia &v = vendas.at(r);
        const QStringList c{v.data.toString(u"dd/MM/yy"_s), QString::number(v.pedido), v.produtos.toString(2),
                            v.desconto.toString(2),      v.total.toString(2),        v.comissao.toString(2),
                            v.bloqueado.toString(2),     v.condicao,                 v.tipo};
        for (int k = 0; k < c.size(); ++k)
            g->setItem(r, k, new QTableWidgetItem(c.at(k)));
        total += v.total;
        comissao += v.comissao;
        bloq += v.bloqueado;
    }
    auto *l = new QVBoxLayout(&d);
    l->addWidget(g);
    // The first arg fills %1 with the row count; the second call then fills the three remaining
    // markers in order.
    l->addWidget(new QLabel(u"Pedidos %1   Total %2   Comissão %3   Bloqueado %4"_s.arg(vendas.size())
                                .arg(total.toString(2), comissao.toString(2), bloq.toString(2)),
                            &d));
    auto *botoes = new QHBoxLayout;
    l->addLayout(botoes);
    auto *excel = new QPushButton(u"Excel"_s, &d);
    excel->setObjectName(u"btExcel"_s);
    // Without this, Enter inside the dialog could press the button, since push buttons in a
    // QDialog are auto-default.
    excel->setAutoDefault(false);
    // The grid pointer and the reference to dialogos stay valid for the handler because exec()
    // below does not return while the dialog is open.
    QObject::connect(excel, &QPushButton::clicked, &d, [g, &dialogos] {
        QList<int> colunas;
        // Collects the visible columns at the moment of the click. With column 6 hidden the list
        // is 0 to 5, 7 and 8; with it shown, 0 to 8.
        for (int k = 0; k < g->columnCount(); ++k)
            if (!g->isColumnHidden(k))
                colunas << k;
        dialogos.ExportarDados(*g->model(), colunas);
    });
    botoes->addWidget(excel);
    botoes->addStretch();
    auto *fechar = new QPushButton(u"Fechar"_s, &d);
    fechar->setAutoDefault(false);
    QObject::connect(fechar, &QPushButton::clicked, &d, &QDialog::accept);
    botoes->addWidget(fechar);
    d.exec();
}

} // namespace

// Input form for one payment. The fields data, historico and valor are filled by BitBtn1Click, so
// a caller may read them only after the dialog ended as accepted.
TF_PgComis::TF_PgComis(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TF_PgComis"_s);
    setWindowTitle(u"::: Pagamento Comissão"_s);
    DBEdit1 = finance::forms::CaixaDeData(this, "DBEdit1");
    DBEdit2 = Caixa(this, "DBEdit2");
    // The limit holds for typed text and for text set by code, which Qt cuts to this length.
    DBEdit2->setMaxLength(40);
    DBEdit3 = Caixa(this, "DBEdit3", 90);
    BitBtn1 = Botao(this, "BitBtn1", u"Confirma"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Data"_s, DBEdit1);
    f->addRow(u"Histórico"_s, DBEdit2);
    f->addRow(u"Valor"_s, DBEdit3);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_PgComis::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterAvanca({DBEdit1, DBEdit2, DBEdit3}).decimal(DBEdit3);
}

// Checks the date first and the amount last. A failed check shows its message, puts the focus on
// the box concerned and leaves the form open, so accept() is reached only with both valid. Nothing
// is written to the database here.
void TF_PgComis::BitBtn1Click()
{
    try {
        const std::optional<QDate> d = DataDaCaixa(DBEdit1, u"Data"_s);
        // A box without a date gives an empty optional; throwing turns it into the same path as a
        // date that fails to parse, with one message and one focus change.
        if (!d)
            throw Error(u"Data inválida"_s);
        data = *d;
    } catch (const Error &e) {
        MensagemDoErro(e);
        DBEdit1->setFocus();
        return;
    }
    historico = DBEdit2->text().trimmed();
    valor = finance::forms::DinheiroDaCaixa(DBEdit3);
    // Zero and negative amounts are refused: 0,00 stops here, 0,01 passes.
    if (valor <= Currency()) {
        MensagemOK(u"Informe o valor do pagamento."_s);
        DBEdit3->setFocus();
        return;
    }
    accept();
}

// Builds the widgets, then the layouts and connections, and only then loads the sellers and the
// default period. No query runs here; the grid stays empty until BitBtn5 is clicked.
TF_ComissaoVen::TF_ComissaoVen(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_ComissaoVen"_s);
    setWindowTitle(u"Comissão de Vendedores"_s);
    cbven = new QComboBox(this);
    cbven->setObjectName(u"cbven"_s);
    ini = finance::forms::CaixaDeData(this, "ini");
    fin = finance::forms::CaixaDeData(this, "fin");
    senha = Caixa(this, "senha", 90);
    MascararSenha(senha);
    MaskEdit1 = Caixa(this, "MaskEdit1", 80);
    BitBtn5 = Botao(this, "BitBtn5", u"Consultar"_s);
    grade = new QTableWidget(0, 4, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Data"_s, u"Histórico"_s, u"Valor "_s, u"St"_s});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because the row handlers work from the single current row.
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setStretchLastSection(true);
    // Creates a balance label, stores it in the member passed by reference and starts it at zero,
    // the text seen before the first query.
    const auto caixa = [this](QLabel *&l, const char *nome) {
        l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
    };
    caixa(lant, "lant");
    caixa(ldeb, "ldeb");
    caixa(lcre, "lcre");
    caixa(lper, "lper");
    caixa(lsaldo, "lsaldo");
    caixa(lbtotal, "lbtotal");
    BitBtn1 = Botao(this, "BitBtn1", u"Pagamento"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Extrato"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Detalhes"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Excluir"_s);
    BitBtn7 = Botao(this, "BitBtn7", u"Processar"_s);
    BitBtn7->setToolTip(u"Atualizar saldos vendas, baixas, etc..."_s);
    BitBtn6 = Botao(this, "BitBtn6", u"Fechar"_s);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(u"Vendedor"_s, this));
    filtro->addWidget(cbven, 1);
    filtro->addWidget(new QLabel(u"Período de"_s, this));
    filtro->addWidget(ini);
    filtro->addWidget(new QLabel(u"a"_s, this));
    filtro->addWidget(fin);
    filtro->addWidget(new QLabel(u"Senha"_s, this));
    filtro->addWidget(senha);
    filtro->addWidget(new QLabel(u"Pedido:"_s, this));
    filtro->addWidget(MaskEdit1);
    filtro->addWidget(BitBtn5);
    auto *saldos = new QGridLayout;
    int k = 0;
    for (const auto &[rotulo, l] : QList<QPair<QString, QLabel *>>{{u"Saldo Anterior"_s, lant},
                                                                   {u"Débito"_s, ldeb},
                                                                   {u"Crédito"_s, lcre},
                                                                   {u"Saldo Período"_s, lper},
                                                                   {u"Saldo Atual"_s, lsaldo}}) {
        saldos->addWidget(new QLabel(rotulo, this), 0, k);
        // The increment comes with the value and not with the caption, so both land in the same
        // column: the second pair has its caption at row 0, column 1 and its value at row 1,
        // column 1.
        saldos->addWidget(l, 1, k++);
    }
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn7})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(filtro);
    paginas = new QTabWidget(this);
    paginas->setObjectName(u"PageControl1"_s);
    raiz->addWidget(paginas, 1);
    auto *comissao = new QWidget(paginas);
    comissao->setObjectName(u"TabSheet1"_s);
    paginas->addTab(comissao, u"Comissão"_s);
    auto *l = new QVBoxLayout(comissao);
    l->addWidget(grade, 1);
    l->addLayout(saldos);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(u"Total de Vendas Efetivadas no Período:"_s, this));
    total->addWidget(lbtotal);
    total->addStretch();
    l->addLayout(total);
    l->addWidget(new QLabel(u"O acesso completo a este módulo está disponível para usuários que acessam o cadastro "
                            "de vendedores"_s,
                            this));
    l->addLayout(botoes);

    auto *consolidado = new QWidget(paginas);
    consolidado->setObjectName(u"TabSheet2"_s);
    paginas->addTab(consolidado, u"Consolidado"_s);
    cbtpg = new QComboBox(consolidado);
    cbtpg->setObjectName(u"cbtpg"_s);
    cbfpg = new QComboBox(consolidado);
    cbfpg->setObjectName(u"cbfpg"_s);
    gradeConsolidado = new QTableWidget(0, 7, consolidado);
    gradeConsolidado->setObjectName(u"gradeConsolidado"_s);
    gradeConsolidado->setHorizontalHeaderLabels(
        {u"Ped/Tit"_s, u"Parc"_s, u"Emis/Baixa"_s, u"Valor"_s, u"Nota"_s, u"Cliente"_s, u"TP"_s});
    gradeConsolidado->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeConsolidado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeConsolidado->horizontalHeader()->setStretchLastSection(true);
    btExcel = Botao(consolidado, "btExcel", u"Excel"_s);
    btImprimir = Botao(consolidado, "btImprimir", u"Imprimir"_s);
    auto *lc = new QVBoxLayout(consolidado);
    auto *tipos = new QHBoxLayout;
    tipos->addWidget(new QLabel(u"Tipo Pagto"_s, consolidado));
    tipos->addWidget(cbtpg, 1);
    tipos->addWidget(new QLabel(u"Forma Pagto"_s, consolidado));
    tipos->addWidget(cbfpg, 1);
    lc->addLayout(tipos);
    lc->addWidget(new QLabel(u"Consulta realizada pelas vendas não constam no contas a receber (a vista) e recebimentos "
                             "durante o período informado."_s,
                             consolidado));
    lc->addWidget(gradeConsolidado, 1);
    auto *bc = new QHBoxLayout;
    bc->addStretch();
    bc->addWidget(btExcel);
    bc->addWidget(btImprimir);
    lc->addLayout(bc);
    auto *fim = new QHBoxLayout;
    fim->addStretch();
    fim->addWidget(BitBtn6);
    raiz->addLayout(fim);
    // The type boxes depend on the period, so they are filled when the second tab (index 1) is
    // opened and not in the constructor.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            preencherTipos();
    });
    // Entering either box lists the types of the period typed by then.
    cbtpg->installEventFilter(this);
    cbfpg->installEventFilter(this);
    // Leaving the order number lets every type be chosen again.
    connect(MaskEdit1, &QLineEdit::editingFinished, this, [this] {
        // Index 0 is the first entry of the list; on a box not yet filled the call leaves it
        // without a selection.
        cbtpg->setCurrentIndex(0);
        cbfpg->setCurrentIndex(0);
    });
    connect(btExcel, &QPushButton::clicked, this, &TF_ComissaoVen::ExcelClick);
    connect(btImprimir, &QPushButton::clicked, this, &TF_ComissaoVen::ImprimirClick);

    connect(BitBtn5, &QPushButton::clicked, this, &TF_ComissaoVen::BitBtn5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ComissaoVen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_ComissaoVen::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_ComissaoVen::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ComissaoVen::BitBtn4Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_ComissaoVen::BitBtn7Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda drops the four cell coordinates of the signal; linhaAtual() asks the grid for its
    // current row itself.
    connect(grade, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    ui::TeclasDaTela::de(this).enterAvanca({cbven, ini, fin, senha, MaskEdit1, cbtpg, cbfpg});
    ui::controles::pintarFundo(this, contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(this);

    // The modal question is held in a member, so BitBtn1Click does not call exec() directly. A
    // replacement has to fill the form's result fields before it returns true.
    perguntarPagamento = [](TF_PgComis &d) { return d.exec() == QDialog::Accepted; };
    // A failing read is shown and the window still opens, with no seller in the box; vendedor()
    // then gives 0.
    try {
        for (const ItemDaLista &v : ListasDasVendas(m_contexto.DM().Conexao()).VendedoresAtivos())
            if (!v.texto.isEmpty())
                cbven->addItem(TextoComCodigo(v), v.codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The period defaults to the current month so far: opened on 17 March, it runs from 1 March to
    // 17 March. The day comes from the context's clock, as elsewhere in this screen.
    const QDate hoje = m_contexto.Relogio().now().date();
    ini->setText(DiaLongo(QDate(hoje.year(), hoje.month(), 1)));
    fin->setText(DiaLongo(hoje));
    const bool completo = acessoCompleto();
    BitBtn1->setEnabled(completo);
    // Stays off until linhaAtual() finds a row with status P, which it only looks for when the
    // user has full access.
    BitBtn4->setEnabled(false);
    paginas->setTabEnabled(1, completo);
}

// The child widgets are destroyed later, by the base class, when the members of this class are
// already gone. The call on the boxes therefore has to be made here.
TF_ComissaoVen::~TF_ComissaoVen()
{
    finance::forms::DesligarCaixas(this);
}

// Refills the type boxes when one of them gains the focus. Focus that comes from a popup opening
// or closing is left out, so the list is not rebuilt while the user is choosing from it. The event
// is passed on to QDialog in every case.
bool TF_ComissaoVen::eventFilter(QObject *objeto, QEvent *evento)
{
    // Quietly: a date still being typed, or a failing read, would
    // otherwise raise a box each time the focus comes back to the box.
    if ((objeto == cbtpg || objeto == cbfpg) && evento->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
        preencherTipos(true);
    return QDialog::eventFilter(objeto, evento);
}

// Full access means that the menu item of the sellers' register is visible to this user. It is
// asked again at each use instead of being stored.
bool TF_ComissaoVen::acessoCompleto() const
{
    return m_contexto.ItemVisivel(u"Vendedores1"_s);
}

// Builds a new rules object for each call, on the screen's own connection, with the company and
// its COMPORATD setting as they are at that moment. Nothing is kept in it between calls.
comissoes::ComissoesDosVendedores TF_ComissaoVen::regras() const
{
    return comissoes::ComissoesDosVendedores(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(),
                                            m_contexto.EmpresaAtual().COMPORATD().trimmed() == u"S",
                                            m_contexto.Relogio());
}

// The code was stored as item data when the list was filled. An empty box gives 0, which
// BitBtn1Click relies on to refuse a payment without a seller.
qint64 TF_ComissaoVen::vendedor() const
{
    return cbven->currentData().toLongLong();
}

// Runs the query of the tab in front. It is also called after a payment, a deletion or a rebuild,
// so a user without full access passes the password check again there, with what the box still
// holds.
void TF_ComissaoVen::BitBtn5Click()
{
    try {
        // With full access the left side is false and the password is not looked at. Otherwise the
        // check is made for the seller now chosen, through the context's attempt counter.
        if (!acessoCompleto()
            && !TF_SepaMnt::SenhaDoVendedor(m_contexto.DM().Conexao(), &m_contexto.Tentativas())(int(vendedor()),
                                                                                                 senha->text())) {
            MensagemOK(u"Senha Inválida!"_s);
            senha->clear();
            senha->setFocus();
            return;
        }
        // The branch comes after the password check, so both tabs are behind it. The statement on
        // the first tab is left as it was.
        if (paginas->currentIndex() == 1) {
            consultarConsolidado();
            return;
        }
        comissoes::FiltroDaComissao f;
        f.cdven = vendedor();
        // A box without a date becomes an invalid QDate in the filter and does not stop the query,
        // unlike in consultarConsolidado().
        f.ini = DataDaCaixa(ini, u"Período de"_s).value_or(QDate());
        f.fin = DataDaCaixa(fin, u"a"_s).value_or(QDate());
        const QString pedido = MaskEdit1->text().trimmed();
        // An empty box leaves the filter's order number at its default. Otherwise the whole text
        // must be a positive number: "12a", "0" and a number too large for 64 bits all raise the
        // error below.
        if (!pedido.isEmpty()) {
            bool ok = false;
            f.pedido = pedido.toLongLong(&ok);
            if (!ok || f.pedido <= 0)
                throw Error(u"Informe somente números em Pedido."_s);
        }
        m_filtro = f;
        // The query finishes before mostrar() is entered, so a failing read leaves the previous
        // grid and m_extrato in step with each other.
        mostrar(regras().Consultar(f));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ComissaoVen::mostrar(const comissoes::ExtratoDeComissao &e)
{
    // Stored before the grid is touched: changing the rows can move the current cell and call
    // linhaAtual(), which reads m_extrato.
    m_extrato = e;
    grade->setRowCount(int(e.lancamentos.size()));
    for (int r = 0; r < e.lancamentos.size(); ++r) {
        const comissoes::LancamentoDeComissao &l = e.lancamentos.at(r);
        const QStringList c{l.data.toString(u"dd/MM/yy"_s), l.histo, l.valor.toString(2), l.st};
        // Status D is red and P is blue; for another status the colour stays invalid and the cell
        // keeps the style's own.
        const QColor cor = l.st == u"D" ? QColor(Qt::red) : l.st == u"P" ? QColor(Qt::blue) : QColor();
        for (int k = 0; k < c.size(); ++k) {
            auto *item = new QTableWidgetItem(c.at(k));
            if (cor.isValid())
                item->setForeground(cor);
            // The grid takes ownership of the item and deletes the one that was in the cell, so a
            // repeated query leaks nothing.
            grade->setItem(r, k, item);
        }
    }
    lant->setText(e.anterior.toString(2));
    lcre->setText(e.creditos.toString(2));
    ldeb->setText(e.debitos.toString(2));
    lper->setText(e.periodo().toString(2));
    lsaldo->setText(e.atual().toString(2));
    lbtotal->setText(e.totalDeVendas.toString(2));
    if (!e.lancamentos.isEmpty())
        grade->setCurrentCell(0, 0);
    // Called directly because the signal does not come when the current cell stays the same: if
    // row 0 held a P entry and now holds a D entry, the buttons must still change.
    linhaAtual();
}

// Sets the two row buttons: P entries can be deleted, the others opened in detail, and without a
// valid row both are off. Without full access it returns at once and the buttons keep the state
// given by the constructor.
void TF_ComissaoVen::linhaAtual()
{
    if (!acessoCompleto())
        return;
    const int r = grade->currentRow();
    // The current row is -1 when nothing is selected, and it is checked against m_extrato because
    // the status is read from there.
    const bool valida = r >= 0 && r < m_extrato.lancamentos.size();
    const QString st = valida ? m_extrato.lancamentos.at(r).st : QString();
    BitBtn3->setEnabled(valida && st != u"P");
    BitBtn4->setEnabled(valida && st == u"P");
}

// Asks for the payment, saves it, prints the receipt and reloads. Access and seller are checked
// again here, whatever the state of the button.
void TF_ComissaoVen::BitBtn1Click()
{
    if (!acessoCompleto() || vendedor() <= 0)
        return;
    TF_PgComis d(this);
    d.DBEdit1->setText(DiaLongo(m_contexto.Relogio().now().date()));
    if (!perguntarPagamento(d))
        return;
    try {
        // Saved first: a printer that fails does not lose the payment.
        regras().Pagar(vendedor(), d.data, d.historico, d.valor);
        m_contexto.Dialogos().Imprimir(comissoes::ComissoesDosVendedores::Recibo(
            d.valor.toString(2), cbven->currentText(), d.historico, d.data, m_contexto.Relogio().now(),
            m_contexto.Sessao().usuario));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Runs after an error too: when only the printing failed, the payment is already saved and has
    // to appear in the grid.
    BitBtn5Click();
}

// Prints the entries of the last query from m_extrato, without reading the database again. The
// temporary report lives until the whole call ends, so what build() returns can be used by
// Visualizar.
void TF_ComissaoVen::BitBtn2Click()
{
    try {
        m_contexto.Dialogos().Visualizar(
            comissoes::MontarExtratoDeComissao(m_extrato, cbven->currentText(), ini->text() + u" - "_s + fin->text())
                ->build(),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ComissaoVen::BitBtn3Click()
{
    const int r = grade->currentRow();
    // The bounds are needed here because linhaAtual() does not switch this button off for users
    // without full access.
    if (r < 0 || r >= m_extrato.lancamentos.size())
        return;
    const comissoes::LancamentoDeComissao &l = m_extrato.lancamentos.at(r);
    // Only entries with exactly this text, apart from spaces around it, have sales behind them to
    // show; the others get the message.
    if (l.histo.trimmed() != u"VENDAS DO DIA") {
        MensagemOK(u"Para detalhes de locações do dia, consulte em \"Cadastros / Propriedades / Consulta\", e filtre "
                   "por Data de Pagamento "_s);
        return;
    }
    const bool porAtendente = m_contexto.EmpresaAtual().COMPORATD().trimmed() == u"S";
    // With COMPORATD at S the type is A whatever the row's status, so the blocked column is shown.
    // Otherwise the status decides: C hides the column, D shows it.
    const QString tipo = porAtendente ? u"A"_s : l.st;
    try {
        // The sales are read before the dialog is created, so a failing read gives only the error
        // message.
        MostrarDetalhes(this, m_contexto.Dialogos(), regras().Detalhes(l.cdven, l.data, tipo), tipo != u"C");
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ComissaoVen::BitBtn4Click()
{
    const int r = grade->currentRow();
    // Repeats the conditions that enable the button, so an entry that is not P cannot be deleted
    // through this handler by another route.
    if (!acessoCompleto() || r < 0 || r >= m_extrato.lancamentos.size() || m_extrato.lancamentos.at(r).st != u"P")
        return;
    if (MensagemSimNao(u"Deseja excluir este lançamento?"_s) != 1)
        return;
    try {
        // The entry is identified by its own autocod and not by its position. After a failure the
        // grid is left alone; after success it is loaded again.
        regras().Excluir(m_extrato.lancamentos.at(r).autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    BitBtn5Click();
}

void TF_ComissaoVen::BitBtn7Click()
{
    // The rebuild runs on a connection of its own while the progress
    // window waits; the user may give up, which rolls it back.
    const qint64 empresa = m_contexto.EmpresaAtual().CDEMP();
    // The settings are read from the context before the work starts, so the work uses only these
    // locals and the session it receives. They are captured by reference and must outlive it.
    const bool porAtendente = m_contexto.EmpresaAtual().COMPORATD().trimmed() == u"S";
    const Clock &relogio = m_contexto.Relogio();
    try {
        // False means the user gave up; the rebuild was rolled back, so the figures on screen need
        // no reload.
        if (!ExecutarConsultaCancelavel(this, m_contexto.DM().Conexao().info(), u"Atualizando Comissão..."_s,
                                        [&](Session &s) {
                                            // The rules are built on the session handed in and not
                                            // through regras(), which would use the screen's main
                                            // connection.
                                            comissoes::ComissoesDosVendedores(s, empresa, porAtendente, relogio).Processar();
                                        }))
            return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    BitBtn5Click();
}

// Reloads both type lists for the typed period and keeps the user's choices where they still
// exist. With calado set, errors are swallowed instead of shown.
void TF_ComissaoVen::preencherTipos(bool calado)
{
    const QString tipo = cbtpg->currentText(), forma = cbfpg->currentText();
    // Clearing and refilling would otherwise send index changes to listeners; the blockers end
    // with the method.
    const QSignalBlocker b1(cbtpg), b2(cbfpg);
    try {
        // Both dates are parsed before either list is cleared, so a bad date, or no start date,
        // leaves the lists as they are.
        const std::optional<QDate> de = DataDaCaixa(ini, u"Período de"_s), ate = DataDaCaixa(fin, u"a"_s);
        if (!de)
            return;
        cbtpg->clear();
        // Without an end date the period is the single start day: 5 March and an empty box give 5
        // March to 5 March.
        cbtpg->addItems(regras().TiposDoPeriodo(*de, ate.value_or(*de), false));
        cbfpg->clear();
        cbfpg->addItems(regras().TiposDoPeriodo(*de, ate.value_or(*de), true));
    } catch (const Error &e) {
        if (!calado)
            MensagemDoErro(e);
    }
    // The lists were rebuilt, so the old choice is found by its text. One that is gone gives -1,
    // which qMax turns into the first entry.
    cbtpg->setCurrentIndex(qMax(0, cbtpg->findText(tipo)));
    cbfpg->setCurrentIndex(qMax(0, cbfpg->findText(forma)));
}

// Fills the second tab. It makes no password check of its own and counts on BitBtn5Click having
// made it. Both dates are required here.
void TF_ComissaoVen::consultarConsolidado()
{
    comissoes::FiltroConsolidado f;
    f.cdven = vendedor();
    std::optional<QDate> de, ate;
    try {
        de = DataDaCaixa(ini, u"Período de"_s);
        ate = DataDaCaixa(fin, u"a"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!de || !ate) {
        MensagemOK(u"informar período..."_s);
        ini->setFocus();
        return;
    }
    f.ini = *de;
    f.fin = *ate;
    // The code is read from the first three characters of the entry: text starting with "012"
    // gives 12. Text without a number there gives 0.
    f.tipoPagto = cbtpg->currentText().left(3).trimmed().toLongLong();
    f.formaPagto = cbfpg->currentText().left(3).trimmed().toLongLong();
    // An empty box gives 0.
    f.pedido = MaskEdit1->text().trimmed().toLongLong();
    try {
        // Assigned only when the read succeeded, so after an error the grid and the rows kept for
        // printing still match.
        m_consolidado = regras().Consolidado(f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    gradeConsolidado->setRowCount(int(m_consolidado.size()));
    for (int r = 0; r < m_consolidado.size(); ++r) {
        const comissoes::LinhaConsolidada &c = m_consolidado[r];
        const QStringList t{QString::number(c.numero), QString::number(c.parcela), c.data.toString(u"dd/MM/yyyy"_s),
                            c.valor.toString(2), c.nota, c.cliente, c.tipo};
        for (int k = 0; k < t.size(); ++k) {
            auto *i = new QTableWidgetItem(t[k]);
            // Order, instalment and value are numbers, so they are aligned to the right.
            if (k == 0 || k == 1 || k == 3)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gradeConsolidado->setItem(r, k, i);
        }
    }
}

// Exports what the grid holds, with all its columns, so the cells go out as the formatted texts
// shown.
void TF_ComissaoVen::ExcelClick()
{
    QList<int> colunas;
    for (int c = 0; c < gradeConsolidado->columnCount(); ++c)
        colunas << c;
    m_contexto.Dialogos().ExportarDados(*gradeConsolidado->model(), colunas);
}

// Prints from m_consolidado and not from the grid, so it gives the rows of the last query that
// succeeded. The report object is held until the preview call returns.
void TF_ComissaoVen::ImprimirClick()
{
    try {
        const std::unique_ptr<report::Report> r =
            comissoes::MontarConsolidado(m_consolidado, cbven->currentText(), ini->text() + u" - "_s + fin->text());
        m_contexto.Dialogos().Visualizar(r->build(), u"PEDIDOS A VISTA E CONTAS RECEBIDAS POR VENDEDOR"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::sales
