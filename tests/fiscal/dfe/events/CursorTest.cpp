#include "DistribuicaoDeTeste.h"
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/migration/EsquemaBase.h"
#include "fiscal/nfe/component/CursorDistribuicaoDFe.h"
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"
#include "tests/support/DbFixture.h"

#include <QFile>
#include <QRegularExpression>
#include "vx_source_dir.h"

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::test::chave;
using vx::dfe::test::kCnpjDestinatario;
using Fim = TResultadoDistribuicao::Fim;

namespace {

using vx::nfe::test::RelogioDeTeste;

// The company's walk through the distribution on both engines, against the
// stand-in, with a clock the tests move.
class CursorDaDistribuicao : public vx::test::DbTest
{
protected:
    void SetUp() override
    {
        // The base fixture opens the database and may skip the test. Nothing after a skip may
        // touch the connection, so the method returns before any table is created.
        DbTest::SetUp();
        if (IsSkipped())
            return;
        for (const char *t : {"T_EMP", "T_DISTDFE", "T_MANIFDEST"})
            db().command(EsquemaBase::Tabela(QString::fromLatin1(t))->criar(dialect()));
        // Company 1 is the one most tests query. Its CNPJ is stored with punctuation, so the code
        // under test has to work from the formatted value.
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, CNPJEMP, JURDIA, MULAPV, REPRESN) "
                     u"VALUES (1, 'LOJA', '11.444.777/0001-61', 0, 0, 'N')"_s);
        ambiente.preparar();
        // Set as soon as the environment is up, so that TearDown closes it even if a later step of
        // SetUp fails.
        m_preparado = true;
        ambiente.configurar(TpcnModeloDF::moNFe);
        auto r = ambiente.sefaz->roteiro();
        // Two documents a page keep the page count predictable: five documents make three pages,
        // ending at NSU 2, 4 and 5.
        r.documentosPorPagina = 2;
        ambiente.sefaz->setRoteiro(r);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped SetUp too, and in that case there is no
        // environment to close. The environment goes down before the database it was set up after.
        if (m_preparado)
            ambiente.encerrar();
        DbTest::TearDown();
    }

    // Puts `n` summaries of received NF-e in the company's distribution.
    void distribuir(int n)
    {
        // The counter runs on between calls, so keys do not repeat within a test: distribuir(5)
        // uses numbers 101 to 105, and a later distribuir(1) uses 106.
        for (int i = 0; i < n; ++i)
            ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s,
                                       vx::dfe::test::resNFe(chave(55, 100 + ++m_documentos)));
    }
    // The ultNSU of every distribution request the stand-in got.
    QStringList nsusPedidos() const
    {
        // Read from the envelope as it was sent, in order of arrival. A request answered with a
        // failure can be seen here too, which is how a retry from the same NSU is told from a
        // restart at 0.
        static const QRegularExpression ult(u"<ultNSU>([0-9]+)</ultNSU>"_s);
        QStringList out;
        for (const auto &p : ambiente.sefaz->pedidos())
            if (p.servico == u"NFeDistribuicaoDFe")
                out << ult.match(QString::fromUtf8(p.envelope)).captured(1);
        return out;
    }
    int consultas() const { return ambiente.sefaz->quantidade(u"NFeDistribuicaoDFe"_s); }
    int registrados() { return db().scalar(u"SELECT COUNT(*) FROM T_DISTDFE WHERE CDEMP = 1"_s).toInt(); }
    // The caller picks the session, which is how a test plays a second terminal. The component and
    // the clock are the same for both.
    TCursorDistribuicaoDFe cursor(Session &s) { return TCursorDistribuicaoDFe(s, *ambiente.nfe, relogio); }
    // An hour passes for the test clock and for the stand-in.
    void passarUmaHora()
    {
        relogio.agora = relogio.agora.addSecs(3601);
        ambiente.sefaz->esquecerConsultasDaDistribuicao();
    }

    vx::nfe::test::AmbienteDeServicos ambiente;
    RelogioDeTeste relogio;
    int m_documentos = 0;
    // Tells TearDown whether SetUp got as far as preparing the environment.
    bool m_preparado = false;
};

// An NSU is compared as text of 15 digits with zeros on the left: nsu(5) is 000000000000005.
QString nsu(int n) { return QString::number(n).rightJustified(15, u'0'); }

