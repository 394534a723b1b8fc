#pragma once

#include "core/report/DisplayList.h"
#include "sales/orders/expedition/BaixaDeEntregas.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/PortariaDeCargas.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// "ROMANEIO DE ENTREGAS": the load's manifest with each order's address,
// its vehicle references and the return block filled by hand.
report::Document ManifestoDoRomaneio(
    const QString &empresa, const expedicao::RomaneioNaPortaria &r, const QList<expedicao::PedidoDoRomaneio> &pedidos,
    const std::function<QList<expedicao::ReferenciaDoVeiculo>(const expedicao::ChaveDoPedido &)> &referencias,
    const QDateTime &emissao);

// "Documento de Retorno de Entrega" of a returned order.
report::Document DocumentoDeRetorno(const expedicao::PedidoParaRetorno &p, const QString &paraEmpresa,
                                    const QString &usuario, const QStringList &observacoes);

// "PEDIDOS PARA ENTREGA": the assembly's order list as shown.
report::Document PedidosParaEntrega(const QList<expedicao::PedidoDaCarga> &pedidos, const QDateTime &emissao,
                                    const QString &logotipo);


} // namespace vx::sales::relatorios
