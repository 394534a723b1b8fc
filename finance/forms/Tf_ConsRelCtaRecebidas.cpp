/*
 * Queries received titles by the boxes at the top and shows them on two tabs, one row per receipt
 * and one sum per payment type, from which the user can edit, reverse, print or export. The
 * constructor builds the widgets and connections, and aoAbrir later fills the pick lists from the
 * database. AtivarCons is the centre: it turns the boxes into a filter, loads m_lista and m_tipos,
 * and redraws both grids from them. Row i of DBGrid1 stands for m_lista[i], and editing, reversing
 * and the pop-up shortcuts depend on that match. m_enchendo separates the program's own cell
 * writes from the user's edits.
 */
#include "finance/forms/Tf_ConsRelCtaRecebidas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "core/util/Exibicao.h"
#include "core/ui/PainelDoRelatorio.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Column positions of DBGrid1. The order must match both the header labels given in the
// constructor and the text list built in mostrarLista; a column inserted in one place only shifts
// the values under the wrong heads. cObs (12) and cVendedor (14) also decide which cells can be
// edited and what gravarCelula does with them.
enum Coluna { cEmp, cBaixa, cCliente, cTitulo, cSeq, cValor, cVencto, cDias, cValTit, cPortador, cNota, cPagto, cObs,
              cUsuario, cVendedor };

// Zero stands for "no number" and gives an empty cell, so a receipt without a title or sequence
// number does not show a 0.
QString numero(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

// The code of a pick-list entry "003 - NAME" or "003-NAME": the text before its first "-".
int codigoDaEntrada(const QComboBox *c)
{
    // "007-NAME" gives "007" and then 7. A blank entry gives 0, which is why filtro looks at the
    // index before calling this.
    return c->currentText().section(u'-', 0, 0).trimmed().toInt();
}

} // namespace

