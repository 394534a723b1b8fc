// SmarAPD: which class serves each row, the user block (its digest checked
// by Python's hashlib), the escaped and signed batch on a SOAP 1.1 stand-in,
// the receipt and the other replies, the nfd both ways and the returned note.
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/providers/SmarAPD/ProvedorSmarAPD.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"

#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::StandInResponse;
using vx::test::TextoDoElemento;

namespace {

Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

// Builds a reply with HTTP status 200 whose response element has the ns prefix while its children
// have none. The content is inserted raw, so an XML document meant to travel as text must be
// escaped by the caller first.
StandInResponse resposta(const QString &elemento, const QString &conteudo)
{
    return StandInResponse::text(
        200, (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns:"_s + elemento +
              u"Response xmlns:ns=\"http://webservice.smarapd.com.br/\">"_s + conteudo + u"</ns:"_s + elemento +
              u"Response></soap:Body></soap:Envelope>"_s)
                 .toUtf8());
}

// The city used by the tests: the base class gets the system, the city code and the services
// offered, and the constructor adds the user and password the user block needs. Inside this struct
// the name resposta means the inherited member that holds the next reply, not the free function
// above.
struct CidadeSmarAPD : vx::test::CidadeDoSistema
{
    CidadeSmarAPD()
        : CidadeDoSistema(u"SmarAPD"_s, 9990150, {u"Recepcionar"_s, u"ConsultarLote"_s, u"ConsultarLinkNFSe"_s, u"CancelarNFSe"_s}, u"/sil/ws"_s)
    {
        auto &e = nfse.Configuracoes().Geral().Emitente;
        e.WSUser = u"12345678909"_s;
        e.setWSSenha(u"segredo"_s);
    }
    // Gives null when the loaded provider is of another class. The row test checks for that, and
    // the link test relies on it when it dereferences the result.
    TVIVoNFSeProviderSmarAPD *provedor() { return dynamic_cast<TVIVoNFSeProviderSmarAPD *>(nfse.Provider()); }
    // Appends a new note on every call and returns a reference into the component's list, so later
    // changes by a test reach the note that is sent. Several expectations depend on these values:
    // the 11-digit document makes the taker a person, December 2026 becomes 122026, and PIS 0.65
    // becomes 0,65.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"U"_s;
        n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        // Contains &, < and >, which must survive two layers: escaping inside the nfd, and again
        // when the whole nfd becomes text in the SOAP body.
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.NomeFantasia = u"Cliente"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456.789-09"_s;
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"110042490114"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.Bairro = u"Sé"_s;
        n.Tomador.Endereco.xMunicipio = u"São Paulo"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.xPais = u"Brasil"_s;
        n.Tomador.Endereco.CEP = u"01310-100"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Contato.Email = u"c@exemplo.com.br"_s;
        n.Tomador.Contato.Telefone = u"1133221100"_s;
        n.OutrasInformacoes = u"Obs"_s;
        n.Servico.Valores.ValorPis = dec(u"0.65");
        // One instalment and one item are already present. Tests that need a given number of
        // either must count these.
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = u"1"_s;
        p.DataVencimento = QDateTime(QDate(2027, 1, 30), QTime(0, 0));
        p.Valor = dec(u"100");
        // The item's total is left unset; 2 units at 50 must read back as 100.
        auto &i = n.Servico.ItemServico.New();
        i.Quantidade = Decimal::fromInt(2);
        i.Descricao = u"Conserto"_s;
        i.CodServ = u"1401"_s;
        i.ValorUnitario = dec(u"50");
        i.Aliquota = dec(u"5");
        return n;
    }
    QString rps(const TNFSe &n, QString *alertas = nullptr) { return vx::test::RpsDoProvedor(nfse, n, alertas); }
    QString corpo(int i) { return vx::test::CorpoDoPedido(*this, i); }
};

