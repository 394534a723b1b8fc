// An agency or account number against every bank's field: at its width it
// is zero-filled, one digit more is refused naming the field, ten digits
// (past what a 32-bit integer holds) are refused where the field is
// narrower, and the fixed pages refuse what their free field cannot hold.

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/fixed/BancosDoBoletoFixo.h"
#include "core/util/Error.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The widths of every bank this system has the rules of.
struct LarguraDoBanco
{
    int tipo;
    QString nome;
    int agencia, conta;
};

std::vector<LarguraDoBanco> largurasDosBancos()
{
    boleto::setupBoletoBanks();
    std::vector<LarguraDoBanco> out;
    for (const boleto::PerfilDoBanco &p : boleto::tabelaDeBancos()) {
        if (!boleto::classeDisponivel(p.ordinal))
            continue;
        boleto::Boleto b;
        b.setTipoCobranca(p.ordinal);
        out.push_back({p.ordinal, p.tipoCobranca, b.banco().perfil().TamanhoAgencia, b.banco().perfil().TamanhoConta});
    }
    return out;
}

// The numbers of one field of width `n`: at the limit, one past it, ten
// digits, letters.
struct Numero
{
    QString valor;
    bool cabe;
    bool digitos;
};
QList<Numero> numerosDoCampo(int n)
{
    QList<Numero> out;
    if (n > 0) {
        out << Numero{QString(n, u'9'), true, true};
        out << Numero{u'1' + QString(n, u'0'), false, true};
    }
    out << Numero{u"9876543210"_s, n <= 0 || n >= 10, true};
    out << Numero{u"12A4"_s, false, false};
    return out;
}

TEST(NumerosDaContaTest, TheBanksOwnWidths)
{
    // As each bank gives its agency and account sizes (4 and 10 where a
    // bank keeps the defaults).
    const struct
    {
        const char *tipo;
        int agencia, conta;
    } esperadas[] = {{"cobBradesco", 4, 7},       {"cobSicred", 4, 5},          {"cobBancoob", 4, 12},
                     {"cobPenseBankAPI", 4, 12},  {"cobBancoDoBrasil", 4, 12},  {"cobSantander", 4, 11},
                     {"cobCaixaEconomica", 5, 10}, {"cobItau", 4, 5},           {"cobBancoDaAmazonia", 3, 7},
                     {"cobBancoSafra", 5, 8},     {"cobBancoInter", 4, 9},      {"cobBancoC6", 4, 11},
                     {"cobBanestes", 3, 11},      {"cobBanrisul", 4, 12},       {"cobCaixaSicob", 5, 8},
                     {"cobHSBC", 4, 5},           {"cobBancoDoNordeste", 4, 7}, {"cobBRB", 3, 6},
                     {"cobBanese", 2, 9},         {"cobCrediSIS", 4, 12},       {"cobBancoCECRED", 4, 8},
                     {"cobBancoDoBrasilSICOOB", 4, 8}, {"cobBancoMercantil", 4, 10}};
    const std::vector<LarguraDoBanco> todas = largurasDosBancos();
    for (const auto &e : esperadas) {
        SCOPED_TRACE(e.tipo);
        const auto achada = std::find_if(todas.begin(), todas.end(),
                                         [&](const LarguraDoBanco &l) { return l.nome == QString::fromLatin1(e.tipo); });
        ASSERT_NE(achada, todas.end());
        EXPECT_EQ(achada->agencia, e.agencia);
        EXPECT_EQ(achada->conta, e.conta);
    }
    EXPECT_GT(todas.size(), 50u);
}

// The beneficiary's setters: a number that fits is zero-filled, one that
// does not is refused whatever its magnitude; text that is no number stays
// as given for the bank's rules to read its digits.
TEST(NumerosDaContaTest, TheBeneficiaryTakesWhatFitsEveryBanksField)
{
    for (const LarguraDoBanco &l : largurasDosBancos()) {
        for (const bool agencia : {true, false}) {
            const int n = agencia ? l.agencia : l.conta;
            for (const Numero &num : numerosDoCampo(n)) {
                SCOPED_TRACE((l.nome + (agencia ? u" agência "_s : u" conta "_s) + num.valor).toStdString());
                boleto::Boleto b;
                b.setTipoCobranca(l.tipo);
                boleto::Cedente &c = b.cedente();
                const auto atribuir = [&] { agencia ? c.setAgencia(num.valor) : c.setConta(num.valor); };
                if (!num.digitos) {
                    atribuir();
                    EXPECT_EQ(agencia ? c.Agencia() : c.Conta(), num.valor);
                } else if (num.cabe) {
                    atribuir();
                    EXPECT_EQ(agencia ? c.Agencia() : c.Conta(), n > 0 ? num.valor.rightJustified(n, u'0') : QString());
                } else {
                    const QString erro = MensagemDoErro(atribuir);
                    EXPECT_TRUE(erro.startsWith((agencia ? u"A agência "_s : u"A conta "_s) + num.valor))
                        << erro.toStdString();
                    EXPECT_TRUE(erro.contains(u"mais dígitos que os %1"_s.arg(n))) << erro.toStdString();
                    EXPECT_TRUE((agencia ? c.Agencia() : c.Conta()).isEmpty());
                }
            }
        }
    }
}

