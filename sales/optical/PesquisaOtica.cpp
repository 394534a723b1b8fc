#include "sales/optical/PesquisaOtica.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

// The columns every lookup reads, in the order lerItem() takes them. The
// general stock and the quantity in open orders come from grouped joins, so
// the whole page is one statement.
const QString Colunas = u"I.CDITEM, I.CDEMP, I.DEITEM, I.UNDVEN, I.MRCITEM, I.COD_DO_FAB, I.CODCST, I.OBSITEM, "
                        "S.ENDEST, I.NEGATIVO, I.PEDCOMPLSN, I.PRODPROM, I.CDGRUIT, I.QTEMBITEM, I.PRECO, I.VLRPARA_V, "
                        "I.PRECO3, I.VLRPROMO_LOC, I.VLRPROMO_PAR, I.VLRPROMO_RR, I.INIPROMO, I.FINPROMO, I.PERCMINPA_P, "
                        "I.PRECOMIN, I.PERCOM, G.COMLINHA, G.PERCCOMGRU, C.ICMS_L, GERAL.SALDO, S.SALDO, S.CDSALDOIT, "
                        "RES.QTDE, I.VALCMP, I.PESOBR, I.CUSTO, I.PRVCHEG, I.QTDEPRVCHE, I.PRECOATAC"_s;

// `?` 1: the company of the local stock; 2: the company of the open orders.
const QString Juncoes =
    u" FROM T_ITENS I"
    " LEFT JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT"
    " LEFT JOIN T_CST C ON C.CODCST = I.CODCST"
    " LEFT JOIN T_SALDOIT S ON S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND S.CDEMP = ?"
    " LEFT JOIN (SELECT CDITEM, EMPITEM, SUM(SALDO) AS SALDO FROM T_SALDOIT GROUP BY CDITEM, EMPITEM) GERAL"
    "   ON GERAL.CDITEM = I.CDITEM AND GERAL.EMPITEM = I.CDEMP"
    " LEFT JOIN (SELECT L.CDITEM_IV, L.EMPITEM, SUM(L.QTDESOL_IV) AS QTDE FROM T_ITSVEN L"
    "   JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN"
    "   WHERE COALESCE(V.TPVEN_V, '') <> 'ORC' AND V.STATUS_V = 'A' AND COALESCE(V.RESTRINGE_V, '') <> 'S'"
    "     AND V.CDEMP_V = ? GROUP BY L.CDITEM_IV, L.EMPITEM) RES"
    "   ON RES.CDITEM_IV = I.CDITEM AND RES.EMPITEM = I.CDEMP"_s;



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
    switch (c.campo) {
    case CondicaoDaPesquisa::Campo::Marca:
        condicao = d.ciLike(u"I.MRCITEM"_s, u"?"_s);
        break;
    case CondicaoDaPesquisa::Campo::Fabricante:
        condicao = d.ciLike(u"I.COD_DO_FAB"_s, u"?"_s);
        break;
    case CondicaoDaPesquisa::Campo::CodigoAntigo:
        condicao = u"I.OLDCOD = ?"_s;
        break;
    case CondicaoDaPesquisa::Campo::Descricao:
        condicao = d.ciLike(u"I.DEITEM"_s, u"?"_s);
        break;
    }
    QString ordem;
    if (p.complementos)
        ordem = u"I.DEFAT, I.CDITEM"_s;
    else if (p.ordem == OrdemDaPesquisa::Saldo)
        ordem = u"COALESCE(S.SALDO, 0) DESC, I.DEITEM, I.CDITEM"_s;
    else
        ordem = u"I.DEITEM, I.CDITEM"_s;
    const int porPagina = qMax(1, p.porPagina);
    const QString sql = u"SELECT "_s + Colunas + Juncoes
                        + u" WHERE I.ATIVOSN = 'S' AND (I.EMPIT IS NULL OR I.EMPIT = 0 OR I.EMPIT = ?) AND "_s
                        + condicao + u" ORDER BY "_s + ordem + u" "_s + d.limit(porPagina, qMax(0, p.pagina) * porPagina);
    QVariant valor = c.padrao;
    if (c.campo == CondicaoDaPesquisa::Campo::CodigoAntigo) {
        // The old code is a number; a text that is none matches nothing.
        bool numero = false;
        const qint64 codigo = c.padrao.toLongLong(&numero);
        valor = numero ? QVariant(codigo) : QVariant(qint64(-1));
    }
    QSqlQuery q = s.exec(sql, {p.empresa, p.empresa, p.empresa, valor});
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
    QVariantList valores{empresa, empresa};
    if (texto.size() > 6 || !numero) {
        condicao = u"I.BARCODEIT = ?"_s;
        valores << texto;
    } else {
        condicao = u"(I.CDITEM = ? OR I.BARCODEIT = ?)"_s;
        valores << cod << texto;
    }
    QSqlQuery q = s.exec(u"SELECT "_s + Colunas + Juncoes + u" WHERE I.ATIVOSN = 'S' AND "_s + condicao
                             + u" ORDER BY I.DEITEM, I.CDITEM"_s,
                         valores);
    QList<ItemDaPesquisa> out;
    while (q.next())
        out << lerItem(q, tabcli, hoje);
    return out;
}

} // namespace vx::sales::otica
