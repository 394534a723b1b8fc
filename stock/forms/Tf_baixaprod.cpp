/*
 * Loads the lines of a production order, or products looked up one at a time, lets the user
 * correct quantities and values, and concludes them as one production entry. New lines pass
 * through acrescentar, which has conferir complete them from the destination's stock before they
 * join m_lista. m_lista is the data and the grid a drawing of it: mostrarLista redraws it, and
 * celulaAlterada writes an edited cell back and redraws. Concluir hands a copy of the list to
 * ConcluirBaixaDaProducao, prints the transfer if asked, and has abrir reset the form.
 */
#include "stock/forms/Tf_baixaprod.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_ConsMovEstDoc.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/inventory/MovimentacaoDeEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/inventory/Transferencias.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Grid columns from left to right. The header labels and the cells built in mostrarLista follow
// this same order, so a new column has to go into all three. cTotalDeColunas must stay last, where
// its value is the number of columns, now 8.
enum Coluna { cCodigo, cSolicitado, cUnd, cProduzido, cDescricao, cFabricante, cSaldo, cValor, cTotalDeColunas };

} // namespace

Tf_baixaprod::Tf_baixaprod(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_baixaprod"_s);
    setWindowTitle(u"Formulário de Baixa da Produção"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    nrdoc = new QLineEdit(this);
    nrdoc->setObjectName(u"nrdoc"_s);
    cbempitem = new QComboBox(this);
    cbempitem->setObjectName(u"cbempitem"_s);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    g->addWidget(new QLabel(u"Ordem de Fab.:"_s, this), 0, 0);
    g->addWidget(nrdoc, 0, 1);
    g->addWidget(new QLabel(u"Empresa Cad"_s, this), 0, 2);
    g->addWidget(cbempitem, 0, 3);
    g->addWidget(new QLabel(u"Para o Estoque: "_s, this), 0, 4);
    g->addWidget(cbemp, 0, 5);
    v->addLayout(g);
    t_ven = new QTableWidget(0, cTotalDeColunas, this);
    t_ven->setObjectName(u"t_ven"_s);
    t_ven->setHorizontalHeaderLabels({u"Código"_s, u"Solicitado"_s, u"Und"_s, u"Produzido"_s, u"Descrição"_s,
                                      u"Fabricante"_s, u"Saldo Local"_s, u"Valor"_s});
    t_ven->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    t_ven->setSelectionBehavior(QAbstractItemView::SelectRows);
    t_ven->setSelectionMode(QAbstractItemView::SingleSelection);
    t_ven->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    v->addWidget(t_ven, 1);
    mobs = new QPlainTextEdit(this);
    mobs->setObjectName(u"mobs"_s);
    mobs->setMaximumHeight(60);
    v->addWidget(new QLabel(u"Observação:"_s, this));
    v->addWidget(mobs);
    auto *barra = new QHBoxLayout;
    CheckBox1 = new QCheckBox(u"Imprimir Matricial"_s, this);
    CheckBox1->setChecked(true);
    btMais = new QPushButton(u"+"_s, this);
    btMenos = new QPushButton(u"-"_s, this);
    btSaldo = new QPushButton(u"?"_s, this);
    btSaldo->setToolTip(u"Informações sobre o corrente item"_s);
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btDetalhes = new QPushButton(u"D"_s, this);
    btDetalhes->setObjectName(u"btDetalhes"_s);
    btSerie = new QPushButton(u"F8"_s, this);
    btSerie->setObjectName(u"btSerie"_s);
    btConcluir = new QPushButton(u"Concluir"_s, this);
    btConcluir->setObjectName(u"btConcluir"_s);
    btFechar = new QPushButton(u"Fechar"_s, this);
    barra->addWidget(CheckBox1);
    barra->addStretch();
    for (QPushButton *b : {btMais, btMenos, btDetalhes, btSerie, btSaldo, btConsultar, btConcluir, btFechar}) {
        // A push button in a dialog is auto-default unless told otherwise, and Enter would then
        // click one of these, while Enter here is used in the order number and the grid.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    v->addLayout(barra);
    ui::TeclasDaTela::de(this).enterAvanca({nrdoc}).colunasDecimais(t_ven, {cSolicitado, cProduzido, cValor});
    mobs->installEventFilter(this);
    t_ven->installEventFilter(this);
    connect(nrdoc, &QLineEdit::editingFinished, this, [this] { carregarOrdem(); });
    connect(mobs, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mobs->toPlainText();
        // The text is rewritten only when it has lower case or passes 255 characters, because
        // setPlainText loses the cursor position. Signals are blocked meanwhile so that the
        // rewrite does not call this handler again. A pasted text of 300 characters keeps its
        // first 255.
        if (t != t.toUpper() || t.size() > 255) {
            const QSignalBlocker b(mobs);
            mobs->setPlainText(t.toUpper().left(255));
            mobs->moveCursor(QTextCursor::End);
        }
    });
    connect(btMais, &QPushButton::clicked, this, [this] { Mais(); });
    connect(btMenos, &QPushButton::clicked, this, [this] { Menos(); });
    connect(btConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(btDetalhes, &QPushButton::clicked, this, [this] { AbrirDetalhes(); });
    connect(btSerie, &QPushButton::clicked, this, [this] { PedirNumeroDeSerie(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btConsultar, &QPushButton::clicked, this, [this] {
        TF_ConsMovEstDoc consulta(m_contexto, this); // no list to import into here
        consulta.exec();
    });
    connect(btSaldo, &QPushButton::clicked, this, [this] {
        const int r = t_ven->currentRow();
        if (r < 0 || r >= m_lista.size())
            return;
        TF_PropItens saldos(m_contexto, this);
        saldos.Execute(m_lista.at(r).cditem, m_lista.at(r).empitem);
    });
    connect(t_ven, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
}

void Tf_baixaprod::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // abrir empties the list, so it runs at the first opening and not each time the dialog is
    // shown again; lines already typed survive a hide and show.
    if (!m_aberta) {
        m_aberta = true;
        abrir();
    }
}

// Puts the form in its starting state, on opening and after a conclusion. If the stores cannot be
// read the error is shown and the list is still emptied, with the combos holding whatever was
// added before the failure.
void Tf_baixaprod::abrir()
{
    cbempitem->clear();
    cbemp->clear();
    try {
        for (const CodigoEDescricao &e : ListasDoEstoque(m_contexto.DM().Conexao()).EmpresasComApelido()) {
            cbempitem->addItem(QString::number(e.codigo));
            // The goods enter the logged store and leave it by transfer, so that store is not
            // offered as a destination.
            if (e.codigo != m_contexto.EmpresaAtual().CDEMP())
                cbemp->addItem(texto::zeros(e.codigo, 3) + u" - "_s + e.descricao);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_lista.clear();
    m_empresaDaOrdem = 0;
    mostrarLista();
    nrdoc->setFocus();
}

// Reads the store code back from the text abrir composed, so the two have to change together:
// store 7 is shown as "007 - " and its name, the first three characters are "007", and the result
// is 7. With no destination in the combo the text is empty and the result is 0.
qint64 Tf_baixaprod::destino() const
{
    return cbemp->currentText().left(3).toLongLong();
}

// Fills the line in place and returns false, leaving it untouched, when the product is not found.
// The value becomes the item's valcmp, replacing any value the line came with; the quantities,
// observations and serial number are not changed here. A database error is not caught here:
// carregarOrdem and Mais show it.
bool Tf_baixaprod::conferir(LinhaDaProducao &l)
{
    // A line takes its description from the destination's balances only: a
    // product the destination does not stock is said and left out.
    const auto item = BuscarItemPorCodigo(m_contexto.DM().Conexao(), l.cditem, destino());
    if (!item) {
        MensagemOK(u"Produto não encontrado!"_s);
        return false;
    }
    l.deitem = item->deitem;
    l.undven = item->undven;
    l.saldoLocal = item->saldoLocal;
    l.mrcitem = item->mrcitem;
    l.empitem = item->empitem;
    l.valor = item->valcmp;
    return true;
}

void Tf_baixaprod::acrescentar(LinhaDaProducao l)
{
    if (!conferir(l))
        return;
    // A product can stand in the list once. For a repeated code the line already there keeps its
    // quantities, nothing is added up, and the new line is dropped after the message.
    for (const LinhaDaProducao &x : std::as_const(m_lista))
        if (x.cditem == l.cditem) {
            MensagemOK(u"Este item ja encontra-se na lista."_s);
            return;
        }
    m_lista << l;
}

// Replaces the list with the lines of the order typed. An empty number returns first, so leaving
// the blank field keeps the current lines.
void Tf_baixaprod::carregarOrdem()
{
    const QString t = nrdoc->text().trimmed();
    if (t.isEmpty())
        return;
    m_lista.clear();
    // Kept before the query, so that Concluir uses the store the order was looked up in.
    m_empresaDaOrdem = cbempitem->currentText().toLongLong();
    try {
        // Lines are added one by one: if one of them raises an error, those accepted before it
        // stay and are shown below.
        for (const LinhaDaProducao &l : LinhasParaProduzir(m_contexto.DM().Conexao(), t.toLongLong(), m_empresaDaOrdem))
            acrescentar(l);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista(0);
}

// Adds one product chosen in a lookup limited to the balances of the destination and the products
// of the store in cbempitem. The lookup returns just the code; acrescentar obtains the rest and
// refuses duplicates. Cancelling leaves the list as it was.
void Tf_baixaprod::Mais()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"Deitem"_s, u"mrcitem"_s, u"undVen"_s, u"Qtembitem"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"Fabricante"_s, u"Und"_s, u"Embalagem"_s, u"Código"_s};
    p.tabela = u"ViewSaldoEstPorEmp"_s;
    p.campoRetorno = u"cditem"_s;
    p.filtros = {{u"empsaldo"_s, shell::FiltroDaConsulta::Operador::Igual, destino()},
                 {u"empitem"_s, shell::FiltroDaConsulta::Operador::Igual, cbempitem->currentText().toLongLong()}};
    const auto r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    LinhaDaProducao l;
    l.cditem = r.valor.toLongLong();
    try {
        acrescentar(l);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Selects the last line, which is the new one when it was accepted. If the list is still empty
    // the index is -1 and nothing is selected.
    mostrarLista(int(m_lista.size()) - 1);
}

void Tf_baixaprod::Menos()
{
    RemoverDaLista(m_lista, t_ven->currentRow(), [this](int linha) { mostrarLista(linha); });
}

// Stores the serial number without outer blanks, cut to 60 characters and in capitals, then moves
// to the next line so that several can be filled in sequence. In a list of 3, row 0 leads to row
// 1, while row 2 stays at min(3, 2) = 2.
void Tf_baixaprod::NumeroDeSerie(const QString &texto)
{
    const int r = t_ven->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    m_lista[r].numserie = texto.trimmed().left(60).toUpper();
    mostrarLista(std::min(r + 1, int(m_lista.size()) - 1));
}

void Tf_baixaprod::Detalhes(const QString &texto)
{
    const int r = t_ven->currentRow();
    if (r >= 0 && r < m_lista.size())
        m_lista[r].detalhes = texto.left(255);
}

void Tf_baixaprod::celulaAlterada(int linha, int coluna)
{
    // mostrarLista also fires cellChanged as it places the items. Without m_mostrando each redraw
    // would be taken for typing and start another redraw.
    if (m_mostrando || linha < 0 || linha >= m_lista.size())
        return;
    LinhaDaProducao &l = m_lista[linha];
    const QString texto = t_ven->item(linha, coluna)->text().trimmed();
    const auto n = NumeroDigitado(texto);
    switch (coluna) {
    case cSolicitado:
        // n is tested before it is read, as text that is not a number yields no value. Typing 0 or
        // "abc" shows the message and leaves the line's quantity alone.
        if (!n || *n <= Currency())
            MensagemOK(u"Informe a quantidade solicitada com números acima de 0."_s);
        else
            l.solicitado = *n;
        break;
    case cProduzido:
        if (!n || *n <= Currency())
            MensagemOK(u"Informe a quantidade produzida com números acima de 0."_s);
        else
            l.produzido = *n;
        break;
    case cValor:
        // Unlike the quantities, the value may be 0.
        if (!n || *n < Currency())
            MensagemOK(u"Informe o valor com números, 0 ou acima."_s);
        else
            l.valor = *n;
        break;
    case cUnd:
        l.undven = texto.toUpper();
        break;
    default:
        break;
    }
    // Redraws even after a refusal, which puts the stored value back over the rejected text and
    // gives an accepted one its usual format.
    mostrarLista(linha);
}

void Tf_baixaprod::mostrarLista(int atual)
{
    // Raised for the whole fill so that celulaAlterada ignores the changes made here, and lowered
    // before returning to the user's edits.
    m_mostrando = true;
    t_ven->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const LinhaDaProducao &l = m_lista.at(r);
        const QStringList celulas{QString::number(l.cditem),       texto::quantidade(l.solicitado, 4),
                                  l.undven,                        texto::quantidade(l.produzido, 4),
                                  l.deitem,                        l.mrcitem,
                                  texto::quantidade(l.saldoLocal, 2), l.valor.toString(2)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // The code comes from the order or the lookup, the description and
            // the maker from the product and the balance from the stock.
            if (c == cCodigo || c == cDescricao || c == cFabricante || c == cSaldo)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            t_ven->setItem(r, c, item);
        }
    }
    m_mostrando = false;
    // The cursor lands on the produced quantity. The default of -1, or an index past the end,
    // leaves the current cell alone, so callers need not check for an empty list.
    if (atual >= 0 && atual < m_lista.size())
        t_ven->setCurrentCell(atual, cProduzido);
}

// Writes nothing until the user agrees, the observation has some text and the list has a line. The
// list has to stay intact until the document is built, since the printed lines are read from
// m_lista after the entry is concluded; abrir empties it at the end.
void Tf_baixaprod::Concluir()
{
    if (!MensagemSimNao(u"Confirma a Baixa da Produção?"_s))
        return;
    if (mobs->toPlainText().trimmed().isEmpty()) {
        MensagemSimNao(u"Impossível continuar sem uma observação"_s);
        mobs->setFocus();
        return;
    }
    if (m_lista.isEmpty()) {
        MensagemOK(u"Não há itens para iniciar transferência!"_s);
        return;
    }
    BaixaDaProducao b;
    b.nrven = nrdoc->text().trimmed().toLongLong();
    // m_empresaDaOrdem is 0 when no order was loaded, as with lines added just by Mais; the store
    // now in cbempitem is used then. If an order was loaded under store 3 and the combo now shows
    // 5, 3 is sent.
    b.empresaDoPedido = m_empresaDaOrdem ? m_empresaDaOrdem : cbempitem->currentText().toLongLong();
    b.destino = destino();
    b.observacao = mobs->toPlainText();
    b.linhas = m_lista;
    const ContextoDaProducao c{m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                               NomeDoComputador(), IpLocal()};
    qint64 numero = 0;
    try {
        numero = ConcluirBaixaDaProducao(m_contexto.DM().Conexao(), b, c, m_contexto.Relogio());
    } catch (const Error &e) {
        // Nothing was written: the lines stay for another attempt.
        MensagemDoErro(e);
        return;
    }
    if (CheckBox1->isChecked()) {
        // After the commit: a printer that fails loses nothing.
        DocumentoDaTransferencia d;
        d.numero = numero;
        d.origem = QString::number(c.empresaLogada);
        d.destino = cbemp->currentText();
        d.emissao = m_contexto.Relogio().now();
        d.observacao = b.observacao.trimmed();
        d.observacaoAposOTotal = true;
        // The document carries the produced quantity, not the requested one: a line with 10
        // requested and 8 produced prints 8.
        for (const LinhaDaProducao &l : std::as_const(m_lista)) {
            LinhaDaTransferencia t;
            t.cditem = l.cditem;
            t.deitem = l.deitem;
            t.undven = l.undven;
            t.qtde = l.produzido;
            t.preco = l.valor;
            d.linhas << t;
        }
        m_contexto.Dialogos().Imprimir(ImpressaoDaTransferencia(d), u"Selecione a Impressora"_s);
    }
    // Reached also when printing was not asked for. clear does not emit editingFinished, so no
    // order is loaded, and abrir then resets the list and the order's store for the next entry.
    nrdoc->clear();
    mobs->clear();
    abrir();
}

// Handles the shortcuts of the observation and the grid, the two widgets the constructor installs
// it on. Returning true consumes the key; returning false lets the widget handle it as usual.
bool Tf_baixaprod::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = ui::controles::ehEnter(k);
    if (watched == mobs && k->key() == Qt::Key_F6) {
        t_ven->setFocus();
        return true;
    }
    if (watched == t_ven) {
        // A key the cell editor let through belongs to the editing.
        if (QApplication::focusWidget() != t_ven)
            return false;
        const QString t = k->text();
        const int r = t_ven->currentRow();
        if (k->key() == Qt::Key_F8 && r >= 0 && r < m_lista.size()) {
            PedirNumeroDeSerie();
            return true;
        }
        // The grid opens a cell editor on any key, so "-", "+" and "D" have to be consumed here or
        // they would become the start of a typed value. To type a unit that begins with D, the
        // cell is opened by double click.
        if (k->key() == Qt::Key_Delete || t == u"-") {
            Menos();
            return true;
        }
        if (t == u"+") {
            Mais();
            return true;
        }
        if ((t == u"D" || t == u"d") && r >= 0 && r < m_lista.size()) {
            AbrirDetalhes();
            return true;
        }
        if (enter && r >= 0 && r < m_lista.size()) {
            TF_PropItens saldos(m_contexto, this);
            saldos.Execute(m_lista.at(r).cditem, m_lista.at(r).empitem);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_baixaprod::PedirNumeroDeSerie()
{
    const int r = t_ven->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    bool ok = false;
    // The blank added after the current number is trimmed again by NumeroDeSerie. Cancelling
    // changes nothing, while confirming an empty text clears the number.
    const QString s = QInputDialog::getText(this, u"Número de Série"_s, u"60 Caracteres"_s, QLineEdit::Normal,
                                            m_lista.at(r).numserie + u' ', &ok);
    if (ok)
        NumeroDeSerie(s);
}

// Opens the current line's details in an editable note limited to 255 characters, and hands the
// resulting text to Detalhes, which applies the same limit.
void Tf_baixaprod::AbrirDetalhes()
{
    const int r = t_ven->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    TF_InfDetProd nota(this);
    nota.setTag(7);
    nota.setWindowTitle(u"Detalhes do Item"_s);
    nota.setLimite(255);
    nota.setSomenteLeitura(false);
    const LinhaDaProducao &l = m_lista.at(r);
    // Not typed yet: the order line's observations, a blank and its serial number.
    QString inicial = (l.obs + l.obs2).trimmed();
    // The blank goes in only when there is a serial text, and the outer trim drops it when the
    // observations are empty: "AZUL" and "N12" give "AZUL N12", and "N12" alone stays "N12".
    if (!l.obsit.trimmed().isEmpty())
        inicial = (inicial + u' ' + l.obsit.trimmed()).trimmed();
    // detalhes tells not yet set from set but empty: details that were emptied reopen empty and do
    // not bring the order's observations back.
    nota.execute(l.detalhes ? *l.detalhes : inicial);
    // Stored even when the text was not changed, so from here on the line has its own details.
    Detalhes(nota.Memo1->toPlainText());
}

} // namespace vx::stock
