/*
 * Reads and writes what the collection desk works with in T_REC, T_RECB and T_CLI. The summary and
 * the title list build their WHERE text through one shared helper, with values bound in the order
 * their placeholders appear. Titles are read by a single reader, whether for one customer or for
 * marked ids, and it works out lateness and charges on each row before handing it on. The totals
 * are then summed in memory from those rows, without another query. The writers refuse bad input
 * by throwing, and the ones that take a list of titles run inside one transaction.
 */
#include "finance/receivables/ResumoDeCobranca.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/BaixaDeReceber.h"
#include "finance/receivables/CondicoesSql.h"

#include <QSqlQuery>

#include <QHash>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

// A NULL column becomes an invalid QDate, which later date arithmetic has to test for, as
// BaixasDoCliente does before it counts days.
QDate dia(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// The conditions the summary and the title list share: open titles, the
// customer-0 rule, delivered sales and the due-date range.
void condicoesDosTitulos(CondicoesSql &c, const FiltroDaCobranca &f)
{
    // Customer 0 stays out unless the box holds exactly "0", so a blank box leaves him out too. A
    // title whose customer code is NULL also fails this comparison.
    if (f.cliente.trimmed() != u"0"_s)
        c.add(u" AND R.CODCLI <> 0"_s);
    // Needs T_VENDAS joined under the alias V in the calling query. The join is a LEFT one, so
    // with this condition a title without a sale drops out, its TPENT being NULL.
    if (f.somenteEntregues)
        c.add(u" AND V.TPENT = 'O'"_s);
    c.periodo(u"R.VENTIT"_s, f.ini, f.fin);
}

// The carrier is the one the register keeps under the title's number,
// whatever zeros its code was typed with ("001" for 1), as the head's
// carrier list and the other screens name it.
QString colunasDoTitulo()
{
    // lerTitulos reads these columns by position, 0 to 22, so a column added or moved here must be
    // moved there too. The LEFT JOINs keep a title that has no carrier, salesperson or sale.
    return u"SELECT R.AUTOCOD, R.CODEMP, R.EMPCLI, R.CODCLI, R.NRTIT, R.SEQTIT, R.DTREG, R.VENTIT, R.DTBASE, R.VALTIT, "
           "R.JURDIA, R.MULVEN, R.PCTIT, R.VLDESC, R.CUSTAS, R.STATIT, R.NUMNF, R.CODPOR, B.DEBAN, R.VENCLI, D.DEVEN, "
           "R.JUROSPORPERIODO, R.PERIODO FROM T_REC R"_s +
           JuncaoDoPortador(u"B"_s, u"R.CODPOR"_s) +
           u" LEFT JOIN T_VENDE D ON D.CDVEN = R.VENCLI "
           "LEFT JOIN T_VENDAS V ON V.NRVEN_V = R.NRVEN AND V.CDEMP_V = R.EMPVEN "_s;
}

// `onde` must bring its own WHERE and as many placeholders as `valores` has entries. AUTOCOD
// closes the ORDER BY, so titles alike in due date, number and sequence still come in a fixed
// order.
QList<TituloEmCobranca> lerTitulos(Session &s, const QString &onde, const QVariantList &valores, const QDate &hoje)
{
    QSqlQuery q = s.exec(colunasDoTitulo() + onde + u" ORDER BY R.VENTIT, R.NRTIT, R.SEQTIT, R.AUTOCOD"_s, valores);
    QList<TituloEmCobranca> out;
    while (q.next()) {
        TituloEmCobranca t;
        t.autocod = q.value(0).toInt();
        t.codemp = q.value(1).toInt();
        t.empcli = q.value(2).toInt();
        t.codcli = q.value(3).toInt();
        t.nrtit = q.value(4).toInt();
        t.seqtit = q.value(5).toInt();
        t.dtreg = dia(q.value(6));
        t.ventit = dia(q.value(7));
        // The settlement starts from the same date, so both show one figure.
        t.base = DataInicialDaBaixa(t.ventit, dia(q.value(8)), hoje);
        t.valtit = sql::money(q.value(9));
        t.jurdia = sql::money(q.value(10));
        t.mulven = sql::money(q.value(11));
        t.pctit = sql::money(q.value(12));
        t.vldesc = sql::money(q.value(13));
        t.custas = sql::money(q.value(14));
        t.statit = TextoDaCelula(q.value(15));
        t.numnf = TextoDaCelula(q.value(16));
        t.codpor = q.value(17).toInt();
        t.deban = TextoDaCelula(q.value(18));
        t.vencli = q.value(19).toInt();
        t.deven = TextoDaCelula(q.value(20));
        t.jurosPorPeriodo = TextoDaCelula(q.value(21));
        t.periodo = q.value(22).toInt();
        // Comes last because it works from the due date, base date, rates and amounts filled in
        // above; `dias` and `devido` hold nothing useful before it.
        t.recalcular();
        out << t;
    }
    return out;
}

// Stops a title without a positive AUTOCOD before an UPDATE is sent for it. The company half of
// the key is not checked here.
void exigirChave(const ChaveDoTitulo &t)
{
    if (t.autocod <= 0)
        throw Error(u"Título inválido."_s);
}

} // namespace

