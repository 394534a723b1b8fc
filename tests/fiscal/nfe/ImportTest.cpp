// A supplier's file is trusted only when its signer, its signature form, its
// size and its text all hold: forgeries, hostile files, load fidelity,
// regeneration and the reader's namespace and document-number rules.
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/TextoDoArquivo.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"

#include "tests/support/HostileXml.h"
#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include "NFeImportacao.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include "vx_source_dir.h"

using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::test::TestIcpBrasil;

namespace {

const QString kData = QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/");

QString supplier400()
{
    QFile f(kData + u"fornecedor-4.00-nfeproc.xml"_s);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing");
    // Trimming leaves no white space outside the document, so text glued before or after it stays
    // under the test's control.
    return QString::fromUtf8(f.readAll()).trimmed();
}

TConfiguracaoNotasFiscais config() { return vx::nfe::test::configuracaoDeImportacao(); }
using vx::nfe::test::Loaded;

// Writes the bytes to the folder's nfe.xml, replacing it.
QString gravar(const QTemporaryDir &pasta, const QByteArray &bytes)
{
    const QString arquivo = pasta.filePath(u"nfe.xml"_s);
    QFile f(arquivo);
    // ASSERT_TRUE needs a void function, so a failed open is only recorded here and the path is
    // still returned. The file closes when f goes out of scope, which puts the bytes on disk
    // before the caller opens the path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return arquivo;
}

CertificadoA1 abrir(const vx::test::TestCertificate &t)
{
    // The loader is handed a local copy, so the shared test certificate keeps its password
    // whatever the call does with the argument.
    QByteArray senha = t.password;
    return CertificadoA1::carregar(t.pkcs12, senha);
}

// With no request it gives the certificate held by CNPJ 11222333000181, which is the issuer in the
// supplier's file and so the genuine signer. Tests change fields of the request to get a wrong
// signer. Callers also take the address of the result, so the reference has to stay valid after
// the call.
const vx::test::TestCertificate &certificado(TestIcpBrasil::Pedido p = {})
{
    return TestIcpBrasil::instance().certificado(p);
}

QString assinarElemento(const QString &xml, const QString &assinado, const vx::test::TestCertificate &cert)
{
    return vx::test::AssinarElemento(xml, assinado, cert);
}

QString digestOf(const QString &xml) { return vx::test::DigestDoTexto(xml); }

// The supplier's nfeProc signed by `cert`, its protocol naming the digest,
// and, when given, the protocol signed by the authority.
QString fornecedor(const vx::test::TestCertificate &cert, const vx::test::TestCertificate *autoridade = nullptr,
                   const QString &xml = supplier400())
{
    return vx::test::NFeProcAssinada(xml, cert, autoridade);
}

// One string lets a test search all the problems for a fragment and print them when an expectation
// fails.
QString joined(const TVerificacaoNFe &v) { return v.Problemas.join(u" | "_s); }

// Signs the protocol, not the note. Its CNPJ differs from the issuer's, as the two signatures come
// from different holders.
const vx::test::TestCertificate &sefaz()
{
    TestIcpBrasil::Pedido p;
    p.cnpj = u"46377222000129"_s;
    p.nome = u"SECRETARIA DA FAZENDA DO ESTADO DE SAO PAULO"_s;
    return certificado(p);
}

} // namespace

// The authorities written beside the signed documents are this process's
// own, and openssl (not our code) chains the intermediate to the root. The
// test processes of one run make different authorities and share the area's
// folder, so this one reads back from a folder of its own.
TEST(NFeArtifacts, AutoridadesDoICPBrasilDeTeste)
{
    const QString area = u"nfe/autoridades-%1"_s.arg(QCoreApplication::applicationPid());
    TestIcpBrasil::instance().writeAuthorities(area);
    const QString pasta = vx::test::artifactDir(area);
    // The guard also runs when the ASSERT below returns early, so the folder of this process is
    // removed on that path too.
    const auto limpa = qScopeGuard([&] { QDir(pasta).removeRecursively(); });
    EXPECT_EQ(vx::test::readFile(pasta + u"/icp-raiz.pem"_s), TestIcpBrasil::instance().rootPem().toLatin1());
    EXPECT_EQ(vx::test::readFile(pasta + u"/icp-intermediaria.pem"_s),
              TestIcpBrasil::instance().intermediatePem().toLatin1());
    QProcess openssl;
    openssl.start(u"openssl"_s, {u"verify"_s, u"-CAfile"_s, pasta + u"/icp-raiz.pem"_s, pasta + u"/icp-intermediaria.pem"_s});
    // A false result means openssl could not be started or did not end within 30 seconds. The exit
    // code says nothing in either case, so the test stops here.
    ASSERT_TRUE(openssl.waitForFinished(30000))
        << openssl.program().toStdString() << " did not end: " << openssl.readAllStandardError().toStdString();
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    EXPECT_TRUE(openssl.readAllStandardOutput().contains(": OK")) << "the intermediate does not chain to the root";
}

