// The fixed-layout boletos of each bank row: own number, digit, printed own
// number, free field, barcode and typeable line of the edge cases, the
// expected values worked out apart from the program; every barcode is left
// for the FEBRABAN checker and read back by zbarimg from the drawing.
#include "boleto/issue/fixed/BancosDoBoletoFixo.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace vx;
using namespace vx::boleto;
using namespace vx::boleto::fixo;

namespace {

// Account 98765-4 at agency 1234-5, the base of the expected strings below. The seven-digit
// contract shows up in Banco do Brasil's free field, 000000 + 7654321 + 0000123402 + 17, which
// comes to 25 places. Tests vary the wallet, the contract or the host code and leave the rest
// alone.
ContaDoBoleto conta(const char *carteira, const char *contrato = "7654321", const char *cbhost = "")
{
    ContaDoBoleto c;
    c.carteira = QString::fromLatin1(carteira);
    c.contrato = QString::fromLatin1(contrato);
    c.agencia = QStringLiteral("1234");
    c.digAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("98765");
    c.digConta = QStringLiteral("4");
    c.cbhost = QString::fromLatin1(cbhost);
    return c;
}

// The barcode carries value less discount: 1300.00 - 65.44 = 1234.56, hence the 0000123456 that
// closes the typeable lines. The default due date stands eleven days after 22 February 2025, where
// the factor restarts at 1000, hence 1011.
TituloDoBoleto titulo(QDate vencimento = QDate(2025, 3, 5))
{
    TituloDoBoleto t;
    t.nrtit = QStringLiteral("1500");
    t.seqtit = QStringLiteral("2");
    t.vencimento = vencimento;
    t.valor = *Currency::parseInvariant(u"1300.00");
    t.desconto = *Currency::parseInvariant(u"65.44");
    // A percentage per day, not an amount: 0.1% of the full 1300.00 gives the R$ 1,30 expected in
    // the interest line. Taken on the discounted 1234.56 it would be 1,23.
    t.jurosDia = *Currency::parseInvariant(u"0.1");
    return t;
}

// Draws the code as an Interleaved 2 of 5 symbol, saves the page as PNG and returns what zbarimg
// reads from it, so the drawing is checked and not just the string of digits.
QString lerDoDesenho(const QString &codigo, const QString &nome)
{
    report::Report r(report::PageSetup::custom(QSizeF(115, 25)));
    // 103 by 13 mm is the size FEBRABAN sets for the bars. At a wide ratio of 3 a digit takes 9
    // narrow widths, so 44 digits with start and stop need 44 x 9 + 4 + 5 = 405, about a quarter
    // of a millimetre each.
    r.addBand(report::BandKind::Detail, QStringLiteral("b"), 25)
        .addBarcode(QRectF(5, 5, 103, 13), vx::barcode::Symbology::Interleaved2of5, codigo)
        .setQuietZoneMm(1)
        .setWideRatio(3);
    const QImage img = report::renderPage(r.build().pages[0], 300);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The tool needs a file on disk, so the image is written first and the path returned is what
    // zbarimg gets.
    const QString arquivo = test::writeArtifact(QStringLiteral("boleto"), QStringLiteral("barras/") + nome + QStringLiteral(".png"), png);
    bool ok = false;
    // -q keeps zbarimg's statistics out of the output, and trimmed() drops the newline after the
    // code. The ok flag is not looked at: a failed read returns some other text, and the caller's
    // comparison with the digits fails.
    return test::runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--set"), QStringLiteral("i25.min-length=2"), arquivo}, &ok)
        .trimmed();
}

} // namespace

