// The component set up from a bank account: layout and bank type by name in
// any case, the agreement and modality per bank, and refusals that name the
// account instead of falling back to a generic bank.

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_EMP.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/issue/EmissaoFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

struct CasoDaConta
{
    // Becomes the last part of the test's name, where GoogleTest accepts no blanks or punctuation.
    const char *nome;
    const char *cdban, *tipocob, *layout, *varcarteira;
    const char *erro;        // a part of the refusal; empty: accepted
    int layout400;           // 1: CNAB 400 expected
    // Compared when the account is accepted; a refused row returns before it gets there.
    const char *codigoCedente, *modalidade;
};

class ConfiguracaoDaContaTest : public ::testing::TestWithParam<CasoDaConta>
{};

// One body serves accepted and refused rows: either the component is set up and its fields are
// compared, or the error is checked and the test ends.
TEST_P(ConfiguracaoDaContaTest, SetUpFromTheAccount)
{
    boleto::setupBoletoBanks();
    // Set before the configuration runs, because that creates folders under the Vendrix home and
    // they belong in the test's own.
    ScopedHome home;
    const CasoDaConta &c = GetParam();
    TT_BCO conta;
    conta.SetCDBAN(QString::fromLatin1(c.cdban));
    conta.SetDEBAN(u"CONTA DE TESTE"_s);
    conta.SetTIPOCOB(QString::fromLatin1(c.tipocob));
    conta.SetLAYOUT(QString::fromLatin1(c.layout));
    conta.SetVARCARTEIRA(QString::fromLatin1(c.varcarteira));
    conta.SetCEDENTE(u"12345"_s);
    // The blanks are there to be trimmed: Convenio must come out as 4567890.
    conta.SetCONTRATO(u" 4567890 "_s);
    conta.SetAGENCIA(u"1234"_s);
    conta.SetCONTA(u"12345"_s);
    conta.SetDIGCONTA(u"6"_s);
    TT_EMP empresa;
    empresa.SetDEEMP(u" LOJA CENTRO LTDA "_s);
    empresa.SetCNPJEMP(u"11.222.333/0001-81"_s);
    boleto::Boleto b;
    try {
        boleto::ConfigurarBoleto(b, conta, empresa);
        // Reached when nothing was thrown, so a row that names a refusal fails here.
        EXPECT_STREQ(c.erro, "") << "accepted";
    } catch (const Error &e) {
        // The first half catches the opposite case: an error on a row that should have been
        // accepted.
        EXPECT_TRUE(*c.erro && e.message().contains(QString::fromUtf8(c.erro))) << e.message().toStdString();
        // Whatever the reason, the message must carry the account's code, so that the user knows
        // which account to correct.
        EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.cdban).trimmed())) << e.message().toStdString();
        return;
    }
    // Both sides are booleans, so a row with 0 says "not CNAB 400" and does not name the other
    // layout.
    EXPECT_EQ(b.layoutRemessa == boleto::LayoutRemessa::c400, c.layout400 == 1);
    // The code depends on the bank: the Bradesco row expects the contract, 4567890, while the
    // other accepted rows expect the account's CEDENTE, 12345.
    EXPECT_EQ(b.cedente().CodigoCedente, QString::fromLatin1(c.codigoCedente));
    EXPECT_EQ(b.cedente().Convenio, u"4567890"_s);
    EXPECT_EQ(b.cedente().Modalidade, QString::fromLatin1(c.modalidade));
    EXPECT_EQ(b.cedente().Nome, u"LOJA CENTRO LTDA"_s);
    EXPECT_EQ(b.cedente().TipoInscricao, boleto::Pessoa::pJuridica);
    // Nothing in the test makes these folders; configuring the account has to.
    EXPECT_TRUE(QFileInfo(VendrixHome::file(u"BOLETO/RETORNO"_s)).isDir());
    EXPECT_TRUE(QFileInfo(VendrixHome::file(u"BOLETO/BACKUP"_s)).isDir());
}

// The modality is the variation zero-filled to the bank's width, 19 to 019 for Banco do Brasil and
// 1 to 01 for Sicoob; accounts without one expect REAL. An empty layout means CNAB 240, but an
// unknown one is refused, as are an empty or unknown type.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfiguracaoDaContaTest,
    ::testing::Values(
        CasoDaConta{"Layout400AnyCaseAndBlanks", "237", "cobBradesco", " cnab 400 ", "", "", 1, "4567890", "REAL"},
        CasoDaConta{"EmptyLayoutIs240", "341", "COBITAU", "", "", "", 0, "12345", "REAL"},
        CasoDaConta{"UnknownLayoutRefused", "341", "cobItau", "CNAB 500", "", "Layout de remessa", 0, "", ""},
        CasoDaConta{"UnknownTypeRefused", "341", "cobNaoExiste", "CNAB 240", "", "Tipo de cobrança", 0, "", ""},
        CasoDaConta{"EmptyTypeRefused", "341", "", "CNAB 240", "", "Tipo de cobrança", 0, "", ""},
        CasoDaConta{"BancoDoBrasilModalityThreeDigits", "1", "cobBancoDoBrasil", "CNAB 240", "19", "", 0, "12345",
                    "019"},
        CasoDaConta{"SicoobModalityTwoDigits", "756", "cobBancoSicoob", "CNAB 240", "1", "", 0, "12345", "01"},
        CasoDaConta{"VariationThatIsNoNumberRefused", "033", "cobSantander", "CNAB 240", "X1", "variação", 0, "", ""},
        CasoDaConta{"CodeThatIsNoBankRefused", "CX", "cobItau", "CNAB 240", "", "não começa pelo número", 0, "", ""}),
    [](const auto &info) { return std::string(info.param.nome); });

class EmpresaDaContaTest : public EmissaoTest
{};

// The company is found through the account's CNPJ, compared by digits, and there is no falling
// back to another company when none matches.
TEST_P(EmpresaDaContaTest, CompanyByTheAccountsCnpjOrRefusedNamingTheAccount)
{
    TT_BCO conta = boleto::ContaPorCodigo(db(), u"237"_s);
    EXPECT_EQ(boleto::EmpresaDaConta(db(), conta).CDEMP(), 1); // digits compared: "11.222.333/0001-81"
    // A CNPJ the lookup must not find among the companies.
    conta.SetCNPJConta(u"99888777000166"_s);
    try {
        boleto::EmpresaDaConta(db(), conta);
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        // The code alone would not do here: the description has to be in the message too.
        EXPECT_TRUE(e.message().contains(u"237 - BRADESCO"_s)) << e.message().toStdString();
    }
    EXPECT_THROW(boleto::ContaPorCodigo(db(), u"999"_s), Error);
}

// Both lookups go to the database, so they run on each engine.
INSTANTIATE_TEST_SUITE_P(Engines, EmpresaDaContaTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
