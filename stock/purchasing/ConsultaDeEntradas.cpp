/*
 * Reads purchase notes from T_PDC and their lines from T_ITPDC for a filtered query, a detailed
 * view of one note, a note selector and product lists, and writes back a few corrected header
 * values. ConsultarEntradas yields notes whose keys ItensDoEspelho and ParcelasDoEspelho use to
 * fetch lines and instalments. Filters are built as SQL fragments with a parallel list of bound
 * values, and the two must grow in the same order. Results are copied by column position, so a
 * change to a SELECT must be matched in the code that reads it.
 */
#include "stock/purchasing/ConsultaDeEntradas.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Digitados.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"

#include <QSqlQuery>

#include <iterator>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

// The discount as a percentage of the two product totals together: 50 on 800 + 200 is 5. A zero
// base is treated as 1, which avoids the division by zero.
double NotaConsultada::perDesc() const
{
    const Currency base = totpro + totalprosub;
    return base.isZero() ? vldesc.toDouble() * 100 : vldesc.toDouble() * 100 / base.toDouble();
}

double NotaConsultada::perFrete() const
{
    // Freight type C counts as no freight at all, and a zero note total yields 0 rather than a
    // division by zero. Otherwise freight of 30 on a note of 600 gives 5.
    if (tpfre.trimmed() == u"C" || totnf.isZero())
        return 0;
    return vlfre.toDouble() * 100 / totnf.toDouble();
}

// Measured against totalprosub alone, not the whole note: 18 on 120 gives 15. A zero base is
// treated as 1, as in perDesc.
double NotaConsultada::perSub() const
{
    return totalprosub.isZero() ? substrib.toDouble() * 100 : substrib.toDouble() * 100 / totalprosub.toDouble();
}

namespace {

// The WHERE clause in pieces, with the values for its placeholders in the same order. The first
// condition has no placeholder, so the value list starts empty and the clause is never empty.
struct Condicoes
{
    QStringList onde{u"p.StaReq = 'E'"_s};
    QVariantList valores;
};

// A blank filter adds no condition. The fragments name the note table by the alias p, which both
// statements of ConsultarEntradas must therefore keep.
Condicoes condicoes(const Session &s, const FiltroDaConsultaDeEntradas &f)
{
    Condicoes c;
    if (!f.empresa.trimmed().isEmpty()) {
        c.onde << (f.pelaEmpresaQueDeuEntrada ? u"p.cdemp = ?"_s : u"p.empfat = ?"_s);
        c.valores << CodigoDigitado(f.empresa, u"empresa"_s);
    }
    if (!f.cditem.trimmed().isEmpty()) {
        // EXISTS, not a join, so that a note holding the product on several lines is not repeated
        // and its total not added again.
        c.onde << u"EXISTS (SELECT 1 FROM T_ITPDC l WHERE l.NRREQ = p.NrReq AND l.EMPREC = p.cdemp AND l.CDITEM = ?)"_s;
        c.valores << CodigoDigitado(f.cditem, u"produto"_s);
    }
    if (!f.nota.trimmed().isEmpty()) {
        c.onde << u"p.nrNFC LIKE ? ESCAPE '\\'"_s;
        c.valores << LikeContendo(f.nota);
    }
    if (!f.cfop.trimmed().isEmpty()) {
        c.onde << u"p.CFOP LIKE ? ESCAPE '\\'"_s;
        c.valores << LikeContendo(f.cfop);
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        // A supplier is identified by the company of its register together with its code, so one
        // condition takes two values, company first.
        c.onde << u"p.empfor = ? AND p.CodFor = ?"_s;
        c.valores << f.empresaCadastro << CodigoDigitado(f.fornecedor, u"fornecedor"_s);
    }
    const QString coluna = f.por == FiltroDaConsultaDeEntradas::Por::Emissao   ? u"p.prvFat"_s
                           : f.por == FiltroDaConsultaDeEntradas::Por::Chegada ? u"p.Dtche"_s
                                                                               : u"p.DtSta"_s;
    // Both ends are inclusive and either may be missing. The range runs from 00:00:00 of the first
    // day to 23:59:59 of the last, so a note stamped at 15:30 on the final day is still found.
    if (f.de) {
        c.onde << colunaDeData(s, coluna) + u" >= ?"_s;
        c.valores << valorDeData(s, QDateTime(*f.de, QTime(0, 0)));
    }
    if (f.ate) {
        c.onde << colunaDeData(s, coluna) + u" <= ?"_s;
        c.valores << valorDeData(s, QDateTime(*f.ate, QTime(23, 59, 59)));
    }
    return c;
}

} // namespace

