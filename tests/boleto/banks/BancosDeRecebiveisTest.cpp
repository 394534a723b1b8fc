// The banks that lend against receivables: their own-number digits, file
// names and refusals, what the golden folders do not show by themselves.
#include "tests/boleto/BoletoDeTeste.h"

#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::boleto;
using namespace Qt::StringLiterals;

// Modulo 10, weights 2, 1 from the right, over agency + wallet + own number
// (the wallets some banks list leave the agency out).
TEST(BancosDeRecebiveis, DigitoModulo10SobreAgenciaCarteiraENossoNumero)
{
    struct Caso
    {
        const char *tipo, *agencia, *carteira, *nossoNumero, *base, *digito;
    };
    const Caso casos[] = {
        {"cobBancoPine", "1234", "112", "1", "12341120000000001", "7"}, // sum 23
        {"cobDaycoval", "1234", "109", "56", "12341090000000056", "7"}, // 109 is not in the list
        {"cobDaycoval", "1234", "116", "56", "1160000000056", "6"},     // 116 leaves the agency out
        {"cobDaycoval", "0001", "168", "9999999999", "1689999999999", "5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.carteira);
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        r.boleto->cedente().setAgencia(QString::fromLatin1(c.agencia));
        Titulo &t = r.boleto->CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(c.carteira));
        t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(r.boleto->banco().MontarBaseDigitoNossoNumero(t), QString::fromLatin1(c.base));
        EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    }
}

// A letter in the base of a modulo-10 digit would count as nothing and
// still take a weight: the title is refused naming the fields instead.
TEST(BancosDeRecebiveis, LetraNaBaseRecusaODigito)
{
    struct Caso
    {
        const char *tipo, *agencia, *carteira;
    };
    const Caso casos[] = {
        {"cobDaycoval", "12A4", "109"},
        {"cobBancoSofisa", "1234", "1A1"},
        {"cobBancoPine", "12-4", "112"},
        {"cobBancoIndustrialBrasil", "1234", "D"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.agencia + " " + c.carteira);
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        r.boleto->cedente().setAgencia(QString::fromLatin1(c.agencia));
        Titulo &t = r.boleto->CriarTituloNaLista();
        t.NumeroDocumento = u"NF1"_s;
        t.setCarteira(QString::fromLatin1(c.carteira));
        t.setNossoNumero(u"56"_s);
        const QString erro = test::MensagemDoErro([&] { r.boleto->banco().CalcularDigitoVerificador(t); });
        EXPECT_TRUE(erro.contains(u"título de documento NF1"_s) && erro.contains(u"(Agencia)"_s) && erro.contains(u"(Carteira)"_s))
            << erro.toStdString();
    }
}

namespace {

QStringList cemDoDia()
{
    QStringList nomes;
    for (int n = 0; n < 100; ++n)
        nomes.append(u"BS2_REM_05032025_%1.rem"_s.arg(n, 2, 10, QLatin1Char('0')));
    return nomes;
}

} // namespace

// The day's file names of the banks with a pattern of their own, given the
// files already in the folder.
TEST(BancosDeRecebiveis, NomeDoArquivoDoDia)
{
    struct Caso
    {
        const char *tipo, *prefixo;
        QStringList existentes;
        const char *esperado; // empty: no name left
    };
    const Caso casos[] = {
        {"cobDaycoval", "", {}, "2HQ05031.txt"},
        {"cobDaycoval", "", {u"2HQ05031.txt"_s}, "2HQ05032.txt"},
        {"cobDaycoval", "", {u"2HQ05031.txt"_s, u"2HQ05032.txt"_s, u"2HQ05034.txt"_s}, "2HQ05033.txt"},
        {"cobDaycoval", "LOJA", {u"2HQ05031.txt"_s}, "LOJA05031.txt"},
        {"cobBS2", "", {}, "BS2_REM_05032025_00.rem"},
        {"cobBS2", "", {u"BS2_REM_05032025_00.rem"_s, u"BS2_REM_04032025_01.rem"_s}, "BS2_REM_05032025_01.rem"},
        {"cobBS2", "", cemDoDia(), ""},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.esperado);
        const QDir d(pasta.path());
        test::deixarSoOsArquivos(d, c.existentes);
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        r.relogio->set(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        r.boleto->DirArqRemessa = pasta.path();
        r.boleto->PrefixArqRemessa = QString::fromLatin1(c.prefixo);
        if (!*c.esperado) {
            const QString erro = test::MensagemDoErro([&] { r.boleto->banco().CalcularNomeArquivoRemessa(); });
            EXPECT_TRUE(erro.startsWith(u"Já existem 100 arquivos de remessa de hoje"_s)) << erro.toStdString();
            continue;
        }
        const QString nome = r.boleto->banco().CalcularNomeArquivoRemessa();
        EXPECT_EQ(nome, d.filePath(QString::fromLatin1(c.esperado)));
        EXPECT_EQ(QFileInfo(nome).path(), pasta.path()) << "joined with the platform separator";
    }
}

