// EL: which class serves each row, the session around every send (scripted
// step by step on a SOAP 1.1 stand-in), the RPS both ways, the replies and
// the NFS-e documents composed from an RPS and a reply item.
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/providers/EL/ProvedorEL.h"
#include "fiscal/nfse/providers/EL/ProvedorELAPIPropria.h"
#include "tests/support/nfse/NacionalStandIn.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::StandInResponse;
using vx::test::TextoDoElemento;

namespace {

// The ampersand makes the password show whether it is escaped: the opening request has to carry
// Senha&amp;Secreta. The part after it, Secreta, reads the same in raw and escaped form, which is
// why the search through the saved files looks for that part alone.
const QString kSenha = u"Senha&Secreta"_s;

// Dereferences the parse result without testing it, so it is meant for literals known to be valid
// numbers.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

// Puts corpo into the SOAP body as it comes, with no escaping, so callers pass ready markup or
// text they have escaped themselves. An empty corpo gives a well-formed envelope with nothing in
// its body, the reply that the tests expect to end in X201.
QByteArray envelope(const QString &corpo)
{
    return (u"<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"_s +
            corpo + u"</soap:Body></soap:Envelope>"_s)
        .toUtf8();
}
// Builds an HTTP 200 reply whose body holds one element, elemento plus "Response", around retorno.
// With an empty retorno that element is still there but holds no return, which differs from an
// empty body: it gives X215 on opening and X216 on sending, not X201.
StandInResponse resposta(const QString &elemento, const QString &retorno)
{
    return StandInResponse::text(200, envelope(u"<ns2:"_s + elemento + u"Response xmlns:ns2=\"http://el/\">"_s + retorno +
                                               u"</ns2:"_s + elemento + u"Response>"_s));
}
// An HTTP failure whose body is HTML and not SOAP. The tests expect X999 from it: as an error when
// opening or sending, as an alert when closing the session.
const StandInResponse kFalha = StandInResponse::text(500, "<html><body>erro interno</body></html>");

// Fixture for a city served by EL. Tests build a new one for each case, so that scripted replies,
// recorded requests, saved files and the session of one case do not reach the next.
struct CidadeEL : vx::test::CidadeDoSistema
{
    CidadeEL() : CidadeDoSistema(u"EL"_s, 9990116, {u"Recepcionar"_s, u"ConsultarSituacao"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s, u"CancelarNFSe"_s}, u"/el-issonline/ws"_s)
    {
        // Sending opens a session with this password. Without it a send stops with X120 before any
        // request, so the tests that expect traffic depend on this line.
        nfse.Configuracoes().Geral().Emitente.setWSSenha(kSenha);
    }
    // Gives null when the city ended up with a provider of another class, so the cast also serves
    // as a check of which class was selected.
    TVIVoNFSeProviderEL *provedor() { return dynamic_cast<TVIVoNFSeProviderEL *>(nfse.Provider()); }
    // Adds a filled note to the component's own list and returns a reference to it, so what a test
    // changes afterwards is what gets written and sent. The CNPJ and CEP are punctuated on purpose
    // for the tests: 11.222.333/0001-81 has to come out as 11222333000181 and 01310-100 as
    // 01310100.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 0));
        n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11.222.333/0001-81"_s;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        n.Prestador.RazaoSocial = u"Oficina do Bairro"_s;
        n.Prestador.Endereco.Endereco = u"Rua Augusta"_s;
        n.Prestador.Endereco.Numero = u"250"_s;
        n.Prestador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Prestador.Endereco.UF = u"SP"_s;
        n.Prestador.Contato.Email = u"loja@exemplo.com.br"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456.789-09"_s;
        // Holds the characters XML reserves, so the xmllint check and the read-back comparison
        // both depend on correct escaping.
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.Bairro = u"Sé"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"01310-100"_s;
        n.Tomador.Contato.Email = u"cliente@exemplo.com.br"_s;
        // The same city as the provider's, which makes LocalPrestacao 2 by default. A case that
        // needs 1 changes this code to another city.
        n.Servico.CodigoMunicipio = u"3550308"_s;
        n.Servico.Valores.ValorServicos = dec(u"100");
        n.Servico.Valores.ValorIss = dec(u"5");
        n.Servico.Valores.ValorLiquidoNfse = dec(u"100");
        // The item agrees with the totals above: 2 x 50 = 100, and 5 percent of 100 is the ISS of
        // 5. The rate is held as a percentage here and written in the RPS as the fraction 0.0500.
        auto &i = n.Servico.ItemServico.New();
        i.CodLCServ = u"14.01"_s;
        i.CodServ = u"1401"_s;
        // The semicolon stands for a line break in this layout: the reader gives this text back as
        // two lines, with a CR LF in its place.
        i.Descricao = u"Conserto;com troca de peça"_s;
        i.Quantidade = Decimal::fromInt(2);
        i.ValorUnitario = dec(u"50");
        i.Aliquota = dec(u"5");
        i.ValorISS = dec(u"5");
        i.ValorTotal = dec(u"100");
        return n;
    }
    // Writes the note as the provider's RPS. The alerts raised on the way are returned through
    // alertas when a pointer is given, which lets a test check a warning that does not stop the
    // writing.
    QString rps(const TNFSe &n, QString *alertas = nullptr) { return vx::test::RpsDoProvedor(nfse, n, alertas); }
    // Body of the request at position i, from zero. In a full send, 0 opens the session, 1 carries
    // the batch and 2 closes the session.
    QString corpo(int i) { return vx::test::CorpoDoPedido(*this, i); }
    // Every saved file's text, for what must never be in it.
    QString salvos_()
    {
        QString t;
        // Walks the subfolders as well and joins the texts, so one search covers the files
        // whatever name or folder they were saved under.
        QDirIterator it(salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                t += QString::fromUtf8(f.readAll());
        }
        return t;
    }
};

// An accepted batch. The tests read numeroProtocolo back as Protocolo (777) and dataRecebimento as
// Data.
const QString kRetornoEnvio =
    u"<return><numeroLote>15</numeroLote><dataRecebimento>2026-12-30T10:11:12</dataRecebimento><numeroProtocolo>777</numeroProtocolo></return>"_s;

} // namespace