// Sums the open titles per customer in a subquery and joins the customer's record to the result.
// Conditions on titles go inside that subquery (`dentro`), those on the customer outside it
// (`fora`). Sorting is done in memory, since the zone order needs lookups the main query doesn't
// make.
QList<ClienteEmCobranca> ResumoDeCobranca(Session &s, const FiltroDaCobranca &f)
{
    CondicoesSql dentro;
    condicoesDosTitulos(dentro, f);
    // A typed code is tied to the company of the customer's record, because T_CLI is joined by
    // code and company together. Text that isn't a whole number throws before any query runs.
    if (!f.cliente.trimmed().isEmpty()) {
        bool ok = false;
        const int codigo = f.cliente.trimmed().toInt(&ok);
        if (!ok)
            throw Error(u"Informe somente números no código do cliente."_s);
        dentro.add(u" AND R.EMPCLI = ? AND R.CODCLI = ?"_s, {f.empresaDoCadastro, codigo});
    }
    dentro.se(f.empresa, u" AND R.CODEMP = ?"_s);
    dentro.se(f.portador, u" AND R.CODPOR = ?"_s);
    CondicoesSql fora;
    // Compares the main address, though the row may show the billing one. City and state go
    // together: with `uf` blank, the customers matched are those whose state is blank or NULL.
    if (!f.cidade.trimmed().isEmpty())
        fora.add(u" AND TRIM(C.CIDCLI) = ? AND TRIM(COALESCE(C.ESTCLI, '')) = ?"_s,
                 {f.cidade.trimmed(), f.uf.trimmed()});

    // By trade name, a customer without one (empty or blanks) keeps his
    // name: a blank row would send letters and statements to nobody.
    const QString nome = f.porNomeFantasia
                             ? u"CASE WHEN TRIM(COALESCE(C.FANTCLI, '')) = '' THEN C.DECLI ELSE C.FANTCLI END"_s
                             : u"C.DECLI"_s;
    // Without a billing city there is no billing address: the statement and
    // the letters then print the main one whole, its state, postal code and
    // complement with it, not a main street under an empty "UF:".
    const QString vazia = u"TRIM(COALESCE(C.CIDCOB, '')) = ''"_s;
    // Grouping happens before T_CLI is joined, so each row is one customer with his sums ready.
    // The four texts are put in by one arg call, which doesn't look for markers inside the text it
    // has just inserted. The column order must match the reads by index below.
    const QString sqlText =
        u"SELECT C.CDEMP, C.CDCLI, %1, C.CODBLOQ, BL.DEBLOQ, "
        "CASE WHEN %2 THEN C.ENDCLI ELSE C.ENDCOB END, CASE WHEN %2 THEN C.BAICLI ELSE C.BAICOB END, "
        "CASE WHEN %2 THEN C.CIDCLI ELSE C.CIDCOB END, CASE WHEN %2 THEN C.CEPCLI ELSE C.CEPCOB END, "
        "CASE WHEN %2 THEN C.ESTCLI ELSE C.ESTCOB END, C.REFCOB, CASE WHEN %2 THEN C.COMPCLI ELSE C.COMPCOB END, "
        "C.DDDCLI, C.FONECLI, "
        "C.CELCLI, C.EMAILCLI, C.CNPJ_CPFCLI, C.INSC_RGCLI, C.NUMCLI, T.QTDE, T.CREDITO, T.DEBITO "
        "FROM (SELECT R.EMPCLI, R.CODCLI, COUNT(*) AS QTDE, SUM(R.VALTIT) AS CREDITO, SUM(COALESCE(R.PCTIT, 0)) AS DEBITO "
        "FROM T_REC R LEFT JOIN T_VENDAS V ON V.NRVEN_V = R.NRVEN AND V.CDEMP_V = R.EMPVEN "
        "WHERE R.STATIT = 'A'%3 GROUP BY R.EMPCLI, R.CODCLI) T "
        "JOIN T_CLI C ON C.CDCLI = T.CODCLI AND C.CDEMP = T.EMPCLI "
        "LEFT JOIN T_BLOQ BL ON BL.CDBLOQ = C.CODBLOQ WHERE 1 = 1%4"_s.arg(nome, vazia, dentro.texto, fora.texto);
    // The inner conditions stand before the outer ones in the text, so their values must be bound
    // first as well.
    QSqlQuery q = s.exec(sqlText, dentro.valores + fora.valores);
    // Carries the street number and the zone, which the sort needs but ClienteEmCobranca doesn't
    // hold; both are dropped when `out` is filled.
    struct Linha
    {
        ClienteEmCobranca c;
        QString numero;
        int zona = 0;
    };
    QList<Linha> linhas;
    while (q.next()) {
        Linha l;
        ClienteEmCobranca &c = l.c;
        c.cdemp = q.value(0).toInt();
        c.cdcli = q.value(1).toInt();
        c.decli = TextoDaCelula(q.value(2));
        c.codbloq = q.value(3).toInt();
        c.bloqueio = TextoDaCelula(q.value(4));
        c.endcob = TextoDaCelula(q.value(5));
        c.baicob = TextoDaCelula(q.value(6));
        c.cidcob = TextoDaCelula(q.value(7));
        c.cepcob = TextoDaCelula(q.value(8));
        c.estcob = TextoDaCelula(q.value(9));
        c.refcob = TextoDaCelula(q.value(10));
        c.compcob = TextoDaCelula(q.value(11));
        c.dddcli = TextoDaCelula(q.value(12));
        c.fonecli = TextoDaCelula(q.value(13));
        c.celcli = TextoDaCelula(q.value(14));
        c.emailcli = TextoDaCelula(q.value(15));
        c.cnpjcpf = TextoDaCelula(q.value(16));
        c.inscrg = TextoDaCelula(q.value(17));
        l.numero = TextoDaCelula(q.value(18));
        c.qtdeTit = q.value(19).toInt();
        c.credito = sql::money(q.value(20));
        c.debito = sql::money(q.value(21));
        // Principal less the part paid, without fine or interest: 500.00 in titles with 120.00
        // paid leaves 380.00.
        c.saldo = c.credito - c.debito;
        linhas << l;
    }
    // Releases the finished statement before the zone lookups run on the same session.
    q.finish();
    if (f.ordem == FiltroDaCobranca::Ordem::CidadeBairro) {
        // The zone of the billing district in its city, read once per place:
        // the route of that zone, or the zone itself when it has no route.
        // The names are matched whatever their letters' case, accented
        // letters too (which SQLite's own UPPER leaves as they are).
        const Dialect &d = s.dialect();
        // MIN brings several matching districts down to one value. With no match it yields NULL,
        // which toInt turns into zone 0, so such places come first within their city.
        const QString zona = u"SELECT MIN(COALESCE(Z.CODROTA, BA.CODZONA)) FROM T_BAI BA "
                             "JOIN T_CID CI ON CI.AUTOCOD = BA.CODCID LEFT JOIN T_ZONA Z ON Z.CODZONA = BA.CODZONA WHERE "_s +
                             d.ciEquals(u"TRIM(BA.DEBAI)"_s, u"?"_s) + u" AND "_s +
                             d.ciEquals(u"TRIM(CI.DECID)"_s, u"?"_s);
        QHash<QString, int> zonas;
        for (Linha &l : linhas) {
            const QString bairro = l.c.baicob.trimmed(), cidade = l.c.cidcob.trimmed();
            // The separator keeps the two names apart: without it, city "AB" with district "C" and
            // city "A" with district "BC" would share one entry. Upper case lets spellings that
            // differ in case share a lookup.
            const QString chave = cidade.toUpper() + u'\x1f' + bairro.toUpper();
            auto it = zonas.constFind(chave);
            if (it == zonas.constEnd())
                it = zonas.insert(chave, s.scalar(zona, {bairro, cidade}).toInt());
            l.zona = *it;
        }
    }
    // The chosen order decides first; when it finds both rows equal, the break leads on to the
    // name and then to company and code. With ClienteEmCobranca rows grouped by those two, no two
    // customers tie completely.
    const auto menor = [&f](const Linha &a, const Linha &b) {
        switch (f.ordem) {
        case FiltroDaCobranca::Ordem::Total:
            // The operands are swapped to sort downwards: a customer with 300.00 paid comes before
            // one with 100.00.
            if (a.c.debito != b.c.debito)
                return b.c.debito < a.c.debito;
            break;
        // City first, then zone, so that districts on one route stay together, and within a zone
        // by district, street and number.
        case FiltroDaCobranca::Ordem::CidadeBairro: {
            const auto ka = std::make_tuple(a.c.cidcob.toUpper(), a.zona, a.c.baicob.toUpper(), a.c.endcob.toUpper(),
                                            a.numero.toUpper());
            const auto kb = std::make_tuple(b.c.cidcob.toUpper(), b.zona, b.c.baicob.toUpper(), b.c.endcob.toUpper(),
                                            b.numero.toUpper());
            if (ka != kb)
                return ka < kb;
            break;
        }
        case FiltroDaCobranca::Ordem::Cliente:
            break;
        }
        if (a.c.decli != b.c.decli)
            return a.c.decli < b.c.decli;
        return std::make_pair(a.c.cdemp, a.c.cdcli) < std::make_pair(b.c.cdemp, b.c.cdcli);
    };
    std::stable_sort(linhas.begin(), linhas.end(), menor);
    QList<ClienteEmCobranca> out;
    out.reserve(linhas.size());
    for (const Linha &l : std::as_const(linhas))
        out << l.c;
    return out;
}

