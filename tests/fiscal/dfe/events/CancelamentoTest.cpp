// Cancelling an issued note: the authority's answer decides, and the
// database follows it whole or not at all.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ValoresSql.h"
#include "core/util/Error.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/component/CancelamentoDaNota.h"

#include <QDir>
#include <optional>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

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
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        k = chave(55, 501);
        Session &s = db();
        s.command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                  "(40, 1, 501, '1', '55', 900, ?, '135250000000001', 'A')"_s,
                  {k});
        // The delivered quantities, 10 and 2, are what a cancellation takes back. The note's items
        // below carry 4 and 3, so the second item asks for more than was delivered.
        s.command(u"INSERT INTO T_ITSVEN (REGISTRO, QTDESOL_IV, QTDEATE_IV) VALUES (1, 10, 10), (2, 5, 2)"_s);
        s.command(u"INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, REGITSVEN, QTDE) VALUES (1, 40, 1, 1, 4), (2, 40, 1, 2, 3)"_s);
        // Title 1 is the note's and open, title 2 is the note's but not open, and title 3 is open
        // but belongs to number 502. Only the first may change.
        s.command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NUMNF, EMPNF, MODNF, SERIENF, STATIT) VALUES "
                  "(1, 1, '501', 1, '55', '1', 'A'), (2, 1, '501', 1, '55', '1', 'Q'), (3, 1, '502', 1, '55', '1', 'A')"_s);
    }
    QString texto(const QString &sql) { return db().scalar(sql).toString(); }
    double numero(const QString &sql) { return db().scalar(sql).toDouble(); }
    // The note's state in the database, as one text.
    QString estado()
    {
        // The seeded state reads "A|10|2|AQA": the note's status, the two delivered quantities,
        // then the status of titles 1, 2 and 3 run together. One string lets a single comparison
        // catch a partial change.
        return texto(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 40"_s) + u'|' +
               QString::number(numero(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 1"_s)) + u'|' +
               QString::number(numero(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 2"_s)) + u'|' +
               texto(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 1"_s) + texto(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 2"_s) +
               texto(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = 3"_s);
    }
    QString pasta() const { return ambiente.home.path() + u"/NFe"_s; }

    QString k;
    // 84 characters, so it passes the 15 to 255 check on sending and is still long enough to show
    // the cut to 60 in the invoice row, which falls right after "COMPRA".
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
    // An accepted cancellation leaves 10 - 4 = 6 for the first item and 0 for the second, where 2
    // - 3 would be negative and is held at zero. Without the right to titles the first title stays
    // A, while the note and quantities still change.
    const Caso casos[] = {
        {"135 com títulos", 135, {}, true, "C|6|0|CQA"},
        {"155 fora do prazo, sem direito aos títulos", 155, {}, false, "C|6|0|AQA"},
        {"573 duplicidade", 573, {}, true, "A|10|2|AQA"},
        {"HTTP 500", 0, Falha::Http500, true, "A|10|2|AQA"},
        {"conexão caída depois do envio", 0, Falha::QuedaDepoisDeAtender, true, "A|10|2|AQA"},
    };
    // Incremented before use, so the cases take numbers 511 to 515, clear of the 501 from SetUp.
    // The local name hides the fixture's numero() inside this test.
    int numero = 510;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A key of its own each time: the stand-in refuses a second cancellation of one key.
        k = chave(55, ++numero);
        // All cases share one database, so each starts by undoing the one before. NUMNF stays 501
        // while the key changes, which keeps the seeded titles matching the note. Clearing
        // MOTIVOCANC keeps an earlier case's reason from satisfying the check below.
        db().command(u"UPDATE T_NFS SET ST = 'A', MOTIVOCANC = NULL, IDNOTA = ? WHERE AUTOCOD = 40"_s, {k});
        db().command(u"UPDATE T_ITSVEN SET QTDEATE_IV = CASE REGISTRO WHEN 1 THEN 10 ELSE 2 END"_s);
        db().command(u"UPDATE T_REC SET STATIT = CASE AUTOCOD WHEN 2 THEN 'Q' ELSE 'A' END"_s);
        // Files left by an earlier case must not count for this one.
        QDir(pasta()).removeRecursively();
        auto r = ambiente.sefaz->roteiro();
        // A transport case still scripts 135, so its error can come only from the broken exchange
        // and not from a refusal.
        r.eventos = {c.cStat == 0 ? 135 : c.cStat};
        ambiente.sefaz->setRoteiro(r);
        if (c.falha)
            ambiente.sefaz->falharProxima(*c.falha);
        const auto nota = NotaPelaChave(db(), k);
        ASSERT_TRUE(nota.has_value());
        EXPECT_EQ(nota->autocod, 40);
        try {
            // When this throws, the recording on the next line is skipped; that is the whole link
            // between the authority's answer and the database.
            const RespostaDoCancelamento resp = EnviarCancelamento(*ambiente.nfe, *nota, motivo, pasta());
            GravarCancelamento(db(), *nota, motivo, u"CAIXA1"_s, c.titulos, QDate(2025, 3, 11));
            // Reached only if both calls returned, so a 573 or a failed exchange that got this far
            // is reported here.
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
            // The other side of the same rule: an accepted code that ends in an error fails here.
            // Only 573 has a fixed text to compare, since a failed exchange has no code from the
            // authority.
            EXPECT_TRUE(c.cStat == 573 || c.cStat == 0) << e.message().toStdString();
            if (c.cStat == 573) {
                EXPECT_TRUE(e.message().startsWith(
                    u"Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo: 573\r\n"_s))
                    << e.message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(pasta() + u"/Cancelados/ret-"_s + k + u"-canc.xml"_s));
        }
        // Checked after both outcomes, so an error that left half a change behind is caught too.
        EXPECT_EQ(estado(), QString::fromUtf8(c.depois));
    }
    EXPECT_TRUE(ambiente.semProblemas());
}

// Only the note's own open titles are cancelled: the same number of another
// company, model or series, or a title not open, stays as it was; the
// cancelled one carries the note's number in its note, the day and the user.
TEST_P(CancelamentoTest, TitulosDaNotaPorEmpresaModeloESerie)
{
    // Title 1 from SetUp matches the note as well; left in place, it would be cancelled and spoil
    // the count of zero at the end.
    db().command(u"DELETE FROM T_REC"_s);
    struct Titulo
    {
        int autocod, empnf;
        const char *numnf, *modnf, *serienf, *statit;
        bool cancela;
        const char *regra;
    };
    // Rows 13 to 19 each differ from row 11 in one value, so a condition dropped from the update
    // shows up as one named row. CODEMP is 1 in all of them, so row 13 proves that the company is
    // matched by EMPNF.
    const Titulo titulos[] = {
        {11, 1, "501", "55", "1", "A", true, "the note's open title"},
        {12, 1, "501", "55", "1", "A", true, "its second instalment"},
        {13, 2, "501", "55", "1", "A", false, "another company's note of that number"},
        {14, 1, "501", "65", "1", "A", false, "an NFC-e of that number"},
        {15, 1, "501", "55", "2", "A", false, "another series"},
        {16, 1, "502", "55", "1", "A", false, "another number"},
        {17, 1, "501", "55", "1", "Q", false, "settled"},
        {18, 1, "501", "55", "1", "C", false, "cancelled before"},
        {19, 1, "501", "55", "1", "D", false, "a returned cheque's"},
    };
    // 'ANTES' and 'OUTRO' are markers: a row that must stay untouched has to show them still.
    for (const Titulo &t : titulos)
        db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NUMNF, EMPNF, MODNF, SERIENF, STATIT, OBSTIT, USUSTA) "
                     "VALUES (?, 1, ?, ?, ?, ?, ?, 'ANTES', 'OUTRO')"_s,
                     {t.autocod, QString::fromLatin1(t.numnf), t.empnf, QString::fromLatin1(t.modnf),
                      QString::fromLatin1(t.serienf), QString::fromLatin1(t.statit)});
    const auto nota = NotaPelaChave(db(), k);
    ASSERT_TRUE(nota.has_value());
    // The blanks around the reason test the order of trimming and cutting: cut first, the 60
    // characters would include the two leading blanks and lose the end of "COMPRA". No request is
    // sent, as recording works from the note alone.
    GravarCancelamento(db(), *nota, u"  "_s + motivo + u"  "_s, u"CAIXA7"_s, true, QDate(2025, 3, 11));
    for (const Titulo &t : titulos) {
        SCOPED_TRACE(t.regra);
        QSqlQuery q = db().exec(u"SELECT STATIT, OBSTIT, DTSTA, USUSTA FROM T_REC WHERE AUTOCOD = ?"_s, {t.autocod});
        ASSERT_TRUE(q.next());
        if (t.cancela) {
            EXPECT_EQ(q.value(0).toString(), u"C"_s);
            // The two spaces before "da nota" are part of the expected text.
            EXPECT_EQ(q.value(1).toString(), u"Titulo cancelado pelo cancelamento  da nota '501'"_s);
            EXPECT_EQ(vx::sql::lerMomento(q.value(2)), QDateTime(QDate(2025, 3, 11), QTime(0, 0)));
            EXPECT_EQ(q.value(3).toString(), u"CAIXA7"_s);
        } else {
            EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(t.statit));
            EXPECT_EQ(q.value(1).toString(), u"ANTES"_s);
            EXPECT_EQ(q.value(3).toString(), u"OUTRO"_s);
        }
    }
    QSqlQuery n = db().exec(u"SELECT ST, MOTIVOCANC, USUCANC, DTCANC FROM T_NFS WHERE AUTOCOD = 40"_s);
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toString(), u"C"_s);
    EXPECT_EQ(n.value(1).toString(), motivo.left(60)) << "the trimmed reason, cut to 60";
    EXPECT_EQ(n.value(2).toString(), u"CAIXA7"_s);
    EXPECT_EQ(vx::sql::lerMomento(n.value(3)), QDateTime(QDate(2025, 3, 11), QTime(0, 0))) << "the day, no time";

    // Without the right to cancel titles none changes, the note still does.
    db().command(u"UPDATE T_NFS SET ST = 'A' WHERE AUTOCOD = 40"_s);
    // Only 11 and 12 were changed by the first recording, so only they need to be reopened.
    db().command(u"UPDATE T_REC SET STATIT = 'A', OBSTIT = 'ANTES' WHERE AUTOCOD IN (11, 12)"_s);
    GravarCancelamento(db(), *nota, motivo, u"CAIXA7"_s, false, QDate(2025, 3, 12));
    // Title 18 was cancelled from the start and is left out of the count.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C' AND AUTOCOD <> 18"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 40"_s).toString(), u"C"_s);
}

