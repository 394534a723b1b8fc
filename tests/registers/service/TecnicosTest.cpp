/*
 * Exercises, against a real database, the technicians' register and then the handing of an order's
 * labour items to technicians and their closing. The distribution fixture builds on the register's
 * fixture, so its tests start from two saved technicians and one stored order. Control runs from
 * entering the order, through choosing technicians and saving, to closing the screen; a technician
 * then opens the order with a password and closes the items. Between those steps the state lies
 * mostly in tables: working rows kept per terminal, stored assignments and each item's status. The
 * attempt counter and its test clock are shared by the objects a test creates.
 */
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "registers/service/CadastroDeServicos.h"
#include "registers/service/CadastroDeTecnicos.h"
#include "registers/service/DistribuicaoDeServicos.h"
#include "registers/service/OrdemDeServico.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <thread>

namespace vx::test {
namespace {

using namespace vx::registers;

class TecnicosTest : public ServiceTest
{
protected:
    // The base rows go in first; the two specialities added here are the ones Novo() refers to by
    // code, 1 and 2.
    void semear() override
    {
        ServiceTest::semear();
        db().command(u"INSERT INTO t_especialidade (autocod, descEsp) VALUES (1, 'REFRIGERACAO'), (2, 'ELETRICA')"_s);
    }

    // Builds a technician that passes the checks, so a test changes just what it is about. Some
    // values are deliberately untidy: speciality 1 is listed twice, the e-mail has blanks at both
    // ends and the commission has a single decimal. The tests count on the register tidying them.
    Tecnico Novo(const QString &nome)
    {
        Tecnico t;
        t.nome = nome;
        t.endereco = u"rua a, 1"_s;
        t.telCelular = u"9999-0000"_s;
        t.telConv = u"3222-0000"_s;
        t.comissao = u"10,5"_s;
        t.email = u" joao@oficina.com.br "_s;
        t.especialidades = {{1, u"REFRIGERACAO"_s}, {1, u"REFRIGERACAO"_s}, {2, u"ELETRICA"_s}};
        return t;
    }
    // Reads the password column directly, past the register, so a test can see the stored form and
    // tell whether a save touched it.
    QString senhaGravada(int autocod)
    {
        return db().scalar(u"SELECT senha FROM t_tecnico WHERE autocod = ?"_s, {autocod}).toString();
    }