TEST(ProvedorEL, EachRowOfTheSystemSelectsItsClass)
{
    struct Caso
    {
        TVersaoNFSe versao;
        bool api;
        const char *classe;
    } casos[] = {
        {TVersaoNFSe::ve100, false, "TVIVoNFSeProviderEL"},
        {TVersaoNFSe::ve204, false, "TVIVoNFSeProviderEL204"},
        {TVersaoNFSe::ve204, true, "TVIVoNFSeProviderELAPIPropria"},
        {TVersaoNFSe::ve100, true, "TVIVoNFSeProviderELAPIPropria"},
        {TVersaoNFSe::ve203, false, ""},
        {TVersaoNFSe::ve201, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        const LinhaDoProvedor *l = RegistroDeProvedores::Padrao().Procurar(TnfseProvedor::proEL, c.versao, c.api);
        // An empty class name marks a combination that must have no row. The loop has to move on
        // here, because there is no row to read the class from.
        if (!*c.classe) {
            EXPECT_EQ(l, nullptr);
            continue;
        }
        // ASSERT and not EXPECT, since the next line dereferences the row.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Classe, QString::fromUtf8(c.classe));
    }
    // The lookups above only read the registry. This goes through the city's configuration, so it
    // shows that the provider actually built for the city is of the expected class.
    CidadeEL cidade;
    EXPECT_NE(cidade.provedor(), nullptr) << "a cidade EL 1.00 é servida pela classe do sistema";
}

// A send is three requests: open, send, close. If opening fails, nothing else goes out, so one
// request is expected. Once the session is open it is closed whatever happens to the batch, so a
// failed send still makes three. A failure to close leaves the send successful and is reported as
// an alert.
TEST(ProvedorEL, TheSessionClosesOnEveryWayOut)
{
    struct Caso
    {
        const char *nome;
        QList<StandInResponse> respostas; // open, send, close
        // Number of requests expected in all: 1 when the session did not open, 3 when it did.
        int pedidos;
        bool sucesso;
        QStringList erros;
        // Trouble while closing is expected here and not in erros, because by then the batch has
        // been accepted and its protocol must still reach the caller.
        QStringList alertas;
        // Whether a closing request must have been made, not whether it was answered well: it is
        // true in the two cases where closing fails or gets an empty reply.
        bool fechou;
    } casos[] = {
        {"tudo certo", {resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s), resposta(u"EnviarLoteRpsEnvio"_s, kRetornoEnvio), resposta(u"finalizarSessao"_s, u"<return>true</return>"_s)}, 3, true, {}, {}, true},
        {"abrir falha", {kFalha}, 1, false, {u"X999"_s}, {}, false},
        {"abrir sem return", {resposta(u"autenticarContribuinte"_s, QString())}, 1, false, {u"X215"_s}, {}, false},
        {"abrir com mensagem", {resposta(u"autenticarContribuinte"_s, u"<return><mensagens>E10 - Senha inválida - Confira a senha</mensagens></return>"_s)}, 1, false, {u"E10"_s}, {}, false},
        {"envio falha", {resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s), kFalha, resposta(u"finalizarSessao"_s, u"<return>true</return>"_s)}, 3, false, {u"X999"_s}, {}, true},
        {"envio com mensagem", {resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s), resposta(u"EnviarLoteRpsEnvio"_s, u"<return><mensagens><mensagens>L01 - Lote inválido</mensagens></mensagens></return>"_s), resposta(u"finalizarSessao"_s, u"<return>true</return>"_s)}, 3, false, {u"L01"_s}, {}, true},
        {"envio sem return", {resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s), resposta(u"EnviarLoteRpsEnvio"_s, QString()), resposta(u"finalizarSessao"_s, u"<return>true</return>"_s)}, 3, false, {u"X216"_s}, {}, true},
        {"fechar falha", {resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s), resposta(u"EnviarLoteRpsEnvio"_s, kRetornoEnvio), kFalha}, 3, true, {}, {u"X999"_s}, true},
        {"fechar vazio", {resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s), resposta(u"EnviarLoteRpsEnvio"_s, kRetornoEnvio), StandInResponse::text(200, envelope(QString()))}, 3, true, {}, {u"X201"_s}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeEL cidade;
        ASSERT_NE(cidade.provedor(), nullptr);
        // The first scripted reply answers the first request and the rest answer the later ones in
        // order, so the position in the list decides which step of the session fails.
        cidade.resposta = c.respostas.first();
        cidade.seguintes = c.respostas.mid(1);
        cidade.nota(u"15"_s);
        cidade.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = cidade.nfse.WebService().Emite;
        EXPECT_EQ(cidade.quantos(), c.pedidos);
        EXPECT_EQ(r.Sucesso, c.sucesso);
        EXPECT_EQ(vx::test::CodigosDe(r), c.erros);
        EXPECT_EQ(vx::test::AlertasDe(r), c.alertas);
        // The opening request is checked in all the cases, because even the failed ones get as far
        // as making it. It must carry the CNPJ in digits alone and the password escaped.
        const QString abertura = cidade.corpo(0);
        EXPECT_TRUE(abertura.contains(u"<el:autenticarContribuinte xmlns:el=\""_s + TVIVoNFSeProviderEL::NameSpaceDoServico() +
                                      u"\"><identificacaoPrestador>11222333000181</identificacaoPrestador><senha>Senha&amp;Secreta</senha>"_s))
            << abertura.toStdString();
        // Two or more requests mean that the session opened, so the identifier returned by the
        // opening, HASH-1, must travel with the batch.
        if (c.pedidos >= 2) {
            const QString envio = cidade.corpo(1);
            vx::test::writeArtifact(u"nfse/el"_s, u"envio-lote.xml"_s, envio.toUtf8());
            EXPECT_EQ(vx::test::XmllintNoout(envio.toUtf8()), QString());
            EXPECT_TRUE(envio.contains(u"<hashIdentificador>HASH-1</hashIdentificador>"_s)) << envio.toStdString();
            EXPECT_EQ(TextoDoElemento(envio, u"identificacaoPrestador"_s), u"11222333000181"_s);
        }
        if (c.fechou) {
            EXPECT_TRUE(cidade.corpo(2).contains(u"<el:finalizarSessao xmlns:el=\""_s + TVIVoNFSeProviderEL::NameSpaceDoServico() +
                                                 u"\"><hashIdentificador>HASH-1</hashIdentificador></el:finalizarSessao>"_s))
                << cidade.corpo(2).toStdString();
        }
        // Protocol and date come from the batch reply, so they must also be there when closing the
        // session failed after it.
        if (c.sucesso) {
            EXPECT_EQ(r.Protocolo, u"777"_s);
            EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 11, 12)));
        }
        // Neither the password nor the session's identifier is kept in a file.
        const QString salvos = cidade.salvos_();
        EXPECT_FALSE(salvos.contains(u"HASH-1"_s));
        EXPECT_FALSE(salvos.contains(u"Secreta"_s));
        // The identifier is cleared on all these paths, failures included. If it stayed in the
        // provider, a later send could go out under a session that is over.
        EXPECT_TRUE(cidade.provedor()->Hash().isEmpty());
    }
}

