#include "core/migration/IndiceDaBuscaDeProdutos.h"

#include "core/db/Session.h"
#include "core/migration/BuscaPorTrigramas.h"
#include "core/migration/PlanosDosGatilhos.h"

#include <QSqlQuery>

namespace vx {

namespace {

// The product search's four columns, which "busca" holds on PostgreSQL.
const char *const Colunas[] = {"deitem", "mrcitem", "cod_do_fab", "barcodeit"};
// SQLite's trigram table holds the notes too: the order screen's search with
// a leading blank tests them beside the description and the maker's code.
const char *const ColunasDosTrigramas[] = {"deitem", "mrcitem", "cod_do_fab", "barcodeit", "obsitem"};

const char *const GatilhoDeAlteracao = "tg_itens_trgm_alt";

// The "busca" value of a row of t_itens.
QString busca()
{
    QStringList partes;
    for (const char *c : Colunas)
        partes << QStringLiteral("chr(%1) || coalesce(lower(%2), '')")
                      .arg(int(SeparadorDaBuscaDeProdutos))
                      .arg(QLatin1String(c));
    return partes.join(QStringLiteral(" || "));
}

QStringList tabelaNoPostgreSQL()
{
    const QString linha = QStringLiteral("cditem, deitem, ativosn, busca");
    return {
        // Built, or built again, only while the trigger that keeps it is
        // missing: a login that finds it leaves the table and t_itens
        // unlocked. The lock keeps writers out between the fill and the
        // trigger; the function takes the schema it is made in, so that a
        // writer whose search path differs keeps the same table.
        // The trigger copies each code a row had and has from t_itens as the
        // statement left it (an after-row trigger sees the whole statement's
        // changes), so that an update moving codes among products, in any
        // order, leaves one row per product.
        QStringLiteral(
            "DO $do$ BEGIN "
            "IF to_regclass('t_itens_busca') IS NOT NULL AND EXISTS (SELECT 1 FROM pg_trigger "
            "WHERE tgrelid = to_regclass('t_itens') AND tgname = 'tg_itens_busca') THEN RETURN; END IF; "
            "LOCK TABLE t_itens IN SHARE ROW EXCLUSIVE MODE; "
            "CREATE TABLE IF NOT EXISTS t_itens_busca (cditem bigint PRIMARY KEY, deitem text, ativosn text, "
            "busca text NOT NULL); "
            "CREATE OR REPLACE FUNCTION tg_itens_busca() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT "
            "%3 AS $f$ DECLARE k bigint; BEGIN "
            "IF TG_OP = 'TRUNCATE' THEN TRUNCATE t_itens_busca; RETURN NULL; END IF; "
            "FOREACH k IN ARRAY CASE TG_OP WHEN 'INSERT' THEN ARRAY[NEW.cditem] WHEN 'DELETE' THEN ARRAY[OLD.cditem] "
            "WHEN 'UPDATE' THEN ARRAY(SELECT DISTINCT unnest(ARRAY[OLD.cditem, NEW.cditem])) END LOOP "
            "DELETE FROM t_itens_busca WHERE cditem = k; "
            "INSERT INTO t_itens_busca (%1) SELECT cditem, deitem, ativosn, %2 FROM t_itens WHERE cditem = k; "
            "END LOOP; RETURN NULL; END $f$; "
            "TRUNCATE t_itens_busca; "
            // Written in description order: the products of a common first
            // word, which the trigram index hands over by the tens of
            // thousands, then lie on a few pages instead of on every one.
            "INSERT INTO t_itens_busca (%1) SELECT cditem, deitem, ativosn, %2 FROM t_itens ORDER BY deitem, cditem; "
            "DROP TRIGGER IF EXISTS tg_itens_busca ON t_itens; "
            "DROP TRIGGER IF EXISTS tg_itens_busca_trunc ON t_itens; "
            "CREATE TRIGGER tg_itens_busca AFTER INSERT OR DELETE OR UPDATE OF cditem, deitem, ativosn, mrcitem, "
            "cod_do_fab, barcodeit ON t_itens FOR EACH ROW EXECUTE FUNCTION tg_itens_busca(); "
            "CREATE TRIGGER tg_itens_busca_trunc AFTER TRUNCATE ON t_itens FOR EACH STATEMENT "
            "EXECUTE FUNCTION tg_itens_busca(); "
            // The first read walks this index alone (the visibility map
            // permitting), in the search's order.
            "CREATE INDEX IF NOT EXISTS ix_t_itens_busca_ordem ON t_itens_busca (deitem, cditem) INCLUDE (ativosn, busca); "
            "ANALYZE t_itens_busca; "
            "END $do$")
            .arg(linha, busca(), QLatin1String(PlanosPorChave)),
        // A database whose function predates that setting gets it.
        PlanosPorChaveNaFuncao(QStringLiteral("tg_itens_busca()")),
        // Its trigram index, where pg_trgm could be installed.
        QStringLiteral("DO $$ DECLARE esquema text; BEGIN "
                       "SELECT n.nspname INTO esquema FROM pg_extension x JOIN pg_namespace n ON n.oid = x.extnamespace "
                       "WHERE x.extname = 'pg_trgm'; "
                       "IF esquema IS NULL OR to_regclass('ix_t_itens_busca_trgm') IS NOT NULL THEN RETURN; END IF; "
                       "EXECUTE format('CREATE INDEX ix_t_itens_busca_trgm ON t_itens_busca USING gin (busca "
                       "%I.gin_trgm_ops)', esquema); END $$"),
    };
}

// SQLite's trigram table, whose rowid is the product's place in the
// description order, and the table of places. Filled whenever its insert
// trigger is missing (the first login that knows it, or after
// DesfazerTrigramasDosProdutos); afterwards the triggers keep both.
QStringList trigramasNoSQLite()
{
    const QString trgm = QLatin1String(TrigramasDosProdutos), pos = QLatin1String(PosicoesDosProdutos);
    QStringList colunas, novas;
    for (const char *c : ColunasDosTrigramas) {
        colunas << QLatin1String(c);
        novas << QStringLiteral("NEW.") + QLatin1String(c);
    }
    const QString lista = colunas.join(QStringLiteral(", "));
    const QString faltaOGatilho = QStringLiteral("NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                                                 "name = '%1')")
                                      .arg(QLatin1String(GatilhoDeInclusao));
    // A product written or renamed after the fill takes the middle of the
    // gap between the places of the products right before and right after
    // it in description order, when both are ordered; when either is past
    // the ordered places, the gap is used up, or its description is null, it
    // takes a place past every ordered one. The ordered places stay in
    // description order (no ordered product sorts between two neighbours),
    // and each neighbour is one step of the description index: a search for
    // the nearest ordered one walked back over every product placed past
    // them, so a file loaded in description order cost n².
    const QString w = QString::number(PrimeiraPosicaoForaDeOrdem);
    const QString vizinho = QStringLiteral("(SELECT %4 FROM t_itens i CROSS JOIN %1 p ON p.cditem = i.cditem WHERE %2 "
                                           "ORDER BY i.deitem %3, i.cditem %3 LIMIT 1)");
    // A neighbour before that is past the ordered places leaves no gap by
    // itself (its place is at least the bound); one after is made -1.
    const QString lugarAntes = QStringLiteral("p.pos");
    const QString lugarDepois = QStringLiteral("CASE WHEN p.pos < %1 THEN p.pos ELSE -1 END").arg(w);
    // The same description with a nearer code first, then the nearest
    // description: each a range of the index on (deitem, cditem), where a
    // comparison of the pair would bound the description alone and step
    // over every product that shares it.
    auto lado = [&](QLatin1String comparacao, QLatin1String ordem, const QString &lugar) {
        return QStringLiteral("coalesce(%1, %2)")
            .arg(vizinho.arg(pos, QStringLiteral("i.deitem = NEW.deitem AND i.cditem %1 NEW.cditem").arg(comparacao), ordem,
                             lugar),
                 vizinho.arg(pos, QStringLiteral("i.deitem %1 NEW.deitem").arg(comparacao), ordem, lugar));
    };
    const QString antes = lado(QLatin1String("<"), QLatin1String("DESC"), lugarAntes);
    // Null descriptions sort first.
    const QString antesDeTodos =
        vizinho.arg(pos, QStringLiteral("i.deitem IS NULL"), QStringLiteral("DESC"), lugarAntes);
    const QString depois = lado(QLatin1String(">"), QLatin1String("ASC"), lugarDepois);
    const QString proxima =
        QStringLiteral("SELECT NEW.cditem, CASE WHEN NEW.deitem IS NOT NULL AND b - a >= 2 THEN a + (b - a) / 2 ELSE "
                       "max(%1, coalesce((SELECT max(pos) FROM %2), 0) + 1) END FROM (SELECT coalesce(%3, %4, 0) AS a, "
                       "coalesce(%5, %1) AS b)")
            .arg(w, pos, antes, antesDeTodos, depois);
    const QString inserir = QStringLiteral("INSERT OR IGNORE INTO %1 (cditem, pos) %2; "
                                           "INSERT INTO %3 (rowid, %4) VALUES ((SELECT pos FROM %1 WHERE cditem = "
                                           "NEW.cditem), %5);")
                                .arg(pos, proxima, trgm, lista, novas.join(QStringLiteral(", ")));
    const QString apagar = QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT pos FROM %2 WHERE cditem = OLD.cditem);")
                               .arg(trgm, pos);
    return {
        // The earlier form, whose rowid was the code.
        QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_busca_ins"),
        // The earlier triggers of places, which looked for the nearest
        // ordered neighbour: the table is filled again once without them.
        QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_trgm_ins"),
        QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_trgm_upd"),
        QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_busca_upd"),
        QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_busca_del"),
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(TabelaDaBuscaDeProdutos)),
        // The trigram tokenizer folds case itself, so the table holds the
        // columns as stored and any connection (also one without the
        // program's functions) can write it.
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, tokenize = 'trigram')").arg(trgm, lista),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (cditem INTEGER PRIMARY KEY, pos INTEGER NOT NULL)").arg(pos),
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(pos, faltaOGatilho),
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(trgm, faltaOGatilho),
        QStringLiteral("INSERT INTO %1 (cditem, pos) SELECT cditem, row_number() OVER (ORDER BY deitem, cditem) * %3 "
                       "FROM t_itens WHERE %2 ORDER BY cditem")
            .arg(pos, faltaOGatilho)
            .arg(PassoDasPosicoes),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ix_%1_pos ON %1 (pos)").arg(pos),
        // In place order: FTS5 builds its index many times slower from
        // rowids out of order. The search's covering index gives the
        // description order without reading the products' rows.
        QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT p.pos, %3 FROM t_itens i CROSS JOIN %4 p ON p.cditem = "
                       "i.cditem WHERE %5 ORDER BY i.deitem, i.cditem")
            .arg(trgm, lista, QStringLiteral("i.") + colunas.join(QStringLiteral(", i.")), pos, faltaOGatilho),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON t_itens BEGIN %2 END")
            .arg(QLatin1String(GatilhoDeInclusao), inserir),
        // A new description or code takes a new place; any other change
        // keeps it.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF cditem, %2 ON t_itens BEGIN %3 "
                       "DELETE FROM %4 WHERE cditem = OLD.cditem AND (NEW.cditem IS NOT OLD.cditem OR NEW.deitem IS "
                       "NOT OLD.deitem); %5 END")
            .arg(QLatin1String(GatilhoDeAlteracao), lista, apagar, pos, inserir),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS tg_itens_trgm_del AFTER DELETE ON t_itens BEGIN %1 DELETE FROM %2 "
                       "WHERE cditem = OLD.cditem; END")
            .arg(apagar, pos),
    };
}

} // namespace

