/*
 * Turns the text typed for a raw material into one SELECT over T_ITENS and grades the rows that
 * come back. The leading blanks pick the columns searched, the branch city picks the table the
 * prices are read from, and each row becomes a candidate whose balance is already net of
 * reservations. The colour function then judges a candidate by its available and minimum stock
 * alone. The price rule stands apart from the search and works only on the prices and rights it is
 * handed. Nothing here writes to the database.
 */
#include "stock/inventory/BuscaDeMateriaPrima.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/inventory/Disponibilidade.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

TextoDaBuscaDeMateriaPrima InterpretarTextoDaBusca(const QString &digitado)
{
    TextoDaBuscaDeMateriaPrima t;
    // Two blanks are tested before one, since a text with two also starts with one and would never
    // reach the manufacturer search.
    if (digitado.startsWith(u"  "_s))
        t.onde = TextoDaBuscaDeMateriaPrima::Onde::Fabricante;
    else if (digitado.startsWith(u' '))
        t.onde = TextoDaBuscaDeMateriaPrima::Onde::DescricaoCodigoOuObservacao;
    // The text goes in untrimmed because its leading blank still decides whether the pattern opens
    // with "%".
    t.padrao = LikeComecandoOuContendo(digitado);
    return t;
}

QList<CandidatoAMateriaPrima> BuscarMateriasPrimas(Session &s, const QString &digitado,
                                                   const CondicoesDaBuscaDeMateriaPrima &c, const QDateTime &agora)
{
    // Blanks alone would give a pattern without text, which matches any filled column, so they end
    // here before a query is run.
    if (digitado.trimmed().isEmpty())
        return {};
    const TextoDaBuscaDeMateriaPrima t = InterpretarTextoDaBusca(digitado);
    using Onde = TextoDaBuscaDeMateriaPrima::Onde;
    QString texto;
    switch (t.onde) {
    case Onde::Fabricante: texto = u"UPPER(i.MRCITEM) LIKE UPPER(:p) ESCAPE '\\'"_s; break;
    case Onde::DescricaoCodigoOuObservacao:
        texto = u"(UPPER(i.DEITEM) LIKE UPPER(:p) ESCAPE '\\' OR UPPER(i.COD_DO_FAB) LIKE UPPER(:p) ESCAPE '\\' OR "
                "UPPER(i.OBSITEM) LIKE UPPER(:p) ESCAPE '\\')"_s;
        break;
    case Onde::DescricaoOuBarras:
        texto = u"(UPPER(i.DEITEM) LIKE UPPER(:p) ESCAPE '\\' OR i.BARCODEIT LIKE :p ESCAPE '\\')"_s;
        break;
    }
    const bool filial = c.cidadeDaFilial.has_value();
    // In a branch city the city's row gives the prices, and every product
    // that has one is offered; at the head office's city only raw materials.
    const QString origem = filial ? u"x"_s : u"i"_s;
    // The inner join drops products without a price row in the city. It also brings in :cidade,
    // which is bound further down only when this join is present.
    const QString juncao = filial ? u" JOIN T_CUSTOCID x ON x.CDITEM = i.CDITEM AND x.EMPITEM = i.CDEMP AND "
                                    "x.CODIBGE = :cidade"_s
                                  : QString();
    const QString materiaPrima = filial ? QString() : u" AND i.MATPRIMA = 'S'"_s;
    const QString saldoLocal = u"COALESCE((SELECT SUM(l.SALDO) FROM T_SALDOIT l WHERE l.CDITEM = i.CDITEM AND "
                               "l.EMPITEM = i.CDEMP AND l.CDEMP = :emp), 0)"_s;
    const QString saldoGeral = u"COALESCE((SELECT SUM(g.SALDO) FROM T_SALDOIT g WHERE g.CDITEM = i.CDITEM AND "
                               "g.EMPITEM = i.CDEMP), 0)"_s;
    const QString reservas = ExpressaoDasReservasAbertas(u":emp"_s, u"i.CDITEM"_s, u"i.CDEMP"_s);
    // The highest price among the promotions in status A that have not expired in the promotions'
    // city; 0 stands for no promotion, and PrecoPermitidoNaFormula reads it that way.
    const QString promocao = u"COALESCE((SELECT MAX(ip.PRECOPROMO) FROM T_ITPROMO ip JOIN T_PROMO pr ON pr.AUTOCOD = "
                             "ip.CDPROMO AND pr.CDEMP = ip.EMPROMO WHERE ip.CDITEM = i.CDITEM AND ip.EMPITEM = i.CDEMP "
                             "AND pr.ST = 'A' AND pr.DTVAL >= :agora AND pr.CODIBGE = :promocidade), 0)"_s;
    const QString estmin = u"COALESCE((SELECT MAX(m.ESTMIN) FROM T_SALDOIT m WHERE m.CDITEM = i.CDITEM AND "
                           "m.EMPITEM = i.CDEMP AND m.CDEMP = :emp), 0)"_s;
    // The columns are read below by position, so the order matters: %2 to %6 land on columns 12 to
    // 16 and EMINITEM on 17. A new column in the middle shifts every index after it.
    const QString sql =
        u"SELECT i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.MRCITEM, i.NEGATIVO, i.LIBERADOCOMSENHA, %1.PRECO, "
        "%1.PRECOMIN, %1.PRECOATAC, %1.CUSTO, %1.VALCMP, %2, %3, %4, %5, %6, i.EMINITEM FROM T_ITENS i%7 WHERE %8%9 "
        "AND (i.EMPIT IS NULL OR i.EMPIT = 0 OR i.EMPIT = :emp) ORDER BY i.DEITEM, i.CDITEM"_s.arg(
            origem, saldoLocal, saldoGeral, reservas, promocao, estmin, juncao, texto, materiaPrima);
    QVariantMap valores{{u"p"_s, t.padrao},
                        {u"emp"_s, c.empresaLogada},
                        {u"agora"_s, agora},
                        {u"promocidade"_s, c.cidadeDasPromocoes}};
    if (filial)
        valores.insert(u"cidade"_s, *c.cidadeDaFilial);
    QSqlQuery q = s.execNamed(sql, valores);
    QList<CandidatoAMateriaPrima> r;
    while (q.next()) {
        CandidatoAMateriaPrima x;
        x.cditem = q.value(0).toInt();
        x.empitem = q.value(1).toInt();
        x.deitem = q.value(2).toString().trimmed();
        x.undven = q.value(3).toString().trimmed();
        x.mrcitem = q.value(4).toString().trimmed();
        x.negativo = c.representante ? u"S"_s : q.value(5).toString().trimmed();
        x.pedeSenha = q.value(6).toString().trimmed() == u"S";
        x.preco = ValorDaCelula(q.value(7));
        x.precoMinimo = ValorDaCelula(q.value(8));
        x.atacado = ValorDaCelula(q.value(9));
        x.custo = ValorDaCelula(q.value(10));
        x.compra = ValorDaCelula(q.value(11));
        x.saldoLocal = ValorDaCelula(q.value(12));
        // Reservations come off whichever balance is chosen. With 4 here, 10 in all companies and
        // 3 reserved, the result is 1, or 7 when all balances count. It can fall below zero.
        x.disponivel = (c.todosOsSaldos ? ValorDaCelula(q.value(13)) : x.saldoLocal) - ValorDaCelula(q.value(14));
        x.promocional = ValorDaCelula(q.value(15)).roundedHalfAwayFromZero(2);
        const Currency estminDaLoja = ValorDaCelula(q.value(16));
        // The logged company's own minimum wins only when above zero; otherwise the product's
        // general EMINITEM applies.
        x.estoqueMinimo = estminDaLoja > Currency() ? estminDaLoja : ValorDaCelula(q.value(17));
        r << x;
    }
    return r;
}

