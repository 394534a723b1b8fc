#pragma once

#include "core/entities/TT_CLI.h"
#include "core/util/Currency.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QString>

namespace vx {

class Session;

// The cash book of a period, as the cash report shows it.
struct TConsultaDeCaixa
{
    QSqlQuery linhas;      // open, positioned before the first row
    Currency creditos;
    Currency debitos;
    QString qrTotalCred;   // ",0.00": thousands separated, two decimals
    QString qrTotalDeb;
    QString qrTotalCaixa;
    QString Dataini;
    QString DataFin;
};

// The read-side services around sales: what a customer owes and holds, the
// recent open sales, the cash book and the stock entries of a period. All
// values are bound parameters; sums are exact.
class TConsultasDeVenda
{
public:
    // CODCONS: the walk-in consumer, whose balances are always 0.
    TConsultasDeVenda(Session &conexao, int codigoDoConsumidor, int empresaAtual)
        : m_conexao(conexao), m_codcons(codigoDoConsumidor), m_cdemp(empresaAtual) {}

    // Open sales less what was paid on them at the till.
    Currency SaldoDevedorDoCliente(const TT_CLI &cliente);
    // Credits less debits of the customer's account.
    Currency BuscarSaldoDoCliente(const TT_CLI &cliente);
    // The company's open sales of the last 10 days, newest first; one object
    // per sale with the columns of the open-sale list. With `cdtpg`, sales
    // whose payment form differs from it.
    QJsonArray GetVendasEmAberto(const QString &Empresa);
    QJsonArray GetVendasEmAberto(const QString &cdtpg, const QString &Empresa);

    // Dates are "dd/mm/yyyy"; an unreadable one raises before any query.
    TConsultaDeCaixa ConsultarCaixa(const QString &ini, const QString &fim);
    // Stock entries (movements "E") of the logged company grouped by product;
    // `item` "0" for all. A bound left as "  /  /    " is not applied.
    QSqlQuery ConsultarEstoque(const QString &ini, const QString &fim, const QString &item);

    // The sale's items for the main window (ListaDeItens): one row of 39
    // texts per item; left as it was when the sale has no item.
    // `impressora`: the station name of the terminal's fiscal codes.
    void carregarItemDaVenda(int nrven, int empven, const QString &impressora, QList<QStringList> &ListaDeItens);

private:
    QJsonArray vendasEmAberto(const QString *cdtpg, const QString &Empresa);
    Session &m_conexao;
    int m_codcons;
    int m_cdemp;
};

} // namespace vx
