/*
 * Checks how the base NFS-e reader turns provider replies, INI text and free text into a note. The
 * stateless helpers (codes, rates, lenient numbers and dates) are called directly on TNFSeRClass.
 * The other tests take a provider from ProvedorDeFormularios, bind a reader to it and to a TNFSe,
 * run one reading step, and then inspect the note, because the reader fills the object it was
 * given. Settings live in the provider and are shared by its readers, while switches found in a
 * document stay with that document's reader, and two tests guard this split. Service descriptions
 * need CarregarIniParamsTab before they can be looked up.
 */
#include "tests/fiscal/nfse/FormularioNFSeFixture.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/TabelaDeServicosNFSe.h"
#include "tests/fiscal/nfse/NFSeFixtures.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::ProvedorDeFormularios;
using vx::nfse::test::dec;

TEST(LeitorNFSe, ItemCodesAreNormalisedToTheNationalListForm)
{
    // One or two digits are taken as the item and gain subitem 01, so "7" gives 07.01 and "14"
    // gives 14.01. With three or four digits the last two are the subitem: "101" is 1 and 01,
    // giving 01.01. Empty or non-numeric text ends as 00.01 instead of failing, and six digits
    // without a point pass unchanged.
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"1.01", u"01.01"}, {u"101", u"01.01"}, {u"1401", u"14.01"}, {u"7", u"07.01"},  {u"14", u"14.01"},
        {u"", u"00.01"},     {u"A", u"00.01"},   {u"010101", u"010101"}, {u"14.01", u"14.01"},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(TNFSeRClass::NormatizarItemListaServico(QString::fromUtf16(de)), QString::fromUtf16(para))
            << QString::fromUtf16(de).toStdString();
}

// The expected digits fit a sum with weights 1,2,1,2,1,2, where the digits of a two-digit product
// are added together. For 355030 that is 3+1+5+0+3+0 = 12, and 8 more reach the next ten, giving
// 3550308. Short codes get no check digit: the first two digits stay in front and the rest is
// left-padded to five, so "35123" becomes 35 and 00123.
TEST(LeitorNFSe, SixDigitCityCodesGainTheirCheckDigit)
{
    // Check digits of the IBGE list: São Paulo, Rio de Janeiro, Belo
    // Horizonte, Brasília, Curitiba; 7 digits pass; shorter ones are padded.
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"355030", u"3550308"}, {u"330455", u"3304557"}, {u"310620", u"3106200"}, {u"530010", u"5300108"},
        {u"410690", u"4106902"}, {u"3550308", u"3550308"}, {u"35", u"3500000"},   {u"35123", u"3500123"},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(TNFSeRClass::NormatizarCodigoMunicipio(QString::fromUtf16(de)), QString::fromUtf16(para))
            << QString::fromUtf16(de).toStdString();
}