// The first send uses up three replies, and the fourth answers the second opening with an empty
// return, so there is no new identifier. The second send must stop there: 3 + 1 = 4 requests and
// error X215. An identifier left from the first send would let the batch go out and raise the
// count.
TEST(ProvedorEL, ASendNeverTakesTheSessionOfAnEarlierOne)
{
    CidadeEL cidade;
    cidade.resposta = resposta(u"autenticarContribuinte"_s, u"<return>HASH-1</return>"_s);
    cidade.seguintes = {resposta(u"EnviarLoteRpsEnvio"_s, kRetornoEnvio), resposta(u"finalizarSessao"_s, u"<return>true</return>"_s),
                        resposta(u"autenticarContribuinte"_s, u"<return/>"_s)};
    cidade.nota(u"15"_s);
    cidade.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
    ASSERT_TRUE(cidade.nfse.WebService().Emite.Sucesso);
    cidade.nfse.Emitir(u"16"_s, TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(cidade.quantos(), 4) << "the second batch must not go with the first session's identifier";
    EXPECT_EQ(vx::test::CodigosDe(cidade.nfse.WebService().Emite), QStringList{u"X215"_s});
}

// The checks on required data come before the session, so a refused call makes no request at all,
// not even the opening one. The first part covers sending, the second the queries and the
// cancellation.
TEST(ProvedorEL, MissingDataStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        QString lote, cnpj, senha;
        QString erro;
    } casos[] = {
        {"sem lote", QString(), u"11222333000181"_s, kSenha, u"X111"_s},
        {"sem CNPJ", u"1"_s, QString(), kSenha, u"X130"_s},
        {"sem senha", u"1"_s, u"11222333000181"_s, QString(), u"X120"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeEL cidade;
        auto &e = cidade.nfse.Configuracoes().Geral().Emitente;
        e.CNPJ = c.cnpj;
        e.setWSSenha(c.senha);
        // The list holds a note, so an empty list cannot be what stops the send.
        cidade.nota(u"1"_s);
        cidade.nfse.Emitir(c.lote, TmodoEnvio::meLoteAssincrono, false);
        EXPECT_EQ(cidade.quantos(), 0);
        ASSERT_FALSE(cidade.nfse.WebService().Emite.Erros.isEmpty());
        // Compares the first error alone; the case does not say whether others follow it.
        EXPECT_EQ(cidade.nfse.WebService().Emite.Erros.first().Codigo, c.erro);
    }
    // A new city whose issuer data is complete, so what stops the calls below is the empty
    // argument each receives: X101 for the protocol, X102 for the RPS number and X108 for the
    // NFS-e number.
    CidadeEL cidade;
    cidade.nfse.ConsultarSituacao(QString());
    cidade.nfse.ConsultarLoteRps(QString());
    cidade.nfse.ConsultarNFSeporRps(QString(), u"A"_s, u"1"_s);
    cidade.nfse.ConsultarNFSePorNumero(QString());
    // Left as constructed, it names no NFS-e, and the cancellation is refused with the same X108
    // as the query by number.
    TInfCancelamento canc;
    cidade.nfse.CancelarNFSe(canc);
    const auto &ws = cidade.nfse.WebService();
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaSituacao), QStringList{u"X101"_s});
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaLoteRps), QStringList{u"X101"_s});
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaNFSeporRps), QStringList{u"X102"_s});
    EXPECT_EQ(vx::test::CodigosDe(ws.ConsultaNFSe), QStringList{u"X108"_s});
    EXPECT_EQ(vx::test::CodigosDe(ws.CancelaNFSe), QStringList{u"X108"_s});
    EXPECT_EQ(cidade.quantos(), 0);
}

// The batch Id is filled with zeros on the left up to 13 characters: 15 gets eleven zeros and a
// 12-digit number gets one. A 14-digit number is already longer and goes out whole, not cut. The
// RPS Id is number and series in 15 characters, so 15 and A give 00000000000015A.
TEST(ProvedorEL, TheBatchIdAndTheRpsIdArePadded)
{
    struct Caso
    {
        QString lote, id;
    } casos[] = {{u"15"_s, u"0000000000015"_s}, {u"123456789012"_s, u"0123456789012"_s}, {u"12345678901234"_s, u"12345678901234"_s}};
    for (const Caso &c : casos) {
        CidadeEL cidade;
        cidade.resposta = resposta(u"autenticarContribuinte"_s, u"<return>H</return>"_s);
        cidade.seguintes = {resposta(u"EnviarLoteRpsEnvio"_s, kRetornoEnvio), resposta(u"finalizarSessao"_s, u"<return>true</return>"_s)};
        cidade.nota(u"15"_s);
        cidade.nfse.Emitir(c.lote, TmodoEnvio::meLoteAssincrono, false);
        const QString envio = cidade.corpo(1);
        // The batch travels as text inside arquivo, not as child elements. The first extraction
        // therefore yields a complete XML document, and the checks below search inside that
        // document.
        const QString lote = TextoDoElemento(envio, u"arquivo"_s);
        // The batch and the RPS each have an Id. This one is the batch's; the RPS's is checked
        // below by its place inside ListaRps.
        EXPECT_EQ(TextoDoElemento(lote, u"Id"_s), c.id) << lote.toStdString();
        EXPECT_EQ(TextoDoElemento(lote, u"QuantidadeRps"_s), u"1"_s);
        EXPECT_EQ(TextoDoElemento(lote, u"IndicacaoCpfCnpj"_s), u"2"_s);
        EXPECT_TRUE(lote.contains(u"<ListaRps><Rps><Id>00000000000015A</Id>"_s)) << lote.toStdString();
    }
}

