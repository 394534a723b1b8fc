// Conam: the RPS field table both ways, the batch header and totals, the
// number forms, the code table, the checks before anything is written or
// sent, the reply faults, and every operation against a SOAP 1.1 stand-in
// on 127.0.0.1 from the case folders of tests/fiscal/nfse/providers/data/conam/.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/Conam/ProvedorConam.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The path joins a build macro with the Conam folder. QStringLiteral accepts only a literal, so
// the build has to define the macro as a quoted string. The suite instantiation lists the case
// folders under this root, and the parameterised test opens them from it.
const QString kRaizConam = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/conam"_s;

// Pass only text that parses, with a point as the decimal separator: the parse result is
// dereferenced at once, with no branch for bad input. The comma form appears only in the expected
// XML texts.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

// A Conam city on the stand-in: every operation at one path.
struct CidadeConam : vx::test::CidadeDoSistema
{
    CidadeConam()
        : CidadeDoSistema(u"Conam"_s, 9990004,
                          {u"Recepcionar"_s, u"ConsultarSituacao"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s,
                           u"ConsultarLinkNFSe"_s, u"CancelarNFSe"_s},
                          u"/ws/aws_nfe.aspx"_s)
    {
        // Both login values are filled in so that a plain city passes the login checks. A test
        // that wants X119 clears the user, and one that wants X120 clears the password.
        nfse.Configuracoes().Geral().Emitente.WSUser = u"usuario.conam"_s;
        nfse.Configuracoes().Geral().Emitente.setWSSenha(u"senha-secreta"_s);
    }
    // Adds a note to the component's own list and returns a reference into it, so what the caller
    // changes afterwards is what gets sent. The defaults agree with each other: 100.00 at 2.00 %
    // gives an ISS of 2.00, which is why a batch of two notes totals 200,00 and 4,00.
    TNFSe &nota(const QString &numero, QDate dia = QDate(2026, 12, 30))
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        n.DataEmissao = QDateTime(dia, QTime(10, 0));
        n.DataEmissaoRps = n.DataEmissao;
        // The accent and the apostrophe are there on purpose. Written as the taker's city for
        // CONSUMIDOR, this name must come out as SANTA BÁRBARA D OESTE: upper case, accent kept,
        // apostrophe turned into a space.
        n.Prestador.Endereco.xMunicipio = u"Santa Bárbara d'Oeste"_s;
        n.Prestador.Endereco.UF = u"SP"_s;
        // The name holds an ampersand and angle brackets, so every request built from this note
        // also tests the escaping.
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        // The punctuation in this document number, and in the CEP below, is for the writer to
        // strip: 13010-000 is expected as 13010000. A test that compares values after a round trip
        // has to replace them with bare digits first.
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456.789-09"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.xMunicipio = u"Campinas"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"13010-000"_s;
        n.Servico.ItemListaServico = u"1401"_s;
        n.Servico.Discriminacao = u"Conserto de máquina"_s;
        n.Servico.Valores.ValorServicos = dec(u"100.00");
        n.Servico.Valores.BaseCalculo = dec(u"100.00");
        n.Servico.Valores.Aliquota = dec(u"2.00");
        n.Servico.Valores.ValorIss = dec(u"2.00");
        return n;
    }
    // Builds the RPS XML straight from the provider, without sending anything. A failed build is
    // recorded but does not stop the test, so the caller's own checks still run on whatever text
    // came back.
    QString rps(const TNFSe &n)
    {
        QString xml, alertas;
        EXPECT_TRUE(nfse.Provider()->GerarXml(n, xml, alertas));
        return xml;
    }
};

using vx::test::AlertasDe;
using vx::test::TextoDoElemento;
QStringList codigosConam(const TNFSeWebserviceResponse &r) { return vx::test::CodigosDe(r); }
// An empty result means the XML is well formed, so tests compare it with QString() and a mismatch
// prints the complaint itself.
QString xmllint(const QByteArray &xml) { return vx::test::XmllintNoout(xml); }
// An element that was not written reads as "(ausente)", while one written without content reads as
// an empty string. The expectation tables rely on that difference.
QString elemento(const QString &xml, const QString &nome) { return TextoDoElemento(xml, nome); }
QStringList alertas(const TNFSeWebserviceResponse &r) { return AlertasDe(r); }

