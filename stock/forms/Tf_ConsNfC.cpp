/*
 * Searches purchase entry notes by company, product, supplier, date, note number or CFOP, lists
 * them in a grid and shows the chosen one in full on a second tab. A search fills m_resultado, and
 * grid row r stands for m_resultado.notas[r]; selection, editing, deletion, stock checks and
 * printing all rest on that match. Moving through the grid refreshes what the buttons allow, while
 * changing tab loads or clears the mirror and switches what the print button prints. Four columns
 * can be edited in place and are written back to the database. Database work reports its failures
 * as Error, which the handlers mostly turn into messages.
 */
#include "stock/forms/Tf_ConsNfC.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/SystemInfo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/purchasing/ImpressosDasEntradas.h"
#include "stock/purchasing/ManutencaoDaEntrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The right to delete entry notes: a hidden item of the main menu.
const QString DireitoDeExcluir = u"Excluirentradadenotasfiscais1"_s;

// These are grid positions, so the order has to match both the header labels in the constructor
// and the cell list in mostrarLista. The last name is no column: counting from cDep = 0 it comes
// to 14, the number of columns created and exported.
enum Coluna {
    cDep, cEmpFat, cFornecedor, cNota, cEmissao, cProdutos, cDesconto, cTotal, cBaseCalc, cCfop, cAliq, cBcOutras,
    cChegada, cUsuario, cTotalDeColunas
};

// A note without a valid date gives an empty cell.
QString dataCurta(const QDateTime &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yy"_s) : QString();
}

// The value goes through Currency so that percentages are written the same way as the amounts
// beside them.
QString percentual(double v)
{
    return Currency::fromDouble(v).toString(2);
}

} // namespace

