/*
 * Fills m_lista from the filter boxes and draws it in the grid, where row r, m_lista[r] and
 * m_marcas[r] stand for the same product. The mark, not the selection, decides what Importar
 * copies into the purchase order and what Baixar writes off; Detalhes goes by the current row
 * instead. Pesquisar replaces the list and the marks together, so marks do not outlive a search.
 * Keys pressed in the grid reach the same methods as the buttons through eventFilter.
 */
#include "stock/forms/TF_ReqItVE.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// A null `pedido` is allowed: Importar then opens an order window of its own. The pointer is kept
// without taking ownership, so the order screen has to outlive this dialog.
TF_ReqItVE::TF_ReqItVE(shell::IContextoDoMenu &contexto, TF_PedComp *pedido, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_pedido(pedido)
{
    setObjectName(u"TF_ReqItVE"_s);
    setWindowTitle(u"ITENS REQUISITADOS PELO MÓDULO DE VENDAS EXTERNAS"_s);
    auto *v = new QVBoxLayout(this);
    auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
    Edit4 = CampoDoFiltro(this, l1, "Edit4", u"Pré-Venda"_s, false, this);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    l1->addWidget(CheckBox1);
    // Each coded filter with its "F2" lookup button.
    QList<QWidget *> botoesF2;
    // `e` is a reference to the member itself, so one call fills the member pointer, lays out the
    // box and wires its lookup button.
    const auto codigo = [this, l1, &botoesF2](QLineEdit *&e, const char *nome, const QString &rotulo) {
        e = CampoDoFiltro(this, l1, nome, rotulo, false, this);
        // The button is named after its box, so "cli" gives "btcli". The temporary QByteArray
        // lives until the end of the call, which keeps constData() valid inside it.
        QPushButton *f2 = BotaoNaBarra(this, l1, (QByteArray("bt") + nome).constData(), u"F2"_s);
        // The click handler captures a copy of the pointer, not the reference, so the member must
        // already be assigned when this line runs.
        connect(f2, &QPushButton::clicked, this, [this, e] { Procurar(e); });
        botoesF2 << f2;
    };
    codigo(cbemp3, "cbemp3", u"Empresa"_s);
    codigo(Edit2, "Edit2", u"Vendedor"_s);
    codigo(cli, "cli", u"Cliente"_s);
    codigo(Edit8, "Edit8", u"Grupo:"_s);
    codigo(Edit1, "Edit1", u"Fornecedor"_s);
    Edit3 = CampoDoFiltro(this, l2, "Edit3", u"Produto"_s, false, this);
    editfab = CampoDoFiltro(this, l2, "editfab", u"Fabricante"_s, false, this);
    ini3 = CampoDoFiltro(this, l2, "ini3", u"Período"_s, true, this);
    fin3 = CampoDoFiltro(this, l2, "fin3", u"até"_s, true, this);
    Edit11 = CampoDoFiltro(this, l2, "Edit11", u"Cód.:"_s, false, this);
    l2->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    l2->addWidget(cbempcad);
    CheckBox2 = new QCheckBox(u"Mostrar requisições Baixadas"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    l2->addWidget(CheckBox2);
    btOK = new QPushButton(u"OK"_s, this);
    btOK->setObjectName(u"btOK"_s);
    l2->addWidget(btOK);
    // textEdited comes from typing and not from setText, so the handler does not call itself. The
    // comparison leaves text that is already in capitals alone, because setText would throw the
    // cursor to the end of the box.
    for (QLineEdit *e : {Edit3, editfab})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    v->addLayout(l1);
    v->addLayout(l2);
    // Enter goes from filter to filter, past the lookup buttons that Tab
    // still stops at; the codes take digits only.
    ui::TeclasDaTela &teclas =
        ui::TeclasDaTela::de(this)
            .enterAvanca({Edit4, CheckBox1, cbemp3, Edit2, cli, Edit8, Edit1, Edit3, editfab, ini3, fin3, Edit11})
            .enterPassa(botoesF2);
    for (QLineEdit *e : {cbemp3, Edit2, cli, Edit8, Edit1, Edit11})
        teclas.somenteDigitos(e, u"\nInforme somente números!"_s);
    grade = GradeDoEstoque(this, "grade",
                           {u"*"_s, u"Código"_s, u"Descrição"_s, u"Solicitado"_s, u"UND"_s, u"Referência"_s,
                            u"Marca"_s, u"Embalagem"_s, u"Saldo"_s, u"Peso"_s},
                           2);
    // The grid's keys must pass through eventFilter first; otherwise the table would handle Space
    // and typed letters itself.
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btImportar = BotaoNaBarra(this, b, "btImportar", u"Importar"_s);
    btBaixar = BotaoNaBarra(this, b, "btBaixar", u"Baixar"_s);
    btDetalhes = BotaoNaBarra(this, b, "btDetalhes", u"(F5) Detalhes"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter in a filter could press OK
    // instead of moving to the next box.
    btOK->setAutoDefault(false);
    v->addLayout(b);
    FundoDoTema(this, contexto);
    AplicaEstiloNasGrades(this);
    connect(btOK, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btImportar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(btBaixar, &QPushButton::clicked, this, [this] { Baixar(); });
    connect(btDetalhes, &QPushButton::clicked, this, [this] { Detalhes(); });
    // Closing ends with the same accepted result as a finished import, so the result code does not
    // tell the opener whether lines were imported.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // The signal's row and column are dropped: the double-clicked cell is already the current one,
    // and Marcar works on the current row.
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this] { Marcar(); });
}

void TF_ReqItVE::showEvent(QShowEvent *event)
{
    // What follows sets the period back to today and searches again, so it runs only for show
    // events that ui::AberturaDaJanela accepts; on others the typed filters stay.
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // Nothing is marked yet; Marcar enables the button again.
    btImportar->setEnabled(false);
    // The company list and both dates have to be in place before Pesquisar, which reads them
    // through filtro().
    CodigosDasEmpresas(m_contexto.DM().Conexao(), cbempcad);
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini3->setText(hoje);
    fin3->setText(hoje);
    Pesquisar();
}

// Codes and texts go on as typed, and only the dates and the registering company are converted.
// Pesquisar and Baixar call it inside their try blocks, so an Error raised while a box is read
// ends as a message.
FiltroDasRequisicoes TF_ReqItVE::filtro() const
{
    FiltroDasRequisicoes f;
    f.preVenda = Edit4->text();
    f.vendaExterna = CheckBox1->isChecked();
    f.empresa = cbemp3->text();
    f.vendedor = Edit2->text();
    f.cliente = cli->text();
    f.grupo = Edit8->text();
    f.fornecedor = Edit1->text();
    f.produto = Edit3->text();
    f.fabricante = editfab->text();
    f.codigo = Edit11->text();
    // toInt gives 0 when the combo is empty or its text is not a number.
    f.empresaCadastro = cbempcad->currentText().toInt();
    f.de = DataDaCaixa(ini3, u"Período"_s);
    f.ate = DataDaCaixa(fin3, u"até"_s);
    f.mostrarBaixadas = CheckBox2->isChecked();
    return f;
}

// Runs the search and rebuilds everything that depends on its result, in the order list, marks,
// grid. A failed search goes the same way with an empty list.
void TF_ReqItVE::Pesquisar()
{
    try {
        m_lista = ListarItensRequisitados(m_contexto.DM().Conexao(), filtro());
    } catch (const Error &e) {
        // After an error the old rows must go, or they would stand under filters they do not
        // belong to.
        m_lista.clear();
        MensagemDoErro(e);
    }
    // The marks are indexed with the rows of m_lista everywhere, so they need the same length
    // before mostrar() runs: three products give three false entries.
    m_marcas = QList<bool>(m_lista.size(), false);
    mostrar();
    // Column 1 is the product code; column 0 holds just the mark.
    if (!m_lista.isEmpty())
        grade->setCurrentCell(0, 1);
}

void TF_ReqItVE::mostrar()
{
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const ItemRequisitado &i = m_lista.at(r);
        // The order of these texts must follow the header list given to GradeDoEstoque in the
        // constructor.
        const QStringList c{m_marcas.at(r) ? u"*"_s : u" "_s,
                            QString::number(i.cditem),
                            i.deitem,
                            texto::quantidade(i.solicitado, 2),
                            i.undven,
                            i.codDoFab,
                            i.mrcitem,
                            texto::quantidade(i.qtembitem, 2),
                            texto::quantidade(i.saldo, 2),
                            texto::quantidade(i.pesobr, 2)};
        for (int k = 0; k < c.size(); ++k) {
            auto *item = new QTableWidgetItem(c.at(k));
            // Marked rows are drawn blue.
            item->setForeground(m_marcas.at(r) ? QColor(Qt::blue) : QColor(Qt::black));
            // The table takes ownership of the item and deletes the one that was in the cell, so
            // drawing again does not pile items up.
            grade->setItem(r, k, item);
        }
    }
}

void TF_ReqItVE::Marcar()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    // A second call on the same row takes the mark off again.
    m_marcas[r] = !m_marcas.at(r);
    mostrar();
    // The cursor moves down, so repeated Space marks consecutive rows. With five rows, row 2 leads
    // to row 3, while row 4 stays put because min(5, 4) is 4. The cast gives std::min two ints.
    grade->setCurrentCell(std::min(r + 1, int(m_lista.size()) - 1), 1);
    btImportar->setEnabled(true);
}

