// What the golden folders cannot show: a bank object that lives through
// several runs (a refused run leaves nothing counted for the next one).
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/banks/Credisis.h"
#include "boleto/banks/Hsbc.h"
#include "boleto/engine/Remessa.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::boleto;

namespace {

// The path is put together from the data root the build defines, the folder's name and input.json.
// Text that is not valid JSON leaves fromJson as a null document, and object() turns that into an
// empty object without a word, so a damaged case shows up in what montarRun makes of it and not
// here.
QJsonObject entrada(const QString &caso)
{
    return QJsonDocument::fromJson(test::readGoldenFile(QStringLiteral(VX_BOLETO_TEST_DATA) + u'/' + caso + QStringLiteral("/input.json")))
        .object();
}

} // namespace

// Two bank objects are built from the same input. The first runs once, undisturbed, and gives the
// expected bytes; the second is refused on a spoiled title, gets the title back and must then
// write those same bytes twice. Totals or record counters left over from the refused run would
// change the file and break the equality.
TEST(BancosRegionais, RemessaRecusadaNaoDeixaContagemParaAProxima)
{
    struct Caso
    {
        const char *pasta;
        // Counted from zero, so 2 is the third title. It has to stand behind other titles: with
        // the first one spoiled, nothing would have been counted yet when the refusal comes.
        int titulo;           // the title spoiled in the first run
        // A key as it is written in a title of input.json, since preencherTitulo reads it from a
        // small JSON object.
        const char *campo;    // and how
        const char *valor;
    };
    const Caso casos[] = {
        {"banrisul-240-tres-titulos-pix", 2, "Instrucao2", "3"},          // refused after a fine and a PIX segment
        {"banrisul-400-instrucoes", 2, "DataProtesto", "2025-09-30"},      // a protest of 200 days
        {"banestes-240-carteiras", 2, "DataBaixa", "2030-01-01"},          // a write-off of 1758 days
        {"abc-240-caracteristicas-notas-e-multa-sem-data", 3, "Instrucao2", "7"}, // after three titles counted by kind
        {"credisis-400-convenio4", 2, "Instrucao1", "09"},                  // beside a protest of 10 days
    };
    for (const Caso &c : casos) {
        const QJsonObject e = entrada(QString::fromLatin1(c.pasta));
        // A fresh object with no history gives the measure. The comparison is with its output and
        // not with the file of the golden folder, so this test speaks about leftovers and not
        // about the layout.
        test::RunDeTeste limpo = test::montarRun(e);
        const QByteArray esperado = limpo.boleto->GerarRemessaStream(limpo.numeroRemessa).conteudo;

        test::RunDeTeste run = test::montarRun(e);
        Boleto &b = *run.boleto;
        Titulo &estragado = b.titulo(c.titulo);
        // The copy has to be taken before the spoiling. estragado is a reference to the title
        // inside b, so what is written to it is what the run reads.
        const Titulo original = estragado;
        test::preencherTitulo(estragado, QJsonObject{{QLatin1String(c.campo), QLatin1String(c.valor)}});
        const QString erro = test::MensagemDoErro([&] { b.GerarRemessaStream(run.numeroRemessa); });
        // If the value stopped being refused, the comparisons below would pass without having
        // tested anything; this line makes that case fail.
        EXPECT_FALSE(erro.isEmpty()) << c.pasta;
        // Putting the whole title back leaves the memory of the bank object as the one difference
        // from the clean run.
        estragado = original;
        // The number is the one the clean run used, because another remittance number could change
        // the bytes by itself.
        EXPECT_EQ(b.GerarRemessaStream(run.numeroRemessa).conteudo, esperado) << c.pasta;
        // And a third run, the same again.
        EXPECT_EQ(b.GerarRemessaStream(run.numeroRemessa).conteudo, esperado) << c.pasta;
    }
}