// The digest Python computes for a password: its letters a to z in capitals,
// the text in Windows-1252, SHA-1, Base64.
QString hashDoPython(const QString &senha)
{
    // A second, independent calculation to compare the provider with. The password goes through
    // standard input as UTF-8 and not on the command line, so the system's argument encoding
    // cannot change it. Needs python3 on the path; without it the result is empty and the
    // comparison fails.
    QProcess p;
    p.start(u"python3"_s, {u"-c"_s, u"import sys,hashlib,base64;s=sys.stdin.buffer.read().decode('utf-8');"
                                    u"s=''.join(c.upper() if 'a'<=c<='z' else c for c in s);"
                                    u"print(base64.b64encode(hashlib.sha1(s.encode('cp1252')).digest()).decode())"_s});
    p.write(senha.toUtf8());
    // The script reads to the end of its input, so closing the channel is what lets it start
    // computing. Left open, the wait below would run its full minute.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A successful receipt, escaped as the service sends it. Other tests make their failing receipts
// by replacing the exact piece "&lt;Sucesso&gt;S&lt;", so a change to that spelling here would
// leave those cases testing a success.
const QString kRecibo = u"<return>&lt;nfd&gt;&lt;recibo&gt;&lt;codrecibo&gt;R-88&lt;/codrecibo&gt;&lt;datahora&gt;30/12/2026&lt;/datahora&gt;"
                        u"&lt;Sucesso&gt;S&lt;/Sucesso&gt;&lt;/recibo&gt;&lt;/nfd&gt;</return>"_s;

} // namespace

TEST(ProvedorSmarAPD, EachRowOfTheSystemSelectsItsClass)
{
    struct Caso
    {
        TVersaoNFSe versao;
        bool api;
        // Class name expected in the registry; empty means no row may exist for that version. For
        // the versions served, both values of api must lead to the same class.
        const char *classe;
    } casos[] = {
        {TVersaoNFSe::ve100, false, "TVIVoNFSeProviderSmarAPD"},  {TVersaoNFSe::ve100, true, "TVIVoNFSeProviderSmarAPD"},
        {TVersaoNFSe::ve203, false, "TVIVoNFSeProviderSmarAPD203"}, {TVersaoNFSe::ve203, true, "TVIVoNFSeProviderSmarAPD203"},
        {TVersaoNFSe::ve204, false, "TVIVoNFSeProviderSmarAPD204"}, {TVersaoNFSe::ve204, true, "TVIVoNFSeProviderSmarAPD204"},
        {TVersaoNFSe::ve201, false, ""},                           {TVersaoNFSe::ve101, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        const LinhaDoProvedor *l = RegistroDeProvedores::Padrao().Procurar(TnfseProvedor::proSmarAPD, c.versao, c.api);
        // Tests the first character, so the empty name takes this branch. The continue keeps the
        // null row from being dereferenced below.
        if (!*c.classe) {
            EXPECT_EQ(l, nullptr);
            continue;
        }
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Classe, QString::fromUtf8(c.classe));
    }
    CidadeSmarAPD cidade;
    EXPECT_NE(cidade.provedor(), nullptr);
}

TEST(ProvedorSmarAPD, ThePasswordDigestIsWhatPythonComputes)
{
    // The first two differ in case alone and must give one digest. The third shows that capitals
    // apply just to a to z: it becomes "SENHA-çãO Ü 9" before hashing, with ç and ã untouched, and
    // its accents depend on the Windows-1252 encoding.
    for (const QString &senha : {u"segredo"_s, u"SeGrEdO"_s, u"senha-ção Ü 9"_s}) {
        SCOPED_TRACE(senha.toStdString());
        CidadeSmarAPD cidade;
        // Replaces the password set by the constructor, and must come before Emitir, which puts
        // the digest in the request.
        cidade.nfse.Configuracoes().Geral().Emitente.setWSSenha(senha);
        cidade.resposta = resposta(u"nfdEntrada"_s, kRecibo);
        cidade.nota(u"1"_s);
        cidade.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
        ASSERT_EQ(cidade.quantos(), 1);
        const QString corpo = cidade.corpo(0);
        vx::test::writeArtifact(u"nfse/smarapd"_s, u"nfdEntrada.xml"_s, corpo.toUtf8());
        EXPECT_EQ(TextoDoElemento(corpo, u"hashSenha"_s), hashDoPython(senha));
        EXPECT_EQ(TextoDoElemento(corpo, u"cpfUsuario"_s), u"12345678909"_s);
        // The digest opens the account: no saved file holds it.
        QDirIterator it(cidade.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        // Goes through the saved files in all subfolders. A file that cannot be opened stops the
        // test, as it could not be searched.
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray t = f.readAll();
            EXPECT_FALSE(t.contains(hashDoPython(senha).toUtf8())) << f.fileName().toStdString();
        }
    }
    EXPECT_EQ(TVIVoNFSeProviderSmarAPD::HashSenha(u"abc"_s), TVIVoNFSeProviderSmarAPD::HashSenha(u"ABC"_s));
}

