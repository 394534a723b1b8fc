/*
 * Loads one product's monthly quantities when the window opens and leads from a chosen month to
 * the customers dialog. The product must be set between construction and showing, because the
 * query runs in showEvent. Grid row r always stands for m_linhas.at(r), and the customers button
 * depends on that match.
 */
#include "sales/forms/TF_VendasMensais.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDosRelatorios.h"
#include "core/shell/TelaComDireito.h"
#include "registers/forms/TF_CliVendas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

TF_VendasMensais::TF_VendasMensais(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_VendasMensais"_s);
    setWindowTitle(u"Vendas Mensais"_s);
    // The dialog deletes itself when closed, so it has to be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Mês"_s, u"Ano"_s, u"Quantidade"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    btnClientes = new QPushButton(u"Clientes"_s, this);
    btnClientes->setObjectName(u"btnClientes"_s);
    btnOK = new QPushButton(u"OK"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    botoes->addStretch();
    botoes->addWidget(btnClientes);
    botoes->addWidget(btnOK);
    raiz->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClientes, &QPushButton::clicked, this, [this] { btnClientesClick(); });
    AplicaEstiloNasGrades(this);
}

void TF_VendasMensais::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // A dynamic property, when set, overwrites the member of the same name; one never set is
    // invalid and leaves the member as the opener assigned it.
    for (const auto &[nome, campo] : {std::pair{"cod", &cod}, std::pair{"empitem", &empitem}})
        if (property(nome).isValid())
            *campo = property(nome).toInt();
    if (property("deitem").isValid())
        deitem = property("deitem").toString();
    try {
        m_linhas = relatorios::VendasMensais(m_contexto.DM().Conexao(), cod, empitem, m_contexto.Relogio().now());
    } catch (const Error &e) {
        // Emptied on failure so that the grid gets no rows and no earlier result stays behind for
        // btnClientesClick.
        m_linhas.clear();
        MensagemDoErro(e);
    }
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const relatorios::VendaDoMes &l = m_linhas.at(r);
        // Month 3 is shown as 03, so months line up at two digits.
        const QStringList c{QString::number(l.Mes).rightJustified(2, u'0'), QString::number(l.Ano).rightJustified(4, u'0'),
                            l.Quantidade.toString(2)};
        PreencherLinha(DBGrid1, r, c, 0);
    }
    // Gives the grid a current row, so the customers button works without a click on the grid
    // first.
    if (!m_linhas.isEmpty())
        DBGrid1->selectRow(0);
}

void TF_VendasMensais::btnClientesClick()
{
    const int linha = DBGrid1->currentRow();
    // An empty grid has current row -1, and nothing opens.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    std::unique_ptr<registers::TF_CliVendas> clientes;
    try {
        clientes = shell::CriarTela<registers::TF_CliVendas>(m_contexto, u"TF_CliVendas", m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The unique_ptr owns this dialog; deleting itself on close as well would free it twice.
    clientes->setAttribute(Qt::WA_DeleteOnClose, false);
    // The product, month, year and heading are set before exec, which returns only once the dialog
    // is closed.
    clientes->cod = cod;
    clientes->mes = m_linhas.at(linha).Mes;
    clientes->ano = m_linhas.at(linha).Ano;
    clientes->cabecalho = deitem;
    clientes->exec();
}

} // namespace vx::sales
