/*
 * Checks the rules for customers' complaints and for the equipment customers own, each through a
 * rules object built anew on top of the test database. Both suites save a record, load it again,
 * change it, and compare what was kept with what was replaced. Both end with a deletion that is
 * refused while another table names the record, followed by one that goes through.
 */
#include "core/util/Error.h"
#include "registers/service/CadastroDeServicos.h"
#include "registers/service/EquipamentosDoCliente.h"
#include "registers/service/ReclamacoesDoCliente.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using namespace vx::registers;

class ReclamacoesTest : public ServiceTest
{
protected:
    // The common rows go in first, then three procedures whose codes 1 to 3 the test links to
    // complaints.
    void semear() override
    {
        ServiceTest::semear();
        db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS'), (2, 'LIMPEZA'), (3, 'TROCA')"_s);
    }
    ReclamacoesDoCliente regras() { return ReclamacoesDoCliente(db()); }
    // A valid complaint not yet stored. Tests spoil one field of it or save it as it is.
    Reclamacao Nova()
    {
        Reclamacao r;
        r.cdcli = Cliente;
        r.cdemp = 1;
        r.cdMarca = Marca;
        r.cdModelo = Modelo;
        r.cdEquip = Equip;
        r.descRecla = u"NAO GELA"_s;
        return r;
    }
    RelogioDeTeste relogio;
};

TEST_P(ReclamacoesTest, AComplaintIsSavedWithItsProceduresInOneTransaction)
{
    const struct
    {
        const char *regra;
        // Spoils one field of a valid complaint. The last row changes nothing and passes an empty
        // list instead, so the procedures are the sole reason for the refusal.
        std::function<void(Reclamacao &)> mudar;
        QList<int> procedimentos;
        QString mensagem;
    } recusas[] = {
        {"no customer", [](Reclamacao &r) { r.cdcli = 0; }, {1}, u"Campo Cliente Obrigatório"_s},
        {"no equipment", [](Reclamacao &r) { r.cdEquip = 0; }, {1}, u"Campo Equipamento Obrigatório"_s},
        {"no procedure", [](Reclamacao &) {}, {}, u"Selecionar Procedimento"_s},
    };
    for (const auto &c : recusas) {
        Reclamacao r = Nova();
        c.mudar(r);
        try {
            regras().Salvar(r, c.procedimentos, relogio.agora);
            ADD_FAILURE() << c.regra;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.regra;
        }
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 0);

    Reclamacao r = Nova();
    // Four codes go in, with 2 given twice, and three links come out.
    const int numero = regras().Salvar(r, {1, 2, 3, 2}, relogio.agora);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli WHERE cdRecl = ?"_s, {numero}), 3)
        << "a procedure listed twice is linked once";
    EXPECT_EQ(regras().Carregar(numero)->dataCadastro.date(), relogio.agora.date());

    // An existing complaint keeps its date; a failing link undoes the whole save.
    Reclamacao outra = *regras().Carregar(numero);
    outra.descRecla = u"FAZ BARULHO"_s;
    // The failure strikes only for procedure 3, so it hits the links and not the complaint's own
    // row. The old description found afterwards shows that the two are written in one transaction.
    injectFailure(db(), u"t_procReclaCli"_s, u"INSERT"_s, u"NEW.cdProc = 3"_s);
    EXPECT_THROW(regras().Salvar(outra, {3}, relogio.agora.addDays(3)), Error);
    removeInjectedFailure(db(), u"t_procReclaCli"_s);
    EXPECT_EQ(regras().Carregar(numero)->descRecla, u"NAO GELA"_s);
    // Saved with a date three days later, which must not replace the first one. The list names
    // procedure 1 alone, yet the link to 3 survives, as the names read below show: saving adds
    // links and does not remove those left out.
    regras().Salvar(outra, {1}, relogio.agora.addDays(3));
    EXPECT_EQ(regras().Carregar(numero)->descRecla, u"FAZ BARULHO"_s);
    EXPECT_EQ(regras().Carregar(numero)->dataCadastro.date(), relogio.agora.date());

    // "-" removes the link at once; only this complaint's procedures are listed.
    regras().RemoverProcedimento(numero, 2);
    Reclamacao segunda = Nova();
    // Salvar also writes the new number into the object passed to it; the deletion at the end
    // relies on segunda.autocod.
    regras().Salvar(segunda, {2}, relogio.agora);
    QStringList nomes;
    for (const ProcedimentoDaReclamacao &p : regras().Procedimentos(numero))
        nomes << p.descProc;
    // Procedure 2 was removed here but is linked to the second complaint, so its absence shows
    // that the list is limited to one complaint.
    EXPECT_EQ(nomes, (QStringList{u"TESTE DE GAS"_s, u"TROCA"_s}));
    EXPECT_EQ(regras().DoCliente(Cliente).size(), 2);
    EXPECT_EQ(regras().DoCliente(Cliente).first().decli, u"MARIA DA SILVA"_s);

    // A complaint that an order names stays.
    db().command(u"INSERT INTO t_os (autocod, cdcli, cdemp, cdEquip, cdReclaCli, situacao) VALUES (1, 10, 1, 7, ?, 'A')"_s,
                 {numero});
    try {
        // The order inserted above holds this complaint's number, so the deletion must end in the
        // message for a record in use.
        regras().Excluir(numero);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), MensagemDeRegistroEmUso());
    }
    regras().Excluir(segunda.autocod);
    EXPECT_FALSE(regras().Carregar(segunda.autocod));
    // Deleting a complaint takes its procedure links along.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli WHERE cdRecl = ?"_s, {segunda.autocod}), 0);
}