TEST(BancosRegionais, CamposImpressos)
{
    // The code is grouped with dots whatever the number format in use.
    const QLocale antes;
    // antes, built without arguments, holds the locale that was the default until now. The setting
    // belongs to the whole process, so tests that run later would see the German format if the
    // last line did not put the old one back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Caso
    {
        const char *tipo;
        // A digit that is given is not always printed: Banestes shows the account without its 9.
        // Banrisul puts the agency digit behind a dash when there is one, 0100-5, and leaves the
        // dash out when there is none.
        const char *agencia, *agenciaDigito, *conta, *contaDigito, *codigo, *modalidade, *nossoNumero;
        const char *nosso, *cedente;
    };
    // BRB, first row: 1 000123 070 82 is the modality, the number in six digits, 070 and two check
    // digits; agency 208 and account 012345 run together in groups of three. Banestes, 1234:
    // modulo 11 sums 30, leaves 8 and gives 3, then 12343 sums 46, leaves 2 and gives 9. Banrisul,
    // 1234: modulo 10 sums 16 and gives 4, then 12344 by modulo 11 sums 48, leaves 4 and gives 7.
    const Caso casos[] = {
        {"cobBRB", "208", "0", "12345", "7", "", "1", "123", "100012307082", "000-208.012.345-7"},
        {"cobBRB", "1", "0", "1", "0", "", "2", "999999", "299999907050", "000-001.000.001-0"},
        {"cobBanestes", "123", "", "12345678", "9", "", "", "1234", "00001234-39", "123/00012345678"},
        {"cobBanrisul", "0100", "", "1", "", "123456789", "", "1234", "00001234.47", "0100/1234567-89"},
        {"cobBanrisul", "0100", "5", "1", "", "123456789", "", "69", "00000069.55", "0100-5/1234567-89"},
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QString::fromLatin1(c.tipo));
        Cedente &ced = run.boleto->cedente();
        ced.setAgencia(QString::fromLatin1(c.agencia));
        ced.AgenciaDigito = QString::fromLatin1(c.agenciaDigito);
        ced.setConta(QString::fromLatin1(c.conta));
        ced.ContaDigito = QString::fromLatin1(c.contaDigito);
        ced.CodigoCedente = QString::fromLatin1(c.codigo);
        ced.Modalidade = QString::fromLatin1(c.modalidade);
        // The beneficiary is filled before the title is added, since setNossoNumero may look at
        // it: the Ailos rules, tested below, refuse a number while the account is empty.
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.nosso)) << c.tipo;
        EXPECT_EQ(run.boleto->banco().MontarCampoCodigoCedente(t), QString::fromLatin1(c.cedente)) << c.tipo;
    }
    QLocale::setDefault(antes);
}

