// The component's document list, its ids and integrity hash, the reason and
// key helpers, and the provider's message and file helpers.
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeFR.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::nfse::test::mensagemDe;
using vx::test::MembroDeTesteNFSe;

namespace {

// The component on the test city; nothing here reaches the city.
struct Lista
{
    // The TLS layer must be declared before the component that is built on it, so that it is still
    // there while the component is destroyed.
    vx::test::ScopedHome home;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    explicit Lista(bool comProvedor = true)
    {
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, u"https://127.0.0.1:9/nfse"_s);
        // Supplies the provider's definition from memory. It has to be in place before the city is
        // selected below, since the provider is made from what it returns.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        };
        // Without a municipality code no provider is selected. Tests pass false to check that
        // state, or when what they call needs no provider.
        if (comProvedor)
            nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    }
    // The list creates and owns the note; the caller gets a reference to it. An empty nfseNumero
    // stands for a note not yet authorised. The description doubles as a label that ordem reads
    // back.
    TNotaFiscal &nota(const QString &rps, const QString &nfseNumero = {}, const QString &serie = u"A"_s)
    {
        TNotaFiscal &n = nfse.NotasFiscais().New();
        n.NFSe().IdentificacaoRps.Numero = rps;
        n.NFSe().IdentificacaoRps.Serie = serie;
        n.NFSe().Numero = nfseNumero;
        n.NFSe().Servico.Discriminacao = u"Serviço "_s + rps;
        return n;
    }
    // Gives the labels by current position, which makes a sort done inside the list visible to a
    // test.
    QStringList ordem() const
    {
        QStringList l;
        for (int i = 0; i < nfse.NotasFiscais().Count(); ++i)
            l << nfse.NotasFiscais().Items(i).NFSe().Servico.Discriminacao;
        return l;
    }
};

// Builds a returned NFS-e without an XML declaration. The number also forms the verification code,
// so 77 gives C77. The description holds an escaped closing tag, which has to come back as text
// and must not end the element.
QString compNfse(const QString &numero, const QString &rps)
{
    return u"<CompNfse><Nfse><InfNfse><Numero>%1</Numero><CodigoVerificacao>C%1</CodigoVerificacao>"
           u"<DataEmissao>2026-12-30T09:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
           u"<Rps><IdentificacaoRps><Numero>%2</Numero><Serie>A</Serie></IdentificacaoRps></Rps>"
           u"<Servico><Discriminacao>Texto com &lt;/CompNfse&gt; dentro</Discriminacao></Servico>"
           u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s.arg(numero, rps);
}

} // namespace

TEST(NotasFiscaisNFSe, FindsSortNumericallyOnlyAfterChangesAndGiveTheFirstOfEquals)
{
    Lista l;
    TNotasFiscais &n = l.nfse.NotasFiscais();
    EXPECT_EQ(n.FindByRps(u"1"_s), nullptr); // empty list
    l.nota(u"10"_s, u"300"_s).NFSe().Servico.Discriminacao = u"r10"_s;
    l.nota(u"9"_s, u"100"_s).NFSe().Servico.Discriminacao = u"r9"_s;
    l.nota(u"x"_s, u"200"_s).NFSe().Servico.Discriminacao = u"rx"_s;
    l.nota(u"9"_s, u"50"_s).NFSe().Servico.Discriminacao = u"r9b"_s;

    // A find sorts the list itself, so an index taken earlier may name another note afterwards:
    // r10 was added at position 0 and is at position 3 after this call.
    TNotaFiscal *achada = n.FindByRps(u"9"_s);
    ASSERT_NE(achada, nullptr);
    EXPECT_EQ(achada->NFSe().Servico.Discriminacao, u"r9"_s); // the first of the two 9s
    // Numeric order, a non-number counting as 0, equal keys in their order.
    EXPECT_EQ(l.ordem(), (QStringList{u"rx"_s, u"r9"_s, u"r9b"_s, u"r10"_s}));
    ASSERT_NE(n.FindByRps(u"0"_s), nullptr);
    // The note found has the number x. Because a non-number has the key 0, a search for 0 matches
    // it.
    EXPECT_EQ(n.FindByRps(u"0"_s)->NFSe().Servico.Discriminacao, u"rx"_s);
    EXPECT_EQ(n.FindByRps(u"11"_s), nullptr);

    // By NFS-e number: sorted again by that key.
    ASSERT_NE(n.FindByNFSe(u"200"_s), nullptr);
    // The NFS-e numbers are 300, 100, 200 and 50 in the order of adding, so this key yields 50,
    // 100, 200, 300 and moves r9b to the front.
    EXPECT_EQ(n.FindByNFSe(u"200"_s)->NFSe().Servico.Discriminacao, u"rx"_s);
    EXPECT_EQ(l.ordem(), (QStringList{u"r9b"_s, u"r9"_s, u"rx"_s, u"r10"_s}));

    // A new note clears the order: the next find sorts again.
    l.nota(u"1"_s, u"1"_s).NFSe().Servico.Discriminacao = u"r1"_s;
    EXPECT_EQ(n.FindByNFSe(u"1"_s)->NFSe().Servico.Discriminacao, u"r1"_s);
    // With NFS-e number 1 the new note goes ahead of the one with 50, although it was added last.
    EXPECT_EQ(l.ordem().first(), u"r1"_s);

    // The composed key: CNPJ to 14, series to 5, number to 15 characters.
    n.Items(2).NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    // After r1 and r9b, position 2 holds r9, with RPS 9 of series A, and it alone has this CNPJ.
    // The composed key has 14 + 5 + 15 = 34 characters.
    TNotaFiscal *k = n.FindByCnpjCpfSerieRps(u"11222333000181"_s, n.Items(2).NFSe().IdentificacaoRps.Serie,
                                             n.Items(2).NFSe().IdentificacaoRps.Numero);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->NFSe().Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s);
    // Same CNPJ, other series and number: one matching part of the key is not enough.
    EXPECT_EQ(n.FindByCnpjCpfSerieRps(u"11222333000181"_s, u"Z"_s, u"1"_s), nullptr);
}