// Runs one operation of a case: [Caso] names it and its parameters.
const TNFSeWebserviceResponse &executar(CidadeConam &c, const vx::IniFile &caso)
{
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    if (op == u"emitir"_s) {
        // Datas: the issue date of each note (dd/MM/yyyy), one per note.
        const QStringList datas = caso.contains(u"Caso"_s, u"Datas"_s) ? v(u"Datas").split(u',', Qt::SkipEmptyParts)
                                                                       : QStringList{u"30/12/2026"_s};
        // Notes are numbered from 1 in the order of the dates, so the numbers in a stored request
        // are predictable.
        for (int i = 0; i < datas.size(); ++i)
            c.nota(QString::number(i + 1), QDate::fromString(datas.at(i), u"dd/MM/yyyy"_s));
        c.nfse.Emitir(v(u"Lote"), TmodoEnvio::meLoteAssincrono, false);
        return ws.Emite;
    }
    if (op == u"consultar-situacao"_s) {
        c.nfse.ConsultarSituacao(v(u"Protocolo"));
        return ws.ConsultaSituacao;
    }
    if (op == u"consultar-lote"_s) {
        // These notes go into the list before the query runs, because the case test afterwards
        // searches the same list for notes that hold an NFS-e XML.
        for (const QString &n : v(u"NotasDaLista").split(u',', Qt::SkipEmptyParts))
            c.nota(n);
        c.nfse.ConsultarLoteRps(v(u"Protocolo"));
        return ws.ConsultaLoteRps;
    }
    if (op == u"consultar-rps"_s) {
        c.nfse.ConsultarNFSeporRps(v(u"NumeroRps"), v(u"SerieRps"), {});
        return ws.ConsultaNFSeporRps;
    }
    if (op == u"consultar-link"_s) {
        TInfConsultaLinkNFSe i;
        // Missing or malformed text gives an invalid date, not an error, and the X131 case depends
        // on that reaching the component.
        i.Competencia = QDateTime::fromString(v(u"Competencia"), u"dd/MM/yyyy"_s);
        i.NumeroNFSe = v(u"Numero");
        i.SerieNFSe = v(u"Serie");
        // Missing text converts to 0, and the X102 case shows that 0 counts as no RPS number.
        i.NumeroRps = v(u"NumeroRps").toInt();
        i.SerieRps = v(u"SerieRps");
        c.nfse.ConsultarLinkNFSe(i);
        return ws.ConsultaLinkNFSe;
    }
    if (op == u"cancelar"_s) {
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        p.SerieNFSe = v(u"Serie");
        p.NumeroRps = v(u"NumeroRps").toInt();
        p.SerieRps = v(u"SerieRps");
        // The case file writes the amount with a point, as in 0.5. A missing amount becomes 0.0,
        // which the component refuses with X113.
        p.ValorNFSe = v(u"Valor").toDouble();
        p.MotCancelamento = v(u"Motivo");
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    // A mistyped operation marks the test as failed without throwing. The emission response is
    // returned only because the function must return some reference.
    ADD_FAILURE() << "operação desconhecida: " << op.toStdString();
    return ws.Emite;
}

// A complete set of parameters, so that a test which clears one login value meets exactly one
// error. The text has no section header; the tests put the [Caso] line in front of it.
const QString kLinkOk = u"Operacao=consultar-link\nCompetencia=01/12/2026\nNumero=55\nSerie=E\nNumeroRps=7\nSerieRps=A\n"_s;
const QString kCancelarOk = u"Operacao=cancelar\nNumero=55\nSerie=E\nNumeroRps=7\nSerieRps=A\nValor=0.5\nMotivo=Erro\n"_s;

// The parameter is the name of a case folder below kRaizConam, not a full path.
class CasosConam : public ::testing::TestWithParam<QString>
{};

} // namespace

// The cast proves that the city's provider name leads to the Conam class. Later tests that cast
// the provider or call its static methods build on this.
TEST(ProvedorConam, TheCityRowGetsTheConamClass)
{
    CidadeConam c;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderConam *>(c.nfse.Provider()), nullptr);
    EXPECT_EQ(c.nfse.Provider()->ConfigGeral().Layout, TLayout::loProprio);
    // The C++ literal has four backslashes, so the line break sent to the city is two. The round
    // trip test sees them replace the bar that notes use internally.
    EXPECT_EQ(c.nfse.Provider()->ConfigGeral().QuebradeLinha, u"\\\\"_s);
}

// Sending uses a decimal comma and cancelling a decimal point. Both keep two places, drop a
// leading zero and use no thousands separator: 0.5 becomes ",50" or ".50", and 1000000.25 becomes
// "1000000,25". The value 0.005 fixes the rounding, since it must go up to ",01".
TEST(ProvedorConam, AmountsTakeTheSystemsExactForms)
{
    struct Caso
    {
        const char16_t *valor;
        QString envio, cancelamento;
    } casos[] = {
        {u"1234.5", u"1234,50"_s, u"1234.50"_s}, {u"0", u",00"_s, u".00"_s},     {u"0.5", u",50"_s, u".50"_s},
        {u"10", u"10,00"_s, u"10.00"_s},         {u"0.005", u",01"_s, u".01"_s}, {u"1000000.25", u"1000000,25"_s, u"1000000.25"_s},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(TVIVoNFSeProviderConam::ValorDoEnvio(dec(k.valor)), k.envio) << QString::fromUtf16(k.valor).toStdString();
        EXPECT_EQ(TVIVoNFSeProviderConam::ValorDoCancelamento(dec(k.valor)), k.cancelamento);
    }
}

