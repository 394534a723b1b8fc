/*
 * Pins down how typed values become XML text, through two writers: one that builds nodes, reached
 * through the small subclass below, and TGerador, which appends to a string. Both take a field
 * type, an identifier, a tag, a size range, an occurrence and a value, and both collect alerts
 * instead of stopping when a value breaks the rules. The remaining tests fix the rounding of the
 * decimal type and the reading back of a reply with TLeitor.
 */
#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/dfe/xml/Leitor.h"
#include "fiscal/dfe/xml/XmlWriter.h"

#include <gtest/gtest.h>

using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {

// Implements GerarXml with a fixed success, because these tests call the field methods directly
// and never generate a whole document.
class Writer : public TVIVoXmlWriter
{
public:
    bool GerarXml() override { return true; }
    // Writes one field with a fixed identifier, tag and description. A null node comes back as
    // "(nada)", which keeps a field left out apart from one written empty as <v/>.
    QString field(TVIVoTipoCampo t, int min, int max, int occ, const QVariant &v)
    {
        auto n = GerarCampo(t, u"X01"_s, u"v"_s, min, max, occ, v, u"Valor"_s);
        return n ? n->OuterXml() : u"(nada)"_s;
    }
};

struct FormatCase
{
    const char *rule;
    TVIVoTipoCampo type;
    // The smallest and largest size, then the occurrence: 0 leaves an empty or zero value out, 1
    // writes it anyway, and -1 leaves the field out even with a value.
    int min, max, occ;
    QVariant value;
    const char16_t *expected;
};

} // namespace

TEST(FieldWriter, FormatsByType)
{
    using T = TVIVoTipoCampo;
    // Rounding must start from the decimal text of a double, not from its binary value: 2.675 is
    // stored slightly below 2.675, so rounding the binary value would give 2.67 where 2.68 is
    // expected. An optional amount is judged after rounding: 0.004 becomes 0.00 and is left out,
    // while 0.005 becomes 0.01 and is written. The currency value holds raw units of four places,
    // so 12345 is 1.2345 and is written as 1.23. The day 1899-12-30 counts as no date, even with a
    // time of 10:00.
    const FormatCase cases[] = {
        {"0.125 half away", T::tcDe2, 1, 15, 1, 0.125, u"<v>0.13</v>"},
        {"2.675 from exact decimal", T::tcDe2, 1, 15, 1, 2.675, u"<v>2.68</v>"},
        {"1.005 from exact decimal", T::tcDe2, 1, 15, 1, 1.005, u"<v>1.01</v>"},
        {"-0.125 away from zero", T::tcDe2, 1, 15, 1, -0.125, u"<v>-0.13</v>"},
        {"text value", T::tcDe4, 1, 15, 1, u"3.14159"_s, u"<v>3.1416</v>"},
        {"exact decimal 10 places", T::tcDe10, 1, 21, 1, QVariant::fromValue(*Decimal::parse(u"1.23456789015")),
         u"<v>1.2345678902</v>"},
        {"currency", T::tcDe2, 1, 15, 1, QVariant::fromValue(vx::Currency::fromRaw(12345)), u"<v>1.23</v>"},
        {"optional zero not written", T::tcDe2, 1, 15, 0, 0.0, u"(nada)"},
        {"required zero written", T::tcDe2, 1, 15, 1, 0.0, u"<v>0.00</v>"},
        {"optional amount that rounds to zero not written", T::tcDe2, 1, 15, 0, 0.004, u"(nada)"},
        {"optional amount that rounds to a cent written", T::tcDe2, 1, 15, 0, 0.005, u"<v>0.01</v>"},
        {"required amount that rounds to zero written as zero", T::tcDe2, 1, 15, 1, 0.004, u"<v>0.00</v>"},
        {"optional rate below its last place not written", T::tcDe4, 1, 15, 0, u"0.00004"_s, u"(nada)"},
        {"cNF zero-filled", T::tcInt, 8, 8, 1, 123, u"<v>00000123</v>"},
        {"not a number int", T::tcInt, 1, 9, 1, u"abc"_s, u"<v>0</v>"},
        {"date", T::tcDat, 10, 10, 1, QDate(2024, 2, 9), u"<v>2024-02-09</v>"},
        {"zero date counts as empty", T::tcDatHor, 0, 19, 0, QDateTime(QDate(1899, 12, 30), QTime(10, 0)), u"(nada)"},
        {"bool", T::tcBool, 4, 5, 1, true, u"<v>true</v>"},
        {"esp keeps text", T::tcEsp, 0, 14, 1, u"11.222"_s, u"<v>11.222</v>"},
        {"string trimmed", T::tcStr, 1, 60, 1, u"  a  b "_s, u"<v>a b</v>"},
        {"optional empty", T::tcStr, 1, 60, 0, u""_s, u"(nada)"},
        {"required empty", T::tcStr, 1, 60, 1, u""_s, u"<v/>"},
        {"negative occurrence", T::tcStr, 1, 60, -1, u"x"_s, u"(nada)"},
    };
    for (const FormatCase &c : cases) {
        // A new writer for each case, so neither nodes nor alerts pile up between them.
        Writer w;
        w.Document().SaveOptions = TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags;
        EXPECT_EQ(w.field(c.type, c.min, c.max, c.occ, c.value), QString::fromUtf16(c.expected)) << c.rule;
    }
}