// The check every boleto made from a stored account and every save of the
// register go through: anything but digits is refused too.
TEST(NumerosDaContaTest, AStoredAccountIsRefusedNamingTheFieldForEveryBank)
{
    for (const LarguraDoBanco &l : largurasDosBancos()) {
        for (const bool agencia : {true, false}) {
            const int n = agencia ? l.agencia : l.conta;
            for (const Numero &num : numerosDoCampo(n)) {
                SCOPED_TRACE((l.nome + (agencia ? u" agência "_s : u" conta "_s) + num.valor).toStdString());
                boleto::Boleto b;
                b.setTipoCobranca(l.tipo);
                const QString erro = MensagemDoErro([&] {
                    boleto::ConferirAgenciaEConta(b, agencia ? num.valor : u"1"_s, agencia ? u"1"_s : num.valor);
                });
                if (num.cabe) {
                    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
                    continue;
                }
                EXPECT_TRUE(erro.startsWith(agencia ? u"A agência "_s : u"A conta "_s)) << erro.toStdString();
                EXPECT_TRUE(erro.contains(num.valor)) << erro.toStdString();
                EXPECT_TRUE(erro.contains(b.banco().Nome())) << erro.toStdString();
                EXPECT_TRUE(erro.contains(num.digitos ? u"mais dígitos que os %1"_s.arg(n) : u"não é um número"_s))
                    << erro.toStdString();
            }
        }
    }
}

// The fixed pages put the agency and account into their free field
// themselves: Bradesco 4 and 7 places, Itaú 4 and 5, HSBC 7 for the
// account with its digit; what does not fit, or is no number, is refused
// before a number is shown, never cut into another account.
TEST(NumerosDaContaTest, TheFixedPagesRefuseWhatTheirFreeFieldCannotHold)
{
    const struct
    {
        int banco;
        int agencia, conta;
    } larguras[] = {{237, 4, 7}, {341, 4, 5}, {399, 4, 6}};
    boleto::fixo::TituloDoBoleto titulo;
    titulo.nrtit = u"1000"_s;
    titulo.seqtit = u"1"_s;
    titulo.vencimento = QDate(2026, 9, 6);
    titulo.valor = Currency::fromInt(150);
    for (const auto &l : larguras) {
        const boleto::fixo::BancoFixo *banco = boleto::fixo::BancoFixoDoNumero(l.banco);
        ASSERT_NE(banco, nullptr);
        for (const bool agencia : {true, false}) {
            const int n = agencia ? l.agencia : l.conta;
            for (const Numero &num : numerosDoCampo(n)) {
                SCOPED_TRACE((QString::number(l.banco) + (agencia ? u" agência "_s : u" conta "_s) + num.valor).toStdString());
                boleto::fixo::ContaDoBoleto conta{u"109"_s, QString(), u"1"_s, u"5"_s, u"1"_s, u"4"_s, QString()};
                (agencia ? conta.agencia : conta.conta) = num.valor;
                boleto::fixo::BoletoFixo feito;
                const QString erro = MensagemDoErro(
                    [&] { feito = boleto::fixo::MontarBoleto(*banco, conta, titulo, u"1"_s.rightJustified(banco->digitosDoNumero, u'0'), false); });
                if (num.cabe) {
                    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
                    EXPECT_EQ(feito.codigoBarras.size(), 44);
                    EXPECT_TRUE(feito.campoLivre.contains(num.valor)) << feito.campoLivre.toStdString();
                    continue;
                }
                EXPECT_TRUE(erro.startsWith(agencia ? u"A agência "_s : u"A conta "_s)) << erro.toStdString();
                EXPECT_TRUE(erro.contains(num.digitos ? u"mais dígitos que os %1"_s.arg(n) : u"não é um número"_s))
                    << erro.toStdString();
            }
        }
    }
}

// Banco do Brasil keeps twelve places for the account but its free field
// (an agreement of up to six digits) has eight: a ninth digit is refused
// when the barcode is made, never cut into another account.
TEST(NumerosDaContaTest, BancoDoBrasilsFreeFieldTakesEightDigitsOfTheAccount)
{
    for (const QString &conta : {u"12345678"_s, u"123456789"_s}) {
        SCOPED_TRACE(conta.toStdString());
        auto run = runVazio(u"cobBancoDoBrasil"_s);
        boleto::Cedente &c = run.boleto->cedente();
        c.Convenio = u"123456"_s;
        c.setAgencia(u"3456"_s);
        c.setConta(conta);
        boleto::Titulo &t = run.boleto->CriarTituloNaLista();
        t.setCarteira(u"18"_s);
        t.setNossoNumero(u"4321"_s);
        t.setVencimento(QDate(2026, 9, 6));
        t.setValorDocumento(Currency::fromInt(150));
        QString codigo;
        const QString erro = MensagemDoErro([&] { codigo = run.boleto->banco().MontarCodigoBarras(t); });
        if (conta.size() <= 8) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_EQ(codigo.mid(34, 8), conta);
        } else {
            EXPECT_TRUE(erro.startsWith(u"A conta 123456789 do beneficiário tem mais dígitos que os 8 do campo do banco Banco do Brasil"_s))
                << erro.toStdString();
        }
    }
}

} // namespace
} // namespace vx::test
