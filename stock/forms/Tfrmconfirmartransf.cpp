/*
 * Lists transfers between stores, shows the lines of the current one, prints it again and exports
 * the data. Consultar turns the fields into a filter, keeps the result in m_lista and fills the
 * grid; selecting the first row then makes mostrarAtual load that transfer's companies, lines and
 * note. Grid row and m_lista index are the same number, which Itens and SegundaVia also rely on.
 * Excel writes out the list already read, while ItensExcel reads the database again with the
 * fields as they stand.
 */
#include "stock/forms/Tfrmconfirmartransf.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/Tfrmitenstransf.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Blank text is no code, which is not the same as zero, and anything but a whole number within 64
// bits throws: " 12 " gives 12, "" gives nullopt and "12a" an Error.
std::optional<qint64> codigo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw Error(u"\rInforme somente números!"_s);
    return n;
}

} // namespace

Tfrmconfirmartransf::Tfrmconfirmartransf(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tfrmconfirmartransf"_s);
    setWindowTitle(u"Consultar Transferência"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    dtIni = ui::controles::campoObservado(this, "dtIni");
    dtFin = ui::controles::campoObservado(this, "dtFin");
    Edit1 = ui::controles::campoObservado(this, "Edit1");
    Edit2 = ui::controles::campoObservado(this, "Edit2");
    edtCDItem = ui::controles::campoObservado(this, "edtCDItem");
    cbStatus = new QComboBox(this);
    cbStatus->setObjectName(u"cbStatus"_s);
    // filtro() sends the first letter of the chosen text, so "Efetivada" filters by E, and index 0
    // adds no status. The "---" must stay first and each status needs its own initial.
    cbStatus->addItems({u"---"_s, u"Aberta"_s, u"Efetivada"_s, u"Cancelada"_s});
    lblOrigem = new QLabel(this);
    lblDestino = new QLabel(this);
    g->addWidget(new QLabel(u"Período"_s, this), 0, 0);
    g->addWidget(dtIni, 0, 1);
    g->addWidget(dtFin, 0, 2);
    g->addWidget(new QLabel(u"Status"_s, this), 0, 3);
    g->addWidget(cbStatus, 0, 4);
    g->addWidget(new QLabel(u"Saiu da Empresa:"_s, this), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(lblOrigem, 1, 2);
    g->addWidget(new QLabel(u"Entrou na Empresa:"_s, this), 1, 3);
    g->addWidget(Edit2, 1, 4);
    g->addWidget(lblDestino, 1, 5);
    g->addWidget(new QLabel(u"Código:"_s, this), 2, 0);
    g->addWidget(edtCDItem, 2, 1);
    v->addLayout(g);
    grade = GradeDoEstoque(this, "grade", {u"Nº Transfe"_s, u"Saida"_s, u"Entrada"_s, u"Enviada"_s, u"Recebida"_s,
                                      u"Status"_s});
    gradeItens = GradeDoEstoque(this, "gradeItens", {u"Código"_s, u"Descrição"_s, u"Qtde"_s});
    obs = new QPlainTextEdit(this);
    obs->setReadOnly(true);
    obs->setMaximumHeight(50);
    v->addWidget(grade, 2);
    v->addWidget(gradeItens, 1);
    v->addWidget(obs);
    auto *barra = new QHBoxLayout;
    lblTotal = new QLabel(u"Valor Total: 0,00"_s, this);
    lblTotal->setObjectName(u"lblTotal"_s);
    lblTransito = new QLabel(u"Valor Em Trânsito: 0,00"_s, this);
    lblTransito->setObjectName(u"lblTransito"_s);
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btItens = new QPushButton(u"&Itens"_s, this);
    btItens->setObjectName(u"btItens"_s);
    btSegundaVia = new QPushButton(u"2ª - Via"_s, this);
    btExcel = new QPushButton(u"Excel"_s, this);
    btItensExcel = new QPushButton(u"Itens - Excel"_s, this);
    btItensExcel->setObjectName(u"btItensExcel"_s);
    btFechar = new QPushButton(u"Fechar"_s, this);
    barra->addWidget(lblTotal);
    barra->addWidget(lblTransito);
    barra->addStretch();
    for (QPushButton *b : {btConsultar, btItens, btSegundaVia, btExcel, btItensExcel, btFechar}) {
        // With autoDefault on, Enter inside the dialog could press one of these buttons, while
        // here it has to move along the fields.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    v->addLayout(barra);
    connect(btConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btSegundaVia, &QPushButton::clicked, this, [this] { SegundaVia(); });
    connect(btItens, &QPushButton::clicked, this, [this] { Itens(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btItensExcel, &QPushButton::clicked, this, [this] { ItensExcel(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Fires for the user's selection and for setCurrentCell alike, which is how Consultar shows
    // the first transfer without calling mostrarAtual.
    connect(grade, &QTableWidget::currentCellChanged, this, [this](int l) { mostrarAtual(l); });
    ui::TeclasDaTela::de(this)
        .enterAvanca({dtIni, dtFin, Edit1, Edit2, edtCDItem, cbStatus})
        .somenteDigitos(Edit1, u"\rInforme somente números!"_s)
        .somenteDigitos(Edit2, u"\rInforme somente números!"_s)
        .somenteDigitos(edtCDItem, u"\rInforme somente números!"_s);
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { sairDaOrigem(); });
}

// Empty or non-numeric text leaves the label as it was, since the conversion fails and no reading
// is made.
void Tfrmconfirmartransf::sairDaOrigem()
{
    bool ok = false;
    const qint64 cdemp = Edit1->text().trimmed().toLongLong(&ok);
    if (ok)
        lblOrigem->setText(apelido(cdemp));
}

// Completes and checks the destination only when an origin was given; without one nothing is
// filled in or checked. A code whose name comes back empty clears the label and returns the focus
// to the field.
void Tfrmconfirmartransf::sairDoDestino()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    // With an origin, an empty destination is the logged company.
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    const QString nome = apelido(Edit2->text().trimmed().toLongLong());
    if (nome.isEmpty()) {
        lblDestino->clear();
        MensagemOK(u"Favor informar a empresa de destino."_s);
        Edit2->setFocus();
        return;
    }
    lblDestino->setText(nome);
}

// An empty result has two causes: there is no such company, or the reading failed and its message
// was already shown here. An Error doesn't get out, so the field handlers can call this without a
// try.
QString Tfrmconfirmartransf::apelido(qint64 cdemp)
{
    try {
        return ListasDoEstoque(m_contexto.DM().Conexao()).ApelidoDaEmpresa(cdemp).value_or(QString()).trimmed();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
}

// A bad date or code throws before any transfer is read, so callers keep this call inside their
// try.
FiltroDeTransferencias Tfrmconfirmartransf::filtro()
{
    FiltroDeTransferencias f;
    f.inicio = DataDaCaixa(dtIni, u"início"_s);
    f.fim = DataDaCaixa(dtFin, u"fim"_s);
    f.origem = codigo(Edit1);
    f.destino = codigo(Edit2);
    f.item = codigo(edtCDItem);
    // A destination left empty is the logged company only once the field
    // was left (see sairDoDestino); untouched, it filters nothing.
    if (cbStatus->currentIndex() > 0)
        f.status = cbStatus->currentText().left(1);
    return f;
}

// Exports the lines of the transfers that match the fields now, whatever m_lista holds or the grid
// has selected. Changing a field after Consultar therefore changes this export but not the one
// from Excel.
void Tfrmconfirmartransf::ItensExcel()
{
    QList<ItemTransferidoParaExportar> itens;
    try {
        itens = ItensDasTransferencias(m_contexto.DM().Conexao(), filtro());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Six columns are filled though four are exported: the indexes passed at the end count from 0,
    // so 0 (cditemtransf) and 5 (custo) stay out. Moving a column means changing the headers, the
    // cells and those indexes together.
    QStandardItemModel m(int(itens.size()), 6);
    m.setHorizontalHeaderLabels(
        {u"cditemtransf"_s, u"Transferencia"_s, u"Codigo"_s, u"Qtde"_s, u"Descricao"_s, u"custo"_s});
    for (int r = 0; r < itens.size(); ++r) {
        const ItemTransferidoParaExportar &i = itens.at(r);
        const QStringList c{QString::number(i.cditemtransf), QString::number(i.cdtransf), QString::number(i.cditem),
                            i.qtde.toString(2), i.deitem, i.custo.toString(2)};
        for (int k = 0; k < c.size(); ++k)
            m.setItem(r, k, new QStandardItem(c.at(k)));
    }
    // "Transferencia", "Codigo", "Qtde" and "Descricao" go to the file.
    m_contexto.Dialogos().ExportarDados(m, {1, 2, 3, 4});
}

// Exports what the last Consultar put in m_lista, with no new reading. Before the first query the
// model has headers and no rows.
void Tfrmconfirmartransf::Excel()
{
    // Every column of the transfer header, under the names the export gives them.
    QStandardItemModel m(int(m_lista.size()), 9);
    m.setHorizontalHeaderLabels({u"CDTransf"_s, u"EmpSaida"_s, u"EmpEntrada"_s, u"Emissão"_s, u"DataReceb"_s, u"ST"_s,
                                 u"Observacao"_s, u"UsuárioEmit"_s, u"UsuarioRec"_s});
    // An invalid date gives an empty cell; valid ones carry the seconds that the grid leaves out.
    const auto quando = [](const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy hh:mm:ss"_s) : QString(); };
    for (int r = 0; r < m_lista.size(); ++r) {
        const TransferenciaConsultada &t = m_lista.at(r);
        const QStringList c{QString::number(t.codtransf), QString::number(t.cdempsaida),
                            QString::number(t.cdempentrada), quando(t.datahoratransf), quando(t.datahorarec),
                            t.statustransf, t.observacao, t.codusuTransf, t.codusuRec};
        for (int k = 0; k < c.size(); ++k)
            m.setItem(r, k, new QStandardItem(c.at(k)));
    }
    m_contexto.Dialogos().ExportarDados(m, {0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void Tfrmconfirmartransf::Itens()
{
    // With no current row this is -1 and nothing is opened.
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    try {
        // The dialog reads its lines in its constructor, so a failed reading throws here, before
        // exec(), and ends in the message below.
        auto itens = shell::CriarTela<Tfrmitenstransf>(m_contexto, u"Tfrmitenstransf", m_contexto,
                                                      m_lista.at(r).codtransf, this);
        itens->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Handles leaving the destination and the F2 lookup of company and item codes. The leaving check
// comes first because the next test sends away everything but key presses, and it doesn't consume
// the event.
bool Tfrmconfirmartransf::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the destination, even untouched and empty, fills it from the
    // origin's company rule; a box or a list opened over it is no leaving.
    if (watched == Edit2 && SaiuDoCampo(event))
        sairDoDestino();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool codigoDeEmpresa = watched == Edit1 || watched == Edit2;
    if (k->key() == Qt::Key_F2 && (codigoDeEmpresa || watched == edtCDItem)) {
        shell::PedidoDeConsulta p;
        if (codigoDeEmpresa) {
            p.tabela = u"t_emp"_s;
            p.campos = {u"deemp"_s, u"cdemp"_s};
            p.titulos = {u"Empresa"_s, u"Código"_s};
            p.campoRetorno = u"cdemp"_s;
        } else {
            p.tabela = u"t_itens"_s;
            p.campos = {u"deitem"_s, u"cditem"_s};
            p.titulos = {u"Descricao"_s, u"Código"_s};
            p.campoRetorno = u"cditem"_s;
        }
        // The cast holds because the test above lets through only Edit1, Edit2 and edtCDItem, all
        // of them QLineEdit.
        EscolherNaConsulta(m_contexto, p, static_cast<QLineEdit *>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the starting period and origin at the first opening only; m_aberta keeps a later show from
// overwriting what the user has typed.
void Tfrmconfirmartransf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    m_aberta = true;
    PeriodoDeHoje(m_contexto, dtIni, dtFin);
    Edit1->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    // setText doesn't emit editingFinished, so sairDaOrigem won't run and the label is set
    // directly.
    lblOrigem->setText(m_contexto.EmpresaAtual().APELIDO());
    Edit1->setFocus();
}

// An unknown company leaves just the code and a blank. Errors are passed on, unlike in apelido, so
// that mostrarAtual shows one message for the whole transfer.
QString Tfrmconfirmartransf::textoDaEmpresa(qint64 cdemp)
{
    const std::optional<QString> apelido = ListasDoEstoque(m_contexto.DM().Conexao()).ApelidoDaEmpresa(cdemp);
    return texto::zeros(cdemp, 3) + u' ' + apelido.value_or(QString());
}

void Tfrmconfirmartransf::Consultar()
{
    // mostrarAtual can't clear these lines when the selection is dropped, because the signal is
    // blocked then.
    gradeItens->setRowCount(0);
    {
        // No row is current until the new list is in, so that its first
        // transfer is shown even where it stands in the row shown before.
        const QSignalBlocker b(grade);
        grade->setCurrentCell(-1, -1);
    }
    try {
        // If filtro() refuses a field, the assignment doesn't happen: m_lista and the grid both
        // keep the former transfers, with no current row.
        m_lista = TransferenciasConsultadas(m_contexto.DM().Conexao(), filtro());
        const TotaisDasTransferencias t = TotaisDe(m_contexto.DM().Conexao(), m_lista);
        lblTotal->setText(u"Valor Total: "_s + t.total.toString(2));
        lblTransito->setText(u"Valor Em Trânsito: "_s + t.emTransito.toString(2));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const TransferenciaConsultada &t = m_lista.at(r);
        const QStringList celulas{QString::number(t.codtransf), QString::number(t.cdempsaida),
                                  QString::number(t.cdempentrada), t.datahoratransf.toString(u"dd/MM/yyyy hh:mm"_s),
                                  t.datahorarec.toString(u"dd/MM/yyyy hh:mm"_s), t.statustransf};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    // The current row is still -1 here, so selecting row 0 is a change and fires mostrarAtual. An
    // empty list leaves nothing selected.
    if (!m_lista.isEmpty())
        grade->setCurrentCell(0, 0);
}

// Also runs with -1, when no row is current, and then only empties the lines.
void Tfrmconfirmartransf::mostrarAtual(int l)
{
    gradeItens->setRowCount(0);
    if (l < 0 || l >= m_lista.size())
        return;
    const TransferenciaConsultada &t = m_lista.at(l);
    try {
        // These replace whatever the filter fields had put in the labels.
        lblOrigem->setText(textoDaEmpresa(t.cdempsaida));
        lblDestino->setText(textoDaEmpresa(t.cdempentrada));
        const auto itens = ItensDaTransferencia(m_contexto.DM().Conexao(), t.codtransf);
        gradeItens->setRowCount(int(itens.size()));
        for (int r = 0; r < itens.size(); ++r) {
            gradeItens->setItem(r, 0, new QTableWidgetItem(QString::number(itens.at(r).cditem)));
            gradeItens->setItem(r, 1, new QTableWidgetItem(itens.at(r).deitem));
            gradeItens->setItem(r, 2, new QTableWidgetItem(texto::quantidade(itens.at(r).qtde, 2)));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Set outside the try, so the note appears even when the lines couldn't be read.
    obs->setPlainText(t.observacao);
}

// Reprints from the record in m_lista. The two labels are input here and not just display: their
// texts are handed to the printout, so a change to their format reaches it too.
void Tfrmconfirmartransf::SegundaVia()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    try {
        m_contexto.Dialogos().Imprimir(ReimpressaoDaTransferencia(m_contexto.DM().Conexao(), m_lista.at(r),
                                                                  lblOrigem->text(), lblDestino->text(),
                                                                  m_contexto.Relogio().now()),
                                       u"Selecione a Impressora"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::stock
