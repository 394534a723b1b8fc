// The nfeProc wrapper: the signed document joined with its protocol.
#include "fiscal/dfe/xml/Leitor.h"
#include "tests/support/MomentoNaLoja.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace vx::nfe;
using namespace Qt::StringLiterals;

// The pairing is decided by the access key: the one in the Id of infNFe, after its "NFe" prefix,
// against the chNFe of the protocol. The same signed document is used twice, first with its own
// protocol and then with that of another invoice.
TEST(ProcNFe, JoinsOnlyTheProtocolOfTheSameKey)
{
    const QString nfe = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                        "<infNFe versao=\"4.00\" Id=\"NFe35190511222333000181550010000001231582017367\"><x>1</x>"
                        "</infNFe></NFe>"_s;
    TProcNFe p;
    p.Versao = u"4.00"_s;
    p.XML_NFe = nfe;
    p.XML_prot = u"<protNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infProt>"
                 "<chNFe>35190511222333000181550010000001231582017367</chNFe><nProt>1</nProt></infProt></protNFe>"_s;
    // Stops here on failure and prints the alerts, since the checks below read the joined text.
    ASSERT_TRUE(p.GerarXML()) << p.ListaDeAlertas().join(u"\n").toStdString();
    EXPECT_TRUE(p.XmlProcessado().startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));
    EXPECT_TRUE(p.XmlProcessado().contains(u"<protNFe"));

    TProcNFe other;
    other.XML_NFe = nfe;
    other.XML_prot = u"<protNFe versao=\"4.00\"><infProt><chNFe>35190511222333000181550010000001241582017360"
                     "</chNFe></infProt></protNFe>"_s;
    // The keys part near their end, ...1231582017367 against ...1241582017360. A mismatch is
    // reported as false and leaves no output, so a wrong pair can't be saved by mistake.
    EXPECT_FALSE(other.GerarXML());
    EXPECT_TRUE(other.XmlProcessado().isEmpty());

    TProcNFe fields;
    fields.Versao = u"4.00"_s;
    fields.verAplic = u"SV-RS"_s;
    fields.chNFe = u"43190511222333000181550010000001231582017367"_s;
    fields.nProt = u"143190000000001"_s;
    fields.dhRecbto = QDateTime(QDate(2019, 5, 2), QTime(10, 0));
    fields.cStat = 100;
    TLeitor l;
    // Composed from the fields only when no NF-e file exists: nothing to join.
    EXPECT_FALSE(fields.GerarXML());
}

// The protocol composed from the fields of the wrapper: the key comes from the
// signed file, the offset from the state of the authoriser (SV-RS: the state
// of the key), cMsg and xMsg are always written.
TEST(ProcNFe, ComposesTheProtocolFromItsFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"nfe.xml"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
            "<infNFe versao=\"4.00\" Id=\"NFe43190511222333000181550010000001231582017367\"><x>1</x></infNFe></NFe>");
    // Closing writes the buffered text to disk; GerarXML opens the file by its path and could
    // otherwise find it empty.
    f.close();

    struct Case { QString verAplic, versao, dh; };
    const Case cases[] = {
        {u"SV-RS_1.0"_s, u"4.00"_s, u"2019-05-02T10:00:00-03:00"_s},
        {u"AM4.0"_s, u"4.00"_s, u"2019-05-02T09:00:00-04:00"_s},
        {u"SP_NFE"_s, u"2.00"_s, u"2019-05-02T10:00:00"_s},
    };
    // Each case gets a fresh wrapper, so no key or protocol stays from the one before. The 4.00
    // cases share one instant, 10:00 in São Paulo: under the key's state it is written
    // 10:00-03:00, under AM 09:00-04:00. Layout 2.00 writes the local time with no offset.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verAplic.toStdString());
        TProcNFe p;
        p.PathNFe = path;
        p.Versao = c.versao;
        p.verAplic = c.verAplic;
        p.tpAmb = TVIVoTipoAmbiente::taHomologacao;
        p.nProt = u"143190000000001"_s;
        p.digVal = u"abc="_s;
        // One instant, told in the offset of the state that authorised.
        p.dhRecbto = c.versao == u"2.00" ? QDateTime(QDate(2019, 5, 2), QTime(10, 0))
                                          : vx::test::HoraDeSaoPaulo(QDate(2019, 5, 2), QTime(10, 0));
        p.cStat = 100;
        p.xMotivo = u"Autorizado o uso da NF-e"_s;
        ASSERT_TRUE(p.GerarXML()) << p.ListaDeAlertas().join(u"\n").toStdString();
        // The test never sets chNFe; GerarXML fills it from the signed file, without the "NFe"
        // prefix of the Id.
        EXPECT_EQ(p.chNFe, u"43190511222333000181550010000001231582017367");
        const QString out = p.XmlProcessado();
        // The fragment is compared as one piece, so the order of the elements and the empty xMsg
        // count too. The three-argument arg() replaces its markers in a single pass, so a "%"
        // inside a value would not be taken for a marker.
        const QString expected =
            u"<protNFe versao=\"%1\"><infProt Id=\"ID143190000000001\"><tpAmb>2</tpAmb><verAplic>%2</verAplic>"
            "<chNFe>43190511222333000181550010000001231582017367</chNFe><dhRecbto>%3</dhRecbto>"
            "<nProt>143190000000001</nProt><digVal>abc=</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>0</cMsg><xMsg></xMsg></infProt></protNFe>"_s
                .arg(c.versao, c.verAplic, c.dh);
        EXPECT_TRUE(out.contains(expected))
            << out.toStdString();
        // The composed protocol is also left in XML_prot, where a caller can read it apart from
        // the joined document.
        EXPECT_FALSE(p.XML_prot.isEmpty());
    }

    // Neither key nor protocol number: nothing to compose, the alert says why.
    TProcNFe none;
    // This file is never created, so neither the document nor its key can be read from it.
    none.PathNFe = dir.filePath(u"missing.xml"_s);
    EXPECT_FALSE(none.GerarXML());
    EXPECT_EQ(none.ListaDeAlertas().size(), 3);
    EXPECT_TRUE(none.XmlProcessado().isEmpty());
}

