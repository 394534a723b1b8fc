// Barcodes drawn by the report engine at 300 dpi, read back by zbarimg:
// every bank with its own free field (two wallets where the bank has two
// layouts), both sides of the 2025 due-factor rollover, the smallest, a
// common and the largest amount. The same codes drawn on the full-page
// boleto are read again by the printing tests, once that layout draws them.
#include "tests/boleto/BoletoDeTeste.h"

#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cctype>
#include <string>

using namespace vx;
using namespace vx::boleto;
using namespace vx::report;

namespace {

// Builds a title for a bank, has the bank's rules compose the 44-digit code, draws it as an
// Interleaved 2 of 5 barcode into a PNG and lets zbarimg read that image back. The text read must
// equal the code that was drawn, so one comparison covers both the drawing and its legibility.
// Each entry of the struct below supplies the few values that differ between banks; the other
// inputs are fixed in lerDeVolta, which runs six combinations of due date and amount per entry.
// One plain test and three parameter lists feed it.
struct Banco
{
    const char *tipo;
    const char *carteira;
    const char *convenio;
    const char *contaDigito = "";
    const char *codigoCedente = "";
    const char *modalidade = "";
};

// Returns the path of the written image, ready for the reader. At a ratio of 3 a code of 44 digits
// is 405 narrow widths long: 4 to start, 22 pairs of 18 and 5 to stop. Spread over the 101 mm
// between the margins, a narrow bar is about 0.25 mm, close to 3 dots at 300 dpi, so a smaller box
// or resolution soon makes the bars hard to tell apart.
QString desenhar(const QString &codigo, const QString &nome)
{
    // The boleto's measures: 103 mm including its margins, wide bars three times the narrow.
    Report r(PageSetup::custom(QSizeF(115, 25)));
    r.addBand(BandKind::Detail, QStringLiteral("b"), 25)
        .addBarcode(QRectF(5, 5, 103, 13), vx::barcode::Symbology::Interleaved2of5, codigo)
        .setQuietZoneMm(1)
        .setWideRatio(3);
    const QImage img = renderPage(r.build().pages[0], 300);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The name must differ for each drawing, or images would share one path.
    return test::writeArtifact(QStringLiteral("boleto"), QStringLiteral("barras/") + nome + QStringLiteral(".png"), png);
}

// Draws and reads back the barcode of one bank for both sides of the
// rollover and three amounts.
void lerDeVolta(const Banco &banco)
{
    // The due factor counts days from 7 October 1997 and has four digits. 21 February 2025 is day
    // 9999, and the next day starts again at 1000.
    for (const QDate &vencimento : {QDate(2025, 2, 21), QDate(2025, 2, 22)}) {
        // In cents the largest amount is 9999999999, which fills the ten digits the code has for
        // it; the smallest leaves nine leading zeros.
        for (const char *valor : {"0.01", "150.00", "99999999.99"}) {
            // A fresh boleto for each combination, so no title or account data carries over from
            // the one before.
            auto run = test::runVazio(QString::fromLatin1(banco.tipo));
            Cedente &c = run.boleto->cedente();
            c.Convenio = QString::fromLatin1(banco.convenio);
            c.setCNPJCPF(QStringLiteral("11222333000181"));
            // Agency, account and wallet as wide as the bank's fields at most.
            const PerfilDoBanco &perfil = run.boleto->banco().perfil();
            c.setAgencia(QStringLiteral("3456").left(perfil.TamanhoAgencia));
            c.setConta(QStringLiteral("12345").left(perfil.TamanhoConta));
            c.ContaDigito = QString::fromLatin1(banco.contaDigito);
            c.CodigoCedente = QString::fromLatin1(banco.codigoCedente);
            c.Modalidade = QString::fromLatin1(banco.modalidade);
            Titulo &t = run.boleto->CriarTituloNaLista();
            t.DataDocumento = QDate(2025, 2, 10);
            const QString carteira = QString::fromLatin1(banco.carteira);
            // The wallet is cut only when the bank gives a width and the wallet is a number above
            // zero. Wallets with letters, such as RG or CSB, turn into 0 and pass whole, and with
            // a width of 0 a cut would leave nothing.
            t.setCarteira(perfil.TamanhoCarteira > 0 && carteira.toInt() > 0 ? carteira.left(perfil.TamanhoCarteira) : carteira);
            t.setNossoNumero(QStringLiteral("4321"));
            t.setVencimento(vencimento);
            t.setValorDocumento(*Currency::parseInvariant(QString::fromLatin1(valor)));
            const QString codigo = run.boleto->banco().MontarCodigoBarras(t);
            // A fatal assertion returns from this function only: the bank's remaining combinations
            // are skipped, while a caller that loops over banks goes on with the next one.
            ASSERT_EQ(codigo.size(), 44);
            // Bank type, wallet, date and amount together keep the name unique, for example
            // cobBradesco-09-2025-02-21-0.01.
            const QString nome = QStringLiteral("%1-%2-%3-%4").arg(QString::fromLatin1(banco.tipo), QString::fromLatin1(banco.carteira),
                                                                   vencimento.toString(Qt::ISODate), QString::fromLatin1(valor));
            // raw() counts ten-thousandths, so 150.00 is 1500000 and becomes 15000 cents. Rounding
            // to two places first means the division drops only zeros.
            const QString centavos = QString::number(t.ValorDocumento().roundedHalfEven(2).raw() / 100);
            test::deixarCodigoDeBarras(nome, codigo, run.boleto->banco().MontarLinhaDigitavel(codigo, t), vencimento, centavos);
            test::deixarChave(nome, codigo, run.boleto->banco().perfil());
            const QString arquivo = desenhar(codigo, nome);
            bool ok = false;
            // zbarimg prints the kind of barcode before the digits, hence the "I2/5:" expected
            // below, and ends the line with a break that trimmed() removes. If it finds no barcode
            // the text is empty and the comparison fails, naming the image.
            const QString lido = test::runTool(QStringLiteral("zbarimg"),
                                               {QStringLiteral("-q"), QStringLiteral("--set"),
                                                QStringLiteral("i25.min-length=2"), arquivo},
                                               &ok)
                                     .trimmed();
            EXPECT_EQ(lido, QStringLiteral("I2/5:") + codigo) << arquivo.toStdString();
            // The code opens with three digits for the bank, one for the currency and one check
            // digit, so the due factor sits at offsets 5 to 8.
            EXPECT_EQ(codigo.mid(5, 4), vencimento == QDate(2025, 2, 21) ? QStringLiteral("9999") : QStringLiteral("1000"));
        }
    }
}

// One fixture for the three lists below; each list needs its own prefix to keep the test names
// apart.
class BarrasDoBanco : public ::testing::TestWithParam<Banco>
{
};

} // namespace