// Five documents read in two walks: one page on the first connection, then the rest on another
// that knows only what the database holds.
TEST_P(CursorDaDistribuicao, RetomaOndeParouEmOutraSessaoAteOFim)
{
    distribuir(5);
    // The second argument limits the walk to one page. NSU 1 and 2 are read and three documents
    // remain, so the result is LimiteDePaginas and no waiting time is set.
    const TResultadoDistribuicao primeira = cursor(db()).Consultar(1, 1);
    EXPECT_EQ(primeira.fim, Fim::LimiteDePaginas);
    EXPECT_EQ(primeira.ultNSU, nsu(2));
    EXPECT_EQ(primeira.documentos.size(), 2);
    EXPECT_FALSE(primeira.proximaConsulta.isValid());

    // Another terminal: another connection, the stored cursor.
    auto outra = openSession();
    const TResultadoDistribuicao resto = cursor(*outra).Consultar(1);
    EXPECT_EQ(resto.fim, Fim::Completa) << resto.Mensagem().toStdString();
    // NSU 3 and 4 on one page, 5 on the next. Reaching the highest NSU is what makes the walk
    // Completa.
    EXPECT_EQ(resto.paginas, 2);
    EXPECT_EQ(resto.ultNSU, nsu(5));
    ASSERT_EQ(resto.documentos.size(), 3);
    EXPECT_EQ(resto.documentos.first().NSU, nsu(3));
    EXPECT_EQ(resto.documentos.first().Schema, u"resNFe"_s);
    EXPECT_EQ(resto.documentos.first().Chave, chave(55, 103));
    // Each request asks from the last NSU of the page before it. A second 0 in this list would
    // mean that the other connection had started over.
    EXPECT_EQ(nsusPedidos(), QStringList({nsu(0), nsu(2), nsu(4)}));
    EXPECT_EQ(registrados(), 5);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(5));
    const QList<TDocumentoDistribuido> guardados = cursor(db()).Documentos(1);
    ASSERT_EQ(guardados.size(), 5);
    EXPECT_EQ(guardados[4].NSU, nsu(5));
    EXPECT_EQ(guardados[4].xNome, u"FORNECEDOR DE TESTE LTDA"_s);
    EXPECT_EQ(guardados[4].vNF, *Currency::parseInvariant(u"150.75"));
    EXPECT_TRUE(guardados[4].XML.contains(chave(55, 105)));

    // The end reached: an hour before the next query, on every connection.
    EXPECT_EQ(resto.proximaConsulta, relogio.agora.addSecs(3600));
    const TResultadoDistribuicao bloqueada = cursor(db()).Consultar(1);
    EXPECT_EQ(bloqueada.fim, Fim::Bloqueada);
    // Still the three requests of the two walks: the blocked query was answered from the stored
    // waiting time and sent nothing.
    EXPECT_EQ(consultas(), 3);
    // The test clock stands at 10:00, so an hour's wait ends at 11:00.
    EXPECT_TRUE(bloqueada.Mensagem().contains(u"a partir de 11/03/2025 11:00:00"_s)) << bloqueada.Mensagem().toStdString();
    EXPECT_TRUE(ambiente.semProblemas());
    EXPECT_EQ(ambiente.sefaz->consumosIndevidos(), 0);
}

// An HTTP failure between two pages must cost only the page that failed. What was stored before
// it, and the cursor, stay as they were.
TEST_P(CursorDaDistribuicao, FalhaNoMeioNaoVoltaAoZero)
{
    distribuir(4);
    EXPECT_EQ(cursor(db()).Consultar(1, 1).ultNSU, nsu(2));
    ambiente.sefaz->falharProxima(vx::test::SefazStandIn::Falha::Http500);
    EXPECT_THROW(cursor(db()).Consultar(1), vx::dfe::EVIVoDFeException);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(2));
    // Nothing came back: the company may ask again at once.
    EXPECT_FALSE(cursor(db()).ProximaConsulta(1).isValid());
    const TResultadoDistribuicao depois = cursor(db()).Consultar(1);
    EXPECT_EQ(depois.fim, Fim::Completa);
    EXPECT_EQ(nsusPedidos(), QStringList({nsu(0), nsu(2), nsu(2)}));
    EXPECT_EQ(registrados(), 4);
}

// A document that cannot be read stops the walk just before it. With NSU 4 corrupt, page one gives
// 1 and 2, page two gives only 3, and NSU 5 is not reached although it is good.
TEST_P(CursorDaDistribuicao, DocumentoCorrompidoDeixaOCursorAntesDele)
{
    distribuir(3);
    // distribuirBruto queues the content as given, where distribuir takes the XML of a document.
    ambiente.sefaz->distribuirBruto(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, u"H4sIAAAA-corrompido"_s);
    distribuir(1);
    const TResultadoDistribuicao r = cursor(db()).Consultar(1);
    EXPECT_EQ(r.fim, Fim::Interrompida);
    EXPECT_EQ(r.paginas, 2);
    EXPECT_EQ(r.ultNSU, nsu(3));
    // The reason names the NSU that stopped the walk, so that the document can be found.
    EXPECT_TRUE(r.xMotivo.contains(nsu(4))) << r.xMotivo.toStdString();
    EXPECT_EQ(registrados(), 3);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(3));
    // An interrupted walk did not reach the end, so it sets no waiting time and the next query may
    // go out at once.
    EXPECT_FALSE(cursor(db()).ProximaConsulta(1).isValid());
    // Asked again, it starts before the corrupt document, never from 0.
    EXPECT_EQ(cursor(db()).Consultar(1).ultNSU, nsu(3));
    EXPECT_EQ(nsusPedidos().last(), nsu(3));
    EXPECT_EQ(registrados(), 3);
}