// Only builds and connects the controls; the company list, the dates and the initial button states
// are set in showEvent, and no search runs until OK is pressed.
Tf_ConsNfC::Tf_ConsNfC(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsNfC"_s);
    setWindowTitle(u"Consulta de Entradas"_s);
    auto *v = new QVBoxLayout(this);
    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(u"Empresa"_s, this));
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setToolTip(u"Pela empresa que deu entrada"_s);
    linha1->addWidget(CheckBox2);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->installEventFilter(this);
    linha1->addWidget(Edit2);
    btF2Empresa = BotaoNaBarra(this, linha1, "btF2Empresa", u"F2"_s);
    lbemp = new QLabel(u"<Todas>"_s, this);
    lbemp->setObjectName(u"lbemp"_s);
    linha1->addWidget(lbemp, 1);
    cditem = CampoDoFiltro(this, linha1, "cditem", u"Código"_s, false, this);
    btF2Produto = BotaoNaBarra(this, linha1, "btF2Produto", u"F2"_s);
    v->addLayout(linha1);

    auto *linha2 = new QHBoxLayout;
    Edit1 = CampoDoFiltro(this, linha2, "Edit1", u"Fornecedor"_s, false, this);
    btF2Fornecedor = BotaoNaBarra(this, linha2, "btF2Fornecedor", u"F2"_s);
    linha2->addWidget(new QLabel(u"Por"_s, this));
    cb = new QComboBox(this);
    cb->setObjectName(u"cb"_s);
    // The position of each entry matters: BitBtn1Click casts the index straight to
    // FiltroDaConsultaDeEntradas::Por, and showEvent selects index 2.
    cb->addItems({u"EMISSÃO"_s, u"CHEGADA"_s, u"ENTRADA"_s});
    linha2->addWidget(cb);
    ini = CampoDoFiltro(this, linha2, "ini", u"de"_s, true, this);
    fin = CampoDoFiltro(this, linha2, "fin", u"à"_s, true, this);
    nota = CampoDoFiltro(this, linha2, "nota", u"Nota"_s, false, this);
    cfop = CampoDoFiltro(this, linha2, "cfop", u"CFOP"_s, false, this);
    BitBtn1 = new QPushButton(u"OK"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one. Enter is
    // used here to move between fields.
    BitBtn1->setAutoDefault(false);
    linha2->addWidget(BitBtn1);
    v->addLayout(linha2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    DBGrid1 = new QTableWidget(0, cTotalDeColunas, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Dep"_s, u"Emp Fat"_s, u"Fornecedor"_s, u"Nota"_s, u"Emissão"_s,
                                        u"Produtos"_s, u"Desconto"_s, u"Total Nota"_s, u"Base Calc"_s, u"CFOP"_s,
                                        u"Aliq%"_s, u"BC Outras"_s, u"Chegada"_s, u"Usuário"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(cFornecedor, QHeaderView::Stretch);
    // Lets eventFilter see letters typed on the list and jump to a supplier.
    DBGrid1->installEventFilter(this);
    // The F2 buttons are the mouse's way to the lookups F2 opens from the
    // fields; Enter goes from field to field.
    for (QPushButton *b : {btF2Empresa, btF2Produto, btF2Fornecedor})
        b->setFocusPolicy(Qt::NoFocus);
    // CFOP can be edited in the grid too but is left out of the decimal columns, because
    // celulaAlterada keeps it as text.
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, ini, fin, nota, cfop, cditem, cb, Edit2})
        .colunasDecimais(DBGrid1, {cBaseCalc, cAliq, cBcOutras});
    PageControl1->addTab(DBGrid1, u"Listagem"_s);
    auto *espelho = new QWidget(this);
    auto *ve = new QVBoxLayout(espelho);
    lbEspelho = new QLabel(espelho);
    lbEspelho->setObjectName(u"lbEspelho"_s);
    lbEspelho->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ve->addWidget(lbEspelho);
    DBCtrlGrid1 = GradeDoEstoque(espelho, "DBCtrlGrid1", {u"Vencimento"_s, u"Valor"_s});
    DBCtrlGrid1->setMaximumHeight(110);
    ve->addWidget(DBCtrlGrid1);
    DBGrid2 = GradeDoEstoque(espelho, "DBGrid2",
                             {u"Código"_s, u"Und."_s, u"Descrição"_s, u"Compra"_s, u"Ipi"_s, u"Custo"_s, u"Margem"_s,
                              u"Venda"_s, u"Saldo Ant."_s, u"Entrada"_s, u"Saldo Atual"_s, u"Total Geral"_s},
                             2);
    ve->addWidget(DBGrid2, 1);
    PageControl1->addTab(espelho, u"Espelho da Nota"_s);
    v->addWidget(PageControl1, 1);

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(new QLabel(u"Ordenar"_s, this));
    rbEmissao = new QRadioButton(u"Emissão"_s, this);
    rbChegada = new QRadioButton(u"Chegada"_s, this);
    rbFornecedor = new QRadioButton(u"Fornecedor"_s, this);
    // The three radio buttons share a parent, so Qt lets just one be checked. Supplier order is
    // also what BitBtn1Click falls back to when neither of the others is checked.
    rbFornecedor->setChecked(true);
    for (QRadioButton *r : {rbEmissao, rbChegada, rbFornecedor})
        acoes->addWidget(r);
    // Adds a caption and its value label to the actions row. The label pointer is taken by
    // reference, so the member passed in is set here.
    const auto total = [this, acoes](QLabel *&l, const char *nome, const QString &rotulo) {
        acoes->addWidget(new QLabel(rotulo, this));
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        acoes->addWidget(l);
    };
    total(qtd, "qtd", u"Qtde NF"_s);
    total(totnf, "totnf", u"Total NF"_s);
    total(lbtotal, "lbtotal", u"Custo Total"_s);
    acoes->addWidget(new QLabel(u"Cadastro da Empresa:"_s, this));
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    cbempcad->installEventFilter(this);
    acoes->addWidget(cbempcad);
    lbMatUsoCons = new QLabel(this);
    lbMatUsoCons->setObjectName(u"lbMatUsoCons"_s);
    lbMatUsoCons->setStyleSheet(u"color: red; font-weight: bold"_s);
    acoes->addWidget(lbMatUsoCons, 1);
    v->addLayout(acoes);
    auto *botoes = new QHBoxLayout;
    BitBtn6 = new QPushButton(u"&Excel"_s, this);
    BitBtn6->setObjectName(u"BitBtn6"_s);
    BitBtn4 = new QPushButton(u"Listagem"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    CheckBox1 = new QCheckBox(u"Resumido"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setToolTip(u"Resumido"_s);
    // It matters only when printing a mirror, so PageControl1Change shows it there and hides it
    // again on the list.
    CheckBox1->hide();
    btnExcluir = new QPushButton(u"Excluir"_s, this);
    btnExcluir->setObjectName(u"btnExcluir"_s);
    btnEstoque = new QPushButton(u"Conferir Lançamento"_s, this);
    btnEstoque->setObjectName(u"btnEstoque"_s);
    btnEstoque->setToolTip(u"Corrige lançamento do estoque"_s);
    btnReverterEstoque = new QPushButton(u"Reverter Lançamento"_s, this);
    btnReverterEstoque->setObjectName(u"btnReverterEstoque"_s);
    btnReverterEstoque->setToolTip(u"Reverte o lançamento auditado do estoque"_s);
    // Stays off until AtualizaBotoesDeEstoque finds an audited entry for the current note.
    btnReverterEstoque->setEnabled(false);
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    botoes->addStretch();
    for (QPushButton *b : {BitBtn6, btnExcluir, BitBtn4}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addWidget(CheckBox1);
    for (QPushButton *b : {btnEstoque, btnReverterEstoque, btFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // "&Excel": the export dialog over the list, every column of it.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        QList<int> colunas;
        for (int c = 0; c < cTotalDeColunas; ++c)
            colunas << c;
        m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), colunas);
    });
    connect(btF2Empresa, &QPushButton::clicked, this, [this] { Procurar(Edit2); });
    connect(btF2Produto, &QPushButton::clicked, this, [this] { Procurar(cditem); });
    connect(btF2Fornecedor, &QPushButton::clicked, this, [this] { Procurar(Edit1); });
    connect(btnEstoque, &QPushButton::clicked, this, [this] { btnEstoqueClick(); });
    connect(btnReverterEstoque, &QPushButton::clicked, this, [this] { btnReverterEstoqueClick(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only now because adding the first tab already emits currentChanged, and
    // PageControl1Change uses mirror widgets that did not exist at that point.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { PageControl1Change(p); });
    // The signal also comes while mostrarLista resizes the grid, when rows and notes may not match
    // yet; NotaAtual checks the range for that reason.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { dsDataChange(); });
    // Written once the editor has closed: a refusal rebuilds the list,
    // whose items the editor's commit is still using.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) {
        // Filling the grid with setItem emits cellChanged as well. Without this flag each search
        // would write its own results back to the database.
        if (m_mostrando)
            return;
        // The text is read now and carried by value, since the item may have been replaced by the
        // time the queued call runs.
        const QString t = DBGrid1->item(l, c)->text().trimmed();
        QMetaObject::invokeMethod(this, [this, l, c, t] { celulaAlterada(l, c, t); }, Qt::QueuedConnection);
    });
    // A note number searches over every date and supplier.
    for (QLineEdit *e : {nota, cfop, cditem})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // Leaving any of the three fields runs this, but only the note number is tested. With
            // a number filled in, dates typed afterwards stay until one of the three finishes
            // editing again.
            if (!nota->text().trimmed().isEmpty()) {
                ini->clear();
                fin->clear();
                Edit1->clear();
            }
        });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] {
        const QString t = Edit2->text().trimmed();
        if (t.isEmpty()) {
            lbemp->setText(u"<Todas>"_s);
            return;
        }
        bool ok = false;
        const int cdemp = t.toInt(&ok);
        // Text that is not a whole number skips the lookup. That case and a code with no company
        // both leave the label empty, which tells them apart from "<Todas>" for an empty field.
        const std::optional<QString> nome =
            ok ? ListasDoEstoque(m_contexto.DM().Conexao()).NomeDaEmpresa(cdemp) : std::nullopt;
        lbemp->setText(nome.value_or(QString()).trimmed());
    });
    FundoDoTema(this, m_contexto);
    AplicaEstiloNasGrades(this);
}

