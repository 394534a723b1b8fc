#include "sales/optical/PesquisaOtica.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/BuscaPorTrigramas.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

// The columns every lookup reads, in the order lerItem() takes them. The
// item's own row with its group, tax situation and local stock is read
// first, as the page: the general stock and the quantity in open orders are
// grouped joins over the page's items only (each gives one row per item, so
// the page is the same as if they were joined before it was cut), and the
// whole lookup stays one statement.
const QString ColunasDaPagina =
    u"I.CDITEM, I.CDEMP, I.DEITEM, I.UNDVEN, I.MRCITEM, I.COD_DO_FAB, I.CODCST, I.OBSITEM, S.ENDEST, I.NEGATIVO, "
    "I.PEDCOMPLSN, I.PRODPROM, I.CDGRUIT, I.QTEMBITEM, I.PRECO, I.VLRPARA_V, I.PRECO3, I.VLRPROMO_LOC, I.VLRPROMO_PAR, "
    "I.VLRPROMO_RR, I.INIPROMO, I.FINPROMO, I.PERCMINPA_P, I.PRECOMIN, I.PERCOM, G.COMLINHA, G.PERCCOMGRU, C.ICMS_L, "
    "S.SALDO AS SALDOLOCAL, S.CDSALDOIT, I.VALCMP, I.PESOBR, I.CUSTO, I.PRVCHEG, I.QTDEPRVCHE, I.PRECOATAC, I.DEFAT, "
    "I.DATAULTENT"_s;

const QString Colunas =
    u"P.CDITEM, P.CDEMP, P.DEITEM, P.UNDVEN, P.MRCITEM, P.COD_DO_FAB, P.CODCST, P.OBSITEM, P.ENDEST, P.NEGATIVO, "
    "P.PEDCOMPLSN, P.PRODPROM, P.CDGRUIT, P.QTEMBITEM, P.PRECO, P.VLRPARA_V, P.PRECO3, P.VLRPROMO_LOC, P.VLRPROMO_PAR, "
    "P.VLRPROMO_RR, P.INIPROMO, P.FINPROMO, P.PERCMINPA_P, P.PRECOMIN, P.PERCOM, P.COMLINHA, P.PERCCOMGRU, P.ICMS_L, "
    "GERAL.SALDO, P.SALDOLOCAL, P.CDSALDOIT, RES.QTDE, P.VALCMP, P.PESOBR, P.CUSTO, P.PRVCHEG, P.QTDEPRVCHE, "
    "P.PRECOATAC, P.DATAULTENT, ALT.DATALT"_s;

// `?` 1: the company of the local stock.
const QString JuncoesDaPagina = u" FROM T_ITENS I"
                                " LEFT JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT"
                                " LEFT JOIN T_CST C ON C.CODCST = I.CODCST"
                                " LEFT JOIN T_SALDOIT S ON S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND S.CDEMP = ?"_s;

// `?` 1: the company of the open orders.
const QString Agregados =
    u" FROM P"
    " LEFT JOIN (SELECT CDITEM, EMPITEM, SUM(SALDO) AS SALDO FROM T_SALDOIT WHERE CDITEM IN (SELECT CDITEM FROM P)"
    "   GROUP BY CDITEM, EMPITEM) GERAL"
    "   ON GERAL.CDITEM = P.CDITEM AND GERAL.EMPITEM = P.CDEMP"
    " LEFT JOIN (SELECT L.CDITEM_IV, L.EMPITEM, SUM(L.QTDESOL_IV) AS QTDE FROM T_ITSVEN L"
    "   JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN"
    "   WHERE COALESCE(V.TPVEN_V, '') <> 'ORC' AND V.STATUS_V = 'A' AND COALESCE(V.RESTRINGE_V, '') <> 'S'"
    "     AND V.CDEMP_V = ? AND L.CDITEM_IV IN (SELECT CDITEM FROM P) GROUP BY L.CDITEM_IV, L.EMPITEM) RES"
    "   ON RES.CDITEM_IV = P.CDITEM AND RES.EMPITEM = P.CDEMP"
    " LEFT JOIN (SELECT CDITEM, EMPITEM, MAX(DATALT) AS DATALT FROM T_ALTPRCIT WHERE CDITEM IN (SELECT CDITEM FROM P)"
    "   GROUP BY CDITEM, EMPITEM) ALT"
    "   ON ALT.CDITEM = P.CDITEM AND ALT.EMPITEM = P.CDEMP"_s;

// A sort of the page, written once for the item's tables and once for the
// page read back.
struct Ordem
{
    QString daPagina, lida;
};

