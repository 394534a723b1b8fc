/*
 * Consults payments already made: one page lists them one by one, the other sums them by account.
 * PageControl1Change is the one place that queries; the Consulta button, a change of page and a
 * correction made by Enter all end there, and it refills m_lista or m_contas and the matching
 * grid. Row i of DBGrid1 stands for m_lista[i], so whatever removes or reorders rows must do the
 * same to both. Cells are corrected by typing (gravarCelula) or by a lookup opened with Enter
 * (alterarPorEnter). While the code itself writes to the grid, m_enchendo keeps those writes from
 * being taken for typing.
 */
#include "finance/forms/Tf_ConsRelPagas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "core/util/Exibicao.h"
#include "core/ui/PainelDoRelatorio.h"
#include "finance/forms/ClassificacaoContabil.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// These values are the grid's column numbers. They must follow the same order as the titles given
// to DBGrid1 and the texts built by celulas(): cSeq is 2, so "Seq" is the third title and seqtit
// the third text. A column inserted in one place only would make gravarCelula store a value in the
// wrong field.
enum Coluna { cBaixa, cTitulo, cSeq, cValTit, cValor, cNota, cVencto, cFornecedor, cConta, cChegada, cPagamento,
              cPortador, cObs, cObs2, cUsuario };

// The grid's texts of one payment, in column order.
QStringList celulas(const PagamentoListado &p)
{
    // Only the day of dtbai is shown; its time of day stays in the list and is put back when the
    // date is corrected.
    return {DiaCurto(p.dtbai.date()), p.cdtit, p.seqtit, DinheiroExibido(p.valtit), DinheiroExibido(p.valor),
            p.numnf, DiaCurto(p.ventit), p.defor, p.decta,
            DiaLongo(p.dtche), p.detpg, p.deban,
            p.obstit, p.obs2, p.codusu};
}

} // namespace

