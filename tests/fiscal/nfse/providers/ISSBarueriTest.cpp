// ISSBarueri: the remittance records from their field tables (positions read
// back one by one and by an independent Python checker), the return file and
// its error codes, and every operation over SOAP 1.2 against a stand-in on
// 127.0.0.1 that requires the test client certificate, from the case folders
// of tests/fiscal/nfse/providers/data/issbarueri/<case>/.
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/ISSBarueri/ProvedorISSBarueri.h"
#include "fiscal/nfse/providers/ISSBarueri/RemessaISSBarueri.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/SefazStandIn.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::StandInRequest;
using vx::test::StandInResponse;

namespace {

// Serves both as the section name of the city row and as the configured municipality code. The two
// must stay equal, or the configuration would point at a city the table does not hold.
constexpr int kBarueri = 3505708;
// The macro has to be a string literal given by the build, since QStringLiteral takes nothing
// else. The checker script is found two folders above the data folder.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/issbarueri"_s;
const QString kVerificador = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/../../check_remessa_barueri.py"_s;

// Precondition: the literal must be a valid decimal, because the parsed result is dereferenced
// without a check. Meant for constants written in the tests, such as dec(u"250.75").
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

// Barueri on a stand-in that refuses a client without the test certificate.
struct Cidade
{
    vx::test::ScopedHome home;
    QTemporaryDir salvos;
    // Declared ahead of nfse, which is built from it; members are constructed in declaration
    // order, so swapping the two would hand over an object not yet built.
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    vx::test::StandInServer servidor{{.requireClientCert = true}};
    QMutex mutex;
    QList<StandInRequest> pedidos;
    // Chooses the reply to each request and must be set before the operation runs; left empty, the
    // client gets a 200 with an empty body. It is called with the mutex held, so calling quantos()
    // from inside it would deadlock.
    std::function<StandInResponse(const StandInRequest &)> responder;

    explicit Cidade(bool homologacao = false)
    {
        RegistrarProvedoresProprios();
        servidor.setHandler([this](const StandInRequest &r) {
            QMutexLocker l(&mutex);
            // The request is recorded before the reply is chosen, so a reply that simulates a
            // failure still counts in quantos().
            pedidos.append(r);
            return responder ? responder(r) : StandInResponse::text(200, "");
        });
        const QString base = servidor.url(u"/ws"_s);
        // The numeric arg() fills %1 with the city code, then the three-string arg() fills %2 to
        // %4 in one pass. Production and homologation share the same addresses, while the
        // services-taken query gets a production address alone, on a path of its own so that a
        // test can tell which one was called.
        const QString cidade = u"[%1]\nNome=Barueri\nUF=SP\nProvedor=ISSBarueri\nProRecepcionar=%2\nHomRecepcionar=%2\n"
                               u"ProConsultarNFSeServicoTomado=%3\nProLinkURL=%4\nHomLinkURL=%4\n"_s.arg(kBarueri)
                                   .arg(base, servidor.url(u"/tomados"_s), servidor.url(u"/nfe/xmlNFe.ashx"_s));
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.Arquivos().setPathSalvar(salvos.path());
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().setCodigoMunicipio(kBarueri);
        // The same registration that retornoDeUmaNota() writes in its header line.
        c.Geral().Emitente.InscMun = u"1234567"_s;
        // Keeps Emitir from following up with a lot query, which would add requests to the count
        // that the tests compare.
        c.Geral().ConsultaLoteAposEnvio = false;
        c.WebServices().Ambiente =
            homologacao ? vx::dfe::TVIVoTipoAmbiente::taHomologacao : vx::dfe::TVIVoTipoAmbiente::taProducao;
    }
    int quantos()
    {
        QMutexLocker l(&mutex);
        return int(pedidos.size());
    }
    // Adds a filled note to the component's own list and returns a reference into it, so a test
    // can still change the note before running an operation that works on the list.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        preencher(n, numero);
        return n;
    }
    // Static, so tests of the record functions can fill a bare TNFSe without starting a server.
    // Many expected positions and golden files derive from these values: changing one means
    // updating them too.
    static void preencher(TNFSe &n, const QString &numero)
    {
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        n.DataEmissaoRps = QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9));
        n.Servico.CodigoTributacaoMunicipio = u"0702"_s;
        n.Servico.Endereco.Endereco = u"Alameda Rio Negro"_s;
        n.Servico.Endereco.Numero = u"500"_s;
        n.Servico.Endereco.Bairro = u"Alphaville"_s;
        n.Servico.Endereco.xMunicipio = u"Barueri"_s;
        n.Servico.Endereco.UF = u"SP"_s;
        n.Servico.Endereco.CEP = u"06454000"_s;
        n.Servico.Valores.ValorServicos = dec(u"250.75");
        // The accents, the ampersand and the line break are deliberate: the record must keep the
        // first two and turn the CR LF into a "|", and the reader must restore it.
        n.Servico.Discriminacao = u"Manutenção & reparo\r\nsegunda linha"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
        n.Tomador.RazaoSocial = u"Cliente \"Ouro\" & Filhos"_s;
        n.Tomador.Endereco.Endereco = u"Rua B"_s;
        n.Tomador.Endereco.Numero = u"9"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.xMunicipio = u"Osasco"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"06000000"_s;
        n.Tomador.Contato.Email = u"cliente@exemplo.com.br"_s;
        TValores &v = n.Servico.Valores;
        // All four retentions start switched off, so a type 3 record appears in a test just where
        // that test turns one on.
        v.RetidoIr = v.RetidoPis = v.RetidoCofins = v.RetidoCsll = TnfseSimNao::snNao;
    }
};

// Writes the RPS record alone, without the retention records that TextoDoRps() adds after it. When
// cortes is given, it is passed on to the writer; by default nothing is collected.
QString rps(const TNFSe &n, QStringList *cortes = nullptr)
{
    return barueri::EscreverRegistro(barueri::RegistroDoRps(), n, cortes);
}

// Positions are 1-based with both ends included, as in the field tables. For example pos(l, 464,
// 478) becomes mid(463, 15).
QString pos(const QString &linha, int inicio, int fim) { return linha.mid(inicio - 1, fim - inicio + 1); }

