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

// Prescription `autocod`, whichever customer it is registered with (a
// relative's prescription is typed by its number); not found when its
// customer or store row is missing.
std::optional<ReceitaOtica> LerReceita(Session &s, qint64 autocod);
// The lens value as the screen and the print show it (",0.00").
QString ValorDaLente(Currency v);

// The order and its printed lines as the graphic layouts read them.
struct PedidoDoRelatorio
{
    qint64 nrven = 0, cdcli = 0;
    int cdemp = 0;
    QDateTime emissao;
    QString deemp, endemp, baiemp, cidemp, estemp, fonemp;
    QString decli, endcli, numcli, baicli, cidcli, estcli, prefcli, fonecli, inscRg, cnpj;
    QString deven, defpg, detpg, obsven, nrpedcli;
    Currency pdesc, txfin, totpro, vdesc, totven, acresc, entrada;
    struct Item
    {
        int cdemp = 0;
        qint64 cditem = 0;
        QString descricao, unidade, marca, degru, obs;
        Currency embalagem, precmin, precven, preco, quantidade, perdes;
        Currency total() const { return quantidade * preco; }
    };
    // Lines with a quantity only.
    QList<Item> itens;
};
// Order `nrven` of company `cdemp` with its company, customer, payment and
// seller; nothing when there is no such order.
std::optional<PedidoDoRelatorio> LerPedidoDoRelatorio(Session &s, qint64 nrven, int cdemp);

// The captions the printout sets before the layout is drawn.
struct CabecalhoDoRelatorio
{
    inline static const QString Linha = QStringLiteral("_________________________");
    // The prescription layout's title: "Pedido Nº:", "Orçamento Nº ", "Espelho Pedido Nº "...
    QString titulo = QStringLiteral("Pedido Nº:");
    QDateTime impressao;
    // The signature lines of the prescription layout: the separator's and the
    // checker's names over them, and their captions (empty for a quote).
    QString separador = Linha, conferente = Linha;
    QString assCliente = QStringLiteral("Ass. do Cliente"), assVendedor = QStringLiteral("Ass. do Vendedor");
};

// The letter-size layout of the order; with the prescription block when
// `receita` is given.
std::unique_ptr<report::Report> RelatorioDoPedidoOtico(const PedidoDoRelatorio &p, const CabecalhoDoRelatorio &c,
                                                       const std::optional<ReceitaOtica> &receita);

// The tax number as the layout without prescription shows it: 14 digits as
// a CNPJ, 11 as a CPF, anything else empty.
QString DocumentoFormatado(const QString &cnpjCpf);

} // namespace vx::sales::otica
