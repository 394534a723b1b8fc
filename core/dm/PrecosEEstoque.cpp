/*
 * Changes product prices and stock, and records the history of price changes. A raw material's new
 * price reaches the products that use it in one of two ways: recomputed row by row from quantity
 * and margins, or multiplied by the old-to-new ratio in a single UPDATE. The history path turns
 * loose parameters into typed entries, then writes them in batches with a statement shaped for the
 * database in use. Both price updates and the history writer demand an open transaction, while
 * stock adjustment and the merging of product codes are handed to procedures.
 */
#include "core/dm/PrecosEEstoque.h"

#include "core/db/Session.h"
#include "core/db/SqlArray.h"
#include "core/dm/Referencias.h"
#include "core/procedures/StockProcedures.h"
#include "core/util/Numbers.h"

#include <array>
#include <cmath>
#include <span>

namespace vx {

using procedures::Parameters;

namespace {

QString cortado(const QVariant &texto, int tamanho)
{
    // Cuts before trimming, so leading blanks count towards the limit and the result may be
    // shorter than it.
    return texto.toString().left(tamanho).trimmed();
}

Currency emCentavos(Currency valor)
{
    return Arredonda(valor, 2);
}

// The factor of one price pair as text (bound, never written into SQL);
// none when the column keeps its value.
std::optional<QString> fator(double antigo, double novo)
{
    // An old value of zero has no ratio and would divide by zero, so that column stays as it is.
    if (novo == antigo || antigo == 0)
        return std::nullopt;
    // From 10 to 12, p is 20 and the factor 1.2; from 10 to 8, p is again 20 and the factor 0.8.
    const double p = std::fabs(novo - antigo) / antigo * 100;
    const double f = novo < antigo ? 1 - p / 100 : 1 + p / 100;
    return QString::number(f, 'f', 12);
}

} // namespace

void AjustaSaldoEstoque(Session &s, Parameters movimento, const Clock &clock)
{
    // The text is shortened only when it was given, so an absent parameter is not added as an
    // empty one.
    if (movimento.contains(QStringLiteral("obs")))
        movimento.set(QStringLiteral("obs"), cortado(movimento.value(QStringLiteral("obs")), 100));
    if (movimento.contains(QStringLiteral("obsit")))
        movimento.set(QStringLiteral("obsit"), cortado(movimento.value(QStringLiteral("obsit")), 255));
    procedures::stpAjustaSaldoEst(s, movimento, clock);
}

PrecosDoProduto RecalcularPeloCustoDaMateriaPrima(const PrecosDoProduto &p, Currency q, Currency compraAnterior,
                                                  Currency custoAnterior, Currency novaCompra, Currency novoCusto)
{
    PrecosDoProduto n = p;
    const Currency um = Currency::fromInt(1);
    // Only the difference in the raw material's cost moves the product's: with cost 10, q 2 and a
    // raw cost going from 3 to 4, the new cost is 12. A margin of 50 then gives a price of 18.00.
    n.custo = p.custo + q * (novoCusto - custoAnterior);
    n.valcmp = p.valcmp + q * (novaCompra - compraAnterior);
    n.preco = emCentavos(n.custo * (um + p.margem / 100));
    n.precoatac = emCentavos(n.custo * (um + p.margematac / 100));
    // The minimum price keeps its percentage below the price: 12 against 15 is 20 percent less, so
    // a new price of 18 gives 14.40. With an old price of zero there is no ratio, and the copied
    // minimum stays.
    if (!p.preco.isZero()) {
        const Currency desconto = Currency::fromInt(100) - p.precomin / p.preco * 100;
        n.precomin = n.preco * (um - desconto / 100);
    }
    return n;
}

int AlterarPrecoDoProdAcab(Session &s, qint64 matPrima, qint64 cdEmpMP, Currency compraAntMP, Currency custoAntMP,
                           Currency novoCompraMp, Currency novoCustoMP, const Clock &clock)
{
    RequireTransaction(s, "AlterarPreçoDoProdAcab");
    // The quantity is summed so that a material listed on several formula lines counts in full.
    // The material itself is left out by CDITEM, and the five values follow the order of the
    // marks, those of the select list first.
    QSqlQuery q = s.exec(
        QStringLiteral("SELECT I.CDITEM, I.CDEMP, I.CUSTO, I.VALCMP, I.PRECO, I.PRECOMIN, I.PRECOATAC, I.MARGEM, "
                       "I.MARGEMATAC, (SELECT SUM(F.QTDEMP) FROM T_FORMULAS F WHERE F.CDITEM = I.CDITEM AND "
                       "F.MATPRIMA = ? AND F.EMPITEMMP = ?) FROM T_ITENS I WHERE I.ITPRODSN = 'S' AND I.CDITEM <> ? "
                       "AND EXISTS (SELECT 1 FROM T_FORMULAS F WHERE F.CDITEM = I.CDITEM AND F.MATPRIMA = ? AND "
                       "F.EMPITEMMP = ?) ORDER BY I.CDITEM, I.CDEMP"),
        {matPrima, cdEmpMP, matPrima, matPrima, cdEmpMP});
    QList<BatchStatement> updates;
    const QDateTime agora = clock.now();
    while (q.next()) {
        const Currency quantidade = Currency::fromVariant(q.value(9));
        // A total of zero would leave the cost unchanged and a negative one would move it the
        // opposite way, so the row is skipped and not counted in the result.
        if (quantidade <= Currency())
            continue;
        PrecosDoProduto p;
        p.custo = Currency::fromVariant(q.value(2));
        p.valcmp = Currency::fromVariant(q.value(3));
        p.preco = Currency::fromVariant(q.value(4));
        p.precomin = Currency::fromVariant(q.value(5));
        p.precoatac = Currency::fromVariant(q.value(6));
        p.margem = Currency::fromVariant(q.value(7));
        p.margematac = Currency::fromVariant(q.value(8));
        const PrecosDoProduto n =
            RecalcularPeloCustoDaMateriaPrima(p, quantidade, compraAntMP, custoAntMP, novoCompraMp, novoCustoMP);
        updates << BatchStatement{QStringLiteral("UPDATE T_ITENS SET UPDATEDAT = ?, CUSTO = ?, PRECO = ?, PRECOMIN = ?, "
                                                 "PRECOATAC = ?, VALCMP = ? WHERE CDITEM = ? AND CDEMP = ?"),
                                  {agora, n.custo.toVariant(), n.preco.toVariant(), n.precomin.toVariant(),
                                   n.precoatac.toVariant(), n.valcmp.toVariant(), q.value(0), q.value(1)}};
    }
    // The updates are collected first and sent after the cursor is closed, so the rows are not
    // altered while they are being read.
    q.finish();
    if (!updates.isEmpty())
        s.runBatch(updates);
    return int(updates.size());
}

int AlterarPrecoDoProdAcab(Session &s, const TAltPrecos &a, const Clock &clock)
{
    RequireTransaction(s, "AlterarPreçoDoProdAcab");
    // Each column gets a factor of its own from the raw material's old and new value; unlike in
    // the other overload, quantities and margins play no part.
    const std::pair<const char *, std::optional<QString>> pares[] = {
        {"VALCMP", fator(a.Compra, a.NewCompra)},   {"CUSTO", fator(a.Custo, a.NewCusto)},
        {"PRECO", fator(a.Preco, a.NewPreco)},      {"PRECOMIN", fator(a.PrecoMin, a.NewPrecoMin)},
        {"PRECOATAC", fator(a.PrecoAtac, a.NewPrecoAtac)},
    };
    QStringList sets{QStringLiteral("UPDATEDAT = ?")};
    QVariantList valores{clock.now()};
    for (const auto &[coluna, f] : pares) {
        if (!f)
            continue;
        // Column names are the program's own.
        sets << QStringLiteral("%1 = ROUND(%1 * CAST(? AS NUMERIC), 4)").arg(QLatin1String(coluna));
        valores << *f;
    }
    // The list starts with UPDATEDAT, so a size of 1 means no price changed and the products keep
    // their timestamp.
    if (sets.size() == 1)
        return 0;
    valores << a.CDItem << a.EmpItem;
    return s.command(QStringLiteral("UPDATE T_ITENS SET %1 WHERE CDITEM IN (SELECT F.CDITEM FROM T_FORMULAS F "
                                    "WHERE F.MATPRIMA = ? AND F.EMPITEMMP = ?)")
                         .arg(sets.join(QStringLiteral(", "))),
                     valores);
}

void GravarAlteracaoDePrecos(Session &s, const Parameters &a)
{
    GravarAlteracoesDePrecos(s, QList<Parameters>{a});
}

void GravarAlteracoesDePrecos(Session &s, const QList<Parameters> &alteracoes)
{
    QList<AlteracaoDePrecos> h;
    h.reserve(alteracoes.size());
    for (const Parameters &a : alteracoes) {
        auto m = [&a](const char *nome) { return Currency::fromVariant(a.value(QString::fromLatin1(nome))); };
        AlteracaoDePrecos x;
        x.cdemp = a.value(QStringLiteral("cdemp")).toLongLong();
        x.cditem = a.value(QStringLiteral("cditem")).toLongLong();
        x.empitem = a.value(QStringLiteral("empitem")).toLongLong();
        x.oldprc = m("oldprc"), x.newprc = m("newprc");
        x.oldprcmin = m("oldprcmin"), x.newprcmin = m("newprcmin");
        x.oldvalcmp = m("oldvalcmp"), x.newvalcmp = m("newvalcmp");
        x.oldprecoatac = m("oldprecoatac"), x.newprecoatac = m("newprecoatac");
        x.oldcusto = m("oldcusto"), x.newcusto = m("newcusto");
        x.datalt = a.value(QStringLiteral("datalt")).toDateTime();
        x.usuario = a.value(QStringLiteral("USUARIO")).toString();
        // A blank cdibge leaves the optional unset, which valoresDaAlteracao turns into a null
        // instead of 0.
        const QString ibge = a.value(QStringLiteral("cdibge")).toString().trimmed();
        if (!ibge.isEmpty())
            x.cdibge = ibge.toLongLong();
        h << x;
    }
    GravarAlteracoesDePrecos(s, h);
}

namespace {

// The history's columns, each with the type of its array on PostgreSQL.
struct ColunaDoHistorico
{
    const char *nome;
    SqlArray::Element elemento;
    // Type name for the CAST in inserirComoArrays; the multi-row form does not use it.
    const char *tipo;
};

// The order here is the order of the values: valoresDaAlteracao fills by position, and the
// placeholder text in inserirComoLinhas holds one mark per column. A new column has to be added in
// all three places, or values and names no longer match.
constexpr ColunaDoHistorico ColunasDoHistorico[] = {
    {"CDEMP", SqlArray::Element::BigInt, "BIGINT[]"},
    {"CDITEM", SqlArray::Element::BigInt, "BIGINT[]"},
    {"OLDPRC", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"NEWPRC", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"OLDPRCMIN", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"NEWPRCMIN", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"OLDVALCMP", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"NEWVALCMP", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"OLDPRECOATAC", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"NEWPRECOATAC", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"OLDCUSTO", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"NEWCUSTO", SqlArray::Element::Numeric, "NUMERIC[]"},
    {"DATALT", SqlArray::Element::Timestamp, "TIMESTAMP[]"},
    {"USUALT", SqlArray::Element::Text, "TEXT[]"},
    {"CDIBGE", SqlArray::Element::BigInt, "BIGINT[]"},
    {"EMPITEM", SqlArray::Element::BigInt, "BIGINT[]"},
};
constexpr qsizetype ColunasPorAlteracao = std::size(ColunasDoHistorico);

// One entry's values in the columns' order.
void valoresDaAlteracao(const AlteracaoDePrecos &a, QVariant *v)
{
    // Old and new prices alternate as in the column table; v must have room for
    // ColunasPorAlteracao values.
    const Currency *precos[] = {&a.oldprc,       &a.newprc,       &a.oldprcmin, &a.newprcmin, &a.oldvalcmp,
                                &a.newvalcmp,    &a.oldprecoatac, &a.newprecoatac, &a.oldcusto, &a.newcusto};
    *v++ = a.cdemp;
    *v++ = a.cditem;
    for (const Currency *p : precos)
        *v++ = QVariant::fromValue(*p);
    *v++ = a.datalt;
    *v++ = a.usuario.left(30);
    *v++ = a.cdibge ? QVariant(*a.cdibge) : QVariant();
    *v++ = a.empitem;
}

QString colunasDoHistorico()
{
    QStringList nomes;
    for (const ColunaDoHistorico &c : ColunasDoHistorico)
        nomes << QLatin1String(c.nome);
    return nomes.join(QStringLiteral(", "));
}

// PostgreSQL: one array per column, read in order (the entries are numbered
// as given), so the text is the same however many entries go.
void inserirComoArrays(Session &s, std::span<const AlteracaoDePrecos> lote)
{
    // Built once, on the first call: the statement has sixteen marks, one per array, for 1 entry
    // or for 500.
    static const QString sql = [] {
        QStringList arrays, aliases;
        for (qsizetype i = 0; i < ColunasPorAlteracao; ++i) {
            arrays << QStringLiteral("unnest(CAST(? AS %1))").arg(QLatin1String(ColunasDoHistorico[i].tipo));
            aliases << QStringLiteral("v%1").arg(i + 1);
        }
        return QStringLiteral("INSERT INTO T_ALTPRCIT (%1) SELECT %2 FROM ROWS FROM (%3) AS u (%2)")
            .arg(colunasDoHistorico(), aliases.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")));
    }();
    std::array<SqlArray, ColunasPorAlteracao> arrays;
    for (qsizetype i = 0; i < ColunasPorAlteracao; ++i) {
        arrays[size_t(i)].element = ColunasDoHistorico[i].elemento;
        arrays[size_t(i)].values.reserve(qsizetype(lote.size()));
    }
    QVariant linha[ColunasPorAlteracao];
    for (const AlteracaoDePrecos &a : lote) {
        valoresDaAlteracao(a, linha);
        // Each entry adds one value to each array, nulls included, so the arrays keep equal length
        // and a position means the same entry in all of them.
        for (qsizetype i = 0; i < ColunasPorAlteracao; ++i)
            arrays[size_t(i)].values << linha[i];
    }
    QVariantList valores;
    for (const SqlArray &a : arrays)
        valores << QVariant::fromValue(a);
    s.command(sql, valores);
}

// SQLite: multi-row VALUES; every full run has one text, prepared once.
void inserirComoLinhas(Session &s, std::span<const AlteracaoDePrecos> lote)
{
    const QString linha = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList linhas;
    QVariantList valores;
    // Sized up front so that v can walk the buffer; appending could reallocate it and leave the
    // pointer dangling. Two entries take 32 slots, and the second starts at slot 16.
    valores.resize(qsizetype(lote.size()) * ColunasPorAlteracao);
    QVariant *v = valores.data();
    for (const AlteracaoDePrecos &a : lote) {
        linhas << linha;
        valoresDaAlteracao(a, v);
        v += ColunasPorAlteracao;
    }
    s.command(QStringLiteral("INSERT INTO T_ALTPRCIT (%1) VALUES ").arg(colunasDoHistorico()) + linhas.join(QStringLiteral(", ")),
              valores);
}

} // namespace

void GravarAlteracoesDePrecos(Session &s, const QList<AlteracaoDePrecos> &alteracoes)
{
    // A long list takes several commands, and the open transaction is what keeps them together.
    RequireTransaction(s, "stp_AltPrcIt");
    const bool sqlite = s.dialect().isSQLite();
    constexpr qsizetype PorComando = 500;
    // 1200 entries go as 500, 500 and 200, and an empty list runs no command. A full batch on
    // SQLite binds 500 × 16 = 8000 values.
    for (qsizetype inicio = 0; inicio < alteracoes.size(); inicio += PorComando) {
        const std::span<const AlteracaoDePrecos> lote(alteracoes.constData() + inicio,
                                                      size_t(qMin(PorComando, alteracoes.size() - inicio)));
        if (sqlite)
            inserirComoLinhas(s, lote);
        else
            inserirComoArrays(s, lote);
    }
}

QList<procedures::ProductCodeColumn> ColunasDoCodigoDoProduto(const Dialect &dialeto)
{
    // Takes its tables from the same TabelasDoBanco call as UnificarCodigoDeProdutos, so the
    // columns listed here and the merge start from the same source.
    return procedures::productCodeColumns(TabelasDoBanco(dialeto));
}

void UnificarCodigoDeProdutos(Session &s, qint64 oldcditem, qint64 newcditem, const Clock &clock)
{
    procedures::stp_unificaitens(s, {{"oldcditem", oldcditem}, {"newcditem", newcditem}}, TabelasDoBanco(s.dialect()),
                                 clock);
}

} // namespace vx
