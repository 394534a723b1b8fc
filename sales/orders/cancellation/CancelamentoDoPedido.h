#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// What the user may do on the cancellation screen.
struct DireitosDoCancelamento
{
    qint64 empresaAtual = 0;
    bool todasAsEmpresas = false;   // "Pré-Venda - Cancelar de Todas as Empresas"
    bool datasAnteriores = false;   // "Cancelar Pedidos de Data Anterior"
    bool representacao = false;     // representation mode: no requisitions nor stock of their own
};

// One company's order under a number, as the picker shows it when the
// number exists in more than one company.
struct OrdemNaEmpresa
{
    qint64 cdemp = 0;
    qint64 autocod = 0;
    QString empresa;  // short name
};

// The order on display: what the screen shows and what the cancellation
// undoes.
struct PedidoACancelar
{
    qint64 autocod = 0;
    qint64 nrven = 0;
    qint64 cdemp = 0;
    qint64 cdcli = 0;
    qint64 empcli = 0;
    qint64 codcx = 0;
    QString status, tpent, trocreq, restringe;
    QDateTime emissao;
    QString empresa, cliente, vendedor, obs, pagamento;
    Currency total;

    bool troca() const { return trocreq == u"S"; }
};

// The cancellation of recorded orders and exchanges, apart from the screen.
class CancelamentoDoPedido
{
public:
    CancelamentoDoPedido(Session &session, DireitosDoCancelamento direitos, const Clock &clock = SystemClock::instance());

    // The companies where `nrven` is an order that is not cancelled (only
    // the current company without the all-companies right), in company
    // order. Refused, with the screen's message, when there is none.
    QList<OrdemNaEmpresa> Empresas(qint64 nrven) const;

    // The order `nrven` of company `cdemp` after every check of the screen:
    // not part of an open exchange, of today unless the user may cancel
    // older ones, without an active invoice, not grouped. A refusal raises
    // vx::Error with the screen's message.
    PedidoACancelar Abrir(qint64 nrven, qint64 cdemp) const;

    // Cancels the order in one transaction: an exchange's stock movements
    // reversed one by one (with the raw materials of composite products),
    // the order's buyer commissions removed, its open titles cancelled when
    // it has no invoice, the sale's money cancelled (Stp_CancelaPedido) with
    // the stock its requisition lines hold returned (or, without lines, one
    // entry per stock exit it posted), the cancellation columns of the
    // header written and its lot boxes released. All or nothing; an order
    // with a title already received, or cancelled meanwhile, is refused
    // before anything is written. `usuario` is the logged user's code.
    void Cancelar(const PedidoACancelar &pedido, const QString &motivo, const QString &usuario,
                  const QString &ip = {}) const;

    // The expedition printer of the company (T_EMP IMPEXPED), empty when none.
    QString ImpressoraDaExpedicao(qint64 cdemp) const;

    // The cancellation voucher's lines, with the server's time `agora`.
    static QStringList Guia(const PedidoACancelar &pedido, const QString &usuario, const QString &motivo,
                            const QDateTime &agora);
    // What the printer gets: the lines in windows-1252, each ended by CR LF.
    static QByteArray BytesDaGuia(const QStringList &linhas);

private:
    void devolverMovimentosDaTroca(const PedidoACancelar &p, const QString &motivo, const QString &usuario,
                                   const QString &ip, const QDateTime &agora) const;
    void devolverSaidasDoPedido(const PedidoACancelar &p, const QString &usuario, const QString &ip,
                                const QDateTime &agora) const;

    Session &m_session;
    DireitosDoCancelamento m_direitos;
    const Clock &m_clock;
};

} // namespace vx::sales::pedidos
