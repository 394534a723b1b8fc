#include "registers/customers/ItemDeVenda.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

using Preencher = void (*)(iItens &, const QVariant &);

// One output column of the product statement: the property it fills, its
// source for item prices and, where it differs, for city prices. "{hora}"
// and "{horait}" stand for the server clock, written per engine.
struct ColunaDoItem
{
    const char *nome;
    const char *doItem;
    const char *daCidade; // null: the same as doItem
    Preencher preencher;
};

#define VX_TEXTO(p) [](iItens &i, const QVariant &v) { i.p(v.toString()); }
#define VX_INTEIRO(p) [](iItens &i, const QVariant &v) { i.p(v.toInt()); }
#define VX_NUMERO(p) [](iItens &i, const QVariant &v) { i.p(v.toDouble()); }

// In the order the product object is filled.
const ColunaDoItem Colunas[] = {
    {"cdemp", "i.cdemp", nullptr, VX_INTEIRO(cdemp)},
    {"cditem", "i.cditem", nullptr, VX_INTEIRO(cditem)},
    {"cdgru", "g.cdgru", nullptr, VX_INTEIRO(cdgru)},
    {"cdfpgit", "i.cdfpgit", nullptr, VX_INTEIRO(cdfpgit)},
    {"cdgruit", "i.cdgruit", nullptr, VX_INTEIRO(cdgruit)},
    {"deitem", "i.deitem", nullptr, VX_TEXTO(deitem)},
    {"defat", "i.defat", nullptr, VX_TEXTO(defat)},
    {"obsitem", "i.obsitem", nullptr, VX_TEXTO(obsitem)},
    {"localest", "sl.endest", nullptr, VX_TEXTO(localest)},
    {"barcodeit", "i.barcodeit", nullptr, VX_TEXTO(barcodeit)},
    {"pagimp", "cs.pagimp", nullptr, VX_TEXTO(pagimp)},
    {"cod_do_fab", "i.cod_do_fab", nullptr, VX_TEXTO(cod_do_fab)},
    {"cfopint", "cs.cfopint", nullptr, VX_TEXTO(cfopint)},
    {"cfopext", "cs.cfopext", nullptr, VX_TEXTO(cfopext)},
    {"clasfis", "i.clasfis", nullptr, VX_TEXTO(clasfis)},
    {"ecfcst", "e.codecf", nullptr, VX_TEXTO(ecfcst)},
    {"undven", "i.undven", nullptr, VX_TEXTO(undven)},
    {"mrcitem", "i.mrcitem", nullptr, VX_TEXTO(mrcitem)},
    {"codcst", "i.codcst", "c.codcst", VX_TEXTO(codcst)},
    {"locfotitem", "i.locfotitem", nullptr, VX_TEXTO(locfotitem)},
    {"ItProdSN", "i.itprodsn", nullptr, VX_TEXTO(ItProdSN)},
    {"hora", "{hora}", nullptr, VX_TEXTO(hora)},
    {"horait", "{horait}", nullptr, VX_TEXTO(horait)},
    {"cest", "i.cest", nullptr, VX_TEXTO(cest)},
    {"tpcomven", "ve.tpcomven", nullptr, VX_TEXTO(tpcomven)},
    {"VendMultEmb", "i.vendmultemb", nullptr, VX_TEXTO(VendMultEmb)},
    {"MatPrima", "i.matprima", nullptr, VX_TEXTO(MatPrima)},
    {"itemcomple_iv", "i.pedcomplsn", nullptr, VX_TEXTO(itemcomple_iv)},
    {"NumSerie", "i.obsitem", nullptr, VX_TEXTO(NumSerie)},
    {"Precopromo",
     "COALESCE((SELECT MAX(p.precopromo) FROM t_itpromo p WHERE p.cditem = i.cditem AND p.empitem = i.cdemp"
     " AND p.data_promo >= {agora}), 0)",
     nullptr, VX_NUMERO(Precopromo)},
    {"precoatac", "i.precoatac", "c.precoatac", VX_NUMERO(precoatac)},
    {"preco", "i.preco", "c.preco", VX_NUMERO(preco)},
    {"custlq", "i.custo", "c.custo", VX_NUMERO(custlq)},
    {"notifica_p", "i.notifica_p", "c.notifica_p", VX_NUMERO(notifica_p)},
    {"precomin", "i.precomin", "c.precomin", VX_NUMERO(precomin)},
    {"Aliquota", "cs.icms_l", nullptr, VX_NUMERO(Aliquota)},
    {"rest_icms", "cf.rest_icms", nullptr, VX_NUMERO(rest_icms)},
    {"icms_l", "cs.icms_l", nullptr, VX_NUMERO(icms_l)},
    {"icms_f", "cs.icms_f", nullptr, VX_NUMERO(icms_f)},
    {"pesobr", "i.pesobr", nullptr, VX_NUMERO(pesobr)},
    {"ValcmpMd", "i.valcmpmd", "c.valcmpmd", VX_NUMERO(ValcmpMd)},
    {"CustoMd", "i.customd", "c.customd", VX_NUMERO(CustoMd)},
    {"percom", "COALESCE(i.percom, 0)", nullptr, VX_NUMERO(percom)},
    {"perccomgru", "COALESCE(g.perccomgru, 0)", nullptr, VX_NUMERO(perccomgru)},
    {"comlinha", "COALESCE(g.comlinha, 0)", nullptr, VX_NUMERO(comlinha)},
    {"pcomven", "ve.pcomven", nullptr, VX_NUMERO(pcomven)},
    {"qtembitem", "i.qtembitem", nullptr, VX_NUMERO(qtembitem)},
    {"txTab", "tb.txtab", nullptr, VX_NUMERO(txTab)},
    {"SaldoLocal", "sl.saldo", nullptr, VX_NUMERO(SaldoLocal)},
    {"Saldogeral", "(SELECT SUM(s.saldo) FROM t_saldoit s WHERE s.cditem = i.cditem AND s.empitem = i.cdemp)", nullptr,
     VX_NUMERO(Saldogeral)},
    {"NAOVEMBALANCA", "i.naovembalanca", nullptr, VX_TEXTO(NAOVEMBALANCA)},
    {"Negativo", "i.negativo", nullptr, VX_TEXTO(Negativo)},
};