Tf_ConsRelPagas::Tf_ConsRelPagas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"f_ConsRelPagas"_s);
    setWindowTitle(u"Consulta de Contas Pagas"_s);
    auto radio = [this](const char *nome, const QString &texto) {
        auto *r = new QRadioButton(texto, this);
        r->setObjectName(QString::fromLatin1(nome));
        return r;
    };
    cbemp = Combo(this, "cbemp");
    cbempcad = Combo(this, "cbempcad", true);
    cbcta = Combo(this, "cbcta");
    cbpg = Combo(this, "cbpg");
    cbban = Combo(this, "cbban");
    cbusu = Combo(this, "cbusu");
    lbEmp1 = Rotulo(this, "lbEmp1");
    qtde = Rotulo(this, "qtde");
    total = Rotulo(this, "total");
    Edit1 = Caixa(this, "Edit1", 4);
    obs = Caixa(this, "obs", 35);
    tit = Caixa(this, "tit");
    nf = Caixa(this, "nf", 6);
    for (QLineEdit *e : {obs, tit, nf})
        MaiusculasAoDigitar(e);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    RadioButton1 = radio("RadioButton1", u"Baixa"_s);
    RadioButton2 = radio("RadioButton2", u"Movimento"_s);
    RadioButton3 = radio("RadioButton3", u"Vencimento"_s);
    RadioButton2->setChecked(true);
    // Radio buttons exclude one another among children of the same parent. The date choice and the
    // sort choice therefore each get a widget of their own; under one parent, picking an order
    // would uncheck the date.
    auto *considerar = new QWidget(this);
    auto *hc = new QHBoxLayout(considerar);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        hc->addWidget(r);
    auto *ordem = new QWidget(this);
    auto *ho = new QHBoxLayout(ordem);
    // filtro() reads _ord by position: 0 is Baixa, 1 Vencto and 2 Fornecedor. Changing the order
    // of these pairs changes the meaning of each button.
    for (const auto &[nome, texto] : {std::pair{"ordBaixa", u"Baixa"_s}, std::pair{"ordVencto", u"Vencto"_s},
                                      std::pair{"ordFornecedor", u"Fornecedor"_s}}) {
        QRadioButton *r = radio(nome, texto);
        r->setParent(ordem);
        _ord << r;
        ho->addWidget(r);
    }
    _ord[0]->setChecked(true);
    CheckBox1 = new QCheckBox(u"Sem DT Chegada"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Consulta"_s);

    auto *g = new QGridLayout;
    // l is the current grid row; the last widget of each row carries the l++ that moves to the
    // next one.
    int l = 0;
    g->addWidget(new QLabel(u"Empresa"_s, this), l, 0);
    g->addWidget(cbemp, l, 1);
    g->addWidget(lbEmp1, l, 2, 1, 2);
    g->addWidget(new QLabel(u"Fornec"_s, this), l, 4);
    g->addWidget(Edit1, l, 5);
    g->addWidget(SpeedButton1, l, 6);
    g->addWidget(new QLabel(u"Empresa Cad:"_s, this), l, 7);
    g->addWidget(cbempcad, l++, 8);
    g->addWidget(new QLabel(u"Conta"_s, this), l, 0);
    g->addWidget(cbcta, l, 1, 1, 3);
    g->addWidget(new QLabel(u"Pagto"_s, this), l, 4);
    g->addWidget(cbpg, l, 5, 1, 2);
    g->addWidget(new QLabel(u"Portador"_s, this), l, 7);
    g->addWidget(cbban, l++, 8);
    g->addWidget(new QLabel(u"Período:"_s, this), l, 0);
    g->addWidget(ini, l, 1);
    g->addWidget(new QLabel(u"até"_s, this), l, 2);
    g->addWidget(fin, l, 3);
    g->addWidget(new QLabel(u"Considerar"_s, this), l, 4);
    g->addWidget(considerar, l++, 5, 1, 4);
    g->addWidget(new QLabel(u"Título"_s, this), l, 0);
    g->addWidget(tit, l, 1);
    g->addWidget(new QLabel(u"NF"_s, this), l, 2);
    g->addWidget(nf, l, 3);
    g->addWidget(new QLabel(u"Usuário"_s, this), l, 4);
    g->addWidget(cbusu, l, 5, 1, 2);
    g->addWidget(new QLabel(u"Obs"_s, this), l, 7);
    g->addWidget(obs, l++, 8);
    g->addWidget(CheckBox1, l, 0, 1, 2);
    g->addWidget(new QLabel(u" Ordenar por: "_s, this), l, 2);
    g->addWidget(ordem, l, 3, 1, 4);
    g->addWidget(BitBtn3, l++, 8);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Baixa"_s, u"Título"_s, u"Seq"_s, u"Vl. Titulo"_s, u"Vl. Recebido"_s, u"Nota Fiscal"_s,
                     u"Vencto"_s, u"Fornecedor"_s, u"Conta"_s, u"Chegada"_s, u"Pagamento"_s, u"Banco ou Portador"_s,
                     u"Obs"_s, u"Obs 2"_s, u"Usuário"_s});
    // The triggers open only cells whose item is editable, which mostrarLista decides by column.
    // Enter is not left to them: the event filter installed next sees the key before the grid
    // does.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->installEventFilter(this);
    DBGrid2 = Grade(this, "DBGrid2", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Valor"_s, u"Tipo"_s});
    PageControl1->addTab(DBGrid1, u"Geral"_s);
    PageControl1->addTab(DBGrid2, u"Classificação Contábil"_s);

    auto *painel = new ui::PainelDoRelatorio(this);
    painel->cabecalho()->addLayout(g);
    painel->corpo()->addWidget(PageControl1);
    painel->aEsquerda(u"Qtde Doc."_s);
    painel->aEsquerda(qtde);
    painel->aEsquerda(u"Total Pago"_s);
    painel->aEsquerda(total);
    BitBtn1 = painel->botao("BitBtn1", u"Imprimir"_s, [this] { BitBtn1Click(); });
    BitBtn5 = painel->botao("BitBtn5", u"Estornar"_s, [this] { BitBtn5Click(); });
    BitBtn5->setToolTip(u"Extornar Baixa de Pagamentos"_s);
    Button1 = painel->botao("Button1", u"Excel"_s);
    BitBtn2 = painel->botao("BitBtn2", u"Fechar"_s, [this] { reject(); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(painel);

    // Connected only after both pages exist. Adding the first page makes it current and emits
    // currentChanged, which would run a query while the combos are still empty.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tf_ConsRelPagas::PageControl1Change);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ConsRelPagas::PageControl1Change);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The data export of the list on the active page, every column with its head.
        const QTableWidget *g = PageControl1->currentIndex() == 0 ? DBGrid1 : DBGrid2;
        QList<int> colunas;
        for (int i = 0; i < g->columnCount(); ++i)
            colunas << i;
        try {
            m_contexto.Dialogos().ExportarDados(*g->model(), colunas);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    // Field names and titles pair up by position, with the supplier code last. An empty answer
    // leaves the supplier already typed untouched.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString c = PesquisarFornecedor(
            m_contexto,
            {u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s,
             u"fonefor"_s, u"faxfor"_s, u"cdfor"_s},
            {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s,
             u"Fax"_s, u"Código"_s});
        if (!c.isEmpty()) {
            Edit1->setText(c);
            Edit1->setFocus();
        }
    });
    // Shows the trade name beside the chosen code; with a blank choice the label is emptied and no
    // query is made.
    connect(cbemp, &QComboBox::currentIndexChanged, this, [this] {
        if (cbemp->currentText().trimmed().isEmpty()) {
            lbEmp1->clear();
            return;
        }
        lbEmp1->setText(ListasDaFinanca(m_contexto.DM().Conexao()).FantasiaDaEmpresa(cbemp->currentText().trimmed().toInt()));
    });
    // A typed document number is meant to be found whatever its date or supplier, so the period,
    // the supplier and the other number are cleared. Company, account, carrier and the remaining
    // filters still apply. Leaving the box blank changes nothing, and the query waits for the
    // button that receives the focus.
    for (QLineEdit *e : {nf, tit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().trimmed().isEmpty())
                return;
            ini->clear();
            fin->clear();
            (e == nf ? tit : nf)->clear();
            Edit1->clear();
            BitBtn3->setFocus();
        });
    // cellChanged also fires when the program sets an item or its text, not just after typing, so
    // any code that fills cells has to raise m_enchendo first.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &Tf_ConsRelPagas::gravarCelula);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    EnterPassaAoProximo(this);
}

