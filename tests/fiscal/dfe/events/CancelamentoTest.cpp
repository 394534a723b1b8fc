// Cancelling an issued note: the authority's answer decides, and the
// database follows it whole or not at all.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/util/Error.h"
#include "fiscal/nfe/component/CancelamentoDaNota.h"

#include <QDir>
#include <optional>
#include <QFile>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::test::chave;

namespace {

class CancelamentoTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        k = chave(55, 501);
        Session &s = db();
        s.command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                  "(40, 1, 501, '1', '55', 900, ?, '135250000000001', 'A')"_s,
                  {k});
        s.command(u"INSERT INTO T_ITSVEN (REGISTRO, QTDESOL_IV, QTDEATE_IV) VALUES (1, 10, 10), (2, 5, 2)"_s);
        s.command(u"INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, REGITSVEN, QTDE) VALUES (1, 40, 1, 1, 4), (2, 40, 1, 2, 3)"_s);
        s.command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NUMNF, EMPNF, MODNF, SERIENF, STATIT) VALUES "
                  "(1, 1, '501', 1, '55', '1', 'A'), (2, 1, '501', 1, '55', '1', 'Q'), (3, 1, '502', 1, '55', '1', 'A')"_s);
    }
    QString texto(const QString &sql) { return db().scalar(sql).toString(); }
    double numero(const QString &sql) { return db().scalar(sql).toDouble(); }
    // The note's state in the database, as one text.
    QString estado()
    {
        return texto(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 40"_s) + u'|' +
               QString::number(numero(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 1"_s)) + u'|' +
               QString::number(numero(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 2"_s)) + u'|' +
               texto(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 1"_s) + texto(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 2"_s) +
               texto(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 3"_s);
    }
    QString pasta() const { return ambiente.home.path() + u"/NFe"_s; }

    QString k;
    const QString motivo = u"VENDA DESFEITA A PEDIDO DO CLIENTE POR DESISTENCIA DA COMPRA NO MESMO DIA DA EMISSAO"_s;
};

TEST_P(CancelamentoTest, RespostasDaAutoridadeComoTabela)
{
    using Falha = vx::test::SefazStandIn::Falha;
    struct Caso
    {
        const char *nome;
        int cStat;                        // 0: the exchange fails
        std::optional<Falha> falha;
        bool titulos;                     // CANCELARNF or an administrator
        const char *depois;               // estado() afterwards
    };
    const Caso casos[] = {
        {"135 com títulos", 135, {}, true, "C|6|0|CQA"},
        {"155 fora do prazo, sem direito aos títulos", 155, {}, false, "C|6|0|AQA"},
        {"573 duplicidade", 573, {}, true, "A|10|2|AQA"},
        {"HTTP 500", 0, Falha::Http500, true, "A|10|2|AQA"},
        {"conexão caída depois do envio", 0, Falha::QuedaDepoisDeAtender, true, "A|10|2|AQA"},
    };
    int numero = 510;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A key of its own each time: the stand-in refuses a second cancellation of one key.
        k = chave(55, ++numero);
        db().command(u"UPDATE T_NFS SET ST = 'A', MOTIVOCANC = NULL, IDNOTA = ? WHERE AUTOCOD = 40"_s, {k});
        db().command(u"UPDATE T_ITSVEN SET QTDEATE_IV = CASE REGISTRO WHEN 1 THEN 10 ELSE 2 END"_s);
        db().command(u"UPDATE T_REC SET STATIT = CASE AUTOCOD WHEN 2 THEN 'Q' ELSE 'A' END"_s);
        QDir(pasta()).removeRecursively();
        auto r = ambiente.sefaz->roteiro();
        r.eventos = {c.cStat == 0 ? 135 : c.cStat};
        ambiente.sefaz->setRoteiro(r);
        if (c.falha)
            ambiente.sefaz->falharProxima(*c.falha);
        const auto nota = NotaPelaChave(db(), k);
        ASSERT_TRUE(nota.has_value());
        EXPECT_EQ(nota->autocod, 40);
        try {
            const RespostaDoCancelamento resp = EnviarCancelamento(*ambiente.nfe, *nota, motivo, pasta());
            GravarCancelamento(db(), *nota, motivo, u"CAIXA1"_s, c.titulos, QDate(2025, 3, 11));
            EXPECT_TRUE(c.cStat == 135 || c.cStat == 155) << "accepted " << resp.cStat;
            EXPECT_EQ(resp.cStat, c.cStat);
            EXPECT_EQ(resp.arquivoResposta, pasta() + u"/Cancelados/ret-"_s + k + u"-canc.xml"_s);
            QFile f(resp.arquivoResposta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().contains("retEnvEvento"));
            EXPECT_TRUE(QFile::exists(resp.arquivoEvento));
            EXPECT_EQ(texto(u"SELECT MOTIVOCANC FROM T_NFS WHERE AUTOCOD = 40"_s), motivo.left(60));
            EXPECT_EQ(texto(u"SELECT USUCANC FROM T_NFS WHERE AUTOCOD = 40"_s), u"CAIXA1"_s);
        } catch (const vx::Error &e) {
            EXPECT_TRUE(c.cStat == 573 || c.cStat == 0) << e.message().toStdString();
            if (c.cStat == 573) {
                EXPECT_TRUE(e.message().startsWith(
                    u"Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo: 573\r\n"_s))
                    << e.message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(pasta() + u"/Cancelados/ret-"_s + k + u"-canc.xml"_s));
        }
        EXPECT_EQ(estado(), QString::fromUtf8(c.depois));
    }
    EXPECT_TRUE(ambiente.semProblemas());
}

TEST_P(CancelamentoTest, JustificativaEChavesVerificadasAntesDeEnviar)
{
    struct Caso
    {
        QString chave, protocolo, justificativa, campo;
    };
    const QString p = u"135250000000001"_s;
    const Caso casos[] = {
        {k.left(43), p, motivo, u"chave"_s},
        {k, u" "_s, motivo, u"protocolo"_s},
        {k, p, QString(14, u'x'), u"justificativa"_s},
        {k, p, QString(15, u'x'), {}},
        {k, p, QString(255, u'x'), {}},
        {k, p, QString(256, u'x'), u"justificativa"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.justificativa.size());
        const auto falha = VerificarCancelamento(c.chave, c.protocolo, c.justificativa);
        EXPECT_EQ(falha ? falha->campo : QString(), c.campo);
    }
    NotaParaCancelar n;
    n.chave = k;
    n.protocolo = p;
    EXPECT_THROW(EnviarCancelamento(*ambiente.nfe, n, QString(14, u'x'), pasta()), vx::Error);
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);
}

TEST_P(CancelamentoTest, FalhaNoBancoNaoMudaNada)
{
    const QString antes = estado();
    vx::test::injectFailure(db(), u"T_REC"_s, u"UPDATE"_s);
    const auto nota = NotaPelaChave(db(), k);
    ASSERT_TRUE(nota.has_value());
    EXPECT_THROW(GravarCancelamento(db(), *nota, motivo, u"CAIXA1"_s, true, QDate(2025, 3, 11)), std::exception);
    vx::test::removeInjectedFailure(db(), u"T_REC"_s);
    EXPECT_EQ(estado(), antes);
    // A note the database does not hold changes nothing.
    NotaParaCancelar fora;
    fora.chave = chave(55, 777);
    GravarCancelamento(db(), fora, motivo, u"CAIXA1"_s, true, QDate(2025, 3, 11));
    EXPECT_EQ(estado(), antes);
}

VX_DB_TEST_SUITE(CancelamentoTest);

} // namespace
