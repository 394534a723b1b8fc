#include "tests/finance/CardBillingFixture.h"

using namespace Qt::StringLiterals;

namespace vx::test {

TVendrixDbConnectionInfo VendasDeCartao::conexao() const
{
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.Database = arquivo;
    return info;
}

void VendasDeCartao::montar(Session &nossa)
{
    {
        Session outra(conexao());
        outra.open();
        outra.command(u"CREATE TABLE titulo (cdpedido INTEGER, total NUMERIC(18,2), cdmod INTEGER, empresa INTEGER, "
                      "emissao TEXT)"_s);
        outra.command(u"CREATE TABLE TPPG (CDTPPG INTEGER, TIPO TEXT)"_s);
        outra.command(u"CREATE TABLE nota (PEDIDO INTEGER, ncupom TEXT)"_s);
        outra.command(u"INSERT INTO TPPG VALUES (7, 'VISA'), (8, 'DEBITO'), (9, 'CONVENIO')"_s);
        outra.command(u"INSERT INTO titulo VALUES "
                      "(5001, 100, 7, 1, '2024-03-10 15:20:00'), (5001, 100, 7, 1, '2024-03-10 15:20:00'), "
                      "(5001, 100, 7, 1, '2024-03-10 15:20:00'), "
                      "(5002, 25, 8, 1, '2024-03-20 09:00:00'), (5002, 25, 8, 1, '2024-03-20 09:00:00'), "
                      "(5003, 40, 9, 1, '2024-03-21 11:00:00'), "
                      "(5004, 80, 7, 1, '2024-02-14 10:00:00'), "
                      "(5005, 60, 7, 1, '2024-03-21 12:00:00')"_s);
        outra.command(u"INSERT INTO nota VALUES (5001, '9876')"_s);
    }
    nossa.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, TAXA_ADM, INTDIASCART, FORTAXA, "
                  "CODRED, CDCLICART, ATIVOSN) VALUES "
                  "(7, 'VISA CREDITO', 'S', 'C', 3, 30, 341, 500, '30', 'S'), "
                  "(8, 'DEBITO', 'S', 'C', 0, 0, 237, 500, '30', 'S'), "
                  "(9, 'CONVENIO', 'N', 'C', 0, 30, 341, 500, '30', 'S')"_s);
    nossa.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, CDCLI_V, CDVEN_V, CODUSU_V, DTSTAT_V, "
                  "STATUS_V, TOTVEN_V, EMPCLI) VALUES "
                  "(5001, 1, '2024-03-10 15:20:00', 10, 3, 'BETO', '2024-03-10 15:21:00', 'F', 300, 1), "
                  "(5002, 1, '2024-03-20 09:00:00', 10, 3, 'BETO', '2024-03-20 09:01:00', 'F', 50, 1), "
                  "(5003, 1, '2024-03-21 11:00:00', 10, 3, 'BETO', '2024-03-21 11:01:00', 'F', 40, 1), "
                  "(5004, 1, '2024-02-14 10:00:00', 10, 3, 'BETO', '2024-02-14 10:01:00', 'F', 80, 1)"_s);
}

} // namespace vx::test