// A fixed-width line of `largura` characters with texts at positions.
QString linhaFixa(int largura, std::initializer_list<std::pair<int, QString>> campos)
{
    // Starts as all blanks, so whatever a test does not place reads as an empty field.
    QString l(largura, u' ');
    // Each text overwrites as many characters as it has, so the width holds as long as the text
    // ends inside the line: "205;206" at position 1971 covers 1971 to 1977. Later entries win
    // where two overlap.
    for (const auto &[inicio, texto] : campos)
        l.replace(inicio - 1, texto.size(), texto);
    return l;
}

// The return file of one accepted note, as the city writes it.
QString retornoDeUmaNota(const QString &rpsNumero)
{
    // Five lines: header (1), note (2), item (3), retention (4) and trailer (9), whose 0000005
    // counts them all. Amounts are in cents without a separator: the item has 2 units at 12500, or
    // 125.00, with a rate of 0500, or 5%, and the retention is 1000, or 10.00. The RPS number goes
    // as given into the header but zero-filled to ten digits into the note line, so "61" is read
    // back as "0000000061".
    return linhaFixa(40, {{1, u"1"_s}, {2, u"1234567"_s}, {9, u"PMB002"_s}, {15, rpsNumero}}) + u"\r\n"_s +
           linhaFixa(1628, {{1, u"2"_s},
                            {2, u"NFE"_s},
                            {7, u"000321"_s},
                            {13, u"20240301"_s},
                            {21, u"140509"_s},
                            {27, u"ABC123XYZ"_s},
                            {51, u"A"_s},
                            {55, rpsNumero.rightJustified(10, u'0')},
                            {65, u"2"_s},
                            {66, u"S"_s},
                            {67, u"N"_s},
                            {94, u"11222333000181"_s},
                            {108, u"Cliente Ouro"_s},
                            {208, u"Rua B"_s},
                            {629, u"Linha um|Linha dois"_s}}) +
           u"\r\n"_s + linhaFixa(95, {{1, u"3"_s}, {2, u"000002"_s}, {8, u"Manutenção"_s}, {68, u"0702"_s}, {77, u"000000000012500"_s}, {92, u"0500"_s}}) +
           u"\r\n"_s + linhaFixa(18, {{1, u"4"_s}, {2, u"01"_s}, {4, u"000000000001000"_s}}) + u"\r\n"_s +
           linhaFixa(18, {{1, u"9"_s}, {2, u"0000005"_s}}) + u"\r\n"_s;
}

// Runs the Python checker on a file. A normal exit with code 0 gives an empty string, which is
// what callers compare with; otherwise the result is what the checker printed on both streams. If
// python3 cannot be started, the wait also returns false and the result is the message for an
// unfinished run.
QString verificarRemessa(const QString &arquivo)
{
    QProcess p;
    p.start(u"python3"_s, {kVerificador, arquivo});
    // One that never ends says so: its exit code would still read 0.
    const bool terminou = p.waitForFinished(60000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    if (!terminou)
        return u"o verificador não terminou: "_s + saida;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : saida;
}

// The remittance a request message carries.
QString remessaDoPedido(const QByteArray &corpo)
{
    // Matches the end of the opening tag, so a namespace prefix makes no difference, and captures
    // up to the next "<". A message without that element gives an empty string; otherwise the
    // Base64 is decoded and read as UTF-8.
    static const QRegularExpression b64(u"ArquivoRPSBase64>([^<]*)<"_s);
    const auto m = b64.match(QString::fromUtf8(corpo));
    return m.hasMatch() ? QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1())) : QString();
}

} // namespace

// The provider type comes from the Provedor value in the city row. The rest pins the settings that
// other tests lean on, such as the 1000 RPS limit and the client certificate, and the city's code
// conversions.
TEST(ProvedorISSBarueri, TheRowPicksTheProviderAndItsSettings)
{
    Cidade c;
    auto *p = dynamic_cast<TVIVoNFSeProviderISSBarueri *>(c.nfse.Provider());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ConfigGeral().QuebradeLinha, u"|"_s);
    EXPECT_EQ(p->ConfigGeral().NumMaxRpsEnviar, 1000);
    EXPECT_TRUE(p->ConfigGeral().UseCertificateHTTP);
    // Each row holds the city's code, the state it must convert to, that state's description and
    // whether the code is known. The unknown "7" must fall back to "not processed" and report ok
    // as false.
    struct Caso
    {
        QString texto;
        TSituacaoLoteRps situacao;
        QString descricao;
        bool ok;
    } casos[] = {
        {u"-2"_s, TSituacaoLoteRps::sLoteNaoProcessado, u"Aguardando Processamento"_s, true},
        {u"-1"_s, TSituacaoLoteRps::sLoteEmProcessamento, u"Em Processamento"_s, true},
        {u"0"_s, TSituacaoLoteRps::sLoteValidado, u"Arquivo Validado"_s, true},
        {u"1"_s, TSituacaoLoteRps::sLoteImportado, u"Arquivo Importado"_s, true},
        {u"2"_s, TSituacaoLoteRps::sLoteProcessadoErro, u"Arquivo com Erros"_s, true},
        {u"7"_s, TSituacaoLoteRps::sLoteNaoProcessado, u"Aguardando Processamento"_s, false},
    };
    for (const Caso &k : casos) {
        // Starts as the opposite of the expected result, so the check passes only if the
        // conversion really writes the flag, for known and unknown codes alike.
        bool ok = !k.ok;
        EXPECT_EQ(p->StrToSituacaoLoteRps(ok, k.texto), k.situacao) << k.texto.toStdString();
        EXPECT_EQ(ok, k.ok);
        EXPECT_EQ(p->SituacaoLoteRpsToDescr(k.situacao), k.descricao);
    }
    bool ok = true;
    EXPECT_EQ(p->StrToTipoTributacaoRPS(ok, u"4"), TTipoTributacaoRPS::ttTribnoMunSuspensa);
    // An unknown code falls back to taxation in the municipality and clears ok. In the other
    // direction, a kind of taxation that this city has no code for gives an empty string.
    EXPECT_EQ(p->StrToTipoTributacaoRPS(ok, u"9"), TTipoTributacaoRPS::ttTribnoMun);
    EXPECT_FALSE(ok);
    EXPECT_EQ(p->TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttExpServicos), QString());
}

