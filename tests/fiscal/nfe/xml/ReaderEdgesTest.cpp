// The reader's documented edges, each on the supplier's document changed in one place.
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"

#include <gtest/gtest.h>

#include <QFile>

#include "vx_source_dir.h"

using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {
// Reads the file again on each call and returns the text by value, so a test can edit its copy
// freely. A missing fixture throws, which fails the test before anything is checked against an
// empty document.
QString fornecedor()
{
    QFile f(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing");
    return QString::fromUtf8(f.readAll());
}

// Changes only the first occurrence of de, so a tag that repeats in several items is altered in
// the first one alone. An absent fragment throws, because an unchanged document could let a test
// pass without reaching its edge.
QString trocado(QString xml, const QString &de, const QString &para)
{
    const qsizetype i = xml.indexOf(de);
    if (i < 0)
        throw std::runtime_error("texto ausente: " + de.toStdString());
    return xml.replace(i, de.size(), para);
}

// The constructor runs the reader and keeps just the model; the reader is a local that ends with
// the constructor. An exception from LerXml leaves through the declaration of the Lido, so the
// test fails there.
struct Lido
{
    TNFe nfe;
    explicit Lido(const QString &xml)
    {
        TNFeXmlReader r(&nfe);
        r.Arquivo = xml;
        r.LerXml();
    }
};
} // namespace

TEST(ReaderEdges, FrameAndParties140)
{
    const QString base = fornecedor();
    {
        QString proc = base;
        // Opening and closing names change together to keep the XML well formed. The opening one
        // is matched without its bracket because attributes may follow it.
        proc.replace(u"<nfeProc"_s, u"<procNFe"_s).replace(u"</nfeProc>"_s, u"</procNFe>"_s);
        Lido a(base), b(proc);
        EXPECT_EQ(a.nfe.procNFe.nProt, b.nfe.procNFe.nProt);
        EXPECT_FALSE(b.nfe.procNFe.nProt.isEmpty());
        EXPECT_EQ(b.nfe.Ide.nNF, 12345);
    }
    {
        // The 6 is the length of the closing NFe tag, so the cut includes it. What stays is a
        // frame with a protocol and no document: the protocol must still be read and the number
        // must stay 0.
        const qsizetype i = base.indexOf(u"<NFe "_s), j = base.indexOf(u"</NFe>"_s) + 6;
        QString semNFe = base;
        semNFe.remove(i, j - i);
        Lido l(semNFe);
        EXPECT_FALSE(l.nfe.procNFe.nProt.isEmpty());
        EXPECT_EQ(l.nfe.Ide.nNF, 0);
    }
    // A comma as decimal separator in the version attribute must still give 4.0.
    Lido v(trocado(base, u"<infNFe versao=\"4.00\""_s, u"<infNFe versao=\"4,00\""_s));
    EXPECT_DOUBLE_EQ(v.nfe.infNFe.Versao, 4.0);
    Lido d(base);
    // The moment keeps the offset it was written with: the wall time as written, the instant right.
    EXPECT_EQ(d.nfe.Ide.dEmi, QDateTime(QDate(2024, 5, 10), QTime(14, 32, 5), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(d.nfe.Ide.dEmi.time(), QTime(14, 32, 5));
    EXPECT_EQ(d.nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(d.nfe.Dest.EnderDest.xPais, u"BRASIL");
    Lido t(trocado(base, u"<tpEmis>1</tpEmis>"_s, u""_s));
    EXPECT_EQ(t.nfe.Ide.tpEmis, TVIVoTipoEmissao::teNormal);
    // The empty CNPJ stands before the filled CPF, and both feed the one field CNPJCPF. The
    // expected value is the CPF, so an empty first tag must not win.
    Lido refs(trocado(base, u"</NFref>"_s,
                      u"</NFref><NFref><refNFP><cUF>35</cUF><AAMM>2404</AAMM><CNPJ></CNPJ><CPF>52998224725</CPF>"
                      "<IE>ISENTO</IE><mod>04</mod><serie>0</serie><nNF>7</nNF></refNFP></NFref>"_s));
    ASSERT_EQ(refs.nfe.Ide.NFref.Count(), 2);
    EXPECT_EQ(refs.nfe.Ide.NFref.Items(1).RefNFP.CNPJCPF, u"52998224725");
    // The supplement goes beside infNFe, not inside it. The address must come back without its
    // CDATA wrapper.
    Lido qr(trocado(base, u"</infNFe>"_s,
                    u"</infNFe><infNFeSupl><qrCode><![CDATA[https://x?p=1]]></qrCode><urlChave>https://x</urlChave>"
                    "</infNFeSupl>"_s));
    EXPECT_EQ(qr.nfe.infNFeSupl.qrCode, u"https://x?p=1");
}

TEST(ReaderEdges, Items141)
{
    QString xml = fornecedor();
    xml = trocado(xml, u"<det nItem=\"1\">"_s, u"<det nItem=\"5\">"_s);
    xml = trocado(xml, u"<det nItem=\"2\">"_s, u"<det nItem=\"9\">"_s);
    Lido l(xml);
    ASSERT_EQ(l.nfe.Det.Count(), 2);
    // The file says 5 and 9, yet the model numbers items by position: 1 and 2.
    EXPECT_EQ(l.nfe.Det.Items(0).Prod.nItem, 1);
    EXPECT_EQ(l.nfe.Det.Items(1).Prod.nItem, 2);

    // The fragment brings its own closing prod tag because the text it replaces ended with one.
    const QString comb = u"<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pMixGN>0.5000</pMixGN>"
                         "<UFCons>SP</UFCons></comb></prod>"_s;
    Lido c(trocado(fornecedor(), u"</rastro></prod>"_s, u"</rastro>"_s + comb));
    // The layout's own tag is read (older files carried the rate as qMixGN).
    EXPECT_EQ(c.nfe.Det.Items(0).Prod.comb.pMixGN.toInvariantString(), u"0.5000"_s);
}

TEST(ReaderEdges, Taxes142)
{
    const QString base = fornecedor();
    // Cut from the fixture instead of typed, so it is sure to match later. The 9 is the length of
    // the closing tag.
    const QString icms00 = base.mid(base.indexOf(u"<ICMS00>"_s),
                                    base.indexOf(u"</ICMS00>"_s) + 9 - base.indexOf(u"<ICMS00>"_s));
    // The enclosing group decides the result along with the CST: 41 gives cstRep41 inside ICMSST
    // but cst41 inside ICMS40.
    struct Caso
    {
        QString grupo;
        TCSTIcms cst;
    } casos[] = {
        {u"<ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>1.00</vBC><pICMS>1.00</pICMS><vICMS>0.01</vICMS>"
         "<modBCST>4</modBCST><vBCST>1.00</vBCST><pICMSST>1.00</pICMSST><vICMSST>0.01</vICMSST><pBCOp>100.00</pBCOp>"
         "<UFST>SP</UFST></ICMSPart>"_s,
         TCSTIcms::cstPart10},
        {u"<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
         "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST>"_s,
         TCSTIcms::cstRep41},
        {u"<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"_s, TCSTIcms::cst41},
    };
    for (const Caso &c : casos) {
        Lido l(trocado(base, icms00, c.grupo));
        EXPECT_EQ(l.nfe.Det.Items(0).Imposto.ICMS.CST, c.cst) << c.grupo.toStdString();
    }
    const QString ipi = u"<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"_s;
    Lido saida(trocado(base, ipi, u"<IPI><cEnq>999</cEnq></IPI>"_s));
    EXPECT_EQ(saida.nfe.Det.Items(0).Imposto.IPI.CST, TpcnCstIpi::ipi03);
    Lido entrada(trocado(trocado(base, ipi, u"<IPI><cEnq>999</cEnq></IPI>"_s), u"<tpNF>1</tpNF>"_s,
                         u"<tpNF>0</tpNF>"_s));
    EXPECT_EQ(entrada.nfe.Det.Items(0).Imposto.IPI.CST, TpcnCstIpi::ipi53);
    // An unknown text such as x must read as tieNenhum without an exception, and a written 0 must
    // stay distinct from that as tieNao.
    for (auto [texto, esperado] : {std::pair{u"1"_s, TIndicadorEx::tieSim}, std::pair{u"0"_s, TIndicadorEx::tieNao},
                                   std::pair{u"x"_s, TIndicadorEx::tieNenhum}}) {
        Lido l(trocado(base, icms00,
                       u"<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>1.00</vICMSDeson><motDesICMS>9</motDesICMS>"
                       "<indDeduzDeson>"_s + texto + u"</indDeduzDeson></ICMS40>"_s));
        EXPECT_EQ(l.nfe.Det.Items(0).Imposto.ICMS.indDeduzDeson, esperado) << texto.toStdString();
    }
}

TEST(ReaderEdges, ClosingGroups143)
{
    const QString base = fornecedor();
    // The second payment line goes in ahead of the change, which belongs to the whole group and
    // not to a line. That line has no indPag and must read as ipNenhum.
    Lido dois(trocado(base, u"<vTroco>0.00</vTroco>"_s,
                      u"<detPag><tPag>01</tPag><vPag>5.00</vPag></detPag><vTroco>5.00</vTroco>"_s));
    ASSERT_EQ(dois.nfe.pag.Count(), 2);
    EXPECT_EQ(dois.nfe.pag.Items(1).indPag, TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(dois.nfe.pag.vTroco.toInvariantString(), u"5.0000");
    const qsizetype i = base.indexOf(u"<pag>"_s), j = base.indexOf(u"</pag>"_s) + 6;
    QString semPag = base;
    semPag.remove(i, j - i);
    Lido sem(semPag);
    EXPECT_EQ(sem.nfe.pag.Count(), 0);
    // Only the first volume's end is replaced: it gains a third seal, then a second volume with
    // one seal follows. Counts of 3 and 1 show that seals stay with their own volume.
    Lido vols(trocado(base, u"</vol>"_s,
                      u"<lacres><nLacre>LAC003</nLacre></lacres></vol><vol><qVol>1</qVol><lacres><nLacre>X</nLacre>"
                      "</lacres></vol>"_s));
    ASSERT_EQ(vols.nfe.Transp.Vol.Count(), 2);
    EXPECT_EQ(vols.nfe.Transp.Vol.Items(0).Lacres.Count(), 3);
    EXPECT_EQ(vols.nfe.Transp.Vol.Items(1).Lacres.Count(), 1);
    // A missing xCampo attribute must leave the name empty and still keep the entry with its text.
    Lido obs(trocado(base, u"<obsCont xCampo=\"Vendedor\">"_s, u"<obsCont>"_s));
    ASSERT_EQ(obs.nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_TRUE(obs.nfe.InfAdic.obsCont.Items(0).xCampo.isEmpty());
    EXPECT_EQ(obs.nfe.InfAdic.obsCont.Items(0).xTexto, u"CARLOS");
}