QStringList CriarBuscaDeProdutos(const Dialect &dialect)
{
    // The descriptions are stored without accents (the register folds them),
    // so the trigrams of the stored text serve the folded search.
    if (dialect.isSQLite())
        return trigramasNoSQLite();
    // The notes too: the order screen's search with a leading blank tests
    // them beside the description and the maker's code, and one column of
    // the three without an index of its own made every such search read
    // every product.
    return CriarBuscaPorTrigramas(dialect, {"t_itens", "cditem", TabelaDaBuscaDeProdutos, "tg_itens_busca",
                                            {QStringLiteral("deitem"), QStringLiteral("mrcitem"),
                                             QStringLiteral("cod_do_fab"), QStringLiteral("barcodeit"),
                                             QStringLiteral("obsitem")}}) +
           tabelaNoPostgreSQL();
}

QStringList DesfazerTrigramasDosProdutos()
{
    return {QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(GatilhoDeInclusao)),
            QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(GatilhoDeAlteracao)),
            QStringLiteral("DROP TRIGGER IF EXISTS tg_itens_trgm_del"),
            QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(TrigramasDosProdutos)),
            QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(PosicoesDosProdutos))};
}

QString CodigosPelosTrigramasDosProdutos(const QString &frase)
{
    return QStringLiteral("SELECT p.cditem FROM %1 f CROSS JOIN %2 p ON p.pos = f.rowid WHERE f.%1 MATCH %3")
        .arg(QLatin1String(TrigramasDosProdutos), QLatin1String(PosicoesDosProdutos), frase);
}