// The base class handles every show event, but the defaults are set only for those
// AberturaDaJanela accepts, because they overwrite the dates, the tab and the focus.
void Tf_ConsNfC::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    CodigosDasEmpresas(m_contexto.DM().Conexao(), cbempcad);
    PageControl1->setCurrentIndex(0);
    // Today comes from the menu's clock, not the system's, and fills both ends, so the first
    // search covers a single day.
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    // Index 2 is "ENTRADA", the third entry added in the constructor.
    cb->setCurrentIndex(2);
    // Only the user's right is looked at here; once a note is current, dsDataChange also takes its
    // company into account.
    btnExcluir->setEnabled(m_contexto.ItemVisivel(DireitoDeExcluir));
    Edit2->setFocus();
    AtualizaBotoesDeEstoque();
}

// Returns null when no row is current or the row is beyond the list. The pointer goes into
// m_resultado.notas, so it must not be used after a new search replaces that list.
const NotaConsultada *Tf_ConsNfC::NotaAtual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_resultado.notas.size() ? &m_resultado.notas.at(r) : nullptr;
}

// Besides the OK button, btnExcluirClick calls this to read the list again after a deletion.
void Tf_ConsNfC::BitBtn1Click()
{
    // Coming back from the mirror triggers PageControl1Change, which empties it before the notes
    // it was read from are replaced.
    PageControl1->setCurrentIndex(0);
    FiltroDaConsultaDeEntradas f;
    f.empresa = Edit2->text();
    f.pelaEmpresaQueDeuEntrada = CheckBox2->isChecked();
    f.cditem = cditem->text();
    f.nota = nota->text();
    f.cfop = cfop->text();
    f.fornecedor = Edit1->text();
    // An empty or non-numeric choice converts to 0, and the test below then uses the company of
    // the session. A choice of "4" stays 4.
    f.empresaCadastro = cbempcad->currentText().toInt();
    if (f.empresaCadastro <= 0)
        f.empresaCadastro = m_contexto.EmpresaAtual().CDEMP();
    // Works only while the combo entries and the enum are in the same order.
    f.por = static_cast<FiltroDaConsultaDeEntradas::Por>(cb->currentIndex());
    f.ordem = rbEmissao->isChecked()   ? FiltroDaConsultaDeEntradas::Ordem::Emissao
              : rbChegada->isChecked() ? FiltroDaConsultaDeEntradas::Ordem::Chegada
                                       : FiltroDaConsultaDeEntradas::Ordem::Fornecedor;
    try {
        // The dates are read inside the try so that an Error from them ends the same way as one
        // from the query.
        f.de = DataDaCaixa(ini, u"de"_s);
        f.ate = DataDaCaixa(fin, u"à"_s);
        m_resultado = ConsultarEntradas(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        // The list is emptied and redrawn before the message, so rows of the previous search are
        // not left under filters they do not belong to.
        m_resultado = {};
        mostrarLista();
        MensagemDoErro(e);
        return;
    }
    mostrarLista();
}

// Rebuilds the whole grid from m_resultado. It is also the way to undo a rejected edit, since the
// stored notes still hold the old value.
void Tf_ConsNfC::mostrarLista()
{
    // Silences the cellChanged handler until the cells are filled.
    m_mostrando = true;
    DBGrid1->setRowCount(int(m_resultado.notas.size()));
    for (int r = 0; r < m_resultado.notas.size(); ++r) {
        const NotaConsultada &n = m_resultado.notas.at(r);
        // One text per column, in the order of Coluna: index 8 is basecalc and index 9 is cfop,
        // for example. A value added or moved here has to be added or moved in the enum and the
        // headers too.
        const QStringList celulas{QString::number(n.empent), QString::number(n.empfat), n.defor, n.nrnfc,
                                  dataCurta(n.emissao),           n.totpro.toString(2),     n.vldesc.toString(2),
                                  n.totnf.toString(2),       n.basecalc.toString(2),   n.cfop,
                                  n.aliq.toString(2),        n.bcoutras.toString(2),   dataCurta(n.chegada),
                                  n.ususta};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // Leaves four columns editable: calculation base, CFOP, rate and other base. These are
            // the ones celulaAlterada knows how to store.
            if (c != cBaseCalc && c != cCfop && c != cAliq && c != cBcOutras)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Entered notes are drawn navy.
            item->setForeground(QColor(0x00, 0x00, 0x80));
            // The table takes ownership of the item and deletes the one it replaces.
            DBGrid1->setItem(r, c, item);
        }
    }
    m_mostrando = false;
    qtd->setText(Currency::fromInt(m_resultado.notas.size()).toString(0));
    totnf->setText(m_resultado.total.toString(2));
    lbtotal->setText(m_resultado.custoTotal.toString(2));
    if (!m_resultado.notas.isEmpty())
        DBGrid1->setCurrentCell(0, cFornecedor);
    // Called directly because currentCellChanged is not emitted when the current cell was already
    // the first row's supplier, nor when an empty list stays empty.
    dsDataChange();
}