TEST(ImportacaoNFe, DocumentosGenuinosSaoValidos)
{
    const QString semAssinaturaNoProtocolo = fornecedor(certificado());
    const QString comAssinaturaNoProtocolo = fornecedor(certificado(), &sefaz());
    for (const QString &xml : {semAssinaturaNoProtocolo, comAssinaturaNoProtocolo}) {
        Loaded l(xml);
        ASSERT_NE(l.nota, nullptr);
        const TVerificacaoNFe v = l.nota->VerificarImportacao();
        EXPECT_TRUE(v.Valido(true)) << joined(v).toStdString();
        EXPECT_TRUE(v.AssinanteConfiavel && v.AssinanteEhEmitente);
        // The protocol's signature is optional for these documents: both pass Valido(true), and
        // only this flag tells them apart, false in the first pass and true in the second.
        EXPECT_EQ(v.ProtocoloAssinado, xml == comAssinaturaNoProtocolo);
    }
    // A person's certificate (e-CPF) signs for an issuer that is that person.
    TestIcpBrasil::Pedido pessoa;
    pessoa.cpf = u"12345678909"_s;
    QString produtor = supplier400();
    // The swap comes before fornecedor signs, so the signature covers the CPF. Were it done
    // afterwards, the digest of infNFe would no longer match.
    produtor.replace(u"<emit><CNPJ>11222333000181</CNPJ>"_s, u"<emit><CPF>12345678909</CPF>"_s);
    Loaded l(fornecedor(certificado(pessoa), nullptr, produtor));
    const TVerificacaoNFe v = l.nota->VerificarImportacao();
    // Only the signer is asserted here. The swap touches the emit element alone, so the key in the
    // note's Id still carries CNPJ 11222333000181.
    EXPECT_TRUE(v.AssinanteConfiavel && v.AssinanteEhEmitente) << joined(v).toStdString();
}