TEST(LeitorNFSe, RatesAreReadAsTheLayoutDeclaresThem)
{
    // The flag, not the size of the number, decides the scale: with fracao set the value is
    // multiplied by 100, so 0.02 becomes 2 and 0.005 becomes 0.5. Without it the value stands, so
    // 1 remains one percent. Guessing from values below 1 would turn a true 0.5 percent into 50.
    struct Caso
    {
        const char16_t *valor;
        bool fracao;
        const char16_t *percentual;
    } casos[] = {
        {u"0.02", true, u"2"},  {u"0.05", true, u"5"},   {u"2", false, u"2"},
        {u"1", false, u"1"},    {u"0", true, u"0"},      {u"0.5", false, u"0.5"}, // half a percent stays half a percent
        {u"0.005", true, u"0.5"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TNFSeRClass::NormatizarAliquota(dec(c.valor), c.fracao), dec(c.percentual))
            << QString::fromUtf16(c.valor).toStdString() << " " << c.fracao;
}

TEST(LeitorNFSe, RepliesAreCleanedBeforeTheyAreParsed)
{
    ProvedorDeFormularios f;
    TNFSe n;
    TNFSeRClass r(f.p(), n);
    // The rows share one reader, so a call must not depend on what an earlier call left behind.
    // Escaped tags are opened even when escaped twice, while "&amp;" stays escaped because a bare
    // ampersand would break the parse. HTML names such as "&eacute;" become the character itself,
    // since plain XML does not define them.
    const std::pair<QString, QString> casos[] = {
        {u"A &amp; B"_s, u"A &amp; B"_s},
        {u"&lt;x&gt;1&lt;/x&gt;"_s, u"<x>1</x>"_s},
        {u"&amp;lt;x&amp;gt;"_s, u"<x>"_s},
        {u"Jos&eacute; &amp; Filhos"_s, u"José &amp; Filhos"_s},
        // A valid reference is kept for the parser; a broken one is text.
        {u"<a>&#233;</a>"_s, u"<a>&#233;</a>"_s},
        {u"<a>&#xE9;&#0;&#12</a>"_s, u"<a>&#xE9;&amp;#0;&amp;#12</a>"_s},
        // UTF-8 that arrived one byte per character is restored...
        {u"<a>SÃ£o JosÃ©</a>"_s, u"<a>São José</a>"_s},
        // ...and text with characters the code page lacks is kept whole.
        {u"<a>São José € Łódź</a>"_s, u"<a>São José € Łódź</a>"_s},
        // An escaped "<" that opens no tag is a character of the text.
        {u"<a>Peso &lt; 5 kg</a>"_s, u"<a>Peso &#60; 5 kg</a>"_s},
        {u"<a>a&lt;b, 1 &lt;= 2</a>"_s, u"<a>a&#60;b, 1 &#60;= 2</a>"_s},
        {u"<a>x &lt;&gt; y &lt;/ z</a>"_s, u"<a>x &#60;> y &#60;/ z</a>"_s},
        {u"&lt;x a=\"1\"/&gt;&lt;?p?&gt;"_s, u"<x a=\"1\"/><?p?>"_s},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(r.NormatizarXml(de), para) << de.toStdString();

    vx::dfe::TVIVoXmlDocument doc;
    // If the cleaning opens "&lt;b&gt;" into a tag, the replace turns it back into text. Without
    // that the unclosed b element would make the document malformed. The parser is then left to
    // resolve "&#233;" and "&amp;".
    doc.LoadFromXml(r.NormatizarXml(u"<a>Jos&#233; &amp; &lt;b&gt;</a>"_s).replace(u"<b>"_s, u"&lt;b&gt;"_s));
    EXPECT_EQ(doc.Root()->Content(), u"José & <b>"_s);
    // A note text holding an escaped "<" parses and keeps it.
    for (const QString &texto : {u"Peso < 5 kg"_s, u"a<b"_s, u"1 <= 2 > 0 & <"_s}) {
        // toHtmlEscaped builds what a sender would write: "1 <= 2 > 0 & <" travels as "1 &lt;= 2
        // &gt; 0 &amp; &lt;". Cleaning and parsing together must give back the exact starting
        // text.
        const QString xml = u"<a><b>"_s + texto.toHtmlEscaped() + u"</b></a>"_s;
        vx::dfe::TVIVoXmlDocument lido;
        lido.LoadFromXml(r.NormatizarXml(xml));
        // A fatal assertion, because the next line dereferences the element that was looked up.
        ASSERT_NE(lido.Root()->Childrens().Find(u"b"_s), nullptr) << xml.toStdString();
        EXPECT_EQ(lido.Root()->Childrens().Find(u"b"_s)->Content(), texto) << xml.toStdString();
    }

    // A document already written as markup (an RPS read back) keeps a
    // tag-like word of its texts as text; an escaped whole still opens.
    for (const char16_t *info : {u"InfRps", u"InfDeclaracaoPrestacaoServico", u"InfNfse"}) {
        const QString tag = QString::fromUtf16(info);
        // Both %1 marks are filled by the single arg call, which keeps the opening and closing
        // tags equal. The text mixes an ampersand, quotes and "<anual>", so opening the escaped
        // word would add a stray element and change the content read below.
        const QString xml = u"<Rps><%1><Discriminacao>Suporte &amp; &quot;instala\u00e7\u00e3o&quot; &lt;anual&gt;"
                            u"</Discriminacao></%1></Rps>"_s.arg(tag);
        vx::dfe::TVIVoXmlDocument lido;
        lido.LoadFromXml(r.NormatizarXml(xml));
        const auto *dentro = lido.Root()->Childrens().Find(tag);
        ASSERT_NE(dentro, nullptr) << xml.toStdString();
        ASSERT_NE(dentro->Childrens().Find(u"Discriminacao"_s), nullptr);
        EXPECT_EQ(dentro->Childrens().Find(u"Discriminacao"_s)->Content(), u"Suporte & \"instala\u00e7\u00e3o\" <anual>"_s);
    }
    EXPECT_EQ(r.NormatizarXml(u"&lt;Rps&gt;&lt;InfRps&gt;1&lt;/InfRps&gt;&lt;/Rps&gt;"_s), u"<Rps><InfRps>1</InfRps></Rps>"_s);

    // The check accepts a namespace prefix and ignores letter case. The second sample closes with
    // a differently cased tag, which is not well-formed XML, so the answer cannot rest on a
    // successful parse. An RPS without InfNfse is refused.
    EXPECT_TRUE(r.VerificarSeXmlEhNFSe(u"<ns2:Nfse><ns2:InfNfse Id=\"1\"></ns2:InfNfse></ns2:Nfse>"_s));
    EXPECT_TRUE(r.VerificarSeXmlEhNFSe(u"<InfNfse></INFNFSE>"_s));
    EXPECT_FALSE(r.VerificarSeXmlEhNFSe(u"<Rps><InfDeclaracaoPrestacaoServico/></Rps>"_s));
    // The base class has no XML layout of its own, so reading through it must raise an error that
    // names the method. ADD_FAILURE records the miss without throwing, so the handler below does
    // not hide it.
    try {
        r.LerXml();
        ADD_FAILURE() << "a base leu um leiaute";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), u"TNFSeRClass.LerXml, não implementado"_s);
    }
}

TEST(LeitorNFSe, TheCityParamsTellWhetherThePlaceOfServiceIsPrinted)
{
    // The provider is built anew for both rows because the parameters enter through its
    // constructor. The answer is available right after the reader is constructed, before a
    // document is read, and printing is the default when the parameter is absent.
    for (const auto &[params, imprimir] : {std::pair{u""_s, true}, std::pair{u"NaoImprimirLocalPrestServ"_s, false}}) {
        ProvedorDeFormularios f(params);
        TNFSe n;
        TNFSeRClass r(f.p(), n);
        EXPECT_EQ(r.ImprimirLocalPrestServ(), imprimir) << params.toStdString();
    }
}