// Needs the menu right and a note entered by the session's company, or one whose empent is 0. For
// company 3, notes with empent 3 or 0 pass and one with 5 does not. With no current note it
// returns true, so a caller that needs a note must test for it.
bool Tf_ConsNfC::podeExcluir() const
{
    const NotaConsultada *n = NotaAtual();
    if (!m_contexto.ItemVisivel(DireitoDeExcluir))
        return false;
    return !n || n->empent == 0 || n->empent == m_contexto.EmpresaAtual().CDEMP();
}

// Brings everything that depends on the current note up to date: the use-and-consumption warning,
// the delete button and the two stock buttons.
void Tf_ConsNfC::dsDataChange()
{
    const NotaConsultada *n = NotaAtual();
    lbMatUsoCons->setText(n && n->matusocons == u"S" ? u"ENTROU COMO MATERIAL DE USO E CONSUMO"_s : QString());
    btnExcluir->setEnabled(podeExcluir());
    AtualizaBotoesDeEstoque();
}

// Checking needs a note with a number; reverting also needs an audited entry in the database. It
// is called after both stock operations, even failed ones, so the buttons follow what is stored.
void Tf_ConsNfC::AtualizaBotoesDeEstoque()
{
    const NotaConsultada *n = NotaAtual();
    btnEstoque->setEnabled(n && !n->nrnfc.isEmpty());
    bool auditado = false;
    if (n && !n->nrnfc.isEmpty()) {
        try {
            auditado = ExisteLancamentoAuditado(m_contexto.DM().Conexao(), n->nrreq, n->cdemp);
        } catch (const Error &) {
            // A failed query counts as no audited entry. The user gets no message for it while
            // simply moving through the list.
            auditado = false;
        }
    }
    btnReverterEstoque->setEnabled(auditado);
}

