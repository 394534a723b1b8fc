/*
 * Turns a filter into SQL over t_nfs and reads the invoices it finds page by page, singly or as
 * totals, then prints them or changes their state. One builder writes the conditions together with
 * their bound values, and the listing and the totals both use its result, so the two describe the
 * same set. Every row read takes a single column list and a single positional decoder, which have
 * to change together. Cancelling and reactivating each run in one transaction that rereads the
 * invoice before writing, while typed authorisation data is written by a single UPDATE that
 * compares the row with what was read earlier.
 */
#include "sales/reports/NotasEmitidas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/CheckDigits.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QSqlRecord>
#include "sales/reports/MargemDaNota.h"
#include "sales/reports/PeriodoDaConsulta.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::notas {

namespace {

// The sort keys are written as the schema's index of the list writes them,
// so the first page of the whole register is read in the index's order.
const QString Colunas =
    u"n.autocod, n.cdemp, n.numnf, n.nrven, n.empven, n.cdcli, n.empcli, n.cdtrs, n.cdfpg, n.serie, n.modelo, n.tiponf, "
    "n.cfop, n.st, n.env, n.nrrecibo, n.nrprotocol, n.idnota, n.cpfnfc, n.cdusu, n.usucanc, n.motivocanc, n.numof, "
    "n.obsnota, n.xml, c.decli, c.cnpj_cpfcli, n.emis, n.dtenvio, n.dtcanc, n.vlnf, n.vlpro, n.vldes, n.base, n.icms, "
    "(SELECT MAX(v.status_v) FROM t_vendas v WHERE v.nrven_v = n.nrven AND v.cdemp_v = n.empven), n.peso, "
    "(SELECT fp.defpg FROM t_fpgto fp WHERE fp.cdfpg = n.cdfpg), %2 AS margem, COALESCE(n.emis, %1) AS ord_emis, COALESCE(n.numnf, 0) AS ord_numnf, "
    "COALESCE(n.modelo, '') AS ord_modelo, COALESCE(n.serie, '') AS ord_serie"_s.arg(
        u"'1900-01-01 00:00:00'"_s, SqlDaMargemDaNota(u"i.codnf = n.autocod AND i.cdemp = n.cdemp"_s));

// The sale's status, the payment's description and the margin are read for the rows
// shown only, so a page of a large register does not join every row.
const QString Juncao = u" FROM t_nfs n LEFT JOIN t_cli c ON c.cdcli = n.cdcli"_s;

// Copies the query's current row in column order, the shape NotaDaLinha decodes. The query must
// already stand on a row, so call it only after next() has returned true.
QVariantList linhaDe(const QSqlQuery &q)
{
    QVariantList l;
    const int n = q.record().count();
    for (int i = 0; i < n; ++i)
        l << q.value(i);
    return l;
}

// Adds the condition and its value together, which keeps the n-th "?" paired with the n-th value.
// An unset option adds neither, while a set option of 0 is a real condition and searches for 0.
void igual(QString &where, QVariantList &v, const QString &coluna, const std::optional<int> &valor)
{
    if (valor) {
        where += u" AND %1 = ?"_s.arg(coluna);
        v << *valor;
    }
}

// The conditions of the filter, every value bound.
QString condicoes(const FiltroDasNotas &f, QVariantList &v)
{
    // "1 = 1" lets every condition below begin with AND and leaves a valid WHERE when the filter
    // is empty. The conditions may name only t_nfs, as n, and tables opened in their own
    // subselects: the totals statement puts this same text in an inner SELECT where t_cli is not
    // joined.
    QString w = u"1 = 1"_s;
    igual(w, v, u"n.cdemp"_s, f.cdemp);
    // EXISTS rather than a join, here and in the conditions below, so an invoice with several
    // matching receivables, sales or items is still listed and summed once. Bearer 0 also finds
    // receivables whose codpor is NULL.
    if (f.portador) {
        w += u" AND EXISTS (SELECT 1 FROM t_rec r WHERE r.nrven = n.nrven AND r.empven = n.empven AND COALESCE(r.codpor, 0) = ?)"_s;
        v << *f.portador;
    }
    if (!f.usuario.trimmed().isEmpty()) {
        w += u" AND n.cdusu = ?"_s;
        v << f.usuario.trimmed();
    }
    igual(w, v, u"n.cdtrs"_s, f.transportador);
    LimitarPeriodo(w, v, f.peloEnvio ? u"n.dtenvio"_s : u"n.emis"_s, f.ini, f.fin);
    // empcli counts only together with cdcli; given alone it adds nothing. A customer given
    // without its company is searched under company 0. The two values are appended in the order of
    // their placeholders.
    if (f.cdcli) {
        w += u" AND n.empcli = ? AND n.cdcli = ?"_s;
        v << f.empcli.value_or(0) << *f.cdcli;
    }
    igual(w, v, u"n.nrven"_s, f.pedido);
    igual(w, v, u"n.numnf"_s, f.numnf);
    if (f.vendedor) {
        w += u" AND EXISTS (SELECT 1 FROM t_vendas sv WHERE sv.nrven_v = n.nrven AND sv.cdemp_v = n.empven AND sv.cdven_v = ?)"_s;
        v << *f.vendedor;
    }
    // "A" is written as "not C", with NULL read as 'A', so an invoice whose status was never
    // filled counts as active. Any text other than C or A leaves both kinds in.
    const QString st = f.status.trimmed().toUpper();
    if (st == u"C")
        w += u" AND n.st = 'C'"_s;
    else if (st == u"A")
        w += u" AND COALESCE(n.st, 'A') <> 'C'"_s;
    // Only NFE and NFC narrow the set, by model. Any other text, "NFI" included, adds no
    // condition.
    const QString tipo = f.tipo.trimmed().toUpper();
    if (tipo == u"NFE")
        w += u" AND n.modelo = '55'"_s;
    else if (tipo == u"NFC")
        w += u" AND n.modelo = '65'"_s;
    if (!f.cfopDoItem.trimmed().isEmpty()) {
        // Compared as a prefix, so a typed "%" or "_" is a character like any other.
        const QString prefixo = f.cfopDoItem.trimmed();
        // The length goes into the SQL as a number and the prefix is bound. Typing "51" gives
        // SUBSTR(cfop, 1, 2) = '51', which finds an item with 5102 but not one with 6102.
        w += u" AND EXISTS (SELECT 1 FROM t_itnfs i WHERE i.codnf = n.autocod AND i.cdemp = n.cdemp AND "
             "SUBSTR(COALESCE(i.cfop, ''), 1, %1) = ?)"_s.arg(prefixo.size());
        v << prefixo;
    }
    // Only the first letter counts, in either case, so a whole word such as "Entrada" works as
    // "E". Other letters add no condition.
    const QString es = f.entradaOuSaida.trimmed().left(1).toUpper();
    if (es == u"S" || es == u"E") {
        w += u" AND EXISTS (SELECT 1 FROM t_cfop cf WHERE cf.cdcfop = n.cfop AND cf.entsai = ?)"_s;
        v << es;
    }
    igual(w, v, u"n.cdfpg"_s, f.cdfpg);
    if (f.cditem) {
        w += u" AND EXISTS (SELECT 1 FROM t_itnfs i WHERE i.codnf = n.autocod AND i.cdemp = n.cdemp AND i.cditem = ?)"_s;
        v << *f.cditem;
    }
    if (f.somenteEntregues)
        w += u" AND EXISTS (SELECT 1 FROM t_vendas ev WHERE ev.nrven_v = n.nrven AND ev.cdemp_v = n.empven AND "
             "ev.tpent = 'O')"_s;
    // Both sides are rounded to cents, so smaller fractions do not count as a difference. A sale
    // with no receivables has a NULL sum, and NULL <> value is not true in SQL, so its invoice is
    // not listed here.
    if (f.comDiferencaNoReceber)
        w += u" AND (SELECT ROUND(SUM(r.valtit), 2) FROM t_rec r WHERE r.nrven = n.nrven AND r.empven = n.empven) "
             "<> ROUND(COALESCE(n.vlnf, 0), 2)"_s;
    if (f.foraDoEstado) {
        w += u" AND EXISTS (SELECT 1 FROM t_cli fc WHERE fc.cdcli = n.cdcli AND fc.cdemp = n.empcli AND "
             "COALESCE(fc.estcli, '') <> ?)"_s;
        v << f.estadoDaEmpresa.trimmed();
    }
    // NULL in st or env is read as "not cancelled" and "not sent". Without the COALESCE, the
    // comparison with NULL would drop those invoices from the pending ones.
    if (f.pendentes)
        w += u" AND COALESCE(n.st, '') <> 'C' AND COALESCE(n.env, '') <> 'S'"_s;
    if (f.autocod > 0) {
        w += u" AND n.autocod = ?"_s;
        v << f.autocod;
    }
    return w;
}

} // namespace