// Notes made apart join the list at its end, at a position or in place of
// another; each change makes the next find sort again. A note of another
// component is refused.
TEST(NotasFiscaisNFSe, NotesAddedInsertedOrReplacedAreFoundInTheirOrder)
{
    Lista l;
    TNotasFiscais &notas = l.nfse.NotasFiscais();
    l.nota(u"20"_s);
    l.nota(u"30"_s);
    ASSERT_NE(notas.FindByRps(u"20"_s), nullptr); // sorted once
    // Makes a note outside the list but for the same component. Handing over the unique_ptr gives
    // the list its ownership.
    auto nova = [&](const QString &rps) {
        auto n = std::make_unique<TNotaFiscal>(l.nfse);
        n->NFSe().IdentificacaoRps.Numero = rps;
        n->NFSe().Servico.Discriminacao = u"Serviço "_s + rps;
        return n;
    };
    // Add returns the position, here 2 because two notes were there. The note stays at the end
    // until a find sorts.
    EXPECT_EQ(notas.Add(nova(u"10"_s)), 2);
    ASSERT_NE(notas.FindByRps(u"10"_s), nullptr);
    EXPECT_EQ(l.ordem(), (QStringList{u"Serviço 10"_s, u"Serviço 20"_s, u"Serviço 30"_s}));
    // With three notes, position 3 is the end, and inserting there is allowed. The note keeps that
    // place until the find two lines below moves it to the front.
    notas.Insert(3, nova(u"5"_s));
    EXPECT_EQ(notas.Items(3).NFSe().IdentificacaoRps.Numero, u"5"_s);
    ASSERT_NE(notas.FindByRps(u"5"_s), nullptr);
    EXPECT_EQ(notas.Items(0).NFSe().IdentificacaoRps.Numero, u"5"_s);
    // The order is now 5, 10, 20, 30, so position 1 is the note with 10: the next search no longer
    // finds it, and its replacement sorts to the end.
    notas.SetItem(1, nova(u"40"_s));
    EXPECT_EQ(notas.FindByRps(u"10"_s), nullptr);
    ASSERT_NE(notas.FindByRps(u"40"_s), nullptr);
    EXPECT_EQ(l.ordem(), (QStringList{u"Serviço 5"_s, u"Serviço 20"_s, u"Serviço 30"_s, u"Serviço 40"_s}));

    Lista outra;
    EXPECT_EQ(mensagemDe([&] { notas.Add(std::make_unique<TNotaFiscal>(outra.nfse)); }),
              u"AOwner deve ser do tipo TVIVoNFSeX"_s);
    EXPECT_THROW(notas.Insert(9, nova(u"1"_s)), std::out_of_range);
    // Position 4 equals the count. Insert would take it as the end, but SetItem needs a note that
    // exists, so it throws.
    EXPECT_THROW(notas.SetItem(4, nova(u"1"_s)), std::out_of_range);
    // None of the three refused calls changed the list.
    EXPECT_EQ(notas.Count(), 4);
    EXPECT_EQ(TNotasFiscais::GetNamePath(), u"NotaFiscal"_s);
    EXPECT_TRUE(notas.Alertas().isEmpty());
}