// The event as the authority receives it: the key's issuer and state, the
// protocol typed, the reason whole (only the invoice row cuts it to 60);
// 136 (registered, not linked to the note) cancels nothing.
TEST_P(CancelamentoTest, EventoComoChegaAAutoridade)
{
    const QString longo = motivo + u" E MAIS UM POUCO DE TEXTO"_s;
    ASSERT_GT(longo.size(), 60);
    // A note of Santa Catarina: its organ is the key's state, not the shop's (São Paulo).
    ambiente.servirTambem({u"NFe_SC_H"_s});
    k = vx::dfe::GerarChaveAcesso(42, QDate(2025, 3, 10), vx::dfe::test::kCnpjEmitente, 1, 501, 1, 12345678, 55);
    db().command(u"UPDATE T_NFS SET IDNOTA = ? WHERE AUTOCOD = 40"_s, {k});
    auto nota = NotaPelaChave(db(), k);
    ASSERT_TRUE(nota.has_value());
    // Set on the structure only, not in the database, with blanks at both ends: the event must
    // carry this value, trimmed, and not the protocol stored in the row.
    nota->protocolo = u" 135250000000777 "_s;
    const RespostaDoCancelamento r = EnviarCancelamento(*ambiente.nfe, *nota, longo, pasta());
    EXPECT_EQ(r.cStat, 135);
    const auto pedidos = ambiente.sefaz->pedidos();
    ASSERT_FALSE(pedidos.isEmpty());
    const QByteArray m = pedidos.last().mensagem;
    const auto elemento = [&m](const QString &nome) { return vx::dfe::test::elemento(m, nome); };
    EXPECT_EQ(elemento(u"chNFe"_s), k);
    // In a key the first two digits are the state, the next four the year and month, and the
    // following fourteen the issuer. This one starts with 422503, so the issuer begins at index 6.
    EXPECT_EQ(elemento(u"CNPJ"_s), k.mid(6, 14));
    EXPECT_EQ(elemento(u"cOrgao"_s), u"42"_s);
    EXPECT_EQ(elemento(u"tpEvento"_s), u"110111"_s);
    EXPECT_EQ(elemento(u"nSeqEvento"_s), u"1"_s);
    EXPECT_EQ(elemento(u"descEvento"_s), u"Cancelamento"_s);
    EXPECT_EQ(elemento(u"nProt"_s), u"135250000000777"_s);
    EXPECT_EQ(elemento(u"xJust"_s), longo) << "sent whole";
    EXPECT_EQ(elemento(u"idLote"_s), u"1"_s);

    // Back to a key of state 35, which is the organ the error text below has to name. It is also a
    // fresh key, since the first event was registered.
    k = chave(55, 530);
    db().command(u"UPDATE T_NFS SET IDNOTA = ? WHERE AUTOCOD = 40"_s, {k});
    auto roteiro = ambiente.sefaz->roteiro();
    roteiro.eventos = {136};
    ambiente.sefaz->setRoteiro(roteiro);
    nota = NotaPelaChave(db(), k);
    ASSERT_TRUE(nota.has_value());
    try {
        EnviarCancelamento(*ambiente.nfe, *nota, motivo, pasta());
        ADD_FAILURE() << "136 taken as a cancellation";
    } catch (const vx::Error &e) {
        // The anchors make the pattern cover the whole message. The dot option lets the reason
        // span line breaks, and \S demands that the reason is not empty.
        EXPECT_TRUE(QRegularExpression(u"\\AOcorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo: "
                                       "136\r\nOrgao: 35\r\nMotivo: \\S.*\\z"_s,
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(e.message())
                        .hasMatch())
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(pasta() + u"/Cancelados/ret-"_s + k + u"-canc.xml"_s));
    EXPECT_TRUE(ambiente.semProblemas());
}

// The answer that cannot be kept is an error like the authority's own: the
// database does not change.
TEST_P(CancelamentoTest, RespostaQueNaoSeGuardaNaoMudaOBanco)
{
    QDir().mkpath(pasta());
    // A plain file holding the folder's name makes it impossible to create the folder, whatever
    // rights the user running the test has.
    QFile bloqueio(pasta() + u"/Cancelados"_s);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly)) << "a file where the folder goes";
    bloqueio.close();
    const QString antes = estado();
    const auto nota = NotaPelaChave(db(), k);
    ASSERT_TRUE(nota.has_value());
    try {
        EnviarCancelamento(*ambiente.nfe, *nota, motivo, pasta());
        ADD_FAILURE() << "an answer not kept taken as done";
    } catch (const vx::Error &e) {
        EXPECT_TRUE(e.message().contains(u"Não foi possível gravar o arquivo"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(estado(), antes);
}

TEST_P(CancelamentoTest, JustificativaEChavesVerificadasAntesDeEnviar)
{
    struct Caso
    {
        QString chave, protocolo, justificativa, campo;
    };
    const QString p = u"135250000000001"_s;
    // The limits are tested on both sides: 14 and 256 characters are refused, 15 and 255 pass. A
    // key one digit short of 44 and a protocol of one blank are refused as well. An empty campo
    // means that no field is at fault.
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
    // The count of zero shows that the exception came from the check itself, before any request
    // went out.
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);
}

TEST_P(CancelamentoTest, FalhaNoBancoNaoMudaNada)
{
    const QString antes = estado();
    // The title update is made to fail, so titles must be requested (true) below for the failure
    // to be met. The unchanged estado() then shows that the note and quantities do not survive on
    // their own.
    vx::test::injectFailure(db(), u"T_REC"_s, u"UPDATE"_s);
    const auto nota = NotaPelaChave(db(), k);
    ASSERT_TRUE(nota.has_value());
    EXPECT_THROW(GravarCancelamento(db(), *nota, motivo, u"CAIXA1"_s, true, QDate(2025, 3, 11)), std::exception);
    // Removed before the second recording, so that its lack of effect comes from the unknown key
    // and not from this failure.
    vx::test::removeInjectedFailure(db(), u"T_REC"_s);
    EXPECT_EQ(estado(), antes);
    // A note the database does not hold changes nothing.
    NotaParaCancelar fora;
    fora.chave = chave(55, 777);
    // No exception is expected: a key without a row is passed over quietly, even with titles
    // requested.
    GravarCancelamento(db(), fora, motivo, u"CAIXA1"_s, true, QDate(2025, 3, 11));
    EXPECT_EQ(estado(), antes);
}

VX_DB_TEST_SUITE(CancelamentoTest);

} // namespace