    // Declared before the attempt counter because members are initialised in declaration order and
    // the counter is built from this clock. Moving it forward by hand ends a wait without
    // sleeping.
    RelogioDeTeste relogio;
    ControleDeTentativas tentativas{relogio, ControleDeTentativas::DaConfirmacao};
    // Gives a new register on each call. The failure count still carries over from call to call,
    // because it lives in the fixture's counter and not in the register.
    CadastroDeTecnicos tecnicos() { return CadastroDeTecnicos(db(), tentativas); }
};

TEST_P(TecnicosTest, FieldsAreCheckedInTheScreensOrder)
{
    // Each row spoils one thing in an otherwise valid technician and names the message and the
    // field expected. The mobile row holds only the blanks and hyphen of an input mask, which has
    // to count as not filled in. In the commission rows, an empty text is missing, while "0", "-2"
    // and "dez" are invalid.
    const struct
    {
        const char *regra;
        std::function<void(Tecnico &)> mudar;
        QString senha;
        QString mensagem, campo;
    } casos[] = {
        {"name", [](Tecnico &t) { t.nome = u" "_s; }, u"123"_s, u"Campo Nome Obrigatório"_s, u"Nome"_s},
        {"address", [](Tecnico &t) { t.endereco.clear(); }, u"123"_s, u"Campo Endereço Obrigatório"_s, u"Endereco"_s},
        {"mobile as the empty mask", [](Tecnico &t) { t.telCelular = u"    -    "_s; }, u"123"_s,
         u"Campo Celular Obrigatório"_s, u"Celular"_s},
        {"landline", [](Tecnico &t) { t.telConv.clear(); }, u"123"_s, u"Campo Convencional Obrigatório"_s,
         u"Convencional"_s},
        {"commission", [](Tecnico &t) { t.comissao.clear(); }, u"123"_s, u"Campo Comissão Obrigatório"_s, u"Comissao"_s},
        {"commission zero", [](Tecnico &t) { t.comissao = u"0"_s; }, u"123"_s,
         u"Valor Invalido para o Campo Comissão"_s, u"Comissao"_s},
        {"commission negative", [](Tecnico &t) { t.comissao = u"-2"_s; }, u"123"_s,
         u"Valor Invalido para o Campo Comissão"_s, u"Comissao"_s},
        {"commission not a number", [](Tecnico &t) { t.comissao = u"dez"_s; }, u"123"_s,
         u"Valor Invalido para o Campo Comissão"_s, u"Comissao"_s},
        {"new without password", [](Tecnico &) {}, u""_s, u"Campo Senha Obrigatório"_s, u"senha"_s},
        {"no speciality", [](Tecnico &t) { t.especialidades.clear(); }, u"123"_s, u"Selecionar Especialidade(s)"_s, u""_s},
    };
    for (const auto &c : casos) {
        // A fresh technician for each row, so the change of one row cannot leak into the next.
        Tecnico t = Novo(u"JOAO"_s);
        c.mudar(t);
        try {
            tecnicos().Salvar(t, c.senha);
            ADD_FAILURE() << c.regra;
        } catch (const ErroNoCampo &e) {
            // Only the error that carries a field is caught here; any other exception leaves the
            // test body and fails it. The message is what the user reads and the field tells which
            // control it concerns.
            EXPECT_EQ(e.message(), c.mensagem) << c.regra;
            EXPECT_EQ(e.campo(), c.campo) << c.regra;
        }
    }
    // None of the refused saves may leave a row behind, not even a partial one.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico"_s), 0);
}

// The phones are kept whole, area code and number, in the program's written
// form; a number kept by the old eight-digit field stays as it was stored,
// and one that is no phone is refused with nothing saved.
TEST_P(TecnicosTest, PhonesAreStoredWholeWithTheirAreaCode)
{
    // Digits and typed signs lead to the same written form: 11988887777 becomes (11)98888-7777
    // with eleven digits, 1132221111 becomes (11)3222-1111 with ten. The last row has eight digits
    // in each phone, which are kept without an area code being made up for them.
    const struct
    {
        const char *caso;
        QString celular, convencional;
        QString celularGravado, convencionalGravado;
    } casos[] = {
        {"mobile of 11 digits, landline of 10", u"11988887777"_s, u"1132221111"_s, u"(11)98888-7777"_s,
         u"(11)3222-1111"_s},
        {"typed with their signs", u"(21) 97766-5544"_s, u"(21) 2555-4433"_s, u"(21)97766-5544"_s, u"(21)2555-4433"_s},
        {"kept by the old field", u"1198-8887"_s, u"3222-1111"_s, u"1198-8887"_s, u"3222-1111"_s},
    };
    for (const auto &c : casos) {
        Tecnico t = Novo(QString::fromLatin1(c.caso));
        t.telCelular = c.celular;
        t.telConv = c.convencional;
        const int cd = tecnicos().Salvar(t, u"1"_s);
        // The columns are read directly first, so that the stored text is checked and not only
        // what Carregar() makes of it. Trimming keeps trailing padding out of the comparison.
        QSqlQuery q = db().exec(u"SELECT telCelular, telConv FROM t_tecnico WHERE autocod = ?"_s, {cd});
        ASSERT_TRUE(q.next()) << c.caso;
        EXPECT_EQ(q.value(0).toString().trimmed(), c.celularGravado) << c.caso;
        EXPECT_EQ(q.value(1).toString().trimmed(), c.convencionalGravado) << c.caso;
        // Releases the result set before the register runs its own statements on the same
        // connection.
        q.finish();
        const std::optional<Tecnico> lido = tecnicos().Carregar(cd);
        ASSERT_TRUE(lido) << c.caso;
        EXPECT_EQ(lido->telCelular, c.celularGravado) << c.caso;
        // Saved again untouched, the stored form does not change.
        Tecnico denovo = *lido;
        // Saving what was loaded must be stable: the signs already in the number are not added a
        // second time. The empty password is accepted here because this technician already has one
        // stored.
        tecnicos().Salvar(denovo, {});
        EXPECT_EQ(tecnicos().Carregar(cd)->telConv, c.convencionalGravado) << c.caso;
    }

    // The digits decide, not the length of the text: "98887" has five, "5511988887777" has
    // thirteen and "3222-11" has six. In each row the other phone is valid, so the field reported
    // shows which of the two was refused.
    const struct
    {
        const char *caso;
        QString celular, convencional;
        QString mensagem, campo;
    } recusados[] = {
        {"mobile too short", u"98887"_s, u"1132221111"_s, u"Telefone Celular inválido: informe o DDD e o número."_s,
         u"Celular"_s},
        {"mobile too long", u"5511988887777"_s, u"1132221111"_s,
         u"Telefone Celular inválido: informe o DDD e o número."_s, u"Celular"_s},
        {"landline too short", u"11988887777"_s, u"3222-11"_s,
         u"Telefone Convencional inválido: informe o DDD e o número."_s, u"Convencional"_s},
    };
    // The accepted rows above are still in the table, so the refusals are measured against this
    // count and not against zero.
    const int antes = contar(u"SELECT COUNT(*) FROM t_tecnico"_s);
    for (const auto &c : recusados) {
        Tecnico t = Novo(u"PEDRO"_s);
        t.telCelular = c.celular;
        t.telConv = c.convencional;
        try {
            tecnicos().Salvar(t, u"1"_s);
            ADD_FAILURE() << c.caso;
        } catch (const ErroNoCampo &e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.caso;
            EXPECT_EQ(e.campo(), c.campo) << c.caso;
        }
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico"_s), antes);
}

// Each field as long as the register lets it be typed is stored whole; the
// commission comes back grouped by thousands and is saved again unchanged.
TEST_P(TecnicosTest, LongFieldsAndALargeCommissionAreKeptWhole)
{
    // The lengths used are 100 for the name, 150 for the address, 60 for the e-mail and 10 for the
    // password. A column or parameter shorter than these would cut the text or refuse the save.
    Tecnico t = Novo(QString(100, u'N'));
    t.endereco = QString(150, u'E');
    t.email = QString(60, u'm');
    t.comissao = u"1234,5"_s;
    const int cd = tecnicos().Salvar(t, u"1234567890"_s);
    std::optional<Tecnico> lido = tecnicos().Carregar(cd);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, QString(100, u'N'));
    EXPECT_EQ(lido->endereco, QString(150, u'E'));
    EXPECT_EQ(lido->email, QString(60, u'm'));
    EXPECT_EQ(lido->comissao, u"1.234,50"_s);
    // Checks the whole ten-character password; it is stored as a hash, so it cannot be compared by
    // reading it back.
    EXPECT_TRUE(tecnicos().ConferirSenha(cd, u"1234567890"_s));
    // Saves the commission in the form it was loaded, "1.234,50". Were the thousands point read as
    // a decimal sign, the value would change or be refused on this second pass.
    tecnicos().Salvar(*lido, {});
    lido = tecnicos().Carregar(cd);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->comissao, u"1.234,50"_s);
}

TEST_P(TecnicosTest, PasswordsAreSaltedHashesCheckedWithTheBrake)
{
    // Salvar() writes the new code into the object it is given, which is why a.autocod and
    // b.autocod can be used afterwards.
    Tecnico a = Novo(u"joao"_s);
    Tecnico b = Novo(u"pedro"_s);
    tecnicos().Salvar(a, u"segredo"_s);
    tecnicos().Salvar(b, u"segredo"_s);
    // Both technicians have the same password, so equal stored texts would mean that the salt is
    // missing or constant.
    const QString ha = senhaGravada(a.autocod), hb = senhaGravada(b.autocod);
    EXPECT_TRUE(PasswordHash::isHash(ha));
    EXPECT_NE(ha, hb) << "one password, two salts";
    EXPECT_FALSE(ha.contains(u"segredo"_s));

    const std::optional<Tecnico> lido = tecnicos().Carregar(a.autocod);
    ASSERT_TRUE(lido);
    // Loading shows what the save normalised: the name in capitals, the e-mail without its outer
    // blanks and 10,5 written with two decimals.
    EXPECT_EQ(lido->nome, u"JOAO"_s);
    EXPECT_EQ(lido->email, u"joao@oficina.com.br"_s);
    EXPECT_EQ(lido->comissao, u"10,50"_s);
    // Novo() lists three specialities, two of them the same, so two remain.
    ASSERT_EQ(lido->especialidades.size(), 2) << "a speciality listed twice is stored once";

    // A wrong password changes nothing; saving without a new one keeps it.
    EXPECT_FALSE(tecnicos().ConferirSenha(a.autocod, u"errada"_s));
    EXPECT_EQ(senhaGravada(a.autocod), ha);
    Tecnico editado = *lido;
    editado.endereco = u"rua b, 2"_s;
    // Edits another field with no new password given; the stored hash must come out identical, not
    // merely still match, so it is not salted afresh.
    tecnicos().Salvar(editado, {});
    EXPECT_EQ(senhaGravada(a.autocod), ha);
    EXPECT_TRUE(tecnicos().ConferirSenha(a.autocod, u"segredo"_s));
    tecnicos().Salvar(editado, u"nova"_s);
    EXPECT_FALSE(tecnicos().ConferirSenha(a.autocod, u"segredo"_s));
    EXPECT_TRUE(tecnicos().ConferirSenha(a.autocod, u"nova"_s));

    // Repeated failures are slowed: past the free ones even the right
    // password waits, and the wait ends with time.
    for (int i = 0; i < ControleDeTentativas::DaConfirmacao.falhasLivres; ++i)
        EXPECT_FALSE(tecnicos().ConferirSenha(b.autocod, u"x"_s));
    // Past the free failures the answer is an exception and not false, so a caller can tell "wait"
    // from "wrong password". The right password is used here to show that it is not even accepted
    // during the wait.
    EXPECT_THROW(tecnicos().ConferirSenha(b.autocod, u"segredo"_s), Error);
    EXPECT_TRUE(tecnicos().ConferirSenha(a.autocod, u"nova"_s)) << "the brake holds one technician back only";
    // One second beyond the longest wait, so the test holds whatever wait the failures above have
    // reached.
    relogio.agora = relogio.agora.addSecs(ControleDeTentativas::DaConfirmacao.esperaMaxima + 1);
    EXPECT_TRUE(tecnicos().ConferirSenha(b.autocod, u"segredo"_s));
}

TEST_P(TecnicosTest, ATechnicianWithOrderItemsCannotBeDeleted)
{
    Tecnico a = Novo(u"joao"_s);
    tecnicos().Salvar(a, u"1"_s);
    // Takes effect in the table without a Salvar(): of the two stored specialities one is left.
    tecnicos().RemoverEspecialidade(a.autocod, 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_espTecnico WHERE cdTec = ?"_s, {a.autocod}), 1) << "at once";
    // A row in the assignment table is enough to hold the technician; the test needs no real order
    // behind it.
    db().command(u"INSERT INTO t_tecnicoItemOs (cdOs, cdServ, cdTecnico, cdemp, cditem) VALUES (1, 1, ?, 1, 100)"_s,
                 {a.autocod});
    try {
        tecnicos().Excluir(a.autocod);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), MensagemDeRegistroEmUso());
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico"_s), 1);
    // With the assignment gone the same deletion succeeds, and it takes the remaining speciality
    // row along, so no orphan is left.
    db().command(u"DELETE FROM t_tecnicoItemOs"_s);
    tecnicos().Excluir(a.autocod);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_espTecnico"_s), 0);
}

// Distribution and closing over one stored order: a labour item of each
// service (the filter of the revision, 5,00; the cleaning, 40,00) and a
// part without labour (gas, 0,00).
class DistribuicaoTest : public TecnicosTest
{
protected:
    // Stores the order that the distribution tests share, then saves both technicians with the
    // passwords the closing tests type.
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp() only returns from that function. Without
        // the check that follows, the code below would go on without a usable database.
        TecnicosTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OrdemDeServico os(db(), Terminal("PDV01"));
        os.AdicionarServico(Cliente, Equip, Revisao, Aguardando);
        os.AdicionarServico(Cliente, Equip, Limpeza, Aguardando);
        // The filter is taken out of the cleaning and stays only under the revision. That leaves
        // one row per product in the order, which the lookups by product alone rely on.
        os.RemoverItem(Cliente, Equip, {Limpeza, Filtro, 1, Aguardando});
        CabecalhoDaOS c;
        c.cdcli = Cliente;
        c.cdemp = 1;
        c.cdEquip = Equip;
        // The number returned is the order's key, used by the tests from here on.
        numero = os.Salvar(c, relogio.agora);
        os.Descartar(Cliente, Equip);
        joao = Novo(u"joao"_s);
        pedro = Novo(u"pedro"_s);
        tecnicos().Salvar(joao, u"j1"_s);
        tecnicos().Salvar(pedro, u"p2"_s);
    }
    // Reads the status itself through contar(), which here serves to fetch a single integer and
    // not to count rows.
    int statusDe(int servico, int produto)
    {
        return contar(u"SELECT cdstatus FROM t_osItens WHERE cdOs = ? AND cdServ = ? AND cdItem = ?"_s,
                      {numero, servico, produto});
    }
    // The order's own state, apart from the status of its items: the closing tests expect "A"
    // while work remains and "F" once it is finished.
    QString situacao()
    {
        return db().scalar(u"SELECT situacao FROM t_os WHERE autocod = ?"_s, {numero}).toString();
    }
    // Finds the first item with that product, whatever its service or company, or null when it is
    // not listed. The pointer goes into the caller's list, so that list must outlive it and stay
    // unchanged while it is used.
    const ItemDaDistribuicao *ItemDe(const QList<ItemDaDistribuicao> &itens, int produto)
    {
        for (const ItemDaDistribuicao &i : itens)
            if (i.cdItem == produto)
                return &i;
        return nullptr;
    }