TEST(ProvedorISSBarueri, TheRpsRecordTableCoversEveryPositionOnce)
{
    // Walks the table with the next free position: each field must start exactly where the
    // previous one ended. A field at 464 with width 15 requires the next to start at 479; 478
    // would be an overlap and 480 a gap.
    int proxima = 1;
    for (const barueri::CampoFixo &c : barueri::RegistroDoRps()) {
        EXPECT_EQ(c.inicio, proxima) << c.nome.toStdString();
        proxima = c.inicio + c.largura;
    }
    // After the last field proxima is one past the end, so the record is 1970 characters wide. The
    // written line is measured as well, since a value that overflowed or was not padded would
    // shift what follows it.
    EXPECT_EQ(proxima - 1, 1970);
    TNFSe n;
    Cidade::preencher(n, u"123"_s);
    EXPECT_EQ(rps(n).size(), 1970);
}

TEST(ProvedorISSBarueri, TheRpsRecordPutsEachFieldInItsPositions)
{
    // Each row changes a freshly filled note and names the slice of the line that must result. A
    // row with an empty mudar checks the values from preencher() as they are, for example 250.75
    // becoming 25075 zero-filled to 15 digits.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        int inicio, fim;
        QString esperado;
    } casos[] = {
        {"série e número", [](TNFSe &) {}, 7, 25, u"A        0000000123"_s},
        {"data e hora", [](TNFSe &) {}, 26, 39, u"20240301140509"_s},
        {"situação enviada", [](TNFSe &) {}, 40, 62, u"E"_s + QString(22, u' ')},
        {"valor em centavos", [](TNFSe &) {}, 464, 478, u"000000000025075"_s},
        {"CNPJ do tomador", [](TNFSe &) {}, 499, 518, u"2   22"_s + u"11222333000181"_s},
        {"CPF do tomador", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s; }, 499, 518,
         u"2   21   12345678909"_s},
        {"sem documento", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, 499, 518,
         u"1   21"_s + QString(14, u' ')},
        {"país do tomador", [](TNFSe &n) { n.Tomador.Endereco.CodigoPais = 45; }, 500, 502, u"045"_s},
        {"uma quantidade de um item", [](TNFSe &n) { n.Servico.ItemServico.New().Quantidade = dec(u"3"); }, 458, 463,
         u"000001"_s},
        {"dois itens: a do primeiro",
         [](TNFSe &n) {
             // With two items the field takes the quantity of the first, with its fraction dropped
             // and not rounded: 4.7 gives 000004. The row before this one expects 000001 for a
             // single item, even though that item's quantity is 3.
             n.Servico.ItemServico.New().Quantidade = dec(u"4.7");
             n.Servico.ItemServico.New().Quantidade = dec(u"2");
         },
         458, 463, u"000004"_s},
        {"fora do município e em vias públicas",
         [](TNFSe &n) {
             // Position 252 is 2 for a service outside the municipality and 253 is 1 for one done
             // on public roads. The next row has the defaults, which give 1 and 2: the digits mean
             // opposite things in the two fields.
             n.Servico.LocalPrestacao = TLocalPrestacao::lpForaMunicipio;
             n.Servico.PrestadoEmViasPublicas = true;
         },
         252, 253, u"21"_s},
        {"no município, fora de vias públicas", [](TNFSe &) {}, 252, 253, u"12"_s},
        {"discriminação com quebras", [](TNFSe &) {}, 971, 1005, u"Manutenção & reparo|segunda linha  "_s},
        {"cancelamento",
         [](TNFSe &n) {
             // Read from position 40: "C", the code 02, the note number in 7 characters, its
             // series in 5, the date in 8, then the reason from 63 on. For an RPS that is being
             // sent, 40 is "E" and 41 to 62 stay blank, as an earlier row checks.
             n.StatusRps = TStatusRPS::srCancelado;
             n.CodigoCancelamento = u"02"_s;
             n.Numero = u"321"_s;
             n.SeriePrestacao = u"NFE"_s;
             n.DataEmissao = QDateTime(QDate(2024, 3, 2), QTime(8, 0));
             n.MotivoCancelamento = u"Dados incorretos"_s;
         },
         40, 80, u"C02321    NFE  20240302Dados incorretos  "_s},
        {"retenções no total", [](TNFSe &n) {
             // The total sums retained amounts alone: the PIS of 6.50 has no retention flag, so
             // 10.00 gives 1000 cents and not 1650.
             n.Servico.Valores.ValorIr = dec(u"10");
             n.Servico.Valores.RetidoIr = TnfseSimNao::snSim;
             n.Servico.Valores.ValorPis = dec(u"6.50");
         },
         484, 498, u"000000000001000"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSe n;
        Cidade::preencher(n, u"123"_s);
        k.mudar(n);
        const QString linha = rps(n);
        // Checked first because pos() on a line of the wrong length would compare shifted or
        // shortened text and hide the real cause.
        ASSERT_EQ(linha.size(), 1970);
        EXPECT_EQ(pos(linha, k.inicio, k.fim), k.esperado);
    }
}

TEST(ProvedorISSBarueri, RetentionsBecomeTypeThreeRecordsInTheLayoutsOrder)
{
    TNFSe n;
    Cidade::preencher(n, u"1"_s);
    TValores &v = n.Servico.Valores;
    // CSLL is set before IR on purpose: the file must still put code 01 (IR) ahead of code 04
    // (CSLL), so the order does not follow the assignments.
    v.ValorCsll = dec(u"1"), v.RetidoCsll = TnfseSimNao::snSim;
    v.ValorIr = dec(u"10"), v.RetidoIr = TnfseSimNao::snSim;
    v.ValorPis = dec(u"6.50");                                   // not retained
    v.ValorCofins = dec(u"0"), v.RetidoCofins = TnfseSimNao::snSim; // retained, but zero
    const QStringList linhas = barueri::LinhasDoArquivo(barueri::TextoDoRps(n));
    // The RPS record plus two retentions; neither the PIS nor the zero COFINS gets a line. In
    // 301000000000001000 the 3 is the record type, 01 the tax and the other 15 digits are 10.00 in
    // cents.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas.at(1), u"301000000000001000"_s);
    EXPECT_EQ(linhas.at(2), u"304000000000000100"_s);
    // The last line ends in CR LF too, so the text of another RPS or the trailer can be appended
    // directly.
    EXPECT_TRUE(barueri::TextoDoRps(n).endsWith(u"\r\n"_s));
}

