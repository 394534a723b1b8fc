#include "finance/payables/ConfiguracoesDePagamento.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::finance::ConfiguracoesDePagamento {

namespace {

const QString ColunasDoTipo =
    u"CDTPG, DETPG, CODRED, CTATAXA, FORTAXA, CDCLICART, INTDIASCART, TAXA_ADM, DESCMAX, CODIMPFISCAL, TIPO, "
    "DUP_POR_PARCCND, CDFOR, EMPFOR, QUITPG, NAOCOMIS, COMPLCHEQ, NEGADESC, LANCACX, PEDESENHA, PROMOSN, COMRECSN, "
    "PEDDOC, TEF, PIX, ATIVOSN"_s;

bool naoDesligado(const QVariant &v)
{
    return v.toString().trimmed().compare(u"N"_s, Qt::CaseInsensitive) != 0;
}

TipoDePagamento tipoDe(const QSqlQuery &q)
{
    TipoDePagamento t;
    int i = 0;
    t.cdtpg = q.value(i++).toInt();
    t.detpg = q.value(i++).toString().trimmed();
    t.codred = q.value(i++).toInt();
    t.ctataxa = q.value(i++).toInt();
    t.fortaxa = q.value(i++).toInt();
    t.cdclicart = q.value(i++).toString().trimmed();
    if (const QVariant d = q.value(i++); !d.isNull())
        t.intdiascart = d.toInt();
    t.taxaAdm = Currency::fromVariant(q.value(i++));
    if (const QVariant d = q.value(i++); !d.isNull())
        t.descMax = Currency::fromVariant(d);
    t.codimpfiscal = q.value(i++).toString().trimmed();
    t.tipo = q.value(i++).toString().trimmed();
    t.dupPorParcCnd = q.value(i++).toString().trimmed();
    t.cdfor = q.value(i++).toInt();
    t.empfor = q.value(i++).toInt();
    // The refusal of discounts and the cash-book mark are read as the order
    // screen and the settlement and cash-book lists read them, a capital "S"
    // alone: a lower-case "s" is "no" there, and the register, showing it
    // ticked, would save it as "S" and turn it on in all of them.
    for (bool *flag : {&t.quitpg, &t.naocomis, &t.complcheq})
        *flag = MarcaSim(q.value(i++));
    for (bool *flag : {&t.negadesc, &t.lancacx})
        *flag = MarcaSimMaiuscula(q.value(i++).toString());
    for (bool *flag : {&t.pedesenha, &t.promosn, &t.comrecsn})
        *flag = MarcaSim(q.value(i++));
    // Read as the settlement reads it, a capital "S" alone: the register
    // writes it back without showing it, so a lower-case "s" saved as "S"
    // would silently stop the settlement's cash-book entries of the type.
    t.peddoc = MarcaSimMaiuscula(q.value(i++).toString());
    for (bool *flag : {&t.tef, &t.pix})
        *flag = MarcaSim(q.value(i++));
    // Turned off by a capital "N" alone, as every list of the sales screens
    // reads it: a lower-case "n" is an active type there, and the register,
    // showing it as off, would save it as "N" and hide it from them.
    t.ativo = q.value(i++).toString().trimmed() != u"N"_s;
    return t;
}

QList<TipoDePagamento> tipos(Session &s, const QString &onde)
{
    QList<TipoDePagamento> lista;
    QSqlQuery q = s.exec(u"SELECT %1 FROM T_TPGTO WHERE %2 ORDER BY DETPG, CDTPG"_s.arg(ColunasDoTipo, onde));
    while (q.next())
        lista << tipoDe(q);
    return lista;
}

const QString ColunasDaCondicao = u"CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN, ATIVOSN"_s;

CondicaoDePagamento condicaoDe(const QSqlQuery &q)
{
    CondicaoDePagamento c;
    c.cdfpg = q.value(0).toInt();
    c.defpg = q.value(1).toString().trimmed();
    c.codred = q.value(2).toInt();
    c.codtab = q.value(3).toInt();
    c.restrv = MarcaSim(q.value(4));
    c.dispBloq = MarcaSim(q.value(5));
    c.dispven = MarcaSim(q.value(6));
    const QString imp = q.value(7).toString().trimmed().toUpper();
    c.impExpsn = imp.isEmpty() ? u"N"_s : imp;
    c.ativo = naoDesligado(q.value(8));
    return c;
}

int inteiroDaConfiguracao(Session &s, const QString &coluna)
{
    // The column name is one of this file's constants.
    return s.scalar(u"SELECT %1 FROM T_CONFIG"_s.arg(coluna)).toInt();
}

} // namespace

