// The fixed-layout boleto of a title on both engines: a new title takes the
// account's next number with its carrier and status date in one
// transaction, a reprint writes nothing, a refusal leaves everything as it
// was, and two stations never share a number.
#include "boleto/engine/Boleto.h"
#include "boleto/engine/RotinasDeCobranca.h"
#include "boleto/issue/fixed/Duplicata.h"
#include "boleto/issue/fixed/ImpressaoDoBoletoFixo.h"
#include "boleto/issue/fixed/LayoutDoBoletoFixo.h"
#include "core/report/Renderer.h"
#include "finance/receivables/TitulosAReceber.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/FusoDoProcesso.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Tests share a seeded base: titles 1 to 5 are parcels 1000-1 to 1000-5, and Bradesco's counter
// stands at 41, so the first new number is 42. The helpers print through one of two ways, a single
// slip as the issuing screen does or a list of marked rows, and then compare the title row and the
// account counter with what they were.
class ImpressaoFixaTest : public EmissaoTest
{
protected:
    // The signature, path and date are left at the request's defaults, which makes this the
    // issuing screen's print. Tests of the query's texts go through PrepararBoletosDosTitulos or
    // ImprimirBoletosDasMarcas instead.
    boleto::fixo::BoletoFixoPronto imprimir(int autocod, const QString &banco = u"237-BRADESCO"_s)
    {
        return boleto::fixo::PrepararBoletoFixo(db(), {banco, autocod, u"5"_s, u"OBRIGADO"_s});
    }
    // Joins number, digit, carrier and status date, for example "00000000042|9|237|" followed by
    // the date. The date is part of it so that a reprint touching nothing but DTSTA still shows as
    // a change; comparisons across prints use the whole text, and checks of one print use its
    // start.
    QString estado(int autocod)
    {
        QSqlQuery q = db().exec(u"SELECT NOSSONUM, DIGITONUM, CODPOR, DTSTA FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
        q.next();
        return q.value(0).toString().trimmed() + u'|' + q.value(1).toString().trimmed() + u'|' + q.value(2).toString() + u'|'
               + q.value(3).toString();
    }
    QString motor() const { return isPostgres() ? u"-pg"_s : u"-sqlite"_s; }
    int contador() { return contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s); }
    // The marked rows of the query, printed on 2026-05-04 with 5 days typed.
    static boleto::fixo::PedidoDosMarcados pedidoDasMarcas(int diasDaConfig, const QList<int> &autocods = {})
    {
        boleto::fixo::PedidoDosMarcados pedido;
        // Two protest terms travel in the request: this typed text and the number from the
        // configuration. Tests pass a configuration value different from 5, so a slip that used
        // the wrong source would show it.
        pedido.diasDeProtesto = u"5"_s;
        pedido.diasDoProtestoDaConfig = diasDaConfig;
        pedido.agora = QDateTime(QDate(2026, 5, 4), QTime(14, 0));
        pedido.autocods = autocods;
        return pedido;
    }

    // Santander printed through the engine, its counter at 10.
    void cadastrarSantander()
    {
        // The digits of agency and account are left empty and the wallet is 999 with variation
        // 101, so the print has to fill in the digits and choose between wallet and variation.
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                     "TIPOCOB, LAYOUT, NRBOLETO, CNPJConta, VARCARTEIRA) VALUES ('033', 'SANTANDER', 'S', 'S', '999', '1234', '', "
                     "'1234567', '', 'cobSantander', 'CNAB 400', 10, '11222333000181', '101')"_s);
    }
};