// Each case changes one thing in the default note, writes the RPS and compares the text of one
// element. Cases with an empty change check the defaults.
TEST(ProvedorEL, TheRpsIsWrittenAsTheLayoutSays)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        // The expected text is the element's whole content, inner elements included: Inter1 is the
        // intermediary's name followed by the 1 written after it. "(ausente)" means the element
        // must not be there, which differs from being empty: zero deductions are left out, while a
        // zero service value is written as 0.0000.
        QString elemento, esperado;
        QString alerta; // a word of an expected alert; empty: none looked for
    } casos[] = {
        {"id", [](TNFSe &) {}, u"Id"_s, u"00000000000015A"_s, {}},
        {"id longo", [](TNFSe &n) { n.IdentificacaoRps.Numero = u"12345678901234567890"_s; }, u"Id"_s, u"678901234567890A"_s.right(15), {}},
        {"mesma cidade", [](TNFSe &) {}, u"LocalPrestacao"_s, u"2"_s, {}},
        {"outra cidade", [](TNFSe &n) { n.Servico.CodigoMunicipio = u"3304557"_s; }, u"LocalPrestacao"_s, u"1"_s, {}},
        {"alíquota em fração", [](TNFSe &) {}, u"Aliquota"_s, u"0.0500"_s, {}},
        {"cnpj do prestador", [](TNFSe &) {}, u"IndicacaoCpfCnpj"_s, u"2"_s, {}},
        {"retido", [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, u"IssRetido"_s, u"2"_s, {}},
        {"sem intermediário", [](TNFSe &) {}, u"IntermediarioServico"_s, u"(ausente)"_s, {}},
        {"intermediário só com nome", [](TNFSe &n) { n.Intermediario.RazaoSocial = u"Inter"_s; }, u"IntermediarioServico"_s, u"Inter1"_s, u"CpfCnpj"_s},
        {"sem deduções", [](TNFSe &) {}, u"ValorDeducoes"_s, u"(ausente)"_s, {}},
        {"serviços zero", [](TNFSe &n) { n.Servico.Valores.ValorServicos = Decimal(); }, u"ValorServicos"_s, u"0.0000"_s, {}},
        {"51 itens", [](TNFSe &n) {
             // Copied by value, so that adding to the collection cannot disturb the item the
             // additions are filled from. The one already there plus 50 copies makes 51, one above
             // the limit named in the alert.
             const TItemServicoCollectionItem item = n.Servico.ItemServico.Items(0);
             for (int i = 0; i < 50; ++i)
                 n.Servico.ItemServico.New() = item;
         }, u"Status"_s, u"1"_s, u"Máximo 50"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeEL cidade;
        TNFSe &n = cidade.nota(u"15"_s);
        // The change has to come before the RPS is written, because the XML is generated from the
        // note as it stands then.
        c.mudar(n);
        QString alertas;
        const QString xml = cidade.rps(n, &alertas);
        EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString());
        EXPECT_EQ(TextoDoElemento(xml, c.elemento), c.esperado) << xml.toStdString();
        if (!c.alerta.isEmpty())
            EXPECT_TRUE(alertas.contains(c.alerta)) << alertas.toStdString();
        // Passing the limit raises an alert and drops nothing: the 51 services are still written.
        // The name goes through QByteArray because == between two char pointers would compare
        // addresses, not text.
        if (QByteArray(c.nome) == "51 itens")
            EXPECT_EQ(xml.count(u"<Servico>"_s), 51);
    }
}

// Writes one note as an RPS, composes the NFS-e from that RPS and a reply item, and reads both
// documents with the same reader. The shared fields must come back equal from either, so a change
// in the writer, the composition or the reader that the others do not follow shows up here.
TEST(ProvedorEL, TheRpsAndTheComposedNoteReadBackAsWritten)
{
    CidadeEL cidade;
    TNFSe &n = cidade.nota(u"15"_s);
    // An XML parser turns a literal CR LF into a single LF, so getting this text back unchanged
    // shows that the pair is carried through writing and reading.
    n.OutrasInformacoes = u"linha um\r\nlinha dois"_s;
    // Values other than zero, so the comparisons below cannot pass just because both sides are at
    // their default.
    n.Servico.Valores.OutrasRetencoes = dec(u"1.5");
    n.Servico.Valores.ValorPis = dec(u"0.65");
    const QString xml = cidade.rps(n);
    vx::test::writeArtifact(u"nfse/el"_s, u"rps.xml"_s, xml.toUtf8());
    for (const QString &documento :
         {xml, TVIVoNFSeProviderEL::GerarXmlNfse(xml, u"<nfeRpsNotaFiscal><idNota>ab&amp;cd</idNota><numero>900</numero><rpsNumero>15</rpsNumero></nfeRpsNotaFiscal>"_s)}) {
        SCOPED_TRACE(documento.toStdString());
        EXPECT_EQ(vx::test::XmllintNoout(documento.toUtf8()), QString());
        TNFSe lido;
        // The note already holds an item before the reading. A reader that appended would leave
        // two, and the count of one further down would fail.
        lido.Servico.ItemServico.New().Descricao = u"item que já estava"_s;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(cidade.nfse.Provider()->LerXML(documento, lido, tipo, tratado));
        // The root element tells the two documents apart: the composed note starts with
        // notasFiscais.
        const bool nota = documento.startsWith(u"<notasFiscais"_s);
        EXPECT_EQ(tipo, nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS);
        EXPECT_EQ(lido.IdentificacaoRps.Numero, u"15"_s);
        // The composed note carries the fixed series NFS-e in place of the RPS's own, so series A
        // comes back from the RPS but not from the note.
        EXPECT_EQ(lido.IdentificacaoRps.Serie, nota ? u"NFS-e"_s : u"A"_s);
        EXPECT_EQ(lido.IdentificacaoRps.Tipo, n.IdentificacaoRps.Tipo);
        EXPECT_EQ(lido.DataEmissao, n.DataEmissao);
        EXPECT_EQ(lido.OutrasInformacoes, n.OutrasInformacoes);
        EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.CpfCnpj, u"11222333000181"_s);
        EXPECT_EQ(lido.Prestador.RazaoSocial, n.Prestador.RazaoSocial);
        EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
        EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
        EXPECT_EQ(lido.Tomador.Endereco.Bairro, n.Tomador.Endereco.Bairro);
        EXPECT_EQ(lido.Tomador.Endereco.CEP, u"01310100"_s);
        EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
        EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
        EXPECT_EQ(lido.Servico.Valores.OutrasRetencoes, n.Servico.Valores.OutrasRetencoes);
        EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
        // The items read replace those the note held.
        ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
        const auto &i = lido.Servico.ItemServico.Items(0);
        // The description was written with a semicolon, which the reader turns into a line break.
        EXPECT_EQ(i.Descricao, u"Conserto\r\ncom troca de peça"_s);
        EXPECT_EQ(i.Quantidade, Decimal::fromInt(2));
        EXPECT_EQ(i.ValorUnitario, dec(u"50"));
        EXPECT_EQ(i.ValorTotal, dec(u"100"));
        EXPECT_EQ(i.CodLCServ, u"14.01"_s);
        // These come from the reply item and not from the RPS. The number 900 fills both Numero
        // and the Id. The idNota arrives as ab&amp;cd and must stay escaped in the composed XML,
        // then be unescaped once on reading to give ab&cd.
        if (nota) {
            EXPECT_EQ(lido.Numero, u"900"_s);
            EXPECT_EQ(lido.InfID.ID, u"900"_s);
            EXPECT_EQ(lido.CodigoVerificacao, u"ab&cd"_s);
        }
    }
}