TEST(NotasFiscaisNFSe, SavingNamesTheFilesAndAFailedWriteIsReportedNotHalfWritten)
{
    Lista l;
    // NFS-e number 77 and, from the next line, service series 1 make the id 771 used in the file
    // names. The RPS series B plays no part once there is an NFS-e number.
    TNotaFiscal &n = l.nota(u"5"_s, u"77"_s, u"B"_s);
    n.NFSe().SeriePrestacao = u"1"_s;
    n.XmlRps = u"<Rps><Numero>5</Numero></Rps>"_s;
    n.setXmlNfse(compNfse(u"77"_s, u"5"_s));
    const QString pasta = l.home.path() + u"/notas/"_s;

    ASSERT_TRUE(n.GravarXML({}, pasta, TtpXML::txmlNFSe)) << n.UltimoErro().toStdString();
    // For an NFS-e, NomeArq holds the bare file name; the RPS name checked further down,
    // NomeArqRps, includes the folder.
    EXPECT_EQ(n.NomeArq, u"771-nfse.xml"_s);
    QFile f(pasta + u"771-nfse.xml"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray gravado = f.readAll();
    EXPECT_TRUE(gravado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CompNfse>"));
    f.close();
    // A name given by the caller gets the extension but not the -nfse suffix that goes with the
    // id.
    ASSERT_TRUE(n.GravarXML(u"nota"_s, pasta, TtpXML::txmlNFSe));
    EXPECT_EQ(n.NomeArq, u"nota.xml"_s);
    EXPECT_TRUE(QFile::exists(pasta + u"nota.xml"_s));

    // Without the third argument the RPS is what gets written.
    ASSERT_TRUE(n.GravarXML({}, pasta));
    EXPECT_EQ(n.NomeArqRps, pasta + u"771-rps.xml"_s);

    // A folder that cannot be made: false, the reason, nothing else touched.
    QFile bloqueio(l.home.path() + u"/arquivo"_s);
    // A plain file stands where the path needs a folder, so creating arquivo/sub fails whatever
    // rights the user running the tests has.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_FALSE(n.GravarXML(u"nota"_s, l.home.path() + u"/arquivo/sub/"_s, TtpXML::txmlNFSe));
    EXPECT_FALSE(n.UltimoErro().isEmpty());
    EXPECT_FALSE(l.nfse.NotasFiscais().GravarXML(l.home.path() + u"/arquivo/sub/x"_s));
    EXPECT_FALSE(l.nfse.NotasFiscais().UltimoErro().isEmpty());

    // A name taken by a folder: false, and the folder as it was.
    QDir().mkpath(pasta + u"ocupado.xml/dentro"_s);
    // The name already ends in .xml and is kept, so it meets the folder of that name. The failure
    // must not remove the folder to make room.
    EXPECT_FALSE(n.GravarXML(u"ocupado.xml"_s, pasta, TtpXML::txmlNFSe));
    EXPECT_TRUE(QFileInfo(pasta + u"ocupado.xml/dentro"_s).isDir());
    QFile deNovo(pasta + u"771-nfse.xml"_s);
    ASSERT_TRUE(deNovo.open(QIODevice::ReadOnly));
    // The file saved first is still byte for byte the same after the failed attempts.
    EXPECT_EQ(deNovo.readAll(), gravado);
}

TEST(NotasFiscaisNFSe, XmlNfseGetsTheUtf8DeclarationItLacks)
{
    Lista l;
    TNotaFiscal &n = l.nota(u"1"_s);
    // An empty document stays empty: a declaration alone would look like content.
    EXPECT_EQ(n.XmlNfse(), QString());
    const QString comp = compNfse(u"3"_s, u"1"_s);
    n.setXmlNfse(comp);
    EXPECT_EQ(n.XmlNfse(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + comp);
    const QString declarado = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s + comp;
    n.setXmlNfse(declarado);
    // The declaration spells the encoding in lower case and is still recognised, so no second one
    // is put in front.
    EXPECT_EQ(n.XmlNfse(), declarado);
    // Setting it read the document into the model.
    EXPECT_EQ(n.NFSe().Numero, u"3"_s);
    // compNfse has no customer element; reading it fills in this name instead of leaving the field
    // blank.
    EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, u"Tomador Não Identificado"_s);
}

TEST(NotasFiscaisNFSe, ABatchOfNotesSplitsByTheParser)
{
    Lista l;
    TNotasFiscais &n = l.nfse.NotasFiscais();
    // The first note is rewritten with a namespace prefix. The first replace also turns a closing
    // tag into <ns2:/Numero>, and the second repairs it to </ns2:Numero>; the escaped tag in the
    // description contains no real angle bracket and is left alone. The comment with a closing tag
    // is a trap for a splitter that searches text.
    const QString lote = u"<ns2:ConsultarLoteRpsResposta xmlns:ns2=\"http://www.abrasf.org.br/nfse.xsd\"><ns2:ListaNfse>"_s +
                         compNfse(u"101"_s, u"1"_s).replace(u"<"_s, u"<ns2:"_s).replace(u"<ns2:/"_s, u"</ns2:"_s) +
                         u"<!-- </CompNfse> -->"_s + compNfse(u"102"_s, u"2"_s) + compNfse(u"103"_s, u"3"_s) +
                         u"</ns2:ListaNfse></ns2:ConsultarLoteRpsResposta>"_s;
    ASSERT_TRUE(n.LoadFromLoteNfse(lote));
    ASSERT_EQ(n.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n.Items(i).NFSe().Numero, QString::number(101 + i));
        EXPECT_EQ(n.Items(i).NFSe().Servico.Discriminacao, u"Texto com </CompNfse> dentro"_s);
        // Notes split from text have no source file, so they are named by their own number, as in
        // 101-nfse.xml.
        EXPECT_EQ(n.Items(i).NomeArq, QString::number(101 + i) + u"-nfse.xml"_s);
        // Holds for the first note too: its ns2 prefix is gone from the document that is kept.
        EXPECT_TRUE(n.Items(i).XmlNfse().contains(u"<CompNfse>"_s));
    }
    // From a file: the notes carry its name.
    const QString arquivo = l.home.path() + u"/lote.xml"_s;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((u"<Lista>"_s + compNfse(u"104"_s, u"4"_s) + u"</Lista>"_s).toUtf8());
    f.close();
    // The same method takes XML text or a file name. It adds to the list without clearing it,
    // hence 3 + 1 = 4 notes.
    ASSERT_TRUE(n.LoadFromLoteNfse(arquivo));
    EXPECT_EQ(n.Count(), 4);
    EXPECT_EQ(n.Items(3).NomeArq, arquivo);

    // Nothing to split: false and nothing added; text that is no XML says why.
    EXPECT_FALSE(n.LoadFromLoteNfse(u"<Lista><Outro/></Lista>"_s));
    EXPECT_EQ(n.Count(), 4);
    // Unlike a document with no notes, which returns false, text that is not well-formed raises an
    // exception, so callers have to handle both outcomes.
    EXPECT_FALSE(mensagemDe([&] { n.LoadFromLoteNfse(u"<CompNfse><Nfse>"_s); }).isEmpty());
    EXPECT_EQ(n.Count(), 4);
}

TEST(NotasFiscaisNFSe, WithoutAProviderTheNotesSaySo)
{
    // There is neither a provider nor a printer here. The printing calls complain about the
    // printer, so that lack is noticed without a provider being needed.
    Lista l(false);
    TNotaFiscal &n = l.nota(u"1"_s);
    EXPECT_EQ(mensagemDe([&] { n.GerarXML(); }), u"Nenhum provedor selecionado"_s);
    EXPECT_EQ(mensagemDe([&] { n.Imprimir(); }), u"Componente DANFSE não associado."_s);
    EXPECT_EQ(mensagemDe([&] { l.nfse.NotasFiscais().ImprimirPDF(); }), u"Componente DANFSE não associado."_s);
    // The buffer gets content beforehand so that a call that empties the stream ahead of its
    // checks would be noticed.
    QBuffer destino;
    destino.setData("antes");
    EXPECT_EQ(mensagemDe([&] { n.ImprimirPDF(&destino); }), u"Componente DANFSE não associado."_s);
    EXPECT_EQ(mensagemDe([&] { l.nfse.NotasFiscais().ImprimirPDF(&destino); }), u"Componente DANFSE não associado."_s);
    EXPECT_EQ(destino.data(), QByteArray("antes")); // nothing changed before the check
    EXPECT_EQ(mensagemDe([&] { l.nfse.LinkNFSe(u"1"_s, u"X"_s); }), u"Nenhum provedor selecionado"_s);
}

// A note's DANFSe into a stream: the stream holds that PDF alone, the printer
// gets the system, and the environment it shows stays as it was.
TEST(NotasFiscaisNFSe, ThePdfOfANoteOrOfTheListGoesIntoAStream)
{
    Lista l;
    TVIVoNFSeXDANFSeRL danfse;
    const QTemporaryDir pdfs;
    danfse.SetPathPDF(pdfs.path());
    l.nfse.SetDANFSE(&danfse);
    TNotaFiscal &n = l.nota(u"41"_s, u"2041"_s);
    l.nota(u"42"_s, u"2042"_s);
    // Both values are set differently from the component's configuration on purpose. Printing must
    // replace the provider with the configured one and leave the environment alone.
    danfse.Provedor = TnfseProvedor::proNenhum;
    danfse.Producao = TnfseSimNao::snSim; // the test city is in homologation
    // pdftotext reads from a file, so the bytes are written to one first; the dash sends the text
    // to standard output.
    const auto textoDoPdf = [&](const QByteArray &pdf) {
        const QString arquivo = pdfs.filePath(u"lido.pdf"_s);
        vx::test::writeFile(arquivo, pdf);
        return vx::test::programOutput(u"pdftotext"_s, {arquivo, u"-"_s});
    };

    QBuffer destino;
    // Old content, with the position at its end: without emptying the stream the PDF would begin
    // after the filler, and without cutting it off, leftover filler could follow a shorter PDF.
    destino.setData(QByteArray(300000, 'x'));
    ASSERT_TRUE(destino.open(QIODevice::ReadWrite));
    destino.seek(destino.size());
    n.ImprimirPDF(&destino);
    EXPECT_EQ(danfse.Provedor, l.nfse.Configuracoes().Geral().Provedor);
    EXPECT_EQ(danfse.Producao, TnfseSimNao::snSim);
    const QByteArray um = destino.data();
    EXPECT_TRUE(um.startsWith("%PDF-")) << um.left(20).toStdString();
    // Looks for a run of eight, since a single x may well occur inside a PDF.
    EXPECT_FALSE(um.contains("xxxxxxxx"));
    EXPECT_TRUE(um.trimmed().endsWith("%%EOF"));
    const QString lido = textoDoPdf(um);
    EXPECT_TRUE(lido.contains(u"2041"_s)) << lido.toStdString();
    // Printing one note must leave out its neighbour in the list.
    EXPECT_FALSE(lido.contains(u"2042"_s)) << lido.toStdString();

    // The list's: every note, in the same emptied stream.
    l.nfse.NotasFiscais().ImprimirPDF(&destino);
    // The stream still holds the first PDF at this point, so this also shows that a second print
    // replaces the first.
    const QString todos = textoDoPdf(destino.data());
    EXPECT_TRUE(destino.data().startsWith("%PDF-"));
    EXPECT_TRUE(todos.contains(u"2041"_s) && todos.contains(u"2042"_s)) << todos.toStdString();
}

TEST(NotasFiscaisNFSe, DocumentIds)
{
    // The short id is number plus series: 77 and 1 give 771, and without an NFS-e number the RPS
    // gives 15B. With the national standard the digits of the document's ID are used, so
    // NFS35503082ab77 becomes 3550308277; if that ID is empty, number and series serve again, as
    // in 92.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        bool nomeLongo;
        QString numero, serie, rps, serieRps, id, cnpj;
        QString esperado;
    } casos[] = {
        {"RPS ainda não autorizado", TnfseProvedor::proTinus, false, {}, {}, u"15"_s, u"B"_s, {}, {}, u"15B"_s},
        {"NFS-e autorizada", TnfseProvedor::proTinus, false, u"77"_s, u"1"_s, u"15"_s, u"B"_s, {}, {}, u"771"_s},
        {"padrão nacional", TnfseProvedor::proPadraoNacional, false, u"9"_s, {}, {}, {}, u"NFS35503082ab77"_s, {},
         u"3550308277"_s},
        {"nacional sem id", TnfseProvedor::proPadraoNacional, false, u"9"_s, u"2"_s, {}, {}, {}, {}, u"92"_s},
        {"nome longo", TnfseProvedor::proTinus, true, u"77"_s, {}, {}, {}, {}, u"11.222.333/0001-81"_s,
         u"13"_s + u"2403"_s + u"11222333000181"_s + u"56"_s + u"000000000000077"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Lista l(false);
        l.nfse.Configuracoes().Geral().Provedor = k.provedor;
        l.nfse.Configuracoes().Arquivos().NomeLongoNFSe = k.nomeLongo;
        // The long id begins with the state's code, which is 13 for AM.
        l.nfse.Configuracoes().WebServices().setUF(u"AM"_s);
        TNFSe n;
        n.Numero = k.numero;
        n.SeriePrestacao = k.serie;
        n.IdentificacaoRps.Numero = k.rps;
        n.IdentificacaoRps.Serie = k.serieRps;
        n.infNFSe.ID = k.id;
        n.Prestador.IdentificacaoPrestador.CpfCnpj = k.cnpj;
        // Year and month enter the long id as 2403. The short forms do not use the date.
        n.DataEmissao = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        EXPECT_EQ(l.nfse.GetNumID(n), k.esperado);
        if (k.nomeLongo)
            EXPECT_EQ(l.nfse.GetNumID(n).size(), 37);
    }
    Lista l(false);
    // The cast picks the pointer overload. A null pointer there is refused with a message and not
    // dereferenced.
    EXPECT_EQ(mensagemDe([&] { l.nfse.GetNumID(static_cast<const TNFSe *>(nullptr)); }),
              u"Não foi informado o objeto TNFSe para gerar a chave!"_s);
}

TEST(NotasFiscaisNFSe, IntegrityHashMatchesPythonsHashlib)
{
    struct Caso
    {
        const char *nome;
        QString xml, chave;
    } casos[] = {
        {"ASCII", u"<Rps>\r\n  <Numero>15</Numero>\n</Rps>"_s, u"CHAVE-123"_s},
        {"acentos no texto e na chave", u"<Discriminacao>Manutenção  técnica</Discriminacao>"_s, u"chave-ção€"_s},
        {"sem chave", u"<a> b </a>"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Lista l(false);
        l.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(k.chave);
        const QString hash = l.nfse.GerarIntegridade(k.xml);
        // SHA-512 gives 64 bytes, written as two hexadecimal digits each.
        EXPECT_EQ(hash.size(), 128);
        // Python filters and encodes by itself, from the same texts.
        QProcess py;
        // Keeps the XML characters from ! to ~, which drops blanks, line breaks and accented
        // letters, then appends the key unfiltered and encodes the result in Windows-1252. With no
        // key, <a> b </a> is hashed as <a>b</a>. The accents and the euro sign of the second key
        // do count.
        py.start(u"python3"_s, {u"-c"_s, u"import hashlib,sys\n"
                                         u"x, k = sys.stdin.buffer.read().decode('utf-8').split('\\0')\n"
                                         u"t = ''.join(c for c in x if '!' <= c <= '~') + k\n"
                                         u"print(hashlib.sha512(t.encode('cp1252')).hexdigest())"_s});
        ASSERT_TRUE(py.waitForStarted());
        // A NUL separates the two texts, because it occurs in neither of them.
        py.write((k.xml + QChar(0) + k.chave).toUtf8());
        // Python's read() returns at end of input, so without closing the channel the program
        // would wait until the timeout below.
        py.closeWriteChannel();
        ASSERT_TRUE(py.waitForFinished(30000))
            << py.program().toStdString() << " did not end: " << py.readAllStandardError().toStdString();
        EXPECT_EQ(hash, QString::fromLatin1(py.readAllStandardOutput()).trimmed());
        // Blanks and line breaks do not count.
        QString espacado = k.xml;
        // Adds a line break and two blanks after each tag, so a document that was merely indented
        // must keep its hash.
        espacado.replace(u'>', u">\n  "_s);
        EXPECT_EQ(l.nfse.GerarIntegridade(espacado), hash);
    }
}

TEST(NotasFiscaisNFSe, ReasonsAndKeys)
{
    // A CR LF pair becomes a single semicolon, and a lone CR or LF becomes one as well. Accented
    // letters lose the accent. The dash and the trademark sign turn into one blank each, so the
    // blanks around the dash make three in a row.
    struct Motivo
    {
        QString entrada, esperado;
    } motivos[] = {
        {u"Erro na emissão\r\nserviço não prestado"_s, u"Erro na emissao;servico nao prestado"_s},
        {u"linha1\nlinha2\rlinha3"_s, u"linha1;linha2;linha3"_s},
        {u"Preço: R$ 10 — ok ™"_s, u"Preco: R$ 10   ok  "_s},
        {u"   "_s, u"   "_s},
        {u"Ç Ã é"_s, u"C A e"_s},
    };
    for (const Motivo &m : motivos)
        EXPECT_EQ(TVIVoNFSeX::LimparMotivo(m.entrada), m.esperado) << m.entrada.toStdString();

    // In the two keys of 50 digits the number is the 13 digits after the first 23, without leading
    // zeros: 0000000000077 gives 77. The key of 34 digits is cut differently and yields nine
    // digits.
    struct Chave
    {
        QString chave, numero;
    } chaves[] = {
        {u"35503081211222333000181000000000007726121234567890"_s, u"77"_s},
        {u"35503081211222333000181123456789012326121234567890"_s, u"1234567890123"_s},
        {u"1234567890123456789012345678901234"_s, u"234567890"_s},
    };
    for (const Chave &c : chaves)
        EXPECT_EQ(TVIVoNFSeX::NumeroDaChave(c.chave), c.numero) << c.chave.toStdString();
}

TEST(NotasFiscaisNFSe, MessageHelpers)
{
    // The digits alone decide: 14 give a Cnpj element and 11 a Cpf. Another count, such as 13 or
    // 5, gives no element and an alert, while a text without digits counts as not informed and
    // raises none.
    struct Documento
    {
        QString entrada, prefixo, esperado;
        bool alerta;
    } documentos[] = {
        {u"11.222.333/0001-81"_s, u"ns:"_s, u"<ns:Cnpj>11222333000181</ns:Cnpj>"_s, false},
        {u"123.456.789-09"_s, {}, u"<Cpf>12345678909</Cpf>"_s, false},
        {u"1234567890123"_s, {}, {}, true},
        {u"12345"_s, {}, {}, true},
        {u"sem dígitos"_s, {}, {}, false},
    };
    for (const Documento &d : documentos) {
        SCOPED_TRACE(d.entrada.toStdString());
        QString alerta;
        EXPECT_EQ(TVIVoNFSeXProvider::GetCpfCnpj(d.entrada, d.prefixo, &alerta), d.esperado);
        EXPECT_EQ(!alerta.isEmpty(), d.alerta);
    }
    // The municipal registration keeps its punctuation, unlike the CPF and CNPJ above.
    EXPECT_EQ(TVIVoNFSeXProvider::GetInscMunic(u"12.345"_s, u"tc:"_s), u"<tc:InscricaoMunicipal>12.345</tc:InscricaoMunicipal>"_s);
    EXPECT_EQ(TVIVoNFSeXProvider::GetInscMunic({}), QString());

    Lista l;
    TVIVoNFSeXProvider &p = *l.nfse.Provider();
    // The result starts with a blank, so it can be put directly behind an element's name.
    EXPECT_EQ(p.GetIdLote(u"15"_s), u" Id=\"Lote_15\""_s);
    // The three parts are joined without separators: 111, 22 and 3 give 111223.
    EXPECT_EQ(p.GetIdCancelamento(u"111"_s, u"22"_s, u"3"_s), u" Id=\"Canc_111223\""_s);
    p.ConfigWebServices.VersaoAtrib = u"2.02"_s;
    p.ConfigWebServices.VersaoDados = u"2.02"_s;
    EXPECT_EQ(p.GetDadosCabecalho(),
              u"<cabecalho versao=\"2.02\" xmlns=\"\"><versaoDados>2.02</versaoDados></cabecalho>"_s);
    p.ConfigMsgDados.PrefixoTS = u"tc"_s;
    // The element gets the prefix, which is configured without its colon, and loses its
    // attributes, the namespace and the Id alike. The elements inside are left as they were.
    EXPECT_EQ(p.PrepararRpsParaLote(u"<Rps xmlns=\"urn:x\" Id=\"r1\"><InfRps>1</InfRps></Rps>"_s),
              u"<tc:Rps><InfRps>1</InfRps></Rps>"_s);
    // Identificador is the name of the Id attribute. When it is empty the helper returns nothing
    // at all instead of an attribute without a name.
    p.ConfigGeral().Identificador.clear();
    EXPECT_EQ(p.GetIdLote(u"15"_s), QString());
}

TEST(NotasFiscaisNFSe, FileHelpersNameConfirmAndWriteByTheSettings)
{
    Lista l;
    TVIVoNFSeXProvider &p = *l.nfse.Provider();
    TNotaFiscal &n = l.nota(u"5"_s, u"88"_s);
    n.setXmlNfse(compNfse(u"88"_s, u"5"_s));
    // The format changes the extension and drops the declaration; the content remains XML and is
    // not converted to JSON.
    p.ConfigGeral().FormatoArqNota = TFormatoArq::tfaJson;
    p.SalvarXmlNfse(n);
    EXPECT_TRUE(n.Confirmada);
    EXPECT_TRUE(n.NomeArq.endsWith(u"88-nfse.json"_s)) << n.NomeArq.toStdString();
    // After SalvarXmlNfse, NomeArq can be opened as it stands, so it carries the folder, whereas
    // GravarXML leaves the bare name there.
    QFile f(n.NomeArq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<CompNfse>")); // without its declaration
    vx::test::writeArtifact(u"nfse"_s, u"88-nfse.xml"_s, n.XmlNfse().toUtf8());

    // Salvar off: the note is still named and confirmed, no file is written,
    // but the city's PDF is kept.
    l.nfse.Configuracoes().Arquivos().Salvar = false;
    TNotaFiscal &outra = l.nota(u"6"_s, u"89"_s);
    p.ConfigGeral().FormatoArqNota = TFormatoArq::tfaXml;
    p.SalvarXmlNfse(outra);
    EXPECT_TRUE(outra.Confirmada);
    EXPECT_FALSE(QFile::exists(outra.NomeArq));
    const QString pdf = p.SalvarPDFNfse(u"89"_s, QByteArray("%PDF-1.4 teste"));
    EXPECT_TRUE(pdf.endsWith(u"89-nfse.pdf"_s));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(p.SalvarXmlEvento(u"evento1"_s, "<e/>").endsWith(u"evento1.xml"_s));

    // A returned NFS-e without a note goes to a new one of the list.
    l.nfse.Configuracoes().Arquivos().Salvar = true;
    const int antes = l.nfse.NotasFiscais().Count();
    // The null pointer says that no note of the list belongs to this document. The note returned
    // is the one added, already filled from the XML: NFS-e 90 and RPS 7.
    TNotaFiscal &nova = p.CarregarXmlNfse(nullptr, compNfse(u"90"_s, u"7"_s));
    EXPECT_EQ(l.nfse.NotasFiscais().Count(), antes + 1);
    EXPECT_EQ(nova.NFSe().Numero, u"90"_s);
    EXPECT_EQ(nova.NFSe().IdentificacaoRps.Numero, u"7"_s);
}

TEST(NotasFiscaisNFSe, FilesLoadedAndSavedKeepTheirNamesAndFormats)
{
    Lista l;
    TNotasFiscais &lista = l.nfse.NotasFiscais();
    // The file name decides which field records the path: a name ending in -rps.xml goes to
    // NomeArqRps, another one to NomeArq. The content is the same in both rows.
    struct Caso
    {
        QString nome;
        bool comoRps;
    } casos[] = {{u"/a-rps.xml"_s, true}, {u"/a.xml"_s, false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        const QString caminho = l.home.path() + k.nome;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(compNfse(u"55"_s, u"9"_s).toUtf8());
        f.close();
        ASSERT_TRUE(lista.LoadFromFile(caminho, false));
        const TNotaFiscal &n = lista.Last();
        EXPECT_EQ(n.NomeArqRps, k.comoRps ? caminho : QString());
        EXPECT_EQ(n.NomeArq, k.comoRps ? QString() : caminho);
        EXPECT_EQ(n.NFSe().Numero, u"55"_s);
    }
    // A name that leads to no file raises an exception with a message.
    EXPECT_FALSE(mensagemDe([&] { lista.LoadFromFile(l.home.path() + u"/nao-existe.xml"_s); }).isEmpty());

    // Every note under its own id when the list is saved without a name.
    lista.Clear();
    l.nota(u"1"_s, u"301"_s).XmlRps = u"<Rps/>"_s;
    l.nota(u"2"_s, u"302"_s).XmlRps = u"<Rps/>"_s;
    const QString pasta = l.home.path() + u"/lote/"_s;
    // The path ends in a slash and so names a folder; the notes get their files from their ids,
    // 301 and 302, which have no series here.
    ASSERT_TRUE(lista.GravarXML(pasta)) << lista.UltimoErro().toStdString();
    EXPECT_TRUE(QFile::exists(pasta + u"301-nfse.xml"_s));
    EXPECT_TRUE(QFile::exists(pasta + u"302-nfse.xml"_s));

    // A text format leaves the declaration out and takes its extension.
    TVIVoNFSeXProvider &p = *l.nfse.Provider();
    p.ConfigGeral().FormatoArqRecibo = TFormatoArq::tfaTxt;
    TNotaFiscal &rps = l.nota(u"3"_s);
    rps.XmlRps = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps>Serviço</Rps>"_s;
    p.SalvarXmlRps(rps);
    // This note has no NFS-e number, so its id comes from RPS 3 and series A.
    EXPECT_TRUE(rps.NomeArqRps.endsWith(u"3A-rps.txt"_s)) << rps.NomeArqRps.toStdString();
    // Saving also changes the note: XmlRps no longer has the declaration it was given.
    EXPECT_EQ(rps.XmlRps, u"<Rps>Serviço</Rps>"_s);
    QFile t(rps.NomeArqRps);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // The accented letter is the single byte E7. The escape ends before the o, which is no
    // hexadecimal digit.
    EXPECT_EQ(t.readAll(), QByteArray("<Rps>Servi\xe7o</Rps>")); // Windows-1252

    // The stream form: the NFS-e, or the RPS when none came back, in Windows-1252.
    EXPECT_EQ(rps.GravarStream(), QByteArray("<Rps>Servi\xe7o</Rps>"));
    // As no NFS-e came back, XmlNfse answers with the RPS here, and with the UTF-8 declaration,
    // although the bytes of the stream form are Windows-1252.
    EXPECT_EQ(rps.XmlNfse(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps>Serviço</Rps>"_s);
}

// The INI form through the component: each golden invoice loaded into the
// list comes back as its expected form, byte for byte, and a second note
// loaded from that form writes it again. Writing never touches the note.
TEST(NotasFiscaisNFSe, TheIniFormRoundTripsThroughTheComponentAndItsList)
{
    const QString dados = QStringLiteral(VX_NFSE_TEST_DATA);
    for (const QString caso : {u"ini-rps-completo"_s, u"ini-nfse-nacional"_s, u"ini-vazia"_s, u"ini-casos-limite"_s}) {
        SCOPED_TRACE(caso.toStdString());
        Lista l;
        l.nfse.Configuracoes().WebServices().setUF(u"SP"_s);
        TNotasFiscais &lista = l.nfse.NotasFiscais();
        const QString pasta = dados + u'/' + caso;
        ASSERT_TRUE(lista.LoadFromIni(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"/entrada.ini"_s))));
        // A copy taken before writing, so the comparison below notices a field that GerarIni
        // changed.
        const TNFSe antes = lista.Items(0).NFSe();
        const QString texto = lista.GerarIni();
        vx::test::writeArtifact(u"nfse"_s, u"componente-"_s + caso + u".ini"_s, texto.toUtf8());
        EXPECT_EQ(texto.toUtf8(), vx::test::readGoldenFile(pasta + u"/esperado.ini"_s));
        EXPECT_TRUE(lista.Items(0).NFSe() == antes) << "escrever o INI mudou a nota";

        // Loading adds a note and leaves the first in place, hence a count of 2.
        ASSERT_TRUE(lista.LoadFromIni(texto));
        ASSERT_EQ(lista.Count(), 2);
        // The second note alone is written, since the list now holds two. Its text equals what the
        // list gave while it had a single note.
        EXPECT_EQ(lista.Items(1).GerarNFSeIni(), texto);
    }
}

// What a read finds about the print belongs to that note: one note whose
// form names where the service was rendered prints that city, the next one
// read without it does not, and the provider's settings stay as they were.
TEST(NotasFiscaisNFSe, AReadsPrintSwitchesGoToThatNotesPrintOnly)
{
    Lista l;
    TVIVoNFSeXDANFSeRL danfse;
    QTemporaryDir pdfs;
    danfse.SetPathPDF(pdfs.path());
    l.nfse.SetDANFSE(&danfse);
    l.nfse.Configuracoes().Geral().Emitente.RazSocial = u"Oficina Vendrix Ltda"_s;
    TNotasFiscais &lista = l.nfse.NotasFiscais();
    // The two texts differ in MunicipioPrestacaoServico, which turns on the printing of the place
    // of service for the first note.
    const QString com = u"[IdentificacaoRps]\r\nNumero=31\r\nSerie=A\r\n[Servico]\r\n"
                        u"Discriminacao=Conserto de balança\r\nMunicipioPrestacaoServico=Campinas\r\n"_s;
    const QString sem = u"[IdentificacaoRps]\r\nNumero=32\r\nSerie=A\r\n[Servico]\r\n"
                        u"Discriminacao=Conserto de gaveta\r\n"_s;
    ASSERT_TRUE(lista.LoadFromIni(com));
    ASSERT_TRUE(lista.LoadFromIni(sem));
    const TNotaFiscal &a = lista.Items(0);
    const TNotaFiscal &b = lista.Items(1);
    // Checked before use, because a note that was not filled by a read may have no print switches
    // to dereference.
    ASSERT_TRUE(a.Impressao() && b.Impressao());
    EXPECT_TRUE(a.Impressao()->ImprimirLocalPrestServ);
    EXPECT_FALSE(b.Impressao()->ImprimirLocalPrestServ);
    EXPECT_FALSE(l.nfse.Provider()->ConfigGeral().ImprimirLocalPrestServ);
    TNFSe solta; // a model no note holds has no read of its own
    EXPECT_FALSE(l.nfse.ImpressaoDaNota(solta).has_value());

    // The first note is printed again after the second, so a switch left over from either print
    // would show in the next one.
    struct Caso
    {
        const TNotaFiscal *nota;
        bool local;
    } casos[] = {{&a, true}, {&b, false}, {&a, true}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nota->NFSe().IdentificacaoRps.Numero.toStdString());
        k.nota->ImprimirPDF();
        const QString texto = vx::test::programOutput(u"pdftotext"_s, {danfse.ArquivoPDF(), u"-"_s});
        // Makes sure that this is the PDF of the expected note before its absent texts are judged.
        ASSERT_TRUE(texto.contains(k.nota->NFSe().Servico.Discriminacao)) << texto.toStdString();
        EXPECT_EQ(texto.contains(u"Município de Prestação do Serviço"_s), k.local) << texto.toStdString();
        EXPECT_EQ(texto.contains(u"Campinas"_s), k.local);
    }
}

namespace {
// Every file below the home folder, as paths relative to it.
QStringList arquivosSob(const QString &raiz)
{
    QStringList l;
    // Hidden files are included, so a file whose name begins with a dot cannot go unnoticed.
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(raiz).relativeFilePath(it.next());
    // The iterator promises no order, and the lists taken before and after are compared as wholes.
    l.sort();
    return l;
}
} // namespace

// A number, series or key that the city's reply puts into a file name names
// a file of its folder or nothing: never a path of its choosing.
TEST(NotasFiscaisNFSe, ANumberFromTheReplyNamesAFileOfItsFolderOrIsRefused)
{
    // The NUL is added as a separate character. Code that passed the name on as a C string would
    // stop at it and use just 12, which is why a file of that name is looked for at the end.
    const QString nul = u"12"_s + QChar(u'\0') + u"/x"_s;
    struct Caso
    {
        const char *regra;
        QString numero;
        QString serie;
        QString arquivo; // the name in the folder; empty: refused
    } casos[] = {
        {"a plain number", u"2025"_s, u"A"_s, u"2025A-nfse.xml"_s},
        {"blanks and marks dropped", u" 20 25 "_s, u"A*"_s, u"2025A-nfse.xml"_s},
        {"up and out", u"../../x/pwn"_s, {}, {}},
        {"an absolute path", u"/tmp/pwn"_s, {}, {}},
        {"a separator in the series", u"1"_s, u"\\..\\x"_s, {}},
        {"a NUL", nul, {}, {}},
        {"dots alone", u".."_s, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        Lista l;
        TVIVoNFSeXProvider &p = *l.nfse.Provider();
        l.nfse.Configuracoes().Arquivos().Salvar = true;
        const QString raiz = l.home.path();
        // Taken before anything is saved, as the reference for the refused rows.
        const QStringList antes = arquivosSob(raiz);
        const QString pasta = QFileInfo(l.nfse.Configuracoes().Arquivos().GetPathNFSe()).absoluteFilePath();
        TNotaFiscal &n = l.nota(u"5"_s);
        // As the reply read: its document, its number and series.
        n.setXmlNfse(compNfse(u"77"_s, u"5"_s));
        // Set after setXmlNfse, because that call reads the document into the model and would put
        // 77 back into the number.
        n.NFSe().Numero = k.numero;
        n.NFSe().SeriePrestacao = k.serie;
        const QString id = k.numero + k.serie;
        // The DANFSe of both printers, into a PDF folder of the home.
        const QString pdfs = raiz + u"/pdf"_s;
        TVIVoNFSeXDANFSeRL rl;
        rl.SetPathPDF(pdfs);
        TVIVoNFSeXDANFSeFR fr;
        fr.FastFile = u"DANFSe.fr3"_s;
        fr.SetPathPDF(pdfs);
        // Prints with the given printer and returns the path it reports. A line break in
        // ArquivoPDF would mean more than one name, so its absence shows that a single file was
        // made.
        const auto pdf = [&](TVIVoNFSeXDANFSeClass &danfse) {
            l.nfse.SetDANFSE(&danfse);
            danfse.ImprimirDANFSePDF(&n.NFSe());
            // One file, the one reported, under the folder.
            EXPECT_FALSE(danfse.ArquivoPDF().contains(u'\n'));
            EXPECT_TRUE(QFile::exists(danfse.ArquivoPDF())) << danfse.ArquivoPDF().toStdString();
            return danfse.ArquivoPDF();
        };
        // Each way a reply's number is saved: the note, the city's own
        // document and print, an event, a cancellation, the note by its id,
        // its DANFSe.
        const std::function<QString()> caminhos[] = {
            [&] { p.SalvarXmlNfse(n); return n.NomeArq; },
            [&] { p.SalvarArquivoNfse(id, "<CompNfse/>"); return pasta; },
            [&] { return p.SalvarPDFNfse(id, "%PDF-1.4 teste"); },
            [&] { return p.SalvarXmlEvento(id, "<e/>"); },
            [&] { return p.SalvarXmlCancelamento(id, u"<c/>"_s); },
            [&] {
                const QString lote = raiz + u"/lote"_s;
                // GravarXML reports failure by returning false. Throwing its reason here lets the
                // loop below treat it like the other ways, which throw by themselves.
                if (!n.GravarXML({}, lote, TtpXML::txmlNFSe))
                    throw vx::Error(n.UltimoErro());
                return lote + u'/' + n.NomeArq;
            },
            [&] { return pdf(rl); },
            [&] { return pdf(fr); },
        };
        int i = 0;
        for (const auto &salvar : caminhos) {
            SCOPED_TRACE(++i);
            const QString erro = mensagemDe([&] {
                // For an accepted number, the canonical path has links and dot segments resolved
                // and is empty when nothing exists there, so the comparison below proves both that
                // the target is there and that it lies under the home folder.
                const QString arquivo = salvar();
                // Reaching this point with a number that should be refused means that the save
                // went through without an exception.
                if (k.arquivo.isEmpty())
                    ADD_FAILURE() << "gravado: " << arquivo.toStdString();
                else
                    EXPECT_TRUE(QFileInfo(arquivo).canonicalFilePath().startsWith(QFileInfo(raiz).canonicalFilePath()))
                        << arquivo.toStdString();
            });
            // mensagemDe gives back the exception's text, or an empty one when the save succeeded.
            // The word looked for tells a refusal from an unrelated write error.
            if (k.arquivo.isEmpty())
                EXPECT_TRUE(erro.contains(u"recusado"_s)) << erro.toStdString();
            else
                EXPECT_EQ(erro, QString());
        }
        if (k.arquivo.isEmpty()) {
            // Nothing was written anywhere, inside the home or out of it.
            EXPECT_EQ(arquivosSob(raiz), antes);
            // With /tmp/pwn as the number, a plain joining of id and suffix would have produced
            // these two names.
            EXPECT_FALSE(QFile::exists(u"/tmp/pwn-nfse.xml"_s));
            EXPECT_FALSE(QFile::exists(u"/tmp/pwn-nfse.pdf"_s));
            // A relative name, so this looks in the directory the tests run in.
            EXPECT_FALSE(QFile::exists(u"12"_s));
        } else {
            EXPECT_TRUE(QFile::exists(vx::nfse::ComBarra(pasta) + k.arquivo));
            QString pdfDaNota = k.arquivo;
            // The PDF gets its name from the same id as the XML, so 2025A-nfse.xml is accompanied
            // by 2025A-nfse.pdf.
            pdfDaNota.replace(u"-nfse.xml"_s, u"-nfse.pdf"_s);
            EXPECT_TRUE(QFile::exists(pdfs + u'/' + pdfDaNota)) << arquivosSob(raiz).join(u' ').toStdString();
        }
    }
}