TEST(LeitorNFSe, ServiceDescriptionsComeFromTheBuiltInTableOrTheOverrideFile)
{
    ProvedorDeFormularios f;
    {
        TNFSe n;
        TNFSeRClass r(f.p(), n);
        EXPECT_EQ(r.ObterDescricaoServico(u"01.01"_s), QString()) << "nothing is loaded before CarregarIniParamsTab";
        r.CarregarIniParamsTab(true);
        EXPECT_EQ(r.ObterDescricaoServico(u"01.01"_s), u"Analise e desenvolvimento de sistemas."_s);
        // The lookup accepts the code without its point. A three-level code has an entry of its
        // own, which is why 01.01.01 below yields an accented text that differs from the one for
        // 01.01. An unknown code gives an empty string, not an error.
        EXPECT_EQ(r.ObterDescricaoServico(u"0102"_s), u"Programacao."_s);
        EXPECT_EQ(r.ObterDescricaoServico(u"01.01.01"_s), u"Análise e desenvolvimento de sistemas."_s);
        EXPECT_EQ(r.ObterDescricaoServico(u"98.98"_s), QString());
    }
    // The NBS lookup is a free function and needs neither a reader nor a loaded table. It too
    // answers an unknown code with an empty string.
    EXPECT_EQ(ObterDescricaoNBS(u"1.0101.11.00"_s),
              u"Serviços de construção de edificações residenciais de um e dois pavimentos"_s);
    EXPECT_EQ(ObterDescricaoNBS(u"9.9999.99.99"_s), QString());

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"servicos.ini"_s);
    // The byte E7 is "ç" in the Windows code page and is not valid UTF-8 at this place, so the
    // expected "medidaç" proves how the file was decoded.
    vx::test::writeFile(arquivo, QByteArray("[0101]\r\nDescricao=Sistemas sob medida\xE7\r\n"));
    // The blanks around the path are deliberate: a setting with stray spaces must still find the
    // file.
    f.p().ConfigGeral().IniTabServicos = u"  "_s + arquivo + u" "_s;
    TNFSe n;
    TNFSeRClass r(f.p(), n);
    r.CarregarIniParamsTab(true);
    EXPECT_EQ(r.ObterDescricaoServico(u"01.01"_s), u"Sistemas sob medidaç"_s);
    // The override file replaces the built-in table and is not merged with it. Code 0102 is known
    // to the built-in table but absent from the file, so its description is empty.
    EXPECT_EQ(r.ObterDescricaoServico(u"0102"_s), QString());
    // A path that leads to no file falls back to the built-in table without an error, which the
    // "Programacao." lookup below confirms.
    f.p().ConfigGeral().IniTabServicos = dir.filePath(u"nao-existe.ini"_s);
    TNFSe n2;
    TNFSeRClass r2(f.p(), n2);
    r2.CarregarIniParamsTab(true);
    EXPECT_EQ(r2.ObterDescricaoServico(u"0102"_s), u"Programacao."_s);

    // With the external table switched on, the line of "TabServicos.txt" in
    // the program's home describes the code, whatever the loaded table says.
    vx::test::ScopedHome home;
    vx::test::writeFile(QDir(home.path()).filePath(u"TabServicos.txt"_s),
                        QByteArray("01.02 Programa\xE7\xE3o sob encomenda\r\n"));
    // r2 loaded its table before this switch was set and does not load again, so the setting has
    // to be consulted at lookup time. The file then stands alone: 01.01 is in the loaded table but
    // missing from the file, and it comes back empty.
    f.p().ConfigGeral().TabServicosExt = true;
    EXPECT_EQ(r2.ObterDescricaoServico(u"01.02"_s), u"Programação sob encomenda"_s);
    EXPECT_EQ(r2.ObterDescricaoServico(u"01.01"_s), QString()) << "a code the file lacks";
    f.p().ConfigGeral().TabServicosExt = false;
}