    int numero = 0;
    Tecnico joao, pedro;
    // Makes a new object for the same terminal each time, so what passes between two calls must
    // come from the database. A test that removes a technician and then closes has to keep one
    // object for both, because the removal belongs to that session.
    DistribuicaoDeServicos distribuicao() { return DistribuicaoDeServicos(db(), Terminal("PDV01"), Manutencao); }
};

TEST_P(DistribuicaoTest, OnlyLabourItemsWhoseStatusAllowsTechniciansAreOffered)
{
    // The order number is passed as text, as typed on the screen; the last two checks use that to
    // pass an empty and an unknown one.
    const QList<ItemDaDistribuicao> itens = distribuicao().Entrar(QString::number(numero));
    QStringList nomes;
    for (const ItemDaDistribuicao &i : itens)
        nomes << i.deitem;
    EXPECT_EQ(nomes, (QStringList{u"FILTRO DE AR"_s, u"LIMPEZA DA SERPENTINA"_s})) << "gas has no labour";
    // Items already in maintenance stay offered while that status allows technicians.
    db().command(u"UPDATE t_osItens SET cdstatus = ?"_s, {Manutencao});
    EXPECT_EQ(distribuicao().Entrar(QString::number(numero)).size(), 2) << "maintenance allows technicians";
    // The permission is read from the status row, so switching the flag off withdraws the same
    // items without touching them.
    db().command(u"UPDATE t_status SET permitirTrocaTecnico = 'N' WHERE autocod = ?"_s, {Manutencao});
    EXPECT_TRUE(distribuicao().Entrar(QString::number(numero)).isEmpty()) << "maintenance no longer allows them";
    db().command(u"UPDATE t_osItens SET cdstatus = ?"_s, {Finalizado});
    EXPECT_TRUE(distribuicao().Entrar(QString::number(numero)).isEmpty()) << "status without technicians";
    EXPECT_THROW(distribuicao().Entrar(u""_s), Error);
    EXPECT_THROW(distribuicao().Entrar(u"999"_s), Error);
}