// Half of the pair composes nothing and is no failure; a receipt's protocols
// are searched for the one of this key, the others' alerts dropped once found.
TEST(ProcNFe, HalfAPairWritesNothingAndTheReceiptGivesTheProtocolOfThisKey)
{
    const QString chave = u"35190511222333000181550010000001231582017367"_s;
    const QString nfe = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                        "<infNFe versao=\"4.00\" Id=\"NFe"_s + chave + u"\"><x>1</x></infNFe></NFe>"_s;
    TProcNFe so;
    so.XML_NFe = nfe;
    // True here doesn't mean that a document was written: with the protocol absent the output
    // stays empty, so callers have to look at XmlProcessado() as well.
    EXPECT_TRUE(so.GerarXML());
    EXPECT_TRUE(so.XmlProcessado().isEmpty());

    QTemporaryDir dir;
    const QString arqNFe = dir.filePath(u"nfe.xml"_s), arqRecibo = dir.filePath(u"pro-rec.xml"_s);
    // ASSERT_TRUE leaves the lambda and not the test, and needs a lambda that returns nothing. The
    // QFile closes at the end of the call, so the text is on disk before anything reads it.
    auto gravar = [](const QString &caminho, const QString &texto) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    };
    gravar(arqNFe, nfe);
    // The protocol of the other invoice comes first on purpose: taking the first protNFe of the
    // receipt would give number ...001 and fail below.
    gravar(arqRecibo, u"<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><cStat>104</cStat>"
                      "<protNFe versao=\"4.00\"><infProt><chNFe>35190511222333000181550010000001241582017360</chNFe>"
                      "<nProt>135190000000001</nProt><cStat>100</cStat></infProt></protNFe>"
                      "<protNFe versao=\"4.00\"><infProt><chNFe>"_s + chave +
                          u"</chNFe><nProt>135190000000002</nProt><cStat>100</cStat></infProt></protNFe>"
                          "</retConsReciNFe>"_s);
    // No key is set by hand; the one to search for has to come from the signed file.
    TProcNFe recibo;
    recibo.Versao = u"4.00"_s;
    recibo.PathNFe = arqNFe;
    recibo.PathRetConsReciNFe = arqRecibo;
    EXPECT_TRUE(recibo.GerarXML()) << recibo.ListaDeAlertas().join(u"\n"_s).toStdString();
    EXPECT_TRUE(recibo.ListaDeAlertas().isEmpty());
    EXPECT_TRUE(recibo.XmlProcessado().contains(u"<nProt>135190000000002</nProt>"));
    EXPECT_FALSE(recibo.XmlProcessado().contains(u"135190000000001"));
}