// An empty distribution also counts as reaching the end. The wait it sets is stored for the
// company, so it holds for a connection opened later.
TEST_P(CursorDaDistribuicao, NadaNovoBloqueiaPorUmaHoraEmTodasAsConexoes)
{
    const TResultadoDistribuicao r = cursor(db()).Consultar(1);
    EXPECT_EQ(r.fim, Fim::SemDocumentos);
    EXPECT_EQ(r.proximaConsulta, relogio.agora.addSecs(3600));
    // One second short of the hour, to check the edge of the wait: both connections must still be
    // refused.
    relogio.agora = relogio.agora.addSecs(3599);
    auto outra = openSession();
    EXPECT_EQ(cursor(*outra).Consultar(1).fim, Fim::Bloqueada);
    EXPECT_EQ(cursor(db()).Consultar(1).fim, Fim::Bloqueada);
    EXPECT_EQ(consultas(), 1);
    passarUmaHora();
    distribuir(1);
    const TResultadoDistribuicao depois = cursor(*outra).Consultar(1);
    EXPECT_EQ(depois.fim, Fim::Completa);
    EXPECT_EQ(consultas(), 2);
    EXPECT_EQ(ambiente.sefaz->consumosIndevidos(), 0);
}

// Status 656 brings no documents but does set the hour's wait. The cursor stays at 0, so the two
// queued documents are still read once the hour is over.
TEST_P(CursorDaDistribuicao, ConsumoIndevidoBloqueiaPorUmaHora)
{
    distribuir(2);
    auto r = ambiente.sefaz->roteiro();
    r.cStatDistribuicao = 656;
    ambiente.sefaz->setRoteiro(r);
    const TResultadoDistribuicao consumo = cursor(db()).Consultar(1);
    EXPECT_EQ(consumo.fim, Fim::ConsumoIndevido);
    EXPECT_EQ(consumo.proximaConsulta, relogio.agora.addSecs(3600));
    EXPECT_TRUE(consumo.Mensagem().contains(u"consumo indevido (656)"_s)) << consumo.Mensagem().toStdString();
    auto outra = openSession();
    EXPECT_EQ(cursor(*outra).Consultar(1).fim, Fim::Bloqueada);
    EXPECT_EQ(consultas(), 1);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(0));
    passarUmaHora();
    EXPECT_EQ(cursor(db()).Consultar(1).fim, Fim::Completa);
    EXPECT_EQ(registrados(), 2);
}

// While one terminal's query is out, another's does not go.
TEST_P(CursorDaDistribuicao, ConsultaEmCursoSeguraOsOutrosTerminais)
{
    distribuir(1);
    auto outra = openSession();
    vx::nfe::TVIVoNFe &nfe = *ambiente.nfe;
    TResultadoDistribuicao doOutro;
    bool perguntou = false;
    // This handler takes the place of the transport, so it runs while the first query is on its
    // way. The second terminal asks from inside it and must already find the company blocked,
    // which means the first one's mark has to be visible to other connections before anything is
    // sent.
    nfe.OnTransmit = [&](const QString &dados, const QString &url, const QString &acao, const QString &mime,
                         QString &resposta, int &http, int &interno) {
        // The flag lets the second terminal ask only once. Without it, a second query that did go
        // out would enter this handler again and nest further.
        if (!perguntou) {
            perguntou = true;
            doOutro = cursor(*outra).Consultar(1);
        }
        // The handler has to do the real sending itself and fill in the answer and both codes, or
        // the first query would have no reply to read.
        resposta = nfe.SSL().Enviar(dados, url, acao, mime);
        http = 200;
        interno = 0;
    };
    EXPECT_EQ(cursor(db()).Consultar(1).fim, Fim::Completa);
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(doOutro.fim, Fim::Bloqueada);
    EXPECT_EQ(consultas(), 1);
    // The handler captures locals of this test by reference, while the component lives on in the
    // fixture until TearDown, so it must be removed before they go out of scope.
    nfe.OnTransmit = nullptr;
}

// A document that can be read but whose key is not a valid one becomes a warning naming its NSU.
// It is not stored, yet the cursor moves past it to 2, unlike an unreadable document, which stops
// the walk.
TEST_P(CursorDaDistribuicao, DocumentoHostilSoERelatado)
{
    distribuir(1);
    ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(u"../../x"_s));
    const TResultadoDistribuicao r = cursor(db()).Consultar(1);
    EXPECT_EQ(r.fim, Fim::Completa);
    EXPECT_EQ(r.ultNSU, nsu(2));
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].contains(nsu(2)));
    EXPECT_EQ(registrados(), 1);
}