TEST(ImportacaoNFe, FalsificacoesSaoRecusadasComOMotivo)
{
    // A listener that answers 200 to whatever it is asked, so a fetch started by one of the
    // documents below would succeed and be counted. The RetrievalMethod and Reference cases point
    // at it, and the count must still be zero after the last case.
    vx::test::StandInServer ouvinte({.tls = false});
    ouvinte.setHandler([](const vx::test::StandInRequest &) { return vx::test::StandInResponse::text(200, "x"); });
    const QString url = ouvinte.url(u"/chave"_s);

    TestIcpBrasil::Pedido outroCnpjAutoassinado;
    outroCnpjAutoassinado.cnpj = u"11444777000161"_s;
    outroCnpjAutoassinado.autoassinado = true;
    TestIcpBrasil::Pedido vencido;
    // The end of validity falls before the note's issue date of 2024-05-10, and that is the date
    // the case is about, not the day the test runs.
    vencido.fim = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    TestIcpBrasil::Pedido outraEmpresa;
    // Issued like the genuine certificate, with only the CNPJ changed, so the failure to expect is
    // in the match with the issuer. The first eight digits, the root of a CNPJ, are 11444777 here
    // and 11222333 in the note.
    outraEmpresa.cnpj = u"11444777000161"_s;
    TestIcpBrasil::Pedido autoridade;
    autoridade.autoridade = true;
    TestIcpBrasil::Pedido semAssinaturaDigital;
    semAssinaturaDigital.assinaturaDigital = false;
    TestIcpBrasil::Pedido sefazAutoassinada;
    sefazAutoassinada.cnpj = u"46377222000129"_s;
    sefazAutoassinada.autoassinado = true;

    const QString bom = fornecedor(certificado());
    // Alters the first occurrence in a document that is already signed, leaving the signature as
    // it was. Expecting the text beforehand makes a change in the fixture show up as a failure,
    // instead of an unaltered document being taken for a forgery.
    auto trocar = [](QString xml, const QString &de, const QString &para) {
        EXPECT_TRUE(xml.contains(de)) << de.toStdString();
        xml.replace(xml.indexOf(de), de.size(), para);
        return xml;
    };
    const QString c14n = u"<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"_s;
    const QString keyInfo = u"<KeyInfo><X509Data>"_s;

    struct Caso
    {
        const char *nome;
        QString xml;
        // Pointer to the flag of the result that must be false for this forgery, so one loop can
        // check a different flag per row. Other flags may fail as well and are not looked at. The
        // text in motivo has to appear somewhere among the joined problems.
        bool TVerificacaoNFe::*falhou;
        QString motivo;
    };
    // Rows built by fornecedor alone are consistently signed, but by the wrong certificate; rows
    // built by trocar are damaged after signing. The digVal sits in the protocol, outside infNFe,
    // so changing it leaves the note's own signature intact and breaks only the link between the
    // two. The processing instruction adds no element or visible text, yet canonical XML keeps it,
    // so the digest of infNFe changes. In the last row cStat goes from 100 to 150 under the
    // authority's signature.
    const Caso casos[] = {
        {"reassinado por certificado autoassinado de outro CNPJ", fornecedor(certificado(outroCnpjAutoassinado)),
         &TVerificacaoNFe::AssinanteConfiavel, u"autoassinado"_s},
        {"nfeProc com o digVal trocado",
         trocar(bom, u"<digVal>"_s + digestOf(bom), u"<digVal>QUFBQUFBQUFBQUFBQUFBQUFBQUE="_s),
         &TVerificacaoNFe::ProtocoloConfere, u"digVal"_s},
        {"assinante vencido na emissão", fornecedor(certificado(vencido)), &TVerificacaoNFe::AssinanteConfiavel,
         u"vencido"_s},
        {"assinante de outra raiz de CNPJ", fornecedor(certificado(outraEmpresa)),
         &TVerificacaoNFe::AssinanteEhEmitente, u"não foi assinado pelo emitente"_s},
        {"certificado de autoridade assinando", fornecedor(certificado(autoridade)),
         &TVerificacaoNFe::AssinanteConfiavel, u"autoridade certificadora"_s},
        {"certificado sem uso de assinatura digital", fornecedor(certificado(semAssinaturaDigital)),
         &TVerificacaoNFe::AssinanteConfiavel, u"assinatura digital"_s},
        {"transformação XPath",
         trocar(bom, c14n,
                u"<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xpath-19991116\"><XPath>1</XPath></Transform>"_s),
         &TVerificacaoNFe::SchemaValido, u"fora do schema"_s},
        {"transformação XSLT",
         trocar(bom, c14n, u"<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xslt-19991116\"/>"_s),
         &TVerificacaoNFe::SchemaValido, u"fora do schema"_s},
        {"RetrievalMethod apontando para fora",
         trocar(bom, keyInfo, u"<KeyInfo><RetrievalMethod URI=\""_s + url + u"\"/><X509Data>"_s),
         &TVerificacaoNFe::SchemaValido, u"fora do schema"_s},
        {"Reference apontando para fora",
         trocar(bom, u"<Reference URI=\"#NFe35240511222333000181550010000123451123456786\""_s,
                u"<Reference URI=\""_s + url + u"\""_s),
         &TVerificacaoNFe::FormaAssinaturaValida, u"Reference deve apontar"_s},
        {"instrução de processamento dentro de infNFe", trocar(bom, u"<ide>"_s, u"<ide><?ajuste valor?>"_s),
         &TVerificacaoNFe::AssinaturaValida, u"alterado depois de assinado"_s},
        {"protocolo assinado por certificado autoassinado", fornecedor(certificado(), &certificado(sefazAutoassinada)),
         &TVerificacaoNFe::AssinaturaProtocoloValida, u"autoassinado"_s},
        {"protocolo alterado depois de assinado",
         trocar(fornecedor(certificado(), &sefaz()), u"<cStat>100</cStat>"_s, u"<cStat>150</cStat>"_s),
         &TVerificacaoNFe::AssinaturaProtocoloValida, u"alterado depois de assinado"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Loaded l(c.xml);
        ASSERT_NE(l.nota, nullptr);
        const TVerificacaoNFe v = l.nota->VerificarImportacao();
        // Reads the flag chosen by the row. Valido() is checked too, since a failed flag must also
        // bring down the overall verdict.
        EXPECT_FALSE(v.*c.falhou);
        EXPECT_FALSE(v.Valido());
        EXPECT_TRUE(joined(v).contains(c.motivo)) << joined(v).toStdString();
    }
    EXPECT_EQ(ouvinte.requestCount(), 0) << "an import reached the network";
}

TEST(ImportacaoNFe, ArquivosHostisSaoRecusadosComARegra)
{
    QTemporaryDir pasta;
    for (const auto &h : vx::test::hostileXmlFiles()) {
        SCOPED_TRACE(h.nome);
        const QString arquivo = gravar(pasta, h.bytes);
        TNotasFiscais lista(config());
        try {
            lista.LoadFromFile(arquivo);
            ADD_FAILURE() << "accepted";
        } catch (const EVIVoException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(h.regra))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(u"vxDocumentos"_s));
        }
        // A refused file must leave nothing behind: no note is added before the refusal.
        EXPECT_EQ(lista.Count(), 0);
        // The text entry point refuses the same files the same way.
        const QString texto = QString::fromUtf8(h.bytes);
        // Only bytes that survive the trip through QString can be offered as text. A stray byte
        // E3, for example, becomes U+FFFD and encodes back as EF BF BD, so the string would no
        // longer be the same file. Those cases are tried through LoadFromFile alone.
        if (!h.bytes.startsWith("\xFF\xFE") && texto.toUtf8() == h.bytes) {
            EXPECT_THROW(lista.LoadFromString(texto), EVIVoException);
        }
    }
    // Malformed XML is refused in Portuguese, naming the rule.
    TNotasFiscais lista(config());
    try {
        lista.LoadFromString(u"<NFe><infNFe></NFe>"_s);
        ADD_FAILURE() << "accepted";
    } catch (const EVIVoXmlException &e) {
        EXPECT_EQ(e.message(), u"Documento XML inválido na linha 1: marcas de abertura e de fechamento não conferem.");
    }
}

