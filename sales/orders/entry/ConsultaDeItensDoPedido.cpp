/*
 * Finds an order item from what was typed and reads its prices, stock and tax data in one
 * statement. InterpretarCodigo classifies the text, candidatos turns it into index lookups,
 * ComandoSobreCandidatos wraps those in the full select and vincular swaps the named tokens for
 * bound values. The Colunas table drives both ends: its order is the order of the selected columns
 * and the order in which ItemDaLinha reads them back. ConsultaDeItensDoPedido runs the statement,
 * logs a failure before passing it on, and keeps the prices found in a cache that PrecosDoItem
 * reads first.
 */
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Setting.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>

#include <cstdlib>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

// Built on the first call and shared from then on, so the returned reference holds for the life of
// the program. The value is in seconds, from 0 to 600, with 15 as the fallback.
const Setting &TempoLimiteDaConsultaDeItens()
{
    static const Setting s{.group = u"Vendas"_s,
                           .key = u"TempoLimiteDaConsultaDeItens"_s,
                           .kind = Setting::Kind::Number,
                           .fallback = u"15"_s,
                           .label = u"Tempo limite da consulta de itens (segundos)"_s,
                           .minimum = 0,
                           .maximum = 600,
                           .environment = "VENDRIX_TEMPO_CONSULTA_ITENS"};
    return s;
}