// Decodes by position: i runs through the columns in the order Colunas selects them, 9 integers at
// 0 to 8, 18 texts at 9 to 26, 3 dates at 27 to 29, 5 amounts at 30 to 34, then sale status,
// weight, payment and margin at 35 to 38. A column added or moved in Colunas needs the same move
// here, or every later field takes its neighbour's value. The ord_ columns come last and are not
// read.
NotaEmitida NotaDaLinha(const QVariantList &l)
{
    NotaEmitida n;
    int i = 0;
    for (int *c : {&n.autocod, &n.cdemp, &n.numnf, &n.nrven, &n.empven, &n.cdcli, &n.empcli, &n.cdtrs, &n.cdfpg})
        *c = l.value(i++).toInt();
    for (QString *t : {&n.serie, &n.modelo, &n.tipoNf, &n.cfop, &n.st, &n.env, &n.nrRecibo, &n.nrProtocolo, &n.idNota,
                       &n.cpfNfc, &n.cdusu, &n.usucanc, &n.motivocanc, &n.numof, &n.obsnota, &n.xml, &n.decli,
                       &n.cnpjCpfCli})
        *t = l.value(i++).toString();
    for (QDateTime *d : {&n.emis, &n.dtEnvio, &n.dtcanc})
        *d = l.value(i++).toDateTime();
    for (Currency *c : {&n.vlnf, &n.vlpro, &n.vldes, &n.base, &n.icms})
        *c = Currency::fromVariant(l.value(i++));
    n.statusVenda = l.value(i++).toString();
    n.peso = Currency::fromVariant(l.value(i++));
    n.defpg = l.value(i++).toString();
    n.margem = MargemDaNota(l.value(i++));
    return n;
}