// An unknown code such as 9 falls back to the same value as code 1, so the value alone cannot show
// the difference. Callers have to look at the flag.
TEST(ProvedorConam, BatchSituationCodesReadAndWrite)
{
    CidadeConam c;
    auto *p = dynamic_cast<TVIVoNFSeProviderConam *>(c.nfse.Provider());
    ASSERT_NE(p, nullptr);
    struct Caso
    {
        QString texto;
        TSituacaoLoteRps valor;
        bool achou;
        QString descricao;
    } casos[] = {
        {u"1"_s, TSituacaoLoteRps::sLoteNaoProcessado, true, u"Aguardando Processamento"_s},
        {u"2"_s, TSituacaoLoteRps::sLoteEmProcessamento, true, u"Em Processamento"_s},
        {u"3"_s, TSituacaoLoteRps::sLoteProcessadoErro, true, u"Lote Processado com Erro"_s},
        {u"4"_s, TSituacaoLoteRps::sLoteProcessadoAviso, true, u"Lote Processado com Aviso"_s},
        {u"5"_s, TSituacaoLoteRps::sLoteProcessadoSucesso, true, u"Lote Processado com Sucesso"_s},
        {u"9"_s, TSituacaoLoteRps::sLoteNaoProcessado, false, u"Aguardando Processamento"_s},
    };
    for (const Caso &k : casos) {
        // The flag starts as the opposite of the expected outcome, so a conversion that leaves it
        // untouched fails.
        bool ok = !k.achou;
        const TSituacaoLoteRps s = p->StrToSituacaoLoteRps(ok, k.texto);
        EXPECT_EQ(s, k.valor) << k.texto.toStdString();
        EXPECT_EQ(ok, k.achou) << k.texto.toStdString();
        EXPECT_EQ(TVIVoNFSeProviderConam::DescricaoDaSituacao(s), k.descricao);
        // The way back is checked only for known codes, because the fallback for 9 would be
        // written as 1.
        if (k.achou)
            EXPECT_EQ(p->SituacaoLoteRpsToStr(s), k.texto);
    }
    // A situation outside the five codes of this system is written as empty text, not as the
    // nearest code.
    EXPECT_EQ(p->SituacaoLoteRpsToStr(TSituacaoLoteRps::sLoteValidado), QString());
}

// The writer normalises some fields, so this test sets them in their final form: digits only, city
// names in upper case, no apostrophes and an eight digit phone. With the defaults from nota() the
// comparison would fail on 123.456.789-09 against 12345678909.
TEST(ProvedorConam, TheRpsRoundTripsThroughItsFieldTable)
{
    CidadeConam c;
    TNFSe &n = c.nota(u"17"_s);
    // Holds all five characters that XML reserves, so a missing or doubled escape changes the text
    // that is read back.
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    n.Tomador.RazaoSocial = marcado;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
    n.Tomador.Endereco.TipoLogradouro = u"RUA"_s;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Endereco.Complemento = u"Sala 2"_s;
    n.Tomador.Endereco.xMunicipio = u"CAMPINAS"_s;
    n.Tomador.Endereco.CEP = u"13010000"_s;
    n.Tomador.Contato.Telefone = u"33221100"_s;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"998"_s;
    // The bar marks a line break inside the note. It is written as two backslashes and must be
    // read back as a bar.
    n.Servico.Discriminacao = u"Linha 1|Linha 2 & <3>"_s;
    n.Servico.Valores.JustificativaDeducao = u"Material|aplicado"_s;
    n.Servico.Valores.ValorDeducoes = dec(u"10.25");
    n.Servico.Valores.ValorIssRetido = dec(u"1.5");
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // A federal tax enters the XML only when it has a rate, so PIS and IR each get both a rate and
    // a value; with the value alone there would be nothing to read back.
    n.Servico.Valores.AliquotaPis = dec(u"0.65");
    n.Servico.Valores.ValorPis = dec(u"0.65");
    n.Servico.Valores.AliquotaIr = dec(u"1.5");
    n.Servico.Valores.ValorIr = dec(u"1.5");
    n.LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpPrestador;
    n.Prestador.Endereco.Endereco = u"Av. Central"_s;
    n.Prestador.Endereco.xMunicipio = u"SANTA BARBARA D OESTE"_s;
    n.email.New().emailCC = u"um@x.com"_s;
    n.email.New().emailCC = u"dois@x.com"_s;
    const QString xml = c.rps(n);
    vx::test::writeArtifact(u"nfse/conam"_s, u"rps-marcado.xml"_s, xml.toUtf8());
    EXPECT_EQ(xmllint(xml.toUtf8()), QString()) << xml.toStdString();
    // An ampersand escaped twice would show up as this sequence and still be well formed, so
    // xmllint alone would not catch it.
    EXPECT_FALSE(xml.contains(u"&amp;amp;"_s));
    EXPECT_EQ(elemento(xml, u"DiscrSrv"_s), u"Linha 1\\\\Linha 2 & <3>"_s);
    EXPECT_EQ(elemento(xml, u"VlDed"_s), u"10,25"_s);

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps, n.IdentificacaoRps);
    // Only the day is compared, since the notes carry a time of 10:00 that this check leaves
    // aside.
    EXPECT_EQ(lido.DataEmissaoRps.date(), n.DataEmissaoRps.date());
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoMunicipal, n.Tomador.IdentificacaoTomador.InscricaoMunicipal);
    EXPECT_EQ(lido.Tomador.Endereco, n.Tomador.Endereco);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, n.Tomador.Contato.Telefone);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.email, n.email);
    EXPECT_EQ(lido.Servico.Discriminacao, n.Servico.Discriminacao);
    EXPECT_EQ(lido.Servico.ItemListaServico, n.Servico.ItemListaServico);
    EXPECT_EQ(lido.LogradouLocalPrestacaoServico, n.LogradouLocalPrestacaoServico);
    EXPECT_EQ(lido.Prestador.Endereco.Endereco, n.Prestador.Endereco.Endereco);
    const TValores &a = lido.Servico.Valores, &b = n.Servico.Valores;
    EXPECT_EQ(a.JustificativaDeducao, b.JustificativaDeducao);
    // Walks over pointers to members so that each amount is compared by the same line.
    // AliquotaCofins was never set: it must stay at its default and not pick up the value of a
    // neighbouring tax.
    for (auto campo : {&TValores::ValorServicos, &TValores::ValorDeducoes, &TValores::BaseCalculo, &TValores::Aliquota,
                       &TValores::ValorIss, &TValores::ValorIssRetido, &TValores::AliquotaPis, &TValores::ValorPis,
                       &TValores::AliquotaIr, &TValores::ValorIr, &TValores::AliquotaCofins})
        EXPECT_EQ(a.*campo, b.*campo);
    EXPECT_EQ(a.IssRetido, b.IssRetido);
}