Tf_ConsRelCtaRecebidas::Tf_ConsRelCtaRecebidas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"f_ConsRelCtaRecebidas"_s);
    setWindowTitle(u".:: Contas Recebidas"_s);
    auto caixaDeMarcar = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cbemp = Combo(this, "cbemp", true);
    cbusu = Combo(this, "cbusu");
    cbempcad = Combo(this, "cbempcad", true);
    cbven = Combo(this, "cbven");
    cond = Combo(this, "cond");
    tipo = Combo(this, "tipo");
    portador = Combo(this, "portador");
    Edit1 = Caixa(this, "Edit1", 9);
    obs = Caixa(this, "obs", 40);
    tit = Caixa(this, "tit", 9);
    nota = Caixa(this, "nota", 10);
    Edit2 = Caixa(this, "Edit2", 5);
    // Sends the key presses of the days box through eventFilter, which lets only digits in.
    Edit2->installEventFilter(this);
    MaiusculasAoDigitar(obs);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    CheckBox4 = caixaDeMarcar("CheckBox4", u"Vencimento"_s);
    CheckBox4->setToolTip(u"Por Data de Vencimento"_s);
    CheckBox1 = caixaDeMarcar("CheckBox1", u"Agrupar"_s);
    CheckBox1->setToolTip(u"Agrupar por Cliente"_s);
    CheckBox3 = caixaDeMarcar("CheckBox3", u"Com N.F."_s);
    chkAgruparDtBaixa = caixaDeMarcar("chkAgruparDtBaixa", u"Agrupar por Data de Baixa"_s);
    CheckBox2 = caixaDeMarcar("CheckBox2", u"Por data do Movimento"_s);
    // Set before the toggled handlers are connected, so nothing reacts to it; the screen starts
    // out filtering by movement date.
    CheckBox2->setChecked(true);
    cktotalizador = caixaDeMarcar("cktotalizador", u"Totalizador em cada dia"_s);
    cktotalizador->setChecked(true);
    ordemNota = new QRadioButton(u"Nota Fiscal"_s, this);
    ordemNota->setObjectName(u"ordemNota"_s);
    ordemCliente = new QRadioButton(u"Cliente"_s, this);
    ordemCliente->setObjectName(u"ordemCliente"_s);
    ordemCliente->setChecked(true);
    auto *ordem = new QWidget(this);
    // Adding the two radio buttons to this layout makes "ordem" their parent. Qt makes radio
    // buttons exclusive among siblings, so sharing this parent is what makes them a pair of their
    // own.
    auto *ho = new QHBoxLayout(ordem);
    ho->addWidget(new QLabel(u"Ordem"_s, ordem));
    ho->addWidget(ordemNota);
    ho->addWidget(ordemCliente);
    StaticText1 = Rotulo(this, "StaticText1");
    StaticText2 = Rotulo(this, "StaticText2");
    JurRebr = Rotulo(this, "JurRebr");
    lbobs = Rotulo(this, "lbobs");
    BitBtn2 = Botao(this, "BitBtn2", u"OK"_s);

    auto *g = new QGridLayout;
    // Current grid row. The last widget of each row passes l++, so it still lands in that row and
    // the next call starts a new one.
    int l = 0;
    g->addWidget(new QLabel(u"Empresa"_s, this), l, 0);
    g->addWidget(cbemp, l, 1);
    g->addWidget(new QLabel(u"Usuário"_s, this), l, 2);
    g->addWidget(cbusu, l, 3);
    g->addWidget(new QLabel(u"Cliente"_s, this), l, 4);
    g->addWidget(Edit1, l, 5);
    g->addWidget(SpeedButton1, l, 6);
    g->addWidget(new QLabel(u"Empresa Cad:"_s, this), l, 7);
    g->addWidget(cbempcad, l++, 8);
    g->addWidget(new QLabel(u"Obs:"_s, this), l, 0);
    g->addWidget(obs, l, 1, 1, 3);
    g->addWidget(new QLabel(u"Vendedor"_s, this), l, 4);
    g->addWidget(cbven, l, 5, 1, 2);
    g->addWidget(new QLabel(u"Título"_s, this), l, 7);
    g->addWidget(tit, l++, 8);
    g->addWidget(new QLabel(u"NF"_s, this), l, 0);
    g->addWidget(nota, l, 1);
    g->addWidget(new QLabel(u"Período:"_s, this), l, 2);
    g->addWidget(ini, l, 3);
    g->addWidget(new QLabel(u"até"_s, this), l, 4);
    g->addWidget(fin, l, 5);
    g->addWidget(CheckBox4, l, 6);
    g->addWidget(CheckBox1, l++, 7);
    g->addWidget(new QLabel(u"Pagto"_s, this), l, 0);
    g->addWidget(cond, l, 1);
    g->addWidget(new QLabel(u"Tipo"_s, this), l, 2);
    g->addWidget(tipo, l, 3);
    g->addWidget(new QLabel(u"Portador"_s, this), l, 4);
    g->addWidget(portador, l, 5, 1, 2);
    g->addWidget(CheckBox3, l++, 7);
    g->addWidget(chkAgruparDtBaixa, l, 0, 1, 2);
    g->addWidget(CheckBox2, l, 2, 1, 2);
    g->addWidget(ordem, l, 4, 1, 2);
    g->addWidget(new QLabel(u"Dias de Atraso:"_s, this), l, 6);
    g->addWidget(Edit2, l++, 7);
    g->addWidget(cktotalizador, l, 0, 1, 2);
    g->addWidget(BitBtn2, l++, 8);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Emp"_s, u"Baixa"_s, u"Cliente"_s, u"Título"_s, u"Seq"_s, u"Valor Baixa"_s, u"Vencto"_s,
                     u"Dias"_s, u"Valor Tít."_s, u"Portador"_s, u"Nota"_s, u"Pagto"_s, u"Obs"_s, u"Usuário"_s,
                     u"Vendedor"_s});
    // Opens the grid to editing in general; mostrarLista then chooses cell by cell which ones
    // accept it.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    GDTpg = Grade(this, "GDTpg", {u"Código"_s, u"Tipo de pagamento"_s, u"Total"_s});
    PageControl1->addTab(DBGrid1, u"Titulos"_s);
    PageControl1->addTab(GDTpg, u"Tipos de Pagamento"_s);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    connect(PopupMenu1->addAction(u"Pelo Título"_s), &QAction::triggered, this, &Tf_ConsRelCtaRecebidas::Ttulo1Click);
    connect(PopupMenu1->addAction(u"Pela Nota"_s), &QAction::triggered, this, &Tf_ConsRelCtaRecebidas::Nota1Click);
    connect(PopupMenu1->addAction(u"Pelo Cliente"_s), &QAction::triggered, this,
            &Tf_ConsRelCtaRecebidas::Fornecedor1Click);
    connect(PopupMenu1->addAction(u"De Hoje"_s), &QAction::triggered, this, &Tf_ConsRelCtaRecebidas::DeHoje1Click);
    // For a table the requested position is relative to the viewport, not to the whole widget, so
    // it is mapped from there; otherwise the menu would be off by the size of the headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto *painel = new ui::PainelDoRelatorio(this);
    painel->cabecalho()->addLayout(g);
    painel->corpo()->addWidget(PageControl1);
    painel->corpo()->addWidget(lbobs);
    for (const auto &[texto, r] : {std::pair{u"Total"_s, StaticText1}, std::pair{u"Qtde Baixas"_s, StaticText2},
                                   std::pair{u"Juros a Receber"_s, JurRebr}}) {
        painel->aEsquerda(texto);
        painel->aEsquerda(r);
    }
    BitBtn1 = painel->botao("BitBtn1", u"Imprimir"_s, [this] { BitBtn1Click(); });
    Button1 = painel->botao("Button1", u"Excel"_s, [this] { Button1Click(); });
    BitBtn3 = painel->botao("BitBtn3", u"Estornar"_s, [this] { BitBtn3Click(); });
    BitBtn4 = painel->botao("BitBtn4", u"Fechar"_s, [this] { reject(); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(painel);

    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ConsRelCtaRecebidas::AtivarCons);
    // Shared by the F2 button and the F2 key of six boxes. Whichever box had the focus, the chosen
    // client goes to Edit1; an empty answer leaves everything as it was.
    auto pesquisar = [this] {
        const QString c = PesquisarCliente(m_contexto);
        if (!c.isEmpty()) {
            Edit1->setText(c);
            Edit1->setFocus();
        }
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    for (QLineEdit *e : {Edit1, ini, fin, tit, nota, Edit2})
        F2Pesquisa(e, pesquisar);
    // "Por data do Movimento" and "Por Data de Vencimento" exclude each other.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckBox4->setChecked(false);
    });
    // Unchecking one box does not check the other, so both may be off, and filtro then uses the
    // settlement date. The setChecked(false) here fires the other handler with "on" false, which
    // does nothing, so the two cannot loop.
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckBox2->setChecked(false);
    });
    // The one filter box that queries again as soon as it changes; the others wait for OK or for
    // another action that calls AtivarCons.
    connect(CheckBox3, &QCheckBox::toggled, this, [this] {
        if (aberta())
            AtivarCons();
    });
    // A typed title number searches without period, note, client or seller, which could hide the
    // title. Company, user, payment and portador are kept and still narrow the query. The focus
    // goes to OK even when the box is blank.
    connect(tit, &QLineEdit::editingFinished, this, [this] {
        if (!tit->text().trimmed().isEmpty()) {
            ini->clear();
            fin->clear();
            nota->clear();
            Edit1->clear();
            cbven->setCurrentIndex(0);
        }
        BitBtn2->setFocus();
    });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { BitBtn2->setFocus(); });
    // The counterpart for the invoice number, clearing the title box instead. A blank box returns
    // early, so the focus follows its normal path.
    connect(nota, &QLineEdit::editingFinished, this, [this] {
        if (nota->text().trimmed().isEmpty())
            return;
        ini->clear();
        fin->clear();
        tit->clear();
        Edit1->clear();
        cbven->setCurrentIndex(0);
        BitBtn2->setFocus();
    });
    // cellChanged also fires when the program sets an item, so gravarCelula has to check
    // m_enchendo before taking a change as the user's.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &Tf_ConsRelCtaRecebidas::gravarCelula);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    EnterPassaAoProximo(this);
}