// Builds the listing and the totals from one set of conditions. emPrecoDeCusto changes only the
// products sum of the totals, not the rows listed.
ConsultaPaginada ConsultaDasNotas(const FiltroDasNotas &filtro, bool emPrecoDeCusto)
{
    ConsultaPaginada c;
    const QString w = condicoes(filtro, c.valores);
    c.selecao = u"SELECT %1%2 WHERE %3"_s.arg(Colunas, Juncao, w);
    // The ord_ aliases carry a substitute for NULL, because a comparison with NULL is never true
    // in SQL and paging continues by comparing with the last key. The flag on ord_serie makes it
    // descending, and autocod separates rows that are equal in the other four.
    c.ordem = {{u"ord_emis"_s}, {u"ord_numnf"_s}, {u"ord_modelo"_s}, {u"ord_serie"_s, true}, {u"autocod"_s}};
    const QString cancelada = u"COALESCE(n.st, '') = 'C'"_s;
    const QString ativa = u"COALESCE(n.st, '') <> 'C'"_s;
    const QString entrada = u"SUBSTR(COALESCE(n.cfop, ''), 1, 1) IN ('1', '2', '3')"_s;
    // The length of the trimmed document splits the active invoices: 11 digits fall under 12 and
    // go to the first sum, 14 pass 13 and go to the second, and a length of 12 or 13 goes to
    // neither. Through the LEFT JOIN, an invoice whose customer is not found still counts in the
    // other totals.
    const QString documento = u"LENGTH(TRIM(COALESCE(c.cnpj_cpfcli, '')))"_s;
    // With vlpro 100 and vldes 10, the products count 100 at cost and 90 otherwise.
    const QString produtos = emPrecoDeCusto ? u"COALESCE(n.vlpro, 0)"_s : u"COALESCE(n.vlpro, 0) - COALESCE(n.vldes, 0)"_s;
    // Summed by customer first, so only one row a customer meets its document.
    c.totais = u"SELECT SUM(q.qt), SUM(q.todas), SUM(q.entrada), SUM(q.canceladas), SUM(q.produtos), "
               "SUM(CASE WHEN %5 < 12 THEN q.ativas ELSE 0 END), SUM(CASE WHEN %5 > 13 THEN q.ativas ELSE 0 END) "
               "FROM (SELECT n.cdcli, COUNT(*) AS qt, SUM(COALESCE(n.vlnf, 0)) AS todas, "
               "SUM(CASE WHEN %1 THEN COALESCE(n.vlnf, 0) ELSE 0 END) AS entrada, "
               "SUM(CASE WHEN %2 THEN COALESCE(n.vlnf, 0) ELSE 0 END) AS canceladas, "
               "SUM(CASE WHEN %3 THEN %4 ELSE 0 END) AS produtos, "
               "SUM(CASE WHEN %3 THEN COALESCE(n.vlnf, 0) ELSE 0 END) AS ativas FROM t_nfs n WHERE %6 GROUP BY n.cdcli) q "
               "LEFT JOIN t_cli c ON c.cdcli = q.cdcli"_s.arg(entrada, cancelada, ativa, produtos, documento, w);
    // The totals statement holds the conditions once and no other placeholder, so the listing's
    // values serve it unchanged. A "?" added to either statement outside the conditions would need
    // its own value in that statement's list.
    c.valoresDosTotais = c.valores;
    return c;
}