TEST(ProvedorConam, TheRpsWriterFollowsTheTakerAndTaxRules)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajustar;
        QList<std::pair<QString, QString>> esperados; // element -> text ("(ausente)": not written)
    } casos[] = {
        {"consumidor",
         [](TNFSe &n) {
             // The spaces around the word must be trimmed before it is recognised. For this taker
             // the city and state come from the provider, the CEP is zeros, and phone and
             // municipal registration are left blank although both are set here.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u" CONSUMIDOR "_s;
             n.Tomador.Contato.Telefone = u"11 99999-8888"_s;
             n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"77"_s;
         },
         {{u"CpfCnpTom"_s, u"CONSUMIDOR"_s}, {u"MunTom"_s, u"SANTA BÁRBARA D OESTE"_s}, {u"SiglaUFTom"_s, u"SP"_s},
          {u"CepTom"_s, u"00000000"_s}, {u"Telefone"_s, u""_s}, {u"InscricaoMunicipal"_s, u""_s}}},
        {"exterior",
         [](TNFSe &n) {
             // A foreign taker gets EXTERIOR and EX in place of the address in the note, with a
             // zeroed CEP, but unlike CONSUMIDOR keeps the phone. Only its last eight digits are
             // written: 13055550100 becomes 55550100.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"EXTERIOR"_s;
             n.Tomador.Contato.Telefone = u"+1 (305) 555-0100"_s;
         },
         {{u"MunTom"_s, u"EXTERIOR"_s}, {u"SiglaUFTom"_s, u"EX"_s}, {u"CepTom"_s, u"00000000"_s},
          {u"Telefone"_s, u"55550100"_s}, {u"InscricaoMunicipal"_s, u""_s}}},
        {"documento pontuado e celular",
         [](TNFSe &n) {
             // The document is reduced to its digits, and the phone 19998765432 loses its area
             // code and leading 9 by the same eight digit rule, leaving 98765432.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"12.345.678/0001-95"_s;
             n.Tomador.Contato.Telefone = u"(19) 99876-5432"_s;
         },
         {{u"CpfCnpTom"_s, u"12345678000195"_s}, {u"Telefone"_s, u"98765432"_s}, {u"CepTom"_s, u"13010000"_s}}},
        {"série vazia e cidade com apóstrofo",
         [](TNFSe &n) {
             // An empty series is not written as empty: the city gets 001 instead.
             n.IdentificacaoRps.Serie.clear();
             n.Tomador.Endereco.xMunicipio = u"Pau d'Alho"_s;
         },
         {{u"SerRps"_s, u"001"_s}, {u"MunTom"_s, u"PAU D ALHO"_s}}},
        {"só IR com alíquota",
         [](TNFSe &n) {
             // PIS stays at zero, so IR is the one tax in the table and the values found belong to
             // it.
             n.Servico.Valores.AliquotaIr = dec(u"1.5");
             n.Servico.Valores.ValorIr = dec(u"1.5");
         },
         {{u"TributoSigla"_s, u"IR"_s}, {u"TributoAliquota"_s, u"1,50"_s}, {u"TributoValor"_s, u"1,50"_s}}},
        {"PIS sem alíquota",
         [](TNFSe &n) { n.Servico.Valores.ValorPis = dec(u"3"); },
         {{u"Reg30"_s, u"(ausente)"_s}}},
        {"retido e normal",
         [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; },
         {{u"RetFonte"_s, u"SIM"_s}, {u"TipoNFS"_s, u"RPS"_s}, {u"VlNFS"_s, u"100,00"_s}}},
        {"não retido", [](TNFSe &) {}, {{u"RetFonte"_s, u"NAO"_s}, {u"TipoLogLocPre"_s, u"(ausente)"_s}}},
        {"três e-mails",
         [](TNFSe &n) {
             // The note's own e-mail list starts at Email2. There is room for two addresses, so
             // the third is dropped without failing the build.
             for (const QString &e : {u"um@x.com"_s, u"dois@x.com"_s, u"tres@x.com"_s})
                 n.email.New().emailCC = e;
         },
         {{u"Email2"_s, u"um@x.com"_s}, {u"Email3"_s, u"dois@x.com"_s}, {u"Email4"_s, u"(ausente)"_s}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case gets a new city, so that notes and settings from one case cannot reach the
        // next.
        CidadeConam c;
        TNFSe &n = c.nota(u"3"_s);
        k.ajustar(n);
        const QString xml = c.rps(n);
        EXPECT_EQ(xmllint(xml.toUtf8()), QString());
        for (const auto &[e, t] : k.esperados)
            EXPECT_EQ(elemento(xml, e), t) << e.toStdString() << " em " << xml.toStdString();
        // The missing Email4 only shows that the third address has no element of that name; this
        // shows that it did not end up anywhere else.
        if (QString(k.nome) == u"três e-mails"_s)
            EXPECT_FALSE(xml.contains(u"tres@x.com"_s));
    }
}

TEST(ProvedorConam, TheNoteRecordReadsItsValuesAndTaxes)
{
    // The fields shared by all the records below. The note's identifier is expected to be the RPS
    // number and series joined, so 7 and A give 7A.
    const QString comum = u"<NumNf>55</NumNf><SerNf>E</SerNf><NumRps>7</NumRps><SerRps>A</SerRps>"
                          u"<CodVernf>AB12</CodVernf><DtEmiRps>29/12/2026</DtEmiRps><VlBasCalc>100,00</VlBasCalc>"
                          u"<AlqIss>5,00</AlqIss><VlIss>5,00</VlIss><RazSocTom>Tomador &amp; Cia</RazSocTom>"_s;
    struct Caso
    {
        const char *nome;
        QString extra;
        std::function<void(const TNFSe &)> conferir;
    } casos[] = {
        {"ISS retido", u"<DtEmi>30/12/2026</DtEmi><VlNFS>100,00</VlNFS><VlIssRet>5,00</VlIssRet><SitNf>1</SitNf>"_s,
         [](const TNFSe &n) {
             // The retained ISS is taken off the note's total to get the service amount: 100,00
             // less 5,00 is 95.
             EXPECT_EQ(n.Servico.Valores.ValorServicos, dec(u"95"));
             EXPECT_EQ(n.Servico.Valores.ValorIssRetido, dec(u"5"));
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
             // With ISS retained, the amount sits in ValorIssRetido alone and ValorIss stays zero.
             // Without retention, the next case, the same 5,00 goes to ValorIss.
             EXPECT_EQ(n.Servico.Valores.ValorIss, Decimal());
             EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snNormal);
         }},
        {"sem retenção", u"<DtEmi>30/12/2026</DtEmi><VlNFS>100,00</VlNFS><SitNf>2</SitNf>"_s,
         [](const TNFSe &n) {
             EXPECT_EQ(n.Servico.Valores.ValorServicos, dec(u"100"));
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
             EXPECT_EQ(n.Servico.Valores.ValorIss, dec(u"5"));
             EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
         }},
        {"data da nota em DtEmiNf", u"<DtEmi></DtEmi><DtEmiNf>15/11/2026</DtEmiNf><DtAdeSN>/  /</DtAdeSN>"_s,
         [](const TNFSe &n) {
             // With DtEmi empty, the date comes from DtEmiNf and also becomes the competence. A
             // date made only of slashes and blanks counts as not given, and the RPS date keeps
             // its own value.
             EXPECT_EQ(n.DataEmissao.date(), QDate(2026, 11, 15));
             EXPECT_EQ(n.Competencia.date(), QDate(2026, 11, 15));
             EXPECT_FALSE(n.DataOptanteSimplesNacional.isValid());
             EXPECT_EQ(n.DataEmissaoRps.date(), QDate(2026, 12, 29));
         }},
        {"PIS e IR",
         u"<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota>"
         u"<TributoValor>0,65</TributoValor></Reg30Item><Reg30Item><TributoSigla>IR</TributoSigla>"
         u"<TributoAliquota>1,50</TributoAliquota><TributoValor>1,50</TributoValor></Reg30Item>"
         u"<Reg30Item><TributoSigla>XYZ</TributoSigla><TributoValor>9,00</TributoValor></Reg30Item></Reg30>"_s,
         [](const TNFSe &n) {
             EXPECT_EQ(n.Servico.Valores.AliquotaPis, dec(u"0.65"));
             EXPECT_EQ(n.Servico.Valores.ValorIr, dec(u"1.5"));
             // The federal retentions add up the known taxes: 0.65 of PIS and 1.50 of IR make
             // 2.15. The 9,00 under the unknown code XYZ is left out.
             EXPECT_EQ(n.Servico.Valores.RetencoesFederais, dec(u"2.15"));
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeConam c;
        TNFSe n;
        // Starts with the other document type, so the check after the call proves that reading set
        // it.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(u"<Reg20><Reg20Item>"_s + comum + k.extra + u"</Reg20Item></Reg20>"_s, n,
                                              tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Numero, u"55"_s);
        EXPECT_EQ(n.SeriePrestacao, u"E"_s);
        EXPECT_EQ(n.IdentificacaoRps.Numero, u"7"_s);
        EXPECT_EQ(n.InfID.ID, u"7A"_s);
        EXPECT_EQ(n.CodigoVerificacao, u"AB12"_s);
        EXPECT_EQ(n.Tomador.RazaoSocial, u"Tomador & Cia"_s);
        k.conferir(n);
    }
    // A date that is no date makes the reading fail, not a note of 1899.
    CidadeConam c;
    TNFSe n;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    // The text has the right shape but names a day that does not exist. It must fail, unlike the
    // blank date above, which is accepted as absent.
    EXPECT_ANY_THROW(c.nfse.Provider()->LerXML(u"<Reg20><Reg20Item><DtEmi>31/02/2026</DtEmi></Reg20Item></Reg20>"_s, n,
                                               tipo, tratado));
}

TEST(ProvedorConam, TheBatchHeaderAndTotalsComeFromItsNotes)
{
    struct Caso
    {
        const char *nome;
        std::function<void(CidadeConam &)> montar;
        QList<std::pair<QString, QString>> esperados;
    } casos[] = {
        {"fevereiro a março",
         [](CidadeConam &c) {
             // The later date is added first, so the period has to come from the earliest and
             // latest dates and not from the order of the notes. Here the header's month is that
             // of the start, 02, although the batch ends in March.
             c.nota(u"1"_s, QDate(2026, 3, 3));
             c.nota(u"2"_s, QDate(2026, 2, 28));
         },
         {{u"Ano"_s, u"2026"_s}, {u"Mes"_s, u"02"_s}, {u"DTIni"_s, u"28/02/2026"_s}, {u"DTFin"_s, u"03/03/2026"_s},
          {u"QtdRegNormal"_s, u"2"_s}, {u"ValorNFS"_s, u"200,00"_s}, {u"ValorISS"_s, u"4,00"_s},
          {u"ValorDed"_s, u",00"_s}, {u"TipoTrib"_s, u"1"_s}}},
        {"ISS fixo no primeiro, Simples no segundo",
         [](CidadeConam &c) {
             // The second note opts for Simples Nacional, yet the header must carry neither
             // TipoTrib nor the option date: a later note does not supply what the first one
             // leaves out.
             c.nota(u"1"_s).Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiISSFixo;
             c.nota(u"2"_s).OptanteSimplesNacional = TnfseSimNao::snSim;
         },
         {{u"TipoTrib"_s, u"(ausente)"_s}, {u"DtAdeSN"_s, u"(ausente)"_s}}},
        {"Simples Nacional",
         [](CidadeConam &c) {
             // Simples Nacional makes TipoTrib 4 and brings its option date and its own rate into
             // the header. The ordinary batch above has 1 and the immune one below has 2.
             TNFSe &n = c.nota(u"1"_s);
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             n.DataOptanteSimplesNacional = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
             n.Servico.Valores.AliquotaSN = dec(u"2.5");
         },
         {{u"TipoTrib"_s, u"4"_s}, {u"DtAdeSN"_s, u"02/01/2020"_s}, {u"AlqIssSN_IP"_s, u"2,50"_s}}},
        {"imune",
         [](CidadeConam &c) { c.nota(u"1"_s).Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiImunidade; },
         {{u"TipoTrib"_s, u"2"_s}}},
        {"tributos federais",
         [](CidadeConam &c) {
             TNFSe &n = c.nota(u"1"_s);
             n.Servico.Valores.AliquotaPis = dec(u"0.65");
             n.Servico.Valores.ValorPis = dec(u"0.65");
             n.Servico.Valores.AliquotaIr = dec(u"1.5");
             n.Servico.Valores.ValorIr = dec(u"1.5");
             // CSLL has a value but no rate, which separates the two totals. The count covers only
             // the taxes with a rate, PIS and IR, so it is 2, while the sum takes in all three:
             // 0.65 + 1.50 + 1.00 = 3,15.
             n.Servico.Valores.ValorCsll = dec(u"1");
             n.Servico.Valores.ValorIssRetido = dec(u"1234.5");
         },
         {{u"QtdReg30"_s, u"2"_s}, {u"ValorTributos"_s, u"3,15"_s}, {u"ValorIssRetTom"_s, u"1234,50"_s}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeConam c;
        // A minimal reply that lets the sending finish. This test reads only the request that was
        // built and does not check the outcome.
        c.resposta = vx::test::StandInResponse::bytes("text/xml", "<x/>");
        k.montar(c);
        c.nfse.Emitir({}, TmodoEnvio::meLoteAssincrono, false);
        const QString envio = c.nfse.WebService().Emite.ArquivoEnvio;
        EXPECT_EQ(xmllint(envio.toUtf8()), QString()) << envio.toStdString();
        // The login block has to come first in the batch, with the user code as its first element.
        EXPECT_TRUE(envio.startsWith(u"<Sdt_processarpsin><Login><CodigoUsuario>usuario.conam</CodigoUsuario>"_s));
        for (const auto &[e, t] : k.esperados)
            EXPECT_EQ(elemento(envio, e), t) << e.toStdString();
    }
}

TEST(ProvedorConam, BadInputStopsBeforeAnythingIsWrittenOrSent)
{
    struct Caso
    {
        const char *nome;
        QString ini;
        QString codigo;
        // Each flag clears one login value just before the run. The batch query without a user
        // still expects X101, which shows that the missing protocol is what gets reported there.
        bool semUsuario = false, semSenha = false;
    } casos[] = {
        {"lote sem usuário", u"Operacao=emitir\n"_s, u"X119"_s, true},
        {"lote sem código do contribuinte", u"Operacao=emitir\n"_s, u"X120"_s, false, true},
        {"lote sem notas", u"Operacao=emitir\nDatas=\n"_s, u"X002"_s},
        {"situação sem protocolo", u"Operacao=consultar-situacao\n"_s, u"X101"_s},
        {"situação sem usuário", u"Operacao=consultar-situacao\nProtocolo=9\n"_s, u"X119"_s, true},
        {"lote consultado sem protocolo", u"Operacao=consultar-lote\n"_s, u"X101"_s, true},
        {"link sem competência", u"Operacao=consultar-link\nNumero=55\nSerie=E\nNumeroRps=7\nSerieRps=A\n"_s, u"X131"_s},
        {"link sem número", u"Operacao=consultar-link\nCompetencia=01/12/2026\nSerie=E\nNumeroRps=7\nSerieRps=A\n"_s, u"X108"_s},
        {"link sem série", u"Operacao=consultar-link\nCompetencia=01/12/2026\nNumero=55\nNumeroRps=7\nSerieRps=A\n"_s, u"X112"_s},
        {"link sem RPS", u"Operacao=consultar-link\nCompetencia=01/12/2026\nNumero=55\nSerie=E\nSerieRps=A\n"_s, u"X102"_s},
        {"link sem série do RPS", u"Operacao=consultar-link\nCompetencia=01/12/2026\nNumero=55\nSerie=E\nNumeroRps=7\n"_s, u"X103"_s},
        {"link sem senha", kLinkOk, u"X120"_s, false, true},
        {"cancelamento sem número", u"Operacao=cancelar\nSerie=E\nNumeroRps=7\nSerieRps=A\nValor=1\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem valor", u"Operacao=cancelar\nNumero=55\nSerie=E\nNumeroRps=7\nSerieRps=A\nMotivo=m\n"_s, u"X113"_s},
        {"cancelamento sem motivo", u"Operacao=cancelar\nNumero=55\nSerie=E\nNumeroRps=7\nSerieRps=A\nValor=1\n"_s, u"X110"_s},
        {"cancelamento sem usuário", kCancelarOk, u"X119"_s, true},
        // Announced by the system, but it has no request of its own.
        {"consulta por RPS", u"Operacao=consultar-rps\nNumeroRps=7\nSerieRps=A\n"_s, u"X999"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeConam c;
        // Saving is switched on so that the search for RPS files below means something; with it
        // off, no file would appear in any case.
        c.nfse.Configuracoes().Geral().Salvar = true;
        if (k.semUsuario)
            c.nfse.Configuracoes().Geral().Emitente.WSUser.clear();
        if (k.semSenha)
            c.nfse.Configuracoes().Geral().Emitente.setWSSenha({});
        const vx::IniFile caso = vx::IniFile::fromText(u"[Caso]\n"_s + k.ini);
        const TNFSeWebserviceResponse &r = executar(c, caso);
        // Stops the case here when there is no error, because the next lines read the first one.
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        // Exactly one error is expected, so a request with one missing field must not bring
        // further codes with it.
        EXPECT_EQ(r.Erros.size(), 1) << codigosConam(r).join(u',').toStdString();
        EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
        EXPECT_TRUE(r.ArquivoEnvio.isEmpty());
        // No RPS was written or stored: none looks sent.
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            EXPECT_TRUE(c.nfse.NotasFiscais().Items(i).XmlRps.isEmpty());
        QDirIterator it(c.salvos.path(), {u"*rps*"_s}, QDir::Files, QDirIterator::Subdirectories);
        // The file name is fetched only when the check fails, since gtest evaluates the streamed
        // message only then; next() is therefore not called on an exhausted iterator.
        EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
    }
}

TEST(ProvedorConam, ReplyFaultsNeverReadAsSuccess)
{
    // Covers faults at several levels: an empty body, text that is not XML, HTML with an unclosed
    // tag, an HTTP error, a SOAP fault under status 200, a dropped connection and a reply held
    // back for 30 seconds. The SOAP fault matters because the HTTP status alone looks like
    // success.
    const vx::test::FalhaDaResposta casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, "")},
        {"não é XML", vx::test::StandInResponse::text(200, "protocolo 123")},
        {"página HTML", vx::test::StandInResponse::bytes("text/html", "<html><body><p>Erro<br></p></body></html>")},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error")},
        {"falha SOAP com 200",
         vx::test::StandInResponse::bytes(
             "text/xml", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                         "<faultcode>soap:Server</faultcode><faultstring>Falha interna</faultstring></soap:Fault>"
                         "</soap:Body></soap:Envelope>")},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}},
        {"sem resposta a tempo", vx::test::StandInResponse{.body = "<x/>", .delayMs = 30000}},
    };
    // These are the operations that send something. The query by RPS is left out, because it ends
    // in X999 without a request and no reply could reach it.
    const QStringList operacoes = {u"Operacao=emitir\n"_s, u"Operacao=consultar-situacao\nProtocolo=9\n"_s,
                                   u"Operacao=consultar-lote\nProtocolo=9\n"_s, kLinkOk, kCancelarOk};
    vx::test::ConferirFalhasDaResposta<CidadeConam>(operacoes, casos, executar, {u"X999"_s, u"X201"_s}, codigosConam);
}