TEST(LeitorNFSe, ItemListsInTheDiscriminacao)
{
    ProvedorDeFormularios f;
    // The tuple lists what a parsed item must hold; an empty list also expects that the detail
    // switch stays off. In "json", Horas has 50 x 2 = 100, a base of 0 is replaced by that total,
    // and 5 percent gives 5. Suporte keeps its stated ISS of 1, although 2 percent of 30.5 would
    // be 0.61. In "tabulada", 2 x 50.25 = 100.5 and 2 percent gives 2.01, while Visita keeps its
    // own base of 70.
    struct Caso
    {
        const char *nome;
        QString texto;
        bool detalhar;
        std::vector<std::tuple<QString, QString, const char16_t *, const char16_t *, const char16_t *>> itens;
        // descricao, item, total, base, iss
    } casos[] = {
        {"sem lista", u"Serviço de manutenção"_s, false, {}},
        {"so colchetes", u"Nota [referente a junho]"_s, false, {}},
        {"json",
         u"Itens: [{\"Descricao\":\"Horas\",\"ItemServico\":\"1.01\",\"ValorUnitario\":50,\"Quantidade\":2,"
         u"\"ValorBaseCalculo\":0,\"Aliquota\":5},{\"Descricao\":\"Suporte \\\"24h\\\"\",\"ValorServico\":30.5,"
         u"\"Aliquota\":2,\"ValorISS\":1}] fim"_s,
         true,
         {{u"Horas"_s, u"01.01"_s, u"100", u"100", u"5"}, {u"Suporte \"24h\""_s, u"14.01"_s, u"30.5", u"30.5", u"1"}}},
        {"tabulada",
         u"{[[Descricao=Horas][ItemServico=101][Quantidade=2][ValorUnitario=50.25][Aliquota=2]]"
         u"[[Descricao=Visita][Quantidade=1][ValorUnitario=80][ValorServico=80][ValorBaseCalculo=70][Aliquota=5]"
         u"[ValorISS=3,5]]}"_s,
         true,
         {{u"Horas"_s, u"01.01"_s, u"100.5", u"100.5", u"2.01"}, {u"Visita"_s, u"14.01"_s, u"80", u"70", u"3.5"}}},
    };
    for (const Caso &c : casos) {
        TNFSe n;
        // The note's own service code is the fallback for items that name none, so Suporte and
        // Visita end with 14.01. It is given without a point to show that it is normalised on the
        // way.
        n.Servico.ItemListaServico = u"1401"_s;
        TNFSeRClass r(f.p(), n);
        // The table must be loaded before the items are read, since the reader fills
        // xItemListaServico from it and the loop below expects that text to be non-empty.
        r.CarregarIniParamsTab(true);
        r.LerDiscriminacaoComItens(c.texto);
        EXPECT_EQ(r.DetalharServico(), c.detalhar) << c.nome;
        // Fatal on purpose: the loop indexes the expected list with the note's item count, so a
        // surplus item would read past its end.
        ASSERT_EQ(n.Servico.ItemServico.Count(), int(c.itens.size())) << c.nome;
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &it = n.Servico.ItemServico[i];
            const auto &[descricao, codigo, total, base, iss] = c.itens[std::size_t(i)];
            EXPECT_EQ(it.Descricao, descricao) << c.nome << " " << i;
            EXPECT_EQ(it.ItemListaServico, codigo) << c.nome << " " << i;
            EXPECT_EQ(it.ValorTotal, dec(total)) << c.nome << " " << i;
            EXPECT_EQ(it.BaseCalculo, dec(base)) << c.nome << " " << i;
            EXPECT_EQ(it.ValorBCINSS, dec(base)) << c.nome << " " << i;
            EXPECT_EQ(it.ValorISS, dec(iss)) << c.nome << " " << i;
            EXPECT_FALSE(it.xItemListaServico.isEmpty()) << c.nome << " " << i;
        }
    }
    // The switch belongs to the document read, not to the provider.
    EXPECT_FALSE(f.p().ConfigGeral().DetalharServico);

    TNFSe n;
    TNFSeRClass r(f.p(), n);
    // Brackets in ordinary prose, as in "so colchetes", are left alone, but text that looks like a
    // JSON list of items and cannot be parsed raises an exception instead of being treated as
    // plain description.
    EXPECT_THROW(r.LerDiscriminacaoComItens(u"[{\"Descricao\": }]"_s), EVIVoNFSeException);
}

TEST(LeitorNFSe, TheLinkComesFromTheNoteTheTextOrTheCityTemplate)
{
    ProvedorDeFormularios f;
    // The %NumeroNFSe% and %CodVerif% marks are filled from the note, so number 77 and code AB-1
    // give "n=77&c=AB-1" in the "modelo" row.
    f.p().ConfigWebServices.Producao.LinkURL = u"https://nfse.example.com/v?n=%NumeroNFSe%&c=%CodVerif%"_s;
    struct Caso
    {
        const char *nome;
        QString link, outras;
        QString esperado;
    } casos[] = {
        {"mantido", u"https://ja.example.com/1"_s, u"veja http://outro"_s, u"https://ja.example.com/1"_s},
        {"https com palavras", {}, u"Consulte em HTTPS://cidade.example.com/nota?x=1 ou ligue"_s,
         u"HTTPS://cidade.example.com/nota?x=1"_s},
        {"http antes de https", {}, u"https://b.example.com http://a.example.com"_s, u"http://a.example.com"_s},
        {"quebra de linha", {}, u"Link: http://a.example.com/n\r\nOutra linha"_s, u"http://a.example.com/n"_s},
        {"modelo", {}, u"sem endereco"_s, u"https://nfse.example.com/v?n=77&c=AB-1"_s},
    };
    for (const Caso &c : casos) {
        TNFSe n;
        n.Link = c.link;
        n.OutrasInformacoes = c.outras;
        n.Numero = u"77"_s;
        n.CodigoVerificacao = u"AB-1"_s;
        TNFSeRClass r(f.p(), n);
        r.LerCampoLink();
        EXPECT_EQ(n.Link, c.esperado) << c.nome;
    }
}

TEST(LeitorNFSe, LenientNumbersAndDatesOfTheIniForm)
{
    // Point and comma may trade roles: "1.234,56" and "1,234.56" both give 1234.56. Surrounding
    // blanks are ignored, and empty or non-numeric text counts as zero, so a caller cannot tell a
    // bad number from a real 0.
    const std::pair<const char16_t *, const char16_t *> numeros[] = {
        {u"1.234,56", u"1234.56"}, {u"1234.56", u"1234.56"}, {u"1,234.56", u"1234.56"}, {u" 12,5 ", u"12.5"},
        {u"", u"0"},               {u"abc", u"0"},          {u"-3", u"-3"},
    };
    for (const auto &[de, para] : numeros)
        EXPECT_EQ(TNFSeRClass::LerNumeroIni(QString::fromUtf16(de)), dec(para)) << QString::fromUtf16(de).toStdString();

    // Dates are day first, with slash, hyphen or point. The time keeps the clock reading as
    // written: 10:20:30-03:00 stays 10:20:30 with no shift to another zone. An impossible day such
    // as 31/02 is refused, not rolled over into March.
    struct Data
    {
        const char16_t *texto;
        QDateTime esperado;
    } datas[] = {
        {u"05/03/2025", QDateTime(QDate(2025, 3, 5), QTime(0, 0))},
        {u"05-03-2025 10:20:00", QDateTime(QDate(2025, 3, 5), QTime(10, 20))},
        {u" 05.03.2025 10:20:30-03:00 ", QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30))},
        {u"05/03/2025 10:20Z", QDateTime(QDate(2025, 3, 5), QTime(10, 20))},
        {u"31/02/2025", QDateTime()},
        {u"amanhã", QDateTime()},
    };
    // The helper returns an optional. value_or turns "no date" into an invalid QDateTime, so the
    // rows that expect failure can be compared the same way as the others.
    for (const Data &d : datas)
        EXPECT_EQ(TNFSeRClass::LerDataIni(QString::fromUtf16(d.texto)).value_or(QDateTime()), d.esperado)
            << QString::fromUtf16(d.texto).toStdString();
}

