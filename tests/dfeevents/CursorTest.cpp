#include "DistribuicaoDeTeste.h"
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/migration/EsquemaBase.h"
#include "fiscal/nfe/ws/CursorDistribuicaoDFe.h"
#include "tests/support/DbFixture.h"

#include <QRegularExpression>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::test::chave;
using vx::dfe::test::kCnpjDestinatario;
using Fim = TResultadoDistribuicao::Fim;

namespace {

// Stands still until a test changes agora, so the one-hour wait can be checked to the second
// without sleeping.
class RelogioDeTeste final : public Clock
{
public:
    QDateTime agora = QDateTime(QDate(2025, 3, 11), QTime(10, 0));
    QDateTime now() const override { return agora; }
};

// The company's walk through the distribution on both engines, against the
// stand-in, with a clock the tests move.
class CursorDaDistribuicao : public vx::test::DbTest
{
protected:
    // The base runs first and may skip the test, for instance when an engine is not available.
    // Nothing here may touch the database after a skip.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        for (const char *t : {"T_EMP", "T_DISTDFE"})
            db().command(EsquemaBase::Tabela(QString::fromLatin1(t))->criar(dialect()));
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, CNPJEMP, JURDIA, MULAPV, REPRESN) "
                     u"VALUES (1, 'LOJA', '11.444.777/0001-61', 0, 0, 'N')"_s);
        ambiente.preparar();
        // Set only once the environment has started, so that TearDown, which also runs after a
        // skip, does not end one that never began.
        m_preparado = true;
        ambiente.configurar(TpcnModeloDF::moNFe);
        auto r = ambiente.sefaz->roteiro();
        // Small pages make paging visible with few documents: five of them need three requests.
        r.documentosPorPagina = 2;
        ambiente.sefaz->setRoteiro(r);
    }
    void TearDown() override
    {
        if (m_preparado)
            ambiente.encerrar();
        DbTest::TearDown();
    }

    // Puts `n` summaries of received NF-e in the company's distribution.
    void distribuir(int n)
    {
        // The counter runs on between calls within a test, so each summary has its own access key.
        // The first one is number 101.
        for (int i = 0; i < n; ++i)
            ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s,
                                       vx::dfe::test::resNFe(chave(55, 100 + ++m_documentos)));
    }
    // The ultNSU of every distribution request the stand-in got.
    QStringList nsusPedidos() const
    {
        static const QRegularExpression ult(u"<ultNSU>([0-9]+)</ultNSU>"_s);
        QStringList out;
        for (const auto &p : ambiente.sefaz->pedidos())
            if (p.servico == u"NFeDistribuicaoDFe")
                out << ult.match(QString::fromUtf8(p.envelope)).captured(1);
        return out;
    }
    int consultas() const { return ambiente.sefaz->quantidade(u"NFeDistribuicaoDFe"_s); }
    int registrados() { return db().scalar(u"SELECT COUNT(*) FROM T_DISTDFE WHERE CDEMP = 1"_s).toInt(); }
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
    bool m_preparado = false;
};

// An NSU is compared as text of 15 digits with zeros in front: nsu(2) is 000000000000002.
QString nsu(int n) { return QString::number(n).rightJustified(15, u'0'); }

TEST_P(CursorDaDistribuicao, RetomaOndeParouEmOutraSessaoAteOFim)
{
    distribuir(5);
    // The second argument limits the call to one page. It brings NSU 1 and 2 and stops there with
    // three documents still waiting, which is why no waiting time is set.
    const TResultadoDistribuicao primeira = cursor(db()).Consultar(1, 1);
    EXPECT_EQ(primeira.fim, Fim::LimiteDePaginas);
    EXPECT_EQ(primeira.ultNSU, nsu(2));
    EXPECT_EQ(primeira.documentos.size(), 2);
    EXPECT_FALSE(primeira.proximaConsulta.isValid());

    // Another terminal: another connection, the stored cursor.
    auto outra = openSession();
    const TResultadoDistribuicao resto = cursor(*outra).Consultar(1);
    EXPECT_EQ(resto.fim, Fim::Completa) << resto.Mensagem().toStdString();
    EXPECT_EQ(resto.paginas, 2);
    EXPECT_EQ(resto.ultNSU, nsu(5));
    ASSERT_EQ(resto.documentos.size(), 3);
    EXPECT_EQ(resto.documentos.first().NSU, nsu(3));
    EXPECT_EQ(resto.documentos.first().Schema, u"resNFe"_s);
    EXPECT_EQ(resto.documentos.first().Chave, chave(55, 103));
    // The first call asked from 0. The second session went on from the stored 2, received 3 and 4,
    // asked from 4 and received 5.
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
    // Still the three requests from before: the blocked query was answered from the stored waiting
    // time.
    EXPECT_EQ(consultas(), 3);
    EXPECT_TRUE(bloqueada.Mensagem().contains(u"a partir de 11/03/2025 11:00:00"_s)) << bloqueada.Mensagem().toStdString();
    EXPECT_TRUE(ambiente.semProblemas());
    EXPECT_EQ(ambiente.sefaz->consumosIndevidos(), 0);
}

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
    // The failed request counts as the second one. The third repeats its NSU, so documents 3 and 4
    // are neither lost nor fetched from the start again.
    EXPECT_EQ(nsusPedidos(), QStringList({nsu(0), nsu(2), nsu(2)}));
    EXPECT_EQ(registrados(), 4);
}

