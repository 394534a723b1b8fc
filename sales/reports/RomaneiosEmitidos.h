#pragma once

#include "core/report/DisplayList.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDate>
#include <QDateTime>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// "Consulta de Romaneios Emitidos": the loads of a period.
struct FiltroDeRomaneios
{
    int empresa = 0; // 0: every company
    QDate de, ate;
    int numero = 0;
};
ListaDeCancelados RomaneiosEmitidos(Session &s, const FiltroDeRomaneios &f);
const QList<ColunaDaLista> &ColunasDosRomaneios();
// A load not written off yet (shown in red).
bool RomaneioEmAberto(const QVariantMap &linha);

// "RELATÓRIO DE ROMANEIOS - CARGA" over the rows of the consultation.
report::Document ImprimirRomaneios(const ListaDeCancelados &romaneios, const QString &periodo, const QDateTime &emissao);

} // namespace vx::sales::relatorios