#undef VX_TEXTO
#undef VX_INTEIRO
#undef VX_NUMERO

QString listaDeColunas(const Dialect &dialect, bool porCidade, const QString &agora)
{
    // The server's clock, as hh:mi:ss and as hh:mi:ss:mmm cut to 10
    // characters (the counter stamps its lines with both).
    const QString hora = dialect.isSQLite() ? u"strftime('%H:%M:%S', 'now', 'localtime')"_s
                                            : u"to_char(LOCALTIMESTAMP, 'HH24:MI:SS')"_s;
    const QString horait = dialect.isSQLite()
                               ? u"substr(replace(strftime('%H:%M:%f', 'now', 'localtime'), '.', ':'), 1, 10)"_s
                               : u"substr(to_char(clock_timestamp(), 'HH24:MI:SS:MS'), 1, 10)"_s;
    QStringList partes;
    for (const ColunaDoItem &c : Colunas) {
        QString origem = QString::fromLatin1(porCidade && c.daCidade ? c.daCidade : c.doItem);
        origem.replace(u"{horait}"_s, horait).replace(u"{hora}"_s, hora).replace(u"{agora}"_s, agora);
        partes << origem + u" AS "_s + QString::fromLatin1(c.nome);
    }
    return partes.join(u", "_s);
}

// The item code of a code search: a text that is no number matches no row
// (NULL compares to nothing), as a number compared with text does on the
// original's server.
QVariant codigoDoItem(const QString &texto)
{
    bool numero = false;
    const qlonglong codigo = texto.toLongLong(&numero);
    if (!numero || codigo < std::numeric_limits<int>::min() || codigo > std::numeric_limits<int>::max())
        return QVariant(QMetaType::fromType<int>());
    return QVariant(int(codigo));
}

} // namespace

QString RegraDeItemPesado(const QString &Pesquisa, bool LerBarrasMod2)
{
    const QString t = Pesquisa.trimmed();
    if (t.size() > 10 && t.startsWith(u"20"_s))
        return t.mid(1, LerBarrasMod2 ? 4 : 6);
    return t;
}

