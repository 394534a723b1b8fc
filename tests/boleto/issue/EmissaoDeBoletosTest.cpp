// The issuing run: the titles of each opening, the bank entries, list
// edits, the messages, the own numbers of a run and its one PDF.

#include "boleto/engine/Boleto.h"
#include "boleto/issue/EmissaoDeBoletos.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using boleto::AberturaDosBoletos;
using boleto::LinhaDoBoleto;

// Bradesco's own-number digit, written here from the bank's rule: wallet
// and number, modulus 11 with weights 2 to 7 from the right; remainder 1
// gives "P", 0 gives "0".
QString digitoBradesco(const QString &carteira, const QString &nosso)
{
    // Wallet 09 and number 0000042 give the base 0900000000042. Its sum is 2*2 + 4*3 + 9*7 = 79,
    // the remainder by 11 is 2 and the digit is 9. The padding matters because it fixes which
    // weight the wallet digits meet.
    const QString base = carteira.rightJustified(2, u'0') + nosso.rightJustified(11, u'0');
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto == 1 ? u"P"_s : resto == 0 ? u"0"_s : QString::number(11 - resto);
}

// The modulo-10 digit, weights 2 and 1 from the right, a product over 9
// counted by its digits, written here from the rule.
QString modulo10(const QString &base)
{
    // With agency 1234, wallet 110 and own number 1 padded to ten digits, the products add up to
    // 19 and the digit is 1. A product such as 7 * 2 = 14 would count as 1 + 4 = 5.
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        const int p = base[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        // Swaps the weight between 2 and 1, since 3 - 2 = 1 and 3 - 1 = 2.
        peso = 3 - peso;
    }
    // The outer modulo turns the 10 that comes from a sum ending in 0 into the digit 0.
    return QString::number((10 - soma % 10) % 10);
}

// Runs on the seeded rows of the base fixture. The tests read the lines with daVenda(), change
// rows behind them where the case needs it, and then hand the lines to the code under test. The
// fixed date and time make due amounts and file names predictable.
class EmissaoDeBoletosTest : public EmissaoTest
{
protected:
    // Relies on the seeded company 1, because the result of Find is dereferenced directly.
    TT_EMP empresa()
    {
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(db()));
        return *dao.Find(1);
    }
    // Reads the database again on each call, so changes made to T_REC beforehand show in the
    // lines. With the seed untouched it gives the five titles of sale 55.
    QList<LinhaDoBoleto> daVenda()
    {
        AberturaDosBoletos a;
        a.tipo = u"P"_s;
        a.codtit = 55;
        a.empven = 1;
        a.empcli = 1;
        a.cdcli = 10;
        return boleto::TitulosParaBoletos(db(), a, 1, hoje);
    }
    QDate hoje{2026, 6, 10};
    // The milliseconds are part of the expected PDF name, so changing this value means changing
    // the names checked below.
    QDateTime agora{QDate(2026, 6, 10), QTime(14, 22, 33, 123)};
};