ResultadoDaConsultaDeEntradas ConsultarEntradas(Session &s, const FiltroDaConsultaDeEntradas &f)
{
    const Condicoes c = condicoes(s, f);
    const QString onde = c.onde.join(u" AND "_s);
    QString ordem;
    // The sort text comes from fixed strings, not from what the user typed. An order added to the
    // enum needs its own case here, or the statement would end in a bare ORDER BY.
    switch (f.ordem) {
    case FiltroDaConsultaDeEntradas::Ordem::Fornecedor:
        ordem = u"fo.defor, p.nrNFC DESC"_s;
        break;
    case FiltroDaConsultaDeEntradas::Ordem::Emissao:
        ordem = u"p.prvFat, p.nrNFC"_s;
        break;
    case FiltroDaConsultaDeEntradas::Ordem::Chegada:
        ordem = u"p.Dtche, p.nrNFC"_s;
        break;
    }
    // The carrier's code alone names it: it may be registered by another
    // store than the one that registered the supplier.
    QSqlQuery q = s.exec(
        u"SELECT p.NrReq, p.cdemp, p.emprec, p.empent, p.empfat, p.empfor, p.pedcmp, p.CodFor, p.nrNFC, p.CFOP, "
        "p.tpfre, p.confre, p.UsuSta, p.StaReq, fo.defor, tr.defor, COALESCE(p.MatUsoCons, 'N'), p.prvFat, p.Dtche, "
        "p.totpro, p.TotalProSub, p.totnf, p.vlDesc, p.vlIcms, p.vlFre, p.piscofins, p.impRenda, p.contSocial, "
        "p.substrib, p.despesas, p.despesas2, p.suframa, p.icmsNtf, p.custoop, p.AdicDesc, p.baseCalc, p.BCOutras, "
        "p.Aliq FROM T_PDC p LEFT JOIN T_FOR fo ON fo.cdfor = p.CodFor AND fo.cdemp = p.empfor "
        "LEFT JOIN T_FOR tr ON tr.cdfor = p.CodTrs WHERE "_s +
            onde + u" ORDER BY "_s + ordem,
        c.valores);
    ResultadoDaConsultaDeEntradas r;
    while (q.next()) {
        NotaConsultada n;
        // A running index over the 38 columns: 0 to 16 are numbers and texts, 17 and 18 the dates,
        // 19 to 37 the amounts. The lambdas advance it as they read, so the assignments below must
        // stay in the order of the SELECT list.
        int i = 0;
        const auto inteiroEm = [&] { return q.value(i++).toInt(); };
        const auto textoEm = [&] { return q.value(i++).toString(); };
        const auto dinheiroEm = [&] { return sql::money(q.value(i++)); };
        n.nrreq = inteiroEm();
        n.cdemp = inteiroEm();
        n.emprec = inteiroEm();
        n.empent = inteiroEm();
        n.empfat = inteiroEm();
        n.empfor = inteiroEm();
        n.pedcmp = inteiroEm();
        n.codfor = inteiroEm();
        n.nrnfc = textoEm().trimmed();
        n.cfop = textoEm().trimmed();
        n.tpfre = textoEm().trimmed();
        n.confre = textoEm().trimmed();
        n.ususta = textoEm().trimmed();
        n.stareq = textoEm().trimmed();
        n.defor = textoEm().trimmed();
        n.transp = textoEm().trimmed();
        n.matusocons = textoEm().trimmed();
        n.emissao = sql::dateTime(q.value(i++));
        n.chegada = sql::dateTime(q.value(i++));
        // The braced list is visited in order, pairing these 19 members with the last 19 columns.
        for (Currency *v : {&n.totpro, &n.totalprosub, &n.totnf, &n.vldesc, &n.vlicms, &n.vlfre, &n.piscofins,
                            &n.imprenda, &n.contsocial, &n.substrib, &n.despesas, &n.despesas2, &n.suframa, &n.icmsntf,
                            &n.custoop, &n.adicdesc, &n.basecalc, &n.bcoutras, &n.aliq})
            *v = dinheiroEm();
        // A null or zero emprec takes the note's own company; ItensDoEspelho looks the lines up by
        // it and would find none under company 0.
        if (n.emprec == 0)
            n.emprec = n.cdemp;
        r.total += n.totnf;
        r.notas << n;
    }
    // Ends the first result before the next statement runs on the session. That one reuses the
    // same conditions and values, so its sum covers the notes matched above. A line with QTATE 0,
    // QTSOL 10, no CUSTO and an average cost of 2,50 adds 25.
    q.finish();
    // The lines of every listed note at their cost (the product's average
    // cost where the line has none), in one statement.
    r.custoTotal = sql::money(s.scalar(
        u"SELECT SUM(CASE WHEN COALESCE(l.QTATE, 0) <> 0 THEN l.QTATE ELSE COALESCE(l.QTSOL, 0) END * "
        "COALESCE(l.CUSTO, i.CUSTOMD, 0)) FROM T_ITPDC l JOIN T_PDC p ON p.NrReq = l.NRREQ AND p.cdemp = l.EMPREC "
        "LEFT JOIN T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = COALESCE(l.EMPITEM, 1) WHERE "_s +
            onde,
        c.valores));
    return r;
}