namespace {

// The condition of one place of a PorAlternativas search on t_itens.
const char *condicaoDaAlternativa(CampoDaAlternativa campo)
{
    switch (campo) {
    case CampoDaAlternativa::Codigo:
        return "cditem = ?";
    case CampoDaAlternativa::CodigoAntigo:
        return "oldcod = ? AND oldcod > 0";
    case CampoDaAlternativa::CodigoDeBarras:
        return "barcodeit = ?";
    case CampoDaAlternativa::CodigoDeBarrasForaDaBalanca:
        return "barcodeit = ? AND naovembalanca = 'S'";
    }
    return "1 = 0";
}

// The bound value of one place of a PorAlternativas search.
QVariant valorDaAlternativa(const AlternativaDePesquisa &a)
{
    switch (a.campo) {
    case CampoDaAlternativa::Codigo:
    case CampoDaAlternativa::CodigoAntigo:
        return codigoDoItem(a.valor.toString().trimmed());
    case CampoDaAlternativa::CodigoDeBarras:
    case CampoDaAlternativa::CodigoDeBarrasForaDaBalanca:
        break;
    }
    return a.valor;
}

// The ordered places of a PorAlternativas search as one subquery that yields
// the code found: every branch is an index lookup, the first place that holds
// a row wins, the highest code within it.
QString resolucao(const QList<AlternativaDePesquisa> &alternativas)
{
    QStringList ramos;
    for (const AlternativaDePesquisa &a : alternativas)
        ramos << u"SELECT "_s + QString::number(ramos.size() + 1) + u" AS ordem, cditem AS cd FROM t_itens WHERE "_s +
                     QLatin1String(condicaoDaAlternativa(a.campo));
    if (ramos.isEmpty())
        ramos << u"SELECT 1 AS ordem, cditem AS cd FROM t_itens WHERE 1 = 0"_s;
    return u"(SELECT k.cd FROM ("_s + ramos.join(u" UNION ALL "_s) + u") k ORDER BY k.ordem, k.cd DESC LIMIT 1) r"_s;
}

// The text of the product statement for the shape of a search (everything
// in it but its values). Placeholders in the order ComandoDoItemVenda binds
// its values.
QString textoDoComando(const Dialect &dialect, const PesquisaDeItemVenda &pesquisa)
{
    const bool porCidade = pesquisa.ibgematriz != pesquisa.ibgeemplog;
    // The promotions' moment is the first placeholder when the caller gives it.
    QString sql = u"SELECT "_s + listaDeColunas(dialect, porCidade, pesquisa.agora.isValid() ? u"?"_s : dialect.now());
    for (const QString &c : pesquisa.ColunasAdicionais)
        sql += u", "_s + c;
    if (pesquisa.TipoPesquisa == TipoDePesquisa::PorAlternativas)
        sql += u" FROM "_s + resolucao(pesquisa.Alternativas) + u" JOIN t_itens i ON i.cditem = r.cd"_s;
    else
        sql += u" FROM t_itens i"_s;
    if (porCidade)
        sql += u" JOIN t_custocid c ON c.cditem = i.cditem AND c.empitem = i.cdemp AND c.codibge = ?"_s;
    // A tax situation or classification registered twice: the last row counts.
    // PostgreSQL reads that row through its index in a lateral join: the
    // join on the code's MAX built a hash of t_cst at every scan, an eighth
    // of the server's work on a counter's scan.
    sql += u" LEFT JOIN t_gritens g ON g.cdgru = i.cdgruit"_s;
    if (dialect.isPostgreSQL())
        sql += u" LEFT JOIN LATERAL (SELECT x.* FROM t_clasfis x WHERE x.codcla = i.clasfis"
               " ORDER BY x.autocod DESC LIMIT 1) cf ON TRUE"
               " LEFT JOIN LATERAL (SELECT x.* FROM t_cst x WHERE x.codcst = i.codcst ORDER BY x.autocst DESC LIMIT 1) cs ON TRUE"_s;
    else
        sql += u" LEFT JOIN t_clasfis cf ON cf.autocod = (SELECT MAX(x.autocod) FROM t_clasfis x WHERE x.codcla = i.clasfis)"
               " LEFT JOIN t_cst cs ON cs.autocst = (SELECT MAX(x.autocst) FROM t_cst x WHERE x.codcst = i.codcst)"_s;
    sql += u" LEFT JOIN t_tabpreco tb ON tb.codtab = ?"
           " LEFT JOIN t_ecfcst e ON e.codcst = cs.codcst AND e.nomepc = ?"
           " LEFT JOIN t_vende ve ON ve.cdven = ?"
           " LEFT JOIN t_saldoit sl ON sl.cditem = i.cditem AND sl.empitem = i.cdemp AND sl.cdemp = ?"_s;
    switch (pesquisa.TipoPesquisa) {
    case TipoDePesquisa::PorCodigo:
        sql += u" WHERE i.cditem = ?"_s;
        break;
    case TipoDePesquisa::PorCodigoDeBarras:
        sql += u" WHERE i.barcodeit = ?"_s;
        break;
    case TipoDePesquisa::PorCodigoOuBarras:
        sql += u" WHERE (i.cditem = ? OR i.barcodeit = ?)"_s;
        break;
    case TipoDePesquisa::PorAlternativas:
        sql += u" WHERE 1 = 1"_s;
        break;
    }
    if (pesquisa.SomenteDisponiveis)
        sql += u" AND (i.negativo = 'S' OR sl.saldo > 0)"_s;
    // The lowest code among the rows that meet every condition: narrowing to
    // the lowest code of the barcode alone would lose an available item
    // whenever the lowest one is filtered out. A search that names one code
    // finds at most one product row (the code is its key), so every row it
    // gives has the same order keys and there is nothing to order: the sort
    // of that one wide row was a tenth of the server's work on a counter's scan.
    const bool umCodigo = pesquisa.TipoPesquisa == TipoDePesquisa::PorCodigo ||
                          pesquisa.TipoPesquisa == TipoDePesquisa::PorAlternativas;
    if (!umCodigo)
        sql += u" ORDER BY i.cditem, i.cdemp"_s;
    sql += dialect.limit(1);
    return sql;
}

// What decides the text of the statement, as a key of the texts built.
QString formaDaPesquisa(const Dialect &dialect, const PesquisaDeItemVenda &pesquisa)
{
    QString forma;
    forma.reserve(32 + pesquisa.Alternativas.size() * 2);
    forma += dialect.isSQLite() ? u'L' : u'P';
    forma += pesquisa.ibgematriz != pesquisa.ibgeemplog ? u'C' : u'-';
    forma += pesquisa.agora.isValid() ? u'A' : u'-';
    forma += pesquisa.SomenteDisponiveis ? u'D' : u'-';
    forma += QChar(u'0' + int(pesquisa.TipoPesquisa));
    if (pesquisa.TipoPesquisa == TipoDePesquisa::PorAlternativas) {
        for (const AlternativaDePesquisa &a : pesquisa.Alternativas)
            forma += QChar(u'a' + int(a.campo));
    }
    for (const QString &c : pesquisa.ColunasAdicionais) {
        forma += u'\x1f';
        forma += c;
    }
    return forma;
}

// Values in the order of the placeholders of textoDoComando.
QVariantList valoresDoComando(const PesquisaDeItemVenda &pesquisa)
{
    QVariantList values;
    values.reserve(8 + pesquisa.Alternativas.size());
    if (pesquisa.agora.isValid())
        values << pesquisa.agora;
    if (pesquisa.TipoPesquisa == TipoDePesquisa::PorAlternativas) {
        for (const AlternativaDePesquisa &a : pesquisa.Alternativas)
            values << valorDaAlternativa(a);
    }
    if (pesquisa.ibgematriz != pesquisa.ibgeemplog)
        values << pesquisa.ibgeemplog;
    values << pesquisa.cdtab << pesquisa.NomePc << pesquisa.cdven << pesquisa.EmpresaSaldo;
    switch (pesquisa.TipoPesquisa) {
    case TipoDePesquisa::PorCodigo:
        values << codigoDoItem(pesquisa.Pesquisa.trimmed());
        break;
    case TipoDePesquisa::PorCodigoDeBarras:
        values << RegraDeItemPesado(pesquisa.Pesquisa, pesquisa.LerBarrasMod2);
        break;
    case TipoDePesquisa::PorCodigoOuBarras:
        values << codigoDoItem(pesquisa.Pesquisa.trimmed()) << pesquisa.Pesquisa.trimmed();
        break;
    case TipoDePesquisa::PorAlternativas:
        break;
    }
    return values;
}

} // namespace