TEST_P(DistribuicaoTest, SavingAssignsOnceAndListsItemsWithoutTechnician)
{
    const QList<ItemDaDistribuicao> itens = distribuicao().Entrar(QString::number(numero));
    const ItemDaDistribuicao *filtro = ItemDe(itens, Filtro);
    ASSERT_TRUE(filtro);
    distribuicao().EscolherTecnicos(filtro->dados(), {{joao.autocod, joao.nome}, {pedro.autocod, pedro.nome}});
    // An empty choice is refused; it is not a way to clear an item, for which there is
    // RemoverTecnico().
    EXPECT_THROW(distribuicao().EscolherTecnicos(filtro->dados(), {}), Error);
    // Saving returns the names of the items left without a technician. It does not fail for them:
    // the filter is saved although the cleaning has nobody.
    EXPECT_EQ(distribuicao().Salvar(itens), QStringList{u"LIMPEZA DA SERPENTINA"_s});
    EXPECT_EQ(distribuicao().Salvar(itens), QStringList{u"LIMPEZA DA SERPENTINA"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs"_s), 2) << "saving twice adds no duplicate";
    // Only the item that received technicians moves to maintenance; the other keeps waiting.
    EXPECT_EQ(statusDe(Revisao, Filtro), Manutencao);
    EXPECT_EQ(statusDe(Limpeza, MaoDeObra), Aguardando);
    EXPECT_EQ(MensagemDeItensSemTecnico({u"LIMPEZA DA SERPENTINA"_s}),
              u"Item(ns) sem Técnico(s)\n\nLIMPEZA DA SERPENTINA"_s);

    // A technician removed in the dialog loses the assignment when the
    // screen (whose distribution the dialog shares) closes, saved or not;
    // another terminal's rows are not touched.
    DistribuicaoDeServicos daTela = distribuicao();
    // Removes pedro from an assignment that is already saved. No Salvar() follows, so it is
    // Fechar() that carries the removal to the stored rows.
    daTela.RemoverTecnico(filtro->dados(), pedro.autocod);
    DistribuicaoDeServicos outra(db(), Terminal("PDV02"), Manutencao);
    // Entering from another terminal copies the two stored assignments into rows of its own, and
    // it does so before the first terminal closes. That is where the 2 expected for PDV02 comes
    // from.
    outra.Entrar(QString::number(numero));
    daTela.Fechar(numero, itens);
    // Selects the code and not a count: joao's row is the one left of the two.
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs"_s), joao.autocod);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempTecnicoItemOs WHERE terminal = 'PDV01'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempTecnicoItemOs WHERE terminal = 'PDV02'"_s), 2);
    EXPECT_EQ(statusDe(Revisao, Filtro), Manutencao) << "the status does not go back";
}