// Reads the note's lines in REGISTRO order, each with the earlier balance found in T_MOVEST. Four
// of the bound values belong to the subquery in the SELECT list and so come before nrreq and
// emprec, which pick the lines. A null EMPITEM is taken as company 1, and a line whose product is
// not found is still listed, with its description empty.
QList<ItemDoEspelho> ItensDoEspelho(Session &s, const NotaConsultada &n)
{
    bool numerica = false;
    // A note number with letters or other signs does not convert. Null is then bound, and since no
    // NUMDOC equals null in SQL, no movement matches, while the lines themselves are still
    // returned.
    const qint64 numdoc = n.nrnfc.toLongLong(&numerica);
    // The balance the note's own entry found: suppliers number their
    // invoices each on their own, and transfers and counts use numbers of
    // their own too, so the number alone may name another document's
    // movement. A movement that does not name its supplier or company still
    // counts.
    QSqlQuery q = s.exec(
        u"SELECT l.CDITEM, i.DEITEM, i.UNDVEN, l.VALCMP, l.IPI, COALESCE(l.CUSTO, i.CUSTOMD), l.MARGEM, l.VENDA, "
        "CASE WHEN COALESCE(l.QTATE, 0) <> 0 THEN l.QTATE ELSE l.QTSOL END, "
        "(SELECT MAX(m.SALDOANT) FROM T_MOVEST m WHERE m.NUMDOC = ? AND m.CDITEM = l.CDITEM AND m.ST = 'E' AND "
        "m.ESPECIE = 'C' AND (m.CLIFOR = ? OR m.CLIFOR IS NULL) AND (m.EMPFOR = ? OR m.EMPFOR IS NULL) AND "
        "(m.EMPMOV = ? OR m.EMPMOV IS NULL)), "
        "l.OLDVALCMP, l.VALCMP * COALESCE(l.ALIQNF, 0) / 100, l.VALCMP * COALESCE(l.DESC_PISCONF, 0) / 100, l.vDesc, "
        "l.VLRSUBST, l.VLRFRETE, l.VLRSUFR, l.VLRNTF, l.VLRCSTOPER, l.TRIBFED, l.VLRICMVND, l.CREDICMS, l.CREDFRETE "
        "FROM T_ITPDC l LEFT JOIN T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = COALESCE(l.EMPITEM, 1) "
        "WHERE l.NRREQ = ? AND l.EMPREC = ? ORDER BY l.REGISTRO"_s,
        {numerica ? QVariant(numdoc) : QVariant(), n.codfor, n.empfor, n.cdemp, n.nrreq, n.emprec});
    QList<ItemDoEspelho> r;
    while (q.next()) {
        ItemDoEspelho it;
        it.cditem = q.value(0).toInt();
        it.deitem = q.value(1).toString().trimmed();
        it.undven = q.value(2).toString().trimmed();
        it.valcmp = sql::money(q.value(3));
        it.ipi = sql::money(q.value(4));
        it.custo = sql::money(q.value(5));
        it.margem = sql::money(q.value(6));
        it.venda = sql::money(q.value(7));
        it.qtSol = sql::money(q.value(8));
        it.saldoAnt = sql::money(q.value(9));
        // Targets for columns 10 to 22, in SELECT order. A column added among them needs its
        // member at the same place here, or the later amounts would land in the wrong fields.
        Currency *const valores[] = {&it.oldvalcmp, &it.dscicms,    &it.dscpiscof, &it.vdesc,   &it.vlrsubst,
                                     &it.vlrfrete,  &it.vlrsufr,    &it.vlrntf,    &it.vlrcstoper, &it.tribfed,
                                     &it.vlricmvnd, &it.credicms,   &it.credfrete};
        for (int k = 0; k < int(std::size(valores)); ++k)
            *valores[k] = sql::money(q.value(10 + k));
        r << it;
    }
    return r;
}