TEST(ProvedorISSBarueri, ATextTooLongIsCutAndReportedAsAnAlert)
{
    Cidade c;
    TNFSe &n = c.nota(u"5"_s);
    // The name has 62 characters for a field of 60 (519 to 578): "YY" must survive at its end and
    // "ZZ" must be lost. The alert has to name the field and show the text that was cut.
    n.Tomador.RazaoSocial = QString(58, u'X') + u"YYZZ"_s;
    QString texto, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, texto, alertas));
    const QString linha = barueri::LinhasDoArquivo(texto).first();
    EXPECT_EQ(pos(linha, 519, 578), QString(58, u'X') + u"YY"_s);
    EXPECT_TRUE(alertas.contains(u"Nome do tomador"_s)) << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(u"ZZ"_s)) << alertas.toStdString();
    // A field that fits says nothing.
    TNFSe &outra = c.nota(u"6"_s);
    // The same alertas variable still holds the first note's alert, so the empty result below also
    // proves that GerarXml clears it on each call.
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(outra, texto, alertas));
    EXPECT_EQ(alertas, QString());
}

// Writes a record and reads it into an empty note with the same table. Padding must not leak into
// the values: the number goes out as 0000000042 and comes back as "42", and the "|" in the
// description becomes CR LF again.
TEST(ProvedorISSBarueri, TheRpsRecordReadsBackThroughTheSameTable)
{
    TNFSe n;
    Cidade::preencher(n, u"42"_s);
    n.StatusRps = TStatusRPS::srCancelado;
    n.CodigoCancelamento = u"01"_s;
    n.MotivoCancelamento = u"Extravio & perda"_s;
    n.Numero = u"77"_s;
    n.Servico.Endereco.Complemento = u"Sala \"2\""_s;
    TNFSe lido;
    barueri::LerRegistro(barueri::RegistroDoRps(), rps(n), lido);
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"42"_s);
    EXPECT_EQ(lido.IdentificacaoRps.Serie, u"A"_s);
    EXPECT_EQ(lido.DataEmissaoRps, n.DataEmissaoRps);
    EXPECT_EQ(lido.StatusRps, TStatusRPS::srCancelado);
    EXPECT_EQ(lido.CodigoCancelamento, u"01"_s);
    EXPECT_EQ(lido.MotivoCancelamento, n.MotivoCancelamento);
    EXPECT_EQ(lido.Numero, u"77"_s);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, dec(u"250.75"));
    EXPECT_EQ(lido.Servico.Endereco.Complemento, n.Servico.Endereco.Complemento);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Servico.Discriminacao, n.Servico.Discriminacao);
}

TEST(ProvedorISSBarueri, ASavedRpsReadsBackAsTheRpsItIs)
{
    Cidade c;
    TNFSe &n = c.nota(u"42"_s);
    // Retained amounts come back from the type 3 records, so this test uses GerarXml, which writes
    // them, and not the bare record of the previous test.
    n.Servico.Valores.ValorIr = dec(u"10"), n.Servico.Valores.RetidoIr = TnfseSimNao::snSim;
    n.Servico.Valores.ValorCsll = dec(u"2.51"), n.Servico.Valores.RetidoCsll = TnfseSimNao::snSim;
    n.Servico.Valores.ValorPis = dec(u"6.50"); // not retained: not in the file
    QString texto, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, texto, alertas));
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), texto, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"42"_s);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Servico.Discriminacao, n.Servico.Discriminacao);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, dec(u"250.75"));
    EXPECT_EQ(lido.Servico.Valores.ValorIr, dec(u"10"));
    EXPECT_EQ(lido.Servico.Valores.RetidoIr, TnfseSimNao::snSim);
    EXPECT_EQ(lido.Servico.Valores.ValorCsll, dec(u"2.51"));
    // An amount that was not retained leaves no line in the file, so the reader yields zero and
    // "not retained" instead of 6.50.
    EXPECT_EQ(lido.Servico.Valores.ValorPis, Decimal());
    EXPECT_EQ(lido.Servico.Valores.RetidoPis, TnfseSimNao::snNao);
    // Rewritten, it is the same text.
    QString denovo;
    // Comparing the regenerated text covers every field the file carries, including those without
    // a check of their own above.
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(lido, denovo, alertas));
    EXPECT_EQ(denovo, texto);
}