BatchStatement ComandoDoItemVenda(const Dialect &dialect, const PesquisaDeItemVenda &pesquisa)
{
    return BatchStatement{textoDoComando(dialect, pesquisa), valoresDoComando(pesquisa)};
}

BatchStatement ComandoDoItemVenda(Session &session, const PesquisaDeItemVenda &pesquisa)
{
    const Dialect &dialect = session.dialect();
    return BatchStatement{
        session.statementText(formaDaPesquisa(dialect, pesquisa), [&] { return textoDoComando(dialect, pesquisa); }),
        valoresDoComando(pesquisa)};
}

std::shared_ptr<iItens> ItemDaLinha(const QVariantList &linha)
{
    std::shared_ptr<iItens> item = TItens::New();
    if (linha.isEmpty())
        return item;
    const int n = int(std::size(Colunas));
    for (int c = 0; c < n && c < linha.size(); ++c)
        Colunas[c].preencher(*item, linha.at(c));
    return item;
}

std::shared_ptr<iItens> PesquisarItemVenda(Session &session, const PesquisaDeItemVenda &pesquisa)
{
    const BatchStatement s = ComandoDoItemVenda(session, pesquisa);
    return ItemDaLinha(session.firstRow(s.sql, s.values));
}

std::shared_ptr<iItens> CarregarItemVenda(Session &session, int ibgematriz, int ibgeemplog, int cdtab, int cditem,
                                          int cdven, const QString &NomePc, int empresaLogada)
{
    PesquisaDeItemVenda p;
    p.ibgematriz = ibgematriz;
    p.ibgeemplog = ibgeemplog;
    p.cdtab = cdtab;
    p.cdven = cdven;
    p.TipoPesquisa = TipoDePesquisa::PorCodigo;
    p.Pesquisa = QString::number(cditem);
    p.EmpresaSaldo = empresaLogada;
    p.NomePc = NomePc;
    return PesquisarItemVenda(session, p);
}

} // namespace vx::registers
