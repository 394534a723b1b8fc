#include "core/migration/GatilhosDeCarimbo.h"

namespace vx {

const QList<GatilhoDeCarimbo> &GatilhosDeCarimbo()
{
    auto g = [](const char *nome, const char *tabela, const char *coluna, bool aninhamento, bool coluna_) {
        return GatilhoDeCarimbo{QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                                aninhamento, coluna_};
    };
    static const QList<GatilhoDeCarimbo> gatilhos = {
        g("TR_T_VENDAS_SetUpdatedAt", "t_vendas", "UpdatedAt", true, false),
        g("TR_T_ITSVEN_SetUpdatedAt", "t_itsven", "UpdatedAt", false, true),
        g("trg_T_GRITENS_SetUpdatedAt", "t_gritens", "updatedat", false, true),
        g("trg_dbo_t_for_UpdateTimestamp", "t_for", "UpdatedAt", true, false),
        g("trg_dbo_T_CCLASSTRIB_UpdateTimestamp", "T_CCLASSTRIB", "UpdatedAt", true, false),
        g("trg_dbo_t_cli_UpdateTimestamp", "t_cli", "UpdatedAt", true, false),
        g("trg_dbo_t_itens_UpdateTimestamp", "t_itens", "UpdatedAt", true, false),
        g("trg_dbo_t_movest_UpdateTimestamp", "t_movest", "UpdatedAt", true, false),
        g("trg_dbo_t_placon_UpdateTimestamp", "t_placon", "UpdatedAt", true, false),
        g("trg_dbo_t_usere_UpdateTimestamp", "t_usere", "UpdatedAt", true, false),
        g("trg_dbo_t_users_UpdateTimestamp", "t_users", "UpdatedAt", true, false),
        g("trg_dbo_t_usersn_UpdateTimestamp", "t_usersn", "UpdatedAt", true, false),
        g("trg_dbo_t_vende_UpdateTimestamp", "t_vende", "UpdatedAt", true, false),
        g("TRG_T_IMGITENS_UPDATE", "T_IMGITENS", "UPDATEDAT", false, false),
        g("TRG_T_SALDOIT_SYNC_UPDATEDAT", "T_SALDOIT", "UPDATEDAT", true, true),
        // The catalogue tables the platform synchronisation uploads by change time.
        g("TRG_T_FORMULAS_SYNC_UPDATEDAT", "T_FORMULAS", "UPDATEDAT", false, true),
        g("TRG_T_ITPROMO_SYNC_UPDATEDAT", "T_ITPROMO", "UPDATEDAT", false, true),
        g("TRG_T_ITENSCOMBO_SYNC_UPDATEDAT", "T_ItensCombo", "UPDATEDAT", false, true),
    };
    return gatilhos;
}

QStringList CriarGatilhoDeCarimbo(const GatilhoDeCarimbo &gatilho, const Dialect &dialect)
{
    const QString &c = gatilho.coluna;
    if (dialect.isSQLite()) {
        QStringList guardas;
        // Without recursive triggers (SQLite's default) the stamping UPDATE
        // below does not fire this trigger again.
        if (gatilho.guardaDeColuna)
            guardas << QStringLiteral("NEW.%1 IS OLD.%1").arg(c);
        if (gatilho.guardaDeAninhamento)
            guardas << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(Aninhamento::Tabela));
        const QString when = guardas.isEmpty() ? QString() : QStringLiteral(" WHEN ") + guardas.join(QStringLiteral(" AND "));
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(gatilho.nome),
                QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW%3 BEGIN UPDATE %2 SET %4 = %5 "
                               "WHERE rowid = NEW.rowid; END")
                    .arg(gatilho.nome, gatilho.tabela, when, c, dialect.now())};
    }
    QString corpo;
    if (gatilho.guardaDeAninhamento)
        corpo += QStringLiteral("IF pg_trigger_depth() > 1 THEN RETURN NEW; END IF; ");
    // A row trigger cannot see the SET list: a stamp that the statement
    // changed is taken as assigned by it.
    if (gatilho.guardaDeColuna)
        corpo += QStringLiteral("IF NEW.%1 IS DISTINCT FROM OLD.%1 THEN RETURN NEW; END IF; ").arg(c);
    corpo += QStringLiteral("NEW.%1 := %2; RETURN NEW;").arg(c, dialect.now());
    // The same guards as a condition of the trigger, which the server checks
    // without calling the function (a trigger's condition sees the nesting
    // level of the statement, one below the function's): no call where the
    // function would leave the row as it is, a row that already carries the
    // stamp included.
    QStringList quando;
    if (gatilho.guardaDeAninhamento)
        quando << QStringLiteral("pg_trigger_depth() = 0");
    if (gatilho.guardaDeColuna)
        quando << QStringLiteral("NEW.%1 IS NOT DISTINCT FROM OLD.%1").arg(c);
    quando << QStringLiteral("NEW.%1 IS DISTINCT FROM %2").arg(c, dialect.now());
    const QString funcao = gatilho.nome + QStringLiteral("_fn");
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 END $$")
                .arg(funcao, corpo),
            QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION %4()")
                .arg(gatilho.nome, gatilho.tabela, quando.join(QStringLiteral(" AND ")), funcao)};
}

QStringList RemoverGatilho(const QString &nome, const QString &tabela, const Dialect &dialect)
{
    if (dialect.isSQLite())
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(nome)};
    return {QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(nome, tabela)};
}

namespace Aninhamento {

QString criarTabela(const Dialect &dialect)
{
    if (!dialect.isSQLite())
        return {};
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (nivel INTEGER)").arg(QLatin1String(Tabela));
}

QString entrar(const Dialect &dialect)
{
    return dialect.isSQLite() ? QStringLiteral("INSERT INTO %1 (nivel) VALUES (1);").arg(QLatin1String(Tabela)) : QString();
}

QString sair(const Dialect &dialect)
{
    // Removes one mark only: an outer trigger's mark stays while it runs.
    return dialect.isSQLite()
        ? QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT MAX(rowid) FROM %1);").arg(QLatin1String(Tabela))
        : QString();
}

} // namespace Aninhamento
} // namespace vx
