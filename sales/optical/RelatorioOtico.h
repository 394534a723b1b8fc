#pragma once

#include "core/report/ReportForward.h"
#include "sales/optical/ImpressaoOtica.h"

#include "core/util/Currency.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace vx::sales::otica {

// An eyeglass prescription: far and near, right and left eye, each with
// sphere, cylinder, axis, DNP and ACO.
struct ReceitaOtica
{
    qint64 autocod = 0;
    qint64 codcli = 0;
    int loja = 0;
    QDateTime registro;
    // [longe OD, longe OE, perto OD, perto OE][esf, cil, eixo, dnp, aco]
    std::array<std::array<Currency, 5>, 4> valores{};
    QString doutor, obs;
    qint64 nrven = 0;
};

// Prescription `autocod` of customer `cdcli` with its customer and store
// rows; another customer's prescription reads as not found.
std::optional<ReceitaOtica> LerReceita(Session &s, qint64 autocod, qint64 cdcli);
// The lens value as the screen and the print show it (",0.00").
QString ValorDaLente(Currency v);

// What the graphic layouts print above the recorded order.
struct CabecalhoDoRelatorio
{
    QString titulo;            // "Pedido Nº ", "Orçamento Nº ", "Espelho Pedido Nº "
    QString endemp, baiemp, cidemp, estemp;
    QString endcli, baicli, cidcli, estcli;
    QDateTime emissao, impressao;
    QString separador, conferente;
};

// The letter-size layout of the order; with the prescription block when
// `receita` is given.
std::unique_ptr<report::Report> RelatorioDoPedidoOtico(const PedidoParaImprimir &p, const CabecalhoDoRelatorio &c,
                                                       const std::optional<ReceitaOtica> &receita);

// The tax number as the layout without prescription shows it: 14 digits as
// a CNPJ, 11 as a CPF, anything else empty.
QString DocumentoFormatado(const QString &cnpjCpf);

} // namespace vx::sales::otica