// The composition finds the groups of the RPS whatever their prefix or letter case and copies them
// as they are written, which is why el:LOCALPRESTACAO comes out unchanged. The identification is
// built anew: number and RPS number from the reply item, the fixed series, and the type from the
// RPS. The comparison is exact, so it also fixes the order of the elements.
TEST(ProvedorEL, TheComposedDocumentTakesTheGroupsInAnyLetterCase)
{
    const QString rps =
        u"<?xml version=\"1.0\"?><el:RPS xmlns:el=\"x\" Id=\"r\"><el:LOCALPRESTACAO>2</el:LOCALPRESTACAO><el:issretido>1</el:issretido>"
        u"<el:DataEmissao>2026-12-30T08:00:00</el:DataEmissao><el:IdentificacaoRps><el:Numero>7</el:Numero><el:TIPO>1</el:TIPO></el:IdentificacaoRps>"
        u"<el:dadosprestador><el:RazaoSocial>P</el:RazaoSocial></el:dadosprestador><el:Status>1</el:Status></el:RPS>"_s;
    const QString item = u"<nfeRpsNotaFiscal><idNota>ID9</idNota><numero>33</numero><RPSNUMERO>7</RPSNUMERO></nfeRpsNotaFiscal>"_s;
    const QString nfse = TVIVoNFSeProviderEL::GerarXmlNfse(rps, item);
    EXPECT_EQ(nfse, u"<notasFiscais xmlns=\""_s + TVIVoNFSeProviderEL::NameSpaceDoLeiaute() +
                        u"\"><Nfse><Id>ID9</Id><el:LOCALPRESTACAO>2</el:LOCALPRESTACAO><el:issretido>1</el:issretido>"
                        u"<el:DataEmissao>2026-12-30T08:00:00</el:DataEmissao><IdentificacaoNfse><Numero>33</Numero>"
                        u"<NumeroRps>7</NumeroRps><Serie>NFS-e</Serie><el:TIPO>1</el:TIPO></IdentificacaoNfse>"
                        u"<el:dadosprestador><el:RazaoSocial>P</el:RazaoSocial></el:dadosprestador><el:Status>1</el:Status></Nfse></notasFiscais>"_s);
    // An RPS with no identification group gives no type to copy. The element is then left out
    // instead of being written empty, so the series is directly followed by the closing tag.
    const QString semTipo = TVIVoNFSeProviderEL::GerarXmlNfse(u"<Rps><Status>1</Status></Rps>"_s, item);
    EXPECT_TRUE(semTipo.contains(u"<Serie>NFS-e</Serie></IdentificacaoNfse>"_s)) << semTipo.toStdString();
}

// The text is divided at " - ". Three parts give code, description and correction, and two leave
// the correction empty. Text with no separator is taken whole as the description, with no code.
// With four parts the first two are kept and the correction stays empty, so it is filled for
// exactly three.
TEST(ProvedorEL, MessagesSplitIntoCodeDescriptionAndCorrection)
{
    struct Caso
    {
        QString texto, codigo, descricao, correcao;
    } casos[] = {
        {u"E1 - Falta o tomador - Informe o tomador"_s, u"E1"_s, u"Falta o tomador"_s, u"Informe o tomador"_s},
        {u"E2 - Sem correção"_s, u"E2"_s, u"Sem correção"_s, {}},
        {u"Mensagem solta"_s, {}, u"Mensagem solta"_s, {}},
        {u"a - b - c - d"_s, u"a"_s, u"b"_s, {}},
    };
    for (const Caso &c : casos) {
        const TNFSeEventoCollectionItem m = TVIVoNFSeProviderEL::MensagemDoTexto(c.texto);
        EXPECT_EQ(m.Codigo, c.codigo);
        EXPECT_EQ(m.Descricao, c.descricao);
        EXPECT_EQ(m.Correcao, c.correcao);
    }
}