// Follows the counter through a first print, a reprint and another title: 41 becomes 42, stays 42,
// then becomes 43.
TEST_P(ImpressaoFixaTest, NovoTituloNumeradoPeloContadorEReimpressaoNaoEscreve)
{
    const auto a = imprimir(1);
    EXPECT_TRUE(a.novo);
    EXPECT_EQ(a.numeros.nossoNumero, u"00000000042"_s);
    EXPECT_EQ(a.numeros.nossoNumeroImpresso, u"09/00000000042-9"_s);
    EXPECT_EQ(a.beneficiario, u"LOJA CENTRO LTDA - CNPJ: 11.222.333/0001-81"_s);
    EXPECT_EQ(a.pagador.nome, u"MARIA SOUZA"_s);
    EXPECT_EQ(a.instrucoes3.first(), u"APÓS O VENCIMENTO COBRAR MORA DE R$ 1,00 AO DIA"_s);
    EXPECT_EQ(contador(), 42);
    EXPECT_TRUE(estado(1).startsWith(u"00000000042|9|237|"_s)) << estado(1).toStdString();
    EXPECT_FALSE(db().scalar(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 1"_s).isNull());
    deixarCodigoDeBarras(u"fixo-emissao-237-1"_s + motor(), a.numeros.codigoBarras, a.numeros.linhaDigitavel, a.titulo.vencimento, u"10000"_s);

    // The whole row is kept, date included, because the reprint must leave DTSTA alone as well as
    // the number. The barcode must come out equal too, as the customer may already hold the first
    // copy.
    const QString antes = estado(1);
    const auto b = imprimir(1);
    EXPECT_FALSE(b.novo);
    EXPECT_EQ(b.numeros.codigoBarras, a.numeros.codigoBarras);
    EXPECT_EQ(estado(1), antes);
    EXPECT_EQ(contador(), 42);

    // The next title takes 43 and not 44, which shows that the reprint did not use up a number.
    EXPECT_EQ(imprimir(2).numeros.nossoNumero, u"00000000043"_s);
    EXPECT_EQ(contador(), 43);
}

// Runs the refusals one after another on the same database and compares at the end, so a write by
// any of them shows in the titles' rows or in the counters.
TEST_P(ImpressaoFixaTest, RecusaNaoEscreveNada)
{
    // A numbered title of another carrier keeps its number; so do titles of
    // a bank without a layout or with an account the barcode cannot hold.
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000099', CODPOR = 104 WHERE AUTOCOD = 3"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CARTEIRA, AGENCIA, CONTA, DIGCONTA, NRBOLETO) "
                 "VALUES ('341', 'ITAU', '1', '1234', '12345', '6', 10)"_s);
    // Each row pairs a request with a fragment of its message. The fragments hold accents and are
    // read as UTF-8; the bank texts are plain ASCII. Title 77 does not exist, and the 341 account
    // fails on its data, since its wallet "1" and short numbers do not make a valid free field.
    const struct
    {
        int autocod;
        const char *banco;
        const char *trecho;
    } casos[] = {
        {1, "", "Informar o banco!"},
        {1, "756-SICOOB", "não tem boleto de layout próprio"},
        {1, "999-NINGUEM", "não tem boleto"},
        {3, "237-BRADESCO", "já tem o nosso número 0000099"},
        {1, "341-ITAU", "campo livre"},
        {77, "237-BRADESCO", "não existe mais"},
        {1, "033-SANTANDER", "pelo componente"}, // never numbered here without its barcode
    };
    // Taken after the setup above, so title 3's number 0000099 and carrier 104 belong to the state
    // that must survive.
    const QString antes1 = estado(1), antes3 = estado(3);
    for (const auto &c : casos) {
        const QString erro = MensagemDoErro([&] { imprimir(c.autocod, QString::fromLatin1(c.banco)); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.banco << ": " << erro.toStdString();
    }
    EXPECT_EQ(estado(1), antes1);
    EXPECT_EQ(estado(3), antes3);
    // Both counters are checked: 237 for the refusals about the title, and 341 for the account
    // whose free field cannot be built, where a number might already have been taken when the
    // refusal comes.
    EXPECT_EQ(contador(), 41);
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '341'"_s), 10);
}

// Two sessions number titles at the same time. Twenty distinct numbers with the counter going from
// 41 to 61 means that no number was shared and none was skipped.
TEST_P(ImpressaoFixaTest, DuasEstacoesNuncaDividemUmNumero)
{
    if (!isPostgres())
        GTEST_SKIP() << "concurrent writers need PostgreSQL";
    int distintos = 0;
    EXPECT_EQ(numerarEmDuasEstacoes(
                  [](Session &s, int autocod) {
                      // The print has to use the session handed to the callback, not db(), or both
                      // stations would work through one connection and nothing would compete.
                      boleto::fixo::PrepararBoletoFixo(s, {u"237-BRADESCO"_s, autocod, u"5"_s, {}});
                  },
                  distintos),
              0);
    EXPECT_EQ(distintos, 20);
    EXPECT_EQ(contador(), 61);
}

// Prints one title under each of five banks and reads the result back with outside tools: the text
// by pdftotext, the bars by zbarimg. The counters are set so that the expected numbers can be
// worked out by hand.
TEST_P(ImpressaoFixaTest, PaginaDeCadaBancoLidaPorPdftotextEZbarimg)
{
    // For 001 the number is the contract followed by the next counter value in ten digits: 7654321
    // and 123402 give 76543210000123402. For 399 the counter goes from 40 to 41, and the printed
    // 00000000418 ends in the digit 8.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CARTEIRA, CONTRATO, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, NRBOLETO) VALUES "
                 "('001', 'BB', '17', '7654321', '1234', '5', '98765', '4', 123401), "
                 "('399', 'HSBC', 'CSB', '', '1234', '5', '98765', '4', 40), "
                 "('341', 'ITAU', '109', '', '1234', '5', '98765', '4', 0), "
                 "('003', 'BASA', '1', '', '1234', '5', '98765', '4', 0)"_s);
    // With wallet 17 and this contract, bank 104's slip carries the bank code 001-9 and a number
    // built like that of 001: 7654321 followed by 0000000001.
    db().command(u"UPDATE T_BCO SET CARTEIRA = '17', CONTRATO = '7654321' WHERE CDBAN = '104'"_s);
    db().command(u"INSERT INTO T_NFS (NUMNF, NRVEN, CDEMP, VLNF) VALUES (4567, 55, 1, 1300)"_s);
    db().command(u"UPDATE T_REC SET OBSTIT = 'REF. PEDIDO 88', VLDESC = 10 WHERE AUTOCOD = 1"_s);
    // The Itaú number stops at the hyphen, so its digit is not checked here. For the other banks
    // the printed number is given in full.
    const struct
    {
        const char *banco;
        int autocod;
        const char *codigo;
        const char *cedente;
        const char *nossoNumero;
        std::vector<const char *> instrucoes; // in order, on the page
    } casos[] = {
        {"237-BRADESCO", 1, "237-2", "Beneficiário", "09/00000000042-9",
         {"APÓS O VENCIMENTO COBRAR MORA DE R$ 1,00 AO DIA", "APÓS O VENCIMENTO COBRAR MULTA DE R$ 2,00",
          "PROTESTAR APÓS 5 DIAS DE VENCIMENTO", "VALOR DA NOTA FISCAL R$ 1.300,00", "OBRIGADO", "REF. PEDIDO 88",
          "O PEDIDO N. 55 REFERE-SE A NF-e 4567"}},
        {"001-BB", 2, "001-9", "Cedente", "76543210000123402", {"APÓS O VENCIMENTO COBRAR MORA DE R$ 2,00 AO DIA", "PROTESTAR APÓS 5 DIAS DE VENCIMENTO", ">>>Vendrix:"}},
        {"104-CAIXA", 3, "001-9", "Cedente", "76543210000000001", {"PROTESTAR APÓS 5 DIAS DE VENCIMENTO"}},
        {"399-HSBC", 4, "399-9", "Cedente", "00000000418", {"APÓS O VENCIMENTO COBRAR MULTA DE R$ 8,00", ">>>Vendrix:)"}},
        {"341-ITAU", 5, "341-7", "Beneficiário", "109/00000001-", {">>>Vendrix:"}},
    };
    // Kept from the loop so that the last check can put the five prepared slips into one document
    // without numbering the titles again.
    std::vector<boleto::fixo::BoletoFixoPronto> todos;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.banco);
        const auto p = imprimir(c.autocod, QString::fromLatin1(c.banco));
        todos.push_back(p);
        // Each engine's run leaves files of its own: the two run side by side.
        const QString nome = u"fixo-pagina-"_s + QString::fromLatin1(c.banco).left(3) + motor();
        const QByteArray pdf = report::pdfBytes(boleto::fixo::DocumentoDosBoletos({p}));
        const QString arquivo = writeArtifact(u"boleto"_s, nome + u".pdf"_s, pdf);
        const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        for (const char *esperado : {c.codigo, c.cedente, c.nossoNumero, "REAL", "LOJA CENTRO LTDA - CNPJ: 11.222.333/0001-81",
                                     "MARIA SOUZA", "Ficha de Compensação"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
        EXPECT_TRUE(texto.contains(p.numeros.linhaDigitavel)) << p.numeros.linhaDigitavel.toStdString();
        // The acceptance the layout keeps: "N" alone in its box on the slip.
        EXPECT_TRUE(texto.contains(QRegularExpression(u"\\s{2}N\\s{2}"_s)));
        // The search for a line starts where the one before it was found, which turns a plain
        // search into a check of order. A line not found leaves the start where it was, so the
        // lines after it are still checked and reported.
        qsizetype desde = 0;
        for (const char *linha : c.instrucoes) {
            const qsizetype em = texto.indexOf(QString::fromUtf8(linha), desde);
            EXPECT_GE(em, 0) << linha;
            if (em >= 0)
                desde = em;
        }
        const QString imagem = QDir(QFileInfo(arquivo).absolutePath()).filePath(nome);
        programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-singlefile"_s, arquivo, imagem});
        bool ok = false;
        const QString lido = runTool(u"zbarimg"_s, {u"-q"_s, u"--set"_s, u"i25.min-length=44"_s, imagem + u".pgm"_s}, &ok).trimmed();
        // Compares the bars as drawn with the code as computed; an error in the drawing fails here
        // even if the typeable line above is right.
        EXPECT_EQ(lido, u"I2/5:"_s + p.numeros.codigoBarras);
        deixarCodigoDeBarras(nome, p.numeros.codigoBarras, p.numeros.linhaDigitavel, p.titulo.vencimento,
                             QString::number(boleto::fixo::ValorDoBoleto(p.titulo).raw() / 100));
    }
    // One page per boleto when several go together.
    const QString varios = writeArtifact(u"boleto"_s, u"fixo-varios"_s + motor() + u".pdf"_s, report::pdfBytes(boleto::fixo::DocumentoDosBoletos(todos)));
    EXPECT_TRUE(programOutput(u"pdfinfo"_s, {varios}).contains(QRegularExpression(u"Pages:\\s+5\\b"_s)));
}

// The invoice lines name the title's own invoice and the order line its own
// order, read back from the printed page: a title typed by hand (order 0,
// no invoice) never takes the invoice of another title of order 0 (here a
// cancelled one), and a title of an invoice without an order gets the
// invoice lines but no order line.
TEST_P(ImpressaoFixaTest, NotaEPedidoSoOsDoProprioTituloNaPaginaImpressa)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CARTEIRA, CONTRATO, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, NRBOLETO) VALUES "
                 "('341', 'ITAU', '109', '', '1234', '5', '98765', '4', 0)"_s);
    // Invoice 80 is the trap: cancelled, of order 0, worth 74,70. Invoice 81 is also of order 0
    // but is tied to title 3 by its record number. Order 55 has two, 4567 cancelled and 4568
    // standing.
    db().command(u"INSERT INTO T_NFS (AUTOCOD, NUMNF, NRVEN, CDEMP, VLNF, ST) VALUES (80, 1, 0, 1, 74.70, 'C'), "
                 "(81, 9001, 0, 1, 250, 'A'), (82, 4567, 55, 1, 1300, 'C'), (83, 4568, 55, 1, 1300, 'A')"_s);
    // Titles 1 and 2 become typed ones, with order 0 and no invoice. A lookup by order number
    // alone would join them to invoices 80 and 81.
    db().command(u"UPDATE T_REC SET NRVEN = 0, NUMNF = '', CODNF = 0 WHERE AUTOCOD IN (1, 2)"_s);
    db().command(u"UPDATE T_REC SET NRVEN = 0, NUMNF = '9001', CODNF = 81 WHERE AUTOCOD = 3"_s);
    // Title 4 is left on the seeded order 55. "N. 1000" is among its absent texts because 1000 is
    // the title's number, which must not be printed as the order's.
    const struct
    {
        const char *banco;
        int autocod;
        std::vector<const char *> presentes, ausentes;
    } casos[] = {
        {"237-BRADESCO", 1, {}, {"VALOR DA NOTA", "74,70", "PEDIDO N.", "REFERE-SE"}},
        {"341-ITAU", 2, {}, {"VALOR DA NOTA", "74,70", "NUMERO DA NOTA", "PEDIDO N.", "REFERE-SE"}},
        {"341-ITAU", 3, {"VALOR DA NOTA FISCAL R$ 250,00", "NUMERO DA NOTA: 9001"}, {"PEDIDO N.", "REFERE-SE"}},
        // Order 55: its standing invoice, not the cancelled one; the order's number.
        {"237-BRADESCO", 4, {"VALOR DA NOTA FISCAL R$ 1.300,00", "O PEDIDO N. 55 REFERE-SE A NF-e 4568"}, {"N. 1000", "NF-e 4567"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.autocod);
        const auto p = imprimir(c.autocod, QString::fromLatin1(c.banco));
        const QString nome = u"fixo-nota-"_s + QString::number(c.autocod) + motor();
        const QString arquivo = writeArtifact(u"boleto"_s, nome + u".pdf"_s, report::pdfBytes(boleto::fixo::DocumentoDosBoletos({p})));
        const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        // Stops the test if the page could not be read: with an empty text, the checks for absent
        // fragments below would all pass.
        ASSERT_TRUE(texto.contains(u"Ficha de Compensação"_s));
        for (const char *sim : c.presentes)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(sim))) << sim;
        for (const char *nao : c.ausentes)
            EXPECT_FALSE(texto.contains(QString::fromUtf8(nao))) << nao;
        deixarCodigoDeBarras(nome, p.numeros.codigoBarras, p.numeros.linhaDigitavel, p.titulo.vencimento,
                             QString::number(boleto::fixo::ValorDoBoleto(p.titulo).raw() / 100));
    }
}

