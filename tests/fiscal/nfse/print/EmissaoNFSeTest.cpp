// The component's sends, follow-up queries, prints, cancellation and
// substitution against the city stand-in with the test member.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeClass.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::nfse::test::mensagemDe;
using vx::test::AbrasfStandIn;
using vx::test::MembroDeTesteNFSe;

namespace {

// The waits of the follow-up queries, counted instead of slept.
struct EsperaContada : vx::dfe::TEsperaDFe
{
    // Each call adds one entry in milliseconds, in call order, so a test that compares the whole
    // vector checks both how often the component waited and how long each time.
    std::vector<int> esperas;
    // The stop flag is ignored and the answer is false at once; the follow-up queries carry on
    // after that answer, so a case with several seconds of waits finishes without sleeping.
    bool Aguardar(int ms, const std::atomic<bool> *) override
    {
        esperas.push_back(ms);
        return false;
    }
};

// A printer that counts the notes it was asked to print, or fails.
struct ImpressoraContada : TVIVoNFSeXDANFSeClass
{
    QStringList impressas;
    bool falhar = false;
    // A null note is recorded as "todas", which keeps a request to print the whole list distinct
    // from a request for one note in the expected lists.
    void ImprimirDANFSe(const TNFSe *nfse) override
    {
        // Throwing comes before recording, so a failed print leaves nothing in impressas.
        if (falhar)
            throw EVIVoNFSeException(u"Impressora sem papel."_s);
        impressas << (nfse ? nfse->Numero : u"todas"_s);
    }
};

// One complete component wired to its own test city. Members are built in declaration order and
// destroyed in reverse: ssl must exist before nfse, which is constructed from it, and cidade has
// to outlive nfse, whose settings hold its address. Keep that order when adding members.
struct Emissao
{
    vx::test::ScopedHome home;
    AbrasfStandIn cidade;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    // Shared with the component through setEspera; the copy kept here lets a test read the
    // recorded waits after the send.
    std::shared_ptr<EsperaContada> espera = std::make_shared<EsperaContada>();

    // geralExtra holds "key=value" lines separated by newlines, which end up in the Geral section
    // of the provider definition. Left empty, the definition keeps its defaults.
    explicit Emissao(const QString &geralExtra = {})
    {
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, cidade.url());
        // The operations' element stays in the 2.0x namespace for every message.
        nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
            MembroDeTesteNFSe::CidadeDeTeste(cidade.url()) +
            u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
        // The lambda stays stored in nfse after the constructor returns, so geralExtra is captured
        // by copy; a reference to a temporary argument would dangle. Each call builds a new
        // definition from the default text.
        nfse.DefinicaoDoProvedor = [geralExtra](const LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
            MembroDeTesteNFSe::OferecerLoteSincrono(d);
            MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
            // These lines are applied last, so they override a key the earlier steps already set.
            // "ConsultaSitLote=0\nUsarNumLoteConsLote=1" gives two keys, and everything after the
            // first equals sign is the value, so a value may contain one itself.
            for (const QString &linha : geralExtra.split(u'\n', Qt::SkipEmptyParts))
                d.setValue(u"Geral"_s, linha.section(u'=', 0, 0), linha.section(u'=', 1));
            return d;
        };
        nfse.setEspera(espera);
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    }

    // Adds a note with just enough filled in to be sent: RPS number and series, a service
    // description and a value of 150. The reference is to the note inside the component's list, so
    // a test can go on changing it before the send.
    TNotaFiscal &nota(const QString &numero, const QString &serie = u"A"_s)
    {
        TNotaFiscal &n = nfse.NotasFiscais().New();
        n.NFSe().IdentificacaoRps.Numero = numero;
        n.NFSe().IdentificacaoRps.Serie = serie;
        n.NFSe().Servico.Discriminacao = u"Manutenção do sistema de caixa"_s;
        n.NFSe().Servico.Valores.ValorServicos = vx::dfe::Decimal::fromInt(150);
        return n;
    }
};

} // namespace