// Each item of the reply is matched to a loaded note by its RPS number, and the NFS-e composed
// from both is attached to that note. An item may also come directly inside return, without the
// list. A reply with no item at all gives X203, and a message from the system adds its own code
// before it.
TEST(ProvedorEL, TheBatchQueryAttachesOneComposedNoteToEachMatchingRps)
{
    struct Caso
    {
        const char *nome;
        QString retorno;
        // Counts the items of the reply, matched or not: the item for RPS 99 gives one summary
        // although no note receives it, and that is not an error.
        int resumos;
        QStringList anexadas; // the NFS-e numbers the notes 1, 2, 3 end with
        QStringList erros;
    } casos[] = {
        {"três itens",
         u"<return><notasFiscais><nfeRpsNotaFiscal><idNota>a</idNota><numero>901</numero><rpsNumero>1</rpsNumero><situacao>1</situacao></nfeRpsNotaFiscal>"
         u"<nfeRpsNotaFiscal><idNota>b</idNota><numero>902</numero><rpsNumero>2</rpsNumero></nfeRpsNotaFiscal>"
         u"<nfeRpsNotaFiscal><idNota>c</idNota><numero>903</numero><rpsNumero>3</rpsNumero></nfeRpsNotaFiscal></notasFiscais></return>"_s,
         3, {u"901"_s, u"902"_s, u"903"_s}, {}},
        {"número sem lista", u"<return><idNota>z</idNota><numero>950</numero><rpsNumero>2</rpsNumero></return>"_s, 1,
         {QString(), u"950"_s, QString()}, {}},
        {"rps desconhecido",
         u"<return><notasFiscais><nfeRpsNotaFiscal><idNota>a</idNota><numero>901</numero><rpsNumero>99</rpsNumero></nfeRpsNotaFiscal></notasFiscais></return>"_s,
         1, {QString(), QString(), QString()}, {}},
        {"sem notas", u"<return><situacao>1</situacao></return>"_s, 0, {QString(), QString(), QString()}, {u"X203"_s}},
        {"sem return", u"<situacao>1</situacao>"_s, 0, {QString(), QString(), QString()}, {u"X203"_s}},
        {"resposta sem conteúdo", QString(), 0, {QString(), QString(), QString()}, {u"X203"_s}},
        {"mensagem", u"<return><mensagens>P1 - Protocolo inexistente</mensagens></return>"_s, 0, {QString(), QString(), QString()}, {u"P1"_s, u"X203"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeEL cidade;
        for (const char16_t *numero : {u"1", u"2", u"3"})
            cidade.nota(QString::fromUtf16(numero));
        // The composed note takes its groups from the RPS text, so the notes must have their XML
        // generated before the query.
        for (int i = 0; i < 3; ++i)
            cidade.nfse.NotasFiscais().Items(i).GerarXML();
        // One reply is enough, because a query opens no session: the first request recorded is
        // already the query with its protocol.
        cidade.resposta = resposta(u"ConsultarLoteRpsEnvio"_s, c.retorno);
        cidade.nfse.ConsultarLoteRps(u"777"_s);
        const auto &r = cidade.nfse.WebService().ConsultaLoteRps;
        EXPECT_EQ(vx::test::CodigosDe(r), c.erros);
        EXPECT_EQ(r.Sucesso, c.erros.isEmpty());
        EXPECT_EQ(r.Resumos.size(), c.resumos);
        EXPECT_TRUE(QString::fromUtf8(cidade.pedidos.first().body).contains(u"<numeroProtocolo>777</numeroProtocolo>"_s));
        for (int i = 0; i < 3; ++i) {
            TNotaFiscal &nota = cidade.nfse.NotasFiscais().Items(i);
            // A note that received nothing is shown as an empty string, so the comparison also
            // proves that no composed note was attached to the wrong RPS.
            EXPECT_EQ(nota.XmlNfse().isEmpty() ? QString() : nota.NFSe().Numero, c.anexadas.at(i)) << i;
            if (!nota.XmlNfse().isEmpty()) {
                EXPECT_EQ(nota.NFSe().Servico.ItemServico.Count(), 1) << "the composed note keeps one service";
                EXPECT_EQ(vx::test::XmllintNoout(nota.XmlNfse().toUtf8()), QString());
            }
        }
    }
}

// Runs the operations in sequence on one city, replacing the scripted reply before each call that
// needs another. The note loaded at the start is the one that the query by RPS completes.
TEST(ProvedorEL, QueriesAndCancellationReadTheirReplies)
{
    CidadeEL cidade;
    cidade.nota(u"15"_s);
    cidade.nfse.NotasFiscais().Items(0).GerarXML();
    // Here the return element comes escaped, as text inside the response element. The reader has
    // to unescape it before looking for the fields, while the other replies of this test bring it
    // as real markup.
    cidade.resposta = resposta(u"ConsultarSituacaoLoteRpsEnvio"_s,
                               u"&lt;return&gt;&lt;numeroLote&gt;15&lt;/numeroLote&gt;&lt;situacaoLoteRps&gt;4&lt;/situacaoLoteRps&gt;&lt;/return&gt;"_s);
    cidade.nfse.ConsultarSituacao(u"777"_s);
    // Taken once by reference: each later call leaves its result in the same object, so the checks
    // read the latest one through it.
    const auto &ws = cidade.nfse.WebService();
    EXPECT_TRUE(ws.ConsultaSituacao.Sucesso) << ws.ConsultaSituacao.ArquivoRetorno.toStdString();
    EXPECT_EQ(ws.ConsultaSituacao.NumeroLote, u"15"_s) << ws.ConsultaSituacao.ArquivoRetorno.toStdString();
    EXPECT_EQ(ws.ConsultaSituacao.Situacao, u"4"_s);
    EXPECT_EQ(ws.ConsultaSituacao.DescSituacao, u"Lote Processado com Sucesso"_s);

    // The reply names RPS 15, the one loaded, so its number 990 must reach both the response and
    // the note in the list.
    cidade.resposta = resposta(u"ConsultarNfseRpsEnvio"_s,
                               u"<return><nfeRpsNotaFiscal><idNota>k</idNota><numero>990</numero><situacao>1</situacao><rpsNumero>15</rpsNumero></nfeRpsNotaFiscal></return>"_s);
    cidade.nfse.ConsultarNFSeporRps(u"15"_s, u"A"_s, u"1"_s);
    EXPECT_TRUE(ws.ConsultaNFSeporRps.Sucesso);
    EXPECT_EQ(ws.ConsultaNFSeporRps.NumeroNota, u"990"_s);
    EXPECT_EQ(cidade.nfse.NotasFiscais().Items(0).NFSe().Numero, u"990"_s);

    // The fields sit directly in return, without the nfeRpsNotaFiscal group, and must be read all
    // the same.
    cidade.resposta = resposta(u"ConsultarNfseEnvio"_s, u"<return><idNota>k</idNota><numero>990</numero><rpsNumero>15</rpsNumero><situacao>2</situacao></return>"_s);
    cidade.nfse.ConsultarNFSePorNumero(u"990"_s);
    EXPECT_TRUE(ws.ConsultaNFSe.Sucesso);
    EXPECT_EQ(ws.ConsultaNFSe.Metodo, TMetodo::tmConsultarNFSe);
    EXPECT_EQ(ws.ConsultaNFSe.NumeroRps, u"15"_s);
    EXPECT_TRUE(QString::fromUtf8(cidade.pedidos.last().body).contains(u"<numeroNfse>990</numeroNfse>"_s));

    cidade.resposta = resposta(u"CancelarNfseEnvio"_s, u"<return><idNota>k</idNota><numero>990</numero><situacao>2</situacao><dataProcessamento>2026-12-30T11:00:00</dataProcessamento></return>"_s);
    TInfCancelamento canc;
    canc.NumeroNFSe = u"990"_s;
    cidade.nfse.CancelarNFSe(canc);
    EXPECT_TRUE(ws.CancelaNFSe.Sucesso) << (ws.CancelaNFSe.Erros.isEmpty() ? std::string() : ws.CancelaNFSe.Erros.first().Descricao.toStdString());
    EXPECT_EQ(ws.CancelaNFSe.Situacao, u"2"_s);
    // Searches the whole list of requests and not just the last, so the check does not depend on
    // where the cancellation falls among them.
    EXPECT_TRUE(std::any_of(cidade.pedidos.cbegin(), cidade.pedidos.cend(), [](const vx::test::StandInRequest &p) {
        return p.body.contains("<el:CancelarNfseEnvio") && p.body.contains("<numeroNfse>990</numeroNfse>");
    }));

    // An HTTP 200 with an empty SOAP body must not pass for a cancellation: it ends in X201.
    cidade.resposta = StandInResponse::text(200, envelope(QString()));
    cidade.nfse.CancelarNFSe(canc);
    EXPECT_EQ(vx::test::CodigosDe(ws.CancelaNFSe), QStringList{u"X201"_s});

    // A period query is not offered by the system.
    cidade.nfse.ConsultarNFSePorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()), QDateTime(QDate(2026, 12, 30), QTime()));
    // The query by number above left Sucesso true in this same response, so false here shows that
    // the refused call does not keep the earlier result.
    EXPECT_FALSE(ws.ConsultaNFSe.Sucesso);
}