TEST(ImportacaoNFe, TextoLidoEhOTextoVerificado)
{
    // CDATA holding a declaration, and "<?" and "?>" in two CDATA sections.
    QString xml = supplier400();
    // The two product names are chosen as a pair: the first ends in "<?" and the second starts
    // with "?>". Code that strips declarations or instructions by searching the raw text would
    // remove everything between the two products. The replacements precede the signing, so the
    // signature covers these contents.
    xml.replace(u"<xProd>ARROZ TIPO 1 5KG</xProd>"_s, u"<xProd><![CDATA[ARROZ <?]]></xProd>"_s);
    xml.replace(u"<xProd>CAFE TORRADO MOIDO 500G</xProd>"_s, u"<xProd><![CDATA[?> CAFE]]></xProd>"_s);
    xml.replace(u"<infCpl>PEDIDO"_s, u"<infCpl><![CDATA[<?xml version=\"1.0\"?>]]> PEDIDO"_s);
    const QString assinado = fornecedor(certificado(), nullptr, xml);
    // Cut at the root element, so that each case decides for itself whether a declaration or a
    // mark comes first.
    const QString corpo = assinado.mid(assinado.indexOf(u"<nfeProc"_s));
    const QString declaracao = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s;
    struct Caso
    {
        const char *nome;
        QByteArray arquivo;
        // What XMLOriginal must return. The byte order mark is dropped, a missing declaration is
        // supplied, and the line break after the root stays where the file had one.
        QString original;
    };
    const Caso casos[] = {
        {"com a declaração UTF-8 e o BOM", "\xEF\xBB\xBF" + (declaracao + corpo + u"\n"_s).toUtf8(),
         declaracao + corpo + u"\n"_s},
        {"sem declaração", corpo.toUtf8(), declaracao + corpo},
    };
    QTemporaryDir pasta;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = gravar(pasta, c.arquivo);
        TNotasFiscais lista(config());
        ASSERT_TRUE(lista.LoadFromFile(arquivo));
        ASSERT_EQ(lista.Count(), 1);
        NotaFiscal &nota = lista[0];
        EXPECT_EQ(nota.XMLOriginal().toStdString(), c.original.toStdString());
        const TVerificacaoNFe v = nota.VerificarImportacao();
        // The signature is checked on the loaded note, so passing shows that neither the mark, the
        // added declaration nor the CDATA sections disturbed the signed content.
        EXPECT_TRUE(v.Valido(true)) << joined(v).toStdString();
        ASSERT_EQ(nota.NFe().Det.Count(), 2);
        EXPECT_EQ(nota.NFe().Det[0].Prod.xProd, u"ARROZ <?");
        EXPECT_EQ(nota.NFe().Det[1].Prod.xProd, u"?> CAFE");
        EXPECT_TRUE(nota.NFe().InfAdic.infCpl.startsWith(u"<?xml version=\"1.0\"?> PEDIDO"));
    }
    // The same bytes changed by one character are refused.
    Loaded alterado(QString(assinado).replace(u"ARROZ <?"_s, u"ARROZ <!"_s));
    EXPECT_FALSE(alterado.nota->VerificarImportacao().AssinaturaValida);
}

