// Remittance batches: a batch is whole or absent, its file appears only
// when it committed, numbers never repeat and a cancel frees its titles.

#include "boleto/engine/Boleto.h"
#include "boleto/issue/GeracaoDaRemessa.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/support/RelogiosDeTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The written file takes the first free name it is given and never
// replaces one: a file named so by another station meanwhile sends it to the
// next name, and with none free it stays where it was written.
TEST(NomeDaRemessa, TakesTheNextFreeNameAndNeverReplacesAFile)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // True only when the whole text went out, so a short write fails the ASSERT at the call and
    // not some later comparison.
    const auto escrever = [&](const QString &nome, const QByteArray &texto) {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
    };
    // A missing file reads as empty, the same as an empty one. The texts compared are not empty,
    // so a file that is gone still fails its check.
    const auto ler = [&](const QString &nome) {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    struct Caso
    {
        const char *nome;
        QStringList ocupados; // names other stations took
        QString esperado;     // the name taken; empty: none free
    };
    const Caso casos[] = {
        {"free name", {}, u"CB3012A.REM"_s},
        {"first taken", {u"CB3012A.REM"_s}, u"CB3012B.REM"_s},
        {"three taken", {u"CB3012A.REM"_s, u"CB3012B.REM"_s, u"CB3012C.REM"_s}, u"CB3012D.REM"_s},
        {"none free",
         {u"CB3012A.REM"_s, u"CB3012B.REM"_s, u"CB3012C.REM"_s, u"CB3012D.REM"_s, u"CB3012E.REM"_s, u"CB3012F.REM"_s},
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty folder. removeRecursively takes the folder itself too, so
        // mkpath has to make it again before anything is written.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        for (const QString &ocupado : c.ocupados)
            ASSERT_TRUE(escrever(ocupado, "de outra estação"));
        ASSERT_TRUE(escrever(u".remessa-1"_s, "nossa remessa"));
        // The names handed out after CB3012A.REM, in order. With A, B and C taken the function
        // asks three times and lands on D. With all six taken it may ask five times and no more: a
        // sixth request would take from an empty list.
        QStringList proximos{u"CB3012B.REM"_s, u"CB3012C.REM"_s, u"CB3012D.REM"_s, u"CB3012E.REM"_s, u"CB3012F.REM"_s};
        QString erro;
        const QString nome = boleto::NomearArquivoEscrito(pasta.filePath(u".remessa-1"_s), pasta.filePath(u"CB3012A.REM"_s),
                                                          [&] { return pasta.filePath(proximos.takeFirst()); }, erro);
        // The other stations' files must still hold their own text. This is what tells a skipped
        // name from a replaced file, since the returned name alone would not show it.
        for (const QString &ocupado : c.ocupados)
            EXPECT_EQ(ler(ocupado), QByteArray("de outra estação")) << qPrintable(ocupado);
        // With no name free the caller gets an empty name and a reason, and the written remittance
        // is still there under its first name, so its contents are not lost.
        if (c.esperado.isEmpty()) {
            EXPECT_TRUE(nome.isEmpty());
            EXPECT_FALSE(erro.isEmpty());
            EXPECT_EQ(ler(u".remessa-1"_s), QByteArray("nossa remessa"));
        } else {
            EXPECT_EQ(nome, pasta.filePath(c.esperado));
            EXPECT_EQ(ler(c.esperado), QByteArray("nossa remessa"));
            // The file was moved and not copied: nothing may stay under the name it was written
            // with.
            EXPECT_FALSE(QFile::exists(pasta.filePath(u".remessa-1"_s)));
        }
    }
}

// Fixture of the batch tests: three titles that have their own numbers and bank 237 with its
// remittance counter at 7. Expected numbers follow from that 7: the first batch of a test is 8,
// the next one 9.
class RemessaDoLoteTest : public EmissaoTest
{
protected:
    void SetUp() override
    {
        EmissaoTest::SetUp();
        // GTEST_SKIP and a fatal failure in the base SetUp only return from that function, so the
        // derived one has to stop by itself before it uses db().
        if (IsSkipped() || HasFatalFailure())
            return;
        // Title 1 gets 00000000041, title 2 00000000042 and title 3 00000000043, padded to 11
        // digits. EachFailurePointStoresNothingAndLeavesNoFile writes title 2's number back
        // literally, so the two places must agree.
        for (int i = 1; i <= 3; ++i)
            db().command(u"UPDATE T_REC SET NOSSONUM = ? WHERE AUTOCOD = ?"_s,
                         {QString::number(40 + i).rightJustified(11, u'0'), i});
    }

    // Builds the request as a station would hold it. It reads through db(), so it must be called
    // on the test's own thread, and the moment of the call decides which numbers it carries.
    boleto::PedidoDeRemessa pedido(const QString &portador, QList<int> autocods = {1, 2, 3})
    {
        boleto::PedidoDeRemessa p;
        p.portador = portador;
        p.cnpjLoja = u"11.222.333/0001-81"_s;
        p.ini = QDate(2026, 5, 1);
        p.fin = QDate(2026, 5, 31);
        p.processamento = QDate(2026, 5, 4);
        p.diasProtesto = 5;
        p.usuario = u"ANA"_s;
        p.empresa = 1;
        p.multa = Currency::fromInt(2);
        for (int a : autocods) {
            boleto::LinhaDaRemessa l;
            l.autocod = a;
            // The number is taken as it stands now. A later UPDATE of T_REC does not reach a
            // request already built, which the failure tests rely on.
            l.nossonum = texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {a});
            p.linhas << l;
        }
        return p;
    }

    // The barcodes of the batch's titles, for the checker beside the file.
    void deixarCodigos(const QString &nome, boleto::Boleto &b)
    {
        for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
            const boleto::Titulo &t = b.titulo(i);
            const QString codigo = b.banco().MontarCodigoBarras(t);
            // The typed line is derived from the barcode, so both describe the same title. The
            // suffix counts from 1 while titulo() counts from 0, and the amount goes as whole
            // cents: 100.00 becomes "10000".
            deixarCodigoDeBarras(nome + u'_' + QString::number(i + 1), codigo, b.banco().MontarLinhaDigitavel(codigo, t),
                                 t.Vencimento(), QString::number(t.ValorDocumento().toDouble() * 100, 'f', 0));
        }
    }

    QStringList arquivosDeRemessa() const
    {
        // Hidden files are listed too, so a working file left under a dot name counts as a
        // leftover. A folder that does not exist gives an empty list, which is why a batch that
        // failed before making it passes as well.
        return QDir(VendrixHome::file(u"BOLETO/REMESSA"_s)).entryList(QDir::Files | QDir::Hidden);
    }

    // What "nothing stored" means here: no batch row, the counter still at 7, no title marked or
    // tied to a batch, and no file. Call it after removing anything a test itself put in the
    // remittance folder.
    void nadaGravado()
    {
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_RECLOT"_s), 0);
        EXPECT_EQ(contar(u"SELECT REMESSA FROM T_BCO WHERE CDBAN = '237'"_s), 7);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE EMTBOR = 'S' OR CODLOTE <> 0"_s), 0);
        EXPECT_EQ(arquivosDeRemessa(), QStringList());
    }

    RelogioFixo relogio{QDateTime(QDate(2026, 5, 4), QTime(10, 30))};
};