TEST(FieldWriter, AlertsWithTheirExactTexts)
{
    Writer w;
    // A required field with a null value: the alert is raised and its text is built from the tag,
    // the identifier and the description.
    w.GerarCampo(TVIVoTipoCampo::tcStr, u"B04"_s, u"natOp"_s, 1, 60, 1, QString(),
                 u"Descrição da Natureza da Operação"_s);
    ASSERT_EQ(w.ListaDeAlertas().size(), 1);
    EXPECT_EQ(w.ListaDeAlertas().at(0),
              u"TAG:natOp ID:B04/natOp(Descrição da Natureza da Operação) - Nenhum valor informado."_s)
        << "a writer that names no group gives the field's tag as the level";
    EXPECT_EQ(w.Alertas().at(0).Mensagem, u"Nenhum valor informado");

    Writer a;
    // One character under a minimum of 2 raises no alert in this writer, but three characters
    // under a minimum of 5 do. TGerador, further down, alerts in the first situation as well.
    a.GerarCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"t"_s, 2, 60, 1, u"a"_s);
    EXPECT_TRUE(a.ListaDeAlertas().isEmpty());
    a.GerarCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"t"_s, 5, 60, 1, u"abc"_s);
    EXPECT_TRUE(a.ListaDeAlertas().at(0).endsWith(u"Tamanho menor que o mínimo permitido [abc]."));
    Writer b;
    // The field is written although it is too long. The node holds the formatted text 1234.50,
    // while the alert quotes the value as it was given, 1234.5.
    auto n = b.GerarCampo(TVIVoTipoCampo::tcDe2, u"X"_s, u"t"_s, 1, 4, 1, 1234.5);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Content(), u"1234.50");
    EXPECT_TRUE(b.ListaDeAlertas().at(0).endsWith(u"Tamanho maior que o máximo permitido [1234.5]."));
    Writer c;
    // The hyphen is what makes the content invalid for this type.
    c.GerarCampo(TVIVoTipoCampo::tcEsp, u"X"_s, u"t"_s, 0, 14, 1, u"11-2"_s);
    EXPECT_TRUE(c.ListaDeAlertas().at(0).contains(u"Conteúdo inválido"));
}