// The rows are already one per customer, so their number is the customer count, while the titles
// come from adding up each row's own count.
TotaisDoResumo TotalizarResumo(const QList<ClienteEmCobranca> &clientes)
{
    TotaisDoResumo t;
    t.clientes = int(clientes.size());
    for (const ClienteEmCobranca &c : clientes) {
        t.titulos += c.qtdeTit;
        t.principal += c.credito;
    }
    return t;
}

QStringList CidadesEmCobranca(Session &s, const std::optional<QDate> &ini, const std::optional<QDate> &fin)
{
    // Blank ends become far-off dates, so the query can keep both bounds in its text. The last day
    // is bound at 23:59:59 to take in titles stored with a time of day.
    const QDate de = ini.value_or(QDate(1901, 1, 1)), ate = fin.value_or(QDate(2100, 12, 31));
    QSqlQuery q = s.exec(u"SELECT DISTINCT TRIM(C.CIDCLI), TRIM(C.ESTCLI) FROM T_CLI C JOIN T_REC R ON R.CODCLI = C.CDCLI "
                         "AND R.EMPCLI = C.CDEMP AND R.CODEMP = C.CDEMP WHERE R.STATIT = 'A' AND R.VENTIT >= ? AND "
                         "R.VENTIT <= ? AND TRIM(COALESCE(C.CIDCLI, '')) <> '' ORDER BY 1, 2"_s,
                         {sql::bind(de.startOfDay()), sql::bind(QDateTime(ate, QTime(23, 59, 59)))});
    QStringList out;
    while (q.next())
        out << TextoDaCelula(q.value(0)) + u" - "_s + TextoDaCelula(q.value(1));
    return out;
}

