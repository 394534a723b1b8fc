/*
 * Drives the NF-e reader and the document list over supplier fixtures, often by replacing one
 * fragment of the text and loading the result. Loading through the list records odd values as read
 * problems, while a reader run directly raises on structural faults and, when set to strict, on
 * those odd values too. The signing helpers drop the old Signature and sign infNFe with the test
 * certificate, because the import checks need a signature that verifies. The list tests use such
 * texts to check splitting, saving, file names and the separate flags of the import check.
 */
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"

#include "tests/support/TestCertificate.h"
#include "tests/fiscal/nfe/NFeImportacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "vx_source_dir.h"

using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

// Ends with a slash, so file names are appended directly.
const QString kData = QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/");
// The 44 digits are state 35, year and month 2405, the issuer's CNPJ, model 55, series 001, number
// 000012345, emission type 1, code 12345678 and check digit 6. The infNFe Id and the signature URI
// are this key with NFe in front.
const QString kKey = u"35240511222333000181550010000123451123456786"_s;

QString fixture(const QString &name)
{
    QFile f(kData + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing");
    return QString::fromUtf8(f.readAll());
}

QString supplier400() { return fixture(u"fornecedor-4.00-nfeproc.xml"_s); }

TConfiguracaoNotasFiscais config() { return vx::nfe::test::configuracaoDeImportacao(); }
using vx::nfe::test::Loaded;

// The supplier's document with its placeholder signature replaced by a real one.
QString signedSupplier(QString nfeText)
{
    TVIVoXmlDocument doc;
    doc.SaveOptions = TSaveOption::AsXML;
    doc.LoadFromXml(nfeText);
    TVIVoXmlNode *root = doc.Root();
    // Accepts a bare NFe as well as one inside a frame such as nfeProc, whatever namespace it
    // declares.
    TVIVoXmlNode *nfe = root->LocalName() == u"NFe" ? root : root->Childrens().FindAnyNs(u"NFe"_s);
    // The old block has to go before signing, or the document would end up with two signatures.
    if (TVIVoXmlNode *old = nfe->Childrens().FindAnyNs(u"Signature"_s))
        nfe->Childrens().Remove(old);
    const auto &t = vx::test::testCertificate();
    // A local copy, so whatever happens to this buffer leaves the shared test certificate's
    // password as it was.
    QByteArray password = t.password;
    const CertificadoA1 cert = CertificadoA1::carregar(t.pkcs12, password);
    // infNFe is the element being signed, and NFe is the parent that receives the Signature.
    AssinadorXml::assinar(doc, nfe->Childrens().FindAnyNs(u"infNFe"_s), nfe, cert);
    return doc.Xml();
}

// Cuts the NFe out of its frame before signing, so the result carries no protocol. The 6 is the
// length of the closing tag.
QString signedNFeOnly()
{
    const QString proc = supplier400();
    const qsizetype a = proc.indexOf(u"<NFe "_s), b = proc.indexOf(u"</NFe>"_s) + 6;
    return signedSupplier(proc.mid(a, b - a));
}

} // namespace

