#include "core/dm/PrecosEEstoque.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/procedures/StockProcedures.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace vx {

using procedures::Parameters;

namespace {

QString cortado(const QVariant &texto, int tamanho)
{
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
    if (novo == antigo || antigo == 0)
        return std::nullopt;
    const double p = std::fabs(novo - antigo) / antigo * 100;
    const double f = novo < antigo ? 1 - p / 100 : 1 + p / 100;
    return QString::number(f, 'f', 12);
}

} // namespace

void AjustaSaldoEstoque(Session &s, Parameters movimento, const Clock &clock)
{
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
    n.custo = p.custo + q * (novoCusto - custoAnterior);
    n.valcmp = p.valcmp + q * (novaCompra - compraAnterior);
    n.preco = emCentavos(n.custo * (um + p.margem / 100));
    n.precoatac = emCentavos(n.custo * (um + p.margematac / 100));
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
    q.finish();
    if (!updates.isEmpty())
        s.runBatch(updates);
    return int(updates.size());
}

int AlterarPrecoDoProdAcab(Session &s, const TAltPrecos &a, const Clock &clock)
{
    RequireTransaction(s, "AlterarPreçoDoProdAcab");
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
    GravarAlteracoesDePrecos(s, {a});
}

void GravarAlteracoesDePrecos(Session &s, const QList<Parameters> &alteracoes)
{
    RequireTransaction(s, "stp_AltPrcIt");
    constexpr qsizetype PorComando = 500;
    const QString linha = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (qsizetype inicio = 0; inicio < alteracoes.size(); inicio += PorComando) {
        QStringList linhas;
        QVariantList valores;
        for (const Parameters &a : alteracoes.mid(inicio, PorComando)) {
            auto v = [&a](const char *nome) { return a.value(QString::fromLatin1(nome)); };
            auto m = [&a](const char *nome) {
                return Currency::fromVariant(a.value(QString::fromLatin1(nome))).toVariant();
            };
            linhas << linha;
            valores << v("cdemp") << v("cditem") << m("oldprc") << m("newprc") << m("oldprcmin") << m("newprcmin")
                    << m("oldvalcmp") << m("newvalcmp") << m("oldprecoatac") << m("newprecoatac") << m("oldcusto")
                    << m("newcusto") << v("datalt") << v("USUARIO").toString().left(30)
                    << (v("cdibge").toString().trimmed().isEmpty() ? QVariant() : v("cdibge")) << v("empitem");
        }
        s.command(QStringLiteral("INSERT INTO T_ALTPRCIT (CDEMP, CDITEM, OLDPRC, NEWPRC, OLDPRCMIN, NEWPRCMIN, "
                                 "OLDVALCMP, NEWVALCMP, OLDPRECOATAC, NEWPRECOATAC, OLDCUSTO, NEWCUSTO, DATALT, "
                                 "USUALT, CDIBGE, EMPITEM) VALUES ")
                      + linhas.join(QStringLiteral(", ")),
                  valores);
    }
}

QList<procedures::ProductCodeColumn> ColunasDoCodigoDoProduto(const Dialect &dialeto)
{
    return procedures::productCodeColumns(TabelasDoBanco(dialeto));
}

void UnificarCodigoDeProdutos(Session &s, qint64 oldcditem, qint64 newcditem, const Clock &clock)
{
    procedures::stp_unificaitens(s, {{"oldcditem", oldcditem}, {"newcditem", newcditem}}, TabelasDoBanco(s.dialect()),
                                 clock);
}

} // namespace vx