// "EMBU-GUACU - SP" has its last " -" at position 10: the left part gives "EMBU-GUACU", and the
// text from position 12 gives "SP" once trimmed.
void EscolherCidadeDaCobranca(FiltroDaCobranca &f, const QString &entrada)
{
    const QString texto = entrada.trimmed();
    // Cleared before anything else, so a blank entry removes an earlier choice and the summary
    // then applies no city condition.
    f.cidade.clear();
    f.uf.clear();
    if (texto.isEmpty())
        return;
    // Searches for " -" without the blank after it, because trimming turns an entry with no state,
    // "SANTOS - ", into "SANTOS -"; it still splits, leaving the state blank.
    const qsizetype traco = texto.lastIndexOf(u" -"_s);
    if (traco < 0) {
        f.cidade = texto;
        return;
    }
    f.cidade = texto.left(traco).trimmed();
    f.uf = texto.mid(traco + 2).trimmed();
}

// Hands the title's figures to the calculation in ValorDevido.h. A field left out here would keep
// its default there and change the charges without any error.
TituloDevido TituloEmCobranca::comoDevido() const
{
    TituloDevido d;
    d.valtit = valtit;
    d.pctit = pctit;
    d.jurdia = jurdia;
    d.mulven = mulven;
    d.custas = custas;
    d.vldesc = vldesc;
    d.ventit = ventit;
    d.statit = statit;
    d.jurosPorPeriodo = jurosPorPeriodo;
    d.periodo = periodo;
    return d;
}

