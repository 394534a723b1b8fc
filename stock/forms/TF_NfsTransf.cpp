/*
 * Looks up goods that another store sold, either by period or by transfer number, and appends them
 * to the items of an outgoing invoice being prepared. Showing the dialog fills the period and the
 * list of stores, Consulta builds the filter and keeps the rows in m_resultado, and Importar
 * copies them into the invoice rules behind m_nota. The grid is only a view: its row numbers index
 * m_resultado, so both must change together.
 */
#include "stock/forms/TF_NfsTransf.h"

#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// The target invoice is taken from the parent only when that is a TF_Nfs. With another parent
// m_nota stays null, and Importar refuses until setNota supplies one. The rules are borrowed, not
// owned, so they must outlive this dialog.
TF_NfsTransf::TF_NfsTransf(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_NfsTransf"_s);
    setWindowTitle(u"Itens para Transferência"_s);
    if (auto *nfs = dynamic_cast<nfe::TF_Nfs *>(parent))
        m_nota = &nfs->regras();
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    cbdest = new QComboBox(this);
    cbdest->setObjectName(u"cbdest"_s);
    dtIni = new QLineEdit(this);
    dtIni->setObjectName(u"dtIni"_s);
    dtFin = new QLineEdit(this);
    dtFin->setObjectName(u"dtFin"_s);
    edtTransferencia = new QLineEdit(this);
    edtTransferencia->setObjectName(u"edtTransferencia"_s);
    g->addWidget(new QLabel(u"Empresa que vendeu:"_s, this), 0, 0);
    g->addWidget(cbdest, 0, 1);
    g->addWidget(new QLabel(u"Período"_s, this), 0, 2);
    g->addWidget(dtIni, 0, 3);
    g->addWidget(dtFin, 0, 4);
    g->addWidget(new QLabel(u"Transferência"_s, this), 1, 0);
    g->addWidget(edtTransferencia, 1, 1);
    v->addLayout(g);
    grade = new QTableWidget(0, 6, this);
    grade->setObjectName(u"grade"_s);
    // The order of these titles is the order of the cells built in Consulta; change both together.
    grade->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Qtde"_s, u"Preco"_s});
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(grade, 1);
    auto *barra = new QHBoxLayout;
    btConsulta = new QPushButton(u"Consulta"_s, this);
    btImportar = new QPushButton(u"Importar"_s, this);
    auto *fechar = new QPushButton(u"Fechar"_s, this);
    barra->addStretch();
    for (QPushButton *b : {btConsulta, btImportar, fechar}) {
        // Inside a QDialog push buttons are auto-default, so without this Enter in a field would
        // press one of them.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    v->addLayout(barra);
    connect(btConsulta, &QPushButton::clicked, this, [this] { Consulta(); });
    connect(btImportar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_NfsTransf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    // Set before loading, so the period and the stores are filled once per dialog: a later show
    // keeps what the user typed and does not add the store codes twice. A failed load is reported
    // and not repeated.
    m_aberta = true;
    PeriodoDeHoje(m_contexto, dtIni, dtFin);
    try {
        for (const qint64 cdemp :
             ListasDoEstoque(m_contexto.DM().Conexao()).CodigosDasOutrasEmpresas(m_contexto.EmpresaAtual().CDEMP()))
            cbdest->addItem(QString::number(cdemp));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_NfsTransf::Consulta()
{
    FiltroDaNotaDeTransferencia f;
    f.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    // The combo holds plain company codes as text; with no store listed the text is empty and this
    // gives 0.
    f.vendedora = cbdest->currentText().toLongLong();
    f.inicio = QDate::fromString(dtIni->text().trimmed(), u"dd/MM/yyyy"_s);
    f.fim = QDate::fromString(dtFin->text().trimmed(), u"dd/MM/yyyy"_s);
    const QString t = edtTransferencia->text().trimmed();
    try {
        // A transfer number takes precedence: the dates are then not checked, though they still
        // travel in the filter as parsed. Without a number both dates must be real ones, so
        // 31/02/2024 is refused. A number such as "12a" fails the conversion and is refused too.
        if (!t.isEmpty()) {
            bool ok = false;
            f.transferencia = t.toLongLong(&ok);
            if (!ok)
                throw Error(u"Informe o número da transferência com algarismos."_s);
        } else if (!f.inicio.isValid() || !f.fim.isValid()) {
            throw Error(u"Informe o período com datas válidas (dd/mm/aaaa)."_s);
        }
        m_resultado = ItensParaNotaDeTransferencia(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        // Leaving here keeps the previous result and the previous grid, which still match each
        // other.
        MensagemDoErro(e);
        return;
    }
    grade->setRowCount(int(m_resultado.size()));
    for (int r = 0; r < m_resultado.size(); ++r) {
        const ItemParaNotaDeTransferencia &i = m_resultado.at(r);
        const QStringList celulas{QString::number(i.cditem), i.deitem, i.undven, i.mrcitem,
                                  texto::quantidade(i.qtde, 2), i.valcmp.toString(2)};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    // Importar starts at the current row, so selecting the first one makes the whole list the
    // default choice.
    if (!m_resultado.isEmpty())
        grade->setCurrentCell(0, 0);
}

void TF_NfsTransf::Importar()
{
    if (!m_nota) {
        MensagemOK(u"Abra os itens para transferência pela tela da nota fiscal."_s);
        return;
    }
    // From the current row to the last, as the invoice's items.
    m_nota->estado.tagItens = 2;
    // Item events stay suspended while rows are appended, so the invoice is not worked out again
    // for each one. It must be paired with RetomarEventosDeItens below.
    m_nota->SuspenderEventosDeItens();
    // With five rows and the third current, currentRow is 2 and rows 2, 3 and 4 are appended. No
    // current row gives -1, which max turns into 0. An empty result appends nothing, yet the
    // dialog still closes as accepted.
    for (int r = std::max(0, grade->currentRow()); r < m_resultado.size(); ++r) {
        const ItemParaNotaDeTransferencia &i = m_resultado.at(r);
        nfe::ItemDaNota it;
        it.cditem = int(i.cditem);
        it.deitem = i.deitem;
        it.und = i.undven;
        it.codcst = i.codcst;
        it.qtde = i.qtde;
        it.preco = dfe::Decimal::fromCurrency(i.valcmp);
        it.picms = Currency();
        it.peso = Currency();
        m_nota->itens.push_back(it);
    }
    // Put back before the events resume, so whatever the resumption triggers finds 0 here and not
    // 2.
    m_nota->estado.tagItens = 0;
    // The invoice's totals follow its items.
    m_nota->RetomarEventosDeItens(true);
    accept();
}

} // namespace vx::stock
