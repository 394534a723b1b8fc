#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx {
class Session;
struct Setting;
struct TVendrixDbConnectionInfo;
}

namespace vx::finance {

// The card sales another sales system keeps in its own database, grouped
// by order, payment type and company: what "Faturar para Contas a
// Receber" turns into receivable titles. Nothing is written there.
struct PedidoDoOutroSistema
{
    qint64 pedido = 0;  // equal to this system's sale number
    int cdmod = 0;      // payment type, equal to T_TPGTO.CDTPG
    int empresa = 0;
    QString tipo;       // the other system's name of the type
    Currency total;     // sum of the order's instalments of that type
    int parcelas = 0;
};

struct FiltroDoOutroSistema
{
    std::optional<QDateTime> de, ate;  // issue date, inclusive
    std::optional<int> empresa;
    std::optional<qint64> pedido;
};

// The seam to the other system: tests give it a database of their own.
class IVendasDoOutroSistema
{
public:
    virtual ~IVendasDoOutroSistema() = default;
    // By order number, then payment type.
    virtual QList<PedidoDoOutroSistema> Pedidos(const FiltroDoOutroSistema &filtro) = 0;
    // The fiscal coupon of the order, empty when it has none.
    virtual QString Cupom(qint64 pedido) = 0;
};

// The other system read over a connection of its own (its tables
// `titulo`, `TPPG` and `nota`), opened on the first read.
class VendasDoOutroSistemaNoBanco final : public IVendasDoOutroSistema
{
public:
    explicit VendasDoOutroSistemaNoBanco(const TVendrixDbConnectionInfo &conexao);
    ~VendasDoOutroSistemaNoBanco() override;
    QList<PedidoDoOutroSistema> Pedidos(const FiltroDoOutroSistema &filtro) override;
    QString Cupom(qint64 pedido) override;

private:
    Session &aberta();
    std::unique_ptr<Session> m_session;
};

// Where the other system's database is: settings of the group
// "OutroSistema" (driver, server, database, port, user, password kept as
// a secret). vx::Error naming what is missing when it is not set.
const QList<Setting> &ConfiguracaoDoOutroSistema();
TVendrixDbConnectionInfo ConexaoDoOutroSistema();

// Instalment k (0-based) of `parcelas`: the total at cents over the
// instalments, the last taking what remains; its fee is the instalment's
// share of the order's fee at cents, the last taking the fee's remainder.
struct ParcelaDoCartao
{
    int seqtit = 0;
    Currency valor;   // face value of the title
    Currency taxa;    // vldesc: what settling it keeps back
    QDate vencimento;
};
// The due dates are `intervalo` days apart from the sale's day.
QList<ParcelaDoCartao> ParcelasDoCartao(Currency total, int parcelas, Currency taxaPercentual, int intervalo,
                                       const QDate &emissao);

struct ResultadoDoFaturamento
{
    int faturados = 0;          // orders and types billed now
    QStringList naoFaturados;   // each with why
};

// Card billing on this system's database. A sale and type is billed once:
// its T_TRANSFREC row is written in the transaction of its titles, under a
// unique key, so a second run (or a second terminal) finds it billed.
class FaturamentoDeCartoes
{
public:
    FaturamentoDeCartoes(Session &session, IVendasDoOutroSistema &outro, QString usuario);

    // "Consultar": the eligible orders of the filter not billed yet, whose
    // sale has no titles of its own company made elsewhere. It leaves out
    // what "Faturar" leaves out and no more (titles of another company, of
    // any age, do not count), so that the list and its count are what the
    // billing of those days would bill.
    QList<PedidoDoOutroSistema> Consultar(const FiltroDoOutroSistema &filtro);
    // "Faturar": every eligible order of the last 30 days by the server's
    // clock, each in its own transaction; an order that fails is left
    // unbilled and listed.
    ResultadoDoFaturamento Faturar();
    // One order and type in its own transaction; false when it was billed
    // already. vx::Error when it cannot be billed (nothing is written).
    bool FaturarPedido(const PedidoDoOutroSistema &pedido);

private:
    QList<PedidoDoOutroSistema> elegiveis(const QList<PedidoDoOutroSistema> &pedidos);

    Session &m_session;
    IVendasDoOutroSistema &m_outro;
    QString m_usuario;
};

} // namespace vx::finance
