#pragma once

#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"
#include "core/db/ConnectionFile.h"

#include "core/db/Session.h"
#include "core/util/PasswordHash.h"

namespace vx::test {

using namespace Qt::StringLiterals;

// Open titles at the register (the walk-in customer is 20; payment type 2
// is a card's): 501/1 of MARIA ten days late (100,00 at 0,1 a day and a
// fine of 2: 103,00 today), 501/2 due tomorrow with 5,00 off and 40,00
// paid (55,00), 600/1 of JOAO due today at 15:30; a walk-in customer's, a
// card's and a settled title that are never listed.
class TitulosEmAberto : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"UPDATE T_CONFIG SET CODCONS = 20"_s);
        s.command(u"UPDATE T_TPGTO SET DUP_POR_PARCCND = 'C' WHERE CDTPG = 2"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, DECLI) VALUES (10, 'MARIA SOUZA'), (20, 'CONSUMIDOR'), "
                  "(30, 'JOAO LIMA')"_s);
        const char *titulos[] = {
            // AUTOCOD, NRTIT, SEQTIT, CODCLI, VENTIT, VALTIT, JURDIA, MULVEN, VLDESC, PCTIT, STATIT, CDTPG, NOSSONUM, barcode
            "(1, 501, 1, 10, '2024-03-15 00:00:00', 100, 0.1, 2, 0, 0, 'A', 1, '0001', '23790001')",
            "(2, 501, 2, 10, '2024-03-26 00:00:00', 100, 0.1, 2, 5, 40, 'A', 1, '0002', '23790002')",
            "(3, 502, 1, 20, '2024-03-20 00:00:00', 50, 0, 0, 0, 0, 'A', 1, '0003', NULL)",
            "(4, 503, 1, 10, '2024-03-21 00:00:00', 70, 0, 0, 0, 0, 'A', 2, '0004', NULL)",
            "(5, 504, 1, 10, '2024-03-22 00:00:00', 80, 0, 0, 0, 0, 'Q', 1, '0005', NULL)",
            "(6, 600, 1, 30, '2024-03-25 15:30:00', 40, 0.1, 2, 0, 0, 'A', NULL, NULL, NULL)",
        };
        for (const char *t : titulos)
            s.command(u"INSERT INTO T_REC (AUTOCOD, NRTIT, SEQTIT, CODCLI, VENTIT, VALTIT, JURDIA, MULVEN, VLDESC, "
                      "PCTIT, STATIT, CDTPG, NOSSONUM, barcode) VALUES "_s
                      + QString::fromLatin1(t));
    }
};

// Products of company 1: 1 ARROZ TIPO 1 (barcode 7891000100103, 20,00, in
// the active promotion 7 at 17,50), 2 ARROZ INTEGRAL (25,00, in a promotion
// that is not active), 3 FEIJAO PRETO (8,45, promotion expired), 4 "50% OFF
// SABAO" and 5 "SABAO 50X".
class ProdutosEmPromocao : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, BARCODEIT) VALUES "
                  "(1, 1, 'ARROZ TIPO 1', 'CAMIL', 20, '7891000100103'), "
                  "(2, 1, 'ARROZ INTEGRAL', 'TIO JOAO', 25, '7891000100110'), "
                  "(3, 1, 'FEIJAO PRETO', 'CAMIL', 8.45, NULL), "
                  "(4, 1, '50% OFF SABAO', 'YPE', 3, NULL), "
                  "(5, 1, 'SABAO 50X', 'YPE', 4, NULL)"_s);
        s.command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, ST, DTVAL) VALUES (6, 1, 'A', '2024-03-20 00:00:00'), "
                  "(7, 1, 'A', '2024-03-30 00:00:00'), (8, 1, 'A', '2024-03-24 00:00:00'), "
                  "(9, 1, 'F', '2024-03-30 00:00:00'), (10, 1, 'A', '2024-03-25 00:00:00')"_s);
        s.command(u"INSERT INTO T_ITPROMO (EMPITEM, CDPROMO, CDITEM, PRECOPROMO) VALUES (1, 6, 1, 10), "
                  "(1, 7, 1, 17.5), (1, 8, 3, 7), (1, 9, 2, 20), (1, 10, 4, 5)"_s);
    }
};