namespace {

QJsonObject entradaDoCaso(const QString &caso)
{
    return QJsonDocument::fromJson(test::readGoldenFile(QStringLiteral(VX_BOLETO_TEST_DATA) + u'/' + caso + u"/input.json"_s))
        .object();
}

} // namespace

// Printing a boleto of a short wallet code ("4" for 101) does not change
// the title: a file sent after printing is the file sent without printing.
TEST(BancosDeRecebiveis, ImprimirAntesNaoMudaARemessa)
{
    for (const char *caso : {"sofisa-400-sem-e-com-notas", "sofisasantander-400-carteiras-protesto-e-nota"}) {
        SCOPED_TRACE(caso);
        const QJsonObject e = entradaDoCaso(QString::fromLatin1(caso));
        test::RunDeTeste semImprimir = test::montarRun(e);
        const QByteArray esperado = semImprimir.boleto->GerarRemessaStream(semImprimir.numeroRemessa).conteudo;

        test::RunDeTeste impresso = test::montarRun(e);
        Boleto &b = *impresso.boleto;
        QStringList carteiras;
        for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
            const Titulo &t = b.titulo(i);
            carteiras.append(t.Carteira());
            b.banco().MontarCampoNossoNumero(t);
            b.banco().MontarLinhaDigitavel(b.banco().MontarCodigoBarras(t), t);
        }
        EXPECT_EQ(b.GerarRemessaStream(impresso.numeroRemessa).conteudo, esperado);
        for (int i = 0; i < b.quantidadeDeTitulos(); ++i)
            EXPECT_EQ(b.titulo(i).Carteira(), carteiras.at(i)) << "the title keeps the wallet typed";
    }
    // Wallet "4" is sent as Sofisa's 101 (code 4) either way.
    test::RunDeTeste run = test::montarRun(entradaDoCaso(u"sofisa-400-sem-e-com-notas"_s));
    const QList<QByteArray> linhas = run.boleto->GerarRemessaStream(run.numeroRemessa).conteudo.split('\n');
    ASSERT_GT(linhas.size(), 5);
    EXPECT_EQ(run.boleto->titulo(2).Carteira(), u"004"_s);
    EXPECT_EQ(linhas.at(4).mid(107, 1), QByteArray("4"));
}

