#include "stock/forms/Tfrmitenstransf.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tfrmitenstransf::Tfrmitenstransf(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tfrmitenstransf"_s);
    setWindowTitle(u"Visualizar Itens - Movimentação de Estoque"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    DBGrid1 = GradeDeLeitura(this, "DBGrid1", {u"Item"_s, u"Transferência"_s, u"Código"_s, u"Qtde"_s, u"Descrição"_s});
    v->addWidget(DBGrid1, 1);
    btFechar = ui::controles::botao(this, "btFechar", u"Fechar"_s);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(btFechar);
    AplicaEstiloNasGrades(this);
}

void Tfrmitenstransf::Abrir()
{
    DBGrid1->setRowCount(0);
    bool numero = false;
    const qint64 codigo = m_cd.trimmed().toLongLong(&numero);
    if (!numero)
        return;
    const QList<ItemDaTransferencia> itens = ListasDoEstoque(m_contexto.DM().Conexao()).ItensDaTransferencia(codigo);
    DBGrid1->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemDaTransferencia &i = itens.at(r);
        const QStringList celulas{QString::number(i.cditemtransf), QString::number(codigo), QString::number(i.cditem),
                                  texto::quantidade(i.quantidade, 2), i.descricao.trimmed()};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
}

} // namespace vx::stock