TEST(ProvedorSmarAPD, TheBatchGoesEscapedAsOneSignedTbnfdOfBareNfd)
{
    CidadeSmarAPD cidade;
    cidade.resposta = resposta(u"nfdEntrada"_s, kRecibo);
    cidade.nota(u"1"_s);
    cidade.nota(u"2"_s);
    cidade.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = cidade.nfse.WebService().Emite;
    // first() may not be called on an empty list, so the message checks for that before reading
    // the description.
    ASSERT_TRUE(r.Sucesso) << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
    EXPECT_EQ(r.Protocolo, u"R-88"_s);
    // The receipt gives 30/12/2026, read as day, month, year.
    EXPECT_EQ(r.Data.date(), QDate(2026, 12, 30));
    const QString corpo = cidade.corpo(0);
    EXPECT_EQ(vx::test::XmllintNoout(corpo.toUtf8()), QString());
    EXPECT_TRUE(corpo.contains(u"<sil:nfdEntrada xmlns:sil=\"http://webservice.smarapd.com.br/\"><cpfUsuario>"_s)) << corpo.toStdString();
    // Reading the element's text undoes one level of escaping, which gives the batch as the city
    // would see it. The outer nfd of the SOAP body is gone by now, so the two counted below are
    // the notes themselves.
    const QString lote = TextoDoElemento(corpo, u"nfd"_s);
    vx::test::writeArtifact(u"nfse/smarapd"_s, u"tbnfd.xml"_s, lote.toUtf8());
    EXPECT_TRUE(lote.startsWith(u"<tbnfd><nfd><numeronfd>0</numeronfd>"_s)) << lote.toStdString();
    EXPECT_EQ(lote.count(u"<nfd>"_s), 2);
    EXPECT_FALSE(lote.contains(u"<nfd xmlns"_s));
    // An empty string means xmlsec1 accepted the signature. It is checked on the text taken from
    // the request, so any change made to the batch after signing and before sending would show
    // here.
    EXPECT_EQ(vx::nfse::teste::Xmlsec1Verifica(lote.toUtf8()), QString());
}

