/*
 * Seeds the finance tables, adds single titles and accounts for a test, and reads the database
 * back in forms that compare equal on different engines. The helpers work on the fixture's session
 * db(), except EmDoisTerminais(), which opens a session per thread and whose result goes to
 * ExigirUmSoTerminal(). To check a stamp, a test calls agoraNoServidor() before and after the
 * action and hands both readings to esperarCarimboDoServidor(). Two free functions turn a PDF into
 * text that can be searched.
 */
#include "tests/finance/FinanceFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/PlanoDeContas.h"

#include <atomic>
#include <thread>
#include <vector>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::test {

void FinanceTest::semear()
{
    Session &s = db();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, FANTEMP, CNPJEMP, JURDIA, MULAPV, DIASPROTESTO, DDDEMP, "
              "FONEMP, FAXEMP) VALUES (1, 'LOJA CENTRO LTDA', 'CENTRO', 'LOJA CENTRO', '12345678000195', 0.33, 2, 5, "
              "'11', '3333-4444', '3333-5555'), (2, 'LOJA NORTE LTDA', 'NORTE', 'LOJA NORTE', '98765432000198', 0, "
              "0, 0, NULL, NULL, NULL)"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, TIPOCLI, CNPJ_CPFCLI, EMAILCLI, ENDCLI, NUMCLI, "
              "COMPCLI, BAICLI, CEPCLI, CIDCLI, ESTCLI, MATRICULA) VALUES "
              "(10, 1, 'MARIA SOUZA', 'MARIA MODAS', 'F', '12345678909', 'maria@example.com', 'RUA DAS FLORES', '12', "
              "'CASA 2', 'CENTRO', '01001000', 'SAO PAULO', 'SP', 'M-77'), "
              "(30, 1, 'JOAO LIMA', 'JL', 'J', '11222333000181', 'joao@example.com', 'AV BRASIL', '500', NULL, "
              "'JARDIM', '20040002', 'RIO DE JANEIRO', 'RJ', NULL)"_s);
    s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('341', 'ITAU', 'S', 2.5), "
              "('237', 'BRADESCO', 'S', 0), ('900', 'CARTEIRA', 'S', 0)"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, FORTAXA, COMPLCHEQ, ATIVOSN) VALUES "
              "(1, 'DINHEIRO', 100, 0, 'N', 'S'), (4, 'CHEQUE', 120, 900, 'S', 'S')"_s);
    s.command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (100, 'CAIXA', 'C', 'A'), "
              "(120, 'CHEQUES', 'C', 'A'), (201, 'MULTAS RECEBIDAS', 'C', 'A'), (202, 'JUROS RECEBIDOS', 'C', 'A'), "
              "(203, 'TAXAS DE BOLETO', 'D', 'A'), (400, 'DEVOLUCOES', 'D', 'A'), (500, 'VENDAS', 'C', 'A')"_s);
    // This is an UPDATE, so it relies on T_CONFIG already having its row; on an empty table it
    // would change nothing and raise no error. The codes are those of the payment types and
    // accounts inserted above.
    s.command(u"UPDATE T_CONFIG SET CODCHE = 4, CODDIN = 1, CTAMULTASREC = 201, CTAJUROSREC = 202, "
              "CTATXEMISBOL = 203"_s);
    tx.commit();
}

void FinanceTest::cadastrosDePagar()
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, FANT, CNPJ_CPFFOR, CODRED, JURFOR, MULFOR, CIDFOR, "
                 "ESTFOR) VALUES (50, 1, 'ACME DISTRIBUIDORA', 'ACME', '11222333000181', 300, 1.5, 10, 'CAMPINAS', "
                 "'SP'), (51, 1, 'BETA PAPEIS', 'BETA', NULL, 300, 0, 0, NULL, NULL)"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (300, 'FORNECEDORES', 'D', 'A'), "
                 "(310, 'JUROS PAGOS', 'D', 'A'), (311, 'MULTAS PAGAS', 'D', 'A'), (312, 'CUSTAS PAGAS', 'D', 'A')"_s);
    // Only the payables columns are touched, so the receivables accounts set by semear() stay
    // configured.
    db().command(u"UPDATE T_CONFIG SET CTAJUROSPAG = 310, CTAMULTASPAG = 311, CTACUSTASPAG = 312"_s);
}

