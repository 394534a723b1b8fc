/*
 * Inserts the rows of one counter sale under a single transaction, from the shop and its city down
 * to the payments and the fiscal note with its items. The rows are tied together by literal keys:
 * 501 links T_VENDAS, T_ITSVEN, T_PGCAIXA and T_NFS, and 7 links T_NFS to T_ITNFS. A key changed
 * in one statement must be changed in the others too.
 */
#include "tests/fiscal/nfe/LojaDeTeste.h"

#include "core/db/Session.h"

namespace vx::test {

using namespace Qt::StringLiterals;

void criarVendaDoBalcao(Session &s)
{
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, FANTEMP, CNPJEMP, IEEMP, CIDEMP, ESTEMP, REGFISC, ENDEMP, NUMEMP,"
              " BAIEMP, CEPEMP) VALUES (1, 'MERCEARIA SAO JOAO LTDA', 'MERCEARIA', '11222333000181',"
              " '110042490114', 'São Paulo ', 'SP', 'RN', 'AV PAULISTA', '1578', 'BELA VISTA', '01310-200')"_s);
    // The company's city above ends in a space, and the unaccented twin holds code 1, so a lookup
    // that folds accents can land on 1 instead of 3550308.
    s.command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('Sao Paulo', 'SP', 1), ('São Paulo', 'SP', 3550308)"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, DECLI, ESTCLI, CIDCLI) VALUES (1, 'CONSUMIDOR', 'SP', 'São Paulo')"_s);
    // Relies on a T_CONFIG row being there already; on an empty table an UPDATE changes nothing
    // and reports no error.
    s.command(u"UPDATE T_CONFIG SET CODCONS = 1"_s);
    s.command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP) VALUES ('5102', 'VENDA DE MERCADORIA')"_s);
    s.command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CNPJ_CPFFOR) VALUES (3, 'DISTRIBUIDORA', '33444555000166')"_s);
    s.command(u"INSERT INTO T_ITENS (CDITEM, DEITEM, BARCODEIT, CEST, CDFOR) VALUES"
              " (10, 'ARROZ 5KG', '7891234567895', '1700100', 3), (11, 'FEIJAO 1KG', '789', '', 3)"_s);
    s.command(u"INSERT INTO T_CLASFIS (CODCLA, REST_ICMS) VALUES ('10063021', 33.33)"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V, TROCREQ) VALUES (501, 1, 'F', 'N')"_s);
    s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, CDITEM_IV, ST) VALUES (1, 501, 10, 'S'), (2, 501, 11, 'S'),"
              " (3, 501, 12, 'E')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODIMPFISCAL, TIPO) VALUES (1, 'DINHEIRO', 'Dinheiro', 'Nenhum'),"
              " (2, 'CARTAO CREDITO', 'Cartão', 'Crédito')"_s);
    // Sale 501 gets 20.00 + 30.00 in cash and 20.00 by card, 70.00 in all; the 99.00 belongs to
    // 502 and must stay out of that sum.
    s.command(u"INSERT INTO T_PGCAIXA (NRVEN, EMPVEN, CDTPG, VALOR) VALUES (501, 1, 1, 20.00), (501, 1, 1, 30.00),"
              " (501, 1, 2, 20.00), (502, 1, 1, 99.00)"_s);
    s.command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, NRVEN, CDCLI, CFOP, MODELO, EMPVEN, CPFNFC, ENV)"
              " VALUES (7, 1, 1234, '1', 501, 1, '5102', '65', 1, '00000000000', 'N')"_s);
    // REGITSVEN runs 1, 3, 2, with the exchanged item in the middle. The dotted 1006.30.21 equals
    // T_CLASFIS's 10063021 only once the dots are removed, and 07133319 has no row there.
    s.command(u"INSERT INTO T_ITNFS (CODNF, REGITSVEN, CDITEM, DEITEM, UND, QTDE, PRECO, vDesc, CODCST, PICMS, CODCLA,"
              " CFOP) VALUES (7, 1, 10, 'ARROZ 5KG', 'UN', 2, 21.90, 0, '000', 18, '1006.30.21', '5102'),"
              " (7, 3, 12, 'TROCADO', 'UN', 1, 5, 0, '000', 18, '1006.30.21', '5102'),"
              " (7, 2, 11, 'FEIJAO 1KG', 'UN', 3, 7.333333, 1, '000', 18, '07133319', '5102')"_s);
    tx.commit();
}

} // namespace vx::test
