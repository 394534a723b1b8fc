/*
 * Drives the telephone lookup screen through typed numbers and its save button, then checks the
 * form, the dialogs and the database rows. A number leads to one customer, to a choice between
 * several or to a message that none was found, and typing a name with no customer loaded starts an
 * insert. The saves show which rows may be written: a new customer or the loaded one, but not the
 * walk-in consumer. Expected dialogs are answered in advance, before the key or click that raises
 * them.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "registers/forms/Tf_consFone.h"
#include "tests/registers/forms/ClientesPorTelefone.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// An empty subclass gives these tests a suite name of their own while the seed and the helpers
// stay shared.
class ConsFoneScreenTest : public ClientesPorTelefoneTest
{
};

TEST_P(ConsFoneScreenTest, TelephonesFromEightToElevenDigits)
{
    // Each case opens on customer 1. 41 plus 991234567 fits customer 5 alone; 991234567 without an
    // area code fits two customers, and as no choice is prepared customer 1 stays loaded;
    // 4133334444 fits nobody, so customer 1 stays and a message appears.
    const struct
    {
        const char *digitado;
        int cliente;
        bool naoEncontrado;
    } casos[] = {{"41991234567", 5, false}, {"991234567", 1, false}, {"4133334444", 1, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        auto f = abrir(1);
        // The box opens while digitar is still sending Return, so its answer must be waiting
        // beforehand.
        if (c.naoEncontrado)
            caixas.answer(u"OK"_s);
        digitar(f->edtFone, QString::fromLatin1(c.digitado));
        EXPECT_EQ(f->cliente().CDCLI, c.cliente);
        if (c.cliente == 5) {
            EXPECT_EQ(f->edtNome->text(), u"MARIA DA SILVA"_s);
            EXPECT_EQ(f->edtinstagram->text(), u"@maria"_s) << "the social record is the customer's own";
            // The birthday is stored as DIA 5 and MES 12 and shown day first, with the day padded
            // to two digits.
            EXPECT_EQ(f->edtNiver->text(), u"05/12"_s);
        }
    }
    // "991234567" matched both Marias under any area code: the lookup opened.
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
    // The texts add up over all three rounds, so a single entry also shows that the first two
    // raised no message.
    EXPECT_EQ(caixas.texts(), QStringList{u"Telefone não encontrado!"_s});
}

// The dash is ignored in the search: 9123-4567 becomes 91234567, which is found in the numbers of
// customers 5 and 6. The prepared answer 6 stands for the row picked in the lookup.
TEST_P(ConsFoneScreenTest, TwoMatchesOpenTheLookupAndItsChoiceLoads)
{
    dialogos.resposta = u"6"_s;
    auto f = abrir(0);
    digitar(f->edtFone, u"9123-4567"_s);
    EXPECT_EQ(dialogos.consultas.size(), 1);
    EXPECT_EQ(f->cliente().CDCLI, 6);
    EXPECT_EQ(f->edtNome->text(), u"MARIA SOUZA"_s);
}

TEST_P(ConsFoneScreenTest, ANewCustomerStartsEmptyAndAFailedSaveStaysOpen)
{
    auto f = abrir(1);  // the walk-in consumer, with a CPF and a credit limit
    caixas.answer(u"OK"_s);
    // No customer has this number, so the first prepared answer closes the message. The number
    // stays on the form and is saved without its area code, as 32323232.
    digitar(f->edtFone, u"4132323232"_s);
    digitar(f->edtNome, u"JOAO NOVO"_s);
    EXPECT_TRUE(f->Inserindo);
    // A second answer is needed for the refusal of the incomplete save.
    caixas.answer(u"OK"_s);
    f->btnSalvarClick();
    EXPECT_TRUE(f->isVisible()) << "street and neighbourhood are missing";
    EXPECT_EQ(caixas.texts().last(),
              u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s);
    // The second save passes once the street, number and neighbourhood are filled, so the other
    // required boxes already hold values.
    f->edtEnd->setText(u"RUA NOVA"_s);
    f->edtNum->setText(u"12"_s);
    f->cbBairro->setEditText(u"CENTRO"_s);
    f->btnSalvarClick();
    EXPECT_FALSE(f->isVisible());
    const int novo = f->cliente().CDCLI;
    // The seed ends at key 6. An assertion is used because the queries below would prove nothing
    // with a wrong key.
    ASSERT_GT(novo, 6);
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toString(), u"JOAO NOVO"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toString(), u"32323232"_s);
    // COALESCE lets a null and an empty document pass alike. The form was opened on a customer
    // with a document and a credit limit, so values left over from it would show up here and in
    // the next check.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(CNPJ_CPFCLI, '') FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toString(),
              QString()) << "the consumer's document was copied into the new customer";
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT COALESCE(LMTCREDCLI, 0) FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toDouble(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_REDESOCCLI WHERE CDCLI = ?"_s, {novo}).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = 1"_s).toString(), u"CONSUMIDOR"_s);
}

// Confirmar without a telephone is refused for a customer and the cursor
// goes back to it; the walk-in consumer needs none, and its row is never
// changed here.
TEST_P(ConsFoneScreenTest, AnEmptyTelephoneIsAskedForUnlessTheCustomerIsTheConsumer)
{
    auto f = abrir(5);
    ASSERT_EQ(f->edtNome->text(), u"MARIA DA SILVA"_s);
    f->edtFone->clear();
    caixas.answer(u"OK"_s);
    f->btnSalvarClick();
    EXPECT_EQ(caixas.texts().last(), u"Informe o telefone!"_s);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->edtFone->hasFocus());
    // The stored number is unchanged, so the refusal came before anything was written.
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"991234567"_s);

    auto c = abrir(1);
    c->edtFone->clear();
    // The note gives the save something to write; without it an unchanged row would prove little.
    c->edtObs->setText(u"BALCAO"_s);
    const int antes = db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt();
    c->btnSalvarClick();
    EXPECT_FALSE(c->isVisible()) << "the consumer needs no telephone";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt(), antes);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(OBSCLI3, '') FROM T_CLI WHERE CDCLI = 1"_s).toString(), QString())
        << "the consumer's row is never updated";
    // Still the one message from the first form: saving the consumer raised none.
    EXPECT_EQ(caixas.texts().size(), 1);
}

// A name typed on an empty form starts an insert, and a number that finds customer 5 must cancel
// it. If Inserindo stayed set, the save would add a fourth row instead of updating customer 5.
TEST_P(ConsFoneScreenTest, LoadingACustomerEndsTheInsertMode)
{
    auto f = abrir(0);
    digitar(f->edtNome, u"ZECA"_s);
    EXPECT_TRUE(f->Inserindo);
    digitar(f->edtFone, u"41991234567"_s);
    EXPECT_FALSE(f->Inserindo);
    f->edtObs->setText(u"TOCAR A CAMPAINHA"_s);
    f->btnSalvarClick();
    EXPECT_EQ(f->cliente().CDCLI, 5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT OBSCLI3 FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"TOCAR A CAMPAINHA"_s);
    EXPECT_EQ(db().scalar(u"SELECT FANTCLI FROM T_CLI WHERE CDCLI = 6"_s).toString(), u"MARIA"_s)
        << "the namesake was touched";
}

VX_DB_TEST_SUITE(ConsFoneScreenTest);

} // namespace
} // namespace vx::test