TEST_P(CursorDaDistribuicao, DocumentoCorrompidoDeixaOCursorAntesDele)
{
    distribuir(3);
    // Takes NSU 4, the second place on the second page. Document 3, on the same page, is still
    // stored and the cursor stops right after it; the one distributed next is not reached.
    ambiente.sefaz->distribuirBruto(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, u"H4sIAAAA-corrompido"_s);
    distribuir(1);
    const TResultadoDistribuicao r = cursor(db()).Consultar(1);
    EXPECT_EQ(r.fim, Fim::Interrompida);
    EXPECT_EQ(r.paginas, 2);
    EXPECT_EQ(r.ultNSU, nsu(3));
    EXPECT_TRUE(r.xMotivo.contains(nsu(4))) << r.xMotivo.toStdString();
    EXPECT_EQ(registrados(), 3);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(3));
    // An interrupted walk has not reached the end, so no hour of waiting is imposed.
    EXPECT_FALSE(cursor(db()).ProximaConsulta(1).isValid());
    // Asked again, it starts before the corrupt document, never from 0.
    EXPECT_EQ(cursor(db()).Consultar(1).ultNSU, nsu(3));
    EXPECT_EQ(nsusPedidos().last(), nsu(3));
    EXPECT_EQ(registrados(), 3);
}

TEST_P(CursorDaDistribuicao, NadaNovoBloqueiaPorUmaHoraEmTodasAsConexoes)
{
    const TResultadoDistribuicao r = cursor(db()).Consultar(1);
    EXPECT_EQ(r.fim, Fim::SemDocumentos);
    EXPECT_EQ(r.proximaConsulta, relogio.agora.addSecs(3600));
    // One second short of the hour: both connections must still be held back.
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

TEST_P(CursorDaDistribuicao, ConsumoIndevidoBloqueiaPorUmaHora)
{
    // Documents are waiting, so the refusal cannot be mistaken for an empty distribution. They are
    // also what the last query must find from NSU 0 once the hour is over.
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
    // The hook runs while the first query is on its way, and from inside it the other session
    // asks. It then sends the original request itself and fills in the HTTP status and internal
    // error that the component expects.
    nfe.OnTransmit = [&](const QString &dados, const QString &url, const QString &acao, const QString &mime,
                         QString &resposta, int &http, int &interno) {
        if (!perguntou) {
            // Set before the nested query. If that one did go out, it would enter this hook again,
            // and the flag keeps it from asking a third time.
            perguntou = true;
            doOutro = cursor(*outra).Consultar(1);
        }
        resposta = nfe.SSL().Enviar(dados, url, acao, mime);
        http = 200;
        interno = 0;
    };
    EXPECT_EQ(cursor(db()).Consultar(1).fim, Fim::Completa);
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(doOutro.fim, Fim::Bloqueada);
    EXPECT_EQ(consultas(), 1);
    // The hook holds references to locals of this test, so it is removed before they go out of
    // scope.
    nfe.OnTransmit = nullptr;
}

TEST_P(CursorDaDistribuicao, DocumentoHostilSoERelatado)
{
    distribuir(1);
    // This summary can be read, but its key is not an access key. Unlike the corrupt document, it
    // does not stop the walk: it is left out of the table, named by its NSU in a warning, and the
    // cursor passes it.
    ambiente.sefaz->distribuir(kCnpjDestinatario, u"resNFe_v1.01.xsd"_s, vx::dfe::test::resNFe(u"../../x"_s));
    const TResultadoDistribuicao r = cursor(db()).Consultar(1);
    EXPECT_EQ(r.fim, Fim::Completa);
    EXPECT_EQ(r.ultNSU, nsu(2));
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].contains(nsu(2)));
    EXPECT_EQ(registrados(), 1);
}

TEST_P(CursorDaDistribuicao, FalhaAoGravarNaoMoveOCursor)
{
    distribuir(2);
    // Without the table, the answer arrives but cannot be saved. Had the cursor moved all the
    // same, the next query would start after two documents that were never stored.
    db().command(u"DROP TABLE T_DISTDFE"_s);
    EXPECT_THROW(cursor(db()).Consultar(1), DbError);
    EXPECT_EQ(cursor(db()).UltimoNSU(1), nsu(0));
    EXPECT_FALSE(cursor(db()).ProximaConsulta(1).isValid());
}

VX_DB_TEST_SUITE(CursorDaDistribuicao);

} // namespace