TEST(ImportacaoNFe, CodificacoesSaoLidasOuRecusadasDoMesmoJeitoEmTodaEntrada)
{
    QTemporaryDir pasta;
    // A declared single-byte encoding is read as declared.
    QByteArray latin = supplier400().toUtf8();
    latin.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "");
    // The name is first written as UTF-8, where Ã takes the two bytes C3 83, and the next step
    // reduces them to the single byte C3. Trimming removes any line break left by the old
    // declaration, so the root follows the new one directly.
    latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin.replace("CARLOS", "JO\xC3\x83O").trimmed();
    latin.replace("JO\xC3\x83O", "JO\xC3O");
    // Byte C3 is Ã in both encodings, so changing only the declared name must give the same JOÃO.
    for (const char *encoding : {"ISO-8859-1", "windows-1252"}) {
        QByteArray bytes = latin;
        bytes.replace("ISO-8859-1", encoding);
        TNotasFiscais lista(config());
        ASSERT_TRUE(lista.LoadFromFile(gravar(pasta, bytes))) << encoding;
        EXPECT_EQ(lista[0].NFe().InfAdic.obsCont[0].xTexto, u"JOÃO") << encoding;
        // Once read, the text is held as Unicode and its declaration is rewritten to say UTF-8, so
        // it no longer names the encoding of the file.
        EXPECT_TRUE(lista[0].XMLOriginal().startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));
    }
    // The same bytes without the declaration are not UTF-8: refused, not guessed.
    QByteArray semDeclaracao = latin.mid(latin.indexOf("<nfeProc"));
    TNotasFiscais lista(config());
    try {
        lista.LoadFromFile(gravar(pasta, semDeclaracao));
        ADD_FAILURE() << "read as Windows-1252";
    } catch (const EVIVoXmlException &e) {
        EXPECT_EQ(e.message(), u"Documento XML que não está em UTF-8 e não declara outra codificação.");
    }
    // UTF-16 with its mark: every entry point says the same.
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = supplier400();
    // utf16() gives code units of two bytes in the machine's own order, hence the doubled size.
    // The mark FF FE announces little-endian, which is the order on the usual platforms.
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const QString arquivo = gravar(pasta, utf16);
    QStringList mensagens;
    // Adds one message per call, with "aceito" standing for a load that went through, so an
    // acceptance shows up in the comparison below. An exception of another type is not caught and
    // fails the test.
    auto refusal = [&](auto &&f) {
        try {
            f();
            mensagens << u"aceito"_s;
        } catch (const EVIVoException &e) {
            mensagens << e.message();
        }
    };
    refusal([&] { lista.LoadFromFile(arquivo); });
    refusal([&] { TVIVoXmlDocument().LoadFromFile(arquivo); });
    refusal([&] { TVIVoXmlDocument().LoadFromBytes(utf16); });
    refusal([&] { LerTextoDoArquivo(arquivo); });
    ASSERT_EQ(mensagens.size(), 4);
    for (const QString &m : mensagens)
        EXPECT_EQ(m, u"Documento XML em UTF-16 ou UTF-32 não é aceito: os documentos fiscais eletrônicos são em UTF-8.");
}