// Follows the key from page to page until a page comes back short. The false passed to
// ConsultaDasNotas has no effect here, since only the totals depend on it. tamanhoDaPagina must be
// positive.
QList<NotaEmitida> LerTodasAsNotas(Session &s, const FiltroDasNotas &filtro, int tamanhoDaPagina)
{
    const ConsultaPaginada c = ConsultaDasNotas(filtro, false);
    QList<NotaEmitida> out;
    QVariantList depois;
    for (;;) {
        const PaginaDaConsulta p = LerPagina(s, c, depois, tamanhoDaPagina);
        for (const QVariantList &l : p.linhas)
            out << NotaDaLinha(l);
        // A short page is the last one. When the set is an exact multiple of the page size, one
        // more, empty page ends the loop: 1000 invoices at 500 a page take three reads. Testing
        // before the next line also means last() is taken only from a page with rows.
        if (p.linhas.size() < tamanhoDaPagina)
            return out;
        depois = c.ChaveDe(p.colunas, p.linhas.last());
    }
}

// Reads the seven sums by their position in the SELECT of ConsultaDasNotas, so the two must keep
// the same order. With no invoice in the set the count arrives as NULL and becomes 0.
TotaisDasNotas TotaisDaLinha(const QVariantList &l)
{
    // Each sum is rounded to cents before it is used, so saida is the exact difference of the
    // rounded figures.
    const auto valor = [&l](int i) { return Currency::fromVariant(l.value(i)).roundedHalfAwayFromZero(2); };
    TotaisDasNotas t;
    t.qtde = l.value(0).toLongLong();
    t.entrada = valor(2);
    t.canceladas = valor(3);
    // The statement has no sum of its own for this figure. It is derived from position 1, the sum
    // of all invoices, and needs entrada and canceladas already assigned above.
    t.saida = valor(1) - t.entrada - t.canceladas;
    t.produtos = valor(4);
    t.basePF = valor(5);
    t.basePJ = valor(6);
    return t;
}