// The days must be counted first, as the amount due is worked out from them. Whoever changes
// `base`, a rate or the costs has to call this afterwards, or `devido` keeps the old figures.
void TituloEmCobranca::recalcular()
{
    dias = DiasDeAtraso(ventit, base);
    devido = CalcularValorDevido(comoDevido(), dias, base);
}

// Of the filter, just the customer-0, delivery and due-date rules apply; its company, carrier and
// city don't narrow this list, so it may hold more titles than the summary counted.
QList<TituloEmCobranca> TitulosEmCobranca(Session &s, const FiltroDaCobranca &f, int cdcli, int empcli, const QDate &hoje)
{
    CondicoesSql c;
    // Goes in first because it opens the WHERE, to which the shared conditions add their " AND
    // ...".
    c.add(u"WHERE R.STATIT NOT IN ('Q', 'C') AND R.CODCLI = ? AND R.EMPCLI = ?"_s, {cdcli, empcli});
    condicoesDosTitulos(c, f);
    return lerTitulos(s, c.texto, c.valores, hoje);
}

// Marks {7, 3} give "IN (?, ?)" with 3 and 7 bound. There is no status condition, so a marked
// title that has been settled meanwhile is still returned.
QList<TituloEmCobranca> TitulosMarcados(Session &s, const QSet<int> &ids, const QDate &hoje)
{
    // An empty IN list isn't valid in standard SQL, so no marks means no query.
    if (ids.isEmpty())
        return {};
    QList<int> ordem(ids.cbegin(), ids.cend());
    std::sort(ordem.begin(), ordem.end());
    QStringList marcas;
    QVariantList valores;
    for (int id : ordem) {
        marcas << u"?"_s;
        valores << id;
    }
    return lerTitulos(s, u"WHERE R.AUTOCOD IN (%1)"_s.arg(marcas.join(u", "_s)), valores, hoje);
}

// Interest, fine and balance come from `devido`, so the sums are as current as each title's last
// recalcular.
TotaisDosTitulos TotalizarTitulos(const QList<TituloEmCobranca> &titulos)
{
    TotaisDosTitulos t;
    for (const TituloEmCobranca &x : titulos) {
        t.principal += x.valtit;
        t.juros += x.devido.juros;
        t.multas += x.devido.multa;
        t.saldo += x.devido.total;
        t.pago += x.pctit;
        t.custas += x.custas;
        t.descontos += x.vldesc;
    }
    return t;
}

QList<BaixaDoCliente> BaixasDoCliente(Session &s, int cdcli, int empcli)
{
    QSqlQuery q = s.exec(u"SELECT R.NRTIT, R.SEQTIT, R.DTREG, R.VENTIT, R.VALTIT, B.DTBAI, B.VALOR, TP.DETPG, P.DECTA, "
                         "B.CODUSU, D.DEVEN FROM T_RECB B JOIN T_REC R ON R.AUTOCOD = B.CODREC AND R.CODEMP = B.EMPREC "
                         "LEFT JOIN T_TPGTO TP ON TP.CDTPG = B.CDTPG LEFT JOIN T_PLACON P ON P.CODRED = B.CODRED "
                         "LEFT JOIN T_VENDE D ON D.CDVEN = R.VENCLI "
                         "WHERE R.CODCLI = ? AND R.EMPCLI = ? AND B.VALOR > 0 ORDER BY B.DTBAI DESC, B.AUTOCOD DESC"_s,
                         {cdcli, empcli});
    QList<BaixaDoCliente> out;
    while (q.next()) {
        BaixaDoCliente b;
        b.nrtit = q.value(0).toInt();
        b.seqtit = q.value(1).toInt();
        b.dtreg = dia(q.value(2));
        b.ventit = dia(q.value(3));
        b.valtit = sql::money(q.value(4));
        b.dtbai = dia(q.value(5));
        b.valor = sql::money(q.value(6));
        b.detpg = TextoDaCelula(q.value(7));
        b.decta = TextoDaCelula(q.value(8));
        b.codusu = TextoDaCelula(q.value(9));
        b.deven = TextoDaCelula(q.value(10));
        // Due on the 10th and settled on the 15th gives 5; settled on the 8th gives -2. If either
        // date is missing the result is 0, the same as paid on the day.
        b.dias = b.ventit.isValid() && b.dtbai.isValid() ? b.ventit.daysTo(b.dtbai) : 0;
        out << b;
    }
    return out;
}