TEST(ProvedorISSBarueri, ReturnFileLinesCarryTheirErrorCodes)
{
    // Codes are read from position 1971 on, separated by semicolons or blanks, with empty pieces
    // dropped: " 401  403;" gives 401 and 403. A line of exactly 1971 characters gives no code
    // even with that position filled, and a type 4 line gives none at any length tested here.
    struct Caso
    {
        const char *nome;
        QString linha;
        QStringList codigos;
    } casos[] = {
        {"1971 caracteres", linhaFixa(1971, {{1, u"2"_s}, {1971, u"2"_s}}), {}},
        {"2000 com 205;206", linhaFixa(2000, {{1, u"2"_s}, {1971, u"205;206"_s}}), {u"205"_s, u"206"_s}},
        {"separados por brancos", linhaFixa(1990, {{1, u"9"_s}, {1971, u" 401  403;"_s}}), {u"401"_s, u"403"_s}},
        {"registro 4 não tem códigos", linhaFixa(2000, {{1, u"4"_s}, {1971, u"205"_s}}), {}},
        {"cabeçalho", linhaFixa(1980, {{1, u"1"_s}, {1971, u"102"_s}}), {u"102"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(barueri::CodigosDaLinha(k.linha), k.codigos);
    }
    // Guards against entries lost or doubled when the table is edited; adding a code means
    // changing this number.
    EXPECT_EQ(barueri::TamanhoDaTabelaDeErros(), 82);
    // A code missing from the table must still give an entry, "Desconhecido" in both texts, so
    // callers can show something. Rows with an empty correcao leave that text uncompared, but it
    // must not be empty in the table.
    struct Entrada
    {
        QString codigo, descricao, correcao;
    } entradas[] = {
        {u"205"_s, u"Número de RPS já enviado"_s, {}},
        {u"206"_s, u"Numero do RPS enviado em Duplicidade no Arquivo"_s, {}},
        {u"700"_s, u"Quantidade de RPS superior ao padrão"_s, u"Enviar um arquivo com no máximo 1000 RPS"_s},
        {u"300"_s, u"Tipo de Registro Inválido"_s, u"Informar Tipo Especificado: 3"_s},
        {u"XYZ"_s, u"Desconhecido"_s, u"Desconhecido"_s},
        {u"302"_s, u"Caso seja retenção: Valor da Retenção não poderá ser menor/igual a zero Caso seja \"VN\" Valor deve ser diferente de zero"_s, {}},
    };
    for (const Entrada &e : entradas) {
        const barueri::ErroDeRemessa &x = barueri::ErroDaRemessa(e.codigo);
        EXPECT_EQ(x.descricao, e.descricao) << e.codigo.toStdString();
        if (!e.correcao.isEmpty())
            EXPECT_EQ(x.correcao, e.correcao);
        EXPECT_FALSE(x.correcao.isEmpty());
    }
}

TEST(ProvedorISSBarueri, AReturnFileReadsIntoTheNote)
{
    Cidade c;
    TNFSe n;
    // Starts as an RPS, so the check after the call proves that the reader set the type to NFS-e.
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(retornoDeUmaNota(u"61"_s), n, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe);
    // Numbers keep their leading zeros when read from a return file, here and for the RPS, unlike
    // the RPS record, which reads back without them.
    EXPECT_EQ(n.Numero, u"000321"_s);
    EXPECT_EQ(n.SeriePrestacao, u"NFE"_s);
    EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
    EXPECT_EQ(n.CodigoVerificacao, u"ABC123XYZ"_s);
    EXPECT_EQ(n.IdentificacaoRps.Numero, u"0000000061"_s);
    // The registration stands in the header line and not in the note's own, so the reader has to
    // carry it from one to the other.
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"1234567"_s);
    EXPECT_EQ(n.TipoTributacaoRPS, TTipoTributacaoRPS::ttTribforaMun);
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, u"11222333000181"_s);
    EXPECT_EQ(n.Tomador.RazaoSocial, u"Cliente Ouro"_s);
    EXPECT_EQ(n.Servico.Discriminacao, u"Linha um\r\nLinha dois"_s);
    ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
    const auto &item = n.Servico.ItemServico.Items(0);
    EXPECT_EQ(item.Quantidade, dec(u"2"));
    EXPECT_EQ(item.ValorUnitario, dec(u"125"));
    // The item line holds no total: 250 is 2 times the unit value of 125.
    EXPECT_EQ(item.ValorTotal, dec(u"250"));
    EXPECT_EQ(item.Aliquota, dec(u"5"));
    // The amount of the type 4 line must reach both the item and the note's totals.
    EXPECT_EQ(item.ValorIRRF, dec(u"10"));
    EXPECT_EQ(n.Servico.Valores.ValorIr, dec(u"10"));
    // "N" in position 66 is no retention; "C" in 67 a cancelled note.
    QString outra = retornoDeUmaNota(u"62"_s);
    // Offset of the note line, just past the header's CR LF. Position 66 is then offset 65, and
    // the two letters replace two, so the later positions do not move.
    const int inicio = int(outra.indexOf(u"\r\n"_s)) + 2;
    outra.replace(inicio + 65, 2, u"NC"_s);
    ASSERT_TRUE(c.nfse.Provider()->LerXML(outra, n, tipo, tratado));
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
    // A text of blanks is an exception and not a false result, so callers of LerXML must be ready
    // for both.
    EXPECT_THROW(c.nfse.Provider()->LerXML(u"  "_s, n, tipo, tratado), std::exception);
}

TEST(ProvedorISSBarueri, TheReaderTellsXmlFromAReturnFileByTheRootOnly)
{
    Cidade c;
    TNFSe n;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    // A return file whose description mentions the XML element is still text.
    QString texto = retornoDeUmaNota(u"61"_s);
    // The new text has ten characters, as many as it replaces, so the line keeps its width and the
    // test depends on the content alone.
    texto.replace(texto.indexOf(u"Linha um"_s), 10, u"<CompNfe> "_s);
    ASSERT_TRUE(c.nfse.Provider()->LerXML(texto, n, tipo, tratado));
    EXPECT_EQ(n.Numero, u"000321"_s);
    const QString xml = u"<CompNfe><Nfe><InfNFe><NumeroNfe>88</NumeroNfe><SerieNfe>E</SerieNfe><CodigoVerificacao>K9</CodigoVerificacao>"
                        u"<DataEmissao>2024-03-01T10:00:00</DataEmissao><CancelamentoNFe><DataCancelamento>2024-03-05T09:00:00"
                        u"</DataCancelamento><MotivoCancelamento>Erro &amp; acerto</MotivoCancelamento></CancelamentoNFe>"
                        u"</InfNFe></Nfe></CompNfe>"_s;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
    EXPECT_EQ(n.Numero, u"88"_s);
    // The XML has no status element: the CancelamentoNFe block by itself marks the note as
    // cancelled.
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(n.MotivoCancelamento, u"Erro & acerto"_s);
    EXPECT_EQ(n.NfseCancelamento.DataHora.date(), QDate(2024, 3, 5));
}

