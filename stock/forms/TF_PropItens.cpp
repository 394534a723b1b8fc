/*
 * Shows one product's stock company by company and lets an entitled user change the picking
 * address and the minimum stock. Execute stores the product's keys as dynamic properties, carregar
 * reads the balances into m_linhas by them, and mostrar draws the grid in the same order, so a row
 * number is the index of its company. An edit travels back through celulaAlterada or
 * SpeedButton1Click, which change m_linhas and write to the database. Editing needs both a
 * non-zero "Tag" property and the user's right.
 */
#include "stock/forms/TF_PropItens.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The order must match the header labels and the `celulas` list in mostrar, both written by
// position. cTotalDeColunas stays last, since its value is the number of columns.
enum Coluna { cEmpresa, cEstoque, cReservado, cDisponivel, cPeso, cEndereco, cMinimo, cTotalDeColunas };

} // namespace

TF_PropItens::TF_PropItens(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_PropItens"_s);
    setWindowTitle(u"Consulta de Estoque"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    lbEmpresa = new QLabel(this);
    lbEmpresa->setObjectName(u"lbEmpresa"_s);
    v->addWidget(lbEmpresa);
    DBGrid1 = new QTableWidget(0, cTotalDeColunas, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Empresa"_s, u"Estoque"_s, u"Reservado"_s, u"Disponivel"_s, u"Peso Total"_s,
                                        u"Endereço para Separação"_s, u"Est.Minimo"_s});
    DBGrid1->horizontalHeader()->setSectionResizeMode(cEndereco, QHeaderView::Stretch);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::TeclasDaTela::de(this).colunasDecimais(DBGrid1, {cMinimo});
    v->addWidget(DBGrid1, 1);
    AplicaEstiloNasGrades(this);
    auto *barra = new QHBoxLayout;
    SpeedButton1 = new QPushButton(u"<>"_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setToolTip(u"Alterar Endereçamento do Item (SPACE)"_s);
    SpeedButton1->hide();
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    barra->addWidget(SpeedButton1);
    barra->addStretch();
    barra->addWidget(btFechar);
    v->addLayout(barra);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Cancelling changes nothing, while confirming an empty text goes through and clears the
    // address.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString t = QInputDialog::getText(this, u"Endereçamento"_s, u"Local"_s, QLineEdit::Normal, {}, &ok);
        if (ok)
            SpeedButton1Click(t);
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    // The row is -1 when the grid has no current cell, hence the range test; the label is then
    // cleared.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l) {
        lbEmpresa->setText(l >= 0 && l < m_linhas.size() ? m_linhas.at(l).apelido : QString());
    });
}

// The keys must be set before carregar, which reads them back from the properties.
int TF_PropItens::Execute(qint64 cditem, qint64 empitem)
{
    setProperty("cditem", cditem);
    setProperty("empitem", empitem);
    carregar();
    return exec();
}

void TF_PropItens::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // After Execute the rows are normally there already. This loads them when the dialog is shown
    // another way, or tries again when none were found.
    if (m_linhas.isEmpty())
        carregar();
}

// If the read fails, m_linhas keeps its previous rows, and those are drawn again.
void TF_PropItens::carregar()
{
    try {
        m_linhas = SaldosPorEmpresa(m_contexto.DM().Conexao(), property("cditem").toLongLong(),
                                    property("empitem").toLongLong());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar();
}

namespace {
// The address and the minimum stock belong to the product register.
const QString DireitoDeEditar = u"Itens1"_s;
} // namespace

// An unset "Tag" reads as 0, so the dialog is read-only unless its opener says otherwise.
bool TF_PropItens::editavel() const
{
    return property("Tag").toInt() != 0 && m_contexto.Direitos().possui(DireitoDeEditar);
}

void TF_PropItens::mostrar(int atual)
{
    const bool editavel = this->editavel();
    // setItem emits cellChanged for each cell filled. While this is true celulaAlterada ignores
    // it; without it, drawing the grid would write the rows back to the database.
    m_mostrando = true;
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const SaldoDaEmpresa &e = m_linhas.at(r);
        // A company without a balance record shows blank stock and weight, which tells it apart
        // from one whose balance is zero.
        const QStringList celulas{QString::number(e.cdemp),
                                  e.temSaldo ? texto::quantidade(e.qtde, 2) : QString(),
                                  // No format of its own: every decimal kept, as stored.
                                  SemZerosNoFim(e.reservado.toString(4, false)),
                                  e.disponivel().toString(2),
                                  e.temSaldo ? texto::quantidade(e.peso, 2) : QString(),
                                  e.endest,
                                  e.estmin.toString(2)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            if (!editavel || (c != cEndereco && c != cMinimo))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
    }
    m_mostrando = false;
    if (atual >= 0 && atual < m_linhas.size())
        DBGrid1->setCurrentCell(atual, cEmpresa);
}

// Takes a cell the user edited. Address and minimum are written together, so the one not edited is
// sent with the value held in m_linhas.
void TF_PropItens::celulaAlterada(int linha, int coluna)
{
    if (m_mostrando || linha < 0 || linha >= m_linhas.size() || (coluna != cEndereco && coluna != cMinimo))
        return;
    SaldoDaEmpresa &e = m_linhas[linha];
    const QString t = DBGrid1->item(linha, coluna)->text().trimmed();
    if (coluna == cEndereco) {
        // The address is cut to 20 characters, here and in SpeedButton1Click; the redraw then
        // shows what was kept.
        e.endest = t.left(20);
    } else {
        const auto v = NumeroDigitado(t);
        if (!v) {
            // e.estmin has not been touched yet, so the redraw puts the old minimum back in the
            // cell.
            MensagemOK(u"\"%1\" não é um número."_s.arg(t));
            mostrar(linha);
            return;
        }
        e.estmin = *v;
    }
    try {
        // Checked again at the moment of writing, inside the try, so a refusal is reported and
        // undone like a failed write.
        exigirEdicao();
        GravarEnderecoEMinimo(m_contexto.DM().Conexao(), e.cdemp, property("cditem").toLongLong(),
                              property("empitem").toLongLong(), e.endest, e.estmin);
        // With the write done the company counts as having a balance record, so its stock and
        // weight stop being blank.
        e.temSaldo = true;
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        // The new value is already in m_linhas, so the rows are read again to drop it. That
        // replaces the list, and `e` must not be used afterwards.
        carregar();
        return;
    }
    mostrar(linha);
}

// Tests the same two conditions as editavel, but throws, so that the caller's catch can show the
// reason.
void TF_PropItens::exigirEdicao() const
{
    if (property("Tag").toInt() == 0)
        throw Error(u"Esta consulta de estoque não permite alterações."_s);
    m_contexto.Direitos().exigir(DireitoDeEditar, u"alterar o endereço e o estoque mínimo do produto"_s);
}

void TF_PropItens::SpeedButton1Click(const QString &endereco)
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return;
    // Comes before the address is changed, so a refusal leaves the row as it was.
    try {
        exigirEdicao();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    SaldoDaEmpresa &e = m_linhas[r];
    e.endest = endereco.left(20);
    try {
        GravarEnderecoEMinimo(m_contexto.DM().Conexao(), e.cdemp, property("cditem").toLongLong(),
                              property("empitem").toLongLong(), e.endest, e.estmin);
        e.temSaldo = true;
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Repeated use walks down the companies.
    mostrar(std::min(r + 1, int(m_linhas.size()) - 1));
}

} // namespace vx::stock