TEST(ProvedorSmarAPD, OnlyAReceiptSayingSIsASuccess)
{
    struct Caso
    {
        const char *nome;
        QString retorno;
        bool sucesso;
        // Codes expected, in order. A receipt that says anything but S gives X217 and a reply
        // without a receipt gives X216. An error beside an S receipt wins over it. A plain "Erro:"
        // text has no code, so its list holds one empty string, which is not the same as an empty
        // list.
        QStringList erros;
    } casos[] = {
        {"S", kRecibo, true, {}},
        {"vazio", QString(kRecibo).replace(u"&lt;Sucesso&gt;S&lt;"_s, u"&lt;Sucesso&gt;&lt;"_s), false, {u"X217"_s}},
        {"N", QString(kRecibo).replace(u"&lt;Sucesso&gt;S&lt;"_s, u"&lt;Sucesso&gt;N&lt;"_s), false, {u"X217"_s}},
        {"S com erro", kRecibo + u"<return><Codigo>E5</Codigo><Descricao>Duplicado</Descricao></return>"_s, false, {u"E5"_s}},
        {"Erro:", u"<return>Erro: usuário sem permissão</return>"_s, false, {QString()}},
        {"sem recibo", u"<return>ok</return>"_s, false, {u"X216"_s}},
        {"vazia", QString(), false, {u"X216"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeSmarAPD cidade;
        cidade.resposta = resposta(u"nfdEntrada"_s, c.retorno);
        cidade.nota(u"1"_s);
        cidade.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = cidade.nfse.WebService().Emite;
        EXPECT_EQ(r.Sucesso, c.sucesso);
        EXPECT_EQ(vx::test::CodigosDe(r), c.erros);
        // Wrapped in QByteArray so that the text is compared; two plain char pointers would
        // compare addresses.
        if (QByteArray(c.nome) == "Erro:")
            EXPECT_EQ(r.Erros.first().Descricao, u"Erro: usuário sem permissão"_s);
    }
}

TEST(ProvedorSmarAPD, OnlyTheQuotedTagOfAReplyBecomesBrackets)
{
    // A message that only starts with "<" is no markup: it stays text.
    EXPECT_EQ(TVIVoNFSeProviderSmarAPD::TratarRetorno(u"<a><return>&lt;b&gt; sem fim</return></a>"_s).toStdString(),
              "<a><return>&lt;b&gt; sem fim</return></a>");
    // The reply quotes a tag name in a message. Turned back into markup it would be an element
    // never closed, so it becomes [numeronfd], while the lone "5 &gt; 3" stays escaped. The line
    // break and indentation between the tags go away as well.
    const QString t = TVIVoNFSeProviderSmarAPD::TratarRetorno(
        u"<r>\r\n  <return>Erro: tag &lt;numeronfd&gt; inválida; valor 5 &gt; 3</return></r>"_s);
    EXPECT_EQ(t, u"<r><return>Erro: tag [numeronfd] inválida; valor 5 &gt; 3</return></r>"_s);
    // This content starts and ends with a tag, so it does become markup. One level of escaping is
    // removed: &amp;amp; ends as &amp;, still valid in XML. &atilde; is an HTML entity that XML
    // does not define, so it must be replaced by the letter. The XML declaration is dropped too.
    EXPECT_EQ(TVIVoNFSeProviderSmarAPD::TratarRetorno(u"<?xml version=\"1.0\"?><a><return>&lt;b&gt;x&amp;amp;y &atilde;&lt;/b&gt;</return></a>"_s).toStdString(),
              "<a><return><b>x&amp;y ã</b></return></a>");
}

TEST(ProvedorSmarAPD, TheNfdIsWrittenAsTheLayoutSays)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        // The expected text "(ausente)" is what TextoDoElemento gives for an element that is not
        // there, which keeps a missing element apart from an empty one. So a numbered note must
        // have no numerort at all. Nature 400 takes precedence over the retention set in the same
        // case and writes "i".
        QString elemento, esperado;
    } casos[] = {
        {"sem número", [](TNFSe &) {}, u"numeronfd"_s, u"0"_s},
        {"sem número: rps", [](TNFSe &) {}, u"numerort"_s, u"1"_s},
        {"número", [](TNFSe &n) { n.Numero = u"15"_s; }, u"numeronfd"_s, u"15"_s},
        {"número: sem rps", [](TNFSe &n) { n.Numero = u"15"_s; }, u"numerort"_s, u"(ausente)"_s},
        {"número inválido", [](TNFSe &n) { n.Numero = u"x1"_s; }, u"numeronfd"_s, u"0"_s},
        {"pessoa física", [](TNFSe &) {}, u"tppessoa"_s, u"F"_s},
        {"jurídica", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s; }, u"tppessoa"_s, u"J"_s},
        {"exterior", [](TNFSe &n) { n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s; }, u"tppessoa"_s, u"O"_s},
        {"normal", [](TNFSe &) {}, u"impostoretido"_s, u"false"_s},
        {"retido", [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, u"impostoretido"_s, u"true"_s},
        {"nenhum", [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum; }, u"impostoretido"_s, u"false"_s},
        {"devido fora", [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido; }, u"impostoretido"_s, u"false"_s},
        {"natureza 400", [](TNFSe &n) { n.NaturezaOperacao = TnfseNaturezaOperacao::no400; n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, u"impostoretido"_s, u"i"_s},
        {"competência", [](TNFSe &) {}, u"fatorgerador"_s, u"122026"_s},
        {"sem competência", [](TNFSe &n) { n.Competencia = QDateTime(); }, u"fatorgerador"_s, u"(ausente)"_s},
        {"vírgula decimal", [](TNFSe &) {}, u"pis"_s, u"0,65"_s},
        {"valor unitário", [](TNFSe &) {}, u"valorunitario"_s, u"50,0000"_s},
        {"data", [](TNFSe &) {}, u"dataemissao"_s, u"30/12/2026"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeSmarAPD cidade;
        TNFSe &n = cidade.nota(u"1"_s);
        c.mudar(n);
        const QString xml = cidade.rps(n);
        EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString());
        EXPECT_EQ(TextoDoElemento(xml, c.elemento), c.esperado) << xml.toStdString();
    }
    CidadeSmarAPD cidade;
    TNFSe &n = cidade.nota(u"123"_s);
    // nota() already put in one item and one instalment, so ten more make eleven of each, one past
    // the limit. Both lists must raise the alert, hence the count of 2.
    for (int i = 0; i < 10; ++i) {
        n.Servico.ItemServico.New().Descricao = u"x"_s;
        n.CondicaoPagamento.Parcelas.New().Parcela = u"2"_s;
    }
    QString alertas;
    cidade.rps(n, &alertas);
    EXPECT_EQ(alertas.count(u"Máximo 10"_s), 2) << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(u"numerort"_s)) << alertas.toStdString();
}

