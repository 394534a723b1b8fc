#include "stock/products/BuscaDeProdutos.h"

#include "core/db/Session.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/BuscaPorTrigramas.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

#include <algorithm>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

const QString Campos = u"i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.MRCITEM, i.COD_DO_FAB, i.BARCODEIT, i.ATIVOSN, i.PRECO"_s;

ProdutoEncontrado ler(const QSqlQuery &q)
{
    ProdutoEncontrado p;
    p.cditem = q.value(0).toInt();
    p.cdemp = q.value(1).toInt();
    p.deitem = q.value(2).toString();
    p.undven = q.value(3).toString();
    p.mrcitem = q.value(4).toString();
    p.cod_do_fab = q.value(5).toString();
    p.barcodeit = q.value(6).toString();
    p.ativosn = q.value(7).toString();
    p.preco = Currency::fromVariant(q.value(8)).roundedHalfAwayFromZero(4);
    return p;
}

} // namespace

BuscaDeProdutos::BuscaDeProdutos(Session &session, LeiturasDaBusca leituras) : m_session(session), m_leituras(leituras)
{
}

namespace {

QString ordem(QLatin1String apelido)
{
    return u" ORDER BY %1.DEITEM, %1.CDITEM"_s.arg(apelido);
}

QString onde(const QString &condicao)
{
    return condicao.isEmpty() ? QString() : u" WHERE "_s + condicao;
}

QList<ProdutoEncontrado> lerTodos(QSqlQuery q)
{
    QList<ProdutoEncontrado> r;
    while (q.next())
        r << ler(q);
    return r;
}

bool ascii(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// A condition and its values.
struct Condicao
{
    QString sql;
    QVariantList valores;
};

// The text's pattern on the four columns, without regard to case. On SQLite
// the program's folding function costs most of a search that tests many
// products: a column of ASCII only is compared by the engine's own LIKE,
// which ignores the case of ASCII letters, against the pattern folded here
// as that function folds it (the same answer, for a pattern that folds to
// ASCII); any other column still goes through the function.
Condicao padraoNasColunas(const Dialect &d, QLatin1String apelido, const QString &padrao)
{
    const QString dobrado = padrao.toCaseFolded();
    const bool rapido = d.isSQLite() && ascii(dobrado);
    Condicao c;
    QStringList ou;
    for (const char *coluna : {"DEITEM", "MRCITEM", "COD_DO_FAB", "BARCODEIT"}) {
        const QString e = u"%1.%2"_s.arg(apelido, QLatin1String(coluna));
        if (rapido) {
            // As many bytes as characters: ASCII only.
            ou << u"CASE WHEN length(CAST(%1 AS BLOB)) = length(%1) THEN %1 LIKE ? ELSE %2(%1) LIKE ? END"_s.arg(
                e, QLatin1String(Dialect::FoldFunction));
            c.valores << dobrado << dobrado;
        } else {
            ou << d.ciLike(e, u"?"_s);
            c.valores << padrao;
        }
    }
    c.sql = u"("_s + ou.join(u" OR "_s) + u')';
    return c;
}

} // namespace

QList<ProdutoEncontrado> BuscaDeProdutos::Pagina(const PedidoDeBusca &pedido)
{
    const Dialect &d = m_session.dialect();
    const QLatin1String i("i");
    const QString limite = d.limit(pedido.quantidade);
    // The conditions apart from the text, on the rows of a name.
    const auto outras = [&](QLatin1String apelido) {
        Condicao c;
        QStringList e;
        if (pedido.apenasAtivos)
            e << u"%1.ATIVOSN = 'S'"_s.arg(apelido);
        if (pedido.depoisDe) {
            // Written so that both engines seek the description index to the
            // row instead of reading it from the start.
            e << u"%1.DEITEM >= ? AND (%1.DEITEM > ? OR %1.CDITEM > ?)"_s.arg(apelido);
            c.valores << pedido.depoisDe->first << pedido.depoisDe->first << pedido.depoisDe->second;
        }
        c.sql = e.join(u" AND "_s);
        return c;
    };
    const auto com = [](const Condicao &a, const Condicao &b) {
        return Condicao{a.sql.isEmpty() ? b.sql : b.sql.isEmpty() ? a.sql : a.sql + u" AND "_s + b.sql,
                        a.valores + b.valores};
    };
    const auto executar = [&](const QString &sql, const QVariantList &valores) {
        return lerTodos(m_session.exec(sql, valores));
    };
    // The page of the products whose codes a statement gives (in order,
    // the page's at most).
    const auto pelosCodigos = [&](const QString &codigos, const QVariantList &valores) {
        return executar(u"SELECT %1 FROM T_ITENS i WHERE i.CDITEM IN (%2)%3"_s.arg(Campos, codigos, ordem(i)), valores);
    };

    const QString texto = RemoveAcentos(pedido.texto).trimmed();
    const Condicao lugar = outras(i);
    if (texto.isEmpty())
        return executar(u"SELECT %1 FROM T_ITENS i%2%3%4"_s.arg(Campos, onde(lugar.sql), ordem(i), limite),
                        lugar.valores);

    const bool contem = pedido.modo == PedidoDeBusca::Modo::Contem && texto.size() >= MinimoParaConter;
    const QString padrao = (contem ? u"%"_s : QString()) + texto + u"%"_s;

    // Where the text is tested: on PostgreSQL the search table's one column
    // for a text without wildcards of its own (the pattern's "%" and "_",
    // and the backslash, LIKE's escape), else the products' four columns.
    const bool naTabela = d.isPostgreSQL() && std::none_of(texto.cbegin(), texto.cend(), [](QChar c) {
                              return c == u'%' || c == u'_' || c == u'\\' || c == SeparadorDaBuscaDeProdutos;
                          });
    const QString origem = naTabela ? QLatin1String(TabelaDaBuscaDeProdutos) : u"T_ITENS"_s;
    const auto doTexto = [&](QLatin1String apelido) {
        if (!naTabela)
            return padraoNasColunas(d, apelido, padrao);
        // Each column is preceded by the separator in the lowered text, and
        // the typed text holds neither it nor a wildcard: "contains" is the
        // text anywhere, "begins with" the separator and the text; lower()
        // on both sides answers as ILIKE does. "Begins with" leaves the
        // trigram index the text's inner trigrams alone: those of a word's
        // edge ("  s", " sa") are in most products and made the index's
        // read of a common word twice as long. Its own test calls the
        // function behind LIKE, which the planner does not take to the index
        // (strpos() in its place made a common word's page twice as long).
        Condicao c{u"%1.BUSCA LIKE '%' || lower(?) || '%'"_s.arg(apelido), {texto}};
        if (!contem) {
            c.sql += u" AND textlike(%1.BUSCA, '%' || chr(%2) || lower(?) || '%')"_s.arg(apelido).arg(
                int(SeparadorDaBuscaDeProdutos));
            c.valores << texto;
        }
        return c;
    };

    // On SQLite the trigram table itself hands its matches over in
    // description order for most of the catalogue (three characters or
    // more; it knows no wildcards, so a text with the user's own "%" or "_"
    // is searched by the pattern alone): the window would only test rows
    // that it reaches as soon.
    const bool pelosTrigramas = d.isSQLite() && texto.size() >= MinimoParaConter && !texto.contains(u'%') &&
                                !texto.contains(u'_');
    if (m_leituras.janela > 0 && !pelosTrigramas) {
        // The next products in the order of the search's index, tested on
        // the index's own columns.
        const QLatin1String w("w");
        const Condicao fora = outras(w);
        const Condicao teste = doTexto(w);
        QList<ProdutoEncontrado> r = pelosCodigos(
            u"SELECT w.CDITEM FROM (SELECT w.CDITEM, w.DEITEM, %1 FROM %2 w%3%4%5) w WHERE %6%4%7"_s.arg(
                naTabela ? u"w.BUSCA"_s : u"w.MRCITEM, w.COD_DO_FAB, w.BARCODEIT"_s, origem, onde(fora.sql), ordem(w),
                d.limit(m_leituras.janela), teste.sql, limite),
            fora.valores + teste.valores);
        if (r.size() >= pedido.quantidade)
            return r;
    }

    if (naTabela) {
        // As below, on the search table's narrow rows.
        const QLatin1String b("b");
        const Condicao tudo = com(outras(b), doTexto(b));
        if (texto.size() < MinimoParaConter)
            return pelosCodigos(u"SELECT b.CDITEM FROM %1 b WHERE %2%3%4"_s.arg(origem, tudo.sql, ordem(b), limite),
                                tudo.valores);
        return pelosCodigos(u"SELECT a.CDITEM FROM (SELECT b.CDITEM, b.DEITEM FROM %1 b WHERE %2 OFFSET 0) a%3%4"_s.arg(
                                origem, tudo.sql, ordem(QLatin1String("a")), limite),
                            tudo.valores);
    }

    // The trigram index narrows the products (three characters or more) and
    // the pattern still decides.
    const Condicao tudo = com(lugar, padraoNasColunas(d, i, padrao));
    const QString plano = u"SELECT %1 FROM T_ITENS i WHERE %2%3%4"_s.arg(Campos, tudo.sql, ordem(i), limite);
    if (texto.size() < MinimoParaConter)
        return executar(plano, tudo.valores);
    if (!d.isSQLite()) {
        // The matches are gathered first (by the GIN indexes where the text
        // is rare) and only then sorted: left to itself the planner walks
        // the description index testing every product before the first
        // match, the whole catalogue for a rare text. A subquery with OFFSET
        // is planned on its own, apart from the outer order and limit.
        return pelosCodigos(u"SELECT a.CDITEM FROM (SELECT i.CDITEM, i.DEITEM FROM T_ITENS i WHERE %1 OFFSET 0) a%2%3"_s
                                .arg(tudo.sql, ordem(QLatin1String("a")), limite),
                            tudo.valores);
    }
    if (!pelosTrigramas)
        return executar(plano, tudo.valores);
    const QString frase = FraseDaBuscaPorTrigramas(u"deitem mrcitem cod_do_fab barcodeit"_s, texto);
    const QString trgm = QLatin1String(TrigramasDosProdutos), pos = QLatin1String(PosicoesDosProdutos);
    const QVariant fora = PrimeiraPosicaoForaDeOrdem;
    // Among the places in order, the matches after the page's row are those
    // past the place of the last row in order up to it: the trigram table
    // starts there (any lower place is a lower bound; the condition on the
    // row still decides).
    QVariant desde = 0;
    if (pedido.depoisDe) {
        QSqlQuery q = m_session.exec(
            u"SELECT p.pos FROM T_ITENS w CROSS JOIN %1 p ON p.cditem = w.CDITEM WHERE w.DEITEM <= ? AND (w.DEITEM < ? "
            "OR w.CDITEM <= ?) AND p.pos < ? ORDER BY w.DEITEM DESC, w.CDITEM DESC%2"_s.arg(pos, d.limit(1)),
            {pedido.depoisDe->first, pedido.depoisDe->first, pedido.depoisDe->second, fora});
        if (q.next())
            desde = q.value(0);
    }
    // The first matches of the places in order, as FTS5 hands them over by
    // rowid, and all the matches of the places past them, sorted: the page
    // is the first of both.
    const QString casados = u"FROM %1 f CROSS JOIN %2 p ON p.pos = f.rowid CROSS JOIN T_ITENS i ON i.CDITEM = p.cditem "
                            "WHERE f.%1 MATCH ? AND %3 AND "_s.arg(trgm, pos, tudo.sql);
    return executar(
        u"SELECT %1 FROM T_ITENS i WHERE i.CDITEM IN (SELECT CDITEM FROM (SELECT i.CDITEM %2f.rowid > ? AND f.rowid < ? "
        "ORDER BY f.rowid%3) UNION ALL SELECT CDITEM FROM (SELECT i.CDITEM, i.DEITEM %2f.rowid >= ?%4%3))%4%3"_s.arg(
            Campos, casados, limite, ordem(i)),
        QVariantList{frase} + tudo.valores + QVariantList{desde, fora, frase} + tudo.valores + QVariantList{fora});
}

std::optional<ProdutoEncontrado> BuscaDeProdutos::PorCodigo(int cditem, int empresaPreferida)
{
    QSqlQuery q = m_session.exec(u"SELECT %1 FROM T_ITENS i WHERE i.CDITEM = ? ORDER BY CASE WHEN i.CDEMP = ? THEN 0 "
                                 "ELSE 1 END, i.CDEMP%2"_s.arg(Campos, m_session.dialect().limit(1)),
                                 {cditem, empresaPreferida});
    if (!q.next())
        return std::nullopt;
    return ler(q);
}

} // namespace vx::stock