// A title typed in the receivables entry keeps its typed number where an
// order's title keeps its order: the page of a typed title 1 or 77 names
// neither order 1 of this company nor order 77 of the other one, nor their
// invoices; a title of order 77 of each company names that company's own.
TEST_P(ImpressaoFixaTest, TituloDigitadoNaoTomaNotaNemPedidoDeOutraVenda)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, CNPJEMP, CIDEMP, ESTEMP) VALUES "
                 "(2, 'LOJA BAIRRO LTDA', '44.555.666/0001-81', 'CAMPINAS', 'SP')"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CARTEIRA, CONTRATO, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, NRBOLETO) VALUES "
                 "('341', 'ITAU', '109', '', '1234', '5', '98765', '4', 0)"_s);
    // Invoice 90 belongs to order 1 of company 1. Order 77 exists in both companies, with invoice
    // 3456 in company 2 and 3457 in company 1, so the number alone does not tell the two sales
    // apart.
    db().command(u"INSERT INTO T_NFS (AUTOCOD, NUMNF, NRVEN, CDEMP, VLNF, ST) VALUES (90, 1, 1, 1, 106.50, 'A'), "
                 "(91, 3456, 77, 2, 512.30, 'A'), (92, 3457, 77, 1, 233.40, 'A')"_s);
    // The seeded titles took their record numbers by hand; the entry takes the next ones.
    if (isPostgres())
        db().exec(u"SELECT setval(pg_get_serial_sequence('t_rec', 'autocod'), 100)"_s);
    finance::LancamentoDeTitulos lancamento(db(), u"CAIXA1"_s);
    // Registers a title as the entry screen does and returns its record number. Incluir may give
    // the title a number other than the typed one, so the row is looked up by the number it
    // returns.
    const auto digitar = [&](int numero, const QString &valor) {
        finance::TituloDigitado t;
        t.codemp = 1;
        t.nrtit = numero;
        t.seqtit = 1;
        t.codcli = 20;
        t.empcli = 1;
        t.codpor = 341;
        t.dtreg = QDateTime(QDate(2026, 5, 2), QTime(0, 0));
        t.valtit = Currency::parseInvariant(valor);
        t.ventit = QDate(2026, 7, 10);
        const int nrtit = lancamento.Incluir(t);
        return contar(u"SELECT AUTOCOD FROM T_REC WHERE NRTIT = ?"_s, {nrtit});
    };
    // One typed title per page: a title keeps the carrier of its first boleto.
    const int um = digitar(1, u"80.00"_s), umNoItau = digitar(1, u"80.00"_s);
    const int setentaESete = digitar(77, u"95.40"_s), setentaESeteNoItau = digitar(77, u"95.40"_s);
    // What the entry keeps of the typed number, which the page must not read as an order.
    EXPECT_EQ(contar(u"SELECT NRVEN FROM T_REC WHERE AUTOCOD = ?"_s, {um}), 1);
    // These are the marks that set a typed title apart: NRVEN holds the typed 77, but EMPVEN is
    // null and GERADOPOR is "IN". The two titles of real orders below get a company in EMPVEN and
    // "VE" instead.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE AUTOCOD = ? AND NRVEN = 77 AND EMPVEN IS NULL AND GERADOPOR = 'IN'"_s,
                     {setentaESete}),
              1);
    // Titles of order 77 of each company.
    db().command(u"UPDATE T_REC SET NRVEN = 77, EMPVEN = 1, GERADOPOR = 'VE' WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET NRVEN = 77, EMPVEN = 2, CODEMP = 2, GERADOPOR = 'VE' WHERE AUTOCOD = 3"_s);
    // The full list of fragments that could betray an invoice or an order. Any of them not named
    // in a case's own list must be missing from its page, so a new case needs to name just what it
    // expects.
    const QList<const char *> todos{"106,50", "512,30", "233,40", "VALOR DA NOTA", "NUMERO DA NOTA", "PEDIDO N.", "REFERE-SE", "NF-e"};
    const struct
    {
        const char *banco;
        int autocod;
        const char *valor;
        std::vector<const char *> presentes;
    } casos[] = {
        {"237-BRADESCO", um, "80,00", {}},
        {"341-ITAU", umNoItau, "80,00", {}},
        {"237-BRADESCO", setentaESete, "95,40", {}},
        {"341-ITAU", setentaESeteNoItau, "95,40", {}},
        {"341-ITAU", 2, "200,00", {"VALOR DA NOTA", "233,40", "NUMERO DA NOTA", "PEDIDO N.", "REFERE-SE", "NF-e"}},
        {"237-BRADESCO", 3, "300,00", {"VALOR DA NOTA", "512,30", "PEDIDO N.", "REFERE-SE", "NF-e"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + std::to_string(c.autocod));
        const auto p = imprimir(c.autocod, QString::fromLatin1(c.banco));
        const QString nome = u"fixo-digitado-"_s + QString::fromLatin1(c.banco).left(3) + u'-' + QString::number(c.autocod) + motor();
        const QString arquivo = writeArtifact(u"boleto"_s, nome + u".pdf"_s, report::pdfBytes(boleto::fixo::DocumentoDosBoletos({p})));
        const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        ASSERT_TRUE(texto.contains(u"Ficha de Compensação"_s));
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.valor))) << c.valor;
        for (const char *trecho : todos) {
            // Compares the characters and not the pointers, since equal string literals need not
            // share one address.
            const bool esperado = std::find_if(c.presentes.begin(), c.presentes.end(),
                                               [trecho](const char *x) { return qstrcmp(x, trecho) == 0; })
                                  != c.presentes.end();
            // One check covers both directions. Title 2, for instance, must show 233,40 from
            // company 1 and must not show 512,30 from company 2.
            EXPECT_EQ(texto.contains(QString::fromUtf8(trecho)), esperado) << trecho << "\n" << texto.toStdString();
        }
        // The two instruction lists are joined so that the order line is found in whichever of
        // them the bank's layout places it.
        const QString instrucoes = p.instrucoes2.join(u'|') + u"#"_s + p.instrucoes3.join(u'|');
        if (c.autocod == 2)
            EXPECT_TRUE(instrucoes.contains(u"O PEDIDO N. 77 REFERE-SE A NF-e 3457"_s)) << instrucoes.toStdString();
        if (c.autocod == 3)
            EXPECT_TRUE(instrucoes.contains(u"O PEDIDO N. 77 REFERE-SE A NF-e 3456"_s)) << instrucoes.toStdString();
        deixarCodigoDeBarras(nome, p.numeros.codigoBarras, p.numeros.linhaDigitavel, p.titulo.vencimento,
                             QString::number(boleto::fixo::ValorDoBoleto(p.titulo).raw() / 100));
    }
}

