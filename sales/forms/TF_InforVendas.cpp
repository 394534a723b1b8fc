/*
 * Shows one financial view of a customer, chosen by a mode word, in a dialog with four stacked
 * grids. The code goes from execute, which turns the text into a number, to preencher, which runs
 * the query of the mode, writes its rows and brings its page forward, and then to the modal loop.
 * The column titles given in the constructor and the cell lists built in preencher match by
 * position, so a column added to one must be added to the other. The context is kept by reference
 * and must outlive the dialog.
 */
#include "sales/forms/TF_InforVendas.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Exibicao.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/consultation/DetalheFinanceiro.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

constexpr auto direita = Qt::AlignRight | Qt::AlignVCenter;

// A date that is not valid becomes an empty cell.
QString dataDe(const QDate &d, const QString &formato)
{
    return d.isValid() ? d.toString(formato) : QString();
}

// One row of a grid, red when `vermelho`.
void linha(QTableWidget *g, int r, const QList<std::pair<QString, bool>> &celulas, bool vermelho = false)
{
    // The position in the list is the column, and the second value of the pair asks for right
    // alignment, used for numbers. The row must already exist, because QTableWidget does not store
    // an item outside its row count.
    for (int c = 0; c < celulas.size(); ++c) {
        QTableWidgetItem *i =
            CelulaDaGrade(celulas[c].first, celulas[c].second ? direita : Qt::AlignLeft | Qt::AlignVCenter);
        if (vermelho)
            i->setForeground(Qt::red);
        // The grid takes ownership of the item and deletes the one it replaces, so filling the
        // same row again leaks nothing.
        g->setItem(r, c, i);
    }
}

QWidget *pagina(QStackedWidget *paginas, const QString &nome, QTableWidget *grade)
{
    auto *p = new QWidget(paginas);
    p->setObjectName(nome);
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grade);
    // The layout and the stack reparent what they receive: the grid, created as a child of the
    // dialog, now belongs to this page. The search by ancestor in preencher depends on that.
    paginas->addWidget(p);
    return p;
}

} // namespace

