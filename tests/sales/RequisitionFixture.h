/*
 * Seeds one sale whose goods come from three companies, builds the printout request for it and
 * offers a printer port that keeps what it is sent. pedido() names the sale that Preencher
 * inserts, so its number and company must change together with the rows. The bytes sent to each
 * port stay in PortasDeExpedicao for a test to read.
 */
#pragma once

#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "sales/counter/RequisicoesDaVenda.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace vx::test {

// Sale 321 of company 1 for customer 55: a hammer and nails from the shop
// itself, a saw for immediate delivery from company 2, paint from company 3.
class RequisitionPrintoutTest : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"UPDATE T_EMP SET APELIDO = 'CENTRO', ENDEMP = 'RUA XV', BAIEMP = 'CENTRO', FONEMP = '4133334444', "
                  "IMPEXPED = 'EXP1', IMPIMEDI = 'IMED1' WHERE CDEMP = 1"_s);
        // IMPIMEDI is set for company 1 alone; these two rows leave it to the column's default.
        s.command(u"INSERT INTO T_EMP (CDEMP, APELIDO, ENDEMP, BAIEMP, FONEMP, IMPEXPED) VALUES "
                  "(2, 'FILIAL NORTE', 'AV BRASIL', 'NORTE', '4130001111', 'EXP2'), "
                  "(3, 'DEPOSITO', 'RUA DO PORTO', 'REBOUCAS', '4130002222', 'EXP3')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (55, 1, 'JOSE DA SILVA')"_s);
        s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, TPENT, PRZENT_V, CDCLI_V, EMPCLI, STATUS_V) "
                  "VALUES (1, 321, 1, 'E', '2024-03-28', 55, 1, 'A')"_s);
        s.command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, COMPLEM, BAIR, CIDA, UF, PREF) VALUES "
                  "(1, 321, 'RUA DAS PALMEIRAS 50', 'FUNDOS', 'CENTRO', 'CURITIBA', 'PR', 'PERTO DA IGREJA')"_s);
        // Item 14 differs by its ST 'C' and its empty brand, yet it has a requisition row below
        // like the others, so that table alone does not tell it apart.
        s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, "
                  "UNDITEM_IV, MARCA_IV, ENTIMED_SN, MP, ST, OBS2) VALUES "
                  "(1, 321, 1, 10, 'MARTELO', 2, 25.5, 'UN', 'TRAMONTINA', 'N', 'N', 'S', 'CABO DE MADEIRA'), "
                  "(2, 321, 1, 11, 'PREGO 18X27', 1.5, 12, 'KG', 'GERDAU', 'N', 'N', 'S', '-'), "
                  "(3, 321, 1, 12, 'SERROTE', 1, 40, 'UN', 'STARRETT', 'S', 'N', 'S', ''), "
                  "(4, 321, 1, 13, 'TINTA ACRILICA 18L', 1, 189.9, 'GL', 'SUVINIL', 'N', 'N', 'S', ''), "
                  "(5, 321, 1, 14, 'LIXA', 1, 2, 'UN', '', 'N', 'N', 'C', '')"_s);
        // cdemp is the company that supplies the goods, while empven stays 1, the company of the
        // sale. Quantities repeat those of T_ITSVEN, such as 1,5 for item 11.
        s.command(u"INSERT INTO T_ITSRQV (cdemp, nrven_v, cditem, empitem, empven, qtde) VALUES "
                  "(1, 321, 10, 1, 1, 2), (1, 321, 11, 1, 1, 1.5), (2, 321, 12, 2, 1, 1), (3, 321, 13, 3, 1, 1), "
                  "(1, 321, 14, 1, 1, 1)"_s);
        s.command(u"INSERT INTO T_SALDOIT (CDSALDOIT, CDEMP, CDITEM, EMPITEM, ENDEST) VALUES "
                  "(1, 1, 10, 1, 'A1-P2'), (2, 1, 11, 1, 'B3'), (3, 2, 12, 2, 'DEP-7'), (4, 3, 13, 3, 'G-01')"_s);
    }

    sales::PedidoDeRequisicao pedido() const
    {
        sales::PedidoDeRequisicao p;
        p.pedido = 321;
        p.cdempVenda = 1;
        p.empresaEmUso = 1;
        p.vendedor = u"003 - ANA PAULA"_s;
        p.impDepRem = true;
        p.itemComple = true;
        p.agora = m_relogio.now();
        p.terminal = u"10.0.0.5"_s;
        p.computador = u"CAIXA01"_s;
        return p;
    }
};

// The printers as ports: one of them is off.
struct PortasDeExpedicao final : shell::IPortaDeImpressao
{
    // Reports no destination as written to a file.
    bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
    void Enviar(const QString &porta, const QByteArray &bytes) override
    {
        // Thrown before anything is stored, so enviado never gets a key for EXP3.
        if (porta == u"EXP3"_s)
            throw Error(u"Impressora Expedicao Desligada!"_s);
        // Appends: two sends to one port end up joined under one key, in the order they were made.
        enviado[porta] += bytes;
    }
    QMap<QString, QByteArray> enviado;
};

} // namespace vx::test