// Prints lists of titles with the bank taken from each title's carrier. First a list that goes
// through, then one that stops halfway and must keep what was printed before the stop.
TEST_P(ImpressaoFixaTest, VariosTitulosNaOrdemDasMarcasEFalhaNoSegundoDeixaOPrimeiroInteiro)
{
    // Title 2 under Banco do Brasil, title 1 under Bradesco, title 4 already
    // numbered, title 3 under a carrier without an account.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CARTEIRA, CONTRATO, AGENCIA, CONTA, DIGCONTA, NRBOLETO) "
                 "VALUES ('001', 'BB', '17', '7654321', '1234', '98765', '4', 500)"_s);
    // The carrier is a number and the account code a three-character text: carrier 1 finds account
    // 001, whose counter then goes from 500 to 501.
    db().command(u"UPDATE T_REC SET CODPOR = 1 WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET NOSSONUM = '00000000007', DIGITONUM = '1' WHERE AUTOCOD = 4"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 756 WHERE AUTOCOD = 3"_s);
    const auto tudo = boleto::fixo::PrepararBoletosDosTitulos(db(), {2, 1, 4}, u"5"_s, {}, u"Vendrix"_s);
    EXPECT_TRUE(tudo.erro.isEmpty()) << tudo.erro.toStdString();
    // The result follows the order of the request, 2, 1, 4, not the order of the record numbers.
    // Callers may therefore match slips to marks by position.
    EXPECT_EQ(tudo.impressos, (QStringList{u"1000-2"_s, u"1000-1"_s, u"1000-4"_s}));
    ASSERT_EQ(tudo.prontos.size(), 3u);
    EXPECT_EQ(tudo.prontos[0].numeros.nossoNumero, u"00000501"_s);
    EXPECT_EQ(tudo.prontos[1].numeros.nossoNumero, u"00000000042"_s);
    EXPECT_EQ(tudo.prontos[2].numeros.nossoNumero, u"00000000007"_s);
    EXPECT_FALSE(tudo.prontos[2].novo);

    const QString antes = estado(5);
    // Title 5 is numbered, title 3 fails because there is no account for 756, and the list ends
    // there: the second mark of title 5 is not printed, so "1000-5" appears once. The message
    // names the failing title and those already printed.
    const auto parte = boleto::fixo::PrepararBoletosDosTitulos(db(), {5, 3, 5}, u"5"_s, {}, u"Vendrix"_s);
    EXPECT_EQ(parte.impressos, QStringList{u"1000-5"_s});
    EXPECT_TRUE(parte.erro.contains(u"Título 1000-3"_s)) << parte.erro.toStdString();
    EXPECT_TRUE(parte.erro.contains(u"Impressos: 1000-5."_s)) << parte.erro.toStdString();
    EXPECT_NE(estado(5), antes);
    EXPECT_TRUE(estado(5).startsWith(u"00000000043|"_s));
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 3"_s), QString());
    // Titles 1 and 5 took 42 and 43. The reprint of title 4 and the failure of title 3 did not
    // move the counter.
    EXPECT_EQ(contador(), 43);

    // Must come before the folder call, which leaves a real directory under the home. The folder
    // is named by month and year: May 2026 gives 052026.
    ScopedHome casa;
    const QString pasta = boleto::fixo::PastaDosBoletosDoMes(QDate(2026, 5, 4));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_TRUE(pasta.endsWith(u"Boletos/052026"_s)) << pasta.toStdString();
}