// The refusal is asked for twice, through the whole run and through the header call alone, and
// must carry the same words both times. Beneficiary and title are filled in, so that the layout is
// what is left to refuse.
TEST(BancosRegionais, CoraEAsaasNaoGravamRemessa)
{
    struct Caso
    {
        const char *tipo;
        LayoutRemessa layout;
        // The whole message, compared letter by letter: Cora writes "Remessa 240" where Asaas
        // writes "Remessa CNAB240". The accents are UTF-8 in the source, hence fromUtf8 below.
        const char *mensagem;
    };
    const Caso casos[] = {
        {"cobBancoCora", LayoutRemessa::c240, "ESSE METODO TVIVoBancoCora Remessa 240 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
        {"cobBancoCora", LayoutRemessa::c400, "ESSE METODO TVIVoBancoCora Remessa 400 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
        {"cobBancoAsaas", LayoutRemessa::c240, "ESSE METODO TVIVoBancoAsaas Remessa CNAB240 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
        {"cobBancoAsaas", LayoutRemessa::c400, "ESSE METODO TVIVoBancoAsaas Remessa CNAB400 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
    };
    for (const Caso &c : casos) {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        auto run = test::runVazio(QString::fromLatin1(c.tipo));
        Boleto &b = *run.boleto;
        // The profile has to agree with the methods: a caller that asks it first gets the answer
        // the run would give.
        EXPECT_FALSE(b.banco().perfil().aceita240 || b.banco().perfil().aceita400) << c.tipo;
        b.layoutRemessa = c.layout;
        b.DirArqRemessa = pasta.path();
        b.cedente().Nome = QStringLiteral("Loja Digital Ltda");
        b.cedente().setCNPJCPF(QStringLiteral("11222333000181"));
        b.cedente().setAgencia(QStringLiteral("0001"));
        b.cedente().AgenciaDigito = QStringLiteral("0");
        b.cedente().setConta(QStringLiteral("1234"));
        b.cedente().ContaDigito = QStringLiteral("5");
        Titulo &t = b.CriarTituloNaLista();
        t.NumeroDocumento = QStringLiteral("NF1");
        t.setCarteira(QStringLiteral("9"));
        t.setNossoNumero(QStringLiteral("123"));
        t.setVencimento(QDate(2025, 2, 21));
        t.setValorDocumento(Currency::fromDouble(10));
        EXPECT_EQ(test::MensagemDoErro([&] { b.GerarRemessa(1); }), QString::fromUtf8(c.mensagem));
        // The bank's own header refuses as well, should a writer call it.
        Remessa r(b, b.banco(), c.layout, QDateTime(QDate(2025, 2, 10), QTime(10, 0)));
        EXPECT_EQ(test::MensagemDoErro([&] {
                      if (c.layout == LayoutRemessa::c240)
                          b.banco().GerarRegistroHeader240(1, r);
                      else
                          b.banco().GerarRegistroHeader400(1, r);
                  }),
                  QString::fromUtf8(c.mensagem));
        // QDir::Hidden makes dot files count as well, so a temporary file left behind by the
        // refused run would be noticed too.
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) << c.tipo;
    }
}

// Cora's free field is 00000, the first eight digits of the CNPJ or CPF, the number in ten digits
// and the wallet in two: 00000 11222333 0000000042 01. Its printed number is the two middle parts.
// Asaas has 111, eleven zeros, the number in nine digits and the wallet: 111 00000000000 000000123
// 09, with neither CNPJ nor account in it.
TEST(BancosRegionais, CoraEAsaasCampoLivre)
{
    struct Caso
    {
        const char *tipo, *cnpj, *conta, *carteira, *nossoNumero;
        const char *livre, *nosso, *cedente; // empty livre: refused, `nosso` holds the refusal's words
    };
    // Punctuation in the CNPJ or CPF is dropped, and a one-digit wallet is filled to two. Asaas
    // prints the account without its leading zeros, 0001234 as 1234, but keeps one zero of an
    // account that is nothing else.
    const Caso casos[] = {
        {"cobBancoCora", "11.222.333/0001-81", "1234", "1", "42", "0000011222333000000004201", "112223330000000042", "0001"},
        {"cobBancoCora", "529.982.247-25", "1234", "09", "9999999999", "0000052998224999999999909", "529982249999999999", "0001"},
        {"cobBancoCora", "11222333000181", "1234", "ABC", "1", "", "deve ter dois dígitos", ""},
        {"cobBancoAsaas", "11222333000181", "0001234", "09", "123", "1110000000000000000012309", "000000123", "0001 / 1234-5"},
        {"cobBancoAsaas", "11222333000181", "0", "9", "987654321", "1110000000000098765432109", "987654321", "0001 / 0-5"},
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QString::fromLatin1(c.tipo));
        Cedente &ced = run.boleto->cedente();
        ced.setCNPJCPF(QString::fromLatin1(c.cnpj));
        ced.setAgencia(QStringLiteral("0001"));
        ced.setConta(QString::fromLatin1(c.conta));
        ced.ContaDigito = QStringLiteral("5");
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(c.carteira));
        t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
        // On this day the due factor starts again at 1000, having reached 9999 the day before. A
        // title due on 10 March 2025, sixteen days later, therefore carries 1016.
        t.setVencimento(QDate(2025, 2, 22));
        t.setValorDocumento(Currency::fromDouble(150));
        // MontarCodigoBarras is the call that must refuse here. The printed fields are not asked
        // for, so the row's cedente is not read.
        if (!*c.livre) {
            EXPECT_TRUE(test::MensagemDoErro([&] { run.boleto->banco().MontarCodigoBarras(t); }).contains(QString::fromUtf8(c.nosso)));
            continue;
        }
        const QString codigo = run.boleto->banco().MontarCodigoBarras(t);
        // The free field starts behind 19 positions: bank (3), currency (1), check digit (1), due
        // factor (4) and amount (10). The remaining 25 are what the bank's rules form.
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.livre)) << c.tipo;
        EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.nosso));
        EXPECT_EQ(run.boleto->banco().MontarCampoCodigoCedente(t), QString::fromLatin1(c.cedente));
        // The amount is given by hand and in centavos: 15000 is the 150 set on the title and has
        // to change with it.
        test::deixarCodigoDeBarras(QStringLiteral("%1-%2").arg(QString::fromLatin1(c.tipo), QString::fromLatin1(c.nossoNumero)), codigo,
                                   run.boleto->banco().MontarLinhaDigitavel(codigo, t), t.Vencimento(), QStringLiteral("15000"));
    }
}