TEST(LeitorNFSe, IniFormEdgeCases)
{
    ProvedorDeFormularios f;
    {
        const TNFSe n = f.ler(u"[IdentificacaoRps]\r\nDataEmissao=05/03/2025 10:20:00\r\nCompetencia=\r\n"
                              u"Numero=12\r\n"_s);
        EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2025, 3, 5), QTime(10, 20)));
        // The RPS date is absent from the text and follows the issue date. A blank Competencia
        // gives an invalid date, and a missing series becomes "0".
        EXPECT_EQ(n.DataEmissaoRps, n.DataEmissao);
        EXPECT_FALSE(n.Competencia.isValid());
        EXPECT_EQ(n.IdentificacaoRps.Numero, u"12"_s);
        EXPECT_EQ(n.IdentificacaoRps.Serie, u"0"_s);
        EXPECT_EQ(n.verAplic, u"VIVoNFSeX-1.00"_s);
    }
    {
        // Numbered sections are read upwards until the first missing number: Itens001 counts even
        // with a blank description, and the gap at 002 keeps Itens003 out. A deduction with a
        // blank value adds no entry. The note total is not given and is derived as 100 - 10 = 90.
        const TNFSe n = f.ler(u"[Valores]\nValorServicos=100,00\nDescontoIncondicionado=10\n"
                              u"[Itens001]\nDescricao=\n[Itens003]\nDescricao=Nunca lido\n"
                              u"[Deducoes001]\nValorDeduzir=\n"_s);
        EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, dec(u"90"));
        EXPECT_EQ(n.Servico.ItemServico.Count(), 1);
        EXPECT_EQ(n.Servico.Deducao.Count(), 0);
    }
    {
        QString genericos;
        // Both %1 marks take the same number, so the text runs from [Genericos1] to [Genericos9],
        // the full range of a one-digit suffix.
        for (int i = 1; i <= 9; ++i)
            genericos += u"[Genericos%1]\nTitulo=T%1\n"_s.arg(i);
        EXPECT_EQ(f.ler(genericos).Genericos.Count(), 9);
    }
    {
        // Without a state of its own the provider is in the settings' state.
        const TNFSe n = f.ler(u"[Prestador]\nCNPJ=1\n"_s, u"PR"_s);
        // The state from the settings supplies the numeric code, 41 for PR, but is not written
        // into the address, which stays empty. A state in the document takes precedence and may be
        // in lower case: "rj" gives 33.
        EXPECT_EQ(n.Prestador.cUF, 41);
        EXPECT_EQ(n.Prestador.Endereco.UF, QString());
        EXPECT_EQ(f.ler(u"[Prestador]\nUF=rj\n"_s).Prestador.cUF, 33);
        // Two kinds of damage are repaired in one value: UTF-8 shown one byte per character
        // ("SÃ£o"), and bytes spelled as backslash escapes, where C3 A3 together form "ã".
        EXPECT_EQ(f.ler(u"[Prestador]\nBairro=SÃ£o Jo\\xC3\\xA3o\n"_s).Prestador.Endereco.Bairro, u"São João"_s);
    }
    {
        TNFSe n;
        // The shared setting starts as true so that the blank place of service in the text below
        // has something to override. Only then can the test tell the reader's own switch from the
        // provider's.
        f.p().ConfigGeral().ImprimirLocalPrestServ = true;
        TNFSeRClass r(f.p(), n);
        // A semicolon stands for a line break within one INI value and becomes CR LF in the note.
        // The doubled backslashes put the literal text \x41\x42 into the value, which the reader
        // decodes to "AB".
        r.Arquivo = u"[Servico]\nMunicipioPrestacaoServico=   \nDiscriminacao=Linha 1;Linha 2\nCodigoCnae=\\x41\\x42\n"
                    u"InfAdicional=Łódź €\n"_s;
        r.LerIni();
        EXPECT_FALSE(r.ImprimirLocalPrestServ());
        // The switch is this document's: the provider's shared one is untouched.
        EXPECT_TRUE(f.p().ConfigGeral().ImprimirLocalPrestServ);
        // No character is lost on the way in.
        EXPECT_EQ(n.Servico.InfAdicional, u"Łódź €"_s);
        EXPECT_EQ(n.Servico.Discriminacao, u"Linha 1\r\nLinha 2"_s);
        EXPECT_EQ(n.Servico.CodigoCnae, u"AB"_s);
    }
    {
        // "TipoXML=NFSE" goes to the NFS-e form, which the base does not read.
        const TNFSe n = f.ler(u"[IdentificacaoNFSe]\nTipoXML=NFSE\n[Tomador]\nRazaoSocial=X\n"_s);
        EXPECT_EQ(n.Tomador.RazaoSocial, QString());
        EXPECT_EQ(f.ler(u"[IdentificacaoNFSe]\nTipoXML=rps\n[Tomador]\nRazaoSocial=X\n"_s).Tomador.RazaoSocial,
                  QString());
    }
    // The Arquivo field takes either INI text or a path, and the message shows which one the
    // reader assumed. Markup and a run of 300 letters are refused as invalid INI text, whereas the
    // short "/nao/existe.ini" is treated as a file that was not found.
    const std::pair<QString, QString> recusas[] = {
        {u"<xml>nada</xml>"_s, u"String INI informada não é válida."_s},
        {QString(300, u'a'), u"String INI informada não é válida."_s},
        {u"/nao/existe.ini"_s, u"Arquivo: /nao/existe.ini não encontrado."_s},
    };
    for (const auto &[arquivo, mensagem] : recusas) {
        TNFSe n;
        TNFSeRClass r(f.p(), n);
        r.Arquivo = arquivo;
        try {
            r.LerIni();
            ADD_FAILURE() << arquivo.toStdString();
        } catch (const EVIVoNFSeException &e) {
            EXPECT_EQ(e.message(), mensagem);
        }
    }
}

