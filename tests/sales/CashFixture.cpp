/*
 * Seeds the shop that the cash tests start from and gives them short ways to query it, all through
 * the session returned by db(). Seeding writes three users, then the shop rows, then whatever a
 * derived fixture adds in Preencher, and commits at the end.
 */
#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"
#include "core/entities/TT_USERS.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"

namespace vx::test {

void CashTest::semear()
{
    Session &s = db();
    inserirUsuario(QStringLiteral("CAIXA1"), QStringLiteral("Caixa#2026"), QStringLiteral("N"), 1);
    inserirUsuario(QStringLiteral("GERENTE"), QStringLiteral("Gerente#1"), QStringLiteral("N"), 1);
    inserirUsuario(QStringLiteral("ADMIN"), QStringLiteral("Admin#2026"), QStringLiteral("S"), 1);
    // The users above are inserted before this transaction opens; the shop rows and those of
    // Preencher are committed together.
    Transaction tx(s);
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, FANTEMP, CNPJEMP) VALUES (1, 'LOJA CENTRO', '12345678000195')"));
    s.command(QStringLiteral("INSERT INTO T_USERSN (CODUSU, CODROT) VALUES ('GERENTE', 'CancelarItemouAtendimentonoPDV1'), "
                             "('GERENTE', 'CancelarColetanoCaixa1')"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, ATIVOSN) VALUES (1, 'DINHEIRO', 100, 'S'), "
                             "(2, 'CARTAO', 110, 'S'), (3, 'VALE', 999, 'S')"));
    s.command(QStringLiteral("INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (100, 'CAIXA', 'C', 'A'), "
                             "(110, 'CARTOES', 'C', 'A'), (5, 'RETIRADA DE CAIXA', 'D', 'A'), "
                             "(6, 'SUPRIMENTO', 'C', 'A'), (19, 'FORNECEDORES', 'D', 'A'), (10, 'CLIENTES', 'C', 'A'), "
                             "(300, 'ESTORNO CREDITO', 'D', 'A'), (301, 'ESTORNO DEBITO', 'C', 'A'), "
                             "(50, 'DESPESAS', 'D', 'S')"));
    // An UPDATE without WHERE: it sets the columns on rows that already exist and would change
    // nothing in an empty table.
    s.command(QStringLiteral("UPDATE T_CONFIG SET CODDIN = 1, CODCARTEIRA = 3, CTAESTORNOCRED = 300, CTAESTORNODEB = 301"));
    // Runs after the shop rows because fixtures build on them: an UPDATE of T_EMP for CDEMP 1
    // would match no row earlier.
    Preencher(s);
    tx.commit();
}

void CashTest::inserirUsuario(const QString &codigo, const QString &senha, const QString &adm, int empcx)
{
    TT_USERS u;
    u.SetCDUSU(codigo);
    u.SetSENHA(senha);
    u.SetADM(adm);
    u.SetATIVO(QStringLiteral("S"));
    u.SetEMPCX(empcx);
    orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(u);
}

Currency CashTest::money(const QString &sql, const QVariantList &values)
{
    return Currency::fromVariant(db().scalar(sql, values));
}

qint64 CashTest::count(const QString &sql, const QVariantList &values)
{
    // A null or non-numeric result converts to 0, so 0 alone does not prove that a row was found.
    return db().scalar(sql, values).toLongLong();
}

void CashTest::injetarFalha(const QString &table, const QString &event)
{
    injectFailure(db(), table, event);
}

void CashTest::removerFalha(const QString &table)
{
    removeInjectedFailure(db(), table);
}

} // namespace vx::test