bool TrigramasDosProdutosARefazer(Session &session)
{
    if (!session.dialect().isSQLite())
        return false;
    QStringList existentes;
    QSqlQuery q = session.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                               {QLatin1String(TrigramasDosProdutos)});
    while (q.next())
        existentes << q.value(0).toString().toLower();
    return ColunasDosTrigramasARefazer(existentes) || OrdemDaBuscaDeProdutosGasta(session);
}

bool ColunasDosTrigramasARefazer(const QStringList &existentes)
{
    QStringList esperadas;
    for (const char *c : ColunasDosTrigramas)
        esperadas << QLatin1String(c);
    // A table made before one of its columns is filled again with all of
    // them; a missing one is made by CriarBuscaDeProdutos anyway.
    return !existentes.isEmpty() && existentes != esperadas;
}

bool OrdemDaBuscaDeProdutosGasta(Session &session)
{
    if (!session.dialect().isSQLite() ||
        !session.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                        {QLatin1String(PosicoesDosProdutos)})
             .toInt())
        return false;
    const qint64 fora =
        session.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE pos >= ?").arg(QLatin1String(PosicoesDosProdutos)),
                       {PrimeiraPosicaoForaDeOrdem})
            .toLongLong();
    if (fora < MinimoForaDeOrdem)
        return false;
    const qint64 todos =
        session.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(PosicoesDosProdutos))).toLongLong();
    return fora * 4 > todos;
}

} // namespace vx
