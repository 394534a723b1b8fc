/*
 * Pins down the text helpers of the NFS-e code: the document key, the reading of one XML element,
 * the lookup of a service description in a text file, and the handling of line breaks written as
 * character references. The helpers are free functions that share no state, so the tests are
 * independent and mostly run through tables of input and expected output. Only the service table
 * needs a file, which is written to a temporary directory.
 */
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/QuebraPorReferencia.h"

#include "core/util/TextFile.h"
#include "tests/support/TestEnv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

TEST(UtilitariosNFSe, KeyOfTheDocument)
{
    // The key is the state 35, year and month 2403, the 14-digit CNPJ, the model 56 and the number
    // padded to 15 digits, 000000000000123: 2 + 4 + 14 + 2 + 15 = 37.
    const QString chave =
        MontarChaveNFSe(35, u"11222333000181"_s, 56, QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 123);
    EXPECT_EQ(chave, u"352403112223330001815600000000000012"_s + u"3"_s);
    EXPECT_EQ(chave.size(), 37);
    // An 11-digit CPF is not padded to the width of a CNPJ, so the key is three characters
    // shorter: 37 - 3 = 34.
    EXPECT_EQ(MontarChaveNFSe(35, u"52998224725"_s, 56, QDateTime(QDate(2024, 3, 15), QTime()), 1).size(), 34);
    // A number wider than its field keeps its leftmost digits.
    EXPECT_EQ(MontarChaveNFSe(350, u"X"_s, 560, QDateTime(QDate(2024, 3, 15), QTime()), 1).left(2), u"35"_s);
}

TEST(UtilitariosNFSe, ElementContentByWholeName)
{
    // comTags selects between the inner text and the whole element, whose tags keep the prefix
    // they had in the source.
    struct Caso
    {
        const char *caso;
        const char16_t *xml;
        const char16_t *tag;
        bool comTags;
        const char16_t *esperado;
    } casos[] = {
        {"prefixed", u"<ns2:Lista><ns2:Numero>10</ns2:Numero></ns2:Lista>", u"Numero", false, u"10"},
        {"whole_element", u"<Erro><CodigoErro>E1</CodigoErro></Erro>", u"CodigoErro", true,
         u"<CodigoErro>E1</CodigoErro>"},
        {"longer_name_is_another_element", u"<NumeroLote>5</NumeroLote><Numero>7</Numero>", u"Numero", false, u"7"},
        {"attributes", u"<Numero a=\"1\">8</Numero>", u"Numero", false, u"8"},
        {"absent", u"<a>1</a>", u"Numero", false, u""},
        {"unclosed", u"<Numero>9", u"Numero", false, u""},
        {"unclosed_with_tags", u"<Numero>9", u"Numero", true, u""},
        {"empty_element", u"<x><Numero/></x>", u"Numero", false, u""},
        {"prefixed_with_tags", u"<p:h1>T</p:h1>", u"h1", true, u"<p:h1>T</p:h1>"},
    };
    // Absent, unclosed and empty elements all give an empty string, so a caller cannot tell them
    // apart by the result.
    for (const Caso &c : casos)
        EXPECT_EQ(ExtrairConteudoTag(QString::fromUtf16(c.xml), QString::fromUtf16(c.tag), c.comTags),
                  QString::fromUtf16(c.esperado))
            << c.caso;
}

TEST(UtilitariosNFSe, ServiceTableMatchesTheCodeField)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(u"TabServicos.txt"_s);
    EXPECT_TRUE(ObterDescricaoServicoTabServicos(u"101"_s, arquivo).isEmpty()); // no file
    // Three ways to part code from description: a blank, a semicolon and a spaced dash. The bare
    // 101 stands before the described one, so the search has to go on past a line without text.
    const QString texto = u"1401 Lubrificação de veículos\r\n"
                          u"101\r\n"
                          u"101 Análise e desenvolvimento de sistemas\r\n"
                          u"7.02;Execução de obras\r\n"
                          u"14.01 - Conserto\r\n"_s;
    // Written in windows-1252, so the accented descriptions match only if the reader decodes that
    // encoding.
    vx::test::writeFile(arquivo, vx::TextFile::encode(texto, "windows-1252"));
    // A code matches as written before it matches by digits. 14.01 and 1401 have the same digits
    // and the 1401 line comes first, yet 14.01 gives Conserto; 702 has no line of its own and
    // falls back to 7.02.
    struct Caso
    {
        const char16_t *codigo;
        const char16_t *esperado;
    } casos[] = {
        {u"101", u"Análise e desenvolvimento de sistemas"}, // not the longer 1401, not the bare line
        {u"1401", u"Lubrificação de veículos"},
        {u"7.02", u"Execução de obras"},
        {u"702", u"Execução de obras"}, // the digits the readers pass
        {u"14.01", u"Conserto"},
        {u"40", u""},
        {u"", u""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ObterDescricaoServicoTabServicos(QString::fromUtf16(c.codigo), arquivo),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.codigo).toStdString();
}

TEST(QuebraPorReferencia, MarkersOfReferencesAndTheTextsThatCarryThem)
{
    // True takes a marker made up entirely of complete references to CR or LF, decimal or
    // hexadecimal in either case. One extra character, a missing final semicolon or an empty
    // marker makes it false.
    struct Marcador
    {
        QString marcador;
        bool porReferencia;
    } marcadores[] = {
        {u"&#xD;&#xA;"_s, true}, {u"&#10;"_s, true},   {u"&#xd;"_s, true},  {u";"_s, false},
        {u"\\s\\n"_s, false},    {u"<br >"_s, false},  {u"&#xD;x"_s, false}, {u"&amp;"_s, false},
        {QString(), false},      {u"&#xD;&#xA"_s, false},
    };
    for (const Marcador &k : marcadores)
        EXPECT_EQ(MarcadorPorReferencia(k.marcador), k.porReferencia) << k.marcador.toStdString();

    // Raw breaks and decimal references inside element text both come out as uppercase hexadecimal
    // ones, so &#10; becomes &#xA;. The same &#10; in an attribute is left alone.
    struct Texto
    {
        QString xml, esperado;
    } textos[] = {
        // What the serializer writes for CR LF inside a text.
        {u"<a><b>x&#13;\ny</b></a>"_s, u"<a><b>x&#xD;&#xA;y</b></a>"_s},
        {u"<a><b>x\r\ny</b><c>z&#10;w</c></a>"_s, u"<a><b>x&#xD;&#xA;y</b><c>z&#xA;w</c></a>"_s},
        // Whitespace between elements, markup and attributes stay.
        {u"<?xml version=\"1.0\"?>\n<a>\n  <b c=\"1&#10;2\">t</b>\n</a>"_s,
         u"<?xml version=\"1.0\"?>\n<a>\n  <b c=\"1&#10;2\">t</b>\n</a>"_s},
        {u"<a>sem quebra &amp; nada</a>"_s, u"<a>sem quebra &amp; nada</a>"_s},
    };
    for (const Texto &k : textos)
        EXPECT_EQ(QuebrasComoReferencias(k.xml), k.esperado) << k.xml.toStdString();

    // The marker's ampersands were escaped as ordinary text, and only that escaped marker is
    // turned back into references. The other &amp; has to stay, or the XML would no longer be well
    // formed.
    EXPECT_EQ(MarcadorComoReferencias(u"<a>x&amp;#xD;&amp;#xA;y &amp; z</a>"_s, u"&#xD;&#xA;"_s),
              u"<a>x&#xD;&#xA;y &amp; z</a>"_s);
}