// Fills the pick lists and sets the starting values. An Error stops the filling where it happened
// and is shown, but the dates and the days box are set after the try block and so get their values
// anyway.
void Tf_ConsRelCtaRecebidas::aoAbrir()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        portador->clear();
        // The blank entry must be at index 0: filtro takes only an index above 0 as a choice. Bank
        // 7 is then added as "007 - NAME" with 7 as its data.
        portador->addItem(QString(), -1);
        const ListasDaFinanca listas(s);
        for (const ItemDaLista &b : listas.BancosComNome()) {
            const QString codigo = b.codigo.toString().trimmed();
            portador->addItem(u"%1 - %2"_s.arg(codigo.rightJustified(3, u'0'), b.texto), codigo.toInt());
        }
        EncherEmpresas(s, cbempcad, cbemp);
        // Puts the current company in as text, without looking for its entry, because filtro reads
        // the text of this box and not its index.
        cbemp->setEditText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
        encherVendedores();
        EncherComboComCodigo(cond, listas.CondicoesComNome());
        EncherComboComCodigo(tipo, listas.TiposDePagamentoComNome());
        EncherUsuariosDasBaixas(cbusu, s, u"T_RECB"_s);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    Edit2->setText(u"0"_s);
    linhaAtual();
}

// Rebuilds the seller list with a blank entry first, meaning no seller filter. Seller 7 becomes
// "007-NAME", the form that codigoDaEntrada reads back as 7.
void Tf_ConsRelCtaRecebidas::encherVendedores()
{
    cbven->clear();
    cbven->addItem(QString());
    for (const ItemDaLista &v : ListasDaFinanca(m_contexto.DM().Conexao()).Vendedores(true))
        cbven->addItem(u"%1-%2"_s.arg(v.codigo.toInt(), 3, 10, QChar(u'0')).arg(v.texto));
    cbven->setCurrentIndex(0);
}