// The items listed are saved as the screen shows them, but an item another
// terminal has moved meanwhile to a status that takes no technicians (its
// technician closed it) is not put back into maintenance.
TEST_P(DistribuicaoTest, AnItemClosedMeanwhileStaysClosedBySaving)
{
    const QList<ItemDaDistribuicao> itens = distribuicao().Entrar(QString::number(numero));
    distribuicao().EscolherTecnicos(ItemDe(itens, Filtro)->dados(), {{joao.autocod, joao.nome}});
    distribuicao().EscolherTecnicos(ItemDe(itens, MaoDeObra)->dados(), {{pedro.autocod, pedro.nome}});
    // Plays the other terminal by changing the status after the list was read, so the list in
    // memory still shows the old one.
    db().command(u"UPDATE t_osItens SET cdstatus = ? WHERE cdOs = ? AND cdItem = ?"_s, {Finalizado, numero, Filtro});
    // Empty because both items have technicians; the closed item is not reported as lacking one.
    EXPECT_TRUE(distribuicao().Salvar(itens).isEmpty());
    EXPECT_EQ(statusDe(Revisao, Filtro), Finalizado);
    EXPECT_EQ(statusDe(Limpeza, MaoDeObra), Manutencao);
    // The closed item still gets its assignment stored; only its status is left alone.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs"_s), 2);
}

