#include "core/migration/TotaisDoCaixa.h"

namespace vx {

namespace {

const QString Chave = QStringLiteral("DIA, CDEMP, CODUSU, CODPOR, CDTPG, STATUS");

// Only the columns the sums depend on: closing a day marks every entry of
// it and must not touch its sums.
const QString ColunasSomadas = QStringLiteral("DATALAN, CDEMP, CODUSU, CODPOR, CDTPG, STATUS, VALOR");

QString dia(const Dialect &d, const QString &linha)
{
    return d.isSQLite() ? QStringLiteral("datetime(date(%1.DATALAN))").arg(linha)
                        : QStringLiteral("date_trunc('day', %1.DATALAN)").arg(linha);
}

// The key and amount of one entry (NEW, OLD or a table alias).
QString chaveDa(const Dialect &d, const QString &linha)
{
    return QStringLiteral("%1, COALESCE(%2.CDEMP, 0), COALESCE(%2.CODUSU, ''), COALESCE(%2.CODPOR, 0), "
                          "COALESCE(%2.CDTPG, 0), COALESCE(%2.STATUS, '')")
        .arg(dia(d, linha), linha);
}

// One entry's amount added to (or, leaving, taken from) its day's row. An
// entry without a date is in no opening balance, so in no sum.
QString somar(const Dialect &d, const QString &linha, bool sai)
{
    return QStringLiteral("INSERT INTO T_FLUXOCX_DIA (%1, VALOR) SELECT %2, %3COALESCE(%4.VALOR, 0) "
                          "WHERE %4.DATALAN IS NOT NULL ON CONFLICT (%1) DO UPDATE SET "
                          "VALOR = T_FLUXOCX_DIA.VALOR + excluded.VALOR")
        .arg(Chave, chaveDa(d, linha), sai ? QStringLiteral("-") : QString(), linha);
}

QStringList sqlite(const Dialect &d)
{
    const QString novo = somar(d, QStringLiteral("NEW"), false);
    const QString velho = somar(d, QStringLiteral("OLD"), true);
    return {
        QStringLiteral("DROP TRIGGER IF EXISTS TG_FLUXOCX_DIA_INS"),
        QStringLiteral("DROP TRIGGER IF EXISTS TG_FLUXOCX_DIA_UPD"),
        QStringLiteral("DROP TRIGGER IF EXISTS TG_FLUXOCX_DIA_DEL"),
        QStringLiteral("CREATE TRIGGER TG_FLUXOCX_DIA_INS AFTER INSERT ON T_FLUXOCX BEGIN %1; END").arg(novo),
        QStringLiteral("CREATE TRIGGER TG_FLUXOCX_DIA_UPD AFTER UPDATE OF %1 ON T_FLUXOCX BEGIN %2; %3; END")
            .arg(ColunasSomadas, velho, novo),
        QStringLiteral("CREATE TRIGGER TG_FLUXOCX_DIA_DEL AFTER DELETE ON T_FLUXOCX BEGIN %1; END").arg(velho),
    };
}

QStringList postgresql(const Dialect &d)
{
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION tg_fluxocx_dia_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF TG_OP <> 'INSERT' THEN %1; END IF; "
                       "IF TG_OP <> 'DELETE' THEN %2; END IF; "
                       "RETURN NULL; END $$")
            .arg(somar(d, QStringLiteral("OLD"), true), somar(d, QStringLiteral("NEW"), false)),
        // Replaced in place: dropping a trigger would lock its table against
        // readers too, and this runs at every login.
        QStringLiteral("CREATE OR REPLACE TRIGGER TG_FLUXOCX_DIA AFTER INSERT OR UPDATE OF %1 OR DELETE ON T_FLUXOCX "
                       "FOR EACH ROW EXECUTE FUNCTION tg_fluxocx_dia_fn()")
            .arg(ColunasSomadas),
    };
}

} // namespace

QStringList CriarTotaisDoCaixa(const Dialect &dialect)
{
    return dialect.isSQLite() ? sqlite(dialect) : postgresql(dialect);
}

QString PreencherTotaisDoCaixa(const Dialect &dialect)
{
    const QString chave = chaveDa(dialect, QStringLiteral("F"));
    return QStringLiteral("INSERT INTO T_FLUXOCX_DIA (%1, VALOR) SELECT %2, SUM(COALESCE(F.VALOR, 0)) FROM T_FLUXOCX F "
                          "WHERE F.DATALAN IS NOT NULL GROUP BY %2")
        .arg(Chave, chave);
}

} // namespace vx