// Copies the marked rows, in grid order, into order lines and hands them over in one call. If that
// fails the dialog stays open with its marks, so the import can be tried again.
void TF_ReqItVE::Importar()
{
    QList<LinhaDoPedido> linhas;
    for (int r = 0; r < m_lista.size(); ++r) {
        if (!m_marcas.at(r))
            continue;
        const ItemRequisitado &i = m_lista.at(r);
        LinhaDoPedido l;
        l.cditem = i.cditem;
        l.empitem = i.empitem;
        l.deitem = i.deitem;
        l.unditem = i.undven;
        l.codDoFab = i.codDoFab;
        l.embitem = i.qtembitem;
        l.valcmp = i.valcmp;
        l.estoque = i.saldo;
        l.pesoUnit = i.pesobr;
        l.qtdeSol = i.solicitado;
        l.marca = i.mrcitem;
        linhas << l;
    }
    // "Processando..." over a still grid while the lines go into the order.
    grade->setUpdatesEnabled(false);
    // The guard turns painting back on at every way out, including the return in the catch block.
    // Without it the grid would stay frozen after an error.
    const auto soltarGrade = qScopeGuard([this] { grade->setUpdatesEnabled(true); });
    const JanelaDeProcessamento processando(this);
    // A local copy, so a window created below is not remembered in m_pedido; that window deletes
    // itself on closing and the member would be left dangling.
    TF_PedComp *pedido = m_pedido;
    try {
        if (!pedido) {
            // Opened elsewhere: the lines go to a new order window, which is
            // the purchase order's right, not the requested items'.
            pedido = shell::CriarTela<TF_PedComp>(m_contexto, u"TF_PedComp", m_contexto).release();
            // release() has given up ownership, so from here the window is responsible for its own
            // deletion.
            pedido->setAttribute(Qt::WA_DeleteOnClose);
            // show() delivers the show event before it returns, so what the order window does on
            // opening comes before the lines arrive.
            pedido->show();
        }
        pedido->AcrescentarLinhas(linhas);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

// Writes off the marked products and searches again, which also clears the marks; a second click
// therefore does not send the same products twice.
void TF_ReqItVE::Baixar()
{
    // The pair is cditem, then empitem. Both are int, so the compiler would not notice them
    // swapped.
    QList<std::pair<int, int>> produtos;
    for (int r = 0; r < m_lista.size(); ++r)
        if (m_marcas.at(r))
            produtos << std::pair{m_lista.at(r).cditem, m_lista.at(r).empitem};
    // With nothing marked nothing is written off, and the list is read again
    // all the same.
    try {
        BaixarRequisicoes(m_contexto.DM().Conexao(), filtro(), produtos, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The list and its marks stay as they were, ready for another attempt.
        return;
    }
    Pesquisar();
}

void TF_ReqItVE::Detalhes()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    const ItemRequisitado &i = m_lista.at(r);
    QList<LinhaDaRequisicaoExterna> linhas;
    try {
        // Of the filters, only the period counts here; the product is given by its code and its
        // registering company.
        linhas = DetalhesDaRequisicao(m_contexto.DM().Conexao(), i.cditem, i.empitem, DataDaCaixa(ini3, u"Período"_s),
                                      DataDaCaixa(fin3, u"até"_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    auto *d = new QDialog(this);
    d->setObjectName(u"Tf_DetReqItem"_s);
    // open() returns at once, so the dialog lives on the heap and is deleted when closed.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The number is put in first and the description last, so a percent sign inside a description
    // is not taken for a placeholder.
    d->setWindowTitle(u"Requisições do Item: %1-%2"_s.arg(i.cditem).arg(i.deitem));
    auto *v = new QVBoxLayout(d);
    QTableWidget *g = GradeDoEstoque(d, "grade",
                                     {u"EMP"_s, u"PEDIDO"_s, u"CLIENTE"_s, u"CODIGO"_s, u"ITEM"_s, u"SOLICITADO"_s,
                                      u"ATENDIDA"_s, u"ST"_s, u"V.EXTERNA"_s, u"VENDEDOR"_s, u"DATA"_s},
                                     2);
    g->setRowCount(int(linhas.size()));
    for (int k = 0; k < linhas.size(); ++k) {
        const LinhaDaRequisicaoExterna &l = linhas.at(k);
        const QStringList c{QString::number(l.cdemp),   QString::number(l.nrven),    l.decli,
                            QString::number(l.cditem),  l.deitem,                    l.qtdeSol.toString(2),
                            l.qtdeAte.toString(2),      l.st,                        QString::number(l.nrvenext),
                            l.deven,                    l.data.toString(u"dd/MM/yyyy"_s)};
        for (int j = 0; j < c.size(); ++j)
            g->setItem(k, j, new QTableWidgetItem(c.at(j)));
    }
    v->addWidget(g);
    d->resize(900, 400);
    d->open();
}

// The box itself selects the lookup. In each case `campos` and `titulos` pair up by position, and
// `campoRetorno` names the column whose value is wanted, which is the code.
void TF_ReqItVE::Procurar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    if (campo == cbemp3) {
        p.tabela = u"t_emp"_s;
        p.campos = {u"deemp"_s, u"cdemp"_s};
        p.titulos = {u"Empresa"_s, u"Código"_s};
        p.campoRetorno = u"cdemp"_s;
    } else if (campo == Edit2) {
        p.tabela = u"t_vende"_s;
        p.campos = {u"deven"_s, u"cdven"_s};
        p.titulos = {u"Vendedor"_s, u"Código"_s};
        p.campoRetorno = u"cdven"_s;
    } else if (campo == cli) {
        p.tabela = u"t_cli"_s;
        p.campos = {u"decli"_s,  u"fantcli"_s, u"endcli"_s,     u"baicli"_s,  u"cidcli"_s, u"estcli"_s,
                    u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s};
        p.titulos = {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                     u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s};
        p.campoRetorno = u"cdcli"_s;
    } else if (campo == Edit8) {
        p.tabela = u"t_gritens"_s;
        p.campos = {u"degru"_s, u"cdgru"_s};
        p.titulos = {u"Grupo"_s, u"Código"_s};
        p.campoRetorno = u"cdgru"_s;
        // Only groups whose `ativo` is "S" are offered.
        p.filtros = {{u"ativo"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s}};
    } else if (campo == Edit1) {
        p.tabela = u"t_for"_s;
        p.campos = {u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"cdfor"_s};
        p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"Código"_s};
        p.campoRetorno = u"cdfor"_s;
    } else {
        // Boxes without a lookup, such as the product description, end here and nothing opens.
        return;
    }
    EscolherNaConsulta(m_contexto, p, campo);
}

void TF_ReqItVE::SaltarParaALetra(QChar letra)
{
    // The list holds products, not customers: the letter finds the first
    // description that begins with it.
    for (int r = 0; r < m_lista.size(); ++r)
        if (m_lista.at(r).deitem.startsWith(letra, Qt::CaseInsensitive)) {
            // The column is kept, so the grid does not scroll sideways; currentColumn() is -1
            // while there is no current cell. The search starts at the top, so repeating a letter
            // stays on its first match.
            grade->setCurrentCell(r, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
            return;
        }
}

// Returning true consumes the key, so neither the box nor the table sees it; anything not handled
// goes to QDialog.
bool TF_ReqItVE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // F2 works in any watched line edit and is consumed even where Procurar has no lookup for
        // the box.
        if (k->key() == Qt::Key_F2 && qobject_cast<QLineEdit *>(watched)) {
            Procurar(static_cast<QLineEdit *>(watched));
            return true;
        }
        if (watched == grade) {
            if (k->key() == Qt::Key_Space) {
                Marcar();
                return true;
            }
            // F5 carries no letter as its text, so it falls through this test to the one below.
            if (k->text().size() == 1 && k->text().at(0).isLetter()) {
                SaltarParaALetra(k->text().at(0));
                return true;
            }
            if (k->key() == Qt::Key_F5) {
                Detalhes();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