namespace {

using Preencher = void (*)(ItemDaConsulta &, const QVariant &);

// One output column: the head-office expression and, where it differs, the
// expression of the city form. {nome} tokens are bound values.
struct Coluna
{
    // The alias of the column in the statement. ComandoSobreCandidatos also compares it to pick
    // out columns with special treatment, so renaming one here means changing it there.
    const char *nome;
    const char *matriz;
    // Null when both forms share the head-office expression. An expression that uses the alias c
    // works only with the city join present.
    const char *cidade;
    // Writes the column's value into its field of the item; the lambdas below capture nothing,
    // which lets them convert to this plain function pointer.
    Preencher preencher;
};

// A null value leaves an empty string in the text fields and 0 in the integer ones.
#define VX_TEXTO(p) [](ItemDaConsulta &i, const QVariant &v) { i.p = v.toString(); }
#define VX_INTEIRO(p) [](ItemDaConsulta &i, const QVariant &v) { i.p = v.toInt(); }
#define VX_NUMERO(p) [](ItemDaConsulta &i, const QVariant &v) { i.p = DecimalDoBanco(v); }
#define VX_DATA(p) [](ItemDaConsulta &i, const QVariant &v) { i.p = sql::lerMomento(v); }

// The package quantity where `total` shows it, as the screen writes a
// quantity: the text each engine makes of a number differs (PostgreSQL
// keeps the column's four decimals).
void embalagemComoTexto(ItemDaConsulta &i, const QVariant &v)
{
    // A null leaves `total` as the earlier column filled it, so the group's name survives in the
    // forms that don't show the package.
    if (!v.isNull())
        i.total = SemZerosNoFim(FormatarNumero(DecimalDoBanco(v), 4));
}

// "{cst:col}" is the validated CST of a column (000 when empty or unknown).
const Coluna Colunas[] = {
    {"cditem_iv", "i.cditem", nullptr, VX_INTEIRO(cditem)},
    {"empitem", "i.cdemp", nullptr, VX_INTEIRO(empitem)},
    {"prvCheg", "CASE WHEN i.prvcheg < {limiteprvcheg} THEN NULL ELSE i.prvcheg END",
     "CASE WHEN c.prvcheg < {limiteprvcheg} THEN NULL ELSE c.prvcheg END", VX_DATA(prvCheg)},
    {"QtdePrvChe", "i.qtdeprvche", "c.qtdeprvche", VX_NUMERO(QtdePrvChe)},
    {"codcst", "{cst:i.codcst}", "{cst:c.codcst}", VX_TEXTO(codcst)},
    {"precoatac", "CASE WHEN i.precoatac > 0 THEN i.precoatac ELSE i.preco END",
     "CASE WHEN c.precoatac > 0 THEN c.precoatac ELSE COALESCE(c.precomin, i.precomin) END", VX_NUMERO(precoatac)},
    {"comlinha", "COALESCE(g.comlinha, 0)", nullptr, VX_NUMERO(comlinha)},
    {"negativo", "CASE WHEN {represn} = 1 OR i.servicosn = 'S' THEN 'S' ELSE i.negativo END", nullptr,
     VX_TEXTO(negativo)},
    {"custo", "i.custo", "COALESCE(c.custo, i.custo)", VX_NUMERO(custo)},
    {"deitem_iv", "CASE WHEN {itemcomple} = 1 THEN i.defat ELSE i.deitem END", nullptr, VX_TEXTO(deitem)},
    {"unditem_iv", "i.undven", nullptr, VX_TEXTO(unditem)},
    {"Marca_iv", "i.mrcitem", nullptr, VX_TEXTO(marca)},
    {"embitem_iv", "i.qtembitem", nullptr, VX_NUMERO(embitem)},
    {"qtdeSol_iv", "{saldo} - {reservas}", nullptr, VX_NUMERO(qtdeSol)},
    {"locfotitem", "i.locfotitem", nullptr, VX_TEXTO(locfotitem)},
    {"preco_iv", "{oferecido:i.preco}", "{oferecido:COALESCE(c.preco, i.preco)}", VX_NUMERO(preco_iv)},
    {"precomin", "i.precomin", "COALESCE(c.precomin, i.precomin)", VX_NUMERO(precomin)},
    {"aceitadesc", "i.aceitadesc", nullptr, VX_TEXTO(aceitadesc)},
    {"total", "g.degru", "CAST(i.qtembitem AS VARCHAR(20))", VX_TEXTO(total)},
    {"perccomgru", "COALESCE(g.perccomgru, 0)", nullptr, VX_NUMERO(perccomgru)},
    {"aliqicms", "COALESCE(g.aliqicms, 0)", nullptr, VX_NUMERO(aliqicms)},
    {"cdgru_iv", "i.cdgruit", nullptr, VX_INTEIRO(cdgru)},
    {"valcmp", "i.valcmp", "COALESCE(c.valcmp, i.valcmp)", VX_NUMERO(valcmp)},
    {"QtdeAte_iv", "i.pesobr", nullptr, VX_NUMERO(pesobr)},
    {"SaldoLocal", "0", "COALESCE(sl.saldo, 0) - {reservas}", VX_NUMERO(SaldoLocal)},
    {"percom", "COALESCE(i.percom, 0)", nullptr, VX_NUMERO(percom)},
    {"LocEst_iv", "cf.autocod", nullptr, VX_INTEIRO(LocEst)},
    {"DataUltEnt", "i.dataultent", "COALESCE(c.dataultent, i.dataultent)", VX_DATA(DataUltEnt)},
    {"SaldoUltEnt", "i.saldoultent", "COALESCE(c.saldoultent, i.saldoultent)", VX_NUMERO(SaldoUltEnt)},
    {"PedComplSN", "i.pedcomplsn", nullptr, VX_TEXTO(pedcomplSN)},
    {"Aliq", "CASE WHEN i.servicosn = 'S' THEN {aliqiss} ELSE COALESCE(cs.icms_l, 0) END", nullptr, VX_NUMERO(Aliq)},
    {"endest", "sl.endest", nullptr, VX_TEXTO(endest)},
    {"obsitem", "UPPER(i.obsitem)", nullptr, VX_TEXTO(obsitem)},
    {"eminitem", "CASE WHEN sl.estmin > 0 THEN sl.estmin ELSE i.eminitem END", nullptr, VX_NUMERO(eminitem)},
    {"cod_do_fab", "UPPER(i.cod_do_fab)", nullptr, VX_TEXTO(cod_do_fab)},
    {"datalt", "(SELECT MAX(a.datalt) FROM t_altprcit a WHERE a.cditem = i.cditem AND a.empitem = i.cdemp)", nullptr,
     VX_DATA(datalt)},
    {"clasfis", "i.clasfis", nullptr, VX_TEXTO(clasfis)},
    {"qtdepend", "1", nullptr, VX_NUMERO(qtdepend)},
    {"defat", "i.defat", nullptr, VX_TEXTO(defat)},
    {"barcodeit", "i.barcodeit", nullptr, VX_TEXTO(barcodeit)},
    {"Precopromo",
     "COALESCE((SELECT MAX(p.precopromo) FROM t_itpromo p WHERE p.cditem = i.cditem AND p.empitem = i.cdemp "
     "AND p.data_promo >= {hoje} AND p.empromo = {emplog}), 0)",
     nullptr, VX_NUMERO(Precopromo)},
    {"menorPromocao",
     "COALESCE((SELECT MIN(p.precopromo) FROM t_itpromo p WHERE p.cditem = i.cditem AND p.empitem = i.cdemp "
     "AND p.data_promo >= {hoje} AND p.precopromo > 0), 0)",
     nullptr, VX_NUMERO(menorPromocao)},
    {"liberadoComSenha", "i.liberadocomsenha", nullptr, VX_TEXTO(liberadoComSenha)},
    {"estmin", "i.eminitem", nullptr, VX_NUMERO(estmin)},
    {"ItProdSN", "i.itprodsn", nullptr, VX_TEXTO(ItProdSN)},
    {"MatPrima", "'N'", nullptr, VX_TEXTO(MatPrima)},
    {"pagimp", "cs.pagimp", nullptr, VX_TEXTO(pagimp)},
    {"icms_l", "CASE WHEN i.servicosn = 'S' THEN {aliqiss} ELSE COALESCE(cs.icms_l, 0) END", nullptr,
     VX_NUMERO(icms_l)},
    {"rest_icms", "COALESCE(cf.rest_icms, 0)", nullptr, VX_NUMERO(rest_icms)},
    {"CompSN", "COALESCE((SELECT MAX(um.compsn) FROM t_undmed um WHERE um.cdundmed = i.undven), 'N')", nullptr,
     VX_TEXTO(CompSN)},
    {"FixaForm", "i.fixaform", nullptr, VX_TEXTO(FixaForm)},
    {"notifica_p", "i.notifica_p", "COALESCE(c.notifica_p, i.notifica_p)", VX_NUMERO(notifica_p)},
    {"custlq", "i.custlq", "COALESCE(c.custlq, i.custlq)", VX_NUMERO(custlq)},
    {"emaxitem", "i.emaxitem", nullptr, VX_NUMERO(emaxitem)},
    {"DifEstMax", "i.difestmax", nullptr, VX_TEXTO(DifEstMax)},
    {"PComPrcMin", "COALESCE(i.pcomprcmin, 0)", nullptr, VX_NUMERO(PComPrcMin)},
    {"preco", "i.preco", "COALESCE(c.preco, i.preco)", VX_NUMERO(preco)},
    {"GeraCtaPag", "g.geractapag", nullptr, VX_TEXTO(GeraCtaPag)},
    {"RecPrcForm", "i.recprcform", nullptr, VX_TEXTO(RecPrcForm)},
    {"persubstrib", "COALESCE(cs.persubstrib, 0)", nullptr, VX_NUMERO(persubstrib)},
    {"AdItForm", "COALESCE(i.aditform, 'N')", nullptr, VX_TEXTO(AdItForm)},
    {"VendMultEmb", "i.vendmultemb", nullptr, VX_TEXTO(VendMultEmb)},
    {"NaobaixarMp", "COALESCE(i.naobaixarmp, 'N')", nullptr, VX_TEXTO(NaobaixarMp)},
    {"AbreLote", "i.abrelote", nullptr, VX_TEXTO(AbreLote)},
    {"precoDoItem", "i.preco", nullptr, VX_NUMERO(precoDoItem)},
    {"negativoDoItem", "i.negativo", nullptr, VX_TEXTO(negativoDoItem)},
    {"servicoDoItem", "i.servicosn", nullptr, VX_TEXTO(servicoDoItem)},
    // After `total`, which it replaces in the forms that show the package.
    {"totalDaEmbalagem", "NULL", "i.qtembitem", &embalagemComoTexto},
};

#undef VX_TEXTO
#undef VX_INTEIRO
#undef VX_NUMERO
#undef VX_DATA

// The name is pasted into the SQL at each %1, so it must be a column written in this code and not
// a typed value.
QString cstValido(const QString &coluna)
{
    return u"CASE WHEN %1 IS NULL OR %1 = '' THEN '000' WHEN EXISTS (SELECT 1 FROM t_cst x WHERE x.codcst = %1) "
           "THEN %1 ELSE '000' END"_s.arg(coluna);
}

// The practised price of the item in the customer's most recent order that
// holds an active row of it; `desde` limits the orders to the recent ones.
QString ultimoPrecoDoCliente(bool recente)
{
    // Refers to the outer alias i, so it works only inside a select that names t_itens that way.
    // Cancelled orders are left out, and the highest order number wins, then the highest registro
    // within it. The recent form adds the {desde} token, which the caller has to bind.
    return u"(SELECT iv.precpra_iv FROM t_itsven iv JOIN t_vendas v ON v.nrven_v = iv.nrven_iv AND v.cdemp_v = iv.empven "
           "WHERE v.cdcli_v = {cdcli} AND v.status_v <> 'C'%1 AND iv.cditem_iv = i.cditem AND iv.empitem = i.cdemp "
           "AND (iv.st IS NULL OR iv.st = 'S') ORDER BY v.nrven_v DESC, iv.registro DESC LIMIT 1)"_s
        .arg(recente ? u" AND v.emisven_v >= {desde}"_s : QString());
}

// A recent price is offered as it stands, even below the list; an older one counts only when above
// it. With a list price of 10, a recent 8 gives 8; with nothing recent, an old 12 gives 12 and an
// old 9 gives 10. When {ultimo} is not 1 the list price is used directly.
QString precoOferecido(const QString &lista)
{
    const QString antigo = ultimoPrecoDoCliente(false);
    return u"CASE WHEN {ultimo} = 1 THEN COALESCE(%1, CASE WHEN %2 > %3 THEN %2 END, %3) ELSE %3 END"_s.arg(
        ultimoPrecoDoCliente(true), antigo, lista);
}

// The candidates of the typed text, each an index lookup of an active item
// that the company filter keeps.
QString candidatos(const CodigoInterpretado &codigo)
{
    // An item with an empty or zero empit belongs to every company; otherwise it is found only
    // from the company it names.
    const QString filtro = u" AND ativosn = 'S' AND (empit IS NULL OR empit = 0 OR empit = {emplog})"_s;
    QStringList ramos;
    // The condition carries tokens and not the typed text, which reaches the database as a bound
    // value. The rank in `ordem` later decides between candidates that match.
    auto ramo = [&](int ordem, const QString &condicao) {
        ramos << u"SELECT %1 AS ordem, cditem AS cd FROM t_itens WHERE "_s.arg(ordem) + condicao + filtro;
    };
    switch (codigo.forma) {
    case FormaDoCodigo::Nenhuma:
        break;
    case FormaDoCodigo::Barras:
        // Both branches have rank 1, so neither the bar code nor the factory code has precedence;
        // the later sort keys choose.
        ramo(1, u"barcodeit = {texto}"_s);
        ramo(1, u"cod_do_fab = {texto}"_s);
        break;
    case FormaDoCodigo::Codigo:
    case FormaDoCodigo::Balanca1:
    case FormaDoCodigo::Balanca2:
        // A scale label can carry two readings, and the first one gets the better rank. The names
        // codigo0 and codigo1 must match those bound in ComandoDaConsultaDeItens.
        for (int n = 0; n < codigo.codigos.size(); ++n)
            ramo(n + 1, u"cditem = {codigo%1}"_s.arg(n));
        break;
    }
    // Keeps the statement valid when there is nothing to look for: an empty subquery would be a
    // syntax error, while this one yields no rows.
    if (ramos.isEmpty())
        ramos << u"SELECT 1 AS ordem, cditem AS cd FROM t_itens WHERE 1 = 0"_s;
    return ramos.join(u" UNION ALL "_s);
}

// Replaces every {name} with "?" and binds its value, in text order.
BatchStatement vincular(const QString &texto, const QVariantHash &valores)
{
    // Only lower-case letters and digits form a name. Tokens with a colon, such as {cst:...}, are
    // not matched here and must be expanded beforehand, or they would reach the database as text.
    static const QRegularExpression nome(u"\\{([a-z0-9]+)\\}"_s);
    BatchStatement s;
    qsizetype inicio = 0;
    for (auto it = nome.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString chave = m.captured(1);
        // Stopping here names the missing token, where a silent skip would leave the placeholders
        // and values out of step.
        if (!valores.contains(chave))
            throw Error(u"Parâmetro sem valor na consulta de itens: "_s + chave);
        s.sql += texto.mid(inicio, m.capturedStart() - inicio) + u'?';
        // A name used twice is bound twice: "a = {x} OR b = {x}" becomes two question marks with
        // the same value in both places.
        s.values << valores.value(chave);
        inicio = m.capturedEnd();
    }
    s.sql += texto.mid(inicio);
    return s;
}

QVariant inicioDoDia(const QDate &d) { return MomentoParaOBanco(QDateTime(d, QTime(0, 0))); }

// Uses the moment given by the context when there is one, which lets a caller fix the clock for a
// lookup and its log.
QDateTime agoraDe(const ContextoDaConsulta &c)
{
    return c.agora.isValid() ? c.agora : QDateTime::currentDateTime();
}

} // namespace