// Profit after the line's costs and credits, as a percentage of the gross margin. With venda 100,
// custo 60, costs of 5, 4 and 6 and credits of 2 and 1, what remains is 28; over a gross margin of
// 40 that is 70. When venda equals custo there is no base to divide by, so nothing is returned
// instead of a zero.
std::optional<Currency> ItemDoEspelho::lucroReal() const
{
    const Currency margemBruta = venda - custo;
    if (margemBruta.isZero())
        return std::nullopt;
    return ((venda - vlrcstoper - tribfed - vlricmvnd + credicms + credfrete - custo) * 100 / margemBruta)
        .roundedHalfAwayFromZero(2);
}

// Instalments are matched by supplier, supplier's register company and note number, here compared
// as text. The company of the instalment itself is returned but not filtered on, so those booked
// under different companies appear together.
QList<ParcelaDoEspelho> ParcelasDoEspelho(Session &s, const NotaConsultada &n)
{
    QSqlQuery q = s.exec(u"SELECT AUTOCOD, CDEMP, VENTIT, VALTIT FROM T_PAG WHERE CDFOR = ? AND NUMNF = ? AND EMPFOR = ? "
                         "ORDER BY VENTIT, AUTOCOD"_s,
                         {n.codfor, n.nrnfc, n.empfor});
    QList<ParcelaDoEspelho> r;
    while (q.next())
        r << ParcelaDoEspelho{q.value(0).toInt(), q.value(1).toInt(), sql::dateTime(q.value(2)).date(),
                              sql::money(q.value(3))};
    return r;
}