TEST(Barras, ZbarimgLeOCodigoDesenhado)
{
    for (const Banco &banco : {Banco{"cobBancoDoBrasil", "17", "1234567"}, Banco{"cobPenseBankAPI", "18", "123456"},
                               Banco{"cobBradesco", "09", ""}})
        lerDeVolta(banco);
}

TEST_P(BarrasDoBanco, ZbarimgLeOCodigoDesenhado)
{
    lerDeVolta(GetParam());
}

// The values go by position, so a field in the middle that a bank doesn't use is written as "":
// cobBRB gives an account digit, an empty beneficiary code and then its modality. A type appears
// twice where two wallets are to be covered.
INSTANTIATE_TEST_SUITE_P(
    Barras, BarrasDoBanco,
    ::testing::Values(Banco{"cobItau", "109", "", "8"}, Banco{"cobItau", "112", "", "8"},
                      Banco{"cobSantander", "101", "", "4", "7654321"}, Banco{"cobCaixaEconomica", "RG", "", "6", "731580"},
                      Banco{"cobBancoDaAmazonia", "011", "4567", "6"}, Banco{"cobBancoob", "1", "", "6", "870245"},
                      Banco{"cobBancoob", "9", "", "6", "870245"}, Banco{"cobBancoInter", "112", "", "9", "1234567"},
                      Banco{"cobBancoC6", "20", "", "1", "123456789"}, Banco{"cobSicred", "1", "", "6", "12345"},
                      Banco{"cobBancoSafra", "1", "", "7"}, Banco{"cobBanestes", "11", ""},
                      Banco{"cobBanrisul", "1", "", "", "123456789"}, Banco{"cobBRB", "1", "", "7", "", "1"},
                      Banco{"cobBancoCora", "01", ""}, Banco{"cobBancoAsaas", "09", "", "5"}, Banco{"cobBanese", "1", "", "8"},
                      Banco{"cobBancoMercantil", "01", "", "", "123456789"}, Banco{"cobHSBC", "CSB", "678", "67", "1234567"},
                      Banco{"cobHSBC", "CNR", "", "", "1234567"}, Banco{"cobBancoDoNordeste", "1", "", "8"},
                      Banco{"cobBancoDoNordeste", "I", "", "8"}, Banco{"cobCitiBank", "100", "", "5"},
                      Banco{"cobCaixaSicob", "SR", "123456", "", "87000012345"}, Banco{"cobCaixaSicob", "CS", "123456", "", "87000012345"},
                      Banco{"cobBancoSulcredi", "1", "1234567", "6"},
                      Banco{"cobBancoCredisan", "1", "123456", "7", "", "01"}, Banco{"cobBTGPactual", "1", "0001234567", "8", "7654321"},
                      Banco{"cobCrediSIS", "1", "1234", "0"},
                      Banco{"cobBancoABCBrasil", "110", "", "0"}, Banco{"cobBancoABCBrasil", "121", "", "0"},
                      Banco{"cobBancoDoBrasilSICOOB", "17", "7654321", "7"}, Banco{"cobBancoDoBrasilSICOOB", "11", "12", "7"},
                      Banco{"cobBancoAilos", "1", "102030", "0"}, Banco{"cobBancoCECRED", "17", "102030", "0"},
                      Banco{"cobUnicredRS", "9", "", "8"},
                      Banco{"cobUnicredRS", "1234", "", "8", "123456789"}, Banco{"cobUnicredES", "9", "", "8"},
                      Banco{"cobUnicredSC", "9", "", "8"}),
    [](const auto &info) {
        // The wallet is part of the name because types repeat: cobItau_109 and cobItau_112 would
        // otherwise clash, and GoogleTest demands unique names.
        std::string nome = std::string(info.param.tipo) + "_" + info.param.carteira;
        // GoogleTest takes only letters, digits and underscores here. The cast matters because
        // isalnum is undefined for a negative char.
        for (char &ch : nome)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return nome;
    });

