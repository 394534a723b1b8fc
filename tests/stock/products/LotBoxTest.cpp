/*
 * Follows boxes of a lot through receipt, dispatch, the CSV file, mail, write-off and the consult.
 * GravarRecebimento and GravarEnvio record the boxes and post stock movements from one
 * ContextoDoLote, so most tests compare box rows, movements and balances together.
 * GerarArquivoDoLote writes a dispatch to a file that LerArquivoDoLote turns back into boxes,
 * ready to be received by another store. Expected dates and file names follow from the test clock,
 * which stands at 04/05/2026 10:30:00.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/LotesDeCaixas.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/LotFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::CaixaDoLote;

class LotBoxTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        // The customers and the context below need a working connection, so a skipped or failed
        // base set-up ends here.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (500, 1, ' LOJA MATRIZ '), (501, 1, 'JOANA')"_s);
        // The stored name and the one searched for carry different surrounding blanks and must
        // still match; the first test checks that customer 500 was found.
        const auto proprio = stock::ClienteDaEmpresa(db(), u"LOJA MATRIZ "_s);
        // Store 1 and user ANA, with 7 as the checker, which a receipt writes to
        // T_LOTE.CONFERENTE. The customer found above becomes CLIFOR of the movements.
        contexto = {1, 1, u"ANA"_s, 7, proprio.cdcli, proprio.cdemp, u"10.0.0.9"_s};
    }
    static CaixaDoLote caixa(qint64 lote, qint64 numero, const char *unidades, const QString &obs = {})
    {
        return CaixaDeFarinha(lote, numero, unidades, obs);
    }
    static Currency c_(const char *t) { return c(t); }
    // "st qtde numdoc clifor obs" of the flour's movements.
    QStringList lancamentos()
    {
        // ESPECIE is selected last but printed right after ST, so a receipt starts with "EP" and a
        // dispatch with "SP". trimmed() removes the blank that an empty OBS leaves at the end.
        QSqlQuery q = db().exec(u"SELECT ST, QTDE, NUMDOC, CLIFOR, OBS, ESPECIE FROM T_MOVEST WHERE CDITEM = 10 ORDER "
                                "BY NRLAN"_s);
        QStringList r;
        while (q.next())
            r << u"%1%6 %2 %3 %4 %5"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toInvariantString(2),
                                          q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                          q.value(5).toString())
                     .trimmed();
        return r;
    }

    // GoogleTest builds a new fixture object for each test, so a test may change this context
    // without affecting the next.
    stock::ContextoDoLote contexto;
};

TEST_P(LotBoxTest, BoxesWithoutANumberAreNeverRepeatsAndNumberedOnesAreOnlyOnce)
{
    EXPECT_EQ(contexto.clienteProprio, 500);
    // Number 0 stands for a box without a number. The two identical ones are both stored, and 2 +
    // 2 + 3 units take the balance from 10 to 17.
    const auto a = stock::GravarRecebimento(db(), {caixa(7, 0, "2"), caixa(7, 0, "2"), caixa(7, 5, "3")}, contexto,
                                            relogio);
    EXPECT_TRUE(a.concluida());
    EXPECT_EQ(a.mensagens(), QStringList{u"Processo concluído com êxito!"_s});
    EXPECT_EQ(a.gravadas, 3);
    // Identical boxes post each their movement.
    EXPECT_EQ(lancamentos(), (QStringList{u"EP 2.00 7 500"_s, u"EP 2.00 7 500"_s, u"EP 3.00 7 500"_s}));
    EXPECT_EQ(saldo(1, 10), c("17"));
    // Box 5 of lot 7 again, and box 5 of another lot: only the repeat is
    // refused; a box without a lot is compared by product and box.
    const auto b = stock::GravarRecebimento(db(), {caixa(7, 5, "3"), caixa(8, 5, "1"), caixa(0, 5, "1")}, contexto,
                                            relogio);
    EXPECT_FALSE(b.concluida());
    EXPECT_EQ(b.gravadas, 1);
    ASSERT_EQ(b.recusas.size(), 3); // lot 7 box 5 once; without a lot, both earlier boxes 5
    EXPECT_EQ(b.recusas.first(), u"Lote recebido anteriormente, no dia '04/05/2026' Por 'ANA'"_s);
    // Three refusals plus the closing message. That message is added even though concluida() is
    // false, so its presence does not mean that all boxes were stored.
    EXPECT_EQ(b.mensagens().size(), 4);
    EXPECT_EQ(b.mensagens().last(), u"Processo concluído com êxito!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE"_s), 4);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE CONFERENTE = 7 AND USUARIO = 'ANA' AND ENTREGUE IS NULL"_s),
              4);
    // Only the box of lot 8 was posted: 17 + 1.
    EXPECT_EQ(saldo(1, 10), c("18"));
}

TEST_P(LotBoxTest, AFailureAtOneBoxLeavesNothingOfTheConfirmation)
{
    // The failure hits the third insert, when boxes 1 and 2 have already gone through, so there is
    // something to undo.
    injectFailure(db(), u"T_LOTE"_s, u"INSERT"_s, u"NEW.CAIXA = 3"_s);
    QString mensagem;
    // Caught by hand because the text is needed afterwards. If nothing is thrown, mensagem stays
    // empty and the prefix check fails.
    try {
        stock::GravarRecebimento(db(), {caixa(7, 1, "1"), caixa(7, 2, "1"), caixa(7, 3, "1")}, contexto, relogio);
    } catch (const Error &e) {
        mensagem = e.message();
    }
    // The message names the box that failed.
    EXPECT_TRUE(mensagem.startsWith(u"Erro ao inserir o item: '10' da caixa: '3' \r"_s)) << mensagem.toStdString();
    EXPECT_GT(mensagem.size(), 40) << mensagem.toStdString();
    // Box rows, movements and balance belong to one transaction. If the first two boxes had
    // survived, the balance would read 12 instead of 10.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE"_s), 0);
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));
}

TEST_P(LotBoxTest, TheDispatchFileIsReadByPythonAndImportedBackUnchanged)
{
    // The note contains the file's own separator, and 1234.125 has more decimals than the two
    // shown for a movement.
    QList<CaixaDoLote> envio{caixa(9, 1, "2.5", u"FRÁGIL; NÃO EMPILHAR"_s), caixa(9, 2, "1234.125")};
    envio[1].peso = c("12.75");
    envio[1].preco = c("1234.5");
    const auto g = stock::GravarEnvio(db(), envio, contexto, relogio);
    EXPECT_TRUE(g.concluida());
    // The second quantity is formatted by Currency itself, so the expectation follows its rounding
    // to two decimals.
    EXPECT_EQ(lancamentos(), (QStringList{u"SP 2.50 9 500 FRÁGIL; NÃO EMPILHAR"_s, u"SP "_s + c("1234.125").toInvariantString(2) + u" 9 500"_s}));
    // The same box again is refused.
    EXPECT_FALSE(stock::GravarEnvio(db(), {envio.first()}, contexto, relogio).concluida());
    // The refused repeat must not leave a third row.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV"_s), 2);

    QTemporaryDir pasta;
    const QString arquivo = stock::GerarArquivoDoLote(envio, pasta.path(), relogio.now());
    // The name is "Lote" followed by day, month, year, hour, minute and second of the time passed
    // in.
    EXPECT_TRUE(arquivo.endsWith(u"/Lote04052026103000.csv"_s)) << arquivo.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // The file opens with the UTF-8 byte order mark and ends its lines with CR LF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\r\n"));
    QProcess py;
    // Python's csv module serves as a reader independent of the program. utf-8-sig drops the byte
    // order mark, which would otherwise stick to the first title, and newline='' leaves the line
    // ends to the csv module.
    py.start(u"python3"_s,
             {u"-c"_s, u"import csv, json, sys\n"
                       "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                       "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"_s,
              arquivo});
    ASSERT_TRUE(py.waitForFinished(30000))
        << py.program().toStdString() << " did not end: " << py.readAllStandardError().toStdString();
    const QJsonArray linhas = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    // The title line and one line per box.
    ASSERT_EQ(linhas.size(), 3) << py.readAllStandardError().toStdString();
    // Inside the lambda c is the column number and hides the helper c() that builds amounts.
    const auto campo = [&](int l, int c) { return linhas[l].toArray()[c].toString(); };
    EXPECT_EQ(campo(0, 0), u"cditem"_s);
    EXPECT_EQ(campo(0, 11), u"_total"_s);
    EXPECT_EQ(linhas[1].toArray().size(), 13); // twelve fields, each closed by ";"
    // The separator in the note is replaced by a blank, not quoted. Next to the blank already
    // there it makes two, and the original note cannot be recovered.
    EXPECT_EQ(campo(1, 9), u"FRÁGIL  NÃO EMPILHAR"_s);
    EXPECT_EQ(campo(1, 5), u"2,5"_s);
    EXPECT_EQ(campo(1, 3), u"01/04/2026"_s);
    EXPECT_EQ(campo(2, 5), u"1234,125"_s);
    EXPECT_EQ(campo(2, 7), u"12,75"_s);
    // Units times price, uncut: 1234.125 x 1234.5 = 1523527.3125.
    EXPECT_EQ(campo(2, 11), u"1523527,3125"_s);

    // Reads the same bytes that Python parsed, so both readers are held to one file.
    const auto lidos = stock::LerArquivoDoLote(db(), bytes, relogio.today());
    EXPECT_TRUE(lidos.erro.isEmpty());
    ASSERT_EQ(lidos.caixas.size(), 2);
    // obs is left out of the loop because its separator was lost on writing; it is checked on its
    // own below.
    for (int n = 0; n < 2; ++n) {
        const CaixaDoLote &a = envio.at(n), &b = lidos.caixas.at(n);
        EXPECT_EQ(b.cditem, a.cditem);
        EXPECT_EQ(b.lote, a.lote);
        EXPECT_EQ(b.caixa, a.caixa);
        EXPECT_EQ(b.fabricacao, a.fabricacao);
        EXPECT_EQ(b.validade, a.validade);
        EXPECT_EQ(b.unidades, a.unidades);
        EXPECT_EQ(b.peso, a.peso);
        EXPECT_EQ(b.preco, a.preco);
        EXPECT_EQ(b.deitem, u"FARINHA"_s);
    }
    EXPECT_EQ(lidos.caixas.first().obs, u"FRÁGIL  NÃO EMPILHAR"_s);
}

TEST_P(LotBoxTest, TwoLotsSentByOneStoreAreReceivedByTheOtherAsTheyLeft)
{
    // Store 1 sends flour of lot 7 and cake of lot 8; store 2 reads the file
    // and receives what left, each box with its own lot, box, dates and price.
    QList<CaixaDoLote> envio{caixa(7, 1, "2.5", u"SECO"_s), caixa(8, 3, "6")};
    // The second box starts as flour from the helper and gets its own product, dates, weight and
    // price, so a value carried over from the first box would be noticed.
    envio[1].cditem = 20;
    envio[1].deitem = u"BOLO"_s;
    envio[1].fabricacao = QDate(2026, 3, 15).startOfDay();
    envio[1].validade = QDate(2026, 9, 30).startOfDay();
    envio[1].peso = c("0.75");
    envio[1].preco = c("12.3");
    ASSERT_TRUE(stock::GravarEnvio(db(), envio, contexto, relogio).concluida());
    QTemporaryDir pasta;
    const QString arquivo = stock::GerarArquivoDoLote(envio, pasta.path(), relogio.now());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto lidos = stock::LerArquivoDoLote(db(), f.readAll(), relogio.today());
    ASSERT_TRUE(lidos.erro.isEmpty()) << lidos.erro.toStdString();
    ASSERT_EQ(lidos.caixas.size(), 2);

    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (600, 2, 'LOJA NORTE')"_s);
    const auto proprio = stock::ClienteDaEmpresa(db(), u" LOJA NORTE"_s);
    // The receiving store has its own user, checker and customer. The rows below must show these,
    // not those of the sender.
    const stock::ContextoDoLote loja2{2, 1, u"BETO"_s, 8, proprio.cdcli, proprio.cdemp, u"10.0.0.8"_s};
    // Receives lidos rather than envio, so the values compared below have been through the file.
    const auto r = stock::GravarRecebimento(db(), lidos.caixas, loja2, relogio);
    EXPECT_TRUE(r.concluida()) << r.mensagens().join(u'\n').toStdString();
    QSqlQuery q = db().exec(u"SELECT CDITEM, LOTE, CAIXA, QTDE, PESO, PRECO, FABRICACAO, VALIDADE, OBS, USUARIO, "
                            "CONFERENTE FROM T_LOTE ORDER BY AUTOCOD"_s);
    QStringList recebidas;
    // Qt reads %10 and %11 as two-digit places, and replacing all values in one call keeps a %
    // inside a value from being taken for a place.
    while (q.next())
        recebidas << u"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11"_s.arg(q.value(0).toString(), q.value(1).toString(),
                          q.value(2).toString(), Currency::fromVariant(q.value(3)).toInvariantString(2),
                          Currency::fromVariant(q.value(4)).toInvariantString(2),
                          Currency::fromVariant(q.value(5)).toInvariantString(2),
                          q.value(6).toDate().toString(u"dd/MM/yyyy"_s), q.value(7).toDate().toString(u"dd/MM/yyyy"_s),
                          q.value(8).toString().trimmed(), q.value(9).toString().trimmed(), q.value(10).toString());
    // The second box has no note, which leaves two blanks before the user name.
    EXPECT_EQ(recebidas, (QStringList{u"10 7 1 2.50 0.00 4.50 01/04/2026 01/10/2026 SECO BETO 8"_s,
                                      u"20 8 3 6.00 0.75 12.30 15/03/2026 30/09/2026  BETO 8"_s}));
    // Each store's balance moves by what it sent or received.
    EXPECT_EQ(saldo(1, 10), c("7.5"));
    // A dispatch may exceed the stock: 5 of cake less 6 gives -1.
    EXPECT_EQ(saldo(1, 20), c("-1"));
    // 3 + 2.5 of flour; the cake starts from nothing at store 2 and ends at 6.
    EXPECT_EQ(saldo(2, 10), c("5.5"));
    EXPECT_EQ(saldo(2, 20), c("6"));
    // The lot number becomes the document number on both sides, while the previous balance is the
    // one of the store that posts.
    EXPECT_EQ(movimentos(20), (QStringList{u"S P 6.00 5.00 1 8"_s, u"E P 6.00 0.00 2 8"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'E' AND CLIFOR = 600 AND EMPFOR = 2"_s), 2);
}

TEST(LotFileTest, TheTotalCarriesEveryDecimalOfTheProduct)
{
    // Factors with up to four decimals need up to eight in the product: 1.2345 x 2.3456 =
    // 2.8956432, and -0.0001 x 0.0003 = -0.00000003. Rounding to a money format would lose the
    // last one altogether.
    QList<CaixaDoLote> envio{CaixaDeFarinha(7, 1, "1.2345"), CaixaDeFarinha(7, 2, "2.5"),
                             CaixaDeFarinha(7, 3, "-0.0001")};
    envio[0].preco = c("2.3456");
    envio[1].preco = c("3");
    envio[2].preco = c("0.0003");
    const QString t = QString::fromUtf8(stock::ConteudoDoArquivoDoLote(envio));
    QStringList totais;
    const QStringList linhas = t.split(u"\r\n"_s);
    // Starts after the titles and stops before the last piece, which is empty because the text
    // ends with a line break. Index 11 is the _total column.
    for (qsizetype n = 1; n < linhas.size() - 1; ++n)
        totais << linhas.at(n).split(u';').at(11);
    EXPECT_EQ(totais, (QStringList{u"2,8956432"_s, u"7,5"_s, u"-0,00000003"_s})) << t.toStdString();
}

TEST_P(LotBoxTest, ReadingAFileFollowsItsCellRules)
{
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow,
    // and the c of cditem is one.
    const QByteArray arquivo = "\xEF\xBB\xBF" "cditem;deitem;lote;fabricacao;validade;unidades;caixa;peso;preco;obs;\r\n"
                               "10;X;;nada;31/12/2026;1.250,5;;;R$ 1.234,50;  ok  ;\r\n"
                               "20;BOLO;3;01/01/2026;01/02/2026;0;1;;;;\r\n"
                               "abc;X;1;;;1;1;;;;\r\n"
                               "30;;1;;;1;1;;;;\r\n";
    // The four lines are a box with odd cells, a box with zero units, a product code that is not a
    // number, and a line past the stop. The second is skipped quietly, the third ends the reading
    // with an error, and the box already read is still returned.
    const auto r = stock::LerArquivoDoLote(db(), arquivo, relogio.today());
    EXPECT_EQ(r.erro, u"Houve um problema na importação.  Por favor confira o formato do seu arquivo, que precisa "
                      "estar  no formato (.csv), separado por ';', e confira também, se a disposição  das colunas em "
                      "seu arquivo, está de acordo com o nosso arquivo modelo."_s);
    ASSERT_EQ(r.caixas.size(), 1); // the cake has no units; the line after stops the reading
    const CaixaDoLote &a = r.caixas.first();
    // The name comes from the product table, not from the X in the file.
    EXPECT_EQ(a.deitem, u"FARINHA"_s);
    // An empty lot or box cell reads as 0, the value that receipts treat as missing.
    EXPECT_EQ(a.lote, 0);
    EXPECT_EQ(a.caixa, 0);
    EXPECT_EQ(a.fabricacao, relogio.today().startOfDay()); // not a date: today
    EXPECT_EQ(a.validade, QDate(2026, 12, 31).startOfDay());
    // The dot is taken as the thousands mark and the comma as the decimal one: 1.250,5 is 1250.5.
    // The price also loses its currency sign.
    EXPECT_EQ(a.unidades, c("1250.5"));
    EXPECT_EQ(a.preco, c("1234.5"));
    EXPECT_EQ(a.obs, u"ok"_s);
    // A file with nothing but a title line gives no boxes.
    EXPECT_TRUE(stock::LerArquivoDoLote(db(), "cabecalho;\r\n", relogio.today()).caixas.isEmpty());
}

TEST_P(LotBoxTest, ALineWithoutAProductCodeStopsTheReading)
{
    const QByteArray arquivo = "\xEF\xBB\xBF" "cditem;deitem;lote;fabricacao;validade;unidades;caixa;peso;preco;obs;\r\n"
                               "10;X;7;;;2;1;;3;;\r\n"
                               "  ;X;7;;;2;2;;3;;\r\n"
                               "10;X;7;;;2;3;;3;;\r\n";
    // The blank code is on the second line, so the valid box 3 after it is not read either.
    const auto r = stock::LerArquivoDoLote(db(), arquivo, relogio.today());
    EXPECT_TRUE(r.erro.startsWith(u"Houve um problema na importação.  Por favor"_s)) << r.erro.toStdString();
    ASSERT_EQ(r.caixas.size(), 1);
    EXPECT_EQ(r.caixas.first().caixa, 1);
    // The file of one box reads whole.
    const auto b = stock::LerArquivoDoLote(db(), QByteArray(arquivo).left(arquivo.indexOf("  ;")), relogio.today());
    // The file was cut just before the blank code, which leaves the titles and box 1.
    EXPECT_TRUE(b.erro.isEmpty()) << b.erro.toStdString();
    EXPECT_EQ(b.caixas.size(), 1);
}

TEST_P(LotBoxTest, TheLotFileGoesByMailToTheSmtpsStandIn)
{
    SmtpStandIn smtp(SmtpStandIn::Modo::TlsImplicito);
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    // Held in an optional so that the account can be ended with reset() before the messages are
    // read.
    std::optional<ContaDeLotesNoSmtp> conta(std::in_place, smtp);
    EXPECT_NE(QSettings(u"Vendrix"_s, u"Vendrix"_s).value(u"Estoque/Lotes/SmtpSenha"_s).toString(),
              u"segredo-smtp"_s); // kept encrypted
    QTemporaryDir pasta;
    const QString arquivo = stock::GerarArquivoDoLote({caixa(9, 1, "2")}, pasta.path(), relogio.now());
    // A blank address and one without an @ are refused as destination.
    EXPECT_FALSE(stock::DestinoDoLoteValido(u"  "_s));
    EXPECT_FALSE(stock::DestinoDoLoteValido(u"deposito.example"_s));
    stock::EnviarEmailDoLote(u"deposito@vendrix.example"_s, u"ANA SOUZA"_s, arquivo);
    conta.reset();
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    // With implicit TLS the connection is encrypted from the start, so no STARTTLS command is
    // seen.
    EXPECT_FALSE(m[0][u"starttls"_s].toBool());
    EXPECT_EQ(m[0][u"auth"_s].toArray()[0].toString(), u"loja@vendrix.example"_s);
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(p[u"subject"_s].toString(), u"ANA SOUZA - Arquivo de Lote gerado."_s);
    EXPECT_TRUE(p[u"html"_s].toString().contains(u"Segue em anexo o arquivo"_s));
    const QJsonArray anexos = p[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u"filename"_s].toString(), u"Lote04052026103000.csv"_s);
    // The attachment travels as base64 and is decoded before looking for the titles.
    EXPECT_TRUE(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()).contains("cditem;deitem;"));
}

TEST_P(LotBoxTest, TheLotMailLeavesFromTheSenderAddressOfTheSettings)
{
    SmtpStandIn smtp(SmtpStandIn::Modo::TlsImplicito);
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    std::optional<ContaDeLotesNoSmtp> conta(std::in_place, smtp);
    // The server's login is the shop's account; the boxes leave from the
    // dispatch desk's own address.
    qputenv("VENDRIX_LOTES_REMETENTE", "expedicao@vendrix.example");
    {
        // The variable belongs to the whole process. The guard removes it even if the sending
        // throws, so later tests do not inherit this sender.
        const auto semRemetente = qScopeGuard([] { qunsetenv("VENDRIX_LOTES_REMETENTE"); });
        QTemporaryDir pasta;
        const QString arquivo = stock::GerarArquivoDoLote({caixa(9, 1, "2")}, pasta.path(), relogio.now());
        stock::EnviarEmailDoLote(u"deposito@vendrix.example"_s, u"ANA SOUZA"_s, arquivo);
    }
    conta.reset();
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    // The login stays that of the account; the setting changes the sender and nothing else.
    EXPECT_EQ(m[0][u"auth"_s].toArray()[0].toString(), u"loja@vendrix.example"_s);
    // This is the sender given to the server in the SMTP dialogue; the From header inside the
    // message is checked separately below.
    EXPECT_TRUE(m[0][u"from"_s].toString().startsWith(u"<expedicao@vendrix.example>"_s))
        << m[0][u"from"_s].toString().toStdString();
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    EXPECT_TRUE(p[u"headers"_s].toObject()[u"From"_s].toString().endsWith(u"<expedicao@vendrix.example>"_s))
        << p[u"headers"_s].toObject()[u"From"_s].toString().toStdString();
    EXPECT_EQ(p[u"from_name"_s].toString(), u"ANA SOUZA"_s);
}

TEST_P(LotBoxTest, TheMovementsArePostedOnTheWorkingDayOfTheSession)
{
    // The session opened on 02/05; the computer is already on 04/05.
    contexto.dataDeTrabalho = QDate(2026, 5, 2);
    stock::GravarRecebimento(db(), {caixa(7, 1, "2"), caixa(7, 2, "3")}, contexto, relogio);
    stock::GravarEnvio(db(), {caixa(9, 4, "1")}, contexto, relogio);
    stock::BaixarCaixa(db(), db().scalar(u"SELECT MIN(AUTOCOD) FROM T_LOTE"_s).toLongLong(), contexto, relogio);
    // Four movements are expected: two receipts, the dispatch and the write-off. DATA takes the
    // working day and DATADOC the day of the clock.
    QSqlQuery q = db().exec(u"SELECT ST, DATA, DATADOC FROM T_MOVEST WHERE CDITEM = 10 ORDER BY NRLAN"_s);
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed() + u' ' + q.value(1).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s) +
                 u' ' + q.value(2).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s);
    // The document carries the computer's day (10:30 on its clock), without the hour.
    EXPECT_EQ(r, (QStringList{u"E 02/05/2026 00:00 04/05/2026 00:00"_s, u"E 02/05/2026 00:00 04/05/2026 00:00"_s,
                              u"S 02/05/2026 00:00 04/05/2026 00:00"_s, u"S 02/05/2026 00:00 04/05/2026 00:00"_s}));
    // The boxes themselves carry the day they arrived.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE"_s), 2);
    // T_LOTE.DATA goes by the clock, not by the working day set above.
    EXPECT_EQ(db().scalar(u"SELECT MIN(DATA) FROM T_LOTE"_s).toDateTime().date(), QDate(2026, 5, 4));
}

TEST_P(LotBoxTest, AWrittenOffBoxPostsItsExitOnceAndTheConsultFindsIt)
{
    stock::GravarRecebimento(db(), {caixa(7, 1, "2"), caixa(7, 2, "3"), caixa(8, 1, "4")}, contexto, relogio);
    // The lowest AUTOCOD is the box stored first, box 1 of lot 7 with 2 units.
    const qint64 primeira = db().scalar(u"SELECT MIN(AUTOCOD) FROM T_LOTE"_s).toLongLong();
    stock::BaixarCaixa(db(), primeira, contexto, relogio);
    EXPECT_EQ(lancamentos().last(), u"SP 2.00 1 1 Baixa da Caixa nr.: 1 do Lote: 7"_s);
    // A box already written off is refused, and the balance below shows one exit: 10 + 2 + 3 + 4 -
    // 2 = 17.
    EXPECT_THROW(stock::BaixarCaixa(db(), primeira, contexto, relogio), Error);
    EXPECT_EQ(saldo(1, 10), c("17"));
    // The second box was taken by order 900 of Joana.
    db().command(u"UPDATE T_LOTE SET ENTREGUE = 'S', PEDIDO = 900 WHERE CAIXA = 2"_s);
    GravarPedidoDeVenda(db(), 900, 501, "40", relogio.now());
    // Separated: box 2 (of a lot no box here has) twice for order 900, and
    // lot 8 (in a box number no box here has) for order 901 of 20/04. Each
    // box is still listed once.
    GravarPedidoDeVenda(db(), 901, 501, "18", QDate(2026, 4, 20).startOfDay());
    // A separation row reaches a box through its lot or its box number. The rows of order 900 find
    // box 2 of lot 7 by the 2, and the row of order 901 finds box 1 of lot 8 by the 8. The date of
    // the order then decides the period.
    db().command(u"INSERT INTO T_ITSEP (NRVEN, CDITEM, EMPITEM, QTDESEP, CAIXA, LOTE) VALUES (900, 10, 1, 1, 2, 9), "
                 "(900, 20, 1, 1, 2, 9), (901, 10, 1, 1, 5, 8)"_s);
    struct Caso
    {
        const char *nome;
        stock::FiltroDeCaixas f;
        // Box 2 of lot 7 becomes 72. The key is unambiguous while box numbers stay below 10.
        QList<qint64> caixas; // "lote * 10 + caixa"
    };
    // Starts from an empty filter and applies the given change, so a case shows the effect of just
    // the criteria it names.
    const auto f = [](auto mudar) {
        stock::FiltroDeCaixas x;
        mudar(x);
        return x;
    };
    // The limits are inclusive: units from 3 keeps the box of 3, and an end date of 04/05 keeps
    // what happened at 10:30 that day. The customer filter goes by the order noted on the box, so
    // box 81 is absent although order 901, of the same customer, separated it.
    const Caso casos[] = {
        {"all", f([](auto &) {}), {71, 72, 81}},
        {"lot", f([](auto &x) { x.lote = u"7"_s; }), {71, 72}},
        {"box", f([](auto &x) { x.caixa = u"1"_s; }), {71, 81}},
        {"units from 3", f([](auto &x) { x.unidadesDe = u"3"_s; }), {72, 81}},
        {"delivered", f([](auto &x) { x.status = u"E"_s; }), {71, 72}},
        {"in stock", f([](auto &x) { x.status = u"N"_s; }), {81}},
        {"customer", f([](auto &x) { x.cliente = u"501"_s; }), {72}},
        {"arrival", f([](auto &x) { x.chegadaDe = QDate(2026, 5, 5); }), {}},
        {"arrival to", f([](auto &x) { x.chegadaAte = QDate(2026, 5, 4); }), {71, 72, 81}},
        {"separated from", f([](auto &x) { x.periodoDe = QDate(2026, 5, 1); }), {72}},
        {"separated to", f([](auto &x) { x.periodoAte = QDate(2026, 4, 30); }), {81}},
        {"separated in April and May", f([](auto &x) { x.periodoDe = QDate(2026, 4, 20); x.periodoAte = QDate(2026, 5, 4); }),
         {72, 81}},
    };
    for (const Caso &k : casos) {
        QList<qint64> r;
        for (const auto &x : stock::ConsultarCaixas(db(), k.f))
            r << x.lote * 10 + x.caixa;
        // The lists are compared in order, so the boxes must also come back by lot and box; the
        // name tells which case failed.
        EXPECT_EQ(r, k.caixas) << k.nome;
    }
    EXPECT_EQ(stock::ClienteDaCaixa(db(), 900), u"JOANA"_s);
    const auto pedidos = stock::PedidosDoLote(db(), 7, 10);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.first().deven, u"CARLOS"_s);
    EXPECT_EQ(pedidos.first().total, c("40"));
    // Now both boxes of lot 7 point to order 900, so repeats in the two summaries would show.
    db().command(u"UPDATE T_LOTE SET PEDIDO = 900 WHERE CAIXA = 1 AND LOTE = 7"_s);
    const auto clientes = stock::ClientesDoLote(db(), 7, 10);
    ASSERT_EQ(clientes.size(), 1);
    EXPECT_EQ(clientes.first().pedidos, 2); // two boxes of the lot
    // The order is listed once although two boxes carry it.
    EXPECT_EQ(stock::PedidosDoLote(db(), 7, 10).size(), 1);
    // Order 901 separated lot 8 but is not noted on its box, so the lot has no orders here.
    EXPECT_TRUE(stock::PedidosDoLote(db(), 8, 10).isEmpty());
}

VX_DB_TEST_SUITE(LotBoxTest);

} // namespace
} // namespace vx::test