TEST(BoletoFixo, CadaBancoDaTabela)
{
    // One row per edge case. A nullptr in the last columns leaves that comparison out, for rows
    // that are there for the digit alone.
    const struct
    {
        const char *caso;
        int banco;
        ContaDoBoleto conta;
        const char *nossoNumero;
        // Tells a number just drawn from one the title already holds. For HSBC the new 0000000041
        // still gets its digit (1 x 2 + 4 x 3 = 14, remainder 3, 11 - 3 = 8), while the stored
        // 00000000418 has it already; both rows must end in the same barcode.
        bool guardado;
        // The digits follow modulo 11 with bank-specific exceptions. For 237 the wallet 09 counts
        // too: number 125 sums to 83, remainder 6, digit 5; number 100 sums to 67, remainder 1,
        // printed P; number 105 sums to 77, remainder 0, digit 0. Bank 3 prints 0 where 237 prints
        // P: 6 x 2 = 12, remainder 1.
        const char *nn, *digito, *impresso, *livre, *barras, *linha;
    } casos[] = {
        {"001-novo", 1, conta("17"), "00123402", false, "00123402", "1", "76543210000123402", "0000007654321000012340217",
         "00199101100001234560000007654321000012340217", "00190.00009 07654.321004 00123.402174 9 10110000123456"},
        // Bank 104 prints on Banco do Brasil's barcode; a one-digit wallet is zero-filled, not blank-padded.
        {"104-carteira-9", 104, conta("9"), "00123402", false, "00123402", "1", "76543210000123402", "0000007654321000012340209",
         "00198101100001234560000007654321000012340209", "00190.00009 07654.321004 00123.402091 8 10110000123456"},
        {"104-zero-vira-1", 104, conta("17"), "0", true, "1", "9", "76543210000000001", "0000007654321000000000117", nullptr, nullptr},
        {"399-novo", 399, conta("CSB"), "0000000041", false, "00000000418", "8", "00000000418", "0000000041812340987654001",
         "39991101100001234560000000041812340987654001", "39990.00007 00041.812348 09876.540015 1 10110000123456"},
        // A numbered HSBC title prints what it holds, whatever the counter says now.
        {"399-reimpressao", 399, conta("CSB"), "00000000418", true, "00000000418", "8", "00000000418", "0000000041812340987654001",
         "39991101100001234560000000041812340987654001", nullptr},
        {"237-novo", 237, conta("9"), "00000000125", false, "00000000125", "5", "09/00000000125-5", "1234090000000012500987650",
         "23791101100001234561234090000000012500987650", "23791.23405 90000.000019 25009.876506 1 10110000123456"},
        {"237-digito-P", 237, conta("9"), "00000000100", false, "00000000100", "P", "09/00000000100-P", nullptr, nullptr, nullptr},
        {"237-digito-0", 237, conta("9"), "00000000105", false, "00000000105", "0", "09/00000000105-0", nullptr, nullptr, nullptr},
        {"341-novo", 341, conta("109"), "00123402", false, "00123402", "2", "109/00123402-2", "1090012340221234987654000",
         "34192101100001234561090012340221234987654000", "34191.09008 12340.221238 49876.540003 2 10110000123456"},
        {"003-novo", 3, conta("1"), "0123402", false, "0123402", "1", "0123402-1", "2345012340205032500000000",
         "00391101100001234562345012340205032500000000", "00392.34505 12340.205033 25000.000007 1 10110000123456"},
        // An eight-digit number stored before keeps its rightmost seven places in the free field.
        {"003-guardado-8", 3, conta("1"), "00123402", true, "00123402", "1", "00123402-1", "2345012340205032500000000",
         "00391101100001234562345012340205032500000000", nullptr},
        {"003-digito-0", 3, conta("1"), "0000006", false, "0000006", "0", "0000006-0", nullptr, nullptr, nullptr},
        {"033-componente", 33, conta("5"), "00123402", false, "00123402", "1", "0000123402", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const BancoFixo *banco = BancoFixoDoNumero(c.banco);
        // ASSERT and not EXPECT, because the pointer is dereferenced just below.
        ASSERT_NE(banco, nullptr);
        const TituloDoBoleto t = titulo();
        const BoletoFixo b = MontarBoleto(*banco, c.conta, t, QString::fromLatin1(c.nossoNumero), c.guardado);
        EXPECT_EQ(b.nossoNumero, QLatin1StringView(c.nn));
        EXPECT_EQ(b.digito, QLatin1StringView(c.digito));
        EXPECT_EQ(b.nossoNumeroImpresso, QLatin1StringView(c.impresso));
        // The test is for a null pointer, not for empty text: a column holding a string, whatever
        // its length, is compared.
        if (c.livre)
            EXPECT_EQ(b.campoLivre, QLatin1StringView(c.livre));
        if (c.barras)
            EXPECT_EQ(b.codigoBarras, QLatin1StringView(c.barras));
        if (c.linha)
            EXPECT_EQ(b.linhaDigitavel, QLatin1StringView(c.linha));
        // A bank laid out by the component gets no barcode from this path, so there is nothing to
        // measure, draw or read back.
        if (banco->layout == Layout::PeloComponente)
            continue;
        // 3 bank + 1 currency + 1 check digit + 4 factor + 10 value + 25 free field = 44. Rows
        // without an expected barcode are held to this as well, and to the reading below. A
        // failure here ends the whole test, later rows included.
        ASSERT_EQ(b.codigoBarras.size(), 44);
        const QString nome = QStringLiteral("fixo-") + QString::fromLatin1(c.caso);
        // The last argument is the value in cents, 1234.56 without its separator, matching
        // titulo().
        test::deixarCodigoDeBarras(nome, b.codigoBarras, b.linhaDigitavel, t.vencimento, QStringLiteral("123456"));
        // zbarimg puts the symbology's name before the data, hence the I2/5: prefix.
        EXPECT_EQ(lerDoDesenho(b.codigoBarras, nome), QStringLiteral("I2/5:") + b.codigoBarras);
    }
}

// The due-date factor counts days in four digits. It reaches 9999 on 21 February 2025 and restarts
// at 1000 the next day. 17 December 2026 is 663 days after the restart, so 1663.
TEST(BoletoFixo, FatorDepoisDeFevereiroDe2025)
{
    for (const auto &[dia, fator] : {std::pair{QDate(2025, 2, 21), "9999"}, std::pair{QDate(2025, 2, 22), "1000"},
                                     std::pair{QDate(2026, 12, 17), "1663"}}) {
        for (const BancoFixo &banco : BancosFixos()) {
            if (banco.layout == Layout::PeloComponente)
                continue;
            // 123402 has six digits and so fits even the seven places of bank 3, which lets one
            // counter serve the whole loop.
            const BoletoFixo b = MontarBoleto(banco, conta("109"), titulo(dia), NovoNossoNumero(banco, 123402), false);
            // The factor starts at index 5, after three digits of bank, one of currency and the
            // check digit.
            EXPECT_EQ(b.codigoBarras.mid(5, 4), QLatin1StringView(fator)) << banco.numero;
            // Bank and date both go into the name, so that no combination overwrites another's
            // file.
            test::deixarCodigoDeBarras(QStringLiteral("fixo-%1-%2").arg(QString::fromLatin1(banco.numero), dia.toString(Qt::ISODate)),
                                       b.codigoBarras, b.linhaDigitavel, dia, QStringLiteral("123456"));
        }
    }
}

// A free field of the wrong length must be refused, not cut or padded: a shifted barcode could
// still be drawn, but would say something else. The message has to name the part at fault.
TEST(BoletoFixo, RecusasNomeiamOQueEstaErrado)
{
    const BancoFixo &hsbc = *BancoFixoDoNumero(399);
    const BancoFixo &bb = *BancoFixoDoNumero(1);
    const BancoFixo &itau = *BancoFixoDoNumero(341);
    const struct
    {
        const BancoFixo *banco;
        ContaDoBoleto conta;
        const char *nossoNumero;
        // A piece of the expected message, so the wording around it can change without breaking
        // the row. The lengths add up as follows: HSBC with host code 12 has 2 + 10 + 1 digits
        // where 11 fit, a free field of 27; Itaú with wallet 1 has 1 + 8 + 1 + 4 + 5 + 1 + 3 = 23.
        const char *trecho;
    } casos[] = {
        {&bb, conta("17"), "12A4", "Nosso número \"12A4\""},
        {&hsbc, conta("CSB", "", "12"), "0000000041", "campo livre"}, // a host code would make 46 digits
        {&itau, conta("1"), "00123402", "campo livre"},              // a one-character wallet leaves 23
        {&bb, conta("17"), "12345678901", "campo livre"}, // eleven digits where ten fit
    };
    for (const auto &c : casos) {
        // The trecho is decoded as UTF-8 because it may hold accents, while the number is plain
        // ASCII.
        const QString erro = test::MensagemDoErro([&] { MontarBoleto(*c.banco, c.conta, titulo(), QString::fromLatin1(c.nossoNumero), false); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.banco->numero << " " << erro.toStdString();
    }
    // The counter is zero-filled to the bank's width, eight places here and seven for bank 3.
    // There 9999999 is the last number that fits and 10000000 is refused instead of losing a
    // digit. A counter of 0 is refused too.
    EXPECT_EQ(NovoNossoNumero(bb, 123402), QStringLiteral("00123402"));
    EXPECT_EQ(NovoNossoNumero(*BancoFixoDoNumero(3), 9999999), QStringLiteral("9999999"));
    EXPECT_FALSE(test::MensagemDoErro([&] { NovoNossoNumero(*BancoFixoDoNumero(3), 10000000); }).isEmpty());
    EXPECT_FALSE(test::MensagemDoErro([&] { NovoNossoNumero(bb, 0); }).isEmpty());
}

// The bank comes from the digits before the hyphen: blanks around them are dropped, 1 is filled up
// to 001 and 2370 counts by its first three digits. A code without a row, or one that is no
// number, gives nullptr and not an error.
TEST(BoletoFixo, EntradaDoBancoPeloCodigoAntesDoHifen)
{
    const struct
    {
        const char *entrada;
        const char *banco; // nullptr: prints none
    } casos[] = {
        {"237-BRADESCO", "237"}, {"237 - BRADESCO", "237"}, {"2370-BRADESCO AG 2", "237"}, {"001-BANCO DO BRASIL", "001"},
        {"1-BB", "001"},         {"033-SANTANDER", "033"},  {"104-CAIXA", "104"},          {"003-BASA", "003"},
        {"399-HSBC", "399"},     {"341-ITAU", "341"},       {"756-SICOOB", nullptr},       {"", nullptr},
        {"X-CAIXINHA", nullptr},
    };
    for (const auto &c : casos) {
        const BancoFixo *b = BancoFixoDaEntrada(QString::fromLatin1(c.entrada));
        if (!c.banco)
            EXPECT_EQ(b, nullptr) << c.entrada;
        else {
            ASSERT_NE(b, nullptr) << c.entrada;
            // Both sides are char pointers, so EXPECT_EQ would compare addresses instead of text.
            EXPECT_STREQ(b->numero, c.banco) << c.entrada;
        }
    }
}

// A copy's list says which lines it prints and in what order; LinhasDeInstrucao fills them from
// the title and the texts. Whole lists are compared, since a line left out and a line left blank
// put the following text in different places on the slip.
TEST(BoletoFixo, LinhasDeInstrucaoDeCadaCopia)
{
    TituloDoBoleto t = titulo();
    t.observacao = QStringLiteral("REF. PEDIDO 88");
    t.numnf = QStringLiteral("4567");
    TextosDoBoleto x;
    x.diasDeProtesto = QStringLiteral("5");
    x.mensagem = QStringLiteral("NÃO RECEBER APÓS 30 DIAS");
    x.nomeDoSistema = QStringLiteral("Vendrix");
    // The blanks around the name are deliberate: it must be trimmed before it is cut to 30
    // characters, which ends it at "Materiais de C" in the expected line.
    x.nomeDaEmpresa = QStringLiteral("  Loja Exemplo de Materiais de Construção Ltda ");
    x.temNota = true;
    x.valorDaNota = *Currency::parseInvariant(u"1300.00");
    x.numeroDaNota = QStringLiteral("000004567");
    x.numeroDoPedido = QStringLiteral("88");
    const QString juros = QStringLiteral("APÓS O VENCIMENTO COBRAR MORA DE R$ 1,30 AO DIA");
    const QString protesto = QStringLiteral("PROTESTAR APÓS 5 DIAS DE VENCIMENTO");
    const QString nota = QStringLiteral("VALOR DA NOTA FISCAL R$ 1.300,00");
    const QString pedido = QStringLiteral("O PEDIDO N. 88 REFERE-SE A NF-e 4567"); // the order's number, not the title's
    const QString numero = QStringLiteral("NUMERO DA NOTA: 4567 - Loja Exemplo de Materiais de C");
    const BancoFixo &itau = *BancoFixoDoNumero(341), &hsbc = *BancoFixoDoNumero(399), &bb = *BancoFixoDoNumero(1);
    // Copy 2 carries the invoice value and the message. Copy 3 leaves both out and closes with the
    // system's name, a blank line holding its place.
    EXPECT_EQ(LinhasDeInstrucao(bb.instrucoesDaCopia2, t, x), (QStringList{juros, protesto, nota, x.mensagem, t.observacao}));
    EXPECT_EQ(LinhasDeInstrucao(bb.instrucoesDaCopia3, t, x), (QStringList{juros, protesto, t.observacao, {}, QStringLiteral(">>>Vendrix:")}));
    EXPECT_EQ(LinhasDeInstrucao(itau.instrucoesDaCopia3, t, x),
              (QStringList{juros, protesto, t.observacao, numero, pedido, {}, QStringLiteral(">>>Vendrix:"), {}}));
    // A title without its own number takes its order's invoice; one of no
    // invoice at all keeps the line's place, blank.
    TituloDoBoleto semNumero = t;
    semNumero.numnf.clear();
    // Differs from the title's own 4567, so the result shows which source was used. Leading zeros
    // are dropped: 000007001 prints as 7001.
    x.numeroDaNota = QStringLiteral("000007001");
    // value() returns an empty string for an index past the end, so a list that came out short
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(LinhasDeInstrucao(itau.instrucoesDaCopia3, semNumero, x).value(3),
              QStringLiteral("NUMERO DA NOTA: 7001 - Loja Exemplo de Materiais de C"));
    TextosDoBoleto semNota = x;
    // The copy still holds invoice 7001 and order 88: the flag decides, not the leftover numbers.
    // Both lines go blank but keep their places, and the system's name stays seventh.
    semNota.temNota = false;
    EXPECT_EQ(LinhasDeInstrucao(itau.instrucoesDaCopia3, semNumero, semNota),
              (QStringList{juros, protesto, t.observacao, {}, {}, {}, QStringLiteral(">>>Vendrix:"), {}}));
    // An invoice without an order: its lines, no order line.
    TextosDoBoleto semPedido = x;
    semPedido.numeroDoPedido.clear();
    // The texts hold 7001 by now, yet 4567 is expected: the title's own number wins over the
    // order's invoice.
    EXPECT_EQ(LinhasDeInstrucao(itau.instrucoesDaCopia3, t, semPedido).value(3), numero);
    EXPECT_EQ(LinhasDeInstrucao(itau.instrucoesDaCopia3, t, semPedido).value(4), QString());
    // A title whose own invoice number is 0 has none of its own.
    TituloDoBoleto zero = t;
    zero.numnf = QStringLiteral("0");
    EXPECT_EQ(LinhasDeInstrucao(itau.instrucoesDaCopia3, zero, semNota).value(3), QString());
    x.numeroDaNota = QStringLiteral("000004567");
    // No interest, no fine and protest days "0": HSBC leaves the three out; the
    // Banco do Brasil layout prints interest and protest all the same.
    t.jurosDia = Currency();
    x.diasDeProtesto = QStringLiteral("0");
    // HSBC drops the lines instead of blanking them, so the remark moves up to first place. The
    // closing parenthesis belongs to this bank's text.
    EXPECT_EQ(LinhasDeInstrucao(hsbc.instrucoesDaCopia3, t, x), (QStringList{t.observacao, {}, {}, QStringLiteral(">>>Vendrix:)")}));
    EXPECT_EQ(LinhasDeInstrucao(bb.instrucoesDaCopia3, t, x).first(), QStringLiteral("APÓS O VENCIMENTO COBRAR MORA DE R$ 0,00 AO DIA"));
    t.multa = *Currency::parseInvariant(u"2");
    // The fine is a percentage of the full value as well: 2% of 1300.00 is 26.00. With interest
    // still at zero it heads the list.
    EXPECT_EQ(LinhasDeInstrucao(hsbc.instrucoesDaCopia2, t, x).first(), QStringLiteral("APÓS O VENCIMENTO COBRAR MULTA DE R$ 26,00"));
    EXPECT_EQ(LinhaDoBeneficiario(QStringLiteral(" Loja Exemplo "), QStringLiteral("11222333000181")),
              QStringLiteral("Loja Exemplo - CNPJ: 11.222.333/0001-81"));
}

// The receivables query's print: protest in five days always, bank 104's
// slip taking the company's days, and each bank's empty lines; no interest,
// no fine and the company's days "0" show what each list keeps anyway.
TEST(BoletoFixo, LinhasDaConsultaDeContasAReceberPorBanco)
{
    TituloDoBoleto t = titulo();
    t.observacao = QStringLiteral("OBS");
    t.numnf = QStringLiteral("4567");
    t.jurosDia = Currency();
    TextosDoBoleto x;
    x.diasDeProtesto = QStringLiteral("0");
    x.mensagem = QStringLiteral("MSG");
    x.nomeDoSistema = QStringLiteral("Vendrix");
    x.nomeDaEmpresa = QStringLiteral("LOJA");
    const QString mora = QStringLiteral("APÓS O VENCIMENTO COBRAR MORA DE R$ 0,00 AO DIA");
    const QString cinco = QStringLiteral("PROTESTAR APÓS 5 DIAS DE VENCIMENTO");
    const QString zero = QStringLiteral("PROTESTAR APÓS 0 DIAS DE VENCIMENTO");
    const QString numero = QStringLiteral("NUMERO DA NOTA: 4567 - LOJA");
    const QString sistema = QStringLiteral(">>>Vendrix:");
    const struct
    {
        int banco;
        // The blanks are part of the expectation. Bank 237's copy 2 has four places up to the
        // remark and five empty ones after it, and a list one line shorter fails.
        QStringList copia2, copia3;
    } casos[] = {
        {1, {mora, cinco, {}, x.mensagem, t.observacao}, {mora, cinco, t.observacao, {}, sistema}},
        {3, {mora, cinco, {}, x.mensagem, t.observacao}, {mora, cinco, t.observacao, {}, sistema}},
        {104, {mora, cinco, {}, x.mensagem, t.observacao}, {mora, zero, t.observacao, {}, sistema}},
        {399, {cinco, {}, x.mensagem, t.observacao}, {cinco, t.observacao, {}, {}, QStringLiteral(">>>Vendrix:)")}},
        {237, {cinco, {}, x.mensagem, t.observacao, {}, {}, {}, {}, {}}, {mora, cinco, t.observacao, {}, sistema}},
        {341, {cinco, {}, x.mensagem, t.observacao, numero, {}, {}, {}, {}},
         {cinco, t.observacao, numero, {}, {}, sistema, {}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.banco);
        const BancoFixo &b = *BancoFixoDoNumero(c.banco);
        // InstrucoesDaCopia picks the list by bank, path and copy number, then LinhasDeInstrucao
        // fills it with the same texts for both paths.
        EXPECT_EQ(LinhasDeInstrucao(InstrucoesDaCopia(b, Caminho::Consulta, 2), t, x), c.copia2);
        EXPECT_EQ(LinhasDeInstrucao(InstrucoesDaCopia(b, Caminho::Consulta, 3), t, x), c.copia3);
    }
    // The issuing screen's lists stay its own: days as typed, "0" leaving
    // HSBC's protest out.
    const BancoFixo &hsbc = *BancoFixoDoNumero(399);
    EXPECT_FALSE(LinhasDeInstrucao(InstrucoesDaCopia(hsbc, Caminho::Emissao, 2), t, x).contains(cinco));
    // A value other than 0 and 5 tells the paths apart: issuing prints the 7 typed, the query
    // still prints five days.
    x.diasDeProtesto = QStringLiteral("7");
    EXPECT_EQ(LinhasDeInstrucao(InstrucoesDaCopia(hsbc, Caminho::Emissao, 2), t, x).first(),
              QStringLiteral("PROTESTAR APÓS 7 DIAS DE VENCIMENTO"));
    EXPECT_EQ(LinhasDeInstrucao(InstrucoesDaCopia(hsbc, Caminho::Consulta, 2), t, x).first(), cinco);
}

// HSBC's host code and own number share ten places: an empty code leaves
// ten, a five-character one five, a code of ten or more is refused.
TEST(BoletoFixo, NossoNumeroDoHsbcDepoisDoCodigoDoHost)
{
    const BancoFixo &hsbc = *BancoFixoDoNumero(399);
    const struct
    {
        const char *cbhost;
        qint64 contador;
        // The counter gets what the host code leaves of the ten places: after 12345 five remain,
        // so 99999 is the last number and 100000 is refused. A ten-character code leaves none, and
        // even 1 is refused.
        const char *numero; // "" refused
    } casos[] = {
        {"", 41, "0000000041"},
        {"12345", 1, "00001"},
        {"12345", 99999, "99999"},
        {"12345", 100000, ""},
        {"1234567890", 1, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cbhost);
        const ContaDoBoleto k = conta("CSB", "", c.cbhost);
        if (*c.numero) {
            const QString n = NovoNossoNumero(hsbc, c.contador, k);
            EXPECT_EQ(n, QString::fromLatin1(c.numero));
            const BoletoFixo b = MontarBoleto(hsbc, k, titulo(), n, false);
            // Host code and counter always fill ten places, then come 1 digit + 4 agency + 7
            // account with digit + 3 fixed = 25. This is why the number's width has to shrink as
            // the code grows.
            EXPECT_EQ(b.campoLivre.size(), 25);
            EXPECT_TRUE(b.nossoNumero.startsWith(QString::fromLatin1(c.cbhost) + n));
        } else {
            EXPECT_FALSE(test::MensagemDoErro([&] { NovoNossoNumero(hsbc, c.contador, k); }).isEmpty());
        }
    }
}

// Each page's agency and beneficiary box, account 98765-4 at agency 1234-5.
TEST(BoletoFixo, AgenciaECodigoDoBeneficiarioDeCadaLayout)
{
    const struct
    {
        int banco;
        const char *caixa;
    } casos[] = {
        {1, "1234-5/0098765-4"}, {104, "1234-5/0098765-4"}, {237, "1234-5/0098765-4"},
        {3, "1234-5/098765-4"},  {399, "1234 0987654"},     {341, "1234/98765-4"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AgenciaECodigoDoBeneficiario(*BancoFixoDoNumero(c.banco), conta("9")), QString::fromLatin1(c.caixa)) << c.banco;
    // Zeros are only added, never cut.
    ContaDoBoleto longa = conta("9");
    // Nine digits, more than Itaú's box pads to.
    longa.conta = QStringLiteral("123456789");
    EXPECT_EQ(AgenciaECodigoDoBeneficiario(*BancoFixoDoNumero(341), longa), QStringLiteral("1234/123456789-4"));
}