TEST(NFeReader, ReadsASupplierInvoiceOfLayout400)
{
    Loaded l(supplier400());
    // Stops the test here when nothing was loaded, since the next lines use the entry.
    ASSERT_NE(l.nota, nullptr);
    TNFe &n = l.nfe();
    // front() runs only when the expectation fails, which is when the list has at least one entry,
    // so an empty list is not touched.
    EXPECT_TRUE(l.nota->ProblemasLeitura().isEmpty()) << l.nota->ProblemasLeitura().front().mensagem.toStdString();
    EXPECT_EQ(n.infNFe.ID, u"NFe"_s + kKey);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
    EXPECT_EQ(l.nota->NumID(), kKey);
    EXPECT_EQ(l.nota->cStat(), 100);
    EXPECT_TRUE(l.nota->Confirmada());
    EXPECT_EQ(n.procNFe.nProt, u"135240000123456");
    // Date-times keep the offset they were written with.
    EXPECT_EQ(n.procNFe.dhRecbto, QDateTime(QDate(2024, 5, 10), QTime(14, 33, 10), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(n.Ide.cNF, 12345678);
    EXPECT_EQ(n.Ide.nNF, 12345);
    EXPECT_EQ(n.Ide.dEmi, QDateTime(QDate(2024, 5, 10), QTime(14, 32, 5), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(n.Ide.tpAmb, TVIVoTipoAmbiente::taProducao);
    EXPECT_EQ(n.Ide.indPres, TpcnPresencaComprador::pcOutros);
    // The payment term sits on the payment line in this layout, so the header field stays ipNenhum
    // and the boleto below carries ipPrazo.
    EXPECT_EQ(n.Ide.indPag, TpcnIndicadorPagamento::ipNenhum);
    ASSERT_EQ(n.Ide.NFref.Count(), 1);
    EXPECT_EQ(n.Ide.NFref[0].refNFe, u"35240411222333000181550010000120001123456780");
    EXPECT_EQ(n.Emit.CNPJCPF, u"11222333000181");
    EXPECT_EQ(n.Emit.CRT, TpcnCRT::crtRegimeNormal);
    // CEP is held as a number, so a leading zero is dropped: these seven digits stand for an
    // eight-digit code that starts with 0.
    EXPECT_EQ(n.Emit.EnderEmit.CEP, 3010000);
    EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, u"BRASIL");
    EXPECT_EQ(n.Dest.Email, u"compras@bompreco.com.br");
    ASSERT_EQ(n.Det.Count(), 2);
    const TProd &p = n.Det[0].Prod;
    EXPECT_EQ(p.nItem, 1);
    EXPECT_EQ(p.qCom, vx::Currency::fromInt(10));
    EXPECT_EQ(p.vUnCom.toString(4), u"123.4500");
    EXPECT_EQ(p.vUnTrib.toString(4), u"20.5750");
    // raw() counts ten-thousandths, so 1234.50 is 12345000 and the discount of 34.50 is 345000.
    EXPECT_EQ(p.vProd.raw(), 12345000);
    EXPECT_EQ(p.vDesc.raw(), 345000);
    ASSERT_EQ(p.rastro.Count(), 1);
    EXPECT_EQ(p.rastro[0].dVal.date(), QDate(2025, 4, 1));
    EXPECT_EQ(n.Det[0].infAdProd, u"VALIDADE 12 MESES");
    const TImposto &im = n.Det[0].Imposto;
    EXPECT_EQ(im.ICMS.CST, TCSTIcms::cst00);
    // 216.00, which is 18% of the 1200.00 left after the discount (1234.50 less 34.50).
    EXPECT_EQ(im.ICMS.vICMS.raw(), 2160000);
    EXPECT_EQ(im.IPI.CST, TpcnCstIpi::ipi53);
    EXPECT_EQ(im.PIS.CST, TCSTPis::pis01);
    EXPECT_EQ(im.COFINS.vCOFINS.raw(), 912000);
    EXPECT_EQ(n.Det[1].Imposto.ICMS.CST, TCSTIcms::cst60);
    EXPECT_EQ(n.Det[1].Imposto.PIS.CST, TCSTPis::pis04);
    EXPECT_EQ(n.Total.ICMSTot.vNF.raw(), 15816000);
    EXPECT_EQ(n.Transp.Transporta.CNPJCPF, u"33444555000172");
    ASSERT_EQ(n.Transp.Vol.Count(), 1);
    EXPECT_EQ(n.Transp.Vol[0].Lacres.Count(), 2);
    EXPECT_EQ(n.Transp.Vol[0].pesoB.raw(), 2405000);
    EXPECT_EQ(n.Cobr.Dup.Count(), 2);
    EXPECT_EQ(n.Cobr.Dup[1].dVenc.date(), QDate(2024, 7, 10));
    ASSERT_EQ(n.pag.Count(), 1);
    EXPECT_EQ(n.pag[0].tPag, TpcnFormaPagamento::fpBoletoBancario);
    EXPECT_EQ(n.pag[0].indPag, TpcnIndicadorPagamento::ipPrazo);
    EXPECT_TRUE(n.pag.vTroco.isZero());
    ASSERT_EQ(n.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(n.InfAdic.obsCont[0].xCampo, u"Vendedor");
    EXPECT_EQ(n.infRespTec.CNPJ, u"99888777000166");
    EXPECT_EQ(n.signature.URI, u"#NFe"_s + kKey);
}

TEST(NFeReader, ReadsAnOlderSupplierFileOfLayout310)
{
    TNotasFiscais lista(config());
    // Loaded from the file, not from a string, because the declared encoding only matters while
    // there are still bytes to decode.
    ASSERT_TRUE(lista.LoadFromFile(kData + u"fornecedor-3.10-nfe.xml"_s));
    ASSERT_EQ(lista.Count(), 1);
    NotaFiscal &nota = lista.Items(0);
    const TNFe &n = nota.NFe();
    EXPECT_EQ(nota.NomeArq, kData + u"fornecedor-3.10-nfe.xml"_s);
    // Read as the ISO-8859-1 it declares; kept in UTF-8 with the UTF-8
    // declaration in place of its own, every other byte as in the file.
    EXPECT_TRUE(nota.XMLOriginal().startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe"));
    // The text already has its signature, so asking for the signed text returns it unchanged.
    EXPECT_EQ(nota.XMLAssinado(), nota.XMLOriginal());
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 3.1);
    // In this layout the term is in the header, unlike in 4.00, where the header field stays
    // ipNenhum.
    EXPECT_EQ(n.Ide.indPag, TpcnIndicadorPagamento::ipPrazo);
    EXPECT_EQ(n.Ide.dEmi, QDateTime(QDate(2019, 3, 20), QTime(9, 15), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(n.Dest.CNPJCPF, u"12345678909");
    EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inNaoContribuinte);
    // The 4.00 fields are not read from a 3.10 file.
    EXPECT_EQ(n.Det[0].Prod.indEscala, TpcnIndEscala::ieNenhum);
    EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, TCSOSNIcms::csosn102);
    EXPECT_EQ(n.Det[0].Imposto.PIS.CST, TCSTPis::pis99);
    // Two payment lines straight under infNFe, no change.
    ASSERT_EQ(n.pag.Count(), 2);
    EXPECT_EQ(n.pag[0].tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(n.pag[1].tPag, TpcnFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(n.pag[1].tBand, TpcnBandeiraCartao::bcMasterCard);
    EXPECT_EQ(n.pag[1].vPag.raw(), 245000);
    EXPECT_TRUE(n.pag.vTroco.isZero());
    EXPECT_TRUE(nota.ProblemasLeitura().isEmpty());
    // No published schema of 3.10 here: the import check says so instead of passing.
    const TVerificacaoNFe v = nota.VerificarImportacao();
    EXPECT_FALSE(v.SchemaValido);
    EXPECT_FALSE(v.Valido());
}

// Values that a plain reading would take silently wrong: each is recorded.
TEST(NFeReader, MalformedValuesBecomeReadProblems)
{
    // The first occurrence of from becomes to, and path is where the problem must be reported.
    // Items in a path count from 1, so the first one is det[1].
    struct Row
    {
        QString from, to, path;
        TNFeProblemaLeitura::Tipo tipo;
    };
    using T = TNFeProblemaLeitura::Tipo;
    // Each row must cause one problem. The vDesc row includes the tag that follows, so that it
    // hits the total and not the first item's discount. The cMunFG row puts the letter O in place
    // of a zero.
    const Row rows[] = {
        {u"<tpAmb>1</tpAmb>"_s, u"<tpAmb>3</tpAmb>"_s, u"infNFe/ide/tpAmb"_s, T::CodigoDesconhecido},
        {u"<tPag>15</tPag>"_s, u"<tPag>06</tPag>"_s, u"infNFe/pag/detPag/tPag"_s, T::CodigoDesconhecido},
        {u"<CST>00</CST>"_s, u"<CST>77</CST>"_s, u"infNFe/det[1]/imposto/ICMS/ICMS00/CST"_s, T::CodigoDesconhecido},
        {u"<vProd>1234.50</vProd>"_s, u"<vProd>12a3</vProd>"_s, u"infNFe/det[1]/prod/vProd"_s, T::NumeroInvalido},
        {u"<nNF>12345</nNF>"_s, u"<nNF>-5</nNF>"_s, u"infNFe/ide/nNF"_s, T::NumeroNegativo},
        {u"<cMunFG>3550308</cMunFG>"_s, u"<cMunFG>35503O8</cMunFG>"_s, u"infNFe/ide/cMunFG"_s, T::NumeroInvalido},
        {u"<vDesc>34.50</vDesc><vII>"_s, u"<vDesc>-34.50</vDesc><vII>"_s, u"infNFe/total/ICMSTot/vDesc"_s,
         T::NumeroNegativo},
        {u"<tpAmb>1</tpAmb><finNFe>"_s, u"<finNFe>"_s, u"infNFe/ide/tpAmb"_s, T::CampoObrigatorio},
        {u"versao=\"4.00\" Id"_s, u"versao=\"5.20\" Id"_s, u"infNFe/@versao"_s, T::VersaoNaoSuportada},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.to.toStdString());
        QString xml = supplier400();
        // Guards the replace below, which would get position -1 if the fixture no longer held the
        // fragment.
        ASSERT_TRUE(xml.contains(r.from));
        xml.replace(xml.indexOf(r.from), r.from.size(), r.to);
        Loaded l(xml);
        ASSERT_NE(l.nota, nullptr);
        const auto &problems = l.nota->ProblemasLeitura();
        // Exactly one entry: a bad value must not set off further problems elsewhere in the
        // document.
        ASSERT_EQ(problems.size(), 1) << (problems.isEmpty() ? "" : problems.back().mensagem.toStdString());
        EXPECT_EQ(problems[0].tipo, r.tipo);
        EXPECT_EQ(problems[0].caminho, r.path);
        EXPECT_TRUE(problems[0].mensagem.startsWith(r.path));

        // The strict reader refuses the same document.
        TNFe nfe;
        TNFeXmlReader strict(&nfe);
        // Has to be set before LerXml; the lenient run above accepted this same text and only
        // recorded the problem.
        strict.Campos().Estrito = true;
        strict.Arquivo = xml;
        EXPECT_THROW(strict.LerXml(), EVIVoNFeException);
    }
    // What reads as written stays as written: the number is not guessed.
    QString xml = supplier400();
    xml.replace(u"<nNF>12345</nNF>"_s, u"<nNF>-5</nNF>"_s);
    Loaded l(xml);
    // Neither -5 nor 5 is stored; the field stays 0.
    EXPECT_EQ(l.nfe().Ide.nNF, 0);
}

TEST(NFeReader, StrictTablesAndStructuralFaultsRaise)
{
    // These rows run with the reader's default settings, so the exceptions do not depend on strict
    // mode. An empty message accepts any wording but still demands an exception.
    struct Row
    {
        QString from, to, message;
    };
    const Row rows[] = {
        {u"<indIntermed>0</indIntermed>"_s, u"<tpNFDebito>99</tpNFDebito><indIntermed>0</indIntermed>"_s,
         u"Valor string inválido para TtpNFDebito: 99"_s},
        {u"<detPag><indPag>1</indPag>"_s, u"<detPag><indPag>7</indPag>"_s,
         u"Valor string inválido para TpcnIndicadorPagamento: 7"_s},
        {u" Id=\"NFe3524"_s, u" Xd=\"NFe3524"_s, u"Não encontrei o atributo: Id"_s},
        {u"<infNFe versao=\"4.00\""_s, u"<infNFe versao=\"x\""_s, u""_s},
        {u"<infNFe versao"_s, u"<infNF versao"_s, u"Arquivo xml incorreto."_s},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.to.toStdString());
        QString xml = supplier400();
        xml.replace(xml.indexOf(r.from), r.from.size(), r.to);
        // Without renaming the closing tag as well, the parser would refuse the mismatched tags
        // before the reader could notice that infNFe is absent.
        if (r.to.startsWith(u"<infNF "))
            xml.replace(u"</infNFe>"_s, u"</infNF>"_s);
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        reader.Arquivo = xml;
        try {
            reader.LerXml();
            ADD_FAILURE() << "no exception";
        } catch (const EVIVoException &e) {
            if (!r.message.isEmpty()) {
                EXPECT_EQ(e.message(), r.message);
            }
        }
    }
    // A reader without a model must refuse with an exception instead of writing through a null
    // pointer.
    TNFeXmlReader none(nullptr);
    none.Arquivo = u"<NFe/>"_s;
    EXPECT_THROW(none.LerXml(), EVIVoException);
}

TEST(NFeReader, SentinelMissingGroupsAndNamespaces)
{
    QString xml = supplier400();
    xml.replace(u"<cNF>12345678</cNF>"_s, u"<cNF>00000000</cNF>"_s);
    // Removes the whole recipient group; the 7 is the length of its closing tag.
    xml.replace(xml.indexOf(u"<dest>"_s), xml.indexOf(u"</dest>"_s) + 7 - xml.indexOf(u"<dest>"_s), QString());
    // Replaces the namespace wherever it is declared. The values must still be read, so elements
    // have to be matched by local name.
    xml.replace(u"xmlns=\"http://www.portalfiscal.inf.br/nfe\""_s, u"xmlns=\"urn:outro\""_s);
    Loaded l(xml);
    ASSERT_NE(l.nota, nullptr);
    // A written code of zeros is read as -2, which keeps it apart from a plain 0 in the field.
    EXPECT_EQ(l.nfe().Ide.cNF, -2);
    EXPECT_EQ(l.nfe().Dest.indIEDest, TindIEDest::inNaoContribuinte);
    EXPECT_TRUE(l.nfe().Dest.CNPJCPF.isEmpty());
    EXPECT_EQ(l.nfe().Total.ICMSTot.vNF.raw(), 15816000);

    // A document without ide keeps the values a new entry starts with.
    QString noIde = supplier400();
    noIde.replace(noIde.indexOf(u"<ide>"_s), noIde.indexOf(u"</ide>"_s) + 6 - noIde.indexOf(u"<ide>"_s), QString());
    Loaded m(noIde);
    EXPECT_EQ(m.nfe().Ide.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(m.nfe().Ide.verProc, u"VIVoNFe");
    EXPECT_EQ(m.nfe().Ide.modelo, 55);
}

TEST(NotasFiscais, SplitsFilesWithTheParser)
{
    const QString a = signedNFeOnly();
    // Drops the XML declaration, which may stand only once, at the start of the joined text below.
    const QString nfeA = a.mid(a.indexOf(u"<NFe"_s));
    QString nfeB = nfeA;
    // Changed after signing, so the digest in this copy no longer fits its content.
    nfeB.replace(u"<nNF>12345</nNF>"_s, u"<nNF>12346</nNF>"_s);
    // Two documents, a comment holding a closing tag between them, blanks.
    const QString text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s + nfeA +
                         u"\n  <!-- </NFe> fim do primeiro -->\r\n"_s + nfeB + u"\n"_s;
    TNotasFiscais lista(config());
    ASSERT_TRUE(lista.LoadFromString(text));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].NFe().Ide.nNF, 12345);
    EXPECT_EQ(lista[1].NFe().Ide.nNF, 12346);
    // Each keeps its signed text: the first still verifies, the altered second does not.
    EXPECT_TRUE(lista[0].VerificarImportacao().AssinaturaValida);
    EXPECT_FALSE(lista[1].VerificarImportacao().AssinaturaValida);

    // Nothing to load: failure, and the list keeps what it had.
    EXPECT_FALSE(lista.LoadFromString(u"<retConsSitNFe><cStat>217</cStat></retConsSitNFe>"_s));
    EXPECT_FALSE(lista.ErroCarga().isEmpty());
    EXPECT_EQ(lista.Count(), 2);
    // Text that cannot be parsed raises, whereas well-formed text without any NF-e, as just above,
    // returns false and fills ErroCarga.
    EXPECT_THROW(lista.LoadFromString(u"<NFe><infNFe"_s), EVIVoXmlException);

    // A full file name for several documents is refused; a folder names each by its key.
    QTemporaryDir dir;
    EXPECT_THROW(lista.GravarXML(dir.filePath(u"tudo.xml"_s)), EVIVoNFeException);
    // Two documents of one key would land in one file: refused before writing.
    EXPECT_THROW(lista.GravarXML(dir.path() + u'/'), EVIVoNFeException);
    // Still empty after both refusals, so neither left a partial file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // Only the model's Id changes, which is enough to give the second document its own file name.
    lista[1].NFe().infNFe.ID = u"NFe35240511222333000181550010000123461123456781"_s;
    EXPECT_FALSE(QFile::exists(dir.filePath(u"tudo.xml"_s)));
    ASSERT_TRUE(lista.GravarXML(dir.path() + u'/'));
    EXPECT_EQ(lista[0].NomeArq, dir.path() + u'/' + kKey + u"-nfe.xml"_s);
    EXPECT_TRUE(QFile::exists(lista[0].NomeArq));
    TNotasFiscais back(config());
    ASSERT_TRUE(back.LoadFromFile(lista[0].NomeArq));
    // Saving and loading again must return the same text, since the signature depends on it.
    EXPECT_EQ(back[0].XMLOriginal().toStdString(), lista[0].XMLOriginal().toStdString());
}

TEST(NotasFiscais, XmlOriginalRuleAndFileNames)
{
    TNotasFiscais lista(config());
    NotaFiscal &n = lista.Add();
    EXPECT_EQ(n.NFe().Ide.verProc, u"VIVoNFe");
    EXPECT_EQ(n.NFe().Emit.EnderEmit.nro, u"SEM NUMERO");
    EXPECT_EQ(n.NFe().Ide.tpAmb, TVIVoTipoAmbiente::taHomologacao);
    EXPECT_DOUBLE_EQ(n.NFe().infNFe.Versao, 4.0);
    // The text is already decoded, so the ISO-8859-1 declaration would be untrue if it were saved;
    // it is exchanged for UTF-8 and the rest stays.
    n.setXMLOriginal(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe><Signature/></NFe>"_s);
    EXPECT_EQ(n.XMLOriginal(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><Signature/></NFe>");
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal());
    n.setXMLOriginal(u"<NFe/>"_s);
    // Unsigned: reading the signed text signs first, which needs the certificate.
    EXPECT_THROW(n.XMLAssinado(), EVIVoDFeException);
    // Without an Id there is no key, and so nothing to build a file name from.
    EXPECT_THROW(n.CalcularNomeArquivoCompleto(), EVIVoNFeException);
    n.NFe().infNFe.ID = u"NFe"_s + kKey;
    EXPECT_EQ(n.NumID(), kKey);
    // With no name given, the folder is trimmed, gets its slash and is followed by the key and the
    // suffix. A full name, as in the next check, wins over the folder.
    EXPECT_EQ(n.CalcularNomeArquivoCompleto({}, u"  /tmp/y  "_s), u"/tmp/y/"_s + kKey + u"-nfe.xml"_s);
    EXPECT_EQ(n.CalcularNomeArquivoCompleto(u"/x/a.xml"_s, u"/tmp/y"_s), u"/x/a.xml");
}

TEST(NotasFiscais, ImportChecksDetectForgeries)
{
    const QString good = signedSupplier(supplier400());
    {
        Loaded l(good);
        const TVerificacaoNFe v = l.nota->VerificarImportacao();
        EXPECT_TRUE(v.SchemaValido) << v.Problemas.join(u"\n").toStdString();
        EXPECT_TRUE(v.AssinaturaValida);
        EXPECT_TRUE(v.ChaveConfereDocumento);
        EXPECT_TRUE(v.ProtocoloPresente);
        // The placeholder digVal of the fixture belongs to no signature.
        EXPECT_FALSE(v.ProtocoloConfere);
    }
    // The protocol of this very document passes.
    Loaded first(good);
    QString withDigest = good;
    // The protocol lies outside infNFe, so putting the real digest there does not disturb the
    // signature.
    withDigest.replace(u"<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>"_s,
                       u"<digVal>"_s + first.nfe().signature.DigestValue + u"</digVal>"_s);
    {
        Loaded l(withDigest);
        const TVerificacaoNFe v = l.nota->VerificarImportacao();
        // The argument true asks for a matching protocol as well, which the plain call does not.
        EXPECT_TRUE(v.Valido(true)) << v.Problemas.join(u"\n").toStdString();
    }

    // failed is a pointer to a member of the check result, so each row can name the flag that must
    // come out false.
    struct Case
    {
        const char *name;
        QString xml;
        bool TVerificacaoNFe::*failed;
    };
    QString altered = withDigest;
    altered.replace(u"<vNF>1581.60</vNF>"_s, u"<vNF>15.81</vNF>"_s);
    QString otherProtocol = withDigest;
    otherProtocol.replace(u"<chNFe>"_s + kKey, u"<chNFe>35240511222333000181550010000999991123456789"_s);
    // A second infNFe with changed totals beside the signed one, under the same Id.
    QString wrapped = withDigest;
    {
        const qsizetype a = wrapped.indexOf(u"<infNFe "_s), b = wrapped.indexOf(u"</infNFe>"_s) + 9;
        QString forged = wrapped.mid(a, b - a);
        forged.replace(u"<vNF>1581.60</vNF>"_s, u"<vNF>1.00</vNF>"_s);
        // The changed copy goes in front of the signed one: code that takes the first infNFe would
        // read a vNF of 1.00 while the signature still fits the second.
        wrapped.insert(a, forged);
    }
    // A key with a wrong check digit, signed as it stands.
    QString badDigit = supplier400();
    // Exchanges the last digit, 6, for 0 wherever the key occurs, and signs afterwards. The
    // signature therefore fits its text, and the digit check has to find the error by itself.
    badDigit.replace(kKey, kKey.left(43) + u"0"_s);
    badDigit = signedSupplier(badDigit);

    const Case cases[] = {
        {"altered after signing", altered, &TVerificacaoNFe::AssinaturaValida},
        {"protocol of another document", otherProtocol, &TVerificacaoNFe::ProtocoloConfere},
        {"signature wrapping", wrapped, &TVerificacaoNFe::UmInfNFe},
        {"signature wrapping (reference)", wrapped, &TVerificacaoNFe::ReferenciaCorreta},
        {"wrong key digit", badDigit, &TVerificacaoNFe::DigitoChaveValido},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l(c.xml);
        ASSERT_NE(l.nota, nullptr);
        const TVerificacaoNFe v = l.nota->VerificarImportacao();
        EXPECT_FALSE(v.*c.failed);
        // One false flag is enough to make the whole result invalid, and Problemas must give a
        // reason for it.
        EXPECT_FALSE(v.Valido());
        EXPECT_FALSE(v.Problemas.isEmpty());
    }
}
