/*
 * Loads products with the figures of their price formation, recalculates a line as its cells are
 * edited, and saves the result. One query builder serves the page, the list of chosen keys, the
 * reload of those keys and the lines of an invoice, and one reader turns its columns into lines by
 * position. Each line keeps the values read from the row that the save will write, so that a
 * change made meanwhile can be noticed. The save recalculates each line and writes the formation
 * record, the prices and the change history in one transaction.
 */
#include "stock/products/FormacaoDePrecos.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/products/Digitado.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/Parameters.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "stock/products/Exato.h"

#include <QHash>
#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

const Exato Cem = Exato::inteiro(100);

// Zero and negative values both give way to the alternative. The save chains these calls, so one
// missing figure takes the value settled just before it.
Currency maiorQueZeroOu(Currency v, Currency alternativa)
{
    return v > Currency() ? v : alternativa;
}

} // namespace

// The calculation works on a copy, so the line stays as it is until Postar or AcompanharPreco
// copies results back. The line's `custo` is not an input; the purchase value and the percentages
// are.
TFormaPrecoEntrada LinhaDaFormacao::Entrada(TFormaPrecoModoLucro modo) const
{
    TFormaPrecoEntrada e;
    e.ValCompra = valcmp;
    e.PercIcmsEnt = icmsent_p;
    e.PercPisCofins = piscof_p;
    e.PercSubTrib = subtrib_p;
    e.PercNotifica = notifica_p;
    e.PercSuframa = suframa;
    e.PercFrete = frete_p;
    e.PercIpi = percipi;
    e.Margem = margem;
    e.PercMinimo = percminpa_p;
    e.PrecoMinimo = precomin;
    e.PrecoVenda = preco;
    e.PercIpiPrazo = percipipa_p;
    e.CustoFixo = custofix_p;
    e.TribFed = tribfed;
    e.IcmsL = icms_l;
    e.PagImp = pagimp;
    e.ModoLucro = modo;
    return e;
}

TFormaPrecoResultado LinhaDaFormacao::Calculo(TFormaPrecoModoLucro modo) const
{
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(Entrada(modo), r);
    return r;
}

// Call it after the edited cell's value is in the line. The adjustment needs the calculated price
// and total cost as they stand before it, hence a calculation on each side: the first feeds the
// adjustment, the second gives the costs that match the adjusted price, margin and minimum.
void LinhaDaFormacao::Postar(const QString &campo, TFormaPrecoModoLucro modo)
{
    const TFormaPrecoResultado antes = Calculo(modo);
    TFormaPrecoEntrada e = Entrada(modo);
    AjustarFormacaoPreco(e, TipoDaColuna(campo), antes.PrecoCalculado, antes.CustoTotal);
    preco = e.PrecoVenda;
    margem = e.Margem;
    percminpa_p = e.PercMinimo;
    precomin = e.PrecoMinimo;
    const TFormaPrecoResultado depois = Calculo(modo);
    custo = depois.CustoCompra;
    custo_t = depois.CustoTotal;
    cusliq_t = depois.CustoLiq;
    // The real profit is a percentage of the total cost in fplCusto mode and of the minimum price
    // otherwise. A net profit of 15 is 25 over a cost of 60, but 15 over a minimum price of 100. A
    // zero base gives 0, because Exato divides by zero to zero.
    const Exato base = Exato::de(modo == TFormaPrecoModoLucro::fplCusto ? custo_t : precomin);
    lucroReal = (Exato::de(depois.LucroLiquido) / base * Cem).paraCurrency();
}

// Only the price changes here; margin, minimum and costs keep their values until Postar runs.
void LinhaDaFormacao::AcompanharPreco(TFormaPrecoModoLucro modo)
{
    preco = Calculo(modo).PrecoCalculado;
}

// Text made only of blanks counts as empty, as it does in the query. Switches such as
// custoDaMatriz and mostrarSemSaldo are not criteria and do not count.
bool FiltroDaFormacao::vazio() const
{
    for (const QString *t : {&fornecedor, &codigo, &grupo, &descricao, &notaFiscal, &cst})
        if (!t->trimmed().isEmpty())
            return false;
    return !ultimaEntrada.isValid();
}

// The head office's cost wins over the city: with custoDaMatriz set, the city no longer affects
// the variant, only which row the save writes.
VarianteDaFormacao FiltroDaFormacao::variante() const
{
    if (custoDaMatriz)
        return VarianteDaFormacao::CustoDaMatriz;
    return cidades.cidadeDaMatriz() ? VarianteDaFormacao::PrecosProprios : VarianteDaFormacao::PrecosDaCidade;
}

