/*
 * Prepares a database and an environment for tests that receive purchase notes, and gives them
 * helpers to build a note, read results and make a chosen statement fail. SetUp stores companies,
 * a supplier, tax tables and two products, and nota refers to those same codes. The note is only
 * built in memory, so each test decides what to do with it.
 */
#include "tests/purchasing/RecebimentoFixture.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "stock/purchasing/CustoDaNota.h"

namespace vx::test {

// The structure is brought up to date first, since the inserts need its tables. They then share
// one transaction, and nothing of the sample data is committed until the end.
void RecebimentoTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    Session &s = db();
    AtualizarEstruturaDoBanco(s);
    Transaction tx(s);
    // Both companies are in AM and the supplier below is in SP, so the notes cross a state border.
    // The rates differ, 12 for the state and 18 in the CST, so a result shows which was used.
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP, CNPJEMP) VALUES "
                             "(1, 'MATRIZ', 'MANAUS', 'AM', '11222333000181'), "
                             "(2, 'FILIAL', 'PARINTINS', 'AM', '11222333000262')"));
    s.command(QStringLiteral("INSERT INTO T_UF (UF, DEUF, ICMS) VALUES ('SP', 'SAO PAULO', 12)"));
    s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CNPJ_CPFFOR, INSC_RGFOR, CODRED, PORTFOR, "
                             "MULFOR, PEDCOMPSN) VALUES (7, 1, 'PAPELARIA SUL', 'SP', '44555666000100', '123', 12, 3, 2, "
                             "'N')"));
    s.command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                             "('000', 'TRIBUTADA', 'S', 18, '6102')"));
    s.command(QStringLiteral("INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, MOVSN) VALUES ('1102', 'COMPRA', 'E', 'N'), "
                             "('1949', 'OUTRAS', 'E', 'S')"));
    // CUSTO, VALCMP and PRECO differ within each product, so a value taken from the wrong column
    // shows up in the results.
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, PRECOMIN, CUSTO, "
                             "VALCMP, MARGEM, SLDATUAL, MATPRIMA, RECPRCFORM) VALUES "
                             "(10, 1, 'CANETA', 'UN', '000', 25, 22.5, 7.3, 6.9, 100, 0, 'N', 'N'), "
                             "(20, 1, 'PAPEL', 'UN', '000', 10, 9, 4.25, 4, 100, 0, 'N', 'N')"));
    tx.commit();
    ambiente.usuario = QStringLiteral("CAIXA1");
    ambiente.empresaLogada = 1;
    ambiente.empresaCadastro = 1;
    ambiente.ibgematriz = ambiente.ibgeemplog = 1302603;
    ambiente.hostname = QStringLiteral("TERMINAL1");
    ambiente.ip = QStringLiteral("127.0.0.1");
    // ambiente keeps a pointer to the fixture's clock, so the clock must outlive any use of it.
    ambiente.relogio = &relogio;
}

Currency RecebimentoTest::dinheiro(const QString &sql, const QVariantList &valores)
{
    return Currency::fromVariant(db().scalar(sql, valores));
}

qint64 RecebimentoTest::contar(const QString &sql, const QVariantList &valores)
{
    return db().scalar(sql, valores).toLongLong();
}

// Without COALESCE the sum over no rows would be NULL. A product without balance rows therefore
// reads as 0.
Currency RecebimentoTest::saldo(int cdemp, int cditem)
{
    return dinheiro(QStringLiteral("SELECT COALESCE(SUM(SALDO), 0) FROM T_SALDOIT WHERE CDEMP = ? AND CDITEM = ?"),
                    {cdemp, cditem});
}

// Makes evento on tabela fail for the rows where condicao holds, to test what is left after an
// error halfway. The arguments become part of the SQL text, and the trigger is named after the
// table alone, so a table takes one at a time.
void RecebimentoTest::injetarFalha(const QString &tabela, const QString &evento, const QString &condicao)
{
    if (dialect().isSQLite()) {
        db().command(QStringLiteral("CREATE TRIGGER vx_falha_%1 BEFORE %2 ON %1 WHEN %3 BEGIN "
                                    "SELECT RAISE(ABORT, 'falha injetada'); END")
                         .arg(tabela, evento, condicao));
    } else {
        // A PostgreSQL trigger cannot raise the error in its own body and needs a function. OR
        // REPLACE lets several tables use the same one.
        db().command(QStringLiteral("CREATE OR REPLACE FUNCTION vx_falha() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                    "BEGIN RAISE EXCEPTION 'falha injetada'; END $$"));
        db().command(QStringLiteral("CREATE TRIGGER vx_falha_%1 BEFORE %2 ON %1 FOR EACH ROW WHEN (%3) "
                                    "EXECUTE FUNCTION vx_falha()")
                         .arg(tabela, evento, condicao));
    }
}

// PostgreSQL trigger names belong to their table, so the table must be named. SQLite takes no ON
// here. The shared PostgreSQL function stays behind.
void RecebimentoTest::removerFalha(const QString &tabela)
{
    db().command(dialect().isSQLite() ? QStringLiteral("DROP TRIGGER vx_falha_%1").arg(tabela)
                                      : QStringLiteral("DROP TRIGGER vx_falha_%1 ON %1").arg(tabela));
}

// Each tuple is product code, quantity and unit value, the last two as text. A line of 10, "2" and
// "6.90" adds 13,80 to totpro.
stock::NotaDeEntrada RecebimentoTest::nota(const QList<std::tuple<int, const char *, const char *>> &linhas)
{
    stock::NotaDeEntrada n;
    stock::CabecalhoDaNota &h = n.cabecalho;
    h.CodFor = 7;
    h.empfor = 1;
    h.nrNFC = QStringLiteral("123");
    h.modelo = QStringLiteral("55");
    h.serie = QStringLiteral("1");
    h.CFOP = QStringLiteral("1102");
    h.empent = h.empfat = 1;
    h.prvFat = QDate(2024, 3, 20);
    h.Dtche = QDate(2024, 3, 22);
    h.obscmp = QStringLiteral("ENTRADA DE TESTE");
    for (const auto &[cditem, qtde, valor] : linhas) {
        const std::optional<stock::LinhaDaNota> p = stock::BuscarProduto(db(), cditem, {}, 1, ambiente);
        // ASSERT cannot be used in a function that returns a value, so a missing product is
        // reported here and the check of p below keeps the empty optional from being read.
        EXPECT_TRUE(p.has_value()) << cditem;
        stock::LinhaDaNota l;
        l.QtSol = l.qtSol2 = l.OldQtde = m(qtde);
        if (p)
            stock::PreencherNovaLinha(h, l, *p, false);
        // Set after the line is filled, so the value given by the test is the one that stands.
        l.valcmp = m(valor);
        h.totpro += l.QtSol * l.valcmp;
        n.linhas << l;
    }
    // A second loop is needed because the prices are worked out with the header, whose totals are
    // complete only once all lines have been added.
    stock::CalcularTotais(h);
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(h, l, {}, false, l.preco);
    return n;
}

} // namespace vx::test