// Orders of the sales desk on 25/03/2024 (customer 10 MARIA; 20 is the
// walk-in consumer; condition 9 is the "cautela"): 101 of yesterday, 100,00
// with a 5,00 fee and 30,00 already received, two active lines, a cancelled
// one and a raw material; 102 eleven days old; 103 a cautela; 104 an
// exchange pre-sale with its goods in the stock movements; 105 made from
// requisitions (its lines already took the stock); 106 of company 2.
class PedidosDoBalcao : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"UPDATE T_CONFIG SET CODCONS = 20, CODCAUTELA = 9"_s);
        s.command(u"UPDATE T_EMP SET ESTEMP = 'SP' WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, ESTCLI) VALUES "
                  "(10, 1, 'MARIA SOUZA', '12345678909', 'SP'), (20, 1, 'CONSUMIDOR', '', 'SP')"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'ANA')"_s);
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA'), (9, 'CAUTELA')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, CFOPINT, CFOPEXT, ICMS_L, ICMS_F) VALUES "
                  "('060', 'ST', '5405', '6404', 0, 0), ('000', 'TRIBUTADA', '5102', '6102', 18, 12)"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CODCST, CLASFIS, ATIVOSN) VALUES "
                  "(1, 1, 'ARROZ 5KG', 'UN', 30, '000', '10063021', 'S'), "
                  "(2, 1, 'FEIJAO 1KG', 'UN', 40, NULL, '07133319', 'S'), "
                  "(3, 1, 'SAL 1KG', 'UN', 3, '060', '25010020', 'S')"_s);
        s.command(u"UPDATE T_SALDOIT SET SALDO = 50 WHERE CDEMP = 1"_s);
        // A company opened after the products were registered: no balance rows yet.
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, ESTEMP) VALUES (2, 'LOJA NORTE', 'SP')"_s);
        const char *vendas[] = {
            // AUTOCOD, NRVEN, CDEMP, CDCLI, EMISVEN, TOTPRO, VDESC, ACRESC, TOTVEN, CDTPG, CDFPG, TROCREQ, STATUS
            "(1, 101, 1, 10, '2024-03-24 09:00:00', 100, 0, 5, 100, 1, 1, 'N', 'A')",
            "(2, 102, 1, 10, '2024-03-14 09:00:00', 20, 0, 0, 20, 1, 1, 'N', 'A')",
            "(3, 103, 1, 10, '2024-03-23 09:00:00', 15, 0, 0, 15, 1, 9, 'N', 'A')",
            "(4, 104, 1, 10, '2024-03-24 10:00:00', 0, 0, 0, 0, 1, 1, 'S', 'A')",
            "(5, 105, 1, 10, '2024-03-25 08:00:00', 60, 0, 0, 60, 1, 1, 'N', 'A')",
            "(6, 106, 2, 10, '2024-03-25 08:00:00', 60, 0, 0, 60, 1, 1, 'N', 'A')",
        };
        for (const char *v : vendas)
            s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, EMISVEN_V, "
                      "TOTPRO_V, VDESC_V, VLR_ACRESC, TOTVEN_V, CDTPG_V, CDFPG_V, TROCREQ, STATUS_V) VALUES "_s
                      + QString::fromLatin1(v).replace(u"10, '"_s, u"10, 1, 3, '"_s));
        const char *linhas[] = {
            // NRVEN, CDEMP, CDITEM, DEITEM, QTDE, PRECPRA, ST, MP
            "(101, 1, 1, 'ARROZ 5KG', 2, 30, 'S', 'N')",
            "(101, 1, 2, 'FEIJAO 1KG', 1, 40, NULL, 'N')",
            "(101, 1, 3, 'SAL 1KG', 5, 3, 'N', 'N')",
            "(101, 1, 3, 'SAL 1KG', 1, 0, 'S', 'S')",
            "(105, 1, 1, 'ARROZ 5KG', 2, 30, 'S', 'N')",
        };
        for (const char *l : linhas)
            s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, ST, MP, "
                      "CDEMP_IV, EMPITEM, PRECVEN_IV, UNDITEM_IV) VALUES "_s
                      + QString::fromLatin1(l).replace(u")"_s, u", 1, 1, 0, 'UN')"_s));
        s.command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, TIPO, CDTPG, VALOR) VALUES (1, 101, 1, 'V', 1, 30)"_s);
        s.command(u"INSERT INTO T_MOVEST (CDEMP, NUMDOC, ESPECIE, CDITEM, QTDE, VALOR, ST, CLIFOR, EMPITEM) VALUES "
                  "(1, 104, 'T', 3, 2, 3, 'E', 10, 1), (1, 104, 'T', 1, 1, 30, 'E', -1, 1)"_s);
        s.command(u"INSERT INTO T_ITSRQV (CDEMP, NRVEN_V, EMPVEN, CDITEM, QTDE, STATUS_V, RESTRINGE_V, EMPITEM) VALUES "
                  "(1, 105, 1, 1, 2, 'A', 'S', 1)"_s);
    }
};