// The items that pass `onde` (after the local stock's company), sorted and
// cut by `limite`, with their general stock and open orders.
QSqlQuery consultar(Session &s, const QString &onde, const QVariantList &valores, const Ordem &ordem,
                    const QString &limite, int empresa)
{
    QVariantList todos{empresa};
    todos << valores << empresa;
    return s.exec(u"WITH P AS (SELECT "_s + ColunasDaPagina + JuncoesDaPagina + u" WHERE "_s + onde + u" ORDER BY "_s +
                      ordem.daPagina + limite + u") SELECT "_s + Colunas + Agregados + u" ORDER BY "_s + ordem.lida,
                  todos);
}

ItemDaPesquisa lerItem(const QSqlQuery &q, const QString &tabcli, const QDate &hoje)
{
    ItemDaPesquisa i;
    int c = 0;
    i.cditem = q.value(c++).toLongLong();
    i.empitem = q.value(c++).toLongLong();
    i.deitem = q.value(c++).toString();
    i.unditem = q.value(c++).toString();
    i.marca = q.value(c++).toString();
    i.codDoFab = q.value(c++).toString().trimmed();
    i.codcst = q.value(c++).toString();
    i.obsitem = q.value(c++).toString();
    i.endest = q.value(c++).toString();
    i.negativo = q.value(c++).toString();
    i.pedcomplSN = q.value(c++).toString();
    i.promocao = q.value(c++).toString();
    i.cdgru = q.value(c++).toLongLong();
    i.embalagem = DinheiroDoBanco(q.value(c++));
    i.precos.preco = DinheiroDoBanco(q.value(c++));
    i.precos.preco2 = DinheiroDoBanco(q.value(c++));
    i.precos.preco3 = DinheiroDoBanco(q.value(c++));
    i.precos.promoLocal = DinheiroDoBanco(q.value(c++));
    i.precos.promoPara = DinheiroDoBanco(q.value(c++));
    i.precos.promoRR = DinheiroDoBanco(q.value(c++));
    i.precos.inipromo = DiaDoBanco(q.value(c++));
    i.precos.finpromo = DiaDoBanco(q.value(c++));
    i.precos.percminpa = DinheiroDoBanco(q.value(c++));
    i.precos.promocao = i.promocao;
    i.precomin = DinheiroDoBanco(q.value(c++));
    i.percom = DinheiroDoBanco(q.value(c++));
    i.comlinha = DinheiroDoBanco(q.value(c++));
    i.perccomgru = DinheiroDoBanco(q.value(c++));
    i.aliq = DinheiroDoBanco(q.value(c++));
    i.saldoGeral = DinheiroDoBanco(q.value(c++));
    i.saldoLocal = DinheiroDoBanco(q.value(c++));
    i.locEst = q.value(c++).toLongLong();
    i.reservado = DinheiroDoBanco(q.value(c++));
    i.valcmp = DinheiroDoBanco(q.value(c++));
    i.pesobr = DinheiroDoBanco(q.value(c++));
    i.custo = DinheiroDoBanco(q.value(c++));
    i.prvCheg = DiaDoBanco(q.value(c++));
    i.qtdePrvChe = DinheiroDoBanco(q.value(c++));
    i.precoatac = DinheiroDoBanco(q.value(c++));
    i.dataUltEnt = DiaDoBanco(q.value(c++));
    i.datalt = DiaDoBanco(q.value(c++));
    i.precoDoCliente = PrecoDoCliente(i.precos, tabcli, hoje);
    i.precoMinimo = PrecoMinimoDoCliente(i.precos, i.precoDoCliente);
    return i;
}

} // namespace

CondicaoDaPesquisa InterpretarPesquisa(const QString &texto)
{
    CondicaoDaPesquisa c;
    const QString limpo = texto.trimmed();
    if (texto.startsWith(u"  "_s)) {
        c.campo = CondicaoDaPesquisa::Campo::Marca;
        c.padrao = u"%"_s + limpo + u"%"_s;
    } else if (texto.startsWith(u' ')) {
        c.campo = CondicaoDaPesquisa::Campo::Fabricante;
        c.padrao = u"%"_s + limpo + u"%"_s;
    } else if (texto.startsWith(u'/') || texto.startsWith(u'#')) {
        // The mark and the wildcard come off again: the old code is matched exactly.
        c.campo = CondicaoDaPesquisa::Campo::CodigoAntigo;
        c.padrao = limpo.mid(1).trimmed();
    } else {
        c.padrao = limpo + u"%"_s;
    }
    return c;
}

