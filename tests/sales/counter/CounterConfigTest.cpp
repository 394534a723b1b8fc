/*
 * Checks how the counter's settings move between two files, an ini file and the line-based
 * cfl.sys, and the structures held in memory. Loading runs over a table of file contents and
 * compares values and messages; saving goes the other way and reads its own result back. The last
 * test merges company, configuration, menu fields and ini file into the fiscal settings. No
 * database is involved, and the files are written in temporary folders.
 */
#include "core/util/CflSys.h"
#include "core/util/IniFile.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "sales/counter/ConfigLocal.h"
#include "sales/counter/ConfiguracaoFiscalDoPdv.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Returns void because ASSERT_TRUE needs it; a failed open leaves this helper, not the calling
// test. The file is opened without the Text flag, so the CRLF line ends are written as given, and
// it closes on return, before the caller loads it.
void escrever(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(CounterConfigTest, LoadingFollowsBothFilesWithTheirDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"vendrix.ini"_s), cfl = dir.filePath(u"cfl.sys"_s);
    struct Caso
    {
        const char *nome;
        QByteArray ini, cfl;
        QStringList mensagens;
        QString modelo, porta, ultNFC, alturaLinha, minutos;
    } casos[] = {
        {"no settings file: nothing is read, even with cfl.sys", {}, "X\r\nNENHUMA\r\nCOM1\r\n",
         {u"Arquivo de configuração não encontrado: "_s + ini}, {}, {}, {}, {}, {}},
        {"keys ignore case; defaults where missing", "[config]\r\nmodelo=3\r\n",
         "MODO TEXTO 40 cols\r\nNENHUMA\r\nCOM1\r\nN\r\n05\r\n3\r\n0\r\n0\r\n123\r\n1\r\nSTATUS ECF=FECHADO\r\n\r\nN\r\nN\r\n4\r\nS\r\n",
         {}, u"4"_s, u"COM1"_s, u"123"_s, u"S"_s, u"05"_s},
        {"eight lines: the later line values are empty", "[CONFIG]\r\nModelo=2\r\nPorta=LPT1\r\n",
         "A\r\nB\r\nC\r\nS\r\n10\r\n1\r\n1\r\n1\r\n", {}, {}, u"LPT1"_s, {}, {}, u"10"_s},
        {"no cfl.sys: the message and only the section", "[CONFIG]\r\nModelo=2\r\n", {},
         {u"Arquivo cfl.sys não encontrado."_s}, u"2"_s, u"COM1"_s, {}, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // All cases share one folder, so both files must go first, or a case without a file would
        // read the one before it.
        QFile::remove(ini);
        QFile::remove(cfl);
        if (!k.ini.isEmpty())
            escrever(ini, k.ini);
        if (!k.cfl.isEmpty())
            escrever(cfl, k.cfl);
        TConfigLocal c;
        // The messages are the return value; an empty list means that both files were found.
        EXPECT_EQ(CarregarConfigLocal(c, ini, cfl), k.mensagens);
        EXPECT_EQ(c.ModeloPP(), k.modelo);
        EXPECT_EQ(c.PortaPP(), k.porta);
        EXPECT_EQ(c.UltNFC(), k.ultNFC);
        EXPECT_EQ(c.AlturaLinha(), k.alturaLinha);
        EXPECT_EQ(c.Minutos(), k.minutos);
    }
}

TEST(CounterConfigTest, SavingWritesSixteenLinesAndTheSection)
{
    DadosDaConfiguracaoLocal d;
    d.modoPrint = 3;
    d.ecf = -1; // no choice: an empty line keeps every value on its line
    d.portaIdx = 1;
    d.porta = u"TCP:192.168.0.50:9100"_s;
    d.tela = true;
    d.minutos = 5;
    d.modelo = 1;
    d.alturaDupla = true;
    const QStringList l = LinhasDoCflSys(d, u"881"_s, u"2"_s);
    EXPECT_EQ(l, (QStringList{u"MODO TEXTO 40 cols"_s, {}, u"TCP:192.168.0.50:9100"_s, u"S"_s, u"05"_s, u"3"_s, {},
                              u"1"_s, u"881"_s, u"2"_s, u"STATUS ECF=FECHADO"_s, {}, u"N"_s, u"N"_s, u"1"_s,
                              u"S"_s}))
        << "empty number boxes take the company's last NFC-e and series";

    QTemporaryDir dir;
    TCflSys cfl;
    cfl.setLinhas(l);
    cfl.gravar(dir.filePath(u"cfl.sys"_s));
    const QByteArray bytes = readFile(dir.filePath(u"cfl.sys"_s));
    // Sixteen line ends for sixteen lines: the last one is terminated too. The empty second line
    // shows as two line ends in a row.
    EXPECT_EQ(bytes.count("\r\n"), 16);
    EXPECT_TRUE(bytes.startsWith("MODO TEXTO 40 cols\r\n\r\nTCP:"));

    IniFile ini;
    // Set after the cfl.sys lines were built, so these two reach the ini section alone. The margin
    // stays text and keeps its comma.
    d.margemEsq = u"12,5"_s;
    d.viaConsumidor = true;
    GravarSecaoConfig(ini, d);
    EXPECT_EQ(ini.value(u"CONFIG"_s, u"Modelo"_s), u"1"_s);
    // Section and key are looked up in another case than they were written in, so the lookup must
    // ignore case.
    EXPECT_EQ(ini.value(u"config"_s, u"VIACONSUMIDOR"_s), u"1"_s);
    EXPECT_EQ(ini.value(u"CONFIG"_s, u"AbrirGaveta"_s), u"0"_s);
    EXPECT_EQ(ini.value(u"CONFIG"_s, u"MargemEsq"_s), u"12,5"_s);
    // And back: the dialog shows what it saved.
    const DadosDaConfiguracaoLocal lido = LerConfiguracaoLocal(ini, l, u"DANFeNFCe.fr3"_s);
    // Reading back takes both sources, the ini section and the lines. The text 05 becomes 5 again,
    // and the empty lines left by the missing choice become -1.
    EXPECT_EQ(lido.modelo, 1);
    EXPECT_TRUE(lido.viaConsumidor);
    EXPECT_TRUE(lido.tela);
    EXPECT_EQ(lido.minutos, 5);
    EXPECT_EQ(lido.modoPrint, 3);
    EXPECT_EQ(lido.ecf, -1);
    EXPECT_EQ(lido.arquivoDanfe, QString()) << "written empty, read empty";
    // The default template applies when there is no saved value at all; a value saved empty, as
    // above, stays empty.
    EXPECT_EQ(LerConfiguracaoLocal(IniFile(), {}, u"DANFeNFCe.fr3"_s).arquivoDanfe, u"DANFeNFCe.fr3"_s);
}


// The counter's fiscal settings from the company, the configuration, the
// main form's fields and the terminal's file.
TEST(CounterConfigTest, TheFiscalSettingsOfTheCounter)
{
    struct Caso
    {
        const char *nome;
        const char *modonfe;
        QByteArray ini;            // empty: no settings file
        bool comTemplatePadrao;    // "DANFeNFCe5_00.fr3" in the program folder
        const char *formaEmissao;
        // expected
        bool producao, salvar, umaLinha, descPorItem;
        int danfePor;
        const char *margemEsq;
        const char *arquivo;       // relative to the program folder, or as read
        // Comes from formaEmissao: "9" gives 9, while an empty text and "x", which is no number,
        // both give 1.
        int tpEmis;
    } casos[] = {
        {"homologation, no settings file, no default template", "H", {}, false, "", false, true, true, false, 0, "0",
         "DANFeNFCe.fr3", 1},
        {"production, the default template there", "P", {}, true, "", true, true, true, false, 0, "0",
         "DANFeNFCe5_00.fr3", 1},
        {"ArquivoDanfe \"0\" in graphic mode: the default template", "P",
         "[CONFIG]\r\nArquivoDanfe=0\r\nDanfePor=0\r\nMargemEsq=5\r\n", true, "9", true, true, true, false, 0, "5",
         "DANFeNFCe5_00.fr3", 9},
        {"text mode keeps a path that does not exist", "H",
         "[CONFIG]\r\nArquivoDanfe=/nao/existe.fr3\r\nDanfePor=1\r\n", false, "x", false, true, true, false, 1,
         "0", "/nao/existe.fr3", 1},
        {"items in one line have their own key", "H",
         "[Geral]\r\nSalvar=0\r\n[CONFIG]\r\nImprimirItem1Linha=0\r\nImprimirDescAcresItem=1\r\n", false, "",
         false, false, false, true, 0, "0", "DANFeNFCe.fr3", 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new folder for each case, so no settings file or template is left over from the one
        // before.
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"vendrix.ini"_s);
        if (!k.ini.isEmpty())
            escrever(ini, k.ini);
        if (k.comTemplatePadrao)
            escrever(dir.filePath(u"DANFeNFCe5_00.fr3"_s), "modelo");
        TT_EMP emp;
        emp.SetCERTIFICADO(u""_s);
        // The blanks around the path are deliberate input: the result below is expected without
        // them.
        emp.SetCAMINHODOCERTIFICADO(u" /certs/loja.pfx "_s);
        emp.SetCAMINHONFC(u"/nfce"_s);
        emp.SetESTEMP(u"SP"_s);
        TT_CONFIG cfg;
        cfg.SetMODONFE(QString::fromLatin1(k.modonfe));
        shell::CamposFiscaisDoMenu menu;
        menu.FormaEmissao = QString::fromLatin1(k.formaEmissao);
        menu.PastaSchemas = u"/schemas"_s;
        menu.ProxyHost = u"proxy.loja"_s;
        const ConfiguracaoFiscalDoPdv c = LerConfiguracaoFiscalDoPdv(emp, cfg, menu, ini, dir.path());
        EXPECT_EQ(c.producao, k.producao);
        EXPECT_EQ(c.salvar, k.salvar);
        EXPECT_EQ(c.imprimeEmUmaLinha, k.umaLinha);
        EXPECT_EQ(c.imprimeDescAcrescItem, k.descPorItem);
        EXPECT_EQ(c.DanfePor, k.danfePor);
        EXPECT_EQ(c.DanfeMargEsq, QString::fromLatin1(k.margemEsq));
        const QString arquivo = QString::fromLatin1(k.arquivo);
        // The program folder has a different name on each run, so relative names are joined to it
        // here; a name that starts with a slash is compared as it was read.
        EXPECT_EQ(c.ArquivoDanfe, arquivo.startsWith(u'/') ? arquivo : QDir(dir.path()).filePath(arquivo));
        EXPECT_EQ(c.tpEmis, k.tpEmis);
        EXPECT_TRUE(c.numeroDeSerie.isEmpty()) << "a company without a serial number clears it";
        EXPECT_EQ(c.arquivoPFX, u"/certs/loja.pfx"_s);
        EXPECT_EQ(c.pathSalvar, u"/nfce"_s);
        EXPECT_EQ(c.pathSchemas, u"/schemas"_s);
        EXPECT_EQ(c.uf, u"SP"_s);
        EXPECT_EQ(c.proxyHost, u"proxy.loja"_s);
        // These last two values are the same in each case, whatever the settings file says.
        EXPECT_EQ(c.tpImp, 0);
        EXPECT_FALSE(c.imprimeLogoLateral);
    }
}

} // namespace
} // namespace vx::test