// The open orders ("cautelas") of customer 10 MARIA on 25/03/2024: 101
// (100,00, seller 3 ANA, an open title, 20,00 paid at the register and an
// unrestricted requisition line), 102 (50,00, its title stands on an active
// invoice), 105 (30,00 with 3,00 off, its title already settled) and 103
// of seller 4 BETO. ANA's password is "Ana#2026". Payment type 4 BOLETO
// makes titles (bearer 77), 1 DINHEIRO none; condition 3 is 30/60/90 days
// in three thirds.
class CautelasDoCliente : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"UPDATE T_EMP SET JURDIA = 0.2, MULAPV = 2, CUSTOPER = 10, IMPSTVEN = 5, PISCOFINS = 3 "
                  "WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, PERCOMRESP, PORTCLI) VALUES (10, 1, 'MARIA SOUZA', 2, 0)"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, SENHA) VALUES (3, 'ANA', ?), (4, 'BETO', ?)"_s,
                  {PasswordHash::hash(u"Ana#2026"_s), PasswordHash::hash(u"Beto#2026"_s)});
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, FORTAXA, ATIVOSN) VALUES "
                  "(4, 'BOLETO', 'S', 'P', 77, 'S')"_s);
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, RESTRV, CODRED) VALUES (1, 'A VISTA', 'S', 100), "
                  "(3, '30/60/90', 'S', 110)"_s);
        s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (3, 30, 33.33, 1), "
                  "(3, 60, 33.33, 2), (3, 90, 33.34, 3)"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L) VALUES ('000', 'TRIBUTADA', 'S', 18)"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CODCST) VALUES "
                  "(1, 1, 'ARROZ 5KG', 'UN', 25, '000'), (2, 1, 'FEIJAO 1KG', 'UN', 10, '000')"_s);
        const char *vendas[] = {
            // NRVEN, CDVEN, EMISVEN, TOTPRO, VDESC, TOTVEN, COMVEN
            "(101, 3, '2024-03-20 09:00:00', 100, 0, 100, 5)",
            "(102, 3, '2024-03-21 09:00:00', 50, 0, 50, 2.5)",
            "(103, 4, '2024-03-22 09:00:00', 40, 0, 40, 2)",
            "(105, 3, '2024-03-24 09:00:00', 33, 3, 30, 1.5)",
        };
        for (const char *v : vendas)
            s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDVEN_V, EMISVEN_V, TOTPRO_V, VDESC_V, TOTVEN_V, COMVEN_V, "
                      "CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, CDFPG_V, CDTPG_V) VALUES "_s
                      + QString::fromLatin1(v).replace(u")"_s, u", 1, 10, 1, 'A', 1, 1)"_s));
        const char *linhas[] = {
            // NRVEN, CDITEM, DEITEM, QTDE, PRECVEN, PRECPRA, PERDES, CUSTO
            "(101, 1, 'ARROZ 5KG', 4, 25, 25, 0, 15)",
            "(102, 2, 'FEIJAO 1KG', 5, 10, 10, 0, 6)",
            "(103, 2, 'FEIJAO 1KG', 4, 10, 10, 0, 6)",
            "(105, 2, 'FEIJAO 1KG', 3, 12, 11, 0, 6)",
        };
        for (const char *l : linhas)
            s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECVEN_IV, PRECPRA_IV, "
                      "PERDES_IV, CUSTO_IV, EMPVEN, CDEMP_IV, EMPITEM, UNDITEM_IV, MARCA_IV, CODCST_IV, ST, MP) "
                      "VALUES "_s
                      + QString::fromLatin1(l).replace(u")"_s, u", 1, 1, 1, 'UN', 'CAMIL', '000', 'S', 'N')"_s));
        s.command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, CODEMP, NRVEN, VALTIT, STATIT) VALUES "
                  "(900, 1, 10, 1, 1, 101, 100, 'A'), (901, 1, 10, 1, 1, 102, 50, 'A'), "
                  "(902, 1, 10, 1, 1, 105, 30, 'Q')"_s);
        s.command(u"INSERT INTO T_NFS (NRVEN, ST, CDEMP) VALUES (102, 'A', 1)"_s);
        s.command(u"INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, TIPO, CDTPG, VALOR, NRCX) VALUES "
                  "(1, 'CAIXA1', 101, 1, 'V', 1, 20, 7)"_s);
        s.command(u"INSERT INTO T_ITSRQV (CDEMP, NRVEN_V, EMPVEN, CDITEM, QTDE, STATUS_V, RESTRINGE_V, EMPITEM) VALUES "
                  "(1, 101, 1, 1, 4, 'A', 'N', 1)"_s);
    }
};

// A screen test over one of the lookup fixtures: the context connected to
// the test's database, company 1, the cashier CAIXA1.
template<class Dados>
class TelaDoCaixa : public Dados
{
protected:
    void SetUp() override
    {
        Dados::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, this->info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.config.SetCODCONS(20);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        Dados::TearDown();
    }
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{this->m_relogio};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