TEST(NFeArtifacts, DocumentoAssinadoRegeradoNaoLevaAssinaturaVelha)
{
    // The recipient's name with double blanks: the writer collapses them, so
    // the regenerated infNFe differs from the signed one.
    QString xml = supplier400();
    xml.replace(u"<xNome>MERCADO BOM PRECO LTDA</xNome>"_s, u"<xNome>MERCADO  BOM PRECO LTDA</xNome>"_s);
    const QString assinado = fornecedor(certificado(), nullptr, xml);
    {
        // No certificate of the issuer: the stale signature and protocol go.
        Loaded l(assinado);
        // Verification has to come before GerarXML, which drops the signature and the protocol
        // from the note when it cannot sign again.
        ASSERT_TRUE(l.nota->VerificarImportacao().Valido(true)) << joined(l.nota->VerificarImportacao()).toStdString();
        const QString reescrito = l.nota->GerarXML();
        EXPECT_TRUE(reescrito.contains(u"<xNome>MERCADO BOM PRECO LTDA</xNome>"_s));
        EXPECT_FALSE(reescrito.contains(u"<Signature"_s));
        EXPECT_FALSE(reescrito.contains(u"<protNFe"_s));
        // The model is cleared along with the text; otherwise a later write could bring the old
        // digest or protocol number back.
        EXPECT_TRUE(l.nota->NFe().signature.DigestValue.isEmpty());
        EXPECT_TRUE(l.nota->NFe().procNFe.nProt.isEmpty());
        // Unsigned now: the signed text signs anew, and there is no certificate.
        EXPECT_THROW(l.nota->XMLAssinado(), EVIVoDFeException);
    }
    {
        // The issuer's own certificate configured: signed again, and true.
        TConfiguracaoNotasFiscais cfg = config();
        cfg.Certificado = vx::test::testSigningCertificate();
        cfg.Salvar = false;
        // The supplier's file carries what the writer flags (test keys and CNPJs).
        cfg.AssinarComAlertas = true;
        TNotasFiscais lista(cfg);
        ASSERT_TRUE(lista.LoadFromString(assinado));
        const QString reescrito = lista[0].GerarXML();
        EXPECT_TRUE(reescrito.contains(u"<Signature"_s));
        // Asking for the signed text after the regeneration returns the very text that GerarXML
        // produced.
        EXPECT_EQ(lista[0].XMLAssinado(), reescrito);
        // Read back under the plain configuration, without the certificate set above, so the
        // result rests on what the document itself carries.
        TNotasFiscais relida(config());
        ASSERT_TRUE(relida.LoadFromString(reescrito));
        const TVerificacaoNFe v = relida[0].VerificarImportacao();
        // Asserts that the signature holds and that the signer is the issuer; trust in the
        // certificate's chain is not asserted here.
        EXPECT_TRUE(v.AssinaturaValida && v.AssinanteEhEmitente) << joined(v).toStdString();
        TestIcpBrasil::instance().writeSignedArtifact(u"nfe"_s, u"fornecedor-regerado-nfe.xml"_s, reescrito.toUtf8());
    }
}

TEST(ImportacaoNFe, DataHoraVoltaComOProprioFuso)
{
    // São Paulo in the 2015 summer: -02:00, not the state's -03:00.
    QString xml = supplier400();
    xml.replace(u"<dhEmi>2024-05-10T14:32:05-03:00</dhEmi>"_s, u"<dhEmi>2015-01-10T14:32:05-02:00</dhEmi>"_s);
    // A time given with Z is written back as +00:00, the same offset in another spelling.
    xml.replace(u"<dhSaiEnt>2024-05-10T15:00:00-03:00</dhSaiEnt>"_s, u"<dhSaiEnt>2015-01-10T15:00:00Z</dhSaiEnt>"_s);
    Loaded l(xml);
    const TNFe &n = l.nota->NFe();
    // The offset is in seconds, so -02:00 is -7200. The clock time stays 14:32:05 as in the file,
    // not converted to another zone. The protocol's date was not replaced and keeps -03:00, which
    // shows that the offset is held per field.
    EXPECT_EQ(n.Ide.dEmi.offsetFromUtc(), -2 * 3600);
    EXPECT_EQ(n.Ide.dEmi.time(), QTime(14, 32, 5));
    EXPECT_EQ(n.procNFe.dhRecbto.offsetFromUtc(), -3 * 3600);
    const QString reescrito = l.nota->GerarXML();
    EXPECT_TRUE(reescrito.contains(u"<dhEmi>2015-01-10T14:32:05-02:00</dhEmi>"_s)) << reescrito.toStdString();
    EXPECT_TRUE(reescrito.contains(u"<dhSaiEnt>2015-01-10T15:00:00+00:00</dhSaiEnt>"_s));

}

