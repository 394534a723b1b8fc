/*
 * Lets the user pick one invoice issued by another store, or just look at its items. Pesquisar
 * fills m_lista and draws the grid from it, and escolher, mostrarItens and the letter search in
 * eventFilter all use the grid row as an index into that list. Enter on the grid stores the choice
 * in m_escolhida and accepts the dialog, while the close button rejects it. Each opening clears
 * the earlier choice.
 */
#include "stock/forms/TF_NotasFiscaisEntrada.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Gives an invalid QDate, not an error, for text that is no real date, such as 31/02/2024 or a
// mask left blank.
QDate lerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
}

} // namespace

// Builds the filters, the grid and the buttons, and wires the keys: Enter moves through the four
// filter fields, and on the grid it chooses the current invoice.
TF_NotasFiscaisEntrada::TF_NotasFiscaisEntrada(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_NotasFiscaisEntrada"_s);
    setWindowTitle(u"Notas Fiscais de Entrada"_s);
    auto *v = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    // Creates one labelled filter field and stores it in the member passed by reference. The order
    // of the calls is therefore the order on screen, and fields flagged as dates get the digit
    // mask.
    const auto edit = [this, filtros](QLineEdit *&e, const char *nome, const QString &rotulo, bool data) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (data)
            e->setInputMask(u"99/99/9999"_s);
        filtros->addWidget(new QLabel(rotulo, this));
        filtros->addWidget(e);
    };
    edit(Edit1, "Edit1", u"Fornecedor"_s, false);
    auto *f2 = new QPushButton(u"F2"_s, this);
    f2->setObjectName(u"btF2"_s);
    f2->setAutoDefault(false);
    // The button carries no action (no lookup behind it): Enter and Tab
    // pass it by.
    f2->setFocusPolicy(Qt::NoFocus);
    filtros->addWidget(f2);
    edit(Ini, "Ini", u"Período"_s, true);
    edit(Fin, "Fin", u"à"_s, true);
    edit(EditNF, "EditNF", u"NF"_s, false);
    btOK = new QPushButton(u"OK"_s, this);
    btOK->setObjectName(u"btOK"_s);
    // Keeps Enter in the filter fields for moving on; an auto-default button would be pressed by
    // it instead.
    btOK->setAutoDefault(false);
    filtros->addWidget(btOK);
    v->addLayout(filtros);
    grade = new QTableWidget(0, 8, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Empresa"_s, u"Nota Fiscal"_s, u"Data Requisição"_s, u"Fornecedor"_s,
                                      u"Total da NF"_s, u"Data de Chegada"_s, u"Usuário"_s, u"Empresa Entrada"_s});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Routes the grid's key presses through eventFilter, where letters search the list.
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Ini, Fin, EditNF}).enterFaz(grade, [this] {
        escolher();
        return false;
    });
    auto *botoes = new QHBoxLayout;
    btItens = new QPushButton(u"&Itens"_s, this);
    btItens->setObjectName(u"btItens"_s);
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    for (QPushButton *b : {btItens, btFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // The stretch goes in front of the buttons already added, which pushes them to the right.
    botoes->insertStretch(0);
    v->addLayout(botoes);
    FundoDoTema(this, contexto);
    AplicaEstiloNasGrades(this);
    connect(btOK, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btItens, &QPushButton::clicked, this, [this] { mostrarItens(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_NotasFiscaisEntrada::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The code below runs only for a show that AberturaDaJanela accepts as an opening. It sets the
    // period back to today, while the supplier and invoice number filters keep their text.
    if (!ui::AberturaDaJanela(event))
        return;
    // Shown again, the picker keeps its last list until "OK"; only a new
    // Enter chooses an invoice.
    m_escolhida.reset();
    const QString hoje = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    Ini->setText(hoje);
    Fin->setText(hoje);
    Ini->setFocus();
}

void TF_NotasFiscaisEntrada::Pesquisar()
{
    FiltroDasNotasDeOutraLoja f;
    // Empty or non-numeric text becomes 0 here without a message. The dates below are not checked
    // either, so an invalid one goes into the filter as it is.
    f.cliente = Edit1->text().trimmed().toInt();
    f.de = lerData(Ini->text());
    f.ate = lerData(Fin->text());
    f.nf = EditNF->text();
    try {
        m_lista = ListarTransferencias(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CNPJEMP(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Emptying the list makes the code below empty the grid as well, so rows of an earlier
        // search cannot be chosen after a failed one.
        m_lista.clear();
    }
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const TransferenciaListada &t = m_lista.at(r);
        // Follows the order of the eight column titles set in the constructor. The company code
        // fills both the first and the last column.
        const QStringList celulas{QString::number(t.cdemp),     t.numnf.trimmed(),
                                  t.emis.date().toString(u"dd/MM/yyyy"_s), t.decli,
                                  t.vlnf.toString(2),          t.dtsai.date().toString(u"dd/MM/yyyy"_s),
                                  t.cdusu,                     QString::number(t.cdemp)};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    // With a current row and the focus on the grid, Enter can choose the first invoice straight
    // away.
    if (!m_lista.isEmpty())
        grade->setCurrentCell(0, 0);
    grade->setFocus();
}

// Accepts the dialog in every case, but records a choice only for a valid row whose invoice number
// is not blank. A caller must therefore test m_escolhida as well as the dialog's result: Enter on
// an empty list accepts with nothing chosen.
void TF_NotasFiscaisEntrada::escolher()
{
    const int r = grade->currentRow();
    if (r >= 0 && r < m_lista.size() && !m_lista.at(r).numnf.trimmed().isEmpty())
        m_escolhida = m_lista.at(r);
    accept();
}

// Shows the current invoice's items in a modal window built on the spot. It leaves m_escolhida
// alone, so looking at the items chooses nothing.
void TF_NotasFiscaisEntrada::mostrarItens()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    const TransferenciaListada &t = m_lista.at(r);
    QList<ItemDaNotaDeOutraLoja> linhas;
    try {
        // The items are read before the window is built, so a failure shows only its message. The
        // lookup takes the listed invoice's own company, t.cdemp, not the one logged in.
        linhas = ItensDaNotaDeOutraLoja(m_contexto.DM().Conexao(), t.autocod, t.cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Lives on the stack: exec blocks until it is closed, and its child widgets are destroyed with
    // it on return.
    QDialog d(this);
    d.setObjectName(u"Tf_ItensNotasFiscaisEntrada"_s);
    d.setWindowTitle(u"Itens da Nota Fiscal Saída"_s);
    auto *v = new QVBoxLayout(&d);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(u"Nota Nº"_s, &d));
    auto *nota = new QLabel(t.numnf.trimmed() + u" - "_s + t.decli, &d);
    nota->setObjectName(u"nota"_s);
    cabecalho->addWidget(nota, 1);
    v->addLayout(cabecalho);
    auto *quantos = new QLabel(u"%1 iten(s) encontrado"_s.arg(linhas.size()), &d);
    quantos->setObjectName(u"lbquant"_s);
    quantos->setStyleSheet(u"color: red; font-weight: bold"_s);
    v->addWidget(quantos);
    auto *itens = new QTableWidget(int(linhas.size()), 8, &d);
    itens->setObjectName(u"grade"_s);
    itens->setHorizontalHeaderLabels(
        {u"Código"_s, u"NCM"_s, u"Qtde"_s, u"Und"_s, u"Descrição"_s, u"Fabricante"_s, u"Preço"_s, u"ICMS"_s});
    itens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < linhas.size(); ++i) {
        const ItemDaNotaDeOutraLoja &l = linhas.at(i);
        // "Preço" is what the goods cost the sending store; the ICMS rate is
        // the product's tax situation's, as the receipt will figure it.
        const QStringList celulas{QString::number(l.cditem), l.ncm,    NumeroExibido(l.qtde, 2),
                                  l.und,                    l.deitem, l.mrcitem,
                                  l.custo.toString(2),      NumeroExibido(l.icms, 2)};
        for (int c = 0; c < celulas.size(); ++c)
            itens->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    v->addWidget(itens);
    auto *fechar = new QPushButton(u"Fechar"_s, &d);
    connect(fechar, &QPushButton::clicked, &d, &QDialog::accept);
    v->addWidget(fechar);
    d.exec();
    grade->setFocus();
}

// Typing a letter on the grid jumps to the first invoice whose decli starts with it, ignoring
// case. The search begins at the top each time, so pressing the same letter again stays on the
// same row.
bool TF_NotasFiscaisEntrada::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == grade) {
        const QString letra = k->text();
        if (letra.size() == 1 && letra.at(0).isLetter()) {
            for (qsizetype r = 0; r < m_lista.size(); ++r)
                if (m_lista.at(r).decli.startsWith(letra, Qt::CaseInsensitive)) {
                    grade->setCurrentCell(int(r), 0);
                    break;
                }
            // The letter is consumed even when nothing matches, so the table's own keyboard search
            // never sees it. Other keys, such as the arrows, return false below and reach the
            // grid.
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