TEST(ProvedorSmarAPD, TheNfdReadsBackAsWritten)
{
    CidadeSmarAPD cidade;
    TNFSe &n = cidade.nota(u"7"_s);
    // The code for a taker abroad and the retention are set away from the fixture's values, so a
    // reader that fell back to defaults would fail the comparisons.
    n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.NaturezaOperacao = TnfseNaturezaOperacao::no2;
    const QString xml = cidade.rps(n);
    vx::test::writeArtifact(u"nfse/smarapd"_s, u"nfd.xml"_s, xml.toUtf8());
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*cidade.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.IdentificacaoRps.Serie, n.IdentificacaoRps.Serie);
    // The nfd writes the day without a time, so this full comparison holds because nota() uses
    // midnight. In the same way the month 122026 reads back as its first day, which is the date
    // nota() sets.
    EXPECT_EQ(lido.DataEmissao, n.DataEmissao);
    EXPECT_EQ(lido.DataEmissaoRps, n.DataEmissaoRps);
    EXPECT_EQ(lido.Competencia, n.Competencia);
    EXPECT_EQ(lido.NaturezaOperacao, n.NaturezaOperacao);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
    EXPECT_EQ(lido.Tomador.Endereco.xMunicipio, n.Tomador.Endereco.xMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, u"9999999"_s);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
    EXPECT_EQ(lido.CondicaoPagamento.Parcelas, n.CondicaoPagamento.Parcelas);
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Quantidade, Decimal::fromInt(2));
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, dec(u"50"));
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Aliquota, dec(u"5"));
    // nota() never sets this total: it follows from 2 units at 50.
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorTotal, dec(u"100"));
}