QString TextoDoPdf(const QString &arquivo)
{
    // \s also matches line ends and page breaks, so the whole report becomes a single line and a
    // phrase wrapped over two lines can still be found.
    static const QRegularExpression espacos(u"\\s+"_s);
    return programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).replace(espacos, u" "_s);
}

QStringList LinhasDoPdf(const QString &arquivo)
{
    static const QRegularExpression espacos(u"\\s+"_s);
    QStringList linhas;
    // The split comes before the folding, which would otherwise swallow the line ends. A line "
    // Total   12,50 " comes out as "Total 12,50".
    for (const QString &l : programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed().replace(espacos, u" "_s);
    return linhas;
}

int FinanceTest::titulo(int nrtit, int seqtit, const char *valtit, const QDate &ventit, const char *jurdia,
                        const char *mulven, int codcli, int codemp, int codpor)
{
    // EMPCLI stays 1 whatever `codemp` is, so a title of company 2 still belongs to a customer of
    // company 1. reais() dereferences the parsed result, so each amount must be a text that
    // parses. The returned key is the AUTOCOD, the one esperarCarimboDoServidor() looks rows up
    // by.
    return procedures::sql::insert(db(), u"T_REC"_s,
                                   {{u"CODEMP"_s, codemp},
                                    {u"NRTIT"_s, nrtit},
                                    {u"SEQTIT"_s, seqtit},
                                    {u"CODCLI"_s, codcli},
                                    {u"EMPCLI"_s, 1},
                                    {u"CODPOR"_s, codpor},
                                    {u"CODRED"_s, 500},
                                    {u"CDTPG"_s, 1},
                                    {u"DTREG"_s, QDateTime(QDate(2024, 1, 2), QTime(9, 0))},
                                    {u"VALTIT"_s, reais(valtit).toVariant()},
                                    {u"VENTIT"_s, ventit.startOfDay()},
                                    {u"JURDIA"_s, reais(jurdia).toVariant()},
                                    {u"MULVEN"_s, reais(mulven).toVariant()},
                                    {u"PCTIT"_s, 0},
                                    {u"CUSTAS"_s, 0},
                                    {u"VLDESC"_s, 0},
                                    {u"STATIT"_s, u"A"_s},
                                    {u"GERADOPOR"_s, u"VE"_s}},
                                   u"AUTOCOD"_s)
        .toInt();
}

int FinanceTest::conta(const char *decta, const char *debcre, const char *tipo, int soma, bool custOp, bool restrita,
                       bool transf)
{
    finance::ContaDoPlano c;
    c.decta = QString::fromUtf8(decta);
    c.debcre = QString::fromLatin1(debcre);
    c.tipo = QString::fromLatin1(tipo);
    // Zero means no totalling account: ctasoma then keeps its default instead of pointing to an
    // account 0.
    if (soma)
        c.ctasoma = soma;
    c.custOp = custOp;
    c.restrita = restrita;
    c.transf = transf;
    return finance::GravarConta(db(), c);
}

Currency FinanceTest::money(const QString &sql, const QVariantList &values)
{
    return Currency::fromVariant(db().scalar(sql, values));
}

QDateTime FinanceTest::agoraNoServidor()
{
    const QDateTime agora = procedures::sql::dateTime(db().scalar(u"SELECT "_s + db().dialect().now()));
    // The terminal clock is fixed at 25/03/2024 10:00; were the server within a day of it, a stamp
    // taken from the wrong clock could pass. An invalid server time fails here too, because
    // secsTo() then returns 0.
    EXPECT_GT(qAbs(agora.secsTo(m_relogio.now())), 24 * 3600) << "the two clocks must differ to tell them apart";
    return agora;
}

void FinanceTest::esperarCarimboDoServidor(const QString &tabela, const QString &coluna, const QList<int> &autocods,
                                           const QDateTime &antes, const QDateTime &depois)
{
    for (int autocod : autocods) {
        // Table and column names cannot be bound as parameters, so they are written into the text;
        // the key is bound.
        const QDateTime carimbo = procedures::sql::dateTime(
            db().scalar(u"SELECT %1 FROM %2 WHERE AUTOCOD = ?"_s.arg(coluna, tabela), {autocod}));
        // Both bounds are inclusive, so an action that starts and ends within one second passes:
        // 10:00:05 lies between 10:00:05 and 10:00:05. A null stamp fails through isValid().
        EXPECT_TRUE(carimbo.isValid() && carimbo >= antes && carimbo <= depois)
            << tabela.toStdString() << " " << autocod << " stamped " << carimbo.toString(Qt::ISODate).toStdString()
            << ", the server read " << antes.toString(Qt::ISODate).toStdString() << " .. "
            << depois.toString(Qt::ISODate).toStdString();
    }
}

qint64 FinanceTest::count(const QString &sql, const QVariantList &values)
{
    // A null value becomes 0 here, so a test cannot tell the two apart by this method.
    return db().scalar(sql, values).toLongLong();
}

QStringList FinanceTest::rows(const QString &sql, const QVariantList &values)
{
    QStringList out;
    // The lines keep the order of the result, so a query giving several rows needs an ORDER BY to
    // compare reliably.
    QSqlQuery q = db().exec(sql, values);
    // Money comes back as integers, doubles or numeric text depending on the
    // engine; the columns named as money are written with two decimals.
    static const QStringList dinheiro{u"VALTIT"_s, u"PCTIT"_s, u"VALOR"_s, u"SALDO"_s, u"DESCONTONOBOLETO"_s,
                                      u"JURDIA"_s, u"MULVEN"_s, u"PGCONTA"_s, u"VLCOMPRA"_s, u"VLDESC"_s,
                                      u"CUSTAS"_s};
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // The match is on the result's column name, so a sum needs an alias from the list to
            // get its decimals. A null amount skips this branch and becomes an empty cell,
            // distinct from 0.00: VALTIT 100, PCTIT null and STATIT "A " give "100.00||A".
            if (dinheiro.contains(q.record().fieldName(i), Qt::CaseInsensitive) && !v.isNull())
                c << Currency::fromVariant(v).toInvariantString(2);
            else if (v.typeId() == QMetaType::QDateTime)
                c << v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
            else
                c << v.toString().trimmed();
        }
        out << c.join(u'|');
    }
    return out;
}