// Asked both when the grid is drawn, to open the Obs cells, and again when an observation is
// saved, so the right in force at that moment is the one passed on.
bool Tf_ConsRelCtaRecebidas::podeAlterarObs() const
{
    return m_contexto.ItemHabilitado(u"ContasRecebidasAlterarObservao1"_s);
}

// Turns the boxes into the query's filter. Fields whose box is blank and which are set under an
// "if" keep the default of FiltroDeRecebidas. AtivarCons calls this inside its try block, so an
// Error raised while reading a box is handled like one from the query.
FiltroDeRecebidas Tf_ConsRelCtaRecebidas::filtro() const
{
    FiltroDeRecebidas f;
    if (!cbemp->currentText().trimmed().isEmpty())
        f.cdemp = cbemp->currentText().trimmed().toInt();
    f.usuario = cbusu->currentText().trimmed();
    // The registry company is read only together with a client code; chosen alone, it does not
    // filter anything.
    if (!Edit1->text().trimmed().isEmpty()) {
        f.codcli = Edit1->text().trimmed().toInt();
        f.empcad = cbempcad->currentText().trimmed().toInt();
    }
    f.obs = obs->text();
    if (cbven->currentIndex() > 0)
        f.vencli = codigoDaEntrada(cbven);
    if (!tit->text().trimmed().isEmpty()) {
        const std::optional<int> n = LerInteiro(tit->text(), u"Título"_s);
        f.nrtit = n;
    }
    f.numnf = nota->text();
    f.ini = DataDaCaixa(ini, u"Período:"_s);
    f.fin = DataDaCaixa(fin, u"até"_s);
    // The due date wins over the movement date, and the settlement date is what remains when
    // neither box is checked.
    f.data = CheckBox4->isChecked()   ? FiltroDeRecebidas::Data::Vencimento
             : CheckBox2->isChecked() ? FiltroDeRecebidas::Data::Movimento
                                      : FiltroDeRecebidas::Data::Baixa;
    f.agruparPorCliente = CheckBox1->isChecked();
    // An index of 0 or -1 (blank entry or nothing selected) gives code 0; portador below is
    // instead left unset.
    f.cdfpg = cond->currentIndex() > 0 ? cond->currentData().toInt() : 0;
    f.cdtpg = tipo->currentIndex() > 0 ? tipo->currentData().toInt() : 0;
    if (portador->currentIndex() > 0)
        f.portador = portador->currentData().toInt();
    f.comNF = CheckBox3->isChecked();
    f.ordem = ordemNota->isChecked() ? FiltroDeRecebidas::Ordem::NotaFiscal : FiltroDeRecebidas::Ordem::Cliente;
    f.diasDeAtraso = Edit2->text().trimmed().toInt();
    return f;
}