// Fills the combos and sets both dates to today without listing anything yet.
void Tf_ConsRelPagas::aoAbrir()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        EncherEmpresas(s, cbempcad, cbemp);
        const ListasDaFinanca listas(s);
        EncherComboComCodigo(cbcta, listas.Contas());
        EncherComboComCodigo(cbpg, listas.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome));
        EncherComboComCodigo(cbban, listas.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome));
        EncherUsuariosDasBaixas(cbusu, s, u"T_PAGB"_s);
        const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
        ini->setText(hoje);
        fin->setText(hoje);
        lbEmp1->clear();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Outside the try, so the print and reversal buttons get their state even when filling the
    // combos failed.
    linhaAtual();
}

// One right covers both reversing a payment and changing its account, type or carrier by Enter.
// The screen tests it here, and the result is also handed to EstornarPagamento and
// AlterarPagamento.
bool Tf_ConsRelPagas::podeEstornar() const
{
    return m_contexto.ItemHabilitado(u"ContasPagasExtornar1"_s);
}

// Reads the controls and touches nothing else. Blank company, supplier and carrier leave their
// fields at the default, while a combo entry without a number as data gives 0 for account or
// payment type.
FiltroDePagas Tf_ConsRelPagas::filtro() const
{
    FiltroDePagas f;
    if (!cbemp->currentText().trimmed().isEmpty())
        f.cdemp = cbemp->currentText().trimmed().left(5).toInt();
    if (!Edit1->text().trimmed().isEmpty()) {
        // empcad goes along only when a supplier is given, since it says under which registering
        // company that code is to be read.
        f.cdfor = Edit1->text().trimmed().toInt();
        f.empcad = cbempcad->currentText().trimmed().toInt();
    }
    f.codred = cbcta->currentData().toInt();
    f.usuario = cbusu->currentText().trimmed();
    f.cdtpg = cbpg->currentData().toInt();
    if (cbban->currentIndex() > 0)
        f.codpor = cbban->currentData().toInt();
    f.obs = obs->text();
    f.titulo = tit->text();
    f.nf = nf->text();
    f.ini = DataDaCaixa(ini, u"Período"_s);
    f.fin = DataDaCaixa(fin, u"até"_s);
    // Movimento is the fallback when neither of the other two is checked, the same choice the
    // constructor marks.
    f.data = RadioButton1->isChecked()   ? FiltroDePagas::Data::Baixa
             : RadioButton3->isChecked() ? FiltroDePagas::Data::Vencimento
                                         : FiltroDePagas::Data::Movimento;
    f.semChegada = CheckBox1->isChecked();
    f.ordem = _ord[1]->isChecked()   ? FiltroDePagas::Ordem::Vencimento
              : _ord[2]->isChecked() ? FiltroDePagas::Ordem::Fornecedor
                                     : FiltroDePagas::Ordem::Baixa;
    return f;
}