// With the document table gone, storing the page fails after the answer has arrived. Neither the
// cursor nor a waiting time may remain from it, so the same page can be asked for again.
TEST_P(CursorDaDistribuicao, FalhaAoGravarNaoMoveOCursor)
{
    distribuir(2);
    db().command(u"DROP TABLE T_DISTDFE"_s);
    EXPECT_THROW(cursor(db()).Consultar(1), DbError);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(0));
    EXPECT_FALSE(cursor(db()).ProximaConsulta(1).isValid());
}

// The pending list comes from what the company kept: a note listed once
// with its full XML when the summary was followed by the document, a note
// already manifested left out, an event of another kind ignored.
TEST_P(CursorDaDistribuicao, PendentesVemDoQueFoiGuardado)
{
    using vx::dfe::test::procNFe;
    using vx::dfe::test::resEvento;
    using vx::dfe::test::resNFe;
    auto &sefaz = *ambiente.sefaz;
    // Six documents follow, NSU 1 to 6: the three summaries, a manifest event on b, a cancellation
    // on c, and last the full document of a.
    const QString a = chave(55, 201), b = chave(55, 202), c = chave(55, 203);
    sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, resNFe(a));
    sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, resNFe(b));
    sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, resNFe(c));
    sefaz.distribuir(kCnpjDestinatario, u"resEvento_v1.01.xsd"_s, resEvento(b, u"210210"_s));
    sefaz.distribuir(kCnpjDestinatario, u"resEvento_v1.01.xsd"_s, resEvento(c, u"110111"_s));
    sefaz.distribuir(kCnpjDestinatario, u"procNFe_v4.00.xsd"_s, procNFe(a));
    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    const TResultadoDistribuicao r = m.Consultar(1);
    ASSERT_EQ(r.fim, Fim::Completa) << r.Mensagem().toStdString();
    const QList<NotaRecebida> pendentes = m.Pendentes(1);
    QStringList chaves;
    for (const NotaRecebida &n : pendentes)
        chaves << n.Chave;
    EXPECT_EQ(chaves, QStringList({a, c})) << "b acknowledged; c only cancelled";
    ASSERT_FALSE(pendentes.isEmpty());
    EXPECT_EQ(pendentes[0].Schema, u"procNFe"_s);
    EXPECT_TRUE(pendentes[0].XmlDisponivel());
    EXPECT_TRUE(pendentes[0].XML.contains(a));
    // Only the summary of c was distributed, so there is no full XML to offer.
    EXPECT_FALSE(pendentes[1].XmlDisponivel());
    // Asked again within the hour, nothing goes out and the list stays.
    EXPECT_EQ(m.Consultar(1).fim, Fim::Bloqueada);
    EXPECT_EQ(m.Pendentes(1).size(), 2);
    EXPECT_EQ(ambiente.sefaz->consumosIndevidos(), 0);
}

