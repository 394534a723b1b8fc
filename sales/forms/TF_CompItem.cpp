/*
 * Edits the raw materials of a produced item in one grid with two modes, told apart by m_pesquisa:
 * the formula itself and the results of a description search. A typed code or a chosen result goes
 * through tomar, which refuses it, hands it to the stores or holds it in m_pendente with the entry
 * fields filled; Postar then moves that pending row into m_formula. Quantities and prices typed in
 * the grid go through editarCelula straight into their row. Grid row r stands for m_formula[r] or
 * m_resultados[r], so the mode flag is changed before the cells are.
 */
#include "sales/forms/TF_CompItem.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vx::sales {

using namespace Qt::StringLiterals;
using namespace pedidos;

namespace {

// The hex note is in blue, green, red order, so its bytes read backwards from the red, green, blue
// arguments here.
const QColor CorDaPesquisa(0xC8, 0xDB, 0xE6); // $E6DBC8

// Shared by the price field's key filter and by editarCelula, so both refusals read the same.
const QString SoNumeros = u"\rInforme somente números ou a vírgula!"_s;

// Cells start read-only; preencherLinhaDaFormula adds the editable flag where typing is allowed.
// The item has no parent here: the grid owns it from setItem on.
QTableWidgetItem *celula(const QString &t, bool numero = false)
{
    auto *c = new QTableWidgetItem(t);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (numero)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

} // namespace

// The right to change prices is not kept in a member: it lives on as the read-only state of
// DBEdit5, which the Enter handling, preencherLinhaDaFormula and Postar all ask. Changing that
// state later would change all three.
TF_CompItem::TF_CompItem(FontesDaFormulacao fontes, DireitosDaFormulacao direitos, bool alteraPreco, int empresaLogada,
                         QWidget *parent)
    : QDialog(parent), m_fontes(std::move(fontes)), m_direitos(direitos), m_empresaLogada(empresaLogada)
{
    setObjectName(u"F_CompItem"_s);
    setWindowTitle(u"FORMULAÇÃO DO PRODUTO"_s);
    lbdeitem = new QLabel(this);
    lbund = new QLabel(this);
    cbempcad = new QComboBox(this);
    DBEdit1 = ui::controles::campoObservado(this, "DBEdit1");
    DBEdit2 = ui::controles::campoObservado(this, "DBEdit2");
    DBEdit4 = ui::controles::campoObservado(this, "DBEdit4");
    DBEdit5 = ui::controles::campoObservado(this, "DBEdit5");
    // The price is typed only by who may change prices.
    DBEdit5->setReadOnly(!alteraPreco);
    // Enter moves on from the fields: leaving the code with one typed looks
    // its raw material up (which goes on to the quantity, or back to the
    // code); the description moves on before it searches; a price that may
    // not be typed is passed by, posting the row; leaving the price posts
    // it. The price takes digits and the comma (a point becomes one) only.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, DBEdit4})
        .enterBusca(DBEdit1, [this] { DBEdit1Exit(); })
        .enterFaz(DBEdit2,
                  [this] {
                      // The focus moves first because Pesquisar sets it itself, to the results or
                      // back to the code. Moving on afterwards would pull it off the grid, and
                      // leaving the grid during a search closes the results.
                      ui::AvancarFoco(DBEdit2);
                      Pesquisar();
                      return false;
                  })
        .enterFaz(DBEdit4,
                  [this] {
                      if (!DBEdit5->isReadOnly())
                          return true;
                      Postar();
                      return false;
                  })
        .decimal(DBEdit5, SoNumeros)
        .enterFaz(DBEdit5, [this] {
            Postar();
            return false;
        });
    // textEdited is emitted for typing but not for setText, so writing the upper-case text back
    // does not call this handler again.
    connect(DBEdit2, &QLineEdit::textEdited, DBEdit2, [this](const QString &t) { DBEdit2->setText(t.toUpper()); });
    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    // As in the grid it stands for, typing in an editable cell edits it.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int, int) { precosDaLinhaAtual(linha); });
    // itemChanged also fires when the program fills cells, not just when the user types. The
    // m_montando and m_pesquisa tests in editarCelula tell the two apart.
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TF_CompItem::editarCelula);
    // Once the grid has closed the cell typed, a row that left is taken out.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { refazerGrade(); });
    DBText2 = new QLabel(u"0,00"_s, this);
    lbPreco = new QLabel(this);
    lbMinimo = new QLabel(this);
    lbPromocao = new QLabel(this);
    lbSaldo = new QLabel(this);
    lbCusto = new QLabel(this);
    CheckBox1 = new QCheckBox(u"(F2) Multiplicar pela Quantidade do Item Base"_s, this);
    BitBtn1 = new QPushButton(u"(F4) Concluir"_s, this);
    // Without this the dialog could make the button its default, and Enter in a field would then
    // close the formulation.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lbdeitem, 1);
    topo->addWidget(lbund);
    auto *campos = new QFormLayout;
    campos->addRow(u"Código"_s, DBEdit1);
    campos->addRow(u"Descrição"_s, DBEdit2);
    campos->addRow(u"Qtde"_s, DBEdit4);
    campos->addRow(u"Unitário"_s, DBEdit5);
    auto *precos = new QHBoxLayout;
    for (auto [rotulo, l] : {std::pair{"Preço : ", lbPreco}, std::pair{"Mínimo : ", lbMinimo},
                             std::pair{"Promoção:", lbPromocao}, std::pair{"Saldo:", lbSaldo},
                             std::pair{"Custo : ", lbCusto}}) {
        precos->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        precos->addWidget(l);
    }
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    rodape->addWidget(cbempcad);
    rodape->addWidget(CheckBox1);
    rodape->addStretch();
    rodape->addWidget(new QLabel(u"Total:"_s, this));
    rodape->addWidget(DBText2);
    rodape->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(campos);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(precos);
    layout->addLayout(rodape);
    resize(900, 480);
}