// Builds its own conditions instead of using those of ConsultarEntradas: the company is required,
// and note and freight numbers must match exactly rather than in part.
QList<NotaDoSeletor> ListarNotasDoSeletor(Session &s, const FiltroDoSeletorDeNotas &f)
{
    // The first condition already has a placeholder, so the value list starts with the company;
    // each later value is added right after its condition.
    QStringList onde{u"p.empfat = ?"_s};
    QVariantList v{f.empresa};
    // Pre-received notes are asked for by "PR"; every other choice lists the
    // entered ones.
    if (f.st == u"PR")
        onde << u"p.StaReq = 'A' AND COALESCE(TRIM(p.nrNFC), '') <> ''"_s;
    else if (f.st == u"NF")
        onde << u"p.StaReq = 'E' AND COALESCE(TRIM(p.nrNFC), '') <> ''"_s;
    else
        onde << u"p.StaReq = 'E'"_s;
    // Without jaFormado, notes whose jaform is filled are left out; null and blanks both count as
    // not filled. With it, both kinds are listed.
    if (!f.jaFormado)
        onde << u"COALESCE(TRIM(p.jaform), '') = ''"_s;
    if (!f.fornecedor.trimmed().isEmpty()) {
        onde << u"p.CodFor = ?"_s;
        v << CodigoDigitado(f.fornecedor, u"fornecedor"_s);
    }
    if (!f.conhecimento.trimmed().isEmpty()) {
        onde << u"p.confre = ?"_s;
        v << f.conhecimento.trimmed();
    }
    if (!f.nf.trimmed().isEmpty()) {
        onde << u"p.nrNFC = ?"_s;
        v << f.nf.trimmed();
    }
    // Dates are compared with DtSta, whatever the chosen order, and include the whole of both end
    // days.
    if (f.de) {
        onde << colunaDeData(s, u"p.DtSta"_s) + u" >= ?"_s;
        v << valorDeData(s, QDateTime(*f.de, QTime(0, 0)));
    }
    if (f.ate) {
        onde << colunaDeData(s, u"p.DtSta"_s) + u" <= ?"_s;
        v << valorDeData(s, QDateTime(*f.ate, QTime(23, 59, 59)));
    }
    // Emissao sorts by DtSta, the column the date filter uses, and Cliente by the supplier's name.
    // Any other choice falls to the note number, and all three run in descending order.
    const QString ordem = f.ordem == FiltroDoSeletorDeNotas::Ordem::Emissao   ? u"p.DtSta DESC, fo.defor DESC"_s
                          : f.ordem == FiltroDoSeletorDeNotas::Ordem::Cliente ? u"fo.defor DESC, p.prvFat DESC"_s
                                                                              : u"p.nrNFC DESC"_s;
    QSqlQuery q = s.exec(u"SELECT p.NrReq, p.cdemp, p.emprec, p.empent, p.CodFor, p.pedcmp, p.StaReq, p.nrNFC, fo.defor, "
                         "p.confre, p.obscmp, p.UsuSta, p.jaform, p.DtSta, p.Dtche, p.prvFat, p.totnf, p.totpro "
                         "FROM T_PDC p LEFT JOIN T_FOR fo ON fo.cdfor = p.CodFor AND fo.cdemp = p.empfor WHERE "_s +
                             onde.join(u" AND "_s) + u" ORDER BY "_s + ordem,
                         v);
    QList<NotaDoSeletor> r;
    while (q.next()) {
        NotaDoSeletor n;
        n.nrreq = q.value(0).toInt();
        n.cdemp = q.value(1).toInt();
        // A null emprec falls back to cdemp, so the entry carries a company under which its lines
        // can be looked up.
        n.emprec = q.value(2).isNull() ? n.cdemp : q.value(2).toInt();
        n.empent = q.value(3).toInt();
        n.codfor = q.value(4).toInt();
        n.pedcmp = q.value(5).toInt();
        n.stareq = q.value(6).toString().trimmed();
        n.nrnfc = q.value(7).toString().trimmed();
        n.defor = q.value(8).toString().trimmed();
        n.confre = q.value(9).toString().trimmed();
        n.obscmp = q.value(10).toString().trimmed();
        n.ususta = q.value(11).toString().trimmed();
        n.jaform = q.value(12).toString().trimmed();
        n.dtsta = sql::dateTime(q.value(13));
        n.dtche = sql::dateTime(q.value(14));
        n.prvfat = sql::dateTime(q.value(15));
        n.totnf = sql::money(q.value(16));
        n.totpro = sql::money(q.value(17));
        r << n;
    }
    return r;
}