// The manifest screens' consultation: page after page to the end, each
// answer logged, and the summary true to the stored cursor: the first walk
// starts at NSU 0, the next one an hour later where the first stopped.
TEST_P(CursorDaDistribuicao, ConsultaRegistraCadaPaginaEResumeAPartirDoCursor)
{
    distribuir(5);
    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    // Filled by Consultar with the starting NSU and one line of text for each page answered.
    TRegistroDaConsulta registro;
    const TResultadoDistribuicao r = m.Consultar(1, &registro);
    ASSERT_EQ(r.fim, Fim::Completa) << r.Mensagem().toStdString();
    EXPECT_EQ(r.paginas, 3);
    EXPECT_EQ(r.documentos.size(), 5);
    EXPECT_EQ(r.ultNSU, nsu(5));
    EXPECT_EQ(registro.nsuInicial, nsu(0));
    ASSERT_EQ(registro.paginas.size(), 3);
    // The groups are the page number, the ultNSU, the maxNSU and the number of documents. The
    // maxNSU stays at 5 on every page, while the ultNSU climbs through 2, 4 and 5.
    static const QRegularExpression linha(
        u"^Página (\\d): cStat 138 - .+ \\| ultNSU ([0-9]+) \\| maxNSU ([0-9]+) \\| docs (\\d)$"_s);
    const QStringList esperadas[] = {{u"1"_s, nsu(2), nsu(5), u"2"_s},
                                     {u"2"_s, nsu(4), nsu(5), u"2"_s},
                                     {u"3"_s, nsu(5), nsu(5), u"1"_s}};
    for (int i = 0; i < 3; ++i) {
        const auto c = linha.match(registro.paginas[i]);
        ASSERT_TRUE(c.hasMatch()) << registro.paginas[i].toStdString();
        // The parentheses around the list are needed: the preprocessor would otherwise take the
        // commas inside the braces as separating macro arguments.
        EXPECT_EQ((QStringList{c.captured(1), c.captured(2), c.captured(3), c.captured(4)}), esperadas[i])
            << registro.paginas[i].toStdString();
    }
    // The third argument is the count of pending notes that the summary prints. Five fixed lines,
    // the last one blank, come before the three page lines, which makes at least eight.
    const QStringList resumo = TManifestoDoDestinatario::ResumoDaConsulta(r, registro, 5).split(u'\n');
    ASSERT_GE(resumo.size(), 8) << resumo.join(u'\n').toStdString();
    EXPECT_EQ(resumo[0], u"Consulta completa da distribuição a partir do NSU 0."_s);
    EXPECT_EQ(resumo[1], r.Mensagem());
    EXPECT_EQ(resumo[2], u"A grade exibe apenas NF-e pendentes de manifestação."_s);
    EXPECT_EQ(resumo[3], u"Pendentes encontradas: 5"_s);
    EXPECT_EQ(resumo[4], QString());
    EXPECT_EQ(resumo.mid(5), registro.paginas);

    // Within the hour nothing goes out: no page, and the summary says why.
    TRegistroDaConsulta bloqueio;
    const TResultadoDistribuicao b = m.Consultar(1, &bloqueio);
    EXPECT_EQ(b.fim, Fim::Bloqueada);
    // The starting NSU is recorded even when the query is refused, and it is the stored cursor, 5,
    // left by the first walk.
    EXPECT_EQ(bloqueio.nsuInicial, nsu(5));
    EXPECT_TRUE(bloqueio.paginas.isEmpty());
    const QString textoDoBloqueio = TManifestoDoDestinatario::ResumoDaConsulta(b, bloqueio, 5);
    EXPECT_TRUE(textoDoBloqueio.startsWith(b.Mensagem())) << textoDoBloqueio.toStdString();
    EXPECT_FALSE(textoDoBloqueio.contains(u"Consulta completa"_s));

    // An hour later the walk resumes at NSU 5, not at 0.
    passarUmaHora();
    distribuir(1);
    TRegistroDaConsulta segunda;
    const TResultadoDistribuicao s = m.Consultar(1, &segunda);
    ASSERT_EQ(s.fim, Fim::Completa) << s.Mensagem().toStdString();
    EXPECT_EQ(segunda.nsuInicial, nsu(5));
    ASSERT_EQ(segunda.paginas.size(), 1);
    EXPECT_TRUE(segunda.paginas[0].startsWith(u"Página 1: cStat 138 - "_s)) << segunda.paginas[0].toStdString();
    EXPECT_TRUE(TManifestoDoDestinatario::ResumoDaConsulta(s, segunda, 6)
                    .startsWith(u"Consulta completa da distribuição a partir do NSU 5.\n"_s));
    // Four requests for three calls: three pages in the first walk, none while blocked, and one
    // from NSU 5 after the hour.
    EXPECT_EQ(nsusPedidos(), QStringList({nsu(0), nsu(2), nsu(4), nsu(5)}));
    EXPECT_EQ(ambiente.sefaz->consumosIndevidos(), 0);
}