TF_InforVendas::TF_InforVendas(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_InforVendas"_s);
    // Each view names itself once it is filled.
    setWindowTitle(u"Informações Financeiras"_s);
    AplicarFundoDoTema(this, contexto);
    paginas = new QStackedWidget(this);
    paginas->setObjectName(u"PageControl1"_s);
    // These ten titles fix the order of the cells for both "Vencer" and "Vencidos", which share
    // this grid.
    gradeTitulos = GradeDaExpedicao(this, "DBGrid1", {u"Emissão"_s, u"Título"_s, u"Seq"_s, u"Valor"_s, u"Pedido"_s,
                                                      u"Nota"_s, u"Vencto"_s, u"Dias"_s, u"Por Conta"_s, u"Corrigido"_s});
    gradeCheques = GradeDaExpedicao(this, "DBGrid2", {u"Emp"_s, u"Cheque"_s, u"Banco"_s, u"Emissão"_s, u"Valor"_s,
                                                      u"Vencto"_s, u"Dias"_s, u"Recebido"_s});
    gradePendencias = GradeDaExpedicao(this, "DBGrid3", {u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Forma Pagto"_s,
                                                         u"Valor"_s, u"Vendedor"_s});
    gradeSaldos = GradeDaExpedicao(this, "DBGrid4", {u"Data"_s, u"Histórico"_s, u"Valor"_s, u"ST"_s});
    pagina(paginas, u"titulos"_s, gradeTitulos);
    pagina(paginas, u"cheques"_s, gradeCheques);
    pagina(paginas, u"pendecias"_s, gradePendencias);
    pagina(paginas, u"saldos"_s, gradeSaldos);

    BitBtn1 = new QPushButton(u"Fechar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // With auto-default on, Enter pressed in the grid could reach the dialog and press the button,
    // closing the view.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(paginas, 1);
    l->addLayout(botoes);
    AplicaEstiloNasGrades(this);
    resize(760, 360);
}

// Compares the mode exactly, capitals included: "Vencidos" is known, "vencidos" is not. Returns
// true once a page is filled, even with no rows, and false for an unknown mode, with grids and
// caption left as they were.
bool TF_InforVendas::preencher(qint64 cdcli, const QString &modo)
{
    const consulta::DetalheFinanceiro detalhe(m_contexto.DM().Conexao(), m_contexto.Relogio());
    // Finds the page by asking which one contains the grid, so the order in which the pages were
    // added does not matter. It runs after the filling because the cursor can go to the first row
    // only when there is one.
    const auto mostrar = [this](QTableWidget *g, const QString &titulo) {
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->isAncestorOf(g))
                paginas->setCurrentIndex(i);
        setWindowTitle(titulo);
        if (g->rowCount() > 0)
            g->setCurrentCell(0, 0);
        g->setFocus();
    };
    if (modo == u"Vencer"_s || modo == u"Vencidos"_s) {
        // One flag picks both the query and the caption, which keeps the two from disagreeing.
        const bool vencidos = modo == u"Vencidos"_s;
        const QList<consulta::TituloDoCliente> l =
            vencidos ? detalhe.TitulosVencidos(cdcli) : detalhe.TitulosAVencer(cdcli);
        // Sizing the grid first gives linha its rows and also drops those left over: after 8
        // titles, a customer with 3 leaves 3 rows.
        gradeTitulos->setRowCount(int(l.size()));
        for (int r = 0; r < l.size(); ++r) {
            const consulta::TituloDoCliente &t = l[r];
            linha(gradeTitulos, r,
                  {{dataDe(t.emissao, u"dd/MM/yy"_s), false}, {QString::number(t.nrtit), true},
                   {QString::number(t.seqtit), true}, {DinheiroExibido(t.valor), true}, {QString::number(t.pedido), true},
                   {t.nota, false}, {dataDe(t.vencimento, u"dd/MM/yy"_s), false}, {QString::number(t.dias), true},
                   {DinheiroExibido(t.porConta), true}, {DinheiroExibido(t.corrigido), true}});
        }
        mostrar(gradeTitulos, vencidos ? u"Títulos Vencidos"_s : u"Títulos a Vencer"_s);
        return true;
    }
    if (modo == u"Cheques"_s) {
        const QList<consulta::ChequeDoCliente> l = detalhe.Cheques(cdcli);
        gradeCheques->setRowCount(int(l.size()));
        for (int r = 0; r < l.size(); ++r) {
            const consulta::ChequeDoCliente &c = l[r];
            // The due date has a four-digit year here while the issue date has two: 05/03/2024
            // against 05/03/24. A returned cheque makes the whole row red.
            linha(gradeCheques, r,
                  {{QString::number(c.empresa), true}, {c.cheque, false}, {c.banco, false},
                   {dataDe(c.emissao, u"dd/MM/yy"_s), false}, {DinheiroExibido(c.valor), true},
                   {dataDe(c.vencimento, u"dd/MM/yyyy"_s), false}, {QString::number(c.dias), true},
                   {DinheiroExibido(c.recebido), true}},
                  c.devolvido);
        }
        mostrar(gradeCheques, u"Cheques Recebidos"_s);
        return true;
    }
    if (modo == u"Pendencias"_s) {
        const QList<consulta::PedidoPendente> l = detalhe.Pendencias(cdcli);
        gradePendencias->setRowCount(int(l.size()));
        for (int r = 0; r < l.size(); ++r) {
            const consulta::PedidoPendente &p = l[r];
            linha(gradePendencias, r,
                  {{QString::number(p.empresa), true}, {QString::number(p.pedido), true},
                   {dataDe(p.emissao, u"dd/MM/yy"_s), false}, {p.formaDePagamento, false}, {DinheiroExibido(p.valor), true},
                   {p.vendedor, false}});
        }
        mostrar(gradePendencias, u"Pedidos em aberto"_s);
        return true;
    }
    if (modo == u"Saldo"_s) {
        const QList<consulta::LancamentoDeSaldo> l = detalhe.Saldos(cdcli);
        gradeSaldos->setRowCount(int(l.size()));
        for (int r = 0; r < l.size(); ++r) {
            const consulta::LancamentoDeSaldo &s = l[r];
            // Debit entries are the red ones.
            linha(gradeSaldos, r,
                  {{dataDe(s.data, u"dd/MM/yyyy"_s), false}, {s.historico, false}, {DinheiroExibido(s.valor), true},
                   {s.status, false}},
                  s.debito());
        }
        BitBtn1->setText(u"Fechar"_s);
        mostrar(gradeSaldos, u"Saldos"_s);
        return true;
    }
    return false;
}

// Both refusals happen before the dialog is shown. The button and Esc end in reject too, so the
// result does not tell a refused call from a view that was read and closed.
int TF_InforVendas::execute(const QString &cdcli, qint64, const QString &modo)
{
    bool numero = false;
    // Spaces around the code are accepted, so " 15 " gives 15, while an empty text or "12a" clears
    // the flag and is refused.
    const qint64 codigo = cdcli.trimmed().toLongLong(&numero);
    if (!numero) {
        MensagemOK(u"Informe o código do cliente."_s);
        return QDialog::Rejected;
    }
    if (!preencher(codigo, modo)) {
        MensagemOK(u"Consulta \"%1\" não disponível."_s.arg(modo));
        return QDialog::Rejected;
    }
    return exec();
}

} // namespace vx::sales
