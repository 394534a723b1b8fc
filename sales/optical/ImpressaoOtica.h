#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::otica {

struct CabecalhoDoRelatorio;

// A recorded order as its printouts read it.
struct PedidoParaImprimir
{
    qint64 nrven = 0;
    int cdemp = 0;
    QString tpent, decli, deven, detpg, defpg;
    qint64 cdcli = 0;
    Currency pdesc, totpro, vdesc, acresc, entrada, totven;
    QString deemp, fonemp, saltarPagPed;
    QString obsDoPedido;
    QString fonecli, endent, numcli, baient, cident, cepent, estent, cnpj, prefcli, inscRg, coment, celcli;
    struct Item
    {
        int cdemp = 0;
        qint64 cditem = 0;
        Currency quantidade, pesobr, preco, precven;
        QString unidade, descricao, marca, obs, entimed;
    };
    QList<Item> itens;
    struct Titulo
    {
        QString seqtit;
        QDate ventit, dtreg;
        Currency valtit;
    };
    QList<Titulo> titulos;
};

// What the screen adds to the printout.
struct TelaDaImpressao
{
    bool orcamento = false;
    QString prazo;           // the condition combo's text ("001 - A VISTA")
    QString observacao, tipoDePagamento, foneDoVendedor, mensagemFinal, ultimaPesquisa;
    QDate entregarAte;
    Currency totalGeral;
};

// The order of `nrven`; none when there is no such order.
std::optional<PedidoParaImprimir> LerPedidoParaImprimir(Session &s, qint64 nrven);

// (list − charged) × 100 / list over the recorded rows.
Currency PercentualDeDesconto(const PedidoParaImprimir &p);

// The delivery text of a recorded kind.
QString TextoDaEntrega(const QString &tpent);

QStringList Linhas80(const PedidoParaImprimir &p, const TelaDaImpressao &t, const QDateTime &agora);
QStringList Linhas40(const PedidoParaImprimir &p, const TelaDaImpressao &t, const QDateTime &agora);

// The pre-sale printed once more: its print count and status time.
void ContarImpressao(Session &s, qint64 nrven, const QDateTime &agora);

// The closing message: the configured one, or the standard thanks.
QString MensagemFinal(const QString &configurada);

// The customer's and the store's addresses of a recorded order, for the
// letter-size layout's header.
void LerEnderecosDoRelatorio(Session &s, qint64 nrven, CabecalhoDoRelatorio &c);

} // namespace vx::sales::otica