// One batch per key: the refused one reported, the others registered and
// kept with their protocol; every event sent passed the stand-in's schema
// and signature checks.
TEST_P(CursorDaDistribuicao, ManifestoComUmaRecusaGuardaOsAceitos)
{
    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    const QString a = chave(55, 301), b = chave(55, 302), c = chave(55, 303);
    ASSERT_EQ(m.Manifestar(1, {b}, TipoDeManifesto::Ciencia, {}).at(0).cStat, 135);
    relogio.agora = relogio.agora.addSecs(60);
    const QList<ResultadoDoManifesto> r = m.Manifestar(1, {a, b, c}, TipoDeManifesto::Ciencia, {});
    // Results come back in the order of the keys given, so r[1] is the answer for b.
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].Aceito());
    EXPECT_EQ(r[1].cStat, 573) << "registered before";
    EXPECT_FALSE(r[1].Aceito());
    EXPECT_TRUE(r[2].Aceito());
    EXPECT_TRUE(r[1].Linha().startsWith(b + u" - 573 - "_s)) << r[1].Linha().toStdString();
    QStringList linhas;
    for (const ResultadoDoManifesto &x : r)
        linhas << x.Linha();
    EXPECT_EQ(TManifestoDoDestinatario::ResumoDoManifesto(TipoDeManifesto::Ciencia, r, linhas).split(u'\n'),
              (QStringList{u"Manifesto escolhido: Ciencia da operacao"_s, u"Notas processadas: 3"_s, QString()}
               << linhas
               << QStringList{QString(), u"Manifesto enviado: Ciencia da operacao"_s, u"Sucesso: 2 de 3"_s}));
    // One row for b from the first call, and one each for a and c from the second. The refused
    // repeat of b adds none.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_MANIFDEST WHERE CDEMP = 1"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT NPROT FROM T_MANIFDEST WHERE CHAVE = ?"_s, {a}).toString(), r[0].nProt);
    EXPECT_EQ(db().scalar(u"SELECT TPEVENTO FROM T_MANIFDEST WHERE CHAVE = ?"_s, {c}).toString(), u"210210"_s);
    EXPECT_TRUE(EhEventoDeManifesto(m.EventoRegistrado(1, a)));
    // Four batches, each with an id of its own.
    QStringList lotes;
    static const QRegularExpression idLote(u"<idLote>([0-9]+)</idLote>"_s);
    for (const auto &p : ambiente.sefaz->pedidos())
        if (p.servico == u"NFeRecepcaoEvento4") {
            EXPECT_EQ(p.lugar, u"AN"_s);
            lotes << idLote.match(QString::fromUtf8(p.mensagem)).captured(1);
        }
    EXPECT_EQ(lotes.size(), 4);
    // Removing duplicates must leave the count at four, which proves that no two batches shared an
    // id.
    lotes.removeDuplicates();
    EXPECT_EQ(lotes.size(), 4);
    EXPECT_TRUE(ambiente.semProblemas());

    // Operation not performed: the justification is checked before anything goes.
    const int antes = ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s);
    // A justification takes 15 to 255 characters. This one has 14 and the next has 256, one step
    // outside each end, and the request count below shows that neither was sent.
    EXPECT_THROW(m.Manifestar(1, {chave(55, 304)}, TipoDeManifesto::NaoRealizada, u"14 caracteres!"_s), vx::Error);
    EXPECT_THROW(m.Manifestar(1, {chave(55, 304)}, TipoDeManifesto::NaoRealizada, QString(256, u'x')), vx::Error);
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), antes);
    const QList<ResultadoDoManifesto> nr =
        m.Manifestar(1, {chave(55, 304)}, TipoDeManifesto::NaoRealizada, u"Mercadoria devolvida ao transportador"_s);
    EXPECT_TRUE(nr.at(0).Aceito());
    // Unlike NaoRealizada, this manifest goes through with an empty justification.
    EXPECT_TRUE(m.Manifestar(1, {chave(55, 305)}, TipoDeManifesto::Desconhecimento, {}).at(0).Aceito());
    EXPECT_TRUE(ambiente.semProblemas());

    // A dropped exchange ends the run; what was accepted before stays.
    ambiente.sefaz->falharProxima(vx::test::SefazStandIn::Falha::Http500);
    try {
        m.Manifestar(1, {chave(55, 306)}, TipoDeManifesto::Confirmacao, {});
        ADD_FAILURE() << "no failure";
    } catch (const ErroDoManifesto &e) {
        // ErroDoManifesto carries the keys accepted before the failure. The only key here is the
        // one that failed, so the list is empty.
        EXPECT_TRUE(e.JaAceitos().isEmpty());
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_MANIFDEST WHERE CHAVE = ?"_s, {chave(55, 306)}).toInt(), 0);
}

