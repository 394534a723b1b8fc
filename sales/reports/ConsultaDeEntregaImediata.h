#pragma once

#include "sales/reports/ListaDeCancelamentos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vx {
class Session;
}

// The immediate deliveries consulted four ways: delivered lines per order,
// quantities per customer and per product, and the list of deliveries.
namespace vx::sales::relatorios {

struct FiltroDaEntregaImediata
{
    QDate de, ate;             // on T_ENTIMED.EMISSAO; invalid: no bound
    int empresa = 0, item = 0, cliente = 0, tipoPgto = 0;
    qint64 pedido = 0;
    bool externa = false;      // "Pedidos oriundos de Vendas Externas": the number is the external sale's
    QString produto, conferente; // a leading blank matches inside the name, else its beginning
    enum class Situacao { Todas, Entregues, Pendentes } situacao = Situacao::Todas;
};

struct ConsultaDaAba
{
    QList<QVariantMap> linhas;
    Currency totalEntrega, quantidade;
};

ConsultaDaAba EntregasPorPedido(Session &s, const FiltroDaEntregaImediata &f);
ConsultaDaAba EntregasPorCliente(Session &s, const FiltroDaEntregaImediata &f);
ConsultaDaAba EntregasPorProduto(Session &s, const FiltroDaEntregaImediata &f);
ConsultaDaAba ListaDeEntregas(Session &s, const FiltroDaEntregaImediata &f);
ConsultaDaAba ItensDaEntrega(Session &s, int codent);

const QList<ColunaDaLista> &ColunasPorPedido();
const QList<ColunaDaLista> &ColunasPorCliente();
const QList<ColunaDaLista> &ColunasPorProduto();
const QList<ColunaDaLista> &ColunasDaListaDeEntregas();
const QList<ColunaDaLista> &ColunasDosItensDaEntrega();

// The LIKE pattern of a name filter.
QString PadraoDoNome(const QString &texto);

} // namespace vx::sales::relatorios