// The members of Bradesco's model, each with its own number in front.
INSTANTIATE_TEST_SUITE_P(
    BarrasModeloBradesco, BarrasDoBanco,
    ::testing::Values(Banco{"cobBancoQITechSCD", "09", "", "0"}, Banco{"cobBancoUY3", "09", "", "0"},
                      Banco{"cobBancoAthenaBradesco", "09", "", "0"}, Banco{"cobBancoBocomBBM", "09", "", "0"},
                      Banco{"cobUniprime", "09", "", "0"}, Banco{"cobBancoSisprime", "09", "", "0"},
                      Banco{"cobUniprimeNortePR", "09", "", "0"}, Banco{"cobBancoAlfa", "09", "", "0"},
                      Banco{"cobBancoRendimento", "09", "", "0"}, Banco{"cobBancoCresolSCRS", "09", "", "0"},
                      Banco{"cobBancoCresol", "09", "", "0"}, Banco{"cobBradescoSICOOB", "09", "12", "0"},
                      Banco{"cobSafraBradesco", "09", "", "0"}, Banco{"cobMoneyPlus", "09", "", "0"}),
    [](const auto &info) { return std::string(info.param.tipo); });

// The banks that lend against receivables.
INSTANTIATE_TEST_SUITE_P(
    BarrasDeRecebiveis, BarrasDoBanco,
    ::testing::Values(Banco{"cobDaycoval", "109", ""}, Banco{"cobDaycoval", "116", ""}, Banco{"cobBancoPine", "112", ""},
                      Banco{"cobBancoPineBradesco", "09", ""}, Banco{"cobBancoSofisa", "101", ""},
                      Banco{"cobBancoSofisaSantander", "102", "", "", "1234567", "101"},
                      Banco{"cobBancoSofisaItau", "109", "", "8"}, Banco{"cobBS2", "01", "", "", "1234567890"},
                      Banco{"cobBancoOriginal", "112", ""}, Banco{"cobBancoVotorantim", "109", "1234567"},
                      Banco{"cobBancoPefisa", "01", "", "", "123456789012"}, Banco{"cobBancoVortx", "109", "", "4"}),
    [](const ::testing::TestParamInfo<Banco> &info) {
        // cobDaycoval comes with wallets 109 and 116, so here too the type alone would not be
        // unique.
        std::string nome = std::string(info.param.tipo) + "_" + info.param.carteira;
        for (char &c : nome)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return nome;
    });