TEST(ProvedorSmarAPD, TheBatchQueryReadsEachReturnedNote)
{
    const QString nota =
        u"<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>321</NumeroNota><ChaveValidacao>ABC</ChaveValidacao>"
        u"<DataEmissao>2026-12-30T09:00:00</DataEmissao><NaturezaOperacao>1</NaturezaOperacao><SituacaoNf>Cancelada</SituacaoNf>"
        u"<NumeroRps>2</NumeroRps><TimbreContribuinteLinha1>Loja Centro</TimbreContribuinteLinha1>"
        u"<TimbreContribuinteLinha2>Av. Paulista, 1000 - Bela Vista</TimbreContribuinteLinha2>"
        u"<TimbreContribuinteLinha3>CEP 01310100 - São Paulo - SP</TimbreContribuinteLinha3>"
        u"<TimbreContribuinteLinha4>Inscrição Municipal: 12345 CPF/CNPJ: 11222333000181</TimbreContribuinteLinha4>"
        u"<ClienteNomeRazaoSocial>Cliente</ClienteNomeRazaoSocial><ImpostoRetido>false</ImpostoRetido>"
        u"<ITENS><Quantidade>1</Quantidade><Servico>Um</Servico><ValorUnitario>100</ValorUnitario><ValorTotal>100</ValorTotal><Aliquota>2</Aliquota></ITENS>"
        u"<ITENS><Quantidade>1</Quantidade><Servico>Dois</Servico><ValorUnitario>50</ValorUnitario><ValorTotal>50</ValorTotal><Aliquota>5</Aliquota></ITENS>"
        u"</NOTA_FISCAL></NewDataSet></nfdok></tbnfd>"_s;
    CidadeSmarAPD cidade;
    // Two notes are loaded and the reply names RPS 2, so the data must land on the second one, at
    // index 1. The first must stay without returned XML.
    cidade.nota(u"1"_s);
    cidade.nota(u"2"_s);
    cidade.resposta = resposta(u"nfdSaida"_s, u"<return>"_s + nota.toHtmlEscaped() + u"</return>"_s);
    cidade.nfse.ConsultarLoteRps(u"R-88"_s);
    const auto &r = cidade.nfse.WebService().ConsultaLoteRps;
    ASSERT_TRUE(r.Sucesso) << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    EXPECT_TRUE(cidade.corpo(0).contains(u"<inscricaoMunicipal>12345</inscricaoMunicipal><recibo>&lt;recibo&gt;&lt;codrecibo&gt;R-88"_s))
        << cidade.corpo(0).toStdString();
    const TNFSe &n = cidade.nfse.NotasFiscais().Items(1).NFSe();
    EXPECT_EQ(n.Numero, u"321"_s);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(n.Prestador.Endereco.Endereco, u"Av. Paulista"_s);
    EXPECT_EQ(n.Prestador.Endereco.Numero, u"1000"_s);
    EXPECT_EQ(n.Prestador.Endereco.Bairro, u"Bela Vista"_s);
    EXPECT_EQ(n.Prestador.Endereco.xMunicipio, u"São Paulo"_s);
    EXPECT_EQ(n.Prestador.Endereco.UF, u"SP"_s);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"12345"_s);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s);
    // Note totals come from the items: 100 + 50 = 150. With the note's rate at 5, the tax is 150 x
    // 5% = 7.5, and not the 4.5 that would come from taxing each item at its own rate (2 + 2.5).
    EXPECT_EQ(n.Servico.Valores.ValorServicos, dec(u"150"));
    EXPECT_EQ(n.Servico.Valores.Aliquota, dec(u"5"));
    EXPECT_EQ(n.Servico.Valores.ValorIss, dec(u"7.5"));
    EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_TRUE(cidade.nfse.NotasFiscais().Items(0).XmlNfse().isEmpty());

    // The earlier notes are still loaded, yet a reply without a note must be reported as an error.
    cidade.resposta = resposta(u"nfdSaida"_s, u"<return>nada</return>"_s);
    cidade.nfse.ConsultarLoteRps(u"R-88"_s);
    EXPECT_EQ(vx::test::CodigosDe(cidade.nfse.WebService().ConsultaLoteRps), QStringList{u"X203"_s});
}