// The left join keeps a line whose product is not registered, with empty description, unit and
// brand. QTSOL is taken as it stands, without the preference for QTATE that ItensDoEspelho has.
QList<ItemDaNotaDeEntrada> ItensDaNotaDeEntrada(Session &s, int nrreq, int emprec)
{
    QSqlQuery q = s.exec(u"SELECT l.CDITEM, i.DEITEM, i.UNDVEN, i.MRCITEM, l.QTSOL, l.VALCMP FROM T_ITPDC l LEFT JOIN "
                         "T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = COALESCE(l.EMPITEM, 1) WHERE l.NRREQ = ? AND "
                         "l.EMPREC = ? ORDER BY l.REGISTRO"_s,
                         {nrreq, emprec});
    QList<ItemDaNotaDeEntrada> r;
    while (q.next())
        r << ItemDaNotaDeEntrada{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                 q.value(3).toString().trimmed(), sql::money(q.value(4)), sql::money(q.value(5))};
    return r;
}

// Stricter than ItensDaNotaDeEntrada: the inner join drops lines without a registered product, and
// the product must have a VALCMP above zero and an ATIVOSN of S or blank. The balance adds up all
// T_SALDOIT rows of the product, and a product on two lines of the note appears twice.
QList<ProdutoDaNotaParaTransferir> ProdutosDaNotaParaTransferir(Session &s, int nrreq, int emprec)
{
    QSqlQuery q = s.exec(u"SELECT i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.MRCITEM, l.QTSOL, i.CUSTO, (SELECT SUM(sd.SALDO) "
                         "FROM T_SALDOIT sd WHERE sd.CDITEM = i.CDITEM AND sd.EMPITEM = i.CDEMP) FROM T_ITPDC l JOIN "
                         "T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = COALESCE(l.EMPITEM, 1) WHERE l.NRREQ = ? AND "
                         "l.EMPREC = ? AND i.VALCMP > 0 AND COALESCE(TRIM(i.ATIVOSN), '') IN ('S', '') ORDER BY "
                         "l.REGISTRO"_s,
                         {nrreq, emprec});
    QList<ProdutoDaNotaParaTransferir> r;
    while (q.next())
        r << ProdutoDaNotaParaTransferir{q.value(0).toInt(),
                                         q.value(1).toInt(),
                                         q.value(2).toString().trimmed(),
                                         q.value(3).toString().trimmed(),
                                         q.value(4).toString().trimmed(),
                                         sql::money(q.value(5)),
                                         sql::money(q.value(6)),
                                         sql::money(q.value(7))};
    return r;
}

// Overwrites all five columns at once, so `n` must carry the current value of those that were not
// corrected. An invalid arrival date is stored as null. The row is found by NrReq and cdemp, not
// by emprec, which the line queries use.
void CorrigirValoresDaNota(Session &s, const NotaConsultada &n)
{
    s.command(u"UPDATE T_PDC SET Dtche = ?, BCOutras = ?, baseCalc = ?, CFOP = ?, Aliq = ? WHERE NrReq = ? AND "
              "cdemp = ?"_s,
              {n.chegada.isValid() ? sql::bind(n.chegada) : QVariant(), sql::bind(QVariant::fromValue(n.bcoutras)),
               sql::bind(QVariant::fromValue(n.basecalc)), sql::fit(u"T_PDC"_s, u"CFOP"_s, n.cfop),
               sql::bind(QVariant::fromValue(n.aliq)), n.nrreq, n.cdemp});
}

} // namespace vx::stock