// The seeded counter is at 41, so the first number drawn is 42. Three of the four titles need a
// number, and the one that already has its own must neither draw from the counter nor leave a gap
// in the sequence.
TEST_P(EmissaoDeBoletosTest, RunNumbersFromTheCounterWithTheBankDigitAndMakesOnePdf)
{
    // By the bank's rule the digit for wallet 09 and 0001234 would be 6 (sum 93, remainder 5). The
    // stored 7 therefore shows, if it survives the run, that the digit was kept and not calculated
    // again.
    db().command(u"UPDATE T_REC SET NOSSONUM = '0001234', DIGITONUM = '7', EMTBOR = 'S' WHERE AUTOCOD = 2"_s);
    // Moves title 5 to another sale, which leaves titles 1 to 4 in the list.
    db().command(u"UPDATE T_REC SET NRVEN = 99 WHERE AUTOCOD = 5"_s);
    const QList<LinhaDoBoleto> linhas = daVenda();
    ASSERT_EQ(linhas.size(), 4);
    boleto::Boleto b;
    const boleto::ResultadoDaEmissao r = boleto::PrepararBoletos(db(), b, u"237"_s, empresa(), linhas, agora);
    QStringList numeros;
    for (const auto &e : r.emitidos)
        numeros << e.nossoNumero;
    // The numbers come in the order of the lines, with the kept one in second place.
    EXPECT_EQ(numeros, (QStringList{u"0000042"_s, u"0001234"_s, u"0000043"_s, u"0000044"_s}));
    // 41 plus the three numbers drawn; title 2 took none.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 44);
    // The expected digits for 42, 43 and 44 are 9, 7 and 5. They are worked out from the stored
    // number, which ties the two columns of a row together.
    for (int autocod : {1, 3, 4}) {
        const QString nosso = texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
        EXPECT_EQ(texto(u"SELECT DIGITONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), digitoBradesco(u"09"_s, nosso))
            << autocod;
    }
    // A title sent already keeps its number, digit and sent flag.
    EXPECT_EQ(texto(u"SELECT NOSSONUM || DIGITONUM || EMTBOR FROM T_REC WHERE AUTOCOD = 2"_s), u"00012347S"_s);
    ASSERT_EQ(b.quantidadeDeTitulos(), 4);
    // The document number joins NRTIT 1000 and SEQTIT 1 with a hyphen.
    EXPECT_EQ(b.titulo(0).NumeroDocumento, u"1000-1"_s);

    const QString pdf = boleto::GerarPdfDosBoletos(b, agora);
    // The name is built from the time passed in: 14:22:33.123 becomes 142233123.
    EXPECT_EQ(QFileInfo(pdf).fileName(), u"boleto_20260610_142233123.pdf"_s);
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), VendrixHome::file(u"BOLETO/PDF"_s));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The engine is part of the artifact's name so that the SQLite and PostgreSQL runs do not
    // overwrite each other's file.
    writeArtifact(u"boleto"_s, u"emissao/boleto_da_venda_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s) + u".pdf"_s, bytes);
    QProcess p;
    // The hyphen sends the text to standard output. The pdftotext program must be installed, since
    // the wait below also fails when the process could not start.
    p.start(u"pdftotext"_s, {pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(30000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    // From here on this local string hides the fixture's texto() method, so queries through that
    // method have to come before it.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u"MARIA SOUZA"_s)) << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains(u"237-2"_s)) << texto.left(400).toStdString();
}

// A PDF that cannot be written is told, not handed on as a file.
TEST_P(EmissaoDeBoletosTest, PdfThatCannotBeWrittenIsTold)
{
    boleto::Boleto b;
    // One title is enough, as the failure under test comes later, when the file is written.
    boleto::PrepararBoletos(db(), b, u"237"_s, empresa(), daVenda().mid(0, 1), agora);
    ASSERT_EQ(b.quantidadeDeTitulos(), 1);
    // The PDF folder's place is taken by a file.
    QDir(VendrixHome::file(u"BOLETO/PDF"_s)).removeRecursively();
    // Opening a file for writing does not create missing folders, so the parent has to exist
    // before the blocking file can be made.
    QDir().mkpath(VendrixHome::file(u"BOLETO"_s));
    QFile ocupa(VendrixHome::file(u"BOLETO/PDF"_s));
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    // The file stays empty. Its presence alone keeps a folder of the same name from being created.
    ocupa.close();
    // The writer names the file it could not write.
    const QString m = MensagemDoErro([&] { boleto::GerarPdfDosBoletos(b, agora); });
    EXPECT_TRUE(m.startsWith(u"Erro ao gravar o arquivo"_s)) << m.toStdString();
    EXPECT_TRUE(m.contains(u"BOLETO/PDF/boleto_20260610_142233123.pdf"_s)) << m.toStdString();
    // Frees the path so that it can be a folder again.
    QFile::remove(VendrixHome::file(u"BOLETO/PDF"_s));
}

// The digit a receivable keeps is the one its boleto prints and its file
// sends, for the banks whose printed digit is not their check rule's.
TEST_P(EmissaoDeBoletosTest, StoredDigitIsThePrintedOne)
{
    struct Caso
    {
        const char *cdban, *tipocob, *carteira;
        // Receives the own number as stored in T_REC and gives the digit expected beside it,
        // worked out without calling the bank classes.
        std::function<QString(const QString &nosso)> esperado;
    };
    const Caso casos[] = {
        // Fibra: modulo 10 over agency, the boleto's wallet and the own number.
        {"224", "cobBancoFibra", "110", [](const QString &n) { return modulo10(u"1234110"_s + n.rightJustified(10, u'0')); }},
        // Inter, wallet 112: the last digit of the eleven-digit own number.
        {"077", "cobBancoInter", "112", [](const QString &n) { return n.right(1); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cdban);
        // Makes sure that the row inserted next is the one account with this bank code.
        db().command(u"DELETE FROM T_BCO WHERE CDBAN = ?"_s, {QString::fromLatin1(c.cdban)});
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, CEDENTE, DIGCEDENTE, AGENCIA, "
                     "DIGAGENCIA, CONTA, DIGCONTA, CONTRATO, TIPOCOB, LAYOUT, NRBOLETO, REMESSA, LOTE, CNPJConta) VALUES "
                     "(?, 'BANCO', 'S', 'S', ?, '1234567', '8', '1234', '5', '1234567', '8', '4567890', ?, 'CNAB 400', "
                     "0, 0, 0, '11222333000181')"_s,
                     {QString::fromLatin1(c.cdban), QString::fromLatin1(c.carteira), QString::fromLatin1(c.tipocob)});
        // A title that has an own number keeps it, so without this the second bank would find the
        // numbers and digits of the first.
        db().command(u"UPDATE T_REC SET NOSSONUM = '', DIGITONUM = ''"_s);
        boleto::Boleto b;
        const boleto::ResultadoDaEmissao r = boleto::PrepararBoletos(db(), b, QString::fromLatin1(c.cdban), empresa(), daVenda(), agora);
        // Must stop the test on a mismatch, because the loop uses one index for both the boleto's
        // titles and the issued list.
        ASSERT_EQ(b.quantidadeDeTitulos(), r.emitidos.size());
        for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
            const int autocod = r.emitidos[i].autocod;
            const QString nosso = texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
            const QString guardado = texto(u"SELECT DIGITONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
            EXPECT_EQ(guardado, c.esperado(nosso)) << nosso.toStdString();
            // The printed field has to end in a hyphen and the very digit stored, which catches a
            // second, different calculation at printing time.
            EXPECT_TRUE(b.banco().MontarCampoNossoNumero(b.titulo(i)).endsWith(u'-' + guardado))
                << b.banco().MontarCampoNossoNumero(b.titulo(i)).toStdString();
        }
    }
}

// An agency, account or wallet wider than the bank's field would name
// another account on the barcode: refused, naming the field, nothing numbered.
TEST_P(EmissaoDeBoletosTest, ValueWiderThanTheBankFieldIsRefusedAndNothingIssued)
{
    struct Caso
    {
        // The original value is kept here to put the column back after the case, and mensagem is
        // the part of the error text that names the field, its value and the limit.
        const char *coluna, *valor, *original, *mensagem;
    };
    // The message about the account is provoked through CEDENTE, not CONTA. The seeded CEDENTE
    // 1234567 fills the seven digits exactly, so nine digits go over. The wallet message also
    // names the title's document.
    const Caso casos[] = {
        {"AGENCIA", "12345", "1234", "A agência 12345 do beneficiário tem mais dígitos que os 4"},
        {"CEDENTE", "123456789", "1234567", "A conta 123456789 do beneficiário tem mais dígitos que os 7"},
        {"CARTEIRA", "109", "09", "No título de documento 1000-1, a carteira 109 tem mais dígitos que os 2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        // A column name cannot be a bound parameter, so it goes into the text of the statement,
        // while the value stays bound.
        const QString mudar = u"UPDATE T_BCO SET %1 = ? WHERE CDBAN = '237'"_s.arg(QLatin1StringView(c.coluna));
        db().command(mudar, {QString::fromLatin1(c.valor)});
        boleto::Boleto b;
        const QString erro = MensagemDoErro([&] { boleto::PrepararBoletos(db(), b, u"237"_s, empresa(), daVenda(), agora); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(u"BRADESCO"_s)) << erro.toStdString();
        // COALESCE makes NULL and an empty number count alike as not numbered.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE COALESCE(NOSSONUM, '') <> ''"_s), 0);
        EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 41);
        // Without this the next case would still meet the earlier column's excess. The checks
        // above are EXPECT and not ASSERT, so this line runs even when one of them fails.
        db().command(mudar, {QString::fromLatin1(c.original)});
    }
}

// Each title is stored together with its step of the counter, so a stop halfway leaves title 1
// with 42 and the counter at 42, with nothing half done for title 2.
TEST_P(EmissaoDeBoletosTest, FailureAtTheSecondTitleLeavesTheFirstWhole)
{
    // The second title was settled after the list was read: the run stops there.
    const QList<LinhaDoBoleto> linhas = daVenda();
    // The lines in memory still show the title as it was, so the run has to check the state in the
    // database to notice the change.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 2"_s);
    boleto::Boleto b;
    EXPECT_THROW(boleto::PrepararBoletos(db(), b, u"237"_s, empresa(), linhas, agora), Error);
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 1"_s), u"0000042"_s);
    // A null and an empty QString compare equal, so this holds for an empty column.
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 2"_s), QString());
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 42);
}

TEST_P(EmissaoDeBoletosTest, RegisteredTitleIsSkippedWithItsLinkAndTheRunGoesOn)
{
    // The title needs the stored link to count as registered; an own number alone would be reused
    // and the title issued, as in the first test.
    db().command(u"UPDATE T_REC SET NOSSONUM = '777', linkboleto = 'https://pague.example/b/1' WHERE AUTOCOD = 1"_s);
    boleto::Boleto b;
    const boleto::ResultadoDaEmissao r = boleto::PrepararBoletos(db(), b, u"237"_s, empresa(), daVenda(), agora);
    EXPECT_EQ(r.linksRegistrados, QStringList{u"https://pague.example/b/1"_s});
    // Five titles in the sale less the registered one.
    EXPECT_EQ(r.emitidos.size(), 4);
    EXPECT_EQ(b.quantidadeDeTitulos(), 4);
}

TEST_P(EmissaoDeBoletosTest, OpeningModesListTheirTitles)
{
    // Ties two of the sale's five titles to invoice 70, so that the invoice opening has to give a
    // shorter list than the sale.
    db().command(u"UPDATE T_REC SET CODNF = 70, SERIENF = '1', NUMNF = '321' WHERE AUTOCOD IN (2, 3)"_s);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, NRVEN, SERIE, NUMNF, VLNF) VALUES (70, 55, '1', 321, 500)"_s);
    // Title 4: interest in the value, 1% a period of 30 days, 2% fine, due 45 days before "today".
    db().command(u"UPDATE T_REC SET JUROSNOVALOR = 'S', PERIODO = 30, JURDIA = 1, MULVEN = 2, VALTIT = 100, "
                 "VENTIT = ? WHERE AUTOCOD = 4"_s,
                 {QDateTime(hoje.addDays(-45), QTime(0, 0))});
    // Title 5: interest in the value with a period of 0.
    db().command(u"UPDATE T_REC SET JUROSNOVALOR = 'S', PERIODO = 0, JURDIA = 1, MULVEN = 0, VALTIT = 100, "
                 "VENTIT = ? WHERE AUTOCOD = 5"_s,
                 {QDateTime(hoje.addDays(-2), QTime(0, 0))});
    struct Caso
    {
        const char *nome;
        AberturaDosBoletos abertura;
        QList<int> autocods;
        QStringList valores;
    };
    // Fills what the openings share, the customer and the companies; each case then adds the key
    // its mode searches by.
    auto abrir = [](const char *tipo) {
        AberturaDosBoletos a;
        a.tipo = QString::fromLatin1(tipo);
        a.empcli = 1;
        a.cdcli = 10;
        a.empven = 1;
        return a;
    };
    AberturaDosBoletos venda = abrir("P");
    venda.codtit = 55;
    AberturaDosBoletos nota = abrir("N");
    nota.codnf = 70;
    AberturaDosBoletos umTitulo = abrir("C");
    umTitulo.codtit = 1000;
    // Document 1000 has five instalments, and autocod picks the one to open.
    umTitulo.autocod = 4;
    AberturaDosBoletos periodoZero = umTitulo;
    periodoZero.autocod = 5;
    AberturaDosBoletos grupo = abrir("C");
    grupo.agrupada = true;
    grupo.codtit = 1000;
    grupo.seqtit = 1;
    // Matches the due date seeded for instalment 1, the first of June.
    grupo.ventit = QDate(2026, 6, 1);
    // The sale lists title 4 at its plain 100, while opening it alone gives the amount due. An
    // unknown mode gives an empty list and no error.
    const Caso casos[] = {
        {"sale", venda, {1, 2, 3, 4, 5}, {u"100"_s, u"200"_s, u"300"_s, u"100"_s, u"100"_s}},
        {"invoice", nota, {2, 3}, {u"200"_s, u"300"_s}},
        {"one title: amount due today", umTitulo, {4}, {u"103"_s}},
        {"one title, period 0: a day a period", periodoZero, {5}, {u"103"_s}},
        // Title and instalment are one title of the register: the group holds it.
        {"group: one row, the sum", grupo, {1}, {u"100"_s}},
        {"unknown mode lists nothing", abrir("X"), {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<LinhaDoBoleto> l = boleto::TitulosParaBoletos(db(), c.abertura, 1, hoje);
        QList<int> autocods;
        QStringList valores;
        for (const LinhaDoBoleto &x : l) {
            autocods << x.autocod;
            // Written without decimals, so the amounts compare as plain text such as 100.
            valores << x.valtit.toInvariantString(0);
        }
        EXPECT_EQ(autocods, c.autocods);
        EXPECT_EQ(valores, c.valores);
    }
    EXPECT_EQ(boleto::TitulosParaBoletos(db(), grupo, 1, hoje).first().grupo, QList<int>{1});
}

// An edit is given as the line before and the line after, and the difference between the two
// decides which columns are written.
TEST_P(EmissaoDeBoletosTest, EditsWriteOnlyChangedColumnsOfOpenTitles)
{
    QList<LinhaDoBoleto> l = daVenda();
    LinhaDoBoleto depois = l[0];
    depois.nossonum = u"0000900"_s;
    db().command(u"UPDATE T_REC SET NUMNF = 'OUTRA' WHERE AUTOCOD = 1"_s); // another screen, meanwhile
    boleto::GravarEdicao(db(), l[0], depois, 1, false, agora);
    // NUMNF keeps the other screen's value although both lines passed in hold the old one, so
    // unchanged columns were left out of the update.
    EXPECT_EQ(texto(u"SELECT NOSSONUM || '/' || NUMNF FROM T_REC WHERE AUTOCOD = 1"_s), u"0000900/OUTRA"_s);
    // Value without representatives, a settled title, another company: refused.
    LinhaDoBoleto valor = l[1];
    valor.valtit = Currency::fromInt(1);
    EXPECT_THROW(boleto::GravarEdicao(db(), l[1], valor, 1, false, agora), Error);
    // Settled after the list was read, so the refusal has to come from the row in the database and
    // not from the line passed in.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 3"_s);
    LinhaDoBoleto quitado = l[2];
    quitado.nossonum = u"1"_s;
    EXPECT_THROW(boleto::GravarEdicao(db(), l[2], quitado, 1, false, agora), Error);
    LinhaDoBoleto outraEmpresa = l[3];
    outraEmpresa.nossonum = u"2"_s;
    // The titles belong to company 1, and the edit is made as company 2.
    EXPECT_THROW(boleto::GravarEdicao(db(), l[3], outraEmpresa, 2, false, agora), Error);
    // Looks for the numbers of the two refused edits, to show that they were turned down before or
    // without being stored.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE NOSSONUM IN ('1', '2')"_s), 0);
}

TEST_P(EmissaoDeBoletosTest, GroupEditUpdatesAllItsTitlesOrNone)
{
    AberturaDosBoletos g;
    g.tipo = u"C"_s;
    g.agrupada = true;
    g.codtit = 1000;
    g.seqtit = 1;
    g.ventit = QDate(2026, 6, 1);
    g.empcli = 1;
    g.cdcli = 10;
    const LinhaDoBoleto grupo = boleto::TitulosParaBoletos(db(), g, 1, hoje).first();
    ASSERT_EQ(grupo.grupo, QList<int>{1});
    // A group row over two titles (as a register without the title key
    // could hold): both are written or neither.
    LinhaDoBoleto dois = grupo;
    // Built by hand, because the seeded rows put just one title in a group.
    dois.grupo = {1, 2};
    LinhaDoBoleto depois = dois;
    depois.ventit = QDate(2026, 7, 1);
    // Title 1 is still open and could be written before title 2 is refused, so this case needs the
    // whole edit undone.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 2"_s);
    EXPECT_THROW(boleto::GravarEdicao(db(), dois, depois, 1, false, agora), Error);
    // The seeded due dates run from 1 to 5 June, so a title due in July can come from this edit
    // alone.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE VENTIT >= '2026-07-01 00:00:00'"_s), 0);
    db().command(u"UPDATE T_REC SET STATIT = 'A' WHERE AUTOCOD = 2"_s);
    // The same pair of lines goes through once both titles are open, which shows that the settled
    // title caused the refusal.
    boleto::GravarEdicao(db(), dois, depois, 1, false, agora);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE VENTIT >= '2026-07-01 00:00:00'"_s), 2);
    LinhaDoBoleto soma = dois;
    soma.valtit = Currency::fromInt(1);
    // A group's value is a sum over its titles, and changing it is refused even with true passed
    // where the other calls pass false.
    EXPECT_THROW(boleto::GravarEdicao(db(), dois, soma, 1, true, agora), Error);
}

INSTANTIATE_TEST_SUITE_P(Engines, EmissaoDeBoletosTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

TEST(EntradaDoPortadorTest, CodesCompareAsBankNumbers)
{
    // The code before the hyphen is compared as a number, so 1 finds 001 at index 0. CX is no
    // number and must not get in the way, and a bank without an entry gives -1.
    const QStringList entradas{u"001-BANCO DO BRASIL"_s, u"237-BRADESCO"_s, u"CX-CAIXINHA"_s, u"2370-BRADESCO 2"_s};
    EXPECT_EQ(boleto::EntradaDoPortador(entradas, 1), 0);
    EXPECT_EQ(boleto::EntradaDoPortador(entradas, 237), 3); // the last entry of the bank wins
    EXPECT_EQ(boleto::EntradaDoPortador(entradas, 104), -1);
    // Blanks around the code are removed, but its leading zeros stay.
    EXPECT_EQ(boleto::CodigoDaEntrada(u" 001 -BANCO"_s), u"001"_s);
}

// Two blank lines separate the groups and stay even when the groups are empty, which is why a
// blank title gives two empty strings. A protest term of 0 leaves its line out, and 1 uses the
// singular DIA.
TEST(MensagensDoBoletoTest, LinesInOrder)
{
    LinhaDoBoleto l;
    l.nrven = 55;
    l.numnf = u"1234"_s;
    l.valtit = Currency::fromInt(150);
    // A percentage a day: 2% of 150 is the R$ 3,00 expected in the interest line.
    l.jurdia = Currency::fromInt(2);
    l.mulven = *Currency::parse(u"2,5");
    l.obstit = u"OBS"_s;
    EXPECT_EQ(boleto::MensagensDoBoleto(l, 1),
              (QStringList{u"PEDIDO Nr.: 55, REFERENTE A NF-e: 1234"_s, u"PROTESTAR APÓS 1 DIA DE VENCIMENTO"_s, QString(),
                           u"Cobrar juros de R$ 3,00 por dia de atraso para pagamento."_s,
                           u"Cobrar multa de 2,5% para pagamento após o vencimento."_s, QString(), u"OBS"_s}));
    LinhaDoBoleto vazio;
    EXPECT_EQ(boleto::MensagensDoBoleto(vazio, 0), (QStringList{QString(), QString()}));
    // Without a sale there is no order line, so the protest line moves up to first place.
    EXPECT_EQ(boleto::MensagensDoBoleto(vazio, 5).first(), u"PROTESTAR APÓS 5 DIAS DE VENCIMENTO"_s);
}

TEST(LinkSeguroTest, OnlyHttpsAddresses)
{
    const struct
    {
        const char *link;
        bool seguro;
    } casos[] = {{"https://pague.example/b/1", true}, {"http://pague.example/b/1", false},
                 {"file:///etc/passwd", false},      {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},     {"https://", false},
                 {"", false}};
    for (const auto &c : casos)
        EXPECT_EQ(boleto::LinkSeguro(QString::fromLatin1(c.link)), c.seguro) << c.link;
}

} // namespace
} // namespace vx::test
