#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::report {
class Report;
}

namespace vx::finance {

// ficha_cli: one row per order ("PD"), receivable title ("TI") and received
// cheque ("CH") of every customer, written once for both engines.
QString VisaoFichaCli(const Dialect &dialect);

struct FiltroDaFicha
{
    enum class TipoDeData { Vencto, Emissao, Pagto };
    enum class Ordem { ClienteVencto, BairroCliente };
    QString cliente;               // required
    std::optional<QDate> ini, fin;
    TipoDeData tipoDeData = TipoDeData::Vencto;
    QString cidade;
    bool cidadeDiferente = false;  // "<>" instead of "="
    QString vendedor;              // the salesperson's name
    bool somenteEmAberto = true;
    bool pedidos = false, titulos = true, cheques = true;
    bool sumirClientePadrao = true;
    int clientePadrao = 0;         // CODCONS of the settings
    bool cartoes = true;
    Ordem ordem = Ordem::ClienteVencto;
    QDate base;                    // "Data Base"
};

struct LinhaDaFicha
{
    int cdcli = 0, empcli = 0, empresa = 0;
    QString decli, endcli, baicli, cidcli, dddcli, fonecli, faxcli;
    QString st, documento, nota, status, deven, defpg, obs, obsbaixa;
    QDate emissao, vencto, pagto;
    Currency valor, pago, jurdia, mulapv;
    std::optional<qint64> dias;   // empty for statuses other than open and settled
    Currency juros;               // interest plus fine
    Currency total;
};

struct TotaisDaFicha
{
    Currency pedidosEfetivados, pedidosEmAberto;
    Currency chequesAVencer, chequesVencidos, chequesQuitados;
    Currency titulosAVencer, titulosVencidos, titulosQuitados;
    Currency totalEmAberto() const
    {
        return titulosAVencer + titulosVencidos + chequesAVencer + chequesVencidos + pedidosEmAberto;
    }
};

struct FichaFinanceira
{
    QList<LinhaDaFicha> linhas; // the kinds ticked only
    TotaisDaFicha totais;
    Currency jurdia, mulapv;    // of the signed-in company, for the header
};

// "Cliente não informado!" when the customer is blank. Interest and fine at
// the base date come from the amount-due rule with the document company's
// rates (none on orders); a settled row owes nothing.
FichaFinanceira ConsultarFicha(Session &session, const FiltroDaFicha &filtro, int cdemp);

std::unique_ptr<report::Report> MontarFichaFinanceira(const FichaFinanceira &ficha, const FiltroDaFicha &filtro,
                                                     const QString &periodo, const QDateTime &emissao);

} // namespace vx::finance
