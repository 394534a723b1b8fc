#pragma once

#include "core/util/VendrixForward.h"
#include "stock/purchasing/ConsultaDeEntradas.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace vx::stock {

// What the listing's header shows besides the notes.
struct CabecalhoDasEntradas
{
    QString empresa, usuario;
    QString de, ate; // the date boxes as typed
    QDateTime emissao;
};

// "RELATÓRIO DE ENTRADAS DE MERCADORIAS" (A4 portrait): one line per note,
// the total of the notes and the freight by FOB and CIF.
std::unique_ptr<report::Report> RelatorioDasEntradas(const QList<NotaConsultada> &notas,
                                                     const CabecalhoDasEntradas &cabecalho);
// "ESPELHO DA NOTA" (A4 landscape): the note's values and every line's
// cost build-up with its real profit.
std::unique_ptr<report::Report> EspelhoDaNota(const NotaConsultada &nota, const QList<ItemDoEspelho> &itens);
// "ESPELHO RESUMIDO  DA NOTA" (A4 portrait): the note's values and its lines.
std::unique_ptr<report::Report> EspelhoResumidoDaNota(const NotaConsultada &nota, const QList<ItemDoEspelho> &itens);

} // namespace vx::stock
