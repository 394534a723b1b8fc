#include "sales/orders/entry/SaldoDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Numbers.h"

#include <QHash>
#include <QSqlQuery>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

namespace {

struct Chave
{
    int cditem, empitem, cdemp;
    bool operator==(const Chave &o) const { return cditem == o.cditem && empitem == o.empitem && cdemp == o.cdemp; }
};
size_t qHash(const Chave &c, size_t seed = 0)
{
    return qHashMulti(seed, c.cditem, c.empitem, c.cdemp);
}

struct SaldoDaLinha
{
    Decimal saldo, reservado;
    bool negativo = false;
};

// The places of a quantity the recorded row and the work files keep.
constexpr int CasasDaQuantidade = 3;

// What is free in the item's unit, in a unit of `fator` of them: cut to
// the places a quantity is recorded with, so the row never writes off
// more than is free.
Decimal NaUnidadeDaLinha(Decimal livre, Decimal fator)
{
    const Decimal q = (livre / fator).truncated(CasasDaQuantidade);
    return q * fator > livre ? q - *Decimal::parse(u"0.001") : q;
}

} // namespace

ResultadoDaAnaliseDeSaldo analizasaldo(Session &s, PedidoEmDigitacao &pedido, const RegrasDaAnaliseDeSaldo &regras)
{
    ResultadoDaAnaliseDeSaldo r;
    if (regras.representante || regras.orcamento || pedido.vazio())
        return r;
    QVariantList codigos;
    for (const ItemDoPedido &i : pedido.itens())
        if (!codigos.contains(i.cditem_iv))
            codigos << i.cditem_iv;
    QStringList marcas;
    for (qsizetype k = 0; k < codigos.size(); ++k)
        marcas << u"?"_s;
    // Every balance row of the order's items with the active reservations
    // its company asked for; the text depends only on how many items there are.
    QSqlQuery q = s.exec(
        u"SELECT S.CDITEM, S.EMPITEM, S.CDEMP, COALESCE(S.SALDO, 0), I.SERVICOSN, I.NEGATIVO, "
        "COALESCE((SELECT SUM(R.QTDE) FROM T_ITRESERV R WHERE R.CDITEM = S.CDITEM AND R.EMPITEM = S.EMPITEM "
        "AND R.EMPSOLIC = S.CDEMP AND R.ST = 'A'), 0) "
        "FROM T_SALDOIT S JOIN T_ITENS I ON I.CDITEM = S.CDITEM AND I.CDEMP = S.EMPITEM WHERE S.CDITEM IN (%1)"_s
            .arg(marcas.join(u", "_s)),
        codigos);
    QHash<Chave, SaldoDaLinha> linhas;
    QHash<QPair<int, int>, Decimal> totais;
    while (q.next()) {
        const Chave c{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
        SaldoDaLinha l;
        l.saldo = DecimalDoBanco(q.value(3));
        l.negativo = q.value(4).toString().trimmed() == u"S" || q.value(5).toString().trimmed() == u"S";
        l.reservado = DecimalDoBanco(q.value(6));
        linhas.insert(c, l);
        totais[{c.cditem, c.empitem}] = totais.value({c.cditem, c.empitem}) + l.saldo;
    }
    q.finish();

    // What the rows above took of each balance, in the item's unit: rows of
    // one item draw on one balance, the store's own when stores ask each
    // other, else the one over every company.
    const bool porLoja = regras.requisicaoEntreLojas && regras.vercd;
    QHash<Chave, Decimal> tomado;
    CabecalhoDoPedido &h = pedido.cabecalho();
    for (int k = 0; k < pedido.quantidade(); ++k) {
        ItemDoPedido &i = pedido.item(k);
        const int empitem = i.empitem > 0 ? i.empitem : 1;
        const auto achado = linhas.constFind(Chave{i.cditem_iv, empitem, i.cdemp_iv});
        if (achado == linhas.constEnd() || achado->negativo)
            continue;
        const Chave saldo{i.cditem_iv, empitem, porLoja ? i.cdemp_iv : 0};
        const Decimal livre = (porLoja ? achado->saldo : totais.value({i.cditem_iv, empitem})) - achado->reservado
                              - tomado.value(saldo);
        // A row typed in another unit takes its quantity times the unit's
        // factor from the stock: that is what weighs against the balance,
        // and what is free is told and kept in the row's own unit.
        const Decimal fator = i.Fator > Decimal() ? i.Fator : Decimal::fromInt(1);
        if (!(i.qtdeSol_iv * fator > livre)) {
            tomado[saldo] += i.qtdeSol_iv * fator;
            continue;
        }
        const Decimal disponivel = fator == Decimal::fromInt(1) ? livre : NaUnidadeDaLinha(livre, fator);
        if (disponivel > Decimal())
            tomado[saldo] += disponivel * fator;
        CorteDeSaldo corte;
        corte.indice = k;
        corte.solicitada = i.qtdeSol_iv;
        corte.disponivel = disponivel;
        corte.mensagem = u"3-Não Existe Saldo Disponível Para Este Item!\rCod.: %1 Desc.: %2\r\rQtde Solicitada: %3"
                         "\r\rQtde Disponível: %4"_s.arg(QString::number(i.cditem_iv), i.deitem_iv,
                                                         FormatarQuantidade(i.qtdeSol_iv), FormatarQuantidade(disponivel));
        h.totpro_V = h.totpro_V - ParaMoeda((i.qtdeSol_iv - disponivel) * i.precpra_iv);
        i.qtdeSol_iv = disponivel;
        h.vdesc_v = TruncaCentavos(ParaMoeda(DeMoeda(h.totpro_V) * h.pdesc_v / Decimal::fromInt(100)));
        h._TotalGeral = TruncaCentavos(h.totpro_V - TruncaCentavos(h.vdesc_v + h.deducoes()));
        r.passousaldo = false;
        r.cortes << corte;
    }
    return r;
}

} // namespace vx::sales::pedidos
