/*
 * Builds the stock consultations as SQL with bound values, mostly without running them. Each
 * builder collects its filters in Condicoes, writes a SELECT whose column aliases serve as order
 * keys and as inputs of the totals, and returns both in a ConsultaPaginada. By default the totals
 * sum over the list's own SELECT; the heavier lists supply totals of their own, which can also be
 * read by ranges of product codes. Placeholders are positional throughout, so when a piece of SQL
 * moves, its values have to move with it. The functions that list users and kinds do query the
 * session, and the one that recalculates previous balances also writes.
 */
#include "stock/inventory/ConsultaDoEstoque.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock::consulta {

// Built on the first call and shared by reference afterwards. Blank texts matter here: P and Q
// have no text for the list of kinds, so they are not offered there, while O and A have no name by
// direction, so NomeEsp gives an empty text for them.
const QList<EspecieDoMovimento> &EspeciesDoMovimento()
{
    static const QList<EspecieDoMovimento> especies = {
        {u"V"_s, u"VENDA"_s, u"VENDA"_s, u"V-Venda"_s},
        {u"T"_s, u"TROCA"_s, u"TROCA"_s, u"T-Troca"_s},
        {u"F"_s, u"TRANSF"_s, u"TRANSF"_s, u"F-Transferência"_s},
        {u"C"_s, u"COMPRA"_s, u"CONSUMO"_s, u"C-Consumo"_s},
        {u"D"_s, u"DEVO"_s, u"DEVO"_s, u"D-Compra"_s},
        {u"R"_s, u"NF RET"_s, u"NF RET"_s, u"R-NF Retorno"_s},
        {u"I"_s, u"INVE"_s, u"INVE"_s, u"I-Inventário"_s},
        {u"P"_s, u"PRODUCAO"_s, u"PRODUCAO"_s, QString()},
        {u"Q"_s, u"REQ"_s, u"REQ"_s, QString()},
        {u"O"_s, QString(), QString(), u"O-Fabricação"_s},
        {u"A"_s, QString(), QString(), u"A-Avaria"_s},
    };
    return especies;
}

namespace {

// The letter is trimmed and upper-cased first, so " v" finds V. The pointer goes into the static
// list and stays valid after the call. An unknown or blank letter gives nullptr, which the callers
// test.
const EspecieDoMovimento *especie(const QString &letra)
{
    const QString l = letra.trimmed().toUpper();
    for (const EspecieDoMovimento &e : EspeciesDoMovimento())
        if (e.especie == l)
            return &e;
    return nullptr;
}

// The conditions of a statement and their values, in order.
class Condicoes
{
public:
    explicit Condicoes(const Session &s) : m_s(s) {}
    // Text and values are appended together: the text must hold as many placeholders as there are
    // values, or every later value would bind to the wrong condition. Returning the object itself
    // allows chained calls.
    Condicoes &add(const QString &sql, const QVariantList &valores = {})
    {
        m_partes << sql;
        m_valores += valores;
        return *this;
    }
    // A date column inside the period: from the start's first moment up to
    // (not including) the day after the end, so no time of the last day is lost.
    Condicoes &periodo(const QString &coluna, const Periodo &p)
    {
        // An end of 31 May becomes "before 1 June 00:00". A missing end adds no condition, so a
        // period with neither leaves the dates open.
        const QString c = colunaDeData(m_s, coluna);
        if (p.inicio)
            add(c + u" >= ?"_s, {valorDeData(m_s, p.inicio->startOfDay())});
        if (p.fim)
            add(c + u" < ?"_s, {valorDeData(m_s, p.fim->addDays(1).startOfDay())});
        return *this;
    }
    // A description that starts with the text, or contains it when the text
    // begins with a blank.
    Condicoes &descricao(const QString &coluna, const QString &texto)
    {
        if (texto.trimmed().isEmpty())
            return *this;
        // The typed text is escaped before the wildcards are added, so a % or _ in it is matched
        // literally. "para" gives PARA%, while " para" gives % PARA%, where the blank is still
        // part of what is sought.
        const QString t = EscaparLike(texto.toUpper());
        const QString padrao = texto.startsWith(u' ') ? u"%"_s + t + u"%"_s : t + u"%"_s;
        return add(u"UPPER(%1) LIKE ? ESCAPE '\\'"_s.arg(coluna), {padrao});
    }
    // "coluna = ?" when the value is given.
    Condicoes &igual(const QString &coluna, const std::optional<qint64> &valor)
    {
        // Only a missing value skips the condition; zero is a value and is compared.
        return valor ? add(coluna + u" = ?"_s, {*valor}) : *this;
    }
    // where() opens a clause and and_() continues one that already has a condition. Both are empty
    // when nothing was added, so they can be appended without a test. Each time either text is
    // used in a statement, valores() has to be bound once more at that place.
    QString where() const { return m_partes.isEmpty() ? QString() : u" WHERE "_s + m_partes.join(u" AND "_s); }
    QString and_() const { return m_partes.isEmpty() ? QString() : u" AND "_s + m_partes.join(u" AND "_s); }
    const QVariantList &valores() const { return m_valores; }

private:
    // Needed only for the date helpers. It is a reference, so the object must not outlive the
    // session.
    const Session &m_s;
    QStringList m_partes;
    QVariantList m_valores;
};

} // namespace

// Shared by PosicaoAtual and PosicaoDiaria, so a change here affects both lists.
AjustesDaConsulta AjustesDasListasDoEstoque()
{
    AjustesDaConsulta a;
    a.trabalhadores = 4;
    a.memoriaEmMb = 256;
    a.semCompilacao = true;
    return a;
}

// Adds a product range to a clause that may be empty. After existing text it continues with AND;
// otherwise emAnd chooses between AND, for a fragment that follows another condition, and WHERE,
// for one that opens the clause. Both ends are included: 100 to 199 takes both codes, so
// neighbouring ranges must not share one. Without a range the text comes back unchanged.
QString NaFaixa(const QString &where, const QString &coluna, const std::optional<FaixaDeProdutos> &faixa, bool emAnd)
{
    if (!faixa)
        return where;
    const QString inicio = !where.isEmpty() ? where + u" AND "_s : emAnd ? u" AND "_s : u" WHERE "_s;
    return inicio + coluna + u" >= ? AND "_s + coluna + u" <= ?"_s;
}