TEST(ProvedorISSBarueri, TheXmlNoteKeepsItsTaxTotalInvoiceRegimeAndRetention)
{
    // The rows pair a complete note with damaged or absent values. A payment form or invoice
    // amount that is not a number must not lose the installment: the form becomes 0 and F1 is
    // still there. An unknown retention code reads as not retained, and a note without an invoice
    // gets no installment.
    struct Caso
    {
        const char *nome;
        QString servico;     // inside ServicoPrestado
        QString declaracao;  // inside the declaration, after the service
        TnfseSituacaoTributaria retido;
        const char *totalTributos;
        int forma;
        int parcelas;
        TnfseRegimeEspecialTributacao regime;
    } casos[] = {
        {"retido, com fatura e regime",
         u"<IssRetido>1</IssRetido><ValoresServicoPrestado><ValorServicos>100.00</ValorServicos>"
         u"<ValTotTributos>13.45</ValTotTributos></ValoresServicoPrestado><Fatura><FormaPagamentoFatura>2</FormaPagamentoFatura>"
         u"<NumeroFatura>F1</NumeroFatura><ValorFatura>100.00</ValorFatura></Fatura>"_s,
         u"<RegimeEspecialTributacao>1</RegimeEspecialTributacao>"_s, TnfseSituacaoTributaria::stRetencao, "13.45", 2, 1,
         TnfseRegimeEspecialTributacao::retMicroempresaMunicipal},
        {"não retido, forma que não é número",
         u"<IssRetido>2</IssRetido><ValoresServicoPrestado><ValorServicos>100.00</ValorServicos></ValoresServicoPrestado>"
         u"<Fatura><FormaPagamentoFatura>X</FormaPagamentoFatura><NumeroFatura>F1</NumeroFatura><ValorFatura>abc</ValorFatura>"
         u"</Fatura>"_s,
         QString(), TnfseSituacaoTributaria::stNormal, "0", 0, 1, TnfseRegimeEspecialTributacao::retNenhum},
        {"código de retenção desconhecido", u"<IssRetido>9</IssRetido>"_s, QString(), TnfseSituacaoTributaria::stNormal, "0", 0,
         0, TnfseRegimeEspecialTributacao::retNenhum},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        const QString xml = u"<CompNfe><Nfe><InfNFe><NumeroNfe>88</NumeroNfe><DeclaracaoServicoPrestado>"
                            u"<InfDeclaracaoServicoPrestado><ServicoPrestado>%1</ServicoPrestado>%2</InfDeclaracaoServicoPrestado>"
                            u"</DeclaracaoServicoPrestado></InfNFe></Nfe></CompNfe>"_s.arg(k.servico, k.declaracao);
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
        EXPECT_EQ(n.Servico.Valores.IssRetido, k.retido);
        // Compared as text, so the exact digits count: "13.45" when present and "0" when the
        // element is missing.
        EXPECT_EQ(n.Servico.Valores.ValorTotalTributos.toPlainString(), QString::fromUtf8(k.totalTributos));
        EXPECT_EQ(n.FormaPagamento, k.forma);
        ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), k.parcelas);
        if (k.parcelas)
            EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(0).Parcela, u"F1"_s);
        EXPECT_EQ(n.RegimeEspecialTributacao, k.regime);
    }
}

TEST(ProvedorISSBarueri, BadInputStopsBeforeAnythingIsSent)
{
    // Each row runs one operation that the component must refuse by itself and returns the
    // response it filled in. That reference points into the Cidade, which has to outlive the
    // checks.
    struct Caso
    {
        const char *nome;
        std::function<const TNFSeWebserviceResponse &(Cidade &)> fazer;
        QStringList codigos;
    } casos[] = {
        {"RPS com mais de 7 caracteres",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"12345678"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
             return c.nfse.WebService().Emite;
         },
         {u"X102"_s}},
        {"lote de 1001 RPS",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // One more than the provider's limit of 1000, so this fails on the count while each
             // number is still short enough.
             for (int i = 1; i <= 1001; ++i)
                 c.nota(QString::number(i));
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
             return c.nfse.WebService().Emite;
         },
         {u"X003"_s}},
        {"situação sem protocolo",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarSituacao({});
             return c.nfse.WebService().ConsultaSituacao;
         },
         {u"X101"_s}},
        {"arquivo de retorno sem protocolo",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarLoteRps({});
             return c.nfse.WebService().ConsultaLoteRps;
         },
         {u"X101"_s}},
        {"cancelamento sem código e motivo",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // A note is present, so the two errors come from the missing code and reason; both
             // must be reported in the same answer.
             c.nota(u"15"_s);
             TInfCancelamento p;
             p.NumeroNFSe = u"321"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         {u"X109"_s, u"X110"_s}},
        {"cancelamento sem notas",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"321"_s;
             p.CodCancelamento = u"02"_s;
             p.MotCancelamento = u"Dados incorretos"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         {u"X002"_s}},
        {"cancelamento de RPS que o componente não tem",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // The component holds RPS 14 and the request names 15: it must report an error and
             // not fall back to the note it has.
             c.nota(u"14"_s);
             TInfCancelamento p;
             p.NumeroNFSe = u"321"_s;
             p.NumeroRps = 15;
             p.CodCancelamento = u"02"_s;
             p.MotCancelamento = u"Dados incorretos"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         {u"X102"_s}},
        {"período com uma data",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             // The start date is given without an end date, and half a period is refused.
             c.nfse.ConsultarNFSeServicoTomadoPorTomador(u"11222333000181"_s, {}, 1, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
             return c.nfse.WebService().ConsultaNFSe;
         },
         {u"X116"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        const TNFSeWebserviceResponse &r = k.fazer(c);
        EXPECT_EQ(teste::CodigosDe(r), k.codigos) << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
        // Picks its row by the start of the name, so renaming that row would silently drop this
        // check.
        if (QString(k.nome).startsWith(u"cancelamento de RPS"_s))
            EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().StatusRps, TStatusRPS::srNormal) << "the other note is untouched";
    }
}