void Tf_ConsNfC::PageControl1Change(int pagina)
{
    // Page 1 is the mirror and page 0 the list.
    if (pagina != 1) {
        BitBtn4->setText(u"Listagem"_s);
        CheckBox1->hide();
        // The mirror is of the note it was opened for: another note chosen
        // in the list must not find it there.
        DBGrid2->setRowCount(0);
        DBCtrlGrid1->setRowCount(0);
        lbEspelho->clear();
        return;
    }
    // Without a numbered note the mirror stays empty and the print button keeps the caption
    // "Listagem", so it still prints the list.
    const NotaConsultada *n = NotaAtual();
    if (!n || n->nrnfc.isEmpty())
        return;
    CheckBox1->show();
    // More than a label: BitBtn4Click compares this caption to decide between printing the mirror
    // and printing the list.
    BitBtn4->setText(u"Espelho"_s);
    Session &s = m_contexto.DM().Conexao();
    try {
        const QList<ItemDoEspelho> itens = ItensDoEspelho(s, *n);
        DBGrid2->setRowCount(int(itens.size()));
        Currency custo;
        for (int r = 0; r < itens.size(); ++r) {
            const ItemDoEspelho &i = itens.at(r);
            const QStringList celulas{QString::number(i.cditem), i.undven, i.deitem, i.valcmp.toString(2),
                                      i.ipi.toString(2),         i.custo.toString(2), texto::quantidade(i.margem, 2),
                                      i.venda.toString(2),       i.saldoAnt.toString(2), i.qtSol.toString(2),
                                      i.saldoAtual().toString(2), i.totalGeral().toString(2)};
            for (int c = 0; c < celulas.size(); ++c)
                DBGrid2->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
            // The mirror's cost total is added up from the item totals as the rows are written.
            custo += i.totalGeral();
        }
        // While the mirror is open this label shows the cost of the one note, in place of the cost
        // of the whole list set by mostrarLista.
        lbtotal->setText(custo.toString(2, false));
        const QList<ParcelaDoEspelho> parcelas = ParcelasDoEspelho(s, *n);
        DBCtrlGrid1->setRowCount(int(parcelas.size()));
        for (int r = 0; r < parcelas.size(); ++r) {
            DBCtrlGrid1->setItem(r, 0, new QTableWidgetItem(parcelas.at(r).vencimento.toString(u"dd/MM/yy"_s)));
            DBCtrlGrid1->setItem(r, 1, new QTableWidgetItem(parcelas.at(r).valor.toString(2)));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Filled from the note already in memory, so the heading appears even when reading items or
    // instalments failed. The chained calls take 9, 9 and 4 values, and each fills the lowest
    // markers left: %1 to %9, %10 to %18, %19 to %22. A new field has to keep both the numbering
    // and the order of the values.
    lbEspelho->setText(
        u"Transportadora: %1   Conhecimento: %2   Frete: %3 %4 (%5%)\n"
        "Total Produtos S/Subs.Trib.: %6   Desc ICMS R$: %7   Desc. PIS COFINS%: %8\n"
        "Subst Trib: %9 (%10%)   Total Produtos C/Subs.Trib.: %11   Desc.Comercial: %12 (%13%)\n"
        "Despesas NF: %14   Valor Total da NF: %15   Suframa%: %16   Notific.: %17\n"
        "Trib. Fed.%: %18   Custo Oper%: %19   Mínimo%: %20   Outros Impostos%: %21   Despesas 2: %22"_s.arg(
            n->transp, n->confre, n->vlfre.toString(2), n->tpfre, percentual(n->perFrete()), n->totpro.toString(2),
            n->vlicms.toString(2), n->piscofins.toString(2), n->substrib.toString(2))
            .arg(percentual(n->perSub()), NumeroExibido(n->totalprosub, 4, 2), n->vldesc.toString(2),
                 percentual(n->perDesc()), n->despesas.toString(2), NumeroExibido(n->totnf, 4, 2),
                 n->suframa.toString(2), n->icmsntf.toString(2),
                 n->imprenda.toString(2))
            .arg(n->custoop.toString(2), n->adicdesc.toString(2), n->contsocial.toString(2),
                 n->despesas2.toString(2)));
}

void Tf_ConsNfC::celulaAlterada(int linha, int coluna, const QString &t)
{
    // The call was queued, so the list may have been reloaded with fewer rows since the edit.
    if (linha < 0 || linha >= m_resultado.notas.size())
        return;
    // Works on a copy, so the note in memory changes only after the database has accepted the
    // correction.
    NotaConsultada n = m_resultado.notas.at(linha);
    if (coluna == cCfop) {
        n.cfop = t;
    } else {
        const std::optional<Currency> v = NumeroDigitado(t);
        if (!v) {
            MensagemOK(u"\"%1\" não é um número."_s.arg(t));
            // Redrawing restores the old value but moves the selection to the first row; the next
            // line returns to the rejected cell.
            mostrarLista();
            DBGrid1->setCurrentCell(linha, coluna);
            return;
        }
        (coluna == cBaseCalc ? n.basecalc : coluna == cAliq ? n.aliq : n.bcoutras) = *v;
    }
    try {
        CorrigirValoresDaNota(m_contexto.DM().Conexao(), n);
        // Reached only when the write did not throw, which keeps the stored note equal to the
        // database for the mirror and the printed list.
        m_resultado.notas[linha] = n;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// The note must exist, be deletable by this user and have no paid title; the user must also
// confirm. Any of these failing ends the method with nothing deleted.
void Tf_ConsNfC::btnExcluirClick()
{
    PageControl1->setCurrentIndex(0);
    const NotaConsultada *n = NotaAtual();
    // Both tests are needed, because podeExcluir accepts the case of no current note.
    if (!n || !podeExcluir())
        return;
    if (MensagemSimNaoPadraoNao(u"Deseja excluir esta nota de entrada?"_s) != 1)
        return;
    Session &s = m_contexto.DM().Conexao();
    try {
        // A payment made cannot be undone by deleting the note: the
        // payment must be reversed first.
        if (NotaTemTituloPago(s, n->nrreq, n->cdemp)) {
            MensagemOK(MensagensDaManutencao::TituloPago);
            return;
        }
        AmbienteDaManutencao a;
        a.usuario = a.codusu = m_contexto.UsuarioAtual().CDUSU();
        a.ip = IpLocal();
        // Passed as a pointer to the menu's clock, which this screen does not own.
        a.relogio = &m_contexto.Relogio();
        ExcluirNotaDeEntrada(s, n->nrreq, n->cdemp, a);
    } catch (const Error &e) {
        // Adds context to the message and keeps the original detail. The return after it leaves
        // the list as it was.
        MensagemDoErro(Error(u"Falha na exclusão. Detalhe: "_s + e.message(), e.detail()));
        return;
    }
    // Searches again with the filters now on the screen, which replaces the list; the pointer n is
    // not valid after this.
    BitBtn1Click();
}

// Runs ConferirLancamento on the current note and reports how many items were posted and how many
// skipped.
void Tf_ConsNfC::btnEstoqueClick()
{
    const NotaConsultada *n = NotaAtual();
    if (!n)
        return;
    try {
        AmbienteDaManutencao a;
        a.usuario = a.codusu = m_contexto.UsuarioAtual().CDUSU();
        a.ip = IpLocal();
        a.relogio = &m_contexto.Relogio();
        const ResultadoDaConferencia r = ConferirLancamento(m_contexto.DM().Conexao(), n->nrreq, n->cdemp, a);
        // Checking may leave audited entries that can be reverted, so the buttons are refreshed
        // before the message, and in the failure path as well.
        AtualizaBotoesDeEstoque();
        MostraMensagem(u"Manutenção de estoque concluída. Itens lançados: %1. Itens ignorados: %2."_s.arg(r.lancados)
                           .arg(r.ignorados));
    } catch (const Error &e) {
        AtualizaBotoesDeEstoque();
        MensagemDoErro(e);
    }
}

void Tf_ConsNfC::btnReverterEstoqueClick()
{
    const NotaConsultada *n = NotaAtual();
    if (!n)
        return;
    if (n->nrnfc.isEmpty()) {
        MensagemOK(MensagensDaManutencao::SemNumero);
        return;
    }
    // The enabled state holds the last answer of AtualizaBotoesDeEstoque. A disabled button emits
    // no click, so this covers calls made to the method directly.
    if (!btnReverterEstoque->isEnabled()) {
        MensagemOK(u"Não há lançamentos auditados disponíveis para reversão nesta nota."_s);
        return;
    }
    if (MensagemSimNaoPadraoNao(u"Deseja reverter os lançamentos auditados do estoque desta nota?"_s) != 1)
        return;
    try {
        const int revertidos = ReverterLancamento(m_contexto.DM().Conexao(), n->nrreq, n->cdemp);
        // Asks the database again, which turns the button off once no audited entry remains.
        AtualizaBotoesDeEstoque();
        MostraMensagem(u"Reversão de estoque concluída. Itens revertidos: %1."_s.arg(revertidos));
    } catch (const Error &e) {
        AtualizaBotoesDeEstoque();
        MensagemDoErro(e);
    }
}

// Searches from the top each time, ignoring case. With suppliers Alfa, Mar and Mundo, typing "m"
// goes to Mar however often it is pressed; a letter with no match leaves the selection alone.
void Tf_ConsNfC::localizarPorLetra(QChar letra)
{
    for (int r = 0; r < m_resultado.notas.size(); ++r)
        if (m_resultado.notas.at(r).defor.startsWith(letra, Qt::CaseInsensitive)) {
            DBGrid1->setCurrentCell(r, cFornecedor);
            return;
        }
}

void Tf_ConsNfC::BitBtn4Click()
{
    try {
        std::unique_ptr<report::Report> r;
        // The caption set by PageControl1Change says which report is wanted.
        if (BitBtn4->text() == u"Espelho") {
            const NotaConsultada *n = NotaAtual();
            if (!n)
                return;
            // The items are read from the database again, not taken from the grid, which holds
            // only formatted text.
            const QList<ItemDoEspelho> itens = ItensDoEspelho(m_contexto.DM().Conexao(), *n);
            r = CheckBox1->isChecked() ? EspelhoResumidoDaNota(*n, itens) : EspelhoDaNota(*n, itens);
        } else {
            CabecalhoDasEntradas c;
            c.empresa = m_contexto.Sessao().empresa;
            c.usuario = m_contexto.Sessao().usuario;
            c.de = ini->displayText();
            c.ate = fin->displayText();
            c.emissao = m_contexto.Relogio().now();
            // Prints the notes of the last search, in the order they were listed.
            r = RelatorioDasEntradas(m_resultado.notas, c);
        }
        AbrirArquivoGravado(report::GravarRelatorioNaHome(r->build()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Serves both the F2 key and the three F2 buttons. The field selects the table to search, and a
// field that is neither company nor product is treated as the supplier.
void Tf_ConsNfC::Procurar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    if (campo == Edit2) {
        p.tabela = u"t_emp"_s;
        // Fields and titles are paired by position, so the two lists must keep the same length and
        // order.
        p.campos = {u"deemp"_s, u"apelido"_s, u"cnpjemp"_s, u"cidemp"_s, u"Estemp"_s, u"cdemp"_s};
        p.titulos = {u"Nome"_s, u"Apelido"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s};
        p.campoRetorno = u"cdemp"_s;
    } else if (campo == cditem) {
        p.tabela = u"t_itens"_s;
        p.campos = {u"deitem"_s, u"mrcitem"_s, u"cod_do_fab"_s, u"cditem"_s};
        p.titulos = {u"Nome"_s, u"Fabricante"_s, u"Referência"_s, u"Código"_s};
        p.campoRetorno = u"cditem"_s;
    } else {
        p = ConsultaDeFornecedores();
    }
    EscolherNaConsulta(m_contexto, p, campo);
}

bool Tf_ConsNfC::eventFilter(QObject *watched, QEvent *event)
{
    // Entering "Cadastro da Empresa:" lists the companies as they are now,
    // the first one chosen.
    if (watched == cbempcad && event->type() == QEvent::FocusIn) {
        // An Error is caught here so that it becomes a message instead of leaving an event
        // handler, which Qt does not support.
        try {
            CodigosDasEmpresas(m_contexto.DM().Conexao(), cbempcad);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // The event is passed on, so the combo still receives its focus normally.
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == DBGrid1) {
        // Keys reach the grid itself only outside an editor.
        if (k->text().size() == 1 &&
            k->text().at(0).isLetter() && k->text().at(0).unicode() < 128) {
            // Only unaccented letters are taken; digits and other keys go on to the table.
            // Returning true keeps the letter from the table's own key handling, which could
            // search or start an edit.
            localizarPorLetra(k->text().at(0));
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // These are the three fields Procurar can serve, and all are QLineEdit, which the cast below
    // depends on. F2 elsewhere goes to the base class.
    if (k->key() == Qt::Key_F2 && (watched == Edit2 || watched == cditem || watched == Edit1)) {
        Procurar(static_cast<QLineEdit *>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