TEST(BancosRegionais, HsbcDataJulianaECarteiras)
{
    // The day of the year in three digits, then the last digit of the year: 1 February is day 32,
    // so 2024 gives 032 and 4. The leap year shows at its end, 366 in 2024 against 365 in 2025,
    // and a null date gives four zeros instead of a refusal.
    const std::pair<QDate, const char *> datas[] = {
        {QDate(2024, 2, 1), "0324"}, {QDate(2024, 12, 31), "3664"}, {QDate(2025, 12, 31), "3655"},
        {QDate(2025, 1, 1), "0015"}, {QDate(), "0000"}};
    for (const auto &[data, texto] : datas)
        EXPECT_EQ(Hsbc::dataJuliana(data), QString::fromLatin1(texto)) << data.toString(Qt::ISODate).toStdString();

    auto run = test::runVazio(QStringLiteral("cobHSBC"));
    Boleto &b = *run.boleto;
    b.cedente().CodigoCedente = QStringLiteral("1234567");
    b.cedente().setAgencia(QStringLiteral("1234"));
    b.cedente().setConta(QStringLiteral("12345"));
    b.cedente().ContaDigito = QStringLiteral("67");
    // A CSB title first: five digits for it, and still thirteen for a CNR one after it.
    Titulo &csb = b.CriarTituloNaLista();
    csb.setCarteira(QStringLiteral("CSB"));
    // The wallet decides how long the number may be, and the length is checked as the number is
    // set: six digits are too many for CSB.
    EXPECT_NE(test::MensagemDoErro([&] { csb.setNossoNumero(QStringLiteral("123456")); }), QString());
    csb.setNossoNumero(QStringLiteral("12345"));
    // csb is read again after this call, and cnr after two more titles, so CriarTituloNaLista has
    // to leave references to earlier titles valid.
    Titulo &cnr = b.CriarTituloNaLista();
    cnr.setCarteira(QStringLiteral("CNR"));
    EXPECT_EQ(test::MensagemDoErro([&] { cnr.setNossoNumero(QStringLiteral("1234567890123")); }), QString());
    // The due date enters twice, as 0324 in the free field and as 010224 in the printed suffix.
    // For the suffix, 123456789012304 + 1234567 + 10224 = 123456790257095, which sums 406 with
    // weights 9 down to 2 from the right; the remainder 10 is written 0. D1 is 0 as well, from the
    // sum 275 = 25·11.
    cnr.setVencimento(QDate(2024, 2, 1));
    cnr.setValorDocumento(Currency::fromDouble(5));
    const QString codigo = b.banco().MontarCodigoBarras(cnr);
    // Beneficiary code (7), number (13), due date in the form of dataJuliana (4) and a closing 2
    // fill the 25 positions.
    EXPECT_EQ(codigo.mid(19), QStringLiteral("1234567") + QStringLiteral("1234567890123") + QStringLiteral("0324") + u'2');
    // Suffix: D1 over the number, "4", D2 over 1234567890123 04 + 1234567 + 010224.
    EXPECT_EQ(b.banco().MontarCampoNossoNumero(cnr), QStringLiteral("1234567890123-040"));
    EXPECT_EQ(b.banco().MontarCampoCodigoCedente(cnr), QStringLiteral("1234567"));
    EXPECT_EQ(b.banco().MontarCampoCodigoCedente(csb), QStringLiteral("1234-1234567"));
    test::deixarCodigoDeBarras(QStringLiteral("hsbc-cnr-2024-02-01"), codigo, b.banco().MontarLinhaDigitavel(codigo, cnr), cnr.Vencimento(),
                               QStringLiteral("500"));

    Titulo &semCarteira = b.CriarTituloNaLista();
    // Without a wallet there is no length to check against, so the order is part of the rules:
    // wallet first, number second.
    EXPECT_EQ(test::MensagemDoErro([&] { semCarteira.setNossoNumero(QStringLiteral("1")); }),
              QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    Titulo &outra = b.CriarTituloNaLista();
    outra.setCarteira(QStringLiteral("1")); // numeric: stored as 001
    outra.setNossoNumero(QStringLiteral("1"));
    outra.setVencimento(QDate(2025, 2, 21));
    EXPECT_EQ(test::MensagemDoErro([&] { b.banco().MontarCodigoBarras(outra); }),
              QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
    // This comes last because it changes the beneficiary the checks above share. cnr was numbered
    // under a valid code, so the refusal shows that the code is read again when the number is
    // printed.
    b.cedente().CodigoCedente = QStringLiteral("12-345");
    EXPECT_TRUE(test::MensagemDoErro([&] { b.banco().MontarCampoNossoNumero(cnr); }).contains(QStringLiteral("\"12-345\"")));
}

TEST(BancosRegionais, LocalDePagamentoEOrientacoesDaLinhaDoBanco)
{
    struct Caso
    {
        const char *tipo, *local;
        // One entry may hold several lines parted by CR LF; a bank without guidance has an empty
        // list.
        QStringList orientacoes;
    };
    // Spaces and missing accents count in the comparison. Ailos and CECRED are two types with the
    // same line, and both rows are needed to hold them together.
    const Caso casos[] = {
        {"cobCaixaSicob", "Preferencialmente nas Casas Lotéricas até o valor limite",
         {QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                         "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                         "Ouvidoria: 0800 725 7474\r\n     www.caixa.gov.br      ")}},
        {"cobBanrisul", "Pagar preferencialmente nas agencias do Banrisul",
         {QStringLiteral("SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200")}},
        {"cobBanestes", "Pagar preferencialmente nas agencias do Banestes", {}},
        {"cobBancoABCBrasil", "Pagavel em toda rede bancaria", {}},
        {"cobCrediSIS", "Pagar preferencialmente nas agencias do CrediSIS", {}},
        {"cobBancoAilos", "Pagar preferencialmente nas cooperativas do Sistema Ailos.", {}},
        {"cobBancoCECRED", "Pagar preferencialmente nas cooperativas do Sistema Ailos.", {}},
        {"cobBancoInter", "Pagavel em qualquer banco até o vencimento.", {}},
        {"cobSicred", "Pagável preferencialmente nas cooperativas de crédito do Sicredi", {}},
        {"cobItau", "Pagar preferencialmente nas agencias do BANCO ITAU SA", {}},
        {"cobSantander", "Pagar preferencialmente nas agencias do BANCO SANTANDER", {}},
        {"cobBancoC6", "Pagar preferencialmente nas agencias do C6BANK", {}},
        {"cobBradesco", "Pagar preferencialmente nas agencias do BRADESCO", {}},
        {"cobBancoDaAmazonia", "Pagar preferencialmente nas agencias do Banco da Amazônia", {}},
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QString::fromLatin1(c.tipo));
        EXPECT_EQ(run.boleto->banco().GetLocalPagamento(), QString::fromUtf8(c.local)) << c.tipo;
        EXPECT_EQ(run.boleto->banco().OrientacoesBanco, c.orientacoes) << c.tipo;
    }
}

// The file name is worked out on every run and never kept in the component:
// a second run of the same day meets the first file and stops with its name,
// and a run on the next day gets a name of its own.
TEST(BancosRegionais, CredisanNomeiaCadaRemessaPelaContaEPeloDia)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    test::RunDeTeste run = test::montarRun(entrada(QStringLiteral("credisan-400-banco-emite")));
    Boleto &b = *run.boleto;
    b.DirArqRemessa = pasta.path();
    // Account and digit in ten positions, then day, month and year: 0000123457 and 10022025.
    // cleanPath gives the folder with forward slashes, the form in which the returned path is
    // compared.
    const QString primeiro = QDir::cleanPath(pasta.path()) + QStringLiteral("/000012345710022025.REM");
    EXPECT_EQ(b.GerarRemessa(1), primeiro);
    // Were the worked-out name stored here, the component would take it for a name given by the
    // user, and the next day's run would ask for the first day's file again.
    EXPECT_TRUE(b.NomeArqRemessa.isEmpty());
    EXPECT_FALSE(primeiro.contains(u'\\'));

    // The remittance number differs, but it is not part of the name, so the second run arrives at
    // the same file.
    const QString repetido = test::MensagemDoErro([&] { b.GerarRemessa(2); });
    EXPECT_TRUE(repetido.contains(primeiro)) << qPrintable(repetido);
    EXPECT_TRUE(repetido.startsWith(QStringLiteral("Já existe o arquivo de remessa"))) << qPrintable(repetido);
    QFile gravado(primeiro);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    // Columns 101 to 107 of the header hold the remittance number. Had the refused run overwritten
    // the file, they would read 0000002.
    EXPECT_EQ(gravado.readAll().mid(100, 7), QByteArray("0000001")); // the first run's file stays as written

    // The run takes its date from this clock, so moving the clock is enough to get the new name;
    // nothing is reset on the component.
    run.relogio->set(QDateTime(QDate(2025, 2, 11), QTime(8, 0)));
    EXPECT_EQ(b.GerarRemessa(3), QDir::cleanPath(pasta.path()) + QStringLiteral("/000012345711022025.REM"));
}

// Modulo 11 with weights 2 to 9 from the right; the remainder itself is the
// digit and ten is written "X" (sums worked by hand).
TEST(BancosRegionais, CredisanDigitoDoNossoNumero)
{
    struct Caso
    {
        const char *nosso;
        const char *digito;
    };
    // Seven digits take the weights 2 to 8, so 9 is not reached. 0000123 tells this rule from the
    // usual one: the remainder 5 stays 5, where 11 less the remainder would give 6.
    const Caso casos[] = {
        {"1234560", "X"}, // 0·2+6·3+5·4+4·5+3·6+2·7+1·8 = 98, 98 mod 11 = 10
        {"0000123", "5"}, // 3·2+2·3+1·4 = 16, remainder 5
        {"0000124", "7"}, // 18, remainder 7
        {"0000000", "0"},
        {"9999999", "7"}, // 9·(2+3+4+5+6+7+8) = 315 = 28·11 + 7
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QStringLiteral("cobBancoCredisan"));
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setNossoNumero(QString::fromLatin1(c.nosso));
        EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
    }
}

// CrediSIS: modulo 11 over the six digits, remainder 0 written "1" and
// remainder 1 written "0" (sums worked by hand).
TEST(BancosRegionais, CredisisDigitoDoNossoNumero)
{
    struct Caso
    {
        const char *nosso;
        const char *digito;
    };
    // Six digits take the weights 2 to 7. The general case is 11 less the remainder; the two
    // results with two figures, 11 and 10, are the ones written "1" and "0".
    const Caso casos[] = {
        {"000014", "1"}, // 4·2+1·3 = 11, remainder 0
        {"000006", "0"}, // 6·2 = 12, remainder 1
        {"000042", "6"}, // 2·2+4·3 = 16, remainder 5, 11-5
        {"001234", "3"}, // 4·2+3·3+2·4+1·5 = 30, remainder 8, 11-8
        {"999999", "0"}, // 9·(2+3+4+5+6+7) = 243 = 22·11 + 1
        {"000100", "7"}, // 1·4 = 4, 11-4
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QStringLiteral("cobCrediSIS"));
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setNossoNumero(QString::fromLatin1(c.nosso));
        EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
    }
}

