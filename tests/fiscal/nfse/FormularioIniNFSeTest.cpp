/*
 * Checks the INI form of an NFS-e invoice in both directions, from the model to text and from text
 * back to the model, through the ini and ler helpers of the fixture. The parameterised test
 * compares case folders with golden files, while the plain tests build an invoice in code and look
 * at a rule on sections, limits, line breaks or countries. Fragments are often matched with their
 * CRLF, so that a key is found as a whole line. Each test makes its own provider, so a setting
 * changed in one does not reach another.
 */
#include "tests/fiscal/nfse/FormularioNFSeFixture.h"

#include "tests/fiscal/nfse/NFSeFixtures.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::ProvedorDeFormularios;

namespace {

// The macro must expand to a string literal, because QStringLiteral accepts nothing else.
const QString kDados = QStringLiteral(VX_NFSE_TEST_DATA);

} // namespace

// Each case: its invoice as INI (entrada.ini) is read, written as the form
// (esperado.ini), read back and written again byte for byte; the IBS/CBS
// group of the DPS is the case's esperado.xml.
class FormularioIniNFSe : public ::testing::TestWithParam<QString>
{
};

TEST_P(FormularioIniNFSe, WriteReadWriteIsByteEqual)
{
    const QString caso = GetParam();
    const QString pasta = kDados + u'/' + caso;
    ProvedorDeFormularios f;
    TNFSe a = f.ler(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"/entrada.ini"_s)));
    const QString texto = f.ini(a);
    // Written before the comparison, so that the produced text is at hand when the golden file
    // differs.
    vx::test::writeArtifact(u"nfse"_s, caso + u".ini"_s, texto.toUtf8());
    vx::test::compareWithGolden(pasta + u"/esperado.ini"_s, texto.toUtf8());

    // Two line ends in a row would be an empty line, which the form does not have even between
    // sections.
    EXPECT_FALSE(texto.contains(u"\r\n\r\n"_s));
    EXPECT_TRUE(texto.endsWith(u"\r\n"_s));
    // Reads the form just written, not entrada.ini, so that what is tested is the form's own round
    // trip.
    TNFSe b = f.ler(texto);
    EXPECT_EQ(f.ini(b), texto);
    // The random code drawn for the number is the one field no form carries.
    a.cNFSe = b.cNFSe = 0;
    // Equal texts would not show a field the form leaves out, as both texts would lack it;
    // comparing the models does.
    EXPECT_TRUE(a == b) << "o modelo relido difere do primeiro";

    TNFSeWClass w(f.p(), a);
    w.Document().SaveOptions = vx::dfe::TSaveOption::AsXML;
    const auto grupo = w.GerarXMLIBSCBSDPS(a.IBSCBS);
    const QByteArray xml = grupo->OuterXml().toUtf8() + '\n';
    vx::test::writeArtifact(u"nfse"_s, caso + u"-ibscbs.xml"_s, xml);
    vx::test::compareWithGolden(pasta + u"/esperado.xml"_s, xml);
}

VX_GOLDEN_CASES(FormularioIniNFSe, kDados, u"ini-*"_s, u"entrada.ini"_s);

TEST(FormularioIniNFSeSecoes, AnEmptyInvoiceHasItsSectionsAndNoInventedDate)
{
    ProvedorDeFormularios f;
    TNFSe n;
    const QString texto = f.ini(n);
    QStringList secoes;
    for (const QString &linha : texto.split(u"\r\n"_s))
        if (linha.startsWith(u'['))
            secoes << linha;
    // The list is exact and in order, so a section newly written for an empty invoice fails here
    // as well as a missing one.
    EXPECT_EQ(secoes, (QStringList{u"[IdentificacaoNFSe]"_s, u"[IdentificacaoRps]"_s, u"[Prestador]"_s,
                                    u"[Tomador]"_s, u"[Servico]"_s, u"[Valores]"_s, u"[ValoresNFSe]"_s,
                                    u"[totTrib]"_s}));
    // The line end right after the "=" means an empty value: an unset date keeps its key and gets
    // neither a default nor today's date.
    for (const char16_t *chave : {u"DataEmissao=", u"Competencia=", u"Vencimento=", u"DataPagamento=",
                                  u"dhRecebimento="})
        EXPECT_TRUE(texto.contains(u"\r\n"_s + QString::fromUtf16(chave) + u"\r\n"_s))
            << QString::fromUtf16(chave).toStdString();
}

TEST(FormularioIniNFSeSecoes, ItemsComeWithTheirDeductionAndPartnerSections)
{
    ProvedorDeFormularios f;
    TNFSe n = vx::nfse::test::rpsComItens();
    // Guarantees a second item, whose sections are looked for below. It adds nothing while the
    // fixture brings two or more.
    while (n.Servico.ItemServico.Count() < 2)
        n.Servico.ItemServico.New().Descricao = u"Extra"_s;
    const QString texto = f.ini(n);
    const QStringList ordem = {u"[Itens001]"_s, u"[DadosDeducao001]"_s, u"[DadosProssionalParceiro001]"_s,
                               u"[Itens002]"_s, u"[DadosDeducao002]"_s, u"[DadosProssionalParceiro002]"_s,
                               u"[Valores]"_s};
    qsizetype de = 0;
    for (const QString &s : ordem) {
        // The search starts at the last section found, which is what checks the order: a section
        // standing earlier gives -1 and stops the test.
        const qsizetype i = texto.indexOf(s, de);
        ASSERT_GE(i, 0) << s.toStdString();
        de = i;
    }
}