// Both versions are printed from one reading of the title, so any difference between the pages
// comes from the blank flag alone.
TEST_P(ImpressaoFixaTest, DuplicataNormalEEmBranco)
{
    db().command(u"UPDATE T_REC SET VALTIT = 1234.56, NUMNF = '4567', OBSTIT = 'MERCADORIAS DE MAIO', JURDIA = 0.33 WHERE AUTOCOD = 1"_s);
    db().command(u"UPDATE T_CLI SET ENDCOB = 'RUA A, 100', CIDCOB = 'SAO PAULO', ESTCOB = 'SP', CEPCOB = '01002000', "
                 "INSC_RGCLI = '123456789' WHERE CDCLI = 10"_s);
    // A logo that cannot be loaded: the duplicata prints without it.
    db().command(u"UPDATE T_EMP SET LOCALLOGO = 'nao-existe.jpg', IEEMP = '110042490114' WHERE CDEMP = 1"_s);
    const auto d = boleto::fixo::LerDuplicata(db(), 1, 1);
    const auto textoDe = [&](bool emBranco) {
        // Read without -layout and with runs of white space reduced to one blank, so a phrase
        // matches even when the page breaks it over lines. The file name carries both the version
        // and the engine, which keeps the four artifacts apart.
        const QString arquivo = writeArtifact(u"boleto"_s, u"duplicata%1%2.pdf"_s.arg(emBranco ? u"-em-branco"_s : QString(), motor()),
                                              report::pdfBytes(boleto::fixo::DocumentoDaDuplicata(d, emBranco)));
        return programOutput(u"pdftotext"_s, {arquivo, u"-"_s}).simplified();
    };
    const QString normal = textoDe(false), branco = textoDe(true);
    // Always: the company block, the bill's invoice number, street, payment
    // place, interest, note and date.
    for (const QString &sempre : {u"LOJA CENTRO LTDA"_s, u"Inscrição C.N.P.J.(M.F) 11.222.333/0001-81"_s,
                                  u"Inscrição Estadual NL 110042490114"_s, u"Emissão: 01/05/2026"_s, u"4567"_s, u"RUA A, 100"_s,
                                  u"MERCADORIAS DE MAIO"_s, u"0,33"_s,
                                  u"Assinatura do Sacado"_s}) {
        EXPECT_TRUE(normal.contains(sempre)) << sempre.toStdString();
        EXPECT_TRUE(branco.contains(sempre)) << sempre.toStdString();
    }
    EXPECT_FALSE(normal.contains(u"Incrição"_s));
    // The spaced captions come back from pdftotext without their blanks.
    for (const QString &legenda : {u"FATURA"_s, u"DUPLICATA"_s})
        EXPECT_TRUE(QString(branco).remove(u' ').contains(legenda)) << legenda.toStdString();
    // Only on the normal one: the values, the instalment's due date, payer,
    // sale number, the payer's documents and the value in words.
    EXPECT_EQ(normal.count(u"1.234,56"_s), 2);
    for (const QString &so : {u"1.234,56"_s, u"01/06/2026"_s, u"MARIA SOUZA"_s, u"123.456.789-09"_s, u"123456789"_s, u"01002000"_s}) {
        EXPECT_TRUE(normal.contains(so)) << so.toStdString();
        EXPECT_FALSE(branco.contains(so)) << so.toStdString();
    }
    // The words are looked for one by one and without regard to case, first in the function's
    // result and then on the page. This leaves the joining words and capitals free while still
    // tying the page to 1.234,56.
    const QString extenso = ValorPorExtenso(*Currency::parseInvariant(u"1234.56"));
    for (const QString &palavra : {u"Mil"_s, u"Duzentos"_s, u"Trinta"_s, u"Quatro"_s, u"Cinquenta"_s, u"Seis"_s}) {
        EXPECT_TRUE(extenso.contains(palavra, Qt::CaseInsensitive)) << palavra.toStdString();
        EXPECT_TRUE(normal.contains(palavra, Qt::CaseInsensitive)) << palavra.toStdString();
    }
    EXPECT_FALSE(branco.contains(u"Duzentos"_s, Qt::CaseInsensitive));
    // A settled title is refused at the reading, before there is any document to draw.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 1"_s);
    EXPECT_TRUE(MensagemDoErro([&] { boleto::fixo::LerDuplicata(db(), 1, 1); }).contains(u"não está em aberto"_s));
}

// The query's print has wordings that differ from the issuing screen's, and this test pins them
// for HSBC, Itaú and bank 104, then prints HSBC from the screen for contrast.
TEST_P(ImpressaoFixaTest, MarcadosDaConsultaComOsTextosDela)
{
    // HSBC with a five-character host code (title 1), Itaú (title 2), bank 104
    // (title 3); the company protests in 9 days.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CARTEIRA, CONTRATO, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, NRBOLETO, CBHOST) VALUES "
                 "('399', 'HSBC', 'CSB', '', '1234', '5', '98765', '4', 0, '54321'), "
                 "('341', 'ITAU', '109', '', '1234', '5', '98765', '4', 0, NULL)"_s);
    db().command(u"UPDATE T_BCO SET CARTEIRA = '17', CONTRATO = '7654321' WHERE CDBAN = '104'"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 399 WHERE AUTOCOD = 1"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 341 WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 104 WHERE AUTOCOD = 3"_s);
    // The 9 given here reaches just some of the texts: HSBC's line and the second list of bank 104
    // still say 5 days, while the third list of bank 104 says 9.
    const auto r = boleto::fixo::PrepararBoletosDosTitulos(db(), {1, 2, 3}, u"9"_s, u"MSG"_s, u"Vendrix"_s);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_EQ(r.prontos.size(), 3u);
    const auto &hsbc = r.prontos[0], &itau = r.prontos[1], &caixa = r.prontos[2];
    const QString cinco = u"PROTESTAR APÓS 5 DIAS DE VENCIMENTO"_s;
    // The host code 54321 is followed by the counter in five digits. The counter goes from 0 to 1,
    // so the number begins with 5432100001, and the check digits after it are left out of this
    // comparison.
    EXPECT_EQ(hsbc.numeros.nossoNumero.left(10), u"5432100001"_s);
    EXPECT_EQ(hsbc.numeros.campoLivre.size(), 25);
    EXPECT_EQ(hsbc.instrucoes2.at(2), cinco);
    // No invoice number printed without a number.
    EXPECT_FALSE(itau.instrucoes2.join(u'|').contains(u"NUMERO DA NOTA:  -"_s)) << itau.instrucoes2.join(u'|').toStdString();
    EXPECT_EQ(caixa.instrucoes2.at(1), cinco);
    EXPECT_EQ(caixa.instrucoes3.at(1), u"PROTESTAR APÓS 9 DIAS DE VENCIMENTO"_s);
    // The row must keep exactly the number that was printed, check digits included, because a
    // reprint starts from the row.
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 1"_s), hsbc.numeros.nossoNumero);
    // The boxes of each layout on the pages.
    const report::Document d = boleto::fixo::DocumentoDosBoletos(r.prontos);
    ASSERT_EQ(d.pages.size(), 3u);
    // The drawn texts are compared as whole entries, not as parts of a page, so "NÃO" and "Não"
    // stay distinct and a short value such as "PD" cannot match inside a longer word.
    const QStringList h = d.pages[0].texts(), i = d.pages[1].texts();
    for (const QString &v : {u"PD"_s, u"CSB"_s, u"NÃO"_s, u"10001"_s, u"1000-1"_s, u"Pagável em qualquer Banco até o vencimento"_s})
        EXPECT_TRUE(h.contains(v)) << v.toStdString();
    EXPECT_FALSE(h.contains(u"Não"_s));
    EXPECT_TRUE(i.contains(u"Até o vencimento, preferencialmente no Itaú e Após o vencimento somente no Itaú."_s));

    // The issuing screen's HSBC says "Não" in copy 2.
    db().command(u"UPDATE T_REC SET CODPOR = 399 WHERE AUTOCOD = 4"_s);
    const auto e = imprimir(4, u"399-HSBC"_s);
    EXPECT_TRUE(boleto::fixo::DocumentoDosBoletos({e}).pages[0].texts().contains(u"Não"_s));

    // A title without a carrier, and one settled, are refused with the
    // query's own words.
    db().command(u"UPDATE T_REC SET CODPOR = 0 WHERE AUTOCOD = 5"_s);
    const auto sem = boleto::fixo::PrepararBoletosDosTitulos(db(), {5}, u"9"_s, {}, u"Vendrix"_s);
    EXPECT_EQ(sem.erro, u"Título 1000-5: Informar o banco!"_s);
    // The carrier is still 0 at this point, yet the message is the one about settled titles: the
    // check for an open title comes before the check for a bank.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 5"_s);
    const auto quitado = boleto::fixo::PrepararBoletosDosTitulos(db(), {5}, u"9"_s, {}, u"Vendrix"_s);
    EXPECT_EQ(quitado.erro, u"Título 1000-5: Não existem títulos para impressão de boletos para este cliente!"_s);
    EXPECT_TRUE(quitado.prontos.empty());
}