FormacaoDePrecos::FormacaoDePrecos(Session &session, const Clock &relogio) : m_session(session), m_relogio(relogio) {}

namespace {

// The one statement of the three variants; `linhasDaNota` orders by the
// invoice's lines instead of by description.
// `chaves` keeps the rows to those products (product and company); with
// `soChaves` only the product and company of each row are selected.
QString montarConsulta(const Dialect &d, const FiltroDaFormacao &f, QVariantList &v, bool linhasDaNota,
                       const QList<ChaveDaFormacao> *chaves = nullptr, bool soChaves = false)
{
    // Values enter `v` in the order their question marks stand in the finished text: joins, then
    // conditions, then ORDER BY. A new condition must push its value at the same point where it
    // adds its text, or the later values bind to the wrong marks.
    const VarianteDaFormacao var = f.variante();
    const bool cidade = var == VarianteDaFormacao::PrecosDaCidade;
    const bool matriz = var == VarianteDaFormacao::CustoDaMatriz;
    const QString s = cidade ? u"b"_s : u"i"_s; // where the editable values come from
    // The formation's percentages: the newest record's, else the source's.
    auto pct = [&](const char *fm, const char *col) {
        // In the city variant pct("ST", "SUBTRIB_P") gives COALESCE(fm.ST, b.SUBTRIB_P), so a
        // product without a formation record still gets its percentage. The head office variant
        // has no `fm` join and must not name it.
        return matriz ? u"i.%1"_s.arg(QLatin1String(col))
                      : u"COALESCE(fm.%1, %2.%3)"_s.arg(QLatin1String(fm), s, QLatin1String(col));
    };
    // lerLinha reads these columns by position alone. A column added, removed or moved here needs
    // the same change there, and the variants must keep the same count, which is why a value that
    // one of them lacks is selected as NULL.
    QStringList campos{
        u"i.CDITEM"_s, u"i.CDEMP"_s, u"i.DEITEM"_s, u"i.UNDVEN"_s, u"i.MRCITEM"_s, u"i.DATACADIT"_s, u"i.QTEMBITEM"_s,
        u"(SELECT COALESCE(SUM(sd.SALDO), 0) FROM T_SALDOIT sd WHERE sd.CDITEM = i.CDITEM AND sd.EMPITEM = i.CDEMP)"_s,
        u"i.PRECO"_s, u"i.CUSTO"_s, u"i.PRECOMIN"_s, u"i.PRECOATAC"_s, u"i.VALCMP"_s,
        matriz ? u"i.CUSTO"_s : s + u".VALCMP"_s,
        s + u".CUSTO"_s, s + u".PRECO"_s, s + u".PRECOMIN"_s, s + u".CODCST"_s, s + u".PRECOATAC"_s,
        pct("ICMSENT", "ICMSENT_P"), pct("PISCOF", "PISCOF_P"), pct("ST", "SUBTRIB_P"), pct("SUFRAMA", "SUFRAMA"),
        pct("ICMSNOTIF", "NOTIFICA_P"), pct("FRETE", "FRETE_P"), pct("IPI", "PERCIPI"),
        matriz ? u"i.PERCMINPA_P"_s : u"fm.PERMIN"_s, matriz ? u"NULL"_s : u"fm.CUSTOFIXO"_s,
        s + u".TRIBFED"_s, s + u".MARGEM"_s, s + u".LUCROREAL"_s,
        s + u".CUSLIQ_T"_s, s + u".ACRES_T"_s, s + u".CUSTO_T"_s, s + u".PERCIPIPA_P"_s, s + u".VLRMINPA_V"_s,
        s + u".VLRPARA_V"_s, u"c.ICMS_L"_s, u"c.PAGIMP"_s, u"e.CUSTOPER"_s, u"e.IMPSTVEN"_s, u"e.PISCOFINS"_s};
    // The row the save writes: the product's in the head office's city,
    // else its city row (joined here when the head office's cost is shown).
    const QString destino = f.cidades.cidadeDaMatriz() ? u"i"_s : (cidade ? u"b"_s : u"d"_s);
    // These six come last and fill `lidos`. CDITEM is there for its null: with the left join it
    // tells a missing city row from a row whose prices are zero.
    for (const char *col : {"PRECO", "CUSTO", "PRECOMIN", "PRECOATAC", "VALCMP", "CDITEM"})
        campos << destino + u'.' + QLatin1String(col);
    // The grouping leaves one row per CODCST, so the join cannot repeat a product. Being an inner
    // join, it drops products whose code is not in T_CST, while a missing company only leaves its
    // percentages null.
    QString de = u"T_ITENS i JOIN (SELECT CODCST, MIN(ICMS_L) AS ICMS_L, MIN(PAGIMP) AS PAGIMP FROM T_CST "
                 "GROUP BY CODCST) c ON c.CODCST = i.CODCST LEFT JOIN T_EMP e ON e.CDEMP = ?"_s;
    v << f.empresaLogada;
    // The newest formation record gives values only (one row at most per
    // product): the products alone do without it.
    if (!matriz && !soChaves)
        de += u" LEFT JOIN T_FORMACAO fm ON fm.AUTOCOD = (SELECT MAX(f2.AUTOCOD) FROM T_FORMACAO f2 "
              "WHERE f2.CDITEM = i.CDITEM)"_s;
    // An inner join: a product without a price row for this city does not appear in this variant.
    if (cidade) {
        de += u" JOIN T_CUSTOCID b ON b.CDITEM = i.CDITEM AND b.EMPITEM = i.CDEMP AND b.CODIBGE = ?"_s;
        v << f.cidades.ibgeEmpLog;
    }
    // A left join, because the head office's cost is shown even for a product that has no row in
    // this city yet; the save then refuses that line.
    if (destino == u"d") {
        de += u" LEFT JOIN T_CUSTOCID d ON d.CDITEM = i.CDITEM AND d.EMPITEM = i.CDEMP AND d.CODIBGE = ?"_s;
        v << f.cidades.ibgeEmpLog;
    }
    // A null or empty ATIVOSN counts as active.
    QStringList onde{u"COALESCE(i.ATIVOSN, 'S') IN ('S', '')"_s};
    const QString linhaDaCompra = u"FROM T_ITPDC l JOIN T_PDC p ON p.NRREQ = l.NRREQ AND p.CDEMP = l.EMPREC "
                                  "WHERE l.CDITEM = i.CDITEM AND l.EMPITEM = i.CDEMP"_s;
    // With the head office's cost the product needs at least one purchase line; in the other
    // variants a purchase value above zero is enough.
    if (matriz)
        onde << u"EXISTS (SELECT 1 %1)"_s.arg(linhaDaCompra);
    else
        onde << u"i.VALCMP > 0"_s;
    // Stock limits the list only when the product's own prices are used; the other two variants
    // ignore mostrarSemSaldo.
    if (var == VarianteDaFormacao::PrecosProprios && !f.mostrarSemSaldo)
        onde << u"(SELECT COALESCE(SUM(sd.SALDO), 0) FROM T_SALDOIT sd WHERE sd.CDITEM = i.CDITEM "
                "AND sd.EMPITEM = i.CDEMP) > 0"_s;
    // Description, code and company: one place for every product, so that a
    // page can start after the last row of the one before.
    const QString descricao = u"COALESCE(i.DEITEM, '')"_s;
    QString ordem = descricao + u", i.CDITEM, i.CDEMP"_s;
    if (chaves) {
        QStringList uma;
        for (const ChaveDaFormacao &k : *chaves) {
            uma << u"(i.CDITEM = ? AND i.CDEMP = ?)"_s;
            v << k.first << k.second;
        }
        // An empty key list must select nothing, hence 1 = 0 instead of no condition. The outer
        // parentheses keep the ORs together beside the ANDs of the other conditions.
        onde << (uma.isEmpty() ? u"1 = 0"_s : u"(%1)"_s.arg(uma.join(u" OR "_s)));
    }
    // The lines of one chosen note are that note's only (a number that
    // starts the same is another note); the typed filter keeps "begins with".
    const QString numero = linhasDaNota ? u"p.NRNFC = ?"_s : u"p.NRNFC LIKE ? ESCAPE '\\'"_s;
    const QString valorDoNumero = linhasDaNota ? f.notaFiscal.trimmed() : LikeComecandoCom(f.notaFiscal);
    if (!f.notaFiscal.trimmed().isEmpty()) {
        // With an invoice number the supplier is the invoice's, not the product's CDFOR, and it
        // becomes mandatory: a blank supplier fails in InteiroDigitado. The supplier's mark stands
        // before the number's, so the values are pushed in that order.
        onde << u"EXISTS (SELECT 1 %1 AND p.CODFOR = ? AND %2)"_s.arg(linhaDaCompra, numero);
        v << InteiroDigitado(f.fornecedor, u"o fornecedor"_s) << valorDoNumero;
        if (linhasDaNota) {
            // Follows the first line of the product in the invoice; a product bought on two lines
            // still appears once. This text holds two more marks, whose values are pushed after
            // all the conditions.
            ordem = u"(SELECT MIN(l.REGISTRO) %1 AND p.CODFOR = ? AND %2), i.CDITEM"_s.arg(linhaDaCompra, numero);
        }
    } else if (!f.fornecedor.trimmed().isEmpty()) {
        onde << u"i.CDFOR = ?"_s;
        v << InteiroDigitado(f.fornecedor, u"o fornecedor"_s);
    }
    if (!f.grupo.trimmed().isEmpty()) {
        onde << u"i.CDGRUIT = ?"_s;
        v << InteiroDigitado(f.grupo, u"o grupo"_s);
    }
    if (!f.cst.trimmed().isEmpty()) {
        onde << u"i.CODCST = ?"_s;
        v << f.cst.trimmed();
    }
    if (!f.unidade.trimmed().isEmpty()) {
        onde << u"i.UNDVEN = ?"_s;
        v << f.unidade.trimmed();
    }
    if (!f.descricao.trimmed().isEmpty()) {
        onde << d.ciLike(u"i.DEITEM"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        // The leading % lets the city variant find the text anywhere in the description; the other
        // variants match only its beginning.
        v << (cidade ? u"%"_s : QString()) + LikeComecandoCom(RemoveAcentos(f.descricao));
    }
    if (!f.codigo.trimmed().isEmpty()) {
        onde << u"i.CDITEM = ?"_s;
        v << InteiroDigitado(f.codigo, u"o código"_s);
    }
    if (f.ultimaEntrada.isValid()) {
        onde << s + u".DATAULTENT <= ?"_s;
        // The limit runs to 23:59, so entries made during the chosen day are included. Products
        // with a null DATAULTENT drop out, since the comparison with null is not true.
        v << procedures::sql::bind(QDateTime(f.ultimaEntrada, QTime(23, 59)));
    }
    // The marks in ORDER BY are the last in the statement, so their values must be pushed after
    // those of the conditions. The test repeats the one that built that ordering.
    if (linhasDaNota && !f.notaFiscal.trimmed().isEmpty())
        v << InteiroDigitado(f.fornecedor, u"o fornecedor"_s) << valorDoNumero;
    const QString selecionados = soChaves ? u"i.CDITEM, i.CDEMP"_s : campos.join(u", "_s);
    return u"SELECT %1 FROM %2 WHERE %3 ORDER BY %4"_s.arg(selecionados, de, onde.join(u" AND "_s), ordem);
}

LinhaDaFormacao lerLinha(const QSqlQuery &q, VarianteDaFormacao var)
{
    LinhaDaFormacao l;
    int i = 0;
    // Each call moves one column on. Columns a variant does not use are still read, because a
    // skipped call would shift the fields after it.
    auto prox = [&q, &i] { return q.value(i++); };
    l.cditem = prox().toInt();
    l.cdemp = prox().toInt();
    l.deitem = prox().toString();
    l.undven = prox().toString();
    l.mrcitem = prox().toString();
    l.datacadit = prox().toDateTime();
    l.qtembitem = ValorDaCelula(prox());
    l.saldo = ValorDaCelula(prox());
    l.npreco = ValorDaCelula(prox());
    l.ncusto = ValorDaCelula(prox());
    l.nprecomin = ValorDaCelula(prox());
    l.nprecoatac = ValorDaCelula(prox());
    l.nvalcmp = ValorDaCelula(prox());
    l.valcmp = ValorDaCelula(prox());
    l.custo = ValorDaCelula(prox());
    l.preco = ValorDaCelula(prox());
    // Remembers the price from before any editing; the save writes it to VLRANT_V.
    l.valorAnt = l.preco;
    l.precomin = ValorDaCelula(prox());
    l.codcst = prox().toString().trimmed();
    l.precoatac = ValorDaCelula(prox());
    l.icmsent_p = ValorDaCelula(prox());
    l.piscof_p = ValorDaCelula(prox());
    l.subtrib_p = ValorDaCelula(prox());
    l.suframa = ValorDaCelula(prox());
    l.notifica_p = ValorDaCelula(prox());
    l.frete_p = ValorDaCelula(prox());
    l.percipi = ValorDaCelula(prox());
    // Kept as variants because null and zero differ below: null means no recorded percentage and
    // brings in the fallback, while a recorded zero stays zero.
    const QVariant permin = prox();
    const QVariant custofixo = prox();
    const Currency tribfed = ValorDaCelula(prox());
    const Currency margem = ValorDaCelula(prox());
    const Currency lucroReal = ValorDaCelula(prox());
    l.cusliq_t = ValorDaCelula(prox());
    l.acres_t = ValorDaCelula(prox());
    l.custo_t = ValorDaCelula(prox());
    l.percipipa_p = ValorDaCelula(prox());
    l.vlrminpa_v = ValorDaCelula(prox());
    l.vlrpara_v = ValorDaCelula(prox());
    l.icms_l = ValorDaCelula(prox());
    l.pagimp = prox().toString().trimmed();
    l.custOper = ValorDaCelula(prox());
    const Currency impstven = ValorDaCelula(prox());
    const Currency piscofins = ValorDaCelula(prox());
    l.lidos.preco = ValorDaCelula(prox());
    l.lidos.custo = ValorDaCelula(prox());
    l.lidos.precomin = ValorDaCelula(prox());
    l.lidos.precoatac = ValorDaCelula(prox());
    l.lidos.valcmp = ValorDaCelula(prox());
    l.lidos.existia = !prox().isNull();

    const bool matriz = var == VarianteDaFormacao::CustoDaMatriz;
    const Exato imposto = Exato::de(impstven) + Exato::de(piscofins);
    // With IMPSTVEN 6 and PISCOFINS 3.65, a tax code whose PAGIMP is S starts from 9.65 and the
    // others from 6.
    const Currency tribPadrao = l.pagimp.toUpper() == u"S" ? imposto.paraCurrency() : impstven;
    // Zero divisors count as 0: the load never fails on a product without cost.
    if (matriz) {
        // Here the product's stored margin, profit and minimum percentage are shown as they are,
        // not recalculated from the prices.
        l.percminpa_p = ValorDaCelula(permin);
        l.custofix_p = l.custOper;
        l.tribfed = tribPadrao;
        l.margem = margem;
        l.lucroReal = lucroReal;
    } else {
        const Exato pm = Exato::de(l.precomin), pv = Exato::de(l.preco), c = Exato::de(l.custo);
        // The discount that leads from the price to the minimum: a minimum of 90 on a price of 100
        // gives 10.
        l.percminpa_p = permin.isNull() ? (Cem - pm / pv * Cem).paraCurrency() : ValorDaCelula(permin);
        l.custofix_p = custofixo.isNull() ? l.custOper : ValorDaCelula(custofixo);
        l.tribfed = tribfed > Currency() ? tribfed : tribPadrao;
        // The markup over cost: a price of 150 on a cost of 120 gives 125 - 100 = 25, rounded to
        // two places.
        l.margem = (pv * Cem / c - Cem).arredondado(2).paraCurrency();
        // With a zero cost the quotient counts as 0 and the formula would give -100, so the margin
        // is set to 0.
        if (c.zero())
            l.margem = Currency();
        // What remains of the minimum price after cost, operating cost and taxes, as a percentage
        // of it: 100 - 60 - 10 - 9 gives 21. The full tax sum applies here whatever PAGIMP says.
        l.lucroReal = ((pm - c - pm * Exato::de(l.custOper) / Cem - pm * imposto / Cem) / pm * Cem).paraCurrency();
    }
    return l;
}

} // namespace

// The limit follows the ORDER BY and caps the page. Rows must be read with the variant of the same
// filter that built the query, since it decides which figures are calculated.
QList<LinhaDaFormacao> FormacaoDePrecos::Carregar(const FiltroDaFormacao &filtro, int quantidade)
{
    QVariantList v;
    const QString sql = montarConsulta(m_session.dialect(), filtro, v, false) + m_session.dialect().limit(quantidade);
    QSqlQuery q = m_session.exec(sql, v);
    QList<LinhaDaFormacao> r;
    while (q.next())
        r << lerLinha(q, filtro.variante());
    return r;
}

// Takes the keys of the whole selection, without a limit, in list order; the overload that
// receives keys then reads the full lines in portions of the caller's choosing.
QList<ChaveDaFormacao> FormacaoDePrecos::Escolhidos(const FiltroDaFormacao &filtro)
{
    QVariantList v;
    QSqlQuery q = m_session.exec(montarConsulta(m_session.dialect(), filtro, v, false, nullptr, true), v);
    QList<ChaveDaFormacao> r;
    while (q.next())
        r << ChaveDaFormacao{q.value(0).toInt(), q.value(1).toInt()};
    return r;
}

// The filter applies again along with the keys, so a product that has stopped matching is left out
// and the result can be shorter than the choice.
QList<LinhaDaFormacao> FormacaoDePrecos::Carregar(const FiltroDaFormacao &filtro, const QList<ChaveDaFormacao> &chaves)
{
    if (chaves.isEmpty())
        return {};
    QVariantList v;
    QSqlQuery q = m_session.exec(montarConsulta(m_session.dialect(), filtro, v, false, &chaves), v);
    QHash<ChaveDaFormacao, LinhaDaFormacao> lidas;
    while (q.next()) {
        LinhaDaFormacao l = lerLinha(q, filtro.variante());
        lidas.insert({l.cditem, l.cdemp}, l);
    }
    // In the order of the choice, whatever another terminal renamed since.
    QList<LinhaDaFormacao> r;
    for (const ChaveDaFormacao &k : chaves)
        if (auto l = lidas.constFind(k); l != lidas.constEnd())
            r << *l;
    return r;
}

QList<LinhaDaFormacao> FormacaoDePrecos::LinhasDaNota(int codfor, const QString &nrnfc, const FiltroDaFormacao &ambiente)
{
    // Only the company and the cities come from `ambiente`; its typed criteria must not hide lines
    // of the note. The conditions common to the variants, such as the active flag, still apply.
    FiltroDaFormacao f;
    f.empresaLogada = ambiente.empresaLogada;
    f.cidades = ambiente.cidades;
    f.fornecedor = QString::number(codfor);
    f.notaFiscal = nrnfc;
    QVariantList v;
    QSqlQuery q = m_session.exec(montarConsulta(m_session.dialect(), f, v, true), v);
    QList<LinhaDaFormacao> r;
    while (q.next())
        r << lerLinha(q, f.variante());
    return r;
}

QString FormacaoDePrecos::NomeDoFornecedor(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // Text that is not a number gives an empty name instead of an error, unlike the filter. An
    // unknown code also ends up empty, because MIN over no rows yields null.
    if (!ok)
        return {};
    return m_session.scalar(u"SELECT MIN(DEFOR) FROM T_FOR WHERE CDFOR = ?"_s, {n}).toString().trimmed();
}

QList<int> FormacaoDePrecos::AlteradosDesdeACarga(const QList<LinhaDaFormacao> &linhas,
                                                  const CidadesDoCadastro &cidades)
{
    QList<int> r;
    const bool proprio = cidades.cidadeDaMatriz();
    // The table must be the one montarConsulta read into `lidos` and gravarLinha updates;
    // comparing against another would report changes nobody made.
    const QString sql = proprio ? u"SELECT PRECO, CUSTO, PRECOMIN, PRECOATAC, VALCMP FROM T_ITENS WHERE CDITEM = ? "
                                  "AND CDEMP = ?"_s
                                : u"SELECT PRECO, CUSTO, PRECOMIN, PRECOATAC, VALCMP FROM T_CUSTOCID WHERE CDITEM = ? "
                                  "AND EMPITEM = ? AND CODIBGE = ?"_s;
    for (const LinhaDaFormacao &l : linhas) {
        QVariantList chave{l.cditem, l.cdemp};
        if (!proprio)
            chave << cidades.ibgeEmpLog;
        QSqlQuery q = m_session.exec(sql, chave);
        // A row missing at the load and still missing is the save's own
        // refusal, not another terminal's change.
        if (!q.next()) {
            if (l.lidos.existia)
                r << l.cditem;
            continue;
        }
        // A row created since the load counts as a change too, because this screen never showed
        // its prices.
        if (!l.lidos.existia) {
            r << l.cditem;
            continue;
        }
        // The indexes follow the SELECT list above, and both sides pass through ValorDaCelula, so
        // equal cells compare equal.
        if (ValorDaCelula(q.value(0)) != l.lidos.preco || ValorDaCelula(q.value(1)) != l.lidos.custo
            || ValorDaCelula(q.value(2)) != l.lidos.precomin || ValorDaCelula(q.value(3)) != l.lidos.precoatac
            || ValorDaCelula(q.value(4)) != l.lidos.valcmp)
            r << l.cditem;
    }
    return r;
}

ResultadoDaFormacao FormacaoDePrecos::Gravar(const QList<LinhaDaFormacao> &linhas, const OpcoesDaFormacao &o,
                                             bool sobrescrever)
{
    ResultadoDaFormacao r;
    Transaction t(m_session);
    // The comparison must come before the first write, otherwise the save's own updates would look
    // like changes from elsewhere.
    const QList<int> alterados = AlteradosDesdeACarga(linhas, o.cidades);
    for (const LinhaDaFormacao &l : linhas) {
        // Without `sobrescrever` the changed products are skipped and reported in `mantidos`, and
        // the rest are still saved.
        if (!sobrescrever && alterados.contains(l.cditem)) {
            r.mantidos << l.cditem;
            continue;
        }
        try {
            gravarLinha(l, o);
        } catch (const Error &e) {
            // Rethrowing leaves the loop before the commit, so one refused line stops the whole
            // batch. The message is inserted last, so a percent sequence inside it is not taken
            // for a placeholder.
            throw Error(u"A formação do produto %1 não foi gravada: %2\nNenhum produto foi alterado."_s.arg(l.cditem).arg(
                            e.message()),
                        e.detail());
        }
        ++r.gravados;
    }
    t.commit();
    return r;
}

void FormacaoDePrecos::gravarLinha(const LinhaDaFormacao &l, const OpcoesDaFormacao &o)
{
    const Dialect &d = m_session.dialect();
    // The costs are calculated again from the line's current values and the chosen mode, so what
    // is written does not depend on Postar having run.
    const TFormaPrecoResultado c = l.Calculo(o.modo);
    const QDateTime agora = m_relogio.now();
    auto V = [](Currency x) { return x.toVariant(); };

    // The formation record.
    const Currency compra = maiorQueZeroOu(l.valcmp, Currency::fromInt(1));
    // Each figure falls back to the one before it: purchase 8, cost 0, price 12 and minimum 0 are
    // recorded as 8, 8, 12 and 12. With nothing filled in, all four become 1.
    const Currency custoAnt = maiorQueZeroOu(l.custo, compra);
    const Currency precoF = maiorQueZeroOu(l.preco, custoAnt);
    const Currency minF = maiorQueZeroOu(l.precomin, precoF);
    // Measured against the calculated price, not the typed one: a minimum of 90 on a calculated
    // 120 gives (1 - 0.75) * 100 = 25.
    const Currency perMin = ((Exato::inteiro(1) - Exato::de(l.precomin) / Exato::de(c.PrecoCalculado)) * Cem).paraCurrency();
    // The next load takes its percentages from this record, as the one with the highest AUTOCOD.
    // NPRECOATAC receives the line's wholesale price and PRECOATAC the one the product had at the
    // load. DATA and DIFVLIQ are written in the statement itself and have no bound value.
    m_session.command(
        u"INSERT INTO T_FORMACAO (CDEMP, CODIBGE, DATA, CDITEM, CUSTOANT, COMPRA, ICMSENT, PISCOF, CUSTOLIQ, ST, SUFRAMA, "
        "FRETE, IPI, TOTACR, CUSTOFIXO, DIFVLIQ, CUSTOTOTAL, MARGEM, PRECO, MIN, PERMIN, PRECOANTERIOR, ICMSNOTIF, "
        "EMPITEM, NPRECOATAC, PRECOATAC) VALUES (?, ?, %1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)"_s.arg(d.now()),
        {o.empresaLogada, o.cidades.ibgeEmpLog, l.cditem, V(custoAnt), V(compra), V(l.icmsent_p), V(l.piscof_p),
         V(c.CustoLiq), V(l.subtrib_p), V(l.suframa), V(l.frete_p), V(l.percipi), V(c.CustoCompra), V(l.custofix_p),
         V(c.CustoTotal), V(l.margem), V(precoF), V(minF), V(perMin), V(l.npreco), V(l.notifica_p), l.cdemp,
         V(l.precoatac), V(l.nprecoatac)});

    // Only a supplier's code names the invoice: with the supplier field blank
    // or holding a word, no invoice is marked formed and the prices still go.
    bool fornecedorNumerico = false;
    const int codfor = o.fornecedor.trimmed().toInt(&fornecedorNumerico);
    if (!o.notaFiscal.trimmed().isEmpty() && fornecedorNumerico)
        m_session.command(u"UPDATE T_PDC SET JAFORM = 'S' WHERE CDEMP = ? AND CODFOR = ? AND NRNFC = ?"_s,
                          {o.empresaLogada, codfor, o.notaFiscal.trimmed()});

    // The prices, each falling back to the one decided before it.
    const Currency valcmp = maiorQueZeroOu(l.valcmp, Currency::fromInt(1));
    // The `custo` and `venda` options choose between the new figure and the product's current one.
    // With a calculated cost of 50 and a current cost of 45, the option off keeps 45; a calculated
    // cost of 0 takes the purchase value whatever the option.
    const Currency custo = c.CustoCompra > Currency() ? (o.custo ? c.CustoCompra : l.ncusto) : valcmp;
    const Currency preco = l.preco > Currency() ? (o.venda ? l.preco : l.npreco) : custo;
    const Currency precomin = maiorQueZeroOu(l.precomin, preco);
    QString sets = u"PERCIPI = ?, VALCMP = ?, PRECOMIN = ?, PRECO = ?, CUSTO = ?"_s;
    QVariantList v{V(l.percipi), V(valcmp), V(precomin), V(preco), V(custo)};
    // The column and its value are added together or not at all, since `sets` and `v` must stay in
    // step.
    if (o.margem) {
        sets += u", MARGEM = ?"_s;
        v << V(l.margem);
    }
    sets += u", CUSANT_V = ?, ICMSENT_P = ?, PISCOF_P = ?, CUSLIQ_T = ?, SUBTRIB_P = ?, NOTIFICA_P = ?, FRETE_P = ?, "
            "ACRES_T = ?, CUSTO_T = ?, VLRANT_V = ?, PERCIPIPA_P = ?, VLRPARA_V = ?, VLRMINPA_V = ?, PERCMINPA_P = ?, "
            "CUSTOFIX_P = ?, CUSTOPER = ?, LUCROREAL = ?, TRIBFED = ?, CUSTLQ = ?, OLDCUSTO = ?, SUFRAMA = ?, "
            "PRECOATAC = ?, DTALTERACAO = ?"_s;
    // Same order as the columns just added. CUSTOFIX_P and CUSTOPER both receive the line's fixed
    // cost, so that value appears twice in a row.
    v << V(l.custo) << V(l.icmsent_p) << V(l.piscof_p) << V(l.cusliq_t) << V(l.subtrib_p) << V(l.notifica_p)
      << V(l.frete_p) << V(c.CustoCompra) << V(c.CustoTotal) << V(l.valorAnt) << V(l.percipipa_p) << V(c.PrecoPrazo)
      << V(l.vlrminpa_v) << V(l.percminpa_p) << V(l.custofix_p) << V(l.custofix_p) << V(l.lucroReal) << V(l.tribfed)
      << V(c.CustoLiq) << V(l.ncusto) << V(l.suframa) << V(l.precoatac) << procedures::sql::bind(agora);
    int alteradas = 0;
    // The key values go after those of SET, and their order differs between the two statements:
    // product then company for T_ITENS, company then product then city for T_CUSTOCID.
    if (o.cidades.cidadeDaMatriz())
        alteradas = m_session.command(u"UPDATE T_ITENS SET %1, UPDATEDAT = %2 WHERE CDITEM = ? AND CDEMP = ?"_s.arg(
                                          sets, d.now()),
                                      v << l.cditem << l.cdemp);
    else
        alteradas = m_session.command(u"UPDATE T_CUSTOCID SET %1 WHERE EMPITEM = ? AND CDITEM = ? AND CODIBGE = ?"_s.arg(
                                          sets),
                                      v << l.cdemp << l.cditem << o.cidades.ibgeEmpLog);
    // No row updated is an error in both cases; `existia` only picks the message, telling a city
    // row that was never registered from one that vanished after the load.
    if (alteradas == 0 && !l.lidos.existia)
        throw Error(u"o produto não tem registro de preços desta cidade; cadastre os preços da cidade no produto ou "
                    "tire-o da lista."_s);
    if (alteradas == 0)
        throw Error(u"o produto não tem mais o registro de preços desta cidade ou empresa."_s);
    // The tax code and the package quantity belong to the product itself, so T_ITENS is updated
    // even when the prices went to the city's row.
    m_session.command(u"UPDATE T_ITENS SET UPDATEDAT = %1, CODCST = ?, QTEMBITEM = ? WHERE CDITEM = ? AND CDEMP = ?"_s.arg(
                          d.now()),
                      {l.codcst, V(l.qtembitem), l.cditem, l.cdemp});

    // History is recorded only when one of the five figures differs from what the product held in
    // T_ITENS at the load; saving an untouched line adds none.
    if (l.preco != l.npreco || c.CustoCompra != l.ncusto || l.precomin != l.nprecomin || l.valcmp != l.nvalcmp
        || l.precoatac != l.nprecoatac) {
        procedures::Parameters h;
        h("cdemp", o.empresaLogada)("cditem", l.cditem)("oldprc", V(l.npreco))("newprc", V(l.preco))(
            "oldprcmin", V(l.nprecomin))("newprcmin", V(l.precomin))("oldvalcmp", V(l.nvalcmp))("newvalcmp", V(l.valcmp))(
            "oldprecoatac", V(l.nprecoatac))("newprecoatac", V(l.precoatac))("oldcusto", V(l.ncusto))(
            "newcusto", V(c.CustoCompra))("datalt", agora)("USUARIO", o.usuario.trimmed())(
            "cdibge", QString::number(o.cidades.ibgeEmpLog))("empitem", l.cdemp);
        GravarAlteracaoDePrecos(m_session, h);
    }
    // Runs for each saved line, changed or not, with the old and new purchase value and cost; it
    // comes last, after the new prices are written.
    AlterarPrecoDoProdAcab(m_session, l.cditem, l.cdemp, l.nvalcmp, l.ncusto, l.valcmp, c.CustoCompra, m_relogio);
}

} // namespace vx::stock