// Runs the query of the active page. The filter is read first, so a date that cannot be read stops
// everything before the list, the grids or m_filtro change.
void Tf_ConsRelPagas::PageControl1Change()
{
    try {
        // Kept as a member because the printout needs the order the list was really queried with,
        // even if another order has been marked since.
        m_filtro = filtro();
        Session &s = m_contexto.DM().Conexao();
        if (PageControl1->currentIndex() == 0) {
            m_lista = ListarPagamentos(s, m_filtro);
            mostrarLista();
            qtde->setText(QString::number(m_lista.size()));
            total->setText(DinheiroExibido(TotalPago(m_lista)));
            // Setting a current cell gives Enter and the reversal a row to act on right away; with
            // an empty list there is none and both return without doing anything.
            if (!m_lista.isEmpty())
                DBGrid1->setCurrentCell(0, cTitulo);
            DBGrid1->setFocus();
            linhaAtual();
            return;
        }
        // The sums by account need both ends of the period. With one missing, the old sums are
        // dropped so that they don't pass for the result of the new filters, and the dereferences
        // below are never reached without a value.
        if (!m_filtro.ini || !m_filtro.fin) {
            m_contas.clear();
            DBGrid2->setRowCount(0);
            PedirPeriodo(PageControl1, ini);
            return;
        }
        // Of the filters only company, account and period reach this query, with 0 when no company
        // was chosen. Supplier, carrier, remark, user and document numbers have no effect on this
        // page.
        const Balancete b =
            STP_RELCONTA(s, m_filtro.cdemp.value_or(0), u"C"_s, m_filtro.codred, *m_filtro.ini, *m_filtro.fin);
        const Currency soma = MostrarClassificacaoContabil(DBGrid2, b, m_contas);
        BitBtn1->setEnabled(!m_contas.isEmpty());
        // Reversal acts on a row of the payment list, so it is off here; linhaAtual() turns it on
        // again when the first page is queried.
        BitBtn5->setEnabled(false);
        total->setText(DinheiroExibido(soma));
        // This page holds sums and no single documents, hence the fixed count of 0.
        qtde->setText(u"0"_s);
        DBGrid2->setFocus();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Rebuilds the grid from m_lista in list order, which is what makes a row number valid as an index
// into the list. m_enchendo stays up during the fill; otherwise each setItem would reach
// gravarCelula as if it had been typed.
void Tf_ConsRelPagas::mostrarLista()
{
    m_enchendo = true;
    // Dropping to zero rows first discards the old items, so no text or colour of the previous
    // query is left behind.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const PagamentoListado &p = m_lista[i];
        const QStringList c = celulas(p);
        for (int j = 0; j < c.size(); ++j) {
            // The account, type and carrier change by Enter; the rest is typed over.
            QTableWidgetItem *item = Celula(c[j], j != cConta && j != cPagamento && j != cPortador);
            if (p.stareq == u"A"_s)
                item->setForeground(QColor(64, 128, 128));
            DBGrid1->setItem(i, j, item);
        }
    }
    m_enchendo = false;
}

// Rewrites one row from the list without raising m_enchendo itself: the caller must do it. The
// index must be a valid row of m_lista.
void Tf_ConsRelPagas::mostrarLinha(int linha)
{
    const QStringList c = celulas(m_lista[linha]);
    for (int j = 0; j < c.size(); ++j)
        if (QTableWidgetItem *item = DBGrid1->item(linha, j))
            item->setText(c[j]);
}

// Sets the print and reversal buttons for the payment list. On the other page it does nothing,
// because PageControl1Change sets them there and a cell change in the hidden grid must not undo
// that.
void Tf_ConsRelPagas::linhaAtual()
{
    const bool ha = !m_lista.isEmpty();
    if (PageControl1->currentIndex() == 0) {
        BitBtn1->setEnabled(ha);
        BitBtn5->setEnabled(ha && podeEstornar());
    }
}

// Takes a typed cell into the payment. Columns fall into three groups: those kept in the list
// only, those also written to the database, and those changed by Enter, which are ignored here.
void Tf_ConsRelPagas::gravarCelula(int linha, int coluna)
{
    if (m_enchendo || linha < 0 || linha >= m_lista.size())
        return;
    // The work is done on a copy, so a value that cannot be read or a failed write leaves m_lista
    // as it was.
    PagamentoListado p = m_lista[linha];
    const QString valor = DBGrid1->item(linha, coluna)->text().trimmed();
    // A date of the list as shown ("dd/mm/aa") or typed in full.
    auto dataDaLista = [&valor](const QString &caixa) {
        // A two-digit year is read by Qt as 19xx, so years before 1950 move up a century: 05/03/24
        // is read as 1924 and becomes 2024, 05/03/49 becomes 2049, and 05/03/75 stays 1975. A
        // four-digit year does not fit this format and goes on to LerData.
        const QDate curta = QDate::fromString(valor, u"dd/MM/yy"_s);
        if (curta.isValid())
            return curta.addYears(curta.year() < 1950 ? 100 : 0);
        return LerData(valor, caixa).value_or(QDate());
    };
    try {
        // What is kept in the list only: its printout shows it, the database never gets it.
        bool soNaLista = true;
        switch (coluna) {
        // Only the day is replaced: a payment settled at 14:30 and corrected to 05/03/24 becomes
        // 05/03/2024 14:30.
        case cBaixa: p.dtbai = QDateTime(dataDaLista(u"Baixa"_s), p.dtbai.time()); break;
        case cVencto: p.ventit = dataDaLista(u"Vencto"_s); break;
        case cTitulo: p.cdtit = valor; break;
        case cSeq: p.seqtit = valor; break;
        case cFornecedor: p.defor = valor; break;
        case cUsuario: p.codusu = valor; break;
        // When no amount is read from the cell, the value becomes zero instead of keeping the old
        // one.
        case cValTit: p.valtit = LerDinheiro(valor, u"Vl. Titulo"_s).value_or(Currency()); break;
        case cValor: p.valor = LerDinheiro(valor, u"Vl. Recebido"_s).value_or(Currency()); break;
        default: soNaLista = false;
        }
        if (soNaLista) {
            m_lista[linha] = p;
            return;
        }
        // The remaining typed columns are the ones that get saved: invoice number, both remarks
        // and arrival date. Account, type and carrier fall to the default and leave without a
        // write.
        switch (coluna) {
        case cNota: p.numnf = valor; break;
        case cObs: p.obstit = valor; break;
        case cObs2: p.obs2 = valor; break;
        case cChegada: {
            // When no date is read, the arrival becomes a null date and is sent to the database
            // that way.
            const std::optional<QDate> d = LerData(valor, u"Chegada"_s);
            p.dtche = d.value_or(QDate());
            break;
        }
        default: return;
        }
        // The database comes first and the list after: if the write throws, m_lista still holds
        // the old values and the catch can put them back in the cell.
        GravarCorrecoesDoPagamento(m_contexto.DM().Conexao(), p);
        m_lista[linha] = p;
    } catch (const Error &e) {
        // The cell shows again what the list holds.
        m_enchendo = true;
        mostrarLinha(linha);
        m_enchendo = false;
        MensagemDoErro(e);
    }
}

// Returning true consumes Enter, so the grid does not act on it as well. Other keys, and Enter
// while a cell is being edited, follow their normal course.
bool Tf_ConsRelPagas::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter that ends the typing of a cell reaches the grid too: it only ends the typing.
        if (!CelulaEmEdicao(DBGrid1) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            alterarPorEnter(DBGrid1->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Changes the account, payment type or carrier of the current row through a lookup. The right is
// tested before anything else, so a user without it gets neither a message nor a lookup.
void Tf_ConsRelPagas::alterarPorEnter(int coluna)
{
    const int r = DBGrid1->currentRow();
    if (!podeEstornar() || r < 0 || r >= m_lista.size())
        return;
    // Dates and amounts answer with a message. Text columns such as title or remark fall to the
    // default of the switch and do nothing, since they are changed by typing.
    static const QList<int> naoTexto{cBaixa, cValTit, cValor, cVencto, cChegada};
    if (naoTexto.contains(coluna)) {
        MensagemOK(u"Este campo não é um campo alteravel válido!"_s);
        return;
    }
    shell::PedidoDeConsulta p;
    // Has no value until one of the three cases sets it; the default returns, so it is never used
    // unset. A new case must assign it.
    CampoDoPagamento campo;
    switch (coluna) {
    case cConta:
        campo = CampoDoPagamento::Conta;
        p.tabela = u"t_placon"_s;
        // Description first and code second, in step with the two titles set after the switch; the
        // code is what comes back to be saved.
        p.campos = {u"decta"_s, u"codred"_s};
        p.campoRetorno = u"codred"_s;
        p.filtros = {{u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s}};
        break;
    case cPagamento:
        campo = CampoDoPagamento::Tipo;
        p.tabela = u"t_tpgto"_s;
        p.campos = {u"detpg"_s, u"cdtpg"_s};
        p.campoRetorno = u"cdtpg"_s;
        break;
    case cPortador:
        campo = CampoDoPagamento::Portador;
        p.tabela = u"t_bco"_s;
        p.campos = {u"deban"_s, u"cdban"_s};
        p.campoRetorno = u"cdban"_s;
        p.filtros = {{u"ativo"_s, shell::FiltroDaConsulta::Operador::Diferente, u"N"_s}};
        break;
    default:
        return;
    }
    p.titulos = {u"Descrição"_s, u"Código"_s};
    try {
        // An empty answer ends here without touching the payment or repeating the query.
        const QString valor = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        if (valor.isEmpty())
            return;
        AlterarPagamento(m_contexto.DM().Conexao(), m_lista[r], campo, valor, podeEstornar());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The list is queried again instead of patching the row, because the change can take the
    // payment out of the filter: listed under carrier 3 and moved to carrier 5, it no longer
    // belongs. The boxes are read as they stand now.
    PageControl1Change();
}

// Reverses the payment of the current row. The question comes before the write, and 1 is the
// answer that goes ahead; any other answer, or an error shown by ExecutarMostrandoErro, leaves the
// list and grid untouched.
void Tf_ConsRelPagas::BitBtn5Click()
{
    const int r = DBGrid1->currentRow();
    if (PageControl1->currentIndex() != 0 || r < 0 || r >= m_lista.size())
        return;
    if (MensagemSimNao(u"Deseja Estornar Pagamento?"_s) != 1
        || !ExecutarMostrandoErro([&] { EstornarPagamento(m_contexto.DM().Conexao(), m_lista[r], podeEstornar()); }))
        return;
    // List and grid lose the same row, so the numbering stays aligned: after removing row 2, the
    // former row 3 is row 2 in both. The list goes first because removing the grid row can change
    // the current cell and call linhaAtual(), which looks at m_lista.
    m_lista.removeAt(r);
    TirarLinhaDaGrade(DBGrid1, r);
    linhaAtual();
}

CabecalhoDePagar Tf_ConsRelPagas::cabecalho() const
{
    // The company falls back to the fixed text when none is chosen, and the period is printed from
    // the boxes, as in "01/03/2024 à 15/03/2024".
    return {ApelidoParaRelatorio(m_contexto.DM().Conexao(), cbemp->currentText(), u"Empresa: <Todas>"_s),
            ini->text() + u" à "_s + fin->text(), m_contexto.Relogio().now()};
}

// Prints what is held in memory without querying again. Corrections kept only in m_lista, such as
// a retyped supplier name, therefore appear on paper until the next query replaces the list.
void Tf_ConsRelPagas::BitBtn1Click()
{
    try {
        if (PageControl1->currentIndex() == 0) {
            if (m_lista.isEmpty()) {
                MensagemOK(u"Não há registros a serem impressos!"_s);
                return;
            }
            // The order comes from m_filtro and not from the radio buttons, so it matches the
            // sequence in which the rows were fetched.
            AbrirRelatorioPdf(MontarRelatorioDeContasPagas(m_lista, m_filtro.ordem, cabecalho())->build());
            return;
        }
        AbrirRelatorioPdf(
            MontarRelatorioDeClassificacao(m_contas, cabecalho(), u"Contas Pagas - Classificação Contábil"_s)->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