// Takes the list price and not preco_iv, which may be this customer's last price, because the
// cached prices are keyed by item and company alone.
PrecosDoProduto ItemDaConsulta::precos() const
{
    PrecosDoProduto p;
    p.preco = preco;
    p.precomin = precomin;
    p.precoatac = precoatac;
    p.qtembitem = embitem;
    p.menorPromocao = menorPromocao;
    return p;
}

// The order of the tests matters: letters rule out a lookup, up to seven characters is an item
// code, a longer text starting with "20" is a scale label, and any other long text is a bar code.
CodigoInterpretado InterpretarCodigo(const QString &digitado, bool lerBarrasMod2, int digitosMod2)
{
    CodigoInterpretado r;
    r.texto = digitado.trimmed();
    static const QRegularExpression letra(u"[A-Za-z]"_s);
    static const QRegularExpression digitos(u"^[0-9]+$"_s);
    if (r.texto.isEmpty() || r.texto.contains(letra))
        return r;
    if (r.texto.size() <= 7) {
        // A point, comma or blank inside a short code is not a code: the
        // lookup says "not found" instead of failing on the conversion.
        bool ok = false;
        const int codigo = r.texto.toInt(&ok);
        // The digits test also turns away a sign, which toInt would accept, so "-12" is not a
        // code.
        if (r.texto.contains(digitos) && ok) {
            r.forma = FormaDoCodigo::Codigo;
            r.codigos << codigo;
        }
        return r;
    }
    if (!r.texto.startsWith(u"20"_s)) {
        r.forma = FormaDoCodigo::Barras;
        return r;
    }
    // A part that can't be read becomes code 0 instead of being dropped, so each reading keeps its
    // position and its rank.
    auto paraCodigo = [](const QString &t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    // The label holds six digits of code and five of quantity after the first character:
    // "2001234012345" gives the code 001234, looked up as 1234, and the quantity "01,234".
    if (!lerBarrasMod2) {
        r.forma = FormaDoCodigo::Balanca1;
        r.ultimoCodigo = r.texto.mid(1, 6);
        r.codigos << paraCodigo(r.ultimoCodigo);
        r.qtde = QString(r.texto.mid(7, 2) + u',' + r.texto.mid(9, 3)).remove(u'.');
        return r;
    }
    r.forma = FormaDoCodigo::Balanca2;
    // Any setting other than 6 means four digits first. Both lengths are tried, so "2012300150000"
    // is looked up as 123 and then as 12300, or the other way round when the setting is 6.
    const int primeiro = digitosMod2 == 6 ? 6 : 4;
    const int outro = primeiro == 6 ? 4 : 6;
    r.codigos << paraCodigo(r.texto.mid(1, primeiro)) << paraCodigo(r.texto.mid(1, outro));
    r.ultimoCodigo = r.texto.mid(1, outro);
    bool ok = false;
    // Eight digits from the sixth character on: "2012300150000" gives 150000, which
    // LocalizarItemPeloCodigo divides by 1000 to get 150. An unreadable part counts as zero.
    r.valorDaEtiqueta = r.texto.mid(5, 8).toLongLong(&ok);
    if (!ok)
        r.valorDaEtiqueta = 0;
    return r;
}

// The candidates must be a select with the columns `ordem` and `cd`, and `ordem` here is a sort
// over the aliases k and i. The caller's values arrive by copy and are completed from the context,
// which wins where a name is the same.
BatchStatement ComandoSobreCandidatos(const Dialect &dialect, const ContextoDaConsulta &c, const QString &candidatos,
                                      QVariantHash v, const QString &ordem, int limite, int deslocamento,
                                      FormaDaConsulta forma)
{
    const bool cidade = c.porCidade();
    const bool pesquisa = forma != FormaDaConsulta::PeloCodigo;
    const QString saldo =
        u"COALESCE((SELECT SUM(s.saldo) FROM t_saldoit s WHERE s.cditem = i.cditem AND s.empitem = i.cdemp "
        "AND ({todos} = 1 OR s.cdemp = {emplog})), 0)"_s;
    // Counts active reservations requested by the logged company, and none when that company has
    // no balance row for the item.
    const QString reservas =
        u"CASE WHEN sl.cdemp IS NULL THEN 0 ELSE COALESCE((SELECT SUM(r.qtde) FROM t_itreserv r WHERE r.cditem = i.cditem "
        "AND r.empitem = i.cdemp AND r.st = 'A' AND r.empsolic = sl.cdemp), 0) END"_s;
    static const QRegularExpression cst(u"\\{cst:([a-z.]+)\\}"_s);
    // Greedy and anchored at the end, so a list expression with its own commas and parentheses,
    // like COALESCE(c.preco, i.preco), is captured whole.
    static const QRegularExpression oferecido(u"\\{oferecido:(.+)\\}$"_s);
    QStringList colunas;
    // The columns are selected in table order, and ItemDaLinha relies on that, since it reads by
    // position and not by name.
    for (const Coluna &col : Colunas) {
        // A search shows the logged company's balance and the package
        // quantity in both forms.
        const bool comoCidade = cidade || (pesquisa && (qstrcmp(col.nome, "SaldoLocal") == 0 || qstrcmp(col.nome, "total") == 0 ||
                                                         qstrcmp(col.nome, "totalDaEmbalagem") == 0));
        QString e = QString::fromLatin1(comoCidade && col.cidade ? col.cidade : col.matriz);
        // In a search by description outside the city form, an item with no wholesale price falls
        // back to its minimum price instead of the list price.
        if (!cidade && forma == FormaDaConsulta::PesquisaPorDescricao && qstrcmp(col.nome, "precoatac") == 0)
            e = u"CASE WHEN i.precoatac > 0 THEN i.precoatac ELSE i.precomin END"_s;
        if (const auto m = cst.match(e); m.hasMatch())
            e = cstValido(m.captured(1));
        if (const auto m = oferecido.match(e); m.hasMatch())
            e = precoOferecido(m.captured(1));
        // Must happen before vincular, which would find no value for {saldo} or {reservas} and
        // throw. The text put in has tokens of its own, bound later with the rest.
        e.replace(u"{saldo}"_s, saldo).replace(u"{reservas}"_s, reservas);
        colunas << e + u" AS "_s + QString::fromLatin1(col.nome);
    }
    // Left joins keep an item whose group, classification or tax row is missing. The MAX
    // subqueries pick a single row for codes registered more than once, which would otherwise
    // repeat the item in the result.
    QString sql = u"SELECT "_s + colunas.join(u", "_s) + u" FROM ("_s + candidatos +
                  u") k JOIN t_itens i ON i.cditem = k.cd"_s
                  u" LEFT JOIN t_gritens g ON g.cdgru = i.cdgruit"
                  u" LEFT JOIN t_clasfis cf ON cf.autocod = (SELECT MAX(x.autocod) FROM t_clasfis x WHERE x.codcla = i.clasfis)"
                  u" LEFT JOIN t_cst cs ON cs.autocst = (SELECT MAX(x.autocst) FROM t_cst x WHERE x.codcst = "_s +
                  cstValido(u"i.codcst"_s) +
                  u")"
                  u" LEFT JOIN t_saldoit sl ON sl.cditem = i.cditem AND sl.empitem = i.cdemp AND sl.cdemp = {emplog}"_s;
    // The alias c exists only in this form. The three columns that a search takes from the city
    // side without it use i and sl alone, and a new exception there must do the same. An item with
    // no row for the city keeps its own figures through COALESCE.
    if (cidade)
        sql += u" LEFT JOIN t_custocid c ON c.autocod = (SELECT MAX(x.autocod) FROM t_custocid x WHERE x.cditem = i.cditem "
               "AND x.empitem = i.cdemp AND x.codibge = {ibge})"_s;
    sql += u" ORDER BY "_s + ordem + dialect.limit(limite, deslocamento);

    // One reading of the clock serves all the dates below, so the limits agree even when the
    // statement is built around midnight.
    const QDateTime agora = agoraDe(c);
    const QDate hoje = agora.date();
    // Values the final text doesn't use, such as {ibge} outside the city form, are harmless,
    // because vincular binds the names it finds.
    v[u"emplog"_s] = c.empresaLogada;
    v[u"preferida"_s] = c.empresaPreferencial > 0 ? c.empresaPreferencial : c.empresaLogada;
    v[u"ibge"_s] = c.ibgeemplog;
    v[u"todos"_s] = c.verTodosSaldos ? 1 : 0;
    v[u"represn"_s] = c.representante ? 1 : 0;
    v[u"itemcomple"_s] = c.itemcompleIv ? 1 : 0;
    v[u"ultimo"_s] = c.ultimoPreco ? 1 : 0;
    v[u"cdcli"_s] = c.cdcli;
    v[u"aliqiss"_s] = QVariant::fromValue(c.aliqIss.toCurrency());
    // An expected arrival more than two days in the past is answered as null, as if none were
    // registered.
    v[u"limiteprvcheg"_s] = MomentoParaOBanco(agora.addDays(-2));
    // At most 20 whole days from the order's issue day to today.
    v[u"desde"_s] = inicioDoDia(hoje.addDays(-20));
    // A promotion counts through its whole day, as the day typed.
    v[u"hoje"_s] = inicioDoDia(hoje);
    return vincular(sql, v);
}

BatchStatement ComandoDaConsultaDeItens(const Dialect &dialect, const ContextoDaConsulta &c,
                                        const CodigoInterpretado &codigo)
{
    QVariantHash v;
    v[u"texto"_s] = codigo.texto;
    for (int n = 0; n < codigo.codigos.size(); ++n)
        v[u"codigo%1"_s.arg(n)] = codigo.codigos.at(n);
    // One row is taken: the best-ranked reading first, then the preferred company, then the lowest
    // company and item numbers. A first reading held by another company therefore beats a second
    // reading in the preferred one.
    return ComandoSobreCandidatos(dialect, c, candidatos(codigo), v,
                                  u"k.ordem, CASE WHEN i.cdemp = {preferida} THEN 0 ELSE 1 END, i.cdemp, i.cditem"_s, 1, 0,
                                  FormaDaConsulta::PeloCodigo);
}

// Expects the values in the order of Colunas. A shorter row leaves the remaining fields at their
// defaults, and extra values are ignored.
ItemDaConsulta ItemDaLinha(const QVariantList &linha)
{
    ItemDaConsulta item;
    const qsizetype n = std::min<qsizetype>(linha.size(), std::size(Colunas));
    for (qsizetype i = 0; i < n; ++i)
        Colunas[i].preencher(item, linha.at(i));
    return item;
}

// Appends one entry to the day's file in the Log folder under `pasta`. It runs while another error
// is being handled, so its own failures are swallowed; letting one out would hide the error being
// reported.
void RegistrarErroConsultaItens(const QString &pasta, const QDateTime &agora, const QString &etapa,
                                const QString &classe, const QString &mensagem, const CamposDoLogDaConsulta &campos,
                                const BatchStatement &comando, const QString &erroDoBanco)
{
    // No folder: no log (never one in whatever folder the program runs in).
    if (pasta.isEmpty())
        return;
    try {
        const QString log = QDir(pasta).filePath(u"Log"_s);
        if (!QDir().mkpath(log))
            return;
        QFile f(QDir(log).filePath(u"Consit_"_s + agora.toString(u"yyyyMMdd"_s) + u".log"_s));
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return;
        QStringList l;
        l << u"["_s + agora.toString(u"dd/MM/yyyy HH:mm:ss"_s) + u"] "_s + etapa;
        l << u"ClasseExcecao="_s + classe << u"Mensagem="_s + mensagem;
        l << u"Empresa="_s + QString::number(campos.empresa) << u"Usuario="_s + campos.usuario;
        l << u"DBEdit1="_s + campos.codigo.trimmed() << u"DBEdit187="_s + campos.descricao.trimmed();
        l << u"DescricaoAnterior="_s + campos.descricaoAnterior.trimmed() << u"Cliente="_s + campos.cliente.trimmed();
        if (!campos.controleAtivo.isEmpty())
            l << u"ControleAtivo="_s + campos.controleAtivo;
        QString sql = comando.sql;
        // Keeps the statement on a single line of the entry.
        sql.replace(u'\r', u' ').replace(u'\n', u' ');
        l << u"SQL="_s + sql;
        // Numbered from 1, following the question marks of the statement from left to right.
        for (int i = 0; i < comando.values.size(); ++i)
            l << u"Param[%1]="_s.arg(i + 1) + comando.values.at(i).toString();
        if (!erroDoBanco.isEmpty())
            l << u"FireDAC[0]="_s + erroDoBanco;
        // The empty last element leaves a blank line between this entry and the next.
        l << QString();
        f.write((l.join(u'\n') + u'\n').toUtf8());
    } catch (...) {
    }
}

void RegistrarErroConsultaItens(const QString &pasta, const QDateTime &agora, const QString &etapa, const Error &erro,
                                const CamposDoLogDaConsulta &campos, const BatchStatement &comando)
{
    // The class by its name as the source writes it, not as the compiler
    // encodes it.
    QString classe = QString::fromLatin1(typeid(erro).name());
#if defined(__GNUG__)
    int estado = 0;
    // The returned text is allocated with malloc and belongs to the caller, hence std::free. When
    // the conversion fails, the name taken from typeid stays.
    if (char *nome = abi::__cxa_demangle(typeid(erro).name(), nullptr, nullptr, &estado)) {
        if (estado == 0)
            classe = QString::fromLatin1(nome);
        std::free(nome);
    }
#endif
    // The engine's own text is the first line of a database failure's detail.
    const auto *doBanco = dynamic_cast<const DbError *>(&erro);
    RegistrarErroConsultaItens(pasta, agora, etapa, classe, erro.message(), campos, comando,
                               doBanco ? doBanco->detail().section(u'\n', 0, 0).trimmed() : QString());
}

ConsultaDeItensDoPedido::ConsultaDeItensDoPedido(Session &conexao) : m_conexao(conexao) {}

// The separator keeps pairs apart that would otherwise run together: company 1 with item 23 is
// "1:23", company 12 with item 3 is "12:3".
QString ConsultaDeItensDoPedido::ChaveItemEmpresa(int cditem, int cdemp)
{
    return QString::number(cdemp) + u':' + QString::number(cditem);
}

// Answers the item with the code and quantity the screen should show. Finding nothing is not an
// error and leaves the item at its defaults, while a database error is logged and reaches the
// caller.
ItemLocalizado ConsultaDeItensDoPedido::LocalizarItemPeloCodigo(const QString &digitado, const ContextoDaConsulta &c)
{
    ItemLocalizado r;
    const CodigoInterpretado codigo = InterpretarCodigo(digitado, c.lerBarrasMod2, c.digitosMod2);
    r.codigoEfetivo = codigo.texto;
    if (codigo.forma == FormaDoCodigo::Nenhuma)
        return r;
    const BatchStatement comando = ComandoDaConsultaDeItens(m_conexao.dialect(), c, codigo);
    QSqlQuery q;
    try {
        q = m_conexao.exec(comando.sql, comando.values);
    } catch (const Error &e) {
        // The screen's context names the log; a lookup told its own log keeps it.
        const bool doContexto = !c.pastaDoLog.isEmpty();
        // The log gets the same clock as the statement. The bare throw that follows passes on the
        // original error with its own type.
        RegistrarErroConsultaItens(doContexto ? c.pastaDoLog : m_pastaDoLog, agoraDe(c),
                                   u"AbrirConsultaItensPorCodigo("_s + codigo.texto + u')', e,
                                   doContexto ? c.camposDoLog : m_campos, comando);
        throw;
    }
    if (!q.next()) {
        // For a scale label that matches nothing, the screen gets the item code read from it
        // instead of the whole label.
        if (codigo.forma == FormaDoCodigo::Balanca1 || codigo.forma == FormaDoCodigo::Balanca2)
            r.codigoEfetivo = codigo.ultimoCodigo.trimmed();
        return r;
    }
    QVariantList linha;
    const int n = q.record().count();
    for (int i = 0; i < n; ++i)
        linha << q.value(i);
    // The values are copied out first, because finishing the query releases its result.
    q.finish();
    r.item = ItemDaLinha(linha);
    // A bar code or label is replaced by the item's own code once found.
    r.codigoEfetivo = QString::number(r.item.cditem);
    if (codigo.forma == FormaDoCodigo::Balanca1) {
        r.qtde = codigo.qtde;
    } else if (codigo.forma == FormaDoCodigo::Balanca2 && r.item.precoDoItem > Decimal()) {
        // The label carries a price to pay, so the quantity is that amount over the unit price:
        // 150000 / 1000 is 150, and at 40 each that makes 3.75. Items without a positive price
        // don't get here, which avoids a division by zero.
        const Decimal q3 =
            (Decimal::fromInt(codigo.valorDaEtiqueta) / Decimal::fromInt(1000) / r.item.precoDoItem).rounded(3);
        // As the user's number format writes a plain number: no grouping.
        r.qtde = q3.toString(3).replace(u'.', u',');
        // Stops at the decimal comma, so "10,000" becomes "10," and then "10", keeping the zero of
        // the ten; "3,750" becomes "3,75".
        while (r.qtde.endsWith(u'0'))
            r.qtde.chop(1);
        if (r.qtde.endsWith(u','))
            r.qtde.chop(1);
    }
    // Replaces an earlier entry of the same item and company, so each lookup by code refreshes the
    // prices.
    m_cache.insert(ChaveItemEmpresa(r.item.cditem, r.item.empitem), r.item.precos());
    return r;
}

// Answers from the cache when it can, and the given moment then plays no part; it dates the
// promotions only when the database is read. An item that isn't found is not remembered and is
// searched again next time.
std::optional<PrecosDoProduto> ConsultaDeItensDoPedido::PrecosDoItem(int cditem, int cdemp, const QDateTime &agora)
{
    if (cditem <= 0 || cdemp <= 0)
        return std::nullopt;
    const QString chave = ChaveItemEmpresa(cditem, cdemp);
    if (const auto it = m_cache.constFind(chave); it != m_cache.constEnd())
        return *it;
    // The date comes first in the values because the promotion subquery holds the first question
    // mark.
    QSqlQuery q = m_conexao.exec(
        u"SELECT i.preco, i.precomin, i.precoatac, i.qtembitem, COALESCE((SELECT MIN(p.precopromo) FROM t_itpromo p "
        "WHERE p.cditem = i.cditem AND p.empitem = i.cdemp AND p.data_promo >= ? AND p.precopromo > 0), 0) "
        "FROM t_itens i WHERE i.cditem = ? AND i.cdemp = ?"_s,
        {inicioDoDia(agora.date()), cditem, cdemp});
    if (!q.next())
        return std::nullopt;
    PrecosDoProduto p;
    p.preco = DecimalDoBanco(q.value(0));
    p.precomin = DecimalDoBanco(q.value(1));
    p.precoatac = DecimalDoBanco(q.value(2));
    p.qtembitem = DecimalDoBanco(q.value(3));
    p.menorPromocao = DecimalDoBanco(q.value(4));
    q.finish();
    m_cache.insert(chave, p);
    return p;
}

// The lowest positive promotional price still running today, read afresh on each call. Like the
// menorPromocao column, it does not filter on empromo, and the start-of-day value keeps a
// promotion that ends today.
Decimal PrecoPromocionalVigente(Session &session, int cditem, int empitem, const QDate &hoje)
{
    return DecimalDoBanco(session.scalar(u"SELECT MIN(precopromo) FROM t_itpromo WHERE cditem = ? AND empitem = ? "
                                 "AND data_promo >= ? AND precopromo > 0"_s,
                                 {cditem, empitem, inicioDoDia(hoje)}));
}

// Adds up the item's balance rows across all companies without taking reservations off, unlike the
// qtdeSol_iv column of the lookup.
Decimal SaldoGeralDoItem(Session &session, int cditem)
{
    return DecimalDoBanco(session.scalar(u"SELECT COALESCE(SUM(saldo), 0) FROM t_saldoit WHERE cditem = ?"_s, {cditem}));
}

} // namespace vx::sales::pedidos
