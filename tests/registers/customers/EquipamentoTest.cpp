/*
 * Checks that CadastroDeEquipamentos keeps an equipment and its set of accessories together: saved
 * whole or not at all, read back in order, and deleted with its links unless another table names
 * it. An Equipamento is changed in memory first, and Salvar then brings t_equip and t_acessEquip
 * into line with it. The fixture adds two brands with one model each and three accessories, from
 * which each test builds its equipment.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/CadastroDeEquipamentos.h"
#include "registers/service/CadastroDeAcessorios.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::Equipamento;
using registers::ItemDeLista;

class EquipamentoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG'), (2, 'LG')"_s);
        db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE'), (20, 2, 'DUAL')"_s);
        registers::CadastroDeAcessorios acessorios(db());
        // Incluir returns the code of the new accessory; the tests rely on codigos keeping this
        // order.
        for (const char *d : {"controle remoto", "suporte", "mangueira"})
            codigos << acessorios.Incluir(QString::fromLatin1(d));
    }
    // A valid equipment that is not yet stored: brand 1, its model 10 and the three accessories.
    // The accessories are read from the database, so they carry the stored descriptions in
    // capitals and can be compared with what Carregar returns.
    Equipamento novo()
    {
        Equipamento e;
        e.descricao = u"ar condicionado 12000"_s;
        e.cdMarca = 1;
        e.cdModelo = 10;
        for (int c : codigos)
            e.AdicionarAcessorio(*registers::CadastroDeEquipamentos(db()).Acessorio(c));
        return e;
    }
    // Counts the links of all equipments together, so a test with two saved equipments starts from
    // 6.
    int links() { return db().scalar(u"SELECT COUNT(*) FROM t_acessEquip"_s).toInt(); }
    QList<int> codigos;
};

TEST_P(EquipamentoTest, TheEquipmentAndItsAccessorySetAreSavedWhole)
{
    registers::CadastroDeEquipamentos cadastro(db());
    Equipamento e = novo();
    EXPECT_FALSE(e.AdicionarAcessorio(e.acessorios[1])) << "an accessory already in the set is refused";
    const int chave = cadastro.Salvar(e);
    auto lido = cadastro.Carregar(chave);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->descricao, u"AR CONDICIONADO 12000"_s);
    EXPECT_EQ(lido->acessorios, e.acessorios);
    EXPECT_EQ(lido->acessorios[0].descricao, u"CONTROLE REMOTO"_s);

    // "-" only takes effect at the save, which also adds a new accessory.
    lido->RemoverAcessorio(codigos[0]);
    EXPECT_EQ(links(), 3) << "nothing written before the save";
    const int quarto = registers::CadastroDeAcessorios(db()).Incluir(u"filtro"_s);
    lido->AdicionarAcessorio({quarto, u"FILTRO"_s});
    cadastro.Salvar(*lido);
    // One removed and one added leaves 3 links; the two that were kept stay in front and the new
    // one goes to the end.
    EXPECT_EQ(cadastro.Carregar(chave)->acessorios,
              (QList<ItemDeLista>{e.acessorios[1], e.acessorios[2], ItemDeLista{quarto, u"FILTRO"_s}}));
    EXPECT_EQ(links(), 3);
}

TEST_P(EquipamentoTest, AFailedThirdLinkWritesNone)
{
    registers::CadastroDeEquipamentos cadastro(db());
    Equipamento e = novo();
    // Deleted after novo has put it in the set, so the equipment in memory names an accessory that
    // no longer exists. The first two links are valid, and the zero counts below show that they
    // and the equipment row are undone with the third.
    db().command(u"DELETE FROM t_acessorio WHERE autocod = ?"_s, {codigos[2]});
    EXPECT_THROW(cadastro.Salvar(e), Error);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_equip"_s).toInt(), 0);
    EXPECT_EQ(links(), 0);
}

TEST_P(EquipamentoTest, TheChecksInTheScreensOrder)
{
    registers::CadastroDeEquipamentos cadastro(db());
    struct Caso
    {
        const char *nome;
        std::function<void(Equipamento &)> mudar;
        QString mensagem;
    };
    // Each case spoils one field of a valid equipment, so the message can only come from that
    // check. Model 20 exists, but belongs to brand 2 while the equipment has brand 1.
    const QList<Caso> casos{
        {"no description", [](Equipamento &e) { e.descricao = u"  "_s; }, u"Campo Descrição Obrigatório"_s},
        {"no brand", [](Equipamento &e) { e.cdMarca = 0; }, u"Campo Marca Obrigatório"_s},
        {"no model", [](Equipamento &e) { e.cdModelo = 0; }, u"Campo Modelo Obrigatório"_s},
        {"no accessory", [](Equipamento &e) { e.acessorios.clear(); }, u"Selecionar Acessório(s)"_s},
        {"a model of another brand", [](Equipamento &e) { e.cdModelo = 20; }, u"O modelo escolhido não é desta marca."_s},
    };
    for (const Caso &c : casos) {
        Equipamento e = novo();
        c.mudar(e);
        try {
            cadastro.Salvar(e);
            // Reached only if Salvar accepted the spoiled equipment.
            ADD_FAILURE() << c.nome;
        } catch (const Error &err) {
            EXPECT_EQ(err.message(), c.mensagem) << c.nome;
        }
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_equip"_s).toInt(), 0);
}

TEST_P(EquipamentoTest, DeleteRefusedWhileAnotherRegisterNamesIt)
{
    registers::CadastroDeEquipamentos cadastro(db());
    // Two equal equipments, of which only one gets named elsewhere. Salvar leaves the new key in
    // autocod, which the calls below use.
    Equipamento usado = novo(), livre = novo();
    cadastro.Salvar(usado);
    cadastro.Salvar(livre);
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, cdequip) VALUES (1, 1, ?)"_s, {usado.autocod});
    try {
        cadastro.Excluir(usado.autocod);
        ADD_FAILURE() << "deleted while a call names it";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
    }
    EXPECT_TRUE(cadastro.Carregar(usado.autocod));
    cadastro.Excluir(livre.autocod);
    EXPECT_FALSE(cadastro.Carregar(livre.autocod));
    // Of 6 links, the 3 of the refused equipment remain.
    EXPECT_EQ(links(), 3) << "the free one's links went with it";
}

TEST_P(EquipamentoTest, DeleteRefusedWhileAServiceOrderOrACustomersEquipmentNamesIt)
{
    registers::CadastroDeEquipamentos cadastro(db());
    struct Caso
    {
        const char *registro;
        QString incluir, retirar;
    };
    // Each case has a statement that names the equipment in another table and one that takes the
    // row away again; both expect its key as their only value.
    const QList<Caso> casos{
        {"a service order", u"INSERT INTO t_os (autocod, cdcli, cdemp, cdEquip) VALUES (501, 1, 1, ?)"_s,
         u"DELETE FROM t_os WHERE cdEquip = ?"_s},
        {"a customer's equipment", u"INSERT INTO t_equipCli (cdcli, cdemp, cdEquip) VALUES (1, 1, ?)"_s,
         u"DELETE FROM t_equipCli WHERE cdEquip = ?"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.registro);
        Equipamento usado = novo(), outro = novo();
        cadastro.Salvar(usado);
        cadastro.Salvar(outro);
        db().command(c.incluir, {usado.autocod});
        // Stays empty when nothing is thrown, so a deletion that goes through fails the comparison
        // with the message.
        QString erro;
        try {
            cadastro.Excluir(usado.autocod);
        } catch (const Error &e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
        EXPECT_TRUE(cadastro.Carregar(usado.autocod));
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_acessEquip WHERE cdequip = ?"_s, {usado.autocod}).toInt(), 3)
            << "the refused deletion keeps its links";
        cadastro.Excluir(outro.autocod);
        EXPECT_FALSE(cadastro.Carregar(outro.autocod)) << "an equipment named nowhere is deleted";
        // Once the row naming it is gone, the same equipment can be deleted, so the refusal
        // depends on the present rows alone.
        db().command(c.retirar, {usado.autocod});
        cadastro.Excluir(usado.autocod);
        EXPECT_FALSE(cadastro.Carregar(usado.autocod));
        // Both equipments are gone here, which also lets the next case start without links left
        // over.
        EXPECT_EQ(links(), 0) << "every accessory link went with them";
    }
}

TEST_P(EquipamentoTest, UnlinkingAnAccessoryOfAStoredEquipmentTouchesThatPairAlone)
{
    registers::CadastroDeEquipamentos cadastro(db());
    Equipamento a = novo(), b = novo();
    cadastro.Salvar(a);
    cadastro.Salvar(b);
    // Both equipments have this accessory, so unlinking by accessory code alone would take it from
    // b as well. It acts on the stored rows at once, with no Salvar after it.
    cadastro.DesligarAcessorio(a.autocod, codigos[1]);
    QList<ItemDeLista> restantes{a.acessorios[0], a.acessorios[2]};
    EXPECT_EQ(cadastro.Carregar(a.autocod)->acessorios, restantes);
    EXPECT_EQ(cadastro.Carregar(b.autocod)->acessorios, b.acessorios) << "the other equipment keeps the accessory";
}

TEST_P(EquipamentoTest, MoreAccessoriesThanTheGridsRowsAreSavedAndReadBackWhole)
{
    // The old grid held 127 accessories; a longer set is kept whole, in its
    // order, and saving it again after dropping one keeps the rest.
    registers::CadastroDeEquipamentos cadastro(db());
    registers::CadastroDeAcessorios acessorios(db());
    Equipamento e = novo();
    for (int i = 0; i < 127; ++i) {
        // The number is padded to three digits, PECA 000 to PECA 126, so the order by name is also
        // the order of adding.
        const int c = acessorios.Incluir(u"peca %1"_s.arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(e.AdicionarAcessorio({c, u"PECA %1"_s.arg(i, 3, 10, QLatin1Char('0'))}));
    }
    // 3 from novo + 127 added here = 130.
    ASSERT_EQ(e.acessorios.size(), 130);
    const int chave = cadastro.Salvar(e);
    auto lido = cadastro.Carregar(chave);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->acessorios, e.acessorios);
    // The last but one, PECA 125. After its removal PECA 126 must still be the last, which shows
    // that the end of the set is not cut off.
    const ItemDeLista retirado = lido->acessorios[128];
    lido->RemoverAcessorio(retirado.codigo);
    cadastro.Salvar(*lido);
    auto relido = cadastro.Carregar(chave);
    EXPECT_EQ(relido->acessorios.size(), 129);
    EXPECT_FALSE(relido->acessorios.contains(retirado));
    EXPECT_EQ(relido->acessorios.last(), e.acessorios.last());
    EXPECT_EQ(links(), 129);
}

VX_DB_TEST_SUITE(EquipamentoTest);

} // namespace
} // namespace vx::test