// Selects with the same columns and join as the listing, so NotaDaLinha decodes both alike.
// Returns nothing when no row has this key and company.
std::optional<NotaEmitida> LerNota(Session &s, int autocod, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT %1%2 WHERE n.autocod = ? AND n.cdemp = ?"_s.arg(Colunas, Juncao), {autocod, cdemp});
    std::optional<NotaEmitida> n;
    if (q.next())
        n = NotaDaLinha(linhaDe(q));
    q.finish();
    return n;
}

TotaisDasNotas TotalizarNotas(Session &s, const FiltroDasNotas &filtro, bool emPrecoDeCusto)
{
    return TotaisDaLinha(LerTotais(s, ConsultaDasNotas(filtro, emPrecoDeCusto)));
}

// The period filter applies only when both dates are valid. With one or none, cdemp is ignored
// too, and the list holds every condition that has a description.
QList<QPair<int, QString>> CondicoesDePagamento(Session &s, const QDate &ini, const QDate &fin,
                                                const std::optional<int> &cdemp)
{
    QString w;
    QVariantList v;
    if (ini.isValid() && fin.isValid()) {
        // The parenthesis opened here is closed after the period and company have been added, so
        // both restrict the invoices of the subselect and not the payment conditions themselves.
        w = u" AND f.cdfpg IN (SELECT n.cdfpg FROM t_nfs n WHERE 1 = 1"_s;
        LimitarPeriodo(w, v, u"n.emis"_s, ini, fin);
        igual(w, v, u"n.cdemp"_s, cdemp);
        w += u")"_s;
    } else {
        w = u" AND TRIM(COALESCE(f.defpg, '')) <> ''"_s;
    }
    QSqlQuery q = s.exec(u"SELECT DISTINCT f.cdfpg, f.defpg FROM t_fpgto f WHERE 1 = 1%1 ORDER BY f.defpg, f.cdfpg"_s.arg(w), v);
    QList<QPair<int, QString>> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    q.finish();
    return out;
}

// NULL carriers are left out in the SQL, since toInt() would turn them into a carrier 0.
QList<int> TransportadoresDasNotas(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT DISTINCT cdtrs FROM t_nfs WHERE cdtrs IS NOT NULL ORDER BY cdtrs"_s);
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    q.finish();
    return out;
}

bool ChaveDeAcessoValida(const QString &chave)
{
    // The length is tested first because the check digit below is read at index 43, the 44th
    // character.
    if (chave.size() != 44)
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit would also accept the digits of
    // other scripts.
    for (QChar c : chave)
        if (c < u'0' || c > u'9')
            return false;
    return CheckDigits::modulo11(QStringView(chave).left(43)) == chave.at(43).digitValue();
}

QString DadosDaAutorizacao::Envio() const
{
    return !nrProtocolo.trimmed().isEmpty() && !idNota.trimmed().isEmpty() ? u"S"_s : u"N"_s;
}

