/*
 * Builds matching card sales in two databases, the other system's SQLite file and this system's
 * own tables. montar() has to run first: it reads the server's date into `hoje`, from which the
 * stored days and digitado() are counted. Before that `hoje` is a null date and digitado() gives
 * an empty text.
 */
#include "tests/finance/CardBillingFixture.h"

#include "finance/receivables/HoraDoServidor.h"

using namespace Qt::StringLiterals;

namespace vx::test {

TVendrixDbConnectionInfo VendasDeCartao::conexao() const
{
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.Database = arquivo;
    return info;
}

QString VendasDeCartao::digitado(int dias) const
{
    return hoje.addDays(-dias).toString(u"ddMMyyyy"_s);
}

void VendasDeCartao::montar(Session &nossa)
{
    hoje = finance::DataDoServidor(nossa);
    // Gives a quoted SQL literal, so the %1 marks below stand without quotes: with `hoje` at
    // 2024-03-25, dia(5, "09:00:00") is '2024-03-20 09:00:00'.
    const auto dia = [this](int dias, const char *hora) {
        return u"'%1 %2'"_s.arg(hoje.addDays(-dias).toString(Qt::ISODate), QLatin1StringView(hora));
    };
    {
        Session outra(conexao());
        outra.open();
        outra.command(u"CREATE TABLE titulo (cdpedido INTEGER, total NUMERIC(18,2), cdmod INTEGER, empresa INTEGER, "
                      "emissao TEXT)"_s);
        outra.command(u"CREATE TABLE TPPG (CDTPPG INTEGER, TIPO TEXT)"_s);
        outra.command(u"CREATE TABLE nota (PEDIDO INTEGER, ncupom TEXT)"_s);
        outra.command(u"INSERT INTO TPPG VALUES (7, 'VISA'), (8, 'DEBITO'), (9, 'CONVENIO')"_s);
        // Instalments are separate rows with no number of their own: the three equal rows of 5001
        // add up to 300 and the two of 5002 to 50, the TOTVEN_V given to them in T_VENDAS below.
        outra.command(u"INSERT INTO titulo VALUES "
                      "(5001, 100, 7, 1, %1), (5001, 100, 7, 1, %1), (5001, 100, 7, 1, %1), "
                      "(5002, 25, 8, 1, %2), (5002, 25, 8, 1, %2), "
                      "(5003, 40, 9, 1, %3), "
                      "(5004, 80, 7, 1, %4), "
                      "(5005, 60, 7, 1, %5)"_s.arg(dia(15, "15:20:00"), dia(5, "09:00:00"), dia(4, "11:00:00"),
                                                   dia(31, "10:00:00"), dia(4, "12:00:00")));
        outra.command(u"INSERT INTO nota VALUES (5001, '9876')"_s);
    }
    // Customer 30, carriers 341 and 237 and account 500 are rows that FinanceTest::semear()
    // inserts.
    nossa.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, TAXA_ADM, INTDIASCART, FORTAXA, "
                  "CODRED, CDCLICART, ATIVOSN) VALUES "
                  "(7, 'VISA CREDITO', 'S', 'C', 3, 30, 341, 500, '30', 'S'), "
                  "(8, 'DEBITO', 'S', 'C', 0, 0, 237, 500, '30', 'S'), "
                  "(9, 'CONVENIO', 'N', 'C', 0, 30, 341, 500, '30', 'S')"_s);
    // The emission times repeat those of titulo to the second; a change to one must be made in
    // both.
    nossa.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, CDCLI_V, CDVEN_V, CODUSU_V, DTSTAT_V, "
                  "STATUS_V, TOTVEN_V, EMPCLI) VALUES "
                  "(5001, 1, %1, 10, 3, 'BETO', %2, 'F', 300, 1), "
                  "(5002, 1, %3, 10, 3, 'BETO', %4, 'F', 50, 1), "
                  "(5003, 1, %5, 10, 3, 'BETO', %6, 'F', 40, 1), "
                  "(5004, 1, %7, 10, 3, 'BETO', %8, 'F', 80, 1)"_s.arg(
                      dia(15, "15:20:00"), dia(15, "15:21:00"), dia(5, "09:00:00"), dia(5, "09:01:00"),
                      dia(4, "11:00:00"), dia(4, "11:01:00"), dia(31, "10:00:00"), dia(31, "10:01:00")));
}

} // namespace vx::test
