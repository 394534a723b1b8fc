/*
 * Works out what one store may ask of others for a single product. LojasDaRequisicao loads the
 * candidate stores with their balances and selling flags; the other functions take one of those
 * rows and touch no database. ConferirQuantidadeDaLoja turns a typed quantity into the one to
 * keep, rounding to packages, holding it to the balance and rounding again. AutorizacaoParaPedir
 * decides, apart from the quantity, whether the store may be asked freely.
 */
#include "stock/inventory/RequisicaoEntreLojas.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/inventory/Disponibilidade.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The positive package size is also what keeps ArredondarPelaEmbalagem from dividing by zero.
bool emEmbalagens(const LojaDaRequisicao &l)
{
    return !l.abaixoDaEmbalagem && l.qtembitem > Currency() && l.vendMultEmb;
}

} // namespace

QList<LojaDaRequisicao> LojasDaRequisicao(Session &s, qint64 cditem, qint64 empitem, qint64 cdemp)
{
    // The join fixes one product, so an unknown product gives an empty list, even for the own
    // store.
    QSqlQuery q = s.exec(u"SELECT E.CDEMP, E.APELIDO, I.CDITEM, I.CDEMP, I.DEITEM, I.UNDVEN, I.MRCITEM, "_s +
                             ExpressaoDoSaldoDisponivel(u"E.CDEMP"_s, u"I.CDITEM"_s, u"I.CDEMP"_s) +
                             u", I.NEGATIVO, CASE WHEN I.PRECOATAC IS NULL OR I.PRECOATAC <= 0 THEN I.PRECOMIN ELSE "
                             "I.PRECOATAC END, E.REPLICASN, E.CEPEMP, E.NUMEMP, I.VENDMULTEMB, I.QTEMBITEM, "
                             "E.AUTVENDABXQTEEMB, E.BLOQVENREM, I.SERVICOSN FROM T_EMP E JOIN T_ITENS I ON I.CDITEM = ? AND "
                             "I.CDEMP = ? WHERE E.CDEMP = ? OR E.CD = 'S' ORDER BY CASE WHEN E.CDEMP = ? THEN 0 ELSE 1 "
                             "END, E.CDEMP"_s,
                         {cditem, empitem, cdemp, cdemp});
    QList<LojaDaRequisicao> r;
    while (q.next()) {
        LojaDaRequisicao l;
        l.cdemp = q.value(0).toLongLong();
        l.apelido = q.value(1).toString();
        l.cditem = q.value(2).toLongLong();
        l.empitem = q.value(3).toLongLong();
        l.deitem = q.value(4).toString();
        l.undven = q.value(5).toString();
        l.mrcitem = q.value(6).toString();
        l.saldo = ValorDaCelula(q.value(7));
        l.negativo = MarcaSim(q.value(8));
        l.precoatac = ValorDaCelula(q.value(9));
        l.replica = MarcaSim(q.value(10));
        l.cepemp = q.value(11).toString();
        l.numemp = q.value(12).toString();
        l.vendMultEmb = MarcaSim(q.value(13));
        l.qtembitem = ValorDaCelula(q.value(14));
        l.abaixoDaEmbalagem = MarcaSim(q.value(15));
        l.bloqVenRem = MarcaSim(q.value(16));
        l.servico = MarcaSim(q.value(17));
        r << l;
    }
    return r;
}

QuantidadeEmEmbalagens ArredondarPelaEmbalagem(const LojaDaRequisicao &l, Currency sol)
{
    if (!emEmbalagens(l))
        return {sol, std::nullopt};
    // With packages of 12, 30 gives 2.5, truncated to 2, so 3 packages and 36; 24 divides evenly
    // and stays at 2 packages.
    const Currency n = sol / l.qtembitem;
    const Currency inteiras = n.truncated(0);
    const Currency pacotes = inteiras == n ? n : inteiras + Currency::fromInt(1);
    return {pacotes * l.qtembitem, pacotes};
}

QuantidadeConferida ConferirQuantidadeDaLoja(const LojaDaRequisicao &l, Currency sol, bool pedSenGer,
                                            const std::function<bool(Currency excesso)> &liberar)
{
    QuantidadeConferida r;
    QuantidadeEmEmbalagens a = ArredondarPelaEmbalagem(l, sol);
    r.sol = a.sol;
    r.embalagens = a.embalagens;
    // Lowered to the balance, rounded up to whole packages where sold so.
    auto aoSaldo = [&](Currency saldo) {
        const QuantidadeEmEmbalagens b = ArredondarPelaEmbalagem(l, saldo);
        r.sol = b.sol;
        if (b.embalagens)
            r.embalagens = b.embalagens;
    };
    // A service holds no stock: whatever is asked of a store stands.
    if (r.sol > l.saldo && !l.servico) {
        // With 24 in stock and packages of 12, 30 was rounded to 36 and comes down to 24, 2
        // packages. A store selling below the package keeps the quantity and only raises the flag.
        if (!l.negativo) {
            r.saldoInsuficiente = true;
            if (!l.abaixoDaEmbalagem)
                aoSaldo(l.saldo);
        } else if (pedSenGer) {
            // Asking 10 with 4 in stock puts 6 to liberar, which is called only on this path;
            // negativo without pedSenGer lets the quantity stand.
            const Currency excesso = r.sol.isNegative() ? r.sol : r.sol - l.saldo;
            // The floor at zero keeps a refused release from turning a negative balance into a
            // negative quantity.
            if (!liberar(excesso) && !l.abaixoDaEmbalagem)
                aoSaldo(l.saldo > Currency() ? l.saldo : Currency());
        }
    }
    a = ArredondarPelaEmbalagem(l, r.sol);
    r.sol = a.sol;
    if (a.embalagens)
        r.embalagens = a.embalagens;
    return r;
}

AutorizacaoDaLoja AutorizacaoParaPedir(const LojaDaRequisicao &l, qint64 empresaLogada, bool libVenRem,
                                       const QString &cepLogada, const QString &numLogada)
{
    if (!l.bloqVenRem || l.cdemp == empresaLogada)
        return AutorizacaoDaLoja::Dispensada;
    // One differing part of the address is enough, and padding blanks do not count as a
    // difference. A store at the same address still goes to the supervisor, even with libVenRem.
    if (libVenRem && (l.cepemp.trimmed() != cepLogada.trimmed() || l.numemp.trimmed() != numLogada.trimmed()))
        return AutorizacaoDaLoja::MarcarNaoAutorizado;
    return AutorizacaoDaLoja::PedirSupervisor;
}

} // namespace vx::stock