TEST(FieldWriter, OptionsAndTextTreatment)
{
    Writer w;
    // Only decimals that are all zero are dropped: 15 gives "15", but 15.5 keeps both places and
    // gives "15.50".
    w.Opcoes().SuprimirDecimais = true;
    EXPECT_EQ(w.GerarCampo(TVIVoTipoCampo::tcDe2, u"X"_s, u"t"_s, 1, 15, 1, 15)->Content(), u"15");
    EXPECT_EQ(w.GerarCampo(TVIVoTipoCampo::tcDe2, u"X"_s, u"t"_s, 1, 15, 1, 15.5)->Content(), u"15.50");
    Writer comma;
    comma.Opcoes().DecimalChar = u',';
    EXPECT_EQ(comma.GerarCampo(TVIVoTipoCampo::tcDe3, u"X"_s, u"t"_s, 1, 15, 1, 2.5)->Content(), u"2,500");
    Writer validate;
    // With validation only, no node comes back for the missing value, but the alert is still
    // recorded.
    validate.Opcoes().SomenteValidar = true;
    EXPECT_EQ(validate.GerarCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"t"_s, 1, 60, 1, QString()), nullptr);
    EXPECT_EQ(validate.ListaDeAlertas().size(), 1);
    // The accents go, the two blanks become one, and the CR LF pair becomes a single separator and
    // not two.
    EXPECT_EQ(TratarTextoXml(true, u"Ação  e\r\nfim"_s, true, true, u";"_s), u"Acao e;fim");
}

TEST(FieldWriter, CnpjCpf)
{
    Writer w;
    // The punctuation is removed before the digits are counted; eleven digits choose the CPF tag.
    auto cpf = w.GerarCNPJCPF(u"C02"_s, u"C02a"_s, u"529.982.247-25"_s);
    EXPECT_EQ(cpf->OuterXml(), u"<CPF>52998224725</CPF>");
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty());
    Writer bad;
    // Thirteen digits fit neither document. The field still goes out under the CNPJ tag, and an
    // alert names both kinds.
    auto cnpj = bad.GerarCNPJCPF(u"C02"_s, u"C02a"_s, u"1122233300018"_s, true, false);
    EXPECT_EQ(cnpj->Name(), u"CNPJ");
    EXPECT_TRUE(bad.ListaDeAlertas().join(u"|").contains(u"CNPJ-CPF"));
    Writer none;
    // An empty value gives no node when the fourth argument is false.
    EXPECT_EQ(none.GerarCNPJCPF(u"C02"_s, u"C02a"_s, QString(), false), nullptr);
}

TEST(Gerador, TextWriterRules)
{
    TGerador g;
    // The prefix goes on opening, closing and empty tags alike, though callers name the tags
    // without it.
    g.Prefixo = u"ns2:"_s;
    g.wGrupo(u"infEvento"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"HP08"_s, u"tpAmb"_s, 1, 1, 1, u"2"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"vazio"_s, 0, 1, 1, QString());
    g.wCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"texto"_s, 0, 60, 1, u"A & B's\nC"_s);
    // A leading slash closes the group. The text field above shows the treatment of special
    // characters: & and the apostrophe are escaped, and the line break is dropped.
    g.wGrupo(u"/infEvento"_s);
    EXPECT_EQ(g.ArquivoFormatoXML, u"<ns2:infEvento><ns2:tpAmb>2</ns2:tpAmb><ns2:vazio/>"
                                   "<ns2:texto>A &amp; B&#39;sC</ns2:texto></ns2:infEvento>"_s);
    TGerador nested;
    nested.wGrupo(u"evento"_s);
    nested.wGrupo(u"infEvento"_s);
    nested.wCampo(TVIVoTipoCampo::tcStr, u"HP10"_s, u"x"_s, 2, 5, 1, u"a"_s);
    ASSERT_EQ(nested.ListaDeAlertas.size(), 1);
    // The alert begins with the path of the groups still open, outermost first.
    EXPECT_TRUE(nested.ListaDeAlertas.at(0).startsWith(u"TAG:<evento><infEvento> ID:HP10"));
}