// Gives the two values of one NaFaixa, or none without a range. A statement that applies the range
// three times has to append this three times, each at its own place.
QVariantList ValoresDaFaixa(const std::optional<FaixaDeProdutos> &faixa)
{
    return faixa ? QVariantList{faixa->de, faixa->ate} : QVariantList();
}

// Takes one function that writes the totals and stores them in two forms: for all products, by
// calling it without a range, and for any range of codes. The lowest and highest code in T_ITENS
// bound the codes to cover. The function is copied into the lambda and may run after the caller
// has returned, so it must not capture local variables by reference. The list of columns needs one
// entry per column of the totals, in their order.
void TotaisPorProduto(ConsultaPaginada &c, const TotaisDaFaixa &totais,
                      QList<ConsultaPaginada::TotaisPorFaixa::Coluna> colunas, int noPostgreSQL)
{
    const FatiaDaLeitura todos = totais(std::nullopt);
    c.totais = todos.sql;
    c.valoresDosTotais = todos.valores;
    c.porFaixa = ConsultaPaginada::TotaisPorFaixa{
        u"SELECT MIN(CDITEM), MAX(CDITEM) FROM T_ITENS"_s,
        [totais](qint64 de, qint64 ate) { return totais(FaixaDeProdutos{de, ate}); }, std::move(colunas),
        noPostgreSQL};
}

namespace {

using Coluna = ConsultaPaginada::TotaisPorFaixa::Coluna;

// Keeps the rows whose flag is NULL, blank or N; %1 is the alias of the table that holds it. The
// outer parentheses are needed because the OR is later joined to other conditions by AND.
const QString SemProdSN = u"(%1.ITPRODSN IS NULL OR TRIM(%1.ITPRODSN) IN ('', 'N'))"_s;

ConsultaPaginada paginada(QString selecao, QVariantList valores, QList<ConsultaPaginada::Chave> ordem,
                          const QString &somas)
{
    ConsultaPaginada c;
    c.selecao = std::move(selecao);
    c.valores = std::move(valores);
    c.ordem = std::move(ordem);
    if (!somas.isEmpty()) {
        c.totais = u"SELECT "_s + somas + u" FROM ("_s + c.selecao + u") t"_s;
        c.valoresDosTotais = c.valores;
    }
    return c;
}

} // namespace

// Every direction other than S, a blank one included, takes the entry name. For C the two differ:
// COMPRA on entry and CONSUMO on exit.
QString NomeEsp(const QString &letra, const QString &st)
{
    const EspecieDoMovimento *e = especie(letra);
    if (!e)
        return {};
    return st.trimmed().toUpper() == u"S"_s ? e->tipoSaida : e->tipoEntrada;
}

QString EntradaDaEspecie(const QString &letra)
{
    const EspecieDoMovimento *e = especie(letra);
    return e ? e->entradaDaLista : QString();
}

// Lists the movements of one product, with the other party of each in PARTE: the customer for V
// and T, the supplier for D and for an entry of C, and a company for the rest. For F the company
// is shown only when CLIFOR agrees with the joined transfer, with CDEMPENTRADA on an entry and
// CDEMPSAIDA otherwise; if it does not, PARTE is NULL.
ConsultaPaginada MovimentacaoDetalhada(const Session &s, const FiltroDetalhado &f)
{
    Condicoes w(s);
    w.add(u"m.CDITEM = ?"_s, {f.cditem}).add(u"m.EMPITEM = ?"_s, {f.empcad});
    if (!f.serie.trimmed().isEmpty())
        w.add(s.dialect().ciLike(u"m.OBSIT"_s, u"?"_s) + u" ESCAPE '\\'"_s, {LikeContendo(f.serie)});
    w.igual(u"m.CDEMP"_s, f.empresa);
    // One of three dates carries the period; a base that is neither of the two tested falls to the
    // document date.
    const QString coluna = f.base == FiltroDetalhado::Base::Lancamento ? u"m.DATALAN"_s
                           : f.base == FiltroDetalhado::Base::DataMov  ? u"m.DATA"_s
                                                                       : u"m.DATADOC"_s;
    w.periodo(coluna, f.periodo);
    // The sale and the transfer are joined only for their own kinds, so a
    // purchase numbered like a sale never shows that sale's salesperson.
    const QString sql =
        u"SELECT m.NRLAN, m.CDEMP, m.DATA, m.DATADOC, m.DATALAN, m.NUMDOC, m.CDITEM, m.EMPITEM, m.EMPFOR, m.EMPMOV, "
        "m.EMPVEN, m.CLIFOR AS CDCLIFOR, m.CODUSU, COALESCE(m.SALDOANT, 0) AS SALDOANT, "
        "COALESCE(m.SLDANTEMP, 0) AS SLDANTEMP, m.QTDE, m.ST, m.ESPECIE, m.OBS, m.OBSIT, it.DEITEM, it.MRCITEM, "
        "it.PESOBR, c.DECLI, f.DEFOR, e.APELIDO AS DEEMP, ve.CDVEN AS CDVEN_IV, ve.DEVEN, "
        "CASE WHEN m.ESPECIE IN ('V', 'T') THEN c.DECLI "
        "WHEN m.ESPECIE = 'D' OR (m.ESPECIE = 'C' AND m.ST = 'E') THEN f.DEFOR "
        "WHEN m.ESPECIE = 'F' AND m.ST = 'E' THEN CASE WHEN m.CLIFOR = tr.CDEMPENTRADA THEN ep.APELIDO END "
        "WHEN m.ESPECIE = 'F' THEN CASE WHEN m.CLIFOR = tr.CDEMPSAIDA THEN ep.APELIDO END "
        "ELSE ep.APELIDO END AS PARTE "
        "FROM T_MOVEST m "
        "JOIN T_ITENS it ON it.CDITEM = m.CDITEM "
        "JOIN T_EMP e ON e.CDEMP = m.CDEMP "
        "LEFT JOIN T_VENDAS v ON m.ESPECIE IN ('V', 'T') AND v.NRVEN_V = m.NUMDOC "
        "LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V "
        "LEFT JOIN T_TRANSF tr ON m.ESPECIE = 'F' AND tr.CODTRANSF = m.NUMDOC "
        "LEFT JOIN T_CLI c ON c.CDCLI = m.CLIFOR AND c.CDEMP = m.EMPFOR "
        "LEFT JOIN T_FOR f ON f.CDFOR = m.CLIFOR AND f.CDEMP = m.EMPFOR "
        "LEFT JOIN T_EMP ep ON ep.CDEMP = m.CLIFOR"_s +
        w.where();
    // Entries, exits and the number of rows. COALESCE turns the NULL that SUM gives for no
    // matching rows into 0.
    return paginada(sql, w.valores(), {{u"NRLAN"_s}},
                    u"COALESCE(SUM(CASE WHEN t.ST = 'E' THEN t.QTDE END), 0), "
                    "COALESCE(SUM(CASE WHEN t.ST = 'S' THEN t.QTDE END), 0), COUNT(*)"_s);
}