FinanceTest::DoisTerminais FinanceTest::EmDoisTerminais(const std::function<void(Session &)> &acao)
{
    std::atomic<int> certos{0};
    // Each thread writes only its own element and the vector never grows, so no lock is needed;
    // the count is shared and therefore atomic.
    std::vector<QString> recusas(2);
    auto terminal = [&](int i) {
        // The session is opened inside the thread because a Qt database connection may only be
        // used from the thread that created it.
        auto s = openSession();
        try {
            acao(*s);
            ++certos;
        } catch (const Error &e) {
            // Only an Error counts as a refusal; another exception leaving the thread function
            // would end the whole test process.
            recusas[std::size_t(i)] = e.message();
        }
    };
    // `acao` runs in both threads at once, in no fixed order, so anything it captures must bear
    // concurrent use.
    std::thread a(terminal, 0), b(terminal, 1);
    // Both joins must precede the return, which reads what the threads wrote and ends the life of
    // the locals they hold by reference.
    a.join();
    b.join();
    // If both were refused, only the first thread's message is kept and `certos` is 0; if both
    // succeeded, `recusa` is empty.
    return {certos.load(), recusas[0].isEmpty() ? recusas[1] : recusas[0]};
}

void FinanceTest::ExigirUmSoTerminal(const DoisTerminais &r)
{
    // The count is checked as well as the message, since `recusa` alone looks the same for one
    // refusal and for two.
    EXPECT_EQ(r.certos, 1);
    if (isPostgres())
        EXPECT_TRUE(r.recusa.contains(u"outro terminal"_s)) << r.recusa.toStdString();
    else
        EXPECT_FALSE(r.recusa.isEmpty());
}

void FinanceTest::injetarFalha(const QString &table, const QString &event)
{
    injectFailure(db(), table, event);
}

} // namespace vx::test
