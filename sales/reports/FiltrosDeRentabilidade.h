#pragma once

#include "core/util/Currency.h"

#include <QString>

// What the billing and ranking screen hands to the profitability report:
// the choices of its salesperson page and of its customer page. Plain
// values; the report only reads them. A new filter asks for everything.
namespace vx::sales::relatorios {

struct TFiltroVendedor
{
    QString DEFOR, DEITEM;
    QString ini, fin; // "dd/mm/yyyy" as typed; empty: no bound
    QString DEGRU, DETPG;
    int cdemp = 0, CDFOR = 0, CDCLI = 0, CDVEN = 0, CDTPG = 0, CDGRUIT = 0, CDITEM = 0; // 0: any
    bool DIFCDTPG = false; // exclude CDTPG instead of requiring it
    Currency TotalVendas;  // the salesperson page's total, printed at the end
};

struct TFiltroCliente
{
    int cdemp = 0;
    QString deemp;
    int cdven = 0;
    QString deven;
    QString ini, fin;
    int cdcli = 0;
    QString decli;
    int cditem = 0;
    QString deitem;
    int qtcli = 0;
    int cdtpg = 0;
    QString detpg;
    int TotalPed = 0, TotalIt = 0;
    double TotalCusto = 0, TotalVenda = 0, TotalMG = 0, TotalTroca = 0, TotalTRC = 0;
    bool DIFCDTPG = false;
    QString OrderPor; // "TotalVenda", "QTDItens", "QTDPedidos", "Perctroca", "Markup"; empty: "TotalVenda"
    QString Modo;     // "ASC", "DESC"; empty: ascending
    // "S" shows the column; anything else hides it.
    QString mostrarCusto, motrarMarkup, mostrarTotven, mostrarTotaltroca, mostrarPerctroca;
};

// The header texts of the salesperson report that its caller sets
// ("< todos >" where it sets nothing).
struct CabecalhoDoVendedor
{
    QString lbFornecedor = QStringLiteral("< todos >");
    QString lbgrupo = QStringLiteral("< todos >");
    QString lbItem = QStringLiteral("< todos >");
    QString lbtipo = QStringLiteral("< todos >");
    QString lbdataini, lbdatafim;
};

// The report form ("TF_RelRentabilidade" of the screen registry, also
// registered as "F_RelRentabilidade"): each call previews one report. A
// query that fails raises vx::Error and nothing is previewed.
class IRelRentabilidade
{
public:
    virtual ~IRelRentabilidade() = default;
    virtual void execute(const TFiltroCliente &filtro) = 0;
    virtual void execute(const TFiltroVendedor &filtro, const CabecalhoDoVendedor &cabecalho) = 0;
};

// The options dialog ("TF_ConfigRelatorio" of the registry): shows itself
// modally and writes the chosen order and columns into the filter, which it
// returns ("Cancelar" leaves it as it was).
class IConfigRelatorio
{
public:
    virtual ~IConfigRelatorio() = default;
    virtual TFiltroCliente &execute(TFiltroCliente &filtro) = 0;
    // The customer page hides the exchange columns before calling.
    virtual void OcultarTrocas() = 0;
};

} // namespace vx::sales::relatorios