// An item listed and taken out of the order since (on another terminal's
// order screen) gets no assignment from the save: no technician is held by
// an item the order no longer has. The other item is saved as listed.
TEST_P(DistribuicaoTest, AnItemTakenOutOfTheOrderMeanwhileGetsNoTechnician)
{
    const QList<ItemDaDistribuicao> itens = distribuicao().Entrar(QString::number(numero));
    distribuicao().EscolherTecnicos(ItemDe(itens, Filtro)->dados(), {{joao.autocod, joao.nome}});
    distribuicao().EscolherTecnicos(ItemDe(itens, MaoDeObra)->dados(), {{pedro.autocod, pedro.nome}});
    db().command(u"DELETE FROM t_osItens WHERE cdOs = ? AND cdItem = ?"_s, {numero, Filtro});
    // The item that vanished is not named among those without a technician either, since the order
    // no longer has it.
    EXPECT_TRUE(distribuicao().Salvar(itens).isEmpty());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 0);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {MaoDeObra}), pedro.autocod);
    EXPECT_EQ(statusDe(Limpeza, MaoDeObra), Manutencao);
    // The save must not bring the deleted item back.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdItem = ?"_s, {Filtro}), 0);
}

// Two terminals on one order: the closing of the one takes off only the
// technicians it took off itself, not the one the other assigned and saved
// since it entered the order.
TEST_P(DistribuicaoTest, AClosingTakesOffOnlyTheTechniciansItsSessionTookOff)
{
    // Stored before either terminal enters, so both sessions begin with joao on the filter. The
    // filter's technicians then go from joao, to joao and pedro after the other terminal saves, to
    // pedro alone after this one closes.
    db().command(u"INSERT INTO t_tecnicoItemOs (cdOs, cdServ, cdTecnico, cdemp, cditem) VALUES (?, ?, ?, 1, ?)"_s,
                 {numero, Revisao, joao.autocod, Filtro});
    DistribuicaoDeServicos aqui = distribuicao();
    const QList<ItemDaDistribuicao> meus = aqui.Entrar(QString::number(numero));
    DistribuicaoDeServicos ali(db(), Terminal("PDV02"), Manutencao);
    const QList<ItemDaDistribuicao> dele = ali.Entrar(QString::number(numero));
    ali.EscolherTecnicos(ItemDe(dele, MaoDeObra)->dados(), {{pedro.autocod, pedro.nome}});
    ali.EscolherTecnicos(ItemDe(dele, Filtro)->dados(), {{pedro.autocod, pedro.nome}});
    EXPECT_TRUE(ali.Salvar(dele).isEmpty());
    // This session removed nobody, so its closing leaves the stored assignments as they are.
    ali.Fechar(numero, dele);
    aqui.RemoverTecnico(ItemDe(meus, Filtro)->dados(), joao.autocod);
    // This session's list and working rows predate pedro. Making the stored rows equal to them
    // would delete him; only the recorded removal of joao may be applied.
    aqui.Fechar(numero, meus);
    // Lists the codes in a fixed order, so a technician too many shows up in the comparison as
    // well as a missing one.
    const auto tecnicosDe = [this](int produto) {
        QStringList t;
        QSqlQuery q = db().exec(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cdOs = ? AND cditem = ? ORDER BY "
                                "cdTecnico"_s,
                                {numero, produto});
        while (q.next())
            t << q.value(0).toString();
        return t;
    };
    EXPECT_EQ(tecnicosDe(Filtro), QStringList{QString::number(pedro.autocod)}) << "JOAO taken off here, PEDRO kept";
    EXPECT_EQ(tecnicosDe(MaoDeObra), QStringList{QString::number(pedro.autocod)});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempTecnicoItemOs"_s), 0);
}