TEST_P(RemessaDoLoteTest, BatchMarksCounterAndFileGoTogether)
{
    boleto::Boleto b(relogio);
    const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, pedido(u"237 - BRADESCO"_s), relogio);
    EXPECT_EQ(r.numero, 8);
    EXPECT_EQ(r.quantidade, 3);
    // The three titles are worth 100, 200 and 300, the same amounts passed in cents to
    // deixarRemessa below.
    EXPECT_EQ(r.valor, Currency::fromInt(600));
    EXPECT_EQ(contar(u"SELECT REMESSA FROM T_BCO WHERE CDBAN = '237'"_s), 8);
    // The bank's row keeps two values: REMESSA, the number the bank sees, and LOTE, which must
    // match the key of the T_RECLOT row and of the titles.
    EXPECT_EQ(contar(u"SELECT LOTE FROM T_BCO WHERE CDBAN = '237'"_s), r.lote);
    EXPECT_EQ(texto(u"SELECT CODUSU || '/' || CAST(QTDTIT AS VARCHAR(10)) || '/' || CAST(CDBAN AS VARCHAR(10)) "
                    "FROM T_RECLOT WHERE CODLOTE = ?"_s,
                    {r.lote}),
              u"ANA/3/237"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE EMTBOR = 'S' AND CODLOTE = ?"_s, {r.lote}), 3);
    EXPECT_EQ(boleto::MensagemDeSucesso(r.numero), u"Remessa 00000008 gerada com sucesso!"_s);
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.arquivo.toStdString();
    const QByteArray conteudo = f.readAll();
    // Compares the whole folder and not just the file's existence, so a working file left beside
    // the final one fails here.
    EXPECT_EQ(arquivosDeRemessa(), QStringList{QFileInfo(r.arquivo).fileName()});
    EXPECT_TRUE(conteudo.startsWith("01REMESSA01")) << conteudo.left(40).toStdString();
    // The engine is part of the name, so the SQLite and PostgreSQL runs do not overwrite each
    // other's output.
    const QString nome = u"lote_bradesco_400_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s);
    deixarRemessa(nome, conteudo, b, {u"10000"_s, u"20000"_s, u"30000"_s});
    deixarCodigos(nome, b);
}