// A CNAB 240 run of these banks stops with the bank's words before any
// record, and no file is left in the folder.
TEST(BancosDeRecebiveis, Cnab240RecusadoSemArquivo)
{
    const QDir dados(QStringLiteral(VX_BOLETO_TEST_DATA));
    const QStringList casos = dados.entryList({u"*-240-recusado"_s}, QDir::Dirs);
    int vistos = 0;
    for (const QString &caso : casos) {
        const QJsonObject e = entradaDoCaso(caso);
        const QString tipo = e.value(u"tipoCobranca").toString();
        static const QStringList membros{u"cobDaycoval"_s, u"cobBancoPine"_s, u"cobBancoPineBradesco"_s,
                                         u"cobBancoSofisa"_s, u"cobBancoSofisaSantander"_s, u"cobBancoSofisaItau"_s,
                                         u"cobBS2"_s, u"cobBancoOriginal"_s, u"cobBancoVotorantim"_s,
                                         u"cobBancoPefisa"_s, u"cobBancoVortx"_s, u"cobBancoFibra"_s,
                                         u"cobBancoIndustrialBrasil"_s};
        if (!membros.contains(tipo))
            continue;
        SCOPED_TRACE(caso.toStdString());
        ++vistos;
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        test::RunDeTeste run = test::montarRun(e);
        run.boleto->DirArqRemessa = pasta.path();
        const QString erro = test::MensagemDoErro([&] { run.boleto->GerarRemessa(run.numeroRemessa); });
        const QByteArray esperado = test::readGoldenFile(dados.filePath(caso + u"/erro.txt"_s));
        EXPECT_TRUE(esperado.endsWith(("remessa: " + erro + u'\n').toUtf8())) << erro.toStdString();
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
    EXPECT_EQ(vistos, 13);
}

// Two files of one day: _00 and then _01, each written once; a name taken
// meanwhile is never written over.
TEST(BancosDeRecebiveis, DuasRemessasNoDiaNaoSeSobrepoem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QJsonObject e = entradaDoCaso(u"bs2-400-versao1-carteira41"_s);
    test::RunDeTeste run = test::montarRun(e);
    run.boleto->DirArqRemessa = pasta.path();
    const QString primeiro = run.boleto->GerarRemessa(run.numeroRemessa);
    const QString segundo = run.boleto->GerarRemessa(run.numeroRemessa + 1);
    EXPECT_EQ(QFileInfo(primeiro).fileName(), u"BS2_REM_10022025_00.rem"_s);
    EXPECT_EQ(QFileInfo(segundo).fileName(), u"BS2_REM_10022025_01.rem"_s);
    EXPECT_EQ(test::readGoldenFile(primeiro), test::readGoldenFile(QStringLiteral(VX_BOLETO_TEST_DATA) + u"/bs2-400-versao1-carteira41/remessa.rem"_s));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";

    // A name the user gives that is already taken stops the run and keeps the file.
    run.boleto->NomeArqRemessa = QFileInfo(primeiro).fileName();
    const QByteArray antes = test::readGoldenFile(primeiro);
    const QString erro = test::MensagemDoErro([&] { run.boleto->GerarRemessa(run.numeroRemessa + 2); });
    EXPECT_TRUE(erro.startsWith(u"Já existe o arquivo de remessa"_s)) << erro.toStdString();
    EXPECT_EQ(test::readGoldenFile(primeiro), antes);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The modulo-11 own-number digits of these banks where a remainder of 0 or
// 1 is the bank's own: "P" through Bradesco, BS2's by file version,
// Votorantim's swapped.
TEST(BancosDeRecebiveis, DigitoModulo11DosRestosZeroEUm)
{
    struct Caso
    {
        const char *tipo, *carteira, *nossoNumero;
        int versaoArquivo; // 0: the row's
        const char *digito;
    };
    const Caso casos[] = {
        {"cobBancoPineBradesco", "09", "2", 0, "P"}, // sum 67, remainder 1
        {"cobBS2", "01", "14", 0, "1"},              // remainder 0, version 1
        {"cobBS2", "01", "6", 0, "1"},               // remainder 1, version 1
        {"cobBS2", "01", "14", 6, "0"},
        {"cobBS2", "01", "6", 6, "0"},
        {"cobBS2", "01", "90000012345", 6, "2"},     // remainder 9
        {"cobBancoVotorantim", "109", "14", 0, "1"}, // remainder 0
        {"cobBancoVotorantim", "109", "6", 0, "0"},  // remainder 1
        {"cobBancoVotorantim", "109", "555000777", 0, "7"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.nossoNumero);
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        if (c.versaoArquivo)
            r.boleto->banco().perfilAjustavel().LayoutVersaoArquivo = c.versaoArquivo;
        Titulo &t = r.boleto->CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(c.carteira));
        t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    }
}

// Vórtx's four data checks, each in the bank's words, from the golden run
// with one field spoiled: nothing is written.
TEST(BancosDeRecebiveis, ConferenciasDaVortx)
{
    struct Caso
    {
        const char *campo, *valor, *mensagem;
    };
    const Caso casos[] = {
        {"NumeroDocumento", "NF-1", "Para o banco Vórtx o campo Número documento pode conter apenas números"},
        {"CodigoMoraJuros", "cjTaxaMensal",
         "Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia]."},
        {"ValorDesconto", "2.00",
         "Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for maior que zero."},
        {"Pessoa", "pOutras",
         "Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, pJuridica]."},
    };
    const QJsonObject e = entradaDoCaso(u"vortx-400-digito-geral-restos-0-e-10"_s);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        test::RunDeTeste run = test::montarRun(e);
        run.boleto->DirArqRemessa = pasta.path();
        Titulo &t = run.boleto->titulo(0);
        if (QLatin1String(c.campo) == u"Pessoa")
            t.sacado.pessoa = Pessoa::pOutras;
        else
            test::preencherTitulo(t, QJsonObject{{QLatin1String(c.campo), QLatin1String(c.valor)}});
        const QString erro = test::MensagemDoErro([&] { run.boleto->GerarRemessa(run.numeroRemessa); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(BancosDeRecebiveis, NomeDaRemessaDaVortx)
{
    struct Caso
    {
        const char *prefixo;
        bool homologacao;
        QStringList existentes;
        const char *esperado;
    };
    const Caso casos[] = {
        {"", false, {}, "CVX05032500001234501.REM"},
        {"", true, {}, "CVX05032500001234501.TST"},
        {"", false, {u"CVX05032500001234501.REM"_s}, "CVX05032500001234502.REM"},
        {"LOJA", false, {u"CVX05032500001234501.REM"_s}, "LOJA05032500001234501.REM"},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        const QDir d(pasta.path());
        test::deixarSoOsArquivos(d, c.existentes);
        auto r = test::runVazio(u"cobBancoVortx"_s);
        r.relogio->set(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        r.boleto->DirArqRemessa = pasta.path();
        r.boleto->PrefixArqRemessa = QString::fromLatin1(c.prefixo);
        r.boleto->Homologacao = c.homologacao;
        r.boleto->cedente().setConta(u"12345"_s);
        EXPECT_EQ(r.boleto->banco().CalcularNomeArquivoRemessa(), d.filePath(QString::fromLatin1(c.esperado)));
    }
}

// Fibra's two digits of one title: the rules offer modulo 11 with "P"
// (wallet 110, own number 6: remainder 1), the boleto and the file carry
// the modulo-10 digit over agency, wallet and own number (0). Wallet "D"
// is the same wallet.
TEST(BancosDeRecebiveis, FibraTemDoisDigitos)
{
    for (const char *carteira : {"110", "D"}) {
        SCOPED_TRACE(carteira);
        auto r = test::runVazio(u"cobBancoFibra"_s);
        r.boleto->cedente().setAgencia(u"1234"_s);
        Titulo &t = r.boleto->CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(carteira));
        t.setNossoNumero(u"6"_s);
        if (QLatin1String(carteira) == u"110")
            EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), u"P"_s);
        EXPECT_EQ(r.boleto->banco().MontarCampoNossoNumero(t), u"110/0000000006-0"_s);
        EXPECT_EQ(r.boleto->banco().DefineCampoLivreCodigoBarras(t).mid(4, 3), u"110"_s);
        EXPECT_EQ(r.boleto->banco().DefineCampoLivreCodigoBarras(t).right(1), u"0"_s);
    }
}

// Votorantim keeps the account at ten positions and prints it in eight:
// the printed beneficiary code loses leading zeros only, never the last
// digits of the account.
TEST(BancosDeRecebiveis, VotorantimImprimeAContaInteira)
{
    struct Caso
    {
        const char *conta, *esperado;
    };
    for (const Caso &c : {Caso{"4567", "00123 / 000045676"}, Caso{"12345678", "00123 / 123456786"},
                          Caso{"1234567890", "00123 / 12345678906"}}) {
        SCOPED_TRACE(c.conta);
        auto r = test::runVazio(u"cobBancoVotorantim"_s);
        Cedente &ced = r.boleto->cedente();
        ced.setAgencia(u"123"_s);
        ced.setConta(QString::fromLatin1(c.conta));
        ced.ContaDigito = u"6"_s;
        Titulo &t = r.boleto->CriarTituloNaLista();
        EXPECT_EQ(r.boleto->banco().MontarCampoCodigoCedente(t), QString::fromLatin1(c.esperado));
    }
}

// Industrial do Brasil prints wallets 121 and 110 only; the free field and
// the file take any numeric wallet. Wallet "D" has no digit (the digit is
// worked over agency, wallet and own number), so it is refused by name
// instead of counting the letter as nothing.
TEST(BancosDeRecebiveis, IndustrialImprimeSo121E110)
{
    struct Caso
    {
        const char *carteira, *livre, *remessa;
        bool imprime;
    };
    const Caso casos[] = {{"121", "121", "6", true}, {"110", "110", "4", true}, {"4", "004", "4", false}, {"D", "", "", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.carteira);
        test::RunDeTeste run = test::montarRun(entradaDoCaso(u"industrial-400-multas-avalista-notas"_s));
        Titulo &t = run.boleto->titulo(1);
        t.setCarteira(QString::fromLatin1(c.carteira));
        const QString erro = test::MensagemDoErro([&] { run.boleto->banco().MontarCampoNossoNumero(t); });
        EXPECT_EQ(erro, c.imprime ? QString() : u"Carteira Inválida.\r\nUtilize \"121 ou 110\""_s);
        if (!*c.livre) {
            const QString semDigito = test::MensagemDoErro([&] { run.boleto->banco().MontarCodigoBarras(t); });
            EXPECT_TRUE(semDigito.contains(u"(Carteira)"_s)) << semDigito.toStdString();
            const QString semArquivo = test::MensagemDoErro([&] { run.boleto->GerarRemessaStream(run.numeroRemessa); });
            EXPECT_TRUE(semArquivo.contains(u"(Carteira)"_s)) << semArquivo.toStdString();
            continue;
        }
        EXPECT_EQ(run.boleto->banco().DefineCampoLivreCodigoBarras(t).mid(4, 3), QString::fromLatin1(c.livre));
        const QList<QByteArray> linhas = run.boleto->GerarRemessaStream(run.numeroRemessa).conteudo.split('\n');
        ASSERT_GT(linhas.size(), 4);
        EXPECT_EQ(linhas.at(4).mid(107, 1), QByteArray(c.remessa));
    }
}