// Runs the query for the present boxes and redraws both tabs, the totals and the buttons that
// depend on the row. It catches its own Error and shows it, so callers learn of a failure only
// through an empty m_lista.
void Tf_ConsRelCtaRecebidas::AtivarCons()
{
    try {
        const FiltroDeRecebidas f = filtro();
        Session &s = m_contexto.DM().Conexao();
        // Both results are read into locals and moved into the members only when the two queries
        // have succeeded, so the tabs cannot show a new list beside old sums.
        QList<BaixaRecebida> lista = ListarRecebidas(s, f);
        QList<RecebidoPorTipo> tipos = ResumirRecebidasPorTipo(s, f);
        m_lista = std::move(lista);
        m_tipos = std::move(tipos);
    } catch (const Error &e) {
        // The lists stay closed.
        m_lista.clear();
        m_tipos.clear();
        mostrarLista();
        mostrarTipos();
        MensagemDoErro(e);
        return;
    }
    mostrarLista();
    mostrarTipos();
    const TotaisDeRecebidas t = TotalizarRecebidas(m_lista);
    StaticText1->setText(DinheiroExibido(t.recebido));
    StaticText2->setText(QString::number(t.baixas));
    JurRebr->setText(DinheiroExibido(t.jurosAReceber));
    // Grouping by client switches the daily totals off. BitBtn1Click queries before it reads this
    // box, so a list grouped by client is printed without them even if the user has checked it
    // again.
    if (CheckBox1->isChecked())
        cktotalizador->setChecked(false);
    // Selecting a cell already calls linhaAtual through currentCellChanged; the direct call below
    // covers the empty list, where no cell is selected.
    if (!m_lista.isEmpty())
        DBGrid1->setCurrentCell(0, cCliente);
    linhaAtual();
}

// Redraws the title grid from m_lista, one row per element in the same order.
void Tf_ConsRelCtaRecebidas::mostrarLista()
{
    // Without this flag each setItem below would reach gravarCelula as if the user had typed it,
    // and filling the Obs column would write to the database.
    m_enchendo = true;
    const bool obsEditavel = podeAlterarObs();
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const BaixaRecebida &b = m_lista[i];
        // Must follow the order of Coluna. A grouped row shows no days, since it does not stand
        // for a single receipt.
        const QStringList c{QString::number(b.cdemp), DiaLongo(b.dtbai.date()), b.decli, numero(b.nrtit),
                            numero(b.seqtit), DinheiroExibido(b.valor), DiaLongo(b.ventit),
                            b.agrupada ? QString() : QString::number(b.dias()), DinheiroExibido(b.valtit), b.deban,
                            b.numnf, b.detpg, b.obs, b.codusu, b.deven};
        for (int j = 0; j < c.size(); ++j) {
            // Obs can be edited only with the right to do so; the seller is open to everyone
            // because its change stays in memory.
            QTableWidgetItem *item = Celula(c[j], (j == cObs && obsEditavel) || j == cVendedor);
            if (b.statit == u"A"_s)
                item->setForeground(Qt::red);
            DBGrid1->setItem(i, j, item);
        }
    }
    m_enchendo = false;
}