TEST(FormularioIniNFSeSecoes, TheConstructionSectionNeedsItsKind)
{
    ProvedorDeFormularios f;
    TNFSe n;
    n.ConstrucaoCivil.CodigoObra = u"OBRA-1"_s;
    n.ConstrucaoCivil.nCei = u"999"_s;
    // A work code and a CEI are set, but without a Tipo they do not bring the section out.
    EXPECT_FALSE(f.ini(n).contains(u"[ConstrucaoCivil]"_s));
    n.ConstrucaoCivil.Tipo = 2;
    const QString texto = f.ini(n);
    // With Tipo 2 the CodigoObra key carries the CEI, 999, and not OBRA-1.
    EXPECT_TRUE(texto.contains(u"[ConstrucaoCivil]\r\nTipoIdentificacaoObra=2\r\nCodigoObra=999\r\nArt=\r\n"_s))
        << texto.toStdString();
    n.ConstrucaoCivil.Tipo = 1;
    n.ConstrucaoCivil.Endereco.CEP = u"01001000"_s;
    // With Tipo 1 the address follows the kind directly, beginning with its CEP.
    EXPECT_TRUE(f.ini(n).contains(u"TipoIdentificacaoObra=1\r\nCEP=01001000\r\nxMunicipio="_s));
}

TEST(FormularioIniNFSeSecoes, AListLongerThanItsIndexIsRefusedWhole)
{
    // Each count is the first that outgrows the list's index: 10 for one digit, 100 for two and
    // 1000 for three, as in Itens001.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> encher;
        const char16_t *lista;
    } casos[] = {
        {"emails", [](TNFSe &n) { for (int i = 0; i < 10; ++i) n.email.New().emailCC = u"a@b.c"_s; }, u"Email"},
        {"genericos", [](TNFSe &n) { for (int i = 0; i < 10; ++i) n.Genericos.New(); }, u"Genericos"},
        {"parcelas",
         [](TNFSe &n) {
             n.CondicaoPagamento.QtdParcela = 100;
             for (int i = 0; i < 100; ++i)
                 n.CondicaoPagamento.Parcelas.New().Parcela = QString::number(i + 1);
         },
         u"Parcelas"},
        {"itens", [](TNFSe &n) { for (int i = 0; i < 1000; ++i) n.Servico.ItemServico.New(); }, u"Itens"},
    };
    ProvedorDeFormularios f;
    for (const Caso &c : casos) {
        TNFSe n;
        c.encher(n);
        try {
            (void)f.ini(n);
            // Reached only when the form was written after all. An exception of another type is
            // not caught here and fails the test.
            ADD_FAILURE() << c.nome;
        } catch (const EVIVoNFSeException &e) {
            EXPECT_TRUE(e.message().contains(u"\""_s + QString::fromUtf16(c.lista) + u"\""_s)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"formulário INI"_s)) << e.message().toStdString();
        }
    }
    // At the limit the form still holds every entry.
    TNFSe n;
    // The addresses differ, so a lost, repeated or reordered entry shows in the comparison.
    for (int i = 0; i < 9; ++i)
        n.email.New().emailCC = u"c%1@example.com"_s.arg(i);
    const TNFSe lida = f.ler(f.ini(n));
    EXPECT_EQ(lida.email, n.email);
}

TEST(FormularioIniNFSeSecoes, LineBreaksOfTheTextsBecomeTheProvidersMarker)
{
    ProvedorDeFormularios f;
    f.p().ConfigGeral().QuebradeLinha = u"|"_s;
    // A CRLF counts as one break, so the first text gets three markers and not four. The second
    // shows that blanks around a break are kept.
    const std::pair<QString, QString> casos[] = {
        {u"Um\r\nDois\rTres\nQuatro"_s, u"Um|Dois|Tres|Quatro"_s},
        {u"  \r\n "_s, u"  | "_s},
        {u"Sem quebra"_s, u"Sem quebra"_s},
    };
    for (const auto &[texto, linha] : casos) {
        TNFSe n;
        n.Servico.Discriminacao = texto;
        const QString ini = f.ini(n);
        EXPECT_TRUE(ini.contains(u"\r\nDiscriminacao="_s + linha + u"\r\n"_s)) << texto.toStdString();
    }
    TNFSe n;
    n.Servico.Discriminacao = u"Um\r\nDois"_s;
    // Reading turns the marker into CRLF. A lone CR or LF gives the same marker, so only a text
    // with CRLF comes back unchanged.
    EXPECT_EQ(f.ler(f.ini(n)).Servico.Discriminacao, u"Um\r\nDois"_s);
}

TEST(FormularioIniNFSeSecoes, AForeignRecipientKeepsItsNumericCountryInTheForm)
{
    ProvedorDeFormularios f;
    TNFSe n;
    n.IBSCBS.dest.xNome = u"Cliente no exterior"_s;
    n.IBSCBS.dest.ender.endExt.cPais = 639; // Argentina in the central bank's table
    const QString ini = f.ini(n);
    EXPECT_TRUE(ini.contains(u"\r\ncPais=639\r\n"_s)) << ini.toStdString();
    EXPECT_EQ(f.ler(ini).IBSCBS.dest.ender.endExt.cPais, 639);
    TNFSeWClass w(f.p(), n);
    w.Document().SaveOptions = vx::dfe::TSaveOption::AsXML;
    const QString xml = w.GerarXMLIBSCBSDPS(n.IBSCBS)->OuterXml();
    // The same 639 becomes the two-letter code AR in the XML, while the form above keeps the
    // number.
    EXPECT_TRUE(xml.contains(u"<endExt><cPais>AR</cPais>"_s)) << xml.toStdString();
}