// The taxpayer code travels in the request but must not stay in what is kept afterwards, neither
// in the envelope held by the response nor in the saved files.
TEST(ProvedorConam, SavedFilesKeepTheTaxpayerCodeOut)
{
    const QString operacoes[] = {u"Operacao=emitir\n"_s, u"Operacao=consultar-situacao\nProtocolo=9\n"_s, kLinkOk,
                                 kCancelarOk};
    for (const QString &operacao : operacoes) {
        SCOPED_TRACE(operacao.section(u'\n', 0, 0).toStdString());
        CidadeConam c;
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.resposta = vx::test::StandInResponse::bytes("text/xml", "<x/>");
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + operacao));
        ASSERT_EQ(c.quantos(), 1);
        // Checked first, because a request without the code would make the two checks that follow
        // pass for the wrong reason.
        EXPECT_TRUE(c.pedidos.first().body.contains("senha-secreta")) << "the city needs it on the wire";
        EXPECT_FALSE(r.EnvelopeEnvio.contains(u"senha-secreta"_s));
        // The result must be above zero, so a run that saved nothing does not count as a pass.
        EXPECT_GT(c.conferirSalvosSem({QByteArray("senha-secreta")}), 0);
    }
}

TEST(ProvedorConam, TheReplyElementIsFoundThroughAnEscapedLevel)
{
    // The inner document is escaped text inside Xml_saida. After one level is undone, the name
    // holds an HTML entity for ã that plain XML does not define, so it has to be resolved before
    // the element is well formed. The escaped ampersand must end up as a single &.
    const QString link = u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                         u"<ws_nfe.IMPRESSAOLINKNFSEResponse xmlns=\"NFe\"><Xml_saida>&lt;SDT_IMPRESSAO_OUT&gt;"
                         u"&lt;Sucesso&gt;true&lt;/Sucesso&gt;&lt;Obs&gt;Impress&amp;atilde;o &amp;amp; c&lt;/Obs&gt;"
                         u"&lt;/SDT_IMPRESSAO_OUT&gt;</Xml_saida></ws_nfe.IMPRESSAOLINKNFSEResponse></soap:Body>"
                         u"</soap:Envelope>"_s;
    const QString e = TVIVoNFSeProviderConam::ElementoDaResposta(link, {u"Xml_saida"_s, u"SDT_IMPRESSAO_OUT"_s});
    EXPECT_EQ(xmllint(e.toUtf8()), QString()) << e.toStdString();
    EXPECT_EQ(elemento(e, u"Obs"_s), u"Impressão & c"_s);
    // An element that is not in the reply gives empty text, and so does a reply that is not XML at
    // all. Callers get no exception in either case.
    EXPECT_EQ(TVIVoNFSeProviderConam::ElementoDaResposta(link, {u"Sdt_processarpsout"_s}), QString());
    EXPECT_EQ(TVIVoNFSeProviderConam::ElementoDaResposta(u"não é XML"_s, {u"Xml_saida"_s}), QString());
}