namespace {

// An EL city on its own interface: the national API stand-in behind it.
struct CidadeELNacional
{
    vx::test::ScopedHome home;
    vx::test::NacionalStandIn api;
    // Declared before nfse, which is constructed from it: members are built in the order of
    // declaration and destroyed in reverse.
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir salvos;

    explicit CidadeELNacional(const QString &chave)
    {
        // Registration comes first, so the class is available by the time the city's provider is
        // chosen.
        TVIVoNFSeProviderELAPIPropria::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        // arg() fills both occurrences of %1 with the local server's address, so the request goes
        // there in either environment. The parameter APIPropria:1 is what sends this city to the
        // class with its own interface.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990002]\nNome=Cidade EL\nUF=SP\nProvedor=EL\nVersao=1.01\nParams=APIPropria:1\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(
                api.urlBase())));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        // The code is the section name in the table above, so the table has to be set before it.
        cfg.Geral().setCodigoMunicipio(9990002);
        // Both paths lie under the temporary folder, so a search of that folder covers the notes
        // as well as the other saved files, and the folder is removed with the fixture.
        cfg.Arquivos().setPathSalvar(salvos.path());
        cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
        cfg.Geral().Emitente.setWSChaveAcesso(chave);
    }
};

} // namespace

// The key goes in the address as the token parameter. Its space, ampersand and equals sign would
// each change the meaning of a query string, so they must appear as %20, %26 and %3D. No saved
// file may hold the key, and without a key no request is made.
TEST(ProvedorEL, TheOwnInterfaceCarriesTheKeyEncodedAndNeverSavesIt)
{
    const QString chave = u"ab c&d=1"_s;
    CidadeELNacional cidade(chave);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderELAPIPropria *>(cidade.nfse.Provider()), nullptr);
    cidade.nfse.ConsultarNFSePorChave(vx::test::NacionalStandIn::ChaveDoDps(u"DPS355030821122233300018100001000000000000015"_s));
    // Stops the test if nothing was sent, because the next line reads the last request.
    ASSERT_GE(cidade.api.Pedidos(), 1);
    const QByteArray alvo = cidade.api.server().lastRequest().target;
    EXPECT_TRUE(alvo.endsWith("?token=ab%20c%26d%3D1")) << alvo.toStdString();
    QDirIterator it(cidade.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray t = f.readAll();
        // Looks for the key in both forms, since a file that kept the address would hold the
        // encoded one and not the plain one.
        EXPECT_FALSE(t.contains(chave.toUtf8()) || t.contains("ab%20c%26d%3D1")) << f.fileName().toStdString();
    }

    // The braces matter: with parentheses, semChave(QString()) would be read by C++ as the
    // declaration of a function.
    CidadeELNacional semChave{QString()};
    semChave.nfse.ConsultarNFSePorChave(vx::test::NacionalStandIn::ChaveDoDps(u"DPS355030821122233300018100001000000000000015"_s));
    EXPECT_EQ(semChave.api.Pedidos(), 0);
    EXPECT_EQ(vx::test::CodigosDe(semChave.nfse.WebService().ConsultaNFSe), QStringList{u"X124"_s});
}

namespace {

// The parameter is the name of a case folder under kRaizEL.
class CasosEL : public ::testing::TestWithParam<QString>
{};

const QString kRaizEL = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/el"_s;

} // namespace

