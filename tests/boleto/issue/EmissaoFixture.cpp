/*
 * Brings a test database to the current schema, fills it with the rows the issuing tests count on,
 * and can number titles from two connections at once. SetUp runs the schema update before the
 * seed, because the inserts need its columns. The concurrent helper adds its own titles after the
 * seeded ones and reports failures and distinct numbers separately, so a test can tell a refused
 * attempt from a repeated number.
 */
#include "tests/boleto/issue/EmissaoFixture.h"

#include "boleto/banks/Bancos.h"
#include "core/migration/AtualizacaoDoBanco.h"

#include <QSet>
#include <QSqlQuery>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {

void EmissaoTest::SetUp()
{
    DbTest::SetUp();
    // A skip or a fatal failure inside the base SetUp returns from that function alone, so it has
    // to be checked here before the database is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    AtualizarEstruturaDoBanco(db());
    SemearEmissao(db());
}

int EmissaoTest::numerarEmDuasEstacoes(const std::function<void(Session &, int)> &numerar, int &distintos)
{
    for (int i = 6; i <= 25; ++i)
        db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, VALTIT, VENTIT, STATIT, NOSSONUM) "
                     "VALUES (?, 1, 2000, ?, 10, 1, 237, 10, '2026-07-01 00:00:00', 'A', '')"_s,
                     {i, i});
    std::atomic<int> falhas{0};
    auto estacao = [&](int primeiro) {
        // Each thread opens its own session, since a Qt SQL connection must not be shared between
        // threads.
        auto s = openSession();
        // One station takes 6, 8 up to 24 and the other 7, 9 up to 25, ten titles each, so they
        // compete for the counter and not for a title.
        for (int a = primeiro; a <= 25; a += 2) {
            try {
                numerar(*s, a);
            } catch (const std::exception &) {
                // Counted here because an exception that left the thread's function would end the
                // program.
                ++falhas;
            }
        }
    };
    std::thread a(estacao, 6), b(estacao, 7);
    // Both threads must end before the results are read, and before the variables they hold by
    // reference go away.
    a.join();
    b.join();
    QSqlQuery q = db().exec(u"SELECT NOSSONUM FROM T_REC WHERE NRTIT = 2000"_s);
    // Titles left without a number add one empty string to the set between them.
    QSet<QString> vistos;
    while (q.next())
        vistos.insert(q.value(0).toString());
    distintos = int(vistos.size());
    return falhas.load();
}

void SemearEmissao(Session &s)
{
    // The bank classes have to be registered before a test looks up its account's bank.
    boleto::setupBoletoBanks();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, FANTEMP, CNPJEMP, ENDEMP, NUMEMP, BAIEMP, CIDEMP, ESTEMP, CEPEMP, "
              "FONEMP, JURDIA, MULAPV, DIASPROTESTO) VALUES (1, 'LOJA CENTRO LTDA', 'LOJA CENTRO', "
              "'11.222.333/0001-81', 'RUA DIREITA', '10', 'CENTRO', 'SAO PAULO', 'SP', '01001-000', '1133334444', "
              "0.33, 2, 5)"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, TIPOCLI, CNPJ_CPFCLI, EMAILCLI, ENDCLI, NUMCLI, BAICLI, "
              "CEPCLI, CIDCLI, ESTCLI, ENDCOB, CEPCOB, BAICOB, CIDCOB, ESTCOB) VALUES "
              "(10, 1, 'MARIA SOUZA', 'F', '123.456.789-09', 'maria@example.com', 'RUA DAS FLORES', '100', 'CENTRO', "
              "'01001000', 'SAO PAULO', 'SP', 'RUA A, 100', '01002000', 'SE', 'SAO PAULO', 'SP'), "
              "(20, 1, 'JOAO LIMA ME', 'J', '11.222.333/0001-81', '', 'AV BRASIL', '500', 'JARDIM', '20040002', "
              "'RIO DE JANEIRO', 'RJ', '', '', '', '', '')"_s);
    s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, CEDENTE, DIGCEDENTE, AGENCIA, "
              "DIGAGENCIA, CONTA, DIGCONTA, CONTRATO, TIPOCOB, LAYOUT, NRBOLETO, REMESSA, LOTE, CNPJConta) VALUES "
              "('237', 'BRADESCO', 'S', 'S', '09', '1234567', '8', '1234', '5', '1234567', '8', '4567890', "
              "'cobBradesco', 'CNAB 400', 41, 7, 3, '11222333000181'), "
              "('104', 'CAIXA', 'S', 'S', 'RG', '123456', '0', '1234', '0', '123456', '7', '123456', "
              "'cobCaixaEconomica', 'CNAB 240', 0, 0, 0, '11222333000181')"_s);
    // Title i is worth 100 * i and falls due on day i of June 2026, so title 3 is 300 due on 3
    // June.
    for (int i = 1; i <= 5; ++i)
        s.command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, EMPVEN, CODPOR, DTREG, VALTIT, "
                  "VENTIT, JURDIA, MULVEN, STATIT, EMTBOR, NOSSONUM, NRVEN, NUMNF, PROTESTOSN) VALUES "
                  "(?, 1, 1000, ?, 10, 1, 1, 237, '2026-05-01 00:00:00', ?, ?, 1, 2, 'A', '', '', 55, '', 'S')"_s,
                  {i, i, 100 * i, QDateTime(QDate(2026, 6, i), QTime(0, 0))});
    tx.commit();
}

} // namespace vx::test
