/*
 * Checks the lookups behind a service order against a small seeded shop: sorted lists, last keys,
 * names, the brand of a model or piece of equipment, and the company of a customer. semear adds
 * rows to those of the service fixture, and each test then compares what ConsultasDaOS reads with
 * those known rows. A missing row must give an empty list, an empty string, 0 or no value,
 * depending on the call, and never an exception.
 */
#include "registers/service/ConsultasDaOS.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using namespace vx::registers;

// The shop of the service fixture, with a second brand and models, a second
// company, a complaint and two technicians.
class ConsultasDaOSTest : public ServiceTest
{
protected:
    // The base rows go in first because the new ones refer to them: model 2 belongs to brand 1,
    // and the complaint names customer 10 and equipment 7. Several texts carry spaces on both
    // sides so that the tests can see them trimmed.
    void semear() override
    {
        ServiceTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp, matriz) VALUES "
                  "(2, 'FILIAL', 'REFRIGERACAO POLO FILIAL', '11222333000262', 'N')"_s);
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (12, 2, ' ANA DA FILIAL ')"_s);
        s.command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (2, ' ARTICO ')"_s);
        s.command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (2, 1, 'JANELA 7000'), "
                  "(3, 2, 'PORTATIL')"_s);
        // These rows were inserted with their keys given, which does not advance a PostgreSQL
        // sequence; without this step a later insert could be handed a key already in use.
        for (const char *t : {"t_marca", "t_modelo"})
            AlinharIdentidade(s, QString::fromLatin1(t), u"autocod"_s);
        s.command(u"INSERT INTO t_reclaCli (autocod, cdcli, cdemp, cdEquip, descRecla) VALUES "
                  "(5, 10, 1, 7, ' NAO GELA ')"_s);
        s.command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, ' JOAO ', 'S'), (2, 'ANTONIO', 'S')"_s);
    }

    // Makes a new object over the same session for each call, so no query can lean on what an
    // earlier one left in the object.
    ConsultasDaOS consultas() { return ConsultasDaOS(db()); }
};

TEST_P(ConsultasDaOSTest, ListsComeInTheOrderOfTheirDescriptionTrimmed)
{
    using L = QList<CodigoEDescricao>;
    // List equality covers order as well as content: the statuses must come as codes 1, 4, 3, 2,
    // which is alphabetical and not by key. PORTATIL belongs to brand 2 and so must be missing
    // from the models of brand 1.
    const struct
    {
        const char *lista;
        L lida, esperada;
    } casos[] = {
        {"statuses", consultas().Status(),
         L{{1, u"AGUARDANDO APROVACAO"_s}, {4, u"CANCELADO"_s}, {3, u"FINALIZADO"_s}, {2, u"MANUTENCAO"_s}}},
        {"services", consultas().Servicos(), L{{2, u"LIMPEZA"_s}, {1, u"REVISAO"_s}}},
        {"brands", consultas().Marcas(), L{{2, u"ARTICO"_s}, {1, u"FRIOMAX"_s}}},
        {"models of a brand", consultas().ModelosDaMarca(Marca), L{{2, u"JANELA 7000"_s}, {1, u"SPLIT 12000"_s}}},
        {"models of a brand without them", consultas().ModelosDaMarca(99), L{}},
        {"equipment of a brand and model", consultas().Equipamentos(Marca, Modelo),
         L{{8, u"AR CONDICIONADO QUARTO"_s}, {7, u"AR CONDICIONADO SALA"_s}}},
        {"equipment of another model", consultas().Equipamentos(Marca, 2), L{}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lida, c.esperada) << c.lista;
}

TEST_P(ConsultasDaOSTest, TheLastKeyOfEachRegisterTellsTheRowARegisterAdded)
{
    // Each number is the highest key seeded: brands 1 and 2 give 2, models 1 to 3 give 3, and
    // equipment 7 and 8 gives 8.
    const struct
    {
        ConsultasDaOS::Cadastro cadastro;
        int ultimo;
    } casos[] = {
        {ConsultasDaOS::Cadastro::Marcas, 2},
        {ConsultasDaOS::Cadastro::Modelos, 3},
        {ConsultasDaOS::Cadastro::Equipamentos, 8},
        {ConsultasDaOS::Cadastro::Servicos, 2},
    };
    for (const auto &c : casos)
        EXPECT_EQ(consultas().UltimoCodigo(c.cadastro), c.ultimo) << int(c.cadastro);
    db().command(u"DELETE FROM t_servItens"_s);
    db().command(u"DELETE FROM t_serv"_s);
    EXPECT_EQ(consultas().UltimoCodigo(ConsultasDaOS::Cadastro::Servicos), 0) << "an empty register";
}

TEST_P(ConsultasDaOSTest, NamesAreTrimmedAndEmptyForAMissingRow)
{
    // A null QString equals an empty one, so the missing rows pass with either.
    const struct
    {
        const char *nome;
        QString lido, esperado;
    } casos[] = {
        {"complaint", consultas().NomeDaReclamacao(5), u"NAO GELA"_s},
        {"missing complaint", consultas().NomeDaReclamacao(6), QString()},
        {"brand", consultas().NomeDaMarca(2), u"ARTICO"_s},
        {"missing brand", consultas().NomeDaMarca(9), QString()},
        {"model", consultas().NomeDoModelo(3), u"PORTATIL"_s},
        {"missing model", consultas().NomeDoModelo(9), QString()},
        {"technician", consultas().NomeDoTecnico(1), u"JOAO"_s},
        {"missing technician", consultas().NomeDoTecnico(9), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lido, c.esperado) << c.nome;
}

TEST_P(ConsultasDaOSTest, AModelAndAPieceOfEquipmentTellTheirBrand)
{
    EXPECT_EQ(consultas().MarcaDoModelo(3), 2);
    // An unknown model gives 0, whereas unknown equipment below gives an empty optional.
    EXPECT_EQ(consultas().MarcaDoModelo(99), 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(consultas().MarcaEModeloDoEquipamento(Equip), (std::pair{Marca, Modelo}));
    EXPECT_FALSE(consultas().MarcaEModeloDoEquipamento(99).has_value());
}

TEST_P(ConsultasDaOSTest, ACustomerComesWithItsCompanyOrOnlyFromTheOneAsked)
{
    EXPECT_EQ(consultas().Cliente(Cliente), (ClienteDaOS{1, u"MARIA DA SILVA"_s}));
    EXPECT_EQ(consultas().Cliente(12), (ClienteDaOS{2, u"ANA DA FILIAL"_s}));
    EXPECT_FALSE(consultas().Cliente(99).has_value());
    EXPECT_EQ(consultas().NomeDoCliente(12, 2), u"ANA DA FILIAL"_s);
    EXPECT_EQ(consultas().NomeDoCliente(Cliente, 1), u"MARIA DA SILVA"_s);
    EXPECT_FALSE(consultas().NomeDoCliente(Cliente, 2).has_value()) << "customer 10 is of company 1";
    EXPECT_FALSE(consultas().NomeDoCliente(99, 1).has_value());
}

// TEST_P bodies run only once their suite is instantiated, so this has to name the fixture class
// they use.
VX_DB_TEST_SUITE(ConsultasDaOSTest);

} // namespace
} // namespace vx::test