// The banks that write codes into the title or the beneficiary while they
// build their records do it on the engine's copies: after every run the
// caller's titles and beneficiary are as given.
TEST(BancosRegionais, TitulosECedenteFicamComoDadosDepoisDaRemessa)
{
    // The portrait flattens beneficiary and titles into one list of texts, enums as numbers, so
    // one comparison covers them and a difference shows in print. It sees just the fields named
    // here; a bank that rewrites another one needs that field added.
    auto retrato = [](const Boleto &b) {
        const Cedente &c = b.cedente();
        QStringList r{c.AgenciaDigito, c.ContaDigito, c.Conta(), QString::number(int(c.tipoCarteira)),
                      QString::number(c.TipoDocumento), QString::number(int(c.responEmissao))};
        for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
            const Titulo &t = b.titulo(i);
            r << t.EspecieDoc << t.Instrucao1 << t.Instrucao2 << t.Carteira() << t.NossoNumero() << t.NumeroDocumento
              << t.CodigoMora() << t.Mensagem.join(u'|');
        }
        return r;
    };
    for (const char *caso : {"credisis-240-especie-e-segmentos", "credisis-400-convenio4", "credisis-400-convenio7",
                             "abc-240-caracteristicas-notas-e-multa-sem-data", "abc-400-avalista-mensagens-notas-e-multa-fixa",
                             "bbsicoob-240-convenio-7654321-dois-titulos", "ailos-240-nosso-numero-00043210000000789-sem-lacunas",
                             "ailos-400-tipos-7-e-5-carteiras-11-e-09"}) {
        test::RunDeTeste run = test::montarRun(entrada(QString::fromLatin1(caso)));
        // Taken before the run, whose bytes are thrown away: what counts is what it leaves behind.
        const QStringList antes = retrato(*run.boleto);
        run.boleto->GerarRemessaStream(run.numeroRemessa);
        EXPECT_EQ(retrato(*run.boleto), antes) << caso;
    }
}