// Logged into one company, marked titles of two under bank 104, whose
// slip takes the company's protest days: each boleto says the days of the
// company that issues it.
TEST_P(ImpressaoFixaTest, MarcasDeDuasEmpresasProtestamNosDiasDeCadaUma)
{
    db().command(u"UPDATE T_BCO SET CARTEIRA = '17', CONTRATO = '7654321' WHERE CDBAN = '104'"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 104 WHERE AUTOCOD IN (1, 2)"_s);
    // The companies' own terms, 7 and 12 days, must win over the 3 of the configuration passed
    // below.
    db().command(u"UPDATE T_EMP SET DIASPROTESTO = 7 WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, FANTEMP, CNPJEMP, CIDEMP, ESTEMP, DIASPROTESTO) VALUES "
                 "(2, 'LOJA NORTE LTDA', 'LOJA NORTE', '44.555.666/0001-72', 'CAMPINAS', 'SP', 12)"_s);
    db().command(u"UPDATE T_REC SET CODEMP = 2 WHERE AUTOCOD = 1"_s);
    const boleto::fixo::PedidoDosMarcados pedido = pedidoDasMarcas(3, {1, 2});
    boleto::Boleto componente;
    const auto r = boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido);
    ASSERT_EQ(r.erro, QString());
    // An ASSERT, because the loop below indexes both results.
    ASSERT_EQ(r.impressos.size(), 2u);
    const struct
    {
        // Holds the issuing company, its days and the other company's days. Title 1 moved to
        // company 2, so the first page must say 12 and the second 7. Just the other company's term
        // is excluded, since the slip of bank 104 also has a line with 5 days.
        const char *empresa, *dias, *daOutra;
    } casos[] = {{"LOJA NORTE LTDA - CNPJ: 44.555.666/0001-72", "PROTESTAR APÓS 12 DIAS DE VENCIMENTO", "APÓS 7 DIAS"},
                 {"LOJA CENTRO LTDA - CNPJ: 11.222.333/0001-81", "PROTESTAR APÓS 7 DIAS DE VENCIMENTO", "APÓS 12 DIAS"}};
    for (int i = 0; i < 2; ++i) {
        const QString pagina = programOutput(u"pdftotext"_s, {r.impressos[i].arquivo, u"-"_s});
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(casos[i].empresa))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(casos[i].dias))) << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(QString::fromUtf8(casos[i].daOutra))) << pagina.toStdString();
    }
}

// Mixes the two ways of printing in one list and follows both counters, then makes the folder of a
// later title impossible to create to show that number and PDF stand or fall together.
TEST_P(ImpressaoFixaTest, MarcasDaConsultaComSantanderPeloComponenteEUmPdfPorTitulo)
{
    // Title 2 under Santander (account digits empty), title 1 under Bradesco,
    // title 4 already numbered under Bradesco, title 3 under Santander too.
    cadastrarSantander();
    db().command(u"UPDATE T_REC SET CODPOR = 33 WHERE AUTOCOD IN (2, 3)"_s);
    db().command(u"UPDATE T_REC SET NOSSONUM = '00000000007', DIGITONUM = '1' WHERE AUTOCOD = 4"_s);
    db().command(u"UPDATE T_CLI SET CEPCOB = '01002-000', CNPJ_CPFCLI = '123.456.789-09' WHERE CDCLI = 10"_s);
    const auto santander = [this] { return contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '033'"_s); };
    boleto::fixo::PedidoDosMarcados pedido = pedidoDasMarcas(3, {2, 1, 4, 3});
    // One component serves the whole list and the later calls as well, so titles left in it from
    // an earlier print would end up in a later PDF. The page count of 1 below guards against that.
    boleto::Boleto componente;
    const auto r = boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_EQ(r.impressos.size(), 4u);
    QStringList nomes, arquivos;
    for (const auto &m : r.impressos) {
        nomes << m.nome;
        arquivos << QFileInfo(m.arquivo).fileName();
        EXPECT_TRUE(QFileInfo(m.arquivo).isFile()) << m.arquivo.toStdString();
        EXPECT_EQ(m.documento.pages.size(), 1u) << m.nome.toStdString(); // the engine's list held one title each
    }
    EXPECT_EQ(nomes, (QStringList{u"1000-2"_s, u"1000-1"_s, u"1000-4"_s, u"1000-3"_s}));
    EXPECT_EQ(arquivos, (QStringList{u"boleto_1000_2.pdf"_s, u"boleto_1000_1.pdf"_s, u"boleto_1000_4.pdf"_s, u"boleto_1000_3.pdf"_s}));
    // The folder is that of the due month and not of the day of printing: the slips are printed in
    // May 2026 and the title falls due in June, so it goes to 062026.
    EXPECT_TRUE(r.impressos[0].arquivo.endsWith(u"Boletos/062026/boleto_1000_2.pdf"_s)) << r.impressos[0].arquivo.toStdString();
    EXPECT_TRUE(r.impressos[0].doComponente);
    EXPECT_FALSE(r.impressos[2].novo);
    // Santander's numbers from its counter, with its carrier; the digit stored
    // is the one the engine prints.
    EXPECT_EQ(santander(), 12);
    EXPECT_TRUE(estado(2).startsWith(u"00000011|"_s)) << estado(2).toStdString();
    EXPECT_TRUE(estado(3).startsWith(u"00000012|"_s)) << estado(3).toStdString();
    EXPECT_TRUE(estado(2).contains(u"|33|"_s)) << estado(2).toStdString();
    const QString pagina = programOutput(u"pdftotext"_s, {u"-layout"_s, r.impressos[0].arquivo, u"-"_s});
    writeArtifact(u"boleto"_s, u"marcas-santander"_s + motor() + u".pdf"_s, [&] {
        QFile f(r.impressos[0].arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    // The variation 101 is printed in place of wallet 999, and the empty agency digit as 0, which
    // gives 1234-0.
    for (const QString &v : {u"101"_s, u"11.222.333/0001-81"_s, u"LOJA CENTRO LTDA"_s, u"MARIA SOUZA"_s, u"1000-2"_s, u"1234-0"_s})
        EXPECT_TRUE(pagina.contains(v)) << v.toStdString() << "\n" << pagina.toStdString();
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 4"_s), u"00000000007"_s);

    // Printed again: the same numbers, nothing written.
    const QString antes2 = estado(2);
    pedido.autocods = {2};
    EXPECT_TRUE(boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido).erro.isEmpty());
    EXPECT_EQ(estado(2), antes2);
    EXPECT_EQ(santander(), 12);

    // A failure at the second title (its month's folder cannot be made)
    // leaves the first whole and nothing of the second.
    db().command(u"UPDATE T_REC SET VENTIT = '2026-09-05 00:00:00' WHERE AUTOCOD = 5"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 33 WHERE AUTOCOD = 5"_s);
    db().command(u"UPDATE T_REC SET NOSSONUM = '', CODPOR = 33 WHERE AUTOCOD = 4"_s);
    // The parent folder has to exist before the file below can be created. A plain file named
    // 092026 then stands where the month's folder should go, and making the directory fails.
    QDir(VendrixHome::file(u"Boletos"_s)).mkpath(u"."_s);
    QFile bloqueio(VendrixHome::file(u"Boletos/092026"_s));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    pedido.autocods = {4, 5};
    const auto parte = boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido);
    ASSERT_EQ(parte.impressos.size(), 1u);
    EXPECT_TRUE(parte.erro.startsWith(u"Título 1000-5: "_s)) << parte.erro.toStdString();
    EXPECT_TRUE(parte.erro.endsWith(u"Impressos: 1000-4."_s)) << parte.erro.toStdString();
    EXPECT_TRUE(estado(4).startsWith(u"00000013|"_s)) << estado(4).toStdString();
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 5"_s), QString());
    // Title 4 took 13. If the number taken for title 5 were not given back, the counter would
    // stand at 14.
    EXPECT_EQ(santander(), 13);
    // The same for a title on its bank's own page: no PDF, no number.
    db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, VALTIT, VENTIT, STATIT, NOSSONUM) "
                 "VALUES (6, 1, 1000, 6, 10, 1, 237, 10, '2026-09-06 00:00:00', 'A', '')"_s);
    pedido.autocods = {6};
    // Read just before the print, as the expected value is whatever the earlier Bradesco prints
    // left in the counter.
    const int antes = contador();
    EXPECT_TRUE(boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido).erro.startsWith(u"Título 1000-6: "_s));
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 6"_s), QString());
    EXPECT_EQ(contador(), antes);
}

