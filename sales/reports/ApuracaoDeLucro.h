#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"
#include "sales/reports/FaturamentoERanking.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

// "Apuração de Lucro": what each product really earned in a period — the
// net sales less operating cost, federal taxes, the goods' cost and ICMS,
// plus the ICMS credit — as the billing view recorded each sale item.
namespace vx::sales::relatorios {

struct FiltroDaApuracao
{
    QDate ini, fin;               // both required
    QString empresa;              // as typed; blank: every company
    QString marca;                // blank: every brand
    QList<int> gruposExcluidos;   // product groups left out
};

struct LinhaDaApuracao
{
    int cditem = 0;
    QString deitem;
    qint64 Regs = 0; // distinct sales
    Currency Qtde, TotalVenda, Custo, Totalminimo, icms, CustOp, TribFed, CredIcms, PisCofins;
    Currency LucroReal;
    Currency LucroRealPerc;                  // 0 when there are no sales
    std::optional<Currency> PrcMinMed, PrcVenMed; // only when the quantity is above zero
};

// The totals beside the grid: each row's amount rounded to cents first.
// They do not follow the three check boxes.
struct TotaisDaApuracao
{
    Currency venda, custoOp, tribFed, custo, icms, credIcms, lucro, lucroPerc;
};

// One row per product, the largest sales first; the sums are the database's.
// `descontarPisCofins` ("PIS/COFINS" ticked) takes each row's PIS/COFINS off
// its profit. An empty or unreadable company, or a missing date, raises
// vx::Error with what to type. On SQLite the lines are read in up to
// `fatias` ranges of sales at once (0: as many as LeituraEmFatias gives the
// machine; 1: one statement); the rows are the same either way.
QList<LinhaDaApuracao> ApurarLucro(Session &sessao, const FiltroDaApuracao &filtro, bool descontarPisCofins,
                                   OrigemDasLinhas origem = OrigemDasLinhas::Tabelas, int fatias = 0);
TotaisDaApuracao TotalizarApuracao(const QList<LinhaDaApuracao> &linhas);

// The four printed forms, by the "ICMS" and "Cred. ICMS" boxes.
enum class VarianteDaApuracao { Completa, SemICMS, SemCredICMS, Incompleta };
VarianteDaApuracao VarianteDaApuracaoDe(bool icms, bool credIcms);

struct CabecalhoDaApuracao
{
    QString empresaDoMenu;  // the company text of the main form's status bar
    QString empresa, inicio, fim, marca;
    QDateTime emissao;
};
report::Document RelatorioDaApuracao(const QList<LinhaDaApuracao> &linhas, VarianteDaApuracao variante,
                                     const CabecalhoDaApuracao &cabecalho);

} // namespace vx::sales::relatorios