TEST(EmissaoNFSe, AsynchronousBatchIsFollowedBySituationAndBatchQueries)
{
    // Each case gives the settings and the situations the city will answer, then the exact
    // requests and waits expected. loteNaConsulta defaults to a null string, which compares equal
    // to an empty one, so cases that leave it out expect a batch query without a number.
    struct Caso
    {
        const char *nome;
        QString geral;
        bool consultaAposEnvio;
        QStringList situacoes;
        QStringList operacoes;
        std::vector<int> esperas;
        bool confirmada;
        QString loteNaConsulta = {};
    } casos[] = {
        {"situação 4 na primeira consulta", u"ConsultaSitLote=1"_s, true, {u"4"_s},
         {u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s, u"ConsultarLoteRps"_s}, {250}, true},
        {"situação 2 em todas as consultas", u"ConsultaSitLote=1"_s, true, {u"2"_s},
         {u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s, u"ConsultarSituacaoLoteRps"_s,
          u"ConsultarSituacaoLoteRps"_s, u"ConsultarSituacaoLoteRps"_s, u"ConsultarSituacaoLoteRps"_s,
          u"ConsultarLoteRps"_s},
         {250, 1000, 1000, 1000, 1000}, true},
        {"sem consulta de situação", u"ConsultaSitLote=0"_s, true, {},
         {u"RecepcionarLoteRps"_s, u"ConsultarLoteRps"_s}, {250}, true},
        {"consulta do lote com o número", u"ConsultaSitLote=0\nUsarNumLoteConsLote=1"_s, true, {},
         {u"RecepcionarLoteRps"_s, u"ConsultarLoteRps"_s}, {250}, true, u"31"_s},
        {"sem consulta após o envio", u"ConsultaSitLote=1"_s, false, {}, {u"RecepcionarLoteRps"_s}, {}, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Emissao e(k.geral);
        vx::dfe::TWebServicesConf &ws = e.nfse.Configuracoes().WebServices();
        // Used for the first wait, before any query. With five attempts and situation 2 each time,
        // that gives 250 followed by four waits of 1000 between the five situation queries; the
        // batch query that follows adds no wait of its own.
        ws.AguardarConsultaRet = 250;
        ws.setTentativas(5);
        ws.setIntervaloTentativas(500); // below the floor: 1000 ms between queries
        e.nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = k.consultaAposEnvio;
        e.cidade.setSituacoes(k.situacoes);
        e.nota(u"7"_s);
        e.nota(u"8"_s);

        // The batch number 31 comes back inside the protocol as PROT-31. The last argument turns
        // printing off, and no printer is set here.
        e.nfse.Emitir(u"31"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.Protocolo, u"PROT-31"_s);
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        // The whole sequence is compared, so an extra, missing or reordered request fails. In the
        // situation 2 case the attempts run out and the batch is still queried, which is how its
        // notes end up confirmed.
        EXPECT_EQ(e.cidade.Operacoes(), k.operacoes);
        EXPECT_EQ(e.espera->esperas, k.esperas);
        EXPECT_EQ(e.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
        // Without the query after the send, this response record is never filled, so it is checked
        // just for the cases that ask for it.
        if (k.consultaAposEnvio)
            EXPECT_EQ(e.nfse.WebService().ConsultaLoteRps.NumeroLote, k.loteNaConsulta);
        for (int i = 0; i < 2; ++i) {
            const TNotaFiscal &n = e.nfse.NotasFiscais().Items(i);
            EXPECT_EQ(n.Confirmada, k.confirmada);
            // The send was made as batch 31, yet the note's own batch number stays empty,
            // confirmed or not.
            EXPECT_EQ(n.NFSe().NumeroLote, QString());
            if (!k.confirmada)
                continue;
            // Confirmed notes are matched to the list by position: RPS 7 becomes note 1001 and RPS
            // 8 becomes note 1002.
            EXPECT_EQ(n.NFSe().Numero, QString::number(1001 + i));
            EXPECT_TRUE(n.XmlNfse().contains(u"<CompNfse>"_s));
            // The confirmed XML must be on disk as well as in memory, under a name built from the
            // note's new number and not from its RPS number, for example 1001-nfse.xml.
            EXPECT_TRUE(n.NomeArq.endsWith(QString::number(1001 + i) + u"-nfse.xml"_s)) << n.NomeArq.toStdString();
            EXPECT_TRUE(QFile::exists(n.NomeArq));
        }
        if (k.confirmada) {
            const QString nfse = e.nfse.WebService().ConsultaLoteRps.ArquivoRetorno;
            vx::test::writeArtifact(u"nfse"_s, u"emissao-lote-consulta.xml"_s, nfse.toUtf8());
        }
    }
}

TEST(EmissaoNFSe, SynchronousAndUnitSendsConfirmWithoutQueries)
{
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        QString operacao;
    } casos[] = {
        {"lote síncrono", TmodoEnvio::meLoteSincrono, u"RecepcionarLoteRpsSincrono"_s},
        {"unitário", TmodoEnvio::meUnitario, u"GerarNfse"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Situation queries are switched on deliberately: the single expected operation then shows
        // that these modes skip the queries themselves, not that the definition lacked them.
        Emissao e(u"ConsultaSitLote=1"_s);
        ImpressoraContada impressora;
        e.nfse.SetDANFSE(&impressora);
        e.nota(u"15"_s, u"B"_s);
        e.nfse.Emitir(u"40"_s, k.modo, true);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
        // Exactly one request: the answer to the send already carries the note number and
        // verification code checked below.
        EXPECT_EQ(e.cidade.Operacoes(), QStringList{k.operacao});
        const TNotaFiscal &n = e.nfse.NotasFiscais().Items(0);
        EXPECT_TRUE(n.Confirmada);
        EXPECT_EQ(n.NFSe().Numero, u"1001"_s);
        EXPECT_EQ(n.NFSe().CodigoVerificacao, u"CV1001"_s);
        // Printed after the send because the city confirmed it.
        EXPECT_EQ(impressora.impressas, QStringList{u"1001"_s});
        EXPECT_EQ(e.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
        vx::test::writeArtifact(u"nfse"_s, u"emissao-"_s + k.operacao + u"-env.xml"_s, r.ArquivoEnvio.toUtf8());
    }
}

TEST(EmissaoNFSe, AFailedOrDroppedSendIsNeverReportedAsAuthorised)
{
    // Four ways for a send to go wrong: the connection drops, the server answers with HTTP 500,
    // the reply is empty, or the city returns errors. All must lead to the same outcome.
    for (AbrasfStandIn::Caso caso : {AbrasfStandIn::Caso::Derrubado, AbrasfStandIn::Caso::Http500,
                                     AbrasfStandIn::Caso::Vazio, AbrasfStandIn::Caso::Erros}) {
        SCOPED_TRACE(int(caso));
        Emissao e(u"ConsultaSitLote=1"_s);
        ImpressoraContada impressora;
        e.nfse.SetDANFSE(&impressora);
        e.cidade.setCaso(caso);
        e.nota(u"9"_s);
        // Printing is requested here, so the empty printer list below shows that an unconfirmed
        // note is held back from the printer.
        e.nfse.Emitir(u"50"_s, TmodoEnvio::meLoteSincrono, true);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        // A dropped connection or an empty reply brings no error text from the city, so the
        // component has to record an error of its own.
        EXPECT_FALSE(r.Erros.isEmpty());
        EXPECT_FALSE(r.Sucesso);
        const TNotaFiscal &n = e.nfse.NotasFiscais().Items(0);
        EXPECT_FALSE(n.Confirmada);
        EXPECT_TRUE(n.NFSe().Numero.isEmpty());
        EXPECT_TRUE(impressora.impressas.isEmpty());
        // The count also rules out a second attempt at the send.
        EXPECT_EQ(e.cidade.Pedidos(), 1); // no query after it
        EXPECT_EQ(e.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
    }
}

TEST(EmissaoNFSe, PrintingAfterASendFollowsTheSwitchAndAFailureEndsIdle)
{
    {
        Emissao e;
        ImpressoraContada impressora;
        e.nfse.SetDANFSE(&impressora);
        std::vector<TStatusVIVoNFSe> status;
        // Records every status in order, since Status() after the call would show only the final
        // one and the print step would go unseen.
        e.nfse.OnStatusChange = [&](TStatusVIVoNFSe s) { status.push_back(s); };
        e.nota(u"1"_s);
        e.nfse.Emitir(u"60"_s, TmodoEnvio::meLoteSincrono, false);
        EXPECT_TRUE(impressora.impressas.isEmpty());
        // The print step runs even with printing off.
        EXPECT_NE(std::find(status.begin(), status.end(), TStatusVIVoNFSe::stNFSeImprimir), status.end());
        EXPECT_EQ(status.back(), TStatusVIVoNFSe::stNFSeIdle);
    }
    {
        Emissao e;
        ImpressoraContada impressora;
        impressora.falhar = true;
        e.nfse.SetDANFSE(&impressora);
        e.nota(u"1"_s);
        // The printer's exception reaches the caller with its message unchanged, but the component
        // must return to idle first, or it would look busy after the failure.
        EXPECT_EQ(mensagemDe([&] { e.nfse.Emitir(u"61"_s, TmodoEnvio::meLoteSincrono, true); }),
                  u"Impressora sem papel."_s);
        EXPECT_EQ(e.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
        // Authorisation came before printing, so a printer failure must not undo it.
        EXPECT_TRUE(e.nfse.NotasFiscais().Items(0).Confirmada);
    }
}

// The follow-up waits run on the component's worker: the screen's thread
// asks and returns at once while the worker waits.
TEST(EmissaoNFSe, TheWaitsRunOnTheWorkerNotOnTheCallersThread)
{
    // Holds the worker inside its wait until the test lets it go. The fields are atomic because
    // the worker and the test thread both touch them without a lock.
    struct EsperaPresa : vx::dfe::TEsperaDFe
    {
        std::atomic<bool> solta{false};
        std::atomic<int> esperas{0};
        std::atomic<Qt::HANDLE> thread{nullptr};
        bool Aguardar(int, const std::atomic<bool> *) override
        {
            // The thread id is stored before the counter goes up, so once the test sees a count
            // other than zero the id is already there to read.
            thread = QThread::currentThreadId();
            ++esperas;
            while (!solta)
                QThread::msleep(2);
            return false;
        }
    };
    Emissao e(u"ConsultaSitLote=1"_s);
    auto espera = std::make_shared<EsperaPresa>();
    // Replaces the counting wait that the fixture installed, which would return at once and leave
    // nothing to observe.
    e.nfse.setEspera(espera);
    e.nfse.Configuracoes().WebServices().AguardarConsultaRet = 100;
    e.nota(u"3"_s);
    // Whatever ends the test, the worker is let go, or its join would hang.
    const auto soltar = qScopeGuard([&] { espera->solta = true; });
    std::future<void> f = e.nfse.Executor().Executar([&] { e.nfse.Emitir(u"70"_s, TmodoEnvio::meLoteAssincrono, false); });
    // The limit only guards a hang: the worker reaches its wait at once.
    QDeadlineTimer prazo(60000);
    while (espera->esperas == 0 && !prazo.hasExpired())
        QThread::msleep(5);
    // The count cannot pass 1 here, because the worker is held in its first wait until solta is
    // set.
    ASSERT_EQ(espera->esperas, 1) << "the worker did not reach its wait within 60 s";
    EXPECT_NE(espera->thread.load(), QThread::currentThreadId());
    // A zero wait merely asks for the state: a timeout means the send is still unfinished although
    // Executar has already returned to this thread.
    EXPECT_EQ(f.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    espera->solta = true;
    // Waits for the send to end and rethrows anything it threw. The note may be read only after
    // this, because until then the worker can still be changing it.
    f.get();
    EXPECT_TRUE(e.nfse.NotasFiscais().Items(0).Confirmada);
}

TEST(EmissaoNFSe, CancellationCleansTheReasonTakesTheNumberFromTheKeyAndQueriesAfter)
{
    // cLocEmi 3550308, environment 1, CNPJ, note 77 in positions 24 to 36,
    // YYMM 2612, code and check digit.
    const QString chave = u"3550308"_s + u"1"_s + u"2"_s + u"11222333000181"_s + u"0000000000077"_s + u"2612"_s +
                          u"123456789"_s + u"0"_s;
    // The parts add up to 7 + 1 + 1 + 14 + 13 + 4 + 9 + 1 = 50. A digit too many or too few would
    // shift the positions the note number is cut from.
    ASSERT_EQ(chave.size(), 50);
    for (AbrasfStandIn::Caso caso : {AbrasfStandIn::Caso::Sucesso, AbrasfStandIn::Caso::Erros}) {
        SCOPED_TRACE(int(caso));
        Emissao e;
        e.cidade.setCaso(caso);
        TInfCancelamento pedido;
        // NumeroNFSe is left empty, so the number has to come from the key: 0000000000077 loses
        // its leading zeros and becomes 77.
        pedido.ChaveNFSe = chave;
        pedido.CodCancelamento = u"2"_s;
        // Covers both cleanups at once: accented letters become plain ones, as in "digitacao" and
        // "preco", and the CR LF pair turns into a single semicolon, not two.
        pedido.MotCancelamento = u"Erro de digitação\r\nno preço do serviço"_s;
        e.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &c = e.nfse.WebService().CancelaNFSe;
        EXPECT_EQ(c.InfCancelamento.NumeroNFSe, u"77"_s);
        EXPECT_EQ(c.InfCancelamento.MotCancelamento, u"Erro de digitacao;no preco do servico"_s);
        // The caller's own request is filled in too, not just the copy in the response: the
        // municipality was left unset above and is taken from the settings.
        EXPECT_EQ(pedido.CodMunicipio, 9990001);
        EXPECT_EQ(c.InfCancelamento.CodMunicipio, 9990001);
        EXPECT_EQ(c.Erros.isEmpty(), caso == AbrasfStandIn::Caso::Sucesso) << erros(c).toStdString();
        // Whatever the cancellation answered, the note is queried.
        EXPECT_EQ(e.cidade.Operacoes(), (QStringList{u"CancelarNfse"_s, u"ConsultarNfsePorFaixa"_s}));
        // The follow-up is a range query whose first and last numbers are both 77, on page 1.
        const TNFSeConsultaNFSeResponse &q = e.nfse.WebService().ConsultaNFSe;
        EXPECT_EQ(q.InfConsultaNFSe.NumeroIniNFSe, u"77"_s);
        EXPECT_EQ(q.InfConsultaNFSe.NumeroFinNFSe, u"77"_s);
        EXPECT_EQ(q.InfConsultaNFSe.Pagina, 1);
        EXPECT_TRUE(q.ArquivoEnvio.contains(u"<NumeroNfseInicial>77</NumeroNfseInicial>"_s));
        EXPECT_TRUE(e.cidade.Falhas().isEmpty()) << e.cidade.Falhas().join(u'\n').toStdString();
    }
    // Switched off in the settings: the cancellation alone.
    Emissao e;
    e.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    TInfCancelamento pedido;
    // No key this time: the number is given directly.
    pedido.NumeroNFSe = u"5"_s;
    e.nfse.CancelarNFSe(pedido);
    EXPECT_EQ(e.cidade.Operacoes(), QStringList{u"CancelarNfse"_s});
}

TEST(EmissaoNFSe, SubstitutionChecksStopItAndAHandledCheckNeverProceeds)
{
    // Each case leaves out one requirement and meets the others, so the message shows which check
    // stopped the call.
    struct Caso
    {
        const char *nome;
        QString numero, codigo;
        bool comNota;
        QString mensagem;
    } casos[] = {
        {"sem número", {}, u"1"_s, true, u"ERRO: Número da NFS-e não informado"_s},
        {"sem código", u"10"_s, {}, true, u"ERRO: Código de Cancelamento não informado"_s},
        {"sem RPS", u"10"_s, u"1"_s, false, u"ERRO: Nenhum RPS adicionado ao Lote"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Runs each check twice: left unhandled, it throws its message; marked as handled by the
        // log callback, it returns quietly. In both runs the substitution must stop.
        for (bool tratar : {false, true}) {
            Emissao e;
            // Without a provider the checks still come first.
            e.nfse.Configuracoes().Geral().setCodigoMunicipio(0);
            e.nfse.SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve202);
            ASSERT_EQ(e.nfse.Provider(), nullptr);
            if (k.comNota)
                e.nota(u"1"_s);
            QStringList log;
            // The second parameter is an output: what the callback writes there decides whether
            // the component throws after logging.
            e.nfse.OnGerarLog = [&](const QString &linha, bool &tratado) {
                log << linha;
                tratado = tratar;
            };
            TNFSeSubstituiNFSeResponse &r = e.nfse.WebService().SubstituiNFSe;
            // An old error is planted as a marker. Had the substitution started, the record would
            // have been cleared or extended; a size of still 1 shows that it stopped before
            // touching it.
            r.Erro(u"X999"_s, u"anterior"_s);
            const QString m = mensagemDe([&] { e.nfse.SubstituirNFSe(k.numero, {}, k.codigo, u"motivo"_s); });
            EXPECT_EQ(m, tratar ? QString() : k.mensagem);
            EXPECT_EQ(log, QStringList{k.mensagem});
            ASSERT_EQ(r.Erros.size(), 1); // nothing ran
            EXPECT_EQ(e.cidade.Pedidos(), 0);
        }
    }
    // Every check passed: without a provider the usual message.
    Emissao e;
    e.nfse.SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve202);
    e.nota(u"1"_s);
    // With number, code and a note all present, the call gets past the checks and fails at the
    // next step, the missing provider.
    EXPECT_EQ(mensagemDe([&] { e.nfse.SubstituirNFSe(u"10"_s, {}, u"1"_s); }), u"Nenhum provedor selecionado"_s);
}

TEST(EmissaoNFSe, NoteQueriesFillTheirRecordEvenWithoutAProvider)
{
    Emissao e;
    e.nfse.SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve202);
    ASSERT_EQ(e.nfse.Provider(), nullptr);
    const QDateTime ini(QDate(2026, 12, 1), QTime(0, 0)), fim(QDate(2026, 12, 31), QTime(0, 0));
    // chamar makes the query and verificar inspects the record it left, so one loop can cover
    // query methods with different parameters.
    struct Caso
    {
        const char *nome;
        std::function<void()> chamar;
        std::function<void(const TInfConsultaNFSe &)> verificar;
    } casos[] = {
        {"por número", [&] { e.nfse.ConsultarNFSePorNumero(u"12"_s, 2); },
         [](const TInfConsultaNFSe &i) {
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorNumero);
             EXPECT_EQ(i.NumeroIniNFSe, u"12"_s);
             EXPECT_EQ(i.NumeroFinNFSe, u"12"_s);
             EXPECT_EQ(i.Pagina, 2);
         }},
        {"por faixa", [&] { e.nfse.ConsultarNFSePorFaixa(u"3"_s, u"9"_s); },
         [](const TInfConsultaNFSe &i) {
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorFaixa);
             EXPECT_EQ(i.NumeroFinNFSe, u"9"_s);
         }},
        {"por período", [&] { e.nfse.ConsultarNFSePorPeriodo(ini, fim, 1, u"L9"_s, TtpPeriodo::tpCompetencia); },
         [&](const TInfConsultaNFSe &i) {
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorPeriodo);
             EXPECT_EQ(i.DataFinal, fim);
             EXPECT_EQ(i.NumeroLote, u"L9"_s);
             EXPECT_EQ(i.tpPeriodo, TtpPeriodo::tpCompetencia);
         }},
        {"tomado por prestador", [&] { e.nfse.ConsultarNFSeServicoTomadoPorPrestador(u"111"_s, u"22"_s, 3, ini, fim); },
         [](const TInfConsultaNFSe &i) {
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcServicoTomado);
             EXPECT_EQ(i.CNPJPrestador, u"111"_s);
             EXPECT_EQ(i.IMPrestador, u"22"_s);
             EXPECT_EQ(i.Pagina, 3);
         }},
        {"prestado por intermediário", [&] { e.nfse.ConsultarNFSeServicoPrestadoPorIntermediario(u"333"_s, u"44"_s); },
         [](const TInfConsultaNFSe &i) {
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcServicoPrestado);
             EXPECT_EQ(i.CNPJInter, u"333"_s);
             EXPECT_TRUE(i.CNPJTomador.isEmpty());
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSeConsultaNFSeResponse &r = e.nfse.WebService().ConsultaNFSe;
        r.Erro(u"X999"_s, u"anterior"_s);
        // Leftovers from an earlier query are planted before each call. The intermediary case then
        // finds CNPJTomador empty, which shows that the record is reset and not just overwritten
        // field by field.
        r.InfConsultaNFSe.CNPJTomador = u"antigo"_s;
        // The missing provider is reported only after the record has been cleared and filled, so
        // the checks below still find the new query's values.
        EXPECT_EQ(mensagemDe(k.chamar), u"Nenhum provedor selecionado"_s);
        EXPECT_TRUE(r.Erros.isEmpty());
        EXPECT_EQ(r.InfConsultaNFSe.tpRetorno, TtpRetorno::trXml);
        k.verificar(r.InfConsultaNFSe);
    }
}

TEST(EmissaoNFSe, TheLinkComesFromTheSystemsTemplateAndTheFirstNote)
{
    Emissao e;
    e.nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
        MembroDeTesteNFSe::CidadeDeTeste(e.cidade.url()) +
        u"ProLinkURL=https://nfse.exemplo/p?n=%NumeroNFSe%&c=%CodVerif%&m=%xMunicipio%&i=%InscMunic%\n"
        u"HomLinkURL=https://hom.exemplo/h?n=%NumeroNFSe%&c=%CodVerif%\n"
        u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
    e.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    // Production picks the ProLinkURL template. Number and code come from the arguments, while
    // %xMunicipio% becomes cidadedeteste and %InscMunic% becomes 12345, neither of which is passed
    // to the call.
    e.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    // Without notes a fresh model serves.
    EXPECT_EQ(e.nfse.LinkNFSe(u"77"_s, u"AB1"_s), u"https://nfse.exemplo/p?n=77&c=AB1&m=cidadedeteste&i=12345"_s);
    e.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
    TNotaFiscal &n = e.nota(u"1"_s);
    // The second link is asked for with an empty code, so the first note's code fills the gap and
    // gives c=DA-NOTA, while the number 78 still comes from the argument.
    n.NFSe().CodigoVerificacao = u"DA-NOTA"_s;
    EXPECT_EQ(e.nfse.LinkNFSe(u"78"_s, {}), u"https://hom.exemplo/h?n=78&c=DA-NOTA"_s);
}

// The note the city returned prints as a DANFSe with its number and service.
TEST(EmissaoNFSe, AConfirmedNotePrintsItsDanfse)
{
    Emissao e;
    TVIVoNFSeXDANFSeRL danfse;
    QTemporaryDir pasta;
    // The PDF goes to a temporary folder that is deleted with pasta, so it must be read before the
    // test ends.
    danfse.SetPathPDF(pasta.path());
    e.nfse.SetDANFSE(&danfse);
    e.nfse.Configuracoes().Geral().Emitente.RazSocial = u"Oficina Vendrix Ltda"_s;
    e.nota(u"21"_s);
    // Printing is off for the send, so the PDF checked below can only come from the explicit
    // ImprimirPDF call.
    e.nfse.Emitir(u"80"_s, TmodoEnvio::meLoteSincrono, false);
    ASSERT_TRUE(e.nfse.WebService().Emite.Erros.isEmpty()) << erros(e.nfse.WebService().Emite).toStdString();
    const TNotaFiscal &n = e.nfse.NotasFiscais().Items(0);
    ASSERT_TRUE(n.Confirmada);
    n.ImprimirPDF();
    const QString pdf = danfse.ArquivoPDF();
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // The "-" makes pdftotext write to standard output, so the check is on text that can be
    // extracted from the finished PDF, accents included.
    const QString texto = vx::test::programOutput(u"pdftotext"_s, {pdf, u"-"_s});
    EXPECT_TRUE(texto.contains(u"1001"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Manutenção do sistema de caixa"_s)) << texto.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    vx::test::writeArtifact(u"nfse"_s, u"emissao-danfse-1001.pdf"_s, f.readAll());
    EXPECT_EQ(danfse.Producao, TnfseSimNao::snNao); // homologation
}

TEST(EmissaoNFSe, DpsQueriesGoAsRpsQueries)
{
    Emissao e;
    e.nfse.ConsultarDPSPorNumero(u"10"_s, u"A"_s);
    // A reference to the component's own record, so after the second query the same r shows that
    // query's values.
    const TNFSeConsultaNFSeporRpsResponse &r = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_EQ(r.NumeroRps, u"10"_s);
    EXPECT_EQ(r.SerieRps, u"A"_s);
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    EXPECT_EQ(e.cidade.Operacoes(), QStringList{u"ConsultarNfsePorRps"_s});

    // The key travels in the RPS number field. The series "A" from the query before must be gone,
    // or it would be sent along with a key it does not belong to.
    e.nfse.ConsultarDPSPorChave(u"CHAVE1"_s);
    EXPECT_EQ(r.NumeroRps, u"CHAVE1"_s);
    EXPECT_TRUE(r.SerieRps.isEmpty());
}
