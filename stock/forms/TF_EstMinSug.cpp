/*
 * Shows a stock list that is read a page at a time and edited in memory. executar freezes the
 * screen's fields in m_filtro and reads the first page, and proximaPagina goes on from the key of
 * the last row read. Both hand their rows to acrescentar, which keeps m_linhas index for index
 * with the rows of qview and has mostrarLinha draw them. What the user types comes back through
 * celulaAlterada, with m_mostrando telling the screen's own writes from the user's. Entregar and
 * Excel first read the pages still to come, because marks and rows exist only in what was loaded.
 */
#include "stock/forms/TF_EstMinSug.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_EstPorGrupo.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Positions of the columns in qview. The header labels and the cell texts in mostrarLinha are
// listed in this same order, so a new column has to go into all three places. cTotalDeColunas
// stays last because its value is the number of columns.
enum Coluna {
    cMarca, cCodigo, cDescricao, cUnd, cPeso, cSaldo, cSaldoPeso, cSugestao, cPesoSug, cCompra, cMinimo, cGiro,
    cTotalDeColunas
};

const QColor FundoDaSugestao(142, 179, 215);
const QString SoNumeros = u"\nInforme somente números!"_s;

} // namespace

TF_EstMinSug::TF_EstMinSug(shell::IContextoDoMenu &contexto, IDestinoDaPosicao *destino, int tag, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_destino(destino), m_tag(tag)
{
    setObjectName(u"TF_EstMinSug"_s);
    setWindowTitle(u"Posição de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    auto *f = new QGridLayout;
    // Creates a list box and assigns it to the member passed by reference. The entries are not
    // read here but by the function in antes, which is why showEvent can leave just one entry in
    // each list.
    const auto lista = [this](ui::ListaAoAbrir *&c, const char *nome, QStringList (*itens)(Session &)) {
        c = new ui::ListaAoAbrir(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->installEventFilter(this);
        c->antes = [this, c, itens] {
            try {
                const QString atual = c->currentText();
                // Read before the clear, so a failing query leaves the old entries and the old
                // choice in place.
                const QStringList l = itens(m_contexto.DM().Conexao());
                c->clear();
                c->addItems(l);
                // The earlier choice is found again by its text. If it is gone, indexOf gives -1
                // and max turns that into 0, the first entry.
                c->setCurrentIndex(std::max(0, int(l.indexOf(atual))));
            } catch (const Error &e) {
                MensagemDoErro(e);
            }
        };
    };
    const auto campo = [this](QLineEdit *&e, const char *nome) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
    };
    lista(cbfab, "cbfab", &FabricantesDaPosicao);
    lista(cbgru, "cbgru", &GruposDaPosicao);
    campo(Edit1, "Edit1");
    campo(Edit3, "Edit3");
    campo(mes, "mes");
    // textEdited comes only from typing, not from setText, so the change to upper case does not
    // call itself again. setText moves the cursor to the end, hence the position saved and put
    // back: without it, letters typed in the middle of a word would land at its end.
    connect(Edit3, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int p = Edit3->cursorPosition();
        Edit3->setText(t.toUpper());
        Edit3->setCursorPosition(p);
    });
    connect(mes, &QLineEdit::editingFinished, this, [this] {
        if (mes->text().trimmed().isEmpty())
            mes->setText(u"1"_s);
    });
    btFornecedor = new QPushButton(u"F2"_s, this);
    btFornecedor->setObjectName(u"btFornecedor"_s);
    btFornecedor->setAutoDefault(false);
    f->addWidget(new QLabel(u"Fabricante"_s, this), 0, 0);
    f->addWidget(cbfab, 0, 1);
    f->addWidget(new QLabel(u"Grupo"_s, this), 0, 2);
    f->addWidget(cbgru, 0, 3);
    f->addWidget(new QLabel(u"Fornecedor"_s, this), 1, 0);
    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(Edit1);
    fornecedor->addWidget(btFornecedor);
    f->addLayout(fornecedor, 1, 1);
    f->addWidget(new QLabel(u"Produto"_s, this), 1, 2);
    f->addWidget(Edit3, 1, 3);
    auto *giro = new QHBoxLayout;
    giro->addWidget(new QLabel(u"Giro Para:"_s, this));
    giro->addWidget(mes);
    giro->addWidget(new QLabel(u"Meses."_s, this));
    CheckBox1 = new QCheckBox(u"< Est. Mínimo"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox2 = new QCheckBox(u"Saldo Geral"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    giro->addWidget(CheckBox1);
    giro->addWidget(CheckBox2);
    giro->addStretch();
    f->addLayout(giro, 2, 0, 1, 4);
    v->addLayout(f);

    auto *botoes = new QHBoxLayout;
    btConsultar = BotaoNaBarra(this, botoes, "btConsultar", u"Consultar"_s);
    btConsultar->setToolTip(u"Filtrar"_s);
    btResumo = BotaoNaBarra(this, botoes, "btResumo", u"Resumo"_s);
    btResumo->setToolTip(u"Filtrar"_s);
    btExcel = BotaoNaBarra(this, botoes, "btExcel", u"Excel"_s);
    botoes->addStretch();
    btFechar = BotaoNaBarra(this, botoes, "btFechar", u"Fechar"_s);
    v->addLayout(botoes);

    qview = new QTableWidget(0, cTotalDeColunas, this);
    qview->setObjectName(u"qview"_s);
    qview->setHorizontalHeaderLabels({u"*"_s, u"Código"_s, u"Descrição"_s, u"Und"_s, u"Peso Kg"_s, u"Saldo Qtd"_s,
                                      u"Saldo Peso"_s, u"Qtde Sug"_s, u"Peso Sug"_s, u"Compra"_s, u"Est.Mín."_s,
                                      u"Giro"_s});
    qview->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    qview->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers hold for the whole grid. Which cells really open an editor is decided by the
    // item flags set in mostrarLinha: the mark and the suggestion.
    qview->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::EditKeyPressed);
    qview->setStyleSheet(u"QTableWidget { background-color: white; }"_s);
    qview->installEventFilter(this);
    // F2 in the field does what the button does; Enter goes from the
    // supplier to the product.
    btFornecedor->setFocusPolicy(Qt::NoFocus);
    ui::TeclasDaTela::de(this)
        .enterAvanca({cbfab, cbgru, Edit1, Edit3, mes})
        .somenteDigitos(Edit1, SoNumeros)
        .somenteDigitos(mes, SoNumeros)
        .colunasDecimais(qview, {cSugestao});
    v->addWidget(qview, 1);

    auto *legenda = new QHBoxLayout;
    for (const auto &[tecla, texto] :
         {std::pair{"F5", "Marcar todos"}, std::pair{"F6", "Desmarcar todos"}, std::pair{"F8", "Marcar/desmarcar ítem"},
          std::pair{"F4", "Saldo (lojas)"}, std::pair{"F9", "Exportar"}, std::pair{"F7", "Est. Mínimo/Geral"},
          std::pair{"ESC", "Abandonar"}}) {
        auto *t = new QLabel(QString::fromUtf8(tecla), this);
        t->setStyleSheet(u"font-weight: bold"_s);
        legenda->addWidget(t);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addStretch();
    v->addLayout(legenda);

    connect(btConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btResumo, &QPushButton::clicked, this, [this] { Resumo(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFornecedor, &QPushButton::clicked, this, [this] { procurarFornecedor(); });
    connect(qview, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    // Reaching the bottom loads the next page. The new rows raise the maximum, so the bar is no
    // longer at its end and the next page waits for further scrolling.
    connect(qview->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor == qview->verticalScrollBar()->maximum())
            MaisUmaPagina();
    });
}

void TF_EstMinSug::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The defaults below are set only when AberturaDaJanela accepts the event. Other show events
    // leave the fields and the list as the user had them.
    if (!ui::AberturaDaJanela(event))
        return;
    m_minimo = false;
    for (QComboBox *c : {static_cast<QComboBox *>(cbfab), static_cast<QComboBox *>(cbgru)}) {
        c->clear();
        c->addItem(Todos);
        c->setCurrentIndex(0);
    }
    mes->setText(u"6"_s);
    CheckBox2->setChecked(true);
}

// Turns the fields into the filter of one query. Only executar calls it, and the pages that follow
// use the stored result.
FiltroDaPosicao TF_EstMinSug::filtro() const
{
    FiltroDaPosicao f;
    f.empresa = m_contexto.EmpresaAtual().CDEMP();
    f.transferencia = m_tag == 2;
    f.saldoGeral = CheckBox2->isChecked();
    // Either source switches the minimum filter on. With CheckBox1 ticked the result is true
    // whichever way F7 has left m_minimo.
    f.minimo = m_minimo || CheckBox1->isChecked();
    // An empty box counts as one month here too, since a query started by a key does not depend on
    // the box having lost the focus first.
    f.meses = mes->text().trimmed().isEmpty() ? 1 : mes->text().trimmed().toInt();
    f.fabricante = cbfab->currentText();
    bool ok = false;
    // The group code is taken from the first four characters of the entry: "0012 TINTAS" gives
    // "0012" and so group 12. If they are not a number, f.grupo keeps its initial value.
    if (cbgru->currentText().trimmed() != Todos) {
        const int g = cbgru->currentText().left(4).toInt(&ok);
        if (ok)
            f.grupo = g;
    }
    // toLongLong fails on an empty text, so an empty supplier box leaves f.fornecedor untouched.
    // The call sets ok anew, whatever the group step left in it.
    const qint64 fornecedor = Edit1->text().trimmed().toLongLong(&ok);
    if (ok)
        f.fornecedor = fornecedor;
    f.descricao = Edit3->text();
    f.hoje = m_contexto.Relogio().now().date();
    return f;
}

// Starts a new list and drops the old one with its marks and typed suggestions. The flag in
// marcado is kept in m_marcado so that later pages come marked like the first.
bool TF_EstMinSug::executar(bool marcado)
{
    m_marcado = marcado;
    m_linhas.clear();
    // Set before the query, so that after a failure the empty list counts as finished and no page
    // is asked for.
    m_fim = true;
    m_mostrando = true;
    qview->setRowCount(0);
    m_mostrando = false;
    try {
        // Kept for the whole life of the list. Fields changed afterwards do not affect the next
        // pages, which would otherwise mix two different filters in one grid.
        m_filtro = filtro();
        PaginaDaPosicao p;
        p.quantidade = tamanhoDaPagina;
        const QList<LinhaDaPosicao> l = PosicaoDeEstoque(m_contexto.DM().Conexao(), m_filtro, p, marcado);
        // A page shorter than requested is the last one. With pages of 200, a result of 150 rows
        // ends here, while one of exactly 200 needs another read, which comes back empty and ends
        // the list.
        m_fim = l.size() < tamanhoDaPagina;
        acrescentar(l);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!m_linhas.isEmpty())
        qview->setCurrentCell(0, cSugestao);
    return true;
}

void TF_EstMinSug::Consultar()
{
    // The message for an empty result appears only after a query that worked. A failed one has
    // already shown its own error.
    if (executar(false) && m_linhas.isEmpty())
        MensagemOK(ConsultaVazia);
}

// The inner block closes the progress window before the focus is put back. The result of executar
// can be ignored here because it reports its own errors.
void TF_EstMinSug::ConsultarMarcando(bool marcado)
{
    {
        const JanelaDeProcessamento p(this);
        executar(marcado);
    }
    // Back to the grid the progress window took the focus from.
    activateWindow();
    qview->setFocus();
}

void TF_EstMinSug::AlternarMinimo()
{
    m_minimo = !m_minimo;
    Consultar();
}

void TF_EstMinSug::MaisUmaPagina()
{
    proximaPagina();
}

// Appends the page after the last loaded row, located by that row's key and not by a row count.
// With nothing left to read, or no list at all, it does nothing and counts as a success.
bool TF_EstMinSug::proximaPagina()
{
    if (m_fim || m_linhas.isEmpty())
        return true;
    try {
        PaginaDaPosicao p;
        p.quantidade = tamanhoDaPagina;
        p.depoisDe = ChaveDe(m_linhas.last());
        const QList<LinhaDaPosicao> l = PosicaoDeEstoque(m_contexto.DM().Conexao(), m_filtro, p, m_marcado);
        m_fim = l.size() < tamanhoDaPagina;
        acrescentar(l);
    } catch (const Error &e) {
        // A failed read ends the paging until the next query, so scrolling at the bottom does not
        // bring up the same error over and over.
        m_fim = true;
        MensagemDoErro(e);
        return false;
    }
    return true;
}

// Reads page after page until one comes up short. With pages of 200 and 450 rows in the result,
// the first 200 are already there and the loop reads 200 and then 50, which sets m_fim.
// tamanhoDaPagina must be at least 1, or no page would ever count as short and the loop would not
// end.
bool TF_EstMinSug::carregarTudo()
{
    while (!m_fim)
        if (!proximaPagina())
            return false;
    return true;
}

// m_linhas grows before the grid does, because mostrarLinha reads from it. Only the new rows are
// drawn: with 200 loaded and 50 arriving, r runs from 200 to 249.
void TF_EstMinSug::acrescentar(const QList<LinhaDaPosicao> &linhas)
{
    const int inicio = int(m_linhas.size());
    m_linhas += linhas;
    m_mostrando = true;
    qview->setRowCount(int(m_linhas.size()));
    for (int r = inicio; r < m_linhas.size(); ++r)
        mostrarLinha(r);
    m_mostrando = false;
}

// Rebuilds all the cells of one row from m_linhas, so the values worked out from the suggestion
// and the row's colour follow an edit. The row must already exist in the grid.
void TF_EstMinSug::mostrarLinha(int r)
{
    const LinhaDaPosicao &l = m_linhas.at(r);
    // The earlier value is restored at the end, not simply false: acrescentar calls this with the
    // flag already set and needs it to stay set for its remaining rows.
    const bool antes = m_mostrando;
    m_mostrando = true;
    const QStringList c{l.marcado ? u"*"_s : u" "_s,
                        QString::number(l.cditem),
                        l.deitem,
                        l.undven,
                        NumeroExibido(l.pesobr, 2),
                        l.sldatual ? NumeroExibido(*l.sldatual, 2) : QString(),
                        NumeroExibido(l.saldoPeso(), 2),
                        l.qtdsug.toString(2),
                        NumeroExibido(l.pesoSug(), 2),
                        l.valcmp.toString(2),
                        NumeroExibido(l.eminitem, 2),
                        NumeroExibido(l.giro, 2)};
    const QColor cor = l.cor() == LinhaDaPosicao::Cor::Vermelho ? QColor(Qt::red)
                       : l.cor() == LinhaDaPosicao::Cor::Verde  ? QColor(0x00, 0x80, 0x00)
                                                                : QColor(Qt::black);
    for (int k = 0; k < cTotalDeColunas; ++k) {
        auto *item = new QTableWidgetItem(c.at(k));
        // Only the mark and the suggestion can be edited, the two columns celulaAlterada knows how
        // to store.
        if (k != cMarca && k != cSugestao)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (k == cMarca)
            item->setTextAlignment(Qt::AlignCenter);
        if (k == cSugestao)
            item->setBackground(FundoDaSugestao);
        item->setForeground(cor);
        qview->setItem(r, k, item);
    }
    m_mostrando = antes;
}

// Carries an edited cell back into m_linhas. In the mark column exactly "*" marks the row and any
// other text unmarks it. A suggestion that is not a number is reported and the old value stays in
// m_linhas, so the rebuild below puts it back on the screen.
void TF_EstMinSug::celulaAlterada(int linha, int coluna)
{
    // cellChanged is also sent when the code itself fills cells. Without the flag, each row drawn
    // would be read back as if it had been typed, and would be drawn again.
    if (m_mostrando || linha < 0 || linha >= m_linhas.size())
        return;
    LinhaDaPosicao &l = m_linhas[linha];
    const QString t = qview->item(linha, coluna)->text().trimmed();
    if (coluna == cMarca) {
        l.marcado = t == u"*";
    } else if (coluna == cSugestao) {
        if (const std::optional<Currency> v = NumeroDigitado(t))
            l.qtdsug = SugestaoDigitada(*v);
        else
            MensagemOK(u"\"%1\" não é um número."_s.arg(t));
    }
    // Rebuilt after the editor let go of the item.
    QMetaObject::invokeMethod(this, [this, linha] {
        // This runs later, from the event loop, when a new query may already have left a shorter
        // list.
        if (linha < m_linhas.size())
            mostrarLinha(linha);
    }, Qt::QueuedConnection);
}

// Switches the mark of the current row and steps down, so that pressing F8 repeatedly goes through
// the rows one by one.
void TF_EstMinSug::MarcarAtual()
{
    const int r = qview->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return;
    m_linhas[r].marcado = !m_linhas.at(r).marcado;
    mostrarLinha(r);
    // On the last loaded row the next page is fetched first, which gives the cursor a row to move
    // to. At the real end of the list it stays where it is.
    if (r + 1 >= m_linhas.size())
        MaisUmaPagina();
    if (r + 1 < m_linhas.size())
        qview->setCurrentCell(r + 1, qview->currentColumn());
}

void TF_EstMinSug::Entregar()
{
    QList<LinhaDaPosicao> marcadas;
    {
        const JanelaDeProcessamento p(this);
        qview->setUpdatesEnabled(false);
        // Every row of the result counts, also those not scrolled to yet.
        const bool inteira = carregarTudo();
        // Has to come before the early return, or the grid would stop repainting after a page that
        // could not be read.
        qview->setUpdatesEnabled(true);
        if (!inteira)
            return;
        for (const LinhaDaPosicao &l : std::as_const(m_linhas))
            if (l.marcado)
                marcadas << l;
        // The screen may have been opened without a receiver. In that case, or with no row marked,
        // nothing is handed over but the dialog still closes as accepted.
        if (m_destino && !marcadas.isEmpty())
            m_destino->ReceberDaPosicao(marcadas);
    }
    accept();
}

void TF_EstMinSug::Resumo()
{
    try {
        shell::CriarTela<TF_EstPorGrupo>(m_contexto, u"TF_EstPorGrupo", m_contexto, this)->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// The export works from the grid itself, so the remaining pages are loaded into it first. If one
// of them fails, nothing is exported. The block closes the progress window before the export
// begins.
void TF_EstMinSug::Excel()
{
    {
        const JanelaDeProcessamento p(this);
        if (!carregarTudo())
            return;
    }
    m_contexto.Dialogos().ParaExcel(*qview);
}

void TF_EstMinSug::procurarFornecedor()
{
    EscolherNaConsulta(m_contexto, ConsultaDeFornecedores(), Edit1);
}

// Returns true for a key that is used up here. F4 and Enter count as used even with no current
// row, so they do not travel on to the dialog.
bool TF_EstMinSug::teclaDaGrade(int tecla)
{
    const int r = qview->currentRow();
    switch (tecla) {
    case Qt::Key_F4:
        if (r >= 0 && r < m_linhas.size()) {
            TF_PropItens saldos(m_contexto, this);
            saldos.Execute(m_linhas.at(r).cditem, m_linhas.at(r).empitem);
        }
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
        // Both keys run the query again with the present fields, which discards single marks and
        // typed suggestions. F5 brings every row marked, F6 none.
        ConsultarMarcando(tecla == Qt::Key_F5);
        return true;
    case Qt::Key_F7:
        AlternarMinimo();
        return true;
    case Qt::Key_F8:
        MarcarAtual();
        return true;
    case Qt::Key_F9:
        Entregar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (r < 0 || r >= m_linhas.size())
            return true;
        AbrirVendasMensais(m_contexto, this, m_linhas.at(r).cditem, m_linhas.at(r).empitem, m_linhas.at(r).deitem);
        return true;
    }
    case Qt::Key_Escape:
        // Only cancels an edit in progress; the screen stays.
        return true;
    default:
        return false;
    }
}

// Receives the keys of the grid and of the fields the constructor registered. The grid's go to
// teclaDaGrade first and reach QDialog only if it has no use for them.
bool TF_EstMinSug::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == qview) {
        // A key the cell editor let through belongs to the editing.
        if (QApplication::focusWidget() != qview)
            return false;
        return teclaDaGrade(k->key()) || QDialog::eventFilter(watched, event);
    }
    if (k->key() == Qt::Key_F2 && watched == Edit1) {
        procurarFornecedor();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