// A marked row printed from the query takes its title's other open parcels
// to its carrier before the print; a parcel numbered under another bank, a
// settled one and the rows of another title, customer or company stay.
TEST_P(ImpressaoFixaTest, MarcaLevaAsParcelasAbertasDoTituloAoSeuPortador)
{
    // Titles 2 to 4 cover the cases among the parcels of title 1000: open without a number under
    // another bank, numbered under another bank, and settled. Title 5 keeps its seeded state.
    db().command(u"UPDATE T_REC SET CODPOR = 104 WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 33, NOSSONUM = '0000077', DIGITONUM = '3' WHERE AUTOCOD = 3"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 0, STATIT = 'Q' WHERE AUTOCOD = 4"_s);
    // Other title, customer, company and customer's company, one each.
    for (const auto &[autocod, codemp, nrtit, codcli, empcli] :
         {std::tuple{6, 1, 1001, 10, 1}, std::tuple{7, 1, 1000, 20, 1}, std::tuple{8, 2, 1000, 10, 1}, std::tuple{9, 1, 1000, 10, 2}})
        db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, VALTIT, VENTIT, STATIT, NOSSONUM) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0, 10, '2026-06-09 00:00:00', 'A', '')"_s,
                     {autocod, codemp, nrtit, autocod, codcli, empcli});
    const auto portador = [this](int autocod) {
        return texto(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = %1"_s.arg(autocod)).toInt();
    };
    boleto::fixo::PedidoDosMarcados pedido = pedidoDasMarcas(3, {1});
    boleto::Boleto componente;
    const auto r = boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido);
    ASSERT_EQ(r.erro, QString());
    EXPECT_TRUE(estado(1).startsWith(u"00000000042|9|237|"_s)) << estado(1).toStdString();
    EXPECT_EQ(portador(2), 237) << "an open parcel without a number follows the title";
    EXPECT_FALSE(db().scalar(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 2"_s).isNull());
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 2"_s), QString()) << "only its carrier";
    EXPECT_EQ(estado(3).section(u'|', 0, 2), u"0000077|3|33"_s) << "another bank's number keeps its carrier";
    EXPECT_EQ(portador(4), 0) << "settled";
    EXPECT_EQ(portador(5), 237);
    for (int outro : {6, 7, 8, 9})
        EXPECT_EQ(portador(outro), 0) << outro;
    // The status date is checked too: a row that is not moved must not be stamped.
    EXPECT_TRUE(db().scalar(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 9"_s).isNull());

    // A marked row moved by one printed before it still prints under the
    // carrier it had when marked.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                 "TIPOCOB, LAYOUT, NRBOLETO, CNPJConta, VARCARTEIRA) VALUES ('033', 'SANTANDER', 'S', 'S', '999', '1234', '', "
                 "'1234567', '', 'cobSantander', 'CNAB 400', 10, '11222333000181', '101')"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 33 WHERE AUTOCOD = 5"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 237, NOSSONUM = '' WHERE AUTOCOD = 1"_s);
    // Printing title 5 first takes title 1, open again and without a number, to carrier 33. Title
    // 1 must still print under 237, so the carriers have to be read before the first print starts.
    pedido.autocods = {5, 1};
    const auto dois = boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido);
    ASSERT_EQ(dois.erro, QString());
    ASSERT_EQ(dois.impressos.size(), 2u);
    // Title 5 already has its number when title 1 is printed, so it stays at 33, while title 2,
    // still without one, follows each print in turn and ends at 237.
    EXPECT_EQ(portador(5), 33);
    EXPECT_TRUE(dois.impressos[0].doComponente);
    EXPECT_FALSE(dois.impressos[1].doComponente);
    EXPECT_TRUE(estado(1).startsWith(u"00000000043|"_s) && estado(1).contains(u"|237|"_s)) << estado(1).toStdString();
    EXPECT_EQ(portador(2), 237) << "the last printed title's carrier";
}

// Looks at what the component received and not at the page: after a print it still holds the
// beneficiary and the title, and their fields can be compared one by one.
TEST_P(ImpressaoFixaTest, SantanderRecebeDoTituloCadaValorDaTabela)
{
    // Wallet 999 and no wallet variation on the row, both digits empty;
    // title 2 with mora and fine, title 3 with no mora at all.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                 "TIPOCOB, LAYOUT, NRBOLETO, CNPJConta, VARCARTEIRA) VALUES ('033', 'SANTANDER', 'S', 'S', '999', '4321', '', "
                 "'7654321', '', 'cobSantander', 'CNAB 400', 20, '11222333000181', '')"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 33, JURDIA = 0.5, MULVEN = 2.5, OBSTIT = 'ENTREGA EM MAIO' WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 33, JURDIA = 0, MULVEN = 0 WHERE AUTOCOD = 3"_s);
    db().command(u"UPDATE T_CLI SET CEPCOB = '01002-000', CNPJ_CPFCLI = '123.456.789-09' WHERE CDCLI = 10"_s);
    boleto::fixo::PedidoDosMarcados pedido = pedidoDasMarcas(7);
    boleto::Boleto componente;

    pedido.autocods = {2};
    ASSERT_EQ(boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido).erro, QString());
    ASSERT_EQ(componente.quantidadeDeTitulos(), 1);
    const boleto::Cedente &c = componente.cedente();
    // The empty digits of the row arrive as "0". The beneficiary's code is the account number
    // 7654321, without a digit.
    EXPECT_EQ(c.ContaDigito, u"0"_s);
    EXPECT_EQ(c.AgenciaDigito, u"0"_s);
    EXPECT_EQ(c.CodigoCedente, u"7654321"_s);
    // A reference into the component, so it has to be used before the next print, which puts
    // another title in its place.
    const boleto::Titulo &t = componente.titulo(0);
    EXPECT_EQ(t.Carteira(), u"101"_s);
    EXPECT_EQ(t.NumeroDocumento, u"1000-2"_s);
    EXPECT_EQ(t.sacado.CEP, u"01002000"_s);
    EXPECT_EQ(t.sacado.CNPJCPF, u"12345678909"_s);
    // JURDIA is a percentage per day: 0.5 percent of 200,00 is 1,00. Mora starts on the day after
    // the due date of June 2, and protest falls 7 days after it, on June 9; those are the
    // configuration's 7 days and not the 5 typed.
    EXPECT_EQ(t.ValorMoraJuros, 1.0);
    EXPECT_EQ(t.DataMoraJuros, QDate(2026, 6, 3));
    EXPECT_EQ(t.DataProtesto(), QDate(2026, 6, 9));
    EXPECT_EQ(t.PercentualMulta, 2.5);
    EXPECT_EQ(t.Mensagem, QStringList{u"ENTREGA EM MAIO"_s});
    EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer Banco até o vencimento"_s);
    EXPECT_EQ(t.Instrucao1, u"AP"_s);
    EXPECT_EQ(t.Instrucao2, u"PR"_s);
    EXPECT_FALSE(t.Verso);
    // The digit kept is the number's modulo 11 with weights up to 9.
    EXPECT_EQ(estado(2).section(u'|', 0, 1), u"00000021|"_s + boleto::CalcModulo11(u"00000021"_s, 9, false));

    pedido.autocods = {3};
    ASSERT_EQ(boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido).erro, QString());
    ASSERT_EQ(componente.quantidadeDeTitulos(), 1);
    const boleto::Titulo &sem = componente.titulo(0);
    EXPECT_EQ(sem.NumeroDocumento, u"1000-3"_s);
    // With no interest the value is zero, but the start date is still filled in as the day after
    // the due date, June 4 for a title due on June 3. A title without a note gives an empty list,
    // not a list with an empty line.
    EXPECT_EQ(sem.ValorMoraJuros, 0.0);
    EXPECT_EQ(sem.DataMoraJuros, QDate(2026, 6, 4));
    EXPECT_EQ(sem.Instrucao1, u"AP"_s);
    EXPECT_EQ(sem.Mensagem, QStringList());
    EXPECT_EQ(estado(3).section(u'|', 0, 1), u"00000022|"_s + boleto::CalcModulo11(u"00000022"_s, 9, false));
}