TEST(ProvedorSmarAPD, LinkQueryAndCancellation)
{
    CidadeSmarAPD cidade;
    // A reference kept through the whole test: after each call it shows the result of the latest
    // operation of that kind.
    const auto &ws = cidade.nfse.WebService();
    struct Caso
    {
        // The protocol is taken from the "chave" parameter, whatever its case, and holds at most
        // its first 12 characters: ABCDEFGHIJKLMNO gives ABCDEFGHIJKL. A link without the
        // parameter is still a success, with an empty protocol.
        QString link, protocolo;
    } casos[] = {{u"https://nfe.cidade.sp.gov.br/valida?nf=1&chave=ABCDEFGHIJKLMNO"_s, u"ABCDEFGHIJKL"_s},
                 {u"https://nfe.cidade.sp.gov.br/valida?nf=1&CHAVE=XYZ"_s, u"XYZ"_s},
                 {u"https://nfe.cidade.sp.gov.br/valida?nf=1"_s, QString()}};
    for (const Caso &c : casos) {
        // Escaped twice because the address sits in the text of an XML document that is itself
        // text in the reply: & becomes &amp; and then &amp;amp;. With a single pass, the inner
        // document would hold a bare ampersand.
        cidade.resposta = resposta(u"urlNfd"_s, u"<return>&lt;util&gt;&lt;urlAutenticidade&gt;"_s + c.link.toHtmlEscaped().toHtmlEscaped() +
                                                    u"&lt;/urlAutenticidade&gt;&lt;/util&gt;</return>"_s);
        TInfConsultaLinkNFSe l;
        l.NumeroNFSe = u"321"_s;
        l.SerieNFSe = u"U"_s;
        cidade.nfse.ConsultarLinkNFSe(l);
        EXPECT_TRUE(ws.ConsultaLinkNFSe.Sucesso);
        EXPECT_EQ(ws.ConsultaLinkNFSe.Link, c.link);
        EXPECT_EQ(ws.ConsultaLinkNFSe.Protocolo, c.protocolo);
    }
    EXPECT_TRUE(cidade.corpo(0).contains(u"<sil:urlNfd xmlns:sil=\"http://webservice.smarapd.com.br/\"><codigoMunicipio>9990150</codigoMunicipio>"
                                         u"<numeroNfd>321</numeroNfd><serieNfd>U</serieNfd><inscricaoMunicipal>12345</inscricaoMunicipal></sil:urlNfd>"_s))
        << cidade.corpo(0).toStdString();

    // Serves twice: it proves that the four refused calls below sent nothing, and it is then the
    // index of the cancellation request, the next one recorded. A request added in between would
    // shift that index.
    const int antes = cidade.quantos();
    TInfConsultaLinkNFSe semSerie;
    semSerie.NumeroNFSe = u"1"_s;
    cidade.nfse.ConsultarLinkNFSe(semSerie);
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaLinkNFSe), QStringList{u"X112"_s});
    cidade.nfse.ConsultarLinkNFSe(TInfConsultaLinkNFSe());
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaLinkNFSe), QStringList{u"X108"_s});
    // Has a number but no reason, so it is refused. The same object is completed further down and
    // then accepted.
    TInfCancelamento canc;
    canc.NumeroNFSe = u"321"_s;
    cidade.nfse.CancelarNFSe(canc);
    EXPECT_EQ(vx::test::CodigosDe(ws.CancelaNFSe), QStringList{u"X110"_s});
    cidade.nfse.ConsultarLoteRps(QString());
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaLoteRps), QStringList{u"X101"_s});
    EXPECT_EQ(cidade.quantos(), antes);

    canc.MotCancelamento = u"Erro de cadastro"_s;
    cidade.resposta = resposta(u"nfdEntradaCancelar"_s, u"<return>Cancelada</return>"_s);
    // The day of the cancellation is the shop's, on a machine whose zone
    // is at another day.
    const QDate dia = vx::test::NumDiaQueNaoEODaLoja([&] { cidade.nfse.CancelarNFSe(canc); });
    if (!dia.isValid())
        GTEST_SKIP() << "the shop's day changed during the cancellation";
    EXPECT_TRUE(ws.CancelaNFSe.Sucesso) << (ws.CancelaNFSe.Erros.isEmpty() ? std::string() : ws.CancelaNFSe.Erros.first().Descricao.toStdString());
    const QString pedido = cidade.corpo(antes);
    const QString nfd = TextoDoElemento(pedido, u"nfd"_s);
    // Compares just the start, because the signature follows these fields. The date is written day
    // first, unlike the ISO form used by Simple.
    EXPECT_TRUE(nfd.startsWith(u"<nfd><inscricaomunicipalemissor>12345</inscricaomunicipalemissor><numeronf>321</numeronf>"
                               u"<motivocancelamento>Erro de cadastro</motivocancelamento><datacancelamento>"_s +
                               dia.toString(u"dd/MM/yyyy"_s)))
        << nfd.toStdString();
    EXPECT_EQ(vx::nfse::teste::Xmlsec1Verifica(nfd.toUtf8()), QString());
}

namespace {

// The parameter is the name of a case folder under kRaizSmarAPD.
class CasosSmarAPD : public ::testing::TestWithParam<QString>
{};

const QString kRaizSmarAPD = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/smarapd"_s;

} // namespace