// The full XML is kept only after it passes the import checks, under the
// home, named by a key of 44 digits.
TEST_P(CursorDaDistribuicao, XmlCompletoSoEhGuardadoDepoisDeVerificado)
{
    QFile fonte(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    // Signed here with a test certificate. The trimming comes first because it changes the text,
    // and the saved file is later compared with this string byte for byte.
    const QString bom = vx::test::NFeProcAssinada(QString::fromUtf8(fonte.readAll()).trimmed(),
                                                  vx::test::TestIcpBrasil::instance().certificado({}));
    const QString k = u"35240511222333000181550010000123451123456786"_s;
    TConfiguracaoNotasFiscais config;
    config.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    // The signature is checked against the roots in this file, and the test certificate chains to
    // the test authority given here.
    config.ArquivoRaizesICPBrasil = vx::test::TestIcpBrasil::instance().caFile();
    // The CNPJ is passed with punctuation while the folder has digits only, so both ways of
    // writing it lead to the same place.
    const QString arquivo = TManifestoDoDestinatario::SalvarXml(u"11.444.777/0001-61"_s, k, bom, config);
    EXPECT_TRUE(arquivo.endsWith(u"/XML/ManifestoDestinatario/11444777000161/"_s + k + u"-procNFe.xml"_s))
        << arquivo.toStdString();
    EXPECT_TRUE(arquivo.startsWith(ambiente.home.path()));
    EXPECT_TRUE(QFile::exists(arquivo));
    {
        // The document as it came, in UTF-8 without a byte-order mark.
        QFile salvo(arquivo);
        ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
        EXPECT_EQ(salvo.readAll(), bom.toUtf8());
    }

    QString alterado = bom;
    // The value is changed after signing, so the content no longer matches the signature and the
    // import checks must refuse it.
    alterado.replace(u"<vUnTrib>20.5750000000</vUnTrib>"_s, u"<vUnTrib>2.5750000000</vUnTrib>"_s);
    EXPECT_THROW(TManifestoDoDestinatario::SalvarXml(u"11444777000161"_s, k, alterado, config), vx::Error);
    EXPECT_THROW(TManifestoDoDestinatario::SalvarXml(u"11444777000161"_s, chave(55, 9), bom, config), vx::Error)
        << "the XML of another key";
    // The key becomes part of the file name, so one that is not 44 digits must be refused before a
    // path is built from it.
    EXPECT_THROW(TManifestoDoDestinatario::SalvarXml(u"11444777000161"_s, u"../../../etc/passwd"_s, bom, config),
                 vx::Error);
    // Only the first, valid save left a file. The three refused calls wrote nothing to the folder.
    EXPECT_EQ(QDir(TManifestoDoDestinatario::PastaXml(u"11444777000161"_s)).entryList(QDir::Files).size(), 1);
}

// Every document form the distribution gives against the pending list:
// each of the four manifests, as an event summary and as a processed
// event, takes its note off the list; another event (a correction letter)
// and another document kind (a CT-e) do not touch it; each pending note
// shows its own issuer, value, emission and NSU.
TEST_P(CursorDaDistribuicao, PendentesPorCadaFormaDeEventoDaDistribuicao)
{
    using vx::dfe::test::procEventoNFe;
    using vx::dfe::test::resEvento;
    using vx::dfe::test::resNFe;
    auto &sefaz = *ambiente.sefaz;
    struct Manifesto
    {
        const char *codigo, *descricao;
    };
    const Manifesto manifestos[] = {{"210210", "Ciencia da Operacao"},
                                    {"210200", "Confirmacao da Operacao"},
                                    {"210220", "Desconhecimento da Operacao"},
                                    {"210240", "Operacao nao Realizada"}};
    QStringList manifestadas;
    int numero = 500;
    // A note, and the same note with its issuer, value and emission of its own.
    const auto nota = [&](const QString &k, const QString &xNome, const char *vNF, const char *dhEmi) {
        // resNFe builds every note with the same value and emission. Replacing those two texts
        // gives a note data of its own, so a mix-up between notes would show in the list.
        QByteArray doc = resNFe(k, xNome);
        doc.replace("<vNF>150.75</vNF>", QByteArray("<vNF>") + vNF + "</vNF>");
        doc.replace("<dhEmi>2025-03-10T08:00:00-03:00</dhEmi>", QByteArray("<dhEmi>") + dhEmi + "</dhEmi>");
        sefaz.distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, doc);
    };
    for (const Manifesto &m : manifestos) {
        // Two notes for each manifest, so that the event summary and the processed event are each
        // tested on a note of their own.
        const QString porResumo = chave(55, ++numero), porProcessado = chave(55, ++numero);
        nota(porResumo, u"EMITENTE "_s + QString::number(numero), "10.00", "2025-03-01T08:00:00-03:00");
        nota(porProcessado, u"EMITENTE "_s + QString::number(numero), "10.00", "2025-03-01T08:00:00-03:00");
        sefaz.distribuir(kCnpjDestinatario, u"resEvento_v1.01.xsd"_s,
                         resEvento(porResumo, QString::fromLatin1(m.codigo)));
        // The builder makes a cancellation event. The replacements below turn it into the manifest
        // wanted: its code, its description, no cancellation details, and a neutral registration
        // text.
        QByteArray proc = procEventoNFe(porProcessado, u"ID"_s + QString::fromLatin1(m.codigo) + porProcessado + u"01"_s);
        proc.replace("110111", m.codigo);
        proc.replace("<descEvento>Cancelamento</descEvento>",
                     QByteArray("<descEvento>") + m.descricao + "</descEvento>");
        proc.replace("<nProt>135250000000777</nProt><xJust>Venda desfeita a pedido do cliente</xJust>"
                     "<emit><CNPJ>" + vx::dfe::test::kCnpjEmitente.toLatin1() + "</CNPJ><IE>111111111111</IE><xNome>FORNECEDOR DE "
                     "TESTE LTDA</xNome></emit>",
                     "");
        proc.replace("Cancelamento registrado", "Evento registrado");
        sefaz.distribuir(kCnpjDestinatario, u"procEventoNFe_v1.00.xsd"_s, proc);
        manifestadas << porResumo << porProcessado;
    }
    // The loop queued four documents for each of four manifests, NSU 1 to 16. From here, comCarta
    // is 17, its correction letter 18, semEvento 19 and the CT-e 20.
    const QString comCarta = chave(55, 601), semEvento = chave(55, 602);
    nota(comCarta, u"DISTRIBUIDORA PAULISTA"_s, "1581.60", "2025-03-05T14:30:00-03:00");
    sefaz.distribuir(kCnpjDestinatario, u"resEvento_v1.01.xsd"_s, resEvento(comCarta, u"110110"_s));
    nota(semEvento, u"ATACADO MINEIRO"_s, "2345.67", "2025-03-07T09:15:00-03:00");
    // A CT-e: another kind of document, not a note of this list.
    const QString cte = chave(57, 603);
    sefaz.distribuir(kCnpjDestinatario, u"procCTe_v4.00.xsd"_s,
                     (u"<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte Id=\"CTe"_s +
                      cte + u"\" versao=\"4.00\"/></CTe><protCTe versao=\"4.00\"><infProt><chCTe>"_s + cte +
                      u"</chCTe><cStat>100</cStat></infProt></protCTe></cteProc>"_s)
                         .toUtf8());

    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    const TResultadoDistribuicao r = m.Consultar(1);
    ASSERT_EQ(r.fim, Fim::Completa) << r.Mensagem().toStdString();
    // Twenty documents at two a page make ten pages.
    EXPECT_GE(r.paginas, 10) << "two documents a page";
    QStringList pendentes;
    // Each note becomes one line of text, so a single comparison covers six fields. The emission
    // is converted to UTC-3 first, which keeps the expected time independent of the machine's time
    // zone.
    for (const NotaRecebida &n : m.Pendentes(1))
        pendentes << QStringList{n.Chave.right(6), n.Fornecedor, n.Valor.toString(2),
                                 n.Emissao.toOffsetFromUtc(-3 * 3600).toString(u"dd/MM/yyyy hh:mm"_s), n.NSU,
                                 n.Schema}
                         .join(u'|');
    ASSERT_EQ(pendentes.size(), 2) << pendentes.join(u'\n').toStdString();
    // NSU 17 is the note's own, not 18 from the correction letter that came after it.
    EXPECT_EQ(pendentes[0], comCarta.right(6) + u"|DISTRIBUIDORA PAULISTA|1.581,60|05/03/2025 14:30|"_s + nsu(17) +
                                u"|resNFe"_s);
    EXPECT_EQ(pendentes[1], semEvento.right(6) + u"|ATACADO MINEIRO|2.345,67|07/03/2025 09:15|"_s + nsu(19) +
                                u"|resNFe"_s);
    // A manifested note found among those received must carry the manifest as its event, not just
    // be absent from the pending list.
    for (const NotaRecebida &n : m.Recebidas(1))
        if (manifestadas.contains(n.Chave))
            EXPECT_TRUE(EhEventoDeManifesto(n.Evento)) << n.Chave.toStdString() << " " << n.Evento.toStdString();
    EXPECT_TRUE(ambiente.semProblemas());
}