TEST(LeitorNFSe, IbsCbsSectionsOfTheIniForm)
{
    ProvedorDeFormularios f;
    {
        // Without [IBSCBSDPS] the recipient section is ignored, so a lone [Destinatario] leaves
        // the group at its defaults.
        const TNFSe n = f.ler(u"[Destinatario]\nxNome=Sem grupo\n"_s);
        EXPECT_EQ(n.IBSCBS.dest.xNome, QString());
    }
    {
        // The optional sections differ in what makes them count. A reference is kept even when
        // refNFSe is blank, so two entries result. The document section here has no nDoc and is
        // skipped, although its other keys are filled. CSTReg=200 without a CST for the main tax
        // group leaves cstNenhum.
        const TNFSe n = f.ler(u"[IBSCBSDPS]\nfinNFSe=0\nindFinal=1\nindDest=0\ncIndOp=100301\n"
                              u"[gRefNFSe01]\nrefNFSe=\n[gRefNFSe02]\nrefNFSe=123\n"
                              u"[Documentos0001]\ntipoChaveDFe=1\ntpReeRepRes=01\n"
                              u"[gTribRegular]\nCSTReg=200\n"_s);
        ASSERT_EQ(n.IBSCBS.gRefNFSe.Count(), 2);
        EXPECT_EQ(n.IBSCBS.gRefNFSe[0].refNFSe, QString());
        EXPECT_EQ(n.IBSCBS.gRefNFSe[1].refNFSe, u"123"_s);
        EXPECT_EQ(n.IBSCBS.valores.gReeRepRes.documentos.Count(), 0);
        EXPECT_EQ(n.IBSCBS.valores.trib.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cstNenhum);
        EXPECT_EQ(n.IBSCBS.cIndOp, u"100301"_s);
    }
    // An enumerated key that is missing fails like an unknown value, and the message then ends
    // right after the colon. In the third row nDoc=1 makes the document section count, so its
    // missing tipoChaveDFe becomes an error, unlike in the block above.
    struct Erro
    {
        const char16_t *ini;
        const char16_t *mensagem;
    } erros[] = {
        {u"[IBSCBSDPS]\nfinNFSe=0\nindFinal=1\n", u"Valor string inválido para TindDest: "},
        {u"[IBSCBSDPS]\nfinNFSe=9\nindFinal=1\nindDest=0\n", u"Valor string inválido para TfinNFSe: 9"},
        {u"[IBSCBSDPS]\nfinNFSe=0\nindFinal=1\nindDest=0\n[Documentos0001]\nnDoc=1\ntpReeRepRes=01\n",
         u"Valor string inválido para TtipoChaveDFe: "},
    };
    for (const Erro &e : erros) {
        try {
            (void)f.ler(QString::fromUtf16(e.ini));
            ADD_FAILURE() << QString::fromUtf16(e.ini).toStdString();
        } catch (const vx::dfe::EVIVoException &x) {
            EXPECT_EQ(x.message(), QString::fromUtf16(e.mensagem));
        }
    }
}