// Works on its own copy of the list, so the caller's formula stays as it was until formula() is
// read back. With no companies given the box stays empty, and DBEdit1Exit then passes 0 as the
// register company.
void TF_CompItem::Preparar(const QList<LinhaDaFormula> &formula, const QString &deitem, const QString &und,
                           const QList<int> &empresas)
{
    m_formula = formula;
    lbdeitem->setText(deitem);
    lbund->setText(und);
    cbempcad->clear();
    for (int e : empresas)
        cbempcad->addItem(QString::number(e));
    cbempcad->setCurrentIndex(0);
    CheckBox1->setChecked(true);
    m_pesquisa = false;
    mostrarFormula();
    DBEdit2->setFocus();
}

// Shows the prices of the row being entered, with its stock balance under "Saldo:".
// precosDaLinhaAtual writes the same labels from the grid, so tomar calls this after the grid has
// been redrawn.
void TF_CompItem::mostrarPrecos(const LinhaDaFormula &l)
{
    lbMinimo->setText(FormatarNumero(l.precmin));
    lbPreco->setText(FormatarNumero(l.preco));
    lbPromocao->setText(FormatarNumero(l.precopromo));
    lbSaldo->setText(FormatarQuantidade(l.saldo));
    lbCusto->setText(FormatarNumero(l.custo));
}

// Runs on the grid's current-cell signal, which also comes with row -1 when the grid is emptied.
// The size tests matter too, since the signal can arrive while the list and the grid differ in
// length.
void TF_CompItem::precosDaLinhaAtual(int linha)
{
    if (m_fechando || linha < 0)
        return;
    if (m_pesquisa) {
        if (linha >= m_resultados.size())
            return;
        const ItemDaConsulta &q = m_resultados.at(linha);
        lbMinimo->setText(FormatarNumero(q.precomin));
        lbPreco->setText(FormatarNumero(q.preco));
        lbPromocao->setText(FormatarNumero(q.Precopromo));
        lbSaldo->setText(FormatarQuantidade(q.qtdeSol));
        lbCusto->setText(FormatarNumero(q.custo));
        return;
    }
    // A formula row shows its own quantity under "Saldo:" and leaves the cost label untouched.
    if (linha >= m_formula.size())
        return;
    const LinhaDaFormula &l = m_formula.at(linha);
    lbMinimo->setText(FormatarNumero(l.precmin));
    lbPreco->setText(FormatarNumero(l.preco));
    lbPromocao->setText(FormatarNumero(l.precopromo));
    lbSaldo->setText(FormatarQuantidade(l.qtde));
}