QList<TipoDePagamento> TiposAtivos(Session &s)
{
    return tipos(s, u"COALESCE(ATIVOSN, '') <> 'N'"_s);
}

QList<TipoDePagamento> TiposDoLivroCaixa(Session &s)
{
    return tipos(s, u"COALESCE(ATIVOSN, '') <> 'N' AND LANCACX = 'S'"_s);
}

std::optional<TipoDePagamento> Tipo(Session &s, int cdtpg)
{
    QSqlQuery q = s.exec(u"SELECT %1 FROM T_TPGTO WHERE CDTPG = ?"_s.arg(ColunasDoTipo), {cdtpg});
    if (!q.next())
        return std::nullopt;
    return tipoDe(q);
}

QList<ParcelaDaCondicao> Plano(Session &s, int cdfpg)
{
    QList<ParcelaDaCondicao> plano;
    // Rows of no days first on both engines (PostgreSQL puts NULLs last).
    QSqlQuery q = s.exec(u"SELECT DIASVENCTO, PERCPARC, ACREFIN FROM T_FPGTO2 WHERE CDFPGTO = ? "
                         "ORDER BY CASE WHEN DIASVENCTO IS NULL THEN 0 ELSE 1 END, DIASVENCTO, SEQPARC"_s,
                         {cdfpg});
    while (q.next())
        plano << ParcelaDaCondicao{q.value(0).toInt(), Currency::fromVariant(q.value(1)),
                                   Currency::fromVariant(q.value(2)), q.value(0).isNull()};
    return plano;
}

std::optional<CondicaoDePagamento> Condicao(Session &s, int cdfpg)
{
    QSqlQuery q = s.exec(u"SELECT %1 FROM T_FPGTO WHERE CDFPG = ?"_s.arg(ColunasDaCondicao), {cdfpg});
    if (!q.next())
        return std::nullopt;
    CondicaoDePagamento c = condicaoDe(q);
    q.finish();
    c.plano = Plano(s, cdfpg);
    return c;
}

QList<CondicaoDePagamento> CondicoesDeVenda(Session &s, bool clienteBloqueado)
{
    QList<CondicaoDePagamento> lista;
    QSqlQuery q = s.exec(u"SELECT %1 FROM T_FPGTO WHERE COALESCE(DISPVEN, '') <> 'S' AND COALESCE(ATIVOSN, '') <> 'N' "
                         "ORDER BY DEFPG, CDFPG"_s.arg(ColunasDaCondicao));
    while (q.next())
        lista << condicaoDe(q);
    q.finish();
    QList<CondicaoDePagamento> oferecidas;
    for (CondicaoDePagamento &c : lista) {
        c.plano = Plano(s, c.cdfpg);
        if (!clienteBloqueado || c.dispBloq || c.semParcelas())
            oferecidas << c;
    }
    return oferecidas;
}

int CondicaoAVista(Session &s)
{
    const Dialect &d = s.dialect();
    return s.scalar(u"SELECT MIN(CDFPG) FROM T_FPGTO WHERE %1 OR %2"_s.arg(d.ciLike(u"DEFPG"_s, u"?"_s),
                                                                         d.ciLike(u"DEFPG"_s, u"?"_s)),
                    {u"%A Vista%"_s, u"%AVista%"_s})
        .toInt();
}

int TipoDinheiro(Session &s)
{
    return inteiroDaConfiguracao(s, u"CODDIN"_s);
}

int TipoCheque(Session &s)
{
    return inteiroDaConfiguracao(s, u"CODCHE"_s);
}

} // namespace vx::finance::ConfiguracoesDePagamento