CorDoCandidato CorDoCandidatoAMateriaPrima(const CandidatoAMateriaPrima &c)
{
    // Tested first, so a product with nothing left is red even when its minimum is zero. With a
    // minimum of 10, a balance of 5 is green and one of exactly 10 is normal.
    if (c.disponivel <= Currency())
        return CorDoCandidato::Vermelho;
    if (c.disponivel < c.estoqueMinimo)
        return CorDoCandidato::Verde;
    return CorDoCandidato::Normal;
}

Currency PrecoPermitidoNaFormula(const PrecosDaLinha &p, const DireitosDePrecoDaFormula &d)
{
    Currency preco = p.preco;
    // Only "pra Cima" raises it; lacking the right to change prices alone keeps it.
    if (d.somentePraCima && !d.administrador && p.lista > preco)
        preco = p.lista;
    if (!d.abaixoDoMinimo && !d.administrador) {
        // A promotion can only lower a floor, and only when it is above zero: a minimum of 10 with
        // a promotion of 8 gives 8, with a promotion of 0 or 12 it stays 10.
        const auto piso = [&p](Currency base) {
            return p.promocional > Currency() && p.promocional < base ? p.promocional : base;
        };
        // The higher floor wins. A price of 7 with minimum 10 and wholesale 9 becomes 10; with a
        // promotion of 8 both floors drop to 8 and so does the price kept. A wholesale price of
        // zero sets no floor.
        preco = std::max(preco, piso(p.minimo));
        if (p.atacado > Currency())
            preco = std::max(preco, piso(p.atacado));
    }
    return preco;
}

} // namespace vx::stock