// Also the way out of a search: other methods call it to drop the results. The flag goes down
// first, so that current-cell signals raised while the rows change are answered from m_formula.
// clear() takes the headings away too, which is why they are set again each time.
void TF_CompItem::mostrarFormula()
{
    m_pesquisa = false;
    DBGrid1->setStyleSheet(QString());
    DBGrid1->clear();
    DBGrid1->setColumnCount(7);
    DBGrid1->setHorizontalHeaderLabels(
        {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Qtde"_s, u"Unitário"_s, u"Total"_s});
    DBGrid1->setRowCount(int(m_formula.size()));
    for (int r = 0; r < m_formula.size(); ++r)
        preencherLinhaDaFormula(r);
    DBText2->setText(FormatarNumero(FormulacaoDoItem::ValorTotal(m_formula)));
}

// Puts new items in row r, each of which raises itemChanged. The m_montando guard stops
// editarCelula from taking them as typing, and the earlier value is put back rather than a plain
// false, so a caller that had already raised it keeps its guard.
void TF_CompItem::preencherLinhaDaFormula(int r)
{
    const bool antes = std::exchange(m_montando, true);
    const LinhaDaFormula &l = m_formula.at(r);
    const QStringList t{QString::number(l.cditem), l.deitem, l.und, l.marca, FormatarQuantidade(l.qtde),
                        FormatarNumero(l.preco), FormatarNumero(l.total(), 2)};
    for (int c = 0; c < t.size(); ++c) {
        QTableWidgetItem *i = celula(t.at(c), c >= 4);
        // Column 4 is the quantity, which may be typed in any case; column 5 is the price, which
        // needs the right. Code, description and total never become editable.
        if (c == 4 || (c == 5 && !DBEdit5->isReadOnly()))
            i->setFlags(i->flags() | Qt::ItemIsEditable);
        // Below its minimum price the row shows red.
        if (l.precmin > l.preco)
            i->setForeground(Qt::red);
        DBGrid1->setItem(r, c, i);
    }
    m_montando = antes;
}

// Reached twice after a row leaves, from closeEditor and from the queued call in editarCelula.
// Whichever comes first lowers the flag and redraws; the other finds it down and does nothing.
// During a search it leaves the results alone, since mostrarFormula redraws the whole list on the
// way back.
void TF_CompItem::refazerGrade()
{
    if (!std::exchange(m_refazerGrade, false) || m_pesquisa)
        return;
    const int r = DBGrid1->currentRow();
    mostrarFormula();
    // The row number was read before the redraw. Removing the last of three rows gives r = 2 with
    // two left, and the clamp selects row 1. An empty formula is kept out because the upper bound
    // would be -1, below the lower one, which std::clamp does not allow.
    if (!m_formula.isEmpty())
        DBGrid1->setCurrentCell(std::clamp(r, 0, int(m_formula.size()) - 1), 0);
}

// Takes what was typed in the quantity or price cell and posts it on a copy of the row. Text that
// is no number, or a negative one such as -2, brings the message and leaves m_formula alone; the
// code at the end then writes the old values back over the typed text.
void TF_CompItem::editarCelula(QTableWidgetItem *celula)
{
    if (m_montando || m_pesquisa || !celula)
        return;
    const int r = celula->row(), c = celula->column();
    if (r < 0 || r >= m_formula.size() || (c != 4 && c != 5))
        return;
    LinhaDaFormula l = m_formula.at(r);
    const std::optional<Decimal> valor = LerNumeroDigitado(celula->text());
    if (!valor || *valor < Decimal()) {
        MensagemOK(SoNumeros);
    } else {
        (c == 4 ? l.qtde : l.preco) = *valor;
        // A notice does not stop the edit: it is shown, and the row is then kept or removed by the
        // quantity it has after posting.
        const QString aviso = FormulacaoDoItem::Postar(l, m_direitos);
        if (!aviso.isEmpty())
            MensagemOK(aviso);
        if (!(l.qtde > Decimal())) {
            // A row without quantity leaves the formula, once the grid is
            // done with the cell being typed.
            m_formula.removeAt(r);
            // The grid cannot be rebuilt here, because clearing it would delete the item whose
            // signal is being handled. The flag leaves that to refazerGrade, and the queued call
            // covers the case where no editor closes afterwards.
            m_refazerGrade = true;
            QMetaObject::invokeMethod(this, [this] { refazerGrade(); }, Qt::QueuedConnection);
            // The total is already right while the removed row is still on screen.
            DBText2->setText(FormatarNumero(FormulacaoDoItem::ValorTotal(m_formula)));
            return;
        }
        m_formula[r] = l;
    }
    // The row's cells show what was posted (the typed one included); the
    // items stay, as the grid is still working on one of them.
    const bool antes = std::exchange(m_montando, true);
    const LinhaDaFormula &posta = m_formula.at(r);
    DBGrid1->item(r, 4)->setText(FormatarQuantidade(posta.qtde));
    DBGrid1->item(r, 5)->setText(FormatarNumero(posta.preco));
    DBGrid1->item(r, 6)->setText(FormatarNumero(posta.total(), 2));
    // The colour is set both ways: with a minimum of 5, a price raised from 4 to 6 must lose its
    // red, and the empty brush gives the cell its default colour back.
    for (int coluna = 0; coluna < DBGrid1->columnCount(); ++coluna)
        if (QTableWidgetItem *i = DBGrid1->item(r, coluna))
            i->setForeground(posta.precmin > posta.preco ? QBrush(Qt::red) : QBrush());
    m_montando = antes;
    DBText2->setText(FormatarNumero(FormulacaoDoItem::ValorTotal(m_formula)));
    // The current row has not changed, so no signal would refresh the labels after the edit.
    precosDaLinhaAtual(r);
}

// Fills the grid with m_resultados. Raising m_pesquisa first makes editarCelula ignore the cells
// being set and sends precosDaLinhaAtual to the results.
void TF_CompItem::mostrarResultados()
{
    m_pesquisa = true;
    DBGrid1->setStyleSheet(u"QTableWidget { background-color: %1; }"_s.arg(CorDaPesquisa.name()));
    DBGrid1->clear();
    DBGrid1->setColumnCount(6);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Local "_s, u"Valor"_s});
    DBGrid1->setRowCount(int(m_resultados.size()));
    for (int r = 0; r < m_resultados.size(); ++r) {
        const ItemDaConsulta &q = m_resultados.at(r);
        const QStringList t{QString::number(q.cditem), q.deitem, q.unditem, q.marca, FormatarQuantidade(q.qtdeSol),
                            FormatarNumero(q.preco)};
        // A positive estmin wins over eminitem. With estmin 0 and eminitem 10, a balance of 4
        // shows dark green; with estmin 3 the same 4 keeps the normal colour. A balance of 0 or
        // less is red whatever the minimum.
        const Decimal minimo = q.estmin > Decimal() ? q.estmin : q.eminitem;
        for (int c = 0; c < t.size(); ++c) {
            QTableWidgetItem *i = celula(t.at(c), c >= 4);
            if (q.qtdeSol <= Decimal())
                i->setForeground(Qt::red);
            else if (q.qtdeSol < minimo)
                i->setForeground(Qt::darkGreen);
            DBGrid1->setItem(r, c, i);
        }
    }
    DBGrid1->setCurrentCell(0, 0);
    // Taking the focus clears DBEdit2 through eventFilter. The searched text is not lost, as
    // Pesquisar has kept it in m_descricaoAnterior.
    DBGrid1->setFocus();
}

// Drops the pending row together with the fields, so an Enter in the empty price field finds
// nothing to post.
void TF_CompItem::limparEntrada()
{
    m_pendente.reset();
    DBEdit1->clear();
    DBEdit2->clear();
    DBEdit4->clear();
    DBEdit5->clear();
}

void TF_CompItem::recusar(const QString &mensagem)
{
    MensagemOK(mensagem);
    limparEntrada();
    if (m_pesquisa)
        mostrarFormula();
    DBEdit1->setFocus();
}

// Decides what becomes of an item. Text in the variant is a refusal; otherwise come the password
// release, then the stores if requisitar is set, then the pending row. In that last case m_formula
// does not change until Postar.
void TF_CompItem::tomar(const std::variant<LinhaDaFormula, QString> &r, const ItemDaConsulta &q, bool daPesquisa)
{
    if (const auto *m = std::get_if<QString>(&r)) {
        recusar(*m);
        return;
    }
    // An item sold only with a password is released before any store is
    // asked for it, so no path takes it unreleased.
    if (q.liberadoComSenha.trimmed() == u"S" && !m_direitos.administrador && m_fontes.liberarComSenha &&
        !m_fontes.liberarComSenha()) {
        recusar(Mensagens::VendaNaoAutorizada);
        return;
    }
    if (m_fontes.requisitar) {
        // The row gives way to one posted row per store asked.
        const LinhaDaFormula base = std::get<LinhaDaFormula>(r);
        limparEntrada();
        QStringList avisos;
        // The stores' rows go straight into the formula, without passing through m_pendente. Their
        // notices are gathered first and shown once the rows are in.
        m_formula << FormulacaoDoItem::LinhasDasLojas(base, q, m_fontes.requisitar(base), daPesquisa, m_direitos,
                                                      avisos);
        for (const QString &aviso : std::as_const(avisos))
            MensagemOK(aviso);
        mostrarFormula();
        DBEdit1->setFocus();
        return;
    }
    m_pendente = std::get<LinhaDaFormula>(r);
    // The results are closed before the focus moves to the quantity, so the focus-out branch of
    // eventFilter has nothing left to redraw.
    if (m_pesquisa)
        mostrarFormula();
    DBEdit1->setText(QString::number(m_pendente->cditem));
    DBEdit2->setText(m_pendente->deitem);
    DBEdit4->setText(FormatarQuantidade(m_pendente->qtde));
    // When the price may be typed, Postar reads it back from this text, so any digits dropped in
    // formatting are dropped from the row as well.
    DBEdit5->setText(FormatarNumero(m_pendente->preco, 4));
    mostrarPrecos(*m_pendente);
    DBEdit4->setFocus();
    DBEdit4->selectAll();
}

// Looks the typed code up in the register company chosen in the box. If the lookup throws, the
// message is shown and the typed code stays for another try.
void TF_CompItem::DBEdit1Exit()
{
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty() || !m_fontes.localizar)
        return;
    ItemDaConsulta q;
    try {
        q = m_fontes.localizar(codigo, cbempcad->currentText().toInt());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    tomar(FormulacaoDoItem::Tomar(q, m_formula, m_empresaLogada, m_direitos), q, false);
}

void TF_CompItem::Pesquisar()
{
    QString texto = DBEdit2->text();
    // An empty description repeats the last search. With none made before either, nothing happens.
    if (texto.trimmed().isEmpty())
        texto = m_descricaoAnterior;
    if (texto.trimmed().isEmpty() || !m_fontes.pesquisar)
        return;
    // Kept before the query runs, so a search that fails or finds nothing can still be called back
    // with the Right key.
    m_descricaoAnterior = texto;
    try {
        m_resultados = m_fontes.pesquisar(texto);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_resultados.isEmpty()) {
        recusar(u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s);
        return;
    }
    mostrarResultados();
}

void TF_CompItem::TomarDaPesquisa(bool minimo)
{
    const int r = DBGrid1->currentRow();
    if (!m_pesquisa || r < 0 || r >= m_resultados.size())
        return;
    const ItemDaConsulta q = m_resultados.at(r);
    // The widened right goes no further than this one Tomar call; tomar itself and the later
    // posting work with m_direitos.
    DireitosDaFormulacao d = m_direitos;
    d.verFabricante = true; // the search shows the brand anyway
    tomar(FormulacaoDoItem::Tomar(q, m_formula, m_empresaLogada, d,
                                  minimo ? FormulacaoDoItem::Tomada::DaPesquisaNoMinimo
                                         : FormulacaoDoItem::Tomada::DaPesquisa),
          q, true);
}

// Appends the pending row to the formula. Text that cannot be read as a number leaves the value
// the row was taken with, and a read-only price is never read from the field. A typed quantity of
// 0 drops the row, and the fields are cleared either way.
void TF_CompItem::Postar()
{
    if (!m_pendente)
        return;
    LinhaDaFormula l = *m_pendente;
    const auto qtde = LerNumeroDigitado(DBEdit4->text());
    const auto preco = LerNumeroDigitado(DBEdit5->text());
    if (qtde)
        l.qtde = *qtde;
    if (preco && !DBEdit5->isReadOnly())
        l.preco = *preco;
    const QString aviso = FormulacaoDoItem::Postar(l, m_direitos);
    if (!aviso.isEmpty())
        MensagemOK(aviso);
    // A row without quantity is no raw material of the formula.
    if (l.qtde > Decimal())
        m_formula << l;
    limparEntrada();
    mostrarFormula();
    DBEdit1->setFocus();
}

void TF_CompItem::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    if (m_fontes.registrar)
        m_fontes.registrar(u"FormShow"_s, m_formula.size());
}

// QDialog brings accept, reject and closing the window through here, so the closing line is logged
// for each of them. The flag is raised first, to keep the labels from following a grid that is
// going away.
void TF_CompItem::done(int r)
{
    m_fechando = true;
    if (m_fontes.registrar)
        m_fontes.registrar(u"FormClose"_s, m_formula.size());
    QDialog::done(r);
}

void TF_CompItem::ExcluirLinha()
{
    const int r = DBGrid1->currentRow();
    if (m_pesquisa || r < 0 || r >= m_formula.size())
        return;
    m_formula.removeAt(r);
    mostrarFormula();
    // The selection stays at the same place, or moves up when the last row went: deleting index 3
    // of four rows selects index 2.
    if (!m_formula.isEmpty())
        DBGrid1->setCurrentCell(std::min<int>(r, int(m_formula.size()) - 1), 0);
}

// Watches the entry fields and the grid. Returning true ends the key here, so for instance Esc in
// the grid goes back to the code field instead of reaching the dialog, which would close on it.
bool TF_CompItem::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(e)->reason();
        // Another window taking the focus is no leaving of the grid.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (e->type() == QEvent::FocusIn)
                DBEdit2->clear();
            else if (m_pesquisa) {
                // By now focusWidget() is the widget that got the focus. A child of the grid does
                // not count as leaving; anything else, or no widget at all, ends the search.
                QWidget *agora = QApplication::focusWidget();
                if (!agora || !DBGrid1->isAncestorOf(agora))
                    mostrarFormula();
            }
        }
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int tecla = static_cast<QKeyEvent *>(e)->key();
    const QString texto = static_cast<QKeyEvent *>(e)->text();
    if (tecla == Qt::Key_F4 && (o == DBEdit1 || o == DBEdit2 || o == DBGrid1)) {
        BitBtn1->setFocus();
        return true;
    }
    if (tecla == Qt::Key_F2 && (o == DBEdit1 || o == DBEdit2 || o == DBGrid1)) {
        CheckBox1->toggle();
        return true;
    }
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (o == DBEdit1) {
        if (tecla == Qt::Key_Down) {
            // Going to the grid gives up the row being entered, since its fields are cleared with
            // it.
            limparEntrada();
            DBGrid1->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            limparEntrada();
            reject();
            return true;
        }
    } else if (o == DBEdit2) {
        if (tecla == Qt::Key_Down) {
            Pesquisar();
            return true;
        }
        // Right in an empty field brings the last description back, selected so that typing
        // replaces it. With text in the field the key moves the cursor as usual.
        if (tecla == Qt::Key_Right && DBEdit2->text().isEmpty()) {
            DBEdit2->setText(m_descricaoAnterior);
            DBEdit2->selectAll();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            limparEntrada();
            reject();
            return true;
        }
    } else if (o == DBGrid1) {
        // Enter and "1" take the result at its normal price, "2" at the minimum. These keys are
        // caught here before the grid can use them to jump to a matching row.
        if (m_pesquisa && (enter || texto == u"1"_s || texto == u"2"_s)) {
            TomarDaPesquisa(texto == u"2"_s);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            limparEntrada();
            mostrarFormula();
            DBEdit1->setFocus();
            return true;
        }
        // "+" is left alone during a search, while F3 works in both modes; from the results, the
        // loss of focus then brings the formula back.
        if (tecla == Qt::Key_F3 || (!m_pesquisa && texto == u"+"_s)) {
            DBEdit1->setFocus();
            return true;
        }
        if (!m_pesquisa && tecla == Qt::Key_Delete) {
            ExcluirLinha();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vx::sales