// The text of an exact decimal at the places asked for: rounded half away
// from zero, zeros filled in front of the point, the sign kept, values past
// 64 bits of raw units written as exactly as the small ones.
TEST(Decimal, TextoComAsCasasPedidas)
{
    struct Caso
    {
        const char16_t *valor;
        int casas;
        const char16_t *texto;
    };
    // The places asked for are held between 0 and 10: 12 gives ten decimals and -1 gives none. A
    // carry may lengthen the whole part, as when 999.995 becomes 1000.00. A negative value that
    // rounds to zero loses its sign, so -0.004 gives 0.00.
    const Caso casos[] = {
        {u"0", 0, u"0"},
        {u"0", 2, u"0.00"},
        {u"0", 10, u"0.0000000000"},
        {u"7.49", 10, u"7.4900000000"},
        {u"7.49", 4, u"7.4900"},
        {u"0.05", 2, u"0.05"},
        {u"0.005", 2, u"0.01"},
        {u"-0.005", 2, u"-0.01"},
        {u"-0.004", 2, u"0.00"},
        {u"2.675", 2, u"2.68"},
        {u"-1234.5", 2, u"-1234.50"},
        {u"999.995", 2, u"1000.00"},
        {u"19.9", 0, u"20"},
        {u"-0.5", 0, u"-1"},
        {u"123456789012345.6789012345", 10, u"123456789012345.6789012345"},
        {u"-123456789012345678.1", 1, u"-123456789012345678.1"},
        {u"98765432109876543210.5", 0, u"98765432109876543211"},
        {u"1.25", 12, u"1.2500000000"},
        {u"1.25", -1, u"1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.valor).toStdString() + " / " + std::to_string(c.casas));
        const auto d = Decimal::parse(QStringView(c.valor));
        // Stops here if the text was not parsed, since the next step reads through the optional.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toString(c.casas), QString::fromUtf16(c.texto));
    }
}

// The text writer's layout choices and the text reader's stack of groups.
TEST(Gerador, EmptyTagsIndentationAndTheGroupStack)
{
    TGerador curto;
    curto.wCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"vazio"_s, 0, 1, 1, QString());
    EXPECT_EQ(curto.ArquivoFormatoXML, u"<vazio/>");
    TGerador longo;
    // The option only changes the form of an empty tag; the field is written either way.
    longo.Opcoes.TagVaziaNoFormatoResumido = false;
    longo.wCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"vazio"_s, 0, 1, 1, QString());
    EXPECT_EQ(longo.ArquivoFormatoXML, u"<vazio></vazio>");

    TGerador identado;
    identado.Opcoes.IdentarXML = true;
    identado.wGrupo(u"infEvento"_s);
    identado.wCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"tpAmb"_s, 1, 1, 1, u"2"_s);
    identado.wGrupo(u"/infEvento"_s);
    const QStringList linhas = identado.ArquivoFormatoXML.split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3) << identado.ArquivoFormatoXML.toStdString();
    // Counts the blanks in front of a line as the length lost by trimming, which holds as long as
    // nothing trails the line.
    const auto recuo = [](const QString &l) { return l.size() - l.trimmed().size(); };
    // Each level goes three characters deeper, and the closing tag returns to the column of its
    // opening tag.
    EXPECT_EQ(recuo(linhas[1]), recuo(linhas[0]) + 3);
    EXPECT_EQ(recuo(linhas[2]), recuo(linhas[0]));
    EXPECT_EQ(linhas[2].trimmed(), u"</infEvento>");

    TGerador curtoDemais;
    curtoDemais.wCampo(TVIVoTipoCampo::tcStr, u"X"_s, u"x"_s, 2, 5, 1, u"a"_s);
    ASSERT_EQ(curtoDemais.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(curtoDemais.ListaDeAlertas.at(0).contains(u"Tamanho menor que o mínimo permitido"));

    TLeitor l;
    l.Arquivo = u"<ret><cStat>100</cStat><dhRecbto>2024-05-10T14:32:05-03:00</dhRecbto></ret>"_s;
    // Called with no group saved, which must fall back to the whole reply and not to an empty one.
    l.GroupRestore();
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcInt, u"cStat"_s).toInt(), 100) << "an empty stack gives the whole reply";
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcDatHor, u"dhRecbto"_s).toDateTime().time(), QTime(14, 32, 5))
        << "the local time as written";
}