// Each case folder: the note the test builds, changed by caso.ini, written as
// the layout's nfd (nfd.xml).
TEST_P(CasosSmarAPD, TheNfdIsTheCaseFile)
{
    const QString pasta = kRaizSmarAPD + u'/' + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    // Reads one key of the [Caso] section. The switches below act on the exact text "1", so
    // another value leaves the fixture's note as it is.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    CidadeSmarAPD cidade;
    TNFSe &n = cidade.nota(u"9"_s);
    n.Numero = v(u"Numero");
    if (v(u"Exterior") == u"1"_s)
        n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
    if (v(u"IssRetido") == u"1"_s)
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    if (v(u"Natureza") == u"400"_s)
        n.NaturezaOperacao = TnfseNaturezaOperacao::no400;
    if (v(u"SemCompetencia") == u"1"_s)
        n.Competencia = QDateTime();
    // Starts at 1 because nota() already gave the first instalment. Parcelas=3 adds number 2, due
    // 28 February 2027, and number 3, due 28 March. Day 28 exists in every month, but the month is
    // 1 + i, so dates stay valid up to 12 instalments.
    for (int i = 1; i < v(u"Parcelas").toInt(); ++i) {
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = QString::number(i + 1);
        p.DataVencimento = QDateTime(QDate(2027, 1 + i, 28), QTime(0, 0));
        p.Valor = dec(u"25.5");
    }
    const QString nfd = cidade.rps(n);
    EXPECT_EQ(vx::test::XmllintNoout(nfd.toUtf8()), QString());
    // The golden file ends with a line break that the generated nfd does not have, so one is added
    // before comparing.
    vx::test::compareWithGolden(pasta + u"/nfd.xml"_s, nfd.toUtf8() + "\n");
}
VX_GOLDEN_CASES(CasosSmarAPD, kRaizSmarAPD, u"1.00-*"_s, u"caso.ini"_s);

// A returned note's link: an address its remarks carry, else the city's
// template filled from the note; an RPS gets none.
TEST(ProvedorSmarAPD, TheReturnedNoteGetsItsLinkFromTheCitysTemplate)
{
    const struct
    {
        const char *nome;
        QString observacao;
        // True reads a returned NOTA_FISCAL; false reads the RPS the provider writes itself, which
        // must get no link even though the city has a template.
        bool nota;
        QString link;
    } casos[] = {
        {"modelo da cidade", u"Obrigado"_s, true, u"https://127.0.0.1/nota?numero=321&codigo=ABC"_s},
        {"endereço nas observações", u"Consulte em https://127.0.0.1/v?c=9 ou ligue"_s, true, u"https://127.0.0.1/v?c=9"_s},
        {"RPS", u"Obrigado"_s, false, QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeSmarAPD cidade;
        auto &ws = cidade.provedor()->ConfigWebServices;
        // Set for production and homologation alike, so the result does not depend on which one is
        // active. The placeholders are filled from the note, 321 and ABC. In the second case the
        // address in the remarks wins, cut at the space before "ou ligue".
        ws.Producao.LinkURL = ws.Homologacao.LinkURL = u"https://127.0.0.1/nota?numero=%NumeroNFSe%&codigo=%CodVerif%"_s;
        TNFSe n = cidade.nota(u"7"_s);
        n.OutrasInformacoes = k.observacao;
        const QString xml = k.nota ? u"<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>321</NumeroNota>"
                                     u"<ChaveValidacao>ABC</ChaveValidacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
                                     u"<Observacao>"_s + k.observacao.toHtmlEscaped() +
                                         u"</Observacao></NOTA_FISCAL></NewDataSet></nfdok></tbnfd>"_s
                                   : cidade.rps(n);
        TNFSe lido;
        // Starts as an RPS, so the type expected for a returned note can come only from LerXML
        // recognising the document.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(cidade.nfse.Provider()->LerXML(xml, lido, tipo, tratado));
        EXPECT_EQ(tipo, k.nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS);
        EXPECT_EQ(lido.Link, k.link);
    }
}