namespace {

// Shared by both forms of EntradasESaidas. The conditions name the aliases m and it, so a
// statement that uses them must join T_MOVEST and T_ITENS under those names.
Condicoes condicoesDasEntradasESaidas(const Session &s, const FiltroEntradasESaidas &f)
{
    Condicoes w(s);
    w.periodo(u"m.DATA"_s, f.periodo);
    if (!f.mostrarProdSN)
        w.add(SemProdSN.arg(u"it"_s));
    w.igual(u"m.CDEMP"_s, f.empresa);
    if (!f.usuario.trimmed().isEmpty())
        w.add(u"TRIM(m.CODUSU) = ?"_s, {f.usuario.trimmed()});
    // The filter may hold a whole entry of the list, such as V-Venda; only its first letter is
    // compared.
    if (!f.especie.trimmed().isEmpty())
        w.add(u"m.ESPECIE = ?"_s, {f.especie.trimmed().left(1)});
    w.igual(u"m.NUMDOC"_s, f.documento);
    if (!f.st.trimmed().isEmpty())
        w.add(u"m.ST = ?"_s, {f.st.trimmed()});
    w.descricao(u"it.DEITEM"_s, f.produto);
    w.igual(u"it.CDFOR"_s, f.fornecedor);
    if (f.cliente)
        w.add(u"m.CLIFOR = ? AND EXISTS (SELECT 1 FROM T_CLI c WHERE c.CDCLI = m.CLIFOR)"_s, {*f.cliente});
    if (f.vendedor)
        w.add(u"EXISTS (SELECT 1 FROM T_VENDAS v WHERE v.NRVEN_V = m.NUMDOC AND v.CDVEN_V = ?)"_s, {*f.vendedor});
    return w;
}

} // namespace

ConsultaPaginada EntradasESaidas(const Session &s, const FiltroEntradasESaidas &f)
{
    const Condicoes w = condicoesDasEntradasESaidas(s, f);
    const QString de = u" FROM T_MOVEST m JOIN T_ITENS it ON it.CDITEM = m.CDITEM AND it.CDEMP = m.EMPITEM"_s;
    // The grouping includes kind and direction, so a product with both purchases and sales gives
    // separate rows. VALOR is the average weighted by quantity: 2 units at 10.00 and 3 at 20.00
    // give 80.00 / 5 = 16.00. Columns that have no meaning for a sum, such as NUMDOC and SALDOANT,
    // get constants so that the names used by the detailed form still exist.
    if (f.agruparPorProduto) {
        // A product whose quantities sum to zero has no average value: 0.
        // Whole values and quantities still average to a fraction (SQLite
        // divides two integers into an integer).
        const QString sql =
            u"SELECT m.CDEMP, m.CDITEM, it.DEITEM, it.UNDVEN, it.MRCITEM, COALESCE(m.ESPECIE, '') AS ESPECIE, "
            "COALESCE(m.ST, '') AS ST, it.QTEMBITEM, SUM(m.QTDE) AS QTDE, 'ADM' AS CODUSU, "
            "COALESCE(SUM(CASE WHEN m.ST = 'S' THEN m.QTDE END), 0) AS SAIDA, "
            "COALESCE(SUM(CASE WHEN m.ST = 'E' THEN m.QTDE END), 0) AS ENTRADA, "
            "CASE WHEN SUM(m.QTDE) = 0 THEN 0 ELSE SUM(m.VALOR * m.QTDE) * 1.0 / SUM(m.QTDE) END AS VALOR, "
            "1 AS NUMDOC, 0 AS SALDOANT, 0 AS COMPRA, 0 AS CUSTO, 0 AS PRECO, %1 AS DATA, %1 AS DATALAN"_s.arg(
                s.dialect().isSQLite() ? u"?"_s : u"CAST(? AS TIMESTAMP)"_s) +
            de + w.where() +
            u" GROUP BY m.CDEMP, m.CDITEM, it.DEITEM, it.UNDVEN, it.MRCITEM, m.ESPECIE, m.ST, it.QTEMBITEM"_s;
        // A summed row is dated when it is read.
        const QVariant agora = valorDeData(s, f.agora);
        // The two dates come first because their placeholders stand in the SELECT list, ahead of
        // the WHERE. The totals keep the twelve positions of the detailed form, with zeros for the
        // six sums by cost and price and for the balance, so one reader can serve both.
        return paginada(sql, QVariantList{agora, agora} + w.valores(),
                        {{u"ENTRADA"_s}, {u"SAIDA"_s}, {u"CDEMP"_s}, {u"CDITEM"_s}, {u"ESPECIE"_s}, {u"ST"_s}},
                        u"0, 0, 0, 0, 0, 0, SUM(t.ENTRADA), SUM(t.SAIDA), COALESCE(SUM(t.ENTRADA * t.VALOR), 0), "
                        "COALESCE(SUM(t.SAIDA * t.VALOR), 0), 0, COUNT(*)"_s);
    }
    // With a company chosen, the previous balance is the one kept per company; otherwise it is the
    // one over all companies. RecalcularSaldoAnterior chooses between the two columns by the same
    // rule.
    const QString saldo = f.empresa ? u"m.SLDANTEMP"_s : u"m.SALDOANT"_s;
    const QString sql =
        u"SELECT m.NRLAN, m.CDEMP, m.CDITEM, COALESCE(it.DEITEM, '') AS DEITEM, it.UNDVEN, it.MRCITEM, "
        "COALESCE(m.NUMDOC, 0) AS NUMDOC, m.ESPECIE, COALESCE(m.ST, '') AS ST, m.QTDE, it.QTEMBITEM, m.CODUSU, "
        "m.DATA, m.DATALAN, CASE WHEN m.ST = 'S' THEN m.QTDE END AS SAIDA, "
        "CASE WHEN m.ST = 'E' THEN m.QTDE END AS ENTRADA, m.VALOR, COALESCE(%1, 0) AS SALDOANT, "
        "COALESCE(m.COMPRA, m.VALOR) AS COMPRA, COALESCE(m.CUSTO, m.VALOR) AS CUSTO, "
        "COALESCE(m.PRECO, m.VALOR) AS PRECO"_s.arg(saldo) +
        de + w.where();
    // NRLAN closes both orders so that rows with the same name or document keep a fixed place;
    // without it, a row could repeat or go missing between two pages.
    QList<ConsultaPaginada::Chave> ordem = f.ordenarPorNome
                                               ? QList<ConsultaPaginada::Chave>{{u"DEITEM"_s}, {u"ST"_s}, {u"NRLAN"_s}}
                                               : QList<ConsultaPaginada::Chave>{{u"NUMDOC"_s}, {u"ST"_s}, {u"NRLAN"_s}};
    // Sums a unit value times the quantity for one direction. The SELECT above has already put
    // VALOR where COMPRA, CUSTO or PRECO is NULL, so an entry of 3 units with no cost and a VALOR
    // of 5.00 adds 15.00 to the cost of the entries.
    auto soma = [](const char *st, const char *coluna) {
        return u"COALESCE(SUM(CASE WHEN t.ST = '%1' THEN t.%2 * t.QTDE END), 0)"_s.arg(QLatin1String(st),
                                                                                         QLatin1String(coluna));
    };
    const QString somas = QStringList{soma("E", "COMPRA"), soma("E", "CUSTO"), soma("E", "PRECO"),
                                      soma("S", "COMPRA"), soma("S", "CUSTO"), soma("S", "PRECO"),
                                      u"COALESCE(SUM(t.ENTRADA), 0)"_s, u"COALESCE(SUM(t.SAIDA), 0)"_s,
                                      u"COALESCE(SUM(t.ENTRADA * t.VALOR), 0)"_s,
                                      u"COALESCE(SUM(t.SAIDA * t.VALOR), 0)"_s,
                                      u"COALESCE(SUM(t.SALDOANT * t.VALOR), 0)"_s, u"COUNT(*)"_s}
                              .join(u", "_s);
    return paginada(sql, w.valores(), ordem, somas);
}