TEST(LeitorNFSe, IbsCbsGroupsFromXml)
{
    ProvedorDeFormularios f;
    // The sample gives the two documents different shapes: one carries a national key, the other
    // an nDoc with a supplier. That way data leaking from one list entry to the next would show.
    // Both references sit inside a single gRefNFSe and must still give two entries.
    const QString xml = u"<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><IBSCBS><finNFSe>0</finNFSe>"
                        u"<indFinal>0</indFinal><cIndOp>100301</cIndOp><gRefNFSe><refNFSe>1</refNFSe>"
                        u"<refNFSe>2</refNFSe></gRefNFSe><indDest>1</indDest>"
                        u"<dest><NIF>X1</NIF><xNome>Fora</xNome><end><endExt><cPais>AR</cPais>"
                        u"<cEndPost>C1</cEndPost><xCidade>BA</xCidade><xEstProvReg>CABA</xEstProvReg></endExt>"
                        u"<xLgr>Av</xLgr><nro>1</nro><xBairro>M</xBairro></end></dest>"
                        u"<valores><gReeRepRes>"
                        u"<documentos><dFeNacional><tipoChaveDFe>2</tipoChaveDFe><chaveDFe>K</chaveDFe></dFeNacional>"
                        u"<dtEmiDoc>2026-01-10</dtEmiDoc><dtCompDoc>2026-01-11</dtCompDoc><tpReeRepRes>01</tpReeRepRes>"
                        u"<vlrReeRepRes>12.30</vlrReeRepRes></documentos>"
                        u"<documentos><docOutro><nDoc>R</nDoc><xDoc>Rec</xDoc></docOutro><fornec><CPF>52998224725</CPF>"
                        u"<xNome>F</xNome></fornec><dtEmiDoc>2026-02-01</dtEmiDoc><dtCompDoc>2026-02-02</dtCompDoc>"
                        u"<tpReeRepRes>99</tpReeRepRes><vlrReeRepRes>5.00</vlrReeRepRes></documentos></gReeRepRes>"
                        u"<trib><gIBSCBS><CST>200</CST><cClassTrib>200001</cClassTrib><gDif><pDifUF>1.50</pDifUF>"
                        u"<pDifMun>0</pDifMun><pDifCBS>2</pDifCBS></gDif></gIBSCBS></trib></valores></IBSCBS></DPS>"_s;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    TNFSe n;
    TNFSeRClass r(f.p(), n);
    TIBSCBSDPS g;
    // The root declares a default namespace, so the group is looked up without regard to namespace
    // before it is handed to the reader.
    r.LerXMLIBSCBSDPS(doc.Root()->Childrens().FindAnyNs(u"IBSCBS"_s), g);
    EXPECT_EQ(g.indFinal, TindFinal::ifNao);
    EXPECT_EQ(g.indDest, TindDest::idTomadorAdquirenteIguais);
    // tpEnteGov is absent from the sample and falls back to its "none" value, while an absent
    // indDest is an error, as the shorter document further down shows.
    EXPECT_EQ(g.tpEnteGov, TtpEnteGov::tcgNenhum);
    ASSERT_EQ(g.gRefNFSe.Count(), 2);
    EXPECT_EQ(g.dest.ender.endExt.cPais, SiglaISO2ToCodPaisBacen(u"AR"));
    // Guards the comparison above: if the country lookup failed on both sides, two zeros would
    // look like a match.
    EXPECT_NE(g.dest.ender.endExt.cPais, 0);
    ASSERT_EQ(g.valores.gReeRepRes.documentos.Count(), 2);
    const auto &d1 = g.valores.gReeRepRes.documentos[0], &d2 = g.valores.gReeRepRes.documentos[1];
    EXPECT_EQ(d1.dFeNacional.tipoChaveDFe, TtipoChaveDFe::tcNFe);
    EXPECT_EQ(d1.vlrReeRepRes, dec(u"12.3"));
    EXPECT_EQ(d1.dtCompDoc.date(), QDate(2026, 1, 11));
    EXPECT_EQ(d2.tpReeRepRes, TtpReeRepRes::trrr99);
    EXPECT_EQ(d2.fornec.CNPJCPF, u"52998224725"_s);
    EXPECT_EQ(d2.dtEmiDoc.date(), QDate(2026, 2, 1));
    EXPECT_EQ(g.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst200);
    EXPECT_EQ(g.valores.trib.gIBSCBS.gDif.pDifCBS, dec(u"2"));

    vx::dfe::TVIVoXmlDocument semDest;
    semDest.LoadFromXml(u"<IBSCBS><finNFSe>0</finNFSe><indFinal>1</indFinal></IBSCBS>"_s);
    TIBSCBSDPS h;
    try {
        r.LerXMLIBSCBSDPS(semDest.Root(), h);
        ADD_FAILURE() << "indDest ausente";
    } catch (const vx::dfe::EVIVoException &e) {
        EXPECT_EQ(e.message(), u"Valor string inválido para TindDest: "_s);
    }
    TIBSCBSDPS nada;
    // A missing group arrives as a null node. The reader must accept it and leave the target at
    // its defaults, so callers can pass the result of a lookup directly.
    r.LerXMLIBSCBSDPS(nullptr, nada);
    EXPECT_EQ(nada, TIBSCBSDPS());
}

TEST(LeitorNFSe, IbsCbsTotalsOfAnIssuedNoteRoundTripThroughTheIniForm)
{
    ProvedorDeFormularios f;
    TIBSCBSNfse g;
    // Values are set at different depths of the structure, since a section or key that writer and
    // reader name differently would come back as a default and fail the final comparison.
    g.cLocalidadeIncid = 3550308;
    g.xLocalidadeIncid = u"São Paulo"_s;
    g.pRedutor = dec(u"0.5");
    g.valores.vBC = dec(u"100");
    g.valores.uf.pIBSUF = dec(u"0.1");
    g.valores.fed.pAliqEfetCBS = dec(u"0.9");
    g.totCIBS.vTotNF = dec(u"101.5");
    g.totCIBS.gTribRegular.vTribRegCBS = dec(u"0.45");
    g.totCIBS.gTribCompraGov.pCBS = dec(u"0.9");
    g.totCIBS.gIBS.vIBSTot = dec(u"0.1");
    g.totCIBS.gIBS.gIBSMunTot.vIBSMun = dec(u"0.02");
    g.totCIBS.gCBS.gCBSCredPres.vCredPresCBS = dec(u"0.01");
    g.totCIBS.gCBS.vCBS = dec(u"0.9");
    TNFSe n;
    TNFSeWClass w(f.p(), n);
    vx::IniFile ini;
    w.GerarINIIBSCBSNFSe(ini, g);
    const QString texto = TNFSeWClass::TextoDoIni(ini);
    // Fixes the written form: section order, CR LF line ends and a decimal comma, so 0.5 is
    // written as "0,5". The reader must accept that comma for the round trip to hold.
    EXPECT_TRUE(texto.startsWith(u"[IBSCBSNFSE]\r\ncLocalidadeIncid=3550308\r\nxLocalidadeIncid=São Paulo\r\n"
                                 u"pRedutor=0,5\r\n[IBSCBSValoresNFSE]\r\n"_s))
        << texto.toStdString();
    TNFSeRClass r(f.p(), n);
    TIBSCBSNfse lido;
    r.LerINIIBSCBSNfse(vx::IniFile::fromText(texto), lido);
    // Compares the whole structure, so fields left unset above must also come back as defaults,
    // not merely the ones given a value.
    EXPECT_EQ(lido, g);

    // The groups of the totals come only with the note's total.
    TIBSCBSNfse semTotal;
    r.LerINIIBSCBSNfse(vx::IniFile::fromText(u"[IBSCBSNFSE]\ncLocalidadeIncid=1\n[IBSCBSValoresNFSE]\nvBC=5\n"
                                               u"[TotgIBS]\nvIBSTot=9\n"_s),
                       semTotal);
    EXPECT_EQ(semTotal.valores.vBC, dec(u"5"));
    EXPECT_EQ(semTotal.totCIBS.gIBS.vIBSTot, Decimal());
    // The totals in turn depend on the main section: [TotCIBS] without [IBSCBSNFSE] is ignored,
    // even though vTotNF is present.
    TIBSCBSNfse semGrupo;
    r.LerINIIBSCBSNfse(vx::IniFile::fromText(u"[TotCIBS]\nvTotNF=9\n"_s), semGrupo);
    EXPECT_EQ(semGrupo, TIBSCBSNfse());
}