// The batch's file and one the component writes by itself hold the same
// payers' names, tax ids and amounts: both are its owner's alone.
TEST_P(RemessaDoLoteTest, BothWritersGiveTheFileOneOwnerOnlyMode)
{
    boleto::Boleto b(relogio);
    const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, pedido(u"237 - BRADESCO"_s), relogio);
    // The component still holds the titles the batch loaded into it, so it can write a second file
    // from them. A name of its own keeps the two files apart for the count at the end.
    b.NomeArqRemessa = u"CB040599.REM"_s;
    const QString doComponente = b.GerarRemessa(99);
    // permissions() also reports what the user running the test may do, which varies with who that
    // is. The mask keeps just the owner, group and other bits, so the comparison is about the
    // file's mode.
    const auto modo = [](const QString &arquivo) {
        return QFileInfo(arquivo).permissions()
               & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                  | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    };
    EXPECT_EQ(modo(r.arquivo), QFile::ReadOwner | QFile::WriteOwner) << r.arquivo.toStdString();
    EXPECT_EQ(modo(doComponente), QFile::ReadOwner | QFile::WriteOwner) << doComponente.toStdString();
    EXPECT_EQ(arquivosDeRemessa().size(), 2);
}

// A title marked for protest is protested after the days the remittance is
// given; 0 days asks the bank for no protest at all.
TEST_P(RemessaDoLoteTest, ProtestFollowsTheDaysGivenAndZeroDaysIsNone)
{
    const struct
    {
        int dias;
        bool protesta;
    } casos[] = {{5, true}, {0, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        // Undoes the marks of the previous round. Without it title 1 would already be in a batch
        // and the second case would be refused before reaching the protest days.
        db().command(u"UPDATE T_REC SET EMTBOR = 'N', CODLOTE = 0"_s);
        boleto::PedidoDeRemessa p = pedido(u"237 - BRADESCO"_s, {1});
        p.diasProtesto = c.dias;
        p.linhas[0].protestosn = u"S"_s;
        boleto::Boleto b(relogio);
        boleto::GerarRemessa(db(), b, p, relogio);
        ASSERT_EQ(b.quantidadeDeTitulos(), 1);
        const boleto::Titulo &t = b.titulo(0);
        EXPECT_EQ(t.DiasDeProtesto(), c.protesta ? c.dias : 0);
        // With 5 days there must be a valid date after the due date. With 0 days an invalid date
        // passes, and so does one not later than the due date, since neither asks for a protest.
        EXPECT_EQ(t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento(), c.protesta);
    }
}

// The shop's and the payers' names and cities go out folded to plain ASCII
// capitals, as the banks' layouts take them.
TEST_P(RemessaDoLoteTest, AccentedNamesAndCitiesGoOutAsPlainAscii)
{
    db().command(u"UPDATE T_EMP SET CIDEMP = 'SÃO PAULO', DEEMP = 'PADARIA CONCEIÇÃO LTDA'"_s);
    db().command(u"UPDATE T_CLI SET DECLI = 'João da Conceição', ENDCOB = 'RUA A', BAICOB = 'SÉ', "
                 "CIDCOB = 'São José', CIDCLI = 'São José'"_s);
    const struct
    {
        const char *portador;
        // " SE " is looked for with its spaces because the folded district is so short that it
        // could match inside a longer word.
        std::vector<const char *> textos; // what the layout carries of them, folded
    } casos[] = {
        {"237 - BRADESCO", {"PADARIA CONCEICAO LTDA", "JOAO DA CONCEICAO", " SE "}},
        {"104 - CAIXA", {"PADARIA CONCEICAO LTDA", "JOAO DA CONCEICAO", "SAO JOSE"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.portador);
        db().command(u"UPDATE T_REC SET EMTBOR = 'N', CODLOTE = 0"_s);
        boleto::Boleto b(relogio);
        const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, pedido(QString::fromLatin1(c.portador), {1}), relogio);
        QFile f(r.arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.arquivo.toStdString();
        const QByteArray conteudo = f.readAll();
        // An accented letter has a byte of 0x80 or more both in Latin-1 and in UTF-8, so this
        // catches one left in any field, not just the names searched below. The cast matters:
        // where char is signed such a byte is negative and would pass the comparison.
        for (qsizetype i = 0; i < conteudo.size(); ++i)
            ASSERT_LT(static_cast<unsigned char>(conteudo.at(i)), 0x80) << "byte " << i << " of " << conteudo.toStdString();
        // The 400 layouts also take capitals only; a 240 one keeps the case typed.
        for (const char *t : c.textos)
            EXPECT_TRUE(QString::fromLatin1(conteudo).contains(QLatin1String(t), Qt::CaseInsensitive))
                << t << " in " << conteudo.toStdString();
    }
}

TEST_P(RemessaDoLoteTest, CaixaWalletRGReachesTheBank)
{
    db().command(u"UPDATE T_REC SET CODPOR = 104 WHERE AUTOCOD IN (1, 2)"_s);
    boleto::Boleto b(relogio);
    const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, pedido(u"104 - CAIXA"_s, {1, 2}), relogio);
    // The counter belongs to the bank: 104 begins at 1 although 237 already stands at 7.
    EXPECT_EQ(r.numero, 1);
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_EQ(conteudo.split('\n').first().size(), 241); // 240 and the CR
    const QString nome = u"lote_caixa_rg_240_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s);
    deixarRemessa(nome, conteudo, b, {u"10000"_s, u"20000"_s});
    deixarCodigos(nome, b);
}

// One way to make a batch fail. `preparar` breaks a single thing in the database or the folder,
// and the loop below must be able to put it back, or the next point would fail for the wrong
// reason.
struct PontoDeFalha
{
    const char *nome;
    std::function<void(EmissaoTest &, Session &)> preparar;
    const char *mensagem; // a part of the message
};

TEST_P(RemessaDoLoteTest, EachFailurePointStoresNothingAndLeavesNoFile)
{
    const PontoDeFalha pontos[] = {
        {"bank rule: own number longer than the bank takes",
         [](EmissaoTest &, Session &s) { s.command(u"UPDATE T_REC SET NOSSONUM = '123456789012345' WHERE AUTOCOD = 2"_s); },
         "Tamanho Máximo do Nosso Número"},
        {"database: title settled by another station",
         [](EmissaoTest &, Session &s) { s.command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 3"_s); },
         "outra estação"},
        {"customer document of four digits",
         [](EmissaoTest &, Session &s) { s.command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '1234' WHERE CDCLI = 10"_s); },
         "Erro com CPF/CNPJ Cliente"},
        // A folder where no file can be made, whoever runs the test (the
        // owner's permissions do not hold the administrator back).
        {"read-only folder",
         [](EmissaoTest &, Session &) {
             QDir().mkpath(VendrixHome::file(u"BOLETO"_s));
             // QFile::link does not replace an existing name, so the real folder has to go before
             // the link can take its place.
             QDir(VendrixHome::file(u"BOLETO/REMESSA"_s)).removeRecursively();
             QFile::link(u"/proc"_s, VendrixHome::file(u"BOLETO/REMESSA"_s));
         },
         "Não foi possível gravar"},
    };
    for (const PontoDeFalha &p : pontos) {
        SCOPED_TRACE(p.nome);
        Transaction tx(db());
        // Read before anything is broken, like a list already on a station's screen. In the first
        // case the request still carries the 11-digit number, so the failure has to come from the
        // 15-digit one in the table.
        const auto pedidoAntes = pedido(u"237 - BRADESCO"_s);
        p.preparar(*this, db());
        // Committed before the batch starts, so what the failing batch rolls back is its own work
        // and not the preparation.
        tx.commit();
        boleto::Boleto b(relogio);
        try {
            boleto::GerarRemessa(db(), b, pedidoAntes, relogio);
            ADD_FAILURE() << "no failure";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(p.mensagem))) << e.message().toStdString();
        }
        // Must come before nadaGravado(): through the link the listing would show the contents of
        // /proc as remittance files. remove() takes the link and not what it points to.
        if (QFileInfo(VendrixHome::file(u"BOLETO/REMESSA"_s)).isSymLink())
            QFile::remove(VendrixHome::file(u"BOLETO/REMESSA"_s));
        nadaGravado();
        // All three database changes are put back whichever point ran, so a new point that alters
        // something else needs its own restoring line here.
        db().command(u"UPDATE T_REC SET STATIT = 'A', NOSSONUM = '00000000042' WHERE AUTOCOD = 2"_s);
        db().command(u"UPDATE T_REC SET STATIT = 'A' WHERE AUTOCOD = 3"_s);
        db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '123.456.789-09' WHERE CDCLI = 10"_s);
    }
}

TEST_P(RemessaDoLoteTest, UnmarkedOrUnnumberedRowsAreNotSent)
{
    auto p = pedido(u"237 - BRADESCO"_s, {1, 2, 3, 4});
    p.linhas[1].marcada = false; // title 2 unmarked; title 4 has no own number
    boleto::Boleto b(relogio);
    const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, p, relogio);
    // Of titles 1 to 4, 2 is unmarked and 4 has no number, which leaves 1 and 3. Such rows are
    // passed over and do not fail the batch.
    EXPECT_EQ(r.quantidade, 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE CODLOTE = ?"_s, {r.lote}), 2);
    // COALESCE makes a null mark and an empty one look alike: either shows that the title was not
    // touched.
    EXPECT_EQ(texto(u"SELECT COALESCE(EMTBOR, '') FROM T_REC WHERE AUTOCOD = 2"_s), QString());
}

TEST_P(RemessaDoLoteTest, SentTitlesGoAgainOnlyWithJaGerados)
{
    boleto::Boleto b(relogio);
    boleto::GerarRemessa(db(), b, pedido(u"237 - BRADESCO"_s, {1}), relogio);
    // Title 1 is already marked as sent, so the same request is refused as a whole, and the row
    // count after it shows that the refusal stored no batch.
    EXPECT_THROW(boleto::GerarRemessa(db(), b, pedido(u"237 - BRADESCO"_s, {1}), relogio), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_RECLOT"_s), 1);
    auto p = pedido(u"237 - BRADESCO"_s, {1});
    p.jaGerados = true;
    const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, p, relogio);
    // The first batch took 8 and the refused one used up no number, so this one is 9 and not 10.
    EXPECT_EQ(r.numero, 9);
    // The title now points to the newer batch. The earlier T_RECLOT row no longer has it.
    EXPECT_EQ(contar(u"SELECT CODLOTE FROM T_REC WHERE AUTOCOD = 1"_s), r.lote);
}

TEST_P(RemessaDoLoteTest, CancelFreesTheTitlesOnce)
{
    boleto::Boleto b(relogio);
    const boleto::RemessaGerada r = boleto::GerarRemessa(db(), b, pedido(u"237 - BRADESCO"_s), relogio);
    boleto::CancelarLote(db(), r.lote, relogio);
    // A cancelled batch keeps its row and is marked 'C'. The titles go back to 'N' and 0, the
    // state the other tests restore by hand before sending again.
    EXPECT_EQ(texto(u"SELECT STATUS FROM T_RECLOT WHERE CODLOTE = ?"_s, {r.lote}), u"C"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE EMTBOR = 'N' AND CODLOTE = 0"_s), 3);
    EXPECT_THROW(boleto::CancelarLote(db(), r.lote, relogio), Error);
    // Freed titles go in a new batch.
    const boleto::RemessaGerada outra = boleto::GerarRemessa(db(), b, pedido(u"237 - BRADESCO"_s), relogio);
    // The cancelled batch's 8 is not given out again, since the bank may already have seen a file
    // with that number.
    EXPECT_EQ(outra.numero, 9);
}

TEST_P(RemessaDoLoteTest, TwoStationsGetDistinctNumbersAndFiles)
{
    if (!isPostgres())
        GTEST_SKIP() << "concurrent writers need PostgreSQL";
    boleto::RemessaGerada a, c;
    std::string erroA, erroC;
    // The requests are read here: a connection belongs to its thread.
    const boleto::PedidoDeRemessa pa = pedido(u"237 - BRADESCO"_s, {1}), pc = pedido(u"237 - BRADESCO"_s, {2, 3});
    // Each station has its own session and component. The exception is turned into text because
    // one that left the thread's function would end the whole test program.
    auto estacao = [&](const boleto::PedidoDeRemessa &p, boleto::RemessaGerada &out, std::string &erro) {
        try {
            auto s = openSession();
            boleto::Boleto b(relogio);
            out = boleto::GerarRemessa(*s, b, p, relogio);
        } catch (const std::exception &e) {
            erro = e.what();
        }
    };
    // std::thread copies its arguments. The reference wrappers make each thread write into its own
    // result and error out here, which may be read only after both joins.
    std::thread t1(estacao, std::cref(pa), std::ref(a), std::ref(erroA));
    std::thread t2(estacao, std::cref(pc), std::ref(c), std::ref(erroC));
    t1.join();
    t2.join();
    EXPECT_EQ(erroA, "");
    EXPECT_EQ(erroC, "");
    EXPECT_NE(a.numero, c.numero);
    EXPECT_NE(a.lote, c.lote);
    EXPECT_NE(a.arquivo, c.arquivo);
    // 7 plus two batches: neither station's increment was lost under the other's.
    EXPECT_EQ(contar(u"SELECT REMESSA FROM T_BCO WHERE CDBAN = '237'"_s), 9);
}

INSTANTIATE_TEST_SUITE_P(Engines, RemessaDoLoteTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