// ABC Brasil: modulo 10 with weights 2, 1 from the right over agency, wallet
// and the own number in ten digits (sums worked by hand).
TEST(BancosRegionais, AbcBrasilDigitoDoNossoNumero)
{
    struct Caso
    {
        const char *agencia, *carteira, *nosso, *digito;
    };
    // The digit is what the sum lacks to the next ten: 27 needs 3, 52 needs 8. In the last row the
    // four nines add 36, the wallet 2 and the agency 14.
    const Caso casos[] = {
        {"1234", "110", "123", "3"},  // 1234 110 0000000123: sum 27
        {"1234", "110", "124", "1"},  // the last digit weighs 2: sum 29
        {"0000", "001", "0", "8"},    // the wallet's 1 alone, eleventh from the right: weight 2, sum 2
        {"1234", "1", "9999", "8"},   // wallet zero-filled to 001; each 9 doubled counts 9: sum 52
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QStringLiteral("cobBancoABCBrasil"));
        run.boleto->cedente().setAgencia(QString::fromLatin1(c.agencia));
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(c.carteira));
        t.setNossoNumero(QString::fromLatin1(c.nosso));
        EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
    }
}

// SICOOB through Banco do Brasil: the own number is the agreement in ten
// digits and the sequence in seven; its digit, modulo 11 with weights 9 down
// to 2 from the right, is the remainder itself and 10 is written "0" (sums
// worked by hand).
TEST(BancosRegionais, SicoobPeloBancoDoBrasilNossoNumeroEDigito)
{
    struct Caso
    {
        const char *convenio, *nosso, *texto, *digito;
    };
    // Agreement and sequence are filled with zeros separately, so 7654321 and 0007654321 lead to
    // the same 17 digits. The first two rows differ by 1 in the digit of weight 9, which moves the
    // sum from 305 to 296.
    const Caso casos[] = {
        {"7654321", "89", "00076543210000089", "8"}, // sum 305 = 27·11 + 8
        {"7654321", "88", "00076543210000088", "0"}, // sum 296 = 26·11 + 10
        {"0007654321", "89", "00076543210000089", "8"},
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QStringLiteral("cobBancoDoBrasilSICOOB"));
        run.boleto->cedente().Convenio = QString::fromLatin1(c.convenio);
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setNossoNumero(QString::fromLatin1(c.nosso));
        EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.texto)) << c.nosso;
        EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
    }
}