// Builds the SET list from the fields that hold a value. With costs alone changed it becomes "SET
// DTSTA = ?, CUSTAS = ?", followed by the two key values.
void GravarAlteracaoDoTitulo(Session &s, const ChaveDoTitulo &t, const AlteracaoDoTitulo &a)
{
    exigirChave(t);
    if (a.vazia())
        return;
    // `colunas` and `valores` must grow together, since the placeholders are matched by position.
    QStringList colunas{u"DTSTA = ?"_s};
    QVariantList valores{AgoraNoServidorLigado(s)};
    if (a.mulven) {
        if (a.mulven->isNegative())
            throw Error(u"O percentual de multa não pode ser negativo."_s);
        colunas << u"MULVEN = ?"_s;
        valores << QVariant::fromValue(*a.mulven);
    }
    if (a.custas) {
        if (a.custas->isNegative())
            throw Error(u"As custas não podem ser negativas."_s);
        colunas << u"CUSTAS = ?"_s;
        valores << QVariant::fromValue(*a.custas);
    }
    if (a.dtbase) {
        colunas << u"DTBASE = ?"_s;
        valores << sql::bind(a.dtbase->startOfDay());
    }
    valores << t.autocod << t.codemp;
    // The status test sits in the UPDATE itself, so a title settled or cancelled since it was read
    // changes no row, and the zero count is reported to the user instead of passing unnoticed.
    if (s.command(u"UPDATE T_REC SET %1 WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT NOT IN ('Q', 'C')"_s.arg(
                      colunas.join(u", "_s)),
                  valores) == 0)
        throw Error(u"O título não está mais em aberto; consulte novamente."_s);
}

void GravarDataBase(Session &s, const QList<int> &ids, const QDate &base)
{
    if (!base.isValid())
        throw Error(u"Informe a data base."_s);
    Transaction tx(s);
    // Read once before the loop, so all the titles of one call carry the same moment.
    const QVariant carimbo = AgoraNoServidorLigado(s);
    for (int id : ids)
        s.command(u"UPDATE T_REC SET DTSTA = ?, DTBASE = ? WHERE AUTOCOD = ?"_s,
                  {carimbo, sql::bind(base.startOfDay()), id});
    tx.commit();
}

void GravarBloqueio(Session &s, int cdcli, int cdemp, int codbloq)
{
    // The moment of the server, as every other change of the customer's
    // record carries: a terminal's clock may run far from it.
    const QVariant agora = AgoraNoServidorLigado(s);
    // Both change columns get the one value read above, so they can't differ by the time between
    // two reads.
    s.command(u"UPDATE T_CLI SET CODBLOQ = ?, DATAULTALT = ?, UPDATEDAT = ? WHERE CDCLI = ? AND CDEMP = ?"_s,
              {codbloq, agora, agora, cdcli, cdemp});
}

void AlterarCustasDosTitulos(Session &s, const QList<ChaveDoTitulo> &titulos, Currency custas)
{
    if (custas.isNegative())
        throw Error(u"Valor de Custa Invalido."_s);
    Transaction tx(s);
    for (const ChaveDoTitulo &t : titulos) {
        // Checked inside the loop, so an invalid key throws before the commit is reached.
        exigirChave(t);
        s.command(u"UPDATE T_REC SET CUSTAS = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                  {QVariant::fromValue(custas.roundedHalfAwayFromZero(4)), t.autocod, t.codemp});
    }
    tx.commit();
}

bool MarcasDeTitulos::alternar(int id)
{
    // QSet::remove tells whether the id was there, so this one call both tests the mark and takes
    // it off.
    if (m_ids.remove(id))
        return false;
    m_ids.insert(id);
    return true;
}

// Marks {12, 5} give "5, 12, " with the separator kept at the end; no marks give an empty string.
// The set has no order of its own, hence the sort.
QString MarcasDeTitulos::comoLista() const
{
    QList<int> ordem(m_ids.cbegin(), m_ids.cend());
    std::sort(ordem.begin(), ordem.end());
    QString out;
    for (int id : ordem)
        out += QString::number(id) + u", "_s;
    return out;
}

} // namespace vx::finance