TEST(ProvedorISSBarueri, ReplyFaultsNeverReadAsSuccess)
{
    // X201 stands here for a reply that is empty or lacks the expected content, X999 for a failed
    // transport or a body that is not XML, and a code sent by the city, such as E17, is passed on
    // unchanged. A reply with OK200 but no list of files is still an error.
    struct Caso
    {
        const char *nome;
        StandInResponse resposta;
        QString codigo;
        bool semCertificado = false;
    } casos[] = {
        {"vazia", StandInResponse::text(200, ""), u"X201"_s},
        {"não XML", StandInResponse::text(200, "Unauthorized"), u"X999"_s},
        {"HTTP 401", StandInResponse::text(401, "Unauthorized"), u"X999"_s},
        {"HTTP 500", StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", StandInResponse{.dropConnection = true}, u"X999"_s},
        {"erro da prefeitura",
         StandInResponse::bytes("application/soap+xml",
                                "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                "<NFeLoteStatusArquivoResponse xmlns=\"http://www.barueri.sp.gov.br/nfe\"><NFeLoteStatusArquivoResult>"
                                "<ListaMensagemRetorno><Codigo>E17</Codigo><Mensagem>Protocolo inexistente</Mensagem></ListaMensagemRetorno>"
                                "</NFeLoteStatusArquivoResult></NFeLoteStatusArquivoResponse></soap:Body></soap:Envelope>"),
         u"E17"_s},
        {"sem lista de arquivos",
         StandInResponse::bytes("application/soap+xml",
                                "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                "<NFeLoteStatusArquivoResponse xmlns=\"http://www.barueri.sp.gov.br/nfe\"><NFeLoteStatusArquivoResult>"
                                "<ListaMensagemRetorno><Codigo>OK200</Codigo></ListaMensagemRetorno>"
                                "</NFeLoteStatusArquivoResult></NFeLoteStatusArquivoResponse></soap:Body></soap:Envelope>"),
         u"X201"_s},
        {"sem certificado do cliente", StandInResponse::text(200, "<a/>"), u"X999"_s, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        if (k.semCertificado)
            c.ssl.setDadosPFX({});
        c.responder = [&k](const StandInRequest &) { return k.resposta; };
        c.nfse.ConsultarSituacao(u"PROT-1"_s);
        const TNFSeWebserviceResponse &r = c.nfse.WebService().ConsultaSituacao;
        EXPECT_FALSE(r.Sucesso);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << r.Erros.first().Descricao.toStdString();
        // One failure gives one error, without a second, vaguer one behind it.
        EXPECT_EQ(r.Erros.size(), 1);
        // Exactly one request also means that a failed query is not repeated, not even after a
        // dropped connection.
        if (!k.semCertificado)
            EXPECT_EQ(c.quantos(), 1);
        else
            EXPECT_EQ(c.quantos(), 0) << "the stand-in serves no client without the certificate";
    }
}

namespace {

// The parameter is the name of a case folder under kRaiz.
class CasosISSBarueri : public ::testing::TestWithParam<QString>
{};

// Fills the component with the notes listed in the case, runs the operation named there and
// returns that operation's response, which lives inside the Cidade.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    for (const QString &numero : v(u"Notas").split(u',', Qt::SkipEmptyParts)) {
        TNFSe &n = c.nota(numero.trimmed());
        // Numbers 61 and 62 get values of their own; any other number keeps those of preencher().
        // In 61 the retained total is 12.51, as the PIS does not count, and 62 has a CPF customer
        // and a retained COFINS of 30. The golden remittances depend on these amounts.
        if (numero.trimmed() == u"61"_s) {
            TValores &x = n.Servico.Valores;
            x.ValorIr = dec(u"10"), x.RetidoIr = TnfseSimNao::snSim;
            x.ValorPis = dec(u"6.50");
            x.ValorCsll = dec(u"2.51"), x.RetidoCsll = TnfseSimNao::snSim;
        }
        if (numero.trimmed() == u"62"_s) {
            n.Servico.Valores.ValorServicos = dec(u"1000");
            n.Servico.Valores.ValorCofins = dec(u"30"), n.Servico.Valores.RetidoCofins = TnfseSimNao::snSim;
            n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        }
    }
    if (op == u"emitir"_s) {
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
        return ws.Emite;
    }
    if (op == u"situacao"_s) {
        c.nfse.ConsultarSituacao(v(u"Protocolo"));
        return ws.ConsultaSituacao;
    }
    if (op == u"retorno"_s) {
        c.nfse.ConsultarLoteRps(v(u"Protocolo"));
        return ws.ConsultaLoteRps;
    }
    if (op == u"cancelar"_s) {
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        // Text that is not a number, or is empty, becomes 0.
        p.NumeroRps = v(u"NumeroRps").toInt();
        p.CodCancelamento = v(u"Codigo");
        p.MotCancelamento = v(u"Motivo");
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    if (op == u"tomados"_s) {
        // Asks for page 2, so a page number that was ignored or fixed at 1 would show in the
        // golden request.
        c.nfse.ConsultarNFSeServicoTomadoPorTomador(u"11222333000181"_s, {}, 2, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                                   QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        return ws.ConsultaNFSe;
    }
    // A mistyped operation fails the test; the return below is there because a reference must be
    // given back.
    ADD_FAILURE() << "operação desconhecida no caso: " << op.toStdString();
    return ws.Emite;
}

} // namespace

// Each folder gives the operation, the reply and the expected results. The test runs the operation
// once, then checks the response, the notes, the request as it was received and, at the end, the
// files that were saved.
TEST_P(CasosISSBarueri, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    Cidade c;
    // Makes the component write its files under c.salvos, which the password check at the end goes
    // through. Without it that loop would find little or nothing to examine.
    c.nfse.Configuracoes().Geral().Salvar = true;
    QByteArray resposta = vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed();
    const QString tipoDeRetorno = caso.value(u"Caso"_s, u"Retorno"_s);
    // A header of 26 characters or fewer carries no processed file yet.
    const QString curto = linhaFixa(20, {{1, u"1"_s}, {9, u"PMB002"_s}, {15, u"61"_s}}) + u"\r\n"_s;
    // Builds the return file that the reply carries in Base64, in place of the %ARQUIVO% mark.
    // "erros" is a header and a note line with codes 205 and 206; "curto" swaps the header for the
    // short one, with section(…, 1) keeping everything after the first CR LF; any other value
    // gives the accepted note.
    resposta.replace("%ARQUIVO%", (tipoDeRetorno == u"erros"_s
                                       ? linhaFixa(40, {{1, u"1"_s}, {9, u"PMB002"_s}, {15, u"61"_s}}) + u"\r\n"_s +
                                             linhaFixa(2000, {{1, u"2"_s}, {1971, u"205;206"_s}}) + u"\r\n"_s
                                   : tipoDeRetorno == u"curto"_s ? curto + retornoDeUmaNota(u"61"_s).section(u"\r\n"_s, 1)
                                                                 : retornoDeUmaNota(u"61"_s))
                                      .toUtf8()
                                      .toBase64());
    // The note's XML is optional: without the file, the GET for it is answered with 404, which is
    // how a case can test a note that cannot be fetched.
    const QByteArray nota = QFile::exists(pasta + u"/nota.xml"_s) ? vx::test::readFile(pasta + u"/nota.xml"_s) : QByteArray();
    c.responder = [&](const StandInRequest &r) {
        // A GET is the fetch of the note through its link; the SOAP calls get the reply prepared
        // above.
        if (r.method == "GET")
            return nota.isEmpty() ? StandInResponse::text(404, "") : StandInResponse::bytes("text/xml", nota);
        return StandInResponse::bytes("application/soap+xml; charset=utf-8", resposta);
    };
    const TNFSeWebserviceResponse &r = executar(c, caso);
    vx::test::ConferirSucessoEErros(r, caso);
    vx::test::ConferirValoresDoCaso(caso, {{u"Protocolo"_s, r.Protocolo}, {u"NumeroRps"_s, r.NumeroRps}, {u"NumeroNota"_s, r.NumeroNota},
                                           {u"SerieNota"_s, r.SerieNota}, {u"SerieRps"_s, r.SerieRps}, {u"Situacao"_s, r.Situacao},
                                           {u"DescSituacao"_s, r.DescSituacao}, {u"Data"_s, r.Data.toString(u"yyyy-MM-ddTHH:mm:ss"_s)}});
    vx::test::ConferirNotasDoCaso(caso, c.nfse, vx::test::RpsNotaETomador);
    // A hard stop, because the lines below take the first request and a wrong count would make
    // them misleading. A case that says nothing expects one.
    ASSERT_EQ(c.quantos(), caso.value(esperado, u"Pedidos"_s, u"1"_s).toInt());
    const StandInRequest pedido = c.pedidos.first();
    EXPECT_FALSE(pedido.clientCertificate.isEmpty()) << "the company's certificate goes on the connection";
    EXPECT_EQ(QString::fromUtf8(pedido.path), caso.value(esperado, u"Caminho"_s, u"/ws"_s));
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("application/soap+xml")) << pedido.header("Content-Type").toStdString();
    // SOAP 1.2 has no SOAPAction header: the operation travels as the action parameter of the
    // Content-Type, so it is checked there, with its quotes.
    EXPECT_TRUE(pedido.header("Content-Type").contains("action=\"http://www.barueri.sp.gov.br/nfe/" +
                                                       caso.value(esperado, u"Acao"_s).toUtf8() + "\""))
        << pedido.header("Content-Type").toStdString();
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    vx::test::writeArtifact(u"nfse/issbarueri"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // The golden file ends with a line break that the message itself does not have, so one is
    // added for the comparison.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, pedido.body + "\n");
    const QString remessa = remessaDoPedido(pedido.body);
    // Remessa=1 in the case asks for the comparison even when the folder has no remessa.txt.
    if (QFile::exists(pasta + u"/remessa.txt"_s) || caso.value(u"Caso"_s, u"Remessa"_s) == u"1"_s) {
        // The remittance is compared line by line, each with its CR LF.
        vx::test::compareWithGolden(pasta + u"/remessa.txt"_s, remessa.toUtf8());
        // A cancellation file has no header or trailer: only remittances go
        // to the checker (here and in the tools check over the artifacts).
        const bool emitir = caso.value(u"Caso"_s, u"Operacao"_s) == u"emitir"_s;
        const QString arquivo = vx::test::writeArtifact(u"nfse/issbarueri"_s,
                                                        GetParam() + (emitir ? u"-remessa.txt"_s : u"-cancelamento.txt"_s),
                                                        remessa.toUtf8());
        if (emitir)
            EXPECT_EQ(verificarRemessa(arquivo), QString());
    }
    // The second request is the fetch of the note, compared with its target, query included,
    // against the link the case expects.
    if (c.quantos() > 1) {
        const StandInRequest get = c.pedidos.at(1);
        EXPECT_EQ(get.method, QByteArray("GET"));
        EXPECT_EQ(QString::fromUtf8(get.target), caso.value(esperado, u"Link"_s));
    }
    // Nothing saved holds the certificate's password.
    QDirIterator it(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(vx::test::readFile(it.next()).contains(QByteArray(vx::test::SefazPki::a1().senha))) << it.filePath().toStdString();
}

// One test per folder, so a new case needs a folder and no change here.
INSTANTIATE_TEST_SUITE_P(ISSBarueri, CasosISSBarueri, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());

TEST(ProvedorISSBarueri, TheCheckerRefusesABrokenRemittance)
{
    // The independent checker must fail a file whose trailer does not add up.
    QTemporaryDir d;
    const QString caminho = d.filePath(u"quebrada.txt"_s);
    TNFSe n;
    Cidade::preencher(n, u"1"_s);
    // The same building function the checker is meant to judge, given a single RPS without
    // retentions: header, record and trailer make three lines.
    QString r = barueri::MontarRemessa(u"1234567"_s, u"1"_s, barueri::TextoDoRps(n), {&n});
    // The trailer is 9 followed by the line count in seven digits, so 0000003 becomes 0000004
    // while the file still has three. The CR LF in the pattern ties it to the start of a line. If
    // the layout changed and nothing matched, the file would stay correct and the last check would
    // fail.
    r.replace(u"\r\n9000000300"_s, u"\r\n9000000400"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.toUtf8());
    // Closed before the checker runs, so the other process finds the whole text on disk and not
    // part of it in a buffer.
    f.close();
    EXPECT_NE(verificarRemessa(caminho), QString());
}