void GravarDadosAutorizacao(Session &s, const NotaEmitida &lida, const DadosDaAutorizacao &novos)
{
    // A blank key skips the check, so a key can be cleared; Envio() then gives "N" even when a
    // protocol is filled.
    const QString chave = novos.idNota.trimmed();
    if (!chave.isEmpty() && !ChaveDeAcessoValida(chave))
        throw Error(u"A chave de acesso da nota %1 não é válida: informe os 44 dígitos da chave, conferindo o "
                    "dígito verificador."_s.arg(lida.numnf));
    // The WHERE repeats the five values held in `lida`, so `lida` must be the invoice as it was
    // read, not a copy already edited. COALESCE makes NULL and empty equal, as NotaDaLinha reads
    // NULL as an empty text. The bound values follow the placeholders: five new ones, the key and
    // company, then the five read.
    const int n = s.command(
        u"UPDATE t_nfs SET nrrecibo = ?, nrprotocol = ?, idnota = ?, cpfnfc = ?, env = ? WHERE autocod = ? AND cdemp = ? "
        "AND COALESCE(nrrecibo, '') = COALESCE(?, '') AND COALESCE(nrprotocol, '') = COALESCE(?, '') "
        "AND COALESCE(idnota, '') = COALESCE(?, '') AND COALESCE(cpfnfc, '') = COALESCE(?, '') "
        "AND COALESCE(env, '') = COALESCE(?, '')"_s,
        {novos.nrRecibo.trimmed(), novos.nrProtocolo.trimmed(), chave, novos.cpfNfc.trimmed(), novos.Envio(),
         lida.autocod, lida.cdemp, lida.nrRecibo, lida.nrProtocolo, lida.idNota, lida.cpfNfc, lida.env});
    // No row updated means that a compared value changed or that the invoice is gone; both end in
    // the same message.
    if (n != 1)
        throw Error(u"A nota %1 foi alterada em outro terminal desde a consulta: nada foi gravado. Consulte-a de novo "
                    "e informe os dados outra vez."_s.arg(lida.numnf));
}

namespace {

// Reads the invoice for the cancellation and the reactivation inside the caller's transaction. A
// missing invoice throws before either has written anything.
NotaEmitida notaExistente(Session &s, int autocod, int cdemp)
{
    const std::optional<NotaEmitida> nota = LerNota(s, autocod, cdemp);
    if (!nota)
        throw Error(u"A nota não foi encontrada: consulte as notas de novo."_s);
    return *nota;
}

} // namespace

// Refusals come first, then the invoice row, the sale lines and the titles are updated, and the
// commit makes all of it permanent together. The row's cancellation time comes from the database,
// the time on the titles from `relogio`.
void CancelarNota(Session &s, int autocod, int cdemp, const QString &motivo, const Operador &operador,
                  const Clock &relogio)
{
    if (motivo.trimmed().isEmpty())
        throw Error(u"Para seu maior controle, informe o motivo do cancelamento!"_s);
    Transaction tx(s);
    // Read afresh from the database rather than taken from the screen, so the checks below see the
    // current status and protocol.
    const NotaEmitida nota = notaExistente(s, autocod, cdemp);
    if (nota.Cancelada())
        throw Error(u"A nota %1 já está cancelada."_s.arg(nota.numnf));
    if (!nota.nrProtocolo.trimmed().isEmpty())
        throw Error(u"A nota %1 foi autorizada pela SEFAZ (protocolo %2): cancele-a em \"Cancelamento de Documento "
                    "Fiscal Eletrônico\", que envia o evento de cancelamento e só então a cancela aqui."_s.arg(
                        nota.numnf)
                        .arg(nota.nrProtocolo.trimmed()));
    // usucanc receives operador.usuario, whereas ususta on the titles receives operador.cdusu; the
    // two codes are not interchangeable. The reason is cut to its first 60 characters.
    s.command(u"UPDATE t_nfs SET st = 'C', motivocanc = ?, dtcanc = %1, usucanc = ? WHERE autocod = ? AND cdemp = ?"_s.arg(
                  s.dialect().now()),
              {motivo.left(60), operador.usuario, autocod, cdemp});
    // Each sale line gives back what this invoice's items took of it, never below 0.
    const QString faturada = u"(SELECT COALESCE(SUM(i.qtde), 0) FROM t_itnfs i WHERE i.codnf = ? AND i.cdemp = ? AND "
                             "i.regitsven = t_itsven.registro)"_s;
    // `faturada` sums because several items of one invoice may point to the same sale line. A line
    // with 5 invoiced and 3 on this invoice goes to 2; one with only 2 stops at 0. The fragment
    // has two placeholders and appears twice, and the WHERE has two more, hence the pair autocod,
    // cdemp bound three times.
    s.command(u"UPDATE t_itsven SET qtdeate_iv = CASE WHEN COALESCE(qtdeate_iv, 0) - %1 < 0 THEN 0 ELSE "
              "COALESCE(qtdeate_iv, 0) - %1 END WHERE registro IN (SELECT regitsven FROM t_itnfs WHERE codnf = ? AND "
              "cdemp = ?)"_s.arg(faturada),
              {autocod, cdemp, autocod, cdemp, autocod, cdemp});
    // Titles stay open unless the sale itself was cancelled.
    s.command(u"UPDATE t_rec SET statit = 'C', obstit = ?, dtsta = ?, ususta = ? WHERE statit = 'A' AND numnf = ? AND "
              "empnf = ? AND modnf = ? AND EXISTS (SELECT 1 FROM t_vendas v WHERE v.nrven_v = t_rec.nrven AND "
              "v.cdemp_v = t_rec.empven AND v.nrven_v > 0 AND v.status_v = 'C')"_s,
              {u"Titulo cancelado pelo cancelamento da nota "_s + QString::number(nota.numnf),
               procedures::sql::bind(relogio.now()), operador.cdusu, QString::number(nota.numnf), cdemp, nota.modelo});
    tx.commit();
}