class EquipamentosTest : public ServiceTest
{
protected:
    EquipamentosDoCliente regras() { return EquipamentosDoCliente(db()); }
};

TEST_P(EquipamentosTest, PiecesOfACustomerSavedAndKeptWhole)
{
    EquipamentoDoCliente novo;
    novo.idCliente = 11;
    novo.empcli = 1;
    // Texts and dates are passed as maps keyed by column name, so a column left out is simply
    // absent, not blank.
    novo.textos = {{u"DESCEQUIP"_s, u"PURIFICADOR"_s}, {u"NUMERO_SERIAL"_s, u"PX-9"_s}, {u"CEP_INST"_s, u"65000-123"_s},
                   {u"ZONA_INST"_s, u"NORTE"_s}};
    novo.datas = {{u"DATA_INSTALA"_s, QDate(2024, 8, 31)}, {u"FILTRO_ATUAL"_s, QDate(2024, 8, 31)}};
    const int a = regras().Salvar(novo, u"PDV01"_s, u"CAIXA"_s);
    // "&Incluir" while another piece was shown: a second new row, never an overwrite.
    EquipamentoDoCliente segundo;
    segundo.idCliente = 11;
    segundo.empcli = 1;
    segundo.textos = {{u"DESCEQUIP"_s, u"FILTRO DE PAREDE"_s}};
    // This object has no code of its own, so a second row is created and the first one stays as it
    // was.
    const int b = regras().Salvar(segundo, u"PDV01"_s, u"CAIXA"_s);
    EXPECT_NE(a, b);
    const QList<LinhaDeEquipamento> lista = regras().Lista(11);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].autocod, a);
    EXPECT_EQ(lista[0].numeroSerial, u"PX-9"_s);

    EquipamentoDoCliente lido = *regras().Carregar(a);
    // The hyphen typed in 65000-123 is dropped on the way to the database.
    EXPECT_EQ(lido.texto(u"CEP_INST"_s), u"65000123"_s) << "the CEP's digits only";
    EXPECT_EQ(lido.texto(u"ZONA_INST"_s), u"NORTE"_s);
    EXPECT_EQ(lido.datas.value(u"DATA_INSTALA"_s), QDate(2024, 8, 31));
    EXPECT_FALSE(regras().Carregar(b)->datas.contains(u"DATA_INSTALA"_s)) << "a blank date stays empty";
    // Clearing a date of a stored piece keeps the stored date.
    lido.datas.remove(u"DATA_INSTALA"_s);
    // Adds a text in the same save that lacks the date: the new text is stored, while the absent
    // date leaves the old value alone.
    lido.textos.insert(u"OBSERVACAO"_s, u"TROCAR EM MARCO"_s);
    regras().Salvar(lido, u"PDV02"_s, u"GERENTE"_s);
    const EquipamentoDoCliente denovo = *regras().Carregar(a);
    EXPECT_EQ(denovo.datas.value(u"DATA_INSTALA"_s), QDate(2024, 8, 31));
    EXPECT_EQ(denovo.texto(u"OBSERVACAO"_s), u"TROCAR EM MARCO"_s);
    // The row keeps the terminal of its latest save, PDV02, not that of the one that created it.
    EXPECT_EQ(db().scalar(u"SELECT HOSTNAME FROM T_EQUIP WHERE AUTOCOD = ?"_s, {a}).toString(), u"PDV02"_s);

    // A piece a complaint names is kept.
    db().command(u"INSERT INTO t_reclaCli (cdcli, cdemp, cdEquip) VALUES (11, 1, ?)"_s, {a});
    try {
        regras().Excluir(a);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), MensagemDeRegistroEmUso());
    }
    // No complaint names this piece, so it can go, and one piece remains in the customer's list.
    regras().Excluir(b);
    EXPECT_EQ(regras().Lista(11).size(), 1);
}

VX_DB_TEST_SUITE(ReclamacoesTest);
VX_DB_TEST_SUITE(EquipamentosTest);

} // namespace
} // namespace vx::test