// Each case folder: the note the test builds, changed by caso.ini, written as
// the RPS of the layout (rps.xml) and as the NFS-e composed from it and one
// reply item (nfse.xml).
TEST_P(CasosEL, TheRpsAndTheComposedNoteAreTheCaseFiles)
{
    const QString pasta = kRaizEL + u'/' + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    // Reads a key of the section Caso. The keys are optional, so a case lists just what it
    // changes.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    CidadeEL cidade;
    TNFSe &n = cidade.nota(u"15"_s);
    // The city is replaced only when the case gives one, since an empty value would erase the
    // default that nota() sets. The intermediary and the replaced RPS are assigned without a test,
    // because nota() leaves them unfilled.
    if (!v(u"CidadeDoServico").isEmpty())
        n.Servico.CodigoMunicipio = v(u"CidadeDoServico");
    n.Intermediario.RazaoSocial = v(u"Intermediario");
    n.Intermediario.Identificacao.CpfCnpj = v(u"CnpjIntermediario");
    n.RpsSubstituido.Numero = v(u"RpsSubstituido");
    if (v(u"IssRetido") == u"1"_s)
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // The parameters belong to the provider's configuration and must be in place before the RPS is
    // written below.
    cidade.provedor()->ConfigGeral().Params.setAsString(v(u"Params"));
    QString alertas;
    const QString rps = cidade.rps(n, &alertas);
    EXPECT_EQ(vx::test::XmllintNoout(rps.toUtf8()), QString());
    // The line break is added because the comparison is made on the full content and the case
    // files end with one.
    vx::test::compareWithGolden(pasta + u"/rps.xml"_s, rps.toUtf8() + "\n");
    // Composed from the RPS just written, not from the file, so a change in the RPS writer can
    // show in both comparisons. The reply item is the same for all cases, leaving the RPS as the
    // one thing that varies.
    const QString nfse = TVIVoNFSeProviderEL::GerarXmlNfse(
        rps, u"<nfeRpsNotaFiscal><idNota>ID-15</idNota><numero>2026000015</numero><rpsNumero>15</rpsNumero></nfeRpsNotaFiscal>"_s);
    EXPECT_EQ(vx::test::XmllintNoout(nfse.toUtf8()), QString());
    vx::test::compareWithGolden(pasta + u"/nfse.xml"_s, nfse.toUtf8() + "\n");
}
VX_GOLDEN_CASES(CasosEL, kRaizEL, u"1.00-*"_s, u"caso.ini"_s);

// The reader accepts an item written directly in Servicos, without an inner Servico. The total is
// not in the XML: it is quantity times unit value, rounded to two places, so 2 x 10.255 gives
// 20.51 and 3 x 1.005 = 3.015 gives 3.02. An element named NFSE in capitals does not make an RPS
// read as a note.
TEST(ProvedorEL, TheReaderTakesItemsHeldDirectlyAndRoundsTheirTotals)
{
    CidadeEL cidade;
    struct Caso
    {
        const char *nome;
        QString xml;
        TtpXML tipo;
        int itens;
        Decimal total;
    } casos[] = {
        {"item direto", u"<Rps><Servicos><Quantidade>2</Quantidade><ValorServico>10.255</ValorServico><Descricao>a;b</Descricao></Servicos></Rps>"_s,
         TtpXML::txmlRPS, 1, dec(u"20.51")},
        {"maiúsculas não são NFS-e", u"<Rps><NFSE>x</NFSE><Servicos><Servico><Quantidade>1</Quantidade><ValorServico>3</ValorServico></Servico></Servicos></Rps>"_s,
         TtpXML::txmlRPS, 1, dec(u"3")},
        {"composta", u"<notasFiscais><Nfse><Id>a&amp;b</Id><Servicos><Servico><Quantidade>3</Quantidade><ValorServico>1.005</ValorServico></Servico></Servicos></Nfse></notasFiscais>"_s,
         TtpXML::txmlNFSe, 1, dec(u"3.02")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(cidade.nfse.Provider()->LerXML(c.xml, n, tipo, tratado));
        EXPECT_EQ(tipo, c.tipo);
        ASSERT_EQ(n.Servico.ItemServico.Count(), c.itens);
        EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, c.total);
        // In a composed note the Id, once unescaped, fills both the verification code and the
        // link.
        if (c.tipo == TtpXML::txmlNFSe) {
            EXPECT_EQ(n.CodigoVerificacao, u"a&b"_s);
            EXPECT_EQ(n.Link, u"a&b"_s);
        } else if (QByteArray(c.nome) == "item direto") {
            EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, u"a\r\nb"_s);
        }
    }
}

// The system writes its accented letters as HTML entities and may start the
// message it carries with an XML declaration: the message reads as letters.
TEST(ProvedorEL, AccentEntitiesAndALeadingDeclarationOfTheReplyAreTreated)
{
    // XML itself defines just five entities, so &ccedil; and the like have to be treated before
    // parsing. A declaration is valid only at the very start of a document, so one in the escaped
    // message must not end up in the middle. In the last case &amp;ccedil; becomes &ccedil; after
    // the message is unescaped, so the accents must be treated at that level too.
    const struct
    {
        const char *nome;
        QString retorno;
    } casos[] = {
        {"entidades no corpo",
         u"<return><mensagens>P1 - Situa&ccedil;&atilde;o inv&aacute;lida - Consulte o &Oacute;rg&atilde;o</mensagens></return>"_s},
        {"declaração na mensagem escapada",
         u"&lt;?xml version=&quot;1.0&quot; encoding=&quot;UTF-8&quot;?&gt;&lt;return&gt;&lt;mensagens&gt;"
         u"P1 - Situação inválida - Consulte o Órgão&lt;/mensagens&gt;&lt;/return&gt;"_s},
        {"entidades na mensagem escapada",
         u"&lt;return&gt;&lt;mensagens&gt;P1 - Situa&amp;ccedil;&amp;atilde;o inv&amp;aacute;lida - Consulte o "
         u"&amp;Oacute;rg&amp;atilde;o&lt;/mensagens&gt;&lt;/return&gt;"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeEL cidade;
        cidade.nota(u"1"_s);
        cidade.nfse.NotasFiscais().Items(0).GerarXML();
        cidade.resposta = resposta(u"ConsultarLoteRpsEnvio"_s, c.retorno);
        cidade.nfse.ConsultarLoteRps(u"777"_s);
        const auto &r = cidade.nfse.WebService().ConsultaLoteRps;
        EXPECT_FALSE(r.Sucesso);
        // Stops the case here when there is no error, because the lines below read the first one.
        ASSERT_FALSE(r.Erros.isEmpty()) << r.ArquivoRetorno.toStdString();
        // Just the first error is compared, since a reply with a message and no notes also brings
        // X203 after it. The three parts must be free of entities and divided at the same
        // separators in all three forms.
        EXPECT_EQ(r.Erros.first().Codigo, u"P1"_s) << r.Erros.first().Descricao.toStdString();
        EXPECT_EQ(r.Erros.first().Descricao, u"Situação inválida"_s);
        EXPECT_EQ(r.Erros.first().Correcao, u"Consulte o Órgão"_s);
    }
}