// Undoes the cancellation's effect on titles, sale lines and the invoice row within one
// transaction. Both refusals come before the first write.
void ReativarNota(Session &s, int autocod, int cdemp, const Operador &operador, const Clock &relogio)
{
    Transaction tx(s);
    const NotaEmitida nota = notaExistente(s, autocod, cdemp);
    if (!nota.Cancelada())
        throw Error(u"A nota %1 não está cancelada."_s.arg(nota.numnf));
    if (!nota.nrProtocolo.trimmed().isEmpty())
        throw Error(u"A nota %1 foi cancelada na SEFAZ e não pode ser reativada: emita uma nova nota."_s.arg(nota.numnf));
    s.command(u"UPDATE t_rec SET statit = 'A', dtsta = ?, ususta = ? WHERE codnf = ? AND statit = 'C'"_s,
              {procedures::sql::bind(relogio.now()), operador.cdusu, autocod});
    // The invoice is active again, so its items count as invoiced on the sale
    // lines again; a line is never invoiced beyond what was sold of it, which
    // also gives back exactly what a cancellation that stopped at 0 took.
    const QString devolvida = u"COALESCE(qtdeate_iv, 0) + (SELECT COALESCE(SUM(i.qtde), 0) FROM t_itnfs i WHERE "
                              "i.codnf = ? AND i.cdemp = ? AND i.regitsven = t_itsven.registro)"_s;
    // With 10 sold, 8 already invoiced and 3 on this invoice, the sum of 11 is held at 10. A line
    // whose qtdesol_iv is NULL has no ceiling and takes the full sum. The key and company are
    // bound three times, for the two uses of `devolvida` and the WHERE.
    s.command(u"UPDATE t_itsven SET qtdeate_iv = CASE WHEN qtdesol_iv IS NOT NULL AND %1 > qtdesol_iv THEN qtdesol_iv "
              "ELSE %1 END WHERE registro IN (SELECT regitsven FROM t_itnfs WHERE codnf = ? AND cdemp = ?)"_s.arg(devolvida),
              {autocod, cdemp, autocod, cdemp, autocod, cdemp});
    s.command(u"UPDATE t_nfs SET st = 'A' WHERE autocod = ? AND cdemp = ?"_s, {autocod, cdemp});
    tx.commit();
}