// Each case folder: caso.ini ([Caso] the operation and its parameters,
// [Esperado] the outcome and the SOAP action), resposta.xml (the city's
// reply) and pedido.xml (the request on the wire, the taxpayer code masked).
TEST_P(CasosConam, RunsAgainstTheStandIn)
{
    const QString pasta = kRaizConam + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeConam c;
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readFile(pasta + u"/resposta.xml"_s));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    EXPECT_EQ(r.Sucesso, caso.value(esperado, u"Sucesso"_s) == u"1"_s) << codigosConam(r).join(u',').toStdString();
    // Codes are compared as one joined text, so an extra, missing or reordered code fails. A case
    // without the Erros key expects no errors, and Alertas works the same way.
    EXPECT_EQ(codigosConam(r).join(u','), caso.value(esperado, u"Erros"_s));
    EXPECT_EQ(alertas(r).join(u','), caso.value(esperado, u"Alertas"_s));
    EXPECT_EQ(r.Protocolo, caso.value(esperado, u"Protocolo"_s));
    vx::test::ConferirValoresDoCaso(caso, {{u"Situacao"_s, r.Situacao}, {u"DescSituacao"_s, r.DescSituacao},
                                           {u"Link"_s, r.Link}});
    // From here on some keys are optional: description, summaries and notes are compared only when
    // the case names them. Leaving one out means "not checked", not "expected empty".
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    // Each summary becomes note/RPS/situation, so note 55 of RPS 7 in situation 1 would read
    // 55/7/1. The order of the reply counts.
    if (caso.contains(esperado, u"Resumos"_s)) {
        QStringList l;
        for (const auto &s : r.Resumos)
            l << s.NumeroNota + u'/' + s.NumeroRps + u'/' + s.Situacao;
        EXPECT_EQ(l.join(u','), caso.value(esperado, u"Resumos"_s));
    }
    // Lists the notes that received an NFS-e XML as RPS number and taker name. The name shows
    // whether the note still holds its own taker or the one from the reply.
    if (caso.contains(esperado, u"NotasComNfse"_s)) {
        QStringList com;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
                com << c.nfse.NotasFiscais().Items(i).NFSe().IdentificacaoRps.Numero + u':' +
                           c.nfse.NotasFiscais().Items(i).NFSe().Tomador.RazaoSocial;
        EXPECT_EQ(com.join(u','), caso.value(esperado, u"NotasComNfse"_s));
    }
    // Must stop the test on failure, because the first request is read next. It also fails when an
    // operation sends twice.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path, "/ws/aws_nfe.aspx");
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml")) << pedido.header("Content-Type").toStdString();
    // The quotes around the header value are removed, so the case file holds the bare action.
    EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), caso.value(esperado, u"SOAPAction"_s));
    vx::test::writeArtifact(u"nfse/conam"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    EXPECT_EQ(xmllint(pedido.body), QString());
    QByteArray mascarado = pedido.body;
    // The code is masked on a copy, after the checks on the real body, so the stored request never
    // contains it. The added newline matches the end of the stored file.
    mascarado.replace("senha-secreta", "********");
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, mascarado + "\n");
}

// Creates one test for each case folder found under the root, so a new case needs a folder and no
// change here.
INSTANTIATE_TEST_SUITE_P(Conam, CasosConam, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizConam)),
                         vx::test::NomeDoTesteDoCaso());