// Ailos: the own number is the account with its digit (8) and the sequence
// (9); modulo 11 with weights 9 down to 2 gives the remainder itself, and 10
// is written "1" (sums worked by hand). Without an account there is no own
// number at all.
TEST(BancosRegionais, AilosNossoNumeroEDigito)
{
    struct Caso
    {
        const char *nosso, *texto, *digito;
    };
    // The account part 00043210 adds 50 in each row and the sequence adds the rest: 789 gives
    // 9·9+8·8+7·7 = 194, 9 gives 81 and 3 gives 27.
    const Caso casos[] = {
        {"789", "00043210000000789", "2"}, // sum 244 = 22·11 + 2
        {"9", "00043210000000009", "1"},   // sum 131 = 11·11 + 10
        {"3", "00043210000000003", "0"},   // sum 77 = 7·11
    };
    for (const char *tipo : {"cobBancoAilos", "cobBancoCECRED"}) {
        for (const Caso &c : casos) {
            auto run = test::runVazio(QString::fromLatin1(tipo));
            run.boleto->cedente().setConta(QStringLiteral("4321"));
            run.boleto->cedente().ContaDigito = QStringLiteral("0");
            Titulo &t = run.boleto->CriarTituloNaLista();
            t.setNossoNumero(QString::fromLatin1(c.nosso));
            EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.texto)) << tipo << c.nosso;
            EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << tipo << c.nosso;
        }
    }
    auto run = test::runVazio(QStringLiteral("cobBancoAilos"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    // The refusal comes as the number is set, before anything is printed from it. The message says
    // Cecred for the Ailos type too.
    EXPECT_EQ(test::MensagemDoErro([&] { t.setNossoNumero(QStringLiteral("789")); }), QStringLiteral("Banco Cecred requer que a Conta seja informada."));
}

// CrediSIS's CNAB 400 own number by the length of the agreement as stored.
TEST(BancosRegionais, CredisisNossoNumeroDaRemessaPeloConvenio)
{
    struct Caso
    {
        const char *convenio, *nosso, *esperado, *erro;
    };
    // Agreements of 2 and 4 digits are filled to four and leave seven for the number, 1234
    // 0000042; those of 5 and 6 are filled to six and leave five, 012345 00042, which is why
    // 100000 is refused there. Seven digits are followed by a number of six, and with eight the
    // number stands alone.
    const Caso casos[] = {
        {"1234", "42", "12340000042", ""},
        {"12", "999999", "00120999999", ""},
        {"12345", "42", "01234500042", ""},
        {"123456", "99999", "12345699999", ""},
        {"123456", "100000", "", "em 5 dígitos, e 100000 não cabe"},
        {"7654321", "14", "7654321000014", ""},
        {"12345678", "14", "000014", ""},
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QStringLiteral("cobCrediSIS"));
        run.boleto->cedente().Convenio = QString::fromLatin1(c.convenio);
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setNossoNumero(QString::fromLatin1(c.nosso));
        // NossoNumeroDaRemessa is reached through the bank's own class. The cast throws if the
        // registry gives this type another one, and that ends the test.
        auto &credisis = dynamic_cast<Credisis &>(run.boleto->banco());
        QString obtido;
        const QString erro = test::MensagemDoErro([&] { obtido = credisis.NossoNumeroDaRemessa(t); });
        EXPECT_EQ(obtido, QString::fromLatin1(c.esperado)) << c.convenio << " " << c.nosso;
        // A text contains the empty one in any case, so this line speaks for the refused rows; the
        // next one makes sure that the other rows raise no message.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        EXPECT_EQ(erro.isEmpty(), QByteArray(c.erro).isEmpty()) << erro.toStdString();
    }
}