// Needs no m_enchendo, since cellChanged is connected for DBGrid1 only. Codes are padded to three
// digits, so 5 shows as "005".
void Tf_ConsRelCtaRecebidas::mostrarTipos()
{
    GDTpg->setRowCount(0);
    GDTpg->setRowCount(int(m_tipos.size()));
    for (int i = 0; i < m_tipos.size(); ++i) {
        const RecebidoPorTipo &t = m_tipos[i];
        const QStringList c{u"%1"_s.arg(t.cdtpg, 3, 10, QChar(u'0')), t.detpg, DinheiroExibido(t.total)};
        for (int j = 0; j < c.size(); ++j)
            GDTpg->setItem(i, j, Celula(c[j]));
    }
}

// Brings the observation label and the "Estornar" button in line with the current row. The row is
// checked against m_lista because signals arrive while grid and list differ in size, such as when
// the grid is being emptied or a row removed.
void Tf_ConsRelCtaRecebidas::linhaAtual()
{
    const int r = DBGrid1->currentRow();
    const bool ha = r >= 0 && r < m_lista.size();
    lbobs->setText(ha ? m_lista[r].obs : QString());
    BitBtn3->setEnabled(ha);
}

// Receives each cell change of DBGrid1 and keeps only those of the seller and the observation; the
// first test drops the program's own writes and rows outside the list.
void Tf_ConsRelCtaRecebidas::gravarCelula(int linha, int coluna)
{
    if (m_enchendo || linha < 0 || linha >= m_lista.size())
        return;
    const QString valor = DBGrid1->item(linha, coluna)->text();
    // The new seller lasts until the next query. The Excel export and the report by settlement
    // date use m_lista as it stands, while the ordinary report queries first and so goes back to
    // the stored seller.
    if (coluna == cVendedor) {
        // Kept in the list only.
        m_lista[linha].deven = valor.trimmed();
        return;
    }
    if (coluna != cObs)
        return;
    // b.obs changes only after the database call has returned, so on an Error it still holds the
    // old text, which is put back in the cell.
    BaixaRecebida &b = m_lista[linha];
    try {
        AlterarObservacaoDaBaixa(m_contexto.DM().Conexao(), b, valor.trimmed(), podeAlterarObs(),
                                 m_contexto.Relogio().now());
        b.obs = valor.trimmed();
    } catch (const Error &e) {
        // Raised around the restore, as setText fires cellChanged again and would start a second
        // save.
        m_enchendo = true;
        DBGrid1->item(linha, coluna)->setText(b.obs);
        m_enchendo = false;
        MensagemDoErro(e);
    }
    linhaAtual();
}