// An item of the branch's product in an order of the head office is handed
// with its own company: the assignment, the maintenance status, the work
// rows and the closing all name company 2.
TEST_P(DistribuicaoTest, AnItemOfTheBranchKeepsItsOwnCompany)
{
    comAFilial();
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, valorMaoObra, servicoSN) VALUES "
                 "(105, 2, 'ELEMENTO FILTRANTE', 12, 6, 'S')"_s);
    // Adds the product of company 2 to an order whose header was saved with company 1, so the two
    // companies differ within one order.
    db().command(u"INSERT INTO t_osItens (cdOs, cdServ, cdItem, cdemp, cdstatus, quant, valorItem, valorMaoObra) "
                 "VALUES (?, ?, 105, 2, ?, 1, 12, 6)"_s,
                 {numero, Revisao, Aguardando});
    DistribuicaoDeServicos aqui = distribuicao();
    const QList<ItemDaDistribuicao> itens = aqui.Entrar(QString::number(numero));
    const ItemDaDistribuicao *elemento = ItemDe(itens, 105);
    ASSERT_TRUE(elemento);
    EXPECT_EQ(elemento->cdemp, 2);
    EXPECT_EQ(elemento->deitem, u"ELEMENTO FILTRANTE"_s);
    aqui.EscolherTecnicos(elemento->dados(), {{joao.autocod, joao.nome}, {pedro.autocod, pedro.nome}});
    // The other two items have no technician in this test and are returned by name; the branch's
    // item is not among them.
    EXPECT_EQ(aqui.Salvar(itens), (QStringList{u"FILTRO DE AR"_s, u"LIMPEZA DA SERPENTINA"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cditem = 105 AND cdemp = 2"_s), 2);
    EXPECT_EQ(contar(u"SELECT cdstatus FROM t_osItens WHERE cdItem = 105 AND cdemp = 2"_s), Manutencao);
    aqui.RemoverTecnico(elemento->dados(), pedro.autocod);
    aqui.Fechar(numero, itens);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = 105 AND cdemp = 2"_s), joao.autocod);
    // Two assignments were saved and one was removed, so a single row remains. A row written under
    // the order's company by mistake would raise this count.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs"_s), 1);
    // Entered again, the stored assignment is the item's work row.
    DistribuicaoDeServicos depois = distribuicao();
    const QList<ItemDaDistribuicao> outraVez = depois.Entrar(QString::number(numero));
    ASSERT_TRUE(ItemDe(outraVez, 105));
    // Gets the technicians from what Entrar() loaded, which shows that the stored row is matched
    // back to the item by its own company.
    const QList<TecnicoDoItem> tecnicos = depois.TecnicosDoItem(ItemDe(outraVez, 105)->dados());
    ASSERT_EQ(tecnicos.size(), 1);
    EXPECT_EQ(tecnicos[0].cdTecnico, joao.autocod);
}

TEST_P(DistribuicaoTest, ClosingTheLastMaintenanceItemFinishesTheOrder)
{
    QList<ItemDaDistribuicao> itens = distribuicao().Entrar(QString::number(numero));
    distribuicao().EscolherTecnicos(ItemDe(itens, Filtro)->dados(), {{joao.autocod, joao.nome}});
    distribuicao().EscolherTecnicos(ItemDe(itens, MaoDeObra)->dados(), {{pedro.autocod, pedro.nome}});
    distribuicao().Salvar(itens);
    // Closing the screen clears this terminal's working rows; the count of zero after the wrong
    // password depends on it.
    distribuicao().Fechar(numero, itens);
    // Gas goes into maintenance too: without labour it keeps nothing open.
    db().command(u"UPDATE t_osItens SET cdstatus = ? WHERE cdItem = ?"_s, {Manutencao, Gas});

    // Uses the fixture's attempt counter and the same terminal name as the distribution. The two
    // statuses tell it which items are open and which status to give them when closed.
    FechamentoDeItens fechamento(db(), Terminal("PDV01"), tentativas, Manutencao, Finalizado);
    EXPECT_EQ(MensagemDoErro([&] { fechamento.Abrir(u""_s, joao.autocod, u"j1"_s); }), u"Informe um Número de Os Válido..."_s);
    EXPECT_EQ(MensagemDoErro([&] { fechamento.Abrir(QString::number(numero), joao.autocod, u"errada"_s); }),
              u"Senha Inválida..."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempTecnicoItemOs"_s), 0) << "a wrong password changes nothing";
    // Opening lists only the items of the technician who identified himself, so joao gets the
    // filter and not pedro's cleaning.
    const QList<ItemParaFechar> deJoao = fechamento.Abrir(QString::number(numero), joao.autocod, u"j1"_s);
    ASSERT_EQ(deJoao.size(), 1);
    EXPECT_EQ(MensagemDoErro([&] { fechamento.Fechar(numero, {}); }), u"Selecione um ou mais Item..."_s);
    // The result tells whether this call finished the order, not whether the items were closed:
    // the filter is closed here although the answer is false.
    EXPECT_FALSE(fechamento.Fechar(numero, deJoao)) << "pedro still has an item in maintenance";
    EXPECT_EQ(situacao(), u"A"_s);
    EXPECT_EQ(statusDe(Revisao, Filtro), Finalizado);
    // The password given is wrong, yet the message is about the finished items, which shows that
    // this check comes first.
    EXPECT_EQ(MensagemDoErro([&] { fechamento.Abrir(QString::number(numero), joao.autocod, u"nada"_s); }),
              u"Todo(s) o(s) Item(ns) para este Técnico nesta OS fo(i)(ram) Finalizado(s)..."_s)
        << "before any password check";
    const QList<ItemParaFechar> dePedro = fechamento.Abrir(QString::number(numero), pedro.autocod, u"p2"_s);
    EXPECT_TRUE(fechamento.Fechar(numero, dePedro));
    EXPECT_EQ(situacao(), u"F"_s);
    // The gas is still in maintenance after the order is finished: without labour it neither holds
    // the order open nor gets closed with it.
    EXPECT_EQ(statusDe(Revisao, Gas), Manutencao);
}

TEST_P(DistribuicaoTest, TwoTechniciansClosingAtOnceFinishTheOrderOnce)
{
    QList<ItemDaDistribuicao> itens = distribuicao().Entrar(QString::number(numero));
    distribuicao().EscolherTecnicos(ItemDe(itens, Filtro)->dados(), {{joao.autocod, joao.nome}});
    distribuicao().EscolherTecnicos(ItemDe(itens, MaoDeObra)->dados(), {{pedro.autocod, pedro.nome}});
    distribuicao().Salvar(itens);
    distribuicao().Fechar(numero, itens);
    // Taken before the threads start, so that each can open a session of its own. A Qt database
    // connection belongs to the thread that created it, and separate sessions are also what makes
    // the two closings really compete.
    const TVendrixDbConnectionInfo settings = info();
    const Tecnico quem[2] = {joao, pedro};
    const QString senhas[2] = {u"j1"_s, u"p2"_s};
    // Each thread writes only to its own index and the test reads the results after both joins, so
    // no lock is needed.
    bool finalizou[2] = {false, false};
    std::string falha[2];
    // Runs one technician's whole closing. Exceptions are kept as text because one that left a
    // std::thread would end the whole program.
    auto terminal = [&](int k) {
        try {
            Session s(settings);
            s.open();
            RelogioDeTeste r;
            ControleDeTentativas t(r);
            // Each has its own terminal name, OFICINA0 or OFICINA1, so their working rows stay
            // apart; what they contend for is the order itself.
            FechamentoDeItens f(s, {u"TECNICO"_s, u"OFICINA%1"_s.arg(k)}, t, Manutencao, Finalizado);
            const QList<ItemParaFechar> meus = f.Abrir(QString::number(numero), quem[k].autocod, senhas[k]);
            finalizou[k] = f.Fechar(numero, meus);
        } catch (const std::exception &e) {
            falha[k] = e.what();
        }
    };
    std::thread a(terminal, 0), b(terminal, 1);
    a.join();
    b.join();
    EXPECT_EQ(falha[0], "");
    EXPECT_EQ(falha[1], "");
    // Two times true would mean the order was finished twice; two times false would mean each saw
    // the other's item still open and nobody finished it.
    EXPECT_NE(finalizou[0], finalizou[1]) << "exactly one of them finished the order";
    EXPECT_EQ(situacao(), u"F"_s);
}


// GoogleTest treats the derived fixture as a suite of its own, so each of the two needs its line.
// The register's tests are not run again under the distribution fixture.
VX_DB_TEST_SUITE(TecnicosTest);
VX_DB_TEST_SUITE(DistribuicaoTest);

} // namespace
} // namespace vx::test