// A title numbered by its first print, on the layout of its bank (Bradesco)
// or through the engine (Santander), carries the database server's local
// moment: neither the terminal's clock given with the request nor a clock in
// UTC, on a machine three hours behind it.
TEST_P(ImpressaoFixaTest, TituloNumeradoLevaOMomentoDoServidor)
{
    // Zone names of this form have their sign reversed: Etc/GMT+3 is three hours behind UTC. The
    // object is named so that it lasts for the whole test, and it comes first so that the readings
    // of the clock below are made in that zone.
    const FusoDoProcesso tresHorasAtras("Etc/GMT+3");
    cadastrarSantander();
    db().command(u"UPDATE T_REC SET CODPOR = 33, DTSTA = NULL WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET DTSTA = NULL WHERE AUTOCOD = 1"_s);
    db().command(u"UPDATE T_CLI SET CEPCOB = '01002-000', CNPJ_CPFCLI = '123.456.789-09' WHERE CDCLI = 10"_s);
    // Asks the database with the dialect's own expression for the present moment. One reading
    // before the print and one after it enclose the moment the stamps must fall in.
    const QString agoraNoServidor = u"SELECT "_s + db().dialect().now();
    const QDateTime antes = db().scalar(agoraNoServidor).toDateTime();
    boleto::fixo::PedidoDosMarcados pedido;
    pedido.diasDeProtesto = u"5"_s;
    pedido.diasDoProtestoDaConfig = 3;
    // The request's clock is set far from the present, so a stamp taken from it would fall well
    // outside the two readings.
    pedido.agora = QDateTime(QDate(2024, 3, 25), QTime(10, 0));
    pedido.autocods = {1, 2};
    boleto::Boleto componente;
    const auto r = boleto::fixo::ImprimirBoletosDasMarcas(db(), componente, pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_EQ(r.impressos.size(), 2u);
    EXPECT_FALSE(r.impressos[0].doComponente);
    EXPECT_TRUE(r.impressos[1].doComponente);
    const QDateTime depois = db().scalar(agoraNoServidor).toDateTime();
    for (int autocod : {1, 2}) {
        // The request lists titles 1 and 2 in that order, so title n is at position n - 1.
        EXPECT_TRUE(r.impressos[autocod - 1].novo);
        const QDateTime stamp = db().scalar(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}).toDateTime();
        // The second allowed on either side absorbs fractions lost in storing or reading the
        // times. A stamp in UTC would be three hours off and still fail.
        EXPECT_TRUE(stamp >= antes.addSecs(-1) && stamp <= depois.addSecs(1))
            << "title " << autocod << " stamped " << stamp.toString(Qt::ISODate).toStdString() << ", server between "
            << antes.toString(Qt::ISODate).toStdString() << " and " << depois.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(ImpressaoFixaTest, ValorDeAntesDaEdicaoDevolvidoSoAoTituloDaEmpresa)
{
    // Fixes the starting point: title 2 is worth 200,00 before the edits, so the 999 found at the
    // end can come just from the update below.
    EXPECT_EQ(boleto::fixo::ValorGuardadoDoTitulo(db(), 2), Currency::fromInt(200));
    const QDateTime agora(QDate(2026, 5, 4), QTime(14, 0));
    db().command(u"UPDATE T_REC SET VALTIT = 999 WHERE AUTOCOD IN (1, 2)"_s);
    boleto::fixo::DevolverValorDoTitulo(db(), 1, 1, Currency::fromInt(100), agora);
    EXPECT_EQ(texto(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = 1"_s).toDouble(), 100.0);
    // Here the stamp is the moment passed by the caller, unlike the first numbering of a title,
    // which takes the server's.
    EXPECT_EQ(db().scalar(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 1"_s).toDateTime(), agora);
    // Another company's title, or one gone: refused by name, nothing written.
    for (const auto &[autocod, empresa] : {std::pair{2, 7}, std::pair{77, 1}}) {
        // Title 2 exists but is not of company 7, and title 77 does not exist at all. Both are
        // refused with a message that gives the title and the amount that could not be put back,
        // 5,00.
        const QString erro = MensagemDoErro([&] { boleto::fixo::DevolverValorDoTitulo(db(), autocod, empresa, Currency::fromInt(5), agora); });
        EXPECT_TRUE(erro.contains(u"O título %1"_s.arg(autocod))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(u"5,00"_s)) << erro.toStdString();
    }
    EXPECT_EQ(texto(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = 2"_s).toDouble(), 999.0);
    EXPECT_TRUE(MensagemDoErro([&] { boleto::fixo::ValorGuardadoDoTitulo(db(), 77); }).contains(u"não existe mais"_s));
}

// Each test runs once per engine, and the parameter is what isPostgres() and the artifact suffixes
// depend on.
INSTANTIATE_TEST_SUITE_P(Engines, ImpressaoFixaTest, ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL),
                         engineName);

} // namespace
} // namespace vx::test