TEST(ImportacaoNFe, LeitorIgnoraOutroNamespaceEReclamaDeCPFComDozeDigitos)
{
    QString xml = supplier400();
    // The foreign element goes before the real one, so a reader that compared local names only
    // would meet 99999999000191 first and take it. The same order is used for vNF, where the
    // forged total is 1.00.
    xml.replace(u"<emit>"_s, u"<f:emit xmlns:f=\"urn:forjado\"><f:CNPJ>99999999000191</f:CNPJ></f:emit><emit>"_s);
    xml.replace(u"<vNF>1581.60</vNF>"_s, u"<f:vNF xmlns:f=\"urn:forjado\">1.00</f:vNF><vNF>1581.60</vNF>"_s);
    xml.replace(u"<dest><CNPJ>45723174000110</CNPJ>"_s, u"<dest><CPF>123456789012</CPF>"_s);
    Loaded l(xml);
    const TNFe &n = l.nota->NFe();
    EXPECT_EQ(n.Emit.CNPJCPF, u"11222333000181");
    // raw() counts ten-thousandths: 1581.60 times 10000 is 15816000.
    EXPECT_EQ(n.Total.ICMSTot.vNF.raw(), 15816000);
    // A CPF of twelve digits is not stored in part or cut to eleven. The field stays empty, and
    // the value goes to the reading problems with its path. That is the only entry, so the skipped
    // foreign elements are not reported there.
    EXPECT_TRUE(n.Dest.CNPJCPF.isEmpty());
    const auto &p = l.nota->ProblemasLeitura();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].caminho, u"infNFe/dest/CPF");
    EXPECT_EQ(p[0].valor, u"123456789012");
    // The schema refuses the foreign elements all the same.
    EXPECT_FALSE(l.nota->VerificarImportacao().SchemaValido);
}

TEST(ImportacaoNFe, ArquivoDasRaizesVemDaConfiguracao)
{
    // Turns the certificate's Base64 text into the DER bytes that the chain check takes; the
    // opened certificate is released when the lambda returns.
    const QByteArray der = [] {
        const CertificadoA1 c = abrir(certificado());
        return QByteArray::fromBase64(c.certificadoBase64().toLatin1());
    }();
    // A fixed moment keeps the result independent of the day the test runs.
    const QDateTime quando(QDate(2024, 5, 10), QTime(14, 0), Qt::UTC);
    // The variable is changed between calls within one process and each call must follow it, so
    // the setting may not be remembered from the first check.
    qputenv("VENDRIX_ICPBRASIL_CA", TestIcpBrasil::instance().caFile().toLocal8Bit());
    const auto pelaConfiguracao = CadeiaICPBrasil::verificar(der, quando);
    EXPECT_TRUE(pelaConfiguracao.valido) << pelaConfiguracao.mensagem.toStdString();
    EXPECT_EQ(pelaConfiguracao.titular.cnpj, u"11222333000181");
    // An empty value counts as not configured and has its own message, unlike a path that is set
    // but leads to no file, tried next.
    qputenv("VENDRIX_ICPBRASIL_CA", "");
    const auto semArquivo = CadeiaICPBrasil::verificar(der, quando);
    EXPECT_FALSE(semArquivo.valido);
    EXPECT_TRUE(semArquivo.mensagem.contains(u"não está configurado"_s)) << semArquivo.mensagem.toStdString();
    EXPECT_TRUE(semArquivo.mensagem.endsWith(CadeiaICPBrasil::OndeConfigurar)) << "says where it is set";
    qputenv("VENDRIX_ICPBRASIL_CA", "/nao/existe/raizes.pem");
    const auto arquivoSumido = CadeiaICPBrasil::verificar(der, quando);
    EXPECT_EQ(arquivoSumido.mensagem, u"o arquivo das autoridades da ICP-Brasil não foi encontrado: /nao/existe/raizes.pem. "_s +
                                          CadeiaICPBrasil::OndeConfigurar);
    // The environment belongs to the whole process. Removing the variable keeps the nonexistent
    // path from reaching tests that run later; the checks above are EXPECTs, so a failed one does
    // not skip this line.
    qunsetenv("VENDRIX_ICPBRASIL_CA");
}
