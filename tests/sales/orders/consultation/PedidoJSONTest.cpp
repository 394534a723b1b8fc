/*
 * Checks the JSON that PedidoJSON builds from an order's key: one test changes the fixture's order
 * in the database and compares the whole text with a reference file, then parses it; the other
 * asks for a key with no order and expects an Error.
 */
#include "core/db/Session.h"
#include "tests/support/GoldenFolder.h"
#include "core/util/Error.h"
#include "sales/orders/consultation/PedidoJSON.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PedidoJSONTest : public ConsultaDbTest
{
};

TEST_P(PedidoJSONTest, CargaIgualAReferencia)
{
    // Order 1001 (key 101): accents and a dash in its notes, no delivery
    // date, three lines.
    db().command(u"UPDATE T_VENDAS SET OBSVEN_V = ?, HORAVEN_V = '10:30:00' WHERE AUTOCOD_V = 101"_s,
                 {u"ENTREGAR À TARDE – JOÃO \"ZÉ\""_s});
    const QString linha = u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                          "PRECVEN_IV, ST, vDesc_iv) VALUES (?, 1001, 2, ?, 1, ?, ?, ?, 'S', ?)"_s;
    // Key 8002 goes in before 8001, so insertion order and key order differ.
    db().command(linha, {8002, 14, u"FEIJÃO"_s, u"1.5"_s, u"7.9"_s, u"0.25"_s});
    db().command(linha, {8001, 15, u"SABÃO EM PÓ"_s, 2, 3, 0});
    const QString carga = sales::consulta::PedidoJSON(db(), 101);

    const QString arquivo = QStringLiteral(VX_CONSULTATION_TEST_DATA "/pedido_json/pedido.json");
    compareWithGolden(arquivo, carga.toLatin1());

    // Parsed from UTF-8 because Latin-1, used for the reference comparison, has no en dash.
    const QJsonObject o = QJsonDocument::fromJson(carga.toUtf8()).object();
    EXPECT_EQ(o.value(u"venda"_s).toObject().value(u"oBSVEN_V"_s).toString(), u"ENTREGAR À TARDE – JOÃO \"ZÉ\""_s);
    // Two lines were inserted above, so the fixture has to supply the third.
    EXPECT_EQ(o.value(u"itens"_s).toArray().size(), 3);
}

TEST_P(PedidoJSONTest, PedidoInexistenteRecusado)
{
    try {
        sales::consulta::PedidoJSON(db(), 999999);
        // Reached only if the call returns without throwing.
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Pedido selecionado nao foi encontrado."_s);
    }
}

VX_DB_TEST_SUITE(PedidoJSONTest);

} // namespace
} // namespace vx::test
