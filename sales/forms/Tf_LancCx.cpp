/*
 * Lists the cash entries of the stores' registers and lets the user import marked ones to a
 * "portador", cancel payment orders or print a conference report. The opener passes its choice as
 * dynamic properties, which preparar reads once into m_filtro, so they must be set before the
 * first show. After that the radio buttons and the register list change the same filter and call
 * listar. listar renews m_entradas and m_marcas together and mostrar draws them, so one index
 * means the same entry in both lists and in the grid.
 */
#include "sales/forms/Tf_LancCx.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "sales/forms/TelasDoCaixa.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;

namespace {

// The check box comes last, after the titled columns.
enum Coluna { Caixa, Documento, Conta, Historico, Valor, Pagamento, St, Ok, Colunas };

} // namespace

Tf_LancCx::Tf_LancCx(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_LancCx"_s);
    setWindowTitle(u"Caixa Recebimento - Movimento Lojas"_s);
    // The widgets have to exist before the two styling calls below are given the window.
    montar();
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(this);
}

void Tf_LancCx::montar()
{
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *visualizar = new QGroupBox(u"Visualizar"_s, this);
    auto *lv = new QHBoxLayout(visualizar);
    RadioGroup1 = new QButtonGroup(this);
    const QStringList opcoes{u"Créditos"_s, u"Débitos"_s, u"Ambos"_s};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes[i], visualizar);
        r->setObjectName(u"RadioGroup1_%1"_s.arg(i));
        // RadioGroup1Click casts this id straight to the filter's Visao, so the order of the
        // labels has to follow the values of that enum.
        RadioGroup1->addButton(r, i);
        lv->addWidget(r);
    }
    // Checking the button in code does not emit idClicked, so no query runs while the window is
    // being built; preparar makes the first one.
    RadioGroup1->button(2)->setChecked(true);
    topo->addWidget(visualizar);
    topo->addWidget(new QLabel(u"Caixa:"_s, this));
    cbusu = new QComboBox(this);
    cbusu->setObjectName(u"cbusu"_s);
    topo->addWidget(cbusu, 1);
    raiz->addLayout(topo);

    grade = new QTableWidget(0, Colunas, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Nº CX"_s, u"Documento"_s, u" Conta"_s, u" Histórico"_s, u"Valor "_s,
                                      u"Pagamento"_s, u"ST"_s, u""_s});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    raiz->addWidget(grade, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [this, botoes](QPushButton *&b, const char *nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // Keeps Enter from pressing a button such as "Importar" by accident.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BitBtn1, "BitBtn1", u"Importar"_s, u"Importar Lançamento Marcados"_s);
    botao(BitBtn2, "BitBtn2", u"Marcar Tudo"_s, {});
    botao(BitBtn3, "BitBtn3", u"Imprimir"_s, {});
    botao(btnCancelar, "btnCancelar", u"Cancelar"_s, {});
    botoes->addStretch();
    botao(BitBtn4, "BitBtn4", u"Fechar"_s, u"Fechar Tela"_s);
    raiz->addLayout(botoes);
    resize(820, 480);

    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    // activated fires only on the user's choice, so preencherCaixas can clear and refill the list
    // without starting cbusuChange.
    connect(cbusu, &QComboBox::activated, this, [this] { cbusuChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // The table handles key presses itself, so the window has to see Space before it does.
    grade->installEventFilter(this);
    connect(grade, &QTableWidget::cellClicked, this, [this](int l, int c) {
        if (c == Ok && l >= 0 && l < m_marcas.size())
            Marcar(l, !m_marcas[l]);
    });
}

bool Tf_LancCx::eventFilter(QObject *objeto, QEvent *evento)
{
    // Space turns the current row's mark over, as a click on its box does.
    if (objeto == grade && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        const int l = grade->currentRow();
        if (l >= 0 && l < m_marcas.size())
            Marcar(l, !m_marcas[l]);
        // Space is consumed even when no row is current, so that the table does not act on it as
        // well.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tf_LancCx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The preparation happens once per window: showing the same instance again keeps its filter,
    // entries and marks.
    if (!ui::AberturaDaJanela(event) || m_preparada)
        return;
    m_preparada = true;
    preparar();
}

// The opener's choice, read from the properties it set.
void Tf_LancCx::preparar()
{
    const QDateTime agora = m_contexto.Relogio().now();
    // A property that was never set reads as 0, so a missing store falls back to the current
    // company.
    m_filtro.cdemp = property("cdemp").toInt() > 0 ? property("cdemp").toInt() : m_contexto.EmpresaAtual().CDEMP();
    m_filtro.carteiraPadrao = m_contexto.ConfigAtual().CODCARTEIRA();
    // A register number selects the counter's conference, which hides import and marking in bulk;
    // without one the window shows a single day of the cash book.
    if (property("codabe").toInt() > 0) {
        // The counter's conference: its register since the opening day.
        m_filtro.codabe = property("codabe").toInt();
        const QDate abertura = property("abertura").toDate().isValid() ? property("abertura").toDate() : agora.date();
        m_filtro.de = abertura.startOfDay();
        m_filtro.ate = agora;
        // Replaces whatever store the property gave: a conference is made in the current company.
        m_filtro.cdemp = m_contexto.EmpresaAtual().CDEMP();
        BitBtn1->hide();
        BitBtn2->hide();
    } else {
        const QDate dia = property("dia").toDate().isValid() ? property("dia").toDate() : agora.date();
        m_filtro.de = dia.startOfDay();
        // The day is covered from 00:00:00 to 23:59:59, both in the filter, even when it is today
        // and not over yet.
        m_filtro.ate = QDateTime(dia, QTime(23, 59, 59));
        // Only this branch sets the target of the import, because the conference hides the button
        // that uses it.
        Portador = property("codpor").toInt() > 0 ? property("codpor").toInt() : m_filtro.carteiraPadrao;
    }
    // The order matters: preencherCaixas takes its date from the first entry that listar has
    // loaded.
    listar();
    preencherCaixas();
}

void Tf_LancCx::listar()
{
    try {
        m_entradas = finance::ListarCaixaDasLojas(m_contexto.DM().Conexao(), m_filtro);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // After a failed query the old entries must go, or they could still be marked and imported
        // under a filter they do not belong to.
        m_entradas.clear();
    }
    // Marks do not survive a reload: each change of filter starts with nothing marked, and the two
    // lists stay equal in length.
    m_marcas = QList<bool>(m_entradas.size(), false);
    mostrar();
}

void Tf_LancCx::preencherCaixas()
{
    cbusu->clear();
    cbusu->addItem(QString());
    // With no entry there is no opening date to ask the registers for, so only the blank choice
    // remains.
    if (m_entradas.isEmpty())
        return;
    try {
        cbusu->addItems(finance::CaixasDoDia(m_contexto.DM().Conexao(), m_entradas.first().databe));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_LancCx::mostrar()
{
    grade->setRowCount(int(m_entradas.size()));
    for (int l = 0; l < m_entradas.size(); ++l) {
        const finance::EntradaDoCaixaDaLoja &e = m_entradas.at(l);
        const QStringList celulas{QString::number(e.codcx), e.nrdoc, e.decta, e.histo, e.valor.toString(2), e.detpg,
                                  e.status, QString()};
        // Imported entries in silver, cancelled ones in red.
        const QColor cor = e.importada() ? QColor(0xC0, 0xC0, 0xC0) : e.cancelada() ? QColor(Qt::red) : QColor();
        for (int c = 0; c < Colunas; ++c) {
            auto *it = new QTableWidgetItem(celulas[c]);
            if (c == Ok) {
                it->setText(QString());
                it->setCheckState(m_marcas[l] ? Qt::Checked : Qt::Unchecked);
                // The box only shows the mark; clicks and Space go through
                // Marcar, so it never shows what "Importar" would not take.
                it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            }
            if (c == Valor)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The colour covers the first five columns, from Caixa to Valor, and leaves payment,
            // status and the box as they are. An entry both imported and cancelled turns silver,
            // since importada is tested first.
            if (cor.isValid() && c >= Caixa && c <= Valor)
                it->setForeground(cor);
            grade->setItem(l, c, it);
        }
    }
    grade->resizeColumnsToContents();
}

void Tf_LancCx::Marcar(int linha, bool marcada)
{
    // Clicks, Space and "Marcar Tudo" all pass through here, so a cancelled entry cannot be marked
    // by any of them. Imported ones can; the import itself leaves them out and counts them.
    if (linha < 0 || linha >= m_marcas.size() || m_entradas.at(linha).cancelada())
        return;
    m_marcas[linha] = marcada;
    if (QTableWidgetItem *it = grade->item(linha, Ok))
        it->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Returns copies in grid order, so the result stays valid when listar later replaces m_entradas.
QList<finance::EntradaDoCaixaDaLoja> Tf_LancCx::marcadas() const
{
    QList<finance::EntradaDoCaixaDaLoja> out;
    for (int l = 0; l < m_entradas.size(); ++l)
        if (m_marcas[l])
            out << m_entradas.at(l);
    return out;
}

void Tf_LancCx::RadioGroup1Click()
{
    // The view and the register are alternative filters: choosing a view drops the user, and
    // cbusuChange in turn goes back to Ambos.
    m_filtro.visao = finance::FiltroDoCaixaDasLojas::Visao(RadioGroup1->checkedId());
    m_filtro.ordemPorStatus = true;
    m_filtro.porUsuario = false;
    m_filtro.usuario.clear();
    // The counter's conference reaches up to now; the cash book's day never
    // grows past its own end, so a past day opened does not take in (and
    // then import) the entries of the days after it.
    const QDateTime agora = m_contexto.Relogio().now();
    // For a past day the earlier of the two times is that day's 23:59:59; for today at 14:30 it is
    // 14:30. A non-zero codabe takes the current time directly.
    m_filtro.ate = m_filtro.codabe ? agora : std::min(agora, QDateTime(m_filtro.de.date(), QTime(23, 59, 59)));
    listar();
}

void Tf_LancCx::cbusuChange()
{
    m_filtro.usuario = cbusu->currentText();
    m_filtro.porUsuario = true;
    m_filtro.ordemPorStatus = false;
    m_filtro.visao = finance::FiltroDoCaixaDasLojas::Visao::Ambos;
    listar();
}

void Tf_LancCx::BitBtn2Click()
{
    // This only sets marks; running it again does not take them off.
    for (int l = 0; l < m_entradas.size(); ++l)
        Marcar(l, true);
}

void Tf_LancCx::BitBtn1Click()
{
    const QList<finance::EntradaDoCaixaDaLoja> lista = marcadas();
    if (lista.isEmpty()) {
        MensagemOK(u"Marque os lançamentos a importar."_s);
        return;
    }
    try {
        Session &s = m_contexto.DM().Conexao();
        // The "portador" is read before the question because its name is part of the text. A
        // missing one becomes an Error, shown by the catch below with the window still open.
        const auto portador = finance::LerPortadorDoCaixa(s, Portador);
        if (!portador)
            throw Error(u"O portador %1 não está cadastrado."_s.arg(Portador));
        const QString pergunta =
            u"Tem certeza que deseja importar a movimentação como crédito para o portador %1?"_s.arg(portador->deban);
        // Only the answer 1 goes on; with any other the window stays open and the marks are kept.
        if (MensagemSimNaoComTitulo(pergunta, u"Confirmação"_s) != 1)
            return;
        // The store is the filter's and not the current company, since the opener may have chosen
        // another one to list.
        const auto r = finance::ImportarCaixaDasLojas(s, lista, *portador, m_filtro.cdemp,
                                                      m_contexto.UsuarioAtual().CDUSU(),
                                                      m_contexto.Direitos().administrador());
        // A message appears only when something was left out: 5 marked entries of which 2 were
        // already imported report 3 and 2.
        if (r.ignoradas > 0)
            MensagemOK(u"%1 lançamento(s) importado(s); %2 já importado(s) ou cancelado(s) ficaram de fora."_s
                           .arg(r.importadas)
                           .arg(r.ignoradas));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Closing with accept lets the opener tell a finished import from a window merely closed.
    accept();
}

void Tf_LancCx::btnCancelarClick()
{
    const int atual = grade->currentRow();
    // The current row opens the way and must itself be a payment order; the orders then handled
    // are the marked ones.
    if (atual < 0 || atual >= m_entradas.size() || !m_entradas.at(atual).daOrdemDePagamento())
        return;
    for (const finance::EntradaDoCaixaDaLoja &e : marcadas()) {
        // The cancellation takes the order's number for a collection's: an
        // entry of a sale or of another kind of order has none to cancel.
        if (!e.daOrdemDePagamento())
            continue;
        // A fresh dialog per order, and exec waits for it to close, so they come one at a time.
        // Its result is not examined: giving up on one order moves on to the next.
        TF_CancelarOrdemPagamento c(m_contexto, this);
        c.tipo = e.tipo;
        c.st = e.st;
        c.nrlan = int(e.nrlan);
        c.codcx = e.codcx;
        // Pads the order number with zeros to seven digits: 123 is shown as "0000123".
        c.lbnumero->setText(u"%1"_s.arg(e.codordem, 7, 10, QLatin1Char('0')));
        c.lbnome->setText(e.histo.toUpper());
        c.lbvalor->setText(u"R$ "_s + e.valor.toString(2));
        c.exec();
    }
    // Each dialog may have changed an entry, so the list is read again in any case, which also
    // clears the marks.
    listar();
    preencherCaixas();
}

void Tf_LancCx::BitBtn3Click()
{
    const int atual = grade->currentRow();
    // The report carries the opening date of the current row's entry, or the first day of the
    // filter when no row is current.
    const QDate data = atual >= 0 && atual < m_entradas.size() ? m_entradas.at(atual).databe
                                                               : m_filtro.de.date();
    QString arquivo;
    try {
        // All the listed entries go into the report, marked or not.
        arquivo = report::GravarRelatorioNaHome(
            finance::RelatorioDeConferenciaDoCaixa(m_entradas, m_filtro.cdemp, data)->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only once the file has been written, since the catch above returns.
    DialogService::current().openExternally(arquivo);
}

} // namespace vx::sales