// Prints the invoices in the order given and filters none, so a cancelled one in `notas` is listed
// too, with its st. The count is a ready-made text from the list's size, while the other totals
// name the field they sum.
report::Document RelatorioDasNotasEmitidas(const QList<NotaEmitida> &notas, const QString &empresa,
                                           const QString &periodo, const QDateTime &emissao)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    Impresso imp;
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    imp.cabecalho = {empresa, u"Relatório de Notas Fiscais Emitidas"_s, periodo};
    imp.rotuloDaPagina = u"Página : "_s;
    imp.rotuloDaEmissao = u"Impresso em: "_s;
    // Each column names the field it takes from the row maps built below, so a key renamed in one
    // place must be renamed in the other. The numbers are the start and the width: Nota starts at
    // 17 and takes 14, so Cliente can start at 32. Widening a column means moving those to its
    // right.
    imp.colunas = {{u"Emissão"_s, u"emis"_s, 0, 16, F::Data},     {u"Nota"_s, u"numnf"_s, 17, 14},
                   {u"Cliente"_s, u"decli"_s, 32, 52},           {u"Total"_s, u"vlnf"_s, 85, 20, F::Moeda},
                   {u"Pagto"_s, u"defpg"_s, 108, 24},            {u"Série"_s, u"serie"_s, 133, 8},
                   {u"Pedido"_s, u"nrven"_s, 142, 14}, {u"CFOP"_s, u"cfop"_s, 157, 10},
                   {u"Base Calc"_s, u"base"_s, 168, 18, F::Moeda}, {u"ICMS"_s, u"icms"_s, 187, 16, F::Moeda},
                   {u"Peso Kg"_s, u"peso"_s, 204, 16, F::Moeda},  {u"Desconto"_s, u"vldes"_s, 221, 18, F::Moeda},
                   {u"Produtos"_s, u"vlpro"_s, 240, 20, F::Moeda}, {u"Status"_s, u"st"_s, 263, 6},
                   {u"Marg%"_s, u"margem"_s, 269, 12, F::Moeda}};
    // Amounts go into the maps as invariant text, so their form does not depend on the machine's
    // locale. An invoice without a margin gets an empty text, which keeps it distinct from a
    // margin of 0.
    QList<QVariantMap> linhas;
    for (const NotaEmitida &n : notas)
        linhas << QVariantMap{{u"emis"_s, n.emis}, {u"numnf"_s, n.numnf}, {u"decli"_s, n.decli},
                              {u"vlnf"_s, n.vlnf.toInvariantString()}, {u"defpg"_s, n.defpg}, {u"serie"_s, n.serie},
                              {u"nrven"_s, n.nrven}, {u"cfop"_s, n.cfop}, {u"base"_s, n.base.toInvariantString()},
                              {u"icms"_s, n.icms.toInvariantString()}, {u"peso"_s, n.peso.toInvariantString()},
                              {u"vldes"_s, n.vldes.toInvariantString()}, {u"vlpro"_s, n.vlpro.toInvariantString()},
                              {u"st"_s, n.st},
                              {u"margem"_s, n.margem ? n.margem->toInvariantString() : QString()}};
    // Two sums a line, each caption beside its value.
    imp.totais = {{u"Nº de Notas   "_s, Fixo(TextoDaContagem(notas.size())), 0}, {u"Total"_s, Soma(u"vlnf"_s), 140},
                  {u"Desconto"_s, Soma(u"vldes"_s), 0},     {u"Produtos"_s, Soma(u"vlpro"_s), 140},
                  {u"ICMS"_s, Soma(u"icms"_s), 0},          {u"Base Calc"_s, Soma(u"base"_s), 140},
                  {u"Peso Kg"_s, SomaDecimal(u"peso"_s), 0}};
    imp.rodape = u"Sistema Vendrix"_s;
    return Montar(imp, linhas, emissao);
}

} // namespace vx::sales::relatorios::notas