// Keeps the days box numeric by swallowing other characters. Keys without text, such as arrows and
// F2, pass; Backspace, Enter, Escape and Tab carry a control character as text, so they have to be
// named. Text that arrives without key presses is not checked here, and filtro reads it as 0 when
// it is not a number.
bool Tf_ConsRelCtaRecebidas::eventFilter(QObject *o, QEvent *e)
{
    if (o == Edit2 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        const bool controle = t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return ||
                              k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab;
        if (!controle && !(t.size() == 1 && t[0].isDigit())) {
            MensagemOK(u"\nInforme somente números!"_s);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Clears the boxes that would narrow a shortcut's query. Those not listed, such as title,
// observation, user, payment and the check boxes, keep their values and still apply.
void Tf_ConsRelCtaRecebidas::limparParaAtalho()
{
    ini->clear();
    fin->clear();
    nota->clear();
    Edit1->clear();
    // Selecting index 0 writes that entry's text into the editable box, so the text is blanked
    // afterwards; with it blank, filtro sets no company.
    cbemp->setCurrentIndex(0);
    cbemp->setEditText(QString());
    cbven->setCurrentIndex(0);
    portador->setCurrentIndex(0);
}

// Common path of the pop-up shortcuts: clear the boxes, let "preencher" put one value of the
// current row in its box, then query. Clearing must come first or it would wipe that value. For a
// row with note 123, the period and client end up blank, nota holds "123" and the list is read
// again.
void Tf_ConsRelCtaRecebidas::pelaLinha(const std::function<void(const BaixaRecebida &)> &preencher)
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    // A copy, because AtivarCons replaces m_lista and a reference into it would not outlive that.
    const BaixaRecebida linha = m_lista[r];
    limparParaAtalho();
    preencher(linha);
    AtivarCons();
}

// setText does not emit editingFinished, so the handler that clears the other boxes for a typed
// title does not run here; pelaLinha has already cleared them.
void Tf_ConsRelCtaRecebidas::Ttulo1Click()
{
    pelaLinha([this](const BaixaRecebida &b) { tit->setText(numero(b.nrtit)); });
}

void Tf_ConsRelCtaRecebidas::Nota1Click()
{
    pelaLinha([this](const BaixaRecebida &b) { nota->setText(b.numnf); });
}

// Filters by the client code of the row, whatever the method's name suggests.
void Tf_ConsRelCtaRecebidas::Fornecedor1Click()
{
    pelaLinha([this](const BaixaRecebida &b) { Edit1->setText(QString::number(b.codcli)); });
}

// Checking the movement box also unchecks the due date box through its handler. The dates are
// written after limparParaAtalho, which blanks them.
void Tf_ConsRelCtaRecebidas::DeHoje1Click()
{
    CheckBox2->setChecked(true);
    tit->clear();
    limparParaAtalho();
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    AtivarCons();
}

// Reverses the current receipt after a confirmation, and only from the title tab, since the row
// number means nothing for the payment types.
void Tf_ConsRelCtaRecebidas::BitBtn3Click()
{
    const int r = DBGrid1->currentRow();
    if (PageControl1->currentIndex() != 0 || r < 0 || r >= m_lista.size())
        return;
    // The || keeps the reversal from running unless the answer is 1, and a false result from it
    // leaves the row in place.
    if (MensagemSimNao(u"Deseja estornar esta baixa?"_s) != 1 || !ExecutarMostrandoErro([&] {
            EstornarBaixaRecebida(m_contexto.DM().Conexao(), m_lista[r], m_contexto.Sessao().usuario,
                                  m_contexto.Relogio().now());
        }))
        return;
    // The totals stay those of the last query.
    m_lista.removeAt(r);
    // The same index leaves list and grid, which keeps row i equal to m_lista[i]. The list goes
    // first, so a row change signalled by the grid is already checked against the shorter list.
    // The payment type tab keeps its sums until the next query.
    TirarLinhaDaGrade(DBGrid1, r);
    linhaAtual();
}

// Heading data for the three reports, taken from the boxes as they are when printing. The seller
// is the whole entry, such as "007-NAME", or blank when none is chosen.
CabecalhoDeRecebidas Tf_ConsRelCtaRecebidas::cabecalho() const
{
    CabecalhoDeRecebidas c;
    c.empresa = ApelidoParaRelatorio(m_contexto.DM().Conexao(), cbemp->currentText(), QString());
    c.fantasia = m_contexto.EmpresaAtual().FANTEMP().trimmed();
    c.ini = ini->text();
    c.fin = fin->text();
    c.vendedor = cbven->currentText();
    c.sistema = m_contexto.NomeDoSistema();
    c.emissao = m_contexto.Relogio().now();
    return c;
}

// Prints by tab and option. The payment type report and the one by settlement date use the lists
// already loaded, while the ordinary report queries again so that it follows the present boxes.
void Tf_ConsRelCtaRecebidas::BitBtn1Click()
{
    try {
        if (PageControl1->currentIndex() == 1) {
            AbrirRelatorioPdf(MontarRelatorioDeRecebidasPorTipo(m_tipos, cabecalho())->build());
            return;
        }
        if (chkAgruparDtBaixa->isChecked()) {
            AbrirRelatorioPdf(MontarRelatorioDeRecebidasPorBaixa(m_lista, cabecalho())->build());
            return;
        }
        AtivarCons();
        // Also true after a failed query, since AtivarCons empties the list then.
        if (m_lista.isEmpty()) {
            MensagemOK(u"Não há registros a serem impressos!"_s);
            return;
        }
        AbrirRelatorioPdf(MontarRelatorioDeRecebidas(m_lista, cabecalho(), cktotalizador->isChecked())->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Exports the lists as loaded, without a new query, by copying the open tab's data into a
// temporary model. The title export carries more fields than the grid, among them interest,
// status, client code and invoice data.
void Tf_ConsRelCtaRecebidas::Button1Click()
{
    QStandardItemModel modelo;
    if (PageControl1->currentIndex() == 1) {
        modelo.setHorizontalHeaderLabels({u"Código"_s, u"Tipo de Pagamento"_s, u"Total"_s});
        for (const RecebidoPorTipo &t : m_tipos)
            modelo.appendRow({new QStandardItem(u"%1"_s.arg(t.cdtpg, 3, 10, QChar(u'0'))),
                              new QStandardItem(t.detpg), new QStandardItem(DinheiroExibido(t.total))});
    } else {
        // The exported fields with their labels as heads.
        modelo.setHorizontalHeaderLabels(
            {u"EMP"_s, u"CLIENTE"_s, u"TÍTULO"_s, u"PARCELA"_s, u"Valor do Título"_s, u"PORTADOR"_s,
             u"VALOR RECEBIDO"_s, u"NOTA FISCAL"_s, u"TIPO DE PAGTO"_s, u"OBS"_s, u"USUARIO"_s, u"DIAS"_s,
             u"VENDEDOR"_s, u"DATA DA BAIXA"_s, u"VENCIMENTO"_s, u"JUROS A RECEBER"_s, u"JUROS RECEBIDOS"_s,
             u"JUROS AO DIA"_s, u"STATUS"_s, u"CODIGO"_s, u"EMISSÃO DA NF"_s, u"VALOR DA NF"_s, u"MODELO"_s,
             u"SERIE"_s});
        for (const BaixaRecebida &b : m_lista) {
            QList<QStandardItem *> linha;
            // The 24 values must stay in the order of the 24 heads above. EMP takes codemp here,
            // whereas the grid's "Emp" column shows cdemp. Interest is written with two decimals
            // and daily interest with four.
            for (const QString &t :
                 {QString::number(b.codemp), b.decli, numero(b.nrtit), numero(b.seqtit), DinheiroExibido(b.valtit),
                  b.deban, DinheiroExibido(b.valor), b.numnf, b.detpg, b.obs, b.codusu,
                  b.agrupada ? QString() : QString::number(b.dias()), b.deven, DiaLongo(b.dtbai.date()),
                  DiaLongo(b.ventit),
                  b.jurosAReceber().toString(2), b.jurosRecebidos().toString(2), b.jurdia.toString(4), b.statit,
                  QString::number(b.codcli), DiaLongo(b.emis), DinheiroExibido(b.vlnf), b.modelo, b.serie})
                linha << new QStandardItem(t);
            // The model takes ownership of the items and frees them when it goes out of scope at
            // the end of the method.
            modelo.appendRow(linha);
        }
    }
    // Asks for each column of the model, in its own order, so the list fits either tab: three
    // columns or 24.
    QList<int> colunas;
    for (int i = 0; i < modelo.columnCount(); ++i)
        colunas << i;
    try {
        m_contexto.Dialogos().ExportarDados(modelo, colunas);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