QList<ItemDaPesquisa> PesquisarItens(Session &s, const PedidoDePesquisa &p)
{
    const Dialect &d = s.dialect();
    const CondicaoDaPesquisa c = InterpretarPesquisa(p.texto);
    QString condicao;
    const char *colunaDaBusca = nullptr;
    switch (c.campo) {
    case CondicaoDaPesquisa::Campo::Marca:
        condicao = d.ciLike(u"I.MRCITEM"_s, u"?"_s);
        colunaDaBusca = "mrcitem";
        break;
    case CondicaoDaPesquisa::Campo::Fabricante:
        condicao = d.ciLike(u"I.COD_DO_FAB"_s, u"?"_s);
        colunaDaBusca = "cod_do_fab";
        break;
    case CondicaoDaPesquisa::Campo::CodigoAntigo:
        condicao = u"I.OLDCOD = ?"_s;
        break;
    case CondicaoDaPesquisa::Campo::Descricao:
        condicao = d.ciLike(u"I.DEITEM"_s, u"?"_s);
        colunaDaBusca = "deitem";
        break;
    }
    Ordem ordem;
    if (p.complementos)
        ordem = {u"I.DEFAT, I.CDITEM"_s, u"P.DEFAT, P.CDITEM"_s};
    else if (p.ordem == OrdemDaPesquisa::Saldo)
        ordem = {u"COALESCE(S.SALDO, 0) DESC, I.DEITEM, I.CDITEM"_s, u"COALESCE(P.SALDOLOCAL, 0) DESC, P.DEITEM, P.CDITEM"_s};
    else
        ordem = {u"I.DEITEM, I.CDITEM"_s, u"P.DEITEM, P.CDITEM"_s};
    const int porPagina = qMax(1, p.porPagina);
    QVariant valor = c.padrao;
    if (c.campo == CondicaoDaPesquisa::Campo::CodigoAntigo) {
        // The old code is a number; a text that is none matches nothing.
        bool numero = false;
        const qint64 codigo = c.padrao.toLongLong(&numero);
        valor = numero ? QVariant(codigo) : QVariant(qint64(-1));
    }
    QString onde = u"I.ATIVOSN = 'S' AND (I.EMPIT IS NULL OR I.EMPIT = 0 OR I.EMPIT = ?) AND "_s + condicao;
    QVariantList valores{p.empresa, valor};
    // On SQLite a text of three characters or more narrows the rows by the
    // product search's trigram table first (the pattern still decides); a
    // text with a wildcard of its own is left to the pattern alone. On
    // PostgreSQL the planner takes the trigram indexes for the pattern.
    QString texto = c.padrao;
    while (texto.startsWith(u'%'))
        texto.remove(0, 1);
    while (texto.endsWith(u'%'))
        texto.chop(1);
    if (d.isSQLite() && colunaDaBusca && texto.size() >= 3 && !texto.contains(u'%') && !texto.contains(u'_')) {
        onde += u" AND I.CDITEM IN (%1)"_s.arg(CodigosPelosTrigramasDosProdutos());
        valores << FraseDaBuscaPorTrigramas(QLatin1String(colunaDaBusca), texto);
    }
    QSqlQuery q = consultar(s, onde, valores, ordem,
                            u" "_s + d.limit(porPagina, qMax(0, p.pagina) * porPagina), p.empresa);
    QList<ItemDaPesquisa> out;
    while (q.next())
        out << lerItem(q, p.tabcli, p.hoje);
    return out;
}

QList<ItemDaPesquisa> ItemPeloCodigo(Session &s, const QString &codigo, int empresa, const QString &tabcli,
                                     const QDate &hoje)
{
    const QString texto = codigo.trimmed();
    if (texto.isEmpty())
        return {};
    bool numero = false;
    const qint64 cod = texto.toLongLong(&numero);
    QString condicao;
    QVariantList valores;
    if (texto.size() > 6 || !numero) {
        condicao = u"I.BARCODEIT = ?"_s;
        valores << texto;
    } else {
        condicao = u"(I.CDITEM = ? OR I.BARCODEIT = ?)"_s;
        valores << cod << texto;
    }
    QSqlQuery q = consultar(s, u"I.ATIVOSN = 'S' AND "_s + condicao, valores,
                            {u"I.DEITEM, I.CDITEM"_s, u"P.DEITEM, P.CDITEM"_s}, QString(), empresa);
    QList<ItemDaPesquisa> out;
    while (q.next())
        out << lerItem(q, tabcli, hoje);
    return out;
}

} // namespace vx::sales::otica