namespace {

// Reads the first column only, trimmed; a NULL becomes an empty text.
QStringList lista(Session &s, const QString &sql, const QVariantList &valores)
{
    QStringList r;
    QSqlQuery q = s.exec(sql, valores);
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

} // namespace

QStringList UsuariosDoPeriodo(Session &s, const Periodo &p)
{
    Condicoes w(s);
    w.add(u"TRIM(m.CODUSU) <> ''"_s).periodo(u"m.DATA"_s, p);
    QStringList r = lista(s, u"SELECT DISTINCT TRIM(m.CODUSU) FROM T_MOVEST m"_s + w.where() + u" ORDER BY 1"_s,
                          w.valores());
    // The blank choice goes in after the sorted names so that it stays first. Passed back as a
    // filter, it sets no condition on the user.
    r.prepend(QString());
    return r;
}

QStringList EspeciesDoPeriodo(Session &s, const Periodo &p)
{
    Condicoes w(s);
    w.add(u"m.ESPECIE IS NOT NULL"_s).periodo(u"m.DATA"_s, p);
    QStringList entradas;
    for (const QString &l :
         lista(s, u"SELECT DISTINCT m.ESPECIE FROM T_MOVEST m"_s + w.where() + u" ORDER BY 1"_s, w.valores())) {
        // A letter with no text for the list is dropped. Letters that differ only in case give the
        // same text, so it is added once. The sort is then by the text shown, not by the order of
        // the query.
        const QString e = EntradaDaEspecie(l);
        if (!e.isEmpty() && !entradas.contains(e))
            entradas << e;
    }
    entradas.sort();
    entradas.prepend(QString());
    return entradas;
}

ConsultaPaginada SaidasPorVenda(const Session &s, const FiltroSaidasPorVenda &f)
{
    Condicoes w(s);
    // With the effective period, each end rules a different date: issued on or after the start,
    // and made effective up to the end. For 1 to 31 May, a sale issued on 5 May and effective on
    // 20 May is in, one issued on 30 April is out, and so is one effective on 2 June.
    if (f.periodoDeEfetivacao) {
        w.periodo(u"f.EMISVEN_V"_s, Periodo{f.periodo.inicio, std::nullopt});
        w.periodo(u"f.DTEFETIV"_s, Periodo{std::nullopt, f.periodo.fim});
    } else {
        w.periodo(u"f.EMISVEN_V"_s, f.periodo);
    }
    if (!f.mostrarProdSN)
        w.add(SemProdSN.arg(u"f"_s));
    w.igual(u"f.CDEMP_IV"_s, f.empresa);
    w.igual(u"f.CDVEN_V"_s, f.vendedor);
    w.igual(u"f.CDTPG_V"_s, f.tipoDePagamento);
    // The customer is identified by company and code together; company 1 is assumed when none is
    // given.
    if (f.cliente)
        w.add(u"f.EMPCLI = ? AND f.CDCLI_V = ?"_s, {f.empresaDoCliente.value_or(1), *f.cliente});
    w.igual(u"f.CDGRU_IV"_s, f.grupo);
    w.igual(u"f.CDFOR"_s, f.fornecedor);
    w.descricao(u"f.DEITEM"_s, f.descricao);
    if (!f.fabricante.trimmed().isEmpty())
        w.add(u"UPPER(f.MRCITEM) LIKE ? ESCAPE '\\'"_s, {LikeContendo(f.fabricante.toUpper())});
    // The invoice has to be dated inside the same period as well. Its conditions are collected
    // apart because they belong inside the EXISTS; and_() brings its own leading AND, or nothing
    // when the period is open.
    if (f.comNF) {
        Condicoes nf(s);
        nf.periodo(u"n.EMIS"_s, f.periodo);
        w.add(u"EXISTS (SELECT 1 FROM T_NFS n WHERE n.NRVEN = f.NRVEN_V AND (n.ST IS NULL OR n.ST = 'A')"_s +
                  nf.and_() + u")"_s,
              nf.valores());
    }
    w.igual(u"f.CDITEM"_s, f.produto);

    // The balance subquery stands in the SELECT list, so the company's value has to come before
    // those of the WHERE.
    QVariantList valores;
    QString saldoDaEmpresa;
    if (f.empresa) {
        saldoDaEmpresa = u" AND s.CDEMP = ?"_s;
        valores << *f.empresa;
    }
    valores += w.valores();
    // Net quantity, used as the displayed quantity, as the divisor of the average price and in
    // HAVING. Because only groups above zero pass, the division never meets a zero. With 10 sold
    // for 100.00 and 4 returned for 40.00, the row shows 6 units at 60.00 / 6 = 10.00.
    const QString liquida = u"(SUM(f.VENDIDA) - SUM(f.DEVOLVIDA))"_s;
    const QString produtos =
        u"SELECT f.CDEMP, f.CDITEM AS CDITEM_IV, f.DEITEM, f.MRCITEM, f.PESOBR, COALESCE(f.UND, '') AS UNDVEN, "
        "f.PRECOMIN, f.CDFOR, %1 AS QTDE, %1 * f.PESOBR AS PESOTOTAL, COUNT(DISTINCT f.NRVEN_V) AS NROVEN, "
        "(SUM(f.TOTALVEN) - SUM(f.TOTALDEV)) / %1 AS PRECO, SUM(f.TOTALVEN) - SUM(f.TOTALDEV) AS PRECOTOTAL, "
        "SUM(f.COMPRA) AS COMPRA, SUM(f.CUSTO) AS CUSTO, "
        "(SELECT COALESCE(SUM(s.SALDO), 0) FROM T_SALDOIT s WHERE s.CDITEM = f.CDITEM AND s.EMPITEM = f.CDEMP%2) "
        "AS SALDO FROM v_fatgeral f"_s.arg(liquida, saldoDaEmpresa) +
        w.where() +
        u" GROUP BY f.CDEMP, f.CDITEM, f.DEITEM, f.MRCITEM, f.PRECO, f.SLDATUAL, f.CDFOR, f.PRECOMIN, f.UND, "
        "f.COD_DO_FAB, f.QTEMBITEM, f.VALCMP, f.PESOBR, f.QTDEPRVCHE HAVING %1 > 0"_s.arg(liquida);
    ConsultaPaginada c = paginada(produtos, valores,
                                  {{u"QTDE"_s, true}, {u"CDITEM_IV"_s}, {u"CDEMP"_s}, {u"UNDVEN"_s}}, QString());
    // The period's summary counts every product sold, also those whose
    // returns cancel the sales out, which the list leaves out.
    c.totais = u"SELECT a.PRODUTOS, a.VENDIDO, a.DEVOLVIDO, a.VENDIDO - a.DEVOLVIDO, b.PESO, b.PEDIDOS, b.LINHAS "
               "FROM (SELECT COUNT(DISTINCT f.CDITEM) AS PRODUTOS, COALESCE(SUM(f.TOTALVEN), 0) AS VENDIDO, "
               "COALESCE(SUM(f.TOTALDEV), 0) AS DEVOLVIDO FROM v_fatgeral f"_s +
               w.where() +
               u") a, (SELECT COALESCE(SUM(p.PESOTOTAL), 0) AS PESO, COALESCE(SUM(p.NROVEN), 0) AS PEDIDOS, "
               "COUNT(*) AS LINHAS FROM ("_s +
               produtos + u") p) b"_s;
    // The first half of the statement reads the view with the conditions alone; the second embeds
    // the whole list, which starts with the company's value. The order of the two lists of values
    // follows that.
    c.valoresDosTotais = w.valores() + valores;
    return c;
}

ConsultaPaginada PosicaoAtual(const Session &s, const FiltroPosicaoAtual &f)
{
    QVariantList valores;
    QString daEmpresa;
    // The company condition goes into three subqueries of the SELECT list through %1, so its value
    // is bound three times, ahead of those of the WHERE.
    if (f.empresa) {
        daEmpresa = u" AND x.CDEMP = ?"_s;
        valores << *f.empresa << *f.empresa << *f.empresa;
    }
    Condicoes w(s);
    if (f.fornecedor)
        w.add(u"a.CDEMP = ? AND a.CDFOR = ?"_s, {f.empresaDoFornecedor, *f.fornecedor});
    w.igual(u"a.CDGRUIT"_s, f.grupo);
    if (!f.fabricante.trimmed().isEmpty())
        w.add(u"UPPER(a.MRCITEM) LIKE ? ESCAPE '\\'"_s, {LikeComecandoCom(f.fabricante.toUpper())});
    valores += w.valores();
    const QString sql =
        u"SELECT a.CDEMP AS EMPITEM, a.CDITEM, COALESCE(a.DEITEM, '') AS DEITEM, a.MRCITEM, a.UNDVEN, a.PESOBR, "
        "a.VALCMP, a.CUSTO, a.PRECO, a.CDFOR, a.CDGRUIT, "
        "(SELECT COALESCE(SUM(x.SALDO), 0) FROM T_SALDOIT x WHERE x.EMPITEM = a.CDEMP AND x.CDITEM = a.CDITEM%1) "
        "AS SALDO, "
        "(SELECT MAX(x.DATA) FROM T_MOVEST x WHERE x.EMPITEM = a.CDEMP AND x.CDITEM = a.CDITEM%1) AS ULTIMAMOV, "
        "(SELECT MAX(x.SALDOANT) FROM T_MOVEST x WHERE x.EMPITEM = a.CDEMP AND x.CDITEM = a.CDITEM%1) "
        "AS SALDOANTDATA FROM T_ITENS a"_s.arg(daEmpresa) +
        w.where();
    ConsultaPaginada c = paginada(sql, valores, {{u"DEITEM"_s}, {u"CDITEM"_s}}, QString());
    c.ajustes = AjustesDasListasDoEstoque();
    // A product's value is its price times the sum of its balances, so the
    // totals join the balances once instead of summing them per product.
    // A range reads its products' balance rows alone.
    const auto totais = [onde = w.where(), condicoes = w.valores(), daEmpresa,
                         empresa = f.empresa](const std::optional<FaixaDeProdutos> &faixa) {
        // The product count is a subquery of its own because the join leaves out products without
        // a balance row and repeats those with several. The values do not suffer from the
        // repetition: a cost of 2.00 with balances 3 and 5 gives 6.00 + 10.00, the same as 2.00
        // times 8.
        const QString produtos = NaFaixa(onde, u"a.CDITEM"_s, faixa);
        FatiaDaLeitura t;
        t.sql = u"SELECT COALESCE(SUM(a.PESOBR * x.SALDO), 0), COALESCE(SUM(a.VALCMP * x.SALDO), 0), "
                "COALESCE(SUM(a.CUSTO * x.SALDO), 0), COALESCE(SUM(a.PRECO * x.SALDO), 0), "
                "(SELECT COUNT(*) FROM T_ITENS a"_s +
                produtos +
                u") FROM T_ITENS a JOIN T_SALDOIT x ON x.EMPITEM = a.CDEMP AND x.CDITEM = a.CDITEM%1"_s.arg(daEmpresa) +
                NaFaixa(produtos, u"x.CDITEM"_s, faixa);
        t.valores = condicoes + ValoresDaFaixa(faixa);
        if (empresa)
            t.valores << *empresa;
        // The range is bound three times in all: once in the count, once for the products and once
        // for the balance rows. The last repeats what the join implies, but limits the rows read
        // on that side too.
        t.valores += condicoes + ValoresDaFaixa(faixa) + ValoresDaFaixa(faixa);
        return t;
    };
    TotaisPorProduto(c, totais, {Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Contagem});
    return c;
}

ConsultaPaginada EntradasPorNota(const Session &s, const FiltroEntradasPorNota &f)
{
    Condicoes w(s);
    // Only orders in status E are read, and the period applies to DTSTA.
    w.add(u"p.STAREQ = 'E'"_s).periodo(u"p.DTSTA"_s, f.periodo);
    if (!f.nota.trimmed().isEmpty())
        w.add(u"p.NRNFC = ?"_s, {f.nota.trimmed()});
    if (f.fornecedor)
        w.add(u"p.EMPFOR = ? AND p.CODFOR = ?"_s, {f.empresaDoFornecedor, *f.fornecedor});
    if (!f.fabricante.trimmed().isEmpty())
        w.add(u"it.MRCITEM = ?"_s, {f.fabricante.trimmed()});
    w.igual(u"p.EMPFAT"_s, f.empresa);
    w.igual(u"it.CDGRUIT"_s, f.grupo);
    w.igual(u"it.CDITEM"_s, f.produto);
    // One row per product over all the orders selected: 3 units at 10.00 and 2 at 12.00 give a
    // quantity of 5 and a total of 54.00. A product without a weight adds 0 to the total weight
    // instead of making its sum NULL.
    const QString sql =
        u"SELECT it.CDITEM, COALESCE(it.DEITEM, '') AS DEITEM, it.MRCITEM, it.UNDVEN, it.PESOBR, "
        "SUM(i.QTSOL) AS QTDE, SUM(i.QTSOL * COALESCE(it.PESOBR, 0)) AS PESOTOTAL, "
        "SUM(i.QTSOL * i.VALCMP) AS TOTAL "
        "FROM T_ITPDC i JOIN T_ITENS it ON it.CDITEM = i.CDITEM AND it.CDEMP = i.EMPITEM "
        "JOIN T_PDC p ON p.NRREQ = i.NRREQ AND p.CDEMP = i.EMPREC"_s +
        w.where() + u" GROUP BY it.CDITEM, it.DEITEM, it.MRCITEM, it.UNDVEN, it.PESOBR"_s;
    return paginada(sql, w.valores(), {{u"DEITEM"_s}, {u"CDITEM"_s}},
                    u"COALESCE(SUM(t.PESOTOTAL), 0), COALESCE(SUM(t.TOTAL), 0), COALESCE(SUM(t.QTDE), 0), "
                    "COUNT(*)"_s);
}

ConsultaPaginada PosicaoDiaria(const Session &s, const FiltroPosicaoDiaria &f)
{
    // Both dates are required, unlike the open periods of the other lists, because the opening
    // balance is taken before the first and the movements are counted up to the last.
    if (!f.inicio.isValid() || !f.fim.isValid())
        throw Error(u"Data Inicial e Final da Pesquisa precisam ser informadas! "_s);
    const QString data = colunaDeData(s, u"x.DATA"_s);
    const QVariant inicio = valorDeData(s, f.inicio.startOfDay());
    const QString anterior = f.empresa ? u"x.SLDANTEMP"_s : u"x.SALDOANT"_s;
    const QString daEmpresa = f.empresa ? u" AND x.CDEMP = ?"_s : QString();
    // A movement `x` of the period, of the store when one is chosen.
    auto [periodo, doPeriodo] = NosDias(s, u"x.DATA"_s, f.inicio, f.fim);
    // The text and its values grow in step. Each later use of periodo in a statement needs one
    // copy of doPeriodo at the same place.
    periodo += daEmpresa;
    if (f.empresa)
        doPeriodo << *f.empresa;
    Condicoes w(s);
    w.igual(u"a.CDFOR"_s, f.fornecedor);
    if (!f.fabricante.trimmed().isEmpty())
        w.add(u"a.MRCITEM = ?"_s, {f.fabricante.trimmed()});
    if (!f.produto.trimmed().isEmpty())
        w.add(u"UPPER(a.DEITEM) LIKE ? ESCAPE '\\'"_s, {LikeContendo(f.produto.toUpper())});
    if (f.somenteComMovimento)
        w.add(u"EXISTS (SELECT 1 FROM T_MOVEST x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP AND "_s + periodo +
                  u")"_s,
              doPeriodo);
    // The balance after the product's last movement before the period, by
    // the alias `x` of that movement.
    const QString saldoApos =
        u"CASE WHEN x.ST = 'E' THEN COALESCE(%1, 0) + x.QTDE ELSE COALESCE(%1, 0) - x.QTDE END"_s.arg(anterior);
    // Values of the opening balance lookup. That lookup takes the movement with the highest NRLAN
    // among those dated before the period and applies it: a previous balance of 10 and an exit of
    // 3 open the period at 7. A product with no earlier movement opens at 0.
    QVariantList antesDoPeriodo{inicio};
    if (f.empresa)
        antesDoPeriodo << *f.empresa;
    // A page looks each of its products up: the balance before the period
    // and the period's entries and exits.
    QString sql = u"SELECT a.CDEMP AS EMPITEM, a.CDITEM, COALESCE(a.DEITEM, '') AS DEITEM, a.MRCITEM, "
                  "COALESCE((SELECT %1 FROM T_MOVEST x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP AND %2 < ?%3 "
                  "ORDER BY x.NRLAN DESC LIMIT 1), 0) AS SALDOANT"_s.arg(saldoApos, data, daEmpresa);
    QVariantList valores = antesDoPeriodo;
    // Each turn adds one column and its own copy of the period's values, so the values keep the
    // order of the placeholders: opening balance, entries, exits, then the WHERE.
    for (const char *st : {"E", "S"}) {
        sql += u", COALESCE((SELECT SUM(x.QTDE) FROM T_MOVEST x WHERE x.CDITEM = a.CDITEM AND x.EMPITEM = a.CDEMP "
               "AND x.ST = '%1' AND %2), 0) AS %3"_s.arg(QLatin1String(st), periodo,
                                                        QLatin1String(*st == 'E' ? "ENTRADA" : "SAIDA"));
        valores += doPeriodo;
    }
    sql += u" FROM T_ITENS a"_s + w.where();
    valores += w.valores();
    // The outer SELECT is needed because a column alias cannot be reused in the same SELECT list.
    // An opening balance of 7 with 5 in and 4 out gives 8. The filter on negative balances repeats
    // the expression, since SALDO is not visible to that WHERE.
    QString externa = u"SELECT d.*, d.SALDOANT + d.ENTRADA - d.SAIDA AS SALDO FROM ("_s + sql + u") d"_s;
    if (f.saldoNegativo)
        externa += u" WHERE d.SALDOANT + d.ENTRADA - d.SAIDA < 0"_s;
    ConsultaPaginada c = paginada(externa, valores, {{u"DEITEM"_s}, {u"CDITEM"_s}},
                                  u"COALESCE(SUM(t.SALDOANT), 0), COALESCE(SUM(t.ENTRADA), 0), "
                                  "COALESCE(SUM(t.SAIDA), 0), COALESCE(SUM(t.SALDO), 0), COUNT(*)"_s);
    c.ajustes = AjustesDasListasDoEstoque();
    // Only the negative balances need each product's own figures; otherwise
    // every total is a sum over the products that needs no row per product:
    // the balances after each product's last movement before the period,
    // found in one grouped pass, and the period's movements of the listed
    // products, read in one pass instead of three lookups per product.
    if (f.saldoNegativo)
        return c;
    // A range reads its products' movements alone.
    const auto totais = [=, onde = w.where(), e = w.and_(),
                         condicoes = w.valores()](const std::optional<FaixaDeProdutos> &faixa) {
        // Three forms of the same range: one opens the WHERE over the products, one continues a
        // clause already begun, and one limits the movements alone and is empty without a range.
        const QString produtos = NaFaixa(onde, u"a.CDITEM"_s, faixa);
        const QString eProdutos = NaFaixa(e, u"a.CDITEM"_s, faixa, true);
        const QString movimentos = NaFaixa(QString(), u"x.CDITEM"_s, faixa, true);
        // p, m and n give exactly one row each, since an aggregate without GROUP BY returns a row
        // even when nothing matches. Their cross join is therefore one row, and COALESCE turns the
        // missing sums into 0.
        FatiaDaLeitura t;
        t.sql = u"SELECT COALESCE(n.SALDOANT, 0), COALESCE(m.ENTRADA, 0), COALESCE(m.SAIDA, 0), "
                "COALESCE(n.SALDOANT, 0) + COALESCE(m.ENTRADA, 0) - COALESCE(m.SAIDA, 0), p.PRODUTOS "
                "FROM (SELECT COUNT(*) AS PRODUTOS FROM T_ITENS a"_s +
                produtos +
                u") p, (SELECT SUM(CASE WHEN x.ST = 'E' THEN x.QTDE END) AS ENTRADA, "
                "SUM(CASE WHEN x.ST = 'S' THEN x.QTDE END) AS SAIDA FROM T_MOVEST x "
                "JOIN T_ITENS a ON a.CDITEM = x.CDITEM AND a.CDEMP = x.EMPITEM WHERE "_s +
                periodo + movimentos + eProdutos +
                u") m, (SELECT SUM(%1) AS SALDOANT FROM (SELECT MAX(x.NRLAN) AS NRLAN FROM T_MOVEST x WHERE %2 < ?%3"_s
                    .arg(saldoApos, data, daEmpresa) +
                movimentos +
                u" GROUP BY x.CDITEM, x.EMPITEM) u JOIN T_MOVEST x ON x.NRLAN = u.NRLAN "
                "JOIN T_ITENS a ON a.CDITEM = x.CDITEM AND a.CDEMP = x.EMPITEM"_s +
                produtos + u") n"_s;
        const QVariantList daFaixa = ValoresDaFaixa(faixa), dosProdutos = condicoes + daFaixa;
        // In the order of the text: the products of p; the period, the range and the products of
        // m; then the date limit, the range and the products of n.
        t.valores = dosProdutos + doPeriodo + daFaixa + dosProdutos + antesDoPeriodo + daFaixa + dosProdutos;
        return t;
    };
    TotaisPorProduto(c, totais, {Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Soma, Coluna::Contagem});
    return c;
}

namespace {

// The two user filters apply only when asked for: Transferencias passes true, while
// ItensDasTransferencias passes false and so covers the transfers of any user. The conditions
// expect T_TRANSF under the alias t.
Condicoes condicoesDasTransferencias(const Session &s, const FiltroTransferencias &f, bool usuarios)
{
    Condicoes w(s);
    w.periodo(u"t.DATAHORATRANSF"_s, f.periodo);
    w.igual(u"t.CDEMPSAIDA"_s, f.saida);
    w.igual(u"t.CDEMPENTRADA"_s, f.entrada);
    if (!f.status.trimmed().isEmpty())
        w.add(u"t.STATUSTRANSF = ?"_s, {f.status.trimmed().left(1)});
    if (usuarios && !f.enviadoPor.trimmed().isEmpty())
        w.add(u"t.CODUSU_TRANSF = ?"_s, {f.enviadoPor.trimmed()});
    if (usuarios && !f.recebidoPor.trimmed().isEmpty())
        w.add(u"t.CODUSU_REC = ?"_s, {f.recebidoPor.trimmed()});
    return w;
}

} // namespace

ConsultaPaginada Transferencias(const Session &s, const FiltroTransferencias &f)
{
    const Condicoes w = condicoesDasTransferencias(s, f, true);
    // T_EMP is joined twice, once for each side. The left joins keep a transfer whose company is
    // not registered, with an empty name.
    const QString sql = u"SELECT t.CODTRANSF, t.CDEMPSAIDA, t.CDEMPENTRADA, t.DATAHORATRANSF, t.DATAHORAREC, "
                        "t.STATUSTRANSF, t.OBSERVACAO, t.CODUSU_TRANSF, t.CODUSU_REC, t.CDEMP, "
                        "es.APELIDO AS APELIDOSAIDA, ee.APELIDO AS APELIDOENTRADA FROM T_TRANSF t "
                        "LEFT JOIN T_EMP es ON es.CDEMP = t.CDEMPSAIDA "
                        "LEFT JOIN T_EMP ee ON ee.CDEMP = t.CDEMPENTRADA"_s +
                        w.where();
    return paginada(sql, w.valores(), {{u"CODTRANSF"_s, true}}, u"COUNT(*)"_s);
}

ConsultaPaginada ItensDasTransferencias(const Session &s, const FiltroTransferencias &f)
{
    const Condicoes w = condicoesDasTransferencias(s, f, false);
    // These are inner joins, so a line whose product is not registered under its code and company
    // is not listed. CDITEMTRANSF as the last key keeps two lines of the same product in a fixed
    // order.
    const QString sql = u"SELECT i.CDITEMTRANSF, i.CDTRANSF AS TRANSFERENCIA, i.CDITEM AS CODIGO, "
                        "CAST(i.QTDITEM AS DECIMAL(9, 2)) AS QTDE, it.DEITEM AS DESCRICAO "
                        "FROM T_ITTRANSF i JOIN T_ITENS it ON it.CDITEM = i.CDITEM AND it.CDEMP = i.EMPITEM "
                        "JOIN T_TRANSF t ON t.CODTRANSF = i.CDTRANSF"_s +
                        w.where();
    return paginada(sql, w.valores(), {{u"TRANSFERENCIA"_s}, {u"CODIGO"_s, true}, {u"CDITEMTRANSF"_s}}, QString());
}

QStringList UsuariosDasTransferencias(Session &s, bool recebidas)
{
    // A column name cannot be bound as a value, so it is written into the text; it is one of two
    // constants. Unlike UsuariosDoPeriodo, this list gets no blank first entry.
    const QString c = recebidas ? u"CODUSU_REC"_s : u"CODUSU_TRANSF"_s;
    return lista(s, u"SELECT DISTINCT %1 FROM T_TRANSF WHERE %1 IS NOT NULL ORDER BY 1"_s.arg(c), {});
}

// Takes the chosen movement as correct and rewrites the previous balance of the later ones of the
// same product, by NRLAN. With a company, only its movements are summed and changed, in SLDANTEMP;
// without one, those of all companies, in SALDOANT. Gives the number of rows changed, or 0 when
// the movement does not exist, in which case nothing has been written.
int RecalcularSaldoAnterior(Session &s, qint64 nrlan, qint64 cditem, qint64 empitem, std::optional<qint64> empresa)
{
    const QString coluna = empresa ? u"SLDANTEMP"_s : u"SALDOANT"_s;
    Transaction tx(s);
    // The product row is the lock of its stock: postings wait for it.
    s.exec(u"SELECT CDITEM FROM T_ITENS WHERE CDITEM = ?"_s + procedures::sql::forUpdate(s), {cditem});
    // Read only after the lock is held, so a posting that waits for it cannot come between this
    // reading and the update.
    QSqlQuery base = s.exec(u"SELECT ST, QTDE, %1 FROM T_MOVEST WHERE NRLAN = ? AND CDITEM = ? AND EMPITEM = ?"_s
                                .arg(coluna),
                            {nrlan, cditem, empitem});
    if (!base.next())
        return 0; // no movement chosen
    const QString st = base.value(0).toString().trimmed().toUpper();
    const Currency qtde = Currency::fromVariant(base.value(1));
    // The balance after the chosen movement: a previous balance of 10 and an entry of 5 give 15.
    // Later movements of 3 out, 2 in and 4 out then get 15, 12 and 14 as their previous balances.
    // A direction other than E or S moves nothing, as in the update below.
    Currency inicio = Currency::fromVariant(base.value(2));
    if (st == u"E"_s)
        inicio += qtde;
    else if (st == u"S"_s)
        inicio -= qtde;
    // Ends the reading, so the query is no longer active when the update runs on the same session.
    base.finish();
    // Each later row gets the start plus what the rows between moved,
    // summed at the quantities' own four decimals.
    QVariantList valores{inicio.toVariant(), cditem, empitem, nrlan};
    QString daEmpresa;
    if (empresa) {
        daEmpresa = u" AND CDEMP = ?"_s;
        valores << *empresa;
    }
    // The window stops at the row before, so a movement's own quantity counts only for those after
    // it. For the first row the window is empty and its sum NULL, which COALESCE makes 0, leaving
    // just the start. All the sums come from the quantities, not from the column being rewritten,
    // so wrong balances already stored do not carry over.
    const int n = s.command(
        u"UPDATE T_MOVEST SET %1 = r.NOVO FROM (SELECT NRLAN, CAST(? AS DECIMAL(18, 4)) + COALESCE(SUM(CASE ST "
        "WHEN 'E' THEN QTDE WHEN 'S' THEN -QTDE ELSE 0 END) OVER (ORDER BY NRLAN ROWS BETWEEN UNBOUNDED PRECEDING "
        "AND 1 PRECEDING), 0) AS NOVO FROM T_MOVEST WHERE CDITEM = ? AND EMPITEM = ? AND NRLAN > ?%2) r "
        "WHERE T_MOVEST.NRLAN = r.NRLAN"_s.arg(coluna, daEmpresa),
        valores);
    tx.commit();
    return n;
}

} // namespace vx::stock::consulta
