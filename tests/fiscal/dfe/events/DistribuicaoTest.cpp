/*
 * Tests the distribution in three stages: the request text that TDistDFeInt generates, the reading
 * of replies by TRetDistDFeInt, and the whole service run through the fixture's sefaz. The reply
 * tests put text from the DistribuicaoDeTeste builders in XmlRetorno, call LerXml, and then look
 * at the docZip items, DocumentosLidos and Falha. Two outcomes are kept apart: a document may be
 * read yet carry a Problema, or it may make LerXml return false while the earlier documents stay
 * available. The service tests set the configuration and queue documents before making the call,
 * then compare the listed files with those on disk.
 */
#include "DistribuicaoDeTeste.h"
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "fiscal/dfe/distribution/DistDFeInt.h"
#include "fiscal/dfe/distribution/RetDistDFeInt.h"
#include "fiscal/nfe/codes/NFeErrors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QFileInfo>

using namespace vx::dfe;
using namespace vx::dfe::test;
using namespace Qt::StringLiterals;
using S = TSchemaDFe;

namespace {

// This is the complete xmlns attribute, since TDistDFeInt takes it in that form; it is not the
// bare address that the document builders use.
const QString kNs = u"xmlns=\"http://www.portalfiscal.inf.br/nfe\""_s;

struct Pedido
{
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char *nome;
    QString cnpjcpf;
    QString ultNSU;
    QString nsu;
    QString chave;
    int cUFAutor;
    QString esperado; // what the request holds after tpAmb
};

// GoogleTest finds this by argument lookup and prints the case name on failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const Pedido &p, std::ostream *os) { *os << p.nome; }

class PedidoDeDistribuicao : public ::testing::TestWithParam<Pedido>
{
};

TEST_P(PedidoDeDistribuicao, TextoEEsquema)
{
    const Pedido &p = GetParam();
    // The empty third argument means no element around distDFeInt. The final true lets cUFAutor be
    // written, though a value of 0 still leaves it out, as the two cases without it show.
    TDistDFeInt pedido(u"1.01"_s, kNs, {}, u"consChNFe"_s, u"chNFe"_s, true);
    pedido.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    pedido.cUFAutor = p.cUFAutor;
    pedido.CNPJCPF = p.cnpjcpf;
    pedido.ultNSU = p.ultNSU;
    pedido.NSU = p.nsu;
    pedido.Chave = p.chave;
    const QString xml = pedido.GerarXML();
    EXPECT_EQ(xml, u"<distDFeInt "_s + kNs + u" versao=\"1.01\"><tpAmb>2</tpAmb>"_s + p.esperado + u"</distDFeInt>"_s);
    // Equal text alone would not prove that the schema accepts it, so the same XML is also
    // validated; an empty result from xmllint means no complaint.
    EXPECT_EQ(xmllint(xml.toUtf8(), pastaDosEsquemas() + u"/distDFeInt_v1.01.xsd"_s), QString());
}

// The cases fix three rules. Punctuation is stripped and the digit count picks the element: 4
// digits are padded to an 11-digit CPF, 12 to a 14-digit CNPJ. An NSU is padded to 15 digits, so
// "5" becomes 000000000000005, and "abc" or nothing becomes all zeros. When several queries are
// filled, NSU wins over the key and ultNSU is ignored; the key is used when NSU is empty, and
// ultNSU when both are.
INSTANTIATE_TEST_SUITE_P(
    Pedidos, PedidoDeDistribuicao,
    ::testing::Values(
        Pedido{"cnpjPontuado", u"11.222.333/0001-81"_s, u"5"_s, {}, {}, 35,
               u"<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><distNSU><ultNSU>000000000000005</ultNSU>"
               u"</distNSU>"_s},
        Pedido{"cpfPontuado", u"123.456.789-09"_s, {}, {}, {}, 35,
               u"<cUFAutor>35</cUFAutor><CPF>12345678909</CPF><distNSU><ultNSU>000000000000000</ultNSU></distNSU>"_s},
        Pedido{"quatroDigitosViramCpf", u"1234"_s, u"123"_s, {}, {}, 0,
               u"<CPF>00000001234</CPF><distNSU><ultNSU>000000000000123</ultNSU></distNSU>"_s},
        Pedido{"dozeDigitosViramCnpj", u"112223330001"_s, u"abc"_s, {}, {}, 0,
               u"<CNPJ>00112223330001</CNPJ><distNSU><ultNSU>000000000000000</ultNSU></distNSU>"_s},
        Pedido{"nsuVenceAChave", u"11222333000181"_s, u"9"_s, u"42"_s, chave(55, 1), 35,
               u"<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><consNSU><NSU>000000000000042</NSU></consNSU>"_s},
        Pedido{"porChave", u"11222333000181"_s, {}, {}, chave(55, 1), 35,
               u"<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><consChNFe><chNFe>"_s + chave(55, 1) +
                   u"</chNFe></consChNFe>"_s}),
    [](const ::testing::TestParamInfo<Pedido> &i) { return std::string(i.param.nome); });

TEST(PedidoDeDistribuicao, GrupoEnvolveOPedido)
{
    // Here the third argument names the enclosing element and the last one is false, so cUFAutor
    // must stay out of the text even though it is set to 35 below.
    TDistDFeInt pedido(u"1.01"_s, kNs, u"nfeDadosMsg"_s, u"consChNFe"_s, u"chNFe"_s, false);
    pedido.cUFAutor = 35;
    pedido.CNPJCPF = u"11222333000181"_s;
    const QString xml = pedido.GerarXML();
    EXPECT_TRUE(xml.startsWith(u"<nfeDadosMsg><distDFeInt "_s));
    EXPECT_TRUE(xml.endsWith(u"</distDFeInt></nfeDadosMsg>"_s));
    EXPECT_FALSE(xml.contains(u"cUFAutor"_s));
}

TEST(RespostaDaDistribuicao, SemDocumentosELista)
{
    TRetDistDFeInt r;
    r.XmlRetorno = retDistDFeInt(137, u"000000000000010"_s, u"000000000000010"_s);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 137);
    EXPECT_EQ(r.versao, u"1.01"_s);
    EXPECT_EQ(r.tpAmb, TVIVoTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.ultNSU, u"000000000000010"_s);
    // QDateTime equality compares instants, so this holds for 10:00 at -03:00, which is 13:00 UTC,
    // whatever the machine's time zone.
    EXPECT_EQ(r.dhResp, QDateTime(QDate(2025, 3, 11), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_TRUE(r.docZip.isEmpty());
    // With XmlRetorno never set, LerXml must return false rather than report an empty success.
    TRetDistDFeInt vazio;
    EXPECT_FALSE(vazio.LerXml());
    // A declaration and a comment alone: no reply, and said so.
    TRetDistDFeInt semRaiz;
    semRaiz.XmlRetorno = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- sem resposta -->"_s;
    EXPECT_FALSE(semRaiz.LerXml());
    EXPECT_EQ(semRaiz.cStat, 0);
    EXPECT_FALSE(semRaiz.Falha.isEmpty());
}

TEST(RespostaDaDistribuicao, AsQuatroLeiturasENomes)
{
    // All four documents share one key, so the expected file names differ just by event prefix and
    // suffix, which shows that the document kind takes part in the name.
    const QString k = chave(55, 20);
    TRetDistDFeInt r;
    // The {} passed to resNFe removes cSitNFe, and the false passed to procNFe leaves dEmi as the
    // sole issue date. The assertions on items 0 and 2 depend on these choices.
    r.XmlRetorno = retDistDFeInt(
        138, u"000000000000004"_s, u"000000000000009"_s,
        docZip(u"000000000000001"_s, u"resNFe_v1.01.xsd"_s, resNFe(k, u"FORNECEDOR DE TESTE LTDA"_s, {})) +
            docZip(u"000000000000002"_s, u"resEvento_v1.01.xsd"_s, resEvento(k)) +
            docZip(u"000000000000003"_s, u"procNFe_v4.00.xsd"_s, procNFe(k, 101, false)) +
            docZip(u"000000000000004"_s, u"procEventoNFe_v1.00.xsd"_s, procEventoNFe(k)));
    ASSERT_TRUE(r.LerXml()) << r.Falha.toStdString();
    ASSERT_EQ(r.docZip.Count(), 4);
    EXPECT_EQ(r.DocumentosLidos, 4);
    const TdocZipCollectionItem &res = r.docZip.Items(0);
    EXPECT_EQ(res.schema, S::schresNFe);
    EXPECT_EQ(res.resDFe.chDFe, k);
    EXPECT_EQ(res.resDFe.xNome, u"FORNECEDOR DE TESTE LTDA"_s);
    EXPECT_EQ(res.resDFe.vNF, *vx::Currency::parseInvariant(u"150.75"));
    // No status was sent, so this is the value the reader gives a summary without cSitNFe.
    EXPECT_EQ(res.resDFe.cSitDFe, TSituacaoDFe::snAutorizado);
    // The builder writes no XML declaration; the reader puts one in front of the document it
    // keeps.
    EXPECT_TRUE(res.XML.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe"_s));
    EXPECT_EQ(res.NomeArq, k + u"-resNFe.xml"_s);

    const TdocZipCollectionItem &ev = r.docZip.Items(1);
    EXPECT_EQ(ev.schema, S::schresEvento);
    EXPECT_EQ(ev.resEvento.tpEvento, TVIVoTipoEvento::teCancelamento);
    // The name is event type, key and the sequence in two digits: nSeqEvento 1 gives "01".
    EXPECT_EQ(ev.NomeArq, u"110111"_s + k + u"01-resEventoNFe.xml"_s);

    const TdocZipCollectionItem &proc = r.docZip.Items(2);
    EXPECT_EQ(proc.schema, S::schprocNFe);
    // The situation follows from the protocol's cStat: 101 gives snCancelado here, and 110 gives
    // snDenegado in DenegadaEEsquemaDesconhecido.
    EXPECT_EQ(proc.resDFe.cSitDFe, TSituacaoDFe::snCancelado);
    // March 9 can only have come from dEmi, as every other date in this document is March 10.
    EXPECT_EQ(proc.resDFe.dhEmi.date(), QDate(2025, 3, 9));
    EXPECT_EQ(proc.resDFe.CNPJCPF, kCnpjEmitente);
    EXPECT_EQ(proc.NomeArq, k + u"-nfe.xml"_s);

    const TdocZipCollectionItem &pe = r.docZip.Items(3);
    EXPECT_EQ(pe.schema, S::schprocEventoNFe);
    EXPECT_EQ(pe.procEvento.tpEvento, TVIVoTipoEvento::teCancelamento);
    EXPECT_EQ(pe.procEvento.detEvento.descEvento, u"Cancelamento"_s);
    EXPECT_EQ(pe.procEvento.detEvento.xJust, u"Venda desfeita a pedido do cliente"_s);
    EXPECT_EQ(pe.procEvento.detEvento.Emit.xNome, u"FORNECEDOR DE TESTE LTDA"_s);
    EXPECT_EQ(pe.procEvento.RetinfEvento.cStat, 135);
    // The number ending in 778 belongs to retEvento. The one ending in 777 sits in detEvento, so a
    // mix-up between the two parts would show here.
    EXPECT_EQ(pe.procEvento.RetinfEvento.nProt, u"135250000000778"_s);
    EXPECT_EQ(pe.NomeArq, u"110111"_s + k + u"01-procEventoNFe.xml"_s);
}

// The registration of a distributed event keeps its recipient (a person
// named by CPF, the e-mail) and the author's body, as an event's own reply does.
TEST(RespostaDaDistribuicao, RegistroDoEventoComDestinatario)
{
    const QString k = chave(55, 21);
    // The replaced pair of tags occurs once, in retEvento, because in the event itself nSeqEvento
    // is followed by verEvento. If the builder's element order changes, the replacement silently
    // does nothing and the recipient assertions fail.
    const QByteArray evento =
        QString::fromUtf8(procEventoNFe(k))
            .replace(u"</nSeqEvento><dhRegEvento>"_s,
                     u"</nSeqEvento><cOrgaoAutor>91</cOrgaoAutor><CPFDest>12345678909</CPFDest>"
                     u"<emailDest>cliente@exemplo.com.br</emailDest><dhRegEvento>"_s)
            .toUtf8();
    TRetDistDFeInt r;
    r.XmlRetorno = retDistDFeInt(138, u"000000000000001"_s, u"000000000000001"_s,
                                 docZip(u"000000000000001"_s, u"procEventoNFe_v1.00.xsd"_s, evento));
    ASSERT_TRUE(r.LerXml()) << r.Falha.toStdString();
    ASSERT_EQ(r.docZip.Count(), 1);
    const TprocEvento_RetInfEvento &a = r.docZip.Items(0).procEvento.RetinfEvento;
    // This is the Id of the registration, not the "ID110111..." Id of the event inside the same
    // document.
    EXPECT_EQ(a.Id, u"ID135250000000778"_s);
    EXPECT_EQ(a.chDFe, k);
    EXPECT_EQ(a.xEvento, u"Cancelamento registrado"_s);
    // CNPJDest receives the recipient's number even when the element is CPFDest, so its length may
    // be 11.
    EXPECT_EQ(a.CNPJDest, u"12345678909"_s);
    EXPECT_EQ(a.emailDest, u"cliente@exemplo.com.br"_s);
    EXPECT_EQ(a.cOrgaoAutor, 91);
    EXPECT_TRUE(a.dhRegEvento.isValid());
}

TEST(RespostaDaDistribuicao, DenegadaEEsquemaDesconhecido)
{
    TRetDistDFeInt denegada;
    denegada.XmlRetorno = retDistDFeInt(138, u"1"_s, u"1"_s,
                                        docZip(u"000000000000001"_s, u"procNFe_v4.00.xsd"_s, procNFe(chave(55, 3), 110)));
    ASSERT_TRUE(denegada.LerXml());
    EXPECT_EQ(denegada.docZip.Items(0).resDFe.cSitDFe, TSituacaoDFe::snDenegado);

    TRetDistDFeInt estranho;
    // The second document has a valid resNFe body under an unknown schema name, so the schema
    // attribute alone causes the refusal. Reading fails as a whole, but the first document still
    // counts as read.
    estranho.XmlRetorno =
        retDistDFeInt(138, u"2"_s, u"2"_s,
                      docZip(u"000000000000001"_s, u"resNFe_v1.01.xsd"_s, resNFe(chave(55, 3))) +
                          docZip(u"000000000000002"_s, u"resQualquer_v1.00.xsd"_s, resNFe(chave(55, 4))));
    EXPECT_FALSE(estranho.LerXml());
    EXPECT_EQ(estranho.DocumentosLidos, 1);
    EXPECT_TRUE(estranho.Falha.contains(u"resQualquer"_s)) << estranho.Falha.toStdString();
}

// Hostile documents: refused, what came before kept, nothing named outside
// digits.
struct Hostil
{
    const char *nome;
    // Built when the case runs, not when the cases are listed.
    std::function<QString()> docZip;
    // The expected result of LerXml: true when the document is accepted with a Problema, false
    // when it ends the reading. In the false cases problema is not looked at.
    bool leitura;
    QString problema; // of the second document (empty: none)
};

void PrintTo(const Hostil &h, std::ostream *os) { *os << h.nome; }

// Zeros compress extremely well, so a large expanded size costs few bytes in the reply.
QByteArray zeros(qsizetype n) { return QByteArray(n, '\0'); }

// Each case spoils one thing. A path inside the key or the event Id still yields a readable
// document, so those two expect true and a Problema. A bad envelope (corrupt base64, no gzip, a
// non-numeric NSU), a DOCTYPE or an oversized expansion expects false.
std::vector<Hostil> hostis()
{
    // The lambdas capture this by copy because they run after hostis() has returned; a reference
    // would dangle.
    const QString nsu = u"000000000000002"_s;
    return {
        {"gzipQueIncharia",
         [nsu] {
             // Expands to 16 × 1024 × 1024 = 16,777,216 bytes. The limit itself is tested with
             // exact sizes in DescompactacaoParaNoLimite.
             return u"<docZip NSU=\"%1\" schema=\"resNFe_v1.01.xsd\">%2</docZip>"_s.arg(
                 nsu, QString::fromLatin1(gzip(zeros(16 * 1024 * 1024)).toBase64()));
         },
         false, {}},
        {"chaveComCaminho", [nsu] { return docZip(nsu, u"resNFe_v1.01.xsd"_s, resNFe(u"../../x"_s)); }, true,
         u"chave de acesso inválida"_s},
        {"idDeEventoComCaminho",
         [nsu] { return docZip(nsu, u"procEventoNFe_v1.00.xsd"_s, procEventoNFe(chave(55, 5), u"ID../../x"_s)); },
         true, u"identificador inválido"_s},
        {"doctype",
         [nsu] {
             // The key and body are well formed, so the DOCTYPE in front of the root is the sole
             // reason for refusal.
             return docZip(nsu, u"resNFe_v1.01.xsd"_s, "<!DOCTYPE resNFe [<!ENTITY x \"y\">]>" + resNFe(chave(55, 6)));
         },
         false, {}},
        {"base64Corrompido",
         [nsu] { return u"<docZip NSU=\"%1\" schema=\"resNFe_v1.01.xsd\">@@@não é base64@@@</docZip>"_s.arg(nsu); },
         false, {}},
        {"semGzip",
         [nsu] {
             // The base64 decodes correctly to plain XML, so the failure has to come from the
             // decompression step.
             return u"<docZip NSU=\"%1\" schema=\"resNFe_v1.01.xsd\">%2</docZip>"_s.arg(
                 nsu, QString::fromLatin1(resNFe(chave(55, 7)).toBase64()));
         },
         false, {}},
        {"nsuQueNaoENumero", [] { return docZip(u"1/../2"_s, u"resNFe_v1.01.xsd"_s, resNFe(chave(55, 8))); }, false,
         {}},
    };
}

class DocumentosHostis : public ::testing::TestWithParam<Hostil>
{
};

TEST_P(DocumentosHostis, RecusadosSemPerderOsAnteriores)
{
    const Hostil &h = GetParam();
    TRetDistDFeInt r;
    // A good document always goes first, so each case also proves that a bad neighbour does not
    // disturb what was already read.
    r.XmlRetorno = retDistDFeInt(
        138, u"2"_s, u"2"_s, docZip(u"000000000000001"_s, u"resNFe_v1.01.xsd"_s, resNFe(chave(55, 9))) + h.docZip());
    EXPECT_EQ(r.LerXml(), h.leitura) << r.Falha.toStdString();
    // At least one, not exactly one: whether the refused document stays in the list is left open
    // when reading stops.
    ASSERT_GE(r.docZip.Count(), 1);
    EXPECT_EQ(r.docZip.Items(0).resDFe.chDFe, chave(55, 9));
    EXPECT_TRUE(r.docZip.Items(0).Problema.isEmpty());
    if (h.leitura) {
        EXPECT_EQ(r.DocumentosLidos, 2);
        const TdocZipCollectionItem &d = r.docZip.Items(1);
        EXPECT_TRUE(d.Problema.contains(h.problema)) << d.Problema.toStdString();
        EXPECT_FALSE(d.NomeArq.contains(u".."_s)) << d.NomeArq.toStdString();
        // A document with a Problema gets no file name at all, which is what keeps the service
        // from saving it.
        EXPECT_TRUE(r.GerarNomeArquivo(d).isEmpty());
    } else {
        EXPECT_EQ(r.DocumentosLidos, 1);
        EXPECT_FALSE(r.Falha.isEmpty());
    }
}

// The case names become test names, so they follow the same letters-and-digits rule as those of
// Pedido.
INSTANTIATE_TEST_SUITE_P(Hostis, DocumentosHostis, ::testing::ValuesIn(hostis()),
                         [](const ::testing::TestParamInfo<Hostil> &i) { return std::string(i.param.nome); });

TEST(RespostaDaDistribuicao, DescompactacaoParaNoLimite)
{
    // One byte over the default limit must throw.
    const QByteArray grande = gzip(zeros(TRetDistDFeInt::kTamanhoMaximoDoDocumento + 1));
    EXPECT_THROW(TRetDistDFeInt::Descompactar(grande), EVIVoException);
    // The limit is inclusive: 1000 bytes pass under a limit of 1000.
    EXPECT_EQ(TRetDistDFeInt::Descompactar(gzip(zeros(1000)), 1000).size(), 1000);
    // Twenty bytes cut the stream before its 8-byte gzip trailer is complete, so truncated data
    // must throw instead of returning a partial result.
    EXPECT_THROW(TRetDistDFeInt::Descompactar(gzip(zeros(1000)).left(20)), EVIVoException);
}

// The service against the stand-in: the documents named, listed and saved
// in the download folder as the settings say; a refused one only reported.
class ServicoDeDistribuicao : public vx::nfe::test::EventosFixture
{
};

TEST_F(ServicoDeDistribuicao, DocumentosSalvosNaPastaDeDownload)
{
    using namespace vx::nfe;
    using namespace vx::nfe::test;
    configurar(TpcnModeloDF::moNFe);
    // A reference to the live settings, so the changes below take effect in the call; a copy would
    // be ignored.
    TArquivosConfNFe &a = nfe->Configuracoes().Arquivos();
    a.Salvar = true;
    a.SalvarEvento = false;
    a.DownloadDFe.PathDownload = pasta(u"Recebidos"_s);
    const QString k = chave(55, 30);
    const QString cnpj = kCnpjDestinatario;
    // The order of these four calls matters: ListaArqs and docZip are checked by position further
    // down.
    sefaz->distribuir(cnpj, u"resNFe_v1.01.xsd"_s, resNFe(k));
    sefaz->distribuir(cnpj, u"resEvento_v1.01.xsd"_s, resEvento(k));
    sefaz->distribuir(cnpj, u"procNFe_v4.00.xsd"_s, procNFe(k));
    sefaz->distribuir(cnpj, u"resNFe_v1.01.xsd"_s, resNFe(u"../../../fora"_s));
    // The CNPJ is punctuated here while the documents were queued under kCnpjDestinatario, so
    // receiving all four also shows that the number is normalised on the way.
    ASSERT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, u"11.444.777/0001-61"_s, u"0"_s));
    EXPECT_TRUE(semProblemas());
    EXPECT_EQ(sefaz->pedidos().last().lugar, u"AN"_s);
    const TDistribuicaoDFe &d = nfe->WebServices().DistribuicaoDFe;
    EXPECT_EQ(d.retDistDFeInt().cStat, 138);
    EXPECT_EQ(d.retDistDFeInt().docZip.Count(), 4);
    // The event is listed but not saved (SalvarEvento off); the hostile key
    // is neither.
    ASSERT_EQ(d.ListaArqs().size(), 3) << d.ListaArqs().join(u' ').toStdString();
    // The event's path is checked too, although no file exists for it, because being listed does
    // not depend on being saved.
    for (const QString &arquivo : d.ListaArqs())
        EXPECT_TRUE(QFileInfo(arquivo).absoluteFilePath().startsWith(pasta(u"Recebidos"_s))) << arquivo.toStdString();
    EXPECT_TRUE(QFileInfo::exists(d.ListaArqs()[0]));
    EXPECT_FALSE(QFileInfo::exists(d.ListaArqs()[1]));
    EXPECT_TRUE(QFileInfo::exists(d.ListaArqs()[2]));
    EXPECT_TRUE(lerArquivo(d.ListaArqs()[2]).contains(u"<nfeProc"_s));
    EXPECT_FALSE(d.retDistDFeInt().docZip.Items(3).Problema.isEmpty());
    // The key "../../../fora" could lead out of the download folder, so the search covers the
    // whole home folder, and the check after the loop looks one level above it.
    for (const QString &f : arquivosDaPasta(home.path()))
        EXPECT_FALSE(f.contains(u"fora"_s)) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).absoluteFilePath(u"../fora-resNFe.xml"_s)));
}

TEST_F(ServicoDeDistribuicao, ConsumoIndevidoFalhaComOMotivo)
{
    using namespace vx::nfe;
    configurar(TpcnModeloDF::moNFe);
    // roteiro() is taken by value, so the change has no effect until setRoteiro hands it back.
    auto r = sefaz->roteiro();
    r.cStatDistribuicao = 656;
    sefaz->setRoteiro(r);
    try {
        nfe->DistribuicaoDFePorUltNSU(35, kCnpjDestinatario, u"0"_s);
        // Reached only if the call returns normally. A rejected query must throw, not return
        // false, and an exception of another type would escape the catch and fail the test as
        // well.
        FAIL();
    } catch (const EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), u"Rejeição: Consumo Indevido"_s);
    }
}

} // namespace