// A company without its CNPJ, or one not in the company table, asks the
// distribution nothing, and the text says why.
TEST_P(CursorDaDistribuicao, SemCnpjOuSemEmpresaNaoConsulta)
{
    // Company 3 has only punctuation and spaces in its CNPJ. No digits are left once these are
    // removed, so it counts as having none, although the column is not empty.
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, CNPJEMP, JURDIA, MULAPV, REPRESN) VALUES (3, 'FILIAL', ' ./-  ', "
                 "0, 0, 'N')"_s);
    // A document is waiting, so the absence of requests at the end cannot be put down to there
    // being nothing to fetch.
    distribuir(1);
    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    const struct
    {
        int cdemp;
        const char *mensagem;
    } casos[] = {{3, "A empresa atual está sem CNPJ configurado."}, {9, "Empresa atual não está carregada."}};
    for (const auto &c : casos) {
        try {
            m.Consultar(c.cdemp);
            ADD_FAILURE() << c.cdemp << " consulted";
        } catch (const vx::Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_EQ(consultas(), 0);
}

// Each status an event answer may carry: 135, 136 and 155 are the
// authority's registration and keep the event with its protocol; any other
// is the key not manifested, with its status and reason in its line.
TEST_P(CursorDaDistribuicao, StatusDoEventoQueContaComoRegistro)
{
    TManifestoDoDestinatario m(db(), *ambiente.nfe, relogio);
    const struct
    {
        int cStat;
        bool aceito;
    } casos[] = {{135, true}, {136, true}, {155, true}, {573, false}, {596, false}};
    int numero = 700;
    for (const auto &c : casos) {
        auto roteiro = ambiente.sefaz->roteiro();
        // Scripts the status for the next event answer. Each case also uses a new key, so a
        // refusal comes from the script and not from a key registered by an earlier case.
        roteiro.eventos = {c.cStat};
        ambiente.sefaz->setRoteiro(roteiro);
        const QString k = chave(55, ++numero);
        const QList<ResultadoDoManifesto> r = m.Manifestar(1, {k}, TipoDeManifesto::Confirmacao, {});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].cStat, c.cStat);
        EXPECT_EQ(r[0].Aceito(), c.aceito) << c.cStat;
        EXPECT_TRUE(r[0].Linha().startsWith(k + u" - "_s + QString::number(c.cStat) + u" - "_s)) << r[0].Linha().toStdString();
        EXPECT_FALSE(r[0].xMotivo.trimmed().isEmpty()) << c.cStat;
        // The row is looked up by key and status together: an accepted event leaves exactly one
        // row with the status received, and a refused one leaves none.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_MANIFDEST WHERE CHAVE = ? AND CSTAT = ?"_s, {k, c.cStat}).toInt(),
                  c.aceito ? 1 : 0)
            << c.cStat;
        EXPECT_EQ(EhEventoDeManifesto(m.EventoRegistrado(1, k)), c.aceito) << c.cStat;
    }
}

// Runs the tests above on each engine of the suite. A TEST_P that is not instantiated does not
// run.
VX_DB_TEST_SUITE(CursorDaDistribuicao);

} // namespace