TEST(LeitorNFSe, IbsCbsGroupOfAnIssuedNoteFromXml)
{
    ProvedorDeFormularios f;
    vx::dfe::TVIVoXmlDocument doc;
    // The figures agree with one another: 0.10 for the state plus 0.02 for the city is the IBS of
    // 0.12, and 100.00 + 0.12 + 0.90 gives the note total of 101.02. Keep that when changing the
    // sample.
    doc.LoadFromXml(u"<infNFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><IBSCBS>"
                    u"<cLocalidadeIncid>3550308</cLocalidadeIncid><xLocalidadeIncid>São Paulo</xLocalidadeIncid>"
                    u"<pRedutor>0.50</pRedutor><valores><vBC>100.00</vBC><vCalcReeRepRes>1.00</vCalcReeRepRes>"
                    u"<uf><pIBSUF>0.10</pIBSUF><pRedAliqUF>0</pRedAliqUF><pAliqEfetUF>0.10</pAliqEfetUF></uf>"
                    u"<mun><pIBSMun>0.02</pIBSMun><pRedAliqMun>0</pRedAliqMun><pAliqEfetMun>0.02</pAliqEfetMun></mun>"
                    u"<fed><pCBS>0.90</pCBS><pRedAliqCBS>0</pRedAliqCBS><pAliqEfetCBS>0.90</pAliqEfetCBS></fed></valores>"
                    u"<totCIBS><vTotNF>101.02</vTotNF><gIBS><vIBSTot>0.12</vIBSTot>"
                    u"<gIBSUFTot><vDifUF>0</vDifUF><vIBSUF>0.10</vIBSUF></gIBSUFTot>"
                    u"<gIBSMunTot><vDifMun>0</vDifMun><vIBSMun>0.02</vIBSMun></gIBSMunTot></gIBS>"
                    u"<gCBS><gCBSCredPres><pCredPresCBS>1.5</pCredPresCBS><vCredPresCBS>0.01</vCredPresCBS>"
                    u"</gCBSCredPres><vDifCBS>0</vDifCBS><vCBS>0.90</vCBS></gCBS></totCIBS></IBSCBS></infNFSe>"_s);
    TNFSe n;
    TNFSeRClass r(f.p(), n);
    TIBSCBSNfse g;
    r.LerXMLIBSCBSNfse(doc.Root()->Childrens().FindAnyNs(u"IBSCBS"_s), g);
    EXPECT_EQ(g.cLocalidadeIncid, 3550308);
    EXPECT_EQ(g.xLocalidadeIncid, u"São Paulo"_s);
    EXPECT_EQ(g.pRedutor, dec(u"0.5"));
    EXPECT_EQ(g.valores.vCalcReeRepRes, dec(u"1"));
    EXPECT_EQ(g.valores.mun.pAliqEfetMun, dec(u"0.02"));
    EXPECT_EQ(g.valores.fed.pCBS, dec(u"0.9"));
    EXPECT_EQ(g.totCIBS.vTotNF, dec(u"101.02"));
    EXPECT_EQ(g.totCIBS.gIBS.gIBSUFTot.vIBSUF, dec(u"0.1"));
    EXPECT_EQ(g.totCIBS.gIBS.gIBSMunTot.vIBSMun, dec(u"0.02"));
    EXPECT_EQ(g.totCIBS.gCBS.gCBSCredPres.pCredPresCBS, dec(u"1.5"));
    EXPECT_EQ(g.totCIBS.gCBS.vCBS, dec(u"0.9"));
    // The government purchase group is absent from the XML, and it must equal a freshly built one.
    EXPECT_EQ(g.totCIBS.gTribCompraGov, TgTribCompraGov());
}

TEST(LeitorNFSe, AnIniFileIsReadInTheWindowsCodePage)
{
    ProvedorDeFormularios f;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"nota.ini"_s);
    // The accented letters are single bytes of the Windows code page, E3 for "ã" and E7 for "ç";
    // read as UTF-8 they would be invalid. The date 01/12/2026 is ambiguous by design: day first
    // gives 1 December, month first would give 12 January.
    vx::test::writeFile(arquivo, QByteArray("[Tomador]\r\nRazaoSocial=Jo\xE3o Concei\xE7\xE3o\r\n"
                                            "[IdentificacaoRps]\r\nCompetencia=01/12/2026\r\n"));
    // The same call that takes INI text elsewhere receives a path here, so the file is opened and
    // decoded by the reader itself.
    const TNFSe n = f.ler(arquivo);
    EXPECT_EQ(n.Tomador.RazaoSocial, u"João Conceição"_s);
    EXPECT_EQ(n.Competencia, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
}
